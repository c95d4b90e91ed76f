// Stepping linear and circular patterns instance by instance, alone and
// nested in an outer pattern, and placing geometry entities.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DbLogged.h"
#include "core/JkGlobals.h"
#include "core/JkMsg.h"
#include "curve/CdCurveState.h"
#include "curve/CdXformCrv.h"
#include "curve/CdXformPtn.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"

namespace {

// Resets the outer pattern around each test.
class PtnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JgCdPtnPtnCode = 0;
    JgCdPtnPtnMat = JgIdentMat3;
    JkErrTestClear();
  }
  void TearDown() override {
    JgCdPtnPtnCode = 0;
    JgCdPtnPtnMat = JgIdentMat3;
  }
};

JsCdPtnLin Lin(int n1, int n2) {
  JsCdPtnLin p{};
  p.dir1[0] = 1;  // x, spacing 2
  p.dir2[1] = 1;  // y, spacing 5
  p.space1 = 2;
  p.space2 = 5;
  p.count1 = n1;
  p.count2 = n2;
  return p;
}

struct Inst {
  int code;
  double tx, ty, tz;
};

// Every instance CdXformPtnLin gives until it reports done (at most 100).
std::vector<Inst> StepLin(const JsCdPtnLin& p) {
  std::vector<Inst> out;
  int first = 1;
  JsMat3 m{};
  int code = -5;
  for (int guard = 0; guard < 100; ++guard) {
    const int st = CdXformPtnLin(&p, &first, &m, &code);
    if (st != 0) break;
    out.push_back({code, m.m[0][3], m.m[1][3], m.m[2][3]});
  }
  return out;
}

void ExpectInsts(const std::vector<Inst>& got, const Inst* want, size_t n) {
  ASSERT_EQ(got.size(), n);
  for (size_t i = 0; i < n; ++i) {
    EXPECT_EQ(got[i].code, want[i].code) << i;
    EXPECT_DOUBLE_EQ(got[i].tx, want[i].tx) << i;
    EXPECT_DOUBLE_EQ(got[i].ty, want[i].ty) << i;
    EXPECT_DOUBLE_EQ(got[i].tz, want[i].tz) << i;
  }
}

TEST_F(PtnTest, LinearPatternCodesAndPlaces) {
  const std::vector<Inst> got = StepLin(Lin(3, 2));
  // The unmoved place (code 0) is no instance outside a nested pattern.
  const Inst want[] = {{10000, 2, 0, 0}, {20000, 4, 0, 0}, {1, 0, 5, 0}, {10001, 2, 5, 0}, {20001, 4, 5, 0}};
  ExpectInsts(got, want, std::size(want));
}

TEST_F(PtnTest, NestedLinearPatternStartsAtTheUnmovedPlace) {
  JgCdPtnPtnCode = 7;
  JgCdPtnPtnMat = JgIdentMat3;
  JgCdPtnPtnMat.ident = 0;
  JgCdPtnPtnMat.m[2][3] = 10;  // the outer instance lifts by 10 in z
  const std::vector<Inst> got = StepLin(Lin(3, 2));
  const Inst want[] = {{7, 0, 0, 10}, {10007, 2, 0, 10}, {20007, 4, 0, 10},
                       {8, 0, 5, 10}, {10008, 2, 5, 10}, {20008, 4, 5, 10}};
  ExpectInsts(got, want, std::size(want));
}

TEST_F(PtnTest, ReversedDirectionsApplyToEveryInstance) {
  JsCdPtnLin p = Lin(2, 2);
  p.rev1 = 1;
  p.rev2 = 1;
  const std::vector<Inst> got = StepLin(p);
  const Inst want[] = {{10000, -2, 0, 0}, {1, 0, -5, 0}, {10001, -2, -5, 0}};
  ExpectInsts(got, want, std::size(want));
}

TEST_F(PtnTest, FinishedPatternStaysFinished) {
  const JsCdPtnLin p = Lin(1, 1);
  int first = 1, code = -5;
  JsMat3 m = JgIdentMat3;
  // A single place outside a nested pattern has no instance at all.
  EXPECT_EQ(CdXformPtnLin(&p, &first, &m, &code), 1);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(CdXformPtnLin(&p, &first, &m, &code), 1) << k;
  EXPECT_EQ(code, -5);
}

// Counts past the limit report error 90 with the limit; counts that could
// never be reached are refused too, leaving the outputs alone.
TEST_F(PtnTest, BadCountsAreRefused) {
  struct Case {
    int n1, n2, err90;
  };
  const Case cases[] = {{10001, 1, 1}, {1, 10001, 1}, {0, 2, 0}, {2, -1, 0}};
  for (const Case& c : cases) {
    JkErrTestClear();
    const JsCdPtnLin p = Lin(c.n1, c.n2);
    int column = 3, row = 4, first = 1, code = -5;
    JsMat3 m = JgIdentMat3;
    EXPECT_EQ(CdXformLin(&column, &row, &p, &first, &m, &code), 1) << c.n1 << " " << c.n2;
    EXPECT_EQ(DbLoggedCount(kCdPtnErrCount), c.err90) << c.n1 << " " << c.n2;
    EXPECT_EQ(code, -5);
    EXPECT_EQ(m.ident, 1);
  }
  JsCdPtnCir c{};
  c.dir[2] = 1;
  c.step = 10;
  c.count = 10001;
  int step = 0, first = 1, code = -5;
  JsMat3 m = JgIdentMat3;
  JkErrTestClear();
  EXPECT_EQ(CdXformCir(&step, &c, &first, &m, &code), 1);
  EXPECT_EQ(DbLoggedCount(kCdPtnErrCount), 1);
  c.count = 0;
  EXPECT_EQ(CdXformPtnCir(&c, &first, &m, &code), 1);
  EXPECT_EQ(code, -5);
  EXPECT_EQ(CdXformLin(nullptr, &step, nullptr, &first, &m, &code), 1);
}

TEST_F(PtnTest, CircularPatternTurnsAboutItsAxis) {
  JsCdPtnCir c{};
  c.origin[0] = 1;  // the axis through (1, 0, 0) along z
  c.dir[2] = 1;
  c.step = 90;
  c.count = 3;
  struct Case {
    int rev, nested;
    std::vector<int> codes;
    std::vector<double> x, y;  // where the point (2, 0, 0) goes
  };
  const Case cases[] = {
      {0, 0, {10000, 20000}, {1, 0}, {1, 0}},
      {1, 0, {10000, 20000}, {1, 0}, {-1, 0}},
      {0, 3, {3, 10003, 20003}, {2, 1, 0}, {0, 1, 0}},
  };
  for (const Case& k : cases) {
    JgCdPtnPtnCode = k.nested;
    c.rev = k.rev;
    int first = 1, code = 0;
    JsMat3 m{};
    std::vector<int> codes;
    std::vector<double> x, y;
    while (codes.size() < 10 && CdXformPtnCir(&c, &first, &m, &code) == 0) {
      codes.push_back(code);
      x.push_back(m.m[0][0] * 2 + m.m[0][3]);
      y.push_back(m.m[1][0] * 2 + m.m[1][3]);
    }
    EXPECT_EQ(codes, k.codes) << k.rev << " " << k.nested;
    ASSERT_EQ(x.size(), k.x.size());
    for (size_t i = 0; i < x.size(); ++i) {
      EXPECT_NEAR(x[i], k.x[i], 1e-12) << i;
      EXPECT_NEAR(y[i], k.y[i], 1e-12) << i;
    }
  }
}

TEST_F(PtnTest, CircularPatternWithoutAnAxisFails) {
  JsCdPtnCir c{};
  c.step = 30;
  c.count = 3;
  int step = 0, first = 1, code = -5;
  JsMat3 m = JgIdentMat3;
  EXPECT_EQ(CdXformCir(&step, &c, &first, &m, &code), 1);
  EXPECT_EQ(code, -5);
  EXPECT_EQ(m.ident, 1);
}

// A transform that moves by (5, 0, 0) and turns a quarter about z.
JsMat3 Turn() {
  JsMat3 m = JgIdentMat3;
  m.ident = 0;
  m.m[0][0] = 0, m.m[0][1] = -1, m.m[1][0] = 1, m.m[1][1] = 0;
  m.m[0][3] = 5;
  return m;
}

TEST(CdXformNrb, CurveSurfaceAndOtherKinds) {
  const double a[3] = {1, 0, 0}, b[3] = {2, 0, 0}, c[3] = {1, 0, 1}, d[3] = {2, 0, 1};
  JsNurbCurv* l1 = nullptr;
  JsNurbCurv* l2 = nullptr;
  ASSERT_EQ(MakeLine(a, b, 3, &l1), 0);
  ASSERT_EQ(MakeLine(c, d, 3, &l2), 0);
  JsNurbSurf* s = nullptr;
  ASSERT_EQ(JkCv2CvMkRule(1e-6, l1, l2, &s), 0);
  const JsMat3 m = Turn();

  JsGeomEnt e{};
  e.kind = 1;
  e.crv = l1;
  ASSERT_EQ(CdXformNrb(&m, &e), 0);
  EXPECT_NEAR(l1->cps[0], 5.0, 1e-12);
  EXPECT_NEAR(l1->cps[1], 1.0, 1e-12);

  const double s0[3] = {s->cps[0], s->cps[1], s->cps[2]};
  JsGeomEnt f{};
  f.kind = 2;
  f.srf = s;
  ASSERT_EQ(CdXformNrb(&m, &f), 0);
  EXPECT_NEAR(s->cps[0], 5 - s0[1], 1e-12);
  EXPECT_NEAR(s->cps[1], s0[0], 1e-12);
  EXPECT_NEAR(s->cps[2], s0[2], 1e-12);

  // A point entity and an identity-flagged transform leave everything.
  JsGeomEnt p{};
  p.kind = 3;
  p.crv = l2;
  EXPECT_EQ(CdXformNrb(&m, &p), 0);
  e.crv = l2;
  EXPECT_EQ(CdXformNrb(&JgIdentMat3, &e), 0);
  EXPECT_EQ(l2->cps[0], 1.0);
  EXPECT_EQ(l2->cps[1], 0.0);

  JsGeomEnt empty{};
  empty.kind = 2;
  EXPECT_EQ(CdXformNrb(&m, &empty), 1);
  EXPECT_EQ(CdXformNrb(nullptr, &e), 1);
  JkSrfFree(&s);
  JkCrvFree(&l1);
  JkCrvFree(&l2);
}

// A record flagged identity leaves arcs, circles and curves bit for bit,
// whatever its entries hold.
TEST(CdXformCrvIdent, FlaggedIdentityChangesNothing) {
  JsMat3 m = Turn();
  m.ident = 1;
  double arc[5] = {2, 0.1, 7.0, 1, 1};  // an end past a full turn a rebuild would fold
  const double arc0[5] = {2, 0.1, 7.0, 1, 1};
  EXPECT_EQ(CdXformArc2(&m, arc), 0);
  EXPECT_EQ(CdXformArc21(&m, arc), 0);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(arc[k], arc0[k]) << k;
  double cir[3] = {1, 1, 0.1 + 0.2};
  EXPECT_EQ(CdXformCir2(&m, cir), 0);
  EXPECT_EQ(cir[2], 0.1 + 0.2);
  const double a[3] = {1, 0, 0}, b[3] = {2, 0, 0};
  JsNurbCurv* l = nullptr;
  ASSERT_EQ(MakeLine(a, b, 3, &l), 0);
  EXPECT_EQ(CdXformNcurv(&m, l), 0);
  EXPECT_EQ(l->cps[0], 1.0);
  EXPECT_EQ(l->cps[1], 0.0);
  JkCrvFree(&l);
}

}  // namespace
