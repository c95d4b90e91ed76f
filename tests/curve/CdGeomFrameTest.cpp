// Directions, frames and projections of objects: a test class of the curve
// class 54 (and the edge class 46) answers method 21 with a line from the
// origin to (10, 0, 0).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "CurveDocTest.h"
#include "DbLogged.h"
#include "access/CdTarg.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "curve/CdGeomFrame.h"
#include "access/CdXformGet.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmObj.h"

namespace {

constexpr int kCurveCls = 54;
constexpr int kEdgeCls = 46;
constexpr int kOtherCls = 476;

// The line and the kind are globals because Geom21 is a plain function and cannot reach the
// fixture's members.
JsNurbCurv* gLine = nullptr;
int gKind = 1;

int Geom21(JsObjHandle*, JsObjMsg* m) {
  // Hands out a copy, so the receiver can free its geometry while gLine stays for later requests.
  // With another kind it still returns 0 but gives no curve, so a failure then has to come from
  // the code that asked.
  auto* g = reinterpret_cast<JsGeomEnt*>(m->arg2);
  g->kind = gKind;
  if (gKind != 1) return 0;
  g->crv = JkCrvCpy(gLine);
  return g->crv ? 0 : 1;
}
int Free29(JsObjHandle*, JsObjMsg*) { return 0; }

class GeomFrame : public curve_test::CurveDocTest {
 protected:
  void SetUp() override {
    Open({kCurveCls, kEdgeCls}, Geom21, Free29);
    const double a[3] = {0, 0, 0}, b[3] = {10, 0, 0};
    ASSERT_EQ(MakeLine(a, b, 3, &gLine), 0);
    gKind = 1;
    curve = Add(kCurveCls);
    edge = Add(kEdgeCls);
    // Class 476 is not among the classes opened above, so this object stands for one that gives no
    // geometry.
    other = Add(kOtherCls);
    // The version is a global that the tests change to reach older behaviour, so it is saved here
    // and put back in TearDown.
    savedVersion = JgFtrVersion;
    JgFtrVersion = 2300;
  }
  void TearDown() override {
    JgFtrVersion = savedVersion;
    JkCrvFree(&gLine);
    CurveDocTest::TearDown();
  }
  JsObjHandle curve{}, edge{}, other{};
  int savedVersion = 0;
};

TEST_F(GeomFrame, APointIsOnWithinATenthMoreThanThePointTolerance) {
  // The limit is 1.1 times JgTolPoint, and the two points lie just inside it at 1.05 and just
  // outside at 1.2.
  const double near[3] = {5.0, 1.05 * JgTolPoint, 0.0};
  const double far[3] = {5.0, 1.2 * JgTolPoint, 0.0};
  EXPECT_EQ(CdPntIsOn(&curve, near), 1);
  EXPECT_EQ(CdPntIsOn(&curve, far), 0);
  EXPECT_EQ(CdPntIsOn(&other, near), 0);
  // The 9s show that a failed projection does not leave the output alone: the last check finds 0
  // there.
  double proj[3] = {9, 9, 9};
  EXPECT_EQ(CdPntProject(far, curve.idx, proj), 0);
  EXPECT_NEAR(proj[0], 5.0, 1e-12);
  EXPECT_NEAR(proj[1], 0.0, 1e-12);
  EXPECT_EQ(CdPntProject(far, other.idx, proj), 1);
  EXPECT_EQ(proj[0], 0.0);
}

TEST_F(GeomFrame, ANegativeIndexWithoutATargetFileFails) {
  const double p[3] = {5, 0, 0};
  double proj[3];
  EXPECT_EQ(CdPntProject(p, -curve.idx, proj), 1);
}

TEST_F(GeomFrame, WithoutAPointTheDirectionIsLeftUnwritten) {
  double o[3] = {7, 7, 7}, d[3] = {7, 7, 7};
  // Status 0 is no proof that o and d were set. A caller that may pass no point has to give them
  // values first.
  EXPECT_EQ(CdGeomGetDir(&curve, nullptr, o, d), 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(o[i], 7.0);
    EXPECT_EQ(d[i], 7.0);
  }
}

// A line picked half-way: below 1405 from its end back to its start, from
// 1405 to 1499 from its start.
TEST_F(GeomFrame, AHalfWayPickFollowsTheVersion) {
  struct Case {
    int version;
    double ox, dx;
  };
  const double mid[3] = {5, 1, 0};
  // The pick is equally far from both ends, so the version decides the tie. The direction is a
  // unit vector that points from the chosen end into the line.
  for (const Case& c : {Case{1404, 10, -1}, Case{1405, 0, 1}, Case{1499, 0, 1}}) {
    JgFtrVersion = c.version;
    double o[3], d[3];
    ASSERT_EQ(CdGeomGetDir(&curve, mid, o, d), 0) << c.version;
    EXPECT_EQ(o[0], c.ox) << c.version;
    EXPECT_EQ(d[0], c.dx) << c.version;
    EXPECT_EQ(d[1], 0.0) << c.version;
  }
  JgFtrVersion = 1450;
  // Away from the middle the nearer end is taken: x = 9 is 1 from the end and 9 from the start, so
  // the line is followed backwards.
  const double nearEnd[3] = {9, 0, 0};
  double o[3], d[3];
  ASSERT_EQ(CdGeomGetDir(&curve, nearEnd, o, d), 0);
  EXPECT_EQ(o[0], 10.0);
  EXPECT_EQ(d[0], -1.0);
}

// From 1500: the curve's frame at the end of the half picked, the z axis
// reversed for the second half.
TEST_F(GeomFrame, TheSecondHalfReversesTheFrameAtTheLastParameter) {
  const double x[3] = {1, 0, 0};
  double y[3];
  // The expected y comes from JkV3PerpUnit and z is x cross y, so the test does not depend on
  // which perpendicular that function picks.
  ASSERT_EQ(JkV3PerpUnit(x, y), 0);
  const double z[3] = {x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
  struct Case {
    double px, ox, sign;
  };
  for (const Case& c : {Case{8, 10, -1}, Case{2, 0, 1}}) {
    const double p[3] = {c.px, 0, 0};
    double o[3], d[3];
    ASSERT_EQ(CdGeomGetDir(&curve, p, o, d), 0) << c.px;
    EXPECT_NEAR(o[0], c.ox, 1e-12);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(d[i], c.sign * z[i], 1e-12) << c.px << " " << i;
  }
}

TEST_F(GeomFrame, GeometryThatIsNeitherCurveNorSurfaceFails) {
  gKind = 3;
  const double p[3] = {1, 0, 0};
  JsMat3 m;
  // The byte pattern shows that a failed call leaves the caller's matrix untouched.
  std::memset(&m, 0x11, sizeof m);
  const JsMat3 before = m;
  EXPECT_EQ(CdGeomGetMat(&curve, p, &m), 1);
  EXPECT_EQ(std::memcmp(&m, &before, sizeof m), 0);
  double o[3], d[3];
  EXPECT_EQ(CdGeomGetDir(&curve, p, o, d), 1);
}

TEST_F(GeomFrame, APickFrameFollowsTheVersionAndTheClass) {
  struct Case {
    int version;
    int curveAnswer;
    int edgeAnswer;
  };
  const double p[3] = {3, 0, 0};
  // Curves and edges change at different versions: at 1450 a curve already gets a frame and an
  // edge does not, while from 1500 both do and at 1350 neither does.
  for (const Case& c : {Case{2300, 1, 1}, Case{1500, 1, 1}, Case{1450, 1, 0}, Case{1350, 0, 0}, Case{1299, 0, 0}}) {
    JgFtrVersion = c.version;
    JsMat3 m;
    EXPECT_EQ(CdGeomGetPickMat(&curve, p, &m), c.curveAnswer) << c.version;
    EXPECT_EQ(CdGeomGetPickMat(&edge, p, &m), c.edgeAnswer) << c.version;
  }
  JgFtrVersion = 2300;
  JsMat3 m;
  // The frame sits at the picked point itself, x = 3, with its x axis along the line, where
  // CdGeomGetDir moves to an end.
  ASSERT_EQ(CdGeomGetMat(&curve, p, &m), 0);
  EXPECT_NEAR(m.m[0][3], 3.0, 1e-12);
  EXPECT_NEAR(m.m[0][0], 1.0, 1e-12);
}

TEST_F(GeomFrame, TheCurrentTransformComposesTheTargetsInverse) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  pv->curMat = JgIdentMat3;
  // The ident flag is cleared along with the edit, so that the matrix is not taken for the
  // identity. Both matrices are pure translations, so their product is the sum (5, -2, 0) and its
  // inverse (-5, 2, 0).
  pv->curMat.ident = 0;
  pv->curMat.m[0][3] = 5.0;
  JsTargObj t{};
  t.inv = JgIdentMat3;
  t.inv.ident = 0;
  t.inv.m[1][3] = -2.0;
  JgTargObj = &t;
  JsMat3 m;
  ASSERT_EQ(CdXformGet(2, &m), 0);
  EXPECT_EQ(m.m[0][3], 5.0);
  EXPECT_EQ(m.m[1][3], -2.0);
  EXPECT_EQ(m.ident, 0);
  ASSERT_EQ(CdXformGet(4, &m), 0);
  EXPECT_EQ(m.m[0][3], -5.0);
  EXPECT_EQ(m.m[1][3], 2.0);
  ASSERT_EQ(CdXformGet(9, &m), 0);
  EXPECT_EQ(m.ident, 1);
  double axis[3];
  EXPECT_EQ(CdXformGetAxis(&pv->curMat, 4, axis), 0);
  EXPECT_EQ(axis[0], 5.0);
  EXPECT_EQ(CdXformGetAxis(&pv->curMat, 5, axis), 1);
}

// A null object or point is a logged bad argument that reads as not on.
TEST_F(GeomFrame, ANullObjectOrPointIsALoggedNo) {
  const double point[3] = {5.0, 0.0, 0.0};
  const struct {
    const char* what;
    JsObjHandle* obj;
    const double* point;
  } cases[] = {{"no object", nullptr, point}, {"no point", &curve, nullptr}, {"neither", nullptr, nullptr}};
  for (const auto& c : cases) {
    // The log count keeps running, so the test compares it with the value before the call. Two
    // null arguments still add a single entry.
    const int before = DbLoggedCount(kDbErrNullArg);
    EXPECT_EQ(CdPntIsOn(c.obj, c.point), 0) << c.what;
    EXPECT_EQ(DbLoggedCount(kDbErrNullArg), before + 1) << c.what;
    EXPECT_NE(DbLoggedText(kDbErrNullArg).find("CdPntIsOn"), std::string::npos) << c.what;
  }
}

}  // namespace
