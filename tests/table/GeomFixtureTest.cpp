// The tables with geometry that the table tests share: the cube and the holed
// face are consistent (shared vertices and edges, closed loops, curves that
// meet their surfaces) and give every block back when deleted.
#include <gtest/gtest.h>

#include "TtBuild.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"

using namespace tttest;

namespace {

JsNurbCurv* CurveOf(JsApplTopTable* tt, int geom) { return At<JsLocGeomDat>(tt->list_geom, geom)->geom_ent.crv; }

JsNurbSurf* SurfOf(JsApplTopTable* tt, int geom) {
  return static_cast<JsNurbSurf*>(At<JsLocGeomDat>(tt->list_geom, geom)->geom_ent.blk);
}

// The vertex at the start (end 0) or end (end 1) of a pre-edge in loop order.
int PeVertex(JsApplTopTable* tt, const JsPreEdge* pe, int end) {
  const JsEdge* e = At<JsEdge>(tt->tbl_edge, pe->edg_indx);
  int first = pe->edge_dir * pe->loop_dir > 0 ? 0 : 1;
  return e->vertices[end == 0 ? first : 1 - first];
}

// Every loop closes, and each pre-edge's 2D line mapped through its face's
// plane runs along its edge's 3D line.
void ExpectLoopsMatchEdges(JsApplTopTable* tt) {
  for (int l = 0; l < JkTtCount(tt->tbl_loop); ++l) {
    JsLoop* lp = At<JsLoop>(tt->tbl_loop, l);
    JsFace* fc = nullptr;
    ASSERT_EQ(JkFaceGet(tt, lp->face_indx.a, lp->face_indx.b, nullptr, &fc), 0);
    const JsNurbSurf* srf = SurfOf(tt, fc->surf);
    ASSERT_NE(srf, nullptr);
    for (int p = 0; p < JkTtCount(lp->list_uvcv); ++p) {
      JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, p);
      JsPreEdge* nx = At<JsPreEdge>(lp->list_uvcv, pe->next);
      EXPECT_EQ(PeVertex(tt, pe, 1), PeVertex(tt, nx, 0)) << "loop " << l << " pre-edge " << p;
      const JsEdge* e = At<JsEdge>(tt->tbl_edge, pe->edg_indx);
      for (double t : {0.0, 0.5, 1.0}) {
        JsEvalCurv uv{};
        ASSERT_EQ(JkCrvEvalGeom(CurveOf(tt, pe->uvcv), t, 0, 0, &uv), 0);
        JsEvalSurf s{};
        ASSERT_EQ(JkSrfEvalGeom(srf, uv.pnt.x, uv.pnt.y, 0, &s), 0);
        JsEvalCurv c{};
        ASSERT_EQ(JkCrvEvalGeom(CurveOf(tt, e->geom_idx), pe->edge_dir > 0 ? t : 1.0 - t, 0, 0, &c), 0);
        EXPECT_NEAR(s.pnt.x, c.pnt.x, 1e-12);
        EXPECT_NEAR(s.pnt.y, c.pnt.y, 1e-12);
        EXPECT_NEAR(s.pnt.z, c.pnt.z, 1e-12);
      }
    }
  }
}

// Each test's table is deleted before the live blocks are counted again.
class GeomFixture : public TableTest {};

}  // namespace

TEST_F(GeomFixture, CubeIsAClosedShellOfSixOutwardFaces) {
  Cube c = MakeCube(t.get());
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), 8);
  EXPECT_EQ(JkTtCount(t->tbl_edge), 12);
  EXPECT_EQ(JkTtCount(t->tbl_loop), 6);
  EXPECT_EQ(JkTtCount(t->list_geom), 6 + 12 + 24);
  for (int e = 0; e < 12; ++e) {
    JsEdge* rec = At<JsEdge>(t->tbl_edge, e);
    EXPECT_EQ(JkTtCount(rec->list_img), 2);
    EXPECT_EQ(rec->mod, JK_TT_UN_MODIFIED);
    EXPECT_EQ(rec->tol, -1.0);
  }
  for (int v = 0; v < 8; ++v) EXPECT_EQ(JkTtCount(At<JsVertex>(t->tbl_vrtx, v)->edges), 3);
  // The two pre-images of each edge run against each other.
  for (int e = 0; e < 12; ++e) {
    JsEdge* rec = At<JsEdge>(t->tbl_edge, e);
    int prod = 1;
    for (int i = 0; i < 2; ++i) {
      JsXRef2 r{};
      ASSERT_EQ(JkListGet(rec->list_img, i, &r), 0);
      prod *= At<JsPreEdge>(At<JsLoop>(t->tbl_loop, r.a)->list_uvcv, r.b)->edge_dir;
    }
    EXPECT_EQ(prod, -1) << "edge " << e;
  }
  const JsPoint centre{0.5, 0.5, 0.5};
  for (int f = 0; f < 6; ++f) {
    JsFace* fc = nullptr;
    ASSERT_EQ(JkFaceGet(t.get(), c.shell, c.face[f], nullptr, &fc), 0);
    EXPECT_EQ(fc->surf, c.surf[f]);
    EXPECT_EQ(fc->lp_indx, c.loop[f]);
    ASSERT_NE(fc->label, nullptr);
    EXPECT_EQ(fc->label[2], f + 1);
    JsEvalSurf s{};
    ASSERT_EQ(JkSrfEvalGeom(SurfOf(t.get(), fc->surf), 0.5, 0.5, 1, &s), 0);
    const double out =
        (s.pnt.x - centre.x) * s.norm.x + (s.pnt.y - centre.y) * s.norm.y + (s.pnt.z - centre.z) * s.norm.z;
    EXPECT_NEAR(out, 0.5, 1e-12) << "face " << f;
  }
  ExpectLoopsMatchEdges(t.get());
}

TEST_F(GeomFixture, HoledFaceHasOuterLoopAndOneHoleOnAWiderPlane) {
  HoledFace h = MakeHoledFace(t.get());
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), 8);
  EXPECT_EQ(JkTtCount(t->tbl_edge), 8);
  JsLoop* outer = At<JsLoop>(t->tbl_loop, h.outer);
  EXPECT_EQ(outer->lp_in, h.hole);
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, h.hole)->lp_nxt, -1);
  EXPECT_EQ(outer->box[0], 0.0);
  EXPECT_EQ(outer->box[1], 2.0);
  EXPECT_EQ(outer->box[2], 0.0);
  EXPECT_EQ(outer->box[3], 1.0);
  const JsNurbSurf* srf = SurfOf(t.get(), h.surf);
  EXPECT_EQ(srf->uk.t0, -1.0);
  EXPECT_EQ(srf->uk.t1, 3.0);
  EXPECT_EQ(srf->vk.t0, -1.0);
  EXPECT_EQ(srf->vk.t1, 2.0);
  for (int e = 0; e < 8; ++e) EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, e)->list_img), 1);
  ExpectLoopsMatchEdges(t.get());
}
