// Faces put on a new plane: parameter curves of their edges, the surface
// reference and use counts, loop directions and tidying, and a pre-edge
// whose new curve cannot be entered.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TtBuild.h"
#include "core/JkMsg.h"
#include "sew/FaceRepPlane.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomParTol.h"
#include "geom/GeomProject.h"
#include "geom/GeomTol.h"
#include "query/GeomSlot.h"
#include "query/LoopArea.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"

using namespace tttest;

namespace {

class FaceRepPlaneTest : public TableTest {
 protected:
  void SetUp() override {
    // The lines of the unit parameter square that new parameter lines may name.
    ASSERT_EQ(JkTopoGlobal(0, 0), 0);
    JkErrTestClear();
  }
  // Enters srf into the table (use count 1) and frees it; its index.
  int Enter(JsNurbSurf* srf) {
    int gi = -1;
    EXPECT_EQ(JkTopTabAddGeom(t.get(), JK_ADDGEOM_SURF, srf, -1, nullptr, &gi), 0);
    JkSrfFree(&srf);
    return gi;
  }
  const JsNurbSurf* Srf(int gi) {
    return static_cast<const JsNurbSurf*>(At<JsLocGeomDat>(t->list_geom, gi)->geom_ent.blk);
  }
  const JsNurbCurv* Crv(int gi) {
    return static_cast<const JsNurbCurv*>(At<JsLocGeomDat>(t->list_geom, gi)->geom_ent.blk);
  }
  JsPoint2 CrvAt(int gi, double s) {
    JsEvalCurv ev{};
    EXPECT_EQ(JkCrvEvalGeom(Crv(gi), s, 0, 0, &ev), 0);
    return {ev.pnt.x, ev.pnt.y};
  }
};

// The plane z = 0 as (u, v) -> (u - 1, v, 0) over [0, 3] x [0, 1].
JsNurbSurf* ShiftedPlane() { return MakePlane({-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 3, 0, 1); }

TEST_F(FaceRepPlaneTest, PreEdgesFollowTheirEdgesOnTheNewPlane) {
  Builder b(t.get());
  int face = -1, loop = -1;
  const int shell = b.SquareFace(1.0, &face, &loop);
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  const int oldSurf = At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, face)->surf;
  std::vector<int> oldUv;
  JsLoop* lp = At<JsLoop>(t->tbl_loop, loop);
  for (int i = 0; i < 4; ++i) oldUv.push_back(At<JsPreEdge>(lp->list_uvcv, i)->uvcv);
  const int gi = Enter(ShiftedPlane());

  ASSERT_EQ(JkFaceRepPlane(t.get(), shell, face, Srf(gi), gi), 0);

  JsFace* fc = At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, face);
  EXPECT_EQ(fc->surf, gi);
  EXPECT_EQ(fc->mod, JK_TT_MODIFIED);
  EXPECT_EQ(fc->geom_mod, 1);
  EXPECT_EQ(fc->face_dir, 1);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, gi)->cnt, 2);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, oldSurf)->mod, JK_TT_DELETED);
  lp = At<JsLoop>(t->tbl_loop, loop);
  for (int i = 0; i < 4; ++i) {
    const JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, i);
    EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, oldUv[i])->mod, JK_TT_DELETED) << i;
    EXPECT_NE(pe->uvcv, oldUv[i]) << i;
    EXPECT_EQ(pe->mod, JK_TT_MODIFIED) << i;
    EXPECT_EQ(pe->edge_dir, 1) << i;
    EXPECT_EQ(pe->loop_dir, 1) << i;
    const JsEdge* e = At<JsEdge>(t->tbl_edge, pe->edg_indx);
    EXPECT_DOUBLE_EQ(pe->interval[0], e->interval[0]) << i;
    EXPECT_DOUBLE_EQ(pe->interval[1], e->interval[1]) << i;
    // The new curve starts at the edge's start vertex, shifted by one in u.
    const JsPoint p = At<JsVertex>(t->tbl_vrtx, e->vertices[0])->pnt;
    const JsPoint2 uv = CrvAt(pe->uvcv, pe->interval[0]);
    EXPECT_NEAR(uv.u, p.x + 1.0, 1e-9) << i;
    EXPECT_NEAR(uv.v, p.y, 1e-9) << i;
  }
  // The box moved with the parameters; the new curves are free-form, so it
  // is widened by the box margin (a few point tolerances), never more.
  EXPECT_NEAR(lp->box[0], 1.0, 100 * JgTolPoint);
  EXPECT_NEAR(lp->box[1], 2.0, 100 * JgTolPoint);
  EXPECT_NEAR(lp->box[2], 0.0, 100 * JgTolPoint);
  EXPECT_NEAR(lp->box[3], 1.0, 100 * JgTolPoint);
  EXPECT_LT(lp->box[0], 1.0);
  EXPECT_GT(lp->box[1], 2.0);
}

// Two squares side by side on z = 0: the second runs against the edge they
// share.
TEST_F(FaceRepPlaneTest, PreEdgeAgainstItsEdgeTurnsAndNegatesLoopDir) {
  Builder b(t.get());
  const double box[6] = {0, 2, 0, 1, 0, 0};
  const int shell = b.Shell(1, box);
  int s1 = -1, s2 = -1;
  const int f1 = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 2, 0, 1), nullptr, box, &s1);
  const int f2 = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 2, 0, 1), nullptr, box, &s2);
  const JsPoint2 left[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const JsPoint2 right[4] = {{1, 0}, {2, 0}, {2, 1}, {1, 1}};
  b.Loop(shell, f1, left, 4);
  const int loop = b.Loop(shell, f2, right, 4);
  // Pre-edge 3 of the right square runs (1, 1) -> (1, 0) along the shared
  // edge made (1, 0) -> (1, 1).
  ASSERT_EQ(At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, 3)->edge_dir, -1);
  const int gi = Enter(ShiftedPlane());

  ASSERT_EQ(JkFaceRepPlane(t.get(), shell, f2, Srf(gi), gi), 0);

  const JsLoop* lp = At<JsLoop>(t->tbl_loop, loop);
  for (int i = 0; i < 4; ++i) {
    const JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, i);
    EXPECT_EQ(pe->edge_dir, 1) << i;
    EXPECT_EQ(pe->loop_dir, i == 3 ? -1 : 1) << i;
  }
  // The shared pre-edge's curve runs with the edge: from (1, 0) to (1, 1),
  // (2, 0) to (2, 1) in the new plane's parameters.
  const JsPreEdge* shared = At<JsPreEdge>(lp->list_uvcv, 3);
  const JsPoint2 s = CrvAt(shared->uvcv, shared->interval[0]), e = CrvAt(shared->uvcv, shared->interval[1]);
  EXPECT_NEAR(s.u, 2.0, 1e-9);
  EXPECT_NEAR(s.v, 0.0, 1e-9);
  EXPECT_NEAR(e.u, 2.0, 1e-9);
  EXPECT_NEAR(e.v, 1.0, 1e-9);
  // The loop keeps its direction: no reversal of the face.
  EXPECT_EQ(At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, f2)->face_dir, 1);
  double area = 0.0;
  ASSERT_EQ(JkLoopUvArea(t.get(), loop, &area), 0);
  EXPECT_NEAR(area, 1.0, 1e-9);
}

TEST_F(FaceRepPlaneTest, PlaneOfOppositeSenseReversesTheLoops) {
  Builder b(t.get());
  int face = -1, loop = -1;
  const int shell = b.SquareFace(1.0, &face, &loop);
  // (u, v) -> (v, u, 0): the loop runs clockwise in its parameters.
  const int gi = Enter(MakePlane({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, 0, 1, 0, 1));

  ASSERT_EQ(JkFaceRepPlane(t.get(), shell, face, Srf(gi), gi), 0);

  EXPECT_EQ(At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, face)->face_dir, -1);
  const JsLoop* lp = At<JsLoop>(t->tbl_loop, loop);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, i)->loop_dir, -1) << i;
  double area = 0.0;
  ASSERT_EQ(JkLoopUvArea(t.get(), loop, &area), 0);
  EXPECT_NEAR(area, 1.0, 1e-9);
}

// A disc face of z = 0 bounded by the unit circle (one pre-edge on a closed
// circular edge).
struct Disc {
  int shell = -1, face = -1, loop = -1, edge = -1;
};

Disc MakeDisc(JsApplTopTable* tt) {
  Builder b(tt);
  Disc d;
  const double box[6] = {-1, 1, -1, 1, 0, 0};
  d.shell = b.Shell(1, box);
  int surf = -1;
  d.face = b.Face(d.shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -2, 2, -2, 2), nullptr, box, &surf);
  JsCircle3Form form{};
  for (int i = 0; i < 3; ++i) form.place[i][i] = 1.0;
  form.radius = 1.0;
  JsNurbCurv* circle = JkNrbMkCrv(JK_CRV_CIRCLE3, 3, &form, 0.0);
  const double disk[3] = {0.0, 0.0, 1.0};
  JsNurbCurv* uv = JkNrbMkCrv(JK_CRV_CIRCLE2, 2, disk, 0.0);
  const int v = b.Vertex({1, 0, 0});
  JsEdge e{};
  JkTopTabObjInit(6, 3, &e);
  e.interval[0] = circle->kv.t0;
  e.interval[1] = circle->kv.t1;
  e.geom_idx = AppendGeom(tt, JK_TTGEOM_CURVE, circle, 1);
  e.vertices[0] = e.vertices[1] = v;
  d.edge = Append<JsEdge>(tt->tbl_edge, 6, &e);
  AppendInt(At<JsVertex>(tt->tbl_vrtx, v)->edges, d.edge);
  JsLoop lp{};
  JkTopTabObjInit(4, 3, &lp);
  lp.face_indx = {d.shell, d.face};
  lp.box[0] = lp.box[2] = -1;
  lp.box[1] = lp.box[3] = 1;
  d.loop = Append<JsLoop>(tt->tbl_loop, 4, &lp);
  At<JsFace>(At<JsShell>(tt->tbl_shell, d.shell)->list_face, d.face)->lp_indx = d.loop;
  JsPreEdge pe{};
  JkTopTabObjInit(5, 3, &pe);
  pe.interval[0] = uv->kv.t0;
  pe.interval[1] = uv->kv.t1;
  pe.uvcv = AppendGeom(tt, JK_TTGEOM_CURVE, uv, 1);
  pe.edg_indx = d.edge;
  pe.loop_index = d.loop;
  pe.next = 0;
  pe.edge_dir = 1;
  pe.loop_dir = 1;
  const int idx = Append<JsPreEdge>(At<JsLoop>(tt->tbl_loop, d.loop)->list_uvcv, 5, &pe);
  AppendRef(At<JsEdge>(tt->tbl_edge, d.edge)->list_img, {d.loop, idx});
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return d;
}

TEST_F(FaceRepPlaneTest, ArcOnAPlaneThatIsNotSquareGetsKindThree) {
  struct Case {
    const char* name;
    double v1;  // the plane's v range is [0, v1], its u range [0, 4]
    bool square;
  };
  const Case cases[] = {{"non-square", 6.0, false}, {"square", 4.0, true}};
  for (const Case& c : cases) {
    Table tt;
    const Disc d = MakeDisc(tt.get());
    JsNurbSurf* plane = MakePlane({-2, -2, 0}, {1, 0, 0}, {0, 1, 0}, 0, 4, 0, c.v1);
    int gi = -1;
    ASSERT_EQ(JkTopTabAddGeom(tt.get(), JK_ADDGEOM_SURF, plane, -1, nullptr, &gi), 0);
    // What the rectangular-plane projection makes of the circle by itself.
    JsNurbCurv* direct = nullptr;
    const JsNurbCurv* circle = static_cast<const JsNurbCurv*>(
        At<JsLocGeomDat>(tt->list_geom, At<JsEdge>(tt->tbl_edge, d.edge)->geom_idx)->geom_ent.blk);
    ASSERT_EQ(PrjCvOnXRectPln(1e-9, circle, plane, &direct), 0);
    const int projected = direct->kind;
    JkCrvFree(&direct);

    ASSERT_EQ(JkFaceRepPlane(tt.get(), d.shell, d.face, plane, gi), 0) << c.name;

    const JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, d.loop)->list_uvcv, 0);
    const JsNurbCurv* uv = static_cast<const JsNurbCurv*>(At<JsLocGeomDat>(tt->list_geom, pe->uvcv)->geom_ent.blk);
    EXPECT_EQ(uv->kind, c.square ? projected : 3) << c.name;
    JkSrfFree(&plane);
  }
}

TEST_F(FaceRepPlaneTest, DeletedShellOrFaceIsLeftAlone) {
  struct Case {
    const char* name;
    bool shell;
  };
  for (const Case& c : {Case{"shell", true}, Case{"face", false}}) {
    Table tt;
    Builder b(tt.get());
    int face = -1, loop = -1;
    const int shell = b.SquareFace(1.0, &face, &loop);
    JsShell* shl = At<JsShell>(tt->tbl_shell, shell);
    JsFace* fc = At<JsFace>(shl->list_face, face);
    (c.shell ? static_cast<JsTtEntBase*>(shl) : fc)->mod = JK_TT_DELETED;
    const int oldSurf = fc->surf, oldUv = At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, 0)->uvcv;
    JsNurbSurf* plane = ShiftedPlane();
    int gi = -1;
    ASSERT_EQ(JkTopTabAddGeom(tt.get(), JK_ADDGEOM_SURF, plane, -1, nullptr, &gi), 0);

    EXPECT_EQ(JkFaceRepPlane(tt.get(), shell, face, plane, gi), 0) << c.name;

    EXPECT_EQ(At<JsFace>(At<JsShell>(tt->tbl_shell, shell)->list_face, face)->surf, oldSurf) << c.name;
    EXPECT_EQ(At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, 0)->uvcv, oldUv) << c.name;
    EXPECT_EQ(At<JsLocGeomDat>(tt->list_geom, gi)->cnt, 1) << c.name;
    JkSrfFree(&plane);
  }
}

TEST_F(FaceRepPlaneTest, SurfaceNotInThreeDimensionsFails) {
  Builder b(t.get());
  int face = -1, loop = -1;
  const int shell = b.SquareFace(1.0, &face, &loop);
  JsNurbSurf* plane = ShiftedPlane();
  const int oldSurf = At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, face)->surf;
  ++plane->stride;  // read as four coordinates a point

  EXPECT_EQ(JkFaceRepPlane(t.get(), shell, face, plane, oldSurf), 1);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_GEOM), 1);
  EXPECT_EQ(At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, face)->mod, JK_TT_ADDED);
  --plane->stride;
  JkSrfFree(&plane);
}

// Every allocation of the operation made to fail in turn: whatever failed,
// no live pre-edge or face is left on a DELETED geometry record.
TEST_F(FaceRepPlaneTest, FailedEntryLeavesNoCurveOnADeletedRecord) {
  bool done = false;
  for (long n = 1; n < 400 && !done; ++n) {
    Table tt;
    Builder b(tt.get());
    int face = -1, loop = -1;
    const int shell = b.SquareFace(1.0, &face, &loop);
    SetAllMod(tt.get(), JK_TT_UN_MODIFIED);
    JsNurbSurf* plane = ShiftedPlane();
    int gi = -1;
    ASSERT_EQ(JkTopTabAddGeom(tt.get(), JK_ADDGEOM_SURF, plane, -1, nullptr, &gi), 0);
    JkMemTestFailAt(n);
    const int st = JkFaceRepPlane(tt.get(), shell, face, plane, gi);
    JkMemTestFailAt(0);
    done = st == 0;
    const JsLoop* lp = At<JsLoop>(tt->tbl_loop, loop);
    for (int i = 0; i < 4; ++i) {
      const JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, i);
      EXPECT_NE(At<JsLocGeomDat>(tt->list_geom, pe->uvcv)->mod, JK_TT_DELETED) << n << " " << i;
    }
    const JsFace* fc = At<JsFace>(At<JsShell>(tt->tbl_shell, shell)->list_face, face);
    EXPECT_NE(At<JsLocGeomDat>(tt->list_geom, fc->surf)->mod, JK_TT_DELETED) << n;
    JkSrfFree(&plane);
  }
  EXPECT_TRUE(done);
}

TEST_F(FaceRepPlaneTest, EveryLoopIsTidiedByTheTinyPreEdgeRemover) {
  // The holed face's sides are all long: tidying keeps every pre-edge and
  // logs nothing.
  const HoledFace h = MakeHoledFace(t.get());
  JsNurbSurf* plane = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 3, -1, 2);
  int gi = -1;
  ASSERT_EQ(JkTopTabAddGeom(t.get(), JK_ADDGEOM_SURF, plane, -1, nullptr, &gi), 0);
  JkSrfFree(&plane);
  ASSERT_EQ(JkFaceRepPlane(t.get(), h.shell, h.face, Srf(gi), gi), 0);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_NO_HOOK), 0);
  for (int loop : {h.outer, h.hole}) {
    JsLoop* lp = At<JsLoop>(t->tbl_loop, loop);
    for (int i = 0; i < lp->list_uvcv->count; ++i)
      EXPECT_NE(At<JsPreEdge>(lp->list_uvcv, i)->mod, JK_TT_DELETED) << loop;
  }
}

}  // namespace
