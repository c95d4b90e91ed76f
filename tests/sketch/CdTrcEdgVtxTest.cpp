// Trace edges and trace vertices: made, their data read and stored, an
// edge's curve replaced, and the messages an edge passes to its curve.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TraceObjFixture.h"
#include "access/CdNrb.h"
#include "access/CdObjAttr.h"
#include "access/JsObjGenAt.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "core/JkTime.h"
#include "disp/DispPubVars.h"
#include "display/CdDispAttr.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "om/OmMethods.h"
#include "pick/CdLayer.h"
#include "pick/CdPickRec.h"
#include "settings/CdPrt.h"

namespace {

// The source curve and both vertices must be positive indices; zero and negative values are
// refused alike. The curve object is 5 in every case, so it cannot be the cause of a refusal.
TEST_F(TraceObjTest, AnEdgeNeedsASourceAndTwoVertices) {
  const int cases[][3] = {{0, 1, 1}, {1, 0, 1}, {1, 1, 0}, {-1, 1, 1}, {1, -3, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c[0] << " " << c[1] << " " << c[2]);
    const int before = Count();
    const JsCdTrcedgData d{c[0], 5, c[1], c[2], 1};
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdTrcedgCreate(&d, &h), 1);
    // A refusal must come before anything is added to the bin.
    EXPECT_EQ(Count(), before);
  }
}

// A code is checked only when its curve index is positive, and then -2 is the lowest one allowed:
// curve 3 with -2 passes and with -3 fails, while curve -1 with -9 passes because no curve is set.
TEST_F(TraceObjTest, AVertexCodeBelowMinusTwoIsRefusedOnlyOnASetCurve) {
  struct Case {
    int crv1, code1, crv2, code2, want;
  };
  const Case cases[] = {
      {0, -5, 0, 0, 0},  // no first curve: its code is not looked at
      {3, -3, 0, 0, 1}, {0, 0, 3, -3, 1}, {3, -2, 4, -1, 0}, {-1, -9, -1, -9, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.crv1 << "/" << c.code1 << " " << c.crv2 << "/" << c.code2);
    const int before = Count();
    const JsCdTrcvtxData d = VtxData(c.crv1, c.code1, c.crv2, c.code2);
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdTrcvtxCreate(&d, &h), c.want);
    EXPECT_EQ(Count(), before + (c.want == 0 ? 1 : 0));
    if (c.want == 0) {
      EXPECT_EQ(VxRec(h.idx)->valid, 1);
    }
  }
}

// Each create function is run with its first allocation failing, then its second, and so on until
// it succeeds. After every failure the object count must be unchanged, so no half-made record
// stays behind.
TEST_F(TraceObjTest, AFailedCreateAddsNothing) {
  const JsCdTrcedgData ed{1, 2, 3, 4, 1};
  const JsCdTrcvtxData vd = VtxData(1, 0, 2, 0);
  using Make = int (*)(JsObjHandle*, const JsCdTrcedgData*, const JsCdTrcvtxData*);
  // The three create functions take different arguments; the lambdas bring them to one signature
  // so that the same loop can drive them all.
  const Make makers[] = {
      [](JsObjHandle* h, const JsCdTrcedgData*, const JsCdTrcvtxData*) { return CdTraceCreate(h); },
      [](JsObjHandle* h, const JsCdTrcedgData* e, const JsCdTrcvtxData*) { return CdTrcedgCreate(e, h); },
      [](JsObjHandle* h, const JsCdTrcedgData*, const JsCdTrcvtxData* v) { return CdTrcvtxCreate(v, h); },
  };
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    bool made = false;
    for (long n = 1; n < 100 && !made; ++n) {
      SCOPED_TRACE(n);
      const int before = Count();
      JsObjHandle h{-1, nullptr, 0};
      JkMemTestFailAt(n);
      const int st = makers[k](&h, &ed, &vd);
      JkMemTestFailAt(0);
      made = st == 0;
      EXPECT_EQ(Count(), before + (made ? 1 : 0));
    }
    // The loop must have ended with a success and not by reaching its limit.
    EXPECT_TRUE(made);
  }
}

TEST_F(TraceObjTest, TheDataGoInAndComeOutTheValidFlagFromItsLowByte) {
  JsCdTrcvtxData d = VtxData(3, 1, 4, 2, 1.5, 2.5, 0.25, 0.5);
  const int v = Vtx(d);
  // Only the low byte of the flag is stored. 0x100 is not zero as an int, but its low byte is, so
  // the vertex becomes invalid.
  d.valid = 0x100;
  JsObjHandle vh{v, nullptr, 0};
  ASSERT_EQ(CdTrcvtxDataSet(&vh, &d), 0);
  JsCdTrcvtxData back{};
  ASSERT_EQ(CdTrcvtxDataGet(&vh, &back), 0);
  EXPECT_EQ(back.valid, 0);
  EXPECT_EQ(back.p[0], 1.5);
  EXPECT_EQ(back.p[1], 2.5);
  EXPECT_EQ(back.t1, 0.25);
  EXPECT_EQ(back.t2, 0.5);
  EXPECT_EQ(back.crv1, 3);
  EXPECT_EQ(back.crv2, 4);
  EXPECT_EQ(back.code1, 1);
  EXPECT_EQ(back.code2, 2);
  const int e = Edg(1, 0, 2, 3);
  JsObjHandle eh{e, nullptr, 0};
  JsCdTrcedgData ed{};
  ASSERT_EQ(CdTrcedgDataGet(&eh, &ed), 0);
  EXPECT_EQ(ed.srcCrv, 1);
  EXPECT_EQ(ed.crvObj, 0);
  EXPECT_EQ(ed.vtx1, 2);
  EXPECT_EQ(ed.vtx2, 3);
  EXPECT_EQ(ed.valid, 1);
  JkErrTestClear();
  EXPECT_EQ(CdTrcedgDataGet(&vh, &ed), 1);
  EXPECT_EQ(CdTrcvtxDataGet(&eh, &back), 1);
  EXPECT_EQ(CdTrcvtxDataSet(&eh, &d), 1);
  // Each call on the wrong class logs exactly one error.
  EXPECT_EQ(JkErrTestCount(), 3);
}

// The edge owns its curve object. Storing a different one deletes the old curve from the bin, and
// the new one takes a look that depends on the valid flag: JgCdTraceInvAt for an invalid edge,
// JgCdTraceAt for a valid one.
TEST_F(TraceObjTest, StoringAnEdgeReplacesItsCurveAndGivesItTheTraceLook) {
  const int oldCrv = Line2(0, 0, 1, 0, JsWireAt{1, 1, 1, 0});
  const int newCrv = Line2(0, 0, 2, 0, JsWireAt{1, 1, 1, 0});
  const int e = Edg(1, oldCrv, 2, 3);
  JsObjHandle eh{e, nullptr, 0};
  const JsCdTrcedgData d{4, newCrv, 5, 6, 0};
  ASSERT_EQ(CdTrcedgDataSet(&eh, &d), 0);
  // No class at the old index means that the object is gone.
  EXPECT_EQ(OmBinObjClassIdx(doc->activeBin, oldCrv), kOmNoClass);
  const JsCdTrcedg* r = EdRec(e);
  EXPECT_EQ(r->srcCrv, 4);
  EXPECT_EQ(r->crvObj, newCrv);
  EXPECT_EQ(r->vtx1, 5);
  EXPECT_EQ(r->vtx2, 6);
  EXPECT_EQ(r->valid, 0);
  JsObjGenAt g{};
  JsObjHandle c{newCrv, nullptr, 0};
  ASSERT_EQ(CdObjGenAt(&c, 0, &g), 0);
  EXPECT_EQ(g.wire.color, JgCdTraceInvAt.color);
  EXPECT_EQ(g.wire.lineType, JgCdTraceInvAt.lineType);
  // The same curve is stored again, so nothing may be deleted this time. Only the flag changes,
  // and the curve's look has to follow it.
  const JsCdTrcedgData valid{4, newCrv, 5, 6, 1};
  ASSERT_EQ(CdTrcedgDataSet(&eh, &valid), 0);
  ASSERT_EQ(CdObjGenAt(&c, 0, &g), 0);
  EXPECT_EQ(g.wire.color, JgCdTraceAt.color);
  EXPECT_EQ(g.wire.lineType, JgCdTraceAt.lineType);
}

// The edge has no geometry of its own and passes these messages to its curve. The line from (0, 0)
// to (3, 4) gives the number 5, its length, and the dimension 2.
TEST_F(TraceObjTest, AnEdgeAnswersForItsCurveObject) {
  const int crv = Line2(0, 0, 3, 4);
  const int e = Edg(1, crv, 1, 1);
  JsObjNumRec num{};
  ASSERT_EQ(Send(e, kOmMethodNum, nullptr, &num), 0);
  EXPECT_EQ(num.value, 5.0);
  int32_t dim = 0;
  ASSERT_EQ(Send(e, kOmMethodDim, nullptr, &dim), 0);
  EXPECT_EQ(dim, 2);
  JsObjHandle h{e, nullptr, 0};
  JsGeomEnt g{};
  ASSERT_EQ(CdNrbGet(&h, 1, 0, 0, &g), 0);
  // The kind is checked first, because the curve pointer is used only for this kind.
  ASSERT_EQ(g.kind, 1);
  JsPoint p{};
  ASSERT_EQ(JkCrvEvalEndPnt(g.crv, 1, &p), 0);
  EXPECT_EQ(p.x, 3.0);
  EXPECT_EQ(p.y, 4.0);
  // The geometry is given back through the same edge handle it was fetched with.
  EXPECT_EQ(CdNrbFree(&h, &g), 0);
}

}  // namespace
