// The hole-face lookup: a face's hole-face attribute naming a hole object
// (its feature and pattern instance) or a hole feature, through the hole
// objects and features of the feature subsystem.
#include <cstring>

#include "DbLogged.h"
#include "FtrClassScope.h"
#include "OmTestAdd.h"
#include "SmallClassFixture.h"
#include "entity/CdHoleFace.h"
#include "feature/CdFtr.h"
#include "feature/CdHole.h"
#include "om/OmObj.h"

namespace {

class HoleFace : public SmallClassTest {
 protected:
  FtrClassScope ftrClasses;  // the feature classes for the case
  void SetUp() override {
    SmallClassTest::SetUp();
    holeFtr = Ftr("Hole1", "FtHoleMain");
    plainFtr = Ftr("Ext1", "FtExtrude");
  }
  int Ftr(const char* name, const char* tpl) {
    const JsCdFtrDef d{name, tpl, 5, kCdFtrKindPlain, 0, 0, 0, kCdFtrRoleNone};
    int idx = -1;
    EXPECT_EQ(CdFtrCreate(&d, &idx), 0);
    return idx;
  }
  int Hole(int feature, int pattern) {
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdHoleCreate(kCdHoleKindPlain, feature, pattern, 1, &h), 0);
    return h.idx;
  }
  int FaceNaming(int object) {
    const int face = Point(0, 0, 0).idx;
    JsCdSat s{};
    s.integer = object;
    int idx = -1;
    EXPECT_EQ(CdSatCreate(face, kCdSatHoleFace, &s, &idx), 0);
    return face;
  }
  int holeFtr = -1;
  int plainFtr = -1;
};

TEST_F(HoleFace, AHoleObjectGivesItselfItsFeatureAndItsPattern) {
  const int hole = Hole(holeFtr, 4);
  const int face = FaceNaming(hole);
  int feature = 0, pattern = 0, h = 0;
  JsCdSat rec{};
  ASSERT_EQ(FtHoleFaceAttrGetObj(face, &rec, &feature, &pattern, &h), 0);
  EXPECT_EQ(rec.integer, hole);
  EXPECT_EQ(h, hole);
  EXPECT_EQ(feature, holeFtr);
  EXPECT_EQ(pattern, 4);
  // A hole object without a feature gives none.
  rec.integer = Hole(-1, -1);
  ASSERT_EQ(CdFaceHoleFtrGet(&rec, &feature, &pattern, &h), 0);
  EXPECT_EQ(h, rec.integer);
  EXPECT_EQ(feature, -1);
  EXPECT_EQ(pattern, -1);
}

TEST_F(HoleFace, AHoleFeatureGivesItselfAsTheFeature) {
  struct Case {
    int object, status, feature;
  };
  const Case cases[] = {
      {holeFtr, 0, holeFtr},        // a hole feature
      {plainFtr, 1, -1},            // a feature that makes no hole
      {Point(0, 0, 0).idx, 1, -1},  // an object that is no feature
      {999, 1, -1},                 // no object
  };
  for (const Case& c : cases) {
    JsCdSat rec{};
    rec.integer = c.object;
    int feature = 0, pattern = 0, h = 0;
    EXPECT_EQ(CdFaceHoleFtrGet(&rec, &feature, &pattern, &h), c.status) << c.object;
    EXPECT_EQ(feature, c.feature) << c.object;
    EXPECT_EQ(pattern, -1) << c.object;
    EXPECT_EQ(h, -1) << c.object;
  }
}

TEST_F(HoleFace, AFaceNoHoleMadeAndANullRecord) {
  const int face = Point(0, 0, 0).idx;
  int feature = 0, pattern = 0, h = 0;
  EXPECT_EQ(FtHoleFaceAttrGetObj(face, nullptr, &feature, &pattern, &h), 0);
  EXPECT_EQ(feature, -1);
  EXPECT_EQ(pattern, -1);
  EXPECT_EQ(h, -1);
  feature = pattern = h = 0;
  EXPECT_EQ(CdFaceHoleFtrGet(nullptr, &feature, &pattern, &h), 1);
  EXPECT_EQ(feature, -1);
  EXPECT_EQ(pattern, -1);
  EXPECT_EQ(h, -1);
}

}  // namespace
