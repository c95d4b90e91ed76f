// The freeze bar of a part target: the bar test, the scan of the part's two
// groups and the frozen set kept in the document's public block.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "OmTestAdd.h"
#include "access/CdTarg.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "core/JkConfig.h"
#include "ds/DsDocument.h"
#include "ds/DsSystem.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "settings/CdFreezeBar.h"
#include "settings/YeDbVars.h"
#include "startup/DbInit.h"
#include "startup/DbInitTest.h"

namespace Ds = Halvern::Tarvo::Ds;

namespace {

constexpr int kEntCls = 494;
constexpr int kPartCls = 89;
constexpr int kSheetCls = 90;

// Record of the history entities and of the part.
struct Ent {
  int32_t backup = 0;      // answered by the backup test
  uint8_t frozen = 0;      // variable 272
  uint8_t suppressed = 0;  // variable 89
  uint8_t unreadable = 0;  // variable reads fail
  // The four one-byte fields fill bytes 4 to 7, so the 32-bit fields after them stay aligned
  // without hidden padding in a record that is stored by its size.
  uint8_t pad = 0;
  int32_t firstGroup = -1;  // variable 85 of the part
  int32_t replay = -1;      // the part's replay group
  int32_t hasBar = 1;       // the part has a freeze bar
};

// Refreshes the handle before its object is used, and gives null when that fails or when the
// record is too small to be an Ent, so the cast never reads past a shorter record.
Ent* EntOf(JsObjHandle* h) {
  if (OmUpdHandle(h) != 0 || !h->obj || h->obj->size < static_cast<int>(sizeof(Ent))) return nullptr;
  return static_cast<Ent*>(h->obj->record);
}

// Method 27 for the test classes. arg1 points to the negated variable code and arg2 to the output,
// whose width depends on the code: one byte for 272 and 89, four for 85 and 366. Writing the wrong
// width would spill over or leave old bytes in the caller's variable. An unknown code is set to 0
// and the call still succeeds.
int Var27(JsObjHandle* h, JsObjMsg* m) {
  Ent* e = EntOf(h);
  auto* code = reinterpret_cast<int32_t*>(m->arg1);
  if (!e || e->unreadable) return 1;
  switch (-*code) {
    case 272: *reinterpret_cast<uint8_t*>(m->arg2) = e->frozen; return 0;
    case 89: *reinterpret_cast<uint8_t*>(m->arg2) = e->suppressed; return 0;
    case 85: *reinterpret_cast<int32_t*>(m->arg2) = e->firstGroup; return 0;
    case 366: *reinterpret_cast<int32_t*>(m->arg2) = e->replay; return 0;
    default: *code = 0; return 0;
  }
}

// The callback gets a bare index, so a fresh handle is built for EntOf to resolve. An index
// without a usable record counts as no backup.
int IsBackup(int index) {
  JsObjHandle h{index, nullptr, 0};
  Ent* e = EntOf(&h);
  return e ? e->backup : 0;
}
int HasBar(JsObjHandle* part) {
  Ent* e = EntOf(part);
  return e ? e->hasBar : 0;
}
// Each test gets its own document with one part in it, made current through JgOm and JgTargObj.
// The code under test reaches the records through method 27 and the two replaced callbacks. All of
// these are globals, so TearDown must restore them before the document is closed and the library
// shut down.
class CdFreezeBar : public ::testing::Test {
 protected:
  void SetUp() override {
    JkDbTestReset();
    JkConfigTestClear();
    ASSERT_EQ(JkDbInit(0, 0), 0);
    dsDoc = Ds::System::instance()->createDocument("freeze-bar");
    ASSERT_NE(dsDoc, nullptr);
    saved = JgOm;
    JgOm = dsDoc->objDoc();
    bin = JgOm->activeBin;
    // The target slot borrows the document's active bin, and TearDown clears it again before the
    // document closes.
    JgOm->bins[kCdTargSlot] = bin;
    savedCalls = JgDbObjCalls;
    JgDbObjCalls.pentIsBackupIdx = IsBackup;
    JgDbObjCalls.partHasFrozenBar = HasBar;
    for (int cls : {kEntCls, kPartCls, kSheetCls}) OmMethodSet(cls, 27, Var27);
    part = Add(kPartCls, Ent{});
    targ = JsTargObj{};
    targ.cls = kPartCls;
    targ.handle = {part, nullptr, 0};
    savedTarg = JgTargObj;
    JgTargObj = &targ;
  }
  void TearDown() override {
    JgTargObj = savedTarg;
    for (int cls : {kEntCls, kPartCls, kSheetCls}) OmMethodSet(cls, 27, static_cast<JfOmMethodFn>(nullptr));
    JgDbObjCalls = savedCalls;
    JgOm->bins[kCdTargSlot] = nullptr;
    JgOm = saved;
    Ds::System::instance()->closeDocument(dsDoc);
    JkDbExit();
  }
  // Uses EXPECT because ASSERT needs a function that returns void; a failed add is reported and
  // normally leaves the index at -1.
  int Add(int cls, const Ent& e) {
    Ent copy = e;
    JsOmAddHead h = TestAddHead(&copy, sizeof copy, OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(JgOm, bin, &h, &idx), 0);
    return idx;
  }
  // A group of the given entities; its index (its first member).
  int Group(const std::vector<Ent>& ents, std::vector<int>* members) {
    // Starts as no group, and the adds turn it into one; an empty list therefore returns -1. The
    // members are noted in the order they were added, which lets tests name them by position.
    int field = -1;
    for (const Ent& e : ents) {
      const int m = Add(kEntCls, e);
      EXPECT_EQ(OmGrpAdd2(&field, m), 0);
      members->push_back(m);
    }
    return field;
  }
  // Gives the stored record itself, looked up anew at each call, so assignments through it change
  // what Var27 answers.
  Ent* Part() {
    JsObjHandle h{part, nullptr, 0};
    return EntOf(&h);
  }
  YeDbPubVars& Vars() { return YeDbPubVars::get(JgOm); }
  std::vector<int> Frozen() { return std::vector<int>(Vars().frzFtrSet->begin(), Vars().frzFtrSet->end()); }

  static Ent Plain() { return Ent{}; }
  // Meets all the conditions of the bar test at once, since suppressed and unreadable stay 0.
  // Tests spoil one field of a copy to check that condition alone.
  static Ent Bar() {
    Ent e;
    e.backup = 1;
    e.frozen = 1;
    return e;
  }

  Ds::Document* dsDoc = nullptr;
  JsObjDoc* saved = nullptr;
  JsObjBin* bin = nullptr;
  JsDbObjCalls savedCalls{};
  JsTargObj targ{};
  JsTargObj* savedTarg = nullptr;
  int part = -1;
};

TEST_F(CdFreezeBar, TheBarTestNeedsABackupEntityFrozenAndNotSuppressed) {
  Ent notBackup = Bar();
  notBackup.backup = 0;
  Ent notFrozen = Bar();
  notFrozen.frozen = 0;
  Ent suppressed = Bar();
  suppressed.suppressed = 1;
  Ent unreadable = Bar();
  unreadable.unreadable = 1;
  struct Case {
    const char* what;
    Ent e;
    int bar;
  } cases[] = {{"bar", Bar(), 1},
               {"not a backup", notBackup, 0},
               {"not frozen", notFrozen, 0},
               {"suppressed", suppressed, 0},
               {"unreadable", unreadable, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int idx = Add(kEntCls, c.e);
    EXPECT_EQ(CdFtrIsFrz(idx), c.bar);
    EXPECT_EQ(CdFtrIsFrzBar(idx), c.bar);
  }
  // Index 0 is no entity of the test and must read as no bar.
  EXPECT_EQ(CdFtrIsFrz(0), 0);
}

// The scan takes the first group and then the replay group, and stops at the first bar, replay[1].
// The three entities before it are frozen; the bar itself, the plain entity after it and the
// second bar are not.
TEST_F(CdFreezeBar, TheScanFreezesWhatPrecedesTheBarAcrossBothGroups) {
  std::vector<int> first, replay;
  Part()->firstGroup = Group({Plain(), Plain()}, &first);
  Part()->replay = Group({Plain(), Bar(), Plain(), Bar()}, &replay);
  EXPECT_EQ(CdUpdFrzFtrSet(), 0);
  EXPECT_EQ(Vars().frzBarIdx, replay[1]);
  EXPECT_EQ(CdGetCurFrzFtrBarIdx(), replay[1]);
  EXPECT_EQ(Frozen(), (std::vector<int>{first[0], first[1], replay[0]}));
}

TEST_F(CdFreezeBar, ABarFirstInTheFirstGroupFreezesNothing) {
  std::vector<int> first;
  Part()->firstGroup = Group({Bar(), Plain()}, &first);
  // A leftover entry, to show that the scan empties the set even when it has nothing to add.
  Vars().frzFtrSet->insert(12345);
  EXPECT_EQ(CdUpdFrzFtrSet(), 0);
  EXPECT_EQ(Vars().frzBarIdx, first[0]);
  EXPECT_TRUE(Vars().frzFtrSet->empty());
}

TEST_F(CdFreezeBar, NoBarLeavesNoneAndAnEmptySet) {
  std::vector<int> first;
  Part()->firstGroup = Group({Plain(), Plain()}, &first);
  // A leftover index that the scan must replace with -1 when it finds no bar.
  Vars().frzBarIdx = 77;
  EXPECT_EQ(CdUpdFrzFtrSet(), 0);
  EXPECT_EQ(Vars().frzBarIdx, -1);
  EXPECT_TRUE(Vars().frzFtrSet->empty());
}

TEST_F(CdFreezeBar, APartWithoutABarOrWithoutATargetAnswersAsItShould) {
  Part()->hasBar = 0;
  EXPECT_EQ(CdUpdFrzFtrSet(), 1);
  EXPECT_EQ(Vars().frzBarIdx, -1);
  // Only after Part() has been used and the first answer checked: a part without a bar returns 1,
  // a missing target returns 0. TearDown restores the pointer saved by SetUp.
  JgTargObj = nullptr;
  EXPECT_EQ(CdUpdFrzFtrSet(), 0);
}

// The preceding feature is counted from the old bar, not the current one: with old at first[1] the
// answer is first[0], whereas the current bar at first[2] would give first[1].
TEST_F(CdFreezeBar, BarIndicesAreThePartTargetsOnly) {
  std::vector<int> first;
  Part()->firstGroup = Group({Plain(), Plain(), Plain()}, &first);
  Vars().frzBarIdx = first[2];
  Vars().oldFrzBarIdx = first[1];
  EXPECT_EQ(CdGetCurFrzFtrBarIdx(), first[2]);
  EXPECT_EQ(CdGetOldFrzFtrBarIdx(), first[1]);
  EXPECT_EQ(CdGetFrzBarPreFtrIdx(), first[0]);
  Vars().oldFrzBarIdx = -1;
  EXPECT_EQ(CdGetFrzBarPreFtrIdx(), -1);
  targ.cls = kSheetCls;
  EXPECT_EQ(CdGetCurFrzFtrBarIdx(), -1);
  EXPECT_EQ(CdGetOldFrzFtrBarIdx(), -1);
  // Gives the old bar a valid index again, so that the -1 below can come only from the target
  // being a sheet.
  Vars().oldFrzBarIdx = first[1];
  EXPECT_EQ(CdGetFrzBarPreFtrIdx(), -1);
}

}  // namespace
