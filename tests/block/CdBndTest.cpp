// Attribute bundles: the per-class list under its root, the root classes'
// named roots beside it, and what each failure leaves.
#include "block/CdBnd.h"

#include <iterator>
#include <string>
#include <vector>

#include "ClassObjFixture.h"
#include "core/JkMem.h"
#include "om/OmArray.h"
#include "om/OmName.h"

namespace {

constexpr int kPlain = 77;  // a class whose bundles are only listed
constexpr int kRooted = 107;

// Drives the bundle calls through small helpers, so that each test states only class, name and
// object index. Handles are built from an index on the spot; a test compares those indices to tell
// which object a name leads to.
class BndTest : public ClassObjTest {
 protected:
  int Obj(int cls) {
    int rec = 0;
    return AddRaw(cls, &rec, sizeof(rec));
  }
  int Add(int cls, const char* name, int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return CdBndAdd(cls, name, &h);
  }
  // The names arrive as one allocated block of n records, each kCdBndNameSize bytes wide, so name
  // k starts at k * kCdBndNameSize and ends at its terminator. They are copied into strings before
  // JkMemFree releases the block. Starting n at -1 makes the loop run zero times if the call
  // leaves it unset.
  std::vector<std::string> List(int cls) {
    int n = -1;
    char* names = nullptr;
    EXPECT_EQ(CdBndList(cls, &n, &names), 0);
    std::vector<std::string> out;
    for (int k = 0; k < n; ++k) out.emplace_back(names + k * kCdBndNameSize);
    JkMemFree(&names);
    return out;
  }
  // The handle starts with index 5, so a result of -1 shows that a failed lookup overwrites the
  // index instead of leaving the old one.
  int Got(int cls, const char* name, int* st) {
    JsObjHandle out{5, nullptr, 0};
    *st = CdBndGet(cls, name, &out);
    return out.idx;
  }
  using Names = std::vector<std::string>;
};

TEST_F(BndTest, AClassWithNothingCountsAndListsNothing) {
  EXPECT_EQ(CdBndCnt(kPlain), 0);
  EXPECT_EQ(List(kPlain), Names{});
  int st = 0;
  EXPECT_EQ(Got(kPlain, "a", &st), -1);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(CdBndDel(kPlain, "a"), 1);
  // The root name ends in the class number. Counting, listing, looking up and deleting must not
  // create it; only an add may.
  EXPECT_EQ(OmRootGetIdx("jk_attributes77"), -1);
}

TEST_F(BndTest, TheFirstAddMakesTheClassListRoot) {
  const int a = Obj(kPlain), b = Obj(kPlain);
  ASSERT_EQ(Add(kPlain, "one", a), 0);
  const int root = OmRootGetIdx("jk_attributes77");
  ASSERT_GE(root, 1);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), root), kOmClassNameList);
  ASSERT_EQ(Add(kPlain, "two", b), 0);
  EXPECT_EQ(OmRootGetIdx("jk_attributes77"), root);
  EXPECT_EQ(CdBndCnt(kPlain), 2);
  EXPECT_EQ(List(kPlain), (Names{"one", "two"}));
  int st = -1;
  EXPECT_EQ(Got(kPlain, "two", &st), b);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(Got(kPlain, "three", &st), -1);
  EXPECT_EQ(st, 1);
  // Another class keeps its own list.
  EXPECT_EQ(CdBndCnt(78), 0);
}

TEST_F(BndTest, AListedNameIsRefusedAndTheListKept) {
  const int a = Obj(kPlain), b = Obj(kPlain);
  ASSERT_EQ(Add(kPlain, "one", a), 0);
  EXPECT_EQ(Add(kPlain, "one", b), 1);
  EXPECT_EQ(List(kPlain), Names{"one"});
  int st = -1;
  EXPECT_EQ(Got(kPlain, "one", &st), a);
  // Object b is still unlisted here, so each row is refused for its own missing part: no name, an
  // empty name, or no object.
  const struct {
    const char* name;
    bool nullObj;
  } bad[] = {{nullptr, false}, {"", false}, {"x", true}};
  for (const auto& c : bad) {
    JsObjHandle h{b, nullptr, 0};
    EXPECT_EQ(CdBndAdd(kPlain, c.name, c.nullObj ? nullptr : &h), 1);
  }
  EXPECT_EQ(List(kPlain), Names{"one"});
}

TEST_F(BndTest, NamesAreCutToTheirRoom) {
  const std::string longName(400, 'n');
  const int a = Obj(kPlain);
  ASSERT_EQ(Add(kPlain, longName.c_str(), a), 0);
  // One byte of the record is kept for the terminator, so kCdBndNameSize - 1 characters remain of
  // the 400.
  EXPECT_EQ(List(kPlain), Names{std::string(kCdBndNameSize - 1, 'n')});
  int st = -1;
  // The lookup gets the uncut name, so it succeeds only if the asked name is cut in the same way
  // as the stored one.
  EXPECT_EQ(Got(kPlain, longName.c_str(), &st), a);
  EXPECT_EQ(st, 0);
}

TEST_F(BndTest, RootClassesCountTheirNamedRootsFirst) {
  const int r1 = Obj(kRooted), r2 = Obj(kRooted), other = Obj(kPlain), listed = Obj(kRooted);
  ASSERT_EQ(OmRootAdd("rootA", r1), 0);
  ASSERT_EQ(OmRootAdd("rootB", r2), 0);
  ASSERT_EQ(OmRootAdd("notMine", other), 0);
  ASSERT_EQ(Add(kRooted, "inList", listed), 0);
  // Two named roots of this class plus one listed name give 3; "notMine" holds an object of
  // another class. The bin itself has four roots: those three names and the root of the class
  // list.
  EXPECT_EQ(CdBndCnt(kRooted), 3);
  EXPECT_EQ(List(kRooted), (Names{"rootA", "rootB", "inList"}));
  // The filter is gone afterwards: every root counts again.
  EXPECT_EQ(OmRootCnt(), 4);
  int st = -1;
  EXPECT_EQ(Got(kRooted, "rootB", &st), r2);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(Got(kRooted, "inList", &st), listed);
  // A root of another class is no bundle of this one.
  EXPECT_EQ(Got(kRooted, "notMine", &st), -1);
  EXPECT_EQ(st, 1);
  // Only named roots: the array handed over as it is.
  ASSERT_EQ(OmRootAdd("rootC", Obj(108)), 0);
  EXPECT_EQ(List(108), Names{"rootC"});
  EXPECT_EQ(CdBndCnt(108), 1);
}

TEST_F(BndTest, DeleteDropsTheRootOrTheObjectAndItsName) {
  const int r1 = Obj(kRooted), a = Obj(kPlain), b = Obj(kPlain);
  ASSERT_EQ(OmRootAdd("rootA", r1), 0);
  ASSERT_EQ(CdBndDel(kRooted, "rootA"), 0);
  EXPECT_EQ(OmRootGetIdx("rootA"), -1);
  // Deleting a named root removes only the name; the object stays in the bin. A listed bundle,
  // below, loses its object too.
  EXPECT_EQ(OmBinObjClassIdx(Bin(), r1), kRooted);

  ASSERT_EQ(Add(kPlain, "a", a), 0);
  ASSERT_EQ(Add(kPlain, "b", b), 0);
  ASSERT_EQ(CdBndDel(kPlain, "a"), 0);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), a), kOmNoClass);
  EXPECT_EQ(List(kPlain), Names{"b"});
  // An object already gone: only its name goes.
  ASSERT_EQ(OmDocNetDelIdx(doc, Bin(), b), 0);
  ASSERT_EQ(CdBndDel(kPlain, "b"), 0);
  EXPECT_EQ(List(kPlain), Names{});
  EXPECT_EQ(CdBndCnt(kPlain), 0);
  EXPECT_EQ(CdBndDel(kPlain, "b"), 1);
}

TEST_F(BndTest, AFailedAddLeavesTheBinAsItWas) {
  const int a = Obj(kPlain);
  // Fails the n-th allocation for rising n until an add gets through: if an add needed 3
  // allocations, n = 1 to 3 would fail and n = 4 would end the loop. The failure is switched off
  // before the checks, because they call into the same code.
  for (long n = 1;; ++n) {
    JkMemTestFailAt(n);
    const int st = Add(kPlain, "one", a);
    JkMemTestFailAt(0);
    if (st == 0) break;
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(OmRootGetIdx("jk_attributes77"), -1) << n;
    EXPECT_EQ(CdBndCnt(kPlain), 0) << n;
  }
  EXPECT_EQ(List(kPlain), Names{"one"});
  const int b = Obj(kPlain);
  // The same sweep with a list already present: a failed add must keep the earlier entry.
  for (long n = 1;; ++n) {
    JkMemTestFailAt(n);
    const int st = Add(kPlain, "two", b);
    JkMemTestFailAt(0);
    if (st == 0) break;
    EXPECT_EQ(List(kPlain), Names{"one"}) << n;
  }
  EXPECT_EQ(List(kPlain), (Names{"one", "two"}));
}

TEST_F(BndTest, NullArgumentsAreRefused) {
  int n = 0;
  char* names = nullptr;
  EXPECT_EQ(CdBndList(kPlain, nullptr, &names), 1);
  EXPECT_EQ(CdBndList(kPlain, &n, nullptr), 1);
  EXPECT_EQ(CdBndGet(kPlain, "a", nullptr), 1);
  EXPECT_EQ(CdBndDel(kPlain, nullptr), 1);
  // The checks here are EXPECT, which carry on after a failure, so the global document pointer is
  // put back in any case.
  JgOm = nullptr;
  EXPECT_EQ(CdBndCnt(kPlain), 0);
  JgOm = doc;
}

}  // namespace

namespace {

TEST_F(BndTest, TheTargetHasBundlesWhenAnyAskedClassHasOne) {
  EXPECT_EQ(CdTargHasBundles(), 0);
  // The classes asked, in the order they are asked.
  EXPECT_EQ(std::vector<int>(std::begin(kCdTargBundleClasses), std::end(kCdTargBundleClasses)),
            (std::vector<int>{108, 116, 149, 107, 122, 143, 109, 110, 167, 53, 124}));
  // A bundle of a class not asked does not count; one of the last asked does.
  ASSERT_EQ(Add(kPlain, "p", Obj(kPlain)), 0);
  EXPECT_EQ(CdTargHasBundles(), 0);
  // Class 124 is asked last, so the answer 1 requires the search to go on past all the empty
  // classes before it.
  ASSERT_EQ(Add(124, "last", Obj(124)), 0);
  EXPECT_EQ(CdTargHasBundles(), 1);
  ASSERT_EQ(CdBndDel(124, "last"), 0);
  EXPECT_EQ(CdTargHasBundles(), 0);
  // Without an active bin nothing is counted.
  ASSERT_EQ(Add(149, "p", Obj(149)), 0);
  EXPECT_EQ(CdTargHasBundles(), 1);
  // The bundle of class 149 still exists, so the 0 below comes from the missing bin alone. The
  // pointer is kept to restore it afterwards.
  JsObjBin* bin = doc->activeBin;
  doc->activeBin = nullptr;
  EXPECT_EQ(CdTargHasBundles(), 0);
  doc->activeBin = bin;
}

}  // namespace
