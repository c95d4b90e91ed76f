// The driver of the triangulation cores over hand-built isoline grids: grid
// cells into index triangles or facets, no cell with one isoline, and the
// shift of an isoline off a straight two-point pre-edge.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "HoledRep.h"
#include "StlFacets.h"
#include "tess/StlFile.h"
#include "tess/TessErr.h"
#include "tess/TriCellsDrive.h"

using namespace tttest;
using namespace tesstest;

namespace {

// Grid lays out nodes and isolines, IdxParams aims the driver's index output at the fixture's own
// members, and a test then reads count and tris after TriCellsDrive. TearDown frees the triangle
// array, which is still null in tests that make no triangle.
class TriCells : public HoledRepTest {
 protected:
  void SetUp() override {
    HoledRepTest::SetUp();
    JgFtrVersion = 2200;
  }
  void TearDown() override {
    JkMemFree(&tris);
    HoledRepTest::TearDown();
  }
  // An n x n grid of cells over [0, n]², every crossing a grid node.
  void Grid(int n) {
    std::vector<double> vals;
    for (int k = 0; k <= n; ++k) vals.push_back(k);
    b.Isolines(vals, vals);
    std::vector<std::vector<int>> id(static_cast<size_t>(n + 1), std::vector<int>(static_cast<size_t>(n + 1)));
    // Nodes are made with j outermost, so counted from 0 node (i, j) is j * (n + 1) + i. With n =
    // 2, (1, 1) is 4 and (0, 1) is 3, the numbers that the triangle test expects.
    for (int j = 0; j <= n; ++j)
      for (int i = 0; i <= n; ++i) id[i][j] = b.Node(kNodeGrid, i, j);
    // A u-isoline lists its nodes by rising v, a v-isoline by rising u. Both draw on the same id
    // table, so a crossing is one shared node and neighbouring cells meet without duplicates.
    for (int i = 0; i <= n; ++i) {
      std::vector<int> along;
      for (int j = 0; j <= n; ++j) along.push_back(id[i][j]);
      b.U(i, along);
    }
    for (int j = 0; j <= n; ++j) {
      std::vector<int> along;
      for (int i = 0; i <= n; ++i) along.push_back(id[i][j]);
      b.V(j, along);
    }
  }
  JsTriCellsParams IdxParams() {
    JsTriCellsParams p{};
    p.mode = kTriOutIndices;
    // Capacity, count and array go in by address, so the driver's results land in the fixture and
    // a second run continues from the state the first one left.
    p.idx = JsTriOutIdx{1e-12, 1e-3, &cap, &count, &tris};
    return p;
  }
  int32_t cap = 16, count = 0;
  JsTriIdx* tris = nullptr;
};

TEST_F(TriCells, GridCellsBecomeTwoTrianglesEach) {
  Grid(2);
  JsTriCellsParams p = IdxParams();
  ASSERT_EQ(TriCellsDrive(t.get(), &xf, &p), 0);
  // 2 x 2 cells with two triangles each give 8, which fits the starting capacity of 16.
  ASSERT_EQ(count, 8);
  // The first cell is walked from its last start, the upper-right corner 4,
  // along its v-isoline first (4, 3, 0, 1): (P1, P2, P4), (P2, P3, P4).
  EXPECT_EQ((std::array<int, 4>{tris[0][0], tris[0][1], tris[0][2], tris[0][3]}), (std::array<int, 4>{4, 3, 1, 0}));
  EXPECT_EQ((std::array<int, 3>{tris[1][0], tris[1][1], tris[1][2]}), (std::array<int, 3>{3, 0, 1}));
  for (int k = 0; k < rep->nNodes; ++k) EXPECT_EQ(rep->nodes[k].visit, -1);
  for (int k = 0; k < count; ++k) {
    // The address of u is used as an array of two, which relies on v being stored directly after
    // u.
    const double* a = &rep->nodes[tris[k][0]].pnt.u;
    const double* c1 = &rep->nodes[tris[k][1]].pnt.u;
    const double* c2 = &rep->nodes[tris[k][2]].pnt.u;
    // Twice the signed area in parameter space, positive for counter-clockwise corners. For (4, 3,
    // 1) at (1, 1), (0, 1), (1, 0) it is (-1)(-1) - 0 * 0 = 1.
    EXPECT_GT((c1[0] - a[0]) * (c2[1] - a[1]) - (c1[1] - a[1]) * (c2[0] - a[0]), 0.0);
  }
}

TEST_F(TriCells, FacetOutputAppendsToTheList) {
  Grid(1);
  JsListObj* facets = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(JsStlFacet), 10, 10, 0, &facets), 0);
  JsTriCellsParams p{};
  p.mode = kTriOutFacets;
  p.fac = JsTriOutFacets{1e-12, 1e-3, facets};
  EXPECT_EQ(TriCellsDrive(t.get(), &xf, &p), 0);
  EXPECT_EQ(facets->count, 2);
  EXPECT_EQ(static_cast<JsStlFacet*>(facets->data)[0].n[2], 1.0);
  JkListDel(&facets);
}

TEST_F(TriCells, OneIsolineMakesNoCell) {
  // Round 0 has one u-isoline and two v-isolines, round 1 the reverse. Either way no cell can be
  // closed, and that is an empty result with status 0, not a failure.
  for (int dir = 0; dir < 2; ++dir) {
    b.rep = rep;
    b.Isolines(dir == 0 ? std::vector<double>{0.5} : std::vector<double>{0, 1},
               dir == 0 ? std::vector<double>{0, 1} : std::vector<double>{0.5});
    JsTriCellsParams p = IdxParams();
    EXPECT_EQ(TriCellsDrive(t.get(), &xf, &p), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(tris, nullptr);
    FaceRepPurge(rep);
  }
}

TEST_F(TriCells, UnknownModeIsRefused) {
  Grid(1);
  JsTriCellsParams p = IdxParams();
  p.mode = 4;
  EXPECT_EQ(TriCellsDrive(t.get(), &xf, &p), 1);
  // The one-cell grid yields two triangles in a valid mode, so a count of 0 shows that the refused
  // call stored nothing.
  EXPECT_EQ(count, 0);
}

TEST_F(TriCells, StraightPreEdgeMovesItsInnerIsoline) {
  struct Case {
    int nu;
    double want;
  } cases[] = {{3, 0.5 + 1e-9}, {9, 0.5 + 1e-9}, {10, 0.5}};
  for (auto& c : cases) {
    std::vector<double> us;
    // For 3 isolines this gives 0, 0.5, 2.5: index 1 is an inner isoline lying exactly on the
    // pre-edge, whose two nodes both have u = 0.5. The cases show the shift still made with 9
    // isolines and no longer with 10.
    for (int k = 0; k < c.nu; ++k) us.push_back(k == 1 ? 0.5 : k < 1 ? 0.0 : 0.5 + k);
    b.Isolines(us, {0, 1});
    const int n0 = b.Node(kNodeVertex, 0.5, 0.2), n1 = b.Node(kNodeVertex, 0.5, 0.7);
    const JsXRef2 pe{face->lp_indx, 0};
    const int b0 = b.Bnd(pe, n0), b1 = b.Bnd(pe, n1);
    HangBndList(t.get(), pe, {b0, b1});
    EXPECT_EQ(IsoShiftOffStraightPEs(face, t.get()), 0);
    EXPECT_EQ(rep->uIso[1].value, c.want) << c.nu;
    FreePreEdgEvn(t.get(), &xf, 0);
    FaceRepPurge(rep);
  }
}

TEST(IsoValueShift, MovesOnlyAPositiveValueWithRoomAbove) {
  struct Case {
    double x;
    std::vector<double> iso;
    std::vector<double> want;
  } cases[] = {
      {0.5, {0, 0.5, 1}, {0, 0.5 + 1e-9, 1}}, {0.5, {0, 0.5, 0.5 + 1e-10}, {0, 0.5, 0.5 + 1e-10}},  // no room above
      {-0.5, {-1, -0.5, 0}, {-1, -0.5, 0}},                                                         // not above 0: kept
      {0.0, {-1, 0, 1}, {-1, 0, 1}},                                                                // at 0: kept
      {0.5, {0.5, 0.7, 1}, {0.5, 0.7, 1}},  // outer isolines never move
  };
  for (auto& c : cases) {
    std::vector<JsIsoline> iso;
    for (double v : c.iso) iso.push_back(JsIsoline{1, v, nullptr, 0, 0, 0});
    // In the second case the next isoline is only 1e-10 above, less than the 1e-9 step, so a shift
    // would pass it and break the rising order. A value left alone still returns 0.
    EXPECT_EQ(IsoValueShift(c.x, iso.data(), static_cast<int>(iso.size())), 0);
    for (size_t k = 0; k < iso.size(); ++k) EXPECT_EQ(iso[k].value, c.want[k]) << c.x << " " << k;
  }
}

// A null face or table is refused with 1, logged, before the face is read.
TEST_F(TriCells, AShiftWithoutAFaceOrTableIsALoggedFailure) {
  const struct {
    const char* what;
    JsFace* face;
    JsApplTopTable* table;
  } cases[] = {{"no face", nullptr, t.get()}, {"no table", face, nullptr}, {"neither", nullptr, nullptr}};
  for (const auto& c : cases) {
    // The log count carries over from case to case, so each is measured against its own start.
    // With both arguments null, one entry is still expected, not two.
    const int before = TessLogged(TESS_ERR_BAD_ARG);
    EXPECT_EQ(IsoShiftOffStraightPEs(c.face, c.table), 1) << c.what;
    EXPECT_EQ(TessLogged(TESS_ERR_BAD_ARG), before + 1) << c.what;
  }
}

}  // namespace
