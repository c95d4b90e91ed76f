// The corner healers of a loop: a uv gap along a surface pole bridged by a
// degenerate pre-edge (YeHealGapAtPole) and two pre-edges that cross cut
// back to the crossing (YeHealTXTypeVtxGap, HealTXEdgeKind).
#include <algorithm>
#include <cmath>
#include <vector>

#include "edit/EntDel.h"
#include "edit/EntMkGeom.h"
#include "repair/CrossCorner.h"
#include "table/PlaneLoop.h"

#include "query/PEdgCrv.h"
#include "edit/EntMk.h"
#include "geom/GeomEval.h"
#include "repair/PoleGap.h"
#include "table/GeomLoad.h"
#include "table/TtBuild.h"

using namespace tttest;

namespace {

// A face of a cone: pre-edge 0 runs up from (u0, v0) to the apex at
// (u0, v1), pre-edge 1 leaves the apex at (u1, v1) down to (u1, v0) and 2
// closes the base: the corner (0, 1) meets at the apex with a uv gap along
// the pole line.
struct ConeGap {
  int shell = -1, face = -1, loop = -1, apex = -1;
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
};

ConeGap MakeConeGap(JsApplTopTable* tt) {
  Builder b(tt);
  ConeGap g;
  const double box[6] = {-1, 1, -1, 1, 0, 2};
  g.shell = b.Shell(1, box);
  JsNurbSurf* srf = MakeConeSrf(1.0, 2.0);
  const double du = srf->uk.t1 - srf->uk.t0;
  g.u0 = srf->uk.t0 + 0.1 * du;
  g.u1 = srf->uk.t0 + 0.4 * du;
  g.v0 = srf->vk.t0;
  g.v1 = srf->vk.t1;
  int surf = -1;
  g.face = b.Face(g.shell, srf, nullptr, box, &surf);
  const JsPoint2 uv[3] = {{g.u0, g.v0}, {g.u0, g.v1}, {g.u1, g.v0}};
  g.loop = b.Loop(g.shell, g.face, uv, 3);
  JsLoop* lp = At<JsLoop>(tt->tbl_loop, g.loop);
  g.apex = At<JsEdge>(tt->tbl_edge, At<JsPreEdge>(lp->list_uvcv, 0)->edg_indx)->vertices[1];
  JsNurbCurv* down = MakeLine2({g.u1, g.v1}, {g.u1, g.v0});
  EXPECT_EQ(JkPEdgSetCrv2d(tt, 1, g.loop, down), 0);
  JkCrvFree(&down);
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return g;
}

std::vector<double> UvEnds(JsApplTopTable* tt, int loop, int pe) {
  JsNurbCurv* c = nullptr;
  EXPECT_EQ(JkPEdgGetCrv2d(tt, pe, loop, &c), 0);
  JsPoint2 a{}, b{};
  EXPECT_EQ(JkCrvEvalEndPnt(c, 0, &a), 0);
  EXPECT_EQ(JkCrvEvalEndPnt(c, 1, &b), 0);
  JkCrvFree(&c);
  return {a.u, a.v, b.u, b.v};
}

}  // namespace

class PoleGap : public TableTest {};

TEST_F(PoleGap, OneDegeneratePreEdgeBridgesTheGapAndARerunFindsNone) {
  for (bool existing : {false, true}) {
    SCOPED_TRACE(existing);
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    const ConeGap g = MakeConeGap(t.get());
    int degen = -1;
    if (existing) {
      ASSERT_EQ(JkEdgMkDegen(t.get(), g.apex, &degen), 0);
    }
    const int edges = JkTtCount(t->tbl_edge);
    int healed = 7;
    ASSERT_EQ(YeHealGapAtPole(t.get(), g.loop, 0, 1, 1e-6, &healed), 0);
    EXPECT_EQ(healed, 1);
    JsLoop* lp = At<JsLoop>(t->tbl_loop, g.loop);
    ASSERT_EQ(JkTtCount(lp->list_uvcv), 4);
    const JsPreEdge* prev = At<JsPreEdge>(lp->list_uvcv, 0);
    const JsPreEdge* added = At<JsPreEdge>(lp->list_uvcv, 3);
    EXPECT_EQ(prev->next, 3);
    EXPECT_EQ(prev->mod, JK_TT_MODIFIED);
    EXPECT_EQ(added->next, 1);
    EXPECT_EQ(JkTtCount(t->tbl_edge), existing ? edges : edges + 1);
    const JsEdge* e = At<JsEdge>(t->tbl_edge, added->edg_indx);
    if (existing) {
      EXPECT_EQ(added->edg_indx, degen);
    }
    EXPECT_EQ(e->type, JK_EDG_DEGEN);
    EXPECT_EQ(e->vertices[0], g.apex);
    EXPECT_EQ(e->vertices[1], g.apex);
    EXPECT_EQ(UvEnds(t.get(), g.loop, 3), (std::vector<double>{g.u0, g.v1, g.u1, g.v1}));
    // Both new corners close on the surface now.
    for (auto [p, c] : {std::pair{0, 3}, std::pair{3, 1}}) {
      ASSERT_EQ(YeHealGapAtPole(t.get(), g.loop, p, c, 1e-6, &healed), 0);
      EXPECT_EQ(healed, 0);
    }
    EXPECT_EQ(JkTtCount(lp->list_uvcv), 4);
  }
}

TEST_F(PoleGap, CornersThatAreNoPoleGapAreLeftAlone) {
  const ConeGap g = MakeConeGap(t.get());
  struct Case {
    const char* name;
    int prev, cur;
  };
  // At a base corner the uv ends meet; pre-edge 0 ends at the apex while
  // pre-edge 2 starts at a base corner; no such pre-edge.
  const Case cases[] = {{"base corner", 2, 0}, {"two vertices", 0, 2}, {"no such pre-edge", 0, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int healed = 7;
    EXPECT_EQ(YeHealGapAtPole(t.get(), g.loop, c.prev, c.cur, 1e-6, &healed), 0);
    EXPECT_EQ(healed, 0);
  }
  At<JsLoop>(t->tbl_loop, g.loop)->mod = JK_TT_DELETED;
  int healed = 7;
  EXPECT_EQ(YeHealGapAtPole(t.get(), g.loop, 0, 1, 1e-6, &healed), 0);
  EXPECT_EQ(healed, 0);
  EXPECT_EQ(JkTtCount(At<JsLoop>(t->tbl_loop, g.loop)->list_uvcv), 3);
  EXPECT_EQ(YeHealGapAtPole(t.get(), g.loop, 0, 1, 1e-6, nullptr), 1);
}

namespace {

// The unit square of the plane z = 0 whose corner (1, 0) is an X: pre-edge 0
// runs on to A = (1.1, 0), pre-edge 1 starts below at B = (1, -0.1); they
// cross at (1, 0). Pre-edges 2 and 3 close the square at (1, 1) and (0, 1).
struct XCorner {
  PlaneLoop p;
  int A = -1, B = -1, e0 = -1, e1 = -1;
};

XCorner MakeXCorner(JsApplTopTable* tt) {
  Builder b(tt);
  XCorner x;
  x.p = MakePlaneLoop(b, {{0, 0}, {1.1, 0}, {1, -0.1}, {1, 1}, {0, 1}}, 1e-6);
  JsLoop* lp = At<JsLoop>(tt->tbl_loop, x.p.loop);
  At<JsPreEdge>(lp->list_uvcv, 0)->next = 2;
  const JsXRef2 joint{x.p.loop, 1};
  EXPECT_EQ(JkPEdgDel(tt, &joint, nullptr), 0);
  x.e0 = At<JsPreEdge>(lp->list_uvcv, 0)->edg_indx;
  x.e1 = At<JsPreEdge>(lp->list_uvcv, 2)->edg_indx;
  x.A = At<JsEdge>(tt->tbl_edge, x.e0)->vertices[1];
  x.B = At<JsEdge>(tt->tbl_edge, x.e1)->vertices[0];
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return x;
}

std::vector<double> CrvEnds3(JsApplTopTable* tt, int edge) {
  JsNurbCurv* c = nullptr;
  EXPECT_EQ(JkEdgGetCrv(tt, edge, &c), 0);
  JsPoint a{}, b{};
  EXPECT_EQ(JkCrvEvalEndPnt(c, 0, &a), 0);
  EXPECT_EQ(JkCrvEvalEndPnt(c, 1, &b), 0);
  JkCrvFree(&c);
  return {a.x, a.y, b.x, b.y};
}

std::vector<double> Rounded(std::vector<double> v) {
  for (double& d : v) d = std::round(d * 1e9) / 1e9;
  return v;
}

}  // namespace

class CrossCorner : public TableTest {};

TEST_F(CrossCorner, AnXCornerIsCutBackToTheCrossingAndSharesOneVertex) {
  const XCorner x = MakeXCorner(t.get());
  int healed = 7;
  ASSERT_EQ(YeHealTXTypeVtxGap(t.get(), x.p.loop, 0, 2, 1e-6, &healed), 0);
  EXPECT_EQ(healed, 1);
  EXPECT_EQ(Rounded(UvEnds(t.get(), x.p.loop, 0)), (std::vector<double>{0, 0, 1, 0}));
  EXPECT_EQ(Rounded(UvEnds(t.get(), x.p.loop, 2)), (std::vector<double>{1, 0, 1, 1}));
  EXPECT_EQ(Rounded(CrvEnds3(t.get(), x.e0)), (std::vector<double>{0, 0, 1, 0}));
  EXPECT_EQ(Rounded(CrvEnds3(t.get(), x.e1)), (std::vector<double>{1, 0, 1, 1}));
  const JsVertex* a = At<JsVertex>(t->tbl_vrtx, x.A);
  EXPECT_EQ(Rounded({a->pnt.x, a->pnt.y, a->pnt.z}), (std::vector<double>{1, 0, 0}));
  EXPECT_EQ(a->mod, JK_TT_MODIFIED);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, x.e1)->vertices[0], x.A);
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, x.B)->mod, JK_TT_DELETED);
  const std::vector<int> at = Ints(a->edges);
  EXPECT_EQ(std::count(at.begin(), at.end(), x.e1), 1);
  // The corner now meets at its ends: a second run finds nothing to cut.
  ASSERT_EQ(YeHealTXTypeVtxGap(t.get(), x.p.loop, 0, 2, 1e-6, &healed), 0);
  EXPECT_EQ(healed, 0);
}

TEST_F(CrossCorner, AnEdgeTheOtherFaceFollowsKeepsItsCurve) {
  XCorner x = MakeXCorner(t.get());
  // A second face of the plane uses edge 0 along its curve: kind 1.
  Builder b(t.get());
  const double box[6] = {-1, 3, -1, 3, 0, 0};
  int surf = -1;
  const int face = b.Face(x.p.shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 3, -1, 3), nullptr, box, &surf);
  JsLoop lp{};
  JkTopTabObjInit(4, 3, &lp);
  lp.face_indx = {x.p.shell, face};
  const int loop2 = Append<JsLoop>(t->tbl_loop, 4, &lp);
  At<JsFace>(At<JsShell>(t->tbl_shell, x.p.shell)->list_face, face)->lp_indx = loop2;
  JsNurbCurv* back = MakeLine2({1.1, 0}, {0, 0});
  int pe = -1;
  ASSERT_EQ(JkPEdgMk(t.get(), loop2, back, x.e0, &pe), 0);
  JkCrvFree(&back);
  int kind = -1;
  ASSERT_EQ(HealTXEdgeKind(t.get(), x.p.loop, 0, 1e-6, &kind), 0);
  EXPECT_EQ(kind, kTXEdgeHeld);
  ASSERT_EQ(HealTXEdgeKind(t.get(), x.p.loop, 2, 1e-6, &kind), 0);
  EXPECT_EQ(kind, kTXEdgeOwn);
  int healed = 7;
  ASSERT_EQ(YeHealTXTypeVtxGap(t.get(), x.p.loop, 0, 2, 1e-6, &healed), 0);
  EXPECT_EQ(healed, 1);
  // Edge 0 keeps its curve and A its place; the uv curves are cut, B stays.
  EXPECT_EQ(Rounded(UvEnds(t.get(), x.p.loop, 0)), (std::vector<double>{0, 0, 1, 0}));
  EXPECT_EQ(Rounded(CrvEnds3(t.get(), x.e0)), (std::vector<double>{0, 0, 1.1, 0}));
  EXPECT_EQ(Rounded(CrvEnds3(t.get(), x.e1)), (std::vector<double>{1, 0, 1, 1}));
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, x.A)->pnt.x, 1.1);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, x.e1)->vertices[0], x.B);
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, x.B)->mod, JK_TT_UN_MODIFIED);
}

TEST_F(CrossCorner, CornersWithoutACrossingAreLeftAlone) {
  const XCorner x = MakeXCorner(t.get());
  const int nGeom = JkTtCount(t->list_geom);
  struct Case {
    const char* name;
    int prev, cur;
  };
  // (1, 1) and (0, 1) meet at their ends; pre-edge 1 is deleted.
  const Case cases[] = {{"meeting at the ends", 2, 3}, {"a DELETED pre-edge", 0, 1}, {"no such loop", -5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int healed = 7;
    EXPECT_EQ(YeHealTXTypeVtxGap(t.get(), c.prev < 0 ? 42 : x.p.loop, std::max(c.prev, 0), c.cur, 1e-6, &healed), 0);
    EXPECT_EQ(healed, 0);
  }
  EXPECT_EQ(JkTtCount(t->list_geom), nGeom);
  EXPECT_EQ(YeHealTXTypeVtxGap(t.get(), x.p.loop, 0, 2, 1e-6, nullptr), 1);
  int kind = -1;
  EXPECT_EQ(HealTXEdgeKind(t.get(), x.p.loop, 9, 1e-6, &kind), 1);
  EXPECT_EQ(kind, 0);
}
