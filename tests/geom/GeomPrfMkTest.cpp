// The profile maker: loose curves chained into closed loops, reversed where
// they run against the chain, open chains dropped and counted, bad inputs;
// profiles copied and cut by a closed outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GeomTestUtil.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomPrfClip.h"
#include "geom/GeomPrfMk.h"

using namespace geomtest;

namespace {

// Lines between consecutive points (pairs of x, y).
struct Lines {
  // Owned here and freed by the destructor. JkPrfMk copies what it reads, so a profile made from
  // these lines stays valid on its own and is freed separately.
  std::vector<JsNurbCurv*> c;
  explicit Lines(const std::vector<std::vector<double>>& segs) {
    for (const auto& s : segs) {
      const JsPoint a{s[0], s[1], 0}, b{s[2], s[3], 0};
      JsNurbCurv* crv = nullptr;
      EXPECT_EQ(MakeLine(&a, &b, 3, &crv), 0);
      c.push_back(crv);
    }
  }
  ~Lines() {
    for (JsNurbCurv*& k : c) JkCrvFree(&k);
  }
  int Make(JsGeomPrf* out, double tol = 1e-6) {
    JsPrfMkSet set{};
    set.tol = tol;
    // The call takes an array of pointers to const curves, which a vector of non-const pointers
    // does not convert to, so the pointers are copied into a second vector first.
    std::vector<const JsNurbCurv*> in(c.begin(), c.end());
    return JkPrfMk(0, 0, static_cast<int>(in.size()), in.data(), &set, out);
  }
};

JsPoint End(const JsNurbCurv* c, int end) {
  JsPoint p{};
  EXPECT_EQ(JkCrvEvalEndPnt(c, end, &p), 0);
  return p;
}

// Borrowed pointers: the Lines must stay alive as long as the vector is used, so callers pass a
// named object and not a temporary.
std::vector<const JsNurbCurv*> In(const Lines& l) { return {l.c.begin(), l.c.end()}; }
JsGeomPrf Prf(Lines& l) {
  JsGeomPrf p{};
  EXPECT_EQ(l.Make(&p), 0);
  return p;
}

// The sides run bottom, right, top, left, and their positions 0 to 3 are the sources the clip test
// expects back.
Lines Square(double x0, double y0, double x1, double y1) {
  return Lines({{x0, y0, x1, y0}, {x1, y0, x1, y1}, {x1, y1, x0, y1}, {x0, y1, x0, y0}});
}

TEST(GeomPrfClip, CopyIsDeepWithInnerLoopsAndMatrix) {
  Lines outer = Square(0, 0, 4, 4);
  Lines hole = Square(1, 1, 2, 2);
  JsGeomPrf src = Prf(outer);
  // The hole's loop is handed over to src on the next line, so in is not freed itself; a second
  // free through it would hit the same loop.
  JsGeomPrf in = Prf(hole);
  src.loops->inner = in.loops;  // the hole hangs from the outer loop
  // The matrix comes from JkMemAlloc because the profile owns it and JkPrfFree releases it along
  // with the loops.
  ASSERT_EQ(JkMemAlloc(sizeof(double) * 16, &src.mat), 0);
  for (int i = 0; i < 16; ++i) src.mat[i] = i;
  JsGeomPrf cp{};
  ASSERT_EQ(JkPcopyProf(&src, &cp), 0);
  ASSERT_NE(cp.loops, nullptr);
  ASSERT_NE(cp.loops->inner, nullptr);
  EXPECT_NE(cp.loops, src.loops);
  EXPECT_NE(cp.loops->inner, src.loops->inner);
  EXPECT_EQ(cp.loops->bnd.count, 4);
  EXPECT_EQ(cp.loops->inner->bnd.count, 4);
  EXPECT_NE(cp.loops->bnd.elems[0].crv, src.loops->bnd.elems[0].crv);
  // Hanging the hole by hand did not change src.nLoops, so this compares the number carried over,
  // not a recount of the loops.
  EXPECT_EQ(cp.nLoops, src.nLoops);
  ASSERT_NE(cp.mat, nullptr);
  EXPECT_NE(cp.mat, src.mat);
  EXPECT_EQ(cp.mat[15], 15.0);
  JkPrfFree(&cp);
  JkPrfFree(&src);  // frees the hole with it
}

TEST(GeomPrfClip, KeepsTheSideAsked) {
  // The cutter sticks out below, above and to the right of the region, so only its left side at x
  // = 5 crosses it. Either half is therefore closed by exactly one cutter piece.
  Lines region = Square(0, 0, 10, 4), cutter = Square(5, -1, 12, 5);
  JsGeomPrf prf = Prf(region);
  const auto cut = In(cutter);
  for (int keep : {1, 0}) {
    JsGeomPrf out{};
    ASSERT_EQ(JkPrfClipCrvs(&prf, 4, cut.data(), 1e-6, keep, &out), 0);
    EXPECT_EQ(out.nLoops, 1) << keep;
    EXPECT_EQ(out.nOpen, 0) << keep;
    ASSERT_NE(out.loops, nullptr);
    ASSERT_EQ(out.loops->bnd.count, 4) << keep;
    // The pieces keep the sources of the sides they came from (bottom 0,
    // right 1, top 2, left 3); the cutter's piece has none.
    std::vector<int> srcs;
    for (int i = 0; i < 4; ++i) srcs.push_back(out.loops->bnd.elems[i].spare[0]);
    std::sort(srcs.begin(), srcs.end());
    // Keeping the inside leaves x 5 to 10, which has the region's right side (1) but not its left.
    // Keeping the outside leaves x 0 to 5, with the left side (3) and not the right. Bottom and
    // top are cut in two and appear in both.
    EXPECT_EQ(srcs, keep ? (std::vector<int>{-1, 0, 1, 2}) : (std::vector<int>{-1, 0, 2, 3}));
    JkPrfFree(&out);
  }
  const Lines apart = Square(20, 20, 30, 30);
  const auto far = In(apart);
  JsGeomPrf out{};
  // A cutter that does not touch the region has nothing of it inside. That is a valid, empty
  // result with status 0.
  EXPECT_EQ(JkPrfClipCrvs(&prf, 4, far.data(), 1e-6, 1, &out), 0);
  EXPECT_EQ(out.loops, nullptr);
  JkPrfFree(&prf);
}

TEST(GeomPrfClip, BadInputsFailAndLeaveAnEmptyProfile) {
  Lines region = Square(0, 0, 1, 1);
  JsGeomPrf prf = Prf(region);
  const auto cut = In(region);
  JsGeomPrf out{};
  EXPECT_EQ(JkPcopyProf(nullptr, &out), 1);
  EXPECT_EQ(JkPcopyProf(&prf, nullptr), 1);
  EXPECT_EQ(JkPrfClipCrvs(nullptr, 4, cut.data(), 1e-6, 1, &out), 1);
  EXPECT_EQ(JkPrfClipCrvs(&prf, 0, cut.data(), 1e-6, 1, &out), 1);
  // A tolerance of zero is refused, as in JkPrfMk.
  EXPECT_EQ(JkPrfClipCrvs(&prf, 4, cut.data(), 0.0, 1, &out), 1);
  EXPECT_EQ(out.loops, nullptr);
  JkPrfFree(&prf);
}

}  // namespace

TEST(GeomPrfMk, ASquareOutOfOrderIsOneLoopInChainOrder) {
  // Followed from the first line, the chain is (0,0), (1,0), (1,1), (0,1). The next piece is the
  // third line, which runs from (1,1) to (1,0) and must be reversed; the fourth and then the
  // second fit as they are.
  Lines l({{0, 0, 1, 0}, {0, 1, 0, 0}, {1, 1, 1, 0}, {1, 1, 0, 1}});
  JsGeomPrf prf{};
  ASSERT_EQ(l.Make(&prf), 0);
  ASSERT_EQ(prf.nLoops, 1);
  EXPECT_EQ(prf.nOpen, 0);
  ASSERT_EQ(prf.loops->bnd.count, 4);
  EXPECT_EQ(prf.loops->next, nullptr);
  // Each curve starts where the one before ends.
  for (int i = 0; i < 4; ++i) {
    const JsPoint e = End(prf.loops->bnd.elems[i].crv, 1);
    // The modulo also compares the last curve's end with the first one's start, so the loop is
    // checked to be closed and not just connected.
    const JsPoint s = End(prf.loops->bnd.elems[(i + 1) % 4].crv, 0);
    EXPECT_LT(Dist(e, s), 1e-12) << i;
  }
  // The curves are copies: the inputs stay the caller's.
  EXPECT_NE(prf.loops->bnd.elems[0].crv, l.c[0]);
  JkPrfFree(&prf);
  EXPECT_EQ(prf.loops, nullptr);
}

TEST(GeomPrfMk, TwoLoopsAndAnOpenChain) {
  Lines l({{0, 0, 1, 0}, {1, 0, 0, 1}, {0, 1, 0, 0}, {5, 5, 6, 5}, {6, 5, 5, 6}, {5, 6, 5, 5}, {9, 9, 10, 9}});
  JsGeomPrf prf{};
  ASSERT_EQ(l.Make(&prf), 0);
  EXPECT_EQ(prf.nLoops, 2);
  // The single line at (9,9) is counted as an open chain but does not appear among the loops.
  EXPECT_EQ(prf.nOpen, 1);
  ASSERT_NE(prf.loops, nullptr);
  ASSERT_NE(prf.loops->next, nullptr);
  EXPECT_EQ(prf.loops->bnd.count, 3);
  EXPECT_EQ(prf.loops->next->bnd.count, 3);
  JkPrfFree(&prf);
}

TEST(GeomPrfMk, GapsWiderThanTheToleranceDoNotClose) {
  // The gap is 0.001 wide, between (1,0) and (1.001,0): far above the first tolerance of 1e-6 and
  // well below the second of 0.01.
  Lines l({{0, 0, 1, 0}, {1.001, 0, 0, 1}, {0, 1, 0, 0}});
  JsGeomPrf prf{};
  ASSERT_EQ(l.Make(&prf, 1e-6), 0);
  EXPECT_EQ(prf.nLoops, 0);
  // The third line ends at (0,0), where the first one starts, yet the two are not joined into one
  // chain: a chain is extended from its end only, so the count is 2 and not 1.
  EXPECT_EQ(prf.nOpen, 2);  // the first line alone, then the other two
  ASSERT_EQ(l.Make(&prf, 0.01), 0);
  EXPECT_EQ(prf.nLoops, 1);
  JkPrfFree(&prf);
}

TEST(GeomPrfMk, BadInputsFailAndLeaveAnEmptyProfile) {
  Lines l({{0, 0, 1, 0}});
  JsPrfMkSet set{};
  set.tol = 1e-6;
  const JsNurbCurv* one[1] = {l.c[0]};
  const JsNurbCurv* none[1] = {nullptr};
  JsGeomPrf prf{};
  EXPECT_EQ(JkPrfMk(0, 0, 0, one, &set, &prf), 1);
  EXPECT_EQ(JkPrfMk(0, 0, 1, nullptr, &set, &prf), 1);
  EXPECT_EQ(JkPrfMk(0, 0, 1, none, &set, &prf), 1);
  EXPECT_EQ(JkPrfMk(0, 0, 1, one, nullptr, &prf), 1);
  // The tolerance is spoiled only now, so that the calls above fail for their own bad argument and
  // not for this one.
  set.tol = 0;
  EXPECT_EQ(JkPrfMk(0, 0, 1, one, &set, &prf), 1);
  EXPECT_EQ(JkPrfMk(0, 0, 1, one, &set, nullptr), 1);
  EXPECT_EQ(prf.loops, nullptr);
  EXPECT_EQ(prf.nLoops, 0);
}

TEST(GeomPrfMk, OutOfMemoryLeavesNothingBehind) {
  Lines l({{0, 0, 1, 0}, {1, 0, 0, 1}, {0, 1, 0, 0}});
  // Taken after the lines exist, so their own blocks are part of the baseline and only what Make
  // leaves behind would show.
  const long live = JkMemTestLiveBlocks();
  int st = 1;
  // Each round makes a later allocation fail, the k-th one, until k is past the last allocation
  // and Make succeeds. Every failure point on the way must leave an empty profile and no extra
  // block.
  for (long k = 1; st != 0 && k < 40; ++k) {
    JsGeomPrf prf{};
    JkMemTestFailAt(k);
    st = l.Make(&prf);
    // Turned off before anything else runs, so the injected failure cannot hit the checks or the
    // clean-up.
    JkMemTestFailAt(0);
    if (st != 0) {
      EXPECT_EQ(prf.loops, nullptr) << k;
      EXPECT_EQ(JkMemTestLiveBlocks(), live) << k;
    } else {
      EXPECT_EQ(prf.nLoops, 1);
      JkPrfFree(&prf);
    }
  }
  // Guards the bound of 40: if no round had succeeded by then, the loop would end without having
  // tried every allocation.
  EXPECT_EQ(st, 0);
}
