// The hole-face lookup: a face's hole-face attribute naming a hole object
// (its feature and pattern instance) or a hole feature, through the hole
// services of the feature subsystem (test stand-ins here).
#include <cstring>

#include "DbLogged.h"
#include "OmTestAdd.h"
#include "SmallClassFixture.h"
#include "entity/CdHoleFace.h"
#include "common/DbCallbacks.h"
#include "entity/EntityHooks.h"
#include "om/OmObj.h"

namespace {

constexpr int kHoleFtr = 700;  // the index the stand-in calls a hole feature

int Ftr63(JsObjHandle*, JsObjMsg* m) {
  *reinterpret_cast<int*>(m->arg2) = 33;
  return 0;
}
int IsHoleFtr(int object) { return object == kHoleFtr ? 1 : 0; }
int HoleGetPtn(JsObjHandle*, int* pattern) {
  *pattern = 4;
  return 0;
}

class HoleFace : public SmallClassTest {
 protected:
  void SetUp() override {
    SmallClassTest::SetUp();
    OmMethodSet(kCdHoleClass, 63, Ftr63);
    saved = JgDbHoleFtrCalls;
    JgDbHoleFtrCalls = JsDbHoleFtrCalls{IsHoleFtr, HoleGetPtn};
  }
  void TearDown() override {
    JgDbHoleFtrCalls = saved;
    OmMethodSet(kCdHoleClass, 63, static_cast<JfOmMethodFn>(nullptr));
    SmallClassTest::TearDown();
  }
  int Hole() {
    int rec[2] = {};
    JsOmAddHead head = TestAddHead(rec, sizeof(rec), OmClassWord(static_cast<uint16_t>(kCdHoleClass), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    return idx;
  }
  int FaceNaming(int object) {
    const int face = Point(0, 0, 0).idx;
    JsCdSat s{};
    s.integer = object;
    int idx = -1;
    EXPECT_EQ(CdSatCreate(face, kCdSatHoleFace, &s, &idx), 0);
    return face;
  }
  JsDbHoleFtrCalls saved{};
};

TEST_F(HoleFace, AHoleObjectGivesItselfItsFeatureAndItsPattern) {
  const int hole = Hole();
  const int face = FaceNaming(hole);
  int feature = 0, pattern = 0, h = 0;
  JsCdSat rec{};
  ASSERT_EQ(FtHoleFaceAttrGetObj(face, &rec, &feature, &pattern, &h), 0);
  EXPECT_EQ(rec.integer, hole);
  EXPECT_EQ(h, hole);
  EXPECT_EQ(feature, 33);
  EXPECT_EQ(pattern, 4);
}

TEST_F(HoleFace, AHoleFeatureGivesItselfAsTheFeature) {
  JsCdSat rec{};
  rec.integer = kHoleFtr;
  int feature = 0, pattern = 0, h = 0;
  ASSERT_EQ(CdFaceHoleFtrGet(&rec, &feature, &pattern, &h), 0);
  EXPECT_EQ(feature, kHoleFtr);
  EXPECT_EQ(pattern, -1);
  EXPECT_EQ(h, -1);
  rec.integer = kHoleFtr + 1;
  EXPECT_EQ(CdFaceHoleFtrGet(&rec, &feature, &pattern, &h), 1);
  EXPECT_EQ(feature, -1);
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

TEST_F(HoleFace, WithoutTheHoleServicesTheLookupFails) {
  JgDbHoleFtrCalls = JsDbHoleFtrCalls{};
  JkErrTestClear();
  JsCdSat rec{};
  rec.integer = kHoleFtr;
  int feature = 0;
  EXPECT_EQ(CdFaceHoleFtrGet(&rec, &feature, nullptr, nullptr), 1);
  rec.integer = Hole();
  EXPECT_EQ(CdFaceHoleFtrGet(&rec, &feature, nullptr, nullptr), 1);
  EXPECT_EQ(feature, 33);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 2);
}

}  // namespace
