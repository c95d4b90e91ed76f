// Trimmed face creation and the seam merge: what runs while the face makers
// and the edge merge are not built, and the edges the check passes over.
#include <gtest/gtest.h>

#include "TtBuild.h"
#include "edit/TrmFaceMk.h"
#include "geom/GeomCopy.h"

namespace {

using tttest::At;
using tttest::MakeLens;
using tttest::MakePlane;
using tttest::TableTest;

using TrmFace = TableTest;

TEST_F(TrmFace, NoNewEdgesDoNothing) {
  MakeLens(t.get());
  EXPECT_EQ(FaceMkSeamChk(t.get(), t->tbl_edge->count), 0);
  EXPECT_EQ(FaceMkSeamChk(nullptr, 0), 1);
}

TEST_F(TrmFace, EdgesThatTakeNoPartAreSkipped) {
  const tttest::Lens l = MakeLens(t.get());
  // Deleted, degenerate or used twice: skipped before any geometry is read.
  At<JsEdge>(t->tbl_edge, l.edge[0])->mod = JK_TT_DELETED;
  At<JsEdge>(t->tbl_edge, l.edge[1])->type = JK_EDG_DEGEN;
  EXPECT_EQ(FaceMkSeamChk(t.get(), 0), 0);
  At<JsEdge>(t->tbl_edge, l.edge[0])->mod = JK_TT_MODIFIED;
  At<JsEdge>(t->tbl_edge, l.edge[1])->type = JK_EDG_STD;
  tttest::AppendRef(At<JsEdge>(t->tbl_edge, l.edge[0])->list_img, {l.loop, 1});
  tttest::AppendRef(At<JsEdge>(t->tbl_edge, l.edge[1])->list_img, {l.loop, 0});
  EXPECT_EQ(FaceMkSeamChk(t.get(), 0), 0);
}

TEST_F(TrmFace, FaceMakingIsNotBuiltYet) {
  int shape = -1, shell = -1;
  ASSERT_EQ(JkShapeMk(t.get(), &shape), 0);
  ASSERT_EQ(JkShlMk(t.get(), 3, 1, shape, &shell), 0);
  JsNurbSurf* srf = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1);
  ASSERT_NE(srf, nullptr);
  int face = -7;
  EXPECT_EQ(JkTrmFaceMk(t.get(), shell, srf, &face), 1);
  EXPECT_EQ(face, -7);
  EXPECT_EQ(JkTtCount(At<JsShell>(t->tbl_shell, shell)->list_face), 0);
  EXPECT_EQ(JkTrmFaceMk(t.get(), shell, nullptr, &face), 1);
  JkSrfFree(&srf);
}

}  // namespace
