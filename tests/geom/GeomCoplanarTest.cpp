// Curves in one plane or on one line, the transforms between a plane and the
// XY plane, and the reversal of a profile loop.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GeomTestUtil.h"
#include "core/JkMem.h"
#include "geom/GeomCoplanar.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomXform.h"

using namespace geomtest;

namespace {

// Lines between pairs of 3D points.
struct Lines3 {
  std::vector<JsNurbCurv*> c;
  // A segment is six numbers, the start point and then the end point.
  explicit Lines3(const std::vector<std::vector<double>>& segs) {
    for (const auto& s : segs) {
      const JsPoint a{s[0], s[1], s[2]}, b{s[3], s[4], s[5]};
      JsNurbCurv* crv = nullptr;
      EXPECT_EQ(MakeLine(&a, &b, 3, &crv), 0);
      c.push_back(crv);
    }
  }
  ~Lines3() {
    // The loop variable is a reference, so JkCrvFree gets the address of the stored pointer and
    // not of a copy.
    for (JsNurbCurv*& k : c) JkCrvFree(&k);
  }
  int Judge(int* kind, JsPoint* p, JsPoint* d) {
    std::vector<const JsNurbCurv*> in(c.begin(), c.end());
    return JkCvsCoplaner(static_cast<int>(in.size()), in.data(), kind, p, d);
  }
};

TEST(GeomCoplanar, CurvesAreJudgedByTheirControlPoints) {
  // The last case joins the origin to (1, 0, 0) and (0, 1, 0) to (0, 0, 1): four points that no
  // single plane holds. The first case has two lines along x and so no unique plane, which is why
  // it is judged a line with its direction.
  const struct {
    std::vector<std::vector<double>> segs;  // the lines
    int kind;                               // the answer
    JsPoint dir;                            // its direction, up to sign
  } cases[] = {
      {{{0, 0, 0, 2, 0, 0}, {2, 0, 0, 5, 0, 0}}, kJkCvsOnLine, {1, 0, 0}},
      {{{0, 0, 3, 2, 0, 3}, {2, 0, 3, 0, 4, 3}}, kJkCvsInPlane, {0, 0, 1}},
      {{{0, 0, 0, 0, 2, 0}, {0, 2, 0, 0, 0, 5}}, kJkCvsInPlane, {1, 0, 0}},
      {{{0, 0, 0, 1, 0, 0}, {0, 1, 0, 0, 0, 1}}, kJkCvsNotPlanar, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    Lines3 l(c.segs);
    int kind = -1;
    JsPoint p{}, d{};
    ASSERT_EQ(l.Judge(&kind, &p, &d), 0);
    EXPECT_EQ(kind, c.kind);
    // The direction may come out with either sign. Comparing absolute values works because the
    // expected directions lie along the positive axes.
    EXPECT_NEAR(std::fabs(d.x), c.dir.x, 1e-12);
    EXPECT_NEAR(std::fabs(d.y), c.dir.y, 1e-12);
    EXPECT_NEAR(std::fabs(d.z), c.dir.z, 1e-12);
    // The point returned is the start of the first line, taken over unchanged, hence the exact
    // comparison; in the second case its z is 3.
    EXPECT_EQ(p.x, c.segs[0][0]);
    EXPECT_EQ(p.z, c.segs[0][2]);
  }
}

TEST(GeomCoplanar, BadInputIsRefused) {
  Lines3 l({{0, 0, 0, 1, 0, 0}});
  int kind = 7;
  JsPoint p{}, d{};
  EXPECT_EQ(JkCvsCoplaner(0, l.c.data(), &kind, &p, &d), 1);
  // kind was 7 before the call, so a refusal does write its answer.
  EXPECT_EQ(kind, kJkCvsNotPlanar);
  const JsNurbCurv* none[1] = {nullptr};
  EXPECT_EQ(JkCvsCoplaner(1, none, &kind, &p, &d), 1);
  EXPECT_EQ(JkCvsCoplaner(1, nullptr, &kind, &p, &d), 1);
  std::vector<const JsNurbCurv*> in(l.c.begin(), l.c.end());
  EXPECT_EQ(JkCvsCoplaner(1, in.data(), nullptr, &p, &d), 1);
  double to[16], from[16];
  const JsPoint zero{0, 0, 0};
  // A zero normal has no direction to turn onto Z.
  EXPECT_EQ(JkZAlignVec(&zero, &zero, to, from), 1);
  EXPECT_EQ(JkPnoReverse(nullptr), 1);
}

TEST(GeomCoplanar, ThePlaneIsCarriedOntoXyAndBack) {
  const JsPoint p{1, 2, 3}, n{0, 1, 0};
  double to[16], from[16];
  ASSERT_EQ(JkZAlignVec(&p, &n, to, from), 0);
  // The point goes to the origin, the normal to +Z, and back again.
  JsPoint q{};
  ASSERT_EQ(JkXformPnt(to, &p, &q), 0);
  EXPECT_NEAR(q.x, 0, 1e-12);
  EXPECT_NEAR(q.y, 0, 1e-12);
  EXPECT_NEAR(q.z, 0, 1e-12);
  const JsPoint above{1, 7, 3};
  ASSERT_EQ(JkXformPnt(to, &above, &q), 0);
  // The point lies 7 - 2 = 5 from p along the normal, so its z becomes 5. Its x and y are left
  // unchecked here, since a normal alone does not fix the turn about Z.
  EXPECT_NEAR(q.z, 5, 1e-12);
  JsPoint back{};
  // Takes the result of the first transform, so to and from must be inverses of each other for the
  // point to return to (1, 7, 3).
  ASSERT_EQ(JkXformPnt(from, &q, &back), 0);
  EXPECT_NEAR(back.x, 1, 1e-12);
  EXPECT_NEAR(back.y, 7, 1e-12);
  EXPECT_NEAR(back.z, 3, 1e-12);
}

TEST(GeomCoplanar, AReversedLoopRunsTheOtherWay) {
  // A triangle chained into a profile, then reversed.
  Lines3 l({{0, 0, 0, 4, 0, 0}, {4, 0, 0, 0, 3, 0}, {0, 3, 0, 0, 0, 0}});
  std::vector<const JsNurbCurv*> in(l.c.begin(), l.c.end());
  JsPrfMkSet set{};
  // The tolerance within which the ends of the lines are chained into a loop.
  set.tol = 1e-6;
  JsGeomPrf prf{};
  ASSERT_EQ(JkPrfMk(0, 0, 3, in.data(), &set, &prf), 0);
  ASSERT_NE(prf.loops, nullptr);
  // A reference into the profile, so the checks after the reversal read the changed loop and not a
  // copy.
  JsPrfBnd& b = prf.loops->bnd;
  ASSERT_EQ(b.count, 3);
  JsPoint s0{}, e0{};
  // The second argument picks the end: 0 for the start of the curve, 1 for its end.
  ASSERT_EQ(JkCrvEvalEndPnt(b.elems[0].crv, 0, &s0), 0);
  ASSERT_EQ(JkCrvEvalEndPnt(b.elems[2].crv, 1, &e0), 0);
  const JsNurbCurv* last = b.elems[2].crv;
  const int orient = b.orient;
  ASSERT_EQ(JkPnoReverse(prf.loops), 0);
  // The same curve pointer moves from the last place to the first, so the elements are reordered
  // and not built anew.
  EXPECT_EQ(b.elems[0].crv, last);
  // The orientation flag must turn over with the order; otherwise it would describe the old
  // direction.
  EXPECT_EQ(b.orient, orient ? 0 : 1);
  JsPoint s1{}, e1{};
  ASSERT_EQ(JkCrvEvalEndPnt(b.elems[0].crv, 0, &s1), 0);
  // Reordering alone would not do: the curves must be turned as well, or the last element would
  // end at the wrong corner.
  ASSERT_EQ(JkCrvEvalEndPnt(b.elems[2].crv, 1, &e1), 0);
  // The reversed loop starts where the old one ended and ends where it began.
  EXPECT_NEAR(s1.x, e0.x, 1e-12);
  EXPECT_NEAR(s1.y, e0.y, 1e-12);
  EXPECT_NEAR(e1.x, s0.x, 1e-12);
  EXPECT_NEAR(e1.y, s0.y, 1e-12);
  JkPrfFree(&prf);
}

}  // namespace
