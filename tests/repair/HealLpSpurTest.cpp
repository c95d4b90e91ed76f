// Spur and pinch healing of a loop (JkHealLpSpur): a degenerate pair that
// leads back to where it started is removed, and a figure-eight loop
// (TtLobes.h) is split at its pinch vertex.
#include <vector>

#include "core/JkMsg.h"
#include "query/QueryHooks.h"
#include "repair/HealLpSpur.h"
#include "table/TtLobes.h"
#include "table/TtShapes.h"

using namespace tttest;

namespace {

int NoLabel(JsApplTopTable*, int, int, int, const int*) { return 0; }

// Installs the split label hook for one test.
struct LabelHook {
  decltype(JkDbLblFaceSplit) saved = JkDbLblFaceSplit;
  LabelHook() { JkDbLblFaceSplit = NoLabel; }
  ~LabelHook() { JkDbLblFaceSplit = saved; }
};

JsPreEdge* PEdg(JsApplTopTable* tt, int loop, int pe) {
  return At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, pe);
}
JsEdge* EdgeOf(JsApplTopTable* tt, int loop, int pe) { return At<JsEdge>(tt->tbl_edge, PEdg(tt, loop, pe)->edg_indx); }

struct SpurLoop {
  int shell = -1, face = -1, loop = -1;
};
// A face of the plane z = 0 over [0, 4]^2 with one loop through the points,
// the edge of pre-edge degen marked degenerate; every record UN_MODIFIED.
SpurLoop MakeLoop(JsApplTopTable* tt, const std::vector<JsPoint2>& pts, int degen) {
  Builder b(tt);
  SpurLoop s;
  s.shell = b.PlaneFace(4, pts, &s.face, &s.loop);
  EdgeOf(tt, s.loop, degen)->type = JK_EDG_DEGEN;
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return s;
}

// The square [0, 4]^2 with a spur up from (2, 0) to (2, 1) and back: pre-
// edges 0 (0, 0)-(2, 0), 1 and 2 the spur (both on one edge, marked
// degenerate), 3 (2, 0)-(4, 0), then round. With single, only the square
// and its last side marked degenerate.
SpurLoop MakeSpurLoop(JsApplTopTable* tt, bool single = false) {
  if (single) return MakeLoop(tt, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, 3);
  return MakeLoop(tt, {{0, 0}, {2, 0}, {2, 1}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}, 1);
}

using HealLpSpurTest = TableTest;

// Under both walks (stopping at degenerate pre-edges or passing them) the
// pair goes: both DELETED, the pre-edge before links to the one after.
TEST_F(HealLpSpurTest, ADegeneratePairThatReturnsIsRemoved) {
  for (int ver : {1800, 2000}) {
    SCOPED_TRACE(ver);
    FtrVersion v(ver);
    Table tt;
    const SpurLoop s = MakeSpurLoop(tt.get());
    int changed = -1;
    ASSERT_EQ(JkHealLpSpur(tt.get(), s.loop, &changed), 0);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(PEdg(tt.get(), s.loop, 1)->mod, JK_TT_DELETED);
    EXPECT_EQ(PEdg(tt.get(), s.loop, 2)->mod, JK_TT_DELETED);
    EXPECT_EQ(PEdg(tt.get(), s.loop, 0)->next, 3);
    EXPECT_EQ(PEdg(tt.get(), s.loop, 0)->mod, JK_TT_MODIFIED);
    EXPECT_EQ(At<JsLoop>(tt->tbl_loop, s.loop)->mod, JK_TT_MODIFIED);
    for (int k : {3, 4, 5, 6}) EXPECT_EQ(PEdg(tt.get(), s.loop, k)->mod, JK_TT_UN_MODIFIED) << k;
  }
}

// The spur pair first in the loop: the walk goes on after the pair, once
// round, and the last pre-edge links past the pair to the third.
TEST_F(HealLpSpurTest, APairAtTheStartIsRemovedToo) {
  FtrVersion v(2000);
  const int loop = MakeLoop(t.get(), {{2, 0}, {2, 1}, {2, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}, 0).loop;
  int changed = -1;
  ASSERT_EQ(JkHealLpSpur(t.get(), loop, &changed), 0);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(PEdg(t.get(), loop, 0)->mod, JK_TT_DELETED);
  EXPECT_EQ(PEdg(t.get(), loop, 1)->mod, JK_TT_DELETED);
  EXPECT_EQ(PEdg(t.get(), loop, 6)->next, 2);
  EXPECT_EQ(PEdg(t.get(), loop, 6)->mod, JK_TT_MODIFIED);
}

// A loop of the degenerate pair alone has nothing to link past it: the
// pair stays (each is the other's neighbour on both sides).
TEST_F(HealLpSpurTest, ALoopOfThePairAloneStays) {
  FtrVersion v(2000);
  const int loop = MakeLoop(t.get(), {{2, 0}, {2, 1}}, 0).loop;
  int changed = -1;
  ASSERT_EQ(JkHealLpSpur(t.get(), loop, &changed), 0);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(PEdg(t.get(), loop, 0)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(PEdg(t.get(), loop, 1)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(PEdg(t.get(), loop, 0)->next, 1);
}

// A single degenerate pre-edge between two others stays; a loop of one live
// pre-edge and a DELETED loop are left alone.
TEST_F(HealLpSpurTest, WhatIsNotASpurIsLeft) {
  FtrVersion v(2000);
  const SpurLoop s = MakeSpurLoop(t.get(), true);
  int changed = -1;
  ASSERT_EQ(JkHealLpSpur(t.get(), s.loop, &changed), 0);
  EXPECT_EQ(changed, 0);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(PEdg(t.get(), s.loop, k)->mod, JK_TT_UN_MODIFIED) << k;
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, s.loop)->mod, JK_TT_UN_MODIFIED);
  for (int k = 1; k < 4; ++k) PEdg(t.get(), s.loop, k)->mod = JK_TT_DELETED;
  PEdg(t.get(), s.loop, 0)->next = 0;
  changed = -1;
  EXPECT_EQ(JkHealLpSpur(t.get(), s.loop, &changed), 0);
  EXPECT_EQ(changed, 0);
  At<JsLoop>(t->tbl_loop, s.loop)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkHealLpSpur(t.get(), s.loop, &changed), 0);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, s.loop)->mod, JK_TT_DELETED);
}

// The figure-eight passes V twice. Below 1810 it is split there into two
// faces; from 1810 only a seam spur at V splits it, and the lobes have none;
// at or below 1899 a seam first in the walk stops it before V comes twice.
TEST_F(HealLpSpurTest, APinchIsSplitByTheVersionsRules) {
  LabelHook hook;
  struct Case {
    const char* name;
    int version;
    bool seamFirst;
    int changed, faces;
  } cases[] = {
      {"older: always split", 1800, false, 1, 2},
      {"newer: no seam spur, no split", 1900, false, 0, 1},
      {"older: the walk stops at a seam", 1800, true, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    FtrVersion v(k.version);
    Table tt;
    const Lobes l = MakeLobes(tt.get(), 2.0);
    if (k.seamFirst) EdgeOf(tt.get(), l.loop, 0)->type = JK_EDG_SEAM;
    int changed = -1;
    ASSERT_EQ(JkHealLpSpur(tt.get(), l.loop, &changed), 0);
    EXPECT_EQ(changed, k.changed);
    EXPECT_EQ(LiveFaces(tt.get(), l.shell), k.faces);
  }
}

TEST_F(HealLpSpurTest, BadArgumentsFail) {
  const SpurLoop s = MakeSpurLoop(t.get());
  JkErrDisable();
  int changed = -1;
  EXPECT_EQ(JkHealLpSpur(nullptr, s.loop, &changed), 1);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(JkHealLpSpur(t.get(), s.loop, nullptr), 1);
  EXPECT_EQ(JkHealLpSpur(t.get(), 42, &changed), 1);
  JkErrEnable();
  EXPECT_EQ(PEdg(t.get(), s.loop, 1)->mod, JK_TT_UN_MODIFIED);
}

}  // namespace
