// Shell closure, dangling edges, point-shell classification by rays and the
// nesting of shells that contain each other.
#include <gtest/gtest.h>

#include "TtBuild.h"
#include "edit/ShlTreeMove.h"
#include "query/ShellClsfy.h"
#include "query/ShellTree.h"

using namespace tttest;

namespace {

// Builds small tables of cubes and boxes, asks the shell queries about them and checks status and
// answer separately, since a call can succeed with the answer "no". Most tests start from a good
// shape and write one field of a record directly (a use count, a state, a box, a link) to reach
// the case they want, then put it back if a later step needs it. Outputs start at values such as 9
// or -1, so an output left untouched by a failing call shows. The nesting tests at the end also
// check the links that the classification changes.
class ShellClsfyTest : public TableTest {};

// Here the return value is the answer and the status comes back through the pointer, so a result
// of 0 means "open" with status 0 but "not answered" with status 1, as for the DELETED shell.
TEST_F(ShellClsfyTest, ClosedShellNeedsEveryStandardEdgeTwice) {
  Cube c = MakeCube(t.get());
  int st = -1;
  EXPECT_EQ(JkShlIsClsd(t.get(), c.shell, &st), 1);
  EXPECT_EQ(st, 0);
  // A standard edge used once opens the shell; as a seam it does not.
  JsEdge* e = At<JsEdge>(t->tbl_edge, 0);
  // Lowering the count hides the second use without removing its record, so setting the count back
  // to 2 later restores the edge.
  e->list_img->count = 1;
  EXPECT_EQ(JkShlIsClsd(t.get(), c.shell, &st), 0);
  EXPECT_EQ(st, 0);
  e->type = JK_EDG_SEAM;
  EXPECT_EQ(JkShlIsClsd(t.get(), c.shell, &st), 1);
  e->list_img->count = 2;
  At<JsShell>(t->tbl_shell, c.shell)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkShlIsClsd(t.get(), c.shell, &st), 0);
  EXPECT_EQ(st, 1);
}

// Each use of an edge names a loop (a) and a position in that loop's list_uvcv (b). A use stops
// being live when either of the two is DELETED, so the test ends one use each way, and the edge
// dangles after the second.
TEST_F(ShellClsfyTest, DanglingEdgeHasNoLiveUse) {
  Cube c = MakeCube(t.get());
  int dangling = -1;
  EXPECT_EQ(JkEdgDanglChk(t.get(), 0, &dangling), 0);
  EXPECT_EQ(dangling, 0);
  JsEdge* e = At<JsEdge>(t->tbl_edge, 0);
  JsXRef2 r0{}, r1{};
  ASSERT_EQ(JkListGet(e->list_img, 0, &r0), 0);
  ASSERT_EQ(JkListGet(e->list_img, 1, &r1), 0);
  At<JsPreEdge>(At<JsLoop>(t->tbl_loop, r0.a)->list_uvcv, r0.b)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkEdgDanglChk(t.get(), 0, &dangling), 0);
  EXPECT_EQ(dangling, 0);
  At<JsLoop>(t->tbl_loop, r1.a)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkEdgDanglChk(t.get(), 0, &dangling), 0);
  EXPECT_EQ(dangling, 1);
  // A DELETED edge is not reported as dangling, although none of its uses is live.
  e->mod = JK_TT_DELETED;
  EXPECT_EQ(JkEdgDanglChk(t.get(), 0, &dangling), 0);
  EXPECT_EQ(dangling, 0);
  EXPECT_EQ(JkEdgDanglChk(t.get(), 999, &dangling), 1);
  (void)c;
}

// The codes are 1 inside, 0 on the shell and -1 outside. The ray count belongs to the last call
// alone: it is 0 for the second point after 1 for the first. A ray that meets an edge does not
// decide, so the fourth point needs a second one.
TEST_F(ShellClsfyTest, PointsAgainstTheUnitCube) {
  Cube c = MakeCube(t.get());
  struct Case {
    double p[3];
    int code;
    int rays;
  };
  const Case cases[] = {
      {{0.5, 0.5, 0.5}, 1, 1},    // centre: the ray runs along +x
      {{2.0, 0.5, 0.5}, -1, 0},   // outside the shell box: no ray
      {{1.0, 0.5, 0.3}, 0, 1},    // on the right face
      {{0.25, 0.25, 0.5}, 1, 2},  // the first ray meets the edge x = y = 0
      {{0.9, 0.2, 0.7}, 1, 1},
  };
  for (const Case& k : cases) {
    int code = 9;
    EXPECT_EQ(JkPt3ShlClsfy(k.p, t.get(), c.shell, &code), 0) << k.p[0] << " " << k.p[1] << " " << k.p[2];
    EXPECT_EQ(code, k.code) << k.p[0] << " " << k.p[1] << " " << k.p[2];
    EXPECT_EQ(JkPt3ShlTestRayCount(), k.rays) << k.p[0] << " " << k.p[1] << " " << k.p[2];
  }
}

// With flag 1 even the centre of the cube is answered as outside, with status 0. With -1 the shell
// is classified as usual and the centre is inside.
TEST_F(ShellClsfyTest, OpenFlagOneIsOutsideMinusOneIsNot) {
  Cube c = MakeCube(t.get());
  const double centre[3] = {0.5, 0.5, 0.5};
  int code = 9;
  At<JsShell>(t->tbl_shell, c.shell)->open_flag = 1;
  EXPECT_EQ(JkPt3ShlClsfy(centre, t.get(), c.shell, &code), 0);
  EXPECT_EQ(code, -1);
  At<JsShell>(t->tbl_shell, c.shell)->open_flag = -1;
  EXPECT_EQ(JkPt3ShlClsfy(centre, t.get(), c.shell, &code), 0);
  EXPECT_EQ(code, 1);
}

TEST_F(ShellClsfyTest, UnusableRaysAndBadShellsFail) {
  Cube c = MakeCube(t.get());
  const double centre[3] = {0.5, 0.5, 0.5};
  int code = 9;
  // The switch stays on until it is cleared, so it is turned off right after the call. With every
  // ray rejected the search gives up after 12 rays and leaves the code unwritten.
  JkPt3ShlTestRejectAll(true);
  EXPECT_EQ(JkPt3ShlClsfy(centre, t.get(), c.shell, &code), 1);
  JkPt3ShlTestRejectAll(false);
  EXPECT_EQ(JkPt3ShlTestRayCount(), 12);
  EXPECT_EQ(code, 9);
  JsShell* shl = At<JsShell>(t->tbl_shell, c.shell);
  // A minimum above the maximum marks the box as not set; doing so on the x axis alone is enough
  // for the call to fail.
  shl->box[0] = 1e20;
  shl->box[1] = -1e20;
  EXPECT_EQ(JkPt3ShlClsfy(centre, t.get(), c.shell, &code), 1);  // the box is not set
  // The box is made good again so that the next failure can come from the DELETED state alone.
  shl->box[0] = 0;
  shl->box[1] = 1;
  shl->mod = JK_TT_DELETED;
  EXPECT_EQ(JkPt3ShlClsfy(centre, t.get(), c.shell, &code), 1);
  EXPECT_EQ(code, 9);
  EXPECT_NE(JkPt3ShlClsfy(centre, t.get(), 99, &code), 0);
}

TEST_F(ShellClsfyTest, CyclicLoopTreeOfAHitFaceEndsWithAStatus) {
  Cube c = MakeCube(t.get());
  // A hole near a corner of the right face, which the first ray from the
  // centre (along +x) meets at its middle, outside the hole.
  Builder b(t.get());
  const JsPoint2 hole[4] = {{0.1, 0.1}, {0.1, 0.2}, {0.2, 0.2}, {0.2, 0.1}};
  const int h = b.Loop(c.shell, c.face[kRight], hole, 4);
  const double centre[3] = {0.5, 0.5, 0.5};
  int code = 9;
  EXPECT_EQ(JkPt3ShlClsfy(centre, t.get(), c.shell, &code), 0);
  EXPECT_EQ(code, 1);
  code = 9;
  // The hole's loop now follows itself. The point and the ray are those of the call that just
  // succeeded, so the failure comes from the walk over the face's loops, which has to stop instead
  // of running on.
  At<JsLoop>(t->tbl_loop, h)->lp_nxt = h;
  EXPECT_EQ(JkPt3ShlClsfy(centre, t.get(), c.shell, &code), 1);
  EXPECT_EQ(code, 9);
}

TEST_F(ShellClsfyTest, NestingRefusesBadArguments) {
  Cube c = MakeCube(t.get());
  int rel = -1;
  EXPECT_EQ(JkShlClsfy(nullptr, c.shell, c.shell, &rel), 1);
  EXPECT_EQ(JkShlClsfy(t.get(), c.shell, c.shell, nullptr), 1);
  EXPECT_NE(JkShlClsfy(t.get(), c.shell, 42, &rel), 0);
  // The refused calls leave the tree as it was: the shell still heads its shape and has nothing
  // nested in it.
  EXPECT_EQ(At<JsShape>(t->tbl_shape, c.shape)->shl_indx, c.shell);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, c.shell)->shl_in, -1);
}

TEST_F(ShellClsfyTest, EdgeMiddleOfAShell) {
  Cube c = MakeCube(t.get());
  double p[3] = {9, 9, 9};
  EXPECT_EQ(ShlGetEdgMidPnt(t.get(), c.shell, p), 0);
  // The first edge of the bottom face runs from (0, 0, 0) to (0, 1, 0).
  EXPECT_NEAR(p[0], 0.0, 1e-12);
  EXPECT_NEAR(p[1], 0.5, 1e-12);
  EXPECT_NEAR(p[2], 0.0, 1e-12);
  // A shell without faces has no edge to take a middle from, so the call fails.
  int empty = -1;
  ASSERT_EQ(JkShlMk(t.get(), 3, 1, -1, &empty), 0);
  EXPECT_EQ(ShlGetEdgMidPnt(t.get(), empty, p), 1);
}

// The relation is 1 when the second shell lies in the first, 0 when the first lies in the second
// and 2 when they are apart. JkShlInShlChk is asked first for the relation; JkShlClsfy then also
// nests the inner shell, whichever argument it is, and its old shape loses its head.
TEST_F(ShellClsfyTest, InnerBoxIsNestedUnderTheOuterOne) {
  int outerShape = -1, innerShape = -1, farShape = -1;
  const int outer = MakeBox(t.get(), 0.0, 4.0, &outerShape);
  const int inner = MakeBox(t.get(), 1.0, 2.0, &innerShape);
  const int far = MakeBox(t.get(), 10.0, 11.0, &farShape);
  int rel = -1;
  EXPECT_EQ(JkShlInShlChk(t.get(), outer, inner, &rel), 0);
  EXPECT_EQ(rel, 1);
  EXPECT_EQ(JkShlInShlChk(t.get(), inner, outer, &rel), 0);
  EXPECT_EQ(rel, 0);
  EXPECT_EQ(JkShlInShlChk(t.get(), outer, far, &rel), 0);
  EXPECT_EQ(rel, 2);
  EXPECT_EQ(JkShlClsfy(t.get(), outer, far, &rel), 0);
  EXPECT_EQ(rel, 2);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, outer)->shl_in, -1);
  EXPECT_EQ(JkShlClsfy(t.get(), inner, outer, &rel), 0);
  EXPECT_EQ(rel, 0);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, outer)->shl_in, inner);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, innerShape)->shl_indx, -1);
}

// The small box [2, 3] is nested first, so the middle box [1, 5] arrives as its sibling under [0,
// 10]. The result must be outer -> middle -> small, with small no longer linked as a sibling of
// middle.
TEST_F(ShellClsfyTest, SiblingsInsideTheMovedShellGoUnderIt) {
  int s0 = -1, s1 = -1, s2 = -1;
  const int outer = MakeBox(t.get(), 0.0, 10.0, &s0);
  const int small = MakeBox(t.get(), 2.0, 3.0, &s1);
  const int middle = MakeBox(t.get(), 1.0, 5.0, &s2);
  int rel = -1;
  ASSERT_EQ(JkShlClsfy(t.get(), outer, small, &rel), 0);
  EXPECT_EQ(rel, 1);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, outer)->shl_in, small);
  // The middle box goes under the outer one and takes the small one in.
  ASSERT_EQ(JkShlClsfy(t.get(), outer, middle, &rel), 0);
  EXPECT_EQ(rel, 1);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, outer)->shl_in, middle);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, middle)->shl_in, small);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, middle)->shl_nxt, -1);
}

}  // namespace
