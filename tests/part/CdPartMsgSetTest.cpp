// The part's message handlers through the object manager: settings by code,
// time stamps and boxes, and what a failed replacement or change notice
// leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "DbLogged.h"
#include "NetSeen.h"
#include "PartMsgFixture.h"
#include "common/DbMsg.h"
#include "core/JkTime.h"
#include "core/JkGlobals.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomBox.h"
#include "core/JkMsg.h"
#include "disp/DispMatrix.h"
#include "om/OmCopy.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "part/CdBrep.h"
#include "part/CdFace.h"
#include "part/CdLoop.h"
#include "part/CdPedge.h"

namespace part_msg_test {
namespace {

// Message 27 with the code and value.
int Var(PartMsgTest* t, int idx, int32_t* code, void* value) {
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodVar);
  // The code goes by address because the handler answers through it as well: it is set to 0 when
  // the code is not known. A positive code writes the value and the same code negated reads it.
  m.arg1 = reinterpret_cast<uintptr_t>(code);
  // The type behind this pointer depends on the code, such as int32_t for an index, uint8_t for a
  // modification bit or double for a tolerance. The caller has to pass the matching one.
  m.arg2 = reinterpret_cast<uintptr_t>(value);
  return t->Send(idx, &m);
}

// ---- message 27 ------------------------------------------------------------

TEST_F(PartMsgTest, IndexSettingsOfAStateLiveInTheCurrentState) {
  JsCdPart p = Blank();
  const int part = AddPart(p);
  const int state = AddState(part, 0);
  // Makes the state the part's current one, so that the codes marked inState have a record to go
  // to.
  Rec(part)->idxDefaultState = state;
  struct Case {
    int code;
    size_t offset;
    bool inState;
  };
  const Case cases[] = {
      {67, offsetof(JsCdPart, idxHistDims), true},  {164, offsetof(JsCdPart, idxHoles), true},
      {178, offsetof(JsCdPart, idxHistFtrs), true}, {85, offsetof(JsCdPart, idxHist), false},
      {42, offsetof(JsCdPart, idxRefs), false},     {501, offsetof(JsCdPart, idxExtra), false},
      {118, offsetof(JsCdPart, idxEqns), false},    {351, offsetof(JsCdPart, idxAssy), false},
  };
  for (const Case& c : cases) {
    int32_t code = c.code;
    // Each code gets a value of its own, 4067 for code 67 for instance, so a write that lands in
    // another code's field would show.
    int32_t v = 4000 + c.code;
    // The record that must stay as it was: the part for a code kept in the state, the state for a
    // code kept in the part.
    const int other = c.inState ? part : state;
    const int32_t kept = At<int32_t>(Rec(other), static_cast<int>(c.offset));
    ASSERT_EQ(Var(this, part, &code, &v), 0) << c.code;
    EXPECT_EQ(At<int32_t>(Rec(c.inState ? state : part), static_cast<int>(c.offset)), v) << c.code;
    EXPECT_EQ(At<int32_t>(Rec(other), static_cast<int>(c.offset)), kept) << c.code;
    int32_t back = 0;
    code = -c.code;
    ASSERT_EQ(Var(this, part, &code, &back), 0) << c.code;
    EXPECT_EQ(back, v) << c.code;
  }
}

TEST_F(PartMsgTest, ReadOnlyAndConstantCodes) {
  JsCdPart p = Blank();
  p.idxVisu = 77;
  p.idxViews = 55;
  p.compGrpMode = 1;
  const int part = AddPart(p);
  // Code -2 answers with a double, unlike the codes in the loop below, which fill an int32_t.
  double one = 0.0;
  int32_t code = -2;
  ASSERT_EQ(Var(this, part, &code, &one), 0);
  EXPECT_EQ(one, 1.0);
  struct Case {
    int code;
    int32_t want;
  };
  for (const Case c : {Case{-41, 0}, Case{-113, 1}, Case{-386, 77}, Case{-53, 55}, Case{-70, 1}}) {
    int32_t v = -5;
    code = c.code;
    ASSERT_EQ(Var(this, part, &code, &v), 0) << c.code;
    EXPECT_EQ(v, c.want) << c.code;
    // A known code comes back unchanged. This is how a caller tells an answer from an unknown
    // code, as the status is 0 in both cases.
    EXPECT_EQ(code, c.code);
  }
  // A write of a read-only code is an unknown code.
  const int before = Touches(part);
  int32_t v = 9;
  code = 386;
  ASSERT_EQ(Var(this, part, &code, &v), 0);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Rec(part)->idxVisu, 77);
  EXPECT_EQ(Touches(part), before);
}

TEST_F(PartMsgTest, UnknownCodeIsClearedWithStatusZero) {
  const int part = AddPart(Blank());
  // Unknown codes in both directions, large and small. The value must stay 5, so a caller that
  // reads with such a code gets nothing new and has to look at the code to notice.
  for (int c : {9999, -9999, 1, -3}) {
    int32_t code = c;
    int32_t v = 5;
    EXPECT_EQ(Var(this, part, &code, &v), 0) << c;
    EXPECT_EQ(code, 0) << c;
    EXPECT_EQ(v, 5) << c;
  }
}

TEST_F(PartMsgTest, ToleranceChangesOnlyBeyondATenThousandth) {
  JsCdPart p = Blank();
  p.tolPoint = 0.001;
  const int part = AddPart(p);
  struct Case {
    double value;
    bool changes;
  };
  // The first two differ from the stored 0.001 by 0.00005, within the limit on either side, and
  // are ignored. The third differs by 0.0002 and is stored. It has to come last, because the other
  // rows expect the modification time still at its initial 300.
  const Case cases[] = {{0.001 + 0.00005, false}, {0.001 - 0.00005, false}, {0.001 + 0.0002, true}};
  // Fixes the clock, so that the stamp of a real change can be checked as exactly 5000.
  JkTimeTestSet(5000);
  for (const Case& c : cases) {
    const double before = Rec(part)->tolPoint;
    // Read again in each pass, since the same part goes through the three cases.
    const int touches = Touches(part);
    const int changes = Rec(part)->nChanges;
    int32_t code = 10;
    double v = c.value;
    ASSERT_EQ(Var(this, part, &code, &v), 0);
    if (!c.changes) {
      EXPECT_EQ(Rec(part)->tolPoint, before);
      EXPECT_EQ(Touches(part), touches);
      EXPECT_EQ(Rec(part)->nChanges, changes);
      EXPECT_EQ(Rec(part)->timeModified, 300);
    } else {
      EXPECT_EQ(Rec(part)->tolPoint, c.value);
      EXPECT_EQ(Touches(part), touches + 1);
      EXPECT_EQ(Rec(part)->nChanges, changes + 1);
      EXPECT_EQ(Rec(part)->timeModified, 5000);
      EXPECT_EQ(Rec(part)->timeMark2, 200);
    }
  }
  // Ends the fixed time, which would otherwise hold for the tests that follow.
  JkTimeTestSet(0);
}

TEST_F(PartMsgTest, TimeStampCodesKeepTheOrderOfTheStamps) {
  JsCdPart p = Blank();
  const int part = AddPart(p);
  int32_t code = 315;
  int32_t t = 250;  // older than time_mark2 (200)? no: newer, mark 2 stays
  ASSERT_EQ(Var(this, part, &code, &t), 0);
  EXPECT_EQ(Rec(part)->timeModified, 250);
  EXPECT_EQ(Rec(part)->timeMark2, 200);
  t = 150;  // older than mark 2: mark 2 moves below it
  ASSERT_EQ(Var(this, part, &code, &t), 0);
  EXPECT_EQ(Rec(part)->timeModified, 150);
  EXPECT_EQ(Rec(part)->timeMark2, 149);
  code = 35;
  // The rule also works the other way round: writing mark 2 as 700 moves the modification time
  // from 150 to 699, one below it, so the two stamps still differ.
  t = 700;
  ASSERT_EQ(Var(this, part, &code, &t), 0);
  EXPECT_EQ(Rec(part)->timeMark2, 700);
  EXPECT_EQ(Rec(part)->timeModified, 699);
}

TEST_F(PartMsgTest, ModificationBitsAreSetAndClearedByCode) {
  const int part = AddPart(Blank());
  struct Step {
    int code;
    uint8_t value;
    uint8_t bits;
  };
  // Code 47 stands for bit value 1 and code 343 for bit value 2, on one part throughout: 1, then
  // 3, then 2, then 0. Clearing a bit that is already clear leaves 0.
  const Step steps[] = {{47, 1, 1}, {343, 1, 3}, {47, 0, 2}, {343, 0, 0}, {343, 0, 0}};
  for (const Step& s : steps) {
    int32_t code = s.code;
    uint8_t v = s.value;
    ASSERT_EQ(Var(this, part, &code, &v), 0);
    EXPECT_EQ(Rec(part)->modBits, s.bits) << s.code << " " << int(s.value);
    code = -s.code;
    uint8_t back = 9;
    ASSERT_EQ(Var(this, part, &code, &back), 0);
    // The read gives 0 or 1 and not the mask, so code 343 answers 1 although its bit has the value
    // 2.
    EXPECT_EQ(back, s.value);
  }
}

TEST_F(PartMsgTest, Setting275IsWrittenWithoutTouchingThePart) {
  const int part = AddPart(Blank());
  const int before = Touches(part);
  int32_t code = 275;
  int32_t v = 12;
  ASSERT_EQ(Var(this, part, &code, &v), 0);
  EXPECT_EQ(Rec(part)->setting275, 12);
  // The value is stored but the record does not count as changed, in contrast to the index and
  // tolerance codes.
  EXPECT_EQ(Touches(part), before);
}

TEST_F(PartMsgTest, AReplacedIndexDeletesItsOldObjectButAnEqualOneChangesNothing) {
  struct Case {
    int code;
    size_t offset;
  };
  // The field offset goes with each code, so one loop can plant the old index and check the new
  // one without naming the field.
  const Case cases[] = {{56, offsetof(JsCdPart, idxHistObjs)},
                        {59, offsetof(JsCdPart, idxBrep)},
                        {115, offsetof(JsCdPart, idxAssy2)},
                        {233, offsetof(JsCdPart, idxExplicitBrep)},
                        {361, offsetof(JsCdPart, idxAssyOwnAt)}};
  for (const Case& c : cases) {
    const int old = AddRecv(0, 1);
    JsCdPart p = Blank();
    // Puts the old object into the field before the part is added, so the part owns it from the
    // start and no setting message has been sent yet.
    std::memcpy(reinterpret_cast<uint8_t*>(&p) + c.offset, &old, sizeof old);
    const int part = AddPart(p);
    const int before = Touches(part);
    int32_t code = c.code;
    // Writing the index already stored must stop before the deletion. Otherwise the part would
    // keep the index of an object that was just removed.
    int32_t same = old;
    ASSERT_EQ(Var(this, part, &code, &same), 0) << c.code;
    EXPECT_NE(Head(old), nullptr) << c.code;
    EXPECT_EQ(Touches(part), before) << c.code;
    EXPECT_EQ(At<int32_t>(Rec(part), static_cast<int>(c.offset)), old) << c.code;
    const int next = AddRecv(0, 1);
    int32_t other = next;
    ASSERT_EQ(Var(this, part, &code, &other), 0) << c.code;
    // The old object is deleted by the replacement itself; the caller does not have to do it.
    EXPECT_EQ(Head(old), nullptr) << c.code;
    EXPECT_NE(Head(next), nullptr) << c.code;
    EXPECT_EQ(At<int32_t>(Rec(part), static_cast<int>(c.offset)), next) << c.code;
    EXPECT_EQ(Touches(part), before + 1) << c.code;
  }
}

TEST_F(PartMsgTest, SettingsFailOnAnObjectThatIsNoPart) {
  const int recv = AddRecv(0, 1);
  JsObjHandle h{recv, nullptr, 0};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodVar);
  int32_t code = 17;
  uint8_t v = 1;
  m.arg1 = reinterpret_cast<uintptr_t>(&code);
  m.arg2 = reinterpret_cast<uintptr_t>(&v);
  // The handler is called directly, because a message sent through the object manager is routed by
  // the object's class and would not bring a receiver here.
  EXPECT_EQ(CdPartSetting(&h, &m), 1);
  EXPECT_EQ(CdPartSetting(&h, nullptr), 1);
  // Even on a real part the handler refuses a message without a code pointer, since there is
  // nothing to look up and nowhere to report an unknown code.
  m.arg1 = 0;
  const int part = AddPart(Blank());
  JsObjHandle ph{part, nullptr, 0};
  EXPECT_EQ(CdPartSetting(&ph, &m), 1);
}

// ---- time stamps and boxes --------------------------------------------------

// A part with a default state whose brep answers message 73 with [x0, x1].
struct BoxPart {
  int part, state, brep;
};
// The brep hangs on the state and not on the part, so a box asked of the part has to go through
// its default state. The indices are filled in afterwards because they exist only once the objects
// are added.
BoxPart MakeBoxPart(PartMsgTest* t, double x0, double x1, int dataLevel) {
  JsCdPart p = PartMsgTest::Blank();
  p.dataLevel = static_cast<uint8_t>(dataLevel);
  BoxPart b{};
  b.part = t->AddPart(p);
  b.state = t->AddState(b.part, 0);
  b.brep = t->AddRecv(x0, x1);
  static_cast<JsCdPart*>(t->Head(b.part)->record)->idxDefaultState = b.state;
  static_cast<JsCdPart*>(t->Head(b.state)->record)->idxBrep = b.brep;
  return b;
}

// The pointers decide what happens: a given box is stored, an output box is filled. The flag
// forces a new calculation, and a null kind leaves the kind unspecified.
int BoxMsg(PartMsgTest* t, int idx, double* out, const double* given = nullptr, uint8_t recompute = 0,
           const int32_t* kind = nullptr) {
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodLimits);
  m.arg1 = reinterpret_cast<uintptr_t>(given);
  m.arg2 = reinterpret_cast<uintptr_t>(out);
  m.arg3 = reinterpret_cast<uintptr_t>(kind);
  m.flag = recompute;
  return t->Send(idx, &m);
}

TEST_F(PartMsgTest, AChangeNoticeInvalidatesTheStateBoxSoTheNextBoxRecomputes) {
  BoxPart b = MakeBoxPart(this, -2.0, 3.0, 28);
  // The stored range 10 to 11 is far from the brep's -2 to 3, so the result shows at once which of
  // the two was used.
  Rec(b.state)->box[0] = 10.0;
  Rec(b.state)->box[1] = 11.0;
  double out[6] = {};
  ASSERT_EQ(BoxMsg(this, b.part, out), 0);
  EXPECT_EQ(out[0], 10.0);  // the stored box while valid
  EXPECT_EQ(RecvAt(b.brep)->calls, 0);
  JkTimeTestSet(9000);
  const int partTouches = Touches(b.part);
  const int stateTouches = Touches(b.state);
  JsObjMsg m;
  // Sent without a value, this message is the change notice; with a value in arg1 it becomes a
  // question about the modification time.
  JsObjMsgInit(&m, kOmMethodLastMod);
  ASSERT_EQ(Send(b.part, &m), 0);
  JkTimeTestSet(0);
  // A lower limit of 1e20 above an upper limit of -1e20 is an empty box, and this is how the state
  // records that it has no valid box.
  EXPECT_EQ(Rec(b.state)->box[0], 1e20);
  EXPECT_EQ(Rec(b.state)->box[1], -1e20);
  EXPECT_EQ(Touches(b.part), partTouches + 1);
  EXPECT_EQ(Touches(b.state), stateTouches + 1);
  EXPECT_EQ(Rec(b.part)->timeModified, 9000);
  EXPECT_EQ(Rec(b.part)->nChanges, 1);
  ASSERT_EQ(BoxMsg(this, b.part, out), 0);
  EXPECT_EQ(RecvAt(b.brep)->calls, 1);
  EXPECT_EQ(out[0], -2.0);
  EXPECT_EQ(out[1], 3.0);
  EXPECT_EQ(Rec(b.state)->box[0], -2.0);  // stored again
  EXPECT_EQ(Rec(b.state)->box[1], 3.0);
}

TEST_F(PartMsgTest, TheStoredBoxIsTrustedFromDataLevelSeven) {
  struct Case {
    int level;
    uint8_t recompute;
    int32_t kind;
    double want;
  };
  // Level 6 recomputes and gets -2, while 7 and 28 take the stored 10. Even at level 28 the stored
  // box is passed over when the flag asks for a new one or when the kind is 2.
  const Case cases[] = {{6, 0, 0, -2.0}, {7, 0, 0, 10.0}, {28, 0, 0, 10.0}, {28, 1, 0, -2.0}, {28, 0, 2, -2.0}};
  for (const Case& c : cases) {
    BoxPart b = MakeBoxPart(this, -2.0, 3.0, c.level);
    Rec(b.state)->box[0] = 10.0;
    Rec(b.state)->box[1] = 11.0;
    double out[6] = {};
    ASSERT_EQ(BoxMsg(this, b.part, out, nullptr, c.recompute, &c.kind), 0);
    EXPECT_EQ(out[0], c.want) << c.level << " " << int(c.recompute) << " " << c.kind;
  }
}

TEST_F(PartMsgTest, AGivenBoxIsWrittenIntoTheStateWithBothTouched) {
  BoxPart b = MakeBoxPart(this, -2.0, 3.0, 28);
  const double given[6] = {1, 2, 3, 4, 5, 6};
  const int pt = Touches(b.part), st = Touches(b.state);
  // No output box is passed, so the message only stores.
  ASSERT_EQ(BoxMsg(this, b.part, nullptr, given), 0);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Rec(b.state)->box[k], given[k]);
  // The part's own box stays empty. The box belongs to the current state, yet the part is touched
  // along with it.
  EXPECT_EQ(Rec(b.part)->box[0], 1e20);
  EXPECT_EQ(Touches(b.part), pt + 1);
  EXPECT_EQ(Touches(b.state), st + 1);
}

TEST_F(PartMsgTest, TheBoxTraversalPassesTheConfigurationOfTheState) {
  BoxPart b = MakeBoxPart(this, -2.0, 3.0, 28);
  const int s1 = AddState(b.part, 1);
  const int brep1 = AddRecv(5.0, 6.0);
  Rec(s1)->idxBrep = brep1;
  struct Case {
    int target;
    int active;
    int recv;
    int32_t wantEnd;
  };
  // The part itself and the active state pass -1. Any other state passes its own number: 1 for s1
  // while nothing is active, and 0 for the default state while s1 is active.
  const Case cases[] = {{b.part, -1, b.brep, -1}, {s1, -1, brep1, 1}, {s1, s1, brep1, -1}, {b.state, s1, b.brep, 0}};
  for (const Case& c : cases) {
    Rec(b.part)->idxActiveState = c.active;
    double box[6];
    // Emptied for each pass, since the traversal extends the box it is given and would otherwise
    // start from the previous result.
    JkBndBoxInit(3, box);
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodBox);
    m.arg1 = reinterpret_cast<uintptr_t>(box);
    // A value no state uses. Finding it again after the send shows that the configuration number
    // did not stay in the caller's message.
    m.end = 42;
    ASSERT_EQ(Send(c.target, &m), 0);
    EXPECT_EQ(RecvAt(c.recv)->lastEnd, c.wantEnd) << c.target << " " << c.active;
    EXPECT_EQ(m.end, 42);
  }
}

TEST_F(PartMsgTest, TheModifiedQuestionComparesWithEitherMark) {
  struct Case {
    int32_t modified, mark1, mark2;
    uint8_t bits, flag;
    int32_t want;
  };
  // Flag 1 compares with mark 2 and flag 0 with mark 1, so a time of 150 between the marks 100 and
  // 200 answers 0 and 1. A modification bit answers 1 whatever the times are. A time equal to mark
  // 1 counts as modified.
  const Case cases[] = {{300, 100, 200, 0, 1, 1}, {150, 100, 200, 0, 1, 0}, {150, 100, 200, 1, 1, 1},
                        {150, 100, 200, 0, 0, 1}, {50, 100, 200, 0, 0, 0},  {100, 100, 200, 0, 0, 1}};
  for (const Case& c : cases) {
    JsCdPart p = Blank();
    p.timeModified = c.modified;
    p.timeMark1 = c.mark1;
    p.timeMark2 = c.mark2;
    p.modBits = c.bits;
    const int part = AddPart(p);
    int32_t out = -1;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodIsMod);
    m.arg1 = reinterpret_cast<uintptr_t>(&out);
    m.flag = c.flag;
    ASSERT_EQ(Send(part, &m), 0);
    EXPECT_EQ(out, c.want) << c.modified << " " << int(c.flag);
  }
}

TEST_F(PartMsgTest, TheMarksNeverLeaveTheStampsEqual) {
  const int part = AddPart(Blank());
  JkTimeTestSet(1000);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodStartMod);
  // Mark 1 takes the clock's 1000, and the other two stamps stay because they differ from it
  // already.
  ASSERT_EQ(Send(part, &m), 0);
  EXPECT_EQ(Rec(part)->timeMark1, 1000);
  EXPECT_EQ(Rec(part)->timeModified, 300);
  EXPECT_EQ(Rec(part)->timeMark2, 200);
  // Sets up the collision: both stamps now equal the time that is about to become mark 1, so each
  // of them has to step back to 999.
  Rec(part)->timeModified = 1000;
  Rec(part)->timeMark2 = 1000;
  ASSERT_EQ(Send(part, &m), 0);
  EXPECT_EQ(Rec(part)->timeModified, 999);
  EXPECT_EQ(Rec(part)->timeMark2, 999);
  // This message stamps mark 2 instead. The modification time is at 999 already, so it needs no
  // further step.
  JsObjMsgInit(&m, kOmMethodLastRegen);
  ASSERT_EQ(Send(part, &m), 0);
  EXPECT_EQ(Rec(part)->timeMark2, 1000);
  EXPECT_EQ(Rec(part)->timeModified, 999);
  int32_t q = 0;
  // With the flag and a pointer in arg1 the message answers mark 2.
  m.flag = 1;
  m.arg1 = reinterpret_cast<uintptr_t>(&q);
  ASSERT_EQ(Send(part, &m), 0);
  EXPECT_EQ(q, 1000);
  JkTimeTestSet(0);
}

TEST_F(PartMsgTest, MessageFiftyTwoWithAValue) {
  JsCdPart p = Blank();
  const int recv = AddRecv(0, 1);
  p.compGrpMode = 0;
  p.idxHist = recv;
  const int part = AddPart(p);
  int32_t v = 0;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodLastMod);
  m.arg1 = reinterpret_cast<uintptr_t>(&v);
  ASSERT_EQ(Send(part, &m), 0);
  // Without the flag the part gives its own modification time and does not ask its contents.
  EXPECT_EQ(v, 300);
  EXPECT_EQ(RecvAt(recv)->calls, 0);
  // With the flag the contents are asked as well and the value works as a running maximum: 250
  // rises to the part's 300, while the later 400 stays.
  v = 250;
  m.flag = 1;
  ASSERT_EQ(Send(part, &m), 0);
  EXPECT_EQ(v, 300);
  EXPECT_EQ(RecvAt(recv)->calls, 1);
  v = 400;
  ASSERT_EQ(Send(part, &m), 0);
  EXPECT_EQ(v, 400);
}

}  // namespace
}  // namespace part_msg_test

namespace part_msg_test {
namespace {

// ---- what a failure leaves -----------------------------------------------------

TEST_F(PartMsgTest, AFailedIndexReplacementLeavesTheIndexAndItsObject) {
  bool done = false;
  int failures = 0;
  // Fails the first allocation, then the second and so on, until n is past the last one the
  // replacement makes and it succeeds. The limit of 60 ends the walk if that never happens, and
  // the check on done then reports it.
  for (long n = 1; n < 60 && !done; ++n) {
    // Each pass starts with new objects and a new part, so nothing left by a failed pass can
    // influence the next one.
    const int old = AddRecv(0, 1);
    const int next = AddRecv(0, 1);
    JsCdPart p = Blank();
    p.idxBrep = old;
    const int part = AddPart(p);
    int32_t code = 59;
    int32_t v = next;
    doc->undoOn = 1;
    JkMemTestFailAt(n);
    const int st = Var(this, part, &code, &v);
    // Switched off straight after the send, so that the checks and the set-up of the next pass do
    // not run into the planned failure.
    JkMemTestFailAt(0);
    doc->undoOn = 0;
    if (st == 0) {
      EXPECT_EQ(Rec(part)->idxBrep, next);
      EXPECT_EQ(Head(old), nullptr);
      done = true;
    } else {
      ++failures;
      // Index and object are checked together, because either one alone could hide damage: a kept
      // index with a deleted object, or a changed index with the old object left without an owner.
      EXPECT_EQ(Rec(part)->idxBrep, old) << n;
      EXPECT_NE(Head(old), nullptr) << n;
    }
  }
  EXPECT_TRUE(done);
  EXPECT_GE(failures, 1);  // the walk met a failing allocation
}

TEST_F(PartMsgTest, AFailedChangeNoticeLeavesTheStampsAndTheBox) {
  bool done = false;
  int failures = 0;
  for (long n = 1; n < 60 && !done; ++n) {
    BoxPart b = MakeBoxPart(this, 0.0, 1.0, 28);
    // A valid stored box, so that an invalidation carried out before the failure would be visible.
    Rec(b.state)->box[0] = 2.0;
    Rec(b.state)->box[1] = 3.0;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodLastMod);
    doc->undoOn = 1;
    JkMemTestFailAt(n);
    const int st = Send(b.part, &m);
    JkMemTestFailAt(0);
    doc->undoOn = 0;
    if (st == 0) {
      EXPECT_EQ(Rec(b.state)->box[0], 1e20);
      // Exactly one change on a part made in this pass, so the successful notice was counted once.
      EXPECT_EQ(Rec(b.part)->nChanges, 1);
      done = true;
    } else {
      ++failures;
      // A failed notice must not be half done. An emptied box beside unchanged stamps would mean a
      // change that the modification time and the counter do not show.
      EXPECT_EQ(Rec(b.state)->box[0], 2.0) << n;
      EXPECT_EQ(Rec(b.part)->nChanges, 0) << n;
      EXPECT_EQ(Rec(b.part)->timeModified, 300) << n;
    }
  }
  EXPECT_TRUE(done);
  EXPECT_GE(failures, 1);  // the walk met a failing allocation
}

}  // namespace
}  // namespace part_msg_test
