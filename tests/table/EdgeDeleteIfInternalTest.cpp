// Internal edge deletion: the edges left alone, each kill-edge case with the
// loops and faces it leaves, the refusals that change nothing, the join of
// the edges left at the vertices, and failing allocations.
#include <gtest/gtest.h>

#include <vector>

#include "FailWalk.h"
#include "LoopPolys.h"
#include "TtLinkCheck.h"
#include "TtSeamShapes.h"
#include "TtShapes.h"
#include "split/EdgeDeleteIfInternal.h"
#include "table/TopTabLife.h"
#include "core/TestFailingNew.h"

using namespace tttest;

namespace {

// A face index counts within its shell's own list, so the shell is needed as well; the pair
// matches the {shell, face} reference held in a loop's face_indx.
JsFace* FaceRec(JsApplTopTable* tt, int shell, int face) {
  return At<JsFace>(At<JsShell>(tt->tbl_shell, shell)->list_face, face);
}
JsLoop* LoopRec(JsApplTopTable* tt, int loop) { return At<JsLoop>(tt->tbl_loop, loop); }

// Counts slots instead of following next. A deleted pre-edge can keep its slot with mod set to
// JK_TT_DELETED, so the plain list count may be larger than the number of sides still in use.
int LiveCount(JsApplTopTable* tt, int loop) {
  int n = 0;
  const JsLoop* lp = LoopRec(tt, loop);
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) n += At<JsPreEdge>(lp->list_uvcv, i)->mod != JK_TT_DELETED;
  return n;
}

// Two faces of one shell side by side in the plane z = 0: a over the unit
// square, b over [1, 2] x [0, 1] (with fiveB its bottom split at (1.5, 0)),
// both counter-clockwise, sharing the edge x = 1; b on a's surface record
// unless ownSurface.
struct Pair {
  // Index 0 is face a and index 1 is face b in each array; shared is the table index of the edge x
  // = 1. Without ownSurface both surf entries name the same record.
  int shell = -1, face[2] = {-1, -1}, loop[2] = {-1, -1}, surf[2] = {-1, -1}, shared = -1;
};

Pair MakePair(JsApplTopTable* tt, bool fiveB, bool ownSurface = false) {
  Builder b(tt);
  Pair p;
  const double box[6] = {0, 2, 0, 1, 0, 0};
  p.shell = b.Shell(1, box);
  p.face[0] = b.Face(p.shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 3, -1, 2), nullptr, box, &p.surf[0]);
  if (ownSurface) {
    // The second plane has the same geometry and range but gets a geometry record of its own. The
    // deletion compares records, not shapes, so this alone makes the shared edge count as
    // separating two surfaces.
    p.face[1] = b.Face(p.shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 3, -1, 2), nullptr, box, &p.surf[1]);
  } else {
    p.surf[1] = p.surf[0];
    p.face[1] = FaceOnSurf(tt, p.shell, p.surf[0], box);
  }
  const JsPoint2 qa[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const JsPoint2 qb4[4] = {{1, 0}, {2, 0}, {2, 1}, {1, 1}};
  const JsPoint2 qb5[5] = {{1, 0}, {1.5, 0}, {2, 0}, {2, 1}, {1, 1}};
  p.loop[0] = b.Loop(p.shell, p.face[0], qa, 4);
  p.loop[1] = fiveB ? b.Loop(p.shell, p.face[1], qb5, 5) : b.Loop(p.shell, p.face[1], qb4, 4);
  // Pre-edge i runs from point i to point i + 1, so slot 1 of a is (1, 0)-(1, 1). In b the same
  // edge closes the ring: slot 3 with four points, slot 4 with five.
  p.shared = At<JsPreEdge>(LoopRec(tt, p.loop[0])->list_uvcv, 1)->edg_indx;
  // Building leaves its own marks on the records. Resetting them means that a MODIFIED, ADDED or
  // DELETED found later was set by the deletion, and that UN_MODIFIED proves a record was not
  // touched.
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return p;
}

// One face of the plane z = 0 over [-5, 15]^2 whose loops run through the
// given polygons (the first the outer loop, the others its holes).
using Poly = Polys;
Poly MakePoly(JsApplTopTable* tt, const std::vector<std::vector<JsPoint2>>& rings) { return MakePolys(tt, rings); }

// Answers by slot in the loop's list. Tests read the edges they need before the deletion, because
// a merge moves pre-edges into another loop and drops slots.
int EdgeOf(JsApplTopTable* tt, int loop, int pe) { return At<JsPreEdge>(LoopRec(tt, loop)->list_uvcv, pe)->edg_indx; }

// Runs the deletion on edge of the table and expects status with both
// outputs -1 and the table as it was.
void ExpectUnchanged(JsApplTopTable* tt, int edge, int status, const char* name) {
  // The snapshot is taken after the case has prepared its table, so deliberate damage is part of
  // the expected state. The outputs start at 7 to show that the call itself writes -1, and the
  // join flag is 1 to show that no neighbouring edges are joined either. Status 0 here means an
  // edge left alone, 1 a refusal.
  const std::vector<long> before = LinkSnapshot(tt);
  int face = 7, loop = 7;
  JkErrDisable();
  EXPECT_EQ(JkEdgeDeleteIfInternal(tt, edge, 1, &face, &loop), status) << name;
  JkErrEnable();
  EXPECT_EQ(face, -1) << name;
  EXPECT_EQ(loop, -1) << name;
  EXPECT_EQ(LinkSnapshot(tt), before) << name;
}

// Provides the table t for tests with a single scenario. Tests that loop over versions or cases
// build a Table inside the loop, since a deletion or a prepared defect would carry over into the
// next round.
class EdgeDeleteIfInternalTest : public TableTest {
 protected:
  void SetUp() override { JkErrTestClear(); }
};

// ---- left alone --------------------------------------------------------------------------

TEST_F(EdgeDeleteIfInternalTest, EdgesThatSeparateSomethingAreLeftAlone) {
  struct Case {
    const char* name;
    int (*make)(JsApplTopTable*);  // the table, answering the edge
  };
  const Case cases[] = {
      {"seam edge", [](JsApplTopTable* tt) { return MakeSeamPair(tt, 1.0, 1.0, false).seam; }},
      {"deleted edge",
       [](JsApplTopTable* tt) {
         const Pair p = MakePair(tt, false);
         At<JsEdge>(tt->tbl_edge, p.shared)->mod = JK_TT_DELETED;
         return p.shared;
       }},
      {"one reference", [](JsApplTopTable* tt) { return EdgeOf(tt, MakeHoledFace(tt).outer, 0); }},
      {"different surf records of one plane", [](JsApplTopTable* tt) { return MakePair(tt, false, true).shared; }},
      {"faces of different shells",
       [](JsApplTopTable* tt) {
         // Only the loop's back reference moves to the new shell; the face record stays where it
         // was. The shells that the two loops name then differ, which is enough for the edge to be
         // left alone.
         const Pair p = MakePair(tt, false);
         int other = -1;
         EXPECT_EQ(JkShlMk(tt, 3, 1, -1, &other), 0);
         LoopRec(tt, p.loop[1])->face_indx.a = other;
         return p.shared;
       }},
      {"single pre-edge of an edge that is not degenerate",
       [](JsApplTopTable* tt) {
         // Slot 3 is b's side of the shared edge. With it and its loop dead, a's pre-edge is the
         // single live one. The same state on an edge typed JK_EDG_DEGEN is acted on instead, so
         // the edge type decides here.
         const Pair p = MakePair(tt, false);
         At<JsPreEdge>(LoopRec(tt, p.loop[1])->list_uvcv, 3)->mod = JK_TT_DELETED;
         LoopRec(tt, p.loop[1])->mod = JK_TT_DELETED;
         return p.shared;
       }},
  };
  for (const Case& c : cases) {
    Table tt;
    ExpectUnchanged(tt.get(), c.make(tt.get()), 0, c.name);
  }
}

// ---- two loops ---------------------------------------------------------------------------

TEST_F(EdgeDeleteIfInternalTest, TwoOuterLoopsBecomeOneAndTheSecondFaceGoes) {
  const Pair p = MakePair(t.get(), false);
  const int a0 = EdgeOf(t.get(), p.loop[0], 0), a2 = EdgeOf(t.get(), p.loop[0], 2), a3 = EdgeOf(t.get(), p.loop[0], 3);
  const int b0 = EdgeOf(t.get(), p.loop[1], 0), b1 = EdgeOf(t.get(), p.loop[1], 1), b2 = EdgeOf(t.get(), p.loop[1], 2);
  // Confirms that both loops really use one edge record. Without that the edge would have one
  // reference and the deletion would leave it alone.
  ASSERT_EQ(EdgeOf(t.get(), p.loop[1], 3), p.shared);
  int face = -1, loop = -1;
  // With the join flag 0 the bottom and top sides stay split at x = 1, so the ring keeps 4 + 4 - 2
  // = 6 pre-edges.
  ASSERT_EQ(JkEdgeDeleteIfInternal(t.get(), p.shared, 0, &face, &loop), 0);
  // Equal lists: the first reference's loop is kept.
  EXPECT_EQ(face, p.face[0]);
  EXPECT_EQ(loop, p.loop[0]);
  EXPECT_EQ(LinkFault(t.get()), "");
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, p.shared)->mod, JK_TT_DELETED);
  EXPECT_EQ(LoopRec(t.get(), p.loop[1])->mod, JK_TT_DELETED);
  EXPECT_EQ(FaceRec(t.get(), p.shell, p.face[1])->mod, JK_TT_DELETED);
  EXPECT_EQ(FaceRec(t.get(), p.shell, p.face[0])->mod, JK_TT_MODIFIED);
  EXPECT_EQ(FaceRec(t.get(), p.shell, p.face[0])->lp_indx, p.loop[0]);
  EXPECT_EQ(LoopRec(t.get(), p.loop[0])->lp_nxt, -1);
  // Both faces used this surface record; with the second face deleted one use remains.
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, p.surf[0])->cnt, 1);
  // a's ring after its right side, then b's after its left side.
  const std::vector<int> want = {a2, a3, a0, b0, b1, b2};
  EXPECT_EQ(RingEdges(t.get(), p.loop[0]), want);
  // Loop boxes hold minimum and maximum of u, then of v. Joining a's [0, 1] and b's [1, 2] in u
  // gives 0 to 2, while v stays 0 to 1.
  const double box[4] = {0, 2, 0, 1};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(LoopRec(t.get(), p.loop[0])->box[k], box[k]) << k;
  const double fbox[6] = {0, 2, 0, 1, 0, 0};
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(FaceRec(t.get(), p.shell, p.face[0])->box[k], fbox[k], 1e-9) << k;
}

TEST_F(EdgeDeleteIfInternalTest, APreEdgeOnADeletedEdgeIsDroppedAndTheRingCloses) {
  const Pair p = MakePair(t.get(), false);
  // a's top side: its edge deleted, its pre-edge still in the ring.
  At<JsEdge>(t->tbl_edge, EdgeOf(t.get(), p.loop[0], 2))->mod = JK_TT_DELETED;
  const int a0 = EdgeOf(t.get(), p.loop[0], 0), a3 = EdgeOf(t.get(), p.loop[0], 3);
  const int b0 = EdgeOf(t.get(), p.loop[1], 0), b1 = EdgeOf(t.get(), p.loop[1], 1), b2 = EdgeOf(t.get(), p.loop[1], 2);
  int face = -1, loop = -1;
  ASSERT_EQ(JkEdgeDeleteIfInternal(t.get(), p.shared, 0, &face, &loop), 0);
  EXPECT_EQ(RingEdges(t.get(), p.loop[0]), (std::vector<int>{a3, a0, b0, b1, b2}));
  // The list itself is counted here, not just the ring: a gives 4 minus the shared and the dead
  // side, b gives 4 minus the shared one, so 2 + 3 = 5. A merged loop therefore carries no dead
  // slots, unlike a loop that has a spur cut out.
  EXPECT_EQ(JkTtCount(LoopRec(t.get(), p.loop[0])->list_uvcv), 5);
  EXPECT_EQ(LinkFault(t.get()), "");
}

TEST_F(EdgeDeleteIfInternalTest, TheLongerOuterLoopIsKeptFromVersion1401) {
  struct Case {
    int version;
    int keptSide;  // which face's loop survives
  };
  // Loop a has four pre-edges and b five. At 1400 the first reference wins whatever the lengths;
  // at 1401 the longer loop does, so b's face survives. Either way 4 + 5 - 2 = 7 pre-edges remain.
  for (const Case c : {Case{1400, 0}, Case{1401, 1}}) {
    FtrVersion v(c.version);
    Table tt;
    const Pair p = MakePair(tt.get(), true);
    int face = -1, loop = -1;
    ASSERT_EQ(JkEdgeDeleteIfInternal(tt.get(), p.shared, 0, &face, &loop), 0) << c.version;
    EXPECT_EQ(face, p.face[c.keptSide]) << c.version;
    EXPECT_EQ(loop, p.loop[c.keptSide]) << c.version;
    EXPECT_EQ(LiveCount(tt.get(), p.loop[c.keptSide]), 7) << c.version;
    EXPECT_EQ(FaceRec(tt.get(), p.shell, p.face[1 - c.keptSide])->mod, JK_TT_DELETED) << c.version;
    EXPECT_EQ(LinkFault(tt.get()), "") << c.version;
  }
}

TEST_F(EdgeDeleteIfInternalTest, TwoOuterLoopsOfOneFaceKeepTheFace) {
  Poly p = MakePoly(t.get(), {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{1, 0}, {2, 0}, {2, 1}, {1, 1}}});
  // The second loop is a second outer loop, not a hole.
  LoopRec(t.get(), p.loops[0])->lp_in = -1;
  // lp_in leads to the first loop inside and lp_nxt to the next one on the same level, so moving
  // the reference from one to the other turns a hole into a sibling. The second ring already runs
  // counter-clockwise, as an outer loop must.
  LoopRec(t.get(), p.loops[0])->lp_nxt = p.loops[1];
  const int shared = EdgeOf(t.get(), p.loops[0], 1);
  int face = -1, loop = -1;
  ASSERT_EQ(JkEdgeDeleteIfInternal(t.get(), shared, 0, &face, &loop), 0);
  EXPECT_EQ(face, p.face);
  EXPECT_EQ(loop, p.loops[0]);
  JsFace* fc = FaceRec(t.get(), p.shell, p.face);
  EXPECT_EQ(fc->mod, JK_TT_MODIFIED);
  EXPECT_EQ(fc->surf, p.surf);
  EXPECT_EQ(fc->lp_indx, p.loops[0]);
  EXPECT_EQ(LoopRec(t.get(), p.loops[0])->lp_nxt, -1);
  EXPECT_EQ(LoopRec(t.get(), p.loops[1])->mod, JK_TT_DELETED);
  EXPECT_EQ(LiveCount(t.get(), p.loops[0]), 6);
  // One face used the surface before and still does. Merging two loops of the same face must not
  // release a use of it.
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, p.surf)->cnt, 1);
  EXPECT_EQ(LinkFault(t.get()), "");
}

TEST_F(EdgeDeleteIfInternalTest, AnIslandMeetingAHoleWidensTheHole) {
  Builder b(t.get());
  const double box[6] = {0, 10, 0, 10, 0, 0};
  const int shell = b.Shell(1, box);
  int surf = -1;
  const int holed = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -5, 15, -5, 15), nullptr, box, &surf);
  const int island = FaceOnSurf(t.get(), shell, surf, box);
  const JsPoint2 outer[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  // The hole runs clockwise, so its slot 3 is the bottom side (6, 4)-(4, 4). The island's slot 0
  // walks the same side the other way, which gives the two opposite references to one edge.
  const JsPoint2 hole[4] = {{4, 4}, {4, 6}, {6, 6}, {6, 4}};
  const JsPoint2 isl[4] = {{4, 4}, {6, 4}, {6, 5}, {4, 5}};
  const int lOuter = b.Loop(shell, holed, outer, 4);
  const int lHole = b.Loop(shell, holed, hole, 4);
  const int lIsland = b.Loop(shell, island, isl, 4);
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  const int shared = EdgeOf(t.get(), lIsland, 0);
  ASSERT_EQ(shared, EdgeOf(t.get(), lHole, 3));
  int face = -1, loop = -1;
  ASSERT_EQ(JkEdgeDeleteIfInternal(t.get(), shared, 0, &face, &loop), 0);
  EXPECT_EQ(face, holed);
  EXPECT_EQ(loop, lHole);
  // Three sides are left of each loop. The sides on x = 4 overlap, (4, 4)-(4, 6) against (4,
  // 5)-(4, 4), but end at different vertices, so they are separate edges and both stay. The same
  // holds on x = 6.
  EXPECT_EQ(LiveCount(t.get(), lHole), 6);
  EXPECT_EQ(LoopRec(t.get(), lIsland)->mod, JK_TT_DELETED);
  EXPECT_EQ(FaceRec(t.get(), shell, island)->mod, JK_TT_DELETED);
  EXPECT_EQ(LoopRec(t.get(), lOuter)->lp_in, lHole);
  EXPECT_EQ(LoopRec(t.get(), lHole)->lp_nxt, -1);
  EXPECT_EQ(LinkFault(t.get()), "");
}

TEST_F(EdgeDeleteIfInternalTest, ADiscInItsHoleLeavesThePlainFace) {
  const DiscInHole d = MakeDiscInHole(t.get());
  int face = -1, loop = -1;
  ASSERT_EQ(JkEdgeDeleteIfInternal(t.get(), d.circle, 1, &face, &loop), 0);
  EXPECT_EQ(face, d.holed);
  // Both loops consisted of the circle alone, so no loop is left to answer. Status 0 with a valid
  // face and loop -1 means a loop vanished; an edge left alone gives -1 for the face as well.
  EXPECT_EQ(loop, -1);
  EXPECT_EQ(LoopRec(t.get(), d.hole)->mod, JK_TT_DELETED);
  EXPECT_EQ(LoopRec(t.get(), d.discLoop)->mod, JK_TT_DELETED);
  EXPECT_EQ(LoopRec(t.get(), d.outer)->lp_in, -1);
  EXPECT_EQ(FaceRec(t.get(), d.shell, d.disc)->mod, JK_TT_DELETED);
  EXPECT_EQ(FaceRec(t.get(), d.shell, d.holed)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(FaceRec(t.get(), d.shell, d.holed)->lp_indx, d.outer);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, d.circle)->mod, JK_TT_DELETED);
  // The circle starts and ends at this one vertex, and no other edge uses it, so it goes together
  // with the edge.
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, d.vtx)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, d.surf)->cnt, 1);
  EXPECT_EQ(LiveCount(t.get(), d.outer), 4);
  EXPECT_EQ(LinkFault(t.get()), "");
}

// ---- one loop ----------------------------------------------------------------------------

TEST_F(EdgeDeleteIfInternalTest, ADanglingPairLeavesTheLoop) {
  // The spur (10, 10)-(5, 5) walked there and back.
  Poly p = MakePoly(t.get(), {{{0, 0}, {10, 0}, {10, 10}, {5, 5}, {10, 10}, {0, 10}}});
  const int spur = EdgeOf(t.get(), p.loops[0], 2);
  ASSERT_EQ(spur, EdgeOf(t.get(), p.loops[0], 3));
  // The edge was made by slot 2, which runs from (10, 10) to (5, 5), so its second vertex is the
  // free end. It is read before the call because it is expected to be deleted.
  const int tip = At<JsEdge>(t->tbl_edge, spur)->vertices[1];
  int face = -1, loop = -1;
  ASSERT_EQ(JkEdgeDeleteIfInternal(t.get(), spur, 1, &face, &loop), 0);
  EXPECT_EQ(face, p.face);
  EXPECT_EQ(loop, p.loops[0]);
  EXPECT_EQ(LoopRec(t.get(), p.loops[0])->mod, JK_TT_MODIFIED);
  // Slot 1 used to lead to slot 2 and now skips the pair. The two dead pre-edges keep their slots,
  // so the references of other edges into this list stay valid.
  EXPECT_EQ(At<JsPreEdge>(LoopRec(t.get(), p.loops[0])->list_uvcv, 1)->next, 4);
  EXPECT_EQ(At<JsPreEdge>(LoopRec(t.get(), p.loops[0])->list_uvcv, 2)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsPreEdge>(LoopRec(t.get(), p.loops[0])->list_uvcv, 3)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, tip)->mod, JK_TT_DELETED);
  // Six minus the pair leaves four. The join flag is set, yet the sides meeting at (10, 10) form a
  // corner and remain two edges.
  EXPECT_EQ(LiveCount(t.get(), p.loops[0]), 4);
  EXPECT_EQ(LinkFault(t.get()), "");
}

TEST_F(EdgeDeleteIfInternalTest, ADegenerateEdgeWhosePreEdgeClosesIsCutOut) {
  // The circle typed degenerate with the hole's loop gone: one live
  // pre-edge, whose curve closes in uv.
  const DiscInHole d = MakeDiscInHole(t.get());
  // The type is what allows a single live pre-edge to be removed, and the closing uv curve is the
  // second condition. Killing the hole's loop takes away the other live reference.
  At<JsEdge>(t->tbl_edge, d.circle)->type = JK_EDG_DEGEN;
  LoopRec(t.get(), d.hole)->mod = JK_TT_DELETED;
  int face = -1, loop = -1;
  ASSERT_EQ(JkEdgeDeleteIfInternal(t.get(), d.circle, 0, &face, &loop), 0);
  EXPECT_EQ(face, d.disc);
  // Unlike a pair that makes up a whole loop, this case keeps the loop: it is answered and marked
  // modified although its one pre-edge is deleted, and the face record is not touched.
  EXPECT_EQ(loop, d.discLoop);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, d.circle)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsPreEdge>(LoopRec(t.get(), d.discLoop)->list_uvcv, 0)->mod, JK_TT_DELETED);
  EXPECT_EQ(LoopRec(t.get(), d.discLoop)->mod, JK_TT_MODIFIED);
  EXPECT_EQ(FaceRec(t.get(), d.shell, d.disc)->mod, JK_TT_UN_MODIFIED);
}

TEST_F(EdgeDeleteIfInternalTest, ALoopOfTheTwoPreEdgesAloneVanishes) {
  // The slit (4, 5)-(6, 5) as a hole of two pre-edges on one edge.
  Poly p = MakePoly(t.get(), {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{4, 5}, {6, 5}}});
  const int slit = EdgeOf(t.get(), p.loops[1], 0);
  int face = -1, loop = -1;
  ASSERT_EQ(JkEdgeDeleteIfInternal(t.get(), slit, 0, &face, &loop), 0);
  EXPECT_EQ(face, p.face);
  EXPECT_EQ(loop, -1);
  const JsLoop* gone = LoopRec(t.get(), p.loops[1]);
  EXPECT_EQ(gone->mod, JK_TT_DELETED);
  // The vanished loop is also detached from its face, so a stale index to it cannot lead back to a
  // live face.
  EXPECT_EQ(gone->face_indx, (JsXRef2{-1, -1}));
  EXPECT_EQ(LoopRec(t.get(), p.loops[0])->lp_in, -1);
  // The outer loop changes because its lp_in named the slit. The face still names the outer loop
  // as its first one, so its record needs no change.
  EXPECT_EQ(LoopRec(t.get(), p.loops[0])->mod, JK_TT_MODIFIED);
  EXPECT_EQ(FaceRec(t.get(), p.shell, p.face)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(LinkFault(t.get()), "");
}

TEST_F(EdgeDeleteIfInternalTest, AFirstLoopOfTwoPreEdgesVanishesFromVersion2100) {
  struct Case {
    int version;
    int status;
  };
  // Here the slit is the loop that the face names in lp_indx. At 2099 the call refuses to take it
  // away; from 2100 the face may be left without a loop, with lp_indx -1.
  for (const Case c : {Case{2099, 1}, Case{2100, 0}}) {
    FtrVersion v(c.version);
    Table tt;
    Poly p = MakePoly(tt.get(), {{{4, 5}, {6, 5}}});
    const int slit = EdgeOf(tt.get(), p.loops[0], 0);
    if (c.status != 0) {
      ExpectUnchanged(tt.get(), slit, c.status, "below 2100");
      continue;
    }
    int face = -1, loop = -1;
    ASSERT_EQ(JkEdgeDeleteIfInternal(tt.get(), slit, 0, &face, &loop), 0) << c.version;
    EXPECT_EQ(face, p.face);
    EXPECT_EQ(loop, -1);
    EXPECT_EQ(FaceRec(tt.get(), p.shell, p.face)->lp_indx, -1);
    EXPECT_EQ(LoopRec(tt.get(), p.loops[0])->mod, JK_TT_DELETED);
  }
}

TEST_F(EdgeDeleteIfInternalTest, AVanishingFirstLoopThatHoldsLoopsIsRefused) {
  FtrVersion v(2100);
  // The second ring is a hole hanging from the slit through lp_in. If the slit vanished, nothing
  // would lead to that hole any more, so the call refuses even at the version that lets a first
  // loop go.
  Poly p = MakePoly(t.get(), {{{4, 5}, {6, 5}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}}});
  ExpectUnchanged(t.get(), EdgeOf(t.get(), p.loops[0], 0), 1, "first loop holding a loop");
}

// The keyhole: the square [0, 10]^2 running into the hole [4, 6]^2 along the
// bridge (0, 5)-(4, 5) and back.
const std::vector<JsPoint2> kKeyhole = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 5}, {4, 5},
                                        {4, 6}, {6, 6},  {6, 4},   {4, 4},  {4, 5}, {0, 5}};

TEST_F(EdgeDeleteIfInternalTest, ABridgeSplitsTheLoopIntoABoundaryAndItsHole) {
  for (int version : {2299, 2300}) {
    FtrVersion v(version);
    Table tt;
    Poly p = MakePoly(tt.get(), {kKeyhole});
    // The bridge is walked at slot 4 from (0, 5) to (4, 5) and at slot 10 back. Cutting both
    // leaves slots 11, 0, 1, 2, 3 as the boundary and slots 5 to 9 as the hole, five pre-edges
    // each.
    const int bridge = EdgeOf(tt.get(), p.loops[0], 4);
    ASSERT_EQ(bridge, EdgeOf(tt.get(), p.loops[0], 10));
    const int loops = JkTtCount(tt->tbl_loop);
    const int topEdge = EdgeOf(tt.get(), p.loops[0], 2), holeTop = EdgeOf(tt.get(), p.loops[0], 6);
    int face = -1, loop = -1;
    ASSERT_EQ(JkEdgeDeleteIfInternal(tt.get(), bridge, 0, &face, &loop), 0) << version;
    EXPECT_EQ(face, p.face);
    EXPECT_EQ(loop, p.loops[0]);
    ASSERT_EQ(JkTtCount(tt->tbl_loop), loops + 1);
    // The new loop record is appended, so its index equals the loop count taken before the call.
    const int ln = loops;
    // The kept loop is the boundary, the new one its hole.
    const std::vector<int> outer = RingEdges(tt.get(), p.loops[0]);
    const std::vector<int> hole = RingEdges(tt.get(), ln);
    EXPECT_EQ(outer.size(), 5u) << version;
    EXPECT_EQ(hole.size(), 5u) << version;
    EXPECT_NE(std::find(outer.begin(), outer.end(), topEdge), outer.end()) << version;
    EXPECT_NE(std::find(hole.begin(), hole.end(), holeTop), hole.end()) << version;
    EXPECT_EQ(LoopRec(tt.get(), p.loops[0])->lp_in, ln) << version;
    EXPECT_EQ(LoopRec(tt.get(), p.loops[0])->lp_nxt, -1) << version;
    EXPECT_EQ(LoopRec(tt.get(), ln)->face_indx, (JsXRef2{p.shell, p.face})) << version;
    EXPECT_EQ(LoopRec(tt.get(), ln)->mod, JK_TT_ADDED) << version;
    const double box[4] = {0, 10, 0, 10};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(LoopRec(tt.get(), p.loops[0])->box[k], box[k], 1e-9) << k;
    EXPECT_EQ(LinkFault(tt.get()), "") << version;
  }
}

TEST_F(EdgeDeleteIfInternalTest, ABridgeBetweenTwoSquaresLeavesTwoOuterLoops) {
  // Squares [0, 2]^2 and [3, 5] x [0, 2] joined at (2, 1)-(3, 1); a hole in
  // the first square hangs under the loop.
  Poly p = MakePoly(t.get(),
                    {{{0, 0}, {2, 0}, {2, 1}, {3, 1}, {3, 0}, {5, 0}, {5, 2}, {3, 2}, {3, 1}, {2, 1}, {2, 2}, {0, 2}},
                     {{0.5, 0.5}, {0.5, 1.5}, {1.5, 1.5}, {1.5, 0.5}}});
  const int bridge = EdgeOf(t.get(), p.loops[0], 2);
  ASSERT_EQ(bridge, EdgeOf(t.get(), p.loops[0], 8));
  const int ln = JkTtCount(t->tbl_loop);
  int face = -1, loop = -1;
  ASSERT_EQ(JkEdgeDeleteIfInternal(t.get(), bridge, 0, &face, &loop), 0);
  EXPECT_EQ(loop, p.loops[0]);
  // The kept loop holds the right square, the new one the left with its hole.
  EXPECT_EQ(LoopRec(t.get(), p.loops[0])->lp_nxt, ln);
  EXPECT_EQ(LoopRec(t.get(), p.loops[0])->lp_in, -1);
  // The hole lies in [0.5, 1.5]^2, inside the left square, so it has to move from the kept loop to
  // the new one. Leaving it in place would put it under a boundary that does not contain it.
  EXPECT_EQ(LoopRec(t.get(), ln)->lp_in, p.loops[1]);
  EXPECT_EQ(LoopRec(t.get(), p.loops[1])->lp_nxt, -1);
  // The right square starts at u = 3 and the left one ends at u = 2. Both boxes must be computed
  // anew, since the loop before the split spanned 0 to 5.
  EXPECT_NEAR(LoopRec(t.get(), p.loops[0])->box[0], 3.0, 1e-9);
  EXPECT_NEAR(LoopRec(t.get(), ln)->box[1], 2.0, 1e-9);
  EXPECT_EQ(LinkFault(t.get()), "");
}

// ---- joins -------------------------------------------------------------------------------

TEST_F(EdgeDeleteIfInternalTest, TheJoinFlagJoinsTheEdgesLeftAtTheVertices) {
  struct Case {
    int version;
    int join;
    int ring;  // pre-edges of the merged loop
  };
  // Removing x = 1 leaves straight continuations at (1, 0) and (1, 1). Joining there turns the six
  // pre-edges into four. At 700 the join happens even with the flag 0; from 701 the flag decides.
  for (const Case c : {Case{701, 0, 6}, Case{701, 1, 4}, Case{700, 0, 4}}) {
    FtrVersion v(c.version);
    Table tt;
    const Pair p = MakePair(tt.get(), false);
    int face = -1, loop = -1;
    ASSERT_EQ(JkEdgeDeleteIfInternal(tt.get(), p.shared, c.join, &face, &loop), 0) << c.version << c.join;
    EXPECT_EQ(RingEdges(tt.get(), p.loop[0]).size(), static_cast<size_t>(c.ring)) << c.version << c.join;
    EXPECT_EQ(LinkFault(tt.get()), "") << c.version << c.join;
  }
}

// ---- refusals ----------------------------------------------------------------------------

TEST_F(EdgeDeleteIfInternalTest, BadInputIsRefusedWithTheTableUnchanged) {
  struct Case {
    const char* name;
    int (*make)(JsApplTopTable*);
  };
  const Case cases[] = {
      {"both loops holes",
       [](JsApplTopTable* tt) {
         Poly p = MakePoly(tt, {{{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                                {{2, 4}, {2, 6}, {4, 6}, {4, 4}},
                                {{4, 4}, {4, 6}, {6, 6}, {6, 4}}});
         return EdgeOf(tt, p.loops[1], 2);
       }},
      {"degenerate pre-edge that does not close",
       [](JsApplTopTable* tt) {
         const HoledFace h = MakeHoledFace(tt);
         const int e = EdgeOf(tt, h.outer, 0);
         At<JsEdge>(tt->tbl_edge, e)->type = JK_EDG_DEGEN;
         // The outer side has one reference, and an edge like that is simply left alone with
         // status 0. The dead second pre-edge, named in list_img too, brings the call to the
         // single live pre-edge, whose straight curve does not close.
         JsPreEdge dead{};
         JkTopTabObjInit(5, 3, &dead);
         dead.mod = JK_TT_DELETED;
         dead.edg_indx = e;
         const int idx = Append<JsPreEdge>(LoopRec(tt, h.outer)->list_uvcv, 5, &dead);
         AppendRef(At<JsEdge>(tt->tbl_edge, e)->list_img, {h.outer, idx});
         return e;
       }},
      {"no live loop",
       [](JsApplTopTable* tt) {
         const Pair p = MakePair(tt, false);
         LoopRec(tt, p.loop[0])->mod = JK_TT_DELETED;
         LoopRec(tt, p.loop[1])->mod = JK_TT_DELETED;
         return p.shared;
       }},
      {"walked pre-edge its edge does not name",
       [](JsApplTopTable* tt) {
         const Pair p = MakePair(tt, false);
         const int top = EdgeOf(tt, p.loop[0], 2);
         // The top side sits in slot 2 of a's loop, but its edge now claims slot 0. The shared
         // edge itself is intact, so the mismatch shows only when the ring is walked.
         At<JsXRef2>(At<JsEdge>(tt->tbl_edge, top)->list_img, 0)->b = 0;
         return p.shared;
       }},
      {"a ring that does not close",
       [](JsApplTopTable* tt) {
         const Pair p = MakePair(tt, false);
         // The left side should lead back to slot 0. Pointing at slot 2 makes the walk go 2, 3, 2,
         // 3 without ever reaching the shared edge in slot 1, so the walk has to notice this
         // rather than wait for its start.
         At<JsPreEdge>(LoopRec(tt, p.loop[0])->list_uvcv, 3)->next = 2;
         return p.shared;
       }},
  };
  for (const Case& c : cases) {
    Table tt;
    ExpectUnchanged(tt.get(), c.make(tt.get()), 1, c.name);
  }
  int face = 0, loop = 0;
  EXPECT_EQ(JkEdgeDeleteIfInternal(nullptr, 0, 0, &face, &loop), 1);
  EXPECT_EQ(JkEdgeDeleteIfInternal(t.get(), 0, 0, nullptr, &loop), 1);
}

// ---- failing allocations -----------------------------------------------------------------

// Every allocation of the deletion made to fail in turn on the table make
// builds: the table is as it was while the edge lives, else linked.
void WalkFailures(const char* name, int (*make)(JsApplTopTable*)) {
  struct Ctx {
    int edge;
    std::vector<long> before;
  };
  FailWalk(
      name,
      [&](JsApplTopTable* tt) {
        const int e = make(tt);
        // Snapshot after the build, so that it shows the state just before the deletion.
        return Ctx{e, LinkSnapshot(tt)};
      },
      [](JsApplTopTable* tt, const Ctx& x) {
        int face = -1, loop = -1;
        // The join flag is 1, so the allocations of the joins after the deletion are made to fail
        // as well.
        return JkEdgeDeleteIfInternal(tt, x.edge, 1, &face, &loop);
      },
      [](JsApplTopTable* tt, const Ctx& x) {
        // The edge's mark tells how far the call got. While the edge lives, a failure must have
        // left no trace; once it is deleted, a later step such as a join may have failed, and then
        // the table need only be consistent.
        if (At<JsEdge>(tt->tbl_edge, x.edge)->mod != JK_TT_DELETED) {
          EXPECT_EQ(LinkSnapshot(tt), x.before);
        } else {
          EXPECT_EQ(LinkFault(tt), "");
        }
      });
}

TEST_F(EdgeDeleteIfInternalTest, AFailedAllocationMergingTwoOuterLoops) {
  // The five-sided b makes the loops unequal in length, and the vertices (1, 0) and (1, 1) give
  // the join work to do.
  WalkFailures("two outer loops", [](JsApplTopTable* tt) { return MakePair(tt, true).shared; });
}

TEST_F(EdgeDeleteIfInternalTest, AFailedAllocationFillingAHole) {
  WalkFailures("disc in hole", [](JsApplTopTable* tt) { return MakeDiscInHole(tt).circle; });
}

TEST_F(EdgeDeleteIfInternalTest, AFailedAllocationSplittingALoop) {
  WalkFailures("loop split", [](JsApplTopTable* tt) { return EdgeOf(tt, MakePoly(tt, {kKeyhole}).loops[0], 4); });
}

}  // namespace

namespace {

// Before version 2300 the sense of each loop of a split comes from a probe
// point's containment. Every allocation of the split fails in turn: a run
// that answers 0 has the loops of the run without failures, so no failure
// on the way is taken for an answer.
TEST_F(EdgeDeleteIfInternalTest, AFailedAllocationOfASplitBefore2300FailsOrGivesTheCleanLoops) {
  FtrVersion v(2299);
  std::vector<long> clean;
  {
    Table tt;
    const int e = EdgeOf(tt.get(), MakePoly(tt.get(), {kKeyhole}).loops[0], 4);
    int face = -1, loop = -1;
    ASSERT_EQ(JkEdgeDeleteIfInternal(tt.get(), e, 0, &face, &loop), 0);
    // Each later run builds its table in the same way, so record indices agree and whole snapshots
    // can be compared.
    clean = LinkSnapshot(tt.get());
  }
  int failed = 0;
  // Two separate allocators can fail, the library's memory hook and operator new. For each, k
  // grows by one until a run ends before its k-th allocation: with n allocations, k = 1 to n fail
  // and k = n + 1 stops the loop.
  for (int hook = 0; hook < 2; ++hook)
    for (long k = 1;; ++k) {
      SCOPED_TRACE(std::string(hook == 0 ? "memory hook, allocation " : "operator new, allocation ") +
                   std::to_string(k));
      Table tt;
      const int e = EdgeOf(tt.get(), MakePoly(tt.get(), {kKeyhole}).loops[0], 4);
      int face = -1, loop = -1;
      // The hook's count is a running total that includes building the table, so the allocations
      // of the deletion are found as a difference.
      const long before = JkMemTestAllocCount();
      JkErrDisable();
      if (hook == 0)
        JkMemTestFailAt(k);
      else
        TestFailNewAt(k);
      const int st = JkEdgeDeleteIfInternal(tt.get(), e, 0, &face, &loop);
      // Must be read before the hooks are disarmed, because resetting operator new also resets
      // what is pending. A pending value of 0 means that the armed failure has gone off.
      const bool reached = hook == 0 ? JkMemTestAllocCount() - before >= k : TestFailNewPending() == 0;
      // Both hooks are cleared whichever one was set, before the snapshots and checks below
      // allocate memory themselves.
      JkMemTestFailAt(0);
      TestFailNewAt(0);
      JkErrEnable();
      if (!reached) {
        EXPECT_EQ(st, 0);
        break;
      }
      // A failed allocation may be survived, but then the loops must equal those of the clean run.
      // A probe that failed and was read as "outside" could swap boundary and hole and still
      // answer 0.
      if (st == 0) {
        EXPECT_EQ(LinkSnapshot(tt.get()), clean);
      } else {
        EXPECT_EQ(st, 1);
        ++failed;
      }
      if (HasFailure()) break;
    }
  // Guards the test itself: if no run had failed, the hooks would not have reached the deletion
  // and the comparisons above would prove nothing.
  EXPECT_GT(failed, 0);
}

}  // namespace
