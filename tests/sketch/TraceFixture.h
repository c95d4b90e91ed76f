#pragma once
// The curve-object fixture with the three trace classes registered and the
// drawing tables' trace services installed, and helpers that make trace
// vertices, trace edges and traces and put them into groups.
#include <vector>

#include "curve/CurveObjFixture.h"
#include "sketch/CdTrace.h"
#include "sketch/CdTrcedg.h"
#include "sketch/CdTrcvtx.h"
#include "common/DbCallbacks.h"
#include "curve/CurveHooks.h"
#include "drawtable/CdTrcGeom.h"
#include "om/OmGrp.h"

class TraceTest : public CurveObjTest {
 protected:
  void SetUp() override {
    CurveObjTest::SetUp();
    CdClass133Setup();
    CdTrcedgClassSetup();
    CdTrcvtxClassSetup();
    saved_ = JgDbDrawTableCalls;
    JgDbDrawTableCalls = JsDbDrawTableCalls{CdGrpHasGeom,     CdTrcGetVldEdgs,  CdTrcEdgCrvMk,
                                            CdTrcVtxIsectPnt, saved_.tolCrvDsp, saved_.dispSizeExceeds};
  }
  void TearDown() override {
    JgDbDrawTableCalls = saved_;
    CurveObjTest::TearDown();
  }
  // A circle of the sketch plane: centre and radius.
  int Circle2(double x, double y, double r) {
    const double c[3] = {x, y, r};
    int idx = -1;
    EXPECT_EQ(CdCircle2Create(c, nullptr, &idx), 0);
    return idx;
  }
  JsCdTrcvtxData VtxData(int crv1, int code1, int crv2, int code2, double x = 0, double y = 0, double t1 = 0,
                         double t2 = 0) {
    return JsCdTrcvtxData{{x, y}, t1, t2, crv1, crv2, code1, code2, 1};
  }
  int Vtx(const JsCdTrcvtxData& d) {
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdTrcvtxCreate(&d, &h), 0);
    return h.idx;
  }
  int Edg(int src, int crv, int v1, int v2) {
    const JsCdTrcedgData d{src, crv, v1, v2, 1};
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdTrcedgCreate(&d, &h), 0);
    return h.idx;
  }
  int Trace() {
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdTraceCreate(&h), 0);
    return h.idx;
  }
  // A group of the members in order, headless (started by its first member)
  // or led by a class-15 head; the group's index.
  int Group(const std::vector<int>& members, bool head) {
    int field = -1;
    if (head) {
      int hd = -1;
      EXPECT_EQ(OmDocHeadCreate(doc, doc->activeBin, 0, 0, &hd), 0);
      field = hd;
    }
    for (int m : members) {
      JsObjHandle owner{-1, nullptr, 0};
      JsObjHandle member{m, nullptr, 0};
      EXPECT_EQ(OmDocGrpAddTo(doc, doc->activeBin, &owner, &member, &field), 0);
    }
    return field;
  }
  JsCdTrace* TrRec(int idx) { return Rec<JsCdTrace>(idx); }
  JsCdTrcedg* EdRec(int idx) { return Rec<JsCdTrcedg>(idx); }
  JsCdTrcvtx* VxRec(int idx) { return Rec<JsCdTrcvtx>(idx); }
  JsDbDrawTableCalls saved_{};
};
