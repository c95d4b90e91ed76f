// The corner healers of a loop: a uv gap along a surface pole bridged by a
// degenerate pre-edge (YeHealGapAtPole).
#include <vector>

#include "query/PEdgCrv.h"
#include "edit/EntMk.h"
#include "geom/GeomEval.h"
#include "repair/PoleGap.h"
#include "table/GeomLoad.h"
#include "table/TtBuild.h"

using namespace tttest;

namespace {

// A face of a cone: pre-edge 0 runs up from (u0, v0) to the apex at
// (u0, v1), pre-edge 1 leaves the apex at (u1, v1) down to (u1, v0) and 2
// closes the base: the corner (0, 1) meets at the apex with a uv gap along
// the pole line.
struct ConeGap {
  int shell = -1, face = -1, loop = -1, apex = -1;
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
};

ConeGap MakeConeGap(JsApplTopTable* tt) {
  Builder b(tt);
  ConeGap g;
  const double box[6] = {-1, 1, -1, 1, 0, 2};
  g.shell = b.Shell(1, box);
  JsNurbSurf* srf = MakeConeSrf(1.0, 2.0);
  const double du = srf->uk.t1 - srf->uk.t0;
  g.u0 = srf->uk.t0 + 0.1 * du;
  g.u1 = srf->uk.t0 + 0.4 * du;
  g.v0 = srf->vk.t0;
  g.v1 = srf->vk.t1;
  int surf = -1;
  g.face = b.Face(g.shell, srf, nullptr, box, &surf);
  const JsPoint2 uv[3] = {{g.u0, g.v0}, {g.u0, g.v1}, {g.u1, g.v0}};
  g.loop = b.Loop(g.shell, g.face, uv, 3);
  JsLoop* lp = At<JsLoop>(tt->tbl_loop, g.loop);
  g.apex = At<JsEdge>(tt->tbl_edge, At<JsPreEdge>(lp->list_uvcv, 0)->edg_indx)->vertices[1];
  JsNurbCurv* down = MakeLine2({g.u1, g.v1}, {g.u1, g.v0});
  EXPECT_EQ(JkPEdgSetCrv2d(tt, 1, g.loop, down), 0);
  JkCrvFree(&down);
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return g;
}

std::vector<double> UvEnds(JsApplTopTable* tt, int loop, int pe) {
  JsNurbCurv* c = nullptr;
  EXPECT_EQ(JkPEdgGetCrv2d(tt, pe, loop, &c), 0);
  JsPoint2 a{}, b{};
  EXPECT_EQ(JkCrvEvalEndPnt(c, 0, &a), 0);
  EXPECT_EQ(JkCrvEvalEndPnt(c, 1, &b), 0);
  JkCrvFree(&c);
  return {a.u, a.v, b.u, b.v};
}

}  // namespace

class PoleGap : public TableTest {};

TEST_F(PoleGap, OneDegeneratePreEdgeBridgesTheGapAndARerunFindsNone) {
  for (bool existing : {false, true}) {
    SCOPED_TRACE(existing);
    JkTopTabDel(t.get());
    t.tt = JsApplTopTable{};
    const ConeGap g = MakeConeGap(t.get());
    int degen = -1;
    if (existing) {
      ASSERT_EQ(JkEdgMkDegen(t.get(), g.apex, &degen), 0);
    }
    const int edges = JkTtCount(t->tbl_edge);
    int healed = 7;
    ASSERT_EQ(YeHealGapAtPole(t.get(), g.loop, 0, 1, 1e-6, &healed), 0);
    EXPECT_EQ(healed, 1);
    JsLoop* lp = At<JsLoop>(t->tbl_loop, g.loop);
    ASSERT_EQ(JkTtCount(lp->list_uvcv), 4);
    const JsPreEdge* prev = At<JsPreEdge>(lp->list_uvcv, 0);
    const JsPreEdge* added = At<JsPreEdge>(lp->list_uvcv, 3);
    EXPECT_EQ(prev->next, 3);
    EXPECT_EQ(prev->mod, JK_TT_MODIFIED);
    EXPECT_EQ(added->next, 1);
    EXPECT_EQ(JkTtCount(t->tbl_edge), existing ? edges : edges + 1);
    const JsEdge* e = At<JsEdge>(t->tbl_edge, added->edg_indx);
    if (existing) {
      EXPECT_EQ(added->edg_indx, degen);
    }
    EXPECT_EQ(e->type, JK_EDG_DEGEN);
    EXPECT_EQ(e->vertices[0], g.apex);
    EXPECT_EQ(e->vertices[1], g.apex);
    EXPECT_EQ(UvEnds(t.get(), g.loop, 3), (std::vector<double>{g.u0, g.v1, g.u1, g.v1}));
    // Both new corners close on the surface now.
    for (auto [p, c] : {std::pair{0, 3}, std::pair{3, 1}}) {
      ASSERT_EQ(YeHealGapAtPole(t.get(), g.loop, p, c, 1e-6, &healed), 0);
      EXPECT_EQ(healed, 0);
    }
    EXPECT_EQ(JkTtCount(lp->list_uvcv), 4);
  }
}

TEST_F(PoleGap, CornersThatAreNoPoleGapAreLeftAlone) {
  const ConeGap g = MakeConeGap(t.get());
  struct Case {
    const char* name;
    int prev, cur;
  };
  // At a base corner the uv ends meet; pre-edge 0 ends at the apex while
  // pre-edge 2 starts at a base corner; no such pre-edge.
  const Case cases[] = {{"base corner", 2, 0}, {"two vertices", 0, 2}, {"no such pre-edge", 0, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int healed = 7;
    EXPECT_EQ(YeHealGapAtPole(t.get(), g.loop, c.prev, c.cur, 1e-6, &healed), 0);
    EXPECT_EQ(healed, 0);
  }
  At<JsLoop>(t->tbl_loop, g.loop)->mod = JK_TT_DELETED;
  int healed = 7;
  EXPECT_EQ(YeHealGapAtPole(t.get(), g.loop, 0, 1, 1e-6, &healed), 0);
  EXPECT_EQ(healed, 0);
  EXPECT_EQ(JkTtCount(At<JsLoop>(t->tbl_loop, g.loop)->list_uvcv), 3);
  EXPECT_EQ(YeHealGapAtPole(t.get(), g.loop, 0, 1, 1e-6, nullptr), 1);
}
