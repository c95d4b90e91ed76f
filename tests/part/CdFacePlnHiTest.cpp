// The planar-highlight analysis: the plane test against the reference frame
// (parallel within 1e-12, along or against, the signed distance) and the
// band colour of a face, with an empty band table and the stop flag.
#include <cmath>
#include <cstring>

#include "FaceDispFixture.h"

namespace {

int gPlanar = 1;
JsMat3 gFrame{};
int IsPlane(JsObjHandle*, JsObjMsg* msg) {
  *reinterpret_cast<int32_t*>(msg->arg2) = gPlanar;
  return 0;
}
int Frame(JsObjHandle*, JsObjMsg* msg) {
  *reinterpret_cast<JsMat3*>(msg->arg2) = gFrame;
  return 0;
}

// A frame with origin o, x axis x, y axis y and z axis z.
JsMat3 Frame3(const double o[3], const double x[3], const double y[3], const double z[3]) {
  JsMat3 m{};
  for (int i = 0; i < 3; ++i) {
    m.m[i][0] = x[i];
    m.m[i][1] = y[i];
    m.m[i][2] = z[i];
    m.m[i][3] = o[i];
  }
  return m;
}

class FacePlnHi : public FaceDispTest {
 protected:
  void SetUp() override {
    FaceDispTest::SetUp();
    OmMethodSet(kCdClsNurbSurf, kOmMethodIsPlane, IsPlane);
    OmMethodSet(kCdClsNurbSurf, kOmMethodGetMat, Frame);
    gPlanar = 1;
    const double o[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0}, z[3] = {0, 0, 1};
    ref = Frame3(o, x, y, z);
    face = Face();
    F(face)->idx_geom = Plain(kCdClsNurbSurf);
    Place(7.5, 1.0);
    JgInqRetTol = 0.0;
  }
  void TearDown() override {
    JgCdPlnHiSet = nullptr;  // the case's setting goes with the fixture
    OmMethodSet(kCdClsNurbSurf, kOmMethodIsPlane, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kCdClsNurbSurf, kOmMethodGetMat, static_cast<JfOmMethodFn>(nullptr));
    FaceDispTest::TearDown();
  }
  JsCdPlnHiSet set_{};  // the analysis setting a case installs
  // The face's plane at height h, its z axis along (+1) or against (-1) the reference's.
  void Place(double h, double zSign) {
    const double o[3] = {2, 3, h}, x[3] = {1, 0, 0}, y[3] = {0, zSign, 0}, z[3] = {0, 0, zSign};
    gFrame = Frame3(o, x, y, z);
  }
  int Test(double* dist) {
    JsObjHandle h{face, nullptr, 0};
    return CdFacePlnHi(&h, &ref, dist);
  }
  JsMat3 ref{};
  int face = -1;
};

TEST_F(FacePlnHi, AlongAgainstAndTheSignedDistance) {
  struct Case {
    double h, sign;
    int want;
    double dist;
  } const cases[] = {{7.5, 1.0, kCdFacePlnAlong, 7.5},
                     {7.5, -1.0, kCdFacePlnAgainst, 7.5},
                     {-2.25, 1.0, kCdFacePlnAlong, -2.25},
                     {0.0, -1.0, kCdFacePlnAgainst, 0.0}};
  for (const Case& c : cases) {
    Place(c.h, c.sign);
    double d = 99.0;
    EXPECT_EQ(Test(&d), c.want);
    EXPECT_EQ(d, c.dist);
  }
}

TEST_F(FacePlnHi, TiltAboveTheToleranceIsNotParallel) {
  struct Case {
    double tilt;
    int want;
  } const cases[] = {{0.0, kCdFacePlnAlong}, {1e-12, kCdFacePlnAlong}, {2e-12, 0}, {1e-6, 0}, {0.5, 0}};
  for (const Case& c : cases) {
    // The face's x axis leans out of the reference plane by tilt.
    const double o[3] = {0, 0, 1}, x[3] = {1, 0, c.tilt}, y[3] = {0, 1, 0}, z[3] = {-c.tilt, 0, 1};
    gFrame = Frame3(o, x, y, z);
    double d = 99.0;
    EXPECT_EQ(Test(&d), c.want) << c.tilt;
    EXPECT_EQ(d, c.want ? 1.0 : 0.0);
  }
  // The y axis alike.
  const double o[3] = {0, 0, 1}, x[3] = {1, 0, 0}, y[3] = {0, 1, 3e-12}, z[3] = {0, 0, 1};
  gFrame = Frame3(o, x, y, z);
  double d = 99.0;
  EXPECT_EQ(Test(&d), 0);
}

TEST_F(FacePlnHi, NotPlanarOrNotAFaceAnswersZero) {
  gPlanar = 0;
  double d = 99.0;
  EXPECT_EQ(Test(&d), 0);
  EXPECT_EQ(d, 0.0);
  JsObjHandle edge{Plain(kCdClsEdge), nullptr, 0};
  d = 99.0;
  EXPECT_EQ(CdFacePlnHi(&edge, &ref, &d), 0);
  EXPECT_EQ(d, 0.0);
  JsObjHandle h{face, nullptr, 0};
  EXPECT_EQ(CdFacePlnHi(&h, nullptr, &d), 0);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
}

struct ColourCase {
  double h;     // the face's height
  double sign;  // along (+1) or against (-1)
  int side;     // the setting's side filter
  int useDef;
  int nBands;  // bands of the table below taken
  uint8_t rgb[3];
  int stop;
};

TEST_F(FacePlnHi, BandColourByHeightSideAndDefault) {
  static const JsCdPlnHiBand bands[3] = {{0.0, 1, {100, 0, 0}, 0}, {5.0, 0, {0, 100, 0}, 0}, {10.0, 1, {0, 0, 100}, 0}};
  JsCdPlnHiSet& s = set_;
  s.on = 1;
  s.ref = ref;
  s.defRgb[0] = 7;
  s.defRgb[1] = 8;
  s.defRgb[2] = 9;
  s.bands = bands;
  JgCdPlnHiSet = &s;
  const ColourCase cases[] = {
      {2.0, 1.0, 3, 1, 3, {100, 0, 0}, 0},   // the first band
      {7.0, 1.0, 3, 1, 3, {7, 8, 9}, 1},     // a band whose flag is 0: the base colour, stop
      {12.0, 1.0, 3, 1, 3, {0, 0, 100}, 0},  // beyond: the last band
      {2.0, -1.0, 1, 1, 3, {7, 8, 9}, 0},    // against, only along asked
      {2.0, -1.0, 2, 1, 3, {100, 0, 0}, 0}, {2.0, 1.0, 3, 1, 0, {7, 8, 9}, 0},  // no bands: the base colour
      {2.0, 1.0, 3, 0, 0, {10, 20, 30}, 1},  // no bands, no default: the face's colour, stop
      {-1.0, 1.0, 3, 1, 3, {7, 8, 9}, 0},    // below the first band
  };
  for (const ColourCase& c : cases) {
    Place(c.h, c.sign);
    s.side = c.side;
    s.useDef = static_cast<uint8_t>(c.useDef);
    s.nBands = c.nBands;
    uint8_t out[3] = {1, 1, 1};
    int stop = -1;
    JsObjHandle h{face, nullptr, 0};
    EXPECT_EQ(CdFacePlnHiAnaylzColor(out, &h, &stop), 0);
    EXPECT_EQ(std::memcmp(out, c.rgb, 3), 0) << "height " << c.h << " bands " << c.nBands;
    EXPECT_EQ(stop, c.stop) << "height " << c.h << " bands " << c.nBands;
  }
}

TEST_F(FacePlnHi, ColourWithoutTheSettingIsTheFacesOwn) {
  uint8_t out[3] = {};
  int stop = -1;
  JsObjHandle h{face, nullptr, 0};
  EXPECT_EQ(CdFacePlnHiAnaylzColor(out, &h, &stop), 0);
  const uint8_t want[3] = {10, 20, 30};
  EXPECT_EQ(std::memcmp(out, want, 3), 0);
  EXPECT_EQ(stop, 0);
  JsObjHandle edge{Plain(kCdClsEdge), nullptr, 0};
  EXPECT_EQ(CdFacePlnHiAnaylzColor(out, &edge, &stop), 1);
  const uint8_t black[3] = {0, 0, 0};
  EXPECT_EQ(std::memcmp(out, black, 3), 0);
  EXPECT_EQ(CdFacePlnHiAnaylzColor(nullptr, &h, &stop), 1);
}

TEST_F(FacePlnHi, BandToleranceWidensARangeByTheUnitFactor) {
  static const JsCdPlnHiBand bands[2] = {{0.0, 1, {100, 0, 0}, 0}, {5.0, 1, {0, 100, 0}, 0}};
  JsCdPlnHiSet& s = set_;
  s.on = 1;
  s.side = 3;
  s.useDef = 1;
  s.ref = ref;
  s.nBands = 2;
  s.bands = bands;
  JgCdPlnHiSet = &s;
  JgInqRetTol = 0.5;
  Place(-0.25, 1.0);  // below the first band but within the tolerance
  uint8_t out[3] = {};
  int stop = -1;
  JsObjHandle h{face, nullptr, 0};
  EXPECT_EQ(CdFacePlnHiAnaylzColor(out, &h, &stop), 0);
  const uint8_t want[3] = {100, 0, 0};
  EXPECT_EQ(std::memcmp(out, want, 3), 0);
}

}  // namespace
