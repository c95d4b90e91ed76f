// The surface orientation of a surface finish symbol: the angle from a
// curve's tangent and model normal or from a normal, what is no point or
// has no host geometry, and the model normals of an edge and of a face.
#include <gtest/gtest.h>

#include <cmath>

#include "geom/GeomMake.h"
#include "access/CdTarg.h"
#include "annotobj/PickedDimFixture.h"
#include "dimcalc/DmPickTran.h"
#include "curve/Pnt3Fixture.h"
#include "part/EdgeQueryFixture.h"
#include "part/CdFace.h"
#include "tablesym/CdSymOri.h"

namespace {

TEST(SymOriAngle, FromTheTangentAndTheModelNormal) {
  struct Case {
    double t[2], m[3], degrees;
  } cases[] = {
      {{1, 0}, {0, 1, 0}, 0.0},     // the model normal up
      {{1, 0}, {0, -1, 0}, 180.0},  // down
      {{1, 0}, {0, 0, 0}, 0.0},     // a sheet curve: no model normal
      {{0, 1}, {1, 0, 0}, 270.0},   // vertical, the normal along +x
      {{0, 1}, {-1, 0, 0}, 90.0},   // along -x
  };
  for (const Case& c : cases) {
    double a = -1;
    ASSERT_EQ(CdSymSrfOriFromTangent(c.t, c.m, &a), 0);
    EXPECT_NEAR(a, c.degrees, 1e-12) << c.t[0] << " " << c.m[0] << " " << c.m[1];
  }
}

TEST(SymOriAngle, FromTheNormal) {
  struct Case {
    double n[2], degrees;
  } cases[] = {{{1, 1}, 315.0},  {{-1, 1}, 45.0}, {{1, -1}, 225.0},
               {{0, -1}, 180.0}, {{0, 1}, 0.0},   {{1e-13, -0.0}, 0.0}};
  for (const Case& c : cases) {
    double a = -1;
    ASSERT_EQ(CdSymSrfOriFromNormal(c.n, &a), 0);
    EXPECT_NEAR(a, c.degrees, 1e-12) << c.n[0] << " " << c.n[1];
  }
}

class SymOriTest : public EdgeQueryTest {
 protected:
  void SetUp() override {
    EdgeQueryTest::SetUp();
    savedBin0 = doc->bins[0];  // the slot keeps its own bin: the document frees it
    doc->bins[0] = bin;
  }
  void TearDown() override {
    doc->bins[0] = savedBin0;
    EdgeQueryTest::TearDown();
  }
  JsObjBin* savedBin0 = nullptr;
  // A plane over [0, 10] x [0, 10] whose parameter axes are x and y.
  int PlaneSurface(const double x[3], const double y[3]) {
    JsPlaneDef d{};
    d.width = 10.0;
    d.height = 10.0;
    d.frame = JgIdentMat3;
    d.frame.ident = 0;
    for (int r = 0; r < 3; ++r) {
      d.frame.m[r][0] = x[r];
      d.frame.m[r][1] = y[r];
      d.frame.m[r][2] = x[(r + 1) % 3] * y[(r + 2) % 3] - x[(r + 2) % 3] * y[(r + 1) % 3];
    }
    JsNurbSurf* s = nullptr;
    EXPECT_EQ(JkNrbMkSrf(0, &d, &s), 0);
    int idx = -1;
    EXPECT_EQ(CdNsurfCreate(s, &idx), 0);
    JkSrfFree(&s);
    return idx;
  }
  // An edge between faces on the two surfaces, its coedges on (1, 2) to
  // (4, 2) of each.
  int EdgeOf(int s0, int s1) {
    int p[2];
    for (int k = 0; k < 2; ++k) {
      const int f = Face(k == 0 ? s0 : s1, 7 + k, 30 + k);
      p[k] = Coedge(Loop(f), 1, 2, 4, 2, k == 0 ? 1 : -1);
    }
    return Edge({p[0], p[1]}, 0, 0.0, 1.0, Vertex(1, 2, 0), Vertex(4, 2, 0));
  }
};

TEST_F(SymOriTest, AnEdgeTakesTheMeanOfItsFacesNormals) {
  const double ex[3] = {1, 0, 0}, ey[3] = {0, 1, 0}, ez[3] = {0, 0, 1}, my[3] = {0, -1, 0};
  JsObjHandle e{EdgeOf(PlaneSurface(ex, ey), PlaneSurface(ey, ez)), nullptr, 0};
  double n[3] = {};
  ASSERT_EQ(CdSymEdgeNormal(&e, 0.5, n), 0);
  EXPECT_NEAR(n[0], 0.7071067811865475, 1e-12);
  EXPECT_NEAR(n[1], 0.0, 1e-12);
  EXPECT_NEAR(n[2], 0.7071067811865475, 1e-12);
  // Normals that cancel: the first face's.
  JsObjHandle c{EdgeOf(PlaneSurface(ex, ey), PlaneSurface(ex, my)), nullptr, 0};
  ASSERT_EQ(CdSymEdgeNormal(&c, 0.5, n), 0);
  EXPECT_NEAR(n[2], 1.0, 1e-12);
  // Not an edge: 1, the normal zero.
  JsObjHandle f{Face(PlaneSurface(ex, ey)), nullptr, 0};
  EXPECT_EQ(CdSymEdgeNormal(&f, 0.5, n), 1);
  EXPECT_EQ(n[2], 0.0);
}

TEST_F(SymOriTest, AFaceTakesItsNormalUnderThePoint) {
  const double ex[3] = {1, 0, 0}, ey[3] = {0, 1, 0}, my[3] = {0, -1, 0};
  JsObjHandle up{Face(PlaneSurface(ex, ey)), nullptr, 0};
  const double p[3] = {2, 3, 0};
  double n[3] = {};
  ASSERT_EQ(CdSymFaceNormal(&up, p, n), 0);
  EXPECT_NEAR(n[2], 1.0, 1e-12);
  JsObjHandle down{Face(PlaneSurface(ex, my)), nullptr, 0};
  const double q[3] = {2, -3, 0};
  ASSERT_EQ(CdSymFaceNormal(&down, q, n), 0);
  EXPECT_NEAR(n[2], -1.0, 1e-12);
}

TEST_F(SymOriTest, WhatIsNoPointOrHasNoHostStandsAtZero) {
  const double ex[3] = {1, 0, 0}, ey[3] = {0, 1, 0};
  const int face = Face(PlaneSurface(ex, ey));
  const int32_t word = 0;
  const int point = Add(kCdClsPnt3, 0, &word, sizeof word);  // no entity
  for (int obj : {face, point, -1}) {
    double a = -7;
    EXPECT_EQ(CdSymSrfOriAutoCalc(obj, &a), 0) << obj;
    EXPECT_EQ(a, 0.0);
    EXPECT_EQ(doc->activeBin, bin);
  }
}

}  // namespace

namespace {

class SymOriCurveTest : public pnt3_test::Pnt3Test {
 protected:
  void SetUp() override {
    Pnt3Test::SetUp();
    savedBin0 = doc->bins[0];  // the slots keep their own bins: the document frees them
    savedTarg = doc->bins[kCdTargSlot];
    doc->bins[0] = bin;
    PartTarget(&targ);
  }
  void TearDown() override {
    JgTargObj = nullptr;
    doc->bins[0] = savedBin0;
    doc->bins[kCdTargSlot] = savedTarg;
    Pnt3Test::TearDown();
  }
  JsObjBin* savedBin0 = nullptr;
  JsObjBin* savedTarg = nullptr;
  // A line curve object from a to b.
  int Line(const double a[3], const double b[3]) {
    JsNurbCurv* c = nullptr;
    EXPECT_EQ(MakeLine(a, b, 3, &c), 0);
    int idx = -1;
    EXPECT_EQ(CdNcurvCreate(c, nullptr, &idx), 0);
    JkCrvFree(&c);
    return idx;
  }
  // A point at parameter par of the curve.
  int On(int curve, float par) {
    JsCdPnt3 d = Data(kCdPnt3CrvPar8);
    d.par[0] = par;
    d.pickKind = 0;
    d.flags = 0;
    const int32_t label[3] = {-1, curve, 0};
    d.label = label;
    return Make(d).idx;
  }
  JsTargObj targ{};
};

TEST_F(SymOriCurveTest, APointOnACurveWithoutAModelNormal) {
  struct Case {
    double b[3], degrees;
  } cases[] = {{{10, 0, 0}, 0.0}, {{0, 10, 0}, 90.0}, {{-10, 0, 0}, 180.0}, {{0, -10, 0}, 270.0}};
  const double a[3] = {0, 0, 0};
  for (const Case& c : cases) {
    const int curve = Line(a, c.b);
    const int point = On(curve, 0.4f);
    double angle = -1;
    ASSERT_EQ(CdSymSrfOriAutoCalc(point, &angle), 0);
    EXPECT_NEAR(angle, c.degrees, 1e-9) << c.b[0] << " " << c.b[1];
    EXPECT_EQ(doc->activeBin, bin);
  }
}

}  // namespace

namespace {

// A horizontal dimension on a sheet and points picked on its lines.
class SymOriDimTest : public PickedDimTest {
 protected:
  int TargetClass() const override { return kCdClsSheet; }
};

TEST_F(SymOriDimTest, APointOnADimensionTakesTheCurveOfItsItem) {
  struct Case {
    int index;
    double x, y, degrees;
    const char* what;
  } cases[] = {
      {0, 1.5, 8.0, 0.0, "the dimension line, along x"},
      {5, 3.0, 9.0, 90.0, "the second extension line, along y"},
      {3, 1.5, 8.0, 0.0, "an empty slot: no curve"},
  };
  for (const Case& c : cases) {
    double angle = -1;
    ASSERT_EQ(CdSymSrfOriAutoCalc(Picked(dim, kDmHitLine, 1, c.index, c.x, c.y), &angle), 0) << c.what;
    EXPECT_NEAR(angle, c.degrees, 1e-9) << c.what;
  }
}

}  // namespace
