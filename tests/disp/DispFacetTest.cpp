// The face drawing entry of pre-triangulated facets: what it records, how it
// answers a pick pass, and the index lists it refuses.
#include <gtest/gtest.h>

#include <vector>

#include "core/JkMsg.h"
#include "disp/DispErr.h"
#include "disp/DispFacet.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "gl/GlRec.h"

namespace {

// Four points: two triangles sharing the edge 1-2.
const float kPts[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
const float kNrm[12] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};

class DispFacet : public ::testing::Test {
 protected:
  void SetUp() override {
    DiTestReset();
    JkErrTestClear();
  }
  void TearDown() override { YeDispPubVars::get(nullptr)->pickMode = 0; }
  static DiFacetRec Facets(int strips, int count, const std::vector<int32_t>& idx) {
    DiFacetRec r{};
    r.strips = strips;
    r.count = count;
    r.nVtx = 4;
    r.nIdx = static_cast<int32_t>(idx.size());
    r.idx = idx.data();
    r.pts = kPts;
    return r;
  }
  static GlRecEntry Last() {
    GlRecEntry e{};
    const int i = GlRecFindLast("diDrawFacets");
    EXPECT_GE(i, 0);
    GlRecGet(i, &e);
    return e;
  }
  static int LastAlert() {
    JkErrLogEntry e{};
    const int n = JkErrTestCount();
    if (n < 1 || JkErrTestEntry(n - 1, &e) != 0) return -1;
    return e.number;
  }
};

// Triples, a strip of four and a fan of four are each recorded with their
// counts and the two triangles they make; normals and texture pairs show.
TEST_F(DispFacet, RecordsTriplesStripsAndFans) {
  struct Case {
    int strips, count;
    std::vector<int32_t> idx;
    bool normals;
  };
  const Case cases[] = {
      {0, 2, {0, 1, 2, 2, 1, 3}, true},
      {1, 1, {4, 0, 1, 2, 3}, false},
      {1, 1, {-4, 0, 1, 3, 2}, true},
  };
  for (const Case& c : cases) {
    DiFacetRec r = Facets(c.strips, c.count, c.idx);
    if (c.normals) r.nrm = kNrm;
    const float tex[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    r.tex = c.normals ? tex : nullptr;
    ASSERT_EQ(diDrawFacets(3, 17, &r), 0) << c.strips << " " << c.idx[0];
    const GlRecEntry e = Last();
    ASSERT_EQ(e.nInts, 8);
    const int want[8] = {3, 17, c.strips, c.count, 4, static_cast<int>(c.idx.size()), 2, c.normals ? 1 : 0};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(e.ints[k], want[k]) << k;
    ASSERT_EQ(e.nReals, 1);
    EXPECT_EQ(e.reals[0], c.normals ? 1.0 : 0.0);
    ASSERT_EQ(e.nPoints, 4);
    EXPECT_EQ(e.points[9], 1.0);
    EXPECT_EQ(e.points[10], 1.0);
  }
}

// In a pick pass a hit answers the second vertex of the first triangle
// (from 1) and keeps the first as the previous vertex; a miss answers 0.
TEST_F(DispFacet, PickPassAnswersTheFirstTrianglesSecondVertex) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const std::vector<int32_t> idx = {3, 2, 1, 0, 1, 2};
  const DiFacetRec r = Facets(0, 2, idx);
  pv->pickMode = 8;
  EXPECT_EQ(diDrawFacets(0, 5, &r), 0);
  DiTestAnswers()->pickHitCall = 2;
  EXPECT_EQ(diDrawFacets(0, 5, &r), 3);
  EXPECT_EQ(pv->pickPrevVtx, 4);
  EXPECT_EQ(Last().status, 3);
}

// Lists that are not well formed are refused with 1 and an alert naming
// the fault; nothing is drawn.
TEST_F(DispFacet, RefusesListsThatAreNotWellFormed) {
  struct Case {
    const char* what;
    int strips, count;
    std::vector<int32_t> idx;
    int alert;
  };
  const Case cases[] = {
      {"vertex index past the points", 0, 1, {0, 1, 4}, kDispErrRange},
      {"negative vertex index", 0, 1, {0, -1, 2}, kDispErrRange},
      {"triple past the list", 0, 2, {0, 1, 2, 1}, kDispErrFacetList},
      {"words left over", 0, 1, {0, 1, 2, 3}, kDispErrFacetList},
      {"strip length 1", 1, 1, {1, 0}, kDispErrFacetList},
      {"strip past the list", 1, 1, {5, 0, 1, 2}, kDispErrFacetList},
      {"count past the strips", 1, 2, {3, 0, 1, 2}, kDispErrFacetList},
      {"negative count", 0, -1, {}, kDispErrFacetList},
  };
  for (const Case& c : cases) {
    JkErrTestClear();
    const DiFacetRec r = Facets(c.strips, c.count, c.idx);
    EXPECT_EQ(diDrawFacets(1, 2, &r), 1) << c.what;
    EXPECT_EQ(LastAlert(), c.alert) << c.what;
    EXPECT_EQ(Last().nInts, 2) << c.what;
  }
  EXPECT_EQ(diDrawFacets(1, 2, nullptr), 1);
  EXPECT_EQ(LastAlert(), kDispErrNullArg);
  const std::vector<int32_t> tri = {0, 1, 2};
  DiFacetRec noPts = Facets(0, 1, tri);
  noPts.pts = nullptr;
  EXPECT_EQ(diDrawFacets(1, 2, &noPts), 1);
  EXPECT_EQ(LastAlert(), kDispErrNullPoints);
}

}  // namespace
