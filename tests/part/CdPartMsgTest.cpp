// The part's message handlers through the object manager: settings by code,
// time stamps and boxes, the network pass, the pick-path traversal, the
// record upkeep and the small answers.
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
#include "part/CdBrepSlots.h"
#include "part/CdFace.h"
#include "part/CdLoop.h"
#include "part/CdPedge.h"

namespace part_msg_test {
namespace {

// Message 27 with the code and value.
int Var(PartMsgTest* t, int idx, int32_t* code, void* value) {
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodVar);
  // The code goes by address because the handler writes to it: a code it does not know comes back
  // as 0. A positive code writes the value, the same code negated reads it.
  m.arg1 = reinterpret_cast<uintptr_t>(code);
  m.arg2 = reinterpret_cast<uintptr_t>(value);
  return t->Send(idx, &m);
}

// ---- message 27 ------------------------------------------------------------

TEST_F(PartMsgTest, IndexSettingsOfAStateLiveInTheCurrentState) {
  JsCdPart p = Blank();
  const int part = AddPart(p);
  const int state = AddState(part, 0);
  Rec(part)->idxDefaultState = state;
  struct Case {
    int code;
    size_t offset;
    bool inState;
  };
  // The flag tells which record takes the write: the default state for codes 67, 164 and 178, the
  // part itself for the others, even though the message goes to the part in both cases.
  const Case cases[] = {
      {67, offsetof(JsCdPart, idxHistDims), true},  {164, offsetof(JsCdPart, idxHoles), true},
      {178, offsetof(JsCdPart, idxHistFtrs), true}, {85, offsetof(JsCdPart, idxHist), false},
      {42, offsetof(JsCdPart, idxRefs), false},     {501, offsetof(JsCdPart, idxExtra), false},
      {118, offsetof(JsCdPart, idxEqns), false},    {351, offsetof(JsCdPart, idxAssy), false},
  };
  for (const Case& c : cases) {
    int32_t code = c.code;
    // Adding the code makes the values distinct, such as 4067 for code 67 and 4164 for code 164,
    // so a value that lands in another code's field is noticed on reading back.
    int32_t v = 4000 + c.code;
    const int other = c.inState ? part : state;
    // The same field exists in both records, so the one that must not be written is remembered and
    // compared after the write.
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
  // Code -2 answers with a double, so it needs its own buffer; the int32_t used in the loop below
  // would be too small for it.
  double one = 0.0;
  int32_t code = -2;
  ASSERT_EQ(Var(this, part, &code, &one), 0);
  EXPECT_EQ(one, 1.0);
  struct Case {
    int code;
    int32_t want;
  };
  // The answers 77 and 55 are the idxVisu and idxViews stored above. The start value -5 is none of
  // the wanted answers, so a code that writes nothing is noticed.
  for (const Case c : {Case{-41, 0}, Case{-113, 1}, Case{-386, 77}, Case{-53, 55}, Case{-70, 1}}) {
    int32_t v = -5;
    code = c.code;
    ASSERT_EQ(Var(this, part, &code, &v), 0) << c.code;
    EXPECT_EQ(v, c.want) << c.code;
    // A known code is left as the caller passed it, which is how a caller tells it from an unknown
    // one.
    EXPECT_EQ(code, c.code);
  }
  // A write of a read-only code is an unknown code.
  const int before = Touches(part);
  int32_t v = 9;
  code = 386;
  // The status is 0 although nothing was written; the refusal shows in the code cleared to 0, with
  // the field and the touch count unchanged.
  ASSERT_EQ(Var(this, part, &code, &v), 0);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(Rec(part)->idxVisu, 77);
  EXPECT_EQ(Touches(part), before);
}

// Since the status is 0 here as well, a caller has to look at the code to learn whether the
// setting exists. Both directions are tried, and the value must stay 5 even for the negative
// codes, which would otherwise fill it.
TEST_F(PartMsgTest, UnknownCodeIsClearedWithStatusZero) {
  const int part = AddPart(Blank());
  for (int c : {9999, -9999, 1, -3}) {
    int32_t code = c;
    int32_t v = 5;
    EXPECT_EQ(Var(this, part, &code, &v), 0) << c;
    EXPECT_EQ(code, 0) << c;
    EXPECT_EQ(v, 5) << c;
  }
}

// A new tolerance counts as a change when it differs from the stored one by more than 0.0001. From
// 0.001, a step of 0.00005 up or down is ignored, while 0.0012 is stored. The three cases share
// one part, and the third still compares with 0.001 because the first two left it alone.
TEST_F(PartMsgTest, ToleranceChangesOnlyBeyondATenThousandth) {
  JsCdPart p = Blank();
  p.tolPoint = 0.001;
  const int part = AddPart(p);
  struct Case {
    double value;
    bool changes;
  };
  const Case cases[] = {{0.001 + 0.00005, false}, {0.001 - 0.00005, false}, {0.001 + 0.0002, true}};
  // The test clock is held at 5000 so the new modification stamp can be compared exactly; it is
  // set back to 0 at the end because it outlives this test.
  JkTimeTestSet(5000);
  for (const Case& c : cases) {
    const double before = Rec(part)->tolPoint;
    const int touches = Touches(part);
    const int changes = Rec(part)->nChanges;
    int32_t code = 10;
    double v = c.value;
    ASSERT_EQ(Var(this, part, &code, &v), 0);
    if (!c.changes) {
      EXPECT_EQ(Rec(part)->tolPoint, before);
      EXPECT_EQ(Touches(part), touches);
      EXPECT_EQ(Rec(part)->nChanges, changes);
      // 300 and 200 are the modification stamp and mark 2 that a blank part starts with. An
      // ignored value must not renew the stamp, or the part would look modified.
      EXPECT_EQ(Rec(part)->timeModified, 300);
    } else {
      EXPECT_EQ(Rec(part)->tolPoint, c.value);
      EXPECT_EQ(Touches(part), touches + 1);
      EXPECT_EQ(Rec(part)->nChanges, changes + 1);
      EXPECT_EQ(Rec(part)->timeModified, 5000);
      // The change moves the modification stamp past mark 2 but leaves the mark itself, and that
      // gap is what marks the part as modified since.
      EXPECT_EQ(Rec(part)->timeMark2, 200);
    }
  }
  JkTimeTestSet(0);
}

// Code 315 writes the modification stamp and code 35 writes mark 2. The stamp being written wins,
// and the other one gives way by one tick where needed so that the two do not end up equal.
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
  // Written as 700, mark 2 puts the modification stamp at 699, one tick below it, and not back at
  // the 150 it held before.
  code = 35;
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
  // Code 47 governs the bit of value 1 and code 343 the bit of value 2. The steps build on each
  // other: 1, then 3 with both set, then 2 when the first is cleared, then 0. The last step clears
  // a bit that is clear already and must change nothing.
  const Step steps[] = {{47, 1, 1}, {343, 1, 3}, {47, 0, 2}, {343, 0, 0}, {343, 0, 0}};
  for (const Step& s : steps) {
    int32_t code = s.code;
    uint8_t v = s.value;
    ASSERT_EQ(Var(this, part, &code, &v), 0);
    EXPECT_EQ(Rec(part)->modBits, s.bits) << s.code << " " << int(s.value);
    code = -s.code;
    // The start value 9 is neither 0 nor 1, so a read that leaves the byte alone cannot pass for a
    // cleared bit.
    uint8_t back = 9;
    ASSERT_EQ(Var(this, part, &code, &back), 0);
    EXPECT_EQ(back, s.value);
  }
}

// This setting departs from the rule seen with the tolerance and the indices, where a changed
// value also raises the part's touch count.
TEST_F(PartMsgTest, Setting275IsWrittenWithoutTouchingThePart) {
  const int part = AddPart(Blank());
  const int before = Touches(part);
  int32_t code = 275;
  int32_t v = 12;
  ASSERT_EQ(Var(this, part, &code, &v), 0);
  EXPECT_EQ(Rec(part)->setting275, 12);
  EXPECT_EQ(Touches(part), before);
}

// The part owns what these fields name, so a new index deletes the old object. Equality has to be
// tested before that: writing the same index again would otherwise delete the very object the
// field goes on naming.
TEST_F(PartMsgTest, AReplacedIndexDeletesItsOldObjectButAnEqualOneChangesNothing) {
  struct Case {
    int code;
    size_t offset;
  };
  const Case cases[] = {{56, offsetof(JsCdPart, idxHistObjs)},
                        {59, offsetof(JsCdPart, idxBrep)},
                        {115, offsetof(JsCdPart, idxAssy2)},
                        {233, offsetof(JsCdPart, idxExplicitBrep)},
                        {361, offsetof(JsCdPart, idxAssyOwnAt)}};
  for (const Case& c : cases) {
    const int old = AddRecv(0, 1);
    JsCdPart p = Blank();
    // The field is reached through its offset so that one loop serves all the codes; copying the
    // bytes avoids a typed pointer into the middle of the record.
    std::memcpy(reinterpret_cast<uint8_t*>(&p) + c.offset, &old, sizeof old);
    const int part = AddPart(p);
    const int before = Touches(part);
    int32_t code = c.code;
    int32_t same = old;
    ASSERT_EQ(Var(this, part, &code, &same), 0) << c.code;
    // Head answers null for an index whose object is gone, so a non-null result means that the old
    // object was spared.
    EXPECT_NE(Head(old), nullptr) << c.code;
    EXPECT_EQ(Touches(part), before) << c.code;
    EXPECT_EQ(At<int32_t>(Rec(part), static_cast<int>(c.offset)), old) << c.code;
    const int next = AddRecv(0, 1);
    int32_t other = next;
    ASSERT_EQ(Var(this, part, &code, &other), 0) << c.code;
    EXPECT_EQ(Head(old), nullptr) << c.code;
    EXPECT_NE(Head(next), nullptr) << c.code;
    EXPECT_EQ(At<int32_t>(Rec(part), static_cast<int>(c.offset)), next) << c.code;
    // The touch count rises by one in all: the equal write before added nothing, and the deletion
    // of the old object adds none to the part.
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
  // The handler is called directly because a message sent to this object would be dispatched by
  // its class and reach the receiver's own handler. The handler has to check the class itself
  // before it treats the record as a part.
  EXPECT_EQ(CdPartSetting(&h, &m), 1);
  EXPECT_EQ(CdPartSetting(&h, nullptr), 1);
  // With the code's address null the request fails on a proper part too, so the status 1 below
  // comes from the message and not from the object's class.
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
// The part is added first because the state needs its index as owner. The links downwards, from
// part to default state and from state to brep, can be written once those objects exist and have
// indices.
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

// A null given box makes the message a question answered into out; a non-null one is stored
// instead, and out may then be null. Recompute and kind can each make the handler pass over the
// stored box.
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
  // The stored x range of 10 to 11 differs from the brep's -2 to 3, so each answer shows which
  // source it came from.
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
  JsObjMsgInit(&m, kOmMethodLastMod);
  ASSERT_EQ(Send(b.part, &m), 0);
  JkTimeTestSet(0);
  // A minimum of 1e20 above a maximum of -1e20 is an inverted, empty box. It serves as the mark
  // for no valid box, so no separate flag has to be kept in step.
  EXPECT_EQ(Rec(b.state)->box[0], 1e20);
  EXPECT_EQ(Rec(b.state)->box[1], -1e20);
  EXPECT_EQ(Touches(b.part), partTouches + 1);
  EXPECT_EQ(Touches(b.state), stateTouches + 1);
  EXPECT_EQ(Rec(b.part)->timeModified, 9000);
  EXPECT_EQ(Rec(b.part)->nChanges, 1);
  ASSERT_EQ(BoxMsg(this, b.part, out), 0);
  // The count goes from 0 to 1: the brep is asked once the stored box is invalid, and was not
  // asked while it was valid.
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
  // Level 6 recomputes and level 7 already answers from the stored box, which fixes the limit
  // between them. At level 28 either the recompute flag or kind 2 is enough to get -2 from the
  // brep instead of the stored 10.
  const Case cases[] = {{6, 0, 0, -2.0}, {7, 0, 0, 10.0}, {28, 0, 0, 10.0}, {28, 1, 0, -2.0}, {28, 0, 2, -2.0}};
  for (const Case& c : cases) {
    // Each case needs its own part because a recomputed box is stored in the state and would
    // change the starting point of the next case.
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
  ASSERT_EQ(BoxMsg(this, b.part, nullptr, given), 0);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Rec(b.state)->box[k], given[k]);
  // The box belongs to the state. The part's own box stays inverted although the message was sent
  // to the part and the part is touched as well.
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
  // The receiver sees -1 when the part itself is asked or when the asked state is the active one.
  // Otherwise it sees the state's configuration number: 1 for s1 with no active state, and 0 for
  // the default state while s1 is active.
  const Case cases[] = {{b.part, -1, b.brep, -1}, {s1, -1, brep1, 1}, {s1, s1, brep1, -1}, {b.state, s1, b.brep, 0}};
  for (const Case& c : cases) {
    Rec(b.part)->idxActiveState = c.active;
    double box[6];
    JkBndBoxInit(3, box);
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodBox);
    m.arg1 = reinterpret_cast<uintptr_t>(box);
    // The handler uses end to pass the configuration down, so it has to put the caller's value
    // back. 42 is none of the values passed down and shows whether it did.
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
  // With flag 1 the stamp is compared with mark 2: 300 lies past 200 and answers 1, 150 answers 0
  // unless a modification bit is set. With flag 0 mark 1 counts: 150 answers 1, 50 answers 0, and
  // 100 equal to the mark still counts as modified.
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

// Each mark message stores the current time, and a stamp that would coincide with it is moved back
// one tick. Equal stamps would leave open whether the change came before or after the mark.
TEST_F(PartMsgTest, TheMarksNeverLeaveTheStampsEqual) {
  const int part = AddPart(Blank());
  JkTimeTestSet(1000);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodStartMod);
  ASSERT_EQ(Send(part, &m), 0);
  EXPECT_EQ(Rec(part)->timeMark1, 1000);
  EXPECT_EQ(Rec(part)->timeModified, 300);
  EXPECT_EQ(Rec(part)->timeMark2, 200);
  // Both stamps are set to the time about to be marked, which forces the tie: they have to give
  // way to 999 while the new mark keeps 1000.
  Rec(part)->timeModified = 1000;
  Rec(part)->timeMark2 = 1000;
  ASSERT_EQ(Send(part, &m), 0);
  EXPECT_EQ(Rec(part)->timeModified, 999);
  EXPECT_EQ(Rec(part)->timeMark2, 999);
  JsObjMsgInit(&m, kOmMethodLastRegen);
  ASSERT_EQ(Send(part, &m), 0);
  EXPECT_EQ(Rec(part)->timeMark2, 1000);
  // Mark 2 moves up to 1000 and the modification stamp needs no correction this time, as it
  // already lies at 999.
  EXPECT_EQ(Rec(part)->timeModified, 999);
  int32_t q = 0;
  // The same message turns from setting mark 2 into a question about it once the flag and an
  // address for the answer are given. The clock still stands at 1000, so the answer also matches
  // the stored mark.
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
  // An address in arg1 turns the change notice into a question for the modification stamp. Without
  // the flag the part answers from its own record and its history is not asked.
  m.arg1 = reinterpret_cast<uintptr_t>(&v);
  ASSERT_EQ(Send(part, &m), 0);
  EXPECT_EQ(v, 300);
  EXPECT_EQ(RecvAt(recv)->calls, 0);
  // With the flag the value is a running maximum that also takes in the history. The part's 300
  // replaces 250, while 400 below is later than anything found and stays.
  v = 250;
  m.flag = 1;
  ASSERT_EQ(Send(part, &m), 0);
  EXPECT_EQ(v, 300);
  EXPECT_EQ(RecvAt(recv)->calls, 1);
  v = 400;
  ASSERT_EQ(Send(part, &m), 0);
  EXPECT_EQ(v, 400);
}

// ---- message 5 ----------------------------------------------------------------

TEST_F(PartMsgTest, ANetMessageOnAStateFollowsItsConfiguration) {
  struct Case {
    bool active;
    int switchOff;
    int count;
    int32_t end;
  };
  // An inactive state is passed over when the switch is 1 and visited with its own number 1 when
  // it is 0. The active state is visited even with the switch at 1, and then end is -1.
  const Case cases[] = {{false, 1, 0, -99}, {false, 0, 1, 1}, {true, 1, 1, -1}};
  for (const Case& c : cases) {
    const int part = AddPart(Blank());
    const int s0 = AddState(part, 0);
    const int s1 = AddState(part, 1);
    const int recv = AddRecv(0, 1);
    Rec(part)->idxDefaultState = s0;
    Rec(part)->idxActiveState = c.active ? s1 : -1;
    // The receiver hangs under state 1 alone, so a visit proves that the message went into that
    // state's own contents.
    Rec(s1)->idxHistObjs = recv;
    JgCdPartInactiveStateOff = c.switchOff;
    // With -99 as the start value, an end of -1 can come from the callback alone and not from a
    // receiver that was missed.
    NetSeen seen{recv, -99, 0};
    gNetSeen = &seen;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg2 = reinterpret_cast<uintptr_t>(&NetSeenCb);
    EXPECT_EQ(OmNetMsgIdx(s1, &m), 0);
    gNetSeen = nullptr;
    JgCdPartInactiveStateOff = 0;
    EXPECT_EQ(seen.count, c.count) << c.active << " " << c.switchOff;
    EXPECT_EQ(seen.end, c.end) << c.active << " " << c.switchOff;
    // The configuration is put into the message for the walk and taken out again. In the second
    // case the callback saw 1, yet the caller still finds -1.
    EXPECT_EQ(m.end, -1);
  }
}

TEST_F(PartMsgTest, ANetMessageUnderTheDeepCorruptionCheckReachesOnlyTheBreps) {
  const int brep = AddRecv(0, 1);
  const int hist = AddRecv(0, 1);
  JsCdPart p = Blank();
  p.idxBrep = brep;
  p.idxHist = hist;
  const int part = AddPart(p);
  // Depth 0 is the ordinary walk, where brep and history are each met once. At depth 2 the history
  // is left out and the brep is still met.
  for (int depth : {0, 2}) {
    JgDbCorruptionCheck = depth;
    NetSeen a{brep, 0, 0}, b{hist, 0, 0};
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg2 = reinterpret_cast<uintptr_t>(&NetSeenCb);
    gNetSeen = &a;
    EXPECT_EQ(OmNetMsgIdx(part, &m), 0);
    // The callback records visits for the one object that gNetSeen points at, so the message is
    // sent a second time to watch the history.
    gNetSeen = &b;
    EXPECT_EQ(OmNetMsgIdx(part, &m), 0);
    gNetSeen = nullptr;
    // The depth is a global that steers every later walk, so it goes back to 0 before the results
    // are compared.
    JgDbCorruptionCheck = 0;
    EXPECT_EQ(a.count, 1) << depth;
    EXPECT_EQ(b.count, depth >= 2 ? 0 : 1) << depth;
  }
}

// ---- message 86 ----------------------------------------------------------------

struct PickLog {
  int pre = 0, post = 0;
  int preAnswer = 0;
  int depthAtPre = 0;
};
// The answer steers the traversal: 0 goes on, 1 stops it with that status, and -1 leaves out the
// contents but still leads to the post-order callback. The path depth is taken here because the
// part is on the path just while it is being visited.
int Pre(JsCdPartPickTrav* w, JsObjHandle*) {
  auto* log = static_cast<PickLog*>(w->user);
  ++log->pre;
  log->depthAtPre = w->path.count;
  return log->preAnswer;
}
int Post(JsCdPartPickTrav* w, JsObjHandle*) {
  ++static_cast<PickLog*>(w->user)->post;
  return 0;
}

// The walk data goes by address and is shared with both callbacks, so the caller can examine the
// path after the message has returned.
int Pick(PartMsgTest* t, int part, JsCdPartPickTrav* w) {
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodVisit);
  m.arg1 = reinterpret_cast<uintptr_t>(w);
  return t->Send(part, &m);
}

TEST_F(PartMsgTest, ThePickTraversalSkipsPartsThatAreNoRoot) {
  struct Case {
    uint8_t notRoot, first, second;
    int visits;
  };
  // The columns are notRoot, visitNotRoot and skipLinked. A root is visited with neither option
  // set; the values 1 and 2 need visitNotRoot. With skipLinked added, value 2 is left out again
  // while value 1 is still visited.
  const Case cases[] = {{0, 0, 0, 1}, {1, 0, 0, 0}, {1, 1, 0, 1}, {2, 1, 0, 1}, {2, 1, 1, 0}, {1, 1, 1, 1}};
  for (const Case& c : cases) {
    JsCdPart p = Blank();
    p.notRoot = c.notRoot;
    const int part = AddPart(p);
    PickLog log;
    JsCdPartPickTrav w{};
    w.visitNotRoot = c.first;
    w.skipLinked = c.second;
    w.pre = Pre;
    w.post = Post;
    w.user = &log;
    ASSERT_EQ(Pick(this, part, &w), 0);
    EXPECT_EQ(log.pre, c.visits) << int(c.notRoot) << int(c.first) << int(c.second);
    EXPECT_EQ(log.post, c.visits);
    // The path must be empty again whether or not the part was visited, since a caller goes on
    // with the same path for the next part.
    EXPECT_EQ(w.path.count, 0);
  }
}

TEST_F(PartMsgTest, ThePickTraversalPopsThePartOnEveryExit) {
  struct Case {
    int preAnswer;
    int recvAnswer;
    uint8_t descend;
    int status, recvCalls, post;
  };
  const Case cases[] = {
      {0, 0, 1, 0, 1, 1},   // a full visit
      {1, 0, 1, 1, 0, 0},   // the pre-order callback stops
      {-1, 0, 1, 0, 0, 1},  // no contents
      {0, 7, 1, 7, 1, 0},   // a receiver stops
      {0, 0, 0, 0, 0, 1},   // no descent asked
  };
  for (const Case& c : cases) {
    const int recv = AddRecv(0, 1, c.recvAnswer);
    JsCdPart p = Blank();
    p.idxHist = recv;
    const int part = AddPart(p);
    PickLog log;
    log.preAnswer = c.preAnswer;
    JsCdPartPickTrav w{};
    w.path.count = 1;
    // One entry stands on the path already, so the push and the pop have to work relative to the
    // existing depth and not from an empty path.
    w.path.ent[0] = -2;
    w.descend = c.descend;
    w.pre = Pre;
    w.post = Post;
    w.user = &log;
    // A receiver's answer stops the visit and comes back unchanged as the status, here 7. The
    // post-order callback is then left out, but the part must still come off the path.
    EXPECT_EQ(Pick(this, part, &w), c.status) << c.preAnswer << " " << c.recvAnswer;
    EXPECT_EQ(log.depthAtPre, 2);
    EXPECT_EQ(RecvAt(recv)->calls, c.recvCalls);
    EXPECT_EQ(log.post, c.post);
    EXPECT_EQ(w.path.count, 1);
    // Popping lowers the count and leaves the slot as it was. The part is therefore still readable
    // behind the end, which proves that it was pushed at depth 1.
    EXPECT_EQ(w.path.ent[1], part);
  }
}

TEST_F(PartMsgTest, AFullPickPathIsRefused) {
  const int part = AddPart(Blank());
  PickLog log;
  JsCdPartPickTrav w{};
  // With the count at its limit there is no room for the part. The request has to be refused
  // before the push and before the pre-order callback, leaving the count as it was.
  w.path.count = kJsPickPathMax;
  w.pre = Pre;
  w.user = &log;
  JkErrTestClear();
  EXPECT_EQ(Pick(this, part, &w), 1);
  EXPECT_EQ(log.pre, 0);
  EXPECT_EQ(w.path.count, kJsPickPathMax);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
}

// ---- record upkeep -----------------------------------------------------------

TEST_F(PartMsgTest, TheCheckRepairsAStoredNetworkLink) {
  JsCdPart p = Blank();
  p.idxNetLink = 5;
  // This index names no object, unlike the links the other tests build from real ones, and the
  // check is expected to reset it to -1.
  p.idxAttrib = 9999;
  const int part = AddPart(p);
  const int errors = JgDbObjErrCount;
  JkErrTestClear();
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodIdxCheck);
  EXPECT_EQ(Send(part, &m), 0);
  EXPECT_EQ(Rec(part)->idxNetLink, -1);
  EXPECT_EQ(Rec(part)->idxAttrib, -1);
  // Both repairs are counted as object errors while the message still answers 0, so a caller
  // learns of them through the counter and the log.
  EXPECT_EQ(JgDbObjErrCount, errors + 2);
  EXPECT_EQ(DbLoggedCount(kCdPartErrNetLink), 1);
}

TEST_F(PartMsgTest, UniqueIdsAreNumberedOnceAndNotForStates) {
  const int part = AddPart(Blank());
  const int state = AddState(part, 0);
  // The counter hands out numbers: the part takes id0 77 with seq 5 and the counter moves on to 6
  // for the next object. An object that already has a number uses up none.
  JsUid counter{77, 0, 5};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodUid);
  m.arg1 = reinterpret_cast<uintptr_t>(&counter);
  ASSERT_EQ(Send(part, &m), 0);
  EXPECT_EQ(Rec(part)->uid.id0, 77);
  EXPECT_EQ(Rec(part)->uid.seq, 5);
  EXPECT_EQ(counter.seq, 6);
  ASSERT_EQ(Send(part, &m), 0);  // numbered already
  EXPECT_EQ(counter.seq, 6);
  ASSERT_EQ(Send(state, &m), 0);
  // The state's id stays 0 and the counter does not move, although the same message numbered the
  // part.
  EXPECT_EQ(Rec(state)->uid.seq, 0);
  EXPECT_EQ(counter.seq, 6);
  JsUid out{};
  // With no counter in arg1 an address in arg2 asks for the stored id. With both null, further
  // down, the message clears the id to zero.
  m.arg1 = 0;
  m.arg2 = reinterpret_cast<uintptr_t>(&out);
  ASSERT_EQ(Send(part, &m), 0);
  EXPECT_EQ(out.id0, 77);
  EXPECT_EQ(out.seq, 5);
  m.arg2 = 0;
  ASSERT_EQ(Send(part, &m), 0);
  EXPECT_EQ(Rec(part)->uid.id0, 0);
  EXPECT_EQ(Rec(part)->uid.seq, 0);
}

TEST_F(PartMsgTest, TheNetworkLinkIsDroppedUnlessDrawing) {
  struct Case {
    bool inactive;
    int drawing;
    int32_t link;
    bool gone;
  };
  // Without drawing the index is reset and the linked object deleted; while drawing both are kept.
  // In the third case the flag 0x10 on the linked object spares it from deletion, but the part
  // still lets go of the index.
  for (const Case c : {Case{false, 0, -1, true}, Case{false, 1, 0, false}, Case{true, 0, -1, false}}) {
    const int link = AddRecv(0, 1);
    if (c.inactive) Head(link)->flags |= 0x10;
    JsCdPart p = Blank();
    p.idxNetLink = link;
    const int part = AddPart(p);
    JgCdPartDrawing = c.drawing;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodDelTemp);
    EXPECT_EQ(Send(part, &m), 0);
    JgCdPartDrawing = 0;
    // The table cannot know the index in advance, so a 0 in its link column stands for the link
    // being kept.
    EXPECT_EQ(Rec(part)->idxNetLink, c.link == 0 ? link : -1) << c.inactive << c.drawing;
    JsObjHandle lh{link, nullptr, 0};
    // A handle that can no longer be updated means that the object is gone, which tells a deleted
    // link from one the part merely stopped naming.
    EXPECT_EQ(OmUpdHandle(&lh) != 0, c.gone) << c.inactive << c.drawing;
  }
}

// ---- small answers ---------------------------------------------------------

TEST_F(PartMsgTest, SmallAnswers) {
  JsCdPart p = Blank();
  p.idx1156 = 31;
  p.settingM88 = 4;
  const int part = AddPart(p);
  const int state = AddState(part, 0);
  Rec(part)->idxDefaultState = state;
  // The brep is set in the default state, not in the part, so the answer 12 below can come only by
  // way of that state.
  Rec(state)->idxBrep = 12;
  JsObjHandle out{-5, nullptr, 0};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodParent);
  m.arg2 = reinterpret_cast<uintptr_t>(&out);
  ASSERT_EQ(Send(part, &m), 0);
  EXPECT_EQ(out.idx, 31);
  JsObjMsgInit(&m, kOmMethodBrep);
  m.arg2 = reinterpret_cast<uintptr_t>(&out);
  ASSERT_EQ(Send(part, &m), 0);
  EXPECT_EQ(out.idx, 12);
  const int touches = Touches(part);
  // Setting the parent the part already has must not touch it. The value 32 that follows is a real
  // change and raises the touch count by one.
  JsObjHandle given{31, nullptr, 0};
  JsObjMsgInit(&m, kOmMethodSetParent);
  m.arg1 = reinterpret_cast<uintptr_t>(&given);
  ASSERT_EQ(Send(part, &m), 0);
  EXPECT_EQ(Touches(part), touches);
  given.idx = 32;
  ASSERT_EQ(Send(part, &m), 0);
  EXPECT_EQ(Rec(part)->idx1156, 32);
  EXPECT_EQ(Touches(part), touches + 1);
  uint8_t b = 9;
  JsObjMsgInit(&m, kOmMethodLockEdit);
  m.arg1 = reinterpret_cast<uintptr_t>(&b);
  ASSERT_EQ(Send(part, &m), 0);
  EXPECT_EQ(b, 4);
  b = 6;
  // The flag turns the question into a write: without it b is filled with the stored 4, with it
  // the 6 in b goes into the record.
  m.flag = 1;
  ASSERT_EQ(Send(part, &m), 0);
  EXPECT_EQ(b, 6);
  EXPECT_EQ(Rec(part)->settingM88, 6);
}

TEST_F(PartMsgTest, HistoryTestsCountTheStateGroups) {
  struct Case {
    int dims;
    int objs;
    int32_t wantDims, wantEdges;
  };
  // The two answers have different limits: the dimension test needs at least two members, so one
  // gives 0 and two give 1, while a single history object is enough for the geometry test.
  for (const Case c : {Case{0, 0, 0, 0}, Case{1, 1, 0, 1}, Case{2, 0, 1, 0}, Case{3, 2, 1, 1}}) {
    const int part = AddPart(Blank());
    const int state = AddState(part, 0);
    Rec(part)->idxDefaultState = state;
    // A group that gets no member keeps the index -1, so the case with zero counts also covers a
    // state without any group.
    int dimsGrp = -1, objsGrp = -1;
    for (int k = 0; k < c.dims; ++k) ASSERT_EQ(OmGrpAdd2(&dimsGrp, AddRecv(0, 1)), 0);
    for (int k = 0; k < c.objs; ++k) ASSERT_EQ(OmGrpAdd2(&objsGrp, AddRecv(0, 1)), 0);
    Rec(state)->idxHistDims = dimsGrp;
    Rec(state)->idxHistObjs = objsGrp;
    int32_t out = -1;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodHasHistDims);
    m.arg1 = reinterpret_cast<uintptr_t>(&out);
    ASSERT_EQ(Send(part, &m), 0);
    EXPECT_EQ(out, c.wantDims) << c.dims;
    JsObjMsgInit(&m, kOmMethodHasGeom);
    m.arg1 = reinterpret_cast<uintptr_t>(&out);
    ASSERT_EQ(Send(part, &m), 0);
    EXPECT_EQ(out, c.wantEdges) << c.objs;
  }
}

}  // namespace
}  // namespace part_msg_test

namespace part_msg_test {
namespace {

// ---- copy and remap ---------------------------------------------------------

TEST_F(PartMsgTest, ACopiedPartTakesItsOwnedObjectsAlongAndNamesTheCopies) {
  const int hist = AddRecv(0, 1);
  const int brep = AddRecv(0, 1);
  JsCdPart p = Blank();
  p.idxHist = hist;
  p.idxBrep = brep;
  p.idxNetLink = -1;
  const int part = AddPart(p);
  int copy = -1;
  // The copy must own duplicates. If it kept the source's indices, replacing the brep in one part
  // would delete the object that the other part still names.
  ASSERT_EQ(OmCopyData(0, part, 0, &copy), 0);
  ASSERT_GE(copy, 1);
  ASSERT_NE(copy, part);
  const JsCdPart* c = Rec(copy);
  EXPECT_NE(c->idxHist, hist);
  EXPECT_NE(c->idxBrep, brep);
  // A new index alone proves little; it must also name an object that exists and has the class of
  // the one copied.
  ASSERT_NE(Head(c->idxHist), nullptr);
  EXPECT_EQ(Head(c->idxHist)->classId, kRecvClass);
  EXPECT_EQ(Head(Rec(copy)->idxBrep)->classId, kRecvClass);
  EXPECT_EQ(Rec(part)->idxHist, hist);  // the source keeps its own
}

// ---- surface attribute, class name, dump ------------------------------------

TEST_F(PartMsgTest, TheSurfaceAttributeIsWrittenByPresenceFlags) {
  JsCdPart p = Blank();
  p.dispFlags[0] = 1;
  p.surfByte = 2;
  std::strcpy(p.surfAttr.name, "old");
  const int part = AddPart(p);
  JsCdPartSurfMsg req{};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodGenAt);
  m.arg1 = reinterpret_cast<uintptr_t>(&req);
  // Without the flag the message is a question: the handler fills all three values and sets the
  // three presence flags, so the request can start out zeroed.
  ASSERT_EQ(Send(part, &m), 0);
  EXPECT_EQ(req.dispFlag, 1);
  EXPECT_EQ(req.surfByte, 2);
  EXPECT_STREQ(req.surfAttr.name, "old");
  EXPECT_EQ(req.has[0] + req.has[1] + req.has[2], 3);
  JsCdPartSurfMsg set{};
  set.dispFlag = 7;
  set.surfByte = 8;
  std::strcpy(set.surfAttr.name, "new");
  set.has[1] = 1;  // only the attribute
  m.arg1 = reinterpret_cast<uintptr_t>(&set);
  m.flag = 1;
  ASSERT_EQ(Send(part, &m), 0);
  EXPECT_STREQ(Rec(part)->surfAttr.name, "new");
  // The request carries 7 and 8 for these two fields as well, but without their presence flags
  // they are ignored and the old 1 and 2 remain.
  EXPECT_EQ(Rec(part)->dispFlags[0], 1);
  EXPECT_EQ(Rec(part)->surfByte, 2);
}

TEST_F(PartMsgTest, TheClassNameFollowsSetting186) {
  JsCdPart p = Blank();
  const int plain = AddPart(p);
  p.setting186 = 1;
  const int alt = AddPart(p);
  JsObjMsg a, b;
  JsObjMsgInit(&a, kOmMethodClassName);
  JsObjMsgInit(&b, kOmMethodClassName);
  ASSERT_EQ(Send(plain, &a), 0);
  ASSERT_EQ(Send(alt, &b), 0);
  // For char pointers EXPECT_EQ compares addresses, not text. The handler therefore has to answer
  // with the catalogue's own string: message 2600 for a plain part, 2601 with setting186 on.
  EXPECT_EQ(reinterpret_cast<const char*>(a.arg2), JkMsg(JkDbMsgID(), 2600));
  EXPECT_EQ(reinterpret_cast<const char*>(b.arg2), JkMsg(JkDbMsgID(), 2601));
}

// The dump goes to a temporary file and is measured by its newlines. The result -1, for a file
// that could not be opened or a failed dump, cannot be confused with a line count.
int DumpLines(PartMsgTest* t, int idx) {
  FILE* f = std::tmpfile();
  if (!f) return -1;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodDump);
  m.arg1 = reinterpret_cast<uintptr_t>(f);
  const int st = t->Send(idx, &m);
  // Reading after writing on one stream needs a repositioning in between, and the count has to
  // start at the first line.
  std::rewind(f);
  int lines = 0;
  for (int ch = std::fgetc(f); ch != EOF; ch = std::fgetc(f)) lines += ch == '\n';
  std::fclose(f);
  return st == 0 ? lines : -1;
}

TEST_F(PartMsgTest, AStateDumpsItsIdAndOwnerBesideThePartsLines) {
  const int part = AddPart(Blank());
  const int state = AddState(part, 3);
  const int partLines = DumpLines(this, part);
  ASSERT_GT(partLines, 0);
  // The state is measured against the part's own line count, so the test holds when lines are
  // added to the common dump; the two extra lines are the id and the owner.
  EXPECT_EQ(DumpLines(this, state), partLines + 2);
}

// ---- passes ------------------------------------------------------------------

TEST_F(PartMsgTest, TheUnitMessageReachesTheExtraAloneForSubCodeTwo) {
  const int hist = AddRecv(0, 1);
  const int extra = AddRecv(0, 1);
  JsCdPart p = Blank();
  p.idxHist = hist;
  p.idxExtra = extra;
  const int part = AddPart(p);
  struct Case {
    uintptr_t sub;
    int histCalls, extraCalls;
  };
  // The receivers keep counting from case to case, so the expected calls are added up as well: the
  // history stands at 0, 0 and then 2, the extra at 1, 1 and then 2.
  int h0 = 0, e0 = 0;
  // Sub-code 1 reaches the history twice: itself, then through the
  // dimension walk, which visits it with the features' own answers off.
  for (const Case c : {Case{2, 0, 1}, Case{3, 0, 0}, Case{1, 2, 1}}) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodClearDisp);
    m.arg1 = c.sub;
    ASSERT_EQ(Send(part, &m), 0);
    h0 += c.histCalls;
    e0 += c.extraCalls;
    EXPECT_EQ(RecvAt(hist)->calls, h0) << c.sub;
    EXPECT_EQ(RecvAt(extra)->calls, e0) << c.sub;
  }
}

TEST_F(PartMsgTest, TheContentBoxAndTheGeometryPassStopAtTheFirstAnswer) {
  const int brep = AddRecv(-4.0, 1.0);
  const int hist = AddRecv(2.0, 9.0, 5);
  const int objs = AddRecv(0, 1);
  JsCdPart p = Blank();
  p.idxBrep = brep;
  p.idxHist = hist;
  p.idxHistObjs = objs;
  const int part = AddPart(p);
  double box[6] = {};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodGeomLim);
  m.arg1 = reinterpret_cast<uintptr_t>(box);
  ASSERT_EQ(Send(part, &m), 0);
  // The content box is the union of what the contents answer: -4 to 1 from the brep and 2 to 9
  // from the history give -4 to 9.
  EXPECT_EQ(box[0], -4.0);
  EXPECT_EQ(box[1], 9.0);
  JsObjMsgInit(&m, kOmMethodShlLim);
  // The history's answer 5 ends the geometry pass and becomes its status, so the history objects
  // that come after it are not asked.
  EXPECT_EQ(Send(part, &m), 5);
  EXPECT_EQ(RecvAt(objs)->calls, 1);  // only the content box reached it
}

}  // namespace
}  // namespace part_msg_test

namespace part_msg_test {
namespace {

// ---- what a failure leaves -----------------------------------------------------

TEST_F(PartMsgTest, AFailedIndexReplacementLeavesTheIndexAndItsObject) {
  bool done = false;
  int failures = 0;
  // Each round lets a later allocation fail, starting with the first, until the replacement gets
  // through with none failing. Every point of failure on the way is thus met once, and the bound
  // of 60 ends the loop if success never comes.
  for (long n = 1; n < 60 && !done; ++n) {
    // The objects are built anew in each round, so nothing a failed attempt left behind can
    // influence the next one.
    const int old = AddRecv(0, 1);
    const int next = AddRecv(0, 1);
    JsCdPart p = Blank();
    p.idxBrep = old;
    const int part = AddPart(p);
    int32_t code = 59;
    int32_t v = next;
    doc->undoOn = 1;
    // The failure is armed after the objects are built and disarmed straight after the call, so it
    // strikes neither the set-up nor the checks.
    JkMemTestFailAt(n);
    const int st = Var(this, part, &code, &v);
    JkMemTestFailAt(0);
    doc->undoOn = 0;
    if (st == 0) {
      EXPECT_EQ(Rec(part)->idxBrep, next);
      EXPECT_EQ(Head(old), nullptr);
      done = true;
    } else {
      ++failures;
      // The old object may be deleted only once the replacement can no longer fail; otherwise the
      // part would be left naming an object that is gone.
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
    Rec(b.state)->box[0] = 2.0;
    Rec(b.state)->box[1] = 3.0;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodLastMod);
    // Undo is switched on for the send alone, so building the part does not take part in the count
    // of allocations.
    doc->undoOn = 1;
    JkMemTestFailAt(n);
    const int st = Send(b.part, &m);
    JkMemTestFailAt(0);
    doc->undoOn = 0;
    if (st == 0) {
      EXPECT_EQ(Rec(b.state)->box[0], 1e20);
      EXPECT_EQ(Rec(b.part)->nChanges, 1);
      done = true;
    } else {
      ++failures;
      // Box, change count and stamp must all keep their old values. A part that was stamped while
      // its box stayed valid would go on answering with an outdated box.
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

namespace part_msg_test {
namespace {

// ---- label search --------------------------------------------------------------

struct LblSeen {
  int part = -1;           // the part the receiver asks again, -1 none
  int reentered = 99;      // the answer of that second search
  uint8_t method = 0;      // the label method while the receiver ran
};
LblSeen gLbl;
// This receiver stands in for the contents during a search. It notes the label method in force
// and, when gLbl names a part, sends the search back into that part while the outer search is
// still running.
int LblRecv(JsObjHandle* h, JsObjMsg* msg) {
  gLbl.method = JgLblMethod;
  if (gLbl.part >= 1) {
    // The second search gets its own copy of the message, so whatever it writes there does not
    // disturb the search in progress.
    JsObjMsg again = *msg;
    gLbl.reentered = OmDocObjMsgIdx(JgOm, JgOm->activeBin, gLbl.part, &again);
  }
  return RecvAny(h, msg);
}

TEST_F(PartMsgTest, TheLabelSearchGoesWhereTheLabelsClassLives) {
  OmMethodSet(kRecvClass, kOmMethodLblMatch, LblRecv);
  struct Case {
    int cls;
    int brepCalls, objsCalls, geomCalls;
  };
  // The class of the labelled object selects the groups to search: 43 and 46 lead to the brep and
  // the geometry, 77 to the history objects alone, and 500 to the history objects and the
  // geometry.
  const Case cases[] = {{43, 1, 0, 1}, {46, 1, 0, 1}, {77, 0, 1, 0}, {500, 0, 1, 1}};
  for (const Case& c : cases) {
    int labelled = -1;
    JsOmAddHead head = TestAddHead(&labelled, sizeof labelled, OmClassWord(static_cast<uint16_t>(c.cls), 0));
    ASSERT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &labelled), 0);
    const int brep = AddRecv(0, 1), objs = AddRecv(0, 1), geom = AddRecv(0, 1);
    JsCdPart p = Blank();
    p.idxBrep = brep;
    p.idxHistObjs = objs;
    p.idxGeom = geom;
    // The part's own label method has to be in force while its contents are searched and the
    // former global value has to be back afterwards, or the search would change how later labels
    // are handled.
    p.lblMethod = 7;
    const int part = AddPart(p);
    const int label[] = {labelled, 0};
    JsLblSearch search{label, 0, 0};
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodLblMatch);
    m.arg1 = reinterpret_cast<uintptr_t>(&search);
    const uint8_t before = JgLblMethod;
    gLbl = LblSeen{};
    ASSERT_EQ(Send(part, &m), 0) << c.cls;
    EXPECT_EQ(RecvAt(brep)->calls, c.brepCalls) << c.cls;
    EXPECT_EQ(RecvAt(objs)->calls, c.objsCalls) << c.cls;
    EXPECT_EQ(RecvAt(geom)->calls, c.geomCalls) << c.cls;
    EXPECT_EQ(gLbl.method, 7) << c.cls;
    EXPECT_EQ(JgLblMethod, before);
  }
}

TEST_F(PartMsgTest, ASearchComingBackIntoThePartTakesTheCommonMatch) {
  OmMethodSet(kRecvClass, kOmMethodLblMatch, LblRecv);
  const int other = AddRecv(0, 1);
  const int objs = AddRecv(0, 1);
  JsCdPart p = Blank();
  p.idxHistObjs = objs;
  const int part = AddPart(p);
  const int label[] = {other, 0};  // names another object
  JsLblSearch search{label, 0, 0};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodLblMatch);
  m.arg1 = reinterpret_cast<uintptr_t>(&search);
  gLbl = LblSeen{};
  // Naming the part here makes the receiver search it again from inside its own search. If that
  // second search walked the groups too, it would reach the receiver once more and not come to an
  // end.
  gLbl.part = part;
  ASSERT_EQ(Send(part, &m), 0);
  // The common match logs its result through the label manager, which is
  // not installed here: its answer is 0, and the groups are not searched a
  // second time.
  EXPECT_EQ(gLbl.reentered, 0);
  EXPECT_EQ(RecvAt(objs)->calls, 1);
  // The log is reset because a part index left in it would make the receiver search again in later
  // tests.
  gLbl = LblSeen{};
}

// ---- rename ---------------------------------------------------------------------

int RenameMsg(PartMsgTest* t, int part, JsCdPartRename* r) {
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodUpdName);
  m.arg1 = reinterpret_cast<uintptr_t>(r);
  return t->Send(part, &m);
}

TEST_F(PartMsgTest, ARenameReplacesEveryNameEqualToTheOldOne) {
  struct Case {
    const char* name;
    const char* alt;
    const char* third;
    const char* oldName;
    const char* newName;
    uint8_t countOnly;
    const char* wantName;
    const char* wantAlt;
    const char* wantThird;
    int hits;
  };
  // In the first case two of three names match, giving 2 hits. The second asks for a count, so it
  // reports 2 hits and changes nothing. In the third the new name #B is stored whole as the name,
  // but the alternative name gets B without its leading sign. The fourth has no match.
  const Case cases[] = {
      {"Old", "x", "Old", "Old", "New", 0, "New", "x", "New", 2},
      {"Old", "Old", "y", "Old", "New", 1, "Old", "Old", "y", 2},
      {"#A", "#A", "z", "#A", "#B", 0, "#B", "B", "z", 2},
      {"P", "Q", "R", "S", "T", 0, "P", "Q", "R", 0},
  };
  for (const Case& c : cases) {
    const int part = AddPart(Blank());
    ASSERT_EQ(OmNameModify(doc, bin, &Rec(part)->name, c.name), 0);
    ASSERT_EQ(OmNameModify(doc, bin, &Rec(part)->nameAlt, c.alt), 0);
    ASSERT_EQ(OmNameModify(doc, bin, &Rec(part)->nameThird, c.third), 0);
    JsCdPartRename r{};
    r.countOnly = c.countOnly;
    std::strcpy(r.oldName, c.oldName);
    std::strcpy(r.newName, c.newName);
    ASSERT_EQ(RenameMsg(this, part, &r), 0) << c.name;
    EXPECT_STREQ(OmNameGet(&Rec(part)->name), c.wantName);
    EXPECT_STREQ(OmNameGet(&Rec(part)->nameAlt), c.wantAlt);
    EXPECT_STREQ(OmNameGet(&Rec(part)->nameThird), c.wantThird);
    EXPECT_EQ(r.hits, c.hits) << c.name;
  }
}

TEST_F(PartMsgTest, ARestrictedRenameKeepsThePartsName) {
  struct Case {
    uint8_t onlyInDoc, onlyEmptyPath;
    bool pathIsBin;
    const char* want;
  };
  // Either restriction lets the rename through when docPath equals the active bin's name and keeps
  // the old name for any other path. With neither set the path is not considered, so even
  // elsewhere gives New.
  const Case cases[] = {{1, 0, false, "Old"}, {1, 0, true, "New"}, {0, 1, false, "Old"}, {0, 1, true, "New"},
                        {0, 0, false, "New"}};
  for (const Case& c : cases) {
    const int part = AddPart(Blank());
    ASSERT_EQ(OmNameModify(doc, bin, &Rec(part)->name, "Old"), 0);
    JsCdPartRename r{};
    r.onlyInDoc = c.onlyInDoc;
    r.onlyEmptyPath = c.onlyEmptyPath;
    std::strcpy(r.docPath, c.pathIsBin ? doc->activeBin->name : "elsewhere");
    std::strcpy(r.oldName, "Old");
    std::strcpy(r.newName, "New");
    ASSERT_EQ(RenameMsg(this, part, &r), 0);
    EXPECT_STREQ(OmNameGet(&Rec(part)->name), c.want) << int(c.onlyInDoc) << int(c.onlyEmptyPath) << c.pathIsBin;
    // A rename held back by its restriction is not counted as a hit, although the part's name
    // equals the old one.
    EXPECT_EQ(r.hits, std::strcmp(c.want, "New") == 0 ? 1 : 0);
  }
}

TEST_F(PartMsgTest, ARenameOfAStateGoesOnlyToItsHistoryObjects) {
  // The receivers get a handler for the rename message so that their call counts show which of
  // them it reached.
  OmMethodSet(kRecvClass, kOmMethodUpdName, RecvAny);
  const int part = AddPart(Blank());
  const int state = AddState(part, 1);
  const int objs = AddRecv(0, 1);
  const int hist = AddRecv(0, 1);
  Rec(state)->idxHistObjs = objs;
  Rec(state)->idxHist = hist;
  JsCdPartRename r{};
  r.owned = 1;
  std::strcpy(r.oldName, "Old");
  ASSERT_EQ(RenameMsg(this, state, &r), 0);
  EXPECT_EQ(RecvAt(objs)->calls, 1);
  EXPECT_EQ(RecvAt(hist)->calls, 0);
  RecvAt(objs)->answer = 4;
  // The receiver's 4 does not come back as it is: a failure among the history objects is reported
  // as status 1, unlike the geometry pass, which hands on the receiver's own answer.
  EXPECT_EQ(RenameMsg(this, state, &r), 1);
}

}  // namespace
}  // namespace part_msg_test

namespace part_msg_test {
namespace {

TEST_F(PartMsgTest, TheMatrixMessageAnswersByKind) {
  const int part = AddPart(Blank());
  const JsMat3 shift = {0, {{1, 0, 0, 3}, {0, 1, 0, -2}, {0, 0, 1, 1}}};
  // The display matrices are shared beyond this test, so they are reset before the shift is pushed
  // and again at the end.
  ASSERT_EQ(diMatZero(), 0);
  ASSERT_EQ(diMatPush(&shift), 0);
  struct Case {
    uintptr_t kind;
    int status;
    double tx;
  };
  // Kind 1 answers with the pushed matrix and its x shift of 3. Kind 0 gives an x shift of 0 in
  // spite of that push. Kind 7 is refused with status 1 and leaves the -9 in the caller's matrix.
  for (const Case c : {Case{0, 0, 0.0}, Case{1, 0, 3.0}, Case{7, 1, -9.0}}) {
    JsMat3 out{};
    out.m[0][3] = -9.0;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodPartMatrix);
    m.arg1 = c.kind;
    m.arg2 = reinterpret_cast<uintptr_t>(&out);
    EXPECT_EQ(Send(part, &m), c.status) << c.kind;
    EXPECT_EQ(out.m[0][3], c.tx) << c.kind;
  }
  ASSERT_EQ(diMatZero(), 0);
}

}  // namespace
}  // namespace part_msg_test

namespace part_msg_test {
namespace {

// ---- reference point -----------------------------------------------------------

std::vector<int> gShellFaces;  // the faces the shell double walks
// This double stands in for the shell's face walk. It calls the callback found in arg2 for each
// face listed and ends the walk at the first non-zero answer, handing that answer back.
int ShellFacesDouble(int, JsObjMsg* msg) {
  for (int f : gShellFaces) {
    JsObjHandle h{f, nullptr, 0};
    if (int st = reinterpret_cast<JfOmTravCb>(msg->arg2)(&h, msg)) return st;
  }
  return 0;
}
int EdgePoint(JsObjHandle*, JsObjMsg* msg) {
  // Writing x alone leaves y to the part's handler, so a y of 0 in the result shows that the point
  // was cleared before the edge was asked.
  reinterpret_cast<double*>(msg->arg2)[0] = 7.0;
  return 0;
}

// The fixture swaps one entry in the global table of shell services. It saves the table before the
// change and restores it on the way out, so a test may also set the entry to null.
class PartRefPointTest : public PartMsgTest {
 protected:
  void SetUp() override {
    PartMsgTest::SetUp();
    CdBrepClassSetup();
    saved = JgCdShapeShellCalls;
    JgCdShapeShellCalls.shellTravFaces = ShellFacesDouble;
    OmMethodSet(kRecvClass, kOmMethodCritPnt, EdgePoint);
  }
  void TearDown() override {
    JgCdShapeShellCalls = saved;
    gShellFaces.clear();
    PartMsgTest::TearDown();
  }
  template <class R>
  int AddRec(int cls, const R& r) {
    JsOmAddHead h = TestAddHead(const_cast<R*>(&r), sizeof r, OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    // A helper that returns a value cannot use the ASSERT macros, which return without one. A
    // failed add is reported and the index stays -1.
    EXPECT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
    return idx;
  }
  // A face whose first loop's first coedge has the edge given.
  int Face(int edge) {
    // The chain is built from the bottom up, since each record stores the index of the one below
    // it: edge, coedge, loop, face.
    JsCdPedge c{};
    c.edge = edge;
    const int coedge = AddRec(kCdClsCoedge, c);
    JsCdLoop l{};
    // The coedge's own index goes into the group field, so a single member can stand there without
    // a group object around it.
    l.pedgeGrp = coedge;
    const int loop = AddRec(kCdClsLoop, l);
    JsCdFace f{};
    f.idx_first_loop = loop;
    return AddRec(kCdClsFace, f);
  }
  // A part whose brep's first shell is a plain object.
  int PartWithShell() {
    const int part = AddPart(Blank());
    int brep = -1;
    EXPECT_EQ(CdBrepCreate2(part, &brep), 0);
    const int shell = AddRecv(0, 1);
    JsObjHandle b{brep, nullptr, 0}, s{shell, nullptr, 0};
    // The handle starts with a null object pointer, and the update fills it in. It has to come
    // before the next line, which reaches the brep's record through that pointer.
    EXPECT_EQ(OmUpdHandle(&b), 0);
    EXPECT_EQ(OmDocGrpAddTo(doc, bin, &b, &s, &static_cast<JsCdBrep*>(b.obj->record)->shellGrp), 0);
    Rec(part)->idxBrep = brep;
    return part;
  }
  int RefPoint(int part, int32_t* counter, double* point) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodCritPnt);
    m.arg1 = reinterpret_cast<uintptr_t>(counter);
    m.arg2 = reinterpret_cast<uintptr_t>(point);
    return Send(part, &m);
  }
  JsCdShapeShellCalls saved{};
};

TEST_F(PartRefPointTest, ASingleFacesFirstEdgeGivesThePoint) {
  struct Case {
    int faces;
    int32_t counter;
    int32_t wantCounter;
    double want;
  };
  // The edge answers 7 only when the shell has exactly one face and the counter is 0. Two faces or
  // none still succeed, with the point at zero. A counter of 2 comes back as -1, also without a
  // point.
  for (const Case c : {Case{1, 0, 0, 7.0}, Case{2, 0, 0, 0.0}, Case{0, 0, 0, 0.0}, Case{1, 2, -1, 0.0}}) {
    const int part = PartWithShell();
    gShellFaces.clear();
    for (int k = 0; k < c.faces; ++k) gShellFaces.push_back(Face(AddRecv(0, 1)));
    int32_t counter = c.counter;
    // The fives make it visible that the point is cleared to zero even when no edge supplies one.
    double point[3] = {5, 5, 5};
    ASSERT_EQ(RefPoint(part, &counter, point), 0) << c.faces << " " << c.counter;
    EXPECT_EQ(point[0], c.want) << c.faces << " " << c.counter;
    EXPECT_EQ(point[1], 0.0);
    EXPECT_EQ(counter, c.wantCounter);
  }
}

TEST_F(PartRefPointTest, WithoutTheShellsFaceWalkThePointFails) {
  const int part = PartWithShell();
  // The test removes the service that the fixture installed. The message must then fail with one
  // logged error instead of calling through a null pointer, and the point is cleared even so.
  JgCdShapeShellCalls.shellTravFaces = nullptr;
  JkErrTestClear();
  int32_t counter = 0;
  double point[3] = {5, 5, 5};
  EXPECT_EQ(RefPoint(part, &counter, point), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  EXPECT_EQ(point[0], 0.0);
}

}  // namespace
}  // namespace part_msg_test
