// Matching an untrimmed face to new boundary curves (FcMchEdg2Crv,
// UtrFcMchEdg2Crv) on the unit square of the plane z = 0, the squares of a
// shared plane and the side of a cylinder with its seam: the new boundaries
// on the curves, kept edges and corners unchanged, moved corners with their
// neighbouring edges, and the refusals that leave the table as it was.
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "repair/FcMchEdg2Crv.h"
#include "split/FaceUnTrm.h"
#include "table/FailWalk.h"
#include "table/TtBuild.h"
#include "table/TtShapes.h"

using namespace tttest;

namespace {

// A cubic from a to b whose inner control points are lifted by h (in z) and
// pushed by w (in y): a caller-owned record over its own arrays.
struct Bulge {
  std::vector<double> knots{0, 0, 0, 0, 1, 1, 1, 1}, cps;
  JsNurbCurv c{};
  Bulge(JsPoint a, JsPoint b, double h, double w = 0.0, double x = 0.0) {
    for (double f : {0.0, 1.0 / 3, 2.0 / 3, 1.0}) {
      const double lift = (f > 0.0 && f < 1.0) ? 1.0 : 0.0;
      cps.insert(cps.end(), {a.x + f * (b.x - a.x) + lift * x, a.y + f * (b.y - a.y) + lift * w,
                             a.z + f * (b.z - a.z) + lift * h});
    }
    c.kind = 13;
    c.flags = JK_NRB_BORROWED;
    c.kv.degree = 3;
    c.kv.nknots = 8;
    c.kv.knots = knots.data();
    c.kv.t0 = 0;
    c.kv.t1 = 1;
    c.stride = 3;
    c.ncp = 4;
    c.cps = cps.data();
    c.app.kind = -1;
    for (int k = 0; k < 3; ++k) {
      c.box[2 * k] = 1e300;
      c.box[2 * k + 1] = -1e300;
    }
    for (int i = 0; i < 4; ++i)
      for (int k = 0; k < 3; ++k) {
        c.box[2 * k] = std::min(c.box[2 * k], cps[static_cast<size_t>(i * 3 + k)]);
        c.box[2 * k + 1] = std::max(c.box[2 * k + 1], cps[static_cast<size_t>(i * 3 + k)]);
      }
  }
  Bulge(const Bulge&) = delete;
  // A curve turned in place owns its arrays from then on.
  ~Bulge() {
    if (!(c.flags & JK_NRB_BORROWED)) JkCrvPurge(&c);
  }
};

JsPoint CrvAt(const JsNurbCurv* c, double f) {
  JsPoint p{};
  EXPECT_EQ(JkCrvEvalPnt(c, c->kv.t0 + f * (c->kv.t1 - c->kv.t0), &p), 0);
  return p;
}
double Gap(const JsPoint& a, const JsPoint& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

const JsNurbCurv* EdgeCrv(JsApplTopTable* tt, int edge) {
  return static_cast<const JsNurbCurv*>(
      At<JsLocGeomDat>(tt->list_geom, At<JsEdge>(tt->tbl_edge, edge)->geom_idx)->geom_ent.blk);
}
const JsPreEdge* PEdg(JsApplTopTable* tt, int loop, int k) {
  return At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, k);
}
int EdgeOf(JsApplTopTable* tt, int loop, int k) { return PEdg(tt, loop, k)->edg_indx; }
JsPoint VtxAt(JsApplTopTable* tt, int v) { return At<JsVertex>(tt->tbl_vrtx, v)->pnt; }
JsFace* FaceOf(JsApplTopTable* tt, int shell, int face) {
  return At<JsFace>(At<JsShell>(tt->tbl_shell, shell)->list_face, face);
}
const JsNurbSurf* SurfOf(JsApplTopTable* tt, int shell, int face) {
  return static_cast<const JsNurbSurf*>(At<JsLocGeomDat>(tt->list_geom, FaceOf(tt, shell, face)->surf)->geom_ent.blk);
}

constexpr double kFracs[] = {0.0, 0.2, 0.5, 0.8, 1.0};

// What a refusal must leave: every record as it was.
struct Snapshot {
  std::vector<int> geoms, mods;
  std::vector<double> pts;
  explicit Snapshot(JsApplTopTable* tt) {
    for (int i = 0; i < JkTtCount(tt->tbl_edge); ++i) {
      const JsEdge* e = At<JsEdge>(tt->tbl_edge, i);
      geoms.insert(geoms.end(), {e->geom_idx, e->vertices[0], e->vertices[1]});
      mods.push_back(e->mod);
    }
    for (int i = 0; i < JkTtCount(tt->tbl_vrtx); ++i) {
      const JsVertex* v = At<JsVertex>(tt->tbl_vrtx, i);
      pts.insert(pts.end(), {v->pnt.x, v->pnt.y, v->pnt.z});
      mods.push_back(v->mod);
    }
    for (int s = 0; s < JkTtCount(tt->tbl_shell); ++s)
      for (int f = 0; f < JkTtCount(At<JsShell>(tt->tbl_shell, s)->list_face); ++f) {
        geoms.push_back(FaceOf(tt, s, f)->surf);
        mods.push_back(FaceOf(tt, s, f)->mod);
      }
    for (int l = 0; l < JkTtCount(tt->tbl_loop); ++l)
      for (int k = 0; k < JkTtCount(At<JsLoop>(tt->tbl_loop, l)->list_uvcv); ++k) {
        geoms.push_back(PEdg(tt, l, k)->edge_dir);
        mods.push_back(PEdg(tt, l, k)->mod);
      }
    geoms.push_back(JkTtCount(tt->list_geom));
  }
  bool operator==(const Snapshot&) const = default;
};

class FcMchEdg2CrvTest : public TableTest {
 protected:
  // The unit square, loop (0, 0) -> (1, 0) -> (1, 1) -> (0, 1); its top
  // edge is turned to run against its pre-edge (edge_dir -1).
  void SetUp() override {
    Builder b(t.get());
    shell = b.SquareFace(1, &face, &loop);
    JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, 2);
    pe->edge_dir = -1;
    JsEdge* e = At<JsEdge>(t->tbl_edge, pe->edg_indx);
    std::swap(e->vertices[0], e->vertices[1]);
    auto* crv = static_cast<JsNurbCurv*>(At<JsLocGeomDat>(t->list_geom, e->geom_idx)->geom_ent.blk);
    EXPECT_EQ(JkCrvRvrsDir(crv), 0);
    for (int k = 0; k < 4; ++k) {
      edge[k] = EdgeOf(t.get(), loop, k);
      const JsPreEdge* q = PEdg(t.get(), loop, k);
      const JsEdge* qe = At<JsEdge>(t->tbl_edge, q->edg_indx);
      corner[k] = qe->vertices[q->edge_dir == -1 ? 1 : 0];
      geom[k] = qe->geom_idx;
    }
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  }
  int Run(int n, const int* edges, JsNurbCurv** crvs, double tol = 1e-6) {
    const JsXRef2 ref{shell, face};
    return FcMchEdg2Crv(tol, t.get(), &ref, n, edges, crvs);
  }
  int shell = -1, face = -1, loop = -1;
  int edge[4] = {}, corner[4] = {}, geom[4] = {};  // by loop position
};

TEST_F(FcMchEdg2CrvTest, OneCurveMeetingItsCornersChangesOnlyItsEdgeAndTheSurface) {
  const int oldSurf = FaceOf(t.get(), shell, face)->surf;
  // The top boundary runs (1, 1) -> (0, 1) along the loop; its curve is
  // given the other way round and is turned to run along the loop.
  Bulge top({0, 1, 0}, {1, 1, 0}, 0.3, 0.1);
  JsNurbCurv* crvs[1] = {&top.c};
  ASSERT_EQ(Run(1, &edge[2], crvs), 0);
  EXPECT_LT(Gap(CrvAt(&top.c, 0.0), {1, 1, 0}), 1e-15);
  // The surface is new, the old one released.
  const JsFace* fc = FaceOf(t.get(), shell, face);
  EXPECT_NE(fc->surf, oldSurf);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, oldSurf)->mod, JK_TT_DELETED);
  EXPECT_EQ(fc->mod, JK_TT_MODIFIED);
  // The box of the new control net: the curve's lifted control points.
  EXPECT_DOUBLE_EQ(fc->box[5], 0.3);
  EXPECT_DOUBLE_EQ(fc->box[4], 0.0);
  const JsNurbSurf* s = SurfOf(t.get(), shell, face);
  for (double f : kFracs) {
    JsEvalSurf ev{};
    ASSERT_EQ(JkSrfEvalGeom(s, 1 - f, 1, 0, &ev), 0);
    EXPECT_LT(Gap(ev.pnt, CrvAt(&top.c, f)), 1e-12) << f;
  }
  // The edge follows the curve along the loop, now with the pre-edge.
  const JsEdge* e = At<JsEdge>(t->tbl_edge, edge[2]);
  const JsPreEdge* pe = PEdg(t.get(), loop, 2);
  EXPECT_EQ(pe->edge_dir, 1);
  EXPECT_EQ(pe->mod, JK_TT_MODIFIED);
  EXPECT_EQ(e->mod, JK_TT_MODIFIED);
  EXPECT_EQ(e->vertices[0], corner[2]);
  EXPECT_EQ(e->vertices[1], corner[3]);
  EXPECT_EQ(e->tol, -1.0);
  EXPECT_NE(e->geom_idx, geom[2]);
  const JsNurbCurv* ec = EdgeCrv(t.get(), edge[2]);
  EXPECT_EQ(e->interval[0], ec->kv.t0);
  EXPECT_EQ(e->interval[1], ec->kv.t1);
  for (double f : kFracs) EXPECT_LT(Gap(CrvAt(ec, f), CrvAt(&top.c, f)), 1e-12) << f;
  // Everything else stays.
  for (int k : {0, 1, 3}) {
    EXPECT_EQ(At<JsEdge>(t->tbl_edge, edge[k])->geom_idx, geom[k]) << k;
    EXPECT_EQ(At<JsEdge>(t->tbl_edge, edge[k])->mod, JK_TT_UN_MODIFIED) << k;
  }
  for (int k = 0; k < 4; ++k) EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, corner[k])->mod, JK_TT_UN_MODIFIED) << k;
  // Still untrimmed.
  int kind = -1, ue[4], uv[4];
  JsXRef2 upes[4];
  const JsXRef2 ref{shell, face};
  EXPECT_EQ(JkFaceIsUnTrm(1e-6, t.get(), &ref, &kind, ue, upes, uv), 0);
  EXPECT_EQ(kind, JK_UNTRM_YES);
}

TEST_F(FcMchEdg2CrvTest, AStartMissingItsCornerMovesItAndRebuildsThePreviousEdge) {
  // The bottom boundary (0, 0) -> (1, 0) now starts at (0, -0.2, 0.1).
  Bulge bottom({0, -0.2, 0.1}, {1, 0, 0}, -0.2);
  JsNurbCurv* crvs[1] = {&bottom.c};
  ASSERT_EQ(Run(1, &edge[0], crvs), 0);
  EXPECT_LT(Gap(VtxAt(t.get(), corner[0]), {0, -0.2, 0.1}), 1e-12);
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, corner[0])->mod, JK_TT_MODIFIED);
  for (int k : {1, 2, 3}) EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, corner[k])->mod, JK_TT_UN_MODIFIED) << k;
  for (double f : kFracs) EXPECT_LT(Gap(CrvAt(EdgeCrv(t.get(), edge[0]), f), CrvAt(&bottom.c, f)), 1e-12) << f;
  // The left boundary (0, 1) -> (0, 0) gets the new surface's side: the old
  // side bent onto the moved corner.
  EXPECT_NE(At<JsEdge>(t->tbl_edge, edge[3])->geom_idx, geom[3]);
  const JsNurbCurv* left = EdgeCrv(t.get(), edge[3]);
  EXPECT_LT(Gap(CrvAt(left, 0.0), {0, 1, 0}), 1e-12);
  EXPECT_LT(Gap(CrvAt(left, 0.5), {0, 0.4, 0.05}), 1e-12);
  EXPECT_LT(Gap(CrvAt(left, 1.0), {0, -0.2, 0.1}), 1e-12);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, edge[3])->vertices[0], corner[3]);
  for (int k : {1, 2}) EXPECT_EQ(At<JsEdge>(t->tbl_edge, edge[k])->geom_idx, geom[k]) << k;
}

TEST_F(FcMchEdg2CrvTest, FourCurvesMoveEveryCorner) {
  const JsPoint c[4] = {{0, 0, 0.2}, {1.1, 0, 0}, {1, 1.2, 0.1}, {-0.1, 1, 0}};
  Bulge b0(c[0], c[1], 0.1), b1(c[1], c[2], 0.2), b2(c[2], c[3], -0.1), b3(c[3], c[0], 0.0, 0.0, -0.2);
  JsNurbCurv* crvs[4] = {&b3.c, &b1.c, &b0.c, &b2.c};
  const int edges[4] = {edge[3], edge[1], edge[0], edge[2]};
  ASSERT_EQ(Run(4, edges, crvs), 0);
  JsNurbCurv* byPos[4] = {&b0.c, &b1.c, &b2.c, &b3.c};
  for (int k = 0; k < 4; ++k) {
    EXPECT_LT(Gap(VtxAt(t.get(), corner[k]), c[k]), 1e-12) << k;
    for (double f : kFracs) EXPECT_LT(Gap(CrvAt(EdgeCrv(t.get(), edge[k]), f), CrvAt(byPos[k], f)), 1e-12) << k;
  }
}

TEST_F(FcMchEdg2CrvTest, AClockwiseLoopMovesTheCornerItsCurveStartsAt) {
  Table tt;
  Builder b(tt.get());
  int f = -1, l = -1;
  // (0, 0) -> (0, 1) -> (1, 1) -> (1, 0): clockwise in (u, v).
  const int s = b.PlaneFace(1, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, &f, &l);
  int e[4], v[4];
  for (int k = 0; k < 4; ++k) {
    e[k] = EdgeOf(tt.get(), l, k);
    const JsPreEdge* q = PEdg(tt.get(), l, k);
    v[k] = At<JsEdge>(tt->tbl_edge, e[k])->vertices[q->edge_dir == -1 ? 1 : 0];
  }
  const int g1 = At<JsEdge>(tt->tbl_edge, e[1])->geom_idx;
  Bulge first({-0.2, 0, 0.1}, {0, 1, 0}, 0.1);
  JsNurbCurv* crvs[1] = {&first.c};
  const JsXRef2 ref{s, f};
  ASSERT_EQ(FcMchEdg2Crv(1e-6, tt.get(), &ref, 1, &e[0], crvs), 0);
  EXPECT_LT(Gap(VtxAt(tt.get(), v[0]), {-0.2, 0, 0.1}), 1e-12);
  EXPECT_LT(Gap(VtxAt(tt.get(), v[1]), {0, 1, 0}), 1e-15);
  for (double fr : kFracs) EXPECT_LT(Gap(CrvAt(EdgeCrv(tt.get(), e[0]), fr), CrvAt(&first.c, fr)), 1e-12) << fr;
  // The last boundary, (1, 0) -> (0, 0), now ends on the moved corner.
  const JsNurbCurv* last = EdgeCrv(tt.get(), e[3]);
  EXPECT_LT(Gap(CrvAt(last, 0.0), {1, 0, 0}), 1e-12);
  EXPECT_LT(Gap(CrvAt(last, 0.5), {0.4, 0, 0.05}), 1e-12);
  EXPECT_LT(Gap(CrvAt(last, 1.0), {-0.2, 0, 0.1}), 1e-12);
  EXPECT_EQ(At<JsEdge>(tt->tbl_edge, e[1])->geom_idx, g1);
}

TEST_F(FcMchEdg2CrvTest, RefusalsLeaveTheTableAsItWas) {
  Bulge bottom({0, 0, 0}, {1, 0, 0}, 0.2);
  Bulge right({1, 0.1, 0}, {1, 1, 0}, 0.2);  // starts 0.1 from where bottom ends
  JsNurbCurv* one[1] = {&bottom.c};
  JsNurbCurv* nul[1] = {nullptr};
  JsNurbCurv* two[2] = {&bottom.c, &right.c};
  JsNurbCurv* five[5] = {&bottom.c, &bottom.c, &bottom.c, &bottom.c, &bottom.c};
  const int twoEdges[2] = {edge[0], edge[1]}, sameTwice[2] = {edge[0], edge[0]};
  const int fiveEdges[5] = {edge[0], edge[1], edge[2], edge[3], edge[0]};
  const int notOnFace = AppendVertex(t.get(), {5, 5, 5});
  (void)notOnFace;
  const int missing = JkTtCount(t->tbl_edge) + 3;
  struct Case {
    const char* what;
    int n;
    const int* edges;
    JsNurbCurv** crvs;
  };
  const Case cases[] = {
      {"no curve", 0, &edge[0], one},
      {"five curves", 5, fiveEdges, five},
      {"an edge not on the face", 1, &missing, one},
      {"one edge twice", 2, sameTwice, two},
      {"a null curve", 1, &edge[0], nul},
      {"neighbouring curves apart", 2, twoEdges, two},
  };
  const Snapshot before(t.get());
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.n, c.edges, c.crvs), 1) << c.what;
    EXPECT_TRUE(Snapshot(t.get()) == before) << c.what;
  }
  const JsXRef2 ref{shell, face};
  EXPECT_EQ(FcMchEdg2Crv(1e-6, nullptr, &ref, 1, &edge[0], one), 1);
  EXPECT_EQ(UtrFcMchEdg2Crv(1e-6, t.get(), nullptr, 1, &edge[0], one), 1);
  EXPECT_EQ(UtrFcMchEdg2Crv(1e-6, t.get(), &ref, 1, nullptr, one), 1);
  // A degenerate or DELETED edge.
  for (bool degen : {true, false}) {
    JsEdge* e = At<JsEdge>(t->tbl_edge, edge[0]);
    if (degen) {
      e->type = JK_EDG_DEGEN;
    } else {
      e->mod = JK_TT_DELETED;
    }
    const Snapshot now(t.get());
    EXPECT_EQ(Run(1, &edge[0], one), 1) << degen;
    EXPECT_TRUE(Snapshot(t.get()) == now) << degen;
    e->type = JK_EDG_STD;
    e->mod = JK_TT_UN_MODIFIED;
  }
}

TEST_F(FcMchEdg2CrvTest, AFaceThatIsNotUntrimmedIsRefused) {
  Table tt;
  Builder b(tt.get());
  int f = -1, l = -1;
  const int s = b.PlaneFace(2, {{0, 0}, {2, 0}, {1, 1}, {0, 1}}, &f, &l);
  Bulge bottom({0, 0, 0}, {2, 0, 0}, 0.2);
  JsNurbCurv* one[1] = {&bottom.c};
  const int e0 = EdgeOf(tt.get(), l, 0);
  const JsXRef2 ref{s, f};
  const Snapshot before(tt.get());
  EXPECT_EQ(FcMchEdg2Crv(1e-6, tt.get(), &ref, 1, &e0, one), 1);
  EXPECT_EQ(UtrFcMchEdg2Crv(1e-6, tt.get(), &ref, 1, &e0, one), 1);
  EXPECT_TRUE(Snapshot(tt.get()) == before);
}

TEST_F(FcMchEdg2CrvTest, ASharedEdgeThatIsNoSeamIsRefusedAFreeOneOfASmallerRectangleMatched) {
  Table tt;
  const TwoSquares sq = MakeTwoSquares(tt.get());
  const JsXRef2 ref{sq.shell, sq.face[0]};
  // Pre-edge 1 of the first square is the shared edge x = 1.
  const int shared = EdgeOf(tt.get(), sq.loop[0], 1), left = EdgeOf(tt.get(), sq.loop[0], 3);
  Bulge right({1, 0, 0}, {1, 1, 0}, 0.2);
  JsNurbCurv* one[1] = {&right.c};
  const Snapshot before(tt.get());
  EXPECT_EQ(FcMchEdg2Crv(1e-6, tt.get(), &ref, 1, &shared, one), 1);
  EXPECT_TRUE(Snapshot(tt.get()) == before);
  // The face is a rectangle inside its surface's domain [-1, 3] x [-1, 2]:
  // the new surface spans the loop's box.
  Bulge leftCrv({0, 1, 0}, {0, 0, 0}, 0.0, 0.0, -0.3);
  JsNurbCurv* l1[1] = {&leftCrv.c};
  ASSERT_EQ(FcMchEdg2Crv(1e-6, tt.get(), &ref, 1, &left, l1), 0);
  const JsNurbSurf* s = SurfOf(tt.get(), sq.shell, sq.face[0]);
  EXPECT_EQ(s->uk.t0, 0.0);
  EXPECT_EQ(s->uk.t1, 1.0);
  EXPECT_EQ(s->vk.t0, 0.0);
  EXPECT_EQ(s->vk.t1, 1.0);
  for (double f : kFracs) EXPECT_LT(Gap(CrvAt(EdgeCrv(tt.get(), left), f), CrvAt(&leftCrv.c, f)), 1e-12) << f;
  // The shared edge and the other square stay.
  EXPECT_EQ(At<JsEdge>(tt.get()->tbl_edge, shared)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(FaceOf(tt.get(), sq.shell, sq.face[1])->mod, JK_TT_UN_MODIFIED);
}

TEST_F(FcMchEdg2CrvTest, ASeamSplitsTheShellAndOnlyItsFirstUseMoves) {
  Table tt;
  const Cylinder cyl = MakeCylinder(tt.get(), 1.0, 2.0, true);
  const JsXRef2 ref{cyl.shell, cyl.side};
  // The seam pushed out to x = 1.2 in its middle, given from top to bottom.
  Bulge seam({1, 0, 2}, {1, 0, 0}, 0.0, 0.0, 0.2);
  JsNurbCurv* one[1] = {&seam.c};
  ASSERT_EQ(FcMchEdg2Crv(1e-6, tt.get(), &ref, 1, &cyl.seam, one), 0);
  EXPECT_LT(Gap(CrvAt(&seam.c, 0.0), {1, 0, 0}), 1e-15);
  // The seam keeps its first use (pre-edge 1); the second got its own edge,
  // which keeps the straight seam.
  const JsEdge* e = At<JsEdge>(tt.get()->tbl_edge, cyl.seam);
  EXPECT_EQ(JkTtCount(e->list_img), 1);
  EXPECT_EQ(EdgeOf(tt.get(), cyl.sideLoop, 1), cyl.seam);
  const int other = EdgeOf(tt.get(), cyl.sideLoop, 3);
  EXPECT_NE(other, cyl.seam);
  EXPECT_LT(Gap(CrvAt(EdgeCrv(tt.get(), other), 0.5), {1, 0, 1}), 1e-12);
  for (double f : kFracs) EXPECT_LT(Gap(CrvAt(EdgeCrv(tt.get(), cyl.seam), f), CrvAt(&seam.c, f)), 1e-7) << f;
  EXPECT_EQ(PEdg(tt.get(), cyl.sideLoop, 1)->edge_dir, 1);
  // The face's new surface (approximated, the cylinder being rational) keeps
  // the circles.
  const JsNurbSurf* s = SurfOf(tt.get(), cyl.shell, cyl.side);
  EXPECT_EQ(s->rational, 0);
  JsEvalSurf ev{};
  ASSERT_EQ(JkSrfEvalGeom(s, 0.0, M_PI, 0, &ev), 0);
  EXPECT_LT(Gap(ev.pnt, {-1, 0, 0}), 1e-7);
}

// A failing allocation anywhere leaves the table as it was (geometry records
// entered for the match come back DELETED), or, past the change, everything
// changed but the face's box; nothing leaks.
TEST(FcMchEdg2CrvFailWalk, FailuresLeaveTheTableOrTheWholeChange) {
  struct Ctx {
    int shell = -1, face = -1, loop = -1, oldSurf = -1, oldGeom = -1;
    std::vector<int> mods;
    std::vector<double> pts;
    std::shared_ptr<Bulge> crv;
  };
  const auto live = [](JsApplTopTable* tt, const Ctx& c) {
    std::vector<int> mods;
    std::vector<double> pts;
    for (int i = 0; i < JkTtCount(tt->tbl_edge); ++i) {
      const JsEdge* e = At<JsEdge>(tt->tbl_edge, i);
      mods.insert(mods.end(), {e->mod, e->geom_idx, e->vertices[0], e->vertices[1]});
    }
    for (int i = 0; i < JkTtCount(tt->tbl_vrtx); ++i) {
      const JsVertex* v = At<JsVertex>(tt->tbl_vrtx, i);
      mods.push_back(v->mod);
      pts.insert(pts.end(), {v->pnt.x, v->pnt.y, v->pnt.z});
    }
    for (int k = 0; k < 4; ++k) mods.insert(mods.end(), {PEdg(tt, c.loop, k)->mod, PEdg(tt, c.loop, k)->edge_dir});
    mods.insert(mods.end(), {FaceOf(tt, c.shell, c.face)->mod, FaceOf(tt, c.shell, c.face)->surf});
    return std::make_pair(mods, pts);
  };
  FailWalk(
      "FcMchEdg2Crv",
      [&](JsApplTopTable* tt) {
        Ctx c;
        Builder b(tt);
        c.shell = b.SquareFace(1, &c.face, &c.loop);
        SetAllMod(tt, JK_TT_UN_MODIFIED);
        c.oldSurf = FaceOf(tt, c.shell, c.face)->surf;
        c.oldGeom = JkTtCount(tt->list_geom);
        // The bottom boundary from a moved corner: two edges and a vertex change.
        c.crv = std::make_shared<Bulge>(JsPoint{0, -0.2, 0.1}, JsPoint{1, 0, 0}, -0.2);
        const auto [mods, pts] = live(tt, c);
        c.mods = mods;
        c.pts = pts;
        return c;
      },
      [](JsApplTopTable* tt, Ctx& c) {
        const JsXRef2 ref{c.shell, c.face};
        const int e0 = EdgeOf(tt, c.loop, 0);
        JsNurbCurv* crvs[1] = {&c.crv->c};
        return FcMchEdg2Crv(1e-6, tt, &ref, 1, &e0, crvs);
      },
      [&](JsApplTopTable* tt, Ctx& c) {
        if (FaceOf(tt, c.shell, c.face)->surf == c.oldSurf) {
          const auto [mods, pts] = live(tt, c);
          EXPECT_EQ(mods, c.mods);
          EXPECT_EQ(pts, c.pts);
          for (int g = c.oldGeom; g < JkTtCount(tt->list_geom); ++g) {
            EXPECT_EQ(At<JsLocGeomDat>(tt->list_geom, g)->mod, JK_TT_DELETED) << g;
          }
        } else {
          EXPECT_LT(Gap(VtxAt(tt, At<JsEdge>(tt->tbl_edge, EdgeOf(tt, c.loop, 0))->vertices[0]), {0, -0.2, 0.1}),
                    1e-12);
          EXPECT_EQ(At<JsEdge>(tt->tbl_edge, EdgeOf(tt, c.loop, 3))->mod, JK_TT_MODIFIED);
        }
      });
}

}  // namespace
