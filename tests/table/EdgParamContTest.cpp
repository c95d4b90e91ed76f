// Edge parameters on pre-edges and the continuity of the faces at an edge:
// JkEdgTToPEdgT, JkEdgTToPEdgTWithTol, EdgEvalContErr, EdgEvalContErr2,
// JkFcSetFlltFlg, JkPFcSetFlltFlg.
#include "TtBuild.h"
#include "geom/GeomCopy.h"
#include "geom/GeomTol.h"
#include "query/EdgGap.h"
#include "query/EdgTToPEdgT.h"
#include "query/FaceProf.h"

using namespace tttest;

namespace {

// A lone square face whose first pre-edge and its edge are the subject of the tests. They write to
// the table records directly through the accessors and then ask for the mapped parameter.
class EdgParam : public TableTest {
 protected:
  FtrVersion v{2300};
  int face = -1, loop = -1, shell = -1, edge = -1;
  void SetUp() override {
    Builder b(t.get());
    shell = b.SquareFace(1.0, &face, &loop);
    edge = Pe(0)->edg_indx;
  }
  JsPreEdge* Pe(int i) { return At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, i); }
  JsEdge* Ed(int e) { return At<JsEdge>(t->tbl_edge, e); }
  JsLocGeomDat* Geom(int i) { return At<JsLocGeomDat>(t->list_geom, i); }
  // Maps an edge parameter to pre-edge 0 of the loop. It uses EXPECT because the ASSERT macros
  // need a void function; if the call fails without writing, the caller sees -99.
  double Map(double tp, int strict = 0) {
    double s = -99.0;
    EXPECT_EQ(JkEdgTToPEdgTWithTol(t.get(), edge, tp, strict, 0, loop, &s), 0);
    return s;
  }
  // Replaces the curve of geometry record g.
  void SetCurve(int g, JsNurbCurv* crv) {
    // The old curve is freed here and the record takes over crv, so crv must come from the
    // library's allocator and must not be used for a second record.
    JkCrvFree(&Geom(g)->geom_ent.crv);
    Geom(g)->geom_ent.crv = crv;
  }
};

// A degree-1 hairpin in the plane: (0, 0) -> (1, 0) -> (1, 0.01) -> (0,
// 0.01), one third of the parameter per leg.
JsNurbCurv* Hairpin() {
  JsNurbCurv* c = nullptr;
  EXPECT_EQ(JkMemAlloc(sizeof(JsNurbCurv), &c), 0);
  *c = {};
  c->kind = 13;
  c->flags = JK_NRB_SPLIT;
  // Degree 1 with four control points needs 4 + 1 + 1 = 6 knots. The array itself is allocated and
  // filled next.
  c->kv = {0, 1, 6, 0.0, 1.0, nullptr};
  EXPECT_EQ(JkMemAlloc(6 * sizeof(double), &c->kv.knots), 0);
  const double k[6] = {0, 0, 1.0 / 3, 2.0 / 3, 1, 1};
  std::copy(k, k + 6, c->kv.knots);
  // Two coordinates per control point, as the curve lies in the parameter plane; hence 4 * 2 = 8
  // doubles below.
  c->stride = 2;
  c->ncp = 4;
  EXPECT_EQ(JkMemAlloc(8 * sizeof(double), &c->cps), 0);
  const double p[8] = {0, 0, 1, 0, 1, 0.01, 0, 0.01};
  std::copy(p, p + 8, c->cps);
  c->app.kind = -1;
  return c;
}

}  // namespace

TEST_F(EdgParam, ALineOnAPlaneMapsProportionallyBothWays) {
  Pe(0)->interval[0] = 0.2;
  Pe(0)->interval[1] = 0.8;
  EXPECT_DOUBLE_EQ(Map(0.0), 0.2);
  EXPECT_DOUBLE_EQ(Map(1.0), 0.8);
  // 0.2 + 0.25 * (0.8 - 0.2) = 0.35.
  EXPECT_DOUBLE_EQ(Map(0.25), 0.35);
  // A negative direction runs the pre-edge against its edge, so the same 0.25 is counted from the
  // other end: 0.8 - 0.25 * 0.6 = 0.65.
  Pe(0)->edge_dir = -1;
  EXPECT_DOUBLE_EQ(Map(0.0), 0.8);
  EXPECT_DOUBLE_EQ(Map(1.0), 0.2);
  double s = 0.0;
  ASSERT_EQ(JkEdgTToPEdgT(t.get(), edge, 0.25, 0, loop, &s), 0);
  EXPECT_DOUBLE_EQ(s, 0.65);
}

TEST_F(EdgParam, TheAnswerIsClampedIntoThePreEdgeInterval) {
  Pe(0)->interval[0] = 0.2;
  Pe(0)->interval[1] = 0.8;
  // Without the clamp, proportion alone would give 0.2 + 2 * 0.6 = 1.4 here and -0.4 for the next
  // call.
  EXPECT_DOUBLE_EQ(Map(2.0), 0.8);
  EXPECT_DOUBLE_EQ(Map(-1.0), 0.2);
}

TEST_F(EdgParam, ADegenerateEdgeGivesTheParameterBackEvenOutside) {
  Ed(edge)->type = JK_EDG_DEGEN;
  // The interval ends at 1 at most, so 5.0 coming back shows that neither mapping nor clamping is
  // applied to a degenerate edge.
  EXPECT_DOUBLE_EQ(Map(5.0), 5.0);
}

TEST_F(EdgParam, AProjectionWithinTheEdgeToleranceIsAcceptedUnlessStrict) {
  // The edge point (0.6, 0.006) lies 0.006 above the hairpin's first leg,
  // where the projection from the proportional guess lands (s 0.2), and
  // 0.004 below its last leg, the nearest point (s 0.8).
  SetCurve(Pe(0)->uvcv, Hairpin());
  // At edge parameter 0.1 this line is at x = 0.6. On the hairpin x = 0.6 is met twice: at s = 0.6
  // / 3 = 0.2 on the first leg and at s = 2/3 + 0.4 / 3 = 0.8 on the last.
  SetCurve(Ed(edge)->geom_idx, MakeLine3({0.5, 0.006, 0}, {1.5, 0.006, 0}));
  // Keeps the example meaningful: if the basic point tolerance reached 0.004, a hit could be
  // accepted without help from the edge's own tolerance.
  ASSERT_LT(TolPointBasic(), 0.004);
  Ed(edge)->tol = 0.01;
  // The distance 0.006 is within the edge tolerance 0.01, so the first hit is good enough. The
  // strict call ignores that tolerance and goes on to the nearer point.
  EXPECT_NEAR(Map(0.1, 0), 0.2, 1e-9);
  EXPECT_NEAR(Map(0.1, 1), 0.8, 1e-9);
  // Now 0.006 exceeds the edge tolerance as well, so even the call that is not strict must find
  // the nearest point.
  Ed(edge)->tol = 0.001;
  EXPECT_NEAR(Map(0.1, 0), 0.8, 1e-9);
}

TEST_F(EdgParam, ReadFailuresAnswerOne) {
  double s = 0.0;
  // In turn: an edge index past the table, a loop index past the table, a pre-edge index past the
  // square's four, and no table.
  EXPECT_EQ(JkEdgTToPEdgTWithTol(t.get(), 40, 0.5, 0, 0, loop, &s), 1);
  EXPECT_EQ(JkEdgTToPEdgTWithTol(t.get(), edge, 0.5, 0, 0, 40, &s), 1);
  EXPECT_EQ(JkEdgTToPEdgTWithTol(t.get(), edge, 0.5, 0, 9, loop, &s), 1);
  EXPECT_EQ(JkEdgTToPEdgTWithTol(nullptr, edge, 0.5, 0, 0, loop, &s), 1);
}

// ---- continuity ----------------------------------------------------------------

namespace {

// A cube and the first edge of its bottom face, where two faces meet at a right angle without a
// gap.
class EdgCont : public TableTest {
 protected:
  FtrVersion v{2300};
  Cube c;
  int edge = -1;
  void SetUp() override {
    c = MakeCube(t.get());
    edge = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, c.loop[kBottom])->list_uvcv, 0)->edg_indx;
  }
};

// The context for StopFn: the value it is to return and the number of times it ran.
struct Stop {
  int answer;
  int calls = 0;
};

int StopFn(const JsEdgContSmp*, void* ctx) {
  Stop* s = static_cast<Stop*>(ctx);
  ++s->calls;
  return s->answer;
}

}  // namespace

TEST_F(EdgCont, ACubeEdgeHasNoGapAndARightAngle) {
  JsEdgContErr res{};
  ASSERT_EQ(EdgEvalContErr(t.get(), edge, 5, &res), 0);
  ASSERT_NE(res.samples, nullptr);
  EXPECT_EQ(res.count, 5);
  EXPECT_NEAR(res.meanGap, 0.0, 1e-12);
  EXPECT_NEAR(res.maxGap, 0.0, 1e-12);
  EXPECT_NEAR(res.meanAngle, 90.0, 1e-9);
  EXPECT_NEAR(res.maxAngle, 90.0, 1e-9);
  const JsEdge* e = At<JsEdge>(t->tbl_edge, edge);
  for (int k = 0; k < 5; ++k) {
    // Five samples include both ends of the interval, so the step is a quarter of its length and k
    // = 2 is the middle.
    EXPECT_DOUBLE_EQ(res.samples[k].t, e->interval[0] + k * (e->interval[1] - e->interval[0]) / 4) << k;
    // Compared by size only, so the sign of a single sample's angle is left open, while the mean
    // and the maximum are positive.
    EXPECT_NEAR(std::fabs(res.samples[k].angle), 90.0, 1e-9) << k;
  }
  // On success the sample array belongs to the caller.
  JkMemFree(&res.samples);
}

TEST_F(EdgCont, TooFewSamplesOrNotTwoPreImagesFail) {
  JsEdgContErr res{};
  // Two samples are the least that can cover both ends. The refused count is still reported back,
  // but no array is handed out.
  EXPECT_EQ(EdgEvalContErr(t.get(), edge, 1, &res), 1);
  EXPECT_EQ(res.samples, nullptr);
  EXPECT_EQ(res.count, 1);
  JsEdge* e = At<JsEdge>(t->tbl_edge, edge);
  JsXRef2 extra{};
  ASSERT_EQ(JkListGet(e->list_img, 0, &extra), 0);
  // Repeating the first image gives the edge three, which is refused just like the single image of
  // the open edge below.
  AppendRef(e->list_img, extra);
  EXPECT_EQ(EdgEvalContErr(t.get(), edge, 5, &res), 1);
  EXPECT_EQ(res.samples, nullptr);
  // An open edge of a lone face.
  Builder b(t.get());
  int face = -1, loop = -1;
  b.SquareFace(1.0, &face, &loop);
  const int open = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, 0)->edg_indx;
  EXPECT_EQ(EdgEvalContErr(t.get(), open, 5, &res), 1);
  EXPECT_EQ(res.samples, nullptr);
}

TEST_F(EdgCont, ACallbackStopsAsSuccessOrAbortsAsFailure) {
  // A negative answer ends the sampling early but counts as success, while a positive one fails
  // the call.
  Stop stop{-1};
  JsEdgContErr res{};
  ASSERT_EQ(EdgEvalContErr2(t.get(), edge, 5, &res, &stop, StopFn), 0);
  EXPECT_EQ(stop.calls, 1);
  ASSERT_NE(res.samples, nullptr);
  EXPECT_NEAR(std::fabs(res.samples[0].angle), 90.0, 1e-9);
  EXPECT_EQ(res.samples[1].t, 0.0);  // never filled
  // The mean is divided by the requested five samples, not by the one taken: 90 / 5 = 18. The
  // maximum is not diluted in this way.
  EXPECT_NEAR(res.meanAngle, 90.0 / 5, 1e-9);
  EXPECT_NEAR(res.maxAngle, 90.0, 1e-9);
  JkMemFree(&res.samples);
  Stop abort{1};
  EXPECT_EQ(EdgEvalContErr2(t.get(), edge, 5, &res, &abort, StopFn), 1);
  EXPECT_EQ(abort.calls, 1);
  // A failed call leaves no array behind, so there is nothing to free.
  EXPECT_EQ(res.samples, nullptr);
  // Without a context the callback never runs.
  Stop unused{1};
  // StopFn would dereference a null context, so an orderly return shows that it was not run.
  ASSERT_EQ(EdgEvalContErr2(t.get(), edge, 5, &res, nullptr, StopFn), 0);
  EXPECT_EQ(unused.calls, 0);
  JkMemFree(&res.samples);
}

TEST_F(EdgCont, TheFilletFlagIsWrittenAndTheFaceTouched) {
  const JsXRef2 ref{c.shell, c.face[kTop]};
  ASSERT_EQ(JkFcSetFlltFlg(t.get(), &ref, 3), 0);
  JsFace* fc = nullptr;
  ASSERT_EQ(JkFaceGet(t.get(), c.shell, c.face[kTop], nullptr, &fc), 0);
  EXPECT_EQ(fc->ft_indx, 3);
  EXPECT_EQ(fc->mod, JK_TT_MODIFIED);
  // The flag is no geometry, so the face counts as modified while its geometry mark stays clear.
  EXPECT_EQ(fc->geom_mod, 0);
  int method = -1;
  ASSERT_EQ(JkFcGtFlltFlg(t.get(), &ref, &method), 0);
  EXPECT_EQ(method, 3);
  // This variant takes the face record itself instead of a reference into the table, and answers 1
  // for a null record.
  ASSERT_EQ(JkPFcSetFlltFlg(fc, 0), 0);
  EXPECT_EQ(fc->ft_indx, 0);
  const JsXRef2 bad{c.shell, 40};
  EXPECT_NE(JkFcSetFlltFlg(t.get(), &bad, 3), 0);
  EXPECT_EQ(JkPFcSetFlltFlg(nullptr, 3), 1);
}
