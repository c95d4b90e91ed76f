// NURBS geometry of objects through a test class answering method 21 with
// a line it owns (lent, borrowed) or copies, and counting method 29.
#include <cmath>
#include <cstring>

#include "AccessFixture.h"
#include "NrbTestSurface.h"
#include "access/CdNrb.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "disp/DispPubVars.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"

using namespace access_test;

namespace {

constexpr int kGeomCls = 496;

// Line and TearDown free it. A lent record refers to its data, so it has to outlive each curve
// that Geom21 lends out.
JsNurbCurv* gOwn = nullptr;  // the class's own line
int gKind = 1;               // the kind it answers
// Stays -1 until method 21 is called, then holds the copy flag of the latest call.
int gSeenCopy = -1;
int gReleased = 0;

// Reads the copy flag through arg1 and fills the geometry that arg2 points to. Flag 0 lends the
// line, any other value hands out a full copy that the caller owns.
int Geom21(JsObjHandle*, JsObjMsg* m) {
  gSeenCopy = *reinterpret_cast<int32_t*>(m->arg1);
  auto* g = reinterpret_cast<JsGeomEnt*>(m->arg2);
  g->kind = gKind;
  // For another kind only the number is set and the curve pointer is left as the caller had it;
  // the tests use this to play an object that is not a curve.
  if (gKind != 1) return 0;
  JsNurbCurv* rec = nullptr;
  if (gSeenCopy == 0) {
    // Only the record is new: the assignment copies its pointers, so the curve data stays that of
    // gOwn. The borrowed flag marks this, so that the data is not freed along with the record.
    if (JkMemAlloc(sizeof(JsNurbCurv), &rec) != 0) return 1;
    *rec = *gOwn;
    rec->flags |= JK_NRB_BORROWED;
  } else if (!(rec = JkCrvCpy(gOwn))) {
    return 1;
  }
  g->crv = rec;
  return 0;
}
// Only counts. The tests use the number to tell a lent curve that was given back from an owned one
// that was simply freed.
int Release29(JsObjHandle*, JsObjMsg*) {
  ++gReleased;
  return 0;
}

class CdNrbTest : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    OmMethodSet(kGeomCls, 21, Geom21);
    OmMethodSet(kGeomCls, 29, Release29);
    // The placements come from the display's current matrix.
    savedCur = YeDispPubVars::get(nullptr)->curMat;
    // With the identity in place the placements leave coordinates alone; tests that need a shift
    // or a bad number change this matrix, and TearDown puts the saved one back.
    YeDispPubVars::get(nullptr)->curMat = JgIdentMat3;
    Line(2, {1, 2, 0}, {4, 6, 0});
    gKind = 1;
    gReleased = 0;
    gSeenCopy = -1;
    h = JsObjHandle{Add(kGeomCls), nullptr, 0};
  }
  void TearDown() override {
    JkCrvFree(&gOwn);
    YeDispPubVars::get(nullptr)->curMat = savedCur;
    OmMethodSet(kGeomCls, 21, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kGeomCls, 29, static_cast<JfOmMethodFn>(nullptr));
    AccessTest::TearDown();
  }
  // Replaces gOwn by a line from p to q with dim coordinates per point. The old line is freed
  // first, so no lent curve may still be in use. A failed ASSERT leaves only this helper, not the
  // test that called it.
  static void Line(int dim, JsPoint p, JsPoint q) {
    JkCrvFree(&gOwn);
    const double a[3] = {p.x, p.y, p.z}, b[3] = {q.x, q.y, q.z};
    ASSERT_EQ(MakeLine(a, b, dim, &gOwn), 0);
  }
  JsMat3 savedCur{};
  JsObjHandle h{};
};

TEST_F(CdNrbTest, SharingIsAskedOnlyWithoutATransform) {
  // Only sharing with transform 0 passes copy flag 0 to the class. A transform would move the
  // points of the class's own line, so it needs a copy even when sharing is allowed.
  struct Case {
    int share, transform, copy;
  } cases[] = {{1, 0, 0}, {1, 2, 1}, {0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.share * 10 + c.transform);
    JsGeomEnt g{};
    ASSERT_EQ(CdNrbGet(&h, c.share, 0, c.transform, &g), 0);
    EXPECT_EQ(gSeenCopy, c.copy);
    ASSERT_NE(g.crv, nullptr);
    EXPECT_EQ((g.crv->flags & JK_NRB_BORROWED) != 0, c.copy == 0);
    CdNrbFree(&h, &g);
    EXPECT_EQ(g.crv, nullptr);
  }
  EXPECT_EQ(gReleased, 1);  // only the lent curve went back
}

TEST_F(CdNrbTest, A2DCurveAskedIn3DComesBackOwned) {
  JsGeomEnt g{};
  // The third argument asks for 3D. The line is lent as 2D, converted into a new curve and given
  // back within this call, which is why the count is already 1 before CdNrbFree and does not rise
  // after it.
  ASSERT_EQ(CdNrbGet(&h, 1, 1, 0, &g), 0);
  ASSERT_NE(g.crv, nullptr);
  // The stride includes the weight of a rational curve, so taking off the rational flag leaves the
  // number of coordinates.
  EXPECT_EQ(g.crv->stride - g.crv->rational, 3);
  EXPECT_EQ(g.crv->flags, 0);
  EXPECT_EQ(gReleased, 1);  // the 2D curve was given back
  CdNrbFree(&h, &g);
  EXPECT_EQ(gReleased, 1);
}

TEST_F(CdNrbTest, ABoxOfTheControlPointsAndATransformMovesIt) {
  double box[6];
  ASSERT_EQ(CdNrbBndBox(&h, box), 0);
  // The order is least and greatest x, then y, then z, taken from the end points (1,2) and (4,6);
  // a 2D curve gets z 0.
  const double want[6] = {1, 4, 2, 6, 0, 0};
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(box[i], want[i]) << i;
  EXPECT_EQ(gReleased, 1);
  // The display's matrix shifts by 10 in x: kind 1 is it, kind 3 its inverse.
  JsMat3& cur = YeDispPubVars::get(nullptr)->curMat;
  // The matrix began as a copy of the identity, so its flag has to be cleared or it would still
  // claim to be one despite the shift.
  cur.ident = 0;
  cur.m[0][3] = 10.0;
  struct Case {
    int transform;
    double x;
  } cases[] = {{1, 11.0}, {3, -9.0}};
  // The line starts at x = 1, so the shift gives 1 + 10 = 11 and its inverse 1 - 10 = -9.
  for (const Case& c : cases) {
    JsGeomEnt g{};
    ASSERT_EQ(CdNrbGet(&h, 1, 1, c.transform, &g), 0) << c.transform;
    EXPECT_DOUBLE_EQ(g.crv->cps[0], c.x) << c.transform;
    CdNrbFree(&h, &g);
  }
}

TEST_F(CdNrbTest, ATransformThatCannotBeAppliedFailsAndReleases) {
  // A display matrix holding a number that is none, or an infinite one,
  // cannot place the curve (a NaN is no identity either).
  for (double bad : {std::nan(""), HUGE_VAL}) {
    JsMat3& cur = YeDispPubVars::get(nullptr)->curMat;
    // Starts again from the identity, so that each pass has exactly one bad entry.
    cur = JgIdentMat3;
    cur.ident = 0;
    cur.m[0][3] = bad;
    // Taken before the call: the failing path has to free the curve it fetched, or the count of
    // live blocks would be higher afterwards.
    const long live = JkMemTestLiveBlocks();
    JsGeomEnt g{};
    EXPECT_EQ(CdNrbGet(&h, 1, 0, 1, &g), 1) << bad;
    EXPECT_EQ(g.crv, nullptr) << bad;
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << bad;
  }
}

TEST_F(CdNrbTest, ClosestControlPointOfACurveOnly) {
  // About 0.22 from the end (4,6) and 5.1 from the start (1,2), so control point 1 is the nearest.
  // The returned 0.0 is therefore a status and not the distance.
  const JsPoint at{3.9, 6.2, 0.0};
  int index = -1;
  JsPoint closest{};
  EXPECT_EQ(CdNrbClosestPoint(&h, &at, 1e-6, &index, &closest), 0.0);
  EXPECT_EQ(index, 1);
  EXPECT_DOUBLE_EQ(closest.x, 4.0);
  EXPECT_DOUBLE_EQ(closest.y, 6.0);
  // Geom21 now gives no curve, which is answered by 1.0 and index 0.
  gKind = 2;
  index = -1;
  EXPECT_EQ(CdNrbClosestPoint(&h, &at, 1e-6, &index, &closest), 1.0);
  EXPECT_EQ(index, 0);
}

TEST_F(CdNrbTest, ASegmentIsValidWhenItsSquareExceedsTwiceTheTolerancesSquare) {
  Line(3, {0, 0, 0}, {1, 0, 0});
  // The segment has length 1. A tolerance of 0.70 gives 2 * 0.49 = 0.98, below 1, so it is valid;
  // 0.7072 gives about 1.0003 and is not.
  struct Case {
    double tol;
    int valid;
  } cases[] = {{0.70, 1}, {0.7072, 0}, {0.0, 1}};
  for (const Case& c : cases) EXPECT_EQ(CdNrbCrvIsValid(gOwn, c.tol), c.valid) << c.tol;
}

// A curve spans its tolerance (1) or not (0); no curve at all is neither.
TEST_F(CdNrbTest, ANullCurveFailsApartFromNotValid) {
  Line(3, {0, 0, 0}, {1, 0, 0});
  const struct {
    const JsNurbCurv* crv;
    int answer;
    int nullArgLogged;
  } cases[] = {{gOwn, 1, 0}, {nullptr, kCdNrbCrvIsValidFailed, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.crv ? "a segment" : "no curve");
    const int before = DbLoggedCount(kDbErrNullArg);
    EXPECT_EQ(CdNrbCrvIsValid(c.crv, 0.5), c.answer);
    EXPECT_EQ(DbLoggedCount(kDbErrNullArg) - before, c.nullArgLogged);
  }
}

TEST_F(CdNrbTest, EndParametersOfACurveOrNone) {
  // Values that neither answer can produce, so both parameters must have been written. Without a
  // curve the call returns -1 and still sets the range 0 to 1.
  double s = -5, e = -5;
  EXPECT_EQ(CdObjEndParam(&h, &s, &e), 0);
  EXPECT_EQ(s, gOwn->kv.t0);
  EXPECT_EQ(e, gOwn->kv.t1);
  gKind = 2;
  EXPECT_EQ(CdObjEndParam(&h, &s, &e), -1);
  EXPECT_EQ(s, 0.0);
  EXPECT_EQ(e, 1.0);
}

TEST_F(CdNrbTest, A3DCurveIsFlattenedInPlace) {
  Line(3, {1, 2, 3}, {4, 5, 6});
  // The flattening changes the curve it is given, so it works on a copy that this test frees
  // itself.
  JsNurbCurv* c = JkCrvCpy(gOwn);
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(CdNrbTo2D(c), 0);
  EXPECT_EQ(c->stride - c->rational, 2);
  // The second point starts one stride into the array; its x and y remain 4 and 5, and the z of 6
  // is gone.
  EXPECT_DOUBLE_EQ(c->cps[c->stride], 4.0);
  EXPECT_DOUBLE_EQ(c->cps[c->stride + 1], 5.0);
  ASSERT_EQ(CdNrbTo2D(c), 0);  // already 2D: unchanged
  EXPECT_EQ(c->stride - c->rational, 2);
  JkCrvFree(&c);
}

}  // namespace

namespace {

constexpr int kFaceCls = 43;
using nrb_test::gSrfGiven;

class CdNrbSrfTest : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    OmMethodSet(kFaceCls, 21, nrb_test::GiveSurface21);
    // Kept before a test changes the global version, so that TearDown can restore it for later
    // tests.
    savedVersion = JgFtrVersion;
    face = JsObjHandle{Add(kFaceCls), nullptr, 0};
  }
  void TearDown() override {
    JkSrfFree(&gSrfGiven);
    JgFtrVersion = savedVersion;
    OmMethodSet(kFaceCls, 21, static_cast<JfOmMethodFn>(nullptr));
    AccessTest::TearDown();
  }
  static void Plane() { nrb_test::GivePlane(); }
  // A half cylinder of radius 2 about the z axis.
  static void Cylinder() {
    JsNurbCurv* line = nullptr;
    // The profile is a line parallel to the z axis at distance 2; turning it from angle 0 to pi
    // gives the half cylinder.
    const double a[3] = {2, 0, 0}, b[3] = {2, 0, 5};
    ASSERT_EQ(MakeLine(a, b, 3, &line), 0);
    JsRevDef d{{0, 0, 0}, {0, 0, 1}, line, 0.0, 3.141592653589793};
    JkSrfFree(&gSrfGiven);
    ASSERT_EQ(JkNrbMkSrf(6, &d, &gSrfGiven), 0);
    // The line remains this function's own after the surface is made, so it is freed here.
    JkCrvFree(&line);
  }
  int savedVersion = 0;
  JsObjHandle face{};
};

TEST_F(CdNrbSrfTest, ThePlaneFrameSitsAtTheStartCornerBeforeVersion1900) {
  Plane();
  // The same plane gives the frame origin (1, 2, 3) for version 1800 and (3, 3, 3) from 1900 on;
  // the axes do not change.
  struct Case {
    int version;
    double x, y;
  } cases[] = {{1800, 1.0, 2.0}, {1900, 3.0, 3.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    JgFtrVersion = c.version;
    JsMat3 f{};
    ASSERT_EQ(CdSrfPntFrame(gSrfGiven, &f), 0);
    EXPECT_NEAR(f.m[0][3], c.x, 1e-12);
    EXPECT_NEAR(f.m[1][3], c.y, 1e-12);
    EXPECT_NEAR(f.m[2][3], 3.0, 1e-12);
    EXPECT_NEAR(f.m[2][2], 1.0, 1e-12);  // z along the normal
    EXPECT_NEAR(f.m[0][0], 1.0, 1e-12);  // x along the first partial
    EXPECT_EQ(f.ident, 0);
  }
}

TEST_F(CdNrbSrfTest, DirectionsOfASurface) {
  Plane();
  JgFtrVersion = 2000;
  const double uv[2] = {1.0, 1.0};
  JsPoint p{}, d{};
  // The second argument picks the direction: 1 and 2 the first and second partial, 0 the normal.
  // The fourth reverses it, which turns the y of the second partial into -1 below.
  ASSERT_EQ(CdNrbDir(&face, 1, uv, 0, &p, &d), 0);
  EXPECT_NEAR(p.x, 2.0, 1e-12);
  EXPECT_NEAR(p.y, 3.0, 1e-12);
  EXPECT_NEAR(d.x, 1.0, 1e-12);
  ASSERT_EQ(CdNrbDir(&face, 2, uv, 1, &p, &d), 0);
  EXPECT_NEAR(d.y, -1.0, 1e-12);
  ASSERT_EQ(CdNrbDir(&face, 0, uv, 0, &p, &d), 0);
  // The absolute value leaves open which side of the plane the normal points to.
  EXPECT_NEAR(std::fabs(d.z), 1.0, 1e-12);
}

TEST_F(CdNrbSrfTest, AnObjectWithoutGeometryIsErrorThree) {
  JsObjHandle bare{Add(kSilentCls), nullptr, 0};
  // Reports success but fills in nothing, so the missing geometry has to be noticed from the empty
  // answer and not from the return value.
  OmMethodSet(kSilentCls, 21, [](JsObjHandle*, JsObjMsg*) { return 0; });
  JkErrTestClear();
  const double t[2] = {0, 0};
  JsPoint p{}, d{};
  EXPECT_EQ(CdNrbDir(&bare, 0, t, 0, &p, &d), 1);
  EXPECT_EQ(DbLoggedCount(3), 1);
  OmMethodSet(kSilentCls, 21, static_cast<JfOmMethodFn>(nullptr));
}

TEST_F(CdNrbSrfTest, CylindricalFacesAreFlagged) {
  struct Case {
    bool cylinder;
    int flag;
  } cases[] = {{true, 1}, {false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cylinder);
    if (c.cylinder)
      Cylinder();
    else
      Plane();
    int flag = 0;
    JsObjMsg msg{};
    // The answer comes back through this pointer; the return value is 0 for a cylinder and a plane
    // alike.
    msg.arg3 = reinterpret_cast<uintptr_t>(&flag);
    EXPECT_EQ(CdObjIsCylFc(&face, &msg), 0);
    EXPECT_EQ(flag, c.flag);
  }
  // Not a face: nothing asked, 0.
  JsObjHandle other{Add(kBareCls), nullptr, 0};
  int flag = 0;
  JsObjMsg msg{};
  msg.arg3 = reinterpret_cast<uintptr_t>(&flag);
  EXPECT_EQ(CdObjIsCylFc(&other, &msg), 0);
  EXPECT_EQ(flag, 0);
}

TEST_F(CdNrbSrfTest, MidCurvatureTestsByTheirSign) {
  Cylinder();
  int flags[2] = {};
  // Both tests are put to the same face, so the two flags show which sign each accepts. The
  // curvature 1/2 is one over the radius 2.
  for (int which : {0, 1}) {
    JsObjMsg msg{};
    msg.arg3 = reinterpret_cast<uintptr_t>(&flags[which]);
    EXPECT_EQ(CdFiltObjArcMidRadius(&face, which, &msg), 0);
  }
  // This cylinder bends towards its normal: curvatures 0 and 1/2.
  EXPECT_EQ(flags[0], 1);
  EXPECT_EQ(flags[1], 0);
}

}  // namespace
