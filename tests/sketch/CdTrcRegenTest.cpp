// The regeneration of trace edges and vertices when their sources change:
// the request's modes, sources gone or deleted, bad requests and the
// missing drawing tables.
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
#include "curve/CurveHooks.h"

namespace {

// Checks regeneration of one trace edge and its two vertices against requests of each mode,
// damaged sources and malformed requests. The set-up lays a source line from x = 0 to 4 and
// crosses it with vertical lines at x = 1 and x = 3, whose crossings become the edge's end
// vertices. A test changes a flag, a record or a curve, sends a request through Edge or Vertex,
// then reads the status, the record's valid mark and the request's bad list. Edges are judged from
// their vertices' state, so a test that needs both regenerates the vertex first.
class TraceRegenTest : public TraceObjTest {
 protected:
  void SetUp() override {
    TraceObjTest::SetUp();
    src = Line2(0, 0, 4, 0);
    a = Line2(1, -1, 1, 1);
    b = Line2(3, -1, 3, 1);
    // The crossing at x = 1 lies a quarter along the source (1 / 4 = 0.25) and halfway up the
    // vertical line, hence the two parameters.
    v1 = Vtx(VtxData(src, 0, a, 0, 1, 0, 0.25, 0.5));
    v2 = Vtx(VtxData(src, 0, b, 0, 3, 0, 0.75, 0.5));
    // The edge shows its own curve object, separate from the source, so a rebuild can replace it
    // while the source stays.
    shown = Line2(0, 0, 4, 0);
    e = Edg(src, shown, v1, v2);
  }
  int src = -1, a = -1, b = -1, v1 = -1, v2 = -1, shown = -1, e = -1;
};

TEST_F(TraceRegenTest, TheModeDecidesWhetherALiveEdgeIsRebuilt) {
  struct Case {
    int mode;
    bool flag4;
    int want;
    bool rebuilt;
  };
  // Unflagged, mode 1 returns 0 and leaves the edge alone, while mode 2 returns 1, also without
  // rebuilding. Mode 1 rebuilds once an end vertex is flagged changed, and mode 0 rebuilds
  // regardless.
  const Case cases[] = {{1, false, 0, false}, {2, false, 1, false}, {1, true, 0, true}, {0, false, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " flag 4 " << c.flag4);
    // Read afresh for each case, since a rebuild stores a new curve index in the edge.
    const int before = EdRec(e)->crvObj;
    if (c.flag4) Head(v2)->flags |= kCdTrcFlagChanged;
    Regen r(c.mode);
    EXPECT_EQ(Edge(e, r), c.want);
    Head(v2)->flags &= static_cast<uint8_t>(~kCdTrcFlagChanged);
    EXPECT_EQ(EdRec(e)->crvObj != before, c.rebuilt);
    EXPECT_EQ(EdRec(e)->valid, 1);
    EXPECT_TRUE(r.Bad().empty());
    if (c.rebuilt) {
      EXPECT_EQ(OmBinObjClassIdx(doc->activeBin, before), kOmNoClass);
      JsObjGenAt g{};
      JsObjHandle ch{EdRec(e)->crvObj, nullptr, 0};
      ASSERT_EQ(CdObjGenAt(&ch, 0, &g), 0);
      EXPECT_EQ(g.wire.color, JgCdTraceAt.color);
    }
  }
}

TEST_F(TraceRegenTest, AFailedRebuildLeavesNoCurveObjectBehind) {
  bool rebuilt = false;
  // Moves the failing allocation one further each pass until a rebuild completes; the bound only
  // stops an endless loop.
  for (long n = 1; n < 600 && !rebuilt; ++n) {
    SCOPED_TRACE(n);
    const int before = Count();
    const int held = EdRec(e)->crvObj;
    // The request is made before the failure is armed, so its list's allocation is not the one
    // that fails.
    Regen r(0);
    JkMemTestFailAt(n);
    const int st = Edge(e, r);
    JkMemTestFailAt(0);
    rebuilt = st == 0 && EdRec(e)->crvObj != held;
    // The old curve goes as the new one comes: the count never changes.
    EXPECT_EQ(Count(), before);
    EXPECT_NE(OmBinObjClassIdx(doc->activeBin, EdRec(e)->crvObj), kOmNoClass);
  }
  EXPECT_TRUE(rebuilt);
}

TEST_F(TraceRegenTest, AGoneSourceMarksTheEdgeInvalidWhateverTheMode) {
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    // The previous pass left the edge invalid, so it is made valid again.
    EdRec(e)->valid = 1;
    Head(v1)->flags |= kCdTrcFlagGone;
    Regen r(mode);
    EXPECT_EQ(Edge(e, r), 0);
    Head(v1)->flags &= static_cast<uint8_t>(~kCdTrcFlagGone);
    EXPECT_EQ(EdRec(e)->valid, 0);
    EXPECT_EQ(EdRec(e)->crvObj, shown);
    EXPECT_EQ(r.Bad(), std::vector<int>{e});
  }
}

TEST_F(TraceRegenTest, ADeletedSourceCurveIsReportedAndTheCurveKeepsItsLook) {
  JsObjGenAt before{};
  JsObjHandle ch{shown, nullptr, 0};
  ASSERT_EQ(CdObjGenAt(&ch, 0, &before), 0);
  int gone = src;
  ASSERT_EQ(OmDocNetDelIdx(doc, doc->activeBin, &gone, 0), 0);
  Regen r(1);
  EXPECT_EQ(Edge(e, r), 0);
  EXPECT_EQ(EdRec(e)->valid, 0);
  EXPECT_EQ(r.Bad(), std::vector<int>{e});
  JsObjGenAt after{};
  ASSERT_EQ(CdObjGenAt(&ch, 0, &after), 0);
  EXPECT_EQ(after.wire.color, before.wire.color);
  Regen rv(0);
  EXPECT_EQ(Vertex(v1, rv), 0);
  EXPECT_EQ(VxRec(v1)->valid, 0);
  EXPECT_EQ(rv.Bad(), std::vector<int>{v1});
}

TEST_F(TraceRegenTest, ABadRequestChangesNothing) {
  // With this flag an accepted request would mark the edge invalid, so a valid edge afterwards
  // shows that the request was refused first.
  Head(v1)->flags |= kCdTrcFlagGone;
  JsObjMsg none;
  JsObjMsgInit(&none, kOmMethodTrav);
  JsObjHandle h{e, nullptr, 0};
  EXPECT_EQ(CdRegenTrcedg(&h, &none), 1);
  JsCdTrcRegen noList{0, nullptr};
  none.arg1 = reinterpret_cast<uintptr_t>(&noList);
  EXPECT_EQ(CdRegenTrcedg(&h, &none), 1);
  // A list of 8-byte elements is refused, as the bad list holds 4-byte indices.
  Regen wide(0, 8);
  EXPECT_EQ(Edge(e, wide), 1);
  EXPECT_EQ(wide.req.bad->count, 0);
  EXPECT_EQ(EdRec(e)->valid, 1);
}

TEST_F(TraceRegenTest, OtherClassesAreSkippedAndAnEdgeWithoutSourcesFails) {
  Regen r(0);
  EXPECT_EQ(Edge(src, r), 0);
  EXPECT_EQ(Vertex(src, r), 0);
  EdRec(e)->vtx2 = 0;
  EXPECT_EQ(Edge(e, r), 1);
  VxRec(v1)->crv1 = 0;
  VxRec(v1)->crv2 = -1;
  EXPECT_EQ(Vertex(v1, r), 1);
  EXPECT_TRUE(r.Bad().empty());
}

TEST_F(TraceRegenTest, AVertexIsRecomputedWhenItsCurvesMoved) {
  // Both ends move to x = 2, so the crossing shifts there and its source parameter becomes 2 / 4 =
  // 0.5.
  L2(a)->p0[0] = 2;
  L2(a)->p1[0] = 2;
  struct Case {
    int mode;
    bool flag4;
    int want;
    double x;
  };
  const Case cases[] = {{1, false, 0, 1.0}, {2, false, 1, 1.0}, {1, true, 0, 2.0}, {0, false, 0, 2.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " flag 4 " << c.flag4);
    VxRec(v1)->p[0] = 1.0;
    if (c.flag4) Head(a)->flags |= kCdTrcFlagChanged;
    Regen r(c.mode);
    EXPECT_EQ(Vertex(v1, r), c.want);
    Head(a)->flags &= static_cast<uint8_t>(~kCdTrcFlagChanged);
    EXPECT_NEAR(VxRec(v1)->p[0], c.x, 1e-9);
    EXPECT_EQ(VxRec(v1)->valid, 1);
  }
  EXPECT_NEAR(VxRec(v1)->t1, 0.5, 1e-9);
}

TEST_F(TraceRegenTest, AVertexWhoseCrossingIsGoneIsStoredInvalid) {
  // At x = 9 the line is beyond the source's end at 4. Unlike a gone source, a lost crossing is
  // not put in the bad list.
  L2(a)->p0[0] = 9;
  L2(a)->p1[0] = 9;
  Regen r(0);
  EXPECT_EQ(Vertex(v1, r), 0);
  EXPECT_EQ(VxRec(v1)->valid, 0);
  EXPECT_TRUE(r.Bad().empty());
  // The edge over an invalid vertex is stored invalid, in the invalid look.
  EXPECT_EQ(Edge(e, r), 0);
  EXPECT_EQ(EdRec(e)->valid, 0);
  JsObjGenAt g{};
  JsObjHandle ch{EdRec(e)->crvObj, nullptr, 0};
  ASSERT_EQ(CdObjGenAt(&ch, 0, &g), 0);
  EXPECT_EQ(g.wire.color, JgCdTraceInvAt.color);
}

TEST_F(TraceRegenTest, WithoutTheDrawingTablesTheRegenerationFailsAndChangesNothing) {
  // Empties the service table; the base fixture's tear-down restores it.
  JgDbDrawTableCalls = JsDbDrawTableCalls{};
  JkErrTestClear();
  Regen r(0);
  EXPECT_EQ(Edge(e, r), 1);
  EXPECT_EQ(Vertex(v1, r), 1);
  EXPECT_EQ(EdRec(e)->crvObj, shown);
  EXPECT_EQ(VxRec(v1)->valid, 1);
  EXPECT_TRUE(Logged(kDbErrNoService));
}

}  // namespace
