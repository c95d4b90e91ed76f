// Points against a face's loop tree, a loop chain and one loop, and a point
// on a loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TtShapes.h"
#include "geom/GeomTol.h"
#include "query/LoopPtChk.h"
#include "query/OrLpContain.h"

using namespace tttest;

namespace {

// The square [0, 10]^2 (counter-clockwise) on the plane z = 0 over
// [-5, 15]^2, its hole [4, 6]^2 (clockwise) and the hole's island
// [4.5, 5.5]^2 (counter-clockwise). With fiveHole the hole's right side is
// split in two, so that the hole is no rectangle of four pre-edges.
struct Island {
  int shell = -1, face = -1, outer = -1, hole = -1, island = -1;
};

Island MakeIsland(JsApplTopTable* tt, bool fiveHole = false) {
  Builder b(tt);
  Island s;
  const double box[6] = {0, 10, 0, 10, 0, 0};
  s.shell = b.Shell(1, box);
  int surf = -1;
  s.face = b.Face(s.shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -5, 15, -5, 15), nullptr, box, &surf);
  const JsPoint2 outer[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const JsPoint2 hole4[4] = {{4, 4}, {4, 6}, {6, 6}, {6, 4}};
  const JsPoint2 hole5[5] = {{4, 4}, {4, 6}, {6, 6}, {6, 5}, {6, 4}};
  const JsPoint2 island[4] = {{4.5, 4.5}, {5.5, 4.5}, {5.5, 5.5}, {4.5, 5.5}};
  s.outer = b.Loop(s.shell, s.face, outer, 4);
  s.hole = fiveHole ? b.Loop(s.shell, s.face, hole5, 5) : b.Loop(s.shell, s.face, hole4, 4);
  s.island = b.Loop(s.shell, s.face, island, 4);
  // The builder chains the island after the hole: it belongs inside it.
  JsLoop* h = At<JsLoop>(tt->tbl_loop, s.hole);
  h->lp_nxt = -1;
  h->lp_in = s.island;
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return s;
}

JsLoop* Lp(JsApplTopTable* tt, int loop) { return At<JsLoop>(tt->tbl_loop, loop); }

struct RejectAll {
  RejectAll() { JkOrLpTestRejectAll(true); }
  ~RejectAll() { JkOrLpTestRejectAll(false); }
};

TEST(LoopPtChk, FaceTreeOfHoleAndIsland) {
  Table t;
  Island s = MakeIsland(t.get());
  struct Case {
    JsPoint2 pt;
    int result;
    int loop;  // -1: none; else which of outer 0, hole 1, island 2
    int pe;
  } cases[] = {
      {{2, 2}, 1, -1, -1}, {{4.2, 4.2}, -1, -1, -1}, {{5, 5}, 1, -1, -1},    {{4, 5}, 0, 1, 0},
      {{5.5, 5}, 0, 2, 1}, {{0, 5}, 0, 0, 3},        {{20, 20}, -1, -1, -1}, {{8, 5}, 1, -1, -1},
  };
  const int loops[3] = {s.outer, s.hole, s.island};
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.pt.u) + "," + std::to_string(c.pt.v);
    int result = 99, loop = 77, pe = 77;
    EXPECT_EQ(JkFaceInPtChk(t.get(), &c.pt, s.shell, s.face, JgTolPoint, &result, &loop, &pe), 0) << what;
    EXPECT_EQ(result, c.result) << what;
    EXPECT_EQ(loop, c.loop < 0 ? -1 : loops[c.loop]) << what;
    EXPECT_EQ(pe, c.pe) << what;
    // Without the loop out, and through the chain walk from the outer loop.
    int bare = 99;
    EXPECT_EQ(JkFaceInPtChk(t.get(), &c.pt, s.shell, s.face, JgTolPoint, &bare, nullptr, nullptr), 0) << what;
    EXPECT_EQ(bare, c.result) << what;
    int chain = 99, chainLoop = -1;
    EXPECT_EQ(JkPtInLpList(t.get(), &c.pt, s.outer, JgTolPoint, &chain, &chainLoop), 0) << what;
    EXPECT_EQ(chain, c.result) << what;
    if (c.loop >= 0) {
      EXPECT_EQ(chainLoop, loops[c.loop]) << what;
    }
  }
}

TEST(LoopPtChk, HoleChainAtLevelMinusOne) {
  Table t;
  Island s = MakeIsland(t.get());
  const JsPoint2 inHole{4.2, 4.2}, outside{2, 2}, onIsland{5, 5};
  int r = 0;
  EXPECT_EQ(JkPtInLpListWkr(t.get(), &inHole, s.hole, -1, JgTolPoint, &r, nullptr, nullptr), 0);
  EXPECT_EQ(r, -1);
  EXPECT_EQ(JkPtInLpListWkr(t.get(), &outside, s.hole, -1, JgTolPoint, &r, nullptr, nullptr), 0);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(JkPtInLpListWkr(t.get(), &onIsland, s.hole, -1, JgTolPoint, &r, nullptr, nullptr), 0);
  EXPECT_EQ(r, 1);
  for (int level : {0, 2, -2}) {
    r = 5;
    EXPECT_EQ(JkPtInLpListWkr(t.get(), &outside, s.outer, level, JgTolPoint, &r, nullptr, nullptr), 1) << level;
    EXPECT_EQ(r, 5);
  }
}

TEST(LoopPtChk, FaceWithoutLoopsHoldsEveryPoint) {
  Table t;
  Island s = MakeIsland(t.get());
  At<JsFace>(At<JsShell>(t->tbl_shell, s.shell)->list_face, s.face)->lp_indx = -1;
  const JsPoint2 far{100, -100};
  int result = 0, loop = 3, pe = 3;
  EXPECT_EQ(JkFaceInPtChk(t.get(), &far, s.shell, s.face, JgTolPoint, &result, &loop, &pe), 0);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(loop, -1);
  EXPECT_EQ(pe, -1);
}

TEST(LoopPtChk, EmptyOuterLoopEndsTheWalk) {
  Table t;
  Island s = MakeIsland(t.get());
  // A further outer loop without pre-edges placed first; its holes and
  // siblings name loops that do not exist, so a visit to them would fail.
  JsLoop lp{};
  JkTopTabObjInit(4, 3, &lp);
  lp.face_indx = {s.shell, s.face};
  lp.lp_nxt = 900;
  lp.lp_in = 901;
  const int empty = Append<JsLoop>(t->tbl_loop, 4, &lp);
  At<JsFace>(At<JsShell>(t->tbl_shell, s.shell)->list_face, s.face)->lp_indx = empty;
  const JsPoint2 inHole{4.2, 4.2};
  int result = 0;
  EXPECT_EQ(JkFaceInPtChk(t.get(), &inHole, s.shell, s.face, JgTolPoint, &result, nullptr, nullptr), 0);
  EXPECT_EQ(result, 1);
  // An empty pre-edge list counts as none.
  EXPECT_EQ(JkListMk(2, static_cast<int>(sizeof(JsPreEdge)), 4, 4, 0, &Lp(t.get(), empty)->list_uvcv), 0);
  result = 0;
  EXPECT_EQ(JkFaceInPtChk(t.get(), &inHole, s.shell, s.face, JgTolPoint, &result, nullptr, nullptr), 0);
  EXPECT_EQ(result, 1);
}

TEST(LoopPtChk, RejectedRaysCountAsNotContaining) {
  FtrVersion fv(2300);
  // The outer loop of five pre-edges answers by rays only: every ray
  // rejected, the point lies in no outer loop.
  {
    Table t;
    SquareHole s = MakeSquareHole(t.get(), true);
    RejectAll reject;
    const JsPoint2 p{2, 2.5};
    int result = 0;
    EXPECT_EQ(JkFaceInPtChk(t.get(), &p, s.shell, s.face, JgTolPoint, &result, nullptr, nullptr), 0);
    EXPECT_EQ(result, -1);
  }
  // The outer rectangle answers without rays; the hole of five pre-edges
  // rejects them all, and the point counts as inside the hole, whose island
  // then decides.
  Table t;
  Island s = MakeIsland(t.get(), true);
  RejectAll reject;
  const JsPoint2 p{4.2, 4.7}, onIsland{5, 5};
  int result = 0;
  EXPECT_EQ(JkFaceInPtChk(t.get(), &p, s.shell, s.face, JgTolPoint, &result, nullptr, nullptr), 0);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(JkFaceInPtChk(t.get(), &onIsland, s.shell, s.face, JgTolPoint, &result, nullptr, nullptr), 0);
  EXPECT_EQ(result, 1);
}

TEST(LoopPtChk, DeletedShellOrFaceLeavesTheResult) {
  Table t;
  Island s = MakeIsland(t.get());
  const JsPoint2 p{2, 2};
  At<JsShell>(t->tbl_shell, s.shell)->mod = JK_TT_DELETED;
  int result = 42, loop = 7, pe = 7;
  EXPECT_EQ(JkFaceInPtChk(t.get(), &p, s.shell, s.face, JgTolPoint, &result, &loop, &pe), 1);
  EXPECT_EQ(result, 42);
  At<JsShell>(t->tbl_shell, s.shell)->mod = JK_TT_UN_MODIFIED;
  JkFaceSetMod(At<JsFace>(At<JsShell>(t->tbl_shell, s.shell)->list_face, s.face), JK_TT_DELETED);
  EXPECT_EQ(JkFaceInPtChk(t.get(), &p, s.shell, s.face, JgTolPoint, &result, &loop, &pe), 1);
  EXPECT_EQ(result, 42);
  EXPECT_NE(JkFaceInPtChk(t.get(), &p, s.shell, 9, JgTolPoint, &result, nullptr, nullptr), 0);
  EXPECT_NE(JkFaceInPtChk(t.get(), &p, 9, s.face, JgTolPoint, &result, nullptr, nullptr), 0);
  EXPECT_EQ(result, 42);
  EXPECT_EQ(JkFaceInPtChk(t.get(), &p, s.shell, s.face, JgTolPoint, nullptr, nullptr, nullptr), 1);
}

TEST(LoopPtChk, CyclicLoopTreesEndWithOne) {
  // An island whose inner loop leads back to the hole above it, and an outer
  // loop that is its own next sibling, asked for a point outside.
  for (bool islandBack : {true, false}) {
    Table t;
    Island s = MakeIsland(t.get());
    if (islandBack) {
      Lp(t.get(), s.island)->lp_in = s.hole;
    } else {
      Lp(t.get(), s.outer)->lp_nxt = s.outer;
    }
    const JsPoint2 p = islandBack ? JsPoint2{5, 5} : JsPoint2{20, 20};
    int result = 0;
    EXPECT_EQ(JkFaceInPtChk(t.get(), &p, s.shell, s.face, JgTolPoint, &result, nullptr, nullptr), 1) << islandBack;
    EXPECT_EQ(JkPtInLpList(t.get(), &p, s.outer, JgTolPoint, &result, nullptr), 1) << islandBack;
  }
}

TEST(LoopPtChk, ManyPointsAgainstOneLoop) {
  Table t;
  Island s = MakeIsland(t.get());
  const JsPoint2 pts[] = {{2, 2}, {20, 20}, {0, 5}, {5, 5}, {10, 10}, {-1e-10, 5}, {10.5, 5}};
  const std::vector<int> outer = {1, -1, 0, 1, 0, 0, -1};
  std::vector<int> res(7, 9);
  EXPECT_EQ(JkLpInPtChk(t.get(), 7, pts, s.outer, res.data()), 0);
  EXPECT_EQ(res, outer);
  // The hole's own inside, whatever its direction.
  const JsPoint2 hp[] = {{5, 5}, {2, 2}, {4, 5}};
  std::vector<int> hr(3, 9);
  EXPECT_EQ(JkLpInPtChk(t.get(), 3, hp, s.hole, hr.data()), 0);
  EXPECT_EQ(hr, (std::vector<int>{1, -1, 0}));
  EXPECT_EQ(JkLpInPtChk(t.get(), 0, nullptr, s.outer, nullptr), 0);
}

TEST(LoopPtChk, ManyPointsBadInput) {
  Table t;
  Island s = MakeIsland(t.get());
  const JsPoint2 p[2] = {{2, 2}, {3, 3}};
  int res[2] = {5, 5};
  EXPECT_NE(JkLpInPtChk(t.get(), 2, p, 99, res), 0);
  EXPECT_EQ(res[0], -1);
  EXPECT_EQ(res[1], -1);
  EXPECT_EQ(JkLpInPtChk(t.get(), -1, p, s.outer, res), 1);
  EXPECT_EQ(JkLpInPtChk(t.get(), 2, p, s.outer, nullptr), 1);
  // No surface: the results hold the loop box's pre-classification.
  const JsPoint2 q[2] = {{2, 2}, {30, 3}};
  res[0] = res[1] = 5;
  At<JsFace>(At<JsShell>(t->tbl_shell, s.shell)->list_face, s.face)->surf = 77;
  EXPECT_NE(JkLpInPtChk(t.get(), 2, q, s.outer, res), 0);
  EXPECT_EQ(res[0], 1);
  EXPECT_EQ(res[1], -1);
}

TEST(LoopPtChk, PointOnLoopFromFirstLivePreEdge) {
  Table t;
  Island s = MakeIsland(t.get());
  JsPoint2 p{-7, -7};
  EXPECT_EQ(JkLoopGetPtOnLp(t.get(), s.outer, &p), 0);
  EXPECT_DOUBLE_EQ(p.u, 5.0);
  EXPECT_DOUBLE_EQ(p.v, 0.0);
  JsLoop* lp = Lp(t.get(), s.outer);
  At<JsPreEdge>(lp->list_uvcv, 0)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkLoopGetPtOnLp(t.get(), s.outer, &p), 0);
  EXPECT_DOUBLE_EQ(p.u, 10.0);
  EXPECT_DOUBLE_EQ(p.v, 5.0);
  for (int i = 1; i < 4; ++i) At<JsPreEdge>(lp->list_uvcv, i)->mod = JK_TT_DELETED;
  p = {-7, -7};
  EXPECT_EQ(JkLoopGetPtOnLp(t.get(), s.outer, &p), 1);
  EXPECT_NE(JkLoopGetPtOnLp(t.get(), 99, &p), 0);
  EXPECT_EQ(p.u, -7);
  EXPECT_EQ(p.v, -7);
}

}  // namespace
