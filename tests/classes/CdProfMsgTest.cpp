// The 2D sketch's messages: activation and leaving with the editor's
// switches, the numbered variables, the integrity check, the dimension
// and geometry questions, the placement, the link string's name update,
// the drawing's restored state, and the failures the handlers report.
#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "OmTestAdd.h"
#include "PointFixture.h"
#include "access/CdAccessState.h"
#include "access/CdTarg.h"
#include "classes/CdPat.h"
#include "classes/CdProf.h"
#include "classes/CdLine2.h"
#include "classes/CdProfMsg.h"
#include "classes/CdTmat.h"
#include "access/CdCfgKeyItem.h"
#include "access/JsObjGenAt.h"
#include "common/DbCallbacks.h"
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

// Counts the calls of Rebuild, which SetUp installs as openVerRebuild. The activation table
// expects one call per activation and sets the count back to zero after a row, so a second rebuild
// in one activation would show.
int gRebuilds = 0;
// The answer OpenVerRun gives. The drawing test sets it to 1 and then 0, to take the drawing both
// ways.
int gOpenVerRun = 0;
// The template name Tpl hands out. The feature's handle is ignored, so a test chooses the template
// by setting this before it sends the message.
std::string gTpl;

int Rebuild() {
  ++gRebuilds;
  return 0;
}
int OpenVerRun() { return gOpenVerRun; }
int Zero() { return 0; }
int DrawOk(int, double) { return 0; }
int LabelOk(const JsWireAt*, int, int) { return 0; }
int OverrideOk(const JsWireAt*, int) { return 0; }
// The dimension upgrades of the data level, counted.
int gUpgrades[4] = {};
// The step whose Upgrade answers 1. No step has the number -1, so with that value they succeed.
int gFailStep = -1;
// K is both the slot in gUpgrades and the number compared with gFailStep, so the four callbacks
// can be told apart although they share one signature.
template <int K>
int Upgrade(JsObjHandle*) {
  // Counted before the failure is decided, so a failing step shows as run: with gFailStep 2,
  // gUpgrades[2] still goes up by one.
  ++gUpgrades[K];
  return gFailStep == K ? 1 : 0;
}
// Copies the name with its terminating zero and checks no length, so a name put in gTpl must fit
// the buffer the asking code passes.
int Tpl(JsObjHandle*, char* name) {
  std::strcpy(name, gTpl.c_str());
  return 0;
}

// Starts a test with openVerRebuild as the one callback set. A test whose message reaches another
// callback has to install it first, or expect status 1 and a logged kDbErrNoService.
class ProfMsg : public PointTest {
 protected:
  void SetUp() override {
    PointTest::SetUp();
    CdPatClassSetup();
    CdDmatClassSetup();
    CdTmatClassSetup();
    CdProfClassSetup();
    CdLine2ClassSetup();
    ASSERT_EQ(JkDimenInit(0, 0), 0);
    ASSERT_EQ(CdCfInit(), 0);
    // Cleared after the setups, so DbLoggedCount in a test counts what that test caused.
    JkErrTestClear();
    JgCdProfCalls = JsCdProfCalls{};
    JgCdProfCalls.openVerRebuild = Rebuild;
    gRebuilds = 0;
    gOpenVerRun = 0;
    // These switches are globals that outlive a test. Starting from 0, a switch that reads 1 after
    // an activation was raised by it and not left over from an earlier test.
    for (int* p : {&JgC2SolveEnabled, &JgCnsOnFly, &JgDimOnFly, &JgCdWeakDim, &JgCnsDelaySolve, &JgGeomPurpose,
                   &JgC2ColorCode, &JgDisplayIsActive, &JgCdRegenIsActive})
      *p = 0;
    // Activation overwrites JgTolPoint with the sketch's own tolerance, so the value is kept here
    // for TearDown to put back.
    savedTol_ = JgTolPoint;
  }
  // Undoes the global state before the base class tears down, while doc can still be reached.
  // JgTargObj has to be cleared because it points at targ_, a member of this fixture, and would
  // dangle once the fixture is gone.
  void TearDown() override {
    JgCdProfCalls = JsCdProfCalls{};
    JkDbFtrInqTpl = nullptr;
    JgTargObj = nullptr;
    doc->bins[kCdTargSlot] = nullptr;
    JkTimeTestSet(0);
    JgTolPoint = savedTol_;
    JgDisplayingThisIdx = -1;
    JkDimenExit();
    PointTest::TearDown();
  }
  // Returns the new sketch's index. The index helpers check with EXPECT, since the ASSERT macros
  // return without a value and cannot be used in a function that returns one; after a failure the
  // test therefore runs on.
  int Make() {
    int idx = -1;
    EXPECT_EQ(CdProfCreate("SK1", -1, 0, &idx), 0);
    return idx;
  }
  // Gives the stored record itself, not a copy, so an assignment through it changes the sketch
  // without a message and without the handlers' side effects such as time stamps. The answer is
  // null for an index without an object, and the tests fetch it afresh at each use.
  JsCdProf* S(int idx) {
    const JsOmObj* h = Head(idx);
    return h ? static_cast<JsCdProf*>(h->record) : nullptr;
  }
  // The sketch as the target, its bin in the target's slot.
  void Target(int idx) {
    doc->bins[kCdTargSlot] = bin;
    targ_ = JsTargObj{};
    targ_.cls = kCdProfClass;
    targ_.handle = {idx, nullptr, 0};
    // The matrix and its inverse have to agree. With the identity for both, target and sketch
    // coordinates are the same, which the limits expected after activation rely on.
    targ_.mat = JgIdentMat3;
    targ_.inv = JgIdentMat3;
    JgTargObj = &targ_;
  }
  // Sends the activation message. With leave 0 the sketch is entered; with 1 it is left, and
  // temporary then tells whether it keeps its active flag.
  int Activate(int idx, uintptr_t leave = 0, uintptr_t temporary = 0) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodActive);
    m.arg1 = leave;
    m.arg5 = temporary;
    const int st = OmDocObjMsgIdx(doc, bin, idx, &m);
    return st;
  }
  // Sends a variable by number: a positive code writes from value, the negative one reads into it,
  // so 14 stores and -14 reads back. The code goes by address because the handler sets it to 0 for
  // a number it does not serve. The type behind value must match the variable: a double for 10, a
  // byte for 218, three doubles for 11, text for 55, a 32-bit word for 14.
  int Var(int idx, int32_t* code, void* value) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodVar);
    m.arg1 = reinterpret_cast<uintptr_t>(code);
    m.arg2 = reinterpret_cast<uintptr_t>(value);
    return OmDocObjMsgIdx(doc, bin, idx, &m);
  }
  // Sends a message with up to two pointers. In several messages a null first argument asks for
  // the value and a given one stores it. The const on a1 is dropped by the cast and some handlers
  // write through it: the key point message changes the number and the unblank message raises its
  // counter, so those callers pass plain variables.
  int Msg(int idx, uint32_t method, const void* a1 = nullptr, void* a2 = nullptr) {
    JsObjMsg m;
    JsObjMsgInit(&m, method);
    m.arg1 = reinterpret_cast<uintptr_t>(a1);
    m.arg2 = reinterpret_cast<uintptr_t>(a2);
    return OmDocObjMsgIdx(doc, bin, idx, &m);
  }
  // A plain object to stand in a group.
  int Obj() {
    int idx = -1;
    EXPECT_EQ(OmDocNullCreate(doc, bin, 0, 0, &idx), 0);
    return idx;
  }
  // Adds member to the group in *field; with a head, the group starts with
  // a class-15 head object.
  void Add(int owner, int member, int32_t* field, bool head) {
    // The field holds the group's index, and a value below 1 means there is no group yet; the
    // first add fills it in. The head therefore goes in once, ahead of the first member, even when
    // Add is called again with head set.
    JsObjHandle o{owner, nullptr, 0}, m{member, nullptr, 0};
    if (head && *field < 1) {
      int h = -1;
      ASSERT_EQ(OmDocHeadCreate(doc, bin, 0, 0, &h), 0);
      JsObjHandle hh{h, nullptr, 0};
      ASSERT_EQ(OmDocGrpAddTo(doc, bin, &o, &hh, field), 0);
    }
    ASSERT_EQ(OmDocGrpAddTo(doc, bin, &o, &m, field), 0);
  }
  // A 2D line from (x0, y0) to (x1, y1).
  int Line(double x0, double y0, double x1, double y1) {
    const double pts[4] = {x0, y0, x1, y1};
    int line = -1;
    EXPECT_EQ(CdLine2Create(pts, nullptr, 0, &line), 0);
    return line;
  }
  // A placement of the sketch moving by offset along axis row (0 x, 1 y).
  int Place(int idx, int row, double offset) {
    JsMat3 moved = JgIdentMat3;
    // The copied identity matrix is about to get an offset, so its ident mark has to go; code that
    // trusts the mark could otherwise skip the offset.
    moved.ident = 0;
    moved.m[row][3] = offset;
    JsObjHandle m{-1, nullptr, 0};
    EXPECT_EQ(CdTmatCreate2(&moved, -1, &m), 0);
    // Written straight into the record. Unlike the message that stores a placement, this does not
    // delete one the sketch already had.
    S(idx)->mat = m.idx;
    return m.idx;
  }
  JsTargObj targ_{};
  double savedTol_ = 0;
};

// The settings bits turn things off, so settings 0 gives solving, constraints, dimensions and weak
// dimensions switched on. Weak dimensions depend on automatic ones: kCdProfAutoDimOff clears both,
// kCdProfWeakDimOff just the weak. The delay switch is the opposite of solving, 1 in the row with
// kCdProfSolveOff and 0 in the others.
struct SwitchCase {
  uint8_t settings;  // the sketch's settings flags
  int solve, cnsOnFly, dimOnFly, weak, delay;  // the switches after activation
};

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
    // The kCdProfSolveOff row leaves this at 1 and the next row expects 0. Resetting it here keeps
    // the rows independent of one another.
    JgCnsDelaySolve = 0;
    EXPECT_EQ(Activate(idx), 0);
    EXPECT_EQ(JgC2SolveEnabled, c.solve);
    EXPECT_EQ(JgCnsOnFly, c.cnsOnFly);
    EXPECT_EQ(JgDimOnFly, c.dimOnFly);
    EXPECT_EQ(JgCdWeakDim, c.weak);
    EXPECT_EQ(JgCnsDelaySolve, c.delay);
    EXPECT_EQ(JgGeomPurpose, 3);
    EXPECT_EQ(JgTolPoint, 0.002);
    EXPECT_EQ(S(idx)->active, 1);
    EXPECT_EQ(gRebuilds, 1);
    gRebuilds = 0;
  }
}

TEST_F(ProfMsg, LeavingWritesTheSwitchesBackKeepingBitsOneAndFive) {
  const int idx = Make();
  Target(idx);
  S(idx)->settings = kCdProfNotSolved | kCdProfSolvedState2;
  ASSERT_EQ(Activate(idx), 0);
  // One switch is changed while the sketch is active, and leaving has to turn it into
  // kCdProfAutoDimOff. JgCdWeakDim still holds the 1 from activation, so kCdProfWeakDimOff must
  // not appear, and the two solved-state bits come through untouched.
  JgDimOnFly = 0;
  EXPECT_EQ(Activate(idx, 1), 0);
  EXPECT_EQ(S(idx)->settings, kCdProfNotSolved | kCdProfSolvedState2 | kCdProfAutoDimOff);
  EXPECT_EQ(S(idx)->active, 0);
}

TEST_F(ProfMsg, ATemporaryLeaveKeepsTheActiveFlag) {
  const int idx = Make();
  Target(idx);
  ASSERT_EQ(Activate(idx), 0);
  // The same call without the last argument sets active to 0, as the test above shows.
  EXPECT_EQ(Activate(idx, 1, 1), 0);
  EXPECT_EQ(S(idx)->active, 1);
}

TEST_F(ProfMsg, ActivationUpdatesDegenerateLimitsOnly) {
  struct Case {
    double lim[4];  // the stored limits
    double want[4]; // after activation
  };
  // The test display's view, mapped into the sketch: 200/3 by 100 (as floats).
  const double x = static_cast<float>(200.0 / 3.0), y = 50.0;
  // One empty range is enough to replace the four limits: in {3, 3, -1, 7} the y range is 8 wide,
  // but x has no width, so y is replaced too. With width in both directions the stored limits
  // stay. The comparison is exact, which is why x passes through float; 200.0 / 3.0 as a double
  // differs in its last digits.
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
  // Takes away a callback that activation needs, so it fails part way with status 1.
  JgCdProfCalls.openVerRebuild = nullptr;
  EXPECT_EQ(Activate(idx), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  EXPECT_EQ(bin->modified, 0);
  JgCdProfCalls.openVerRebuild = Rebuild;
  EXPECT_EQ(Activate(idx), 0);
  // The word is 0 after a successful activation as well, so entering a sketch does not count as a
  // change to the bin.
  EXPECT_EQ(bin->modified, 0);
}

TEST_F(ProfMsg, ASketchWithAParentNeedsTheDimensionBlanking) {
  const int idx = Make();
  Target(idx);
  // SetUp has installed openVerRebuild, and a sketch without a parent activates with that alone.
  // The missing service logged here is therefore a further one, asked for because of the parent.
  S(idx)->parent = Obj();
  EXPECT_EQ(Activate(idx), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
}

TEST_F(ProfMsg, TheToleranceIsStoredOnlyWhenItMovesEnough) {
  struct Case {
    double delta;   // from the stored tolerance
    bool stored;    // the new value kept
  };
  // The threshold lies between 0.00005 and 0.0002 and holds in both directions: 0.01005 is dropped
  // and 0.01 stays, while 0.0102 is stored. The rows do not fix the threshold more closely.
  const Case cases[] = {{0.00005, false}, {-0.00005, false}, {0.0002, true}, {-0.0002, true}};
  for (const Case& c : cases) {
    const int idx = Make();
    S(idx)->tol = 0.01;
    // An old stamp of 5 against a clock of 777 shows whether the write counted as a modification.
    // A dropped value must leave the 5, or the sketch would look changed without a change.
    S(idx)->tMod = 5;
    JkTimeTestSet(777);
    int32_t code = 10;
    double v = 0.01 + c.delta;
    EXPECT_EQ(Var(idx, &code, &v), 0);
    // The code stays 10 even when the value is dropped, so a caller cannot take the small change
    // for an unknown variable.
    EXPECT_EQ(code, 10);
    EXPECT_EQ(S(idx)->tol, c.stored ? v : 0.01);
    EXPECT_EQ(S(idx)->tMod, c.stored ? 777 : 5);
  }
}

TEST_F(ProfMsg, VariableTwoEighteenKeepsBitsOneToFour) {
  struct Case {
    uint8_t before, written, after;
  };
  // The result is (before & 0x1e) | (written & 0xe1). In the last row 0x1f keeps 0x1e, 0x20 adds
  // its own bit, and the result is 0x3e.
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
    // Reading answers bit 0 alone and not the whole byte: after 0x3e the answer is 0. The start
    // value 9 shows that the handler wrote it.
    EXPECT_EQ(r, c.after & 1);
  }
}

TEST_F(ProfMsg, VariablesReadAndWriteTheirFields) {
  const int idx = Make();
  struct Case {
    int number;       // the variable
    int32_t value;    // written, then read back
  };
  // None of the values is 0, the start value of the read, so a variable that is not answered
  // cannot pass by chance.
  const Case words[] = {{14, 41}, {35, 1234}, {42, 17}, {94, 18}, {100, 19}, {239, 20}, {277, 21},
                        {278, 22}, {279, 23}, {335, 24}, {345, 25}, {363, 26}, {231, 9}, {48, 8}};
  for (const Case& c : words) {
    int32_t code = c.number;
    int32_t v = c.value;
    EXPECT_EQ(Var(idx, &code, &v), 0) << c.number;
    code = -c.number;
    int32_t r = 0;
    EXPECT_EQ(Var(idx, &code, &r), 0);
    EXPECT_EQ(r, c.value) << c.number;
  }
  // Variable 134 does not hand out the raw field: a stored 0 is answered as -1.
  int32_t code = -134;
  int32_t r = 0;
  S(idx)->var134 = 0;
  EXPECT_EQ(Var(idx, &code, &r), 0);
  EXPECT_EQ(r, -1);
}

TEST_F(ProfMsg, UnknownAndReadOnlyVariablesClearTheNumberWord) {
  const int idx = Make();
  // The status is 0 for these numbers too, so the cleared code is the one sign that nothing was
  // stored. Variable 75 can be read, as a later test does with -75, but not written.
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
  // A refused read leaves the caller's value as it was, so it must not be used without looking at
  // the code first.
  EXPECT_EQ(v, 5);
}

TEST_F(ProfMsg, SettingBitVariablesReadTheBitInverted) {
  struct Case {
    int number;
    uint8_t bit;
  };
  for (const Case& c : {Case{265, kCdProfAutoConOff}, Case{266, kCdProfAutoDimOff}, Case{346, kCdProfWeakDimOff}}) {
    const int idx = Make();
    S(idx)->settings = 0;
    int32_t code = c.number;
    // The bits mean off while the variables mean on. Writing 0 to 265 sets kCdProfAutoConOff and
    // reads back as 0; writing 1 clears the bit again.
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
  // The net is a live object, yet a stored index is itself the error here. The check sets the
  // field to -1, logs it once and raises the two low bits of the object's flags.
  S(idx)->tmpNet = net;
  EXPECT_EQ(Msg(idx, kOmMethodIdxCheck), 0);
  EXPECT_EQ(S(idx)->tmpNet, -1);
  EXPECT_EQ(DbLoggedCount(kCdProfErrTmpNet), 1);
  EXPECT_EQ(Head(idx)->flags & 0x03, 0x03);
}

TEST_F(ProfMsg, TheCorruptionCheckCountsOnly) {
  const int idx = Make();
  S(idx)->tmpNet = Obj();
  // In this mode the same message repairs and logs nothing. The switch is a global that this
  // fixture's SetUp does not reset, so the test sets it back itself.
  JgDbCorruptionCheck = 1;
  EXPECT_EQ(Msg(idx, kOmMethodIdxCheck), 0);
  JgDbCorruptionCheck = 0;
  EXPECT_GE(S(idx)->tmpNet, 1);
  EXPECT_EQ(DbLoggedCount(kCdProfErrTmpNet), 0);
}

TEST_F(ProfMsg, AnExchangeFeatureLocksTheSketch) {
  const int idx = Make();
  JsOmAddHead head = TestAddHead(nullptr, 0, OmClassWord(48, 0));
  int32_t rec[4] = {};
  head.record = rec;
  head.size = sizeof rec;
  int ftr = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &ftr), 0);
  S(idx)->ftr = ftr;
  JkDbFtrInqTpl = Tpl;
  for (const char* t : {"CdDxFtrImport", "FtBoss"}) {
    // The first template leaves the lock at 1, and the check is not shown to clear it, so it has
    // to be 0 before the next template is tried.
    S(idx)->editLock = 0;
    gTpl = t;
    JkErrTestClear();
    EXPECT_EQ(Msg(idx, kOmMethodIdxCheck), 0);
    // The first seven characters decide: CdDxFtrImport begins with CdDxFtr and locks the sketch,
    // FtBoss does not.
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
  EXPECT_EQ(Msg(idx, kOmMethodSetFeature, &w), 0);
  EXPECT_EQ(DbLoggedCount(kCdProfErrFtrMoved), 0);
  // The first feature still exists, so this move is reported, but it is not refused: the new index
  // is stored and reowned is set. Storing f1 again above logged nothing.
  w = f2;
  EXPECT_EQ(Msg(idx, kOmMethodSetFeature, &w), 0);
  EXPECT_EQ(S(idx)->ftr, f2);
  EXPECT_EQ(S(idx)->reowned, 1);
  EXPECT_EQ(DbLoggedCount(kCdProfErrFtrMoved), 1);
}

TEST_F(ProfMsg, DimensionGroupsWithADimensionAreCounted) {
  struct Case {
    int first, second;  // members of the two dimension groups
    int want;
  };
  // Groups are counted, not dimensions: {0, 2} gives 1 and {2, 1} gives 2.
  const Case cases[] = {{0, 0, 0}, {1, 0, 1}, {0, 2, 1}, {2, 1, 2}};
  for (bool head : {true, false}) {
    for (const Case& c : cases) {
      const int idx = Make();
      int32_t g1 = -1, g2 = -1;
      for (int k = 0; k < c.first; ++k) Add(idx, Obj(), &g1, head);
      for (int k = 0; k < c.second; ++k) Add(idx, Obj(), &g2, head);
      // Makes a first group of a head with no dimension behind it, which has to count as empty.
      // Without this the row would just test an index of -1.
      if (head && c.first == 0) {
        int h = -1;
        ASSERT_EQ(OmDocHeadCreate(doc, bin, 0, 0, &h), 0);
        g1 = h;
      }
      S(idx)->dimGrp = g1;
      S(idx)->dimGrp2 = g2;
      int out = -1;
      EXPECT_EQ(Msg(idx, kOmMethodHasHistDims, nullptr, &out), 0);
      EXPECT_EQ(out, c.want) << head << " " << c.first << " " << c.second;
    }
  }
}

TEST_F(ProfMsg, HasGeometryAsksTheGroups) {
  for (bool head : {true, false}) {
    const int idx = Make();
    int out = -1;
    EXPECT_EQ(Msg(idx, kOmMethodHasGeom, nullptr, &out), 0);
    EXPECT_EQ(out, 0);
    int32_t g = -1;
    Add(idx, Obj(), &g, head);
    S(idx)->geomGrp = g;
    EXPECT_EQ(Msg(idx, kOmMethodHasGeom, nullptr, &out), 0);
    EXPECT_EQ(out, 1) << head;
  }
}

TEST_F(ProfMsg, ALoneAutoOriginPointIsNoGeometry) {
  const int idx = Make();
  int s = -1;
  // The point is recognised by this text. It stands alone behind the group's head, so the sketch
  // still answers that it has no geometry.
  ASSERT_EQ(OmDocStringCreate(doc, bin, "auto_origin", 71, &s), 0);
  int32_t g = -1;
  Add(idx, s, &g, true);
  S(idx)->pntGrp = g;
  int out = -1;
  EXPECT_EQ(Msg(idx, kOmMethodHasGeom, nullptr, &out), 0);
  EXPECT_EQ(out, 0);
  // g already names the group, so no second head is added and the index in pntGrp still holds.
  // With a second member the exception for a lone point ends.
  Add(idx, Obj(), &g, true);
  EXPECT_EQ(Msg(idx, kOmMethodHasGeom, nullptr, &out), 0);
  EXPECT_EQ(out, 1);
}

TEST_F(ProfMsg, StoringThePlacementItHasChangesNothing) {
  const int idx = Make();
  JsObjHandle m{-1, nullptr, 0};
  ASSERT_EQ(CdTmatCreate2(&JgIdentMat3, -1, &m), 0);
  S(idx)->mat = m.idx;
  int32_t w = m.idx;
  // Replacing a placement deletes the old one, as the second half shows. Storing the same index
  // must be noticed first, or the sketch would be left naming an object it had just deleted.
  EXPECT_EQ(Msg(idx, kOmMethodSetMatIdx, &w), 0);
  EXPECT_EQ(S(idx)->mat, m.idx);
  EXPECT_NE(Head(m.idx), nullptr);
  JsObjHandle n{-1, nullptr, 0};
  ASSERT_EQ(CdTmatCreate2(&JgIdentMat3, -1, &n), 0);
  w = n.idx;
  EXPECT_EQ(Msg(idx, kOmMethodSetMatIdx, &w), 0);
  EXPECT_EQ(S(idx)->mat, n.idx);
  EXPECT_EQ(Head(m.idx), nullptr);
}

TEST_F(ProfMsg, TheTransformMakesAPlacementWhenNone) {
  const int idx = Make();
  ASSERT_EQ(S(idx)->mat, -1);
  JsMat3 mat = JgIdentMat3;
  EXPECT_EQ(Msg(idx, kOmMethodXform, &mat), 0);
  const int placement = S(idx)->mat;
  ASSERT_GE(placement, 1);
  EXPECT_EQ(Head(placement)->classId, 52);
  int32_t out = 0;
  // Detaching hands the index to the caller and clears the field, so the sketch no longer refers
  // to the placement.
  EXPECT_EQ(Msg(idx, kOmMethodDetachMat, nullptr, &out), 0);
  EXPECT_EQ(out, placement);
  EXPECT_EQ(S(idx)->mat, -1);
}

TEST_F(ProfMsg, TimesMoveBehindANewerStamp) {
  const int idx = Make();
  S(idx)->tMod = 50;
  S(idx)->tRegen = 60;
  // The stamps 50 and 60 lie after the new start time 40, so both are moved to one less, 39. Left
  // alone, they would claim a change and a regeneration later than the start.
  JkTimeTestSet(40);
  EXPECT_EQ(Msg(idx, kOmMethodStartMod), 0);
  EXPECT_EQ(S(idx)->tStart, 40);
  EXPECT_EQ(S(idx)->tMod, 39);
  EXPECT_EQ(S(idx)->tRegen, 39);
  JkTimeTestSet(45);
  EXPECT_EQ(Msg(idx, kOmMethodLastRegen), 0);
  EXPECT_EQ(S(idx)->tRegen, 45);
  EXPECT_EQ(S(idx)->tMod, 39);
  int out = -1;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodIsMod);
  m.arg1 = 1;
  m.arg2 = reinterpret_cast<uintptr_t>(&out);
  EXPECT_EQ(OmDocObjMsgIdx(doc, bin, idx, &m), 0);
  // tMod 39 is before tRegen 45, so the sketch counts as unmodified. After the stamp at 46 the
  // same message answers 1.
  EXPECT_EQ(out, 0);
  const int cnt = S(idx)->modCnt;
  JkTimeTestSet(46);
  EXPECT_EQ(Msg(idx, kOmMethodLastMod), 0);
  EXPECT_EQ(S(idx)->tMod, 46);
  EXPECT_EQ(S(idx)->modCnt, cnt + 1);
  EXPECT_EQ(OmDocObjMsgIdx(doc, bin, idx, &m), 0);
  EXPECT_EQ(out, 1);
}

TEST_F(ProfMsg, TheFrozenBitAndTheEditLock) {
  const int idx = Make();
  int32_t on = 1, out = -1;
  EXPECT_EQ(Msg(idx, kOmMethodFrozen, &on), 0);
  EXPECT_EQ(S(idx)->state & 1, 1);
  EXPECT_EQ(Msg(idx, kOmMethodFrozen, nullptr, &out), 0);
  EXPECT_EQ(out, 1);
  int32_t lock = 3;
  // With both arguments given, the message stores the lock and answers it in one call.
  EXPECT_EQ(Msg(idx, kOmMethodLockEdit, &lock, &out), 0);
  EXPECT_EQ(out, 3);
  EXPECT_EQ(S(idx)->editLock, 3);
}

TEST_F(ProfMsg, TheDrawingsStopPopsThePlacementAndRestoresTheSwitches) {
  const int idx = Make();
  JsObjHandle m{-1, nullptr, 0};
  ASSERT_EQ(CdTmatCreate2(&JgIdentMat3, -1, &m), 0);
  S(idx)->mat = m.idx;
  S(idx)->active = 1;
  S(idx)->gridStyle = 0;
  Target(idx);
  JgCdProfCalls.sysLabelDraw = LabelOk;
  JgCdProfCalls.viewAxisFlag = Zero;
  JgCdProfCalls.wireAtOverride = OverrideOk;
  JgCdProfCalls.rndrIsAct = Zero;
  JgCdProfCalls.openVerRun = OpenVerRun;
  JgCdProfCalls.gridDraw = DrawOk;
  for (int stop : {1, 0}) {
    gOpenVerRun = stop;
    // Values unlike the usual ones, so that a drawing that forgets to restore a switch shows up.
    JgDisplayingThisIdx = 12;
    JgC2ColorCode = 5;
    JgSkipConstructGeom = 0;
    EXPECT_EQ(Msg(idx, kOmMethodDisp), 0) << stop;
    EXPECT_EQ(JgDisplayingThisIdx, 12);
    EXPECT_EQ(JgC2ColorCode, 5);
    EXPECT_EQ(JgSkipConstructGeom, 0);
    // The drawing pushes the sketch's placement. A pop that fails proves it was taken off again on
    // both ways out; a matrix left behind would shift what is drawn next.
    EXPECT_NE(diMatPop(), 0);  // nothing left pushed
  }
}

TEST_F(ProfMsg, ADrawingServiceMissingFailsWithTheSwitchesBack) {
  const int idx = Make();
  S(idx)->active = 1;
  Target(idx);
  JgDisplayingThisIdx = 12;
  // The draw callbacks are null here, so the drawing fails early, and this way out has to restore
  // the switches too.
  EXPECT_EQ(Msg(idx, kOmMethodDisp), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  EXPECT_EQ(JgDisplayingThisIdx, 12);
}

TEST_F(ProfMsg, ASuppressedSketchDrawsNothing) {
  const int idx = Make();
  S(idx)->suppressed = 1;
  S(idx)->active = 1;
  Target(idx);
  // The same setup without the suppression fails for want of a service in the test above. Status 0
  // with nothing logged shows that the drawing ended before it asked for one.
  EXPECT_EQ(Msg(idx, kOmMethodDisp), 0);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 0);
}

struct LevelCase {
  uint8_t level;     // the stored data level
  int failStep;      // the dimension upgrade that fails, -1 none
  int upgrades[4];   // how often each dimension upgrade ran
  int status;        // the answer
  uint8_t after;     // the data level afterwards
  uint8_t datumFlag; // the datum's construction flag afterwards
};

TEST_F(ProfMsg, TheDataLevelUpgradeRunsTheStepsFromTheStoredLevel) {
  // Step k runs when the stored level is at most k: level 3 runs the last step alone, level 0 the
  // four. Level 5 runs none of them but still flags the datum, and level 6 changes nothing. In the
  // last row step 1 runs and step 2 fails, so the level stays 1 and a later call begins again with
  // step 1.
  const LevelCase cases[] = {
      {3, -1, {0, 0, 0, 1}, 0, 6, 1},
      {0, -1, {1, 1, 1, 1}, 0, 6, 1},
      {5, -1, {0, 0, 0, 0}, 0, 6, 1},
      {6, -1, {0, 0, 0, 0}, 0, 6, 0},
      {1, 2, {0, 1, 1, 0}, 1, 1, 0},
  };
  for (bool head : {true, false}) {
    for (const LevelCase& c : cases) {
      SCOPED_TRACE(testing::Message() << "level " << int(c.level) << " head " << head);
      JgCdProfCalls.dimStrConvert = Upgrade<0>;
      JgCdProfCalls.dimVerAng = Upgrade<1>;
      JgCdProfCalls.dimVerAngUpd = Upgrade<2>;
      JgCdProfCalls.dimUpgrade4 = Upgrade<3>;
      for (int& u : gUpgrades) u = 0;
      gFailStep = c.failStep;
      const int idx = Make();
      int32_t dims = -1, datums = -1;
      Add(idx, Obj(), &dims, head);
      const int line = Line(0, 0, 1, 0);
      Add(idx, line, &datums, head);
      S(idx)->dimGrp = dims;
      S(idx)->dtmGrp = datums;
      S(idx)->dataLevel = c.level;
      JsObjHandle h{idx, nullptr, 0};
      EXPECT_EQ(CdProfDataLevelUpd(&h), c.status);
      for (int k = 0; k < 4; ++k) EXPECT_EQ(gUpgrades[k], c.upgrades[k]) << k;
      EXPECT_EQ(S(idx)->dataLevel, c.after);
      JsObjHandle l{line, nullptr, 0};
      // The handle was built from an index alone, so it has to be updated before its object can be
      // read.
      ASSERT_EQ(OmUpdHandle(&l), 0);
      EXPECT_EQ(static_cast<JsCdLine2*>(l.obj->record)->cnstr, c.datumFlag);
    }
  }
}

TEST_F(ProfMsg, AMissingDimensionUpgradeStopsTheLevelWhereItWas) {
  const int idx = Make();
  int32_t dims = -1;
  Add(idx, Obj(), &dims, false);
  S(idx)->dimGrp = dims;
  // Level 2 still needs two dimension upgrades, and no callback is installed for them. The level
  // must not move, or the missed upgrades would not be tried again.
  S(idx)->dataLevel = 2;
  JsObjHandle h{idx, nullptr, 0};
  EXPECT_EQ(CdProfDataLevelUpd(&h), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  EXPECT_EQ(S(idx)->dataLevel, 2);
  // Without dimensions no upgrade is asked for.
  S(idx)->dimGrp = -1;
  EXPECT_EQ(CdProfDataLevelUpd(&h), 0);
  EXPECT_EQ(S(idx)->dataLevel, 6);
}

TEST_F(ProfMsg, TheDataLevelUpgradeRefusesAnotherClass) {
  JsObjHandle h{Obj(), nullptr, 0};
  // An object of another class and a null handle are both answered with status 1.
  EXPECT_EQ(CdProfDataLevelUpd(&h), 1);
  EXPECT_EQ(CdProfDataLevelUpd(nullptr), 1);
}

// Name update of the link string: the string object's handler of method 16
// says it changed the context by raising its first word.
int gLinkChanges = 0;
int LinkNameUpd(JsObjHandle*, JsObjMsg* msg) {
  if (gLinkChanges && msg->arg1) ++*reinterpret_cast<int32_t*>(msg->arg1);
  return 0;
}

TEST_F(ProfMsg, TheNameUpdateResetsTheLinksSixthFieldWholly) {
  const std::string tail(3000, 'x');
  struct Case {
    std::string text;  // the link string's text
    int changes;       // the string's handler changes the context
    std::string want;  // afterwards
  };
  // The sixth field is what stands between the fifth and sixth commas, and it is replaced as a
  // whole: 77 becomes 0, not 07 or 00. The 3000 characters behind it must survive. Text with fewer
  // than six commas stays as it is, even if a sixth field is there, and so does text whose handler
  // reports no change.
  const Case cases[] = {
      {"a,b,c,d,e,7,g", 1, "a,b,c,d,e,0,g"},
      {"a,b,c,d,e,77," + tail, 1, "a,b,c,d,e,0," + tail},
      {"a,b,c,d,e", 1, "a,b,c,d,e"},
      {"a,b,c,d,e,7", 1, "a,b,c,d,e,7"},
      {"a,b,c,d,e,7,g", 0, "a,b,c,d,e,7,g"},
  };
  for (const Case& c : cases) {
    const int idx = Make();
    int link = -1;
    ASSERT_EQ(OmDocStringCreate(doc, bin, c.text.c_str(), 0, &link), 0);
    JsObjHandle lh{link, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&lh), 0);
    // The handler is set for the string's whole class, not for this one object, so it is taken off
    // again at the end of the round.
    ASSERT_EQ(OmMethodSet(lh.obj->classId, kOmMethodUpdName, LinkNameUpd), 0);
    S(idx)->linkStr = link;
    gLinkChanges = c.changes;
    int32_t ctx = 0;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodUpdName);
    m.flag = 1;
    m.arg1 = reinterpret_cast<uintptr_t>(&ctx);
    OmDocObjMsgIdx(doc, bin, idx, &m);
    char* text = nullptr;
    ASSERT_EQ(OmBinStringInqStringPtr(bin, link, &text), 0);
    EXPECT_EQ(std::string(text), c.want) << c.text.substr(0, 20);
    OmMethodSet(lh.obj->classId, kOmMethodUpdName, static_cast<JfOmMethodFn>(nullptr));
  }
}

TEST_F(ProfMsg, TheSuppressionStateFollowsThePerConfigurationFlag) {
  const int idx = Make();
  JsCfgSuppState b{1, -1, 0, 1, 0};
  EXPECT_EQ(Msg(idx, kOmMethodSuppState, &b), 0);
  EXPECT_EQ(S(idx)->state & 0x02, 0);
  b = JsCfgSuppState{1, -1, 1, 1, 0};
  EXPECT_EQ(Msg(idx, kOmMethodSuppState, &b), 0);
  EXPECT_EQ(S(idx)->state & 0x02, 0x02);
  EXPECT_EQ(S(idx)->suppressed, 1);
  // A first field of 0 asks where 1 stored. The nines show that the answers were written.
  JsCfgSuppState r{0, -1, 9, 9, 9};
  EXPECT_EQ(Msg(idx, kOmMethodSuppState, &r), 0);
  EXPECT_EQ(r.s1, 1);
  EXPECT_EQ(r.s2, 1);
  int32_t counter = 0;
  EXPECT_EQ(Msg(idx, kOmMethodUnblank, &counter), 0);
  EXPECT_EQ(S(idx)->suppressed, 0);
  EXPECT_EQ(counter, 1);
  // The sketch is no longer suppressed, so the counter stays 1: it counts sketches that were
  // really brought back, not messages.
  EXPECT_EQ(Msg(idx, kOmMethodUnblank, &counter), 0);
  EXPECT_EQ(counter, 1);
  JsCfgRequest q{5, 0, nullptr, nullptr, nullptr};
  EXPECT_EQ(Msg(idx, kOmMethodCfgRequest, &q), 0);
  EXPECT_EQ(S(idx)->state & 0x02, 0);
}

TEST_F(ProfMsg, ACollectedSketchJoinsTheRequestsList) {
  const int idx = Make();
  S(idx)->suppressed = 2;
  JsListObj* list = nullptr;
  // The elements have the size of an object index. The test owns the list and deletes it; the
  // sketch just appends its own index.
  ASSERT_EQ(JkListMk(2, static_cast<int>(sizeof(int32_t)), 4, 4, 0, &list), 0);
  JsCfgRequest q{2, 3, nullptr, list, nullptr};
  EXPECT_EQ(Msg(idx, kOmMethodCfgRequest, &q), 0);
  ASSERT_EQ(list->count, 1);
  int32_t got = 0;
  EXPECT_EQ(JkListGet(list, 0, &got), 0);
  EXPECT_EQ(got, idx);
  JkListDel(&list);
}

TEST_F(ProfMsg, RemapRewritesTheStoredIndices) {
  const int idx = Make();
  const int child = Obj();
  S(idx)->parent = child;
  S(idx)->geomGrp = child;
  JsObjMsg m;
  // Nothing but the method is set in this message, and both indices have to come back unchanged.
  JsObjMsgInit(&m, kOmMethodRemap);
  EXPECT_EQ(OmDocObjMsgIdx(doc, bin, idx, &m), 0);
  EXPECT_EQ(S(idx)->parent, child);
  EXPECT_EQ(S(idx)->geomGrp, child);
}

TEST_F(ProfMsg, TheKeyPointIsTheNthGeometryMembers) {
  const int idx = Make();
  int32_t g = -1;
  const int line = Line(1, 2, 3, 4);
  Add(idx, line, &g, false);
  S(idx)->geomGrp = g;
  struct Case {
    int n, after;  // the point number before and after
  };
  // The number is read and written. Point 0 is the line's start (1, 2) and the number stays 0.
  // With one line in the sketch, 1 finds no point and neither does -3; both come back as -1 with
  // the point zeroed, so a caller has to test the number and not the point.
  for (const Case& c : {Case{0, 0}, Case{1, -1}, Case{-3, -1}}) {
    int n = c.n;
    double p[3] = {9, 9, 9};
    EXPECT_EQ(Msg(idx, kOmMethodCritPnt, &n, p), 0);
    EXPECT_EQ(n, c.after) << c.n;
    if (c.after == 0) {
      EXPECT_EQ(p[0], 1.0);
      EXPECT_EQ(p[1], 2.0);
    } else {
      EXPECT_EQ(p[0], 0.0);
    }
  }
}

TEST_F(ProfMsg, TheDumpShowsTheFields) {
  const int idx = Make();
  S(idx)->parent = 7;
  S(idx)->geomGrp = 9;
  S(idx)->tMod = 0;
  // One day in seconds, which the dump must show as the second of January 1970.
  S(idx)->tRegen = 86400;
  S(idx)->modCnt = 3;
  const std::string out = Printed([&](JsObjMsg* m) { EXPECT_EQ(OmDocObjMsgIdx(doc, bin, idx, m), 0); });
  std::vector<std::string> lines;
  for (size_t at = 0, nl; (nl = out.find('\n', at)) != std::string::npos; at = nl + 1)
    lines.push_back(out.substr(at, nl - at));
  // The labels come from the message file, which tests do not load: the
  // lines keep what follows them.
  ASSERT_EQ(lines.size(), 43u);
  EXPECT_EQ(lines[0], " (" + std::to_string(idx) + ")");
  EXPECT_EQ(lines[1], " = SK1");
  EXPECT_EQ(lines[5], " : 1970-01-01 00:00:00");
  EXPECT_EQ(lines[6], " : 1970-01-02 00:00:00");
  EXPECT_EQ(lines[7], " : 3");
  EXPECT_EQ(lines[8], " = 7");    // parent
  EXPECT_EQ(lines[13], " = 9");   // geometry
}

TEST_F(ProfMsg, TheBoxOfModeOneIsPlacedByTheSketch) {
  const int idx = Make();
  int32_t g = -1;
  const int line = Line(1, 2, 3, 5);
  Add(idx, line, &g, true);
  S(idx)->geomGrp = g;
  Place(idx, 0, 10.0);
  struct Case {
    int mode;        // argument 2
    double want[4];  // x min, x max, y min, y max afterwards
  };
  // Mode 0 gives the line's own box. Mode 1 sends it through the placement: x from 1 to 3 becomes
  // 11 to 13 with the offset of 10, and y is unchanged.
  for (const Case& c : {Case{0, {1, 3, 2, 5}}, Case{1, {11, 13, 2, 5}}}) {
    double box[6];
    // The handler extends the box it is given, so it has to start empty for each mode.
    JkBndBoxInit(3, box);
    int mode = c.mode;
    JsObjMsg msg;
    JsObjMsgInit(&msg, kOmMethodBox);
    msg.arg1 = reinterpret_cast<uintptr_t>(box);
    msg.arg2 = reinterpret_cast<uintptr_t>(&mode);
    EXPECT_EQ(OmDocObjMsgIdx(doc, bin, idx, &msg), 0);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(box[k], c.want[k]) << c.mode << " " << k;
  }
  // A hidden sketch adds nothing unless the filter asks for every object.
  S(idx)->at.last = 255;
  double box[6];
  JkBndBoxInit(3, box);
  // The empty box's own start value is kept for the comparison, so the test does not depend on
  // what that value is.
  const double empty0 = box[0];
  int filter = 1;
  JsObjMsg msg;
  JsObjMsgInit(&msg, kOmMethodBox);
  msg.arg1 = reinterpret_cast<uintptr_t>(box);
  msg.arg5 = reinterpret_cast<uintptr_t>(&filter);
  EXPECT_EQ(OmDocObjMsgIdx(doc, bin, idx, &msg), 0);
  EXPECT_EQ(box[0], empty0);
}

// The pick pass: a member class that answers a hit, and the callback.
int gPickCalls = 0;
int gPickedIdx = -1;
int HitAll(JsObjHandle*, JsObjMsg*) { return 99999; }
int PickCb(JsObjHandle* h, void*) {
  ++gPickCalls;
  gPickedIdx = h->idx;
  return 0;
}

TEST_F(ProfMsg, APickedMemberIsHandedOnWithTheSketch) {
  constexpr int kMemberCls = 58;
  // Replaces the pick handler for the whole member class. That outlasts this test, so the class
  // setup at its end puts the line's own handler back.
  ASSERT_EQ(OmMethodSet(kMemberCls, kOmMethodPick, HitAll), 0);
  const int idx = Make();
  int32_t g = -1;
  const int line = Line(0, 0, 1, 1);
  Add(idx, line, &g, false);
  S(idx)->geomGrp = g;
  std::vector<uint8_t> trav(400, 0), pickable(400, 0);
  uint8_t* tables[3] = {nullptr, trav.data(), pickable.data()};
  struct Case {
    bool admitSketch;  // the pass goes into sketches
    uint8_t suppressed;
    int calls;         // callbacks made
  };
  // A hit is reported when the pass admits sketches and the sketch is not suppressed; either
  // condition failing gives no call. The callback gets the sketch's index, not the line's.
  for (const Case& c : {Case{true, 0, 1}, Case{false, 0, 0}, Case{true, 1, 0}}) {
    trav[kCdProfClass] = c.admitSketch ? 1 : 0;
    trav[69] = 1;
    S(idx)->suppressed = c.suppressed;
    JsPickRec rec{};
    rec.classTables = tables;
    rec.test = PickCb;
    rec.ftrDepth = -1;
    gPickCalls = 0;
    gPickedIdx = -1;
    JsObjMsg msg;
    JsObjMsgInit(&msg, kOmMethodPick);
    msg.arg1 = reinterpret_cast<uintptr_t>(&rec);
    EXPECT_EQ(OmDocObjMsgIdx(doc, bin, idx, &msg), 0);
    EXPECT_EQ(gPickCalls, c.calls) << c.admitSketch << int(c.suppressed);
    EXPECT_EQ(gPickedIdx, c.calls ? idx : -1);
    EXPECT_EQ(rec.path.count, 0);  // the sketch's level is taken off again
  }
  CdLine2ClassSetup();
}

TEST_F(ProfMsg, TheTemporaryNetIsZeroedAndDeleted) {
  const int idx = Make();
  const int net = Obj();
  S(idx)->tmpNet = net;
  EXPECT_EQ(Msg(idx, kOmMethodDelTemp), 0);
  EXPECT_EQ(S(idx)->tmpNet, -1);
  EXPECT_EQ(Head(net), nullptr);
  // While undo replays, the net stays.
  const int kept = Obj();
  S(idx)->tmpNet = kept;
  // Undo has to find the objects it restores, so the same message leaves both the field and the
  // net alone while this is set. It is cleared again before the checks.
  JgCdUndoIsActive = 1;
  EXPECT_EQ(Msg(idx, kOmMethodDelTemp), 0);
  JgCdUndoIsActive = 0;
  EXPECT_EQ(S(idx)->tmpNet, kept);
  EXPECT_NE(Head(kept), nullptr);
}

TEST_F(ProfMsg, UnlinkClearsTheLockAndDropsTheLinkString) {
  const int idx = Make();
  int link = -1;
  ASSERT_EQ(OmDocStringCreate(doc, bin, "a,b", 0, &link), 0);
  S(idx)->linkStr = link;
  S(idx)->editLock = 1;
  // The string belongs to the sketch: the object itself is deleted along with the index.
  EXPECT_EQ(Msg(idx, kOmMethodUnlink), 0);
  EXPECT_EQ(S(idx)->editLock, 0);
  EXPECT_EQ(S(idx)->linkStr, -1);
  EXPECT_EQ(Head(link), nullptr);
}

TEST_F(ProfMsg, ParentLimitsAndAttributes) {
  const int idx = Make();
  int32_t par = 12;
  EXPECT_EQ(Msg(idx, kOmMethodSetParent, &par), 0);
  // The answer takes three words, the parent followed by two zeros, so a single integer would be
  // too small a buffer.
  int32_t out[3] = {9, 9, 9};
  EXPECT_EQ(Msg(idx, kOmMethodParent, nullptr, out), 0);
  EXPECT_EQ(out[0], 12);
  EXPECT_EQ(out[1], 0);
  EXPECT_EQ(out[2], 0);
  const double lim[4] = {-1, 2, -3, 4};
  EXPECT_EQ(Msg(idx, kOmMethodLimits, lim), 0);
  // Four limits are stored but six values are written, the last two as 0, so the reader has to
  // provide room for six.
  double got[6] = {9, 9, 9, 9, 9, 9};
  EXPECT_EQ(Msg(idx, kOmMethodLimits, nullptr, got), 0);
  const double want[6] = {-1, 2, -3, 4, 0, 0};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(got[k], want[k]) << k;
  JsObjGenAt g{};
  g.dir = kJsObjGenAtWrite;
  g.wire = JsWireAt{4, 1, 2, 0};
  // The valid marks name the parts of the structure that carry a value. The writer sets them, and
  // on reading the sketch sets them for what it filled in.
  g.validWire = 1;
  g.layer = 7;
  g.validLayer = 1;
  EXPECT_EQ(Msg(idx, kOmMethodGenAt, &g), 0);
  EXPECT_EQ(S(idx)->layer, 7);
  EXPECT_EQ(S(idx)->at.color, 4);
  JsObjGenAt r{};
  r.dir = kJsObjGenAtRead;
  S(idx)->dispState = 1;
  S(idx)->attrByte = 3;
  EXPECT_EQ(Msg(idx, kOmMethodGenAt, &r), 0);
  EXPECT_EQ(r.wire.color, 4);
  EXPECT_EQ(r.layer, 7);
  EXPECT_EQ(r.layer2, 3);
  EXPECT_EQ(r.attr[0], 1);
  for (uint8_t valid : {r.validWire, r.validLayer, r.validLayer2, r.validAttr[0]}) EXPECT_EQ(valid, 1);
}

TEST_F(ProfMsg, TheMatrixByMode) {
  const int idx = Make();
  const int placement = Place(idx, 1, 5.0);
  struct Case {
    int mode;
    double y;  // the matrix's y offset
  };
  // Mode 0 answers the sketch's placement, while 1 and 7 give no offset. The 99 stored beforehand
  // shows that the zero was written.
  for (const Case& c : {Case{0, 5.0}, Case{1, 0.0}, Case{7, 0.0}}) {
    int mode = c.mode;
    JsMat3 out{};
    out.m[1][3] = 99;
    EXPECT_EQ(Msg(idx, kOmMethodPartMatrix, &mode, &out), 0);
    EXPECT_EQ(out.m[1][3], c.y) << c.mode;
  }
  JsMat3 out{};
  EXPECT_EQ(Msg(idx, kOmMethodGetMat, nullptr, &out), 0);
  EXPECT_EQ(out.m[1][3], 5.0);
  int32_t pidx = 0;
  EXPECT_EQ(Msg(idx, kOmMethodGetMatIdx, nullptr, &pidx), 0);
  EXPECT_EQ(pidx, placement);
}

TEST_F(ProfMsg, TheTextAndStateVariables) {
  const int idx = Make();
  int32_t code = 55;
  char text[96] = "a note";
  EXPECT_EQ(Var(idx, &code, text), 0);
  EXPECT_STREQ(S(idx)->text, "a note");
  code = 228;
  uint8_t b = 0;
  EXPECT_EQ(Var(idx, &code, &b), 0);
  // Variable 228 is inverted: writing 0 sets the bit, and it reads back as 0.
  EXPECT_EQ(S(idx)->state & 0x04, 0x04);
  code = -228;
  b = 9;
  EXPECT_EQ(Var(idx, &code, &b), 0);
  EXPECT_EQ(b, 0);
  code = 6;
  b = 3;
  EXPECT_EQ(Var(idx, &code, &b), 0);
  EXPECT_EQ(S(idx)->unit, 3);
  code = 11;
  double p[3] = {1, 2, 3};
  EXPECT_EQ(Var(idx, &code, p), 0);
  EXPECT_EQ(S(idx)->refPnt[2], 3.0);
}

TEST_F(ProfMsg, DerivedSketchesAreThoseOfTheSketchFeatures) {
  const int idx = Make();
  int32_t rec[4] = {};
  JsOmAddHead head = TestAddHead(rec, sizeof rec, OmClassWord(48, 0));
  int ftr = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &ftr), 0);
  JkDbFtrInqTpl = Tpl;
  struct Case {
    uint8_t byte334;  // variable 104
    int feature;      // the owning feature
    const char* tpl;  // its template
    int32_t want;
  };
  const Case cases[] = {
      {1, -1, "", 1}, {0, -1, "FtBoss", 0}, {0, ftr, "FtBoss", 1}, {0, ftr, "FtRib", 1}, {0, ftr, "FtChamfer", 0},
  };
  for (const Case& c : cases) {
    S(idx)->var104 = c.byte334;
    S(idx)->ftr = c.feature;
    gTpl = c.tpl;
    int32_t code = -75;
    int32_t out = 7;
    EXPECT_EQ(Var(idx, &code, &out), 0);
    EXPECT_EQ(code, -75);
    EXPECT_EQ(out, c.want) << c.tpl << " " << c.feature;
  }
}

TEST_F(ProfMsg, TheGridSpacingFollowsForAnActiveSketch) {
  const int idx = Make();
  S(idx)->gridSpc = 5.0;
  S(idx)->active = 1;
  S(idx)->gridStyle = 0;
  JgTolPoint = 0.001;
  int32_t code = 1;
  // The step of 0.0005 is within JgTolPoint, so 5.0 stays; 8.0 is far enough away to be stored.
  double v = 5.0005;
  EXPECT_EQ(Var(idx, &code, &v), 0);
  EXPECT_EQ(S(idx)->gridSpc, 5.0);
  v = 8.0;
  EXPECT_EQ(Var(idx, &code, &v), 0);
  EXPECT_EQ(S(idx)->gridSpc, 8.0);
  // A shown grid of the target is redrawn: without the grid drawing the
  // spacing is kept and the missing service reported.
  Target(idx);
  S(idx)->gridStyle = 1;
  v = 9.0;
  EXPECT_EQ(Var(idx, &code, &v), 1);
  // The spacing is stored before the grid is redrawn, so a status of 1 does not mean that the old
  // value is still there.
  EXPECT_EQ(S(idx)->gridSpc, 9.0);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  JgCdProfCalls.gridDraw = DrawOk;
  v = 10.0;
  EXPECT_EQ(Var(idx, &code, &v), 0);
  EXPECT_EQ(S(idx)->gridSpc, 10.0);
}

}  // namespace
