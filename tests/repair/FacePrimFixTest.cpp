// The face primitive fix (JkFacePrimFix, JkFacePrimFix2): recognition by
// kind filter, the faces it leaves alone, the rebuild of a free-form
// cylinder and plane with their pre-edge curves, degenerate pre-edges and
// boxes, and what a failure leaves.
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"
#include "PrimShapes.h"
#include "repair/FacePrimFix.h"
#include "table/GeomLoad.h"
#include "table/TtShapes.h"

using namespace tttest;

namespace {

class FacePrimFix : public TableTest {};

JsFace* FaceOf(JsApplTopTable* tt, int shell, int face) {
  JsFace* fc = nullptr;
  EXPECT_EQ(JkFaceGet(tt, shell, face, nullptr, &fc), 0);
  return fc;
}

// The kind word of the face's surface.
int SrfKind(JsApplTopTable* tt, int shell, int face) {
  JsNurbSurf* s = nullptr;
  EXPECT_EQ(JkFaceGetSrf(tt, face, shell, &s), 0);
  const int k = s ? s->kind : -1;
  JkSrfFree(&s);
  return k;
}

// The uv end points of pre-edge pe of loop.
void Ends(JsApplTopTable* tt, int loop, int pe, JsPoint2* a, JsPoint2* b) {
  JsNurbCurv* c = nullptr;
  ASSERT_EQ(JkPEdgGetCrv2d(tt, pe, loop, &c), 0);
  EXPECT_EQ(JkCrvEvalEndPnt(c, 0, a), 0);
  EXPECT_EQ(JkCrvEvalEndPnt(c, 1, b), 0);
  JkCrvFree(&c);
}

// A free-form cylinder side in a shell whose other faces are DELETED.
Cylinder Side(JsApplTopTable* tt) {
  Cylinder c = MakeCylinder(tt, 1.0, 2.0, true);
  FaceOf(tt, c.shell, c.top)->mod = JK_TT_DELETED;
  FaceOf(tt, c.shell, c.bottom)->mod = JK_TT_DELETED;
  return c;
}

// The modification states of every face, loop, pre-edge and edge.
std::vector<int> Mods(JsApplTopTable* tt) {
  std::vector<int> m;
  for (int s = 0; s < JkTtCount(tt->tbl_shell); ++s) {
    JsShell* shl = At<JsShell>(tt->tbl_shell, s);
    for (int f = 0; f < JkTtCount(shl->list_face); ++f) m.push_back(At<JsFace>(shl->list_face, f)->mod);
  }
  for (int l = 0; l < JkTtCount(tt->tbl_loop); ++l) {
    JsLoop* lp = At<JsLoop>(tt->tbl_loop, l);
    m.push_back(lp->mod);
    for (int k = 0; k < JkTtCount(lp->list_uvcv); ++k) m.push_back(At<JsPreEdge>(lp->list_uvcv, k)->mod);
  }
  for (int e = 0; e < JkTtCount(tt->tbl_edge); ++e) m.push_back(At<JsEdge>(tt->tbl_edge, e)->mod);
  return m;
}

// A face of a free-form plane z = 0 over [0, 1]^2 (kind word JK_SRF_FREE)
// whose loop runs through the points.
struct PlaneFace {
  int shell = -1, face = -1, loop = -1;
};
PlaneFace FreePlane(JsApplTopTable* tt, const std::vector<JsPoint2>& uv) {
  Builder b(tt);
  PlaneFace p;
  const double box[6] = {0, 1, 0, 1, 0, 0};
  p.shell = b.Shell(1, box);
  JsNurbSurf* srf = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1);
  srf->kind = JK_SRF_FREE;
  int surf = -1;
  p.face = b.Face(p.shell, srf, nullptr, box, &surf);
  p.loop = b.Loop(p.shell, p.face, uv.data(), static_cast<int>(uv.size()));
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return p;
}

// The surface record the table keeps for the face.
JsNurbSurf* TableSrf(JsApplTopTable* tt, int shell, int face) {
  return static_cast<JsNurbSurf*>(At<JsLocGeomDat>(tt->list_geom, FaceOf(tt, shell, face)->surf)->geom_ent.blk);
}

}  // namespace

TEST_F(FacePrimFix, RebuildsAFreeFormCylinder) {
  Cylinder c = Side(t.get());
  EXPECT_EQ(JkFacePrimFix(t.get(), c.shell, c.side, JgTolPoint, JK_PRIM_FILTER_ALL), 1);
  EXPECT_EQ(SrfKind(t.get(), c.shell, c.side), JK_SRF_CYLINDER);
  EXPECT_EQ(FaceOf(t.get(), c.shell, c.side)->mod, JK_TT_MODIFIED);
  // The pre-edges run as before on the exact surface: the bottom circle,
  // the seam up, the top circle back and the seam down.
  const double tp = 2.0 * M_PI;
  const JsPoint2 ends[4][2] = {{{0, 0}, {0, tp}}, {{0, tp}, {1, tp}}, {{1, tp}, {1, 0}}, {{1, 0}, {0, 0}}};
  JsLoop* lp = At<JsLoop>(t->tbl_loop, c.sideLoop);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    JsPoint2 a{}, b{};
    Ends(t.get(), c.sideLoop, k, &a, &b);
    EXPECT_NEAR(a.u, ends[k][0].u, 1e-9);
    EXPECT_NEAR(a.v, ends[k][0].v, 1e-9);
    EXPECT_NEAR(b.u, ends[k][1].u, 1e-9);
    EXPECT_NEAR(b.v, ends[k][1].v, 1e-9);
    EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, k)->mod, JK_TT_MODIFIED);
  }
  // The loop box is the union of its curves' boxes.
  EXPECT_EQ(lp->mod, JK_TT_MODIFIED);
  EXPECT_NEAR(lp->box[0], 0.0, 1e-9);
  EXPECT_NEAR(lp->box[1], 1.0, 1e-9);
  EXPECT_NEAR(lp->box[2], 0.0, 1e-9);
  EXPECT_NEAR(lp->box[3], tp, 1e-9);
  // The edges get exact curves: the seam a line, the circles full circles.
  const struct { int edge, kind; } edges[] = {{c.seam, JK_CRV_LINE}, {c.bottomCircle, 20}, {c.topCircle, 20}};
  for (const auto& e : edges) {
    SCOPED_TRACE(e.edge);
    JsNurbCurv* crv = nullptr;
    ASSERT_EQ(JkEdgGetCrv(t.get(), e.edge, &crv), 0);
    EXPECT_EQ(crv->kind, e.kind);
    EXPECT_EQ(At<JsEdge>(t->tbl_edge, e.edge)->mod, JK_TT_MODIFIED);
    JkCrvFree(&crv);
  }
}

TEST_F(FacePrimFix, KindFilterChoosesTheRecognisers) {
  const struct {
    int filter, answer;
  } cases[] = {{JK_PRIM_FILTER_ALL, 1},      {JK_PRIM_FILTER_PLANE, 0}, {JK_PRIM_FILTER_SPHERE, 0},
               {JK_PRIM_FILTER_CYLINDER, 1}, {JK_PRIM_FILTER_CONE, 1},  {JK_PRIM_FILTER_TORUS, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.filter);
    Table tt;
    Cylinder c = Side(tt.get());
    const std::vector<int> before = Mods(tt.get());
    EXPECT_EQ(JkFacePrimFix(tt.get(), c.shell, c.side, JgTolPoint, k.filter), k.answer);
    EXPECT_EQ(SrfKind(tt.get(), c.shell, c.side), k.answer ? JK_SRF_CYLINDER : JK_SRF_FREE);
    if (!k.answer) {
      EXPECT_EQ(Mods(tt.get()), before);
    }
  }
}

TEST_F(FacePrimFix, SpherePolesJoinTheirSeamEnds) {
  // A free-form sphere face: its loop runs the south pole, the seam up at
  // the end of the turn, the north pole and the seam down at its start.
  Builder b(t.get());
  const double box[6] = {-2, 2, -2, 2, -2, 2};
  const int shell = b.Shell(0, box);
  JsNurbSurf* srf = primshapes::Sphere(2.0, M_PI, 2.0 * M_PI);
  const double u0 = srf->uk.t0, u1 = srf->uk.t1, tp = srf->vk.t1;
  int surf = -1;
  const int face = b.Face(shell, srf, nullptr, box, &surf);
  const int vs = b.Vertex({0, 0, -2}), vn = b.Vertex({0, 0, 2});
  JsNurbCurv* meridian = primshapes::XzArc({0, 0, 0}, 2.0, {0, 0, -1}, {1, 0, 0}, 0.0, M_PI);
  const int seam = AppendEdge(t.get(), vs, vn, meridian, true);
  const int south = AppendEdge(t.get(), vs, vs, nullptr, true);
  const int north = AppendEdge(t.get(), vn, vn, nullptr, true);
  At<JsEdge>(t->tbl_edge, seam)->type = JK_EDG_SEAM;
  At<JsEdge>(t->tbl_edge, south)->type = JK_EDG_DEGEN;
  At<JsEdge>(t->tbl_edge, north)->type = JK_EDG_DEGEN;
  JsLoop lp{};
  JkTopTabObjInit(4, 3, &lp);
  lp.face_indx = {shell, face};
  const int loop = Append<JsLoop>(t->tbl_loop, 4, &lp);
  FaceOf(t.get(), shell, face)->lp_indx = loop;
  const int edges[4] = {south, seam, north, seam}, dirs[4] = {1, 1, 1, -1};
  const JsPoint2 uv[5] = {{u0, 0}, {u0, tp}, {u1, tp}, {u1, 0}, {u0, 0}};
  for (int k = 0; k < 4; ++k) {
    JsPreEdge pe{};
    JkTopTabObjInit(5, 3, &pe);
    pe.edg_indx = edges[k];
    pe.loop_index = loop;
    pe.edge_dir = dirs[k];
    pe.loop_dir = 1;
    pe.next = (k + 1) % 4;
    pe.uvcv = AppendGeom(t.get(), JK_TTGEOM_CURVE, MakeLine2(uv[k], uv[k + 1]), 1);
    pe.interval[0] = 0.0;
    pe.interval[1] = 1.0;
    const int idx = Append<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, 5, &pe);
    AppendRef(At<JsEdge>(t->tbl_edge, edges[k])->list_img, {loop, idx});
  }
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  ASSERT_EQ(JkFacePrimFix(t.get(), shell, face, JgTolPoint, JK_PRIM_FILTER_ALL), 1);
  EXPECT_EQ(SrfKind(t.get(), shell, face), JK_SRF_SPHERE);
  JsNurbSurf* made = TableSrf(t.get(), shell, face);
  const double nu0 = made->uk.t0, nu1 = made->uk.t1, nv0 = made->vk.t0, nv1 = made->vk.t1;
  // The seams on the ends of the turn, each pole the line between them.
  const JsPoint2 want[4][2] = {
      {{nu0, nv0}, {nu0, nv1}}, {{nu0, nv1}, {nu1, nv1}}, {{nu1, nv1}, {nu1, nv0}}, {{nu1, nv0}, {nu0, nv0}}};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    JsPoint2 a{}, c{};
    Ends(t.get(), loop, k, &a, &c);
    EXPECT_NEAR(a.u, want[k][0].u, 1e-9);
    EXPECT_NEAR(a.v, want[k][0].v, 1e-9);
    EXPECT_NEAR(c.u, want[k][1].u, 1e-9);
    EXPECT_NEAR(c.v, want[k][1].v, 1e-9);
  }
}

TEST_F(FacePrimFix, LeavesExactDeletedAndUnaskedFacesAlone) {
  {
    // A surface already of the kind it records.
    Table tt;
    Cylinder c = Side(tt.get());
    TableSrf(tt.get(), c.shell, c.side)->kind = JK_SRF_CYLINDER;
    const std::vector<int> before = Mods(tt.get());
    EXPECT_EQ(JkFacePrimFix(tt.get(), c.shell, c.side, JgTolPoint, JK_PRIM_FILTER_ALL), 0);
    EXPECT_EQ(JkFacePrimFix2(tt.get(), c.shell, c.side, JK_PRIM_KIND_CYLINDER), 0);
    EXPECT_EQ(Mods(tt.get()), before);
  }
  {
    Table tt;
    Cylinder c = Side(tt.get());
    FaceOf(tt.get(), c.shell, c.side)->mod = JK_TT_DELETED;
    const std::vector<int> before = Mods(tt.get());
    EXPECT_EQ(JkFacePrimFix(tt.get(), c.shell, c.side, JgTolPoint, JK_PRIM_FILTER_ALL), 0);
    EXPECT_EQ(JkFacePrimFix2(tt.get(), c.shell, c.side, JK_PRIM_KIND_CYLINDER), 1);
    EXPECT_EQ(Mods(tt.get()), before);
  }
  {
    // No kind: nothing to do; a kind no builder makes: refused.
    Table tt;
    Cylinder c = Side(tt.get());
    const std::vector<int> before = Mods(tt.get());
    EXPECT_EQ(JkFacePrimFix2(tt.get(), c.shell, c.side, -1), 0);
    EXPECT_EQ(JkFacePrimFix2(tt.get(), c.shell, c.side, 4), 1);
    EXPECT_EQ(JkFacePrimFix2(tt.get(), c.shell, 7, JK_PRIM_KIND_CYLINDER), 1);
    EXPECT_EQ(JkFacePrimFix(tt.get(), c.shell, 7, JgTolPoint, JK_PRIM_FILTER_ALL), 0);
    EXPECT_EQ(Mods(tt.get()), before);
    EXPECT_EQ(SrfKind(tt.get(), c.shell, c.side), JK_SRF_FREE);
  }
}

TEST_F(FacePrimFix, RefusesWhatItCannotRebuildLeavingTheTable) {
  {
    // Every pre-edge on a degenerate edge.
    Table tt;
    Cylinder c = Side(tt.get());
    for (int e = 0; e < JkTtCount(tt->tbl_edge); ++e) At<JsEdge>(tt->tbl_edge, e)->type = JK_EDG_DEGEN;
    const std::vector<int> before = Mods(tt.get());
    EXPECT_EQ(JkFacePrimFix2(tt.get(), c.shell, c.side, JK_PRIM_KIND_CYLINDER), 1);
    EXPECT_EQ(Mods(tt.get()), before);
    EXPECT_EQ(SrfKind(tt.get(), c.shell, c.side), JK_SRF_FREE);
  }
  for (int version : {2299, 2300}) {
    // A plane whose record says it is closed: refused from 2300.
    SCOPED_TRACE(version);
    FtrVersion v(version);
    Table tt;
    PlaneFace p = FreePlane(tt.get(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    TableSrf(tt.get(), p.shell, p.face)->uk.closed = 1;
    const std::vector<int> before = Mods(tt.get());
    EXPECT_EQ(JkFacePrimFix2(tt.get(), p.shell, p.face, JK_PRIM_KIND_PLANE), version < 2300 ? 0 : 1);
    if (version >= 2300) {
      EXPECT_EQ(Mods(tt.get()), before);
    }
    EXPECT_EQ(SrfKind(tt.get(), p.shell, p.face), version < 2300 ? JK_SRF_PLANE : JK_SRF_FREE);
  }
  {
    // A surface folded over itself: two corners of its net exchanged.
    Table tt;
    PlaneFace p = FreePlane(tt.get(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    JsNurbSurf* s = TableSrf(tt.get(), p.shell, p.face);
    ASSERT_EQ(s->ncp, 4);
    for (int k = 0; k < s->stride; ++k) std::swap(s->cps[2 * s->stride + k], s->cps[3 * s->stride + k]);
    const std::vector<int> before = Mods(tt.get());
    EXPECT_EQ(JkFacePrimFix2(tt.get(), p.shell, p.face, JK_PRIM_KIND_PLANE), 1);
    EXPECT_EQ(Mods(tt.get()), before);
  }
}

TEST_F(FacePrimFix, UnreadableSurfaceIsReportedWhereItWasFound) {
  Cylinder c = Side(t.get());
  FaceOf(t.get(), c.shell, c.side)->surf = 99;
  const std::vector<int> before = Mods(t.get());
  JkErrTestClear();
  EXPECT_EQ(JkFacePrimFix(t.get(), c.shell, c.side, JgTolPoint, JK_PRIM_FILTER_ALL), JK_FACEPRIMFIX_NO_SURFACE);
  EXPECT_EQ(Mods(t.get()), before);
  bool found = false;
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0 && std::strstr(e.text, "JkFacePrimFix at src\\repair\\JkFacePrimFix line 49"))
      found = true;
  }
  EXPECT_TRUE(found);
}

TEST_F(FacePrimFix, DegeneratePreEdgesShareTheLineBetweenTheirNeighbours) {
  // The right side of the square runs as three degenerate pre-edges of
  // uneven lengths: they become its three equal thirds.
  PlaneFace p = FreePlane(t.get(), {{0, 0}, {1, 0}, {1, 0.1}, {1, 0.2}, {1, 1}, {0, 1}});
  JsLoop* lp = At<JsLoop>(t->tbl_loop, p.loop);
  for (int k = 1; k <= 3; ++k) At<JsEdge>(t->tbl_edge, At<JsPreEdge>(lp->list_uvcv, k)->edg_indx)->type = JK_EDG_DEGEN;
  ASSERT_EQ(JkFacePrimFix2(t.get(), p.shell, p.face, JK_PRIM_KIND_PLANE), 0);
  EXPECT_EQ(SrfKind(t.get(), p.shell, p.face), JK_SRF_PLANE);
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    JsPoint2 a{}, b{};
    Ends(t.get(), p.loop, k, &a, &b);
    EXPECT_NEAR(a.u, 1.0, 1e-9);
    EXPECT_NEAR(a.v, (k - 1) / 3.0, 1e-9);
    EXPECT_NEAR(b.u, 1.0, 1e-9);
    EXPECT_NEAR(b.v, k / 3.0, 1e-9);
  }
}

TEST_F(FacePrimFix, DegeneratePreEdgeWithoutLengthLeavesItsLoop) {
  // The degenerate pre-edge between (1, 0) and (1, 0.5), whose successor's
  // edge is made to start at (1, 0) too: its line has no length.
  PlaneFace p = FreePlane(t.get(), {{0, 0}, {1, 0}, {1, 0.5}, {1, 1}, {0, 1}});
  JsLoop* lp = At<JsLoop>(t->tbl_loop, p.loop);
  JsEdge* degen = At<JsEdge>(t->tbl_edge, At<JsPreEdge>(lp->list_uvcv, 1)->edg_indx);
  degen->type = JK_EDG_DEGEN;
  JsEdge* next = At<JsEdge>(t->tbl_edge, At<JsPreEdge>(lp->list_uvcv, 2)->edg_indx);
  JsNurbCurv*& crv = At<JsLocGeomDat>(t->list_geom, next->geom_idx)->geom_ent.crv;
  JkCrvFree(&crv);
  crv = MakeLine3({1, 0, 0}, {1, 1, 0});
  ASSERT_EQ(JkFacePrimFix2(t.get(), p.shell, p.face, JK_PRIM_KIND_PLANE), 0);
  lp = At<JsLoop>(t->tbl_loop, p.loop);
  EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, 1)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, 0)->next, 2);
}

TEST_F(FacePrimFix, AllocationFailureLeavesNoBlockAndAnswers1) {
  const long failures = AllocFailureWalk([](long n) {
    Table tt;
    Cylinder c = Side(tt.get());
    const std::vector<int> before = Mods(tt.get());
    JkMemTestFailAt(n);
    const int st = JkFacePrimFix2(tt.get(), c.shell, c.side, JK_PRIM_KIND_CYLINDER);
    JkMemTestFailAt(0);
    if (st != 0) {
      EXPECT_EQ(st, 1);
      // A failure before the first pre-edge curve is written changes nothing.
      JsLoop* lp = At<JsLoop>(tt->tbl_loop, c.sideLoop);
      if (At<JsPreEdge>(lp->list_uvcv, 0)->mod == JK_TT_UN_MODIFIED) {
        EXPECT_EQ(Mods(tt.get()), before);
      }
    }
    return st;
  });
  EXPECT_GT(failures, 0);
}
