// The loop gap fix (HealLpGapFix): uv gaps at a shared vertex locked onto
// it, a locked curve that would leave its edge refused, a closed pre-edge
// whose ends no healer joins, and the loops it leaves alone.
#include <vector>

#include "edit/EntMk.h"
#include "geom/GeomEval.h"
#include "repair/HealFix.h"
#include "repair/LoopFields.h"
#include "repair/LoopGapFix.h"
#include "table/GeomLoad.h"
#include "query/PEdgCrv.h"
#include "table/TtBuild.h"
#include "table/TtShapes.h"

using namespace tttest;

namespace {

std::vector<double> UvStart(JsApplTopTable* tt, int loop, int pe) {
  JsNurbCurv* c = nullptr;
  EXPECT_EQ(JkPEdgGetCrv2d(tt, pe, loop, &c), 0);
  JsPoint2 a{};
  EXPECT_EQ(JkCrvEvalEndPnt(c, 0, &a), 0);
  JkCrvFree(&c);
  return {a.u, a.v};
}

}  // namespace

class LoopGapFix : public TableTest {
 protected:
  healfix::Corner Square(double tol, double gap) { return repairtest::GapSquare(t.get(), tol, gap); }
};

TEST_F(LoopGapFix, AUvGapAtASharedVertexIsLockedOntoIt) {
  // 4e-7 apart: one vertex, but the uv ends miss it by more than the uv
  // tolerance of 1e-8.
  const healfix::Corner c = Square(1e-8, 4e-7);
  ASSERT_EQ(c.a, c.b);
  int gapLeft = 7, changed = 7;
  ASSERT_EQ(HealLpGapFix(t.get(), 1e-8, c.plane.loop, &gapLeft, &changed), 0);
  EXPECT_EQ(gapLeft, 0);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(UvStart(t.get(), c.plane.loop, c.cur), (std::vector<double>{1.0, 0.0}));
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, c.plane.loop)->box[1], 1.0);
}

TEST_F(LoopGapFix, ALockThatWouldLeaveTheEdgeKeepsTheOldCurve) {
  const healfix::Corner c = Square(1e-8, 4e-7);
  // The current pre-edge's edge runs from the old uv start: the locked
  // curve would leave it.
  const int edge = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, c.plane.loop)->list_uvcv, c.cur)->edg_indx;
  JsNurbCurv* line = MakeLine3({1 + 4e-7, 0, 0}, {1, 1, 0});
  ASSERT_EQ(JkEdgSetCrv(t.get(), edge, line), 0);
  JkCrvFree(&line);
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  int gapLeft = 7, changed = 7;
  ASSERT_EQ(HealLpGapFix(t.get(), 1e-8, c.plane.loop, &gapLeft, &changed), 0);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(UvStart(t.get(), c.plane.loop, c.cur), (std::vector<double>{1 + 4e-7, 0.0}));
}

TEST_F(LoopGapFix, AClosedPreEdgeWhoseEndsNoHealerJoinsLeavesAGap) {
  for (int version : {1899, 1900}) {
    SCOPED_TRACE(version);
    FtrVersion fv(version);
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    Builder b(t.get());
    PlaneLoop p = MakePlaneLoop(b, {}, 1e-6);
    healfix::AddSegs(b, p.shell, p.face, p.loop, {{{0, 0}, {1, 0}}});
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
    const double box1 = At<JsLoop>(t->tbl_loop, p.loop)->box[1];
    int gapLeft = 7, changed = 7;
    ASSERT_EQ(HealLpGapFix(t.get(), 1e-6, p.loop, &gapLeft, &changed), 0);
    EXPECT_EQ(gapLeft, 1);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(At<JsLoop>(t->tbl_loop, p.loop)->box[1], box1);
    EXPECT_EQ(JkTtCount(At<JsLoop>(t->tbl_loop, p.loop)->list_uvcv), 1);
  }
}

TEST_F(LoopGapFix, LoopsThatAreLeftAlone) {
  // A closed square; before 1900 a wide vertex gap in a loop of four is
  // left without being reported.
  struct Case {
    const char* name;
    double gap;
    int version;
  };
  const Case cases[] = {{"closed", 0.0, 2300}, {"wide gap before 1900", 0.5, 1899}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FtrVersion fv(k.version);
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    const healfix::Corner c = Square(1e-6, k.gap);
    const std::vector<int> nexts = repairtest::Nexts(t.get(), c.plane.loop);
    int gapLeft = 7, changed = 7;
    ASSERT_EQ(HealLpGapFix(t.get(), 1e-6, c.plane.loop, &gapLeft, &changed), 0);
    EXPECT_EQ(gapLeft, 0);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(At<JsLoop>(t->tbl_loop, c.plane.loop)->mod, JK_TT_UN_MODIFIED);
    EXPECT_EQ(repairtest::Nexts(t.get(), c.plane.loop), nexts);
  }
}

TEST_F(LoopGapFix, ADeletedLoopAndBadInput) {
  const healfix::Corner c = Square(1e-6, 0.0);
  At<JsLoop>(t->tbl_loop, c.plane.loop)->mod = JK_TT_DELETED;
  int gapLeft = 7, changed = 7;
  EXPECT_EQ(HealLpGapFix(t.get(), 1e-6, c.plane.loop, &gapLeft, &changed), 0);
  EXPECT_EQ(gapLeft, 0);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(HealLpGapFix(t.get(), 1e-6, 42, &gapLeft, &changed), 1);
  EXPECT_EQ(HealLpGapFix(t.get(), 1e-6, c.plane.loop, nullptr, &changed), 1);
  // A loop without pre-edges.
  Builder b(t.get());
  const PlaneLoop empty = MakePlaneLoop(b, {}, 1e-6);
  EXPECT_EQ(HealLpGapFix(t.get(), 1e-6, empty.loop, &gapLeft, &changed), 1);
  EXPECT_EQ(gapLeft, 0);
}

TEST_F(LoopGapFix, AUvCurveOnTheWrongSideOfASeamIsMovedOverFrom1810) {
  for (int version : {1809, 1810}) {
    SCOPED_TRACE(version);
    FtrVersion fv(version);
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    const Cylinder c = MakeCylinder(t.get(), 1.0, 2.0, true);
    // The seam's use that belongs on v = 0 lies on v = 2 pi.
    const double tp = 2.0 * M_PI;
    JsNurbCurv* wrong = MakeLine2({1, tp}, {0, tp});
    ASSERT_EQ(JkPEdgSetCrv2d(t.get(), 3, c.sideLoop, wrong), 0);
    JkCrvFree(&wrong);
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
    int gapLeft = 7, changed = 7;
    // From 1810 the curve is moved over; the loop's orientation is then read
    // by containment probes, which for this loop over the whole domain lie
    // beyond the surface's parameters and are answered there.
    EXPECT_EQ(HealLpGapFix(t.get(), 1e-6, c.sideLoop, &gapLeft, &changed), 0);
    EXPECT_EQ(gapLeft, 0);
    EXPECT_EQ(UvStart(t.get(), c.sideLoop, 3), (std::vector<double>{1.0, version >= 1810 ? 0.0 : tp}));
  }
}

TEST_F(LoopGapFix, VertexGapsGoToTheVertexGapHealer) {
  const double tol = 1e-4;
  struct Case {
    const char* name;
    int version;
    double gap;   // in tol
    bool pinned;  // A carries another live edge, so no pre-edge is stretched
    int gapLeft, changed, pes;
  };
  const Case cases[] = {
      // Merged into one vertex, the uv ends then locked onto it.
      {"merged", 2300, 0.4, false, 0, 1, 4},
      // The previous pre-edge stretched on to B.
      {"stretched", 2300, 5.0, false, 0, 1, 4},
      {"stretched before 1900", 1899, 5.0, false, 0, 1, 4},
      // A straight bridge 5 tol long crosses itself within tol and is
      // refused: the gap stays and is reported.
      {"refused bridge", 2300, 5.0, true, 1, 0, 4},
      // Before 1900 the bridge is not checked; nothing is reported either way.
      {"unchecked bridge", 1899, 5.0, true, 0, 1, 5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FtrVersion fv(k.version);
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    const healfix::Corner c = Square(tol, k.gap * tol);
    if (k.pinned) AppendEdge(t.get(), c.a, AppendVertex(t.get(), {5, 5, 0}), nullptr, true);
    int gapLeft = 7, changed = 7;
    ASSERT_EQ(HealLpGapFix(t.get(), tol, c.plane.loop, &gapLeft, &changed), 0);
    EXPECT_EQ(gapLeft, k.gapLeft);
    EXPECT_EQ(changed, k.changed);
    EXPECT_EQ(JkTtCount(At<JsLoop>(t->tbl_loop, c.plane.loop)->list_uvcv), k.pes);
  }
}
