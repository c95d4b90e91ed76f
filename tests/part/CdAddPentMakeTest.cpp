// The part-entity add command outside regeneration: an entity made from an
// input record, one rewritten in the slot being reused, and the data copy
// deleted when a step fails.
#include <cstring>
#include <utility>
#include <string>
#include <vector>

#include "access/CdObjReuse.h"
#include "access/CdTarg.h"
#include "access/CdTargName.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkGlobals.h"
#include "curve/CdCurveState.h"
#include "geom/GeomTol.h"
#include "input/InpFixture.h"
#include "input/JkInp.h"
#include "access/AccessHooks.h"
#include "om/OmMethods.h"
#include "part/CdAddPent.h"
#include "part/CdPent.h"

using namespace inp_test;

namespace {

// The handlers below are plain functions that cannot reach the fixture, so they record what they
// see in file-level variables. SetUp clears these for each test, and a test that runs several
// cases clears what it compares before each call, since entries pile up otherwise.
std::vector<int> gAdded;  // the members the target was given
int TargAdd(JsObjHandle*, JsObjMsg* msg) {
  gAdded.push_back(reinterpret_cast<JsObjHandle*>(msg->arg1)->idx);
  return 0;
}
int Answer0(JsObjHandle*, JsObjMsg*) { return 0; }
std::vector<int> gVarSet;  // {object, variable, value} of each write
int PentVar(JsObjHandle* h, JsObjMsg* msg) {
  const int code = *reinterpret_cast<int32_t*>(msg->arg1);
  gVarSet.insert(gVarSet.end(), {h->idx, code, *reinterpret_cast<const uint8_t*>(msg->arg2)});
  return 0;
}
// The part target's default name of a new object, and the kind asked.
int gNameKind = -1;
// gNameKind doubles as a call marker: it stays -1 unless a default name is asked for, which the
// name test relies on.
int PartName(JsObjHandle*, int kind, int*, char* name) {
  gNameKind = kind;
  std::strcpy(name, "Pent12");
  return 0;
}
// The name comes from the target (field -1 of the input record).
constexpr int kNoField = -1;

class AddPentMake : public InpTest {
 protected:
  // These cases install every handler and hook they use: the library is not
  // started, so that it leaves nothing behind for the suites after.
  static void SetUpTestSuite() {}
  static void TearDownTestSuite() {}

  void SetUp() override {
    InpTest::SetUp();
    gAdded.clear();
    gVarSet.clear();
    gNameKind = -1;
    savedCalls_ = JgDbObjCalls;
    JgDbObjCalls.partObjName = PartName;
    // The handlers replaced here go back in TearDown, for the cases after.
    for (const auto& [cls, m] : kReplaced) {
      // saved_ fills in the order of kReplaced, and TearDown pairs the two by index. If an
      // assertion ends SetUp halfway, saved_ is shorter, and TearDown puts back just the handlers
      // that were read.
      JfOmMethodFn fn = nullptr;
      ASSERT_EQ(OmMethodGet(cls, m, &fn), 0);
      saved_.push_back(fn);
    }
    ASSERT_EQ(OmMethodSet(kCdClsPart, kOmMethodAddTo, &TargAdd), 0);
    for (int m : {kOmMethodSetParent, kOmMethodDisp, kOmMethodData}) ASSERT_EQ(OmMethodSet(kCdClsPent, m, &Answer0), 0);
    ASSERT_EQ(OmMethodSet(kCdClsLine2, kOmMethodData, &Answer0), 0);
    ASSERT_EQ(OmMethodSet(kCdClsPent, kOmMethodVar, &PentVar), 0);
    // Bin 4 is active only while the part is added, so that the target lives there. Bin 0 is made
    // active again before the input record is created.
    ASSERT_EQ(OmBinSetActive(4), 0);
    targ.cls = kCdClsPart;
    targ.handle = {AddObj(kCdClsPart, {0, 0, 0, 0}), nullptr, 0};
    JgTargObj = &targ;
    ASSERT_EQ(OmBinSetActive(0), 0);
    rec = Record(2);
    // Field 1 carries the path. Field 2 is left alone here, and the name test writes its text
    // there.
    Set(rec, 1, Path());
  }
  void TearDown() override {
    for (size_t i = 0; i < saved_.size(); ++i) OmMethodSet(kReplaced[i].first, kReplaced[i].second, saved_[i]);
    JgTargObj = nullptr;
    JgDbObjCalls = savedCalls_;
    CdObjReuseTestReset();
    InpTest::TearDown();
  }
  // The live objects of the class in the target's bin.
  int CountIn4(int cls) {
    // Indexes 1 to 199 are scanned, so an object at a higher index is not counted. The bin is
    // passed directly, which makes the result independent of the active bin.
    int n = 0;
    for (int i = 1; i < 200; ++i) n += OmBinObjClassIdx(doc->bins[4], i) == cls ? 1 : 0;
    return n;
  }
  // An entity already in the target's bin, as a reused slot holds it.
  int OldPent(int data, int second) {
    // The values are chosen to differ from what a new entity gets, so the reuse test can tell a
    // field that was kept (sketch 1) from one reset (refWord 5 to -1) or counted up (updCount 4 to
    // 5).
    JsCdPent r{};
    std::strcpy(r.name, "Old");
    r.idxData = data;
    r.idxSecond = second;
    r.sketch = 1;
    r.refWord = 5;
    r.updCount = 4;
    r.ftrVersion = 1700;
    JsOmAddHead h = TestAddHead(&r, sizeof r, OmClassWord(kCdClsPent, 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(JgOm, doc->bins[4], &h, &idx), 0);
    return idx;
  }
  // Leaves bin 4 active, so a caller that goes on to make input records must switch back to bin 0.
  // The pointer leads into the stored record itself, and the object's class is not checked before
  // the cast.
  JsCdPent* PentIn4(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    if (OmBinSetActive(4) != 0 || OmUpdHandle(&h) != 0) return nullptr;
    return static_cast<JsCdPent*>(h.obj->record);
  }
  JsTargObj targ{};
  int rec = -1;
  static constexpr std::pair<int, int> kReplaced[] = {{kCdClsPart, kOmMethodAddTo}, {kCdClsPent, kOmMethodSetParent},
                                                      {kCdClsPent, kOmMethodDisp},  {kCdClsPent, kOmMethodData},
                                                      {kCdClsLine2, kOmMethodData}, {kCdClsPent, kOmMethodVar}};
  std::vector<JfOmMethodFn> saved_;
  JsDbObjCalls savedCalls_{};
};

TEST_F(AddPentMake, ANewEntityIsMadeFromACopyOfTheInput) {
  struct Case {
    int kind;                 // the input kind
    int construct;            // JgCdConstruct
    std::vector<int> varSet;  // the variable writes beyond the object index
  } cases[] = {{0, 1, {}}, {kCdAddPentKindVar68, 0, {68, 1}}, {61, 0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    gAdded.clear();
    gVarSet.clear();
    const int pents = CountIn4(kCdClsPent);
    JgCdConstruct = c.construct;
    JgFtrVersion = 2100;
    JsObjHandle out{-1, nullptr, 0};
    const int st = CdAddPent(rec, kNoField, c.kind, 9, 3, &out);
    // The globals are reset before the first assertion, because a failing ASSERT leaves the test
    // at once and would carry them into later tests.
    JgCdConstruct = 0;
    JgFtrVersion = 0;
    ASSERT_EQ(st, 0);
    // Entities from earlier cases stay in the bin, so the count is compared with the one taken
    // just before the call.
    EXPECT_EQ(CountIn4(kCdClsPent), pents + 1);
    EXPECT_EQ(OmBinObjClassIdx(doc->bins[4], out.idx), kCdClsPent);
    const auto* r = reinterpret_cast<const JsCdPentRec*>(PentIn4(out.idx));
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->head.name, "Pent12");
    EXPECT_EQ(gNameKind, c.kind);  // the target names an object of the input kind
    EXPECT_EQ(r->head.idxSecond, 9);
    EXPECT_EQ(r->option, 3);
    EXPECT_EQ(r->head.construct, c.construct);
    EXPECT_EQ(r->head.ftrVersion, 2100);
    EXPECT_EQ(r->head.updCount, 0);
    EXPECT_EQ(r->laterGeom, -1);
    // idxData has to name an object of class 4 in the target's bin: the copy, not the input
    // record.
    EXPECT_EQ(OmBinObjClassIdx(doc->bins[4], r->head.idxData), 4);
    EXPECT_EQ(gAdded, std::vector<int>{out.idx});
    // For the second case want is {out.idx, 68, 1}: PentVar stores the object's index, the code
    // read through arg1 and the byte read through arg2. The other two cases expect no write at
    // all.
    std::vector<int> want;
    if (!c.varSet.empty()) want = {out.idx, c.varSet[0], c.varSet[1]};
    EXPECT_EQ(gVarSet, want);
  }
}

TEST_F(AddPentMake, AReusedSlotKeepsItsIndexAndCountsTheUpdate) {
  ASSERT_EQ(OmBinSetActive(4), 0);
  const int oldData = AddObj(4, {0});
  const int oldSecond = AddObj(kCdClsLine2, {0});
  int32_t word = 0;
  JsOmAddHead lhead = TestAddHead(&word, sizeof word, OmClassWord(kCdClsLayer, 3));
  int layer = -1;
  ASSERT_EQ(OmDocObjAdd(JgOm, doc->bins[4], &lhead, &layer), 0);
  const int pent = OldPent(oldData, oldSecond);
  JsObjHandle ph{pent, nullptr, 0}, lh{layer, nullptr, 0};
  // Ties the layer to the old entity. The checks at the end expect it to go together with the old
  // data and the old second object.
  ASSERT_EQ(OmDocObjInherit(JgOm, doc->bins[4], &ph, &lh), 0);
  JgFtrVersion = 2100;
  int slot = pent;
  ASSERT_EQ(CdObjReuse(1, &slot), 0);
  JsObjHandle out{-1, nullptr, 0};
  // Counted with the old entity already in place; a rewrite in its slot must leave this number
  // unchanged.
  const int pents = CountIn4(kCdClsPent);
  ASSERT_EQ(CdAddPent(rec, kNoField, 0, 9, 3, &out), 0);
  EXPECT_EQ(CountIn4(kCdClsPent), pents);
  EXPECT_EQ(out.idx, pent);
  const JsCdPent* r = PentIn4(pent);
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->name, "Pent12");
  EXPECT_EQ(r->updCount, 5);
  EXPECT_EQ(r->refWord, -1);
  EXPECT_EQ(r->idxSecond, 9);
  EXPECT_EQ(r->sketch, 1);
  EXPECT_EQ(r->tolerance, JgTolPoint);
  EXPECT_EQ(OmBinObjClassIdx(doc->bins[4], r->idxData), 4);
  EXPECT_NE(r->idxData, oldData);
  // The global was 2100 before the call. It now holds the 1700 of the old record, so reuse takes
  // the version from the entity being replaced.
  EXPECT_EQ(JgFtrVersion, 1700);
  EXPECT_EQ(OmBinObjClassIdx(doc->bins[4], oldData), -1);
  EXPECT_EQ(OmBinObjClassIdx(doc->bins[4], oldSecond), -1);
  EXPECT_EQ(OmBinObjClassIdx(doc->bins[4], layer), -1);
  EXPECT_EQ(CdObjReuseTestEntry().index, -1);
  EXPECT_EQ(gAdded, std::vector<int>{pent});
}

TEST_F(AddPentMake, TheNameIsTheFieldsTextOrTheDefaultStoredIntoIt) {
  ASSERT_EQ(JkLogStr(rec, 2, "Given"), 0);
  JsObjHandle out{-1, nullptr, 0};
  ASSERT_EQ(CdAddPent(rec, 2, 0, 9, 3, &out), 0);
  EXPECT_STREQ(PentIn4(out.idx)->name, "Given");
  EXPECT_EQ(gNameKind, -1);  // no default was asked for
  // An empty field takes the default name (the record in the input bin).
  ASSERT_EQ(OmBinSetActive(0), 0);
  // PentIn4 above left bin 4 active, hence the switch to bin 0 before this record is made.
  int fresh = Record(3);
  Set(fresh, 1, Path());
  ASSERT_EQ(CdAddPent(fresh, 3, 0, 9, 3, &out), 0);
  EXPECT_STREQ(PentIn4(out.idx)->name, "Pent12");
  char stored[32] = "";
  EXPECT_EQ(JkInpStr(fresh, 3, sizeof stored, stored), 0);
  EXPECT_STREQ(stored, "Pent12");
}

TEST_F(AddPentMake, AFailingStepLeavesNoDataCopy) {
  struct Case {
    const char* what;
    int input;  // 0: the test's record
    int field;
    bool reuseNonPent;
    int want;
  } cases[] = {
      {"a name that cannot be stored", 9999, 1, false, 1},
      {"reuse of no entity", 0, kNoField, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gAdded.clear();
    if (c.reuseNonPent) {
      ASSERT_EQ(OmBinSetActive(4), 0);
      int slot = AddObj(kCdClsLine2, {0});
      ASSERT_EQ(CdObjReuse(1, &slot), 0);
    }
    const int copies = CountIn4(4);
    // Starts at 5 so that the -1 checked below can only come from the call.
    JsObjHandle out{5, nullptr, 0};
    EXPECT_EQ(CdAddPent(c.input ? c.input : rec, c.field, 0, 9, 3, &out), c.want);
    EXPECT_EQ(out.idx, -1);
    EXPECT_EQ(CountIn4(4), copies);
    EXPECT_EQ(CountIn4(kCdClsPent), 0);
    EXPECT_EQ(gAdded, std::vector<int>{});
    // The pending reuse is dropped on failure too; otherwise the next add would pick up the same
    // slot.
    EXPECT_EQ(CdObjReuseTestEntry().index, -1);
  }
}

TEST_F(AddPentMake, TheAllocationWalkFailsCleanlyAtEveryStep) {
  int n = 1;
  // Each round makes a later allocation fail, until the call needs fewer than n and succeeds. If
  // it made 12 allocations, rounds 1 to 12 would fail and round 13 would end the loop.
  for (; n < 400; ++n) {
    gAdded.clear();
    const int copies = CountIn4(4);
    const int pents = CountIn4(kCdClsPent);
    JsObjHandle out{-1, nullptr, 0};
    JkMemTestFailAt(n);
    const int st = CdAddPent(rec, kNoField, 0, 9, 3, &out);
    // Switched off before anything is checked, so that the checks themselves cannot hit the
    // planned failure.
    JkMemTestFailAt(0);
    if (st == 0) break;
    EXPECT_EQ(out.idx, -1) << n;
    EXPECT_EQ(CountIn4(4), copies) << n;
    EXPECT_EQ(CountIn4(kCdClsPent), pents) << n;
  }
  // n reaches 400 only if no round succeeded, so this shows that the loop ended through the break.
  EXPECT_LT(n, 400);
}

}  // namespace
