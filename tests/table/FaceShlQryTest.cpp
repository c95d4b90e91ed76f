// The small face, shape, vertex and pre-edge queries and edits of shell
// work: free faces, a face's edges at a vertex, a vertex placed from its
// curve ends, parameter bounds and direction of a face, the neighbour of a
// pre-edge at a vertex, a shape's point classification and the orientation
// of an open shell.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TtBuild.h"
#include "LoopTreeFace.h"
#include "TtShapes.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "query/FaceShlQry.h"
#include "edit/FaceDirs.h"
#include "sew/FaceShlEdits.h"
#include "table/TopoErr.h"

using namespace tttest;

TEST_F(TableTest, JkFaceChkFreeTellsAFreeFaceFromASharedOne) {
  Builder b(t.get());
  int face = -1, loop = -1;
  const int shell = b.SquareFace(10, &face, &loop);
  const TwoSquares two = MakeTwoSquares(t.get());
  const Cylinder c = MakeCylinder(t.get());
  struct Case {
    const char* name;
    JsXRef2 face;
    int isFree;
  };
  const Case cases[] = {
      {"single face", {shell, face}, 1},
      {"square sharing an edge", {two.shell, two.face[0]}, 0},
      {"cylinder top", {c.shell, c.top}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    int isFree = 7;
    ASSERT_EQ(JkFaceChkFree(t.get(), &k.face, &isFree), 0);
    EXPECT_EQ(isFree, k.isFree);
  }
  int isFree = 7;
  const JsXRef2 bad{shell, 42};
  EXPECT_EQ(JkFaceChkFree(t.get(), &bad, &isFree), 1);
  EXPECT_EQ(isFree, -1);
  EXPECT_EQ(JkFaceChkFree(nullptr, &bad, &isFree), 1);
  EXPECT_EQ(JkFaceChkFree(t.get(), nullptr, &isFree), 1);
}

TEST_F(TableTest, JkFcVtxGtEdgsListsTheFacesEdgesAtAVertex) {
  const Cylinder c = MakeCylinder(t.get());
  int count = 7;
  int* edges = nullptr;
  ASSERT_EQ(JkFcVtxGtEdgs(t.get(), c.shell, c.side, c.vb, &count, &edges), 0);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(std::vector<int>(edges, edges + 2), (std::vector<int>{c.seam, c.bottomCircle}));
  JkMemFree(reinterpret_cast<void**>(&edges));
  // The count alone.
  ASSERT_EQ(JkFcVtxGtEdgs(t.get(), c.shell, c.side, c.vt, &count, nullptr), 0);
  EXPECT_EQ(count, 2);
  // A vertex the face does not reach: no array.
  edges = reinterpret_cast<int*>(&count);
  ASSERT_EQ(JkFcVtxGtEdgs(t.get(), c.shell, c.top, c.vb, &count, &edges), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(edges, nullptr);
  // Failures answer 3 with nothing found.
  count = 7;
  EXPECT_EQ(JkFcVtxGtEdgs(t.get(), c.shell, 42, c.vb, &count, &edges), JK_FCVTX_FAILED);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(edges, nullptr);
  EXPECT_EQ(JkFcVtxGtEdgs(nullptr, c.shell, c.side, c.vb, &count, &edges), JK_FCVTX_FAILED);
  EXPECT_EQ(JkFcVtxGtEdgs(t.get(), c.shell, c.side, c.vb, nullptr, &edges), JK_FCVTX_FAILED);
}

TEST_F(TableTest, YeCalcVtxCoordCentresTheCurveEndsAtTheVertex) {
  // The cylinder's bottom vertex: the seam's start and both ends of the
  // closed bottom circle, all at (1, 0, 0).
  const Cylinder c = MakeCylinder(t.get());
  JsPoint p{9, 9, 9};
  ASSERT_EQ(YeCalcVtxCoord(t.get(), c.vb, &p), 0);
  EXPECT_NEAR(p.x, 1.0, 1e-12);
  EXPECT_NEAR(p.y, 0.0, 1e-12);
  EXPECT_NEAR(p.z, 0.0, 1e-12);
  // A vertex whose two edges end 0.2 apart: the middle. An edge that does
  // not reach the vertex, and a degenerate edge from 2200, add nothing.
  const int v = AppendVertex(t.get(), {5, 5, 5});
  const int w = AppendVertex(t.get(), {1, 0, 0});
  AppendEdge(t.get(), v, w, MakeLine3({0, 0, 0}, {1, 0, 0}), true);
  AppendEdge(t.get(), w, v, MakeLine3({1, 0, 0}, {0, 0.2, 0}), true);
  const int degen = AppendEdge(t.get(), v, v, MakeLine3({0, -1, 0}, {0, 3, 0}), true);
  At<JsEdge>(t->tbl_edge, degen)->type = JK_EDG_DEGEN;
  FtrVersion fv(2200);
  ASSERT_EQ(YeCalcVtxCoord(t.get(), v, &p), 0);
  EXPECT_NEAR(p.x, 0.0, 1e-15);
  EXPECT_NEAR(p.y, 0.1, 1e-15);
  EXPECT_NEAR(p.z, 0.0, 1e-15);
  // Before 2200 the degenerate edge's ends count too: they span y from -1
  // to 3.
  JgFtrVersion = 2199;
  ASSERT_EQ(YeCalcVtxCoord(t.get(), v, &p), 0);
  EXPECT_NEAR(p.y, 1.0, 1e-15);
  // A vertex without edges keeps the position.
  const int lone = AppendVertex(t.get(), {4, 4, 4});
  p = {9, 9, 9};
  ASSERT_EQ(YeCalcVtxCoord(t.get(), lone, &p), 0);
  EXPECT_EQ(p.x, 9.0);
  EXPECT_EQ(YeCalcVtxCoord(t.get(), 99, &p), 1);
  EXPECT_EQ(YeCalcVtxCoord(nullptr, v, &p), 1);
  EXPECT_EQ(YeCalcVtxCoord(t.get(), v, nullptr), 1);
  EXPECT_EQ(p.x, 9.0);
}

TEST_F(TableTest, JkFaceGetNrbBndAndSfDirReadTheFacesSurface) {
  const Cylinder c = MakeCylinder(t.get(), 1.0, 2.0, true);
  double u[2] = {9, 9}, v[2] = {9, 9};
  ASSERT_EQ(JkFaceGetNrbBnd(t.get(), c.side, c.shell, u, v), 0);
  EXPECT_EQ(u[0], 0.0);
  EXPECT_EQ(u[1], 1.0);
  EXPECT_EQ(v[0], 0.0);
  EXPECT_NEAR(v[1], 2 * M_PI, 1e-12);
  At<JsFace>(At<JsShell>(t->tbl_shell, c.shell)->list_face, c.side)->face_dir = -1;
  int dir = 0;
  JsNurbSurf* srf = nullptr;
  ASSERT_EQ(JkFaceGetSfDir(t.get(), c.side, c.shell, &dir, &srf), 0);
  EXPECT_EQ(dir, -1);
  ASSERT_NE(srf, nullptr);
  EXPECT_EQ(srf->uk.t1, 1.0);
  JkSrfFree(&srf);
  // The top face has no surface: nothing handed out.
  srf = reinterpret_cast<JsNurbSurf*>(&dir);
  EXPECT_EQ(JkFaceGetSfDir(t.get(), c.top, c.shell, &dir, &srf), 1);
  EXPECT_EQ(srf, nullptr);
  EXPECT_EQ(JkFaceGetNrbBnd(t.get(), c.top, c.shell, u, v), 1);
  EXPECT_EQ(u[1], 1.0);
}

TEST_F(TableTest, JkFaceGetNrbBndWithoutShellsAnswers1) {
  double u[2] = {9, 9}, v[2] = {9, 9};
  JkListDel(&t->tbl_shell);
  EXPECT_EQ(JkFaceGetNrbBnd(t.get(), 0, 0, u, v), 1);
  EXPECT_EQ(u[0], 9.0);
}

TEST_F(TableTest, JkPEdgGtNxtVtxTakesTheNeighbourAtTheVertex) {
  // A square's loop of four pre-edges; pre-edge 1 runs from its start
  // vertex s (shared with pre-edge 0) to its end vertex e (shared with 2).
  Builder b(t.get());
  int face = -1, loop = -1;
  b.SquareFace(10, &face, &loop);
  const JsPreEdge* p1 = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, 1);
  const JsEdge* e1 = At<JsEdge>(t->tbl_edge, p1->edg_indx);
  const int s = e1->vertices[p1->edge_dir == 1 ? 0 : 1], e = e1->vertices[p1->edge_dir == 1 ? 1 : 0];
  struct Case {
    const char* name;
    int vertex;
    JsXRef2 out;
  };
  const Case cases[] = {
      {"the next one", e, {loop, 2}},
      {"the previous one", s, {loop, 0}},
      {"neither", 99, {-1, -1}},
  };
  const JsXRef2 pe{loop, 1};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    JsXRef2 out{7, 7};
    ASSERT_EQ(JkPEdgGtNxtVtx(t.get(), &pe, k.vertex, &out), 0);
    EXPECT_EQ(out, k.out);
  }
  EXPECT_EQ(JkPEdgGtNxtVtx(t.get(), &pe, s, nullptr), 0);
  EXPECT_EQ(JkPEdgGtNxtVtx(nullptr, &pe, s, nullptr), 0);
  JsXRef2 out{7, 7};
  EXPECT_EQ(JkPEdgGtNxtVtx(nullptr, &pe, s, &out), 1);
  EXPECT_EQ(out, (JsXRef2{-1, -1}));
}

namespace {

// A hollow box: the closed shell [0, 10]^3 of a shape with the closed shell
// [3, 7]^3 nested in it (the cavity).
struct HollowBox {
  int shape = -1, outer = -1, inner = -1;
};

HollowBox MakeHollowBox(JsApplTopTable* tt) {
  HollowBox h;
  h.outer = MakeBox(tt, 0, 10, &h.shape);
  int other = -1;
  h.inner = MakeBox(tt, 3, 7, &other);
  At<JsShape>(tt->tbl_shape, other)->shl_indx = -1;
  At<JsShell>(tt->tbl_shell, h.outer)->shl_in = h.inner;
  return h;
}

}  // namespace

TEST_F(TableTest, JkPt3ShapeClsfyFollowsTheShellTree) {
  const HollowBox h = MakeHollowBox(t.get());
  struct Case {
    const char* name;
    JsPoint p;
    int result;
  };
  const Case cases[] = {
      {"in the cavity", {5, 5, 5}, -1},
      {"in the wall", {1, 5, 5}, 1},
      {"outside", {20, 5, 5}, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    int result = 7;
    ASSERT_EQ(JkPt3ShapeClsfy(&k.p, t.get(), h.shape, &result), 0);
    EXPECT_EQ(result, k.result);
  }
  // Without the cavity the middle is solid; an open top shell is not asked.
  const JsPoint mid{5, 5, 5};
  int result = 7;
  At<JsShell>(t->tbl_shell, h.outer)->shl_in = -1;
  ASSERT_EQ(JkPt3ShapeClsfy(&mid, t.get(), h.shape, &result), 0);
  EXPECT_EQ(result, 1);
  At<JsShell>(t->tbl_shell, h.outer)->open_flag = 1;
  ASSERT_EQ(JkPt3ShapeClsfy(&mid, t.get(), h.shape, &result), 0);
  EXPECT_EQ(result, -1);
}

TEST_F(TableTest, JkPt3ShapeClsfyRefusesBadShapesAndCyclicShells) {
  const HollowBox h = MakeHollowBox(t.get());
  const JsPoint mid{5, 5, 5};
  int result = 7;
  // The cavity's shell links back to the outer one: the walk ends.
  At<JsShell>(t->tbl_shell, h.inner)->shl_in = h.outer;
  const JsPoint wall{1, 5, 5};
  EXPECT_EQ(JkPt3ShapeClsfy(&mid, t.get(), h.shape, &result), 1);
  EXPECT_EQ(JkPt3ShapeClsfy(&wall, t.get(), 99, &result), 1);
  EXPECT_EQ(JkPt3ShapeClsfy(nullptr, t.get(), h.shape, &result), 1);
  EXPECT_EQ(JkPt3ShapeClsfy(&mid, t.get(), h.shape, nullptr), 1);
  EXPECT_EQ(result, 7);
}

TEST_F(TableTest, JkOpnShlFcDirsOrientsFromTheHighestFace) {
  // The unit cube: its box is as wide on every axis, so x is taken, and the
  // first live face reaching x = 1 is the bottom (face 0).
  const Cube c = MakeCube(t.get());
  auto face = [&](int f) { return At<JsFace>(At<JsShell>(t->tbl_shell, c.shell)->list_face, f); };
  int want = 0;
  ASSERT_EQ(JkFaceSetFcDir(t.get(), c.shell, c.face[0], 0, &want), 0);
  // Already as asked: nothing changes.
  face(c.face[0])->face_dir = want;
  SetAllMod(t.get(), JK_TT_UN_MODIFIED);
  ASSERT_EQ(JkOpnShlFcDirs(t.get(), c.shell, 0), 0);
  EXPECT_EQ(face(c.face[0])->face_dir, want);
  EXPECT_EQ(face(c.face[0])->mod, JK_TT_UN_MODIFIED);
  // The reference turned the wrong way: the shell is oriented from it.
  face(c.face[0])->face_dir = -want;
  ASSERT_EQ(JkOpnShlFcDirs(t.get(), c.shell, 0), 0);
  EXPECT_EQ(face(c.face[0])->face_dir, want);
}

TEST_F(TableTest, JkOpnShlFcDirsWithoutADirectionChangesNothing) {
  // A flat open shell: the rays of the direction query find no answer.
  const TwoSquares two = MakeTwoSquares(t.get());
  JsFace* f0 = At<JsFace>(At<JsShell>(t->tbl_shell, two.shell)->list_face, two.face[0]);
  const int dir = f0->face_dir;
  EXPECT_EQ(JkOpnShlFcDirs(t.get(), two.shell, 0), 0);
  EXPECT_EQ(f0->face_dir, dir);
  EXPECT_EQ(f0->mod, JK_TT_UN_MODIFIED);
}

TEST_F(TableTest, JkOpnShlFcDirsRefusesDeletedAndFacelessShells) {
  const TwoSquares two = MakeTwoSquares(t.get());
  Builder b(t.get());
  const double box[6] = {0, 1, 0, 1, 0, 0};
  const int empty = b.Shell(1, box);
  EXPECT_EQ(JkOpnShlFcDirs(t.get(), empty, 0), 1);
  EXPECT_EQ(JkOpnShlFcDirs(t.get(), 99, 0), 1);
  EXPECT_EQ(JkOpnShlFcDirs(nullptr, two.shell, 0), 1);
  for (int f : two.face) At<JsFace>(At<JsShell>(t->tbl_shell, two.shell)->list_face, f)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkOpnShlFcDirs(t.get(), two.shell, 0), 1);
  At<JsShell>(t->tbl_shell, two.shell)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkOpnShlFcDirs(t.get(), two.shell, 0), 1);
}

TEST_F(TableTest, JkFaceReworkMakesAFaceOfEachOuterLoop) {
  // The loop tree's six squares all run counter-clockwise: rebuilt, each is
  // an outer loop and gets its own face, whether the loops are ordered by the
  // older comparison (label method 0) or by position (3 on).
  const int savedLbl = JgLblMethod;
  for (int method : {0, 3}) {
    SCOPED_TRACE(method);
    JgLblMethod = method;
    const LoopTree lt = MakeLoopTree(t.get());
    const JsXRef2 fr{lt.shell, lt.face};
    ASSERT_EQ(JkFaceRework(t.get(), &fr), 0);
    EXPECT_EQ(LiveFaces(t.get(), lt.shell), 6);
    // A face with its hole stays one face.
    const HoledFace h = MakeHoledFace(t.get());
    const JsXRef2 hr{h.shell, h.face};
    ASSERT_EQ(JkFaceRework(t.get(), &hr), 0);
    EXPECT_EQ(LiveFaces(t.get(), h.shell), 1);
  }
  JgLblMethod = savedLbl;
}

TEST_F(TableTest, JkFaceReworkFailures) {
  const LoopTree lt = MakeLoopTree(t.get());
  const JsXRef2 fr{lt.shell, lt.face};
  EXPECT_EQ(JkFaceRework(nullptr, &fr), 1);
  EXPECT_EQ(JkFaceRework(t.get(), nullptr), 1);
  EXPECT_EQ(LiveFaces(t.get(), lt.shell), 1);
}
