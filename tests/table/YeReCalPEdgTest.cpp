// Recomputing a pre-edge's parameter curve: a degenerate edge's clamped, a
// seam left alone, a cube edge's curve kept unless the intersection of its
// faces is shorter, and the refusals.
#include <gtest/gtest.h>

#include <vector>

#include "FailWalk.h"
#include "TtBuild.h"
#include "TtShapes.h"
#include "edit/EntMk.h"
#include "geom/GeomLength.h"
#include "query/GeomLoad.h"
#include "repair/YeReCalPEdgAndEdg.h"
#include "table/TopoErr.h"

using namespace tttest;

namespace {

// The position in the loop of the pre-edge on edge.
int PEdgOn(JsApplTopTable* tt, int loop, int edge) {
  const JsLoop* lp = At<JsLoop>(tt->tbl_loop, loop);
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i)
    if (At<JsPreEdge>(lp->list_uvcv, i)->edg_indx == edge) return i;
  return -1;
}

std::vector<double> Ends(JsApplTopTable* tt, int loop, int pe) {
  JsNurbCurv* c = nullptr;
  EXPECT_EQ(JkPEdgGetCrv2d(tt, pe, loop, &c), 0);
  JsPoint2 a{}, b{};
  EXPECT_EQ(JkCrvEvalEndPnt(c, 0, &a), 0);
  EXPECT_EQ(JkCrvEvalEndPnt(c, 1, &b), 0);
  JkCrvFree(&c);
  return {a.u, a.v, b.u, b.v};
}

// The unit-square uv lines new parameter curves may be stored as need the
// module started.
class ReCalTest : public TableTest {
 protected:
  void SetUp() override { ASSERT_EQ(JkTopoGlobal(0, 0), 0); }
};

}  // namespace

TEST_F(ReCalTest, DegenerateEdgeGetsAStraightLineBetweenClampedEnds) {
  Builder b(t.get());
  int face = -1, loop = -1;
  b.SquareFace(1.0, &face, &loop);
  // The top side becomes a degenerate edge whose uv curve leaves the domain.
  JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, 2);
  At<JsEdge>(t->tbl_edge, pe->edg_indx)->type = JK_EDG_DEGEN;
  pe->uvcv = AppendGeom(t.get(), JK_TTGEOM_CURVE, MakeLine2({1.2, 1.05}, {-0.1, 1.0}), 1);
  int changed = 0;
  ASSERT_EQ(YeReCalPEdgAndEdg(t.get(), loop, 2, 1e-6, &changed), 0);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(Ends(t.get(), loop, 2), (std::vector<double>{1.0, 1.0, 0.0, 1.0}));
  JsNurbCurv* c = nullptr;
  ASSERT_EQ(JkPEdgGetCrv2d(t.get(), 2, loop, &c), 0);
  EXPECT_EQ(c->kv.degree, 1);
  JkCrvFree(&c);
  EXPECT_EQ(At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, 2)->edge_dir, 1);
}

TEST_F(ReCalTest, RecomputeLeavesWhatItCannotReadAlone) {
  Builder b(t.get());
  int face = -1, loop = -1;
  b.SquareFace(1.0, &face, &loop);
  At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, 3)->mod = JK_TT_DELETED;
  struct Case {
    const char* name;
    int loop, pe;
  };
  const Case cases[] = {{"no such loop", 9, 0}, {"no such pre-edge", loop, 9}, {"a DELETED pre-edge", loop, 3}};
  const int nGeom = JkTtCount(t->list_geom);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int changed = 5;
    EXPECT_EQ(YeReCalPEdgAndEdg(t.get(), c.loop, c.pe, 1e-6, &changed), 0);
    EXPECT_EQ(changed, 0);
  }
  EXPECT_EQ(JkTtCount(t->list_geom), nGeom);
  // An edge of one pre-edge on the plane: its projection, on no seam and
  // trimmed to the old curve's ends, is written.
  int changed = 5;
  EXPECT_EQ(YeReCalPEdgAndEdg(t.get(), loop, 0, 1e-6, &changed), 0);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(Ends(t.get(), loop, 0), (std::vector<double>{0.0, 0.0, 1.0, 0.0}));
  EXPECT_EQ(YeReCalPEdgAndEdg(nullptr, loop, 0, 1e-6, &changed), 1);
}

TEST_F(ReCalTest, SeamIsLeftUnchanged) {
  const Cylinder c = MakeCylinder(t.get(), 1.0, 2.0, true);
  const int nGeom = JkTtCount(t->list_geom);
  int changed = 5;
  ASSERT_EQ(YeReCalPEdgAndEdg(t.get(), c.sideLoop, 1, 1e-6, &changed), 0);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(ReCalSharedPEdg(t.get(), c.sideLoop, 1, 1, 1e-6, 1e-6, 1e-6), kReCalNothing);
  EXPECT_EQ(JkTtCount(t->list_geom), nGeom);
}

TEST_F(ReCalTest, EdgeOnBothSurfacesKeepsItsCurveUnlessTheIntersectionIsShorter) {
  const Cube c = MakeCube(t.get());
  const int edge = CommonEdge(t.get(), c.shell, c.face[kBottom], c.face[kFront]);
  const int loop = c.loop[kBottom];
  const int pe = PEdgOn(t.get(), loop, edge);
  ASSERT_GE(pe, 0);
  const int geom = At<JsEdge>(t->tbl_edge, edge)->geom_idx;
  // The straight edge is the intersection: not shorter, so only the
  // projection (on no seam of the plane) is written.
  int changed = 5;
  ASSERT_EQ(YeReCalPEdgAndEdg(t.get(), loop, pe, 1e-6, &changed), 0);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, edge)->geom_idx, geom);
  // A curve along the same line that runs out to x = 1.5 and back: the
  // intersection is shorter and replaces it.
  JsNurbCurv* out = MakeLine3({0, 0, 0}, {1.5, 0, 0});
  JsNurbCurv* back = MakeLine3({1.5, 0, 0}, {1, 0, 0});
  const JsNurbCurv* parts[2] = {out, back};
  JsNurbCurv* detour = nullptr;
  ASSERT_EQ(JkNrbMkCrv(9, 3, parts, 1e-9, &detour), 0);
  ASSERT_EQ(JkEdgSetCrv(t.get(), edge, detour), 0);
  ASSERT_EQ(YeReCalPEdgAndEdg(t.get(), loop, pe, 1e-6, &changed), 0);
  EXPECT_EQ(changed, 1);
  JsNurbCurv* now = nullptr;
  ASSERT_EQ(JkEdgGetCrv(t.get(), edge, &now), 0);
  EXPECT_NEAR(JkCrvArcLenTot(now), 1.0, 1e-6);
  JkCrvFree(&now);
  JkCrvFree(&out);
  JkCrvFree(&back);
  JkCrvFree(&detour);
}

// The intersection runs through the modelling kernel, which leaks when the
// C++ library's operator new throws inside it: the core's hook alone.
TEST(YeReCalPEdgWalk, AFailureLeavesTheEdgeOnItsCurveOrTheIntersection) {
  ASSERT_EQ(JkTopoGlobal(0, 0), 0);
  struct Ctx {
    int edge, loop, pe;
  };
  static int oldGeom = -1;  // the edge's curve record before the run
  FailWalk(
      "YeReCalPEdgAndEdg",
      [](JsApplTopTable* tt) {
        const Cube c = MakeCube(tt);
        const int edge = CommonEdge(tt, c.shell, c.face[kBottom], c.face[kFront]);
        JsNurbCurv* out = MakeLine3({0, 0, 0}, {1.5, 0, 0});
        JsNurbCurv* back = MakeLine3({1.5, 0, 0}, {1, 0, 0});
        const JsNurbCurv* parts[2] = {out, back};
        JsNurbCurv* detour = nullptr;
        EXPECT_EQ(JkNrbMkCrv(9, 3, parts, 1e-9, &detour), 0);
        EXPECT_EQ(JkEdgSetCrv(tt, edge, detour), 0);
        JkCrvFree(&out);
        JkCrvFree(&back);
        JkCrvFree(&detour);
        oldGeom = At<JsEdge>(tt->tbl_edge, edge)->geom_idx;
        return Ctx{edge, c.loop[kBottom], PEdgOn(tt, c.loop[kBottom], edge)};
      },
      [](JsApplTopTable* tt, const Ctx& x) {
        int changed = 0;
        return YeReCalPEdgAndEdg(tt, x.loop, x.pe, 1e-6, &changed);
      },
      [](JsApplTopTable* tt, const Ctx& x) {
        // The edge keeps a curve: its own of length 2 while it names its
        // record, the intersection of length 1 once it names a new one.
        JsNurbCurv* now = nullptr;
        ASSERT_EQ(JkEdgGetCrv(tt, x.edge, &now), 0);
        const double len = JkCrvArcLenTot(now);
        JkCrvFree(&now);
        const bool replaced = At<JsEdge>(tt->tbl_edge, x.edge)->geom_idx != oldGeom;
        EXPECT_NEAR(len, replaced ? 1.0 : 2.0, 1e-6) << replaced;
      },
      1, false);
}

TEST(YeReCalPEdgWalk, AFailureLeavesADegenerateEdgesCurveWhole) {
  ASSERT_EQ(JkTopoGlobal(0, 0), 0);
  static int oldCurve = -1;  // the record of the pre-edge's curve before the run
  FailWalk(
      "YeReCalPEdgAndEdg, degenerate",
      [](JsApplTopTable* tt) {
        Builder b(tt);
        int face = -1, loop = -1;
        b.SquareFace(1.0, &face, &loop);
        JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, 2);
        At<JsEdge>(tt->tbl_edge, pe->edg_indx)->type = JK_EDG_DEGEN;
        pe->uvcv = AppendGeom(tt, JK_TTGEOM_CURVE, MakeLine2({1.2, 1.05}, {-0.1, 1.0}), 1);
        oldCurve = pe->uvcv;
        return loop;
      },
      [](JsApplTopTable* tt, int loop) {
        int changed = 0;
        return YeReCalPEdgAndEdg(tt, loop, 2, 1e-6, &changed);
      },
      [](JsApplTopTable* tt, int loop) {
        // Never none: the old curve while the pre-edge names its record,
        // the clamped line once it names the new one.
        const JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, 2);
        const bool replaced = pe->uvcv != oldCurve;
        const std::vector<double> want =
            replaced ? std::vector<double>{1, 1, 0, 1} : std::vector<double>{1.2, 1.05, -0.1, 1.0};
        EXPECT_EQ(Ends(tt, loop, 2), want) << replaced;
      });
}
