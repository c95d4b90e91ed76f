#pragma once
// The library started with a target bin whose target is a stand-in 3D
// object, and the small helpers of the hatch tests: an object's head and
// hatch record, and 2D line objects.
#include <gtest/gtest.h>

#include <cstring>

#include "DbTargetBinFixture.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "annotobj/CdHatch.h"
#include "curve/CdGeom.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "om/OmHandle.h"

class HatchFixture : public DbTargetBinFixture {
 protected:
  explicit HatchFixture(const char* name) : DbTargetBinFixture(name), name_(name) {}
  void SetUp() override {
    DbTargetBinFixture::SetUp();
    targ = JsTargObj{};
    std::strncpy(targ.fileName, name_, sizeof(targ.fileName) - 1);
    targ.handle = JsObjHandle{Obj(kTargCls), nullptr, 0};
    targ.cls = kTargCls;
    targ.mat = JgIdentMat3;
    targ.inv = JgIdentMat3;
    JgTargObj = &targ;
  }
  void TearDown() override {
    JgTargObj = nullptr;
    DbTargetBinFixture::TearDown();
  }
  static constexpr int kTargCls = 478;  // a stand-in target class
  JsTargObj targ{};
  JsObjBin* Bin() { return JgOm->activeBin; }
  JsOmObj* Head(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return idx >= 1 && OmUpdHandle(&h) == 0 ? h.obj : nullptr;
  }
  JsCdHatch* Rec(int idx) {
    JsOmObj* o = Head(idx);
    return o ? static_cast<JsCdHatch*>(o->record) : nullptr;
  }
  // A 2D line object from (x0, y0) to (x1, y1).
  int Line(double x0, double y0, double x1, double y1) {
    const double a[2] = {x0, y0}, b[2] = {x1, y1};
    JsNurbCurv* c = nullptr;
    EXPECT_EQ(MakeLine(a, b, 2, &c), 0);
    int idx = -1;
    EXPECT_EQ(CdGeomCreate(kCdGeomCurve, c, &JgCdWireAt, &idx), 0);
    JkCrvFree(&c);
    return idx;
  }

 private:
  const char* name_;
};
