// The point-index mesh: twin matching and dropped triangles, the triangle
// walk, node-to-edge, float and STL conversions, and the stored view over
// vertex arrays and a half-edge array object.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "TargetBinFixture.h"
#include "block/PinStoredView.h"
#include "block/YePin.h"
#include "core/JkMem.h"
#include "om/OmArray.h"

namespace {

using JK::EdgesMap;
using JK::PIN;

// Every invariant of a built mesh: next^3 = e, twin(twin(e)) = e, twins join
// the same nodes the other way, three distinct corners.
void ExpectSound(const PIN& pin) {
  const int n = pin.EdgeCount();
  for (int e = 0; e < n; ++e) {
    const JK::Edge& h = pin.EdgeAt(e);
    // The check stops here for an unlinked half-edge, because the next line uses h.next as an
    // index. The assertion leaves this helper alone; the calling test goes on.
    ASSERT_GE(h.next, 0) << e;
    EXPECT_EQ(pin.EdgeAt(pin.EdgeAt(h.next).next).next, e) << e;
    if (h.twin != -1) {
      const JK::Edge& t = pin.EdgeAt(h.twin);
      // A half-edge stores its start node, so its end is the node of its next. In the mesh 0,1,2
      // and 2,1,3, half-edge 1 runs 1->2 and its twin 3 runs 2->1: the twin starts where this one
      // ends, and the twin's next starts where this one starts.
      EXPECT_EQ(t.twin, e) << e;
      EXPECT_EQ(t.node, pin.EdgeAt(h.next).node) << e;
      EXPECT_EQ(pin.EdgeAt(t.next).node, h.node) << e;
    }
  }
}

// The mesh built from the triangles, in order, with node-to-edge.
PIN Build(const std::vector<std::vector<int>>& tris, EdgesMap& map) {
  PIN pin;
  for (const auto& t : tris) pin.AddFace(t[0], t[1], t[2], map, true);
  return pin;
}

std::vector<int> Faces(const PIN& pin) {
  std::vector<int> f;
  // Starting from -1 gives the first face, and the walk ends at the first index not below the
  // half-edge count. Two triangles give 0 and 3, then the loop stops.
  for (int e = pin.NextFace(-1); e < pin.EdgeCount(); e = pin.NextFace(e)) f.push_back(e);
  return f;
}

TEST(YePin, BuildCases) {
  struct Case {
    const char* what;
    std::vector<std::vector<int>> tris;
    int edges;                               // half-edges kept
    std::vector<int> faces;                  // the walk's faces
    std::vector<std::pair<int, int>> twins;  // paired half-edges
  };
  // The half-edges of a triangle are numbered in corner order. In the fan case 2 is 2->0 and 3 is
  // 0->2, 5 is 3->0 and 6 is 0->3, which gives the pairs {2,3} and {5,6}. In the third-use case
  // 2->1 is refused because half-edges 1 and 3 already share that edge, so the count stays 6.
  const Case cases[] = {
      {"shared edge q-r pairs q->r with r->q", {{0, 1, 2}, {2, 1, 3}}, 6, {0, 3}, {{1, 3}}},
      {"third use of an edge drops that triangle only", {{0, 1, 2}, {2, 1, 3}, {2, 1, 4}}, 6, {0, 3}, {{1, 3}}},
      {"repeated corner adds nothing", {{0, 1, 2}, {3, 3, 4}, {5, 6, 5}}, 3, {0}, {}},
      {"k-th triangle is face 3k", {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}}, 9, {0, 3, 6}, {{2, 3}, {5, 6}}},
      {"empty mesh has no faces", {}, 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The map holds the edge records of one mesh. A fresh one per case keeps half-edges from
    // pairing with indices of the mesh before.
    EdgesMap map;
    const PIN pin = Build(c.tris, map);
    EXPECT_EQ(pin.EdgeCount(), c.edges);
    EXPECT_EQ(Faces(pin), c.faces);
    EXPECT_EQ(pin.FaceCount(), static_cast<int>(c.faces.size()));
    for (auto [a, b] : c.twins) {
      EXPECT_EQ(pin.EdgeAt(a).twin, b);
      EXPECT_EQ(pin.EdgeAt(b).twin, a);
    }
    ExpectSound(pin);
  }
}

TEST(YePin, DroppedTriangleLeavesNoStaleRecordBehind) {
  EdgesMap map;
  PIN pin = Build({{0, 1, 2}, {2, 1, 3}}, map);
  // This is a copy, not a reference, so it still shows the state before the dropped triangles when
  // it is compared below.
  const std::vector<int> nodeEdge = pin.NodeEdge();
  // 1,0,2: 1->0 and 0->2 pair half-edges 0 and 2, 2->1 is a third use of
  // 1-2: both links are cleared again.
  pin.AddFace(1, 0, 2, map, true);
  EXPECT_EQ(pin.EdgeCount(), 6);
  EXPECT_EQ(pin.EdgeAt(0).twin, -1);
  EXPECT_EQ(pin.EdgeAt(2).twin, -1);
  // 4,2,1: 4->2 is recorded, then 2->1 refused: the record is withdrawn and
  // node-to-edge (grown to node 4 meanwhile) is as it was.
  pin.AddFace(4, 2, 1, map, true);
  EXPECT_EQ(pin.EdgeCount(), 6);
  EXPECT_EQ(map.UseEdge(2, 4), -1);
  EXPECT_EQ(pin.NodeEdge(), nodeEdge);
  // The next triangle reuses indices 6..8: 2->4 must not pair with a stale
  // record of index 6 (itself).
  pin.AddFace(2, 4, 0, map, true);
  ExpectSound(pin);
  EXPECT_EQ(pin.EdgeAt(6).twin, -1);
  // Half-edge 8 is 0->2 and takes half-edge 2 (2->0) as its twin. That works because the first
  // dropped triangle gave half-edge 2 back its free state; a link left over from it would have
  // made this a third use.
  EXPECT_EQ(pin.EdgeAt(2).twin, 8);
  EXPECT_EQ(pin.EdgeAt(8).twin, 2);
  EXPECT_EQ(Faces(pin), (std::vector<int>{0, 3, 6}));
}

TEST(YePin, AddEdgeRefusesMissingNodes) {
  std::ostringstream dump;
  std::ostream* old = JK::Application::Services::SetDumpStream(&dump);
  EdgesMap map;
  PIN pin;
  EXPECT_EQ(pin.AddEdge(-1, 2, map, true), -1);
  EXPECT_EQ(pin.AddEdge(2, -1, map, true), -1);
  // Two edges of this triangle name node -1, the first and the last, yet the dump holds three
  // lines for all three calls together. AddFace therefore gives up at the first refused edge.
  pin.AddFace(-1, 1, 2, map, true);
  // The old stream goes back before the local one is destroyed, so later output cannot reach a
  // dead stream.
  JK::Application::Services::SetDumpStream(old);
  EXPECT_EQ(pin.EdgeCount(), 0);
  EXPECT_TRUE(pin.NodeEdge().empty());
  const std::string line = "PIN.AddEdge: Can't create edge between non-existent nodes\n";
  EXPECT_EQ(dump.str(), line + line + line);
}

TEST(YePin, AddEdgeWithTwinnedPartnerKeepsTheNewHalfEdge) {
  EdgesMap map;
  PIN pin;
  EXPECT_EQ(pin.AddEdge(0, 1, map, false), 0);
  EXPECT_EQ(pin.AddEdge(1, 0, map, false), 1);
  // The partner, half-edge 0, already has twin 1, so the call answers -1. Half-edge 2 has been
  // appended by then and stays untwinned. AddFace differs: it takes back what it added.
  EXPECT_EQ(pin.AddEdge(1, 0, map, false), -1);
  EXPECT_EQ(pin.EdgeCount(), 3);  // left for the caller to remove
  EXPECT_EQ(pin.EdgeAt(0).twin, 1);
  EXPECT_EQ(pin.EdgeAt(2).twin, -1);
}

TEST(YePin, NodeEdgeAndPrevious) {
  EdgesMap map;
  PIN pin = Build({{0, 1, 2}, {2, 1, 3}}, map);
  // Grown to node 3; each entry the last half-edge starting there.
  EXPECT_EQ(pin.NodeEdge(), (std::vector<int>{0, 4, 3, 5}));
  // Half-edge 2 closes the first triangle, so it comes before 0, and 3 comes before 4 in the
  // second. Index 6 is one past the end and answers -1.
  EXPECT_EQ(pin.PrevEdge(0), 2);
  EXPECT_EQ(pin.PrevEdge(4), 3);
  EXPECT_EQ(pin.PrevEdge(6), -1);
  // The table gets a wrong length and wrong values, so the rebuild has to replace it whole. Its
  // new length follows the five nodes added here. Node 4 has no half-edge and reads 0, the same
  // value as node 0, whose half-edge really is 0: an entry of 0 does not prove that a node is
  // used.
  pin.NodeEdge().assign(2, 9);
  pin.AppendFloatPoints(5, std::vector<float>(15, 0.0f).data());
  pin.RebuildNodeEdge();
  EXPECT_EQ(pin.NodeEdge(), (std::vector<int>{0, 4, 3, 5, 0}));
}

TEST(YePin, BrokenTriangleIsNotAFace) {
  PIN pin;
  // A loop of two and an unlinked half-edge: the walk finds nothing.
  pin.Edges() = {{1, -1, 0}, {0, -1, 1}, {-1, -1, 2}, {7, -1, 0}};
  EXPECT_EQ(pin.FaceCount(), 0);
  EXPECT_EQ(pin.PrevEdge(3), -1);
}

TEST(YePin, FloatArrayRoundTrip) {
  PIN pin;
  // These values are all exact in a float, so the trip to double and back can be compared for
  // equality.
  const float pts[6] = {1.5f, -2.0f, 3.25f, 0.0f, 1e6f, -7.0f};
  pin.AppendFloatPoints(2, pts);
  ASSERT_EQ(pin.NodeCount(), 2);
  EXPECT_EQ(pin.NodeAt(1).y, 1e6);
  int n = -1;
  float* out = nullptr;
  ASSERT_EQ(pin.GetFloatArray(&n, &out), 0);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(std::vector<float>(out, out + 6), std::vector<float>(pts, pts + 6));
  // The array belongs to the caller, who releases it with JkMemFree.
  JkMemFree(&out);
  n = -1;
  out = nullptr;
  EXPECT_EQ(pin.GetFloatArray(nullptr, &out), 1);
  // An empty mesh is no error: the status is 0, the count 0 and the array null. A null count
  // pointer, by contrast, is refused with 1.
  EXPECT_EQ(PIN().GetFloatArray(&n, &out), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(out, nullptr);
}

TEST(YePin, FloatArrayAllocationFailureLeavesOutputs) {
  PIN pin;
  const float pts[3] = {1, 2, 3};
  pin.AppendFloatPoints(1, pts);
  int n = -1;
  float* out = nullptr;
  // The next allocation is made to fail, and the hook is switched off again before the checks. The
  // count still reads -1 afterwards, so the outputs are written after the allocation has succeeded
  // and not before.
  JkMemTestFailAt(1);
  const int st = pin.GetFloatArray(&n, &out);
  JkMemTestFailAt(0);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(n, -1);
  EXPECT_EQ(out, nullptr);
}

// Two triangles 0,1,2 and 2,1,3 over the square of side 2 in z = 0.
PIN Square() {
  EdgesMap map;
  PIN pin;
  const float pts[12] = {0, 0, 0, 2, 0, 0, 0, 2, 0, 2, 2, 0};
  pin.AppendFloatPoints(4, pts);
  pin.AddFace(0, 1, 2, map, true);
  pin.AddFace(2, 1, 3, map, true);
  return pin;
}

TEST(YePin, StlFacets) {
  PIN pin = Square();
  JsStlFacetSet set{7, 0, nullptr};
  ASSERT_EQ(pin.ToStl(&set), 0);
  ASSERT_EQ(set.count, 2);
  EXPECT_EQ(set.first, 7);
  // Facet 1 is triangle 2,1,3 with corners (0,2), (2,0) and (2,2). Its edges from the first corner
  // are (2,-2) and (2,0), whose cross product is +4 in z, hence the normal (0,0,1).
  const JsStlFacet& f = set.facets[1];
  EXPECT_EQ(f.v[0][0], 0.0);
  EXPECT_EQ(f.v[0][1], 2.0);
  EXPECT_EQ(f.v[1][0], 2.0);
  EXPECT_EQ(f.v[2][0], 2.0);
  EXPECT_EQ(f.v[2][1], 2.0);
  EXPECT_EQ(f.n[0], 0.0);
  EXPECT_EQ(f.n[2], 1.0);
  EXPECT_EQ(set.facets[0].n[2], 1.0);
  JkMemFree(&set.facets);

  JsStlFacetSet empty{0, 0, nullptr};
  EXPECT_EQ(PIN().ToStl(&empty), 0);
  EXPECT_EQ(empty.count, 0);
  EXPECT_EQ(empty.facets, nullptr);
  EXPECT_EQ(pin.ToStl(nullptr), 1);

  JkMemTestFailAt(1);
  const int st = pin.ToStl(&empty);
  JkMemTestFailAt(0);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(empty.facets, nullptr);
}

TEST(YePin, ReverseTurnsEveryTriangle) {
  PIN pin = Square();
  JK::Reverse(pin);
  ExpectSound(pin);
  JsStlFacetSet set{0, 0, nullptr};
  ASSERT_EQ(pin.ToStl(&set), 0);
  ASSERT_EQ(set.count, 2);
  EXPECT_EQ(set.facets[0].n[2], -1.0);
  EXPECT_EQ(set.facets[1].n[2], -1.0);
  JkMemFree(&set.facets);
  // Reversal changes where a half-edge starts, so node-to-edge must be brought in line with it:
  // the entry of a node has to name a half-edge that starts at that node.
  for (int nd = 0; nd < 4; ++nd) EXPECT_EQ(pin.EdgeAt(pin.NodeEdge()[nd]).node, nd) << nd;
}

class PinStoredViewTest : public TargetBinFixture {
 protected:
  PinStoredViewTest() : TargetBinFixture("pinview") {}
  // The half-edges of pin as an integer array object of the active bin.
  JsObjHandle Store(const PIN& pin) {
    std::vector<int> w;
    // The view expects three integers per half-edge in the order next, twin, node. A change in
    // this order must be made in the view as well.
    for (const JK::Edge& e : pin.Edges()) w.insert(w.end(), {e.next, e.twin, e.node});
    JsObjHandle h{0, nullptr, 0};
    EXPECT_EQ(OmDocIntegerCreate(doc, doc->activeBin, 0, static_cast<int>(w.size()), w.data(), &h), 0);
    return h;
  }
};

TEST_F(PinStoredViewTest, ReadsNodesAcrossArraysAndEdgesFromTheObject) {
  EdgesMap map;
  PIN pin = Build({{0, 1, 2}, {2, 1, 3}}, map);
  const float a[6] = {0, 0, 0, 2, 0, 0};
  const float b[6] = {0, 2, 0, 1, 1, 0};
  const float* arrays[2] = {a, b};
  const int counts[2] = {2, 2};
  // Nodes are numbered through the arrays in turn: with two points in each, node 2 is the first
  // point of b and node 3 its second.
  JK::PinStoredView v(2, counts, arrays, Store(pin), pin.EdgeCount());
  EXPECT_EQ(v.NodeCount(), 4);
  EXPECT_EQ(v.NodeAt(1).x, 2.0);
  EXPECT_EQ(v.NodeAt(2).y, 2.0);
  EXPECT_EQ(v.NodeAt(3).x, 1.0);
  EXPECT_EQ(v.FaceCount(), 2);
  EXPECT_EQ(v.NextFace(0), 3);
  EXPECT_EQ(v.EdgeAt(3).twin, 1);
  EXPECT_EQ(v.NodeEdge(), (std::vector<int>{0, 4, 3, 5}));
  JsStlFacetSet set{0, 0, nullptr};
  ASSERT_EQ(v.ToStl(&set), 0);
  ASSERT_EQ(set.count, 2);
  EXPECT_EQ(set.facets[1].v[2][0], 1.0);
  JkMemFree(&set.facets);
}

TEST_F(PinStoredViewTest, OutOfRangeThrowsWithTheHeaderAndLine) {
  EdgesMap map;
  PIN pin = Build({{0, 1, 2}}, map);
  const float a[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  const float* arrays[1] = {a};
  const int counts[1] = {3};
  JK::PinStoredView v(1, counts, arrays, Store(pin), 3);
  struct Case {
    const char* what;
    int node, edge;
    int line;
  };
  const Case cases[] = {
      {"node equal to the total", 3, 0, JK::kYePinLineNode},
      {"negative node", -1, 0, JK::kYePinLineNode},
      {"half-edge past the count", 0, 3, JK::kYePinLineEdge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      // A node other than 0 selects the node check, and node 0 sends the case to the half-edge
      // check. A node case for index 0 would therefore test the wrong accessor.
      if (c.node != 0)
        (void)v.NodeAt(c.node);
      else
        (void)v.EdgeAt(c.edge);
      ADD_FAILURE() << "no exception";
    } catch (const JK::JkException& e) {
      EXPECT_EQ(e.file(), "db/inc/Pin/YePin");
      EXPECT_EQ(e.line(), c.line);
    }
  }
  // A count the array object cannot hold is refused too.
  JK::PinStoredView tooMany(1, counts, arrays, Store(pin), 4);
  EXPECT_THROW((void)tooMany.EdgeAt(0), JK::JkException);
}

}  // namespace
