// The refinement description of an edge (JkEdgeMkRefine) on the unit cube's
// edge between its bottom and front faces, and its refined evaluation.
#include "CubeEdge.h"
#include "TtBuild.h"
#include "query/EdgeMkRefine.h"
#include "geom/GeomEval.h"

using namespace tttest;

namespace {

JsPreEdge* PEdgOf(JsApplTopTable* tt, int edge, int i) {
  const JsXRef2 r = *At<JsXRef2>(At<JsEdge>(tt->tbl_edge, edge)->list_img, i);
  return At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, r.a)->list_uvcv, r.b);
}

}  // namespace

class EdgeMkRefine : public TableTest {};

TEST_F(EdgeMkRefine, TheCurveAloneOrWithBothFaces) {
  struct Case {
    const char* what;
    int8_t exact;     // the edge's exact flag
    int type;         // the edge's type
    bool oneSurface;  // the front face made to name the bottom face's surface
    int sides;        // 0: no refinement record
  };
  const Case cases[] = {
      {"exact", 1, JK_EDG_STD, false, 0},
      {"degenerate", 0, JK_EDG_DEGEN, false, 0},
      {"two surfaces", 0, JK_EDG_STD, false, 2},
      {"one surface", 0, JK_EDG_STD, true, 0},
  };
  for (const Case& c : cases) {
    Table tab;
    Cube cube = MakeCube(tab.get());
    const int edge = BottomFrontEdge(tab.get());
    ASSERT_GE(edge, 0);
    JsEdge* e = At<JsEdge>(tab->tbl_edge, edge);
    e->exact = c.exact;
    e->type = c.type;
    if (c.oneSurface)
      At<JsFace>(At<JsShell>(tab->tbl_shell, cube.shell)->list_face, cube.face[kFront])->surf = cube.surf[kBottom];
    JsGeomEnt out{};
    ASSERT_EQ(JkEdgeMkRefine(tab.get(), edge, &out), 0) << c.what;
    EXPECT_EQ(out.kind, JK_ENT_CURVE) << c.what;
    ASSERT_NE(out.crv, nullptr) << c.what;
    EXPECT_EQ(out.srf, nullptr) << c.what;
    EXPECT_EQ(out.id, -1) << c.what;
    EXPECT_EQ(out.id2, edge) << c.what;
    if (c.sides == 0) {
      EXPECT_EQ(out.ref, nullptr) << c.what;
    } else {
      ASSERT_NE(out.ref, nullptr) << c.what;
      EXPECT_EQ(out.ref->kind, JK_REFINE_TWO_SIDED);
      EXPECT_EQ(out.ref->nsides, 2);
      EXPECT_EQ(out.ref->range[0], 0.0);
      EXPECT_EQ(out.ref->range[1], 1.0);
      for (int i = 0; i < 2; ++i) {
        const JsRefineSide& s = out.ref->side[i];
        EXPECT_NE(s.uvcv, nullptr);
        EXPECT_NE(s.srf, nullptr);
        EXPECT_EQ(s.interval[0], 0.0);
        EXPECT_EQ(s.interval[1], 1.0);
        EXPECT_EQ(s.edgeDir, PEdgOf(tab.get(), edge, i)->edge_dir);
      }
      // The two sides are the bottom and the front face's surfaces: the
      // shared edge's opposite senses there.
      EXPECT_EQ(out.ref->side[0].edgeDir * out.ref->side[1].edgeDir, -1);
    }
    JkGeomEntPurge(&out);
  }
}

TEST_F(EdgeMkRefine, TheRefinedPointLiesOnBothFaces) {
  MakeCube(t.get());
  const int edge = BottomFrontEdge(t.get());
  ASSERT_GE(edge, 0);
  At<JsEdge>(t->tbl_edge, edge)->exact = 0;
  JsGeomEnt out{};
  ASSERT_EQ(JkEdgeMkRefine(t.get(), edge, &out), 0);
  ASSERT_NE(out.ref, nullptr);
  // Move the curve off both faces: the refined point comes back onto the
  // cube's edge y = z = 0.
  for (int i = 0; i < out.crv->ncp; ++i) {
    out.crv->cps[i * out.crv->stride + 1] += 1e-4;
    out.crv->cps[i * out.crv->stride + 2] -= 1e-4;
  }
  const JsRefineCtx ctx{nullptr, 1e-3};
  JsEvalCurv ev{};
  ASSERT_EQ(JkCvEvalRefine(&out, 0.25, 1, &ctx, 100.0, &ev), 0);
  EXPECT_NEAR(ev.pnt.y, 0.0, 1e-12);
  EXPECT_NEAR(ev.pnt.z, 0.0, 1e-12);
  JkGeomEntPurge(&out);
}

TEST_F(EdgeMkRefine, FailuresLeaveNothing) {
  MakeCube(t.get());
  const int edge = BottomFrontEdge(t.get());
  ASSERT_GE(edge, 0);
  At<JsEdge>(t->tbl_edge, edge)->exact = 0;
  JsGeomEnt out{};
  EXPECT_EQ(JkEdgeMkRefine(nullptr, edge, &out), 1);
  EXPECT_EQ(JkEdgeMkRefine(t.get(), edge, nullptr), 1);
  EXPECT_EQ(JkEdgeMkRefine(t.get(), 999, &out), 1);
  EXPECT_EQ(out.kind, JK_ENT_END);
  EXPECT_EQ(out.crv, nullptr);
  EXPECT_EQ(out.id2, -1);
  // Every allocation failing in turn: a failure leaves nothing behind.
  for (long n = 1;; ++n) {
    const long before = JkMemTestLiveBlocks();
    JkMemTestFailAt(n);
    const int st = JkEdgeMkRefine(t.get(), edge, &out);
    JkMemTestFailAt(0);
    if (st == 0) {
      ASSERT_NE(out.ref, nullptr);
      EXPECT_EQ(out.ref->nsides, 2);
      JkGeomEntPurge(&out);
      break;
    }
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(out.kind, JK_ENT_END) << n;
    EXPECT_EQ(JkMemTestLiveBlocks(), before) << n;
    ASSERT_LT(n, 200);
  }
}
