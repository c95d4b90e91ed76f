// Vertex gap healing at a loop corner (YeHealVertexGap) and its strategies:
// the merge, the crossing refusal, the bridges (HealVtxGapLine,
// HealVtxGapFreeEdg, HealVtxGapSSiEdg), the stretch and their helpers.
#include <vector>

#include "core/JkList.h"
#include "edit/EntMk.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "repair/HealFix.h"
#include "repair/VtxGap.h"
#include "repair/LoopFields.h"
#include "table/GeomLoad.h"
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
    int uses;  // pre-images the edge already has
    double z;  // how far it lies off the face's plane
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

// The stretch: a corner open by 2 tol (too wide to merge, within 10 tol).
// Along the current pre-edge it is stretched back onto A, which survives;
// across it, the previous pre-edge is stretched on to B, which survives;
// the vertex to drop carrying another live edge refuses the stretch, and
// the straight bridge, this short, would cross itself within tol: the
// corner stays open and the table unchanged.
TEST_F(VtxGap, APreEdgeIsStretchedOntoTheOtherVertex) {
  const double tol = 1e-4, gap = 2 * tol;
  struct Case {
    const char* name;
    bool along;    // B lies on the current pre-edge's line (at (1, gap))
    bool farEdge;  // the vertex to drop carries another live edge
    int survivor;  // 0 A, 1 B, -1 none (not healed)
  };
  const Case cases[] = {{"current stretched back onto A", true, false, 0},
                        {"previous stretched on to B", false, false, 1},
                        {"drop vertex has another edge", false, true, -1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    Builder b(t.get());
    PlaneLoop p = MakePlaneLoop(b, {}, tol);
    const JsPoint2 B = k.along ? JsPoint2{1, gap} : JsPoint2{1 + gap, 0};
    std::vector<int> pes = healfix::AddSegs(b, p.shell, p.face, p.loop,
                                            {{{0, 0}, {1, 0}}, {B, {1, 1}}, {{1, 1}, {0, 1}}, {{0, 1}, {0, 0}}});
    const healfix::Corner c = healfix::CornerOf(b, p, std::move(pes), 0);
    SetAllMod(t.get(), JK_TT_UN_MODIFIED);
    ASSERT_NE(c.a, c.b);
    const int drop = k.along ? c.b : c.a;
    if (k.farEdge) AppendEdge(t.get(), drop, AppendVertex(t.get(), {5, 5, 0}), nullptr, true);
    const int edges = JkTtCount(t->tbl_edge);
    const JsLoop* lp = At<JsLoop>(t->tbl_loop, c.plane.loop);
    const int stretched = k.along ? c.cur : c.prev;
    const int edge = At<JsPreEdge>(lp->list_uvcv, stretched)->edg_indx;
    const int slot = At<JsEdge>(t->tbl_edge, edge)->vertices[0] == drop ? 0 : 1;
    const int other = At<JsEdge>(t->tbl_edge, edge)->vertices[1 - slot];
    int vertex = 7, healed = 7;
    ASSERT_EQ(YeHealVertexGap(t.get(), c.plane.loop, c.prev, c.cur, tol, &vertex, &healed), 0);
    if (k.survivor < 0) {
      EXPECT_EQ(healed, 0);
      EXPECT_EQ(vertex, -1);
      EXPECT_EQ(JkTtCount(t->tbl_edge), edges);
      EXPECT_EQ(JkTtCount(lp->list_uvcv), 4);
      EXPECT_EQ(At<JsEdge>(t->tbl_edge, edge)->vertices[slot], drop);
      EXPECT_EQ(At<JsEdge>(t->tbl_edge, edge)->mod, JK_TT_UN_MODIFIED);
      EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, drop)->mod, JK_TT_UN_MODIFIED);
      continue;
    }
    EXPECT_EQ(healed, 1);
    const int keep = k.survivor == 0 ? c.a : c.b;
    EXPECT_EQ(vertex, keep);
    EXPECT_EQ(JkTtCount(t->tbl_edge), edges);
    EXPECT_EQ(JkTtCount(lp->list_uvcv), 4);
    const JsEdge* e = At<JsEdge>(t->tbl_edge, edge);
    EXPECT_EQ(e->vertices[slot], keep);
    EXPECT_EQ(e->vertices[1 - slot], other);
    EXPECT_EQ(e->mod, JK_TT_MODIFIED);
    // The stretched uv curve now ends on the kept vertex's uv point.
    JsNurbCurv* uv = nullptr;
    ASSERT_EQ(JkPEdgGetCrv2d(t.get(), stretched, c.plane.loop, &uv), 0);
    JsPoint end{};
    EXPECT_EQ(JkCrvEvalEndPnt(uv, k.along ? 0 : 1, &end), 0);
    JkCrvFree(&uv);
    EXPECT_NEAR(end.x, k.along ? 1.0 : 1.0 + gap, 1e-9);
    EXPECT_NEAR(end.y, 0.0, 1e-9);
  }
}
