// The 2D sketch's activation and leaving with the editor's switches, the
// tolerance it stores, its numbered variables, the integrity check and the
// feature it belongs to.
#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "FtrClassScope.h"
#include "ProfMsgFixture.h"
#include "OmTestAdd.h"
#include "core/JkMem.h"
#include "entity/PointFixture.h"
#include "access/CdAccessState.h"
#include "access/CdTarg.h"
#include "feature/CdObjGeneric.h"
#include "settings/YeDbVars.h"
#include "sketch/CdPat.h"
#include "sketch/CdProf.h"
#include "curve/CdLine2.h"
#include "sketch/CdProfMsg.h"
#include "entity/CdTmat.h"
#include "feature/CdCfgKeyItem.h"
#include "access/JsObjGenAt.h"
#include "common/DbCallbacks.h"
#include "pick/PickHooks.h"
#include "core/JkList.h"
#include "common/DbDisplaySwitch.h"
#include "core/JkTime.h"
#include "dimeval/DimenInit.h"
#include "disp/DispMatrix.h"
#include "display/CdDispState.h"
#include "feature/CdDmat.h"
#include "feature/CdFixIdx.h"
#include "geom/GeomTol.h"
#include "geom/GeomBox.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "pick/CdPickRec.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "settings/CdUnit.h"
#include "sketch/CnsState.h"

namespace {

// One row of the table: the settings byte going in and the five global switches expected after it,
// in the order in which they are compared below.
struct SwitchCase {
  uint8_t settings;                            // the sketch's settings flags
  int solve, cnsOnFly, dimOnFly, weak, delay;  // the switches after activation
};

// The settings hold "off" bits, so a set bit gives a switch of 0. Two rows reach further:
// kCdProfSolveOff also raises the delay to 1, and kCdProfAutoDimOff clears the weak dimension
// switch together with its own.
TEST_F(ProfMsg, ActivationSetsTheSolverSwitchesFromTheSettings) {
  const SwitchCase cases[] = {
      {0, 1, 1, 1, 1, 0},
      {kCdProfSolveOff, 0, 1, 1, 0, 1},
      {kCdProfAutoConOff, 1, 0, 1, 1, 0},
      {kCdProfAutoDimOff, 1, 1, 0, 0, 0},
      {kCdProfWeakDimOff, 1, 1, 1, 0, 0},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.settings));
    const int idx = Make();
    Target(idx);
    S(idx)->settings = c.settings;
    S(idx)->tol = 0.002;
    // Activation writes this global, so it is cleared for each case; a delay of 1 can then come
    // from this activation alone.
    JgCnsDelaySolve = 0;
    JsPrfOpenVer& open = YeDbPriVars::get(nullptr).prfOpen;
    open.on = 0;
    // Stale values, so that the reset of the shared open-profile state can be seen.
    open.count = 7;
    EXPECT_EQ(Activate(idx), 0);
    EXPECT_EQ(JgC2SolveEnabled, c.solve);
    EXPECT_EQ(JgCnsOnFly, c.cnsOnFly);
    EXPECT_EQ(JgDimOnFly, c.dimOnFly);
    EXPECT_EQ(JgCdWeakDim, c.weak);
    EXPECT_EQ(JgCnsDelaySolve, c.delay);
    EXPECT_EQ(JgGeomPurpose, 3);
    EXPECT_EQ(JgTolPoint, 0.002);
    EXPECT_EQ(S(idx)->active, 1);
    // The open-profile state was reset.
    EXPECT_EQ(open.on, 1);
    EXPECT_EQ(open.count, 0);
    // The list must exist before its count is read on the next line.
    ASSERT_NE(open.ends, nullptr);
    EXPECT_EQ(open.ends->count, 0);
  }
}

// On leaving, the settings byte is rebuilt from the global switches. The two solving-state bits
// have no switch among them, so they must be carried over from the old byte or the sketch would
// lose its solving state.
TEST_F(ProfMsg, LeavingWritesTheSwitchesBackKeepingBitsOneAndFive) {
  const int idx = Make();
  Target(idx);
  S(idx)->settings = kCdProfNotSolved | kCdProfSolvedState2;
  ASSERT_EQ(Activate(idx), 0);
  // The user's change is imitated through the global. It comes back as kCdProfAutoDimOff, and no
  // weak bit joins it because JgCdWeakDim is still 1.
  JgDimOnFly = 0;
  EXPECT_EQ(Activate(idx, 1), 0);
  EXPECT_EQ(S(idx)->settings, kCdProfNotSolved | kCdProfSolvedState2 | kCdProfAutoDimOff);
  EXPECT_EQ(S(idx)->active, 0);
}

TEST_F(ProfMsg, ATemporaryLeaveKeepsTheActiveFlag) {
  const int idx = Make();
  Target(idx);
  ASSERT_EQ(Activate(idx), 0);
  // The third argument makes the leave temporary. Without it, as in the test above, active drops
  // to 0.
  EXPECT_EQ(Activate(idx, 1, 1), 0);
  EXPECT_EQ(S(idx)->active, 1);
}

TEST_F(ProfMsg, ActivationUpdatesDegenerateLimitsOnly) {
  struct Case {
    double lim[4];   // the stored limits
    double want[4];  // after activation
  };
  // The test display's view, mapped into the sketch: 200/3 by 100 (as floats).
  const double x = static_cast<float>(200.0 / 3.0), y = 50.0;
  // One pair without extent is enough to replace all four limits: in the second row x runs from 3
  // to 3, and the good y range from -1 to 7 is given up with it. The third row has extent both
  // ways and is kept.
  const Case cases[] = {
      {{0, 0, 0, 0}, {-x, x, -y, y}},
      {{3, 3, -1, 7}, {-x, x, -y, y}},
      {{-5, 5, -2, 2}, {-5, 5, -2, 2}},
  };
  for (const Case& c : cases) {
    const int idx = Make();
    Target(idx);
    std::memcpy(S(idx)->lim, c.lim, sizeof c.lim);
    ASSERT_EQ(Activate(idx), 0);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(S(idx)->lim[k], c.want[k]) << k;
  }
}

TEST_F(ProfMsg, AFailedActivationPutsTheBinsModifiedWordBack) {
  const int idx = Make();
  Target(idx);
  bin->modified = 0;
  // The open-profile state's list cannot be made: the activation fails at
  // its last step.
  YeDbPriVars::get(nullptr).prfOpenDestroy();
  long n = 1;
  // Each round makes the nth allocation fail, one further on than the last, until an activation
  // gets through. Every failing point on the way has to put the word back.
  for (; n < 400; ++n) {
    JkMemTestFailAt(n);
    const int st = Activate(idx);
    // The failure is switched off before anything is checked, so that it cannot hit an allocation
    // outside the activation.
    JkMemTestFailAt(0);
    if (st == 0) break;
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(bin->modified, 0) << n;
    // A failed round may have got as far as the list, so it is dropped again and the next round
    // has to make it too.
    YeDbPriVars::get(nullptr).prfOpenDestroy();
  }
  // More than 1 shows that at least one activation failed; less than 400 shows that the loop ended
  // with a success and not at its bound.
  EXPECT_GT(n, 1);
  EXPECT_LT(n, 400);
  EXPECT_EQ(bin->modified, 0);
}

// The set-up differs from a plain activation in the parent alone. That makes the sketch ask for a
// service, and without it the activation is refused and logged.
TEST_F(ProfMsg, ASketchWithAParentNeedsTheDimensionBlanking) {
  const int idx = Make();
  Target(idx);
  S(idx)->parent = Obj();
  EXPECT_EQ(Activate(idx), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
}

// A change of 0.00005 either way is dropped and one of 0.0002 is kept, so the size of the change
// counts and not its sign. A dropped value is still answered with 0, and the caller learns of it
// by reading the tolerance back.
TEST_F(ProfMsg, TheToleranceIsStoredOnlyWhenItMovesEnough) {
  struct Case {
    double delta;  // from the stored tolerance
    bool stored;   // the new value kept
  };
  const Case cases[] = {{0.00005, false}, {-0.00005, false}, {0.0002, true}, {-0.0002, true}};
  for (const Case& c : cases) {
    const int idx = Make();
    S(idx)->tol = 0.01;
    S(idx)->tMod = 5;
    // The clock stands at 777 and tMod at 5, so a write that was dropped but still stamped the
    // sketch would be caught.
    JkTimeTestSet(777);
    int32_t code = 10;
    double v = 0.01 + c.delta;
    EXPECT_EQ(Var(idx, &code, &v), 0);
    EXPECT_EQ(code, 10);
    EXPECT_EQ(S(idx)->tol, c.stored ? v : 0.01);
    EXPECT_EQ(S(idx)->tMod, c.stored ? 777 : 5);
  }
}

TEST_F(ProfMsg, VariableTwoEighteenKeepsBitsOneToFour) {
  struct Case {
    uint8_t before, written, after;
  };
  // The old byte gives the bits under 0x1e and the written one those under 0xe1. In the last row
  // 0x1f leaves 0x1e, 0x20 passes whole, and together they make 0x3e.
  const Case cases[] = {{0xff, 0x00, 0x1e}, {0x00, 0xff, 0xe1}, {0x1f, 0x20, 0x3e}};
  for (const Case& c : cases) {
    const int idx = Make();
    S(idx)->settings = c.before;
    int32_t code = 218;
    uint8_t v = c.written;
    EXPECT_EQ(Var(idx, &code, &v), 0);
    EXPECT_EQ(S(idx)->settings, c.after);
    code = -218;
    uint8_t r = 9;
    EXPECT_EQ(Var(idx, &code, &r), 0);
    // Reading does not return the byte that was written but its lowest bit: 0xe1 reads as 1 and
    // 0x3e as 0.
    EXPECT_EQ(r, c.after & 1);
  }
}

TEST_F(ProfMsg, VariablesReadAndWriteTheirFields) {
  const int idx = Make();
  struct Case {
    int number;     // the variable
    int32_t value;  // written, then read back
  };
  const Case words[] = {{14, 41},  {35, 1234}, {42, 17},  {94, 18},  {100, 19}, {239, 20}, {277, 21},
                        {278, 22}, {279, 23},  {335, 24}, {345, 25}, {363, 26}, {231, 9},  {48, 8}};
  for (const Case& c : words) {
    // The sign of the number picks the direction: positive writes the variable, negative reads it.
    int32_t code = c.number;
    int32_t v = c.value;
    EXPECT_EQ(Var(idx, &code, &v), 0) << c.number;
    code = -c.number;
    int32_t r = 0;
    EXPECT_EQ(Var(idx, &code, &r), 0);
    EXPECT_EQ(r, c.value) << c.number;
  }
  int32_t code = -134;
  int32_t r = 0;
  // A stored 0 is read as -1, so a caller sees one value for "none".
  S(idx)->var134 = 0;
  EXPECT_EQ(Var(idx, &code, &r), 0);
  EXPECT_EQ(r, -1);
}

// The status is 0 even for a number that cannot be written. The cleared number word is the
// caller's one sign that nothing happened, so the word has to be set again before each call.
TEST_F(ProfMsg, UnknownAndReadOnlyVariablesClearTheNumberWord) {
  const int idx = Make();
  for (int n : {2, 999, 118, 219, 364, 358, 385, 75}) {
    int32_t code = n;
    int32_t v = 5;
    EXPECT_EQ(Var(idx, &code, &v), 0) << n;
    EXPECT_EQ(code, 0) << n;
  }
  int32_t code = -999;
  int32_t v = 5;
  EXPECT_EQ(Var(idx, &code, &v), 0);
  EXPECT_EQ(code, 0);
  // An unknown read leaves the output as it was, so the caller must not take it for an answer.
  EXPECT_EQ(v, 5);
}

TEST_F(ProfMsg, SettingBitVariablesReadTheBitInverted) {
  struct Case {
    int number;
    uint8_t bit;
  };
  // The variables speak of "on" while the bits mean "off": writing 0 sets the bit and writing 1
  // clears it. Settings start at 0, so the comparison also shows that no other bit moved.
  for (const Case& c : {Case{265, kCdProfAutoConOff}, Case{266, kCdProfAutoDimOff}, Case{346, kCdProfWeakDimOff}}) {
    const int idx = Make();
    S(idx)->settings = 0;
    int32_t code = c.number;
    uint8_t v = 0;
    EXPECT_EQ(Var(idx, &code, &v), 0);
    EXPECT_EQ(S(idx)->settings, c.bit);
    code = -c.number;
    uint8_t r = 7;
    EXPECT_EQ(Var(idx, &code, &r), 0);
    EXPECT_EQ(r, 0);
    code = c.number;
    v = 1;
    EXPECT_EQ(Var(idx, &code, &v), 0);
    EXPECT_EQ(S(idx)->settings, 0);
  }
}

TEST_F(ProfMsg, AStoredTemporaryNetIsDroppedAndReported) {
  const int idx = Make();
  const int net = Obj();
  S(idx)->tmpNet = net;
  EXPECT_EQ(Msg(idx, kOmMethodIdxCheck), 0);
  EXPECT_EQ(S(idx)->tmpNet, -1);
  EXPECT_EQ(DbLoggedCount(kCdProfErrTmpNet), 1);
  // The repair changes the record, and both low header flags must be set after it.
  EXPECT_EQ(Head(idx)->flags & 0x03, 0x03);
}

TEST_F(ProfMsg, TheCorruptionCheckCountsOnly) {
  const int idx = Make();
  S(idx)->tmpNet = Obj();
  JgDbCorruptionCheck = 1;
  EXPECT_EQ(Msg(idx, kOmMethodIdxCheck), 0);
  // The global is put back before the expectations, since other checks read it as well.
  JgDbCorruptionCheck = 0;
  EXPECT_GE(S(idx)->tmpNet, 1);
  EXPECT_EQ(DbLoggedCount(kCdProfErrTmpNet), 0);
}

TEST_F(ProfMsg, AnExchangeFeatureLocksTheSketch) {
  const int idx = Make();
  // The scope is made before the feature and lasts through the loop, as the feature is tested
  // inside it.
  FtrClassScope classes;
  const int ftr = TestFtr("F", "");
  S(idx)->ftr = ftr;
  JsObjHandle fh{ftr, nullptr, 0};
  for (const char* t : {"CdDxFtrImport", "FtBoss"}) {
    // The first template leaves the lock at 1, so it is cleared before the second is tried.
    S(idx)->editLock = 0;
    ASSERT_EQ(CdFtrTplSet(&fh, t), 0);
    JkErrTestClear();
    EXPECT_EQ(Msg(idx, kOmMethodIdxCheck), 0);
    // The template's first seven characters decide: CdDxFtrImport locks the sketch and logs once,
    // FtBoss does neither.
    const bool exchange = std::strncmp(t, "CdDxFtr", 7) == 0;
    EXPECT_EQ(S(idx)->editLock, exchange ? 1 : 0) << t;
    EXPECT_EQ(DbLoggedCount(kCdProfErrXchgFtr), exchange ? 1 : 0) << t;
  }
}

TEST_F(ProfMsg, MovingToAnotherFeatureWhileTheOldLivesIsReported) {
  const int idx = Make();
  int32_t rec[4] = {};
  JsOmAddHead head = TestAddHead(rec, sizeof rec, OmClassWord(48, 0));
  int f1 = -1, f2 = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &f1), 0);
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &f2), 0);
  S(idx)->ftr = f1;
  int32_t w = f1;
  // Storing the feature it already has is no move and is not reported.
  EXPECT_EQ(Msg(idx, kOmMethodSetFeature, &w), 0);
  EXPECT_EQ(DbLoggedCount(kCdProfErrFtrMoved), 0);
  w = f2;
  // The report does not stop the move: the status is 0, the new feature is stored and reowned is
  // set.
  EXPECT_EQ(Msg(idx, kOmMethodSetFeature, &w), 0);
  EXPECT_EQ(S(idx)->ftr, f2);
  EXPECT_EQ(S(idx)->reowned, 1);
  EXPECT_EQ(DbLoggedCount(kCdProfErrFtrMoved), 1);
}

// Asked for its feature without an output, a sketch fails apart from "none
// found" (1), logged.
TEST_F(ProfMsg, TheFeatureWithoutAnOutputFailsApartFromNone) {
  const int idx = Make();
  // The count is compared with its value before the call, so entries logged earlier do not matter.
  const int before = DbLoggedCount(kDbErrNullArg);
  EXPECT_EQ(Msg(idx, kOmMethodFeature), kCdObjLblHasFtrIdxFailed);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), before + 1);
  // The logged text has to name the method, so that the entry can be traced to this message.
  EXPECT_NE(DbLoggedText(kDbErrNullArg).find("sketch method 63"), std::string::npos);
}

}  // namespace
