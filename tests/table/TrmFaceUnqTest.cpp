// The unique trimmed-face maker, the face record from a surface, the loop of
// an untrimmed surface and the duplicate-face search.
#include <gtest/gtest.h>

#include "TtBuild.h"
#include "core/JkMem.h"
#include "common/DbCallbacks.h"
#include "table/TableHooks.h"
#include "core/JkMsg.h"
#include "edit/FcDupChk.h"
#include "edit/SrfToFace.h"
#include "edit/TrmFaceUnq.h"
#include "geom/GeomCopy.h"
#include "geom/GeomTol.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"

using namespace tttest;

namespace {

class TrmFaceUnq : public PlaneShellTest {
 protected:
  void SetUp() override { MakeShell(2, 1); }
};

bool LoggedTopo(int number) {
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0 && e.base == JkTopoErrID() && e.number == number) return true;
  }
  return false;
}

TEST_F(TrmFaceUnq, MakesAFaceWithTheLoopOfItsRectangle) {
  int face = 5;
  EXPECT_EQ(TrmFaceMkUnqWkr(JgTolPoint, t.get(), shell, srf, 0, -1, 1, &face), 0);
  ASSERT_EQ(face, 0);
  JsFace* fc = Face(face);
  EXPECT_EQ(fc->mod, JK_TT_ADDED);
  EXPECT_EQ(fc->shell_indx, shell);
  EXPECT_EQ(fc->face_dir, srf->dir ? 1 : -1);
  JsLoop* lp = At<JsLoop>(t->tbl_loop, fc->lp_indx);
  EXPECT_EQ(lp->face_indx, (JsXRef2{shell, face}));
  ASSERT_EQ(JkTtCount(lp->list_uvcv), 4);
  for (int i = 0; i < 4; ++i) {
    JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, i);
    EXPECT_EQ(pe->next, (i + 1) % 4);
    EXPECT_EQ(pe->edge_dir, 1);
    EXPECT_EQ(pe->loop_dir, 1);
    JsEdge* e = At<JsEdge>(t->tbl_edge, pe->edg_indx);
    EXPECT_EQ(e->type, JK_EDG_STD);
    ASSERT_EQ(JkTtCount(e->list_img), 1);
    JsXRef2 img{};
    ASSERT_EQ(JkListGet(e->list_img, 0, &img), 0);
    EXPECT_EQ(img, (JsXRef2{fc->lp_indx, i}));
    // Consecutive sides meet at one vertex.
    JsEdge* nx = At<JsEdge>(t->tbl_edge, At<JsPreEdge>(lp->list_uvcv, (i + 1) % 4)->edg_indx);
    EXPECT_EQ(e->vertices[1], nx->vertices[0]);
    EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, e->vertices[0])->shape_indx, shape);
  }
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), 4);
  // Boxes: the face's limits, taken into the shell's box.
  const double want[6] = {0, 2, 0, 1, 0, 0};
  for (int k = 0; k < 6; ++k) {
    EXPECT_NEAR(fc->box[k], want[k], 1e-9) << k;
    EXPECT_NEAR(Shl()->box[k], want[k], 1e-9) << k;
  }
}

TEST_F(TrmFaceUnq, DuplicateIsRefusedOnlyWhenAsked) {
  int first = -1;
  ASSERT_EQ(TrmFaceMkUnqWkr(JgTolPoint, t.get(), shell, srf, 0, -1, 1, &first), 0);
  const int faces = JkTtCount(Shl()->list_face), edges = JkTtCount(t->tbl_edge);
  int face = 7;
  EXPECT_EQ(TrmFaceMkUnqWkr(JgTolPoint, t.get(), shell, srf, 1, -1, 1, &face), -2);
  EXPECT_EQ(face, -1);
  EXPECT_EQ(JkTtCount(Shl()->list_face), faces);
  EXPECT_EQ(JkTtCount(t->tbl_edge), edges);
  EXPECT_EQ(TrmFaceMkUnqWkr(JgTolPoint, t.get(), shell, srf, 0, -1, 1, &face), 0);
  EXPECT_EQ(face, 1);
}

// A duplicate search that fails does not stop the make: its status is the
// answer and the face is named.
TEST_F(TrmFaceUnq, FailedDuplicateSearchAnswersItsStatusAfterTheMake) {
  auto saved = JkDbInqShellVis;
  JkDbInqShellVis = [](JsApplTopTable*, int, int*) { return 6; };
  int face = -1;
  const int st = TrmFaceMkUnqWkr(JgTolPoint, t.get(), shell, srf, 1, -1, 1, &face);
  JkDbInqShellVis = saved;
  EXPECT_EQ(st, 6);
  EXPECT_EQ(face, 0);
  EXPECT_EQ(Face(0)->mod, JK_TT_ADDED);
  EXPECT_GE(Face(0)->lp_indx, 0);
}

TEST_F(TrmFaceUnq, DeletedShellMakesNothing) {
  Shl()->mod = JK_TT_DELETED;
  int face = 3;
  EXPECT_EQ(TrmFaceMkUnqWkr(JgTolPoint, t.get(), shell, srf, 0, -1, 1, &face), 1);
  EXPECT_EQ(face, -1);
  EXPECT_EQ(JkTtCount(Shl()->list_face), 0);
  EXPECT_EQ(JkTtCount(t->tbl_edge), 0);
}

TEST_F(TrmFaceUnq, WithoutBoxTheShellBoxIsUntouched) {
  int face = -1;
  EXPECT_EQ(TrmFaceMkUnqWkr(JgTolPoint, t.get(), shell, srf, 0, shape, 0, &face), 0);
  EXPECT_EQ(face, 0);
  EXPECT_EQ(Shl()->box[0], 1e20);
  EXPECT_EQ(Shl()->box[1], -1e20);
  // The face keeps the box of its surface.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Face(face)->box[k], srf->box[k]) << k;
}

TEST_F(TrmFaceUnq, SurfaceKindWordByVersion) {
  // A plane whose kind word claims a sphere: below 1500 it becomes 8.
  struct Case {
    int version, kind;
  } cases[] = {{1499, 8}, {1500, 1}};
  for (const Case& c : cases) {
    FtrVersion v(c.version);
    srf->kind = 1;
    int face = -1;
    EXPECT_EQ(TrmFaceMkUnqWkr(JgTolPoint, t.get(), shell, srf, 0, -1, 0, &face), 0) << c.version;
    EXPECT_EQ(srf->kind, c.kind) << c.version;
  }
}

// A trimmed surface's loops come from its trim boundary; a boundary node
// without curves is no profile: the face made is deleted again, its
// application block freed.
TEST_F(TrmFaceUnq, FailedLoopsRemoveTheFace) {
  JsTrmBndNode node{0, -1, -1, nullptr};
  srf->trim = &node;
  srf->ntrim = 1;
  JkErrTestClear();
  int face = 4;
  const int st = TrmFaceMkUnique(JgTolPoint, t.get(), shell, srf, &face);
  srf->trim = nullptr;
  srf->ntrim = 0;
  EXPECT_EQ(st, 1);
  EXPECT_EQ(face, -1);
  ASSERT_EQ(JkTtCount(Shl()->list_face), 1);
  EXPECT_EQ(Face(0)->mod, JK_TT_DELETED);
  EXPECT_TRUE(LoggedTopo(TOPO_ERR_BAD_ARG));
}

// A shell outside every shape's tree has no shape to find.
TEST_F(TrmFaceUnq, ShellWithoutShapeRemovesTheFace) {
  int loose = -1;
  ASSERT_EQ(JkShlMk(t.get(), JK_TT_ADDED, 2, -1, &loose), 0);
  int face = 4;
  EXPECT_EQ(TrmFaceMkUnqWkr(JgTolPoint, t.get(), loose, srf, 0, -1, 1, &face), 1);
  EXPECT_EQ(face, -1);
  EXPECT_EQ(At<JsFace>(At<JsShell>(t->tbl_shell, loose)->list_face, 0)->mod, JK_TT_DELETED);
}

TEST_F(TrmFaceUnq, SrfToFaceAppendsAndGrowsTheShellBox) {
  int face = -1;
  EXPECT_EQ(JkSrfToFace(t.get(), shell, srf, -1, 0, 1, &face), 0);
  EXPECT_EQ(face, 0);
  JsFace* fc = Face(face);
  EXPECT_EQ(fc->lp_indx, -1);
  EXPECT_EQ(fc->tol, JgTolPoint);
  EXPECT_EQ(fc->app.kind, 0);
  EXPECT_EQ(fc->app.data, nullptr);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(Shl()->box[k], srf->box[k]) << k;
  srf->dir = 0;
  EXPECT_EQ(JkSrfToFace(t.get(), shell, srf, -1, 0, 0, &face), 0);
  EXPECT_EQ(Face(face)->face_dir, -1);
  EXPECT_EQ(JkSrfToFace(t.get(), 9, srf, -1, 0, 0, &face), 1);
  EXPECT_EQ(JkSrfToFace(t.get(), shell, nullptr, -1, 0, 0, &face), 1);
}

// Corners that coincide share one vertex: a plane squeezed to a point along
// one side.
TEST_F(TrmFaceUnq, DefPrfToLoopMergesCoincidentCorners) {
  int face = -1;
  ASSERT_EQ(JkSrfToFace(t.get(), shell, srf, -1, 0, 0, &face), 0);
  const JsXRef2 ref{shell, face};
  int loop = -1;
  EXPECT_EQ(JkDefPrfToLoop(3.0, t.get(), shape, &ref, srf, &loop), 0);
  ASSERT_GE(loop, 0);
  EXPECT_EQ(Face(face)->lp_indx, loop);
  // With a tolerance wider than the surface every corner is one vertex.
  int live = 0;
  for (int v = 0; v < JkTtCount(t->tbl_vrtx); ++v) live += At<JsVertex>(t->tbl_vrtx, v)->mod != JK_TT_DELETED;
  EXPECT_EQ(live, 1);
  // A DELETED face is refused.
  Face(face)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkDefPrfToLoop(JgTolPoint, t.get(), shape, &ref, srf, &loop), 1);
  EXPECT_EQ(loop, -1);
}

TEST_F(TrmFaceUnq, DupChkSkipsTheGivenFaceAndHiddenShells) {
  int face = -1;
  ASSERT_EQ(TrmFaceMkUnqWkr(JgTolPoint, t.get(), shell, srf, 0, -1, 1, &face), 0);
  int found = -1;
  JsXRef2 dup{};
  EXPECT_EQ(JkFcDupChk(srf, t.get(), nullptr, &found, &dup, -1), 0);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(dup, (JsXRef2{shell, face}));
  const JsXRef2 skip{shell, face};
  EXPECT_EQ(JkFcDupChk(srf, t.get(), &skip, &found, &dup, shape), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(dup, (JsXRef2{-1, -1}));
  // Another surface is no duplicate.
  JsNurbSurf* other = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 0, 2, 0, 1);
  EXPECT_EQ(JkFcDupChk(other, t.get(), nullptr, &found, &dup, -1), 0);
  EXPECT_EQ(found, 0);
  JkSrfFree(&other);
  // A shell the host hides is not searched.
  auto saved = JkDbInqShellVis;
  JkDbInqShellVis = [](JsApplTopTable*, int, int* visible) {
    *visible = 0;
    return 0;
  };
  EXPECT_EQ(JkFcDupChk(srf, t.get(), nullptr, &found, &dup, -1), 0);
  JkDbInqShellVis = saved;
  EXPECT_EQ(found, 0);
}

TEST(FcDupChkEmpty, TablesWithoutShapesOrShells) {
  Table t;
  JsNurbSurf* srf = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1);
  int found = -1;
  EXPECT_EQ(JkFcDupChk(srf, t.get(), nullptr, &found, nullptr, -1), 1);
  EXPECT_EQ(found, 0);
  int shape = -1;
  ASSERT_EQ(JkShapeMk(t.get(), &shape), 0);
  ASSERT_EQ(JkListDel(&t->tbl_shell), 0);
  EXPECT_EQ(JkFcDupChk(srf, t.get(), nullptr, &found, nullptr, -1), 1);
  ASSERT_EQ(JkListMk(2, static_cast<int>(sizeof(JsShell)), 2, 2, 0, &t->tbl_shell), 0);
  EXPECT_EQ(JkFcDupChk(srf, t.get(), nullptr, &found, nullptr, -1), 0);
  JkSrfFree(&srf);
}

// Shape -1 on a table whose shape list is empty: 0 and no duplicate; a
// shape that is neither -1 nor one of the table's is refused (logged).
TEST(FcDupChkEmpty, EmptyShapeListAndShapesOutsideTheTable) {
  Table t;
  JsNurbSurf* srf = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1);
  ASSERT_EQ(JkListMk(2, static_cast<int>(sizeof(JsShape)), 2, 2, 0, &t->tbl_shape), 0);
  int found = -1;
  JsXRef2 dup{7, 7};
  EXPECT_EQ(JkFcDupChk(srf, t.get(), nullptr, &found, &dup, -1), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(dup, (JsXRef2{-1, -1}));
  int shape = -1;
  ASSERT_EQ(JkShapeMk(t.get(), &shape), 0);
  ASSERT_EQ(ShapeShell(t.get()), 0);
  for (int bad : {-2, 2, 5}) {
    SCOPED_TRACE(bad);
    JkErrTestClear();
    found = -1;
    EXPECT_EQ(JkFcDupChk(srf, t.get(), nullptr, &found, &dup, bad), 1);
    EXPECT_EQ(found, 0);
    EXPECT_TRUE(LoggedTopo(TOPO_ERR_BAD_ARG));
  }
  JkErrTestClear();
  JkSrfFree(&srf);
}

}  // namespace

// The shape form passes its switch and shape through: the duplicate is
// refused only when asked, a shape index of another shape is the vertices'.
TEST_F(TrmFaceUnq, ShapeFormPassesItsChoicesThrough) {
  int face = 5;
  ASSERT_EQ(TrmFaceMkUnqShp(JgTolPoint, t.get(), shell, srf, 0, shape, &face), 0);
  EXPECT_EQ(face, 0);
  JsLoop* lp = At<JsLoop>(t->tbl_loop, Face(0)->lp_indx);
  const JsEdge* e = At<JsEdge>(t->tbl_edge, At<JsPreEdge>(lp->list_uvcv, 0)->edg_indx);
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, e->vertices[0])->shape_indx, shape);
  EXPECT_NEAR(Shl()->box[1], 2.0, 1e-9);  // boxes on
  EXPECT_EQ(TrmFaceMkUnqShp(JgTolPoint, t.get(), shell, srf, 1, shape, &face), -2);
  EXPECT_EQ(face, -1);
  EXPECT_EQ(TrmFaceMkUnqShp(JgTolPoint, t.get(), shell, srf, 0, shape, &face), 0);
  EXPECT_EQ(face, 1);
}
