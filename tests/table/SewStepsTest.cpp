// The steps of a sewing pass: the sewing vertices and edges of shells, the
// exclude set, the vertex merge step, the coincident-edge step with its
// shell merge, and the edge split step that appends only the new edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "SewFixtures.h"
#include "core/TestFailingNew.h"
#include "sew/SewSteps.h"
#include "table/TopoErr.h"

namespace {

using namespace tttest;

// Runs each step of a sewing pass by itself on two open half boxes that share their vertices but
// none of their edges, so every seam edge exists twice. SetUp builds the halves and lists both
// shells, and the steps read that list, hand back lists or a volume through out pointers, or
// change the table. The gather tests feed the later ones: vertices first, then edges, then the
// merges. TearDown frees whatever a test left in the fixture's fields. The edge split test at the
// end needs another shape and builds its own rectangles.
class SewStepsTest : public TableTest {
 protected:
  void SetUp() override {
    Builder b(t.get());
    HalfBoxes(b, &shellA, &shellB);
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
    AppendInt(shells, shellA);
    AppendInt(shells, shellB);
  }
  void TearDown() override {
    // The sewing code keeps the pointer it was given, not a copy, so it must let go before the
    // exclude list is deleted below. Otherwise the next test would gather through a freed list.
    JkSewSetExcludeVtx(nullptr);
    JkListDel(&shells);
    JkListDel(&out);
    JkListDel(&out2);
    JkListDel(&exclude);
    JkHierBndVolDel(&vol);
    TableTest::TearDown();
  }
  int shellA = -1, shellB = -1;
  JsListObj* shells = nullptr;
  JsListObj* out = nullptr;
  JsListObj* out2 = nullptr;
  JsListObj* exclude = nullptr;
  JsHierBndVol* vol = nullptr;
};

TEST_F(SewStepsTest, TheSewingVerticesAndEdgesOfTheShells) {
  ASSERT_EQ(JkShlSewGetAsocLst(t.get(), shells, &out), 0);
  // Six of the box's eight corners lie on the seam between the halves.
  EXPECT_EQ(Ints(out).size(), 6u);
  // Three faces have 12 edge uses and share 3 edges within their half, so each half has 9 edges
  // and both have 18. The list thus holds the inner edges too, not just the open ones.
  ASSERT_EQ(JkShlSewGetEdgLst(t.get(), shells, &out2), 0);
  EXPECT_EQ(Ints(out2).size(), 18u);
  JkListDel(&out);
  JkListDel(&out2);
  // An empty shell list gives empty lists, not null.
  JsListObj* none = nullptr;
  ASSERT_EQ(JkListMk(2, 4, 1, 1, 0, &none), 0);
  ASSERT_EQ(JkShlSewGetAsocLst(t.get(), none, &out), 0);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->count, 0);
  ASSERT_EQ(JkShlSewGetEdgLst(t.get(), none, &out2), 0);
  ASSERT_NE(out2, nullptr);
  EXPECT_EQ(out2->count, 0);
  JkListDel(&none);
  EXPECT_EQ(JkShlSewGetAsocLst(t.get(), shells, nullptr), 1);
}

TEST_F(SewStepsTest, AnExcludedVertexAndOneOnDegenerateOpenEdgesOnlyAreNotGathered) {
  ASSERT_EQ(JkShlSewGetAsocLst(t.get(), shells, &out), 0);
  const std::vector<int> all = Ints(out);
  JkListDel(&out);
  // The set is a keyed list with the vertex index as both key and value.
  ASSERT_EQ(JkListMk(0, 4, 4, 4, 0, &exclude), 0);
  const int32_t v = all[0];
  ASSERT_EQ(JkListSet(exclude, v, &v), 0);
  EXPECT_EQ(JkSewSetExcludeVtx(exclude), 0);
  EXPECT_EQ(JkSewGetExcludeVtx(), exclude);
  ASSERT_EQ(JkShlSewGetAsocLst(t.get(), shells, &out), 0);
  EXPECT_EQ(Ints(out), std::vector<int>(all.begin() + 1, all.end()));
  JkListDel(&out);
  JkSewSetExcludeVtx(nullptr);
  // The open edges at the second vertex made degenerate: it has none left.
  const int w = all[1];
  // Edges with two pre-images are left alone, since they do not count as open in any case.
  for (int e : Ints(At<JsVertex>(t->tbl_vrtx, w)->edges)) {
    JsEdge* r = At<JsEdge>(t->tbl_edge, e);
    if (JkTtCount(r->list_img) == 1) r->type = JK_EDG_DEGEN;
  }
  int flag = -1;
  ASSERT_EQ(VtxHasOpenEdg(t.get(), w, &flag), 0);
  EXPECT_EQ(flag, 0);
  ASSERT_EQ(JkShlSewGetAsocLst(t.get(), shells, &out), 0);
  const std::vector<int> left = Ints(out);
  EXPECT_EQ(std::count(left.begin(), left.end(), w), 0);
  // The seam is a ring of six corners, so each neighbour of w still has an open edge on its other
  // side and only w drops out.
  EXPECT_EQ(left.size(), all.size() - 1);
  EXPECT_EQ(VtxHasOpenEdg(t.get(), 999, &flag), 1);
}

// Out of memory while the vertex's edges are read is a logged failure with
// the flag 0, not an exception.
TEST_F(SewStepsTest, OpenEdgeTestOutOfMemoryFailsWithTheFlagClear) {
  ASSERT_EQ(JkShlSewGetAsocLst(t.get(), shells, &out), 0);
  const int v = Ints(out)[0];
  JkListDel(&out);
  int flag = -1;
  // A normal call first proves that the flag is 1 for this vertex, so the 0 after the failed call
  // cannot be its ordinary answer.
  ASSERT_EQ(VtxHasOpenEdg(t.get(), v, &flag), 0);
  ASSERT_EQ(flag, 1);
  const int before = tttest::TopoAlertCount(TOPO_ERR_NO_MEMORY);
  flag = -1;
  TestFailNewAt(1);
  EXPECT_EQ(VtxHasOpenEdg(t.get(), v, &flag), 1);
  // Switched off before the checks, which may allocate memory themselves.
  TestFailNewAt(0);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(tttest::TopoAlertCount(TOPO_ERR_NO_MEMORY), before + 1);
}

TEST_F(SewStepsTest, TheVertexStepGathersAndMergesOnlyWhenAsked) {
  ASSERT_EQ(JkShlSewGetAsocLst(t.get(), shells, &out), 0);
  const int vertices = JkTtCount(t->tbl_vrtx);
  JkListDel(&out);
  for (int merge : {0, 1}) {
    SCOPED_TRACE(merge);
    ASSERT_EQ(JkShlSewMrgVtxs(t.get(), 1e-6, merge, shells, &out, &vol, 0), 0);
    ASSERT_NE(vol, nullptr);
    EXPECT_EQ(Ints(out).size(), 6u);
    // The halves already share their corners, and distinct corners lie a whole unit apart, so a
    // tolerance of 1e-6 finds nothing to merge even when asked.
    EXPECT_EQ(JkTtCount(t->tbl_vrtx), vertices);
    JkListDel(&out);
    JkHierBndVolDel(&vol);
  }
  EXPECT_EQ(JkShlSewMrgVtxs(t.get(), 1e-6, 1, shells, &out, nullptr, 0), 1);
  EXPECT_EQ(out, nullptr);
}

TEST_F(SewStepsTest, TheEdgeStepMergesTheSeamAndJoinsTheShells) {
  FtrVersion fv(2000);
  // Primed with values that no result can have, so the zeros below show that the step wrote both
  // fields.
  JsCoinMrgInfo info{-1, -1.0};
  ASSERT_EQ(JkShlSewMrgCoinEdgs(t.get(), 1e-6, nullptr, shells, 1, 0, 0, &info), 0);
  EXPECT_EQ(info.num_unmatched, 0);
  EXPECT_EQ(info.max_dev, 0.0);
  EXPECT_EQ(OpenEdgesOf(t.get()).size(), 0u);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, shellB)->mod, JK_TT_DELETED);
  // The second half's three faces moved over to the first: 3 + 3 = 6.
  EXPECT_EQ(JkTtCount(At<JsShell>(t->tbl_shell, shellA)->list_face), 6);
}

// The rectangles meet along y = 0, one from x = 0 to 2 and the other from 1 to 3. Each has a
// corner inside the other's edge, at x = 1 and x = 2, so two edges are split once each. The old
// indices stay in the list and the new ones, n and n + 1, follow: 8 entries become 10.
TEST_F(TableTest, TheBreakStepAppendsOnlyTheEdgesItMade) {
  FtrVersion fv(2300);
  Builder b(t.get());
  Rect(b, 0, 2, -1, 0);
  Rect(b, 1, 3, 0, 1);
  JsHierBndVol* vol = AllVtxVol(t.get());
  JsListObj* edges = nullptr;
  for (int e : OpenEdgesOf(t.get())) AppendInt(edges, e);
  const std::vector<int> before = Ints(edges);
  const int n = JkTtCount(t->tbl_edge);
  ASSERT_EQ(SewBreakEdgs(t.get(), edges, 1e-6, 1e-6, 0, vol, nullptr), 0);
  std::vector<int> expect = before;
  expect.push_back(n);
  expect.push_back(n + 1);
  EXPECT_EQ(Ints(edges), expect);
  EXPECT_EQ(SewBreakEdgs(t.get(), nullptr, 1e-6, 1e-6, 0, vol, nullptr), 1);
  JkListDel(&edges);
  JkHierBndVolDel(&vol);
}

}  // namespace
