// Delaunay triangulation of cell points: both builds, duplicates, collinear
// points, a point on an edge, the bounding triangle of a tiny span, the
// location results and the random generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "core/JkMsg.h"
#include "core/JkPredicates.h"
#include "core/JkStr.h"
#include "tess/CellMesh.h"
#include "tess/Delaunay.h"
#include "StlFacets.h"
#include "tess/TessErr.h"
#include "tess/TessInit.h"

namespace {

using Build = int (*)(int, JsCellPnt*, double, JsTriMesh*, int*);

using cellmesh::Pnts;
using cellmesh::Tris;

// Owns one mesh for the length of a test. The destructor frees it, so an ASSERT that returns early
// releases it too.
struct MeshScope {
  JsTriMesh m{};
  MeshScope() { EXPECT_EQ(TriMeshMk(100, 100, 100, &m), 0); }
  ~MeshScope() { TriMeshFree(&m); }
};

// Each TEST_P body runs once per build function, which it calls through GetParam(). Expectations
// are shared unless a test compares the pointer to tell the builds apart.
class DelaunayBuilds : public ::testing::TestWithParam<Build> {};

TEST_P(DelaunayBuilds, ThreePointsMakeOneCounterclockwiseTriangle) {
  MeshScope s;
  // The points are given clockwise; the expected triple 0, 2, 1 shows that the build turns them
  // round.
  auto p = Pnts({{0, 0}, {0, 1}, {1, 0}});
  int hull = -1;
  ASSERT_EQ(GetParam()(3, p.data(), 1e-12, &s.m, &hull), 0);
  EXPECT_EQ(hull, 3);
  auto t = Tris(s.m, p);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(*t.begin(), (std::array<int, 3>{0, 2, 1}));
  for (auto& q : p) EXPECT_EQ(q.mark, 1);
}

TEST_P(DelaunayBuilds, SquareWithCentreMakesFourTriangles) {
  MeshScope s;
  auto p = Pnts({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5, 0.5}});
  int hull = -1;
  ASSERT_EQ(GetParam()(5, p.data(), 1e-12, &s.m, &hull), 0);
  // The centre is not on the hull, so the count is 4 of the 5 points.
  EXPECT_EQ(hull, 4);
  std::set<std::array<int, 3>> want{{0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {0, 4, 3}};
  EXPECT_EQ(Tris(s.m, p), want);
}

TEST_P(DelaunayBuilds, CollinearPointsMakeNoTriangle) {
  MeshScope s;
  auto p = Pnts({{0, 0}, {1, 1}, {2, 2}, {3, 3}});
  int hull = -1;
  ASSERT_EQ(GetParam()(4, p.data(), 1e-12, &s.m, &hull), 0);
  EXPECT_TRUE(Tris(s.m, p).empty());
  // With no triangle made, the start handle still points at a record, but all three of its corners
  // are null.
  JsOTri st = TriMeshStart(&s.m);
  EXPECT_EQ(st.tri->vtx[0] == nullptr && st.tri->vtx[1] == nullptr && st.tri->vtx[2] == nullptr, true);
}

TEST_P(DelaunayBuilds, DuplicateIsMarkedAndLeftOut) {
  MeshScope s;
  auto p = Pnts({{0, 0}, {1, 0}, {0, 1}, {1, 0}});
  int hull = -1;
  ASSERT_EQ(JkTessInit(0, 0), 0);  // the module's alert file
  // Entries left by earlier tests would upset the exact count of logged warnings below.
  JkErrTestClear();
  JkPrintTestCapture(1);
  ASSERT_EQ(GetParam()(4, p.data(), 1e-12, &s.m, &hull), 0);
  std::string printed = JkPrintTestOutput();
  JkPrintTestCapture(0);
  // Insertion drops the later point; the sorted build the one its sort puts
  // second (the quicksort's order is fixed by its seed).
  const bool divConq = GetParam() == &DelaunayDivConq;
  // Points 1 and 3 are both (1, 0). The surviving index also shows in the triangle: 0, 3, 2 for
  // the sorted build, 0, 1, 2 for insertion.
  const int dropped = divConq ? 1 : 3, kept = divConq ? 3 : 1;
  EXPECT_EQ(p[dropped].mark, static_cast<int32_t>(0xC0000000));
  EXPECT_EQ(p[kept].mark, 1);
  auto t = Tris(s.m, p);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(*t.begin(), divConq ? (std::array<int, 3>{0, 3, 2}) : (std::array<int, 3>{0, 1, 2}));
  // The sorted build warns in the log; neither prints.
  EXPECT_EQ(printed, "");
  ASSERT_EQ(tesstest::TessLogged(TESS_ERR_DUP_POINT), divConq ? 1 : 0);
  if (divConq) {
    JkErrLogEntry e{};
    ASSERT_EQ(JkErrLast(&e), 0);
    EXPECT_EQ(e.level, 1);
    EXPECT_STREQ(e.text, "DelaunayDivConq: a duplicate point was left out of the triangulation");
  }
  JkErrTestClear();
}

TEST_P(DelaunayBuilds, GridIsDelaunay) {
  MeshScope s;
  std::vector<JsCellPnt> p;
  for (int j = 0; j < 7; ++j)
    for (int i = 0; i < 9; ++i) {
      JsCellPnt c{};
      // Small shifts bend the rows and columns of the grid, at most 0.04 in u and 0.078 in v, so
      // no points meet. For i = 2, j = 1 the point is (2.02, 1.052).
      c.pnt.u = i + 0.01 * ((i * 7 + j * 3) % 5);
      c.pnt.v = j + 0.013 * ((i * 5 + j) % 7);
      c.node = static_cast<int32_t>(p.size());
      p.push_back(c);
    }
  int hull = -1;
  ASSERT_EQ(GetParam()(static_cast<int>(p.size()), p.data(), 1e-12, &s.m, &hull), 0);
  auto t = Tris(s.m, p);
  // Euler: 2n - 2 - h triangles.
  EXPECT_EQ(static_cast<int>(t.size()), 2 * static_cast<int>(p.size()) - 2 - hull);
  // The counterclockwise check comes first because the sign of jkincircle depends on it. No other
  // point may then lie strictly inside the circumcircle; zero passes, since for four points on one
  // circle either diagonal is Delaunay.
  for (auto& tri : t) {
    const JsCellPnt *a = &p[tri[0]], *b = &p[tri[1]], *c = &p[tri[2]];
    EXPECT_GT(jkcounterclockwise(&a->pnt.u, &b->pnt.u, &c->pnt.u), 0);
    for (auto& q : p) {
      if (&q == a || &q == b || &q == c) continue;
      EXPECT_LE(jkincircle(&a->pnt.u, &b->pnt.u, &c->pnt.u, &q.pnt.u), 0);
    }
  }
}

// A further build listed here would be held to the insertion results in the duplicate test, which
// singles out DelaunayDivConq alone.
INSTANTIATE_TEST_SUITE_P(Both, DelaunayBuilds, ::testing::Values(&DelaunayIncremental, &DelaunayDivConq));

TEST(Delaunay, PointOnAnEdgeSplitsIt) {
  MeshScope s;
  auto p = Pnts({{0, 0}, {3, 0}, {1, 1}, {1, -1}, {1, 0}});
  int hull = 0;
  // Only the first four points are built; p[4] is kept back for the insertion. The shared edge is
  // the short diagonal from (1, 1) to (1, -1), and (1, 0) is its middle.
  ASSERT_EQ(DelaunayIncremental(4, p.data(), 1e-12, &s.m, &hull), 0);
  ASSERT_EQ(Tris(s.m, p).size(), 2u);
  JsOTri t = TriMeshStart(&s.m);
  JsOTri loc = t;
  ASSERT_EQ(TriLocate(&p[4], &loc, 1e-12, &s.m), kTriLocOnEdge);
  // The ends are compared as a set because the edge may be found from either side.
  std::set<const JsCellPnt*> ends{TriOrg(loc), TriDest(loc)};
  EXPECT_EQ(ends, (std::set<const JsCellPnt*>{&p[2], &p[3]}));
  // Both triangles beside the edge are split, so two become four. The hull stays at 4 since the
  // new point is interior, and t comes back with that point as its origin.
  ASSERT_EQ(TriInsertVertex(&p[4], &t, 1e-12, &hull, &s.m), 0);
  EXPECT_EQ(TriOrg(t), &p[4]);
  std::set<std::array<int, 3>> want{{0, 3, 4}, {0, 4, 2}, {1, 2, 4}, {1, 4, 3}};
  EXPECT_EQ(Tris(s.m, p), want);
  EXPECT_EQ(hull, 4);
}

TEST(Delaunay, TinySpanTakesABoundingTriangleOfWidthOne) {
  MeshScope s;
  auto p = Pnts({{0, 0}, {1e-10, 0}, {0, 1e-10}});
  JsTriMesh& m = s.m;
  int hull = 0;
  ASSERT_EQ(DelaunayIncremental(3, p.data(), 1e-13, &m, &hull), 0);
  // The points span only 1e-10, and margins of 50 times that would be 5e-9. The corners stand 50,
  // 40 and 60 away instead, as for a width of 1.
  EXPECT_EQ(m.bound[0].pnt.u, -50.0);
  EXPECT_EQ(m.bound[0].pnt.v, -40.0);
  EXPECT_EQ(m.bound[1].pnt.u, 1e-10 + 50.0);
  EXPECT_EQ(m.bound[1].pnt.v, -40.0);
  EXPECT_EQ(m.bound[2].pnt.u, 0.5e-10);
  EXPECT_EQ(m.bound[2].pnt.v, 1e-10 + 60.0);
  EXPECT_EQ(Tris(m, p).size(), 1u);
}

TEST(Delaunay, LocateAnswers) {
  MeshScope s;
  auto p = Pnts({{0, 0}, {1, 0}, {0, 1}});
  int hull = 0;
  ASSERT_EQ(DelaunayIncremental(3, p.data(), 1e-12, &s.m, &hull), 0);
  struct Case {
    double u, v;
    int want;
  } cases[] = {{0.2, 0.2, kTriLocInside},
               {0.5, 0, kTriLocOnEdge},
               {1, 0, kTriLocOnVertex},
               {2, 2, kTriLocOutside},
               {-1, -1, kTriLocOutside}};
  for (auto& c : cases) {
    JsCellPnt q{};
    q.pnt.u = c.u;
    q.pnt.v = c.v;
    // TriLocate moves the handle it is given, so each query begins from a fresh start.
    JsOTri t = TriMeshStart(&s.m);
    EXPECT_EQ(TriLocate(&q, &t, 1e-12, &s.m), c.want) << c.u << "," << c.v;
  }
  JsCellPnt q{};
  q.pnt.u = 1;
  JsOTri t = TriMeshStart(&s.m);
  ASSERT_EQ(TriLocate(&q, &t, 1e-12, &s.m), kTriLocOnVertex);
  // For a hit on a vertex, the handle is turned so that its origin is that vertex.
  EXPECT_EQ(TriOrg(t), &p[1]);
}

TEST(Delaunay, FullTriangleArrayRefusesARecord) {
  MeshScope s;
  JsOTri t{};
  for (int i = 0; i < s.m.tris->capacity; ++i) ASSERT_EQ(TriRecAlloc(&t, &s.m), 0);
  // One record past the capacity is refused, and the handle is nulled rather than left on the last
  // record handed out.
  EXPECT_EQ(TriRecAlloc(&t, &s.m), 1);
  EXPECT_EQ(t.tri, nullptr);
}

TEST(Delaunay, RandomFollowsItsRecurrence) {
  int32_t seed = 1;
  // The new seed is 13661 + 1508891 = 1522552, below the modulus. Divided by 714026 it gives 2;
  // the added 1 in the divisor keeps results below 10, as 7140250 / 714026 is 9.
  EXPECT_EQ(TriRandom(10, &seed), (1 * 13661 + 1508891) % 7140251 / (7140251 / 10 + 1));
  EXPECT_EQ(seed, 1522552);
  // A range of zero or less answers 0 and leaves the seed alone, so the sequence does not advance.
  EXPECT_EQ(TriRandom(0, &seed), 0);
  EXPECT_EQ(TriRandom(-3, &seed), 0);
  EXPECT_EQ(seed, 1522552);
}

}  // namespace
