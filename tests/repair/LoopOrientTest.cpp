// Loop orientation by nesting level (JkHealLpOrient), new degenerate edges
// (JkEdgMkNewDegn), pre-edges of an edge used too often (HealLpRmDupPE) and
// one shape sewn onto another (JkShpSew).
#include <vector>

#include "geom/GeomTol.h"
#include "query/LoopInner.h"
#include "repair/EdgNewDegn.h"
#include "repair/LoopOrient.h"
#include "repair/ShpSew.h"
#include "edit/LoopPEdgChain.h"
#include "table/LoopTreeFace.h"
#include "table/PlaneLoop.h"
#include "table/SewFixtures.h"
#include "repair/LoopFields.h"
#include "table/TtBuild.h"

using namespace tttest;
using repairtest::Mods;
using repairtest::Nexts;

namespace {

int Inner(JsApplTopTable* tt, int loop) {
  int inner = -1;
  EXPECT_EQ(JkLoopIsInner(tt, loop, &inner), 0);
  return inner;
}

}  // namespace

class LpOrient : public TableTest {};

TEST_F(LpOrient, HolesRunningAsOuterLoopsAreTurned) {
  for (int version : {2200, 2300}) {
    SCOPED_TRACE(version);
    FtrVersion fv(version);
    // Each version needs a freshly built tree: the holes turned in the first round would already
    // be right in the second.
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    const LoopTree lt = MakeLoopTree(t.get());
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
    // Every square runs counter-clockwise: the holes at level 1 are wrong.
    ASSERT_EQ(Inner(t.get(), lt.H1), 0);
    EXPECT_EQ(JkHealLpOrient(t.get()), 0);
    EXPECT_EQ(Inner(t.get(), lt.H1), 1);
    EXPECT_EQ(Inner(t.get(), lt.H2), 1);
    // Direction alternates with depth, so the loops at level 0 and the islands inside the holes
    // keep running counter-clockwise, and their pre-edges are not even marked.
    for (int loop : {lt.O, lt.O2, lt.I1, lt.I2}) {
      EXPECT_EQ(Inner(t.get(), loop), 0);
      EXPECT_EQ(Mods(t.get(), loop), std::vector<int>(4, JK_TT_UN_MODIFIED));
    }
    // Turning a loop rewrites every pre-edge in it, so all four change state.
    EXPECT_EQ(Mods(t.get(), lt.H1), std::vector<int>(4, JK_TT_MODIFIED));
  }
}

TEST_F(LpOrient, ARightlyTurnedFaceStaysAsItWas) {
  const HoledFace h = MakeHoledFace(t.get());
  // The next links show a turn directly: a chain with nexts 1, 2, 3, 0 would read 3, 0, 1, 2 once
  // reversed.
  const std::vector<int> outer = Nexts(t.get(), h.outer), hole = Nexts(t.get(), h.hole);
  EXPECT_EQ(JkHealLpOrient(t.get()), 0);
  EXPECT_EQ(Nexts(t.get(), h.outer), outer);
  EXPECT_EQ(Nexts(t.get(), h.hole), hole);
  EXPECT_EQ(Mods(t.get(), h.hole), std::vector<int>(4, JK_TT_UN_MODIFIED));
  // A deleted loop and an empty table are passed over.
  At<JsLoop>(t->tbl_loop, h.hole)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkHealLpOrient(t.get()), 0);
  JsApplTopTable empty{};
  EXPECT_EQ(JkHealLpOrient(&empty), 0);
}

class NewDegn : public TableTest {};

TEST_F(NewDegn, AtAPointOrBetweenGivenVertices) {
  Builder b(t.get());
  const int v0 = b.Vertex({1, 2, 3});
  const int v1 = b.Vertex({5, 0, 0});
  struct Case {
    JsPoint pt;
    int vtx, vtx2;
    int wantV0, wantV1;  // -2: a new vertex
  };
  // The second point lies 0.0001 from v0, inside the tolerance of 0.001. In the last two cases the
  // given vertices win over the point, and a missing second vertex means that both ends use the
  // first.
  const Case cases[] = {
      {{9, 9, 9}, -1, -1, -2, -2},       // a new vertex in both slots
      {{1, 2, 3.0001}, -1, -1, v0, v0},  // the vertex within tol reused
      {{0, 0, 0}, v0, -1, v0, v0},
      {{0, 0, 0}, v0, v1, v0, v1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vtx2);
    // Counted anew for each case because the first one adds a vertex; a new vertex is appended, so
    // its index equals the old count.
    const int vertices = JkTtCount(t->tbl_vrtx);
    int e = -5;
    ASSERT_EQ(JkEdgMkNewDegn(t.get(), 0.001, b.shape, &c.pt, c.vtx, c.vtx2, &e), 0);
    ASSERT_EQ(e, JkTtCount(t->tbl_edge) - 1);
    const JsEdge* rec = At<JsEdge>(t->tbl_edge, e);
    const int want0 = c.wantV0 == -2 ? vertices : c.wantV0;
    const int want1 = c.wantV1 == -2 ? vertices : c.wantV1;
    EXPECT_EQ(JkTtCount(t->tbl_vrtx), vertices + (c.wantV0 == -2 ? 1 : 0));
    EXPECT_EQ(rec->vertices[0], want0);
    EXPECT_EQ(rec->vertices[1], want1);
    EXPECT_EQ(rec->type, JK_EDG_DEGEN);
    EXPECT_EQ(rec->exact, 1);
    // A degenerate edge has no curve to refer to, yet it still carries the parameter interval 0 to
    // 1.
    EXPECT_EQ(rec->geom_idx, -1);
    EXPECT_EQ(rec->sorted, 0);
    EXPECT_EQ(rec->interval[0], 0.0);
    EXPECT_EQ(rec->interval[1], 1.0);
    ASSERT_NE(rec->list_img, nullptr);
    // The image list exists from the start but is empty; its 8-byte elements hold the {loop,
    // pre-edge} pairs added when a loop uses the edge.
    EXPECT_EQ(rec->list_img->elemSize, 8);
    EXPECT_EQ(JkTtCount(rec->list_img), 0);
    // When both ends are the same vertex this checks it twice, and the count must still be 1: the
    // edge is entered once per vertex, not once per end.
    for (int v : {want0, want1}) {
      const std::vector<int> edges = Ints(At<JsVertex>(t->tbl_vrtx, v)->edges);
      EXPECT_EQ(std::count(edges.begin(), edges.end(), e), 1);
    }
  }
}

// The output is set to -1 even on failure, and the arguments are checked before any vertex is
// made, so a refused call leaves no stray records.
TEST_F(NewDegn, WithoutAPointOrOutputNothingIsMade) {
  int e = 7;
  EXPECT_EQ(JkEdgMkNewDegn(t.get(), 0.001, 0, nullptr, -1, -1, &e), 1);
  EXPECT_EQ(e, -1);
  EXPECT_EQ(JkTtCount(t->tbl_edge), 0);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), 0);
  const JsPoint p{0, 0, 0};
  EXPECT_EQ(JkEdgMkNewDegn(t.get(), 0.001, 0, &p, -1, -1, nullptr), 1);
  EXPECT_EQ(JkEdgMkNewDegn(nullptr, 0.001, 0, &p, -1, -1, &e), 1);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), 0);
}

class RmDupPE : public TableTest {
 protected:
  // Builds a loop through the given uv corners, closed from the last back to the first. Corners
  // that repeat share a vertex and sides that repeat share an edge, which is how the tests get an
  // edge with many uses. Resetting the states lets later checks see just what the healer changed.
  int Loop(const std::vector<JsPoint2>& uv) {
    Builder b(t.get());
    const PlaneLoop p = MakePlaneLoop(b, uv, 0.001);
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
    return p.loop;
  }
};

TEST_F(RmDupPE, AnEdgeUsedThreeTimesLosesTwoAndTheChainCloses) {
  // A -> B -> A -> B -> C -> A: the edge AB carries pre-edges 0, 1 and 2.
  const int loop = Loop({{0, 0}, {1, 0}, {0, 0}, {1, 0}, {1, 1}});
  int removed = 0;
  EXPECT_EQ(HealLpRmDupPE(t.get(), loop, &removed), 0);
  // This is a flag, not a count: it is 1 here for two deletions and also 1 in the next test for
  // four.
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(Mods(t.get(), loop),
            (std::vector<int>{JK_TT_DELETED, JK_TT_DELETED, JK_TT_UN_MODIFIED, JK_TT_UN_MODIFIED, JK_TT_MODIFIED}));
  // Both deletions relink from the last pre-edge kept, pre-edge 4.
  EXPECT_EQ(At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, 4)->next, 2);
  // Sized for every pre-edge in the list, deleted ones included; len then tells how many entries
  // the walk filled.
  std::vector<int> chain(5);
  int len = 0, state = -1;
  ASSERT_EQ(HealLpGetPeLst(t.get(), loop, nullptr, &len, chain.data(), &state), 0);
  EXPECT_EQ(state, JK_LP_CHAIN_CLOSED);
  chain.resize(static_cast<size_t>(len));
  EXPECT_EQ(chain, (std::vector<int>{2, 3, 4}));
  const JsEdge* ab = At<JsEdge>(t->tbl_edge, At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, 2)->edg_indx);
  // Deleting a pre-edge also takes its entry out of the edge's image list, so of three uses one
  // remains.
  EXPECT_EQ(JkTtCount(ab->list_img), 1);
}

TEST_F(RmDupPE, UsesInARowAndRepeatedPasses) {
  // A -> B four times over one edge, then B -> C -> A: two passes.
  const int loop = Loop({{0, 0}, {1, 0}, {0, 0}, {1, 0}, {0, 0}, {1, 0}, {1, 1}});
  int removed = 0;
  EXPECT_EQ(HealLpRmDupPE(t.get(), loop, &removed), 0);
  EXPECT_EQ(removed, 1);
  const std::vector<int> mods = Mods(t.get(), loop);
  // Pre-edges 0 to 4 all lie on the edge AB. Uses go in pairs, 5 to 3 to 1, so four are deleted
  // and 7 - 4 = 3 pre-edges form the closed chain.
  EXPECT_EQ(std::count(mods.begin(), mods.end(), JK_TT_DELETED), 4);
  std::vector<int> chain(7);
  int len = 0, state = -1;
  ASSERT_EQ(HealLpGetPeLst(t.get(), loop, nullptr, &len, chain.data(), &state), 0);
  EXPECT_EQ(state, JK_LP_CHAIN_CLOSED);
  EXPECT_EQ(len, 3);
}

TEST_F(RmDupPE, LoopsThatStayAsTheyWere) {
  struct Case {
    const char* name;
    std::vector<JsPoint2> uv;
    bool deleted;
  };
  // Two uses of an edge are legal, so removal starts at the third. The deleted case has the same
  // corners as the three-use test, so its state alone keeps it unchanged.
  const Case cases[] = {
      // A -> B -> C -> B -> A: each edge used twice, as a seam or spur.
      {"twice", {{0, 0}, {1, 0}, {1, 1}, {1, 0}}, false},
      {"two", {{0, 0}, {1, 0}}, false},
      {"deleted", {{0, 0}, {1, 0}, {0, 0}, {1, 0}, {1, 1}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int loop = Loop(c.uv);
    // This has to follow Loop, which resets the state of every record in the table.
    if (c.deleted) At<JsLoop>(t->tbl_loop, loop)->mod = JK_TT_DELETED;
    const std::vector<int> nexts = Nexts(t.get(), loop), mods = Mods(t.get(), loop);
    int removed = 5;
    EXPECT_EQ(HealLpRmDupPE(t.get(), loop, &removed), 0);
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(Nexts(t.get(), loop), nexts);
    EXPECT_EQ(Mods(t.get(), loop), mods);
  }
  int removed = 5;
  EXPECT_EQ(HealLpRmDupPE(t.get(), 99, &removed), 1);
  EXPECT_EQ(removed, 0);
  // Loop 0 exists by now, so the null output is what makes this call fail.
  EXPECT_EQ(HealLpRmDupPE(t.get(), 0, nullptr), 1);
}

class ShpSewTest : public TableTest {};

// Each half is three faces meeting at a corner, with 9 edges of which 3 are shared and 6 open, so
// 12 are open before sewing. Afterwards the first shell holds all six faces and is closed, while
// the second shape and its shell are DELETED.
TEST_F(ShpSewTest, TheShellsOfOneShapeAreSewnOntoTheOther) {
  Builder a(t.get());
  const double box[6] = {0, 1, 0, 1, 0, 1};
  const int shellA = a.Shell(1, box);
  AddBoxFaces(a, shellA, 0, 1, {0, 2, 4});
  Builder b(t.get());
  const int shellB = b.Shell(1, box);
  AddBoxFaces(b, shellB, 0, 1, {1, 3, 5});
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  ASSERT_EQ(OpenEdgesOf(t.get()).size(), 12u);
  EXPECT_EQ(JkShpSew(t.get(), a.shape, b.shape), 0);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, b.shape)->mod, JK_TT_DELETED);
  EXPECT_EQ(OpenEdgesOf(t.get()).size(), 0u);
  const JsShell* sa = At<JsShell>(t->tbl_shell, shellA);
  EXPECT_EQ(sa->open_flag, 0);
  EXPECT_EQ(JkTtCount(sa->list_face), 6);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, shellB)->mod, JK_TT_DELETED);
}

TEST_F(ShpSewTest, AShapeThatCannotBeReadChangesNothing) {
  Builder a(t.get());
  // No shape 5 exists. The first shape keeps ADDED, the state it was built with, so the failure
  // comes before any edit to it.
  EXPECT_EQ(JkShpSew(t.get(), a.shape, 5), 1);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, a.shape)->mod, JK_TT_ADDED);
  EXPECT_EQ(JkShpSew(nullptr, 0, 0), 1);
}
