// Loop healing: relinking by ends, direction checks, removal, and the
// rebuilding of pre-edge curves that leave their surface's domain.
#include <cmath>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "edit/ChkQuery.h"
#include "geom/GeomInterp.h"
#include "repair/HealLpLst.h"
#include "repair/HealLpOutOfBound.h"
#include "table/GeomLoad.h"
#include "table/TopoErr.h"
#include "table/TtBuild.h"

using namespace tttest;

namespace {

JsLoop* Lp(JsApplTopTable* tt, int loop) { return At<JsLoop>(tt->tbl_loop, loop); }
JsPreEdge* PEdg(JsApplTopTable* tt, int loop, int i) { return At<JsPreEdge>(Lp(tt, loop)->list_uvcv, i); }

// The uv curve of a pre-edge replaced by the line a-b.
void SetUv(JsApplTopTable* tt, int loop, int i, JsPoint2 a, JsPoint2 b) {
  PEdg(tt, loop, i)->uvcv = AppendGeom(tt, JK_TTGEOM_CURVE, MakeLine2(a, b), 1);
}

class HealLp : public TableTest {
 protected:
  void SetUp() override { ASSERT_EQ(JkTopoGlobal(0, 0), 0); }
  void TearDown() override {
    JgFtrVersion = version;
    TableTest::TearDown();
  }
  // One plane face z = 0 over [-1, 7]^2 with one loop through the points.
  int Face(const std::vector<JsPoint2>& pts, int* shell = nullptr, int* face = nullptr) {
    Builder b(t.get());
    const double box[6] = {-1, 7, -1, 7, 0, 0};
    const int shl = b.Shell(1, box);
    int surf = -1;
    const int fc = b.Face(shl, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 7, -1, 7), nullptr, box, &surf);
    const int loop = b.Loop(shl, fc, pts.data(), static_cast<int>(pts.size()));
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
    if (shell) *shell = shl;
    if (face) *face = fc;
    return loop;
  }
  const int version = JgFtrVersion;
};

}  // namespace

TEST_F(HealLp, AClosedConsistentLoopIsLeftAlone) {
  for (int v : {1800, 2000}) {
    SCOPED_TRACE(v);
    JgFtrVersion = v;
    const Cube c = MakeCube(t.get());
    int result = 9;
    ASSERT_EQ(JkHealLpLst(t.get(), 1e-12, c.loop[kTop], &result), 0);
    EXPECT_EQ(result, kHealLpNothing);
    for (int i = 0; i < 4; ++i) {
      const JsPreEdge* pe = PEdg(t.get(), c.loop[kTop], i);
      EXPECT_EQ(pe->mod, JK_TT_UN_MODIFIED);
      EXPECT_EQ(pe->next, (i + 1) % 4);
      EXPECT_EQ(pe->loop_dir, 1);
      EXPECT_EQ(At<JsEdge>(t->tbl_edge, pe->edg_indx)->mod, JK_TT_UN_MODIFIED);
    }
  }
}

TEST_F(HealLp, ABrokenChainIsRelinkedByItsEnds) {
  JgFtrVersion = 1800;
  const int loop = Face({{0, 0}, {2, 0}, {1, 2}});
  // The second pre-edge's curve runs backwards (its edge_dir with it), its
  // loop_dir and the chain are wrong.
  SetUv(t.get(), loop, 1, {1, 2}, {2, 0});
  PEdg(t.get(), loop, 1)->edge_dir = -PEdg(t.get(), loop, 1)->edge_dir;
  PEdg(t.get(), loop, 0)->next = -1;
  int result = 9;
  ASSERT_EQ(JkHealLpLst(t.get(), 1e-12, loop, &result), 0);
  EXPECT_EQ(result, kHealLpRelinked);
  const int next[3] = {1, 2, 0}, dir[3] = {1, -1, 1};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(PEdg(t.get(), loop, i)->next, next[i]);
    EXPECT_EQ(PEdg(t.get(), loop, i)->loop_dir, dir[i]);
  }
  EXPECT_EQ(PEdg(t.get(), loop, 0)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(PEdg(t.get(), loop, 1)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(PEdg(t.get(), loop, 2)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, PEdg(t.get(), loop, 0)->edg_indx)->tol, -1.0);
}

TEST_F(HealLp, ToleranceIsASquaredDistance) {
  // A tiny pre-edge of length d: with tol = d^2 its end shares its start's
  // partner, and the chain is healed alike.
  const double d = 1e-3;
  const int loop = Face({{0, 0}, {2, 0}, {2, d}});
  PEdg(t.get(), loop, 0)->next = -1;
  int result = 9;
  ASSERT_EQ(JkHealLpLst(t.get(), d * d, loop, &result), 0);
  EXPECT_EQ(result, kHealLpRelinked);
  EXPECT_EQ(PEdg(t.get(), loop, 0)->next, 1);
  EXPECT_EQ(PEdg(t.get(), loop, 1)->next, 2);
  EXPECT_EQ(PEdg(t.get(), loop, 2)->next, 0);
}

TEST_F(HealLp, LoopsThatCannotBeHealedAreRemoved) {
  // Two pre-edges that close on each other and one far away: its two ends
  // have no partner but each other.
  int shell = -1, face = -1;
  const int loop = Face({{0, 0}, {2, 0}, {1, 2}}, &shell, &face);
  SetUv(t.get(), loop, 1, {2, 0}, {0, 0});
  SetUv(t.get(), loop, 2, {5, 5}, {6, 6});
  PEdg(t.get(), loop, 0)->next = -1;
  int result = 9;
  EXPECT_EQ(JkHealLpLst(t.get(), 1e-12, loop, &result), 0);
  EXPECT_EQ(result, kHealLpRemoved);
  EXPECT_EQ(Lp(t.get(), loop)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, face)->mod, JK_TT_DELETED);
}

TEST_F(HealLp, RelinkingIntoTwoCyclesKeepsTheFirst) {
  const int loop = Face({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  SetUv(t.get(), loop, 1, {2, 0}, {0, 0});
  SetUv(t.get(), loop, 2, {5, 5}, {6, 5});
  SetUv(t.get(), loop, 3, {6, 5}, {5, 5});
  PEdg(t.get(), loop, 0)->next = -1;
  int result = 9;
  ASSERT_EQ(JkHealLpLst(t.get(), 1e-12, loop, &result), 0);
  EXPECT_EQ(result, kHealLpRelinked);
  EXPECT_EQ(PEdg(t.get(), loop, 0)->next, 1);
  EXPECT_EQ(PEdg(t.get(), loop, 1)->next, 0);
  EXPECT_EQ(PEdg(t.get(), loop, 2)->mod, JK_TT_DELETED);
  EXPECT_EQ(PEdg(t.get(), loop, 3)->mod, JK_TT_DELETED);
}

TEST_F(HealLp, APreEdgeRunningBackwardsIsReversedButNeverTheLast) {
  const struct {
    int flip, result, dirAfter;  // the pre-edge whose edge_dir is wrong; what follows
  } cases[] = {{1, kHealLpReversed, 1}, {3, kHealLpNothing, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flip);
    Table tab;
    const Cube cube = MakeCube(tab.get());
    const int loop = cube.loop[kTop];
    JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(tab->tbl_loop, loop)->list_uvcv, c.flip);
    const int right = pe->edge_dir;
    pe->edge_dir = -right;
    int result = 9;
    ASSERT_EQ(JkHealLpLst(tab.get(), 1e-12, loop, &result), 0);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(pe->edge_dir, c.dirAfter * right);
    EXPECT_EQ(pe->mod, c.result == kHealLpReversed ? JK_TT_MODIFIED : JK_TT_UN_MODIFIED);
  }
}

TEST_F(HealLp, OnePreEdgeBetweenTwoVerticesStays) {
  JgFtrVersion = 1800;  // the direction check alone
  const int loop = Face({{0, 0}, {2, 0}});
  // Only the first pre-edge, linked to itself.
  PEdg(t.get(), loop, 1)->mod = JK_TT_DELETED;
  PEdg(t.get(), loop, 0)->next = 0;
  int result = 9;
  ASSERT_EQ(JkHealLpLst(t.get(), 1e-12, loop, &result), 0);
  EXPECT_EQ(result, kHealLpNothing);
  EXPECT_EQ(Lp(t.get(), loop)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(PEdg(t.get(), loop, 0)->loop_dir, 1);
  EXPECT_EQ(PEdg(t.get(), loop, 0)->edge_dir, 1);
  EXPECT_EQ(PEdg(t.get(), loop, 0)->next, 0);
  EXPECT_EQ(PEdg(t.get(), loop, 0)->mod, JK_TT_UN_MODIFIED);
}

TEST_F(HealLp, BelowVersion1900TheLoopDirectionsAreNotReset) {
  const struct { int version, loopDir, result; } cases[] = {{2000, 1, kHealLpNothing}, {1800, -1, kHealLpReversed}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version);
    JgFtrVersion = c.version;
    Table tab;
    const Cube cube = MakeCube(tab.get());
    JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(tab->tbl_loop, cube.loop[kTop])->list_uvcv, 1);
    pe->loop_dir = -1;
    int result = 9;
    ASSERT_EQ(JkHealLpLst(tab.get(), 1e-12, cube.loop[kTop], &result), 0);
    EXPECT_EQ(pe->loop_dir, c.loopDir);
    EXPECT_EQ(result, c.result);
  }
}

TEST_F(HealLp, ReadFailuresAnswerTheirStatusAndKeepTheLoop) {
  int result = 9;
  EXPECT_EQ(JkHealLpLst(t.get(), 1e-12, 42, &result), 1);
  EXPECT_EQ(result, kHealLpNothing);
  EXPECT_EQ(JkHealLpLst(t.get(), 1e-12, 0, nullptr), 1);
  // A broken chain on a face whose surface cannot be read.
  int shell = -1, face = -1;
  const int loop = Face({{0, 0}, {2, 0}, {1, 2}}, &shell, &face);
  PEdg(t.get(), loop, 0)->next = -1;
  At<JsFace>(At<JsShell>(t->tbl_shell, shell)->list_face, face)->surf = 99;
  EXPECT_EQ(JkHealLpLst(t.get(), 1e-12, loop, &result), 1);
  EXPECT_EQ(result, kHealLpNothing);
  EXPECT_EQ(Lp(t.get(), loop)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(PEdg(t.get(), loop, 0)->next, -1);
  // A DELETED loop is left alone.
  Lp(t.get(), loop)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkHealLpLst(t.get(), 1e-12, loop, &result), 0);
}

TEST_F(HealLp, CurvesSlightlyOutsideTheDomainAreRebuiltInside) {
  // The cube's top face over [0, 1]^2: its first pre-edge runs a little
  // below v = 0, straight (two samples: a line) or bowed (an interpolation).
  for (bool bowed : {false, true}) {
    SCOPED_TRACE(bowed);
    Table tab;
    const Cube c = MakeCube(tab.get());
    const int loop = c.loop[kTop];
    JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(tab->tbl_loop, loop)->list_uvcv, 0);
    JsNurbCurv* uv = nullptr;
    if (bowed) {
      const double pts[] = {0, 0, 0.5, -0.05, 1, 0};
      ASSERT_EQ(PntDerivInterpOpen(3, 2, pts, 2, nullptr, &uv), 0);
    } else {
      uv = MakeLine2({0, -0.01}, {1, -0.01});
    }
    pe->uvcv = AppendGeom(tab.get(), JK_TTGEOM_CURVE, uv, 1);
    pe->interval[0] = uv->kv.t0;
    pe->interval[1] = uv->kv.t1;
    ASSERT_EQ(JkPEdgIsOutBound(tab.get(), 0, loop, 1e-3, nullptr, nullptr, nullptr), 1);
    JsListObj* healed = nullptr;
    ASSERT_EQ(JkListMk(2, 4, 4, 4, 0, &healed), 0);
    EXPECT_EQ(JkHealLpOutOfBound(tab.get(), loop, 1e-3, healed), 0);
    ASSERT_EQ(healed->count, 1);
    int idx = -1;
    ASSERT_EQ(JkListGet(healed, 0, &idx), 0);
    EXPECT_EQ(idx, 0);
    EXPECT_EQ(JkPEdgIsOutBound(tab.get(), 0, loop, 1e-3, nullptr, nullptr, nullptr), 0);
    JsNurbCurv* now = nullptr;
    ASSERT_EQ(JkPEdgGetCrv2d(tab.get(), 0, loop, &now), 0);
    for (int k = 0; k <= 10; ++k) {
      JsEvalCurv e{};
      ASSERT_EQ(JkCrvEvalGeom(now, now->kv.t0 + k * (now->kv.t1 - now->kv.t0) / 10, 0, 0, &e), 0);
      EXPECT_GT(e.pnt.y, 0.0);
      EXPECT_LT(e.pnt.y, 1e-3);
    }
    if (!bowed) {
      EXPECT_EQ(now->shape, JK_SHAPE_STRAIGHT);
    }
    JkCrvFree(&now);
    EXPECT_EQ(pe->mod, JK_TT_MODIFIED);
    JkListDel(&healed);
  }
}

TEST_F(HealLp, OutOfBoundSkipsAndChecks) {
  const Cube c = MakeCube(t.get());
  const int loop = c.loop[kTop];
  JsPreEdge* pe = PEdg(t.get(), loop, 0);
  JsNurbCurv* uv = MakeLine2({0, -0.01}, {1, -0.01});
  pe->uvcv = AppendGeom(t.get(), JK_TTGEOM_CURVE, uv, 1);
  // A span below 1e-9 is never rebuilt.
  pe->interval[0] = 0.5;
  pe->interval[1] = 0.5 + 5e-10;
  const int uvcv = pe->uvcv;
  int healed = 7;
  EXPECT_EQ(JkHealPEOutOfBound(t.get(), loop, 0, 1e-6, &healed), 0);
  EXPECT_EQ(healed, 0);
  EXPECT_EQ(JkHealLpOutOfBound(t.get(), loop, 1e-6, nullptr), 0);
  EXPECT_EQ(pe->uvcv, uvcv);
  // Check mode answers at the first pre-edge out of the domain.
  pe->interval[0] = 0.0;
  pe->interval[1] = 1.0;
  EXPECT_EQ(JkHealLpOutOfBound(t.get(), -loop, 1e-6, nullptr), kHealOutOfBoundMet);
  // Its recalculation gave the pre-edge its edge's projection back, inside.
  EXPECT_EQ(JkPEdgIsOutBound(t.get(), 0, loop, 1e-6, nullptr, nullptr, nullptr), 0);
  // The single pre-edge: rebuilt without a recalculation.
  PEdg(t.get(), loop, 0)->uvcv = AppendGeom(t.get(), JK_TTGEOM_CURVE, MakeLine2({0, -0.01}, {1, -0.01}), 1);
  EXPECT_EQ(JkHealPEOutOfBound(t.get(), loop, 0, 1e-6, &healed), 0);
  EXPECT_EQ(healed, 1);
  EXPECT_EQ(JkPEdgIsOutBound(t.get(), 0, loop, 1e-6, nullptr, nullptr, nullptr), 0);
  // Loops that cannot be read, DELETED loops and faces without a surface: 0.
  EXPECT_EQ(JkHealLpOutOfBound(t.get(), 42, 1e-6, nullptr), 0);
  At<JsFace>(At<JsShell>(t->tbl_shell, c.shell)->list_face, c.face[kTop])->surf = 99;
  EXPECT_EQ(JkHealLpOutOfBound(t.get(), loop, 1e-6, nullptr), 0);
  EXPECT_EQ(JkHealPEOutOfBound(t.get(), loop, 0, 1e-6, nullptr), 1);
}

TEST_F(HealLp, AFailedAllocationLeavesTheLoopAsItWas) {
  JgFtrVersion = 1800;
  long failures = 0;
  for (long n = 1; n < 400; ++n) {
    Table tab;
    Builder b(tab.get());
    const double box[6] = {-1, 7, -1, 7, 0, 0};
    const int shl = b.Shell(1, box);
    int surf = -1;
    const int fc = b.Face(shl, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 7, -1, 7), nullptr, box, &surf);
    const JsPoint2 tri[3] = {{0, 0}, {2, 0}, {1, 2}};
    const int loop = b.Loop(shl, fc, tri, 3);
    SetAllMod(tab.get(), JK_TT_UN_MODIFIED);
    At<JsPreEdge>(At<JsLoop>(tab->tbl_loop, loop)->list_uvcv, 0)->next = -1;
    int result = 9;
    JkMemTestFailAt(n);
    const int st = JkHealLpLst(tab.get(), 1e-12, loop, &result);
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(result, kHealLpRelinked);
      break;
    }
    ++failures;
    EXPECT_EQ(result, kHealLpNothing) << "allocation " << n;
    EXPECT_EQ(At<JsLoop>(tab->tbl_loop, loop)->mod, JK_TT_UN_MODIFIED) << "allocation " << n;
    for (int i = 0; i < 3; ++i) {
      const JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(tab->tbl_loop, loop)->list_uvcv, i);
      EXPECT_EQ(pe->mod, JK_TT_UN_MODIFIED) << "allocation " << n;
      EXPECT_EQ(pe->next, i == 0 ? -1 : (i + 1) % 3) << "allocation " << n;
    }
  }
  EXPECT_GT(failures, 0);
}

TEST_F(HealLp, AnEdgeOfOnePreEdgeIsRecalculatedFromItsCurve) {
  // The outer loop's first pre-edge runs below the domain; its edge, used by
  // this face alone, gives it its projection back.
  const HoledFace h = MakeHoledFace(t.get());
  JsPreEdge* pe = PEdg(t.get(), h.outer, 0);
  pe->uvcv = AppendGeom(t.get(), JK_TTGEOM_CURVE, MakeLine2({0, -1.01}, {2, -1.01}), 1);
  const int uvcv = pe->uvcv;
  JsListObj* healed = nullptr;
  ASSERT_EQ(JkListMk(2, 4, 4, 4, 0, &healed), 0);
  EXPECT_EQ(JkHealLpOutOfBound(t.get(), h.outer, 1e-3, healed), 0);
  ASSERT_EQ(healed->count, 1);
  int idx = -1;
  ASSERT_EQ(JkListGet(healed, 0, &idx), 0);
  EXPECT_EQ(idx, 0);
  // The projection cannot be trimmed to the old ends, which lie off it: the
  // recalculation leaves the curve, and the heal clamps it just inside.
  EXPECT_NE(PEdg(t.get(), h.outer, 0)->uvcv, uvcv);
  JsNurbCurv* c = nullptr;
  ASSERT_EQ(JkPEdgGetCrv2d(t.get(), 0, h.outer, &c), 0);
  JsPoint2 e0{}, e1{};
  EXPECT_EQ(JkCrvEvalEndPnt(c, 0, &e0), 0);
  EXPECT_EQ(JkCrvEvalEndPnt(c, 1, &e1), 0);
  JkCrvFree(&c);
  EXPECT_DOUBLE_EQ(e0.u, 0.0);
  EXPECT_DOUBLE_EQ(e0.v, -0.9999);
  EXPECT_DOUBLE_EQ(e1.u, 2.0);
  EXPECT_DOUBLE_EQ(e1.v, -0.9999);
  JkListDel(&healed);
}
