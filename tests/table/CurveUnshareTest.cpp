// Two edges, or two pre-edges, on one curve each given a piece of their own.
#include "TtBuild.h"
#include "edit/Unshare.h"
#include "geom/GeomCopy.h"

using namespace tttest;

namespace {

// The point of geometry record g's curve at t.
JsPoint CrvAt(JsApplTopTable* tt, int g, double t) {
  const JsLocGeomDat* rec = At<JsLocGeomDat>(tt->list_geom, g);
  JsEvalCurv ev{};
  // A failed evaluation is reported here but does not stop the test; the zeroed result then stands
  // for the origin.
  EXPECT_EQ(JkCrvEvalGeom(static_cast<const JsNurbCurv*>(rec->geom_ent.blk), t, 0, 1, &ev), 0);
  return ev.pnt;
}

// Edges A over [0, 0.5] from (0, 0, 0) to the vertex m and B over [0.5, 1]
// from m to (2, 0, 0), both on the one line (0, 0, 0)-(2, 0, 0).
struct Pair {
  // All of these are table indices: geom is the shared curve record, a and b are edges, and the
  // rest are vertices.
  int geom = -1, a = -1, b = -1, v0 = -1, m = -1, v2 = -1;
};

// The point mid moves only the vertex m. The line itself passes through (1, 0, 0) at 0.5 whatever
// mid is, so an offset between vertex and curve can be set up.
Pair MakePair(JsApplTopTable* tt, JsPoint mid) {
  Pair p;
  auto vertex = [&](JsPoint at) {
    JsVertex v{};
    JkTopTabObjInit(7, 3, &v);
    v.pnt = at;
    return Append<JsVertex>(tt->tbl_vrtx, 7, &v);
  };
  p.v0 = vertex({0, 0, 0});
  p.m = vertex(mid);
  p.v2 = vertex({2, 0, 0});
  // The use count of 2 stands for the two edges below; unsharing has to take both uses off again.
  p.geom = AppendGeom(tt, JK_TTGEOM_CURVE, MakeLine3({0, 0, 0}, {2, 0, 0}), 2);
  auto edge = [&](int from, int to, double t0, double t1) {
    JsEdge e{};
    JkTopTabObjInit(6, 3, &e);
    e.geom_idx = p.geom;
    e.interval[0] = t0;
    e.interval[1] = t1;
    e.vertices[0] = from;
    e.vertices[1] = to;
    e.exact = 1;
    return Append<JsEdge>(tt->tbl_edge, 6, &e);
  };
  p.a = edge(p.v0, p.m, 0.0, 0.5);
  p.b = edge(p.m, p.v2, 0.5, 1.0);
  // Clears the marks left by building, so that a MODIFIED mark seen later can only come from the
  // call under test.
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return p;
}

void ExpectPoint(const JsPoint& got, const JsPoint& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-12) << what;
  EXPECT_NEAR(got.y, want.y, 1e-12) << what;
  EXPECT_NEAR(got.z, want.z, 1e-12) << what;
}

// Gives the lens's two pre-edges the one uv line (0, 0)-(1, 0) (use count
// 2) over the intervals iv; answers the geometry record.
int ShareUvLine(JsApplTopTable* tt, const Lens& l, const double iv[2][2]) {
  // The record is made with both uses counted in advance, and then each pre-edge is pointed at it.
  // The pre-edges' former curve records are left in the table as they were.
  const int uv = AppendGeom(tt, JK_TTGEOM_CURVE, MakeLine2({0, 0}, {1, 0}), 2);
  JsLoop* lp = At<JsLoop>(tt->tbl_loop, l.loop);
  for (int i = 0; i < 2; ++i) {
    JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, i);
    pe->uvcv = uv;
    pe->interval[0] = iv[i][0];
    pe->interval[1] = iv[i][1];
  }
  return uv;
}

}  // namespace

class CurveUnshare : public TableTest {};

TEST_F(CurveUnshare, TwoEdgesGetTheirOwnPiecesSnappedOntoTheVertex) {
  // Each round needs a fresh table because the first call already separates the two edges.
  for (int snap : {0, 1}) {
    Table tab;
    // The vertex lies 0.01 off the line. With snap the ends of both pieces move onto it, to (1,
    // 0.01, 0); without snap both stay on the line at (1, 0, 0). Either way the pieces still meet.
    Pair p = MakePair(tab.get(), {1, 0.01, 0});
    ASSERT_EQ(JkEdgesUnshare(tab.get(), p.a, p.b, p.m, snap), 0) << snap;
    const JsEdge* a = At<JsEdge>(tab->tbl_edge, p.a);
    const JsEdge* b = At<JsEdge>(tab->tbl_edge, p.b);
    ASSERT_NE(a->geom_idx, p.geom);
    ASSERT_NE(b->geom_idx, p.geom);
    ASSERT_NE(a->geom_idx, b->geom_idx);
    EXPECT_EQ(a->mod, JK_TT_MODIFIED);
    EXPECT_EQ(b->mod, JK_TT_MODIFIED);
    const JsPoint meet = snap ? JsPoint{1, 0.01, 0} : JsPoint{1, 0, 0};
    ExpectPoint(CrvAt(tab.get(), a->geom_idx, 0.0), {0, 0, 0}, "A start");
    // The pieces keep the parameters of the old curve: A still ends at 0.5 and B still starts
    // there, so the intervals of the edges stay valid.
    ExpectPoint(CrvAt(tab.get(), a->geom_idx, 0.5), meet, "A end");
    ExpectPoint(CrvAt(tab.get(), b->geom_idx, 0.5), meet, "B start");
    ExpectPoint(CrvAt(tab.get(), b->geom_idx, 1.0), {2, 0, 0}, "B end");
    const JsLocGeomDat* old = At<JsLocGeomDat>(tab->list_geom, p.geom);
    // Both uses are gone, so the count falls from 2 to 0 and the record is marked DELETED. It is
    // not taken out of the list, since that would shift the indices of later records.
    EXPECT_EQ(old->cnt, 0);
    EXPECT_EQ(old->mod, JK_TT_DELETED);
    EXPECT_EQ(At<JsLocGeomDat>(tab->list_geom, a->geom_idx)->cnt, 1);
    // A line cut from a line keeps its kind, so the exactness stays.
    EXPECT_EQ(a->exact, 1);
  }
}

TEST_F(CurveUnshare, EdgesOnDifferentCurvesAreLeftAlone) {
  Pair p = MakePair(t.get(), {1, 0, 0});
  // The second curve has exactly the same shape, but it is another record. Sharing is decided by
  // the record's index, not by comparing geometry.
  const int other = AppendGeom(t.get(), JK_TTGEOM_CURVE, MakeLine3({0, 0, 0}, {2, 0, 0}), 1);
  At<JsEdge>(t->tbl_edge, p.b)->geom_idx = other;
  const int nGeom = JkTtCount(t->list_geom);
  EXPECT_EQ(JkEdgesUnshare(t.get(), p.a, p.b, p.m, 1), 1);
  // The refusal comes before any piece is stored: the list has not grown, and the edge and the use
  // count are as before.
  EXPECT_EQ(JkTtCount(t->list_geom), nGeom);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, p.a)->geom_idx, p.geom);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, p.geom)->cnt, 2);
  EXPECT_NE(JkEdgesUnshare(t.get(), p.a, 99, p.m, 1), 0);
  EXPECT_EQ(JkEdgesUnshare(nullptr, p.a, p.b, p.m, 1), 1);
}

// An edge unshared from itself would take both uses off the shared curve
// while another edge still uses it.
TEST_F(CurveUnshare, AnEdgeIsNotUnsharedFromItself) {
  Pair p = MakePair(t.get(), {1, 0, 0});
  const int nGeom = JkTtCount(t->list_geom);
  // Both edge arguments name the same edge, which passes a test for equal curve indices, so this
  // case needs a refusal of its own.
  EXPECT_EQ(JkEdgesUnshare(t.get(), p.a, p.a, p.m, 1), 1);
  EXPECT_EQ(JkTtCount(t->list_geom), nGeom);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, p.geom)->cnt, 2);
}

TEST_F(CurveUnshare, TwoPreEdgesMeetingEndToEndGetTheirOwnPieces) {
  // One loop whose pre-edges A over [0, 0.5] and B over [0.5, 1] share the
  // uv line (0, 0)-(1, 0).
  Lens l = MakeLens(t.get());
  // The intervals touch at 0.5, which is the place where the shared curve is cut.
  const double iv[2][2] = {{0.0, 0.5}, {0.5, 1.0}};
  const int uv = ShareUvLine(t.get(), l, iv);
  JsLoop* lp = At<JsLoop>(t->tbl_loop, l.loop);
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  const JsXRef2 a{l.loop, 0}, b{l.loop, 1};
  // The meeting point is 0.02 off the uv line, and snapping is on, so both pieces must bend to it
  // while their outer ends stay at (0, 0) and (1, 0).
  const JsPoint2 to{0.5, 0.02};
  ASSERT_EQ(JkPEUnshare(t.get(), &a, &b, &to, 1), 0);
  const JsPreEdge* pa = At<JsPreEdge>(lp->list_uvcv, 0);
  const JsPreEdge* pb = At<JsPreEdge>(lp->list_uvcv, 1);
  ASSERT_NE(pa->uvcv, uv);
  ASSERT_NE(pb->uvcv, uv);
  EXPECT_EQ(pa->mod, JK_TT_MODIFIED);
  ExpectPoint(CrvAt(t.get(), pa->uvcv, 0.0), {0, 0, 0}, "A start");
  ExpectPoint(CrvAt(t.get(), pa->uvcv, 0.5), {0.5, 0.02, 0}, "A end");
  ExpectPoint(CrvAt(t.get(), pb->uvcv, 0.5), {0.5, 0.02, 0}, "B start");
  ExpectPoint(CrvAt(t.get(), pb->uvcv, 1.0), {1, 0, 0}, "B end");
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, uv)->mod, JK_TT_DELETED);
}

TEST_F(CurveUnshare, PreEdgesThatDoNotMeetOrShareNoCurveAreLeftAlone) {
  Lens l = MakeLens(t.get());
  // A gap from 0.4 to 0.6 separates the intervals, so there is no common parameter to cut at, even
  // though both pre-edges use one curve.
  const double iv[2][2] = {{0.0, 0.4}, {0.6, 1.0}};
  const int uv = ShareUvLine(t.get(), l, iv);
  JsLoop* lp = At<JsLoop>(t->tbl_loop, l.loop);
  const JsXRef2 a{l.loop, 0}, b{l.loop, 1};
  const JsPoint2 to{0.5, 0.0};
  const int nGeom = JkTtCount(t->list_geom);
  EXPECT_EQ(JkPEUnshare(t.get(), &a, &b, &to, 1), 1);
  EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, 0)->uvcv, uv);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, uv)->cnt, 2);
  EXPECT_EQ(JkTtCount(t->list_geom), nGeom);
  // A pre-edge with index -1 has no curve at all, so nothing is shared.
  At<JsPreEdge>(lp->list_uvcv, 1)->uvcv = -1;
  EXPECT_EQ(JkPEUnshare(t.get(), &a, &b, &to, 1), 1);
  EXPECT_NE(JkPEUnshare(t.get(), &a, &b, nullptr, 1), 0);
}
