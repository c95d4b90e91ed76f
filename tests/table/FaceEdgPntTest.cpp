// A point inside a face next to one of its edges: across a square, stopped
// by a hole in front, from the outer loop's first live pre-edge, and the
// failures.
#include <gtest/gtest.h>

#include "TtBuild.h"
#include "TtShapes.h"
#include "sew/FaceEdgPnt.h"
#include "table/TopoErr.h"

using namespace tttest;

namespace {

int PEdgEdge(JsApplTopTable* tt, int loop, int k) {
  return At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, k)->edg_indx;
}

}  // namespace

TEST_F(TableTest, JkFaceEdgGetPntShootsIntoTheFace) {
  Builder b(t.get());
  int face = -1, loop = -1;
  const int shell = b.SquareFace(10, &face, &loop);
  const SquareHole sh = MakeSquareHole(t.get(), false);
  struct Case {
    const char* name;
    JsXRef2 face;
    int edge;
    JsPoint2 inner, exit;
  };
  const Case cases[] = {
      // From the middle of the bottom side straight up to the top side.
      {"across the square", {shell, face}, PEdgEdge(t.get(), loop, 0), {5, 1}, {5, 10}},
      {"from the right side", {shell, face}, PEdgEdge(t.get(), loop, 1), {9, 5}, {0, 5}},
      // The hole [4, 6]^2 in front of the bottom side stops the ray.
      {"a hole in front", {sh.shell, sh.face}, PEdgEdge(t.get(), sh.outer, 0), {5, 0.4}, {5, 4}},
      // -1: the outer loop's first live pre-edge, the bottom side.
      {"the outer loop", {shell, face}, -1, {5, 1}, {5, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JsPoint2 in{-1, -1}, ex{-1, -1};
    JsPoint p{-1, -1, -1};
    ASSERT_EQ(JkFaceEdgGetPnt(t.get(), &c.face, c.edge, &in, &ex, &p), 0);
    EXPECT_NEAR(in.u, c.inner.u, 1e-9);
    EXPECT_NEAR(in.v, c.inner.v, 1e-9);
    EXPECT_NEAR(ex.u, c.exit.u, 1e-9);
    EXPECT_NEAR(ex.v, c.exit.v, 1e-9);
    EXPECT_NEAR(p.x, c.exit.u, 1e-9);
    EXPECT_NEAR(p.y, c.exit.v, 1e-9);
    EXPECT_NEAR(p.z, 0.0, 1e-12);
  }
  // With the bottom side's pre-edge DELETED the right side is the first live
  // one; the outputs may be left out.
  At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, 0)->mod = JK_TT_DELETED;
  const JsXRef2 fr{shell, face};
  JsPoint2 in{-1, -1};
  ASSERT_EQ(JkFaceEdgGetPnt(t.get(), &fr, -1, &in, nullptr, nullptr), 0);
  EXPECT_NEAR(in.u, 9.0, 1e-9);
  EXPECT_NEAR(in.v, 5.0, 1e-9);
}

TEST_F(TableTest, JkFaceEdgGetPntFailures) {
  Builder b(t.get());
  int face = -1, loop = -1, face2 = -1, loop2 = -1;
  const int shell = b.SquareFace(10, &face, &loop);
  b.SquareFace(4, &face2, &loop2);
  const JsXRef2 fr{shell, face};
  JsPoint2 in{-1, -1};
  JkErrTestClear();
  // An edge of another face: no pre-image on this one.
  EXPECT_EQ(JkFaceEdgGetPnt(t.get(), &fr, PEdgEdge(t.get(), loop2, 0), &in, nullptr, nullptr), 1);
  // The ray points away from the face when the loop runs clockwise with its
  // pre-edges marked forward: it meets nothing ahead.
  for (int k = 0; k < 4; ++k) At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, k)->loop_dir = -1;
  EXPECT_EQ(JkFaceEdgGetPnt(t.get(), &fr, -1, &in, nullptr, nullptr), 1);
  EXPECT_EQ(in.u, -1.0);
  const JsXRef2 bad{shell, 42};
  EXPECT_EQ(JkFaceEdgGetPnt(t.get(), &bad, -1, &in, nullptr, nullptr), 1);
  EXPECT_EQ(JkFaceEdgGetPnt(nullptr, &fr, -1, &in, nullptr, nullptr), 1);
  EXPECT_EQ(JkFaceEdgGetPnt(t.get(), nullptr, -1, &in, nullptr, nullptr), 1);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_BAD_ARG), 5);
}
