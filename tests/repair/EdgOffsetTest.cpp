// Edge offset across a face, split at a point and the direction arrow of a
// pre-edge.
#include <gtest/gtest.h>

#include "geom/GeomCopy.h"
#include "geom/GeomXform.h"
#include "query/EdgEval.h"
#include "query/GeomAssign.h"
#include "repair/EdgOffset.h"
#include "repair/EdgSpltAtPnt.h"
#include "repair/PEdgArrow.h"
#include "table/FailWalk.h"
#include "table/TtBuild.h"

using namespace tttest;

namespace {

// The holed sheet's outer loop: pre-edge 0 runs (0, 0) -> (2, 0), its edge
// has that pre-edge alone.
class EdgOffset : public TableTest {
 protected:
  // The helpers below look everything up through the indices in h, so h must belong to the table
  // that t holds at that moment.
  void SetUp() override { h = MakeHoledFace(t.get()); }
  JsPreEdge* Pe(int i) { return At<JsPreEdge>(At<JsLoop>(t->tbl_loop, h.outer)->list_uvcv, i); }
  int BottomEdge() { return Pe(0)->edg_indx; }
  JsPoint EdgeMid(int edge) {
    double p[3];
    EXPECT_EQ(JkEdgEvalAtFrac(t.get(), edge, 0.5, 0, p, nullptr, nullptr), 0);
    return {p[0], p[1], p[2]};
  }
  // The point comes from the pre-edge at the middle of its own interval, not from the edge's
  // curve, so it shows whether the uv side followed a change that EdgeMid sees on the edge.
  JsPoint PeMid(int i) {
    double p[3];
    const JsPreEdge* pe = Pe(i);
    EXPECT_EQ(JkPEdgEvalPt3D(t.get(), i, h.outer, 0.5 * (pe->interval[0] + pe->interval[1]), 0, p, nullptr, nullptr),
              0);
    return {p[0], p[1], p[2]};
  }
  // The bottom edge turned round: its curve runs (2, 0, 0) -> (0, 0, 0).
  void ReverseBottom() {
    // Vertices, curve and edge_dir have to be turned together, or the edge would contradict
    // itself. loop_dir is left alone, because the way round the loop does not change.
    const int e = BottomEdge();
    JsEdge* rec = At<JsEdge>(t->tbl_edge, e);
    std::swap(rec->vertices[0], rec->vertices[1]);
    JsNurbCurv* back = MakeLine3({2, 0, 0}, {0, 0, 0});
    const JsXRef2 ref{-1, e};
    ASSERT_EQ(JkTopTabSetGeom(t.get(), JK_SETGEOM_EDGE, &ref, nullptr, back), 0);
    // The curve is still the caller's after JkTopTabSetGeom and is released here.
    JkCrvFree(&back);
    Pe(0)->edge_dir = -1;
  }
  HoledFace h;
};

TEST_F(EdgOffset, AnEdgeIsOffsetToTheSameSideWhicheverWayItRuns) {
  for (int reversed = 0; reversed < 2; ++reversed) {
    SCOPED_TRACE(reversed);
    Table fresh;
    // Each pass gets a table of its own, put into t because the helpers read only t. The swap at
    // the end of the pass gives the fixture its first table back.
    std::swap(t.tt, fresh.tt);
    h = MakeHoledFace(t.get());
    if (reversed) ReverseBottom();
    const int e = BottomEdge();
    ASSERT_EQ(JkEdgOffset(t.get(), e, 0.1), 0);
    // The face lies above the edge, so the middle (1, 0, 0) moves to (1, 0.1, 0). If the side were
    // taken from the curve's direction, the reversed pass would land at y = -0.1.
    const JsPoint m = EdgeMid(e);
    EXPECT_NEAR(m.x, 1.0, 1e-6);
    EXPECT_NEAR(m.y, 0.1, 1e-6);
    EXPECT_NEAR(m.z, 0.0, 1e-9);
    // The pre-edge now runs with the new curve and keeps its way round the
    // loop.
    EXPECT_EQ(Pe(0)->edge_dir, 1);
    // The turn that ReverseBottom put into edge_dir has moved to loop_dir: the pair goes from
    // edge_dir -1, loop_dir 1 to edge_dir 1, loop_dir -1, and the product of the two stays the
    // same.
    EXPECT_EQ(Pe(0)->loop_dir, reversed ? -1 : 1);
    const JsPoint pm = PeMid(0);
    EXPECT_NEAR(pm.y, 0.1, 1e-6);
    std::swap(t.tt, fresh.tt);
  }
}

// Two kinds of refusal are told apart: a seam or degenerate edge is passed over with status 0,
// while an edge with a second pre-image, an unknown index or a null table gives 1.
TEST_F(EdgOffset, SeamsDegenerateAndSharedEdgesAreNotOffset) {
  const int e = BottomEdge();
  const JsPoint before = EdgeMid(e);
  for (int type : {JK_EDG_SEAM, JK_EDG_DEGEN}) {
    SCOPED_TRACE(type);
    At<JsEdge>(t->tbl_edge, e)->type = type;
    EXPECT_EQ(JkEdgOffset(t.get(), e, 0.1), 0);
    // The standard type is put back before the middle is evaluated, so EdgeMid reads an ordinary
    // edge. The compare is exact because the curve must not have been touched at all.
    At<JsEdge>(t->tbl_edge, e)->type = JK_EDG_STD;
    EXPECT_EQ(EdgeMid(e).y, before.y);
    EXPECT_EQ(At<JsEdge>(t->tbl_edge, e)->mod, JK_TT_UN_MODIFIED);
  }
  JkErrDisable();
  // A second pre-image: the edge is no longer open.
  AppendRef(At<JsEdge>(t->tbl_edge, e)->list_img, {h.outer, 1});
  EXPECT_EQ(JkEdgOffset(t.get(), e, 0.1), 1);
  EXPECT_EQ(JkEdgOffset(t.get(), 999, 0.1), 1);
  EXPECT_EQ(JkEdgOffset(nullptr, e, 0.1), 1);
  JkErrEnable();
  EXPECT_EQ(EdgeMid(e).y, before.y);
}

TEST(EdgOffsetFailWalk, AnOffsetThatRunsOutOfMemoryChangesNothing) {
  // The first function's return value, the outer loop's index, reaches the other two as their last
  // argument. They capture nothing, so each finds the bottom edge again from that index.
  FailWalk(
      "JkEdgOffset", [](JsApplTopTable* tt) { return MakeHoledFace(tt).outer; },
      [](JsApplTopTable* tt, int outer) {
        const int e = At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, outer)->list_uvcv, 0)->edg_indx;
        return JkEdgOffset(tt, e, 0.1);
      },
      [](JsApplTopTable* tt, int outer) {
        const JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, outer)->list_uvcv, 0);
        EXPECT_EQ(pe->mod, JK_TT_UN_MODIFIED);
        double p[3];
        ASSERT_EQ(JkEdgEvalAtFrac(tt, pe->edg_indx, 0.5, 0, p, nullptr, nullptr), 0);
        // Exactly 0.0 is the untouched curve; a completed offset would give 0.1.
        EXPECT_EQ(p[1], 0.0);
      },
      4);
}

TEST_F(EdgOffset, AnEdgeIsSplitOnlyWellInsideItsInterval) {
  const int e = BottomEdge();
  struct Case {
    const char* name;
    JsPoint p;
    double tol;
    bool split;
  };
  // The second case lies 1e-9 from the vertex with a tolerance of only 1e-12, so the tolerance
  // alone does not explain its refusal. The splitting case must stay last, since afterwards e
  // covers only half of its old length.
  const Case cases[] = {
      {"at its start vertex", {0, 0, 0}, 1e-6, false}, {"within 1e-9 of its start", {1e-9, 0, 0}, 1e-12, false},
      {"beside the curve", {1, 0.5, 0}, 1e-6, false},  {"outside the curve's box", {5, 0, 0}, 1e-6, false},
      {"in the middle", {1, 0, 0}, 1e-6, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const int edges = JkTtCount(t->tbl_edge);
    // The start value 7 shows that the call itself writes -1 when it does not split, a result that
    // still has status 0.
    int ne = 7, vtx = -1;
    ASSERT_EQ(JkEdgSpltAtPnt(t.get(), e, &k.p, k.tol, &ne, &vtx), 0);
    EXPECT_EQ(ne >= 0, k.split);
    EXPECT_EQ(JkTtCount(t->tbl_edge), edges + (k.split ? 1 : 0));
    if (k.split) {
      EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, vtx)->pnt.x, 1.0);
      // The edge of length 2 is cut at x = 1: e keeps [0, 1] with its middle at 0.5, and the new
      // edge takes [1, 2] with its middle at 1.5.
      EXPECT_NEAR(EdgeMid(e).x, 0.5, 1e-9);
      EXPECT_NEAR(EdgeMid(ne).x, 1.5, 1e-9);
    } else {
      EXPECT_EQ(ne, -1);
    }
  }
  JkErrDisable();
  int ne = 7;
  const JsPoint p{1, 0, 0};
  EXPECT_EQ(JkEdgSpltAtPnt(t.get(), 999, &p, 1e-6, &ne, nullptr), 1);
  EXPECT_EQ(ne, -1);
  EXPECT_EQ(JkEdgSpltAtPnt(t.get(), e, nullptr, 1e-6, &ne, nullptr), 1);
  JkErrEnable();
}

TEST(EdgSpltAtPntFailWalk, ASplitThatRunsOutOfMemoryChangesNothing) {
  FailWalk(
      "JkEdgSpltAtPnt", [](JsApplTopTable* tt) { return MakeHoledFace(tt).outer; },
      [](JsApplTopTable* tt, int outer) {
        const int e = At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, outer)->list_uvcv, 0)->edg_indx;
        const JsPoint p{1, 0, 0};
        int ne = -1, vtx = -1;
        const int st = JkEdgSpltAtPnt(tt, e, &p, 1e-6, &ne, &vtx);
        if (st != 0) {
          EXPECT_EQ(ne, -1);
        }
        return st;
      },
      [](JsApplTopTable* tt, int) {
        // These are the counts before the split; a split that went through would leave 9 edges.
        EXPECT_EQ(JkTtCount(tt->tbl_edge), 8);
        EXPECT_EQ(JkTtCount(tt->tbl_vrtx), 8);
      });
}

class PEdgArrow : public TableTest {
 protected:
  void SetUp() override {
    Builder b(t.get());
    shell = b.SquareFace(10, &face, &loop);  // (u, v) -> (u, v, 0), counter-clockwise
  }
  JsFace* Fc() { return At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, face); }
  JsPreEdge* Pe(int i) { return At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, i); }
  static void ExpectPoint(const JsPoint& p, double x, double y, double z) {
    EXPECT_NEAR(p.x, x, 1e-12);
    EXPECT_NEAR(p.y, y, 1e-12);
    EXPECT_NEAR(p.z, z, 1e-12);
  }
  int shell = -1, face = -1, loop = -1;
};

TEST_F(PEdgArrow, TheArrowPointsAlongThePreEdgeAndIntoTheFace) {
  JsPoint base{}, dir{}, tip{};
  // The middle of pre-edge 0 is (5, 0, 0) and inward is +y. With length 0.5 the base lies one
  // length inward at y = 0.5 and the tip two lengths inward at y = 1.
  ASSERT_EQ(PuPedgeGetArrow(t.get(), nullptr, loop, 0, 0.5, &base, &dir, &tip), 0);
  ExpectPoint(dir, 1, 0, 0);
  ExpectPoint(base, 5, 0.5, 0);
  ExpectPoint(tip, 5, 1, 0);
  // The loop's record given; the face turned over turns the direction, and
  // the pre-edge's inward side stays on the square.
  Fc()->face_dir = -1;
  // Pre-edge 1 runs up the side x = 10, so its direction would be (0, 1, 0) and turns to (0, -1,
  // 0) with the face. Base and tip still go inward from x = 10, to 9.5 and 9.
  ASSERT_EQ(PuPedgeGetArrow(t.get(), At<JsLoop>(t->tbl_loop, loop), loop, 1, 0.5, &base, &dir, &tip), 0);
  ExpectPoint(dir, 0, -1, 0);
  ExpectPoint(base, 9.5, 5, 0);
  ExpectPoint(tip, 9, 5, 0);
}

TEST_F(PEdgArrow, WithoutItsFaceThePreEdgeFollowsItsEdgesCurve) {
  // The first edge turned round, its pre-edge against it, and the face's
  // surface gone: the edge's tangent, turned back, and a unit vector across
  // it stand in.
  const int e = Pe(0)->edg_indx;
  JsNurbCurv* back = MakeLine3({10, 0, 0}, {0, 0, 0});
  const JsXRef2 ref{-1, e};
  ASSERT_EQ(JkTopTabSetGeom(t.get(), JK_SETGEOM_EDGE, &ref, nullptr, back), 0);
  JkCrvFree(&back);
  Pe(0)->edge_dir = -1;
  const int surf = Fc()->surf;
  Fc()->surf = -1;
  JkErrDisable();
  JsPoint base{}, dir{}, tip{};
  const int st = PuPedgeGetArrow(t.get(), nullptr, loop, 0, 2.0, &base, &dir, &tip);
  JkErrEnable();
  // The surface index is restored before the first assertion, so a failing one cannot leave the
  // face without its surface for the teardown.
  Fc()->surf = surf;
  ASSERT_EQ(st, 0);
  // The curve's tangent is (-1, 0, 0), and edge_dir -1 turns it back to (1, 0, 0).
  ExpectPoint(dir, 1, 0, 0);
  const double x[3] = {1, 0, 0};
  double across[3];
  // The expected vector comes from JkV3PerpUnit itself, so the test does not fix which of the many
  // perpendiculars is chosen. With length 2 the base is 2 and the tip 4 units from (5, 0, 0).
  ASSERT_EQ(JkV3PerpUnit(x, across), 0);
  ExpectPoint(base, 5 + 2 * across[0], 2 * across[1], 2 * across[2]);
  ExpectPoint(tip, 5 + 4 * across[0], 4 * across[1], 4 * across[2]);
}

TEST_F(PEdgArrow, APreEdgeWithoutACurveHasNoArrow) {
  // The sevens must survive all three failing calls: a failure leaves the base point unwritten.
  JsPoint base{7, 7, 7}, dir{}, tip{};
  JkErrDisable();
  Pe(2)->uvcv = -1;
  EXPECT_EQ(PuPedgeGetArrow(t.get(), nullptr, loop, 2, 0.5, &base, &dir, &tip), 1);
  EXPECT_EQ(PuPedgeGetArrow(t.get(), nullptr, loop, 9, 0.5, &base, &dir, &tip), 1);
  EXPECT_EQ(PuPedgeGetArrow(t.get(), nullptr, loop, 0, 0.5, nullptr, &dir, &tip), 1);
  JkErrEnable();
  ExpectPoint(base, 7, 7, 7);
}

}  // namespace
