// Names the library gives to objects of the active target and the look-ups
// in the target by name and UID.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "AccessFixture.h"
#include "NameNumClass.h"
#include "access/CdAccessState.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "access/CdNameNum.h"
#include "access/CdTargName.h"
#include "base/ApBase.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbMsg.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmName.h"

using namespace access_test;
namespace Ap = Halvern::Tarvo::Ap;

namespace {

// The update-path message the path activation sends to each level.
int Entered(JsObjHandle*, JsObjMsg*) { return 0; }

// The target's bin sits in slot kCdTargSlot while slot 0 stays active, so a look-up has to switch
// bins and switch back, and the cases can see whether it did. Naming routines, the path-update
// message and the feature globals are process-wide; SetUp puts them in a known state and TearDown
// restores or clears them.
class TargName : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    NameNumClassSetup();
    for (int cls : {70, 89, 200}) NameNumClassSetup(cls);
    ASSERT_EQ(OmBinSetTarget("targ", kCdTargSlot, 1), 0);
    targBin = doc->bins[kCdTargSlot];
    ASSERT_EQ(OmBinSetActive(0), 0);
    saved = JgDbObjCalls;
    // Each case installs the naming routines it means; a library start
    // earlier in the process leaves the real ones filled.
    JgDbObjCalls = JsDbObjCalls{};
    savedUpd = JgCdUpdPathMsg;
    JsObjMsgInit(&JgCdUpdPathMsg, 24);
    // Of the target classes used here, 89 alone gets an answer to the path-update message 24.
    OmMethodSet(89, 24, Entered);
    JgFtrName[0] = '\0';
    JgFtrRegen = 0;
    JgFtrIndex = 0;
    JgCreateSubPart = 0;
  }
  void TearDown() override {
    JgDbObjCalls = saved;
    JgCdUpdPathMsg = savedUpd;
    OmMethodSet(89, 24, static_cast<JfOmMethodFn>(nullptr));
    // The global points into this fixture's own record, so it must be cleared before the fixture
    // goes.
    JgTargObj = nullptr;
    JgFtrName[0] = '\0';
    JgFtrRegen = 0;
    JgFtrIndex = 0;
    JgJkTmpFrmNam = -1;
    JgJkTmpFrmSetup = -1;
    // The application object is shared by the process, and the plan case installs functions 217
    // and 218 in it.
    Ap::Base::instance()->reset();
    for (int cls : {70, 89, 200}) NameNumClassRemove(cls);
    NameNumClassRemove();
    OmBinClose(&targBin);
    AccessTest::TearDown();
  }
  // The target: an object of class cls named name in the target's bin.
  int Target(uint16_t cls, const char* name) {
    const int idx = AddNameNum(doc, targBin, name, cls);
    rec = JsTargObj{};
    std::strcpy(rec.fileName, "targ");
    rec.cls = cls;
    rec.handle = {idx, nullptr, 0};
    rec.pathCount = 2;
    // The marker -2 opens the path and is counted, so an object directly below it gives a
    // pathCount of 2.
    rec.path[0] = -2;
    rec.path[1] = idx;
    JgTargObj = &rec;
    return idx;
  }
  JsObjBin* targBin = nullptr;
  JsTargObj rec{};
  JsDbObjCalls saved{};
  JsObjMsg savedUpd{};
};

// The kind last handed to a naming stub; -1 means that no stub has run since the reset.
int gKind = -1;
int SketchName(JsObjHandle*, int kind, char* name) {
  gKind = kind;
  std::strcpy(name, "Sketch7");
  return 0;
}
int PartName(JsObjHandle*, int kind, int*, char* name) {
  gKind = kind;
  // Kind 228 gets a name of its own, so a case can tell from the text alone which kind was asked
  // for.
  std::strcpy(name, kind == 228 ? "SubPart1" : "Part1");
  return 0;
}

int gPlan217 = 0;
int Plan217(char* name) {
  ++gPlan217;
  std::strcpy(name, "Frame1");
  // A result other than 0 or 1 shows that the caller gets the application's own answer passed
  // through.
  return 5;
}
int gPlan218[3] = {};
int Plan218(int setup, int word, int name) {
  gPlan218[0] = setup;
  gPlan218[1] = word;
  gPlan218[2] = name;
  return 0;
}

TEST_F(TargName, TheTargetsNameIsReadInItsBinAndTheSlotPutBack) {
  // Without a target the answer is an empty string, not a null pointer.
  EXPECT_STREQ(CdTargName(), "");
  Target(89, "Bracket");
  EXPECT_STREQ(CdTargName(), "Bracket");
  EXPECT_EQ(doc->activeSlot, 0);
  EXPECT_EQ(doc->activeBin, bin);
}

TEST_F(TargName, ACallersNameIsKeptUnlessEmptyOrStarred) {
  char name[32] = "Mine";
  // No target is set yet, so a name that is kept needs none. The empty name below has to be made
  // up, and that fails with kDbErrNoTarget.
  EXPECT_EQ(CdTargObjName(3, name), 0);
  EXPECT_STREQ(name, "Mine");
  char empty[32] = "";
  EXPECT_EQ(CdTargObjName(3, empty), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoTarget), 1);
  Target(70, "Sketch");
  JgDbObjCalls.profObjName = SketchName;
  // A leading star counts as no name: the whole text is replaced, and kind 3 reaches the sketch
  // routine unchanged.
  char starred[32] = "*auto";
  EXPECT_EQ(CdTargObjName(3, starred), 0);
  EXPECT_STREQ(starred, "Sketch7");
  EXPECT_EQ(gKind, 3);
}

TEST_F(TargName, AClassWithoutNamingRoutineFailsAndOthersAnswerZero) {
  // SetUp emptied JgDbObjCalls, so class 70 has a routine slot with nothing in it, which is an
  // error. Classes 121 and 60 answer 0 and leave the buffer empty, so 0 does not prove that a name
  // was made.
  Target(70, "Sketch");
  char name[32] = "";
  EXPECT_EQ(CdTargObjName(3, name), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  Target(121, "Equations");
  char other[32] = "";
  EXPECT_EQ(CdTargObjName(3, other), 0);
  EXPECT_STREQ(other, "");
  Target(60, "Outside");
  EXPECT_EQ(CdTargObjName(3, other), 0);
}

TEST_F(TargName, ComposeNameMapsTheClassAndRepeatsTheLastName) {
  char name[32] = "";
  // Class -1 asks for the previous naming again; with no target set it fails.
  EXPECT_EQ(CdTargComposeName(-1, name), 1);
  Target(89, "Part");
  JgDbObjCalls.partObjName = PartName;
  ASSERT_EQ(CdTargComposeName(89, name), 0);
  EXPECT_STREQ(name, "Part1");
  EXPECT_EQ(gKind, 1);
  // With this global at 2, class 89 asks for kind 228 instead of 1, and the stub therefore writes
  // "SubPart1".
  JgCreateSubPart = 2;
  char sub[32] = "";
  ASSERT_EQ(CdTargComposeName(89, sub), 0);
  EXPECT_EQ(gKind, 228);
  char again[32] = "";
  // The repeat follows the sub-part call just made, so it gives "SubPart1" and not the earlier
  // "Part1".
  ASSERT_EQ(CdTargComposeName(-1, again), 0);
  EXPECT_STREQ(again, "SubPart1");
  OmClassNameSet(45, "Coedge");
  EXPECT_EQ(CdTargComposeName(45, name), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoNameKind), 1);
}

TEST_F(TargName, EachClassHasItsNameKind) {
  Target(89, "Part");
  JgDbObjCalls.partObjName = PartName;
  // The target stays a part, so partObjName serves all the rows and the kind follows the class
  // passed in: 88 gives 10, 90 gives 300. Resetting gKind to -1 makes a row that does not reach
  // the routine stand out.
  const struct { int cls, kind; } cases[] = {{70, 3}, {88, 10}, {89, 1}, {90, 300}, {163, 151}, {192, 202}};
  for (const auto& c : cases) {
    gKind = -1;
    char name[32] = "";
    ASSERT_EQ(CdTargComposeName(c.cls, name), 0) << c.cls;
    EXPECT_EQ(gKind, c.kind) << c.cls;
  }
}

TEST_F(TargName, APlanNamesThroughTheApplication) {
  Target(200, "Plan");
  char none[32] = "";
  EXPECT_EQ(CdTargObjName(3, none), 0);  // no function 217: 0, nothing named
  EXPECT_STREQ(none, "");
  Ap::Base::instance()->setFunction(217, Plan217);
  char name[32] = "";
  EXPECT_EQ(CdTargObjName(3, name), 5);
  EXPECT_STREQ(name, "Frame1");
  Ap::Base::instance()->setFunction(218, Plan218);
  // With a temporary frame pending, kind 7 goes to function 218 instead of 217: it receives setup
  // 4, word 95 and name 12, and the result is its 0, not the 5 of Plan217. Both globals fall back
  // to -1, so the request is used up by one call.
  JgJkTmpFrmNam = 12;
  JgJkTmpFrmSetup = 4;
  char frame[32] = "";
  EXPECT_EQ(CdTargObjName(7, frame), 0);
  EXPECT_STREQ(frame, "JkTmpFrmNam");
  EXPECT_EQ(gPlan218[0], 4);
  EXPECT_EQ(gPlan218[1], 95);
  EXPECT_EQ(gPlan218[2], 12);
  EXPECT_EQ(JgJkTmpFrmNam, -1);
  EXPECT_EQ(JgJkTmpFrmSetup, -1);
}

TEST_F(TargName, TheCallersFeatureNameIsTakenOnce) {
  Target(89, "Part");
  // A name left in JgFtrName wins and is emptied as it is taken. The next call therefore goes on
  // to the feature in JgFtrIndex, which counts while JgFtrRegen is set.
  std::strcpy(JgFtrName, "Boss");
  char name[32] = "junk";
  EXPECT_EQ(CdTargFtrName4(name), 0);
  EXPECT_STREQ(name, "Boss");
  EXPECT_STREQ(JgFtrName, "");
  const int ftr = AddNameNum(doc, targBin, "Extrude3");
  JgFtrRegen = 1;
  JgFtrIndex = ftr;
  char next[32] = "junk";
  EXPECT_EQ(CdTargFtrName4(next), 0);
  EXPECT_STREQ(next, "Extrude3");  // the feature being regenerated
  char regen[32] = "";
  EXPECT_EQ(CdTargFtrName(1, regen), 0);
  EXPECT_STREQ(regen, "Extrude3");
  int idx = -1;
  EXPECT_EQ(CdTargFtrIdx(&idx), 0);
  EXPECT_EQ(idx, ftr);
}

TEST_F(TargName, FtrName2FallsBackToTheTargetsNaming) {
  Target(70, "Sketch");
  JgDbObjCalls.profObjName = SketchName;
  char name[32] = "";
  EXPECT_EQ(CdTargFtrName2(3, name), 0);  // not a part: no feature, the sketch names
  EXPECT_STREQ(name, "Sketch7");
  // Preset to 5 to show that the index is overwritten: "no feature" is a successful call that
  // yields -1.
  int idx = 5;
  EXPECT_EQ(CdTargFtrIdx(&idx), 0);
  EXPECT_EQ(idx, -1);
}

TEST_F(TargName, TheUidOfAnObjectOfTheTarget) {
  const int targ = Target(89, "Part");
  NameNumRec r;
  r.uid = JsUid{3, 4, 5};
  const int obj = AddNameNum(doc, targBin, r);
  // An object whose UID is all zero counts as having none, so the look-up fails with kDbErrNoUid.
  const int bare = AddNameNum(doc, targBin, "bare");  // zero UID
  JsUid uid{};
  ASSERT_EQ(CdTargUidIdx(obj, &uid), 0);
  EXPECT_EQ(uid.id0, 3);
  EXPECT_EQ(uid.id1, 4);
  EXPECT_EQ(uid.seq, 5);
  EXPECT_EQ(CdTargUidIdx(bare, &uid), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoUid), 1);
  NameNumOf(targ)->uid = JsUid{7, 8, 9};
  // Slot 0 is made active again so that CdTargUid has to find the target's bin by itself and then
  // put the slot back.
  ASSERT_EQ(OmBinSetActive(0), 0);
  ASSERT_EQ(CdTargUid(&uid), 0);
  EXPECT_EQ(uid.seq, 9);
  EXPECT_EQ(doc->activeSlot, 0);
  // The two look-ups differ without a target: CdTargUid answers 0 and leaves the caller's UID as
  // it was, while CdTargUidIdx fails and logs. A caller of CdTargUid cannot tell from the result
  // that nothing was written.
  JgTargObj = nullptr;
  JsUid untouched{1, 1, 1};
  EXPECT_EQ(CdTargUid(&untouched), 0);
  EXPECT_EQ(untouched.seq, 1);
  EXPECT_EQ(CdTargUidIdx(obj, &uid), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoTarget), 1);
}

int gFirstShell = -1;
int FirstShell(int, int* shell) {
  *shell = gFirstShell;
  return 0;
}

TEST_F(TargName, UniqueInBrepLooksAmongTheShellsOfTheTargetsBody) {
  JsOmName name{};
  char text[256] = "Face1";
  // The name is a proxy over text, so a rename shows up in that buffer.
  OmNameProxy(&name, text, sizeof(text));
  EXPECT_EQ(CdNameUniqueInBrep(&name), 0);  // no target
  ASSERT_EQ(OmBinSetActive(kCdTargSlot), 0);
  const int s1 = AddNameNum(doc, targBin, "Face1");
  const int s2 = AddNameNum(doc, targBin, "Face1_1");
  ASSERT_EQ(OmGrpAppend(s1, s2), 0);
  const int body = AddNameNum(doc, targBin, "Body");
  const int part = Target(89, "Part");
  NameNumOf(part)->body = body;
  ASSERT_EQ(OmBinSetActive(0), 0);
  EXPECT_EQ(CdNameUniqueInBrep(&name), 0);  // no first-shell routine
  EXPECT_STREQ(text, "Face1");
  JgDbObjCalls.brepFirstShellIdx = FirstShell;
  // The routine hands out the second shell, yet both members of the group are compared: "Face1"
  // and "Face1_1" are taken, so the name becomes "Face1_2" and the result is 1 for a changed name.
  gFirstShell = s2;
  EXPECT_EQ(CdNameUniqueInBrep(&name), 1);
  EXPECT_STREQ(text, "Face1_2");
  EXPECT_EQ(doc->activeSlot, 0);
}

TEST_F(TargName, UniqueInHistNeedsATargetWithHistory) {
  Target(70, "Sketch");
  JsOmName name{};
  char text[256] = "Cut";
  OmNameProxy(&name, text, sizeof(text));
  // A sketch has no history to search, which is no error: the answer is 0, the name stays and
  // nothing is logged.
  EXPECT_EQ(CdNameUniqueInHist(&name), 0);
  EXPECT_STREQ(text, "Cut");
  EXPECT_EQ(JkErrTestCount(), 0);
}

}  // namespace
