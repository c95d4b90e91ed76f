// The interior grid nodes along a u-isoline over hand-built facet
// representations: a span between two crossings makes grid nodes from the
// samples, a boundary node already on a v-isoline at the same u is reused,
// the sort keeps equal keys in order, and a bad list is refused.
#include <gtest/gtest.h>

#include <vector>

#include "HoledRep.h"
#include "tess/FaceGridNodes.h"

using namespace tttest;
using namespace tesstest;

namespace {

class GridNodes : public HoledRepTest {
 protected:
  // One u-isoline at 0.5 and v-isolines at 0, 0.5, 1 with grid samples
  // (u, v, u, v, 0) at every crossing.
  void Lines() {
    b.Isolines({0.5}, {0.0, 0.5, 1.0});
    ASSERT_EQ(JkMemAlloc(sizeof(JsGridSample*) * 3, &rep->grid), 0);
    for (int j = 0; j < 3; ++j) {
      ASSERT_EQ(JkMemAlloc(sizeof(JsGridSample), &rep->grid[j]), 0);
      const double v = rep->vIso[j].value;
      rep->grid[j][0] = JsGridSample{0.5, v, 0.5, v, 0, 0, 0, 1};
    }
  }
  std::vector<int> List(const JsIsoline& iso) { return std::vector<int>(iso.nodes, iso.nodes + iso.count); }
};

TEST_F(GridNodes, SpanBetweenCrossingsTakesAGridNode) {
  Lines();
  const int a = b.Crossing(0.5, 0.1, 0), c = b.Crossing(0.5, 0.9, 1);
  b.U(0, {a, c});
  b.V(1, {});
  ASSERT_EQ(FaceRepAddGridNodes(t.get(), face), 0);
  ASSERT_EQ(rep->nNodes, 3);
  const JsPreEdgEvent& g = rep->nodes[2];
  EXPECT_EQ(g.kind, kNodeGrid);
  EXPECT_EQ(g.pnt.u, 0.5);
  EXPECT_EQ(g.pnt.v, 0.5);
  EXPECT_EQ(g.visit, -1);
  EXPECT_EQ(g.live, 1);
  EXPECT_EQ(List(rep->uIso[0]), (std::vector<int>{a, c, 2}));
  EXPECT_EQ(List(rep->vIso[1]), (std::vector<int>{2}));
  // The v-isolines outside the span get nothing.
  EXPECT_EQ(rep->vIso[0].count, 0);
  EXPECT_EQ(rep->vIso[2].count, 0);
}

TEST_F(GridNodes, BoundaryNodeOnTheVIsolineIsReused) {
  Lines();
  const int a = b.Crossing(0.5, 0.1, 0), c = b.Crossing(0.5, 0.9, 1);
  const int v = b.Vertex(0.5 + 5e-10, 0.5, -1, -1);
  b.U(0, {a, c});
  b.V(1, {v});
  ASSERT_EQ(FaceRepAddGridNodes(t.get(), face), 0);
  EXPECT_EQ(rep->nNodes, 3);  // no grid node made
  EXPECT_EQ(List(rep->uIso[0]), (std::vector<int>{a, c, v}));
  EXPECT_EQ(List(rep->vIso[1]), (std::vector<int>{v}));
}

TEST_F(GridNodes, SortIsStableAlongTheOtherParameter) {
  b.Isolines({0.5}, {0.5});
  const int n0 = b.Crossing(0.5, 0.7, 0), n1 = b.Crossing(0.5, 0.2, 0), n2 = b.Crossing(0.5, 0.7, 1);
  const int m0 = b.Crossing(0.9, 0.5, 4), m1 = b.Crossing(0.1, 0.5, 4);
  b.U(0, {n0, n1, n2});
  b.V(0, {m0, m1});
  rep->uIso[0].bndCount = 0;
  ASSERT_EQ(FaceRepSortIsoNodes(face), 0);
  EXPECT_EQ(List(rep->uIso[0]), (std::vector<int>{n1, n0, n2}));
  EXPECT_EQ(List(rep->vIso[0]), (std::vector<int>{m1, m0}));
  EXPECT_EQ(rep->uIso[0].bndCount, 3);
}

TEST_F(GridNodes, SameGridNodeTwiceIsRefused) {
  Lines();
  const int g = b.Node(kNodeGrid, 0.5, 0.5);
  b.U(0, {g, g});
  EXPECT_EQ(FaceRepAddGridNodes(t.get(), face), 1);
}

TEST_F(GridNodes, FaceWithoutRepIsRefused) {
  JsFace other = *face;
  other.app.data = nullptr;
  EXPECT_EQ(FaceRepAddGridNodes(t.get(), &other), 1);
  EXPECT_EQ(FaceRepSortIsoNodes(&other), 1);
  EXPECT_EQ(FaceRepClassifyVIsoNodes(&other, t.get(), 1e-9), 1);
}

}  // namespace
