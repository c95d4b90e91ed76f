// Vertex gap healing at a loop corner (YeHealVertexGap) and its strategies:
// the merge, the crossing refusal, the bridges (HealVtxGapLine,
// HealVtxGapFreeEdg, HealVtxGapSSiEdg) and their helpers.
#include <vector>

#include "core/JkList.h"
#include "edit/EntMk.h"
#include "geom/GeomMake.h"
#include "repair/HealFix.h"
#include "repair/VtxGap.h"
#include "repair/LoopFields.h"
#include "table/TtBuild.h"

using namespace tttest;
using repairtest::Nexts;

class VtxGap : public TableTest {
 protected:
  healfix::Corner Square(double tol, double gap) { return repairtest::GapSquare(t.get(), tol, gap); }
};

TEST_F(VtxGap, VerticesWithinHalfTheToleranceAreMergedIntoA) {
  const double tol = 1e-4;
  const healfix::Corner c = Square(tol, 0.4 * tol);
  ASSERT_NE(c.a, c.b);
  int vertex = 7, healed = 7;
  ASSERT_EQ(YeHealVertexGap(t.get(), c.plane.loop, c.prev, c.cur, tol, &vertex, &healed), 0);
  EXPECT_EQ(healed, 1);
  EXPECT_EQ(vertex, c.a);
  const JsPreEdge* cur = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, c.plane.loop)->list_uvcv, c.cur);
  const JsEdge* e = At<JsEdge>(t->tbl_edge, cur->edg_indx);
  EXPECT_EQ(e->vertices[cur->edge_dir > 0 ? 0 : 1], c.a);
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, c.b)->mod, JK_TT_DELETED);
}

TEST_F(VtxGap, AWiderGapIsBridgedByAStraightEdge) {
  // 20 tol apart: too far to merge or stretch (beyond 10 tol), and a bridge
  // long enough not to cross itself within tol.
  const double tol = 1e-4;
  const healfix::Corner c = Square(tol, 20 * tol);
  const int edges = JkTtCount(t->tbl_edge);
  int vertex = 7, healed = 7;
  ASSERT_EQ(YeHealVertexGap(t.get(), c.plane.loop, c.prev, c.cur, tol, &vertex, &healed), 0);
  EXPECT_EQ(healed, 1);
  EXPECT_EQ(vertex, -1);
  ASSERT_EQ(JkTtCount(t->tbl_edge), edges + 1);
  const JsEdge* e = At<JsEdge>(t->tbl_edge, edges);
  EXPECT_EQ(e->vertices[0], c.a);
  EXPECT_EQ(e->vertices[1], c.b);
  const std::vector<int> nexts = Nexts(t.get(), c.plane.loop);
  ASSERT_EQ(nexts.size(), 5u);
  EXPECT_EQ(nexts[static_cast<size_t>(c.prev)], 4);
  EXPECT_EQ(nexts[4], c.cur);
  EXPECT_EQ(At<JsPreEdge>(At<JsLoop>(t->tbl_loop, c.plane.loop)->list_uvcv, 4)->edg_indx, edges);
}

TEST_F(VtxGap, CornersThatAreLeftAlone) {
  const double tol = 1e-4;
  struct Case {
    const char* name;
    bool cross;
    double size;
  };
  // One vertex (no gap); pre-edges crossing in their interiors.
  const Case cases[] = {{"one vertex", false, 0.0}, {"an X corner", true, 0.1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    Builder b(t.get());
    const healfix::Corner c = k.cross ? healfix::MakeXCorner(b, tol, k.size) : healfix::MakeGapSquare(b, tol, 0.0);
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
    const int edges = JkTtCount(t->tbl_edge);
    const std::vector<int> nexts = Nexts(t.get(), c.plane.loop);
    int vertex = 7, healed = 7;
    ASSERT_EQ(YeHealVertexGap(t.get(), c.plane.loop, c.prev, c.cur, tol, &vertex, &healed), 0);
    EXPECT_EQ(healed, 0);
    EXPECT_EQ(vertex, -1);
    EXPECT_EQ(JkTtCount(t->tbl_edge), edges);
    EXPECT_EQ(Nexts(t.get(), c.plane.loop), nexts);
    if (k.cross) {
      EXPECT_EQ(HealVtxGapCross(t.get(), c.plane.loop, c.prev, c.cur, tol), 1);
    }
  }
  int vertex = 7, healed = 7;
  EXPECT_EQ(YeHealVertexGap(t.get(), 42, 0, 1, tol, &vertex, &healed), 0);
  EXPECT_EQ(healed, 0);
  EXPECT_EQ(YeHealVertexGap(nullptr, 0, 0, 1, tol, &vertex, &healed), 1);
}

TEST_F(VtxGap, TheCommonFacesAndTheirCountForTheIntersectionBridge) {
  Builder b(t.get());
  const healfix::BoxCorner box = healfix::MakeBoxCornerOff(b, {0, 0, 0});
  const int below = b.Vertex({1, 1, 0});
  JsListObj* list = nullptr;
  ASSERT_EQ(JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 4, 4, 0, &list), 0);
  EXPECT_EQ(HealVtxGapComFcs(t.get(), box.vertex, below, list), 0);
  EXPECT_EQ(JkTtCount(list), 2);
  // Three common faces, or only one: the intersection bridge does not apply.
  EXPECT_EQ(HealVtxGapComFcs(t.get(), box.vertex, box.vertex, list), 0);
  EXPECT_EQ(JkTtCount(list), 5);
  const JsPoint2 p{0, 0};
  EXPECT_EQ(HealVtxGapSSiEdg(t.get(), 0, box.vertex, below, 0, 1, &p, &p, 1e-6, list), kVtxGapNo);
  JsListObj* one = nullptr;
  ASSERT_EQ(JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 4, 4, 0, &one), 0);
  const JsXRef2 f{box.shell, 0};
  ASSERT_EQ(JkListSet(one, 0, &f), 0);
  EXPECT_EQ(HealVtxGapSSiEdg(t.get(), 0, box.vertex, below, 0, 1, &p, &p, 1e-6, one), kVtxGapNo);
  JkListDel(&one);
  JkListDel(&list);
  EXPECT_EQ(HealVtxGapComFcs(t.get(), box.vertex, below, nullptr), 1);
}

TEST(VtxGapUvOnBnd, BothPointsOnTheParameterBoundary) {
  JsNurbSurf* s = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1);
  struct Case {
    JsPoint2 a, b;
    int want;
  };
  const Case cases[] = {
      {{0, 0.5}, {1, 0.5}, 1}, {{0, 0.5}, {0.5, 0.5}, 0}, {{0.5, 1}, {0.5, 0}, 1}, {{0.5, 0.5}, {0.6, 0.6}, 0}};
  for (const Case& c : cases) EXPECT_EQ(HealVtxGapUvOnBnd(s, &c.a, &c.b, 1e-3, 1e-3), c.want);
  JkSrfFree(&s);
}

TEST_F(VtxGap, TheVertexWithMoreTwoSidedEdgesSurvivesTheMerge) {
  const double tol = 1e-4;
  const healfix::Corner c = Square(tol, 0.4 * tol);
  // B carries an edge that two pre-edges use; A none.
  const int far = AppendVertex(t.get(), {5, 5, 0});
  const int e = AppendEdge(t.get(), c.b, far, nullptr, true);
  AppendRef(At<JsEdge>(t->tbl_edge, e)->list_img, {9, 0});
  AppendRef(At<JsEdge>(t->tbl_edge, e)->list_img, {9, 1});
  int vertex = 7, healed = 7;
  ASSERT_EQ(YeHealVertexGap(t.get(), c.plane.loop, c.prev, c.cur, tol, &vertex, &healed), 0);
  EXPECT_EQ(healed, 1);
  EXPECT_EQ(vertex, c.b);
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, c.a)->mod, JK_TT_DELETED);
}

TEST_F(VtxGap, AFreeEdgeBetweenTheVerticesBridgesTheGap) {
  const double tol = 1e-4;
  struct Case {
    const char* name;
    int uses;     // pre-images the edge already has
    double z;     // how far it lies off the face's plane
    int want;
  };
  const Case cases[] = {
      {"free and on the face", 0, 0.0, 0}, {"used twice", 2, 0.0, kVtxGapNo}, {"off the face", 0, 0.01, kVtxGapNo}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    const healfix::Corner c = Square(tol, 20 * tol);
    const JsPoint a = At<JsVertex>(t->tbl_vrtx, c.a)->pnt, b = At<JsVertex>(t->tbl_vrtx, c.b)->pnt;
    const JsPoint mid{0.5 * (a.x + b.x), 0.5 * (a.y + b.y), k.z};
    JsNurbCurv* l1 = MakeLine3(a, mid);
    JsNurbCurv* l2 = MakeLine3(mid, b);
    const JsNurbCurv* parts[2] = {l1, l2};
    JsNurbCurv* bent = nullptr;
    ASSERT_EQ(JkNrbMkCrv(9, 3, parts, 1e-9, &bent), 0);
    JkCrvFree(&l1);
    JkCrvFree(&l2);
    int edge = -1;
    ASSERT_EQ(JkEdgMkOldVrts(t.get(), bent, 1e-9, At<JsVertex>(t->tbl_vrtx, c.a)->shape_indx, 1, c.a, c.b, &edge), 0);
    JkCrvFree(&bent);
    for (int i = 0; i < k.uses; ++i) AppendRef(At<JsEdge>(t->tbl_edge, edge)->list_img, {9, i});
    const JsLoop* lp = At<JsLoop>(t->tbl_loop, c.plane.loop);
    const JsPoint2 pA{1, 0}, pB{1 + 20 * tol, 0};
    EXPECT_EQ(HealVtxGapFreeEdg(t.get(), c.plane.loop, c.a, c.b, c.prev, c.cur, &pA, &pB, tol, 1e-4, 1e-4), k.want);
    if (k.want == 0) {
      ASSERT_EQ(JkTtCount(lp->list_uvcv), 5);
      EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, 4)->edg_indx, edge);
      EXPECT_EQ(At<JsPreEdge>(lp->list_uvcv, c.prev)->next, 4);
    } else {
      EXPECT_EQ(JkTtCount(lp->list_uvcv), 4);
    }
  }
}
