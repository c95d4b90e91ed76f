// Sew close: open strips sewn along edges that match whole or in part, the
// vertices of a matched pair made common by feature version, a shell closed
// by the merges and oriented, the shell merge that fails without stopping
// the sewing, bad input and allocation failures.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FailWalk.h"
#include "SewFixtures.h"
#include "TtBuild.h"
#include "TtShapes.h"
#include "core/JkEsc.h"
#include "sew/SewClose.h"

namespace {

using namespace tttest;

JsListObj* IntList(const std::vector<int>& v) {
  JsListObj* l = nullptr;
  for (int x : v) AppendInt(l, x);
  return l;
}

int Imgs(JsApplTopTable* tt, int e) { return JkTtCount(At<JsEdge>(tt->tbl_edge, e)->list_img); }

// The match tolerance as it was before a test, checked when it ends.
class SewCloseTest : public TableTest {
 protected:
  void SetUp() override { JgSewCloseMatchTol = 7.0; }
  void TearDown() override {
    EXPECT_EQ(JgSewCloseMatchTol, 7.0);
    JgSewCloseMatchTol = 0.0;
    JkListDel(&list);
    TableTest::TearDown();
  }
  // Two unit squares side by side, the second moved by gap in x: the edges
  // at x = 1 (e1 of the first, e2 of the second) run along each other.
  void Strips(double gap = 0.0) {
    Builder b(t.get());
    s1 = Rect(b, 0, 1, 0, 1);
    e1 = EdgeBetween(b, {1, 0, 0}, {1, 1, 0});
    s2 = Rect(b, 1 + gap, 2, 0, 1);
    e2 = EdgeBetween(b, {1 + gap, 0, 0}, {1 + gap, 1, 0});
    v1[0] = b.Vertex({1, 0, 0});
    v1[1] = b.Vertex({1, 1, 0});
    v2[0] = b.Vertex({1 + gap, 0, 0});
    v2[1] = b.Vertex({1 + gap, 1, 0});
  }
  void Fresh() {
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
  }
  int s1 = -1, s2 = -1, e1 = -1, e2 = -1;
  int v1[2] = {-1, -1}, v2[2] = {-1, -1};
  int open = -1;
  JsListObj* list = nullptr;
};

TEST_F(SewCloseTest, ModeTwoDoesNothing) {
  Strips();
  EXPECT_EQ(JkSewClose(t.get(), nullptr, JK_SEWCLOSE_NONE, 1e-3, &open), 0);
  EXPECT_EQ(open, 0);
  EXPECT_EQ(OpenEdgesOf(t.get()).size(), 8u);
  EXPECT_EQ(Imgs(t.get(), e1), 1);
  EXPECT_EQ(JkSewClose(nullptr, nullptr, JK_SEWCLOSE_NONE, 1e-3, nullptr), 0);
}

TEST_F(SewCloseTest, TwoEdgesAlongOneCurveBecomeOneEdgeOfTwoPreImages) {
  const struct {
    int mode;
    bool listBoth, listFirst;
    int open;
    bool sewn;
  } cases[] = {
      {0, false, false, 6, true},
      {1, true, false, 6, true},
      {1, false, true, 4, false},   // only the first square's edges take part
      {1, false, false, 0, false},  // no list: nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode * 10 + c.listBoth * 2 + c.listFirst);
    Fresh();
    Strips();
    JkListDel(&list);
    if (c.listBoth) list = IntList({s1, s2});
    if (c.listFirst) list = IntList({s1});
    ASSERT_EQ(JkSewClose(t.get(), list, c.mode, 1e-3, &open), 0);
    EXPECT_EQ(open, c.open);
    EXPECT_EQ(JgSewCloseMatchTol, 7.0);
    if (!c.sewn) {
      EXPECT_EQ(OpenEdgesOf(t.get()).size(), 8u);
      continue;
    }
    EXPECT_EQ(OpenEdgesOf(t.get()).size(), 6u);
    EXPECT_EQ(Imgs(t.get(), e1), 2);
    EXPECT_EQ(At<JsEdge>(t->tbl_edge, e2)->mod, JK_TT_DELETED);
    const JsEdge* kept = At<JsEdge>(t->tbl_edge, e1);
    EXPECT_EQ(kept->vertices[0], v1[0]);
    EXPECT_EQ(kept->vertices[1], v1[1]);
    // The squares' shells were joined: the second is gone, its face moved.
    EXPECT_EQ(At<JsShell>(t->tbl_shell, s2)->mod, JK_TT_DELETED);
    EXPECT_EQ(LiveFaces(t.get(), s1), 2);
    EXPECT_EQ(At<JsShell>(t->tbl_shell, s1)->open_flag, 1);
  }
}

TEST_F(SewCloseTest, AnEdgeAlongHalfOfALongerOneSplitsItAndTheRestStaysOpen) {
  Builder b(t.get());
  s1 = Rect(b, 0, 1, 0, 2);
  const int lng = EdgeBetween(b, {1, 0, 0}, {1, 2, 0});
  s2 = Rect(b, 1, 2, 0, 1);
  const int shrt = EdgeBetween(b, {1, 0, 0}, {1, 1, 0});
  const int v0 = b.Vertex({1, 0, 0}), vMid = b.Vertex({1, 1, 0}), vEnd = b.Vertex({1, 2, 0});
  const int edges = JkTtCount(t->tbl_edge);
  ASSERT_EQ(JkSewClose(t.get(), nullptr, 0, 1e-3, &open), 0);
  EXPECT_EQ(open, 7);  // the long edge's upper half and the six other edges
  ASSERT_EQ(JkTtCount(t->tbl_edge), edges + 1);
  const int piece = edges;  // the new edge: the long edge's lower half
  const JsEdge* p = At<JsEdge>(t->tbl_edge, piece);
  EXPECT_EQ(p->vertices[0], v0);
  EXPECT_EQ(p->vertices[1], vMid);
  EXPECT_NEAR(p->interval[0], 0.0, 1e-12);
  EXPECT_NEAR(p->interval[1], 0.5, 1e-9);
  EXPECT_EQ(JkTtCount(p->list_img), 2);
  const JsEdge* rest = At<JsEdge>(t->tbl_edge, lng);
  EXPECT_EQ(rest->vertices[0], vMid);
  EXPECT_EQ(rest->vertices[1], vEnd);
  EXPECT_NEAR(rest->interval[0], 0.5, 1e-9);
  EXPECT_EQ(rest->interval[1], 1.0);
  EXPECT_EQ(JkTtCount(rest->list_img), 1);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, shrt)->mod, JK_TT_DELETED);
  EXPECT_EQ(OpenEdgesOf(t.get()).size(), 7u);
}

TEST_F(SewCloseTest, DifferingEndVerticesAreMadeCommon) {
  const double gap = 0.0005;
  for (const int version : {1999, 2000}) {
    SCOPED_TRACE(version);
    FtrVersion fv(version);
    Fresh();
    Strips(gap);
    ASSERT_EQ(JkSewClose(t.get(), nullptr, 0, 1e-3, &open), 0);
    EXPECT_EQ(open, 6);
    EXPECT_EQ(Imgs(t.get(), e1), 2);
    EXPECT_EQ(At<JsEdge>(t->tbl_edge, e2)->mod, JK_TT_DELETED);
    const JsEdge* kept = At<JsEdge>(t->tbl_edge, e1);
    EXPECT_EQ(kept->vertices[0], v1[0]);
    EXPECT_EQ(kept->vertices[1], v1[1]);
    for (int k = 0; k < 2; ++k) {
      SCOPED_TRACE(k);
      const JsVertex* old = At<JsVertex>(t->tbl_vrtx, v2[k]);
      const JsVertex* now = At<JsVertex>(t->tbl_vrtx, v1[k]);
      if (version >= 2000) {
        // Merged: the second square's vertex is gone, the kept one sits
        // between the two and holds the second square's other edge too.
        EXPECT_EQ(old->mod, JK_TT_DELETED);
        EXPECT_NEAR(now->pnt.x, 1 + gap / 2, 1e-12);
        EXPECT_EQ(JkTtCount(now->edges), 3);
      } else {
        // The open edges ending there moved over one by one, and the old
        // vertex went with its last edge; the kept one stays where it was.
        EXPECT_EQ(old->mod, JK_TT_DELETED);
        EXPECT_EQ(now->pnt.x, 1.0);
        EXPECT_EQ(JkTtCount(now->edges), 3);
      }
    }
  }
}

TEST_F(SewCloseTest, AVertexReplacementRenamesItInEveryEntryAndSegment) {
  for (const int version : {1999, 2000}) {
    SCOPED_TRACE(version);
    FtrVersion fv(version);
    Fresh();
    Strips(0.0005);
    JsEdgMatchTbl tbl{};
    ASSERT_EQ(SewCloseMkTbl(t.get(), nullptr, 0, &tbl), 0);
    ASSERT_EQ(SewCloseVtxRepl(t.get(), &tbl, v2[0], v1[0]), 0);
    int named = 0;
    for (int i = 0; i < tbl.num_edg; ++i) {
      const JsEdgMatchEnt& e = tbl.ent[i];
      for (int k = 0; k < 2; ++k) {
        EXPECT_NE(e.vtx[k], v2[0]);
        EXPECT_NE(e.seg[0].vtx[k], v2[0]);
        named += e.vtx[k] == v1[0];
      }
      const JsEdge* rec = At<JsEdge>(t->tbl_edge, e.edg);
      EXPECT_EQ(rec->vertices[0], e.vtx[0]);
      EXPECT_EQ(rec->vertices[1], e.vtx[1]);
    }
    EXPECT_EQ(named, 4);  // two edges of each square end there now
    EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, v2[0])->mod, JK_TT_DELETED);
    EXPECT_EQ(JkTtCount(At<JsVertex>(t->tbl_vrtx, v1[0])->edges), 4);
    SewCloseDelTbl(&tbl);
  }
}

TEST_F(SewCloseTest, AShellClosedByTheMergesIsFlaggedAndOriented) {
  for (const bool inTree : {true, false}) {
    SCOPED_TRACE(inTree);  // a shell in no shape's tree is oriented as an outer one
    Fresh();
    Builder b(t.get());
    int shellA = -1, shellB = -1;
    HalfBoxes(b, &shellA, &shellB);
    if (!inTree) At<JsShape>(t->tbl_shape, b.shape)->shl_indx = -1;
    JsFace* front = At<JsFace>(At<JsShell>(t->tbl_shell, shellA)->list_face, 1);
    ASSERT_EQ(front->face_dir, 1);
    front->face_dir = -1;
    ASSERT_EQ(JkSewClose(t.get(), nullptr, 0, 1e-3, &open), 0);
    EXPECT_EQ(open, 0);
    EXPECT_TRUE(OpenEdgesOf(t.get()).empty());
    EXPECT_EQ(At<JsShell>(t->tbl_shell, shellB)->mod, JK_TT_DELETED);
    const JsShell* a = At<JsShell>(t->tbl_shell, shellA);
    EXPECT_EQ(a->open_flag, 0);
    ASSERT_EQ(LiveFaces(t.get(), shellA), 6);
    for (int f = 0; f < 6; ++f) {
      SCOPED_TRACE(f);
      EXPECT_EQ(At<JsFace>(a->list_face, f)->face_dir, 1);
    }
  }
}

TEST_F(SewCloseTest, AShellClosedInsideAnotherFacesInwards) {
  Builder b(t.get());
  int shellA = -1, shellB = -1;
  const int outer = NestedHalfBoxes(b, &shellA, &shellB);
  ASSERT_EQ(JkSewClose(t.get(), nullptr, 0, 1e-3, &open), 0);
  EXPECT_EQ(open, 0);
  const JsShell* a = At<JsShell>(t->tbl_shell, shellA);
  EXPECT_EQ(a->open_flag, 0);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, outer)->shl_in, shellA);
  ASSERT_EQ(LiveFaces(t.get(), shellA), 6);
  for (int f = 0; f < 6; ++f) {
    SCOPED_TRACE(f);
    EXPECT_EQ(At<JsFace>(a->list_face, f)->face_dir, -1);
  }
}

TEST_F(SewCloseTest, AFailedShellMergeIsToldAfterTheSewingWentOn) {
  Strips();
  // The second square's shell names an inner shell that is not there: the
  // shell merge fails once the faces have moved, the edges are merged all
  // the same.
  At<JsShell>(t->tbl_shell, s2)->shl_in = 99;
  const int st = JkSewClose(t.get(), nullptr, 0, 1e-3, &open);
  EXPECT_EQ(st, 1);
  EXPECT_EQ(open, 6);
  EXPECT_EQ(Imgs(t.get(), e1), 2);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, e2)->mod, JK_TT_DELETED);
}

TEST_F(SewCloseTest, BadInputIsRefusedWithTheTableUntouched) {
  Strips();
  list = IntList({s1, 99});
  JkErrDisable();
  EXPECT_EQ(JkSewClose(t.get(), list, 1, 1e-3, &open), 1);
  EXPECT_EQ(JkSewClose(nullptr, nullptr, 0, 1e-3, &open), 1);
  EXPECT_EQ(JkSewClose(t.get(), nullptr, 0, 1e-3, nullptr), 1);
  EXPECT_EQ(JkSewClose(t.get(), nullptr, 0, std::nan(""), &open), 1);
  EXPECT_EQ(JkSewClose(t.get(), nullptr, 0, -1e-3, &open), 1);
  EXPECT_EQ(SewCloseMerge(t.get(), nullptr, &open), 1);
  EXPECT_EQ(SewCloseVtxRepl(t.get(), nullptr, v1[0], v2[0]), 1);
  JkErrEnable();
  EXPECT_EQ(OpenEdgesOf(t.get()).size(), 8u);
  EXPECT_EQ(Imgs(t.get(), e1), 1);
}

TEST(SewCloseWalk, AFailureReleasesTheMatchTableAndPutsTheToleranceBack) {
  JgSewCloseMatchTol = 3.0;
  struct Ctx {
    int open = -1;
  };
  FailWalkOk(
      "JkSewClose",
      [](JsApplTopTable* tt) {
        Builder b(tt);
        Rect(b, 0, 1, 0, 2);
        Rect(b, 1, 2, 0, 1);
        return Ctx{};
      },
      [](JsApplTopTable* tt, Ctx& c) { return JkSewClose(tt, nullptr, 0, 1e-3, &c.open); },
      [](JsApplTopTable*, Ctx&) { EXPECT_EQ(JgSewCloseMatchTol, 3.0); },
      [](JsApplTopTable* tt, Ctx& c) {
        EXPECT_EQ(JgSewCloseMatchTol, 3.0);
        EXPECT_EQ(c.open, 7);
        EXPECT_EQ(OpenEdgesOf(tt).size(), 7u);
      });
  JgSewCloseMatchTol = 0.0;
}

}  // namespace
