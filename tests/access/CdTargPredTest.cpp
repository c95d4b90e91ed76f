// The predicates of the active target over records the tests point
// JgTargObj at, with objects of the target classes in the active bin.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "AccessFixture.h"
#include "NamedClass.h"
#include "OmTestAdd.h"
#include "access/CdTarg.h"
#include "access/CdTargPred.h"
#include "common/DbMsg.h"
#include "core/JkConfig.h"
#include "om/OmBin.h"
#include "om/OmFile.h"

using namespace access_test;

namespace {

// The cases point JgTargObj at the fixture's record and vary its class, handle and path. Most
// predicates answer from that record, while some also read objects added to a bin or the
// configuration. TearDown clears the global before the record goes.
class TargPred : public AccessTest {
 protected:
  void TearDown() override {
    JgTargObj = nullptr;
    AccessTest::TearDown();
  }
  int AddCls(int cls) {
    VarRec r;
    JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    return idx;
  }
  // Fills the class and the handle; the path stays empty until a case sets it. An idx of -1 makes
  // a record that names no object.
  void Target(uint16_t cls, int idx = 1) {
    rec = JsTargObj{};
    rec.cls = cls;
    rec.handle = {idx, nullptr, 0};
    JgTargObj = &rec;
  }
  JsTargObj rec{};
};

TEST_F(TargPred, DimensionAndGraphicsByClass) {
  struct Case {
    int cls;
    int dim;
    int graphics;
  };
  for (const Case& c : {Case{70, 2, 1}, Case{90, 2, 1}, Case{91, 2, 0}, Case{89, 3, 1}, Case{121, 3, 0},
                        Case{0xFFFF, 3, 0}, Case{0, 3, 0}, Case{192, 3, 1}}) {
    Target(static_cast<uint16_t>(c.cls));
    EXPECT_EQ(CdTargDim(), c.dim) << c.cls;
    EXPECT_EQ(CdTargHasGraphics(), c.graphics) << c.cls;
  }
  // No record is not the same as a record of class 0: both have dimension 3, but graphics are 1
  // here and 0 in the row for class 0.
  JgTargObj = nullptr;
  EXPECT_EQ(CdTargDim(), 3);
  EXPECT_EQ(CdTargHasGraphics(), 1);
}

TEST_F(TargPred, WithoutARecordAnswersAsNoObject) {
  EXPECT_EQ(CdTargCritPnt(), 0);
  EXPECT_EQ(CdTargProjPnt(), 0);
  EXPECT_EQ(CdTargModelMode(), 1);
  EXPECT_EQ(CdTargIsRotatable(), 0);
  EXPECT_EQ(CdTargIsInactive(), 1);
  EXPECT_EQ(CdTargCheckClass(89), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrTargetWrongClass), 1);
  JsObjHandle h{};
  EXPECT_EQ(CdTargRootObj(&h), 1);
  EXPECT_EQ(CdTargCheck2D(), 1);
  // One entry for all the calls so far: of the predicates that answer 0 or 1 without a target,
  // most do so silently.
  EXPECT_EQ(DbLoggedCount(kDbErrNoTarget), 1);
  EXPECT_EQ(CdTargCnt(), 0);
  EXPECT_EQ(CdTargFirst(), 0);
  EXPECT_EQ(CdTargParentKlass(), -1);
  EXPECT_EQ(CdTargHasPar(), 0);
}

TEST_F(TargPred, SketchOnASheetDoesNotTurn) {
  const int sheet = AddCls(90);
  const int part = AddCls(89);
  Target(70);
  // With three entries the one before the last, path[1], is what holds the sketch. Class 90 there
  // stops it from turning, class 89 lets it turn.
  rec.pathCount = 3;
  rec.path[0] = -2;
  rec.path[1] = sheet;
  EXPECT_EQ(CdTargIsRotatable(), 0);
  rec.path[1] = part;
  EXPECT_EQ(CdTargIsRotatable(), 1);
  EXPECT_EQ(CdTargCritPnt(), 1);
  EXPECT_EQ(CdTargProjPnt(), 1);
  // Target() clears the path, so these classes turn whatever holds them.
  for (int cls : {89, 163, 192, 200}) {
    Target(static_cast<uint16_t>(cls));
    EXPECT_EQ(CdTargIsRotatable(), 1) << cls;
  }
  Target(91);
  EXPECT_EQ(CdTargIsRotatable(), 0);
}

TEST_F(TargPred, ContainmentRule) {
  struct Case {
    int parent;
    int child;
    int may;
  };
  // The rule has a direction: 90 may hold 89, but 89 may not hold 90. A parent outside the known
  // classes, such as 69, 100 or 204, holds nothing.
  const std::vector<Case> cases = {{89, 88, 0}, {89, 70, 1},   {89, 192, 1}, {89, 90, 0},   {70, 86, 1},
                                   {70, 70, 0}, {192, 121, 1}, {86, 5, 1},   {90, 89, 1},   {90, 163, 0},
                                   {91, 90, 1}, {91, 70, 0},   {200, 70, 1}, {203, 121, 1}, {203, 89, 0},
                                   {69, 86, 0}, {204, 86, 0},  {100, 86, 0}};
  for (const Case& c : cases) EXPECT_EQ(CdTargIsParent(c.parent, c.child), c.may) << c.parent << "/" << c.child;
}

TEST_F(TargPred, ModelModeOfAPart) {
  // The global mode counts for a part alone; a sketch answers 1 whatever is stored here. It is
  // process-wide, so it goes back to 0 at the end.
  JgModelMode = 7;
  Target(89);
  EXPECT_EQ(CdTargModelMode(), 7);
  Target(70);
  EXPECT_EQ(CdTargModelMode(), 1);
  JgModelMode = 0;
}

TEST_F(TargPred, CheckClassNamesBoth) {
  // The handle names no object, so the check rests on the class in the record.
  Target(89, -1);
  EXPECT_EQ(CdTargCheckClass(89), 0);
  EXPECT_EQ(DbLoggedCount(kDbErrTargetWrongClass), 0);
  EXPECT_EQ(CdTargCheckClass(90), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrTargetWrongClass), 1);
}

TEST_F(TargPred, AssemblyModeFromConfigurationOnlyWithoutObject) {
  // The setting decides when there is no record or its index is -1. Once the target names an
  // object, its class decides: the sketch answers 0 although the setting says "yes".
  JkConfigTestSet("Jk.AssyMode", "yes");
  Target(89, -1);
  EXPECT_EQ(CdTargAsmMode(), 1);
  JgTargObj = nullptr;
  EXPECT_EQ(CdTargAsmMode(), 1);
  Target(70, AddCls(70));
  EXPECT_EQ(CdTargAsmMode(), 0);
  JkConfigTestSet("Jk.AssyMode", "no");
  Target(89, -1);
  EXPECT_EQ(CdTargAsmMode(), 0);
  JkConfigTestClear();
}

TEST_F(TargPred, InactiveNeedsAnEditableTargetBin) {
  ASSERT_EQ(OmBinSetTarget("part", 4, 0), 0);
  JsObjBin* targ = doc->bins[4];
  // Slot 0 is active during the checks; the predicate has to find the bin through the record's
  // file name and leave the active slot as it was.
  ASSERT_EQ(OmBinSetActive(0), 0);
  Target(89, -1);
  std::snprintf(rec.fileName, sizeof(rec.fileName), "part");
  EXPECT_EQ(CdTargIsInactive(), 0);
  targ->editable = 0;
  EXPECT_EQ(CdTargIsInactive(), 1);
  targ->editable = 1;
  EXPECT_EQ(doc->activeSlot, 0);
  // The slot is emptied before the bin is closed, so the document keeps no pointer to a closed
  // bin.
  doc->bins[4] = nullptr;
  OmBinClose(&targ);
  NamedClassRemove();
}

}  // namespace

namespace {

TEST_F(TargPred, SameNamesComparesWithTheFileWithoutExtension) {
  EXPECT_EQ(CdTargSameNames(), 0);  // no record
  NamedClassSetup();
  // The extension is dropped before comparing: the object "Gear" matches the file "Gear.prt",
  // "Shaft" does not, and a record without an object gives 0.
  ASSERT_EQ(OmBinSetTarget("Gear.prt", 4, 0), 0);
  JsObjBin* targ = doc->bins[4];
  const int gear = AddNamed(doc, targ, "Gear", 0);
  const int other = AddNamed(doc, targ, "Shaft", 0);
  ASSERT_EQ(OmBinSetActive(0), 0);
  Target(89, gear);
  EXPECT_EQ(CdTargSameNames(), 1);
  Target(89, other);
  EXPECT_EQ(CdTargSameNames(), 0);
  Target(89, -1);
  EXPECT_EQ(CdTargSameNames(), 0);
  EXPECT_EQ(doc->activeSlot, 0);
  doc->bins[4] = nullptr;
  OmBinClose(&targ);
  NamedClassRemove();
}

}  // namespace
