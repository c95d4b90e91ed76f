// Coincident open edges: the mate search, the pairing and the real edge
// merge with its exactness (through a stand-in for the face alignment, which
// is not built), the shells they join through the real shell merge and the
// loop-tree move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "TtBuild.h"
#include "sew/CoinEdgMerge.h"
#include "edit/EntDel.h"
#include "sew/TabCoinEdgMrge.h"
#include "query/ShellTree.h"
#include "table/TopoErr.h"
#include "geom/GeomCopy.h"

namespace {

using namespace tttest;

// The edge's pre-images, in order.
std::vector<JsXRef2> EdgeImages(JsApplTopTable* tt, int edge) {
  std::vector<JsXRef2> out;
  JsListObj* list = At<JsEdge>(tt->tbl_edge, edge)->list_img;
  for (int i = 0; i < JkTtCount(list); ++i) out.push_back(*At<JsXRef2>(list, i));
  return out;
}

// Stand-in face alignment, recording what it was asked.
std::vector<std::pair<int, int>> gAligned;
int FakeAlign(JsApplTopTable*, int shell, int nFaces) {
  gAligned.emplace_back(shell, nFaces);
  return 0;
}

// Two unit squares side by side in z = 0, each a face of its own open shell,
// with separate edges along x = 1 (a table assembled face by face); a third
// face in x = 1 can add a third edge there.
class CoinEdgMergeTest : public TableTest {
 protected:
  // The operations as start-up left them, put back when the test ends.
  const JsCoinEdgOps saved = JgCoinEdgOps;
  void SetUp() override {
    JgCoinEdgOps = {nullptr};
    Builder b(t.get());
    int face = -1, loop = -1;
    shellA = b.SquareFace(1.0, &face, &loop);
    edgeA = SharedEdge(b);
    b.edgeAt.clear();
    const double box[6] = {1, 2, 0, 1, 0, 0};
    shellB = b.Shell(1, box);
    int surf = -1;
    const int fb = b.Face(shellB, MakePlane({1, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, box, &surf);
    const JsPoint2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    b.Loop(shellB, fb, uv, 4);
    edgeB = SharedEdge(b);
    if (third) {
      b.edgeAt.clear();
      const double boxC[6] = {1, 1, 0, 1, 0, 1};
      shellC = b.Shell(1, boxC);
      const int fc = b.Face(shellC, MakePlane({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0, 1, 0, 1), nullptr, boxC, &surf);
      b.Loop(shellC, fc, uv, 4);
      edgeC = SharedEdge(b);
    }
    imgA = Images(edgeA);
    imgB = Images(edgeB);
    vtxP = At<JsEdge>(t->tbl_edge, edgeA)->vertices[0];
    vtxQ = At<JsEdge>(t->tbl_edge, edgeA)->vertices[1];
  }
  void TearDown() override {
    JkListDel(&pairs);
    JkListDel(&cands);
    JgCoinEdgOps = saved;
    TableTest::TearDown();
  }
  // The newest edge between (1, 0, 0) and (1, 1, 0).
  int SharedEdge(Builder& b) {
    const int p = b.Vertex({1, 0, 0}), q = b.Vertex({1, 1, 0});
    return b.edgeAt.at({std::min(p, q), std::max(p, q)});
  }
  // Replaces the edge's curve by the line between two points.
  void SetLine(int edge, JsPoint a, JsPoint b) {
    JsLocGeomDat* g = At<JsLocGeomDat>(t->list_geom, At<JsEdge>(t->tbl_edge, edge)->geom_idx);
    JkCrvFree(static_cast<JsNurbCurv*>(g->geom_ent.blk));
    g->geom_ent.blk = MakeLine3(a, b);
  }
  int Run() { return JkCoinEdgMerge(t.get(), cands, 1e-6, 0, -1, &pairs, &unmatched, &dev); }
  std::vector<JsXRef2> Images(int edge) { return EdgeImages(t.get(), edge); }
  // The two squares' shared edges merged into edgeA: it carries its own
  // pre-image, then edgeB's (which now names edgeA, running the other way),
  // between the same two vertices, which list it and no longer edgeB.
  void ExpectMerged() {
    EXPECT_EQ(At<JsEdge>(t->tbl_edge, edgeB)->mod, JK_TT_DELETED);
    EXPECT_NE(At<JsEdge>(t->tbl_edge, edgeA)->mod, JK_TT_DELETED);
    std::vector<JsXRef2> both = imgA;
    both.insert(both.end(), imgB.begin(), imgB.end());
    EXPECT_EQ(Images(edgeA), both);
    const JsPreEdge* peA = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, imgA[0].a)->list_uvcv, imgA[0].b);
    const JsPreEdge* peB = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, imgB[0].a)->list_uvcv, imgB[0].b);
    EXPECT_EQ(peB->edg_indx, edgeA);
    EXPECT_EQ(peA->edge_dir * peB->edge_dir, -1);
    const JsEdge* ea = At<JsEdge>(t->tbl_edge, edgeA);
    EXPECT_EQ(ea->vertices[0], vtxP);
    EXPECT_EQ(ea->vertices[1], vtxQ);
    for (int v : {vtxP, vtxQ}) {
      const std::vector<int> listed = Ints(At<JsVertex>(t->tbl_vrtx, v)->edges);
      EXPECT_EQ(std::count(listed.begin(), listed.end(), edgeA), 1) << v;
      EXPECT_EQ(std::count(listed.begin(), listed.end(), edgeB), 0) << v;
    }
  }
  // Nothing merged: each shared edge keeps its own single pre-image.
  void ExpectApart() {
    EXPECT_EQ(Images(edgeA), imgA);
    EXPECT_EQ(Images(edgeB), imgB);
    EXPECT_EQ(At<JsEdge>(t->tbl_edge, edgeB)->mod, JK_TT_ADDED);
  }
  int LiveFaces(int shell) {
    const JsShell* shl = At<JsShell>(t->tbl_shell, shell);
    int n = 0;
    for (int f = 0; f < JkTtCount(shl->list_face); ++f)
      if (At<JsFace>(shl->list_face, f)->mod != JK_TT_DELETED) ++n;
    return n;
  }

  bool third = false;
  int shellA = -1, shellB = -1, shellC = -1, edgeA = -1, edgeB = -1, edgeC = -1;
  int vtxP = -1, vtxQ = -1;         // edgeA's start and end vertices before
  std::vector<JsXRef2> imgA, imgB;  // the shared edges' pre-images before
  JsListObj* pairs = nullptr;
  JsListObj* cands = nullptr;
  int unmatched = -1;
  double dev = -1.0;
};

TEST_F(CoinEdgMergeTest, TwoCoincidentOpenEdgesAreMerged) {
  ASSERT_NE(edgeA, edgeB);
  ASSERT_EQ(Run(), 0);
  ExpectMerged();
  EXPECT_EQ(unmatched, 6);  // the six outer edges of the two squares
  EXPECT_EQ(dev, 0.0);
  ASSERT_EQ(JkTtCount(pairs), 1);
  JsXRef2 sp{};
  ASSERT_EQ(JkListGet(pairs, 0, &sp), 0);
  EXPECT_EQ(sp.a, shellA);
  EXPECT_EQ(sp.b, shellB);
}

TEST_F(CoinEdgMergeTest, FewerThanTwoCandidatesMergeNothing) {
  AppendInt(cands, edgeA);
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(pairs, nullptr);
  EXPECT_EQ(unmatched, 0);
  ExpectApart();
}

TEST_F(CoinEdgMergeTest, UnmodifiedPairIsNeverMergedFromVersion1230) {
  At<JsEdge>(t->tbl_edge, edgeA)->mod = JK_TT_UN_MODIFIED;
  At<JsEdge>(t->tbl_edge, edgeB)->mod = JK_TT_UN_MODIFIED;
  AppendInt(cands, edgeA);
  AppendInt(cands, edgeB);
  {
    FtrVersion v(1230);
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(pairs, nullptr);
    EXPECT_EQ(unmatched, 0);
    EXPECT_EQ(Images(edgeA), imgA);
    EXPECT_EQ(Images(edgeB), imgB);
    EXPECT_EQ(At<JsEdge>(t->tbl_edge, edgeB)->mod, JK_TT_UN_MODIFIED);
  }
  FtrVersion v(1229);
  JkListDel(&pairs);
  ASSERT_EQ(Run(), 0);
  ExpectMerged();
}

TEST_F(CoinEdgMergeTest, DeviationIsRaisedOnlyWithoutPartner) {
  SetLine(edgeB, {1, 1, 0.25}, {1, 0, 0.25});
  AppendInt(cands, edgeA);
  AppendInt(cands, edgeB);
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(unmatched, 2);
  EXPECT_NEAR(dev, 0.25, 1e-12);
  EXPECT_EQ(pairs, nullptr);
  ExpectApart();
}

// Whether the error log holds a Topo out-of-memory alert of the edge merge.
bool EdgMergeOutOfMemory() {
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0 && e.base == JkTopoErrID() && e.number == TOPO_ERR_NO_MEMORY &&
        std::strstr(e.text, "JkEdgMerge"))
      return true;
  }
  return false;
}

// Every allocation of the run fails in turn, on a fresh table each time: a
// run that answers 1 (the edge merge's own failure among them) has merged
// nothing and leaked nothing; a run that gets through has merged the pair.
TEST_F(CoinEdgMergeTest, AFailedAllocationEndsTheRunWithNothingMerged) {
  const long start = JkMemTestAllocCount();
  ASSERT_EQ(Run(), 0);
  const long total = JkMemTestAllocCount() - start;
  bool mergeFailed = false;
  for (long n = 1; n <= total; ++n) {
    SCOPED_TRACE(n);
    JkListDel(&pairs);
    Table fresh;
    std::swap(fresh.tt, t.tt);
    SetUp();
    JkErrTestClear();
    const long live = JkMemTestLiveBlocks();
    JkMemTestFailAt(n);
    const int st = Run();
    JkMemTestFailAt(0);
    if (st == 0) {
      ExpectMerged();
      continue;
    }
    EXPECT_EQ(st, 1);
    mergeFailed = mergeFailed || EdgMergeOutOfMemory();
    JkListDel(&pairs);
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
    ExpectApart();
  }
  EXPECT_TRUE(mergeFailed);
}

TEST_F(CoinEdgMergeTest, DeletedStartVertexEndsTheSearch) {
  At<JsVertex>(t->tbl_vrtx, At<JsEdge>(t->tbl_edge, edgeA)->vertices[0])->mod = JK_TT_DELETED;
  JsListObj* open = nullptr;
  ASSERT_EQ(JkListMk(0, 4, 4, 4, 0, &open), 0);
  int mate = 7;
  double d = 0.0;
  EXPECT_EQ(JkCoinEdgFindMate(t.get(), edgeA, 1e-6, 0, open, &mate, &d), 1);
  EXPECT_EQ(mate, -1);
  JkListDel(&open);
}

TEST_F(CoinEdgMergeTest, ShellMergeAlignsEveryResultingShell) {
  ASSERT_EQ(Run(), 0);
  ExpectMerged();
  JgCoinEdgOps.alignFaces = FakeAlign;
  gAligned.clear();
  ASSERT_EQ(ShellMerge(t.get(), pairs), 0);
  // The second square moved into the first shell, whose open flag was set
  // again: two squares side by side are an open sheet.
  EXPECT_EQ(At<JsShell>(t->tbl_shell, shellB)->mod, JK_TT_DELETED);
  EXPECT_EQ(LiveFaces(shellA), 2);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, shellA)->open_flag, 1);
  ASSERT_EQ(gAligned.size(), 1u);
  EXPECT_EQ(gAligned[0], std::make_pair(shellA, JkTtCount(At<JsShell>(t->tbl_shell, shellA)->list_face)));
}

// The face alignment is not built: the merge fails after joining the shells,
// which stay joined.
TEST_F(CoinEdgMergeTest, ShellMergeWithoutTheFaceAlignmentFailsAfterTheJoin) {
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(ShellMerge(t.get(), pairs), 1);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, shellB)->mod, JK_TT_DELETED);
  EXPECT_EQ(LiveFaces(shellA), 2);
}

class CoinEdgThreeTest : public CoinEdgMergeTest {
 protected:
  void SetUp() override {
    third = true;
    CoinEdgMergeTest::SetUp();
    for (int e : {edgeA, edgeB, edgeC}) AppendInt(cands, e);
  }
};

TEST_F(CoinEdgThreeTest, ThreeCoincidentEdgesStayUnmatched) {
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(unmatched, 3);
  EXPECT_EQ(pairs, nullptr);
  for (int e : {edgeA, edgeB, edgeC}) EXPECT_EQ(JkTtCount(At<JsEdge>(t->tbl_edge, e)->list_img), 1);
}

// The third edge differs and does not search itself: the first edge finds
// its partner, so the rejected curve's deviation is not reported.
TEST_F(CoinEdgThreeTest, DeviationOfARejectedCurveIsDroppedWhenAPartnerIsFound) {
  SetLine(edgeC, {1, 0, 0.5}, {1, 1, 0.5});
  At<JsEdge>(t->tbl_edge, edgeC)->mod = JK_TT_UN_MODIFIED;
  FtrVersion v(1230);
  ASSERT_EQ(Run(), 0);
  ExpectMerged();
  EXPECT_EQ(Images(edgeC).size(), 1u);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, edgeC)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(unmatched, 0);
  EXPECT_EQ(dev, 0.0);
}

// Searched from the differing edge, no partner: its deviation is reported.
TEST_F(CoinEdgThreeTest, DeviationIsReportedForTheEdgeWithoutPartner) {
  SetLine(edgeC, {1, 0, 0.5}, {1, 1, 0.5});
  ASSERT_EQ(Run(), 0);
  ExpectMerged();
  EXPECT_EQ(Images(edgeC).size(), 1u);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, edgeC)->mod, JK_TT_ADDED);
  EXPECT_EQ(unmatched, 1);
  EXPECT_NEAR(dev, 0.5, 1e-12);
}

TEST_F(TableTest, TableWithoutEdgesMergesNothingAndClearsOutputs) {
  JsListObj* pairs = reinterpret_cast<JsListObj*>(&pairs);
  int unmatched = 9;
  double dev = 9.0;
  ASSERT_EQ(JkCoinEdgMerge(t.get(), nullptr, 1e-6, 0, -1, &pairs, &unmatched, &dev), 0);
  EXPECT_EQ(pairs, nullptr);
  EXPECT_EQ(unmatched, 0);
  EXPECT_EQ(dev, 0.0);
}

TEST_F(TableTest, LoopTreeMovesToAnotherShell) {
  const HoledFace h = MakeHoledFace(t.get());
  ASSERT_EQ(JkLoopTreeSetFace(t.get(), h.outer, 5, 2), 0);
  for (int l : {h.outer, h.hole}) {
    const JsLoop* lp = At<JsLoop>(t->tbl_loop, l);
    EXPECT_EQ(lp->face_indx.a, 5);
    EXPECT_EQ(lp->face_indx.b, h.face + 2);
    EXPECT_EQ(lp->mod, JK_TT_MODIFIED);
  }
  EXPECT_EQ(JkLoopTreeSetFace(t.get(), -1, 5, 2), 1);
  EXPECT_EQ(JkLoopTreeSetFace(t.get(), 99, 5, 2), 1);
}

TEST_F(TableTest, CyclicLoopTreeIsMovedOnceAndRefused) {
  const HoledFace h = MakeHoledFace(t.get());
  At<JsLoop>(t->tbl_loop, h.hole)->lp_nxt = h.outer;
  At<JsLoop>(t->tbl_loop, h.hole)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkLoopTreeSetFace(t.get(), h.outer, 5, 2), 1);
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, h.outer)->face_indx.b, h.face + 2);
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, h.hole)->mod, JK_TT_DELETED);
}

// ---- the table-level merge and the re-nesting of the shells it joins -------

int NoAlign(JsApplTopTable*, int, int) { return 0; }

// The box [0, 4]^3 assembled as two open shells of three faces each (bottom,
// front, left; top, back, right), every edge between the halves held twice,
// and the box [1, 2]^3 as a third top-level shell of the same shape.
class TabCoinEdgMrgeTest : public TableTest {
 protected:
  // The operations as start-up left them, put back when the test ends.
  const JsCoinEdgOps saved = JgCoinEdgOps;
  void SetUp() override {
    JgCoinEdgOps = {NoAlign};
    Builder b(t.get());
    shape = b.shape;
    halfA = Half(b, 0.0, 4.0, {0, 2, 4});
    b.edgeAt.clear();
    halfB = Half(b, 0.0, 4.0, {1, 3, 5});
    b.edgeAt.clear();
    inner = Half(b, 1.0, 2.0, {0, 1, 2, 3, 4, 5});
    At<JsShell>(t->tbl_shell, inner)->open_flag = 0;
    for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) before.push_back(Images(e));
  }
  void TearDown() override {
    JgCoinEdgOps = saved;
    TableTest::TearDown();
  }
  // A shell of the faces of the box [lo, hi]^3 named by position.
  int Half(Builder& b, double lo, double hi, std::initializer_list<int> which) {
    const double box[6] = {lo, hi, lo, hi, lo, hi};
    const int shell = b.Shell(1, box);
    AddBoxFaces(b, shell, lo, hi, which);
    return shell;
  }
  std::vector<int> TopChain() {
    std::vector<int> h;
    for (int s = At<JsShape>(t->tbl_shape, shape)->shl_indx; s >= 0; s = At<JsShell>(t->tbl_shell, s)->shl_nxt)
      h.push_back(s);
    return h;
  }
  std::vector<JsXRef2> Images(int edge) { return EdgeImages(t.get(), edge); }
  // Every edge the halves held twice merged: of each such pair the first
  // edge is left between its own vertices with its pre-image and then the
  // other's (which names it now), the second is DELETED; every other edge
  // is as it was. The DELETED edges, in order.
  std::vector<int> ExpectHalvesMerged() {
    std::vector<int> deleted;
    const int n = JkTtCount(t->tbl_edge);
    std::vector<std::vector<JsXRef2>> want = before;
    for (int d = 0; d < n; ++d) {
      const JsEdge* gone = At<JsEdge>(t->tbl_edge, d);
      if (gone->mod != JK_TT_DELETED) continue;
      deleted.push_back(d);
      int keep = -1;
      for (int k = 0; k < d && keep < 0; ++k) {
        const JsEdge* e = At<JsEdge>(t->tbl_edge, k);
        if (e->mod == JK_TT_DELETED) continue;
        if ((e->vertices[0] == gone->vertices[0] && e->vertices[1] == gone->vertices[1]) ||
            (e->vertices[0] == gone->vertices[1] && e->vertices[1] == gone->vertices[0]))
          keep = k;
      }
      EXPECT_GE(keep, 0) << "no edge kept for " << d;
      if (keep < 0) continue;
      want[static_cast<size_t>(keep)].insert(want[static_cast<size_t>(keep)].end(),
                                             before[static_cast<size_t>(d)].begin(),
                                             before[static_cast<size_t>(d)].end());
      for (const JsXRef2& r : before[static_cast<size_t>(d)])
        EXPECT_EQ(At<JsPreEdge>(At<JsLoop>(t->tbl_loop, r.a)->list_uvcv, r.b)->edg_indx, keep) << d;
    }
    for (int e = 0; e < n; ++e) {
      if (At<JsEdge>(t->tbl_edge, e)->mod != JK_TT_DELETED) {
        EXPECT_EQ(Images(e), want[static_cast<size_t>(e)]) << e;
      }
    }
    return deleted;
  }
  int shape = -1, halfA = -1, halfB = -1, inner = -1;
  std::vector<std::vector<JsXRef2>> before;  // every edge's pre-images before the merge
};

TEST_F(TabCoinEdgMrgeTest, JoinedShellsBecomeOneAndTheShellInsideIsNested) {
  ASSERT_EQ(TopChain(), (std::vector<int>{halfA, halfB, inner}));
  ASSERT_EQ(TTabCoinEdgMrge(nullptr, t.get()), 0);
  EXPECT_EQ(ExpectHalvesMerged().size(), 6u);  // the edges where the big box's halves meet
  EXPECT_EQ(At<JsShell>(t->tbl_shell, halfB)->mod, JK_TT_DELETED);
  EXPECT_EQ(TopChain(), (std::vector<int>{halfA}));
  EXPECT_EQ(At<JsShell>(t->tbl_shell, halfA)->shl_in, inner);
  int status = -1;
  EXPECT_EQ(JkShlIsClsd(t.get(), halfA, &status), 1);
  EXPECT_EQ(status, 0);
}

// A failure after the merges (here the face alignment, not built) leaves
// the merged edges and shells, and the shell inside is not nested.
TEST_F(TabCoinEdgMrgeTest, AFailureAfterTheMergesKeepsThem) {
  JgCoinEdgOps.alignFaces = nullptr;
  EXPECT_EQ(TTabCoinEdgMrge(nullptr, t.get()), 1);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, halfB)->mod, JK_TT_DELETED);
  EXPECT_EQ(TopChain(), (std::vector<int>{halfA, inner}));
  EXPECT_EQ(At<JsShell>(t->tbl_shell, halfA)->shl_in, -1);
  EXPECT_EQ(ExpectHalvesMerged().size(), 6u);
  int merged = 0;
  for (int e = 0; e < JkTtCount(t->tbl_edge); ++e)
    if (JkTtCount(At<JsEdge>(t->tbl_edge, e)->list_img) == 2) ++merged;
  EXPECT_EQ(merged, 24);  // every edge of both boxes
}

TEST_F(TableTest, TableMergeWithoutCoincidentEdgesChangesNothing) {
  const Cube c = MakeCube(t.get());
  const int edges = JkTtCount(t->tbl_edge);
  ASSERT_EQ(TTabCoinEdgMrge(nullptr, t.get()), 0);
  EXPECT_EQ(JkTtCount(t->tbl_edge), edges);
  for (int e = 0; e < edges; ++e) EXPECT_EQ(At<JsEdge>(t->tbl_edge, e)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, c.shell)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(TTabCoinEdgMrge(nullptr, nullptr), 1);
}

}  // namespace
