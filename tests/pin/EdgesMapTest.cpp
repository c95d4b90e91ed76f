// The half-edge lookup (pairing, first record kept, withdrawal), the
// reversal of triangles and the diagnostic stream.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "pin/EdgesMap.h"
#include "pin/PinEdge.h"

namespace {

TEST(EdgesMap, PairsTheHalfEdgeRunningTheOtherWay) {
  JK::EdgesMap m;
  m.AddEdge(4, 1, 2);
  EXPECT_EQ(m.UseEdge(2, 1), 4);
  EXPECT_EQ(m.UseEdge(1, 2), -1);  // same direction: no partner
  m.AddEdge(9, 1, 2);              // the first record stays
  EXPECT_EQ(m.UseEdge(2, 1), 4);
  m.RemoveEdge(9, 1, 2);  // another half-edge's record: kept
  EXPECT_EQ(m.UseEdge(2, 1), 4);
  m.RemoveEdge(4, 1, 2);
  EXPECT_EQ(m.UseEdge(2, 1), -1);
  EXPECT_EQ(m.Size(), 0u);
}

TEST(EdgesMap, DumpStreamCanBeRedirected) {
  std::ostringstream s;
  std::ostream* old = JK::Application::Services::SetDumpStream(&s);
  JK::Application::Services::DumpStream() << "x";
  EXPECT_EQ(JK::Application::Services::SetDumpStream(old), &s);
  EXPECT_EQ(s.str(), "x");
}

TEST(ReverseEdges, TurnsTrianglesRoundAndKeepsTwins) {
  // Triangles 0,1,2 and 2,1,3 sharing 1-2 (half-edges 1 and 3 are twins);
  // half-edge 6 is not linked, 7..9 form a broken triangle.
  std::vector<JK::Edge> e = {{1, -1, 0}, {2, 3, 1},   {0, -1, 2}, {4, 1, 2},  {5, -1, 1},
                             {3, -1, 3}, {-1, -1, 5}, {8, -1, 0}, {7, -1, 1}, {9, -1, 2}};
  const std::vector<JK::Edge> untouched(e.begin() + 6, e.end());
  JK::ReverseEdges(e);
  // Corners now 0,2,1: half-edge 0 runs 1->0, 2 runs 0->2, 1 runs 2->1.
  EXPECT_EQ(e[0].node, 1);
  EXPECT_EQ(e[0].next, 2);
  EXPECT_EQ(e[2].node, 0);
  EXPECT_EQ(e[2].next, 1);
  EXPECT_EQ(e[1].node, 2);
  EXPECT_EQ(e[1].next, 0);
  // The shared half-edges still join 1 and 2 in opposite directions.
  EXPECT_EQ(e[1].twin, 3);
  EXPECT_EQ(e[3].twin, 1);
  EXPECT_EQ(e[3].node, 1);
  EXPECT_EQ(e[e[3].next].node, 2);
  EXPECT_EQ(e[e[1].next].node, 1);
  for (size_t i = 0; i < untouched.size(); ++i) {
    EXPECT_EQ(e[6 + i].next, untouched[i].next) << i;
    EXPECT_EQ(e[6 + i].node, untouched[i].node) << i;
  }
}

}  // namespace
