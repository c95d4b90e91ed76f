// Table walks with one callback per record kind, the shell-level walks, the
// database identifier by address and the shell-tree box refresh.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "TtBuild.h"
#include "query/ShlTreeBox.h"
#include "table/TopTabLife.h"
#include "table/TtTraverse.h"
#include "table/check/PuErr.h"

using namespace tttest;

namespace {

// One call of the callback. The entry points tested below show the kinds: 0 shape, 1 shell, 3
// face, 4 loop, 5 pre-edge, 6 edge, 7 vertex; the walks of a cube report nothing of kind 2.
struct Visit {
  int kind;
  int index;
};
std::vector<Visit> gVisits;
// No record has kind -1, so that value lets a walk run to its end and gStopAnswer is then not
// looked at.
int gStopKind = -1;  // answer gStopAnswer on the first record of this kind
int gStopAnswer = 0;

// The walks here pass 42 as the user word, which must arrive unchanged. The visit is stored before
// the answer is chosen, so the record that stops a walk is the last one in gVisits.
int Count(int kind, int index, void* record, int32_t user, JsApplTopTable* table) {
  EXPECT_NE(record, nullptr);
  EXPECT_NE(table, nullptr);
  EXPECT_EQ(user, 42);
  gVisits.push_back({kind, index});
  return kind == gStopKind ? gStopAnswer : 0;
}

std::vector<PuErrRec> gRecs;
// Copies the record, so a test can read it after the walk has returned; the 0 is the callback's
// answer to the module.
int Keep(PuErrRec* r) {
  gRecs.push_back(*r);
  return 0;
}

class Traverse : public TableTest {
 protected:
  void SetUp() override {
    gVisits.clear();
    gRecs.clear();
    gStopKind = -1;
    JgChkErrCb = Keep;
  }
  void TearDown() override {
    // The callback is a global of the module; left set, it would go on filling gRecs from tests
    // outside this fixture.
    JgChkErrCb = nullptr;
    TableTest::TearDown();
  }
  std::array<int, 8> Kinds() const {
    std::array<int, 8> n{};
    // The kind is used as an index, so it must lie in 0 to 7.
    for (const Visit& v : gVisits) ++n[v.kind];
    return n;
  }
  int VisitsOf(int kind, int index) const {
    int n = 0;
    for (const Visit& v : gVisits) n += v.kind == kind && v.index == index;
    return n;
  }
  JsShell* Shl(int i) { return At<JsShell>(t->tbl_shell, i); }
  // A shell of the cube's shape without faces, outside the shape's chain.
  int LooseShell() {
    int s = -1;
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_EQ(JkShlMk(t.get(), 3, 6, -1, &s), 0);
    Shl(s)->shl_nxt = Shl(s)->shl_in = -1;
    return s;
  }
};

TEST_F(Traverse, TheCubeIsWalkedRecordByRecord) {
  MakeCube(t.get());
  ASSERT_EQ(JkTTFnTopTrav(Count, 42, t.get()), 0);
  // Edges and vertices are counted per use: 6 loops of 4 pre-edges give 24 pre-edges, 24 edge
  // visits and 24 * 2 = 48 vertex visits, although a cube has just 8 corners.
  const std::array<int, 8> want = {1, 1, 0, 6, 6, 24, 24, 48};
  EXPECT_EQ(Kinds(), want);
  // The walk goes depth first, a record before its parts: the first eight visits lead from the
  // shape down to both vertices of the first edge.
  EXPECT_EQ(gVisits.front().kind, 0);
  EXPECT_EQ(gVisits[1].kind, 1);
  EXPECT_EQ(gVisits[2].kind, 3);
  EXPECT_EQ(gVisits[3].kind, 4);
  EXPECT_EQ(gVisits[4].kind, 5);
  EXPECT_EQ(gVisits[5].kind, 6);
  EXPECT_EQ(gVisits[6].kind, 7);
  EXPECT_EQ(gVisits[7].kind, 7);
}

TEST_F(Traverse, AnEmptyTableWalksToZero) { EXPECT_EQ(JkTTFnTopTrav(Count, 42, t.get()), 0); }

TEST_F(Traverse, ANonZeroAnswerStopsTheWalkWithIt) {
  MakeCube(t.get());
  gStopKind = 3;
  gStopAnswer = 7;
  EXPECT_EQ(JkTTFnTopTrav(Count, 42, t.get()), 7);
  // Shape, shell and face 0 make three visits; nothing below the stopping face is reported.
  ASSERT_EQ(gVisits.size(), 3u);
  EXPECT_EQ(gVisits.back().kind, 3);
  EXPECT_EQ(gVisits.back().index, 0);
}

TEST_F(Traverse, EachEntryPointWalksItsOwnRecords) {
  Cube c = MakeCube(t.get());
  JsShell* shl = Shl(c.shell);
  const int loop = At<JsFace>(shl->list_face, 0)->lp_indx;
  const int edge = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, 0)->edg_indx;
  struct Case {
    // Selects the entry point in the switch below, from 0 for the shape down to 6 for a vertex; it
    // is not a result.
    int got;
    std::array<int, 8> want;
  };
  auto run = [&](auto fn) {
    gVisits.clear();
    const int st = fn();
    EXPECT_EQ(st, 0);
    return Kinds();
  };
  // Going down the rows, the levels above the start drop out. From a face on, a single branch
  // remains: one loop gives 4 pre-edges, 4 edges and 8 vertices.
  const Case cases[] = {
      {0, {1, 1, 0, 6, 6, 24, 24, 48}}, {1, {0, 1, 0, 6, 6, 24, 24, 48}}, {2, {0, 0, 0, 1, 1, 4, 4, 8}},
      {3, {0, 0, 0, 0, 1, 4, 4, 8}},    {4, {0, 0, 0, 0, 0, 1, 1, 2}},    {5, {0, 0, 0, 0, 0, 0, 1, 2}},
      {6, {0, 0, 0, 0, 0, 0, 0, 1}},
  };
  for (const Case& k : cases) {
    std::array<int, 8> got{};
    switch (k.got) {
      case 0: got = run([&] { return TTShpTraverse(Count, 42, c.shape, t.get()); }); break;
      case 1: got = run([&] { return TTShlTraverse(Count, 42, c.shell, t.get()); }); break;
      case 2: got = run([&] { return TTFacTraverse(Count, 42, shl->list_face, 0, t.get()); }); break;
      case 3: got = run([&] { return TTLoopTraverse(Count, 42, loop, t.get()); }); break;
      case 4:
        got = run([&] { return TTPedTraverse(Count, 42, At<JsLoop>(t->tbl_loop, loop)->list_uvcv, 0, t.get()); });
        break;
      case 5: got = run([&] { return TTEdgTraverse(Count, 42, edge, t.get()); }); break;
      default: got = run([&] { return TTVtxTraverse(Count, 42, 0, t.get()); }); break;
    }
    EXPECT_EQ(got, k.want) << "entry " << k.got;
  }
}

TEST_F(Traverse, ASiblingThatIsItsOwnNextIsWalkedOnceReportedAndCut) {
  Cube c = MakeCube(t.get());
  const int s2 = LooseShell();
  Shl(c.shell)->shl_nxt = s2;
  Shl(s2)->shl_nxt = s2;
  // Set beforehand so that the last check can show that cutting the link does not mark the shell
  // as modified.
  Shl(s2)->mod = JK_TT_UN_MODIFIED;
  ASSERT_EQ(TTShpTraverse(Count, 42, c.shape, t.get()), 0);
  EXPECT_EQ(VisitsOf(1, s2), 1);
  ASSERT_EQ(gRecs.size(), 1u);
  EXPECT_EQ(gRecs[0].errnum, 509);
  EXPECT_EQ(gRecs[0].type, 1);
  EXPECT_EQ(gRecs[0].shell[0], s2);
  EXPECT_EQ(gRecs[0].shell[1], s2);
  EXPECT_EQ(Shl(s2)->shl_nxt, -1);
  EXPECT_EQ(Shl(s2)->mod, JK_TT_UN_MODIFIED);
}

TEST_F(Traverse, AStartShellThatIsItsOwnNextIsWalkedOnce) {
  Cube c = MakeCube(t.get());
  Shl(c.shell)->shl_nxt = c.shell;
  ASSERT_EQ(TTShlTraverse(Count, 42, c.shell, t.get()), 0);
  EXPECT_EQ(VisitsOf(1, c.shell), 1);
  // Six faces and not twelve: the shell's contents are not walked a second time through its own
  // link.
  EXPECT_EQ(Kinds()[3], 6);
  ASSERT_EQ(gRecs.size(), 1u);
  EXPECT_EQ(gRecs[0].errnum, 509);
  EXPECT_EQ(Shl(c.shell)->shl_nxt, -1);

  gVisits.clear();
  // The first walk cut the link, so it has to be set again for the other entry point.
  Shl(c.shell)->shl_nxt = c.shell;
  ASSERT_EQ(TTShlTravShl(Count, 42, c.shell, t.get()), 0);
  EXPECT_EQ(VisitsOf(1, c.shell), 1);
  EXPECT_EQ(Shl(c.shell)->shl_nxt, -1);
}

// Unlike a shell that is its own next, which is cut and walked on with status 0, these cycles give
// 1. For loops even a direct self link does. Each cycle is undone before the next is built, and
// the final walk returning 0 shows the links alone caused the failures.
TEST_F(Traverse, ACycleOfLinksEndsTheWalkWithOne) {
  Cube c = MakeCube(t.get());
  const int s2 = LooseShell();
  Shl(c.shell)->shl_nxt = s2;
  Shl(s2)->shl_nxt = c.shell;
  EXPECT_EQ(TTShpTraverse(Count, 42, c.shape, t.get()), 1);
  Shl(s2)->shl_nxt = -1;
  Shl(s2)->shl_in = c.shell;
  EXPECT_EQ(TTShpTraverse(Count, 42, c.shape, t.get()), 1);
  Shl(s2)->shl_in = -1;
  JsLoop* lp = At<JsLoop>(t->tbl_loop, c.loop[0]);
  lp->lp_nxt = c.loop[0];
  EXPECT_EQ(TTLoopTraverse(Count, 42, c.loop[0], t.get()), 1);
  lp->lp_nxt = -1;
  lp->lp_in = c.loop[0];
  EXPECT_EQ(TTLoopTraverse(Count, 42, c.loop[0], t.get()), 1);
  lp->lp_in = -1;
  EXPECT_EQ(TTShpTraverse(Count, 42, c.shape, t.get()), 0);
}

TEST_F(Traverse, TheShellLevelWalkSkipsOnlyTheStartShellsFaces) {
  Cube c = MakeCube(t.get());
  Cube d = MakeCube(t.get());
  Cube e = MakeCube(t.get());
  Shl(c.shell)->shl_in = d.shell;
  Shl(c.shell)->shl_nxt = e.shell;
  EXPECT_EQ(TTShlTravShl(Count, 42, c.shell, t.get()), 0);
  EXPECT_EQ(VisitsOf(1, c.shell), 1);
  EXPECT_EQ(VisitsOf(1, d.shell), 1);
  EXPECT_EQ(VisitsOf(1, e.shell), 1);
  // The inner and the next shell bring 6 faces each; with the start shell's own faces it would be
  // 18.
  EXPECT_EQ(Kinds()[3], 12);
  EXPECT_EQ(Kinds()[4], 12);

  gVisits.clear();
  EXPECT_EQ(TTShpTravShl(Count, 42, c.shape, t.get()), 0);
  // The shape serves to find its first shell and is not reported itself.
  EXPECT_EQ(Kinds()[0], 0);
  EXPECT_EQ(Kinds()[3], 12);

  gStopKind = 4;
  gStopAnswer = 9;
  // The callback's 9 comes back as 1, whereas JkTTFnTopTrav hands its answer through. An index
  // outside the table counts as nothing to walk here and gives 0.
  EXPECT_EQ(TTShlTravShl(Count, 42, c.shell, t.get()), 1);
  EXPECT_EQ(TTShlTravShl(Count, 42, 99, t.get()), 0);
  EXPECT_EQ(TTShpTravShl(Count, 42, 99, t.get()), 0);
}

TEST_F(Traverse, AnUnreadableRecordEndsTheWalkWithItsStatus) {
  MakeCube(t.get());
  EXPECT_NE(TTVtxTraverse(Count, 42, 999, t.get()), 0);
  EXPECT_NE(TTShlTraverse(Count, 42, 999, t.get()), 0);
  EXPECT_TRUE(gVisits.empty());
}

TEST_F(Traverse, DatabaseIdentifiersOfAFaceAndAnEdgeByAddress) {
  Cube c = MakeCube(t.get());
  const int face = AppendDbIdx(t.get(), 1, 31);
  const int edge = AppendDbIdx(t.get(), 1, 17);
  // db_idx holds the index of the appended entry, not the identifier: the lookup has to follow it
  // to reach 31 or 17.
  At<JsFace>(Shl(c.shell)->list_face, 2)->db_idx = face;
  At<JsEdge>(t->tbl_edge, 5)->db_idx = edge;
  int out = -7;
  // A face is addressed by its shell and its place in that shell's list, an edge by -1 and its
  // place in the edge table.
  const JsXRef2 faceAt = {c.shell, 2}, edgeAt = {-1, 5};
  EXPECT_EQ(JkTTObjDbIdxGet(t.get(), 3, &faceAt, &out), 0);
  EXPECT_EQ(out, 31);
  EXPECT_EQ(JkTTObjDbIdxGet(t.get(), 6, &edgeAt, &out), 0);
  EXPECT_EQ(out, 17);
  // The -7 shows that a refused kind or an unreadable edge leaves the output as it was.
  out = -7;
  EXPECT_EQ(JkTTObjDbIdxGet(t.get(), 4, &faceAt, &out), 1);
  EXPECT_EQ(out, -7);
  const JsXRef2 noEdge = {-1, 999};
  EXPECT_NE(JkTTObjDbIdxGet(t.get(), 6, &noEdge, &out), 0);
  EXPECT_EQ(out, -7);
}

TEST_F(Traverse, ShellTreeBoxesAreRefreshed) {
  Cube c = MakeCube(t.get());
  Cube d = MakeCube(t.get());
  Shl(c.shell)->shl_in = d.shell;
  for (int s : {c.shell, d.shell}) {
    // A stale value that is no limit of the unit cube, so a box that was not recomputed shows up.
    for (double& v : Shl(s)->box) v = 5.0;
  }
  // Shell -1 stands for an empty tree: status 0, and the boxes stay at 5.0.
  EXPECT_EQ(JkShlTreeBndBox(t.get(), -1), 0);
  EXPECT_EQ(Shl(c.shell)->box[0], 5.0);
  ASSERT_EQ(JkShapSetBndBox(t.get(), c.shape), 0);
  const double unit[6] = {0, 1, 0, 1, 0, 1};
  for (int s : {c.shell, d.shell}) {
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(Shl(s)->box[k], unit[k], 1e-9) << s << " " << k;
  }
  // Closes a cycle through the inner links, which the refresh answers with 1 instead of descending
  // without end.
  Shl(d.shell)->shl_in = c.shell;
  EXPECT_EQ(JkShlTreeBndBox(t.get(), c.shell), 1);
  Shl(d.shell)->shl_in = -1;
  EXPECT_NE(JkShapSetBndBox(t.get(), 99), 0);
}

}  // namespace
