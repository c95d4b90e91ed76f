// Profiles for hatching: the tolerance, the loops around an inside point
// with their holes, open chains closed, the curves of a chain handed on,
// the patterns, the hatching's segments and their float-command list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/JkList.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomParTol.h"
#include "geom/GeomPrfHatch.h"
#include "geom/GeomTol.h"

namespace {

// Entries of 2D lines (x0, y0, x1, y1), source i + 100.
struct Ents {
  // The entries own their curves, which the destructor frees. The profile calls get only the
  // array, so an Ents has to outlive each call that reads it.
  std::vector<JsPrfCrvEnt> e;
  explicit Ents(const std::vector<std::vector<double>>& segs) {
    for (size_t i = 0; i < segs.size(); ++i) {
      const double a[2] = {segs[i][0], segs[i][1]}, b[2] = {segs[i][2], segs[i][3]};
      JsPrfCrvEnt x{};
      EXPECT_EQ(MakeLine(a, b, 2, &x.crv), 0);
      // Starting at 100 keeps the sources apart from plain indices and from the -1 of a closing
      // line, so a test can tell that the source was carried through and not the position.
      x.src = static_cast<int32_t>(100 + i);
      e.push_back(x);
    }
  }
  ~Ents() {
    for (JsPrfCrvEnt& x : e) JkCrvFree(&x.crv);
  }
  int n() const { return static_cast<int>(e.size()); }
};

// Four sides of four numbers each, counter-clockwise from the lower left corner, every side
// starting where the one before ends. Sides cuts this flat list into one segment per side.
std::vector<double> Square(double x0, double y0, double s) {
  return {x0, y0, x0 + s, y0, x0 + s, y0, x0 + s, y0 + s, x0 + s, y0 + s, x0, y0 + s, x0, y0 + s, x0, y0};
}
std::vector<std::vector<double>> Sides(const std::vector<double>& sq) {
  std::vector<std::vector<double>> out;
  for (size_t i = 0; i < sq.size(); i += 4) out.push_back({sq[i], sq[i + 1], sq[i + 2], sq[i + 3]});
  return out;
}
// Three squares around the same centre, spanning 0 to 10, 2 to 8 and 4 to 6. Their sides get the
// sources 100 to 103, 104 to 107 and 108 to 111 in Ents, which the tests below use to tell the
// squares apart.
std::vector<std::vector<double>> Nested() {
  auto a = Sides(Square(0, 0, 10)), b = Sides(Square(2, 2, 6)), c = Sides(Square(4, 4, 2));
  a.insert(a.end(), b.begin(), b.end());
  a.insert(a.end(), c.begin(), c.end());
  return a;
}

// Each segment takes four numbers in seg, x0, y0, x1, y1, so segment i starts at 4 * i.
double Sum(const JsHatRes& r) {
  double len = 0.0;
  for (int i = 0; i < r.count; ++i)
    len += std::hypot(r.seg[4 * i + 2] - r.seg[4 * i], r.seg[4 * i + 3] - r.seg[4 * i + 1]);
  return len;
}

}  // namespace

TEST(GeomPrfHatch, ToleranceFollowsThePointToleranceAndTheBox) {
  Ents s(Sides(Square(0, 0, 10)));
  JsTol2 tol{};
  ASSERT_EQ(JkPrfCalcTol(s.n(), s.e.data(), &tol), 0);
  // The tolerance is the larger of the point tolerance and 1e-9 of the box diagonal, here about
  // 1.41e-8, so it grows with large profiles but never drops below JgTolPoint.
  EXPECT_EQ(tol.tol, std::max(JgTolPoint, 1e-9 * std::hypot(10.0, 10.0)));
  EXPECT_EQ(tol.urange[1], 10.0);
  // An empty set of entries fails and also resets the tolerance that the call before had filled
  // in.
  EXPECT_EQ(JkPrfCalcTol(0, s.e.data(), &tol), 1);
  EXPECT_EQ(tol.tol, 0.0);
  JkTol2Del(&tol);
}

TEST(GeomPrfHatch, LoopsAroundThePointKeepTheInnermostWithItsHoles) {
  Ents s(Nested());
  JsTol2 tol{};
  ASSERT_EQ(JkPrfCalcTol(s.n(), s.e.data(), &tol), 0);
  struct Case {
    JsPoint2 p;
    int loops;
    int holes;
  } cases[] = {{{1, 1}, 2, 1}, {{3, 3}, 2, 1}, {{5, 5}, 1, 0}, {{20, 20}, 0, 0}};
  for (const Case& c : cases) {
    JsGeomPrf prf{};
    ASSERT_EQ(JkPrfMkForHat(&c.p, s.n(), s.e.data(), &tol, &prf), 0);
    EXPECT_EQ(prf.nLoops, c.loops) << c.p.u;
    int holes = 0;
    if (prf.loops) {
      // Only the innermost loop around the point is kept at the top level; its holes hang from
      // inner and are linked among themselves by next.
      EXPECT_EQ(prf.loops->next, nullptr);
      for (JsPrfLoop* h = prf.loops->inner; h; h = h->next) ++holes;
    }
    EXPECT_EQ(holes, c.holes) << c.p.u;
    // The elements name the entries' sources.
    if (prf.loops) {
      for (int i = 0; i < prf.loops->bnd.count; ++i) EXPECT_GE(prf.loops->bnd.elems[i].spare[0], 100);
    }
    JkPrfFree(&prf);
  }
  JkTol2Del(&tol);
}

TEST(GeomPrfHatch, OpenChainsAreClosedByALine) {
  Ents s({{0, 0, 4, 0}, {4, 0, 4, 3}});
  JsTol2 tol{};
  ASSERT_EQ(JkPrfCalcTol(s.n(), s.e.data(), &tol), 0);
  // The two lines make an L from (0,0) over (4,0) to (4,3). JkPrfMk finds no loop in them but
  // marks the profile open, the state JkPrfCloseLoops is then asked to resolve.
  std::vector<const JsNurbCurv*> c{s.e[0].crv, s.e[1].crv};
  JsPrfMkSet set{};
  set.tol = tol.tol;
  JsGeomPrf prf{};
  ASSERT_EQ(JkPrfMk(0, 0, 2, c.data(), &set, &prf), 0);
  EXPECT_EQ(prf.nLoops, 0);
  EXPECT_EQ(JkIsPrfOpen(&prf), 1);
  ASSERT_EQ(JkPrfCloseLoops(s.n(), s.e.data(), &tol, &prf), 0);
  EXPECT_EQ(JkIsPrfOpen(&prf), 0);
  ASSERT_EQ(prf.nLoops, 1);
  ASSERT_EQ(prf.loops->bnd.count, 3);
  EXPECT_EQ(prf.loops->bnd.elems[0].spare[0], 100);
  EXPECT_EQ(prf.loops->bnd.elems[1].spare[0], 101);
  // The third element is the added line between (4,3) and (0,0). It comes from no entry, so its
  // source is -1.
  EXPECT_EQ(prf.loops->bnd.elems[2].spare[0], -1);
  JkPrfFree(&prf);
  JkTol2Del(&tol);
}

TEST(GeomPrfHatch, ChainCurvesMoveIntoEntries) {
  Ents s(Nested());
  JsTol2 tol{};
  ASSERT_EQ(JkPrfCalcTol(s.n(), s.e.data(), &tol), 0);
  const JsPoint2 p{1, 1};
  JsGeomPrf prf{};
  ASSERT_EQ(JkPrfMkForHat(&p, s.n(), s.e.data(), &tol, &prf), 0);
  int n = 0;
  JsPrfCrvEnt* out = nullptr;
  ASSERT_EQ(JkGetCrvsLpGen(prf.loops, &n, &out), 0);
  // Four sides of the outer square and four of its hole. The innermost square, sources 108 to 111,
  // was never part of this profile.
  ASSERT_EQ(n, 8);
  std::vector<int> src;
  for (int i = 0; i < n; ++i) src.push_back(out[i].src);
  std::sort(src.begin(), src.end());
  EXPECT_EQ(src, (std::vector<int>{100, 101, 102, 103, 104, 105, 106, 107}));
  // The curves are moved, not copied: the loop's pointers become null and the entries own the
  // curves. That is why the loop is released by YeLoopGenFreeLoopOnly, and why each curve has to
  // be freed before the array that holds the only pointers to it.
  EXPECT_EQ(prf.loops->bnd.elems[0].crv, nullptr);
  YeLoopGenFreeLoopOnly(&prf.loops);
  EXPECT_EQ(prf.loops, nullptr);
  for (int i = 0; i < n; ++i) JkCrvFree(&out[i].crv);
  JkMemFree(&out);
  EXPECT_EQ(JkGetCrvsLpGen(nullptr, &n, &out), 1);
  EXPECT_EQ(n, 0);
  JkPrfFree(&prf);
  JkTol2Del(&tol);
}

TEST(GeomPrfHatch, PatternsByNumber) {
  JsHatPat pat{};
  const int fams[kHatPatCount] = {1, 2, 2, 3, 2};
  for (int i = 0; i < kHatPatCount; ++i) {
    ASSERT_EQ(HatPatGet(i, &pat), 0);
    EXPECT_EQ(pat.nFam, fams[i]);
  }
  // Valid numbers run from 0 to kHatPatCount - 1; the two calls probe just outside each end.
  EXPECT_EQ(HatPatGet(-1, &pat), 1);
  EXPECT_EQ(HatPatGet(kHatPatCount, &pat), 1);
}

TEST(GeomPrfHatch, HatchingCutsLinesAtTheLoopsAndSkipsHoles) {
  Ents s(Nested());
  JsTol2 tol{};
  ASSERT_EQ(JkPrfCalcTol(s.n(), s.e.data(), &tol), 0);
  // Starting at y = 0.5 with spacing 1 keeps the lines half a unit away from the horizontal sides
  // at 0, 2, 8 and 10, so no line runs along an edge and the count is unambiguous.
  const JsPoint2 p{1, 1}, origin{0, 0.5};
  JsGeomPrf prf{};
  ASSERT_EQ(JkPrfMkForHat(&p, s.n(), s.e.data(), &tol, &prf), 0);
  JsHatPat pat{};
  ASSERT_EQ(HatPatGet(0, &pat), 0);
  JsHatRes res{};
  // Horizontal lines at y = 0.5, 1.5, ..., 9.5: 10 long outside the hole
  // (y < 2 or y > 8), two 2-long pieces across it.
  ASSERT_EQ(JkPrfHatch(&prf, 1.0, &origin, 0.0, &pat, &res), 0);
  // Four lines (0.5, 1.5, 8.5, 9.5) miss the hole and stay whole; the six from 2.5 to 7.5 are
  // split into x 0 to 2 and 8 to 10. That makes 16 segments with a total length of 40 + 24 = 64.
  EXPECT_EQ(res.count, 4 + 6 * 2);
  EXPECT_NEAR(Sum(res), 4 * 10.0 + 6 * 4.0, 1e-6);
  int n = 0;
  float* f = nullptr;
  ASSERT_EQ(HatRes2Cop2(&res, &n, &f), 0);
  // The list opens with the segment count, then takes five floats per segment: 1 + 5 * 16 = 81.
  // Each record starts with 2.0, followed by the segment's coordinates.
  ASSERT_EQ(n, 1 + 5 * res.count);
  EXPECT_EQ(f[0], static_cast<float>(res.count));
  EXPECT_EQ(f[1], 2.0F);
  EXPECT_EQ(f[2], static_cast<float>(res.seg[0]));
  JkMemFree(&f);
  HatResFree(&res);
  EXPECT_EQ(res.seg, nullptr);
  // Lines that all miss the profile make nothing; a bad spacing fails.
  const JsPoint2 far{0, 50};
  EXPECT_EQ(JkPrfHatch(&prf, 100.0, &far, 0.0, &pat, &res), kHatNothing);
  EXPECT_EQ(JkPrfHatch(&prf, 0.0, &origin, 0.0, &pat, &res), 1);
  // NaN needs its own case because every ordered comparison with it is false, so a check such as
  // spacing <= 0 would let it through.
  EXPECT_EQ(JkPrfHatch(&prf, NAN, &origin, 0.0, &pat, &res), 1);
  JkPrfFree(&prf);
  JkTol2Del(&tol);
}

TEST(GeomPrfHatch, ProfileCurvesCopiedIntoAListAndPurged) {
  Ents s(Nested());
  JsTol2 tol{};
  ASSERT_EQ(JkPrfCalcTol(s.n(), s.e.data(), &tol), 0);
  const JsPoint2 p{1, 1};
  JsGeomPrf prf{};
  ASSERT_EQ(JkPrfMkForHat(&p, s.n(), s.e.data(), &tol, &prf), 0);
  JsListObj* list = nullptr;
  // The element size must be that of JsPrfCrvEnt, since the list's data is read as an array of
  // entries below. A list made with another size is refused.
  ASSERT_EQ(JkListMk(2, sizeof(JsPrfCrvEnt), 20, 20, 0, &list), 0);
  ASSERT_EQ(JkPrfToCrvList(&prf, list), 0);
  // The outer square's sides, then its hole's; the profile keeps its own.
  ASSERT_EQ(list->count, 8);
  auto* ents = static_cast<JsPrfCrvEnt*>(list->data);
  std::vector<int> srcs;
  for (int i = 0; i < list->count; ++i) {
    EXPECT_NE(ents[i].crv, nullptr);
    EXPECT_NE(ents[i].crv, prf.loops->bnd.elems[0].crv);
    srcs.push_back(ents[i].src);
  }
  std::sort(srcs.begin(), srcs.end());
  EXPECT_EQ(srcs, (std::vector<int>{100, 101, 102, 103, 104, 105, 106, 107}));
  EXPECT_NE(prf.loops->bnd.elems[0].crv, nullptr);
  // Purging clears the curve pointers but leaves the entries in place; the array still belongs to
  // the list and goes with JkListDel.
  EXPECT_EQ(JkCrvEntPurge(list->count, ents), 0);
  for (int i = 0; i < list->count; ++i) EXPECT_EQ(ents[i].crv, nullptr);
  JsListObj* wrong = nullptr;
  ASSERT_EQ(JkListMk(2, 8, 4, 4, 0, &wrong), 0);
  EXPECT_EQ(JkPrfToCrvList(&prf, wrong), 1);
  EXPECT_EQ(JkPrfToCrvList(nullptr, list), 1);
  // A null array is nothing to purge, whatever the count says, and counts as success.
  EXPECT_EQ(JkCrvEntPurge(3, nullptr), 0);
  JkListDel(&wrong);
  JkListDel(&list);
  JkPrfFree(&prf);
  JkTol2Del(&tol);
}
