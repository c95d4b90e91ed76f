// Healing and repair: the curve of a degenerate edge and edge healing, also
// as the face gap test of the queries asks it.
#include <gtest/gtest.h>

#include "core/JkMsg.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "query/EdgTol.h"
#include "table/EdgDegen.h"
#include "repair/EdgHeal.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"
#include "table/TtBuild.h"

using namespace tttest;

namespace {

// Each test builds a small shape in a fresh table, disturbs or marks one edge of it, runs a
// healing or repair call and checks what became of the edge. The usual disturbance shifts the
// stored curve along z, off the surfaces its pre-edges lie on. A rebuild then shows as a new
// geometry index on the edge, and a refusal as the old one. TearDown deletes the table before it
// compares the count of live memory blocks with the one taken at the start, so a test must free
// whatever a call hands it.
class Repair : public ::testing::Test {
 protected:
  void SetUp() override { JkTopoGlobal(0, 0); }
  void TearDown() override {
    JkTopTabDel(t.get());
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
  JsEdge* Edge(int e) { return At<JsEdge>(t->tbl_edge, e); }
  JsNurbCurv* Curve(int e) { return At<JsLocGeomDat>(t->list_geom, Edge(e)->geom_idx)->geom_ent.crv; }
  // Moves an edge's stored curve by dz along z.
  void Lift(int e, double dz) {
    JsNurbCurv* c = Curve(e);
    // The coordinates are written straight into the stored curve, so the edge's geometry index and
    // mod flag stay as they were and a later change to them comes from the call under test.
    for (int i = 0; i < c->ncp; ++i) c->cps[i * c->stride + 2] += dz;
  }
  // wantN: the pre-edges the heal reports changed (none for an edge of one).
  int Heal(int edge, double tol, int* healed, int wantN = 0) {
    // Starting at -1 shows that the heal writes the count even when it is 0; the list must then be
    // null.
    int n = -1;
    JsXRef2* refs = nullptr;
    const int st = JkEdgHeal(tol, t.get(), edge, 30, healed, &n, &refs);
    EXPECT_EQ(n, wantN);
    EXPECT_EQ(refs == nullptr, wantN == 0);
    JkMemFree(&refs);
    return st;
  }
  // Declared ahead of the table because members are initialised in this order: the count is taken
  // before the table exists.
  const long live = JkMemTestLiveBlocks();
  Table t;
};

TEST_F(Repair, TheFaceGapTestHealsAnEdgeOfTwoPreEdgesFirst) {
  const Cube c = MakeCube(t.get());
  const int g = Edge(0)->geom_idx;
  Lift(0, 0.01);
  // The face is reached from the edge's first pre-image: its a names the loop, whose face_indx
  // gives shell and face.
  const JsXRef2 face = At<JsLoop>(t->tbl_loop, At<JsXRef2>(Edge(0)->list_img, 0)->a)->face_indx;
  ASSERT_EQ(face.a, c.shell);
  // Without healing the gap is too big; with it the edge is rebuilt on the
  // meeting line of its two faces first, and the gap is gone.
  JkErrTestClear();
  // The fourth argument switches healing on. The run without it must come first and leave the edge
  // lifted, or the second would have nothing to heal.
  EXPECT_EQ(JkFaceEdgeGapTooBig(t.get(), face.a, face.b, 0, 1e-3), 1);
  EXPECT_EQ(Edge(0)->geom_idx, g);
  EXPECT_EQ(JkFaceEdgeGapTooBig(t.get(), face.a, face.b, 1, 1e-3), 0);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_NO_HOOK), 0);
  EXPECT_NE(Edge(0)->geom_idx, g);
  EXPECT_NEAR(JkEdgGetFreshGap(t.get(), 0), 0.0, 1e-6);
}

TEST_F(Repair, ADegenerateEdgeGetsAZeroLengthLineAtItsStart) {
  const Lens l = MakeLens(t.get());
  // A non-null start value proves that the refused call clears the output; the edge is not yet
  // marked degenerate.
  JsNurbCurv* crv = reinterpret_cast<JsNurbCurv*>(1);
  EXPECT_EQ(JkEdgMkDegenCv(t.get(), Edge(l.edge[0]), &crv), 1);
  EXPECT_EQ(crv, nullptr);
  Edge(l.edge[0])->type = JK_EDG_DEGEN;
  // The start vertex is swapped so that the expected point, (1, 0, 0), can only come from
  // vertices[0].
  Edge(l.edge[0])->vertices[0] = l.vtx[1];
  ASSERT_EQ(JkEdgMkDegenCv(t.get(), Edge(l.edge[0]), &crv), 0);
  ASSERT_NE(crv, nullptr);
  ASSERT_EQ(crv->ncp, 2);
  ASSERT_EQ(crv->stride, 3);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(crv->cps[3 * i], 1.0);
    EXPECT_EQ(crv->cps[3 * i + 1], 0.0);
    EXPECT_EQ(crv->cps[3 * i + 2], 0.0);
  }
  EXPECT_EQ(crv->shape, JK_SHAPE_DEGEN);
  JkCrvFree(&crv);
}

TEST_F(Repair, AnEdgeWithinToleranceIsLeftAsItIs) {
  MakeCube(t.get());
  const int g = Edge(0)->geom_idx;
  int healed = -1;
  EXPECT_EQ(Heal(0, 1e-3, &healed), 0);
  // Status 0 with the flag clear means there was nothing to do, as opposed to a failure.
  EXPECT_EQ(healed, 0);
  EXPECT_EQ(Edge(0)->geom_idx, g);
  EXPECT_EQ(Edge(0)->mod, JK_TT_UN_MODIFIED);
}

TEST_F(Repair, AnEdgeOfOnePreEdgeIsRebuiltOnItsSurface) {
  const HoledFace h = MakeHoledFace(t.get());
  const int e = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, h.outer)->list_uvcv, 0)->edg_indx;
  const int g = Edge(e)->geom_idx;
  // The lift of 0.01 is ten times the tolerance of 1e-3 used below.
  Lift(e, 0.01);
  int healed = -1;
  EXPECT_EQ(Heal(e, 1e-3, &healed), 0);
  EXPECT_EQ(healed, 1);
  EXPECT_NE(Edge(e)->geom_idx, g);
  EXPECT_EQ(Edge(e)->mod, JK_TT_MODIFIED);
  JsPoint a{}, b{};
  ASSERT_EQ(JkCrvEvalEndPnt(Curve(e), 0, &a), 0);
  ASSERT_EQ(JkCrvEvalEndPnt(Curve(e), 1, &b), 0);
  EXPECT_NEAR(a.z, 0.0, 1e-9);
  EXPECT_NEAR(b.z, 0.0, 1e-9);
  EXPECT_NEAR(a.x, 0.0, 1e-9);  // runs the way the old curve ran: (0, 0) to (2, 0)
  EXPECT_NEAR(b.x, 2.0, 1e-9);
}

TEST_F(Repair, AnEdgeOfTwoPreEdgesOutsideToleranceIsRebuilt) {
  MakeCube(t.get());
  const int g = Edge(0)->geom_idx;
  Lift(0, 0.01);
  int healed = -1;
  // Both pre-edges sharing this cube edge are reported as changed, hence the 2.
  EXPECT_EQ(Heal(0, 1e-3, &healed, 2), 0);
  EXPECT_EQ(healed, 1);
  EXPECT_NE(Edge(0)->geom_idx, g);
  EXPECT_NEAR(JkEdgGetFreshGap(t.get(), 0), 0.0, 1e-6);
}

TEST_F(Repair, AnEdgeWithoutLivePreEdgesOrDeletedIsLeft) {
  const HoledFace h = MakeHoledFace(t.get());
  JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, h.outer)->list_uvcv, 0);
  const int e = pe->edg_indx;
  Lift(e, 0.01);
  // With its only pre-edge deleted the edge has nothing to be rebuilt from, which still answers 0;
  // deleting the edge itself answers 1.
  pe->mod = JK_TT_DELETED;
  int healed = -1;
  EXPECT_EQ(Heal(e, 1e-3, &healed), 0);
  EXPECT_EQ(healed, 0);
  Edge(e)->mod = JK_TT_DELETED;
  EXPECT_EQ(Heal(e, 1e-3, &healed), 1);
}

TEST_F(Repair, TheEdgeInformationNamesItsLivePreEdges) {
  const Cube c = MakeCube(t.get());
  JsNurbCurv* crv = nullptr;
  int n = -1;
  JsXRef2* pes = nullptr;
  JsXRef2* faces = nullptr;
  JsNurbCurv** uvs = nullptr;
  JsNurbSurf** srfs = nullptr;
  ASSERT_EQ(HealGetEdgInfo(t.get(), Edge(0), 0, &crv, &n, &pes, &uvs, &faces, &srfs), 0);
  ASSERT_EQ(n, 2);
  EXPECT_NE(crv, nullptr);
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(At<JsPreEdge>(At<JsLoop>(t->tbl_loop, pes[i].a)->list_uvcv, pes[i].b)->edg_indx, 0);
    EXPECT_EQ(faces[i].a, c.shell);
    EXPECT_NE(uvs[i], nullptr);
    EXPECT_NE(srfs[i], nullptr);
  }
  double sum = -1.0;
  EXPECT_EQ(EdgCumSfDist(crv, n, uvs, srfs, 30, &sum), 0);
  EXPECT_NEAR(sum, 0.0, 1e-18);
  int valid = -1;
  EXPECT_EQ(HealEdgValid(1e-6, crv, n, uvs, srfs, 30, &valid), 0);
  EXPECT_EQ(valid, 1);
  // The curves and surfaces belong to the caller one by one and go before the arrays that hold
  // them.
  for (int i = 0; i < n; ++i) {
    JkCrvFree(&uvs[i]);
    JkSrfFree(&srfs[i]);
  }
  JkCrvFree(&crv);
  JkMemFree(&pes);
  JkMemFree(&faces);
  JkMemFree(&uvs);
  JkMemFree(&srfs);
}

TEST_F(Repair, ANegativeToleranceBuildsNothing) {
  const HoledFace h = MakeHoledFace(t.get());
  JsNurbCurv* crv = nullptr;
  const JsXRef2 ref{h.outer, 0};
  // The same pre-edge reference gives a curve further down once the tolerance is positive and its
  // own edge is named.
  EXPECT_EQ(HealEdgFromPEid(t.get(), 0, &ref, -1.0, &crv), 1);
  EXPECT_EQ(crv, nullptr);
  ASSERT_EQ(HealEdgFromPEid(t.get(), At<JsPreEdge>(At<JsLoop>(t->tbl_loop, h.outer)->list_uvcv, 0)->edg_indx, &ref,
                            1e-6, &crv),
            0);
  ASSERT_NE(crv, nullptr);
  JkCrvFree(&crv);
}

}  // namespace
