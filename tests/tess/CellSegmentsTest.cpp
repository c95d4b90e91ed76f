// Boundary segments forced into a cell's mesh and the carving of what lies
// outside: a square, an L shape, a segment through a vertex, a slit, crossing
// segments and an end that is no mesh vertex.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "tess/CellSegments.h"
#include "tess/CellMesh.h"
#include "tess/Delaunay.h"

namespace {

using cellmesh::Pnts;
using cellmesh::Tris;

// Live subsegments as sorted end pairs.
std::set<std::array<int, 2>> Segs(const JsTriMesh& m, const std::vector<JsCellPnt>& p) {
  std::set<std::array<int, 2>> out;
  auto* s = static_cast<JsSubseg*>(m.subsegs->data);
  for (int i = 0; i < m.subsegs->count; ++i) {
    // A null first end marks a record that is not live, so the array's count may exceed the number
    // of subsegments.
    if (!s[i].vtx[0]) continue;
    // Ends are pointers into the point array, so p must be the very vector the mesh was built on.
    // Sorting the pair makes a segment from 3 to 0 read as {0, 3}.
    int a = static_cast<int>(s[i].vtx[0] - p.data()), b = static_cast<int>(s[i].vtx[1] - p.data());
    out.insert({std::min(a, b), std::max(a, b)});
  }
  return out;
}

// Holds a mesh together with the points it refers to; p must not be resized while the mesh is in
// use, since the mesh keeps addresses of its elements.
struct Cell {
  JsTriMesh m{};
  std::vector<JsCellPnt> p;
  int hull = 0;
  explicit Cell(std::vector<JsCellPnt> pts) : p(std::move(pts)) {
    EXPECT_EQ(TriMeshMk(100, 100, 100, &m), 0);
    EXPECT_EQ(DelaunayIncremental(static_cast<int>(p.size()), p.data(), 1e-12, &m, &hull), 0);
  }
  // The destructor body runs before the members are destroyed, so the mesh is freed while its
  // points still exist.
  ~Cell() { TriMeshFree(&m); }
};

TEST(CellSegments, SquareKeepsItsTwoTrianglesAndFourSubsegments) {
  // The last corner is at 1.1 so that it lies off the circle through the other three; on it,
  // either diagonal would be Delaunay and the result ambiguous.
  Cell c(Pnts({{0, 0}, {1, 0}, {1, 1}, {0, 1.1}}));
  auto before = Tris(c.m, c.p);
  ASSERT_EQ(before.size(), 2u);
  EXPECT_EQ(CellSegmentsInsert(1e-12, &c.m), 0);
  EXPECT_EQ(Tris(c.m, c.p), before);
  EXPECT_EQ(Segs(c.m, c.p), (std::set<std::array<int, 2>>{{0, 1}, {1, 2}, {2, 3}, {0, 3}}));
  EXPECT_EQ(TriMeshCarve(&c.hull, &c.m), 0);
  EXPECT_EQ(Tris(c.m, c.p), before);
  EXPECT_EQ(c.hull, 4);
  auto* s = static_cast<JsSubseg*>(c.m.subsegs->data);
  for (int i = 0; i < c.m.subsegs->count; ++i) EXPECT_EQ(s[i].mark, 1);
}

TEST(CellSegments, LShapeLosesItsOutsideTriangle) {
  Cell c(Pnts({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}));
  ASSERT_EQ(Tris(c.m, c.p).count({2, 4, 3}), 1u);  // across the reflex corner
  EXPECT_EQ(CellSegmentsInsert(1e-12, &c.m), 0);
  EXPECT_EQ(TriMeshCarve(&c.hull, &c.m), 0);
  auto t = Tris(c.m, c.p);
  // Six points with five on the convex hull give 2 * 6 - 2 - 5 = 5 triangles, and carving takes
  // one away.
  EXPECT_EQ(t.size(), 4u);
  EXPECT_EQ(t.count({2, 4, 3}), 0u);
  // The hull edge 2-4 is replaced by 2-3 and 3-4, which raises the count from 5 to 6.
  EXPECT_EQ(c.hull, 6);
  for (auto& q : c.p) EXPECT_EQ(q.mark, 1);
}

TEST(CellSegments, SegmentThroughAVertexGoesInTwoPieces) {
  Cell c(Pnts({{0, 0}, {2, 0}, {1, 0}, {1, 1}, {1, -1}}));
  EXPECT_EQ(SegmentInsert(&c.p[0], &c.p[1], 0, 1e-12, &c.m), 0);
  // Point 2 lies midway on the segment, so no subsegment 0-1 may exist beside the two halves.
  EXPECT_EQ(Segs(c.m, c.p), (std::set<std::array<int, 2>>{{0, 2}, {1, 2}}));
}

TEST(CellSegments, SegmentDugByFlips) {
  // Points above and below the segment 0-1 keep it out of the Delaunay mesh.
  Cell c(Pnts({{0, 0}, {4, 0}, {2, 0.3}, {2, -0.3}, {2, 3}, {2, -3}}));
  bool had = false;
  // Tris puts the least index first, so a triangle with vertex 0 has it at t[0], and vertex 1 can
  // be in either other place.
  for (auto& t : Tris(c.m, c.p)) had |= (t[0] == 0 && (t[1] == 1 || t[2] == 1));
  ASSERT_FALSE(had);
  EXPECT_EQ(SegmentInsert(&c.p[0], &c.p[1], 7, 1e-12, &c.m), 0);
  EXPECT_EQ(Segs(c.m, c.p), (std::set<std::array<int, 2>>{{0, 1}}));
  auto t = Tris(c.m, c.p);
  // Flips swap edges without adding triangles: six points with four on the hull give 2 * 6 - 2 - 4
  // = 6.
  EXPECT_EQ(t.size(), 6u);
  int withSeg = 0;
  for (auto& tri : t) {
    std::set<int> vs(tri.begin(), tri.end());
    withSeg += vs.count(0) && vs.count(1);
  }
  EXPECT_EQ(withSeg, 2);
}

TEST(CellSegments, SlitMarksTheReturningEnds) {
  // The outline goes in from point 2 to 3 and returns from 4 to 5 over the same places. Building
  // the mesh already marks the repeated point 4.
  Cell c(Pnts({{0, 0}, {2, 0}, {2, 2}, {1, 1}, {1, 1}, {2, 2}, {0, 2}}));
  EXPECT_EQ(c.p[4].mark, static_cast<int32_t>(0xC0000000));
  EXPECT_EQ(CellSegmentsInsert(1e-12, &c.m), 0);
  EXPECT_EQ(c.p[4].mark, -11119999);
  EXPECT_EQ(c.p[5].mark, -11119999);
  // The first visit to the place keeps the ordinary boundary mark; only the returning copies get
  // the special one.
  EXPECT_EQ(c.p[3].mark, 1);
  EXPECT_EQ(Segs(c.m, c.p).count({2, 3}), 1u);
}

TEST(CellSegments, CrossingSegmentIsLeftOut) {
  Cell c(Pnts({{0, 0}, {4, 0}, {1, 2}, {3, 3}}));
  // Segment 1-2 goes in first and meets 3-0 at (1.6, 1.6), so the later one is dropped and -1
  // reports it.
  EXPECT_EQ(CellSegmentsInsert(1e-12, &c.m), -1);
  auto s = Segs(c.m, c.p);
  EXPECT_EQ(s.count({1, 2}), 1u);
  EXPECT_EQ(s.count({0, 3}), 0u);
}

TEST(CellSegments, EndOffTheMeshFails) {
  Cell c(Pnts({{0, 0}, {1, 0}, {0, 1}}));
  JsCellPnt off{};
  off.pnt.u = 5;
  off.pnt.v = 5;
  EXPECT_EQ(SegmentInsert(&c.p[0], &off, 0, 1e-12, &c.m), 1);
  EXPECT_TRUE(Segs(c.m, c.p).empty());
}

TEST(CellSegments, SubsegmentArrayGrowsAndKeepsItsLinks) {
  Cell c(Pnts({{0, 0}, {1, 0}, {0, 1}}));
  // Fill the array so the next subsegment moves it.
  c.m.subsegs->count = c.m.subsegs->capacity - 1;
  JsOTri t = TriMeshLiveStart(&c.m);
  ASSERT_EQ(SubsegInsert(&t, 3, &c.m), 0);
  JsOTri u = TriLnext(t);
  // Taken after the first insertion has used the last free place, so the growth measured belongs
  // to the second.
  const int cap = c.m.subsegs->capacity;
  ASSERT_EQ(SubsegInsert(&u, 4, &c.m), 0);
  EXPECT_GT(c.m.subsegs->capacity, cap);
  EXPECT_EQ(TriSeg(t)->mark, 3);
  EXPECT_EQ(TriSeg(u)->mark, 4);
  // The links must hold in both directions after the array has moved: triangle to subsegment, and
  // subsegment back to its triangle.
  EXPECT_EQ(TriSeg(t)->tri[0], t.tri);
}

}  // namespace
