// The working table of the older face split (FaceSplitTabMk, FaceSplitTabDel,
// FaceSplitTabPrint) and its step (FaceSplitStep) on the holed face of
// TtBuild.h with cuts between its outer loop and its hole.
#include <cmath>
#include <cstdio>
#include <string>

#include "split/FaceSplitStep.h"
#include "edit/FaceSplitTab.h"
#include "edit/EntMk.h"
#include "geom/GeomTol.h"
#include "table/TopoErr.h"
#include "TtBuild.h"

using namespace tttest;

namespace {

int VertexAt(JsApplTopTable* tt, double x, double y) {
  for (int i = 0; i < JkTtCount(tt->tbl_vrtx); ++i) {
    const JsPoint p = At<JsVertex>(tt->tbl_vrtx, i)->pnt;
    if (std::fabs(p.x - x) < 1e-9 && std::fabs(p.y - y) < 1e-9 && p.z == 0) return i;
  }
  return -1;
}

// A cut edge between the vertices at a and b (a line, no pre-image), its uv
// line in *uv (the caller frees it).
int CutEdge(JsApplTopTable* tt, JsPoint2 a, JsPoint2 b, JsNurbCurv** uv) {
  JsEdge e{};
  JkTopTabObjInit(6, 3, &e);
  e.vertices[0] = VertexAt(tt, a.u, a.v);
  e.vertices[1] = VertexAt(tt, b.u, b.v);
  e.geom_idx = AppendGeom(tt, JK_TTGEOM_CURVE, MakeLine3({a.u, a.v, 0}, {b.u, b.v, 0}), 1);
  e.interval[1] = 1.0;
  *uv = MakeLine2(a, b);
  return Append<JsEdge>(tt->tbl_edge, 6, &e);
}

std::string Printed(const JsFaceSplitTab& fst, JsApplTopTable* tt) {
  char* buf = nullptr;
  size_t len = 0;
  FILE* f = open_memstream(&buf, &len);
  FaceSplitTabPrint(f, &fst, tt);
  std::fclose(f);
  std::string s(buf, len);
  std::free(buf);
  return s;
}

// The holed face with two cuts, from the outer loop's corner (0, 0) to the
// hole's (0.5, 0.25) and from the hole's (1.5, 0.75) to the corner (2, 1).
class FaceSplitTabTest : public TableTest {
 protected:
  void SetUp() override {
    h = MakeHoledFace(t.get());
    edges[0] = CutEdge(t.get(), {0, 0}, {0.5, 0.25}, &uvs[0]);
    edges[1] = CutEdge(t.get(), {1.5, 0.75}, {2, 1}, &uvs[1]);
  }
  void TearDown() override {
    FaceSplitTabDel(&fst);
    for (JsNurbCurv*& c : uvs) JkCrvFree(&c);
    TableTest::TearDown();
  }
  int Mk(int n) {
    const JsXRef2 face{h.shell, h.face};
    return FaceSplitTabMk(t.get(), &face, n, edges, uvs, nullptr, nullptr, nullptr, &fst);
  }
  // Runs the step on a table whose chain is closed: the base loop when the
  // chain keeps it (keepsBase), then the two new ones, each closed along
  // next with n0 and n1 pre-edges.
  int StepClosed(const std::vector<int>& chain, bool keepsBase, int n0, int n1) {
    const int nLoops = JkTtCount(t->tbl_loop);
    int found = -1, count = -1, loops[3];
    EXPECT_EQ(FaceSplitStep(t.get(), &fst, h.outer, JgTolPoint, 0, &found, &count, loops), 0);
    EXPECT_EQ(found, 1);
    for (int c : chain) EXPECT_EQ(fst.cuts[c].status, JK_FS_USED);
    const int b = keepsBase ? 1 : 0;
    EXPECT_EQ(count, 2 + b);
    if (keepsBase) {
      EXPECT_EQ(loops[0], h.outer);
    }
    EXPECT_EQ(loops[b], nLoops);
    EXPECT_EQ(loops[b + 1], nLoops + 1);
    EXPECT_EQ(fst.nloop, 0);
    const int want[2] = {n0, n1};
    for (int k = 0; k < 2; ++k) {
      JsLoop* lp = At<JsLoop>(t->tbl_loop, nLoops + k);
      EXPECT_EQ(JkTtCount(lp->list_uvcv), want[k]) << k;
      int pe = 0, n = 0;
      do {
        pe = At<JsPreEdge>(lp->list_uvcv, pe)->next;
        ++n;
      } while (pe > 0 && n <= want[k]);
      EXPECT_EQ(pe, 0) << k;
      EXPECT_EQ(n, want[k]) << k;
    }
    return nLoops;
  }
  HoledFace h;
  int edges[2] = {-1, -1};
  JsNurbCurv* uvs[2] = {nullptr, nullptr};
  JsFaceSplitTab fst{};
};

}  // namespace

TEST_F(FaceSplitTabTest, EachCutEndIsANode) {
  ASSERT_EQ(Mk(2), 0);
  EXPECT_EQ(fst.face, (JsXRef2{h.shell, h.face}));
  ASSERT_NE(fst.srf, nullptr);
  ASSERT_EQ(fst.ncut, 2);
  ASSERT_EQ(fst.nnode, 4);
  EXPECT_EQ(fst.nloop, 0);
  const int want[4] = {VertexAt(t.get(), 0, 0), VertexAt(t.get(), 0.5, 0.25), VertexAt(t.get(), 1.5, 0.75),
                       VertexAt(t.get(), 2, 1)};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(fst.nodes[i].tt_indx, want[i]);
    EXPECT_EQ(fst.nodes[i].lp_indx, -1);
    EXPECT_EQ(fst.nodes[i].status, JK_FS_FREE);
    ASSERT_EQ(fst.nodes[i].ncut, 1);
    EXPECT_EQ(fst.nodes[i].cuts[0], i / 2);
    // The plane maps (u, v) to (u, v, 0): the tolerances are the point tolerance.
    EXPECT_NEAR(fst.nodes[i].parm_tol[0], JgTolPoint, 1e-15);
  }
  for (int c = 0; c < 2; ++c) {
    const JsFsCut& cut = fst.cuts[c];
    EXPECT_EQ(cut.tt_indx, edges[c]);
    EXPECT_EQ(cut.dir, 1);
    EXPECT_EQ(cut.spare, -1);
    EXPECT_EQ(cut.status, JK_FS_FREE);
    EXPECT_EQ(cut.vrtx[0], 2 * c);
    EXPECT_EQ(cut.vrtx[1], 2 * c + 1);
    EXPECT_EQ(cut.uv2, nullptr);
    EXPECT_EQ(cut.face2, (JsXRef2{-1, -1}));
    EXPECT_EQ(cut.flag, -1);
  }
}

TEST_F(FaceSplitTabTest, CoincidentCutEndsAreOneNodeAttachedOnce) {
  // A closed cut at the corner (0, 0): both ends one vertex and one point.
  JsEdge* e = At<JsEdge>(t->tbl_edge, edges[0]);
  e->vertices[1] = e->vertices[0];
  JkCrvFree(&uvs[0]);
  uvs[0] = MakeLine2({0, 0}, {2e-7, 0});  // within the node's tolerance 1e-6
  ASSERT_EQ(Mk(1), 0);
  ASSERT_EQ(fst.nnode, 1);
  EXPECT_EQ(fst.cuts[0].vrtx[0], 0);
  EXPECT_EQ(fst.cuts[0].vrtx[1], 0);
  ASSERT_EQ(fst.nodes[0].ncut, 1);
  EXPECT_EQ(fst.nodes[0].cuts[0], 0);
}

TEST_F(FaceSplitTabTest, BadInputLeavesAnEmptyTable) {
  const JsXRef2 face{h.shell, h.face};
  EXPECT_EQ(FaceSplitTabMk(t.get(), &face, 0, edges, uvs, nullptr, nullptr, nullptr, &fst), 1);
  EXPECT_EQ(FaceSplitTabMk(nullptr, &face, 1, edges, uvs, nullptr, nullptr, nullptr, &fst), 1);
  const int bad[1] = {999};
  EXPECT_NE(FaceSplitTabMk(t.get(), &face, 1, bad, uvs, nullptr, nullptr, nullptr, &fst), 0);
  EXPECT_EQ(fst.ncut, 0);
  EXPECT_EQ(fst.nnode, 0);
  EXPECT_EQ(fst.cuts, nullptr);
  EXPECT_EQ(fst.srf, nullptr);
  // Every allocation failing in turn leaves nothing.
  for (long n = 1;; ++n) {
    const long before = JkMemTestLiveBlocks();
    JkMemTestFailAt(n);
    const int st = Mk(2);
    JkMemTestFailAt(0);
    if (st == 0) break;
    EXPECT_EQ(fst.ncut, 0) << n;
    EXPECT_EQ(JkMemTestLiveBlocks(), before) << n;
    ASSERT_LT(n, 500);
  }
}

TEST_F(FaceSplitTabTest, ThePrinterShowsEveryTable) {
  ASSERT_EQ(Mk(1), 0);
  fst.nodes[1].status = 6;
  const std::string s = Printed(fst, t.get());
  const std::string want =
      " . . . FACE SPLIT TABLE . . . <shell,face> = <" + std::to_string(h.shell) + ", " + std::to_string(h.face) +
      "> \n LOOP Table:  0 loops \n EDGE Table:  1 edges \n [0]: tt_indx=" + std::to_string(edges[0]) +
      ", dir=1, vrtx=<0, 1> status = FREE \n VERTEX Table:  2 vertices \n [0]: tt_indx=" +
      std::to_string(fst.nodes[0].tt_indx) +
      ", pt=<0.000000, 0.000000>, lp_indx=-1  \n      pt=<0.000000, 0.000000, 0.000000>\n"
      "       parm_tol=<0.000001, 0.000001>, status = FREE \n       1 edges attached to vertex.  <0 >\n [1]: tt_indx=" +
      std::to_string(fst.nodes[1].tt_indx) +
      ", pt=<0.500000, 0.250000>, lp_indx=-1  \n      pt=<0.500000, 0.250000, 0.000000>\n"
      "       parm_tol=<0.000001, 0.000001>, status = <Invalid> \n       1 edges attached to vertex.  <0 >\n";
  EXPECT_EQ(s, want);
}

TEST_F(FaceSplitTabTest, WithoutFreeCutsTheStepGivesTheFirstLoop) {
  ASSERT_EQ(Mk(2), 0);
  for (int c = 0; c < 2; ++c) fst.cuts[c].status = JK_FS_USED;
  int found = -1, count = -1, loops[3] = {7, 7, 7};
  ASSERT_EQ(FaceSplitStep(t.get(), &fst, h.outer, JgTolPoint, 0, &found, &count, loops), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(loops[0], h.outer);
  EXPECT_EQ(loops[1], -1);
  EXPECT_EQ(loops[2], -1);
  EXPECT_EQ(fst.nloop, 0);
}

TEST_F(FaceSplitTabTest, ACutFromTheOuterLoopToTheHoleAndBackIsAChain) {
  ASSERT_EQ(Mk(2), 0);
  // The parts above and below the cuts: each cut and half of each loop.
  StepClosed({0, 1}, false, 6, 6);
  EXPECT_EQ(fst.cuts[0].dir, 1);
  EXPECT_EQ(fst.cuts[1].dir, 1);
  // The base loop and the hole are out of the face's tree, and deleted.
  EXPECT_EQ(At<JsFace>(At<JsShell>(t->tbl_shell, h.shell)->list_face, h.face)->lp_indx, -1);
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, h.outer)->lp_in, -1);
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, h.outer)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, h.hole)->mod, JK_TT_DELETED);
}

TEST_F(FaceSplitTabTest, AClosedCutInsideTheFaceClosesAtItsStart) {
  // A uv circle about (1.75, 0.5), radius 0.1, on a closed edge at its start
  // (1.85, 0.5): inside the outer loop, outside the hole, on no loop.
  JsCrvPrim prim{};
  prim.kind = JK_CPRIM_CIRCLE;
  prim.dim = 2;
  prim.centre = {1.75, 0.5, 0};
  prim.normal = {0, 0, 1};
  prim.xdir = {1, 0, 0};
  prim.radius = 0.1;
  JkCrvFree(&uvs[0]);
  ASSERT_EQ(JkNrbPrim2Crv(&prim, &uvs[0]), 0);
  JsVertex w{};
  JkTopTabObjInit(7, 3, &w);
  w.pnt = {1.85, 0.5, 0};
  const int vw = Append<JsVertex>(t->tbl_vrtx, 7, &w);
  // The edge runs on the same circle in the plane z = 0.
  prim.dim = 3;
  JsNurbCurv* circle = nullptr;
  ASSERT_EQ(JkNrbPrim2Crv(&prim, &circle), 0);
  JsEdge* e = At<JsEdge>(t->tbl_edge, edges[0]);
  e->vertices[0] = e->vertices[1] = vw;
  e->geom_idx = AppendGeom(t.get(), JK_TTGEOM_CURVE, circle, 1);
  e->interval[0] = circle->kv.t0;
  e->interval[1] = circle->kv.t1;
  AppendInt(At<JsVertex>(t->tbl_vrtx, vw)->edges, edges[0]);
  ASSERT_EQ(Mk(1), 0);
  ASSERT_EQ(fst.nnode, 1);
  const int nLoops = StepClosed({0}, true, 1, 1);
  // The hole the chain does not touch hangs under the new loop it lies in:
  // not the circle, so the other way round.
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, nLoops + 1)->lp_in, h.hole);
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, nLoops)->lp_in, -1);
}

// An arc between the corners (0, 0) and (2, 0) on a circle of radius
// sqrt(1.25) about (1, below * 0.5): below 1 it bulges out of the face, else
// into it. The cut runs from the arc's start.
static void BottomArc(JsApplTopTable* tt, int edge, int below, JsNurbCurv** uv) {
  JsCrvPrim prim{};
  prim.kind = JK_CPRIM_ARC;
  prim.dim = 2;
  prim.centre = {1, below ? 0.5 : -0.5, 0};
  prim.normal = {0, 0, 1};
  prim.xdir = {1, 0, 0};
  prim.radius = std::sqrt(1.25);
  const double y = below ? -0.5 : 0.5;
  prim.a0 = below ? std::atan2(y, -1.0) + 2 * M_PI : std::atan2(y, 1.0);
  prim.a1 = below ? std::atan2(y, 1.0) + 2 * M_PI : std::atan2(y, -1.0);
  JkCrvFree(uv);
  ASSERT_EQ(JkNrbPrim2Crv(&prim, uv), 0);
  JsEdge* e = At<JsEdge>(tt->tbl_edge, edge);
  e->vertices[0] = VertexAt(tt, below ? 0 : 2, 0);
  e->vertices[1] = VertexAt(tt, below ? 2 : 0, 0);
}

TEST_F(FaceSplitTabTest, ACutRunningOutsideTheFaceMakesNoChain) {
  BottomArc(t.get(), edges[0], 1, &uvs[0]);
  ASSERT_EQ(Mk(1), 0);
  int found = -1, count = -1, loops[3];
  ASSERT_EQ(FaceSplitStep(t.get(), &fst, h.outer, JgTolPoint, 0, &found, &count, loops), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(loops[0], h.outer);
  // The search gives the eliminated cut back as FREE.
  EXPECT_EQ(fst.cuts[0].status, JK_FS_FREE);
}

TEST_F(FaceSplitTabTest, ACutAcrossTheFaceFromItsLoopBackToItIsAChain) {
  BottomArc(t.get(), edges[0], 0, &uvs[0]);
  ASSERT_EQ(Mk(1), 0);
  // The arc and the bottom side; the cut back, the right, top and left sides.
  StepClosed({0}, false, 2, 4);
  EXPECT_EQ(fst.cuts[0].dir, 1);
}
