// The Cop2 picture object: the extent prefix, the makers, the reference
// value, the measures, the wire records, the nearest point and the message
// handlers of a 2D drawing-command stream.
#include <cmath>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "DumpText.h"
#include "entity/PointFixture.h"
#include "access/CdNrb.h"
#include "access/CdTarg.h"
#include "curve/CdArc2.h"
#include "curve/CdCircle.h"
#include "curve/CdLine2.h"
#include "curve/CdNcurv.h"
#include "geom/GeomEval.h"
#include "disp/DispMatrix.h"
#include "curve/CdCop2.h"
#include "curve/CdCop3.h"
#include "curve/CurveHooks.h"
#include "OmTestAdd.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "display/CdDispAttr.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "feature/CdFixIdx.h"
#include "gl/GlRec.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "access/JsObjGenAt.h"
#include "om/OmGrp.h"
#include "om/OmObj.h"
#include "pick/CdEchoState.h"

namespace {

using Vals = std::vector<float>;

// A stream is one float with the number of commands, followed by the commands, each a code and its
// operands. Stream({{11, 5}, {11, 6}}) gives {2, 11, 5, 11, 6}. The count is of commands, not
// floats, so a reader has to walk the operands to find the end.
Vals Stream(std::initializer_list<Vals> cmds) {
  Vals v{static_cast<float>(cmds.size())};
  for (const Vals& c : cmds) v.insert(v.end(), c.begin(), c.end());
  return v;
}
Vals Line(float x0, float y0, float x1, float y1) { return {2, x0, y0, x1, y1}; }
// Centre, radius, then start and end angle in radians. The end may be smaller than the start when
// the arc passes angle 0.
Vals Arc(float cx, float cy, float r, float a0, float a1) { return {6, cx, cy, r, a0, a1}; }

// The two globals set here decide whether creation puts an extent command in front of a stream.
// Each test starts with hiding on and no echo, the state in which the prefix is made; TearDown
// restores this and disarms the failure hook before the base class cleans up.
class Cop2Test : public PointTest {
 protected:
  void SetUp() override {
    PointTest::SetUp();
    CdCop2ClassSetup();
    JgAutoHide = 1;
    JgEchoIsActive = 0;
  }
  void TearDown() override {
    JgAutoHide = 1;
    JgEchoIsActive = 0;
    JkMemTestFailAt(0);
    PointTest::TearDown();
  }
  // The positive count makes creation copy the floats, so the local vector may go away afterwards.
  // The handle carries just the index; OmUpdHandle fills in the object when a test needs it.
  JsObjHandle Make(Vals v) {
    int idx = -1;
    EXPECT_EQ(CdCop2Create(0, static_cast<int>(v.size()), v.data(), &idx), 0);
    return JsObjHandle{idx, nullptr, 0};
  }
  // Returns a copy of the record as floats, its length taken from the object's size. The copy
  // stays valid when a later call changes or moves the record. An index without an object gives an
  // empty vector.
  Vals Stored(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    if (OmUpdHandle(&h) != 0) return {};
    const auto* f = static_cast<const float*>(h.obj->record);
    return Vals(f, f + h.obj->size / 4);
  }
  int Send(JsObjHandle h, int method, uintptr_t a1 = 0) { return Send2(h, method, a1, 0); }
  int Send2(JsObjHandle h, int method, uintptr_t a1, uintptr_t a2) {
    JsObjMsg m;
    JsObjMsgInit(&m, static_cast<uint32_t>(method));
    m.arg1 = a1;
    m.arg2 = a2;
    return OmDocObjMsgIdx(doc, bin, h.idx, &m);
  }
};

TEST_F(Cop2Test, OnePointGetsNoPrefixTwoCommandsGetTheExtent) {
  const Vals one = Stream({{1, 3, 4}});
  EXPECT_EQ(Stored(Make(one).idx), one);
  const Vals two = Stream({Line(0, 0, 3, 0), Line(0, 0, 0, 4)});
  const Vals stored = Stored(Make(two).idx);
  ASSERT_EQ(stored.size(), two.size() + 6);
  const Vals head(stored.begin(), stored.begin() + 7);
  // The count rises from 2 to 3 for the added command 13. Its operands are the minimum (0, 0), the
  // maximum (3, 4) and 5, the diagonal of that 3 by 4 box. The old commands follow unchanged.
  EXPECT_EQ(head, (Vals{3, 13, 0, 0, 3, 4, 5}));
  EXPECT_EQ(Vals(stored.begin() + 7, stored.end()), Vals(two.begin() + 1, two.end()));
}

TEST_F(Cop2Test, NoPrefixWhileAutoHideIsOffOrAnEchoIsDrawn) {
  const Vals two = Stream({Line(0, 0, 3, 0), Line(0, 0, 0, 4)});
  int n = 0;
  float* out = nullptr;
  JgAutoHide = 0;
  EXPECT_EQ(CdCop2AddBox(static_cast<int>(two.size()), two.data(), &n, &out), 0);
  EXPECT_EQ(out, nullptr);
  JgAutoHide = 1;
  JgEchoIsActive = 1;
  EXPECT_EQ(CdCop2AddBox(static_cast<int>(two.size()), two.data(), &n, &out), 0);
  JgEchoIsActive = 0;
  // The answer 1 means that a new block was made: 11 floats plus the 6 of the prefix. The caller
  // owns it and frees it. With 0 the output stays null and the original stream is to be used.
  EXPECT_EQ(CdCop2AddBox(static_cast<int>(two.size()), two.data(), &n, &out), 1);
  EXPECT_EQ(n, static_cast<int>(two.size()) + 6);
  JkMemFree(&out);
  // A stream of one line command, or commands without extent, gets none.
  const Vals line = Stream({Line(0, 0, 1, 1)});
  EXPECT_EQ(CdCop2AddBox(static_cast<int>(line.size()), line.data(), &n, &out), 0);
  // Two commands would be enough, but code 11 carries a value and no geometry, so there is no box
  // to store.
  const Vals values = Stream({{11, 5}, {11, 6}});
  EXPECT_EQ(CdCop2AddBox(static_cast<int>(values.size()), values.data(), &n, &out), 0);
}

// A failure of the prefixed copy is its own answer, logged, never the 1 of
// a copy made nor the 0 of none to make.
TEST_F(Cop2Test, AFailedPrefixIsLoggedApartFromNone) {
  const Vals two = Stream({Line(0, 0, 3, 0), Line(0, 0, 0, 4)});
  const Vals badCount = {2.5f, 11, 5};
  Vals pastEnd = two;  // the second line's operands run past the stream
  // Eleven floats become nine: the second line keeps its code and two of its four operands, while
  // the count still says 2.
  pastEnd.resize(two.size() - 2);
  JgAutoHide = 1;
  int n = 7;
  float* out = nullptr;
  const struct {
    const char* what;
    const Vals* stream;
    bool nullOut;
    long failAlloc;
    int alert;
  } cases[] = {
      {"null output", &two, true, 0, kDbErrNullArg},
      {"count not whole", &badCount, false, 0, kDbErrBadArg},
      {"command past the end", &pastEnd, false, 0, kDbErrBadArg},
      {"no memory", &two, false, 1, kDbErrNoMemory},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The log is cleared for each case, so the count of 1 below cannot come from an earlier one.
    JkErrTestClear();
    if (c.failAlloc) JkMemTestFailAt(c.failAlloc);
    const int st = CdCop2AddBox(static_cast<int>(c.stream->size()), c.stream->data(), c.nullOut ? nullptr : &n,
                                c.nullOut ? nullptr : &out);
    JkMemTestFailAt(0);
    EXPECT_EQ(st, kCdCop2BoxFailed);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(DbLoggedCount(c.alert), 1);
  }
}

TEST_F(Cop2Test, AHandedOverStreamBecomesTheRecordOrIsFreedForItsPrefixedCopy) {
  for (const Vals& v : {Stream({{11, 2}}), Stream({Line(0, 0, 1, 0), Line(0, 0, 0, 1)})}) {
    float* block = nullptr;
    ASSERT_EQ(JkMemAlloc(v.size() * sizeof(float), &block), 0);
    std::memcpy(block, v.data(), v.size() * sizeof(float));
    int idx = -1;
    // A negative count hands the block over, so it must come from JkMemAlloc and the test must not
    // free it. The stream of 3 floats is stored as it is; the one of 11 is replaced by a prefixed
    // copy of 17.
    ASSERT_EQ(CdCop2Create(7, -static_cast<int>(v.size()), block, &idx), 0);
    const Vals stored = Stored(idx);
    EXPECT_EQ(stored.size(), v.size() > 3 ? v.size() + 6 : v.size());
    JsObjHandle h{idx, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&h), 0);
    EXPECT_EQ(h.obj->classId, kCdClsPntStream2);
  }
}

TEST_F(Cop2Test, CreateRefusesAnEmptyCountOrANullStream) {
  float v[3] = {1, 11, 0};
  int idx = 5;
  EXPECT_EQ(CdCop2Create(0, 0, v, &idx), 1);
  // The index is set to -1 on refusal, so the 5 put there beforehand does not survive.
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(CdCop2Create(0, 3, nullptr, &idx), 1);
}

TEST_F(Cop2Test, StreamScanFindsTheFirstValueOrAnswersOneAnd1e20) {
  double value = 0;
  JsObjHandle with = Make(Stream({Line(0, 0, 1, 0), {11, 2.5f}, {11, 7}}));
  EXPECT_EQ(CdCop2StreamScan(&with, &value), 0);
  // The first of the two values wins, and 2.5 is exact as a float, so the comparison in double
  // needs no tolerance.
  EXPECT_EQ(value, 2.5);
  JsObjHandle without = Make(Stream({Line(0, 0, 1, 0)}));
  EXPECT_EQ(CdCop2StreamScan(&without, &value), 1);
  EXPECT_EQ(value, 1e20);
}

TEST_F(Cop2Test, CreateDuringDisplayWithNoFloatsMakesTheEmptyValueStream) {
  int n = 0;
  float* stream = nullptr;
  int bin = 0;
  ASSERT_EQ(CdCop2CreateDuringDisplay(bin, 1, &n, &stream), 0);
  // The display object is the newest object of the bin.
  int newest = -1;
  // The call does not give back an index, so the object is searched for by class. The loop keeps
  // the highest match below 100.
  for (int i = 1; i < 100; ++i) {
    JsObjHandle h{i, nullptr, 0};
    if (OmUpdHandle(&h) == 0 && h.obj->classId == kCdClsPntStream2) newest = i;
  }
  ASSERT_GE(newest, 1);
  EXPECT_EQ(Stored(newest), (Vals{1, 11, 0}));
}

TEST_F(Cop2Test, CGLenOfAQuarterArcIsHalfPiWithMomentOneOne) {
  JsObjHandle h = Make(Stream({Arc(0, 0, 1, 0, static_cast<float>(M_PI / 2))}));
  double m[3] = {9, 9, 9}, len = 0;
  ASSERT_EQ(CdCop2CGLen(&h, m, &len), 0);
  EXPECT_NEAR(len, M_PI / 2, 1e-6);
  // The moment is the position summed over the length, not the centre itself. For the unit quarter
  // arc the integral of cos a from 0 to pi/2 is 1, and the same holds for y. The centre would be 1
  // / (pi/2), about 0.64.
  EXPECT_NEAR(m[0], 1.0, 1e-6);
  EXPECT_NEAR(m[1], 1.0, 1e-6);
  EXPECT_EQ(m[2], 0.0);
}

TEST_F(Cop2Test, AnArcOverAngleZeroKeepsItsPositiveSpan) {
  // From 350 to 10 degrees: 20 degrees of arc, not minus 340.
  const float a0 = static_cast<float>(350 * M_PI / 180), a1 = static_cast<float>(10 * M_PI / 180);
  // The end minus the start is -340 degrees; a full turn is added to give 20. With radius 2 the
  // length is about 0.698.
  JsObjHandle h = Make(Stream({Arc(0, 0, 2, a0, a1)}));
  double m[3], len = 0;
  ASSERT_EQ(CdCop2CGLen(&h, m, &len), 0);
  EXPECT_NEAR(len, 2 * 20 * M_PI / 180, 1e-5);
  double box[6];
  ASSERT_EQ(CdCop2StreamBox(&h, box), 0);
  // The end points reach just 2 * cos(10 degrees), about 1.97, in x. A box made from them alone
  // would miss the 2.0 at angle 0.
  EXPECT_NEAR(box[1], 2.0, 1e-6);  // the arc passes angle 0
}

TEST_F(Cop2Test, CGLenSumsLinesAndCirclesWithTheirMoments) {
  JsObjHandle h = Make(Stream({Line(0, 0, 2, 0), {5, 1, 1, 1}}));
  double m[3], len = 0;
  ASSERT_EQ(CdCop2CGLen(&h, m, &len), 0);
  EXPECT_NEAR(len, 2 + 2 * M_PI, 1e-6);
  // The line has length 2 and its middle at (1, 0); the circle has length 2 pi about (1, 1). Each
  // adds its length times its middle.
  EXPECT_NEAR(m[0], 2 * 1 + 2 * M_PI * 1, 1e-6);
  EXPECT_NEAR(m[1], 0 + 2 * M_PI * 1, 1e-6);
}

TEST_F(Cop2Test, CountsRunningPastTheRecordAreRefused) {
  // Kinds whose counts lie: each stream claims more than it holds.
  const Vals cases[] = {{1, 3, 5, 0, 0},           {1, 4, 2, 2, 0, 0, 0},       {1, 7, 9, 0, 0},
                        {1, 21, 4, 8, 0, 0, 1, 1}, {1, 28, 50, 65, 0, 0, 1, 1}, {3, 2, 0, 0, 1, 1}};
  for (const Vals& v : cases) {
    JsObjHandle h = Make(v);
    double m[3], len = 0, value = 0;
    EXPECT_EQ(CdCop2CGLen(&h, m, &len), 1) << v[1];
    EXPECT_EQ(CdCop2StreamScan(&h, &value), 1) << v[1];
  }
}

TEST_F(Cop2Test, TheIntegrityCheckReportsAndEmptiesACountLargerThanTheRecord) {
  JsObjHandle h = Make(Stream({{11, 1}}));
  {
    // A copy of the handle is resolved, so h keeps its bare index and no pointer into the record
    // that the check is about to replace.
    JsObjHandle w = h;
    ASSERT_EQ(OmUpdHandle(&w), 0);
    static_cast<float*>(w.obj->record)[0] = 50;
  }
  const int errs = JgDbObjErrCount;
  JkErrTestClear();
  EXPECT_EQ(Send(h, kOmMethodIdxCheck), 0);
  EXPECT_EQ(JgDbObjErrCount, errs + 1);
  EXPECT_EQ(DbLoggedCount(kCdCop2ErrCorrupt), 1);
  // The repaired stream is a single 0, a valid picture without commands. The record shrinks to one
  // float, so the old operands are gone too.
  EXPECT_EQ(Stored(h.idx), (Vals{0}));
  // With error logging off the stream is counted and emptied unreported.
  JsObjHandle quiet = Make(Stream({{11, 1}}));
  {
    JsObjHandle w = quiet;
    ASSERT_EQ(OmUpdHandle(&w), 0);
    static_cast<float*>(w.obj->record)[0] = 9;
  }
  // The object error counter still rises to errs + 2, while the number of logged errors stays at
  // 1.
  JerrLogInactive = 1;
  EXPECT_EQ(Send(quiet, kOmMethodIdxCheck), 0);
  JerrLogInactive = 0;
  EXPECT_EQ(JgDbObjErrCount, errs + 2);
  EXPECT_EQ(DbLoggedCount(kCdCop2ErrCorrupt), 1);
  EXPECT_EQ(Stored(quiet.idx), (Vals{0}));
  // A sound stream is left.
  JsObjHandle ok = Make(Stream({{11, 1}}));
  EXPECT_EQ(Send(ok, kOmMethodIdxCheck), 0);
  EXPECT_EQ(Stored(ok.idx), (Vals{1, 11, 1}));
}

TEST_F(Cop2Test, TheCorruptionCheckOnlyCounts) {
  JsObjHandle h = Make(Stream({{11, 1}}));
  {
    JsObjHandle w = h;
    ASSERT_EQ(OmUpdHandle(&w), 0);
    static_cast<float*>(w.obj->record)[0] = -2;
  }
  JgDbCorruptionCheck = 1;
  EXPECT_EQ(Send(h, kOmMethodIdxCheck), 0);
  JgDbCorruptionCheck = 0;
  // In this mode the record is left as found, the negative count included, where the ordinary
  // check would have cut it to {0}.
  EXPECT_EQ(Stored(h.idx), (Vals{-2, 11, 1}));
}

TEST_F(Cop2Test, TheCurveListMapsPointsLinesCirclesAndArcs) {
  JsListObj* list = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(JsCdCop3Crv), 4, 4, 0, &list), 0);
  // The pen command sets the colour and adds no entry. The polyline of three points becomes two
  // lines, so the list gets 1 + 2 + 1 + 1 = 5 entries.
  JsObjHandle h = Make(Stream({{8, 3, 1, 2}, {1, 1, 2}, {3, 3, 0, 0, 1, 0, 1, 1}, {5, 0, 0, 2}, Arc(0, 0, 1, 0, 1)}));
  ASSERT_EQ(CdCop2GetCrvList(&h, list), 0);
  ASSERT_EQ(list->count, 5);
  JsCdCop3Crv r{};
  const int kinds[5] = {kCop3CrvPoint, kCop3CrvLine, kCop3CrvLine, kCop3CrvCircle, kCop3CrvArc};
  for (int k = 0; k < 5; ++k) {
    ASSERT_EQ(JkListGet(list, k, &r), 0);
    EXPECT_EQ(r.kind, kinds[k]) << k;
    EXPECT_EQ(r.at0, 3) << k;  // the pen's colour
  }
  ASSERT_EQ(JkListGet(list, 2, &r), 0);
  // Entry 2 is the second piece of the polyline, from (1, 0) to (1, 1); elements 3 and 4 hold its
  // end.
  EXPECT_EQ(r.geom[3], 1.0);
  EXPECT_EQ(r.geom[4], 1.0);
  ASSERT_EQ(JkListGet(list, 3, &r), 0);
  EXPECT_EQ(r.geom[16], 2.0);
  JkListDel(&list);
  JsListObj* wrong = nullptr;
  // The items of this list are 8 bytes, too small for a curve record, so the function has to
  // refuse it before adding anything.
  ASSERT_EQ(JkListMk(2, 8, 4, 4, 0, &wrong), 0);
  EXPECT_EQ(CdCop2GetCrvList(&h, wrong), 1);
  JkListDel(&wrong);
}

TEST_F(Cop2Test, TheCurveListMirrorsWhatTheViewShowsReversedUntilThePop) {
  struct Case {
    double sx, sy;  // the current matrix scales x and y by these
    float mode;     // of the push, its direction along +x through (5, 0)
    double x1, y1;  // model end of the pushed line from (5, 0) to (7, 2)
  };
  const Case cases[] = {
      {-1, 1, 2, -3, 2},   // the direction shows leftwards: mirrored through x = 5
      {-1, 1, 1, -7, 2},   // its normal still shows upwards: nothing
      {-1, 1, 0, -3, 2},   // both tested, only the direction reversed
      {1, -1, 1, 7, 2},    // the normal shows downwards: mirrored through y = 0
      {1, -1, 2, 7, -2},   // the direction is not reversed
      {-1, -1, 0, -3, 2},  // both reversed: turned about (5, 0)
      {1, 1, 0, 7, 2},     // neither
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sx << " " << c.sy << " mode " << c.mode);
    JsMat3 view = JgIdentMat3;
    view.ident = 0;
    view.m[0][0] = c.sx;
    view.m[1][1] = c.sy;
    // The current matrix is global and takes part in placing the curves. With ident left at 1 the
    // scales above would be ignored.
    ASSERT_EQ(diMatSetAct(&view), 0);
    JsListObj* list = nullptr;
    ASSERT_EQ(JkListMk(2, sizeof(JsCdCop3Crv), 4, 4, 0, &list), 0);
    JsObjHandle h = Make(Stream({{16, c.mode, 0, 5, 0}, Line(5, 0, 7, 2), {17}, Line(5, 0, 7, 2)}));
    ASSERT_EQ(CdCop2GetCrvList(&h, list), 0);
    ASSERT_EQ(list->count, 2);
    JsCdCop3Crv r{};
    ASSERT_EQ(JkListGet(list, 0, &r), 0);
    EXPECT_NEAR(r.geom[0], 5 * c.sx, 1e-12);
    EXPECT_NEAR(r.geom[1], 0.0, 1e-12);
    // For the first case the end (7, 2) is mirrored through x = 5 to (3, 2), and the view then
    // takes it to (-3, 2). The start (5, 0) lies on the mirror axis in every case, so it shows the
    // view's scale alone.
    EXPECT_NEAR(r.geom[3], c.x1, 1e-12);
    EXPECT_NEAR(r.geom[4], c.y1, 1e-12);
    // After the pop the line is placed by the current matrix alone.
    ASSERT_EQ(JkListGet(list, 1, &r), 0);
    EXPECT_NEAR(r.geom[3], 7 * c.sx, 1e-12);
    EXPECT_NEAR(r.geom[4], 2 * c.sy, 1e-12);
    JkListDel(&list);
  }
  // A pop without its push is passed over, a push without its pop is taken
  // back at the end of the walk.
  JsMat3 flip = JgIdentMat3;
  flip.ident = 0;
  flip.m[0][0] = -1;
  ASSERT_EQ(diMatSetAct(&flip), 0);
  JsListObj* list = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(JsCdCop3Crv), 4, 4, 0, &list), 0);
  // The second 17 has no push to undo, and the last 16 is never popped. Both must leave the matrix
  // as it was before the walk, or whatever is placed next would be mirrored too.
  JsObjHandle h = Make(Stream({{16, 2, 0, 5, 0}, Line(5, 0, 7, 0), {17}, {17}, {16, 2, 0, 1, 0}}));
  ASSERT_EQ(CdCop2GetCrvList(&h, list), 0);
  JsMat3 now{};
  ASSERT_EQ(diMatGetAct(&now), 0);
  EXPECT_EQ(diMatrixEqual(&now, &flip), 1);
  JkListDel(&list);
  // Takes the flipped matrix away again, so that later tests do not see it.
  diMatZero();
}

TEST_F(Cop2Test, TheNearestPointReplacesOnlyAClearlyNearerOne) {
  JsObjHandle h = Make(Stream({Line(0, 0, 10, 0), {5, 20, 0, 1}}));
  const double q[3] = {4, 2, 0};
  // The best distance and its point are carried from call to call, so several objects can be
  // searched one after another. Starting at 1e15 lets the first hit replace it: from (4, 2) the
  // line is 2 away, at (4, 0).
  double best = 1e15, p[3] = {0, 0, 0};
  ASSERT_EQ(CdFindEntCbWork(&h, q, p, &best), 0);
  EXPECT_NEAR(best, 2.0, 1e-9);
  EXPECT_NEAR(p[0], 4.0, 1e-9);
  const double q2[3] = {20, 3, 0};
  // From (20, 3) the circle of radius 1 about (20, 0) is 3 - 1 = 2 away, equal to the distance
  // kept. The stored point therefore stays on the line.
  ASSERT_EQ(CdFindEntCbWork(&h, q2, p, &best), 0);
  EXPECT_NEAR(best, 2.0, 1e-9);  // the circle is 2 away too: no replacement
  EXPECT_NEAR(p[0], 4.0, 1e-9);
}

TEST_F(Cop2Test, AWrongClassIsRefused) {
  float v[3] = {1, 11, 0};
  int idx = -1;
  // The same floats would be a good stream in a Cop2 object, so what is refused here is the class
  // and not the contents.
  ASSERT_EQ(CdCop3Create(3, v, &idx), 0);
  JsObjHandle h{idx, nullptr, 0};
  double value = 0, m[3], len = 0, box[6];
  EXPECT_EQ(CdCop2StreamScan(&h, &value), 1);
  EXPECT_EQ(CdCop2CGLen(&h, m, &len), 1);
  EXPECT_EQ(CdCop2StreamBox(&h, box), 1);
}

TEST_F(Cop2Test, DrawingHandsThePenCountAndStreamToTheDisplay) {
  DiTestReset();
  JgCdHiAt[0] = DiWireAttr{0, {10, 20, 30}, 1, 2};
  JsObjHandle h = Make(Stream({Line(0, 0, 1000, 0), Line(0, 0, 0, 1000)}));
  ASSERT_EQ(Send(h, kOmMethodDisp), 0);
  GlRecEntry e{};
  const int at = GlRecFind("diDrawCop2", 0);
  // GlRecFind gives a negative position when nothing was recorded, so this is checked before the
  // entry is read.
  ASSERT_GE(at, 0);
  ASSERT_EQ(GlRecGet(at, &e), 0);
  EXPECT_EQ(e.ints[1], 10);
  EXPECT_EQ(e.ints[3], 30);
  EXPECT_EQ(e.ints[6], 17);  // 11 floats and the prefix of 6
}

TEST_F(Cop2Test, TheDumpShowsEachCommand) {
  JsObjHandle h = Make(Stream({{1, 1, 2}, Arc(0, 0, 1, 0, 1)}));
  const std::string text = Printed([&](JsObjMsg* m) { OmDocObjMsgIdx(doc, bin, h.idx, m); });
  EXPECT_NE(text.find("   (1,2)\n"), std::string::npos);
  // The fragments start at the equals sign, so the test does not depend on the labels printed
  // before it.
  EXPECT_NE(text.find("=(0,0), "), std::string::npos);
  EXPECT_NE(text.find("=0, "), std::string::npos);
}

TEST_F(Cop2Test, TheDumpNamesAnImageAndGivesItsSize) {
  // An image named by its two character codes, at (1, 2), 3 wide, 4 high.
  JsObjHandle h = Make(Stream({{28, 2, 'O', 'K', 1, 2, 3, 4}}));
  const std::string text = Printed([&](JsObjMsg* m) { OmDocObjMsgIdx(doc, bin, h.idx, m); });
  const size_t image = text.find("   [image]\n");
  ASSERT_NE(image, std::string::npos) << text;
  // Each search starts where the one before ended, so the order is checked as well: the image
  // line, its name, then its size.
  const size_t name = text.find("   OK\n", image);
  ASSERT_NE(name, std::string::npos) << text;
  EXPECT_NE(text.find("   3,4\n", name), std::string::npos) << text;
}

TEST_F(Cop2Test, TheTransformMovesPointsAndTurnsArcsKeepingTheirSpan) {
  // Chosen so that the turned angles cross a full circle: 1.5 pi to 1.75 pi becomes 2 pi to 2.25
  // pi, and then 0 to 0.25 pi. Both angles must be shifted together to keep the span.
  JsObjHandle h = Make(Stream({Arc(0, 0, 1, static_cast<float>(1.5 * M_PI), static_cast<float>(1.75 * M_PI))}));
  JsMat3 m{};
  m.m[0][1] = -1;  // a quarter turn and a shift by (5, 0)
  m.m[1][0] = 1;
  m.m[2][2] = 1;
  m.m[0][3] = 5;
  ASSERT_EQ(Send(h, kOmMethodXform, reinterpret_cast<uintptr_t>(&m)), 0);
  const Vals s = Stored(h.idx);
  // One count, six floats of extent and six of the arc. Code 6 is at index 7, the centre at 8 and
  // 9, the radius at 10 and the angles at 11 and 12.
  ASSERT_EQ(s.size(), 13u);  // the extent first, then the arc
  EXPECT_NEAR(s[8], 5.0f, 1e-6);
  EXPECT_NEAR(s[9], 0.0f, 1e-6);
  EXPECT_NEAR(s[11], 0.0f, 1e-5);  // 1.5 pi + 0.5 pi taken into 0..2 pi
  EXPECT_NEAR(s[12] - s[11], 0.25 * M_PI, 1e-5);
  // The extent is the moved arc's: from angle 0 to 45 degrees about (5, 0).
  EXPECT_NEAR(s[2], 5.0f + std::cos(0.25 * M_PI), 1e-5);
  EXPECT_NEAR(s[4], 6.0f, 1e-5);
}

TEST_F(Cop2Test, ExplodingIntoAThreeDimensionalTargetIsRefused) {
  // Without a two-dimensional target (no target record: dimension 3).
  JsObjHandle h = Make(Stream({Line(0, 0, 1, 0), Line(0, 0, 0, 1)}));
  JsObjWire tmpl{};
  JsOmList list{};
  const int before = static_cast<int>(Stored(h.idx).size());
  EXPECT_EQ(Send2(h, kOmMethodReleaseGrp, reinterpret_cast<uintptr_t>(&tmpl), reinterpret_cast<uintptr_t>(&list)), 1);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(static_cast<int>(Stored(h.idx).size()), before);
}

// The explode into a 2D sketch target: the sketch takes members through a
// stand-in of message 31 that records them (and can refuse the n-th), the
// wire classes answer message 36.
std::vector<int> gMembers;
int gRefuseAt = 0;
constexpr int kWireClasses[] = {kCdClsPoint2, kCdClsLine2, kCdClsCircle2, kCdClsArc2, kCdClsNurbCurve};

// Exploding sends message ReleaseGrp to the picture, which makes wires, offers each to the target
// and adds it to the caller's list. The fixture supplies a sketch object as the target and
// handlers that record the offers. Tests then compare three views: the list, gMembers and the
// objects living in the bin.
class Cop2ExplodeTest : public Cop2Test {
 protected:
  void SetUp() override {
    Cop2Test::SetUp();
    CdLine2ClassSetup();
    CdArc2ClassSetup();
    CdCircle2ClassSetup();
    CdNcurvClassSetup();
    gMembers.clear();
    gRefuseAt = 0;
    OmMethodSet(kCdClsSketch, kOmMethodAddTo, [](JsObjHandle*, JsObjMsg* m) {
      // A member is recorded after this test, so a refused one never enters gMembers. With
      // gRefuseAt at 3 and two members recorded, the next offer is the one refused.
      if (gRefuseAt > 0 && static_cast<int>(gMembers.size()) + 1 == gRefuseAt) return 1;
      gMembers.push_back(reinterpret_cast<const JsObjHandle*>(m->arg1)->idx);
      return 0;
    });
    for (int cls : kWireClasses) OmMethodSet(cls, kOmMethodSetParent, [](JsObjHandle*, JsObjMsg*) { return 0; });
    JsOmAddHead head{};
    head.reqIdx = -1;
    head.classWord = kCdClsSketch;
    int32_t rec[4] = {};
    head.record = rec;
    head.size = sizeof rec;
    int idx = -1;
    ASSERT_EQ(OmDocObjAdd(JgOm, bin, &head, &idx), 0);
    targ_.cls = kCdClsSketch;
    targ_.handle = {idx, nullptr, 0};
    // The global points into this fixture, so TearDown must clear it before the fixture is
    // destroyed.
    JgTargObj = &targ_;
  }
  void TearDown() override {
    JgTargObj = nullptr;
    OmMethodSet(kCdClsSketch, kOmMethodAddTo, static_cast<JfOmMethodFn>(nullptr));
    for (int cls : kWireClasses) OmMethodSet(cls, kOmMethodSetParent, static_cast<JfOmMethodFn>(nullptr));
    Cop2Test::TearDown();
  }
  int Explode(JsObjHandle h, JsObjWire* tmpl, JsOmList* list) {
    return Send2(h, kOmMethodReleaseGrp, reinterpret_cast<uintptr_t>(tmpl), reinterpret_cast<uintptr_t>(list));
  }
  // An index whose object no longer exists gives -1, so a list that names a deleted wire cannot
  // match the expected classes.
  std::vector<int> Classes(const JsOmList& list) {
    std::vector<int> out;
    for (int k = 0; k < list.count; ++k) {
      JsObjHandle w{list.array[k], nullptr, 0};
      out.push_back(OmUpdHandle(&w) == 0 ? w.obj->classId : -1);
    }
    return out;
  }
  // Counts in the bin itself, independently of the list and of gMembers. This is how a wire that
  // was made but never handed on is found. Indices from 400 up are not looked at.
  int Live(int cls) {
    int n = 0;
    for (int i = 1; i < 400; ++i) {
      JsObjHandle w{i, nullptr, 0};
      if (OmUpdHandle(&w) == 0 && w.obj->classId == cls) ++n;
    }
    return n;
  }
  // A quarter of the unit circle about (10, 0) in nine points, then a
  // corner and a straight run up to (10, 3).
  static Vals Bent() {
    // A polyline of ten points. Steps of 11.25 degrees lead from (11, 0) to (10, 1), where the
    // path heads along -x; the run to (10, 3) then turns off by 90 degrees.
    Vals v{3, 10};
    for (int k = 0; k <= 8; ++k) {
      const double a = M_PI / 2 * k / 8;
      v.push_back(static_cast<float>(10 + std::cos(a)));
      v.push_back(static_cast<float>(std::sin(a)));
    }
    v.push_back(10);
    v.push_back(3);
    return v;
  }
  JsTargObj targ_{};
};

TEST_F(Cop2ExplodeTest, ALineAnArcAndABentPolylineBecomeWiresOfTheTarget) {
  JsObjHandle h = Make(Stream({Line(0, 0, 4, 0), Arc(0, 0, 2, 0, static_cast<float>(M_PI / 2)), Bent()}));
  JsObjWire tmpl{};
  // The template's attributes go to the new wires; colour 5 is looked for in the line below.
  tmpl.at = JsWireAt{5, 1, 2, 0};
  JsOmList list{};
  ASSERT_EQ(Explode(h, &tmpl, &list), 0);
  // The polyline's arc-like run is one fitted curve; the corner ends it.
  EXPECT_EQ(Classes(list), (std::vector<int>{kCdClsLine2, kCdClsArc2, kCdClsNurbCurve, kCdClsLine2}));
  // The same indices in the same order: a wire in the list is a member of the target and the other
  // way round.
  EXPECT_EQ(gMembers, std::vector<int>(list.array, list.array + list.count));
  const auto* line = static_cast<const JsCdLine2*>(Head(list.array[0])->record);
  EXPECT_EQ(line->p0[0], 0.0);
  EXPECT_EQ(line->p1[0], 4.0);
  EXPECT_EQ(line->at.color, 5);
  const auto* arc = static_cast<const JsCdArc2*>(Head(list.array[1])->record);
  EXPECT_EQ(arc->arc[0], 2.0);
  EXPECT_EQ(arc->arc[1], 0.0);
  EXPECT_NEAR(arc->arc[2], M_PI / 2, 1e-6);
  // The fitted curve runs from (11, 0) to (10, 1) through the circle.
  JsObjHandle cv{list.array[2], nullptr, 0};
  JsGeomEnt g{};
  ASSERT_EQ(CdNrbGet(&cv, 0, 0, 0, &g), 0);
  ASSERT_NE(g.crv, nullptr);
  // Two coordinates per control point, so the fitted curve is a planar one, as the target needs.
  EXPECT_EQ(g.crv->stride, 2);
  JsEvalCurv ev{};
  ASSERT_EQ(JkCrvEvalGeom(g.crv, g.crv->kv.t0, 0, 0, &ev), 0);
  EXPECT_NEAR(ev.pnt.x, 11.0, 1e-6);
  EXPECT_NEAR(ev.pnt.y, 0.0, 1e-6);
  // The middle is checked by its distance from (10, 0), since a fit through points need not reach
  // a set angle at half its range. The tolerance is wider because a fit just approximates the
  // circle.
  ASSERT_EQ(JkCrvEvalGeom(g.crv, 0.5 * (g.crv->kv.t0 + g.crv->kv.t1), 0, 0, &ev), 0);
  EXPECT_NEAR(std::hypot(ev.pnt.x - 10, ev.pnt.y), 1.0, 1e-5);
  ASSERT_EQ(JkCrvEvalGeom(g.crv, g.crv->kv.t1, 0, 0, &ev), 0);
  EXPECT_NEAR(ev.pnt.x, 10.0, 1e-6);
  EXPECT_NEAR(ev.pnt.y, 1.0, 1e-6);
  CdNrbFree(&cv, &g);
  const auto* last = static_cast<const JsCdLine2*>(Head(list.array[3])->record);
  // The segment starts at the fitted curve's end, y = 1, so no gap appears at the corner.
  EXPECT_NEAR(last->p0[1], 1.0, 1e-6);
  EXPECT_EQ(last->p1[1], 3.0);
  // The array of the list belongs to the caller and is freed here.
  JkMemFree(&list.array);
}

TEST_F(Cop2ExplodeTest, PolylinesBreakAtTheirCorners) {
  struct Case {
    const char* name;
    Vals pline;
    std::vector<int> classes;
  };
  // The square and the repeated point show plain corners: five points give four lines, or three
  // when one step has no length. The three points turn by about 11 degrees, much like those of
  // Bent, yet remain lines: so short a run is not fitted.
  const int L = kCdClsLine2, N = kCdClsNurbCurve;
  const Case cases[] = {
      {"square", {3, 5, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0}, {L, L, L, L}},
      {"three points stay segments", {3, 3, 0, 0, 1, 0.1f, 2, 0}, {L, L}},
      {"a repeated point is dropped", {3, 5, 0, 0, 1, 0, 1, 0, 1, 1, 0, 1}, {L, L, L}},
      {"bent", Bent(), {N, L}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gMembers.clear();
    JsObjHandle h = Make(Stream({c.pline}));
    JsObjWire tmpl{};
    JsOmList list{};
    ASSERT_EQ(Explode(h, &tmpl, &list), 0);
    EXPECT_EQ(Classes(list), c.classes);
    JkMemFree(&list.array);
  }
}

TEST_F(Cop2ExplodeTest, ARefusedMemberEndsTheExplodeAndIsDeleted) {
  JsObjHandle h = Make(Stream({Line(0, 0, 4, 0), Arc(0, 0, 2, 0, 1), Bent()}));
  const Vals before = Stored(h.idx);
  // The offers come in stream order: the line, the arc, then the curve.
  gRefuseAt = 3;  // the target refuses the fitted curve
  JsObjWire tmpl{};
  tmpl.layer = 0;
  JsOmList list{};
  EXPECT_EQ(Explode(h, &tmpl, &list), 1);
  // The wires before it stay, in the target and in the list; the refused
  // curve is gone and nothing after it was made.
  EXPECT_EQ(Classes(list), (std::vector<int>{kCdClsLine2, kCdClsArc2}));
  EXPECT_EQ(gMembers, std::vector<int>(list.array, list.array + list.count));
  EXPECT_EQ(Live(kCdClsNurbCurve), 0);
  // One line means that the segment after the curve was never made, as the explode stopped at the
  // refusal. The picture itself is unchanged.
  EXPECT_EQ(Live(kCdClsLine2), 1);
  EXPECT_EQ(Stored(h.idx), before);
  JkMemFree(&list.array);
}

// Out of memory at any step: every wire left is in the target and in the
// list and none is made outside them (1, or 0 when only the fit of the
// polyline failed and its piece was kept as segments).
TEST_F(Cop2ExplodeTest, AFailingAllocationLeavesOnlyListedMembers) {
  JsObjHandle h = Make(Stream({Line(0, 0, 4, 0), Arc(0, 0, 2, 0, 1), Bent()}));
  int failures = 0;
  for (long n = 1; n < 5000; ++n) {
    gMembers.clear();
    JsObjWire tmpl{};
    JsOmList list{};
    const long before = JkMemTestAllocCount();
    JkMemTestFailAt(n);
    const int st = Explode(h, &tmpl, &list);
    JkMemTestFailAt(0);
    // Tells whether the explode got as far as the n-th allocation. The status cannot tell this,
    // since a failed fit is made good with segments and still answers 0.
    const bool fired = JkMemTestAllocCount() - before >= n;
    const int live = Live(kCdClsLine2) + Live(kCdClsArc2) + Live(kCdClsNurbCurve);
    EXPECT_EQ(gMembers, std::vector<int>(list.array, list.array + list.count)) << n;
    // More living wires than list entries would mean one left behind; fewer, an entry for a
    // deleted wire.
    EXPECT_EQ(live, list.count) << n;
    if (!fired) {
      EXPECT_EQ(st, 0);
      EXPECT_EQ(Classes(list), (std::vector<int>{kCdClsLine2, kCdClsArc2, kCdClsNurbCurve, kCdClsLine2})) << n;
      JkMemFree(&list.array);
      // An n beyond the last allocation is the end of the search; this run was undisturbed and has
      // to give the full result.
      break;
    }
    if (st != 0) ++failures;
    // Clear the wires for the next step.
    for (int k = 0; k < list.count; ++k) {
      // Deleted before the next pass, because Live counts the whole bin and would include them.
      JsObjHandle w{list.array[k], nullptr, 0};
      ASSERT_EQ(OmDocNetDel(JgOm, bin, &w), 0);
    }
    JkMemFree(&list.array);
  }
  EXPECT_GT(failures, 0);
}

TEST_F(Cop2ExplodeTest, AStreamRunningPastItsRecordOrNoTargetObjectMakesNothing) {
  JsObjHandle bad = Make(Stream({Line(0, 0, 1, 0), Line(0, 0, 0, 1)}));
  {
    JsObjHandle w = bad;
    ASSERT_EQ(OmUpdHandle(&w), 0);
    // The count now claims 40 commands. It is changed in the stored record, after creation has
    // measured the stream.
    static_cast<float*>(w.obj->record)[0] = 40;
  }
  JsObjWire tmpl{};
  JsOmList list{};
  EXPECT_EQ(Explode(bad, &tmpl, &list), 1);
  JsObjHandle ok = Make(Stream({Line(0, 0, 1, 0), Line(0, 0, 0, 1)}));
  // The target record still says sketch, but its handle names no object, so there is nothing that
  // could take the wires.
  targ_.handle = {-1, nullptr, 0};
  EXPECT_EQ(Explode(ok, &tmpl, &list), 1);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(Live(kCdClsLine2), 0);
  EXPECT_TRUE(gMembers.empty());
}

}  // namespace

namespace {

struct ImageCall {
  std::string path;
  std::vector<double> box;
  int made = -1;
};
ImageCall gImage;

// Stands in for the symbol maker. It copies the path and the box, as the pointers need not stay
// valid after the call, and makes a real object, so that the explode can offer, list or delete it.
int FakeImageSymbol(const char* path, const double box[4], int* index) {
  gImage.path = path;
  gImage.box.assign(box, box + 4);
  const JsObjHandle h = TestAddPlain(JgOm, kCdClsSymbol);
  gImage.made = h.idx;
  *index = h.idx;
  return 0;
}

}  // namespace

// An exploded image becomes an image symbol in the picture's box, joining
// the list and the target; without the symbol maker it is passed over, and
// a symbol the target refuses is deleted again.
TEST_F(Cop2ExplodeTest, AnImageBecomesASymbolInItsBox) {
  JsObjHandle h = Make(Stream({{28, 2, 'O', 'K', 1, 2, 3, 4}}));
  OmMethodSet(kCdClsSymbol, kOmMethodSetParent, [](JsObjHandle*, JsObjMsg*) { return 0; });
  JsObjWire tmpl{};
  JsOmList list{};
  JkErrTestClear();
  // A missing service is no failure of the explode: the answer is 0, the list stays empty and one
  // error is logged.
  EXPECT_EQ(Explode(h, &tmpl, &list), 0);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  JgCdCop2Calls.imageSymbolCreate = FakeImageSymbol;
  gImage = ImageCall{};
  EXPECT_EQ(Explode(h, &tmpl, &list), 0);
  EXPECT_EQ(gImage.path, "OK");
  EXPECT_EQ(gImage.box, (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(Classes(list), std::vector<int>{kCdClsSymbol});
  EXPECT_EQ(gMembers, std::vector<int>{gImage.made});
  // One member is already recorded, so the next offer is the second and is refused.
  gRefuseAt = 2;
  EXPECT_EQ(Explode(h, &tmpl, &list), 1);
  // The one entry is from the explode before; the refused symbol is neither listed nor, as the
  // negative class index shows, left in the bin.
  EXPECT_EQ(list.count, 1);
  EXPECT_LT(OmBinObjClassIdx(bin, gImage.made), 0);
  JgCdCop2Calls = {};
  OmMethodSet(kCdClsSymbol, kOmMethodSetParent, static_cast<JfOmMethodFn>(nullptr));
  JkMemFree(&list.array);
}
