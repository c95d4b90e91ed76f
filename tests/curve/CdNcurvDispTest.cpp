// The NURBS curve object's display: tessellation into its display object,
// the curve-quality factor, the size limit of regeneration, vertex buffers,
// display-index maintenance, snapping and the arc-shaped key points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "DbLogged.h"
#include "entity/SmallClassFixture.h"
#include "access/CdDispIdx.h"
#include "access/CdErr.h"
#include "curve/CdCop2.h"
#include "curve/CdCop3.h"
#include "curve/CdNcurv.h"
#include "curve/CdNcurvDisp.h"
#include "common/DbCallbacks.h"
#include "curve/CurveHooks.h"
#include "core/JkMem.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "display/CdDispAttr.h"
#include "drawtable/CdDispTol.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "om/OmArray.h"
#include "om/OmMethods.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"

namespace {

// A curve over test-owned arrays.
struct TestCurve {
  // The curve points into these two vectors, so a TestCurve has to outlive each use of c.
  // Returning one by value keeps the pointers good, because moving a vector hands over its buffer
  // unchanged.
  std::vector<double> knots, cps;
  JsNurbCurv c{};
  TestCurve(int degree, std::vector<double> k, std::vector<double> p, int stride, int kind, double t0, double t1) {
    knots = std::move(k);
    cps = std::move(p);
    c.kind = kind;
    c.flags = JK_NRB_BORROWED;
    c.kv.degree = degree;
    c.kv.nknots = static_cast<int>(knots.size());
    c.kv.t0 = t0;
    c.kv.t1 = t1;
    c.kv.knots = knots.data();
    c.stride = stride;
    // The count follows from the stride: eight values at stride 2 are four control points.
    c.ncp = static_cast<int>(cps.size()) / stride;
    c.cps = cps.data();
  }
};

// Runs from (0, 0) to (4, 2), so its middle is (2, 1); the tessellation and snap tests check
// against these numbers.
TestCurve Line2D() {
  TestCurve t(1, {0, 0, 1, 1}, {0, 0, 4, 2}, 2, 1, 0, 1);
  t.c.shape = JK_SHAPE_STRAIGHT;
  return t;
}

class NcurvDispTest : public SmallClassTest {
 protected:
  // The globals are saved before they are overwritten, and the draw-table hooks are pointed at the
  // real tolerance and size functions, so drawing takes its tolerance and size limit from them.
  void SetUp() override {
    SmallClassTest::SetUp();
    CdNcurvClassSetup();
    CdCop2ClassSetup();
    CdCop3ClassSetup();
    savedTol_ = JgTolCrvDsp;
    savedCalls_ = JgDbDrawTableCalls;
    savedMax_ = JgTolCrvDspMax;
    JgTolCrvDsp = 0.01;
    JgTolCrvDspMax = 1.0;
    JgCdAutoCrvRefine = 1;
    JgDbDrawTableCalls.tolCrvDsp = CdTolCrvDsp;
    JgDbDrawTableCalls.dispSizeExceeds = CdDispSizeExceeds;
    JgVBODisp = 0;
  }
  void TearDown() override {
    JgTolCrvDsp = savedTol_;
    JgTolCrvDspMax = savedMax_;
    JgDbDrawTableCalls = savedCalls_;
    JgVBODisp = 0;
    SmallClassTest::TearDown();
  }
  // Creates the object with display, so its display index names a null-class placeholder until
  // something draws it.
  int Make(const JsNurbCurv* c) {
    int idx = -1;
    const JsWireAt at{2, 1, 1, 0};
    EXPECT_EQ(CdNcurvAddFromPrim(c, &at, 1, &idx), 0);
    return idx;
  }
  // Looks the object up afresh on each call and answers null once the index no longer resolves.
  // Tests call it again after a draw instead of keeping a pointer, since drawing replaces
  // contents.
  JsOmObj* Obj(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? h.obj : nullptr;
  }
  const float* Floats(int idx) { return static_cast<const float*>(Obj(idx)->record); }
  int Disp(int idx) { return Rec<JsCdNcurv>(idx)->disp; }
  // Method 28/90/... with a pick record; its answered index and point.
  float Snap(int idx, uint32_t m, JsPickRec* rec) {
    // No candidate is numbered -7, so reading it back means the message gave no answer.
    rec->snap[0] = -7.0f;
    EXPECT_EQ(Send(idx, m, rec), 0);
    return rec->snap[0];
  }
  double savedTol_ = 0.0;
  double savedMax_ = 0.0;
  JsDbDrawTableCalls savedCalls_{};
};

TEST_F(NcurvDispTest, TessellationOfA2DCurveIsAPointListStream) {
  TestCurve line = Line2D();
  const int idx = Make(&line.c);
  JsObjHandle h{idx, nullptr, 0};
  int16_t cls = 0;
  int n = 0;
  float* s = nullptr;
  ASSERT_EQ(CdNcurvTessellate(&h, 0.25, &cls, &n, &s), 0);
  EXPECT_EQ(cls, 74);
  ASSERT_GE(n, 9);
  // Element 4 holds the point count and the coordinates follow in pairs, so two points would make
  // 2 * 2 + 5 = 9 floats, the least the check above accepts.
  const int pts = static_cast<int>(s[4]);
  ASSERT_EQ(n, 2 * pts + 5);
  // The third element repeats the requested tolerance. 0.25 is exact in binary, so it can be
  // compared for equality after the narrowing to float.
  const float head[4] = {2, 11, 0.25f, 3};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s[i], head[i]) << i;
  EXPECT_EQ(s[5], 0.0f);
  EXPECT_EQ(s[6], 0.0f);
  EXPECT_EQ(s[n - 2], 4.0f);
  EXPECT_EQ(s[n - 1], 2.0f);
  // The stream belongs to the caller, who has to free it.
  JkMemFree(&s);
}

TEST_F(NcurvDispTest, TessellationRefusesBadToleranceAndAMissingCurve) {
  TestCurve line = Line2D();
  const int idx = Make(&line.c);
  JsObjHandle h{idx, nullptr, 0};
  // Starting from 5 proves that a refusal writes zeros to both outputs instead of leaving them
  // alone.
  int16_t cls = 5;
  int n = 5;
  float* s = nullptr;
  EXPECT_EQ(CdNcurvTessellate(&h, 0.0, &cls, &n, &s), 1);
  EXPECT_EQ(CdNcurvTessellate(&h, NAN, &cls, &n, &s), 1);
  EXPECT_EQ(cls, 0);
  EXPECT_EQ(n, 0);
  // Without its data object the curve cannot be had: error 6.
  Rec<JsCdNcurv>(idx)->data = -1;
  // Emptied first so that the count below covers this one call.
  JkErrTestClear();
  EXPECT_EQ(CdNcurvTessellate(&h, 0.1, &cls, &n, &s), 1);
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(DbLoggedCount(6), 1);
}

TEST_F(NcurvDispTest, DrawTessellatesAPlaceholderAtTheQualityOfTheDisplay) {
  const double base = CdTolCrvDsp();
  struct Case {
    double quality;
    // Quality scales the tolerance directly: 0.5 halves it, which gives a finer curve. The cast
    // matches the stream, which stores floats.
    float tol;
  } cases[] = {{1.0, static_cast<float>(base)}, {0.5, static_cast<float>(base / 2)}};
  for (const Case& c : cases) {
    TestCurve line = Line2D();
    // Each case needs a new object, because a stream left by the previous case would take part in
    // the decision whether to tessellate again.
    const int idx = Make(&line.c);
    ASSERT_EQ(Obj(Disp(idx))->classId, kOmClassNull);
    YeDispPubVars::get(nullptr)->crvQuality = c.quality;
    // A level set just before the draw shows that the old value is put back, not merely some
    // default.
    JgCdActHighLightLvl = 3;
    EXPECT_EQ(Send(idx, kOmMethodDisp), 0);
    EXPECT_EQ(JgTolCrvDsp, 0.01) << "restored";
    EXPECT_EQ(JgCdActHighLightLvl, 3) << "restored";
    ASSERT_EQ(Obj(Disp(idx))->classId, 74);
    EXPECT_EQ(Floats(Disp(idx))[1], 11.0f);
    EXPECT_EQ(Floats(Disp(idx))[2], c.tol) << c.quality;
  }
}

TEST_F(NcurvDispTest, ATessellationFineEnoughIsKeptAndALargeOneNeverRemade) {
  TestCurve line = Line2D();
  const int idx = Make(&line.c);
  // A stream at the view's tolerance stays as it is.
  int field = Disp(idx);
  // A whole stream of two points, 5 + 2 * 2 = 9 floats. The nines are no points of this line, so
  // they survive only if the draw leaves the stream alone.
  const float fine[9] = {2, 11, static_cast<float>(CdTolCrvDsp()), 3, 2, 9, 9, 9, 9};
  // Passing the present display index puts the stream in the placeholder's place, so the curve
  // finds it through the index it already holds.
  ASSERT_EQ(OmObjCreateDuringDisplay(&field, 74, 0, sizeof fine, fine), 0);
  EXPECT_EQ(Send(idx, kOmMethodDisp), 0);
  EXPECT_EQ(Floats(Disp(idx))[5], 9.0f);
  // Coarse but of 100000 bytes: kept.
  std::vector<float> big(25000, 0.0f);
  // Tolerance 10 is far coarser than the view's, so only the size, 25000 floats of 4 bytes, can
  // stop a new tessellation.
  const float head[5] = {2, 11, 10.0f, 3, 2};
  std::memcpy(big.data(), head, sizeof head);
  big[5] = 9.0f;
  ASSERT_EQ(OmObjCreateDuringDisplay(&field, 74, 0, static_cast<int>(big.size() * sizeof(float)), big.data()), 0);
  EXPECT_EQ(Send(idx, kOmMethodDisp), 0);
  EXPECT_EQ(Floats(Disp(idx))[2], 10.0f);
  // One float less than 100000 bytes: remade.
  ASSERT_EQ(OmObjCreateDuringDisplay(&field, 74, 0, static_cast<int>((big.size() - 1) * sizeof(float)), big.data()), 0);
  EXPECT_EQ(Send(idx, kOmMethodDisp), 0);
  // 24999 floats are 99996 bytes, below the limit, so the coarse stream gives way to one at the
  // view's tolerance.
  EXPECT_EQ(Floats(Disp(idx))[2], static_cast<float>(CdTolCrvDsp()));
}

TEST_F(NcurvDispTest, ATooShortStreamCountsAsNeverTessellated) {
  TestCurve line = Line2D();
  const int idx = Make(&line.c);
  int field = Disp(idx);
  // Ends before element 2, where the tolerance would be, so there is nothing to compare with the
  // view's.
  const float shortStream[2] = {2, 11};
  ASSERT_EQ(OmObjCreateDuringDisplay(&field, 74, 0, sizeof shortStream, shortStream), 0);
  // The draw leaves contents it cannot read; message 118 remakes them.
  EXPECT_EQ(Send(idx, kOmMethodDisp), 0);
  EXPECT_EQ(Obj(Disp(idx))->size, 8);
  const int set = 1;
  EXPECT_EQ(Send(idx, kOmMethodVboAdd, &set), 0);
  EXPECT_EQ(Floats(Disp(idx))[2], static_cast<float>(CdTolCrvDsp()));
}

TEST_F(NcurvDispTest, VertexBufferIsBuiltUnderTheObjectsName) {
  TestCurve line = Line2D();
  const int idx = Make(&line.c);
  JsObjHandle h{idx, nullptr, 0};
  // Built straight from the placeholder, with no draw before it.
  ASSERT_EQ(CdNcurvVboBuild(&h), 0);
  EXPECT_EQ(DiTestVboCount("Curve"), 1);
  // Message 101 drops it.
  const int op = -2;
  EXPECT_EQ(Send(idx, kOmMethodZeroDisp, &op), 0);
  EXPECT_EQ(DiTestVboCount("Curve"), 0);
  // All three display indices take the cleared value, so later code can't follow them to the
  // dropped objects.
  EXPECT_EQ(Rec<JsCdNcurv>(idx)->disp, kCdDispIdxCleared);
  EXPECT_EQ(Rec<JsCdNcurv>(idx)->infl, kCdDispIdxCleared);
  EXPECT_EQ(Rec<JsCdNcurv>(idx)->peak, kCdDispIdxCleared);
}

TEST_F(NcurvDispTest, MarkOperationMarksTheObjectAndItsDisplayObjects) {
  TestCurve line = Line2D();
  const int idx = Make(&line.c);
  // Unlike -2 in the test above, this operation keeps the indices; the display objects are still
  // reached through them below.
  const int op = -1;
  EXPECT_EQ(Send(idx, kOmMethodZeroDisp, &op), 0);
  // The curve's own mark differs by one from that of its display objects, so the two can be told
  // apart.
  EXPECT_EQ(Obj(idx)->procIdx, -9456790);
  EXPECT_EQ(Obj(Disp(idx))->procIdx, -9456789);
  EXPECT_EQ(Obj(Rec<JsCdNcurv>(idx)->peak)->procIdx, -9456789);
}

TEST_F(NcurvDispTest, FailedTessellationReportsOnceAndRestoresTheGlobals) {
  TestCurve line = Line2D();
  const int idx = Make(&line.c);
  Rec<JsCdNcurv>(idx)->data = -1;
  // Both the class report state and the log are cleared, so the single report counted below comes
  // from this draw.
  CdErrObjClassReportTestReset();
  JkErrTestClear();
  JgCdActHighLightLvl = 2;
  EXPECT_EQ(Send(idx, kOmMethodDisp), 1);
  EXPECT_EQ(JgTolCrvDsp, 0.01);
  EXPECT_EQ(JgCdActHighLightLvl, 2);
  EXPECT_EQ(DbLoggedCount(kDbErrObjClassReport), 1);
  // The failed draw leaves the placeholder in place, so a later draw still finds a valid object.
  EXPECT_EQ(Obj(Disp(idx))->classId, kOmClassNull);
}

TEST_F(NcurvDispTest, StraightCurveSnapsToItsMiddleOrOnlyItsEnds) {
  TestCurve line = Line2D();
  const int idx = Make(&line.c);
  JsPickRec rec{};
  // Stands in for the display's choice of the nearest candidate. For a straight curve 0 is the
  // start, 1 the end and 2 the middle.
  DiTestAnswers()->closestPoint = 2;
  EXPECT_EQ(Snap(idx, kOmMethodSnap, &rec), 2.0f);
  EXPECT_EQ(rec.pnt[0], 2.0);
  EXPECT_EQ(rec.pnt[1], 1.0);
  // Message 90 offers the two ends only: candidate 2 is none.
  EXPECT_EQ(Snap(idx, kOmMethodSnapEnd, &rec), -7.0f);
  DiTestAnswers()->closestPoint = 1;
  // The end is answered as 100000, not as its candidate number 1; the start stays 0.
  EXPECT_EQ(Snap(idx, kOmMethodSnapEnd, &rec), 100000.0f);
  EXPECT_EQ(rec.pnt[0], 4.0);
  DiTestAnswers()->closestPoint = 0;
  EXPECT_EQ(Snap(idx, kOmMethodSnapEnd, &rec), 0.0f);
  EXPECT_EQ(rec.pnt[0], 0.0);
}

TEST_F(NcurvDispTest, KnotsPastTheIntervalSnapToTheEvaluatedEnds) {
  // A quadratic over 0..2 whose interval is 0.5..1.5.
  TestCurve c(2, {0, 0, 0, 1, 2, 2, 2}, {0, 0, 1, 2, 3, 2, 4, 0}, 2, 13, 0.5, 1.5);
  const int idx = Make(&c.c);
  // Seven knots and four 2D control points make 15 doubles. The copy is compared at the end to
  // show that evaluating the ends leaves the stored data unchanged.
  const std::vector<double> before(static_cast<const double*>(Obj(Rec<JsCdNcurv>(idx)->data)->record),
                                   static_cast<const double*>(Obj(Rec<JsCdNcurv>(idx)->data)->record) + 15);
  JsPickRec rec{};
  DiTestAnswers()->closestPoint = 0;
  EXPECT_EQ(Snap(idx, kOmMethodSnap, &rec), 0.0f);
  // The curve at 0.5 lies inside the first span, not at the first control point.
  EXPECT_GT(rec.pnt[0], 0.0);
  EXPECT_GT(rec.pnt[1], 0.0);
  DiTestAnswers()->closestPoint = 3;
  EXPECT_EQ(Snap(idx, kOmMethodSnap, &rec), 100000.0f);
  EXPECT_LT(rec.pnt[0], 4.0);
  DiTestAnswers()->closestPoint = 1;
  EXPECT_EQ(Snap(idx, kOmMethodSnap, &rec), 1.0f);
  // Candidates between the ends are still plain control points; number 1 is (1, 2).
  EXPECT_EQ(rec.pnt[0], 1.0);
  EXPECT_EQ(rec.pnt[1], 2.0);
  const double* after = static_cast<const double*>(Obj(Rec<JsCdNcurv>(idx)->data)->record);
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]) << i;
}

TEST_F(NcurvDispTest, NoDataObjectNoSnapAnswer) {
  TestCurve line = Line2D();
  const int idx = Make(&line.c);
  Rec<JsCdNcurv>(idx)->data = -1;
  JsPickRec rec{};
  DiTestAnswers()->closestPoint = 0;
  // The message itself succeeds even though the curve can't be had; the untouched -7 is the only
  // sign.
  EXPECT_EQ(Snap(idx, kOmMethodSnap, &rec), -7.0f);
}

// CdNcurvArcToObj for the message into rec.
int ArcToObj(JsObjHandle* h, uint32_t method, JsPickRec* rec) {
  // Calls the function directly with the record in arg1, so its own return value can be checked.
  JsObjMsg msg;
  JsObjMsgInit(&msg, method);
  msg.arg1 = reinterpret_cast<uintptr_t>(rec);
  return CdNcurvArcToObj(h, &msg);
}

TEST_F(NcurvDispTest, CircleKeyPointsByMessage) {
  // Centre (1, 2) and radius 3, so the point at angle zero is (1 + 3, 2) = (4, 2).
  const double form[3] = {1, 2, 3};
  JsNurbCurv* circle = nullptr;
  ASSERT_EQ(JkNrbMkCrv(22, 2, form, 1e-6, &circle), 0);
  const int idx = Make(circle);
  // Can be freed at once, as the object keeps its own copy of the geometry.
  JkCrvFree(&circle);
  ASSERT_EQ(Rec<JsCdNcurv>(idx)->kind, 22);
  JsObjHandle h{idx, nullptr, 0};
  struct Case {
    uint32_t method;
    float index;
    double x, y;
  } cases[] = {{kOmMethodSnapEnd, 1.0f, 4, 2}, {kOmMethodSnapMid, 1.0f, 4, 2}, {kOmMethodSnap, 0.0f, 1, 2}};
  for (const Case& c : cases) {
    JsPickRec rec{};
    ASSERT_EQ(ArcToObj(&h, c.method, &rec), 0);
    EXPECT_EQ(rec.snap[0], c.index) << c.method;
    EXPECT_NEAR(rec.pnt[0], c.x, 1e-9) << c.method;
    EXPECT_NEAR(rec.pnt[1], c.y, 1e-9) << c.method;
  }
  EXPECT_EQ(CdNcurvArcToObj(&h, nullptr), 1);
}

TEST_F(NcurvDispTest, ArcKeyPointsByMessage) {
  const double form[5] = {2, 0, M_PI / 2, 1, 1};  // radius 2 about (1, 1), 0 to 90 degrees
  JsNurbCurv* arc = nullptr;
  ASSERT_EQ(JkNrbMkCrv(23, 2, form, 1e-6, &arc), 0);
  const int idx = Make(arc);
  JkCrvFree(&arc);
  JsObjHandle h{idx, nullptr, 0};
  struct Case {
    uint32_t method;
    int answer;   // what the display picks among the candidates
    float index;  // the answered number
    double x, y;
  } cases[] = {
      {kOmMethodSnap, 0, 0.0f, 1, 1},    {kOmMethodSnap, 1, 1.0f, 3, 1},
      {kOmMethodSnap, 2, 2.0f, 1, 3},    {kOmMethodSnap, 3, 0.0f, 1, 1},  // the chord's middle answers the centre
      {kOmMethodSnapEnd, 0, 1.0f, 3, 1}, {kOmMethodSnapEnd, 1, 2.0f, 1, 3},
  };
  // The general message offers centre, start, end and chord middle. The end message offers just
  // the two ends, so its pick 0 is answered as number 1, the start (1 + 2, 1) = (3, 1).
  for (const Case& c : cases) {
    DiTestAnswers()->closestPoint = c.answer;
    JsPickRec rec{};
    ASSERT_EQ(ArcToObj(&h, c.method, &rec), 0);
    EXPECT_EQ(rec.snap[0], c.index) << c.method << " " << c.answer;
    EXPECT_NEAR(rec.pnt[0], c.x, 1e-9) << c.method << " " << c.answer;
    EXPECT_NEAR(rec.pnt[1], c.y, 1e-9) << c.method << " " << c.answer;
  }
}

TEST_F(NcurvDispTest, SuppressedCurvesAreNotDrawn) {
  TestCurve line = Line2D();
  const int idx = Make(&line.c);
  YeDispPubVars::get(nullptr)->hideCurves = 1;
  EXPECT_EQ(Send(idx, kOmMethodDisp), 0);
  // Hiding counts as success, and the untouched placeholder shows that no tessellation was made.
  EXPECT_EQ(Obj(Disp(idx))->classId, kOmClassNull);
}

TEST_F(NcurvDispTest, ThreeDCurveTessellatesAsClass75) {
  TestCurve cubic(3, {0, 0, 0, 0, 1, 1, 1, 1}, {0, 0, 0, 1, 2, 0, 2, 2, 1, 3, 0, 2}, 3, 13, 0, 1);
  const int idx = Make(&cubic.c);
  EXPECT_EQ(Send(idx, kOmMethodDisp), 0);
  // Stride 3 selects the 3D stream class, where the 2D curves above give class 74.
  EXPECT_EQ(Obj(Disp(idx))->classId, 75);
}

}  // namespace

namespace {

TEST_F(NcurvDispTest, PickGoesThroughTheDisplayObjectOnlyForPickableCurves) {
  TestCurve line = Line2D();
  const int idx = Make(&line.c);
  ASSERT_EQ(Send(idx, kOmMethodDisp), 0);
  ASSERT_EQ(Obj(Disp(idx))->classId, 74);
  static uint8_t pickable[256] = {};
  // The class filter is looked up in the third table by class number. It starts all zero, so the
  // curve's class is rejected until its entry is set.
  static uint8_t* tables[3] = {nullptr, nullptr, pickable};
  JsPickRec rec{};
  rec.classTables = tables;
  rec.ftrDepth = -1;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodPick);
  m.arg1 = reinterpret_cast<uintptr_t>(&rec);
  // Class 54 filtered out: nothing asked of the display object.
  GlRecClear();
  EXPECT_EQ(OmDocObjMsgIdx(doc, bin, idx, &m), 0);
  EXPECT_EQ(GlRecCount(), 0);
  pickable[kCdNcurvClass] = 1;
  YeDispPubVars::get(nullptr)->pickMode = 8;
  DiTestAnswers()->pickHitCall = 1;
  JsObjHandle d{Disp(idx), nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&d), 0);
  // The stream object's own pick, then the curve's: the same drawing, the
  // same answer.
  JsObjMsg direct = m;
  GlRecClear();
  EXPECT_EQ(OmDocObjMsg(doc, bin, &d, &direct), 0);
  const int streamCalls = GlRecCount();
  EXPECT_GT(streamCalls, 0);
  // Set again so that both picks run under the same canned answer and their call counts can be
  // compared.
  DiTestAnswers()->pickHitCall = 1;
  GlRecClear();
  EXPECT_EQ(OmDocObjMsgIdx(doc, bin, idx, &m), 0);
  EXPECT_EQ(GlRecCount(), streamCalls);
  EXPECT_EQ(rec.path.count, 0) << "the level is popped";
  // A blanked curve is passed over.
  Rec<JsCdNcurv>(idx)->at.last = 255;
  // Blanked curves return success too, so a pick over many objects goes on.
  EXPECT_EQ(OmDocObjMsgIdx(doc, bin, idx, &m), 0);
}

}  // namespace
