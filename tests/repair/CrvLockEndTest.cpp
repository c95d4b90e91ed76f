// Curve end locking (HealCvLockEnd) and the point-on-curve test
// (CkVtxPtOnCv).
#include <cmath>
#include <vector>

#include "HealFix.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomTol.h"
#include "repair/CrvLockEnd.h"
#include "table/TtShapes.h"

using healfix::MakeSpline;
using tttest::FtrVersion;

namespace {

// Frees its curve when the scope ends. Locals of a test body are destroyed before TearDown runs,
// so curves held here are gone by the time the live blocks are counted.
struct Owned {
  JsNurbCurv* c = nullptr;
  ~Owned() { JkCrvFree(&c); }
};

// Flat copy of the stored control points, ncp * stride doubles. For a rational curve the stride
// includes the weight, so a 2D rational quadratic gives nine values.
std::vector<double> Cps(const JsNurbCurv* c) { return std::vector<double>(c->cps, c->cps + c->ncp * c->stride); }

class CrvLockEnd : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(JkMemTestLiveBlocks(), live); }
  // Taken when the fixture is constructed, before the test body. TearDown compares against this
  // count rather than zero, so blocks already alive beforehand do not matter, while a block leaked
  // by the body fails the test.
  const long live = JkMemTestLiveBlocks();
};

}  // namespace

TEST_F(CrvLockEnd, MovesTheEndAsTheVersionAndShapeSay) {
  // A straight cubic (0,0) (1,0) (2,0) (3,0) and lines, locked at one end.
  const std::vector<double> straight = {0, 0, 1, 0, 2, 0, 3, 0};
  // One call and its expected result. end is 0 for the start and 1 for the end. With check set, a
  // target nearer the opposite end yields an unchanged copy: (0.2, 0.1) lies about 0.22 from (0,
  // 0) but 2.8 from (3, 0). Each source is built as JK_CRV_BLEND, so a wanted JK_CRV_FREE shows
  // that the call changed the type word.
  struct Case {
    const char* what;
    int version, degree;
    std::vector<double> cps;
    int end;
    std::vector<double> target;
    int check;
    std::vector<double> want;
    int kind;
  };
  const Case cases[] = {
      {"target = end point: copy, free form", 1900, 3, straight, 1, {3, 0}, 0, straight, JK_CRV_FREE},
      {"same before 1900 keeps its type word", 1810, 3, straight, 1, {3, 0}, 0, straight, JK_CRV_BLEND},
      {"end moved sideways", 1900, 3, straight, 1, {3, 1}, 0, {0, 0, 1, 0, 2, 0, 3, 1}, JK_CRV_FREE},
      {"start moved", 1900, 3, straight, 0, {-1, 2}, 0, {-1, 2, 1, 0, 2, 0, 3, 0}, JK_CRV_FREE},
      // Behind P1 = (2, 0): P0 and P1 move by 1 and 2/3 of D = (-1.5, 0).
      {"behind its neighbour", 1900, 3, straight, 1, {1.5, 0}, 0, {0, 0, 1, 0, 1, 0, 1.5, 0}, JK_CRV_FREE},
      {"behind, before 1810: end alone", 1800, 3, straight, 1, {1.5, 0}, 0, {0, 0, 1, 0, 2, 0, 1.5, 0}, JK_CRV_BLEND},
      // Behind P1 and P2: P0 to P2 move by 1, 2/3 and 1/3 of D = (-2.5, 0).
      {"behind two", 1900, 3, straight, 1, {0.5, 0}, 0, {0, 0, 1 - 2.5 / 3, 0, 2 - 5.0 / 3, 0, 0.5, 0}, JK_CRV_FREE},
      {"line: end alone even behind", 1900, 1, {0, 0, 3, 0}, 1, {-1, 0}, 0, {0, 0, -1, 0}, JK_CRV_BLEND},
      {"nearer the other end: unchanged copy", 1900, 3, straight, 1, {0.2, 0.1}, 1, straight, JK_CRV_BLEND},
      // Unchecked: behind P1 and P2, so P1 to P3 move by 1/3, 2/3 and 1 of
      // D = (-2.8, 0.1).
      {"nearer the other end, unchecked: moved",
       1900,
       3,
       straight,
       1,
       {0.2, 0.1},
       0,
       {0, 0, 1 - 2.8 / 3, 0.1 / 3, 2 - 5.6 / 3, 0.2 / 3, 0.2, 0.1},
       JK_CRV_FREE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FtrVersion v(c.version);
    Owned src{MakeSpline(c.degree, 2, false, c.cps, JK_CRV_BLEND)};
    Owned out;
    ASSERT_EQ(HealCvLockEnd(src.c, c.end, c.target.data(), c.check, &out.c), 0);
    ASSERT_NE(out.c, nullptr);
    // The source is input only; the move must happen on the copy.
    EXPECT_EQ(Cps(src.c), c.cps);
    const std::vector<double> got = Cps(out.c);
    ASSERT_EQ(got.size(), c.want.size());
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_NEAR(got[i], c.want[i], 1e-14) << i << ": " << testing::PrintToString(got);
    EXPECT_EQ(out.c->kind, c.kind);
    // The wanted box, as min x, max x, min y, max y over the wanted control points. For "end moved
    // sideways" it is 0, 3, 0, 1; a box left over from the source would still have 0 as its max y.
    double box[4] = {1e20, -1e20, 1e20, -1e20};
    for (size_t i = 0; i < c.want.size(); i += 2) {
      box[0] = std::min(box[0], c.want[i]);
      box[1] = std::max(box[1], c.want[i]);
      box[2] = std::min(box[2], c.want[i + 1]);
      box[3] = std::max(box[3], c.want[i + 1]);
    }
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(out.c->box[k], box[k], 1e-14) << k;
  }
}

TEST_F(CrvLockEnd, TrimsToTheIntervalFirst) {
  // A 3D cubic whose interval [0.25, 0.75] lies inside its knot domain: the
  // result runs over the interval, its start where the source's was and its
  // end on the target.
  FtrVersion v(1900);
  Owned src{MakeSpline(3, 3, false, {0, 0, 0, 1, 2, 0, 2, -1, 1, 3, 0, 0})};
  // Only the interval is narrowed here; the knots still span the wider domain, which is what makes
  // the trim necessary.
  src.c->kv.t0 = 0.25;
  src.c->kv.t1 = 0.75;
  src.c->kv.closed = 0;
  JsEvalCurv start{};
  ASSERT_EQ(JkCrvEvalGeom(src.c, 0.25, 0, 0, &start), 0);
  const double target[3] = {2.5, 0.5, 1.0};
  Owned out;
  ASSERT_EQ(HealCvLockEnd(src.c, 1, target, 0, &out.c), 0);
  ASSERT_NE(out.c, nullptr);
  const JsKnotVec& kv = out.c->kv;
  // The domain of a B-spline runs from knots[degree] to knots[nknots - degree - 1], indices 3 and
  // 4 for a cubic with eight knots. Checking the knots themselves proves the curve was really cut,
  // not just given a new t0 and t1.
  EXPECT_NEAR(kv.knots[kv.degree], 0.25, 1e-12);
  EXPECT_NEAR(kv.knots[kv.nknots - kv.degree - 1], 0.75, 1e-12);
  EXPECT_EQ(kv.closed, 0);
  JsEvalCurv a{}, b{};
  ASSERT_EQ(JkCrvEvalGeom(out.c, kv.t0, 0, 0, &a), 0);
  ASSERT_EQ(JkCrvEvalGeom(out.c, kv.t1, 0, 0, &b), 0);
  EXPECT_NEAR(a.pnt.x, start.pnt.x, 1e-12);
  EXPECT_NEAR(a.pnt.y, start.pnt.y, 1e-12);
  EXPECT_NEAR(a.pnt.z, start.pnt.z, 1e-12);
  EXPECT_NEAR(b.pnt.x, 2.5, 1e-12);
  EXPECT_NEAR(b.pnt.y, 0.5, 1e-12);
  EXPECT_NEAR(b.pnt.z, 1.0, 1e-12);
}

TEST_F(CrvLockEnd, RationalEndLandsOnTheTarget) {
  // A quadratic arc with weights 1, 1/sqrt(2), 1 (stored weighted): its end
  // moved to (0, 2) keeps its weight.
  FtrVersion v(1900);
  const double w = std::sqrt(0.5);
  Owned src{MakeSpline(2, 3, true, {1, 0, 1, 1 * w, 1 * w, w, 0, 1, 1})};
  const double target[2] = {0, 2};
  Owned out;
  ASSERT_EQ(HealCvLockEnd(src.c, 1, target, 0, &out.c), 0);
  ASSERT_NE(out.c, nullptr);
  // Compared exactly: the untouched control points must come through bit for bit. The end weight
  // is 1, so the target (0, 2) is stored as 0, 2, 1.
  EXPECT_EQ(Cps(out.c), (std::vector<double>{1, 0, 1, w, w, w, 0, 2, 1}));
  JsEvalCurv e{};
  ASSERT_EQ(JkCrvEvalGeom(out.c, out.c->kv.t1, 0, 0, &e), 0);
  EXPECT_NEAR(e.pnt.x, 0.0, 1e-15);
  EXPECT_NEAR(e.pnt.y, 2.0, 1e-15);
}

TEST_F(CrvLockEnd, BadInputAndAllocationLeaveNoCurve) {
  FtrVersion v(1900);
  Owned src{MakeSpline(3, 2, false, {0, 0, 1, 0, 2, 0, 3, 0})};
  const double target[2] = {1.5, 0};
  // Starts non-null so that the check below proves a refused call clears the output. It merely
  // aliases src.c, which src still owns.
  JsNurbCurv* out = src.c;
  EXPECT_EQ(HealCvLockEnd(src.c, 2, target, 0, &out), 1);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(HealCvLockEnd(nullptr, 0, target, 0, &out), 1);
  EXPECT_EQ(HealCvLockEnd(src.c, 0, nullptr, 0, &out), 1);
  EXPECT_EQ(out, nullptr);
  // Every allocation of the smooth move failing in turn: no curve, the
  // source unchanged.
  const std::vector<double> before = Cps(src.c);
  // The target (1.5, 0) lies behind the neighbour (2, 0), so the walk covers the move that shifts
  // several control points.
  const long failures = tttest::AllocFailureWalk([&](long n) {
    JsNurbCurv* got = nullptr;
    JkMemTestFailAt(n);
    const int st = HealCvLockEnd(src.c, 1, target, 0, &got);
    // Disarmed at once, so that the injected failure cannot reach code outside the call under
    // test.
    JkMemTestFailAt(0);
    if (st != 0) {
      EXPECT_EQ(got, nullptr);
    }
    JkCrvFree(&got);
    return st;
  });
  EXPECT_GT(failures, 1);
  EXPECT_EQ(Cps(src.c), before);
}

TEST_F(CrvLockEnd, PointOnCurveIsWithinTol) {
  Owned line{MakeSpline(1, 3, false, {0, 0, 0, 4, 0, 0})};
  JsGeomEnt ent{};
  ent.kind = JK_ENT_CURVE;
  ent.crv = line.c;
  ent.id = ent.id2 = -1;
  struct Case {
    double pt[3];
    double tol, t;
    int on;
  };
  // The point is measured against the curve point at t, with no search for a nearer one. At t =
  // 0.5 that is (2, 0, 0), so (1, 0, 0) is 1 away and fails a tolerance of 0.5 although it lies on
  // the line; at t = 0.25 it matches.
  const Case cases[] = {
      {{2, 0.5, 0}, 0.5, 0.5, 1},   // exactly tol away
      {{2, 0.75, 0}, 0.5, 0.5, 0},  // farther
      {{1, 0, 0}, 0.5, 0.5, 0},     // on the line, not at t
      {{1, 0, 0}, 1e-12, 0.25, 1},
  };
  for (const Case& c : cases) {
    int on = -1;
    EXPECT_EQ(CkVtxPtOnCv(c.pt, c.tol, &ent, c.t, &on), 0);
    EXPECT_EQ(on, c.on) << c.pt[1] << " " << c.t;
  }
  int on = -1;
  ent.crv = nullptr;
  const double p[3] = {0, 0, 0};
  EXPECT_EQ(CkVtxPtOnCv(p, 1.0, &ent, 0.0, &on), 1);
  // A failing call still writes its answer: on goes from -1 to 0.
  EXPECT_EQ(on, 0);
}
