// The part's activation (message 34) and its drawing and display
// traversals (messages 6, 114 to 117, 25 and 40).
#include <gtest/gtest.h>

#include <cstring>

#include "DbLogged.h"
#include "PartMsgFixture.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "ds/DsSystem.h"
#include "dimeval/DimenInit.h"
#include "feature/CdMtat.h"
#include "om/OmName.h"
#include "geom/GeomTol.h"
#include "part/CdCgat.h"
#include "part/CdPartMsgSlots.h"
#include "part/CdPartSlots.h"
#include "settings/CdUnit.h"
#include "settings/DbPartSettings.h"
#include "settings/DbTravSwitches.h"
#include "sheet/CdSkipToFtr.h"

namespace part_msg_test {
namespace {

// The sheets' skip-to-feature table clear, as start-up fills it.
void ClearSkipTable(int part) { CdSkipToFtrTblClear(part); }

// Sends messages to parts and checks what moves between the part's record and the application's
// globals, and which of the part's groups a drawing or display pass reaches. Entering a part
// copies its settings out to the globals, and leaving copies them back. Since the globals are
// shared by the whole process, SetUp saves those the tests change and TearDown puts them back.
// Receiver objects stand in for the part's groups, counting the messages they get and answering as
// told, so a count shows whether a pass reached that group.
class PartActivateTest : public PartMsgTest {
 protected:
  void SetUp() override {
    PartMsgTest::SetUp();
    ASSERT_EQ(JkDimenInit(0, 0), 0);
    ASSERT_EQ(CdCfInit(), 0);
    CdMtatClassSetup();
    // The fixture's document reads its variable blocks from the global
    // document, which the dimension start-up gave its blocks.
    doc->owner = Halvern::Tarvo::Ds::System::instance()->globalDocument();
    savedCalls = JgCdPartMsgCalls;
    savedPart = JgCdPartCalls;
    savedTol = JgTolPoint;
    savedMerge = JgCdAutoMerge;
    savedMethod = JgLblMethod;
    // Cleared so that the leaving test can tell that the skip table was cleared for its part.
    gsRegenState.skipPart = 0;
    CdCgatClassSetup();
    // Taken after the class set-up, so the template put back at the end is the one that set-up
    // leaves. Entering a part overwrites it.
    savedCgat = JgCdCgAt;
  }
  void TearDown() override {
    JgCdPartMsgCalls = savedCalls;
    JgCdPartCalls = savedPart;
    JgCdCgAt = savedCgat;
    JgTolPoint = savedTol;
    JgCdAutoMerge = savedMerge;
    JgLblMethod = savedMethod;
    CdCfSetLin(1);
    // The document lets go of the global document before the dimension shutdown and the fixture's
    // teardown.
    doc->owner = nullptr;
    JkDimenExit();
    PartMsgTest::TearDown();
  }
  int Activate(int part, int32_t leave, uint8_t keep = 0) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodActive);
    // The message carries the address of the local flag, 0 to enter and 1 to leave, which stays
    // valid because Send returns before Activate does.
    m.arg1 = reinterpret_cast<uintptr_t>(&leave);
    m.flag = keep;
    return Send(part, &m);
  }
  JsCdPartMsgCalls savedCalls{};
  JsCdPartCalls savedPart{};
  JsCdCgAt savedCgat{};
  double savedTol = 0.0;
  int savedMerge = 0;
  uint8_t savedMethod = 0;
};

TEST_F(PartActivateTest, EnteringGivesThePartsEnvironmentToTheApplication) {
  JsCdPart p = Blank();
  p.unitLinear = 3;
  p.tolPoint = 0.005;
  p.lblMethod = 6;
  p.autoMerge = 0;
  p.activeLayer = 4;
  p.compGrpMode = 1;
  p.idxMtat = 9000;  // names nothing: made again
  const int part = AddPart(p);
  ASSERT_EQ(Activate(part, 0), 0);
  EXPECT_EQ(Rec(part)->isCurrent, 1);
  EXPECT_EQ(JgCfLin.id, 3);
  EXPECT_EQ(JgTolPoint, 0.005);
  EXPECT_EQ(JgLblMethod, 6);
  EXPECT_EQ(JgCdPartEnv.activeLayer, 4);
  EXPECT_EQ(JgCdPartEnv.compGrpMode, 1);
  EXPECT_EQ(JgCdAutoMerge, 0);
  const int mtat = Rec(part)->idxMtat;
  ASSERT_GE(mtat, 1);
  EXPECT_EQ(Head(mtat)->classId, kCdClsMtatInh);
  EXPECT_EQ(std::string(static_cast<const JsCdMtat*>(Head(mtat)->record)->name),
            std::string(OmNameGet(&Rec(part)->name)) + "@MTAT");
  // The graphics attribute record is made from the template and then is it.
  const int cgat = Rec(part)->idxCgat;
  ASSERT_GE(cgat, 1);
  EXPECT_EQ(Head(cgat)->classId, kCdClsCgat);
  EXPECT_EQ(std::string(JgCdCgAt.name), std::string(static_cast<const JsCdCgAt*>(Head(cgat)->record)->name));
  // Compares only the last five characters, since the part of the name before them is not fixed
  // here.
  EXPECT_EQ(std::string(JgCdCgAt.name).substr(std::string(JgCdCgAt.name).size() - 5), "@CGAT");
  EXPECT_GE(Rec(part)->uid.seq, 1);  // numbered on entering
  const JsUid uid = Rec(part)->uid;
  ASSERT_EQ(Activate(part, 0), 0);
  EXPECT_EQ(Rec(part)->uid.seq, uid.seq);  // and only once
  EXPECT_EQ(Rec(part)->uid.id0, uid.id0);
}

TEST_F(PartActivateTest, AnUnknownUnitFallsBackToUnitZero) {
  JsCdPart p = Blank();
  p.unitLinear = 250;
  const int part = AddPart(p);
  // An unknown unit does not fail the entry: 250 is replaced by 0 in the part's record as well as
  // in the application.
  ASSERT_EQ(Activate(part, 0), 0);
  EXPECT_EQ(Rec(part)->unitLinear, 0);
  EXPECT_EQ(JgCfLin.id, 0);
}

TEST_F(PartActivateTest, EnteringFailsWhenAMissingAttributeCannotBeMade) {
  // Each allocation failing in turn: while the material attribute cannot be
  // made the part keeps the index it had; once made it is a live material
  // attribute and a later step's failure leaves it.
  JsCdPart p = Blank();
  p.idxMtat = 9000;
  const int part = AddPart(p);
  int unmade = 0;
  // The same part is used in each round, so an attribute made in one round is still there in the
  // next. The first round that succeeds ends the loop.
  for (long n = 1; n < 40; ++n) {
    JkMemTestFailAt(n);
    const int st = Activate(part, 0);
    // Failing is switched off before the checks, so that it can only hit the activation.
    JkMemTestFailAt(0);
    if (st == 0) break;
    EXPECT_EQ(st, 1) << n;
    const int mtat = Rec(part)->idxMtat;
    if (mtat == 9000) {
      ++unmade;
    } else {
      EXPECT_EQ(Head(mtat)->classId, kCdClsMtatInh) << n;
    }
  }
  // At least one round must have failed while the material attribute was being made, or the branch
  // for the kept index was not tested.
  EXPECT_GE(unmade, 1);
  EXPECT_EQ(Head(Rec(part)->idxMtat)->classId, kCdClsMtatInh);
}

TEST_F(PartActivateTest, LeavingSavesTheEnvironmentIntoThePart) {
  JsCdPart p = Blank();
  // Marked current by hand, as this part was not entered with the message.
  p.isCurrent = 1;
  const int part = AddPart(p);
  JgCdPartMsgCalls.skipToFtrTblClear = ClearSkipTable;
  ASSERT_EQ(CdCfSetLin(2), 0);
  JgCdAutoMerge = 1;
  JgCdPartEnv.activeLayer = 7;
  JgCdPartEnv.setting45 = 3;
  std::strcpy(JgCdPartEnv.nameText, "beside");
  JgLblMethod = 9;
  struct Case {
    uint8_t keep;
    uint8_t current;
  };
  // With the keep flag the part is saved but stays current; without it the part is saved and is no
  // longer current. The globals other than the label method are left alone, so the second round
  // expects the same values.
  for (const Case c : {Case{1, 1}, Case{0, 0}}) {
    ASSERT_EQ(Activate(part, 1, c.keep), 0);
    EXPECT_EQ(Rec(part)->isCurrent, c.current);
    EXPECT_EQ(Rec(part)->unitLinear, 2);
    EXPECT_EQ(Rec(part)->autoMerge, 1);
    EXPECT_EQ(Rec(part)->activeLayer, 7);
    EXPECT_EQ(Rec(part)->setting45, 3);
    EXPECT_STREQ(Rec(part)->nameText, "beside");
    // The label method is not left at 9: leaving sets it back to the default.
    EXPECT_EQ(JgLblMethod, JgCdPartDft.lblMethod);
    EXPECT_EQ(gsRegenState.skipPart, part);  // the table forgets the part left
  }
}

TEST_F(PartActivateTest, LeavingWithoutTheSkipTableServiceFailsAfterSaving) {
  JsCdPart p = Blank();
  p.isCurrent = 1;
  const int part = AddPart(p);
  JgCdPartMsgCalls.skipToFtrTblClear = nullptr;
  ASSERT_EQ(CdCfSetLin(2), 0);
  JkErrTestClear();
  EXPECT_EQ(Activate(part, 1), 1);
  // The missing service is met only after the settings are saved and the part is no longer
  // current, so both changes stand although the call answers 1.
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  EXPECT_EQ(Rec(part)->unitLinear, 2);
  EXPECT_EQ(Rec(part)->isCurrent, 0);
}

// ---- drawing and display ------------------------------------------------------

int Draw(PartMsgTest* t, int part, int32_t* nesting = nullptr, int deepest = 0) {
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodDisp);
  // Nesting is passed by address and the limit by value; with the defaults the message carries a
  // null address and 0.
  m.arg1 = reinterpret_cast<uintptr_t>(nesting);
  m.arg2 = static_cast<uintptr_t>(deepest);
  return t->Send(part, &m);
}

TEST_F(PartActivateTest, AnOlderPartIsUpdatedBeforeItIsDrawn) {
  // Level 27 leaves only the clean-up step, which needs no other service.
  const int brep = AddRecv(0, 1);
  JsCdPart p = Blank();
  p.dataLevel = 27;
  p.idxBrep = brep;
  const int part = AddPart(p);
  OmMethodSet(kRecvClass, kOmMethodDisp, RecvAny);
  // With this switch on, an older part is neither updated nor drawn, and the message still answers
  // 0.
  JgCdPartDrawNoUpdate = 1;
  EXPECT_EQ(Draw(this, part), 0);
  JgCdPartDrawNoUpdate = 0;
  EXPECT_EQ(RecvAt(brep)->calls, 0);
  EXPECT_EQ(Rec(part)->dataLevel, 27);
  EXPECT_EQ(Draw(this, part), 0);
  // The same draw now raises the level from 27 to the current one and then goes on to draw the
  // body once.
  EXPECT_EQ(Rec(part)->dataLevel, kCdPartDataLevel);
  EXPECT_EQ(RecvAt(brep)->calls, 1);
  EXPECT_EQ(JgCdPartDrawing, 0);
}

TEST_F(PartActivateTest, AnOlderPartWhoseUpdateStopsIsDrawnAsItIs) {
  // Level 11 needs the sketch angle conversion, which is not installed: the
  // update stops with the level as it was, and the part is drawn all the
  // same.
  const int brep = AddRecv(0, 1);
  JsCdPart p = Blank();
  p.dataLevel = 11;
  p.idxBrep = brep;
  const int part = AddPart(p);
  OmMethodSet(kRecvClass, kOmMethodDisp, RecvAny);
  JkErrTestClear();
  EXPECT_EQ(Draw(this, part), 0);
  EXPECT_EQ(Rec(part)->dataLevel, 11);
  // The stopped update is logged once but does not reach the caller, who gets 0 from the draw.
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  EXPECT_EQ(RecvAt(brep)->calls, 1);
}

TEST_F(PartActivateTest, DrawingStopsAtTheNestingLimitAndWhenInvisible) {
  OmMethodSet(kRecvClass, kOmMethodDisp, RecvAny);
  struct Case {
    int8_t level;
    int32_t nesting;
    int deepest;
    int calls;
  };
  // Nesting 0 under a limit of 1 is drawn, and nesting 1 has reached that limit. The last case has
  // room to spare, 0 under 5, but display level -1 hides the part. All three answer 0.
  for (const Case c : {Case{0, 0, 1, 1}, Case{0, 1, 1, 0}, Case{-1, 0, 5, 0}}) {
    const int brep = AddRecv(0, 1);
    JsCdPart p = Blank();
    p.idxBrep = brep;
    p.dispLevel = c.level;
    const int part = AddPart(p);
    int32_t nesting = c.nesting;
    EXPECT_EQ(Draw(this, part, &nesting, c.deepest), 0);
    EXPECT_EQ(RecvAt(brep)->calls, c.calls) << int(c.level) << " " << c.nesting;
  }
}

TEST_F(PartActivateTest, TheHistoryIsDrawnWithFeatureMessagesOffAndAMinusOneEndsTheDrawing) {
  // Static because the handler has to convert to a plain function pointer, so its lambda can
  // capture nothing.
  static int seenOff = -1;
  OmMethodSet(
      kRecvClass, kOmMethodDisp, +[](JsObjHandle* h, JsObjMsg* m) {
        seenOff = JgFtrMsgOff;
        return RecvAny(h, m);
      });
  // This receiver answers -1. The annotations are drawn before the history, so that answer keeps
  // the history from being drawn, yet the draw itself still answers 0.
  const int anno = AddRecv(0, 1, -1);
  const int hist = AddRecv(0, 1);
  JsCdPart p = Blank();
  p.idxAnno = anno;
  p.idxHist = hist;
  const int part = AddPart(p);
  EXPECT_EQ(Draw(this, part), 0);
  EXPECT_EQ(RecvAt(hist)->calls, 0);
  RecvAt(anno)->answer = 0;
  EXPECT_EQ(Draw(this, part), 0);
  EXPECT_EQ(RecvAt(hist)->calls, 1);
  // The switch was on while the history was being drawn and is off again once the draw returns.
  EXPECT_EQ(seenOff, 1);
  EXPECT_EQ(JgFtrMsgOff, 0);
}

TEST_F(PartActivateTest, DisplayPassesReachTheStateGroupsWithItsConfiguration) {
  for (int method : {kOmMethodPick, kOmMethodFindName}) {
    OmMethodSet(kRecvClass, method, RecvAny);
    const int part = AddPart(Blank());
    const int s1 = AddState(part, 1);
    const int objs = AddRecv(0, 1);
    Rec(s1)->idxHistObjs = objs;
    JsObjMsg m;
    JsObjMsgInit(&m, static_cast<uint32_t>(method));
    EXPECT_EQ(Send(s1, &m), 0);
    EXPECT_EQ(RecvAt(objs)->calls, 1) << method;
    // The group sees the state's number, the 1 given to AddState, in the message's end field, and
    // that field is -1 again on return.
    EXPECT_EQ(RecvAt(objs)->lastEnd, 1) << method;
    EXPECT_EQ(m.end, -1);
    // The level is set on the part though the message goes to its state. A hidden part stops the
    // pass, so the count stays at 1.
    Rec(part)->dispLevel = -1;
    EXPECT_EQ(Send(s1, &m), 0);
    EXPECT_EQ(RecvAt(objs)->calls, 1) << method;
  }
}

}  // namespace
}  // namespace part_msg_test

namespace part_msg_test {
namespace {

TEST_F(PartActivateTest, SettingsOfTheCurrentPartReachTheApplication) {
  int extraCalls = 0;
  // One receiver serves both rounds, so its count carries over and is compared with a running
  // total.
  const int extra = AddRecv(0, 1);
  OmMethodSet(kRecvClass, kOmMethodClearDisp, RecvAny);
  struct Case {
    uint8_t current;
    bool applied;
  };
  // The part that is not current has to go first: the application's mass unit is not reset between
  // rounds, and the current part leaves it at 11.
  for (const Case c : {Case{0, false}, Case{1, true}}) {
    JsCdPart p = Blank();
    p.isCurrent = c.current;
    p.unitLinear = 1;
    p.unitMass = 12;
    p.tolPoint = 0.001;
    p.idxExtra = extra;
    const int part = AddPart(p);
    ASSERT_EQ(CdCfSetLin(1), 0);
    JgTolPoint = 0.001;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodVar);
    // Code 6 sets the linear unit, 10 the point tolerance and 330 the mass unit; arg2 points to a
    // value of the matching type.
    int32_t code = 6;
    uint8_t unit = 3;
    m.arg1 = reinterpret_cast<uintptr_t>(&code);
    m.arg2 = reinterpret_cast<uintptr_t>(&unit);
    ASSERT_EQ(Send(part, &m), 0);
    EXPECT_EQ(Rec(part)->unitLinear, 3);
    // The record takes the new unit either way, but the application follows only for the current
    // part: 1 stays 1 in the first round and becomes 3 in the second.
    EXPECT_EQ(JgCfLin.id, c.applied ? 3 : 1);
    if (c.applied) ++extraCalls;
    // Changing the unit of the current part also sends the clear-display message to its extra
    // group, once.
    EXPECT_EQ(RecvAt(extra)->calls, extraCalls);
    code = 10;
    double tol = 0.01;
    m.arg2 = reinterpret_cast<uintptr_t>(&tol);
    ASSERT_EQ(Send(part, &m), 0);
    EXPECT_EQ(JgTolPoint, c.applied ? 0.01 : 0.001);
    code = 330;
    uint8_t mass = 11;
    m.arg2 = reinterpret_cast<uintptr_t>(&mass);
    ASSERT_EQ(Send(part, &m), 0);
    EXPECT_EQ(Rec(part)->unitMass, 11);
    EXPECT_EQ(JgCfMass.id == 11, c.applied);
  }
}

}  // namespace
}  // namespace part_msg_test
