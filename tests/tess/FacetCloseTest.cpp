// The closing of a facet list: a T-junction split on the side that lacks
// the point, a fin and a repeated facet taken out, near points welded, each
// facet with its own normal; refusals and failed allocations leave the list.
#include <gtest/gtest.h>

#include <vector>

#include "core/JkList.h"
#include "core/JkMem.h"
#include "tess/FacetChecks.h"
#include "tess/FacetClose.h"
#include "tess/TessInit.h"

using namespace tesstest;

namespace {

using P3 = std::array<double, 3>;

JsStlFacet F(const P3& a, const P3& b, const P3& c) {
  JsStlFacet f{};
  for (int d = 0; d < 3; ++d) {
    f.v[0][d] = a[d];
    f.v[1][d] = b[d];
    f.v[2][d] = c[d];
  }
  f.n[0] = 7;  // not its normal: the closing gives it its own
  return f;
}

struct List {
  JsListObj* l = nullptr;
  explicit List(const std::vector<JsStlFacet>& f) {
    EXPECT_EQ(JkListMk(2, sizeof(JsStlFacet), 4, 4, 0, &l), 0);
    for (const JsStlFacet& x : f) EXPECT_EQ(JkListSet(l, l->count, &x), 0);
  }
  ~List() { JkListDel(&l); }
  std::vector<JsStlFacet> Get() const {
    std::vector<JsStlFacet> out(static_cast<size_t>(l->count));
    for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(JkListGet(l, static_cast<int>(i), &out[i]), 0);
    return out;
  }
};

const P3 p0{0, 0, 0}, p1{1, 0, 0}, p2{0, 1, 0}, p3{0, 0, 1};

// The tetrahedron p0..p3 facing out, its face on y = 0 split at m, a point
// of the edge p0-p1 that the face on z = 0 lacks.
std::vector<JsStlFacet> SplitTetra(const P3& m) {
  return {F(p0, p2, p1), F(p1, p2, p3), F(p0, p3, p2), F(p0, m, p3), F(m, p1, p3)};
}

TEST(FacetClose, TJunctionIsSplitOnTheSideThatLacksThePoint) {
  for (double off : {0.0, 5e-7}) {
    SCOPED_TRACE(off);
    const P3 m{0.4, off, 0};
    List in(SplitTetra(m));
    ASSERT_GT(CheckBody(in.Get()).open, 0);
    ASSERT_EQ(FacetListClose(&in.l, 0.01), 0);
    const std::vector<JsStlFacet> f = in.Get();
    ASSERT_EQ(f.size(), 6u);
    const BodyFacets b = CheckBody(f);
    ExpectClosed(b);
    EXPECT_NEAR(b.volume, 1.0 / 6, 1e-6);
  }
  // A point farther off the edge than the reach is a hole, left open.
  List far(SplitTetra(P3{0.4, 1e-3, 0}));
  ASSERT_EQ(FacetListClose(&far.l, 1e-4), 0);
  EXPECT_EQ(far.Get().size(), 5u);
  EXPECT_GT(CheckBody(far.Get()).open, 0);
}

TEST(FacetClose, FinsRepeatsAndNearPointsAreTakenOut) {
  const P3 q{0.5, -0.5, 0.5}, near{1 + 1e-9, 0, 0};
  std::vector<JsStlFacet> f = {F(p0, p2, p1), F(p1, p2, p3), F(p0, p3, p2), F(p0, near, p3)};
  f.push_back(F(p0, p2, p1));              // a repeat facing the same way
  f.push_back(F(p0, p1, q));               // a fin: the same three points
  f.push_back(F(p0, q, p1));               //   facing apart
  f.push_back(F(p1, P3{1, 0, 1e-9}, p3));  // no area once welded
  List in(f);
  ASSERT_EQ(FacetListClose(&in.l, 0.01), 0);
  const std::vector<JsStlFacet> out = in.Get();
  ASSERT_EQ(out.size(), 4u);
  const BodyFacets b = CheckBody(out);
  EXPECT_EQ(b.open, 0);
  EXPECT_EQ(b.repeated, 0);
  EXPECT_EQ(b.badNormal, 0);
  EXPECT_NEAR(b.volume, 1.0 / 6, 1e-9);
  // The welded point is the first one met.
  EXPECT_EQ(out[0].v[2][0], 1.0);
}

TEST(FacetClose, RefusalsAndFailedAllocationsLeaveTheList) {
  EXPECT_EQ(FacetListClose(nullptr, 0.01), 1);
  JsListObj* none = nullptr;
  EXPECT_EQ(FacetListClose(&none, 0.01), 1);
  JsListObj* ints = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(int), 4, 4, 0, &ints), 0);
  EXPECT_EQ(FacetListClose(&ints, 0.01), 1);
  JkListDel(&ints);
  // Every allocation of the close failed in turn: 1, the list as it was.
  List probe(SplitTetra(P3{0.4, 0, 0}));
  const long start = JkMemTestAllocCount();
  ASSERT_EQ(FacetListClose(&probe.l, 0.01), 0);
  const long allocs = JkMemTestAllocCount() - start;
  ASSERT_GT(allocs, 0);
  List in(SplitTetra(P3{0.4, 0, 0}));
  for (long n = 1; n <= allocs; ++n) {
    JsListObj* kept = in.l;
    JkMemTestFailAt(n);
    const int st = FacetListClose(&in.l, 0.01);
    JkMemTestFailAt(0);
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(in.l, kept) << n;
    EXPECT_EQ(in.Get().size(), 5u) << n;
  }
}

}  // namespace
