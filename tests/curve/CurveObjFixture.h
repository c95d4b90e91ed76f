#pragma once
// The line fixture with the curve and surface classes registered too (NURBS
// curves and surfaces, 2D and 3D arcs and circles), and helpers to send a
// message, read a record and look for a logged error.
#include <cmath>
#include <cstring>

#include "LineFixture.h"
#include "curve/CdArc2.h"
#include "curve/CdArc3.h"
#include "curve/CdCircle.h"
#include "curve/CdNcurv.h"
#include "curve/CdNsurf.h"
#include "core/JkGlobals.h"

class CurveObjTest : public LineTest {
 protected:
  void SetUp() override {
    LineTest::SetUp();
    CdNcurvClassSetup();
    CdNsurfClassSetup();
    CdArc2ClassSetup();
    CdArc3ClassSetup();
    CdCircle2ClassSetup();
    CdCircle3ClassSetup();
    savedVersion_ = JgFtrVersion;
  }
  void TearDown() override {
    JgFtrVersion = savedVersion_;
    LineTest::TearDown();
  }
  JsOmObj* Obj(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? h.obj : nullptr;
  }
  int ClassOf(int idx) {
    JsOmObj* o = Obj(idx);
    return o ? o->classId : -1;
  }
  bool Logged(int n) {
    for (int i = 0; i < JkErrTestCount(); ++i) {
      JkErrLogEntry e{};
      if (JkErrTestEntry(i, &e) == 0 && e.number == n) return true;
    }
    return false;
  }
  // A raw record of an older revision, upgraded by the class's revise handler.
  template <class Fn>
  int AddRevised(int cls, int revision, const void* bytes, int size, Fn revise) {
    const int idx = AddRaw(cls, revision, bytes, size);
    EXPECT_EQ(revise(0, Obj(idx)), 0);
    return idx;
  }
  int savedVersion_ = 0;
};
