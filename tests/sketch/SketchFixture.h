#pragma once
// A 2D sketch (class 70) in the active bin with the classes its members
// need, and its groups filled either behind a class-15 head or headless
// (the first member names the group), as a test's parameter chooses.
#include <vector>

#include "entity/PointFixture.h"
#include "sketch/CdCns2.h"
#include "curve/CdCop3.h"
#include "curve/CdLine2.h"
#include "sketch/CdPat.h"
#include "sketch/CdProf.h"
#include "sketch/CdTrace.h"
#include "sketch/CdTrcedg.h"
#include "sketch/CdTrcvtx.h"
#include "core/JkConfig.h"
#include "feature/CdDmat.h"
#include "om/OmArray.h"
#include "om/OmGrp.h"

// Adds object idx to group *g of sketch sk; an unset group gets a class-15
// head first when headed, else the first member names it.
inline void SketchGroupAdd(JsObjDoc* doc, JsObjBin* bin, int sk, int idx, bool headed, int* g) {
  if (*g < 1 && headed) {
    ASSERT_EQ(OmDocHeadCreate(doc, bin, 0, 0, g), 0);
  }
  JsObjHandle owner{sk, nullptr, 0}, member{idx, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&owner), 0);
  ASSERT_EQ(OmUpdHandle(&member), 0);
  ASSERT_EQ(OmDocGrpAddTo(doc, bin, &owner, &member, g), 0);
}

class SketchTest : public PointTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    PointTest::SetUp();
    CdPatClassSetup();
    CdDmatClassSetup();
    CdProfClassSetup();
    CdLine2ClassSetup();
    CdCns2ClassSetup();
    CdCop3ClassSetup();
    CdClass133Setup();
    CdTrcedgClassSetup();
    CdTrcvtxClassSetup();
    JkConfigTestClear();
    ASSERT_EQ(CdProfCreate("Sketch1", 0, 0, &sk), 0);
    JkErrTestClear();
  }
  void TearDown() override {
    JkConfigTestClear();
    PointTest::TearDown();
  }
  // Whether the groups begin with a class-15 head.
  bool Headed() const { return GetParam(); }
  JsCdProf* S() { return static_cast<JsCdProf*>(Head(sk)->record); }
  JsObjHandle Sk() { return JsObjHandle{sk, nullptr, 0}; }
  // Adds idx to the group the sketch's field (a member of JsCdProf) holds.
  void AddTo(int32_t JsCdProf::*field, int idx) {
    int g = S()->*field;
    SketchGroupAdd(doc, bin, sk, idx, Headed(), &g);
    S()->*field = g;
  }
  // A 2D line of the sketch's geometry (or of another group).
  int Line(double x0, double y0, double x1, double y1, int32_t JsCdProf::*field = &JsCdProf::geomGrp,
           uint8_t mode = 0) {
    const double p[4] = {x0, y0, x1, y1};
    const JsWireAt at{2, 1, 1, mode};
    int idx = -1;
    EXPECT_EQ(CdLine2Create(p, &at, 0, &idx), 0);
    if (field) AddTo(field, idx);
    return idx;
  }
  int sk = -1;
};
