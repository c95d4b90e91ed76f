// Edges marked for a new label on write-back: the version and switch gates,
// once-used edges, new faces, visited loops; and the parent query of the
// face cross-reference table.
#include <gtest/gtest.h>

#include "TtBuild.h"
#include "core/JkConfig.h"
#include "table/EdgRelabel.h"
#include "table/FcXRef.h"

namespace {

using tttest::AppendRef;
using tttest::At;
using tttest::FtrVersion;
using tttest::Lens;
using tttest::MakeLens;
using tttest::SetAllMod;

// Not a TableTest: the configuration store keeps blocks of its own.
class EdgRelabel : public ::testing::Test {
 protected:
  // Every record starts unmodified except edge 0, so edge 1 is the one a pass may mark and edge 0
  // the one it must leave alone. The switch is set to yes here because the pass marks nothing
  // without it.
  void SetUp() override {
    l = MakeLens(t.get());
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
    Edge(0)->mod = JK_TT_MODIFIED;
    ASSERT_EQ(JkConfigTestSet("Jk.EdgeRelabel", "yes"), 0);
  }
  void TearDown() override { JkConfigTestSet("Jk.EdgeRelabel", nullptr); }
  JsEdge* Edge(int i) { return At<JsEdge>(t->tbl_edge, l.edge[i]); }
  JsFace* Face() {
    JsFace* fc = nullptr;
    EXPECT_EQ(JkFaceGet(t.get(), l.shell, l.face, nullptr, &fc), 0);
    return fc;
  }
  // A second use of edge 1, in a loop of no face.
  void UseTwice() {
    const int other = tttest::Append<JsLoop>(t->tbl_loop, JK_TT_LOOP);
    // The loop is made after SetUp has run SetAllMod, so it needs its own reset to stay unmodified
    // like the rest of the table.
    At<JsLoop>(t->tbl_loop, other)->mod = JK_TT_UN_MODIFIED;
    AppendRef(Edge(1)->list_img, {other, 0});
  }
  tttest::Table t;
  Lens l;
};

TEST_F(EdgRelabel, AnOnceUsedUnchangedEdgeOfAVisitedLoopIsMarked) {
  FtrVersion v(1710);
  CdTtToBrepEdgRelabel(t.get());
  EXPECT_EQ(Edge(1)->relabel, 1);
  EXPECT_EQ(Edge(0)->relabel, 0);
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, l.loop)->relabel_seen, 1);
}

TEST_F(EdgRelabel, VersionAndSwitchGate) {
  {
    // The inner block ends the first version object before the one for 2500 is made. 1709 is one
    // below the 1710 at which the test above sees the mark.
    FtrVersion v(1709);
    CdTtToBrepEdgRelabel(t.get());
    EXPECT_EQ(Edge(1)->relabel, 0);
  }
  FtrVersion v(2500);
  JkConfigTestSet("Jk.EdgeRelabel", nullptr);
  CdTtToBrepEdgRelabel(t.get());
  EXPECT_EQ(Edge(1)->relabel, 0);
  // A closed gate leaves the loop unvisited too, so a later pass with the switch on can still mark
  // its edges.
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, l.loop)->relabel_seen, 0);
}

TEST_F(EdgRelabel, ATwiceUsedEdgeNeedsANewFace) {
  FtrVersion v(2500);
  UseTwice();
  CdTtToBrepEdgRelabel(t.get());
  EXPECT_EQ(Edge(1)->relabel, 0);
  // The first pass has flagged the loop as seen and a second would skip it. With the flag cleared,
  // the face's mod is the only thing that differs between the two passes.
  At<JsLoop>(t->tbl_loop, l.loop)->relabel_seen = 0;
  Face()->mod = JK_TT_ADDED;
  CdTtToBrepEdgRelabel(t.get());
  EXPECT_EQ(Edge(1)->relabel, 1);
}

TEST_F(EdgRelabel, AModifiedFaceIsNewWhenItHasAParent) {
  FtrVersion v(2500);
  UseTwice();
  Face()->mod = JK_TT_MODIFIED;
  CdTtToBrepEdgRelabel(t.get());
  EXPECT_EQ(Edge(1)->relabel, 0);
  ASSERT_NE(t->fc_xref, nullptr);
  JsFcXRefTable& xref = *t->fc_xref;
  JsListObj* inner = nullptr;
  // split_back is indexed by shell and holds inner lists indexed by face, so the record for this
  // face goes in at [shell][face]. In the record the first pair is the face itself and the second
  // its parent.
  ASSERT_EQ(JkListMk(0, static_cast<int>(sizeof(JsFcXRefBack)), 2, 2, 0, &inner), 0);
  const JsFcXRefBack back{{l.shell, l.face}, {l.shell, 7}};
  ASSERT_EQ(JkListSet(inner, l.face, &back), 0);
  ASSERT_EQ(JkListSet(xref.split_back, l.shell, &inner), 0);
  At<JsLoop>(t->tbl_loop, l.loop)->relabel_seen = 0;
  CdTtToBrepEdgRelabel(t.get());
  EXPECT_EQ(Edge(1)->relabel, 1);
}

TEST_F(EdgRelabel, AVisitedLoopIsNotMarkedAgain) {
  FtrVersion v(2500);
  // Edge 1 is unchanged and used once, as in the first test, where it gets its mark; here the flag
  // on the loop holds the mark back.
  At<JsLoop>(t->tbl_loop, l.loop)->relabel_seen = 1;
  CdTtToBrepEdgRelabel(t.get());
  EXPECT_EQ(Edge(1)->relabel, 0);
}

TEST(FcXRefParent, SplitBackFirstThenMergeBack) {
  JsFcXRefTable x{};
  ASSERT_EQ(JkFcXRefInit(&x), 0);
  // The start value {5, 5} shows that {-1, -1} is written by the call. Having no parent is an
  // answer with status 0, not a failure.
  JsXRef2 parent{5, 5};
  const JsXRef2 f{1, 2};
  ASSERT_EQ(JkFcXRefParent(&x, &f, &parent), 0);
  EXPECT_EQ(parent, (JsXRef2{-1, -1}));
  JsListObj* merged = nullptr;
  ASSERT_EQ(JkListMk(0, static_cast<int>(sizeof(JsFcXRefBack)), 2, 2, 0, &merged), 0);
  const JsFcXRefBack m{{1, 2}, {1, 9}};
  ASSERT_EQ(JkListSet(merged, 2, &m), 0);
  ASSERT_EQ(JkListSet(x.merge_back, 1, &merged), 0);
  ASSERT_EQ(JkFcXRefParent(&x, &f, &parent), 0);
  EXPECT_EQ(parent, (JsXRef2{1, 9}));
  // A split-back list for the shell answers, even without a record for the
  // face.
  JsListObj* split = nullptr;
  ASSERT_EQ(JkListMk(0, static_cast<int>(sizeof(JsFcXRefBack)), 2, 2, 0, &split), 0);
  const JsFcXRefBack s{{1, 3}, {1, 0}};
  ASSERT_EQ(JkListSet(split, 3, &s), 0);
  ASSERT_EQ(JkListSet(x.split_back, 1, &split), 0);
  // The merge record for face 2 is still in place, yet its answer goes from {1, 9} to {-1, -1}:
  // merge_back is not consulted once shell 1 has a split-back list.
  ASSERT_EQ(JkFcXRefParent(&x, &f, &parent), 0);
  EXPECT_EQ(parent, (JsXRef2{-1, -1}));
  const JsXRef2 f3{1, 3};
  ASSERT_EQ(JkFcXRefParent(&x, &f3, &parent), 0);
  EXPECT_EQ(parent, (JsXRef2{1, 0}));
  parent = {5, 5};
  // A null table counts as a table without parents and gives 0, while a null face reference is a
  // failure and gives 1.
  ASSERT_EQ(JkFcXRefParent(nullptr, &f3, &parent), 0);
  EXPECT_EQ(parent, (JsXRef2{-1, -1}));
  EXPECT_EQ(JkFcXRefParent(&x, nullptr, &parent), 1);
  ASSERT_EQ(JkFcXRefFree(&x), 0);
}

}  // namespace
