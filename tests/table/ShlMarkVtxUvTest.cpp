// The closed flags of shell trees, the parameter point of a vertex on a face
// and the other use of a pre-edge's edge.
#include <gtest/gtest.h>

#include "TtBuild.h"
#include "sew/TabCoinEdgMrge.h"
#include "query/VtxPEdgUse.h"

namespace {

using namespace tttest;

// A cube whose shell holds a box nested inside it and has a sheet as its
// sibling: every flag starts at 7, so each written one shows.
TEST_F(TableTest, ShapeMarksEveryShellOfItsTree) {
  const Cube c = MakeCube(t.get());
  int boxShape = -1;
  const int box = MakeBox(t.get(), 0.25, 0.75, &boxShape);
  const HoledFace sheet = MakeHoledFace(t.get());
  At<JsShell>(t->tbl_shell, c.shell)->shl_in = box;
  At<JsShell>(t->tbl_shell, c.shell)->shl_nxt = sheet.shell;
  for (int s : {c.shell, box, sheet.shell}) At<JsShell>(t->tbl_shell, s)->open_flag = 7;
  ASSERT_EQ(JkShpMarkClsd(t.get(), c.shape), 0);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, c.shell)->open_flag, 0);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, box)->open_flag, 0);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, sheet.shell)->open_flag, 1);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, c.shell)->mod, JK_TT_UN_MODIFIED);
}

TEST_F(TableTest, ShellTreeMarkFromANestedShellLeavesTheOthers) {
  const Cube c = MakeCube(t.get());
  const HoledFace sheet = MakeHoledFace(t.get());
  At<JsShell>(t->tbl_shell, c.shell)->shl_in = sheet.shell;
  At<JsShell>(t->tbl_shell, c.shell)->open_flag = 7;
  At<JsShell>(t->tbl_shell, sheet.shell)->open_flag = 0;
  ASSERT_EQ(JkShlTreeMarkClsd(t.get(), sheet.shell), 0);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, sheet.shell)->open_flag, 1);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, c.shell)->open_flag, 7);
}

TEST_F(TableTest, CyclicShellTreeIsRefusedByTheMark) {
  const CyclicShells c = MakeCyclicShells(t.get());
  EXPECT_EQ(JkShpMarkClsd(t.get(), c.shape), 1);
  // A shell nested in itself is met twice.
  const Cube cube = MakeCube(t.get());
  At<JsShell>(t->tbl_shell, cube.shell)->shl_in = cube.shell;
  EXPECT_EQ(JkShlTreeMarkClsd(t.get(), cube.shell), 1);
}

TEST_F(TableTest, MarkOfABadShapeOrShellFails) {
  const Cube c = MakeCube(t.get());
  EXPECT_NE(JkShpMarkClsd(t.get(), 5), 0);
  EXPECT_EQ(JkShlTreeMarkClsd(t.get(), 9), 1);
  At<JsShell>(t->tbl_shell, c.shell)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkShpMarkClsd(t.get(), c.shape), 1);
  EXPECT_EQ(JkShpMarkClsd(nullptr, 0), 1);
  EXPECT_EQ(JkShlTreeMarkClsd(t.get(), -1), 0);
}

class VtxUvTest : public TableTest {
 protected:
  void SetUp() override {
    c = MakeCube(t.get());
    for (int v = 0; v < JkTtCount(t->tbl_vrtx); ++v) {
      const JsPoint p = At<JsVertex>(t->tbl_vrtx, v)->pnt;
      if (p.x == 1 && p.y == 0 && p.z == 0) corner = v;
    }
  }
  Cube c;
  int corner = -1;
};

// The same vertex has its own parameters on each face: the bottom maps u
// along y and v along x, the front u along x and v along z.
TEST_F(VtxUvTest, VertexParametersOnEachFace) {
  ASSERT_GE(corner, 0);
  struct Case {
    CubeFace face;
    double u, v;
  };
  for (const Case& k : {Case{kBottom, 0, 1}, Case{kFront, 1, 0}, Case{kRight, 0, 0}}) {
    double uv[3] = {-1, -1, -1};
    int seam = 7;
    ASSERT_EQ(JkVtxGetUv(t.get(), corner, c.face[k.face], c.shell, uv, &seam), 0) << k.face;
    EXPECT_NEAR(uv[0], k.u, 1e-12) << k.face;
    EXPECT_NEAR(uv[1], k.v, 1e-12) << k.face;
    EXPECT_EQ(seam, 0);
  }
}

TEST_F(VtxUvTest, VertexOnASeamEdgeSetsTheFlag) {
  JsEdge* first = At<JsEdge>(t->tbl_edge, Ints(At<JsVertex>(t->tbl_vrtx, corner)->edges).front());
  first->type = JK_EDG_SEAM;
  JsLoop* lp = At<JsLoop>(t->tbl_loop, At<JsXRef2>(first->list_img, 0)->a);
  double uv[3] = {};
  int seam = 0;
  ASSERT_EQ(JkVtxGetUv(t.get(), corner, lp->face_indx.b, lp->face_indx.a, uv, &seam), 0);
  EXPECT_EQ(seam, 1);
}

TEST_F(VtxUvTest, VertexWithoutUseOnTheFaceAnswersThree) {
  double uv[3] = {};
  int seam = 5;
  EXPECT_EQ(JkVtxGetUv(t.get(), corner, c.face[kTop], c.shell, uv, &seam), JK_VTX_NOT_ON_FACE);
  EXPECT_EQ(seam, 0);
  JkListReset(At<JsVertex>(t->tbl_vrtx, corner)->edges);
  EXPECT_EQ(JkVtxGetUv(t.get(), corner, c.face[kBottom], c.shell, uv, &seam), JK_VTX_NOT_ON_FACE);
  EXPECT_EQ(JkVtxGetUv(t.get(), 99, c.face[kBottom], c.shell, uv, &seam), 1);
  EXPECT_EQ(JkVtxGetUv(t.get(), corner, c.face[kBottom], c.shell, nullptr, &seam), 1);
}

TEST_F(TableTest, OtherUseOfAPreEdgeEdge) {
  const Cube c = MakeCube(t.get());
  const JsXRef2 pe{c.loop[kBottom], 0};
  const JsEdge* e = At<JsEdge>(t->tbl_edge, At<JsPreEdge>(At<JsLoop>(t->tbl_loop, pe.a)->list_uvcv, 0)->edg_indx);
  JsXRef2 imgs[2] = {*At<JsXRef2>(e->list_img, 0), *At<JsXRef2>(e->list_img, 1)};
  const JsXRef2 expected = imgs[0] == pe ? imgs[1] : imgs[0];
  JsXRef2 other{-1, -1};
  ASSERT_EQ(JkPEdgGetAdjRad(t.get(), &pe, 0, &other), 0);
  EXPECT_EQ(other, expected);
  JsXRef2 back{-1, -1};
  ASSERT_EQ(JkPEdgGetAdjRad(t.get(), &other, 0, &back), 0);
  EXPECT_EQ(back, pe);
  const JsXRef2 bad{99, 0};
  EXPECT_NE(JkPEdgGetAdjRad(t.get(), &bad, 0, &other), 0);
}

TEST_F(TableTest, OpenEdgeHasNoOtherUse) {
  const HoledFace h = MakeHoledFace(t.get());
  const JsXRef2 pe{h.outer, 1};
  JsXRef2 other{-1, -1};
  EXPECT_EQ(JkPEdgGetAdjRad(t.get(), &pe, 0, &other), JK_PEDG_NO_ADJ);
  // An edge whose two uses are both this pre-edge has no other one either.
  JsEdge* e = At<JsEdge>(t->tbl_edge, At<JsPreEdge>(At<JsLoop>(t->tbl_loop, h.outer)->list_uvcv, 1)->edg_indx);
  AppendRef(e->list_img, pe);
  EXPECT_EQ(JkPEdgGetAdjRad(t.get(), &pe, 0, &other), JK_PEDG_NO_ADJ);
}

}  // namespace
