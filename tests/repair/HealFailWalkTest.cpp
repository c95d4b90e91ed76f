// Allocation-failure walks of the loop, corner and vertex healers (and the
// vertex adjacency they read): a failing allocation anywhere gives a failure
// status with the healed flag clear (what was changed before stays, as their
// headers say), no exception and no leak.
#include <vector>

#include "edit/EntDel.h"
#include "geom/GeomEval.h"
#include "query/PEdgCrv.h"
#include "repair/CrossCorner.h"
#include "repair/EdgNewDegn.h"
#include "repair/LoopFields.h"
#include "repair/LoopGapFix.h"
#include "repair/LoopOrient.h"
#include "repair/PoleGap.h"
#include "repair/VtxGap.h"
#include "repair/VtxHeal.h"
#include "query/VtxAdjFaces.h"
#include "table/FailWalk.h"
#include "table/TtBuild.h"

using namespace tttest;

TEST(HealFailWalk, LoopRepairs) {
  // What the first callback returns is passed to the other two; its Builder is gone by then, so
  // the repair works from that value and the table alone. The last callback is empty in each walk
  // here, so checks special to a repair sit in the second.
  FailWalk(
      "HealLpRmDupPE",
      [](JsApplTopTable* tt) {
        Builder b(tt);
        // The path runs from (0, 0) to (1, 0), back, and out again before it turns to (1, 1), so
        // one segment is covered three times.
        return MakePlaneLoop(b, {{0, 0}, {1, 0}, {0, 0}, {1, 0}, {1, 1}}, 1e-6).loop;
      },
      [](JsApplTopTable* tt, int loop) {
        int removed = 0;
        return HealLpRmDupPE(tt, loop, &removed);
      },
      [](JsApplTopTable*, int) {});
  FailWalk(
      "JkEdgMkNewDegn",
      [](JsApplTopTable* tt) {
        Builder b(tt);
        return b.shape;
      },
      [](JsApplTopTable* tt, int shape) {
        const JsPoint p{1, 2, 3};
        int e = -1;
        return JkEdgMkNewDegn(tt, 1e-6, shape, &p, -1, -1, &e);
      },
      [](JsApplTopTable*, int) {});
}

TEST(HealFailWalk, CornerHealers) {
  FailWalk(
      "YeHealGapAtPole",
      [](JsApplTopTable* tt) {
        Builder b(tt);
        // Pre-edges 1 and 2 share the apex vertex, yet their uv ends lie um - u0 apart along v =
        // v1: closed in 3D, open in uv.
        return healfix::MakePoleGap(b, 1e-6).corner;
      },
      [](JsApplTopTable* tt, const healfix::Corner& c) {
        // Starts at a nonzero value so that the check for 0 after a failure shows the healer
        // cleared the flag itself; starting at 0 would pass even if it were never written.
        int healed = 7;
        const int st = YeHealGapAtPole(tt, c.plane.loop, c.prev, c.cur, 1e-6, &healed);
        if (st != 0) {
          EXPECT_EQ(healed, 0);
        }
        return st;
      },
      [](JsApplTopTable*, const healfix::Corner&) {});
  FailWalk(
      "YeHealTXTypeVtxGap",
      [](JsApplTopTable* tt) {
        Builder b(tt);
        // Both pre-edges overshoot the crossing at (1, 0) by 0.1: one ends at (1.1, 0), the next
        // starts at (1, -0.1), far beyond the 1e-6 tolerance.
        return healfix::MakeXCorner(b, 1e-6, 0.1);
      },
      [](JsApplTopTable* tt, const healfix::Corner& c) {
        int healed = 7;
        const int st = YeHealTXTypeVtxGap(tt, c.plane.loop, c.prev, c.cur, 1e-6, &healed);
        if (st != 0) {
          EXPECT_EQ(healed, 0);
        }
        return st;
      },
      [](JsApplTopTable*, const healfix::Corner&) {});
  FailWalk(
      "YeHealVertexGap", [](JsApplTopTable* tt) { return repairtest::GapSquare(tt, 1e-4, 20e-4); },
      [](JsApplTopTable* tt, const healfix::Corner& c) {
        int healed = 7, vertex = 7;
        // The 1e-4 here repeats the first value given to GapSquare above; change the two together.
        const int st = YeHealVertexGap(tt, c.plane.loop, c.prev, c.cur, 1e-4, &vertex, &healed);
        if (st != 0) {
          EXPECT_EQ(healed, 0);
        }
        return st;
      },
      [](JsApplTopTable*, const healfix::Corner&) {});
}

TEST(HealFailWalk, VertexHealingAndTheLoopGapFix) {
  FailWalk(
      "JkVtxHeal",
      [](JsApplTopTable* tt) {
        Builder b(tt);
        // The vertex moves to (1.01, 0.98, 1.03), off its three faces by 0.01, 0.02 and 0.03,
        // while the edges still end at (1, 1, 1).
        return healfix::MakeBoxCornerOff(b, {0.01, -0.02, 0.03}).vertex;
      },
      [](JsApplTopTable* tt, int v) {
        int moved = 0, edges = 0, pes = 0;
        double np[3];
        return JkVtxHeal(tt, 1e-6, v, &moved, &edges, &pes, np);
      },
      [](JsApplTopTable*, int) {});
  FailWalk(
      "HealLpGapFix", [](JsApplTopTable* tt) { return repairtest::GapSquare(tt, 1e-8, 4e-7); },
      [](JsApplTopTable* tt, const healfix::Corner& c) {
        int gapLeft = 0, changed = 0;
        return HealLpGapFix(tt, 1e-8, c.plane.loop, &gapLeft, &changed);
      },
      [](JsApplTopTable*, const healfix::Corner&) {});
}
// The adjacency the vertex healers gather their faces with.
TEST(HealFailWalk, TheEdgesAndFacesAtAVertex) {
  FailWalk(
      "JkVtxGetAdjEF",
      [](JsApplTopTable* tt) {
        Builder b(tt);
        return healfix::MakeBoxCornerOff(b, {0.01, -0.02, 0.03}).vertex;
      },
      [](JsApplTopTable* tt, int v) {
        int nE = 0, nF = 0;
        int* e = nullptr;
        JsXRef2* f = nullptr;
        const int st = JkVtxGetAdjEF(tt, v, &nE, &e, &nF, &f);
        if (st != 0) {
          EXPECT_EQ(e, nullptr);
          EXPECT_EQ(f, nullptr);
        }
        // Freed whatever the status and only after the null checks, since the arrays of a
        // successful run belong to the caller and would otherwise leak.
        JkMemFree(&e);
        JkMemFree(&f);
        return st;
      },
      [](JsApplTopTable*, int) {});
}
