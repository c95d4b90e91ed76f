// The self-crossing loops of a shell cut at their crossings: a figure-eight
// outer loop split into two faces, a negligible lobe left uncut, a crossing
// hole cut into two holes, the caller's edge list and the faces passed over.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "query/QueryHooks.h"
#include "repair/ChkLpForSelfX.h"
#include "table/LoopPolys.h"

using namespace tttest;

namespace {

JsLoop* Lp(JsApplTopTable* tt, int loop) { return At<JsLoop>(tt->tbl_loop, loop); }
JsPreEdge* Pe(JsApplTopTable* tt, int loop, int i) { return At<JsPreEdge>(Lp(tt, loop)->list_uvcv, i); }
JsShell* Shl(JsApplTopTable* tt, int shell) { return At<JsShell>(tt->tbl_shell, shell); }
JsFace* Fc(JsApplTopTable* tt, int shell, int face) { return At<JsFace>(Shl(tt, shell)->list_face, face); }

// What the label hooks were told.
struct Told {
  std::vector<int> cache;  // the identifier cache switches in order
  int shell = -1, face = -1, count = -1;
  std::vector<JsXRef2> pieces;
};
Told* gTold = nullptr;
int Split2(JsApplTopTable*, int shell, int face, int count, const JsXRef2* pieces) {
  gTold->shell = shell;
  gTold->face = face;
  gTold->count = count;
  gTold->pieces.assign(pieces, pieces + count);
  return 0;
}
int UidCache(int on) {
  gTold->cache.push_back(on);
  return 0;
}
struct LabelHooks {
  Told told;
  decltype(JkDbLblFaceSplit2) split = JkDbLblFaceSplit2;
  decltype(JkDbLblUidCache) cache = JkDbLblUidCache;
  LabelHooks() {
    gTold = &told;
    JkDbLblFaceSplit2 = Split2;
    JkDbLblUidCache = UidCache;
  }
  ~LabelHooks() {
    JkDbLblFaceSplit2 = split;
    JkDbLblUidCache = cache;
    gTold = nullptr;
  }
};

class ChkLpForSelfX : public TableTest {};

// The live pre-edges of a loop; each must name the loop, and its edge must
// refer back to it.
int LivePEdgs(JsApplTopTable* tt, int loop) {
  int n = 0;
  for (int i = 0; i < JkTtCount(Lp(tt, loop)->list_uvcv); ++i) {
    const JsPreEdge* pe = Pe(tt, loop, i);
    if (pe->mod == JK_TT_DELETED) continue;
    ++n;
    EXPECT_EQ(pe->loop_index, loop);
    const JsEdge* ed = At<JsEdge>(tt->tbl_edge, pe->edg_indx);
    bool back = false;
    for (int k = 0; k < JkTtCount(ed->list_img); ++k)
      back = back || (At<JsXRef2>(ed->list_img, k)->a == loop && At<JsXRef2>(ed->list_img, k)->b == i);
    EXPECT_TRUE(back) << "loop " << loop << " pre-edge " << i;
  }
  return n;
}

TEST_F(ChkLpForSelfX, AFigureEightOfEqualLobesBecomesTwoFaces) {
  // The bow tie's lobes are the triangles left and right of (5, 5); a hole
  // sits in the left one or in the right one.
  for (const double hx : {1.0, 8.0}) {
    SCOPED_TRACE(hx);
    LabelHooks hooks;
    Table tab;
    JsApplTopTable* tt = tab.get();
    const Polys p = MakePolys(tt, {kBowTie, {{hx, 4.5}, {hx, 5.5}, {hx + 1, 5.5}, {hx + 1, 4.5}}});
    const int loop = p.loops[0], hole = p.loops[1];
    Lp(tt, loop)->mod = JK_TT_MODIFIED;
    const int loops = JkTtCount(tt->tbl_loop), vertices = JkTtCount(tt->tbl_vrtx), edges = JkTtCount(tt->tbl_edge);
    const int uses = At<JsLocGeomDat>(tt->list_geom, p.surf)->cnt;
    EXPECT_EQ(YeChkLpForSelfX(tt, p.shell, nullptr), 0);
    // A vertex at the crossing; both diagonals cut there.
    ASSERT_EQ(JkTtCount(tt->tbl_vrtx), vertices + 1);
    const JsPoint x = At<JsVertex>(tt->tbl_vrtx, vertices)->pnt;
    EXPECT_NEAR(x.x, 5.0, 1e-9);
    EXPECT_NEAR(x.y, 5.0, 1e-9);
    EXPECT_EQ(JkTtCount(tt->tbl_edge), edges + 2);
    // One new loop, and a new face on the same surface holding it.
    ASSERT_EQ(JkTtCount(tt->tbl_loop), loops + 1);
    const int added = loops;
    ASSERT_EQ(JkTtCount(Shl(tt, p.shell)->list_face), 2);
    const JsFace* split = Fc(tt, p.shell, p.face);
    const JsFace* made = Fc(tt, p.shell, 1);
    EXPECT_EQ(split->lp_indx, loop);
    EXPECT_EQ(made->lp_indx, added);
    EXPECT_EQ(made->surf, p.surf);
    EXPECT_EQ(made->db_idx, -1);
    EXPECT_EQ(made->mod, JK_TT_ADDED);
    EXPECT_EQ(split->mod, JK_TT_MODIFIED);
    EXPECT_EQ(split->geom_mod, 1);
    EXPECT_EQ(At<JsLocGeomDat>(tt->list_geom, p.surf)->cnt, uses + 1);
    EXPECT_EQ(Lp(tt, loop)->lp_nxt, -1);
    EXPECT_EQ(Lp(tt, added)->lp_nxt, -1);
    EXPECT_EQ(Lp(tt, added)->face_indx, (JsXRef2{p.shell, 1}));
    EXPECT_EQ(Lp(tt, loop)->face_indx, (JsXRef2{p.shell, p.face}));
    EXPECT_EQ(LivePEdgs(tt, loop), 3);
    EXPECT_EQ(LivePEdgs(tt, added), 3);
    // The hole went with the left lobe, whichever loop holds it.
    // The hole went with the left lobe, the loop whose vertices lie at x <= 5.
    auto maxX = [&](int l) {
      double m = -1e20;
      for (int i = 0; i < JkTtCount(Lp(tt, l)->list_uvcv); ++i)
        for (const int v : At<JsEdge>(tt->tbl_edge, Pe(tt, l, i)->edg_indx)->vertices)
          m = std::max(m, At<JsVertex>(tt->tbl_vrtx, v)->pnt.x);
      return m;
    };
    const int left = maxX(loop) < 5.5 ? loop : added;
    const int right = left == loop ? added : loop;
    EXPECT_NEAR(maxX(left), 5.0, 1e-9);
    EXPECT_EQ(maxX(right), 10.0);
    const int holder = hx < 5 ? left : right;
    EXPECT_EQ(Lp(tt, holder)->lp_in, hole);
    EXPECT_EQ(Lp(tt, holder == left ? right : left)->lp_in, -1);
    EXPECT_EQ(Lp(tt, hole)->face_indx, Lp(tt, holder)->face_indx);
    EXPECT_EQ(Lp(tt, hole)->lp_nxt, -1);
    // The label system heard of one new face.
    EXPECT_EQ(hooks.told.cache, (std::vector<int>{1, 0}));
    EXPECT_EQ(hooks.told.shell, p.shell);
    EXPECT_EQ(hooks.told.face, p.face);
    EXPECT_EQ(hooks.told.count, 1);
    ASSERT_EQ(hooks.told.pieces.size(), 1u);
    EXPECT_EQ(hooks.told.pieces[0], (JsXRef2{p.shell, 1}));
  }
}

TEST_F(ChkLpForSelfX, ALoopThatRunsAgainstItsEdgesIsCutAlongTheChain) {
  LabelHooks hooks;
  // Face 0 runs round the bow tie backwards and makes its edges; face 1
  // runs round it forwards, so each of its pre-edges has edge_dir -1.
  Builder b(t.get());
  const double box[6] = {0, 10, 0, 10, 0, 0};
  const int shell = b.Shell(1, box);
  int s0 = -1, s1 = -1;
  const int f0 = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -5, 15, -5, 15), nullptr, box, &s0);
  const int f1 = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -5, 15, -5, 15), nullptr, box, &s1);
  const std::vector<JsPoint2> back(kBowTie.rbegin(), kBowTie.rend());
  b.Loop(shell, f0, back.data(), 4);
  const int loop = b.Loop(shell, f1, kBowTie.data(), 4);
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  for (int i = 0; i < 4; ++i) ASSERT_EQ(Pe(t.get(), loop, i)->edge_dir, -1);
  Lp(t.get(), loop)->mod = JK_TT_MODIFIED;
  const int loops = JkTtCount(t->tbl_loop);
  EXPECT_EQ(YeChkLpForSelfX(t.get(), shell, nullptr), 0);
  ASSERT_EQ(JkTtCount(t->tbl_loop), loops + 1);
  EXPECT_EQ(LivePEdgs(t.get(), loop), 3);
  EXPECT_EQ(LivePEdgs(t.get(), loops), 3);
  ASSERT_EQ(JkTtCount(Shl(t.get(), shell)->list_face), 3);
  EXPECT_EQ(Fc(t.get(), shell, 2)->lp_indx, loops);
  EXPECT_EQ(hooks.told.face, f1);
  EXPECT_EQ(hooks.told.count, 1);
}

TEST_F(ChkLpForSelfX, ANegligibleLobeIsNotCut) {
  LabelHooks hooks;
  // The side (10, 10 - d)-(0, 10) crosses the diagonal (0, 0)-(10, 10) near
  // its end: the right lobe has about d^2 / 2 of area against the left's
  // 50; d = 0.05 gives a share of 2.5e-5, d = 1 one of 1e-2.
  struct Case {
    double d;
    bool cut;
  };
  for (const Case c : {Case{0.05, false}, Case{1.0, true}}) {
    SCOPED_TRACE(c.d);
    Table tab;
    const Polys p = MakePolys(tab.get(), {{{0, 0}, {10, 10}, {10, 10 - c.d}, {0, 10}}});
    Fc(tab.get(), p.shell, p.face)->app.kind = 9;
    const int loops = JkTtCount(tab->tbl_loop), vertices = JkTtCount(tab->tbl_vrtx);
    const int edges = JkTtCount(tab->tbl_edge);
    EXPECT_EQ(YeChkLpForSelfX(tab.get(), p.shell, nullptr), 0);
    // The crossing vertex and the cuts are made either way.
    EXPECT_EQ(JkTtCount(tab->tbl_vrtx), vertices + 1);
    EXPECT_EQ(JkTtCount(tab->tbl_edge), edges + 2);
    EXPECT_EQ(JkTtCount(tab->tbl_loop), loops + (c.cut ? 1 : 0));
    EXPECT_EQ(JkTtCount(Shl(tab.get(), p.shell)->list_face), c.cut ? 2 : 1);
    EXPECT_EQ(hooks.told.count, c.cut ? 1 : -1);
    if (!c.cut) {
      EXPECT_EQ(LivePEdgs(tab.get(), p.loops[0]), 6);
    }
    hooks.told = Told{};
  }
}

TEST_F(ChkLpForSelfX, ACrossingHoleBecomesTwoHoles) {
  LabelHooks hooks;
  // The bow tie shrunk into [2, 8]^2 as the hole of a square; the diagonal
  // (2, 2)-(8, 8) is in the caller's edge list.
  const std::vector<JsPoint2> outer = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const Polys p = MakePolys(t.get(), {outer, {{2, 2}, {8, 8}, {8, 2}, {2, 8}}});
  const int hole = p.loops[1];
  Lp(t.get(), p.loops[0])->mod = JK_TT_MODIFIED;
  const int diagonal = Pe(t.get(), hole, 0)->edg_indx;
  JsListObj* list = nullptr;
  ASSERT_EQ(JkListMk(2, 4, 4, 4, 0, &list), 0);
  const int other = 0;
  ASSERT_EQ(JkListSet(list, 0, &other), 0);
  ASSERT_EQ(JkListSet(list, 1, &diagonal), 0);
  const int loops = JkTtCount(t->tbl_loop), edges = JkTtCount(t->tbl_edge);
  EXPECT_EQ(YeChkLpForSelfX(t.get(), p.shell, list), 0);
  ASSERT_EQ(JkTtCount(t->tbl_loop), loops + 1);
  const int added = loops;
  EXPECT_EQ(JkTtCount(Shl(t.get(), p.shell)->list_face), 1);
  EXPECT_EQ(Lp(t.get(), p.loops[0])->lp_in, hole);
  EXPECT_EQ(Lp(t.get(), hole)->lp_nxt, added);
  EXPECT_EQ(Lp(t.get(), added)->lp_nxt, -1);
  EXPECT_EQ(Lp(t.get(), added)->face_indx, (JsXRef2{p.shell, p.face}));
  EXPECT_EQ(LivePEdgs(t.get(), hole), 3);
  EXPECT_EQ(LivePEdgs(t.get(), added), 3);
  EXPECT_EQ(hooks.told.count, -1);
  // The diagonal's new piece was appended; the other cut edge is not the
  // caller's.
  ASSERT_EQ(list->count, 3);
  const int piece = static_cast<int32_t*>(list->data)[2];
  EXPECT_GE(piece, edges);
  EXPECT_LT(piece, edges + 2);
  JkListDel(&list);
}

TEST_F(ChkLpForSelfX, FacesNotChangedAreNotExamined) {
  LabelHooks hooks;
  const Polys p = MakePolys(t.get(), {kBowTie});
  const int loops = JkTtCount(t->tbl_loop), vertices = JkTtCount(t->tbl_vrtx);
  EXPECT_EQ(YeChkLpForSelfX(t.get(), p.shell, nullptr), 0);
  EXPECT_EQ(JkTtCount(t->tbl_loop), loops);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), vertices);
  // A DELETED face is passed over even when its loop changed.
  Lp(t.get(), p.loops[0])->mod = JK_TT_ADDED;
  Fc(t.get(), p.shell, p.face)->mod = JK_TT_DELETED;
  EXPECT_EQ(YeChkLpForSelfX(t.get(), p.shell, nullptr), 0);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), vertices);
}

TEST_F(ChkLpForSelfX, WhatCannotBeReadIsRefused) {
  LabelHooks hooks;
  const Polys p = MakePolys(t.get(), {kBowTie});
  Lp(t.get(), p.loops[0])->mod = JK_TT_MODIFIED;
  const int vertices = JkTtCount(t->tbl_vrtx);
  EXPECT_EQ(YeChkLpForSelfX(nullptr, p.shell, nullptr), 1);
  EXPECT_EQ(YeChkLpForSelfX(t.get(), 7, nullptr), 1);
  EXPECT_EQ(YeChkLpForSelfX(t.get(), -1, nullptr), 1);
  Shl(t.get(), p.shell)->mod = JK_TT_DELETED;
  EXPECT_EQ(YeChkLpForSelfX(t.get(), p.shell, nullptr), 0);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), vertices);
  // A face whose surface cannot be read.
  Shl(t.get(), p.shell)->mod = JK_TT_MODIFIED;
  const int surf = Fc(t.get(), p.shell, p.face)->surf;
  Fc(t.get(), p.shell, p.face)->surf = 99;
  EXPECT_EQ(YeChkLpForSelfX(t.get(), p.shell, nullptr), 1);
  EXPECT_EQ(JkTtCount(t->tbl_vrtx), vertices);
  Fc(t.get(), p.shell, p.face)->surf = surf;
}

TEST_F(ChkLpForSelfX, WithoutTheFaceSplitHookNoFaceIsMade) {
  LabelHooks hooks;
  JkDbLblFaceSplit2 = nullptr;
  const Polys p = MakePolys(t.get(), {kBowTie});
  Lp(t.get(), p.loops[0])->mod = JK_TT_MODIFIED;
  const int alerts = TopoAlertCount(913);
  EXPECT_EQ(YeChkLpForSelfX(t.get(), p.shell, nullptr), 1);
  EXPECT_EQ(TopoAlertCount(913), alerts + 1);
  EXPECT_EQ(JkTtCount(Shl(t.get(), p.shell)->list_face), 1);
  EXPECT_EQ(Lp(t.get(), p.loops[0])->lp_nxt, JkTtCount(t->tbl_loop) - 1);
  EXPECT_EQ(hooks.told.cache, (std::vector<int>{}));
}

}  // namespace
