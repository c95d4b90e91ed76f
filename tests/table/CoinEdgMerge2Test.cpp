// The coincident-edge merge of sewing: two half-boxes sewn along their open
// edges, the settling of edges with no, several or a taken partner, the
// seam rule of one face, the survivor's exactness and the side of a
// parameter rectangle a uv curve lies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TtBuild.h"
#include "core/JkEsc.h"
#include "geom/GeomCopy.h"
#include "sew/CoinEdgMerge2.h"
#include "table/TtRecFlags.h"

namespace {

using namespace tttest;

// The live edges of the table with at most one pre-image.
std::vector<int> OpenEdges(JsApplTopTable* tt) {
  std::vector<int> out;
  for (int e = 0; e < JkTtCount(tt->tbl_edge); ++e) {
    const JsEdge* r = At<JsEdge>(tt->tbl_edge, e);
    if (r->mod != JK_TT_DELETED && JkTtCount(r->list_img) <= 1) out.push_back(e);
  }
  return out;
}

JsListObj* IntList(const std::vector<int>& v) {
  JsListObj* l = nullptr;
  for (int x : v) AppendInt(l, x);
  return l;
}

// The box [0, 1]^3 as two open shells of one shape, sharing vertices but
// not edges: A the bottom, front and left faces, B the top, back and right
// faces; the six edges where the halves meet are there twice, once open in
// each shell.
class HalfBoxesTest : public TableTest {
 protected:
  void SetUp() override {
    Builder b(t.get());
    const double box[6] = {0, 1, 0, 1, 0, 1};
    shellA = b.Shell(1, box);
    AddBoxFaces(b, shellA, 0, 1, {0, 2, 4});
    b.edgeAt.clear();
    shellB = b.Shell(1, box);
    AddBoxFaces(b, shellB, 0, 1, {1, 3, 5});
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  }
  void TearDown() override {
    JkListDel(&pairs);
    JkListDel(&list);
    TableTest::TearDown();
  }
  // A new table, built again.
  void Fresh() {
    JkListDel(&pairs);
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    SetUp();
  }
  int Run(double tol = 1e-6, int exactMode = -1) {
    return JkCoinEdgMerge2(t.get(), list, tol, 0, exactMode, 0, &pairs, &unmatched, &dev);
  }
  int shellA = -1, shellB = -1;
  JsListObj* list = nullptr;
  JsListObj* pairs = nullptr;
  int unmatched = -1;
  double dev = -1.0;
};

TEST_F(HalfBoxesTest, TheSixSeamEdgesOfTwoHalvesMergeAndJoinTheShells) {
  for (int version : {1500, 2300}) {
    SCOPED_TRACE(version);
    Fresh();
    FtrVersion fv(version);
    const std::vector<int> open = OpenEdges(t.get());
    ASSERT_EQ(open.size(), 12u);
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(unmatched, 0);
    EXPECT_EQ(dev, 0.0);
    EXPECT_EQ(OpenEdges(t.get()).size(), 0u);
    int deleted = 0;
    for (int e : open) {
      const JsEdge* r = At<JsEdge>(t->tbl_edge, e);
      if (r->mod == JK_TT_DELETED) {
        ++deleted;
        continue;
      }
      EXPECT_EQ(JkTtCount(r->list_img), 2) << e;
      EXPECT_EQ(r->mod, JK_TT_MODIFIED) << e;
    }
    EXPECT_EQ(deleted, 6);
    ASSERT_NE(pairs, nullptr);
    ASSERT_EQ(pairs->count, 6);
    for (int i = 0; i < pairs->count; ++i) {
      const JsXRef2 p = *At<JsXRef2>(pairs, i);
      EXPECT_EQ(p.a, shellA) << i;
      EXPECT_EQ(p.b, shellB) << i;
    }
    JkListDel(&pairs);
  }
}

TEST_F(HalfBoxesTest, AnEscapeEndsTheMergeWithOneAndClosesItsScope) {
  FtrVersion fv(2300);
  const int depth = JkEscTestDepth();
  JkEscTestTrigger(1);
  EXPECT_EQ(Run(), 1);
  JkEscTestTrigger(0);
  EXPECT_EQ(JkEscTestDepth(), depth);
  // The merges made before the escape stay, their pairs handed out.
  const int merged = pairs ? pairs->count : 0;
  EXPECT_EQ(static_cast<int>(OpenEdges(t.get()).size()), 12 - 2 * merged);
}

TEST_F(HalfBoxesTest, FewerThanTwoEdgesLeaveTheOutputsEmpty) {
  const std::vector<int> open = OpenEdges(t.get());
  for (const std::vector<int>& edges : {std::vector<int>{}, std::vector<int>{open[0]}}) {
    JkListDel(&list);
    list = edges.empty() ? nullptr : IntList(edges);
    if (edges.empty()) {
      ASSERT_EQ(JkListMk(2, 4, 1, 1, 0, &list), 0);
    }
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(pairs, nullptr);
    EXPECT_EQ(unmatched, 0);
    EXPECT_EQ(dev, 0.0);
  }
  EXPECT_EQ(OpenEdges(t.get()), open);
}

TEST_F(HalfBoxesTest, TheKeptEdgeTakesItsExactnessFromTheMode) {
  struct Case {
    int version, mode, exact;
  };
  for (const Case& c : {Case{2000, 1, 1}, Case{2000, 0, 0}, Case{2000, -2, 1}, Case{2000, -1, 1}, Case{2110, 1, -1},
                        Case{2110, -2, -1}}) {
    SCOPED_TRACE(c.mode);
    Fresh();
    FtrVersion fv(c.version);
    // Every edge starts exact.
    for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) JkEdgSetExact2(At<JsEdge>(t->tbl_edge, e), 1);
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
    ASSERT_EQ(Run(1e-6, c.mode), 0);
    for (int e = 0; e < JkTtCount(t->tbl_edge); ++e) {
      const JsEdge* r = At<JsEdge>(t->tbl_edge, e);
      if (r->mod == JK_TT_MODIFIED) {
        EXPECT_EQ(JkEdgGetExact2(r), c.exact) << e;
      }
    }
    JkListDel(&pairs);
  }
}

TEST_F(TableTest, SewSetEdgExactWritesTheModeAndClearsFrom2110) {
  Builder b(t.get());
  int face = -1, loop = -1;
  b.SquareFace(1.0, &face, &loop);
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  JsEdge* keep = At<JsEdge>(t->tbl_edge, 0);
  JsEdge* other = At<JsEdge>(t->tbl_edge, 1);
  struct Case {
    int version, mode, keepBefore, otherBefore, after, mod;
  };
  for (const Case& c : {Case{2000, 1, 0, 0, 1, JK_TT_MODIFIED}, Case{2000, -2, 0, 1, 1, JK_TT_MODIFIED},
                        Case{2000, -1, 0, 1, 0, JK_TT_UN_MODIFIED}, Case{2110, -1, 1, 1, -1, JK_TT_MODIFIED},
                        Case{2110, 0, 1, 1, -1, JK_TT_MODIFIED}}) {
    SCOPED_TRACE(c.mode);
    FtrVersion fv(c.version);
    JkEdgSetExact2(keep, static_cast<char>(c.keepBefore));
    JkEdgSetExact2(other, static_cast<char>(c.otherBefore));
    keep->mod = JK_TT_UN_MODIFIED;
    EXPECT_EQ(SewSetEdgExact(t.get(), c.mode, 0, 1), 0);
    EXPECT_EQ(JkEdgGetExact2(keep), c.after);
    EXPECT_EQ(keep->mod, c.mod);
  }
  EXPECT_EQ(SewSetEdgExact(t.get(), 1, 99, 1), 1);
  EXPECT_EQ(SewSetEdgExact(t.get(), -2, 0, 99), 1);
}

// Edges along x = 1, y 0..1 of z = 0: e1 on the square [0, 1]^2 of face F,
// e2 on a face G of another shell over [1, 2] x [0, 1], e3 on a second loop
// of F at the same place as e1, and further partners on faces in the plane
// x = 1 above and below; every one an open edge of its own.
class SeamEdgesTest : public TableTest {
 protected:
  void SetUp() override {
    b = std::make_unique<Builder>(t.get());
    int face = -1, loop = -1;
    shellF = b->SquareFace(1.0, &face, &loop);
    faceF = face;
    e1 = Along();
    b->edgeAt.clear();
    const double boxG[6] = {1, 2, 0, 1, 0, 0};
    shellG = b->Shell(1, boxG);
    int surf = -1;
    const JsPoint2 sq[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const int fg = b->Face(shellG, MakePlane({1, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, boxG, &surf);
    b->Loop(shellG, fg, sq, 4);
    e2 = Along();
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  }
  void TearDown() override {
    JkListDel(&pairs);
    JkListDel(&list);
    b.reset();
    TableTest::TearDown();
  }
  // A second loop on F over the same square: its edge along x = 1.
  int SameFaceTwin() {
    b->edgeAt.clear();
    const JsPoint2 sq[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    b->Loop(shellF, faceF, sq, 4);
    return Along();
  }
  // A face in the plane x = 1 over z in [z0, z0 + 1], in a shell of its own.
  int SideFace(double z0) {
    b->edgeAt.clear();
    const double box[6] = {1, 1, 0, 1, z0, z0 + 1};
    const int shl = b->Shell(1, box);
    int surf = -1;
    const int f = b->Face(shl, MakePlane({1, 0, z0}, {0, 1, 0}, {0, 0, 1}, 0, 1, 0, 1), nullptr, box, &surf);
    const JsPoint2 sq[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    b->Loop(shl, f, sq, 4);
    return Along();
  }
  int Along() {
    const int p = b->Vertex({1, 0, 0}), q = b->Vertex({1, 1, 0});
    return b->edgeAt.at({std::min(p, q), std::max(p, q)});
  }
  int Run(const std::vector<int>& edges) {
    JkListDel(&list);
    list = IntList(edges);
    return JkCoinEdgMerge2(t.get(), list, 1e-6, 0, -1, 0, &pairs, &unmatched, &dev);
  }
  int Images(int e) { return JkTtCount(At<JsEdge>(t->tbl_edge, e)->list_img); }
  int Mod(int e) { return At<JsEdge>(t->tbl_edge, e)->mod; }

  std::unique_ptr<Builder> b;
  int shellF = -1, faceF = -1, shellG = -1, e1 = -1, e2 = -1;
  JsListObj* list = nullptr;
  JsListObj* pairs = nullptr;
  int unmatched = -1;
  double dev = -1.0;
};

TEST_F(SeamEdgesTest, TwoEdgesOfOneFaceAtOnePlaceAreNoPair) {
  for (int version : {1500, 2300}) {
    SCOPED_TRACE(version);
    FtrVersion fv(version);
    b.reset();
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    SetUp();
    const int e3 = SameFaceTwin();
    ASSERT_EQ(Run({e1, e3}), 0);
    EXPECT_EQ(unmatched, 2);
    EXPECT_EQ(pairs, nullptr);
    EXPECT_EQ(Images(e1), 1);
    EXPECT_EQ(Images(e3), 1);
  }
}

TEST_F(SeamEdgesTest, AThirdEdgeOnAPairWithdrawsIt) {
  const int e3 = SameFaceTwin();
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  ASSERT_EQ(Run({e1, e2, e3}), 0);
  EXPECT_EQ(unmatched, 3);
  for (int e : {e1, e2, e3}) {
    EXPECT_EQ(Images(e), 1) << e;
    EXPECT_EQ(Mod(e), JK_TT_UN_MODIFIED) << e;
  }
  // The withdrawn pair stays in the table as {-1, -1}: the list is made but
  // holds no shell pair.
  ASSERT_NE(pairs, nullptr);
  EXPECT_EQ(pairs->count, 0);
}

TEST_F(SeamEdgesTest, AnEdgeWithThreePartnersLeavesAllUnmerged) {
  const int above = SideFace(0.0), below = SideFace(-1.0);
  ASSERT_EQ(Run({e1, e2, above, below}), 0);
  EXPECT_EQ(unmatched, 4);
  EXPECT_EQ(pairs, nullptr);
  for (int e : {e1, e2, above, below}) EXPECT_EQ(Images(e), 1) << e;
}

TEST_F(SeamEdgesTest, ALoneEdgeReportsTheDeviationOfTheCurveItRejected) {
  // e2's curve bent away by 0.25 at its start: no partner for e1.
  JsLocGeomDat* g = At<JsLocGeomDat>(t->list_geom, At<JsEdge>(t->tbl_edge, e2)->geom_idx);
  JkCrvFree(reinterpret_cast<JsNurbCurv**>(&g->geom_ent.blk));
  const JsEdge* r = At<JsEdge>(t->tbl_edge, e2);
  const JsPoint p0 = At<JsVertex>(t->tbl_vrtx, r->vertices[0])->pnt;
  const JsPoint p1 = At<JsVertex>(t->tbl_vrtx, r->vertices[1])->pnt;
  g->geom_ent.blk = MakeLine3({p0.x + 0.25, p0.y, p0.z}, p1);
  FtrVersion fv(1500);
  ASSERT_EQ(Run({e1, e2}), 0);
  EXPECT_EQ(unmatched, 2);
  EXPECT_EQ(pairs, nullptr);
  EXPECT_EQ(dev, 0.25);
}

TEST(UvCvOnSfEdg, TheSideOfTheParameterRectangleAUvCurveLiesOn) {
  JsNurbSurf* srf = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 2, 0, 3);
  struct Case {
    JsPoint2 a, b;
    int on, side;
  };
  const Case cases[] = {
      {{0, 0.5}, {0, 2.5}, 1, kUvSideUMin},     {{2, 0.5}, {2, 2.5}, 1, kUvSideUMax},
      {{0.5, 0}, {1.5, 0}, 1, kUvSideVMin},     {{0.5, 3}, {1.5, 3}, 1, kUvSideVMax},
      {{1e-10, 1}, {1e-10, 2}, 1, kUvSideUMin}, {{2e-9, 1}, {2e-9, 2}, 0, -1},
      {{0.5, 0.5}, {1.5, 2.5}, 0, -1},          {{1, 1}, {1, 2}, 0, -1},
  };
  for (const Case& c : cases) {
    JsNurbCurv* uv = MakeLine2(c.a, c.b);
    int side = -1;
    EXPECT_EQ(JkUvCvOnSfEdg(srf, uv, &side), c.on) << c.a.u << "," << c.a.v;
    EXPECT_EQ(side, c.side) << c.a.u << "," << c.a.v;
    JkCrvFree(&uv);
  }
  int side = -1;
  EXPECT_EQ(JkUvCvOnSfEdg(nullptr, nullptr, &side), 0);
  JkSrfFree(&srf);
}

}  // namespace
