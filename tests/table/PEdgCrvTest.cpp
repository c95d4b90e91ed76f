// Replacing a pre-edge's 2D curve, and the reference a pre-edge is refined
// against.
#include <gtest/gtest.h>

#include "TtShapes.h"
#include "geom/GeomCopy.h"
#include "query/GeomLoad.h"
#include "query/PEdgCrv.h"

using namespace tttest;

namespace {

// The pointer leads into the loop's list. The tests call this again after an operation instead of
// relying on an earlier pointer.
JsPreEdge* Pe(JsApplTopTable* tt, int loop, int i) {
  return At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, i);
}

TEST(PEdgSetCrv2d, ReplacesTheOnlyUserAndMarksTheOldRecordDeleted) {
  Table t;
  HoledFace h = MakeHoledFace(t.get());
  JsPreEdge* pe = Pe(t.get(), h.outer, 0);
  const int old = pe->uvcv;
  // The tolerance is set to a value other than -1, so that its reset by the replacement shows.
  At<JsEdge>(t->tbl_edge, pe->edg_indx)->tol = 0.5;
  JsNurbCurv* crv = MakeLine2({0, 0}, {2, 0});
  // The curve's range is narrowed to [0.25, 0.75], so that the pre-edge's interval can be seen to
  // come from the new curve.
  crv->kv.t0 = 0.25;
  crv->kv.t1 = 0.75;
  const int before = t->list_geom->count;
  EXPECT_EQ(JkPEdgSetCrv2d(t.get(), 0, h.outer, crv), 0);
  pe = Pe(t.get(), h.outer, 0);
  // The new curve is appended to the geometry list, so its index is the old count.
  EXPECT_EQ(pe->uvcv, before);
  EXPECT_EQ(pe->mod, JK_TT_MODIFIED);
  EXPECT_EQ(pe->interval[0], 0.25);
  EXPECT_EQ(pe->interval[1], 0.75);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, pe->edg_indx)->tol, -1.0);
  JsLocGeomDat* g = At<JsLocGeomDat>(t->list_geom, old);
  // The pre-edge was the record's one user. Its count falls from 1 to 0, and the record stays in
  // the list, marked deleted.
  EXPECT_EQ(g->mod, JK_TT_DELETED);
  EXPECT_EQ(g->cnt, 0);
  JsLocGeomDat* n = At<JsLocGeomDat>(t->list_geom, pe->uvcv);
  EXPECT_EQ(n->cnt, 1);
  EXPECT_NE(n->geom_ent.crv, crv);  // a copy: the caller keeps its curve
  JkCrvFree(&crv);
}

TEST(PEdgSetCrv2d, ASharedRecordKeepsItsOtherUsers) {
  Table t;
  HoledFace h = MakeHoledFace(t.get());
  const int old = Pe(t.get(), h.outer, 0)->uvcv;
  // The second use is set by hand, with no second pre-edge behind it. The count then falls from 2
  // to 1, and the record must be kept as modified, not deleted.
  At<JsLocGeomDat>(t->list_geom, old)->cnt = 2;
  JsNurbCurv* crv = MakeLine2({0, 0}, {2, 0});
  EXPECT_EQ(JkPEdgSetCrv2d(t.get(), 0, h.outer, crv), 0);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, old)->cnt, 1);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, old)->mod, JK_TT_MODIFIED);
  JkCrvFree(&crv);
}

TEST(PEdgSetCrv2d, BadInputChangesNothing) {
  Table t;
  HoledFace h = MakeHoledFace(t.get());
  JsNurbCurv* c3 = MakeLine3({0, 0, 0}, {1, 0, 0});
  JsNurbCurv* c2 = MakeLine2({0, 0}, {1, 0});
  const int count = t->list_geom->count;
  const int old = Pe(t.get(), h.outer, 0)->uvcv;
  // A 3D curve is refused, as the pre-edge takes only a 2D one. The calls after it try a null
  // curve, bad indices and a null table.
  EXPECT_EQ(JkPEdgSetCrv2d(t.get(), 0, h.outer, c3), 1);
  EXPECT_EQ(JkPEdgSetCrv2d(t.get(), 0, h.outer, nullptr), 1);
  EXPECT_EQ(JkPEdgSetCrv2d(t.get(), -1, h.outer, c2), 1);
  EXPECT_EQ(JkPEdgSetCrv2d(t.get(), 0, -1, c2), 1);
  EXPECT_EQ(JkPEdgSetCrv2d(t.get(), 9, h.outer, c2), 1);
  EXPECT_EQ(JkPEdgSetCrv2d(nullptr, 0, h.outer, c2), 1);
  // Pre-edge 1 is marked deleted, so a valid index with a valid curve must still be refused.
  Pe(t.get(), h.outer, 1)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkPEdgSetCrv2d(t.get(), 1, h.outer, c2), 1);
  EXPECT_EQ(t->list_geom->count, count);
  EXPECT_EQ(Pe(t.get(), h.outer, 0)->uvcv, old);
  EXPECT_EQ(Pe(t.get(), h.outer, 0)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, old)->cnt, 1);
  // The refused calls have not taken over the curves, so both are freed here.
  JkCrvFree(&c3);
  JkCrvFree(&c2);
}

TEST(PEdgMkRefine, PartnerOnAnotherSurfaceElseTheEdgeCurve) {
  Table t;
  TwoSquares s = MakeTwoSquares(t.get());
  // The shared edge x = 1: pre-edge 1 of the first square, 3 of the second;
  // neither the pre-edge nor the edge is exact.
  Pe(t.get(), s.loop[0], 1)->exact = 0;
  At<JsEdge>(t->tbl_edge, Pe(t.get(), s.loop[0], 1)->edg_indx)->exact = 0;
  JsGeomEnt ent{};
  ASSERT_EQ(JkPEdgMkRefine(t.get(), 1, s.loop[0], nullptr, &ent), 0);
  ASSERT_NE(ent.ref, nullptr);
  EXPECT_EQ(ent.ref->kind, 0);
  // The reference is the partner's 2D curve. The two pre-edges run along the shared edge in
  // opposite directions, hence -1.
  EXPECT_EQ(ent.ref->dir, -1);
  EXPECT_NE(ent.ref->crv2, nullptr);
  // The first answer is released before the same variable is filled again.
  JkGeomEntPurge(&ent);
  // Both faces on one surface record, as the two uses of a seam are: the
  // reference is the edge's 3D curve.
  JsShell* shl = At<JsShell>(t->tbl_shell, s.shell);
  At<JsFace>(shl->list_face, s.face[1])->surf = At<JsFace>(shl->list_face, s.face[0])->surf;
  ASSERT_EQ(JkPEdgMkRefine(t.get(), 1, s.loop[0], nullptr, &ent), 0);
  ASSERT_NE(ent.ref, nullptr);
  EXPECT_EQ(ent.ref->kind, 1);
  // The first square's pre-edge runs with the edge, so the direction against the edge's own curve
  // is 1.
  EXPECT_EQ(ent.ref->dir, 1);
  EXPECT_EQ(ent.ref->crv2, nullptr);
  EXPECT_EQ(ent.id, 1);
  EXPECT_EQ(ent.id2, s.loop[0]);
  JkGeomEntPurge(&ent);
}

}  // namespace
