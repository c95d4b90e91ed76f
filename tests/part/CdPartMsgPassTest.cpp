// The part's message handlers through the object manager: the network pass,
// the pick-path traversal, the record upkeep, the small answers, copying,
// the surface attribute, class name and dump, and the passes to the extra.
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

// ---- message 5 ----------------------------------------------------------------

TEST_F(PartMsgTest, ANetMessageOnAStateFollowsItsConfiguration) {
  struct Case {
    bool active;
    int switchOff;
    int count;
    int32_t end;
  };
  // State 1 is looked at from three sides: not active with the switch on, nothing is visited and
  // the -99 stays; not active with the switch off, the receiver sees its configuration number 1;
  // active, the receiver sees -1 whatever the switch says.
  const Case cases[] = {{false, 1, 0, -99}, {false, 0, 1, 1}, {true, 1, 1, -1}};
  for (const Case& c : cases) {
    const int part = AddPart(Blank());
    const int s0 = AddState(part, 0);
    const int s1 = AddState(part, 1);
    const int recv = AddRecv(0, 1);
    Rec(part)->idxDefaultState = s0;
    // With -1 no state is named as active. State 1 then counts as inactive, since the default is
    // state 0.
    Rec(part)->idxActiveState = c.active ? s1 : -1;
    Rec(s1)->idxHistObjs = recv;
    JgCdPartInactiveStateOff = c.switchOff;
    NetSeen seen{recv, -99, 0};
    // The callback finds its log through this global, which points at a local variable. It has to
    // be cleared before the variable goes out of scope at the end of the pass.
    gNetSeen = &seen;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg2 = reinterpret_cast<uintptr_t>(&NetSeenCb);
    EXPECT_EQ(OmNetMsgIdx(s1, &m), 0);
    gNetSeen = nullptr;
    // The switch is global too and would otherwise change how later tests visit inactive states.
    JgCdPartInactiveStateOff = 0;
    EXPECT_EQ(seen.count, c.count) << c.active << " " << c.switchOff;
    EXPECT_EQ(seen.end, c.end) << c.active << " " << c.switchOff;
    // The configuration number is meant for the contents only. The caller's message still carries
    // -1 after the pass.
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
  for (int depth : {0, 2}) {
    JgDbCorruptionCheck = depth;
    // One log watches one object, so the message is sent twice, once for the brep and once for the
    // history.
    NetSeen a{brep, 0, 0}, b{hist, 0, 0};
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg2 = reinterpret_cast<uintptr_t>(&NetSeenCb);
    gNetSeen = &a;
    EXPECT_EQ(OmNetMsgIdx(part, &m), 0);
    gNetSeen = &b;
    EXPECT_EQ(OmNetMsgIdx(part, &m), 0);
    gNetSeen = nullptr;
    JgDbCorruptionCheck = 0;
    EXPECT_EQ(a.count, 1) << depth;
    // At depth 0 both groups are visited once. At depth 2 the brep is still visited and the
    // history is left out.
    EXPECT_EQ(b.count, depth >= 2 ? 0 : 1) << depth;
  }
}

// ---- message 86 ----------------------------------------------------------------

struct PickLog {
  // Reached through the traversal's user pointer, so the callbacks need no globals. The pre-order
  // answer is set by the test and steers the traversal.
  int pre = 0, post = 0;
  int preAnswer = 0;
  int depthAtPre = 0;
};
int Pre(JsCdPartPickTrav* w, JsObjHandle*) {
  auto* log = static_cast<PickLog*>(w->user);
  ++log->pre;
  // The part is expected on the path already when this runs, so the depth counts the part itself.
  log->depthAtPre = w->path.count;
  // The traversal reads three meanings from this: 0 goes on, -1 leaves out the contents but still
  // ends the visit normally, and 1 stops with that status.
  return log->preAnswer;
}
int Post(JsCdPartPickTrav* w, JsObjHandle*) {
  ++static_cast<PickLog*>(w->user)->post;
  return 0;
}

int Pick(PartMsgTest* t, int part, JsCdPartPickTrav* w) {
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodVisit);
  // The traversal works on the caller's own record, so the path and its count can be checked after
  // the send.
  m.arg1 = reinterpret_cast<uintptr_t>(w);
  return t->Send(part, &m);
}

TEST_F(PartMsgTest, ThePickTraversalSkipsPartsThatAreNoRoot) {
  struct Case {
    uint8_t notRoot, first, second;
    int visits;
  };
  // A part with notRoot 0 is visited as it stands. Values 1 and 2 need visitNotRoot, and
  // skipLinked then rules out value 2 only: {2, 1, 1} gives no visit while {1, 1, 1} gives one.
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
  // A stop hands its own status back, 1 from the callback and 7 from the receiver, and the
  // post-order callback is then left out. The answer -1 is no failure: status 0, and the
  // post-order callback still runs.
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
    // The path starts with one foreign entry, so the depth is 2 during the visit and must return
    // to 1. A traversal that reset the path to 0 instead of taking off its own entry would fail
    // here.
    w.path.count = 1;
    w.path.ent[0] = -2;
    w.descend = c.descend;
    w.pre = Pre;
    w.post = Post;
    w.user = &log;
    EXPECT_EQ(Pick(this, part, &w), c.status) << c.preAnswer << " " << c.recvAnswer;
    EXPECT_EQ(log.depthAtPre, 2);
    EXPECT_EQ(RecvAt(recv)->calls, c.recvCalls);
    EXPECT_EQ(log.post, c.post);
    EXPECT_EQ(w.path.count, 1);
    // Popping lowers the count only; the slot above it still holds the part's index.
    EXPECT_EQ(w.path.ent[1], part);
  }
}

TEST_F(PartMsgTest, AFullPickPathIsRefused) {
  const int part = AddPart(Blank());
  PickLog log;
  JsCdPartPickTrav w{};
  // There is no free slot left for the part. The refusal has to come before the pre-order callback
  // and before the count changes, or the entry would be written past the end of the path.
  w.path.count = kJsPickPathMax;
  w.pre = Pre;
  w.user = &log;
  // Empties the error log, so that the single entry counted below must come from this send.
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
  p.idxAttrib = 9999;
  const int part = AddPart(p);
  // The error count keeps running across tests, so only the difference is checked.
  const int errors = JgDbObjErrCount;
  JkErrTestClear();
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodIdxCheck);
  EXPECT_EQ(Send(part, &m), 0);
  EXPECT_EQ(Rec(part)->idxNetLink, -1);
  EXPECT_EQ(Rec(part)->idxAttrib, -1);
  // Both the network link and the attribute index are put back to -1 and counted, which makes two.
  // The network link error itself is logged once.
  EXPECT_EQ(JgDbObjErrCount, errors + 2);
  EXPECT_EQ(DbLoggedCount(kCdPartErrNetLink), 1);
}

TEST_F(PartMsgTest, UniqueIdsAreNumberedOnceAndNotForStates) {
  const int part = AddPart(Blank());
  const int state = AddState(part, 0);
  // The counter travels with the message from object to object: the part takes number 5 and leaves
  // 6 for the next one.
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
  // A state stays at sequence 0 and uses up no number, so the counter is still 6.
  ASSERT_EQ(Send(state, &m), 0);
  EXPECT_EQ(Rec(state)->uid.seq, 0);
  EXPECT_EQ(counter.seq, 6);
  JsUid out{};
  // The two arguments choose the action: arg1 numbers the part, arg2 alone reads the id out, and
  // neither of them clears the id.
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
    // Here 0 is no index but stands for "the link is kept"; the check below turns it into the real
    // one.
    int32_t link;
    bool gone;
  };
  // Without drawing, an active link object is deleted and the index cleared. While drawing, both
  // stay. An inactive link object loses only the index that points to it and is not deleted.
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
    EXPECT_EQ(Rec(part)->idxNetLink, c.link == 0 ? link : -1) << c.inactive << c.drawing;
    JsObjHandle lh{link, nullptr, 0};
    // A failing handle update is how the test sees that the object is gone, since its index no
    // longer leads to anything.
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
  // The brep question sent to the part is answered from its default state, so 12 is found although
  // it is stored in the state's record only.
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
  // The same parent as the one stored must not count as a change. Index 31 leaves the touch count
  // alone, and 32 raises it by one.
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
  // The flag turns the same message from a read into a write, so now b is the source and
  // settingM88 the target.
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
  // The two questions have different thresholds: dimensions count from two on, so a single one
  // still answers 0, while one history object is enough for 1.
  for (const Case c : {Case{0, 0, 0, 0}, Case{1, 1, 0, 1}, Case{2, 0, 1, 0}, Case{3, 2, 1, 1}}) {
    const int part = AddPart(Blank());
    const int state = AddState(part, 0);
    Rec(part)->idxDefaultState = state;
    int dimsGrp = -1, objsGrp = -1;
    // The group index starts at -1 and is passed by address, so the first add can set it. With a
    // count of 0 it stays -1, which is the empty group the state then gets.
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
  // Two owned objects in different fields, so that the copy has to follow both of them.
  const int hist = AddRecv(0, 1);
  const int brep = AddRecv(0, 1);
  JsCdPart p = Blank();
  p.idxHist = hist;
  p.idxBrep = brep;
  p.idxNetLink = -1;
  const int part = AddPart(p);
  int copy = -1;
  ASSERT_EQ(OmCopyData(0, part, 0, &copy), 0);
  ASSERT_GE(copy, 1);
  ASSERT_NE(copy, part);
  const JsCdPart* c = Rec(copy);
  // The copy must not share its contents with the source: with one object under two owners,
  // deleting either part would leave the other with a dead index.
  EXPECT_NE(c->idxHist, hist);
  EXPECT_NE(c->idxBrep, brep);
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
  // With the flag at 0 the message reads. The request starts zeroed, so the presence flags that
  // add up to 3 were set by the handler.
  m.arg1 = reinterpret_cast<uintptr_t>(&req);
  ASSERT_EQ(Send(part, &m), 0);
  EXPECT_EQ(req.dispFlag, 1);
  EXPECT_EQ(req.surfByte, 2);
  EXPECT_STREQ(req.surfAttr.name, "old");
  EXPECT_EQ(req.has[0] + req.has[1] + req.has[2], 3);
  JsCdPartSurfMsg set{};
  set.dispFlag = 7;
  set.surfByte = 8;
  std::strcpy(set.surfAttr.name, "new");
  // The values 7 and 8 are filled in but not announced, so the part keeps its display flag 1 and
  // surface byte 2 while the name becomes "new".
  set.has[1] = 1;  // only the attribute
  m.arg1 = reinterpret_cast<uintptr_t>(&set);
  m.flag = 1;
  ASSERT_EQ(Send(part, &m), 0);
  EXPECT_STREQ(Rec(part)->surfAttr.name, "new");
  EXPECT_EQ(Rec(part)->dispFlags[0], 1);
  EXPECT_EQ(Rec(part)->surfByte, 2);
}

TEST_F(PartMsgTest, TheClassNameFollowsSetting186) {
  JsCdPart p = Blank();
  const int plain = AddPart(p);
  // Changed only after the first part was added, so the two parts differ in this one setting.
  p.setting186 = 1;
  const int alt = AddPart(p);
  JsObjMsg a, b;
  JsObjMsgInit(&a, kOmMethodClassName);
  JsObjMsgInit(&b, kOmMethodClassName);
  ASSERT_EQ(Send(plain, &a), 0);
  ASSERT_EQ(Send(alt, &b), 0);
  // The handler puts the text pointer straight into arg2; the caller supplies no buffer. Setting 0
  // leads to text 2600 and setting 1 to text 2601.
  EXPECT_EQ(reinterpret_cast<const char*>(a.arg2), JkMsg(JkDbMsgID(), 2600));
  EXPECT_EQ(reinterpret_cast<const char*>(b.arg2), JkMsg(JkDbMsgID(), 2601));
}

// Counts the newlines of a dump written to a temporary file. It returns -1 when there is no file
// or the message fails, so a failure cannot pass for an empty dump.
int DumpLines(PartMsgTest* t, int idx) {
  FILE* f = std::tmpfile();
  if (!f) return -1;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodDump);
  m.arg1 = reinterpret_cast<uintptr_t>(f);
  const int st = t->Send(idx, &m);
  // Besides going back to the start, this is needed between writing and reading: C does not allow
  // input straight after output on the same stream.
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
  // Also rejects the -1 of a failed dump, which would make the comparison below meaningless.
  ASSERT_GT(partLines, 0);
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
  // The receivers' counters are not reset between sends, so the expected values are running
  // totals: the extra stands at 1, 1 and then 2, the history at 0, 0 and then 2.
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
  // Set up with an answer of 5, which the two messages below treat differently: the content box
  // still returns 0 with this range merged in, while the other pass ends here and returns the 5.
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
  // The lower end comes from the brep (-4) and the upper end from the history (9), so the box is
  // the union of the contents and not the box of one object.
  EXPECT_EQ(box[0], -4.0);
  EXPECT_EQ(box[1], 9.0);
  JsObjMsgInit(&m, kOmMethodShlLim);
  EXPECT_EQ(Send(part, &m), 5);
  EXPECT_EQ(RecvAt(objs)->calls, 1);  // only the content box reached it
}

}  // namespace
}  // namespace part_msg_test
