// Knots, validity and edits: JkNrbModGeom (knot insertion, degree elevation,
// knot removal, extension by length), JkKnotValid, JkKntRepair, ReparmCurve01, CrvChkValid,
// SrfChkValid, ChkDegenCv, JkCrvRvrsDir, JkCrvOwriteCpt, JkCrvRplcIthCp, Convert2Dto3D,
// Convert3Dto2D, Cnvrt3dTo2d_IP, SetCvClosureFlg, BaseCrvIsClosed,
// FindKnotSpan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BadRecords.h"
#include "GeomTestUtil.h"
#include "core/JkMem.h"
#include "geom/GeomKnots.h"
#include "geom/GeomLength.h"

using namespace geomtest;

TEST(GeomKnots, JkNrbModGeomKnotInsertionLeavesTheCurveUnchanged) {
  OwnedCrv cubic = Cubic3();
  JsNurbCurv* circ = Circle3(3.0);
  for (const JsNurbCurv* src : {static_cast<const JsNurbCurv*>(&cubic.c), static_cast<const JsNurbCurv*>(circ)}) {
    JsNurbCurv* c = JkCrvCpy(src);
    ASSERT_NE(c, nullptr);
    double span = c->kv.t1 - c->kv.t0;
    // (Not at 0.5: the circle's knot there is already of the degree's
    // multiplicity, which an insertion may not exceed.)
    const double ins[][2] = {{c->kv.t0 + 0.123 * span, 1}, {c->kv.t0 + 0.77 * span, 2}, {c->kv.t0 + 0.45 * span, 1}};
    int n0 = c->ncp;
    for (auto& r : ins) ASSERT_EQ(JkNrbModGeom(c, 1, r), 0);
    EXPECT_EQ(c->ncp, n0 + 4);
    EXPECT_EQ(c->kv.nknots, c->ncp + c->kv.degree + 1);
    EXPECT_LT(MaxDev(src, c), 1e-12);
    JkCrvFree(c);
  }
  JkCrvFree(circ);
}

TEST(GeomKnots, JkNrbModGeomDegreeElevationLeavesTheCurveUnchanged) {
  OwnedCrv cubic = Cubic3();
  OwnedCrv rat = Rational2();
  JsNurbCurv* circ = Circle3(3.0);
  for (const JsNurbCurv* src : {static_cast<const JsNurbCurv*>(&cubic.c), static_cast<const JsNurbCurv*>(&rat.c),
                                static_cast<const JsNurbCurv*>(circ)}) {
    JsNurbCurv* c = JkCrvCpy(src);
    const double by[1] = {2};
    ASSERT_EQ(JkNrbModGeom(c, 2, by), 0);
    EXPECT_EQ(c->kv.degree, src->kv.degree + 2);
    EXPECT_EQ(c->kv.nknots, c->ncp + c->kv.degree + 1);
    EXPECT_EQ(JkKnotValid(c), 1);
    EXPECT_LT(MaxDev(src, c), 1e-11);
    JkCrvFree(c);
  }
  JkCrvFree(circ);
}

TEST(GeomKnots, JkNrbModGeomRemovesAnInsertedKnotAndRefusesANeededOne) {
  OwnedCrv cubic = Cubic3();
  JsNurbCurv* c = JkCrvCpy(&cubic.c);
  const double ins[2] = {0.8, 1};
  ASSERT_EQ(JkNrbModGeom(c, 1, ins), 0);
  const double rem[3] = {0.8, 1, 1e-12};
  ASSERT_EQ(JkNrbModGeom(c, 3, rem), 0);
  EXPECT_EQ(c->ncp, cubic.c.ncp);
  EXPECT_LT(MaxDev(&cubic.c, c), 1e-12);
  // The knot 0.3 carries the wiggle: removing it would move the curve.
  const double need[3] = {0.3, 1, 1e-9};
  EXPECT_EQ(JkNrbModGeom(c, 3, need), 1);
  EXPECT_LT(MaxDev(&cubic.c, c), 1e-12);
  JkCrvFree(c);
}

namespace {
int Count(const JsNurbCurv* c, double k) {
  return static_cast<int>(std::count(c->kv.knots, c->kv.knots + c->kv.nknots, k));
}
}  // namespace

// A knot a hair from an existing one is that knot once more: two knots 1e-13
// apart would be a vector the layer's own checks refuse.
TEST(GeomKnots, JkNrbModGeomSnapsAKnotBesideAnExistingOne) {
  OwnedCrv cubic = Cubic3();
  JsNurbCurv* c = JkCrvCpy(&cubic.c);
  const double rec[2] = {0.3 + 1e-13, 1};
  ASSERT_EQ(JkNrbModGeom(c, 1, rec), 0);
  EXPECT_EQ(c->ncp, cubic.c.ncp + 1);
  EXPECT_EQ(Count(c, 0.3), 2);
  EXPECT_EQ(JkKnotValid(c), 1);
  EXPECT_EQ(JkCrvValid(c), 1);
  EXPECT_LT(MaxDev(&cubic.c, c), 1e-12);
  JkCrvFree(c);
}

// Inside the domain a knot reaches at most the degree: one more copy would
// let the curve break there, which no caller asks for and the knot check
// refuses. The refused edit leaves the curve as it was.
TEST(GeomKnots, JkNrbModGeomRefusesAnInteriorKnotAboveTheDegree) {
  OwnedCrv cubic = Cubic3();  // 0.5 is a double knot
  JsNurbCurv* c = JkCrvCpy(&cubic.c);
  const struct {
    double t, times;
    int status;
  } cases[] = {{0.7, 4, 1}, {0.5, 2, 1}, {0.5 + 1e-14, 2, 1}, {0.5, 1, 0}, {0.7, 3, 0}};
  int ncp = c->ncp;
  for (const auto& k : cases) {
    const double rec[2] = {k.t, k.times};
    JkErrTestClear();
    EXPECT_EQ(JkNrbModGeom(c, 1, rec), k.status) << k.t << " x" << k.times;
    if (k.status) {
      EXPECT_EQ(LastAlert(), 18);  // a count out of range
      EXPECT_EQ(c->ncp, ncp);
    } else {
      ncp += static_cast<int>(k.times);
    }
    EXPECT_EQ(JkKnotValid(c), 1);
    EXPECT_LT(MaxDev(&cubic.c, c), 1e-12);
  }
  EXPECT_EQ(Count(c, 0.5), 3);
  EXPECT_EQ(Count(c, 0.7), 3);
  JkCrvFree(c);
}

// A periodic cubic (uniform knots beyond the domain, the first three control
// points repeated at the end): its domain ends at a single knot, and an edit
// there must insert from the last span of the domain, whose control points
// exist.
TEST(GeomKnots, JkNrbModGeomEditsAnUnclampedCurveAtTheEndOfItsDomain) {
  OwnedCrv per(3, {-3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7}, {0, 0, 0, 2, 0, 1, 3, 2, 0, 1, 3, 1, 0, 0, 0, 2, 0, 1, 3, 2, 0},
               3);
  per.c.kv.closed = 1;
  ASSERT_EQ(JkCrvValid(&per.c), 1);
  JsNurbCurv* a = JkCrvCpy(&per.c);
  const double end[2] = {per.c.kv.t1, 1};
  ASSERT_EQ(JkNrbModGeom(a, 1, end), 0);
  EXPECT_EQ(a->ncp, per.c.ncp + 1);
  EXPECT_LT(MaxDev(&per.c, a), 1e-12);
  JkCrvFree(a);
  JsNurbCurv* b = JkCrvCpy(&per.c);
  const double by[1] = {1};
  ASSERT_EQ(JkNrbModGeom(b, 2, by), 0);
  EXPECT_EQ(b->kv.degree, 4);
  EXPECT_EQ(JkKnotValid(b), 1);
  EXPECT_LT(MaxDev(&per.c, b), 1e-12);
  JkCrvFree(b);
}

// Elevation of a curve that breaks at an interior knot (multiplicity degree +
// 1, which the record check lets through) keeps the break and both pieces.
TEST(GeomKnots, JkNrbModGeomElevationKeepsABreak) {
  OwnedCrv broken(2, {0, 0, 0, 0.4, 0.4, 0.4, 1, 1, 1}, {0, 0, 1, 1, 2, 0, 3, 3, 4, 1, 5, 0}, 2);
  JsNurbCurv* c = JkCrvCpy(&broken.c);
  const double by[1] = {2};
  ASSERT_EQ(JkNrbModGeom(c, 2, by), 0);
  EXPECT_EQ(c->kv.degree, 4);
  EXPECT_EQ(Count(c, 0.4), 5);
  EXPECT_EQ(c->ncp, 10);
  for (double t : {0.1, 0.3, 0.5, 0.9}) EXPECT_LT(Dist(Pt(c, t), Pt(&broken.c, t)), 1e-13) << t;
  JsEvalCurv below{}, above{};
  ASSERT_EQ(JkCrvEvalGeom(c, 0.4, 0, 0, &below), 0);
  ASSERT_EQ(JkCrvEvalGeom(c, 0.4, 0, 1, &above), 0);
  EXPECT_LT(Dist(below.pnt, JsPoint{2, 0, 0}), 1e-14);
  EXPECT_LT(Dist(above.pnt, JsPoint{3, 3, 0}), 1e-14);
  JkCrvFree(c);
}

TEST(GeomKnots, JkCrvRvrsDirReversesOverTheSameInterval) {
  OwnedCrv cubic = Cubic3();
  JsNurbCurv* c = JkCrvCpy(&cubic.c);
  ASSERT_EQ(JkCrvRvrsDir(c), 0);
  EXPECT_EQ(c->kv.t0, cubic.c.kv.t0);
  for (int i = 0; i <= 50; ++i) {
    double t = i / 50.0;
    EXPECT_LT(Dist(Pt(c, t), Pt(&cubic.c, 1.0 - t)), 1e-14);
  }
  // A borrowed record is copied, not written through.
  OwnedCrv shared = Cubic3();
  ASSERT_EQ(JkCrvRvrsDir(&shared.c), 0);
  EXPECT_EQ(shared.cps[0], 0.0);
  EXPECT_EQ(shared.c.flags, 0);
  JkCrvPurge(&shared.c);
  JkCrvFree(c);
}

TEST(GeomKnots, JkKnotValidAndJkKntRepairMergeCloseKnots) {
  OwnedCrv cubic = Cubic3();
  EXPECT_EQ(JkKnotValid(&cubic.c), 1);
  OwnedCrv close = Cubic3();
  close.knots[5] = 0.3 + 1e-12;  // 0.3 and 0.3 + 1e-12 are two knots too close
  close.knots[6] = 0.5;
  EXPECT_EQ(JkKnotValid(&close.c), 0);
  EXPECT_EQ(JkCrvValid(&close.c), 0);
  JsNurbCurv* c = JkCrvCpy(&close.c);
  ASSERT_EQ(JkKntRepair(c), 0);
  EXPECT_EQ(JkKnotValid(c), 1);
  JkCrvFree(c);
  // Scaling the range separates them: the repair path of the checks.
  JsNurbCurv* d = JkCrvCpy(&close.c);
  ASSERT_EQ(ReparmCurve01(d, 0.0, 1e4), 0);
  EXPECT_EQ(JkKnotValid(d), 1);
  EXPECT_DOUBLE_EQ(d->kv.t1, 1e4);
  EXPECT_LT(Dist(Pt(d, 5e3), Pt(&close.c, 0.5)), 1e-12);
  JkCrvFree(d);
}

// An interval reaching beyond the knots is one of the faults the repair
// mends: it is logged as found and the interval is brought back into the
// knot domain; any other fault is refused.
TEST(GeomKnots, JkKntRepairMendsAnIntervalBeyondTheKnots) {
  OwnedCrv cubic = Cubic3();
  JsNurbCurv* c = JkCrvCpy(&cubic.c);
  ASSERT_NE(c, nullptr);
  c->kv.t1 = 1.5;
  JkErrTestClear();
  ASSERT_EQ(JkKntRepair(c), 0);
  EXPECT_EQ(LastAlert(), badrec::kInterval);
  EXPECT_EQ(c->kv.t0, 0.0);
  EXPECT_EQ(c->kv.t1, 1.0);
  EXPECT_EQ(JkCrvValid(c), 1);
  JkCrvFree(c);
  OwnedCrv bad = Cubic3();
  bad.knots[4] = 0.6;  // decreasing: knot 5 is 0.5
  JkErrTestClear();
  EXPECT_EQ(JkKntRepair(&bad.c), 1);
  EXPECT_EQ(LastAlert(), badrec::kKnotDecr);
}

TEST(GeomKnots, CrvChkValidAnswersItsCodes) {
  struct Case {
    const char* what;
    void (*spoil)(JsNurbCurv*);
    int code;
  };
  const Case cases[] = {
      {"valid", [](JsNurbCurv*) {}, 0},
      {"no knot array", [](JsNurbCurv* c) { c->kv.knots = nullptr; }, 10},
      {"control points apart",
       [](JsNurbCurv* c) {
         c->cps += 0;
         c->flags = 0;
         c->kv.knots = c->kv.knots;
       },
       13},
      {"knot count",
       [](JsNurbCurv* c) {
         c->kv.nknots -= 1;
         c->flags |= JK_NRB_SPLIT;
       },
       12},
      {"decreasing",
       [](JsNurbCurv* c) {
         c->kv.knots[5] = 0.1;
         c->flags |= JK_NRB_SPLIT;
       },
       11},
      {"closure",
       [](JsNurbCurv* c) {
         c->kv.closed = 1;
         c->flags |= JK_NRB_SPLIT;
       },
       16},
      {"weight",
       [](JsNurbCurv* c) {
         c->flags |= JK_NRB_SPLIT;
         c->cps[0] = NAN;
       },
       17},
  };
  for (const Case& k : cases) {
    OwnedCrv c = Cubic3();
    if (k.code != 13) c.c.flags |= JK_NRB_SPLIT;  // the test records hold two vectors
    k.spoil(&c.c);
    int code = -1, stored = -1;
    ASSERT_EQ(CrvChkValid(&c.c, nullptr, nullptr, &code, &stored), 0) << k.what;
    EXPECT_EQ(code, k.code) << k.what;
    if (k.code == 16) {
      EXPECT_EQ(stored, 1);
    }
  }
  // A record made here is one block: code 0 without the split flag.
  OwnedCrv src = Cubic3();
  JsNurbCurv* own = JkCrvCpy(&src.c);
  int code = -1;
  ASSERT_EQ(CrvChkValid(own, nullptr, nullptr, &code, nullptr), 0);
  EXPECT_EQ(code, 0);
  JkCrvFree(own);
}

TEST(GeomKnots, SrfChkValidCorrectsThePlanarityFlag) {
  JsNurbSurf* cyl = Cylinder(1.0, 2.0);
  int code = -1, stored = -1, expected = -1;
  cyl->planar = 1;
  ASSERT_EQ(SrfChkValid(cyl, 1e-6, &code, &stored, &expected), 0);
  EXPECT_EQ(code, 14);
  EXPECT_EQ(stored, 1);
  EXPECT_EQ(expected, 0);
  EXPECT_EQ(cyl->planar, 0);
  ASSERT_EQ(SrfChkValid(cyl, 1e-6, &code, &stored, &expected), 0);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(JkSrfValid(cyl), 1);
  JkSrfFree(cyl);
}

TEST(GeomKnots, ChkDegenCvFindsCollapsedCurves) {
  OwnedCrv pt(1, {0, 0, 1, 1}, {1, 1, 1, 1 + 1e-9, 1, 1}, 3);
  EXPECT_EQ(ChkDegenCv(&pt.c, 1e-6), 1);
  OwnedCrv cubic = Cubic3();
  EXPECT_EQ(ChkDegenCv(&cubic.c, 1e-6), 0);
  EXPECT_EQ(ChkDegenCv(nullptr, 1e-6), -1);
}

TEST(GeomKnots, DimensionChangesKeepTheCurve) {
  OwnedCrv rat = Rational2();
  JsNurbCurv c3{};
  ASSERT_EQ(Convert2Dto3D(&rat.c, &c3), 0);
  EXPECT_EQ(c3.stride, 4);
  JsNurbCurv c2{};
  ASSERT_EQ(Convert3Dto2D(&c3, &c2), 0);
  EXPECT_LT(MaxDev(&rat.c, &c2), 1e-14);
  ASSERT_EQ(Cnvrt3dTo2d_IP(&c3), 0);
  EXPECT_EQ(c3.stride, 3);
  EXPECT_LT(MaxDev(&rat.c, &c3), 1e-14);
  JkCrvPurge(&c3);
  JkCrvPurge(&c2);
}

TEST(GeomKnots, JkCrvOwriteCptMovesTheEndAndSetCvClosureFlgClosesIt) {
  OwnedCrv src(2, {0, 0, 0, 1, 1, 1}, {0, 0, 1, 1, 0.001, 0}, 2);
  JsNurbCurv* c = JkCrvCpy(&src.c);
  JsPoint start{0, 0, 0};
  ASSERT_EQ(JkCrvOwriteCpt(c, 1, &start), 0);
  JsPoint e{};
  ASSERT_EQ(JkCrvEvalEndPnt(c, 1, &e), 0);
  EXPECT_EQ(e.x, 0.0);
  ASSERT_EQ(SetCvClosureFlg(c, nullptr), 0);
  EXPECT_EQ(c->kv.closed, 1);
  JkCrvFree(c);
  OwnedCrv cubic = Cubic3();
  EXPECT_EQ(FindKnotSpan(&cubic.c, 0.3, 0), 3);
  EXPECT_EQ(FindKnotSpan(&cubic.c, 0.3, 1), 4);
  EXPECT_EQ(FindKnotSpan(&cubic.c, 2.0, 1), -1);
}

// One inner control point of a rational quadratic moves, its weight kept:
// the stored (weighted) coordinates are the point times the weight, the
// other points stay and the box follows; an index past the points or a
// negative one fails with the curve as it was.
TEST(GeomKnots, JkCrvRplcIthCpMovesOnePointKeepingItsWeight) {
  JsNurbCurv* c = Circle3(2.0);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->rational, 1);
  const int st = c->stride;
  const std::vector<double> before(c->cps, c->cps + static_cast<size_t>(c->ncp) * st);
  const double w = c->cps[st + 3];
  const JsPoint p{5, 6, 7};
  ASSERT_EQ(JkCrvRplcIthCp(c, 1, &p), 0);
  EXPECT_EQ(c->cps[st + 0], 5 * w);
  EXPECT_EQ(c->cps[st + 1], 6 * w);
  EXPECT_EQ(c->cps[st + 2], 7 * w);
  EXPECT_EQ(c->cps[st + 3], w);
  for (int i = 0; i < c->ncp; ++i) {
    if (i == 1) continue;
    for (int k = 0; k < st; ++k)
      EXPECT_EQ(c->cps[static_cast<size_t>(i) * st + k], before[static_cast<size_t>(i) * st + k]) << i;
  }
  const std::vector<double> after(c->cps, c->cps + static_cast<size_t>(c->ncp) * st);
  for (int bad : {-1, c->ncp}) {
    EXPECT_EQ(JkCrvRplcIthCp(c, bad, &p), 1) << bad;
    EXPECT_EQ(std::vector<double>(c->cps, c->cps + static_cast<size_t>(c->ncp) * st), after) << bad;
  }
  JkCrvFree(c);
  // A 2D line takes x and y of the point, and its box follows.
  OwnedCrv src(1, {0, 0, 1, 1}, {0, 0, 1, 0}, 2);
  JsNurbCurv* line = JkCrvCpy(&src.c);
  ASSERT_EQ(JkCrvRplcIthCp(line, 1, &p), 0);
  EXPECT_EQ(line->cps[2], 5.0);
  EXPECT_EQ(line->cps[3], 6.0);
  EXPECT_EQ(line->box[1], 5.0);
  EXPECT_EQ(line->box[3], 6.0);
  JkCrvFree(line);
}

TEST(GeomKnots, BaseCrvIsClosedSetsTheFlagFromTheEndGapAtTheTolerance) {
  // A 2D curve from (0, 0) by (1, 1) to (0.5, 0): its ends lie 0.5 apart
  // (exactly, in binary).
  OwnedCrv gap(2, {0, 0, 0, 1, 1, 1}, {0, 0, 1, 1, 0.5, 0}, 2);
  OwnedCrv cubic = Cubic3();
  JsNurbCurv* circ = Circle3(3.0);
  struct Case {
    JsNurbCurv* crv;
    double tol;
    int startFlag;
    int answer;  // also the flag afterwards
  };
  const Case cases[] = {
      {&gap.c, 0.5001, 0, 1}, {&gap.c, 0.4999, 1, 0}, {&gap.c, 0.5, 0, 1}, {circ, 1e-9, 0, 1}, {&cubic.c, 1e-3, 1, 0},
  };
  for (const Case& c : cases) {
    c.crv->kv.closed = c.startFlag;
    EXPECT_EQ(BaseCrvIsClosed(c.crv, c.tol), c.answer) << c.tol;
    EXPECT_EQ(c.crv->kv.closed, c.answer) << c.tol;
  }
  // A tolerance that is no number of at least 0, or no curve: -1, the flag kept.
  for (double bad : {-1.0, std::nan("")}) {
    gap.c.kv.closed = 7;
    EXPECT_EQ(BaseCrvIsClosed(&gap.c, bad), -1);
    EXPECT_EQ(gap.c.kv.closed, 7);
  }
  EXPECT_EQ(BaseCrvIsClosed(nullptr, 1e-3), -1);
  JkCrvFree(circ);
}

namespace {

// Curve extension (mode 6): a line, a 2D line, a circular arc and a cubic
// grown at one end or both; the stretch added has the asked length, the
// old points keep their parameters, and a line stays straight, an arc on
// its circle.
TEST(GeomKnots, JkNrbModGeomExtendsByLengthAtTheNamedEnds) {
  const JsPoint o{0, 0, 0}, e{3, 4, 0};
  JsArc3Form arc = ArcForm({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 2.0, 0.0, M_PI / 2);
  struct Case {
    const char* name;
    int which;  // 0 line, 1 2D line, 2 arc, 3 cubic
    double start, end;
    int named;
  } cases[] = {
      {"line end", 0, 0.0, 0.5, 1},   {"line start", 0, 0.25, 0.0, 0}, {"2D line both", 1, 1.0, 2.0, 2},
      {"arc end", 2, 0.0, 0.5, 1},    {"arc start", 2, 0.75, 0.0, 0},  {"cubic end", 3, 0.0, 0.3, 1},
      {"cubic both", 3, 0.2, 0.4, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    JsNurbCurv* src = nullptr;
    OwnedCrv cubic = Cubic3();
    int st = 0;
    if (k.which <= 1) st = MakeLine(&o, &e, k.which == 0 ? 3 : 2, &src);
    if (k.which == 2) st = JkNrbMkCrv(21, 3, &arc, 0.0, &src);
    if (k.which == 3) src = JkCrvCpy(&cubic.c);
    ASSERT_EQ(st, 0);
    ASSERT_NE(src, nullptr);
    JsNurbCurv* c = JkCrvCpy(src);
    const double rec[5] = {k.start, k.end, 4.0, static_cast<double>(k.named), 1e-10};
    ASSERT_EQ(JkNrbModGeom(c, 6, rec), 0);
    EXPECT_EQ(c->kv.closed, 0);
    for (int i = 0; i <= 10; ++i) {
      const double t = src->kv.t0 + (src->kv.t1 - src->kv.t0) * i / 10.0;
      EXPECT_LT(Dist(Pt(c, t), Pt(src, t)), 1e-12) << t;
    }
    double len = 0.0;
    if (k.end > 0.0) {
      ASSERT_EQ(JkCrvArcLen(c, src->kv.t1, c->kv.t1, &len), 0);
      EXPECT_NEAR(len, k.end, 1e-9);
    } else {
      EXPECT_EQ(c->kv.t1, src->kv.t1);
    }
    if (k.start > 0.0) {
      ASSERT_EQ(JkCrvArcLen(c, c->kv.t0, src->kv.t0, &len), 0);
      EXPECT_NEAR(len, k.start, 1e-9);
    } else {
      EXPECT_EQ(c->kv.t0, src->kv.t0);
    }
    const JsPoint s = Pt(c, c->kv.t0), f = Pt(c, c->kv.t1);
    if (k.which <= 1) {
      // On the line through o and e (normal (4, -3)).
      EXPECT_NEAR(4 * s.x - 3 * s.y, 0.0, 1e-12);
      EXPECT_NEAR(4 * f.x - 3 * f.y, 0.0, 1e-12);
      EXPECT_NEAR(Dist(s, f), 5.0 + k.start + k.end, 1e-9);
    }
    if (k.which == 2) {
      EXPECT_NEAR(std::hypot(f.x, f.y), 2.0, 1e-12);
      EXPECT_NEAR(std::hypot(s.x, s.y), 2.0, 1e-12);
      EXPECT_NEAR(std::atan2(f.y, f.x), M_PI / 2 + k.end / 2.0, 1e-9);
      EXPECT_NEAR(std::atan2(s.y, s.x), -k.start / 2.0, 1e-9);
    }
    JkCrvFree(c);
    JkCrvFree(src);
  }
}

// A wrong method, a length at an end not named, a negative length or a
// non-finite entry: 1, the curve unchanged.
TEST(GeomKnots, JkNrbModGeomRefusesABadExtensionRecord) {
  const JsPoint o{0, 0, 0}, e{1, 0, 0};
  const double bad[][5] = {{0, 1, 3.0, 1, 1e-9},  {1, 1, 4.0, 1, 1e-9}, {0, 1, 4.0, 0, 1e-9},
                           {0, -1, 4.0, 1, 1e-9}, {0, 1, 4.0, 3, 1e-9}, {0, NAN, 4.0, 1, 1e-9}};
  for (const auto& r : bad) {
    JsNurbCurv* c = nullptr;
    ASSERT_EQ(MakeLine(&o, &e, 3, &c), 0);
    EXPECT_EQ(JkNrbModGeom(c, 6, r), 1) << r[0] << " " << r[1] << " " << r[2] << " " << r[3];
    EXPECT_EQ(c->kv.t1, 1.0);
    EXPECT_EQ(Pt(c, c->kv.t1).x, 1.0);
    JkCrvFree(c);
  }
  JkErrTestClear();
}

}  // namespace
