#pragma once
// A 3D sketch (class 192) in the active bin with the classes its members
// need (3D lines, arcs, circles, 3D constraints, placement matrices), and
// its groups filled behind a class-15 head.
#include <vector>

#include "SketchFixture.h"
#include "curve/CdArc3.h"
#include "curve/CdCircle.h"
#include "sketch/CdCns3.h"
#include "curve/CdLine3.h"
#include "sketch/CdProf3.h"
#include "entity/CdTmat.h"

class Sketch3Test : public PointTest {
 protected:
  void SetUp() override {
    PointTest::SetUp();
    CdPatClassSetup();
    CdDmatClassSetup();
    CdProf3ClassSetup();
    CdLine3ClassSetup();
    CdArc3ClassSetup();
    CdCircle3ClassSetup();
    CdCns3ClassSetup();
    CdTmatClassSetup();
    JkConfigTestClear();
    ASSERT_EQ(CdProf3Create("Sketch3D", &sk), 0);
    JkErrTestClear();
  }
  void TearDown() override {
    JkConfigTestClear();
    PointTest::TearDown();
  }
  JsCdProf3* S() { return static_cast<JsCdProf3*>(Head(sk)->record); }
  JsObjHandle Sk() { return JsObjHandle{sk, nullptr, 0}; }
  // Adds idx to the group the sketch's field (a member of JsCdProf3) holds,
  // a group behind a class-15 head made when it is unset.
  void AddTo(int32_t JsCdProf3::*field, int idx) {
    int g = S()->*field;
    SketchGroupAdd(doc, bin, sk, idx, true, &g);
    S()->*field = g;
  }
  // A 3D line of a group of the sketch (none for a null field).
  int Line3(double x0, double y0, double z0, double x1, double y1, double z1,
            int32_t JsCdProf3::*field = &JsCdProf3::geomGrp, uint8_t mode = 0) {
    const double p[6] = {x0, y0, z0, x1, y1, z1};
    const JsWireAt at{2, 1, 1, mode};
    int idx = -1;
    EXPECT_EQ(CdLine3Create(p, &at, &idx), 0);
    if (field) AddTo(field, idx);
    return idx;
  }
  // A 3D constraint of kind on entities with point ids.
  int Cns3(int kind, const int ents[4], const int ids[4]) {
    JsCns3Data d{};
    for (int k = 0; k < 4; ++k) d.ents[k] = ents[k], d.ids[k] = ids[k];
    d.kind = static_cast<uint8_t>(kind);
    int idx = -1;
    EXPECT_EQ(CdCns3Create(&d, nullptr, &idx), 0);
    return idx;
  }
  int sk = -1;
};
