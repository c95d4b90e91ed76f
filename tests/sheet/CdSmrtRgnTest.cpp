// The smart-region cache (a caller's table adopted and left to it, the
// label search by reference, by a shell reference's entry and in entry
// order) and the skip-to-feature table (built from a part's history,
// markers without a name passed over, markers of a removed feature renamed).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ClassObjFixture.h"
#include "common/DbClasses.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "drawview/CdV3AssTbl.h"
#include "drawview/CdV3ref.h"
#include "om/OmArray.h"
#include "om/OmGrp.h"
#include "om/OmIdxList.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "part/CdPart.h"
#include "sheet/CdSkipToFtr.h"
#include "sheet/CdSmrtRgn.h"
#include "sketch/CdSmrtcns.h"

namespace {

class SmrtRgnTest : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    doc->bins[4] = doc->activeBin;
    CdSmrtRgnClean();
  }
  void TearDown() override {
    CdSmrtRgnClean();
    CdV3ATblFree(&tbl);
    doc->bins[4] = nullptr;
    ClassObjTest::TearDown();
  }
  // A table of view 5 with n entries; items go in with Item, then Sort.
  void Table(int n) {
    tbl = JsV3AssTbl{};
    tbl.view = 5;
    tbl.keepLbl = 1;
    ASSERT_EQ(CdV3InitAssLst(&tbl), 0);
    for (int k = 1; k < n; ++k) {
      JsV3AssEnt e{};
      e.child = e.sibling = -1;
      ASSERT_EQ(JkListSet(tbl.ents, tbl.ents->count, &e), 0);
    }
  }
  void Item(int entry, int elem, std::vector<int> label) {
    JsV3AssItem it{};
    it.elem = static_cast<uint32_t>(elem);
    it.lblLen = static_cast<int32_t>(label.size());
    ASSERT_EQ(JkMemAlloc(label.size() * sizeof(int), reinterpret_cast<void**>(&it.lbl)), 0);
    std::memcpy(it.lbl, label.data(), label.size() * sizeof(int));
    int shell = 0;
    ASSERT_EQ(CdV3Info2AssTbl(&tbl, entry, 0, &it, &shell), 0);
  }
  void Sort() { ASSERT_EQ(CdV3SortSubAssLst(tbl.ents), 0); }
  JsV3AssTbl tbl{};
};

const int kA[] = {-46, 1, 0};
const int kB[] = {-46, 2, 0};
const int kC[] = {-46, 3, 0};

TEST_F(SmrtRgnTest, WithoutARegionNothingIsSearchedNorBuilt) {
  int e = 7;
  EXPECT_EQ(CdSmrtRgnSrch(kA, 0, &e), 1);
  EXPECT_EQ(e, -1);
  EXPECT_EQ(CdSmrtRgnTable(nullptr), nullptr);
  EXPECT_EQ(JgSmrtRegenBase, -1);
  // A view that cannot give a table: no region either.
  JsObjHandle none{999, nullptr, 0};
  EXPECT_EQ(CdSmrtRgnInit(&none), 1);
  EXPECT_EQ(CdSmrtRgnTable(nullptr), nullptr);
  EXPECT_EQ(JgSmrtRegenBase, -1);
}

// A null table or one of no view is refused before the current one goes;
// the current table set again is kept, not owned, and a clean leaves the
// caller's table whole.
TEST_F(SmrtRgnTest, ACallersTableIsAdoptedAndLeftToIt) {
  Table(3);
  Item(2, 22, {kB[0], kB[1], kB[2]});
  Sort();
  ASSERT_EQ(CdSmrtRgnSet(&tbl), 0);
  EXPECT_EQ(JgSmrtRegenBase, 5);
  JsV3AssTbl other{};
  EXPECT_EQ(CdSmrtRgnSet(nullptr), 1);
  EXPECT_EQ(CdSmrtRgnSet(&other), 1);  // view 0
  int owned = 1;
  EXPECT_EQ(CdSmrtRgnTable(&owned), &tbl);
  EXPECT_EQ(owned, 0);
  EXPECT_EQ(CdSmrtRgnSet(&tbl), 0);
  EXPECT_EQ(CdSmrtRgnTable(&owned), &tbl);
  EXPECT_EQ(owned, 0);
  EXPECT_EQ(CdSmrtRgnClean(), 0);
  EXPECT_EQ(CdSmrtRgnTable(&owned), nullptr);
  EXPECT_EQ(owned, 1);
  EXPECT_EQ(JgSmrtRegenBase, -1);
  ASSERT_NE(tbl.ents, nullptr);
  EXPECT_EQ(tbl.ents->count, 3);
}

TEST_F(SmrtRgnTest, TheLabelIsFoundInEntryOrderOrInTheReferencesEntry) {
  // A shell reference (class 139) without an entry of its own, and a part
  // reference.
  JsV3ref shell{};
  shell.shell = 1;
  const int shellRef = AddRaw(kCdV3refClass, &shell, sizeof(shell));
  JsV3ref plain{};
  const int partRef = AddRaw(kCdV3refClass, &plain, sizeof(plain));
  Table(3);
  Item(0, 11, {kA[0], kA[1], kA[2]});
  Item(2, 22, {kB[0], kB[1], kB[2]});
  Sort();
  ASSERT_EQ(CdSmrtRgnSet(&tbl), 0);
  struct Case {
    const int* label;
    int ref;
    int st, elem;
  };
  for (const Case& c : {Case{kA, 0, 0, 11}, Case{kB, 0, 0, 22}, Case{kC, 0, 1, -1}, Case{kB, shellRef, 0, 22},
                        Case{kA, shellRef, 1, -1}, Case{kB, partRef, 1, -1}}) {
    int e = 0;
    EXPECT_EQ(CdSmrtRgnSrch(c.label, c.ref, &e), c.st) << c.label[1] << " " << c.ref;
    EXPECT_EQ(e, c.elem) << c.label[1] << " " << c.ref;
  }
  // A list of two entries has no third for a shell reference.
  CdSmrtRgnClean();
  CdV3ATblFree(&tbl);
  Table(2);
  Item(0, 11, {kA[0], kA[1], kA[2]});
  Sort();
  ASSERT_EQ(CdSmrtRgnSet(&tbl), 0);
  int e = 0;
  EXPECT_EQ(CdSmrtRgnSrch(kA, shellRef, &e), 1);
  EXPECT_EQ(e, -1);
  // A table without entries: found nothing, and no failure.
  CdSmrtRgnClean();
  CdV3ATblFree(&tbl);
  tbl.view = 5;
  ASSERT_EQ(CdSmrtRgnSet(&tbl), 0);
  EXPECT_EQ(CdSmrtRgnSrch(kA, 0, &e), 0);
  EXPECT_EQ(e, -1);
}

// History objects of a test class: word 0 the kind (variable 238), word 1
// the data (an index list naming the name string), word 7 the replacing
// object; then the name.
constexpr int kHistCls = 509;
struct HistObj {
  int32_t w[8];
  char name[32];
};
int HistVar(JsObjHandle* h, JsObjMsg* m) {
  if (*reinterpret_cast<int32_t*>(m->arg1) != -kCdVarHistKind) return 1;
  *reinterpret_cast<int32_t*>(m->arg2) = static_cast<const HistObj*>(h->obj->record)->w[0];
  return 0;
}
int HistData(JsObjHandle* h, JsObjMsg* m) {
  const int d = static_cast<const HistObj*>(h->obj->record)->w[1];
  reinterpret_cast<JsObjHandle*>(m->arg2)->idx = d;
  return d >= 1 ? 0 : 1;
}
int HistName(JsObjHandle* h, JsObjMsg* m) {
  return OmNameSet(reinterpret_cast<JsOmName*>(m->arg2), static_cast<const HistObj*>(h->obj->record)->name);
}

class SkipToTest : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    OmMethodSet(kHistCls, kOmMethodVar, HistVar);
    OmMethodSet(kHistCls, kOmMethodData, HistData);
    OmMethodSet(kHistCls, kOmMethodName, HistName);
    CdSkipToFtrTblClear(-1);
  }
  void TearDown() override {
    gsRegenState.skipBuilt = 1;
    CdSkipToFtrTblClear(-1);
    ClassObjTest::TearDown();
  }
  // A history object: a marker (kind 13) named by a stored string, or a
  // feature of its own name.
  int Hist(int kind, const char* name, int replacing = -1) {
    HistObj r{};
    r.w[0] = kind;
    r.w[1] = -1;
    r.w[7] = replacing;
    std::strncpy(r.name, name, sizeof(r.name) - 1);
    if (kind == kCdHistKindSkipTo) {
      int str = -1, list = -1;
      EXPECT_EQ(OmDocStringCreate(doc, Bin(), name, 0, &str), 0);
      EXPECT_EQ(OmIdxListCreate(253, 1, &list), 0);
      JsObjHandle l{list, nullptr, 0};
      EXPECT_EQ(OmIdxListSet(&l, str, 1, 2), 0);
      r.w[1] = list;
    }
    return AddRaw(kHistCls, &r, sizeof(r));
  }
  // A part whose history group holds the objects.
  int Part(const std::vector<int>& hist) {
    int head = -1;
    EXPECT_EQ(OmDocHeadCreate(doc, Bin(), 0, 0, &head), 0);
    JsObjHandle hh{head, nullptr, 0};
    EXPECT_EQ(OmBinGrpCreate(Bin(), &hh), 0);
    for (int m : hist) EXPECT_EQ(OmGrpAdd(head, m), 0);
    JsCdPart p{};
    p.idxHist = head;
    return AddRaw(kCdClsPart, &p, sizeof(p));
  }
  std::vector<int> Indices() {
    std::vector<int> out;
    JsListObj* t = gsRegenState.skipTbl;
    for (int k = 0; t && k < t->count; ++k) out.push_back(static_cast<JsSkipToFtrEnt*>(t->data)[k].index);
    return out;
  }
  std::string NameAt(int k) { return static_cast<JsSkipToFtrEnt*>(gsRegenState.skipTbl->data)[k].name; }
};

TEST_F(SkipToTest, TheTableListsTheNamedMarkersOfTheHistory) {
  const int m1 = Hist(kCdHistKindSkipTo, "Extrude1");
  const int f = Hist(4, "Cut1");
  const int blank = Hist(kCdHistKindSkipTo, "");
  const int m2 = Hist(kCdHistKindSkipTo, "Cut1");
  const int part = Part({m1, f, blank, m2});
  EXPECT_EQ(CdSkipToFtrTblClear(part), part);
  ASSERT_EQ(CdSkipToFtrTblBuild(-1), 0);
  EXPECT_EQ(gsRegenState.skipBuilt, 1);
  EXPECT_EQ(Indices(), (std::vector<int>{m1, m2}));
  EXPECT_EQ(NameAt(1), "Cut1");
  // Built once: a second build adds nothing; a clear forgets it.
  ASSERT_EQ(CdSkipToFtrTblBuild(-1), 0);
  EXPECT_EQ(Indices().size(), 2u);
  CdSkipToFtrTblClear(part);
  EXPECT_EQ(gsRegenState.skipBuilt, 0);
  EXPECT_EQ(gsRegenState.skipTbl, nullptr);
  // A push builds up to the marker, then appends it; a marker without a
  // name appends nothing and succeeds.
  ASSERT_EQ(CdSkipToFtrTblPush(m2), 0);
  EXPECT_EQ(Indices(), (std::vector<int>{m1, m2}));
  ASSERT_EQ(CdSkipToFtrTblPush(blank), 0);
  EXPECT_EQ(Indices(), (std::vector<int>{m1, m2}));
  // No part: an empty table.
  CdSkipToFtrTblClear(-1);
  ASSERT_EQ(CdSkipToFtrTblBuild(-1), 0);
  EXPECT_TRUE(Indices().empty());
}

TEST_F(SkipToTest, MarkersOfARemovedFeatureTakeTheNameOfItsReplacement) {
  const int repl = Hist(4, "Cut2");
  const int f = Hist(4, "Cut1", repl);
  const int m1 = Hist(kCdHistKindSkipTo, "Cut1");
  const int m2 = Hist(kCdHistKindSkipTo, "Cut10");
  CdSkipToFtrTblClear(Part({repl, f, m1, m2}));
  JsObjHandle h{f, nullptr, 0};
  ASSERT_EQ(CdHistFtrRemovedRename(&h), 0);
  char name[32];
  ASSERT_EQ(CdSkipToFtrName(m1, name), 0);
  EXPECT_STREQ(name, "Cut2");
  EXPECT_EQ(NameAt(0), "Cut2");
  ASSERT_EQ(CdSkipToFtrName(m2, name), 0);
  EXPECT_STREQ(name, "Cut10");  // byte-wise equal names only
  // No replacing object: nothing renamed.
  const int lone = Hist(4, "Cut10");
  JsObjHandle l{lone, nullptr, 0};
  ASSERT_EQ(CdHistFtrRemovedRename(&l), 0);
  ASSERT_EQ(CdSkipToFtrName(m2, name), 0);
  EXPECT_STREQ(name, "Cut10");
}

}  // namespace
