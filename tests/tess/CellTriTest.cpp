// Cell triangulation: grid quadrilaterals along their diagonal, triangulated
// cells in both outputs, the modes without triangles, the index array's
// fresh start and growth, and each facet's own normal.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

#include "core/JkMem.h"
#include "tess/CellTri.h"
#include "tess/FacetMassProp.h"
#include "tess/StlFile.h"
#include "tess/TessInit.h"

namespace {

struct Pt {
  double u, v, z;
};

std::vector<JsCellPnt> Pnts(std::initializer_list<Pt> pts) {
  std::vector<JsCellPnt> out;
  int i = 0;
  for (auto& p : pts) {
    JsCellPnt c{};
    c.pnt.u = c.pnt.x = p.u;
    c.pnt.v = c.pnt.y = p.v;
    c.pnt.z = p.z;
    // Nodes start at 10, so a result that held positions in the polygon instead of node numbers
    // would not match. Position k has node 10 + k.
    c.node = c.node2 = 10 + i++;
    out.push_back(c);
  }
  return out;
}

// The polygon borrows the vector's storage, so p must outlive it and must not be resized
// afterwards.
JsCellPoly Poly(std::vector<JsCellPnt>& p, int mode, int orient) {
  return JsCellPoly{orient, mode, static_cast<int32_t>(p.size()), static_cast<int32_t>(p.size()), p.data()};
}

// Index output into a caller array.
struct IdxOut {
  int32_t cap = 8, count = 0;
  JsTriIdx* tris = nullptr;
  // The block holds the addresses of the three members above, through which the call counts, grows
  // and replaces the array. A copied IdxOut would still point at the first object's members.
  JsTriOutIdx blk{1e-12, 1e-3, &cap, &count, &tris};
  ~IdxOut() { JkMemFree(&tris); }
  std::vector<std::array<int, 3>> Got() const {
    std::vector<std::array<int, 3>> out;
    for (int i = 0; i < count; ++i) out.push_back({tris[i][0], tris[i][1], tris[i][2]});
    return out;
  }
};

struct FacetOut {
  JsListObj* list = nullptr;
  JsTriOutFacets blk{1e-12, 1e-3, nullptr};
  FacetOut() {
    EXPECT_EQ(JkListMk(2, sizeof(JsStlFacet), 10, 10, 0, &list), 0);
    blk.facets = list;
  }
  ~FacetOut() { JkListDel(&list); }
  const JsStlFacet& At(int i) const { return static_cast<const JsStlFacet*>(list->data)[i]; }
};

// Mode 1 cuts the quadrilateral from its first to its third corner, mode 2 from its second to its
// fourth. Orientation -1 swaps the first and third corners before the cut: 10 11 12 13 becomes 12
// 11 10 13, so mode 2 gives 12 11 13 and 11 10 13.
TEST(CellTri, QuadrilateralTakesItsDiagonal) {
  struct Case {
    int mode, orient;
    std::vector<std::array<int, 3>> want;
  } cases[] = {
      {1, 1, {{10, 11, 12}, {10, 12, 13}}},
      {1, -1, {{12, 11, 10}, {12, 10, 13}}},
      {2, 1, {{10, 11, 13}, {11, 12, 13}}},
      {2, -1, {{12, 11, 13}, {11, 10, 13}}},
  };
  for (auto& c : cases) {
    auto p = Pnts({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    JsCellPoly poly = Poly(p, c.mode, c.orient);
    IdxOut out;
    EXPECT_EQ(CellTriangulateIndices(&poly, &out.blk, 100), 0);
    EXPECT_EQ(out.Got(), c.want) << c.mode << " " << c.orient;
    FacetOut fo;
    EXPECT_EQ(CellTriangulatePoints(&poly, &fo.blk, 100), 0);
    ASSERT_EQ(fo.list->count, 2);
    for (int t = 0; t < 2; ++t)
      for (int k = 0; k < 3; ++k) {
        // Taking 10 off the expected node gives its position in p, so the facet output is checked
        // against the same triangles as the index output.
        const JsCellPnt& q = p[c.want[t][k] - 10];
        EXPECT_EQ(fo.At(t).v[k][0], q.pnt.x);
        EXPECT_EQ(fo.At(t).v[k][1], q.pnt.y);
      }
    // The normal follows the triangle's direction: up for orientation 1, down for -1.
    EXPECT_EQ(fo.At(0).n[2], c.orient == 1 ? 1.0 : -1.0);
  }
}

// A three-point cell yields its triangle only in mode 0, because modes 1 and 2 expect a
// quadrilateral and pass over it without an error. Mode 3 is where the two outputs differ: indices
// return 0 and points return 1, both with nothing written.
TEST(CellTri, CellsWithoutTriangles) {
  struct Case {
    int mode, n;
    int wantIdx, wantPts, wantCount;
  } cases[] = {
      {0, 3, 0, 0, 1}, {1, 3, 0, 0, 0}, {2, 3, 0, 0, 0}, {3, 4, 0, 1, 0}, {0, 2, 0, 0, 0},
  };
  for (auto& c : cases) {
    auto p = Pnts({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    // Shortened before the polygon is made, since Poly takes the size and address at that moment.
    p.resize(static_cast<size_t>(c.n));
    JsCellPoly poly = Poly(p, c.mode, 1);
    IdxOut out;
    EXPECT_EQ(CellTriangulateIndices(&poly, &out.blk, 100), c.wantIdx);
    EXPECT_EQ(out.count, c.wantCount) << c.mode << " " << c.n;
    FacetOut fo;
    EXPECT_EQ(CellTriangulatePoints(&poly, &fo.blk, 100), c.wantPts);
    EXPECT_EQ(fo.list->count, c.wantCount);
  }
}

TEST(CellTri, TriangulatedCellRunsWithTheOrientation) {
  for (int method : {0, 1}) {
    int keep = JgApplTriMethod;
    JgApplTriMethod = method;
    for (int orient : {1, -1}) {
      auto p = Pnts({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}});
      JsCellPoly poly = Poly(p, 0, orient);
      IdxOut out;
      ASSERT_EQ(CellTriangulateIndices(&poly, &out.blk, 100), 0);
      auto got = out.Got();
      // A simple polygon of n points has n - 2 triangles, here 6 - 2 = 4, whichever method runs.
      ASSERT_EQ(got.size(), 4u);
      for (auto& t : got) {
        // The pointer starts at u, and v is the next double, so index 0 is u and index 1 is v.
        const double* a = &p[t[0] - 10].pnt.u;
        const double* b = &p[t[1] - 10].pnt.u;
        const double* c = &p[t[2] - 10].pnt.u;
        // Twice the signed area in the parameter plane, positive when the triangle runs
        // counterclockwise.
        double area = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
        EXPECT_EQ(area > 0, orient == 1);
        std::set<int> vs(t.begin(), t.end());
        EXPECT_FALSE(vs.count(12) && vs.count(13) && vs.count(14));  // outside the reflex corner
      }
    }
    // The method is a global, so it is put back for whatever runs next.
    JgApplTriMethod = keep;
  }
}

TEST(CellTri, EachFacetHasItsOwnNormalAndNodesOutOfRangeSkipped) {
  // Not planar: each triangle has its own plane and carries its normal.
  auto p = Pnts({{0, 0, 0}, {2, 0, 0.5}, {2, 2, 0}, {1, 3, 1}, {0, 2, 0.2}});
  JsCellPoly poly = Poly(p, 0, 1);
  FacetOut fo;
  ASSERT_EQ(CellTriangulatePoints(&poly, &fo.blk, 100), 0);
  ASSERT_EQ(fo.list->count, 3);
  for (int i = 0; i < 3; ++i) {
    const JsStlFacet f = fo.At(i);
    double own[3];
    // The expected normal comes from the facet's own stored corners, which is why it can be
    // compared exactly and without a tolerance.
    ASSERT_EQ(ThreePtNorm(f.v[0], f.v[1], f.v[2], own), 0);
    for (int d = 0; d < 3; ++d) EXPECT_EQ(f.n[d], own[d]) << i;
  }
  // Differing normals rule out one normal being shared by the whole cell.
  EXPECT_NE(fo.At(1).n[0], fo.At(0).n[0]);
  FacetOut few;
  ASSERT_EQ(CellTriangulatePoints(&poly, &few.blk, 13), 0);  // node 14 is out of range
  for (int i = 0; i < few.list->count; ++i)
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(few.At(i).v[k][0] == 0.0 && few.At(i).v[k][1] == 2.0);
  // Two of the three triangles use node 14 and are left out, yet the call still succeeds.
  EXPECT_EQ(few.list->count, 1);
}

TEST(CellTri, EmptyIndexArrayStartsFreshAndGrows) {
  auto p = Pnts({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}});
  JsCellPoly poly = Poly(p, 0, 1);
  IdxOut out;
  // With a count of 0, whatever the array holds is discarded, but the capacity of 3 still counts
  // as the base for the growth.
  out.cap = 3;
  ASSERT_EQ(JkMemAlloc(16, &out.tris), 0);  // held from an earlier face: replaced
  ASSERT_EQ(CellTriangulateIndices(&poly, &out.blk, 100), 0);
  EXPECT_EQ(out.count, 4);
  // 3 free places are fewer than the mesh's records: +max(100, records, 1).
  EXPECT_EQ(out.cap, 103);
  size_t bytes = 0;
  ASSERT_EQ(JkMemSize(out.tris, &bytes), 0);
  // The block is sized for the new capacity of 103 places at 16 bytes each, not for the 4
  // triangles in use.
  EXPECT_EQ(bytes, 103u * 16u);
  auto q = Pnts({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  JsCellPoly quad = Poly(q, 1, 1);
  out.cap = 6;  // two places free: no growth (the block is larger)
  // With a count of 4 the call appends: two more triangles fill places 4 and 5 exactly.
  ASSERT_EQ(CellTriangulateIndices(&quad, &out.blk, 100), 0);
  EXPECT_EQ(out.count, 6);
  EXPECT_EQ(out.cap, 6);
  // No place is free now, so the capacity grows by 100, the larger of 100 and the two records
  // needed, from 6 to 106.
  ASSERT_EQ(CellTriangulateIndices(&quad, &out.blk, 100), 0);
  EXPECT_EQ(out.count, 8);
  EXPECT_EQ(out.cap, 106);
}

}  // namespace
