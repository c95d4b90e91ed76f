// The loops of an untrimmed surface: the unique-parameter form's corners,
// edges between given corners and pre-edge runs, the apex side of a cone in
// both forms, and an allocation walk (each failure answers 1, the face naming
// no loop or the one made, nothing leaked).
#include <gtest/gtest.h>

#include "TtBuild.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "edit/SrfToFace.h"
#include "geom/GeomCopy.h"
#include "geom/GeomTol.h"

using namespace tttest;

namespace {

class DefPrfPrm : public PlaneShellTest {
 protected:
  void SetUp() override { MakeShell(2, 1); }
  int NewFace() {
    int face = -1;
    EXPECT_EQ(JkSrfToFace(t.get(), shell, srf, -1, 0, 0, &face), 0);
    return face;
  }
  // Side 2 of the cone (v at its top) is the apex: the only degenerate edge.
  void ExpectApexSide(int loop) {
    JsLoop* lp = At<JsLoop>(t->tbl_loop, loop);
    const int type[4] = {JK_EDG_STD, JK_EDG_STD, JK_EDG_DEGEN, JK_EDG_STD};
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(At<JsEdge>(t->tbl_edge, At<JsPreEdge>(lp->list_uvcv, i)->edg_indx)->type, type[i]);
    }
  }
  JsPoint VtxPnt(int v) { return At<JsVertex>(t->tbl_vrtx, v)->pnt; }
};

// Per side: the corners its edge runs between and the pre-edge's run
// against the edge.
struct SideCase {
  int from, to, edgeDir;
};
constexpr SideCase kSides[4] = {{1, 0, -1}, {1, 2, 1}, {2, 3, 1}, {0, 3, -1}};

TEST_F(DefPrfPrm, EdgesRunBetweenGivenCornersWithPreEdgesAlongTheSides) {
  const int face = NewFace();
  const JsXRef2 ref{shell, face};
  int loop = 7;
  ASSERT_EQ(JkDefPrfToLoopPrm(JgTolPoint, t.get(), shape, &ref, srf, &loop), 0);
  ASSERT_GE(loop, 0);
  EXPECT_EQ(Face(face)->lp_indx, loop);
  JsLoop* lp = At<JsLoop>(t->tbl_loop, loop);
  EXPECT_EQ(lp->face_indx, ref);
  EXPECT_EQ(lp->mod, JK_TT_ADDED);
  ASSERT_EQ(JkTtCount(lp->list_uvcv), 4);
  ASSERT_EQ(JkTtCount(t->tbl_vrtx), 4);
  const JsPoint corner[4] = {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}};
  for (int v = 0; v < 4; ++v) {
    EXPECT_EQ(VtxPnt(v).x, corner[v].x);
    EXPECT_EQ(VtxPnt(v).y, corner[v].y);
    EXPECT_EQ(VtxPnt(v).z, corner[v].z);
  }
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, i);
    EXPECT_EQ(pe->next, (i + 1) % 4);
    EXPECT_EQ(pe->loop_dir, 1);
    EXPECT_EQ(pe->edge_dir, kSides[i].edgeDir);
    EXPECT_EQ(pe->loop_index, loop);
    JsEdge* e = At<JsEdge>(t->tbl_edge, pe->edg_indx);
    EXPECT_EQ(e->vertices[0], kSides[i].from);
    EXPECT_EQ(e->vertices[1], kSides[i].to);
    EXPECT_EQ(e->type, JK_EDG_STD);
    EXPECT_EQ(e->exact, 1);
    ASSERT_EQ(JkTtCount(e->list_img), 1);
    JsXRef2 img{};
    ASSERT_EQ(JkListGet(e->list_img, 0, &img), 0);
    EXPECT_EQ(img, (JsXRef2{loop, i}));
    // The edge's curve starts at its first vertex.
    JsNurbCurv* c = static_cast<JsNurbCurv*>(At<JsLocGeomDat>(t->list_geom, e->geom_idx)->geom_ent.blk);
    JsPoint s{};
    ASSERT_EQ(JkCrvEvalEndPnt(c, 0, &s), 0);
    EXPECT_NEAR(s.x, corner[kSides[i].from].x, 1e-12);
    EXPECT_NEAR(s.y, corner[kSides[i].from].y, 1e-12);
  }
}

TEST_F(DefPrfPrm, CollapsedSideIsDegenerateAndNoCornerIsMerged) {
  JkSrfFree(&srf);
  srf = MakeConeSrf();
  const int face = NewFace();
  const JsXRef2 ref{shell, face};
  int loop = -1;
  ASSERT_EQ(JkDefPrfToLoopPrm(JgTolPoint, t.get(), shape, &ref, srf, &loop), 0);
  ExpectApexSide(loop);
  // The two apex corners and the two seam corners stay four vertices.
  ASSERT_EQ(JkTtCount(t->tbl_vrtx), 4);
  for (int v = 0; v < 4; ++v) EXPECT_NE(At<JsVertex>(t->tbl_vrtx, v)->mod, JK_TT_DELETED);
}

// The plain default loop marks the apex side the same way, its two apex
// corners merged into one vertex.
TEST_F(DefPrfPrm, PlainDefaultLoopMarksTheApexSideDegenerate) {
  JkSrfFree(&srf);
  srf = MakeConeSrf();
  const int face = NewFace();
  const JsXRef2 ref{shell, face};
  int loop = -1;
  ASSERT_EQ(JkDefPrfToLoop(JgTolPoint, t.get(), shape, &ref, srf, &loop), 0);
  ExpectApexSide(loop);
  JsLoop* lp = At<JsLoop>(t->tbl_loop, loop);
  const JsEdge* apex = At<JsEdge>(t->tbl_edge, At<JsPreEdge>(lp->list_uvcv, 2)->edg_indx);
  EXPECT_EQ(apex->vertices[0], apex->vertices[1]);
}

TEST_F(DefPrfPrm, DeletedFaceIsTakenAndUnreadableFaceRefused) {
  const int face = NewFace();
  Face(face)->mod = JK_TT_DELETED;
  const JsXRef2 ref{shell, face};
  int loop = -1;
  ASSERT_EQ(JkDefPrfToLoopPrm(JgTolPoint, t.get(), shape, &ref, srf, &loop), 0);
  EXPECT_EQ(Face(face)->lp_indx, loop);
  // A face the shell does not hold: nothing is made.
  const int loops = JkTtCount(t->tbl_loop);
  const JsXRef2 bad{shell, 9};
  EXPECT_EQ(JkDefPrfToLoopPrm(JgTolPoint, t.get(), shape, &bad, srf, &loop), 1);
  EXPECT_EQ(loop, -1);
  EXPECT_EQ(JkTtCount(t->tbl_loop), loops);
  // A loop without a face: the reference is kept, no face is touched.
  const JsXRef2 none{-1, -1};
  ASSERT_EQ(JkDefPrfToLoopPrm(JgTolPoint, t.get(), shape, &none, srf, &loop), 0);
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, loop)->face_indx, none);
  EXPECT_EQ(JkDefPrfToLoopPrm(JgTolPoint, nullptr, shape, &none, srf, &loop), 1);
  EXPECT_EQ(loop, -1);
  EXPECT_EQ(JkDefPrfToLoopPrm(JgTolPoint, t.get(), shape, &none, nullptr, &loop), 1);
}

TEST_F(DefPrfPrm, AllocationFailuresLeaveTheFaceOnTheLoopMade) {
  const int face = NewFace();
  const JsXRef2 ref{shell, face};
  int loop = -1;
  int n = 1;
  for (;; ++n) {
    Face(face)->lp_indx = -1;
    const int loops = JkTtCount(t->tbl_loop);
    JkMemTestFailAt(n);
    const int st = JkDefPrfToLoopPrm(JgTolPoint, t.get(), shape, &ref, srf, &loop);
    JkMemTestFailAt(0);
    if (st == 0) break;
    SCOPED_TRACE(n);
    ASSERT_EQ(st, 1);
    if (loop < 0) {
      EXPECT_EQ(Face(face)->lp_indx, -1);
      EXPECT_EQ(JkTtCount(t->tbl_loop), loops);
    } else {
      EXPECT_EQ(Face(face)->lp_indx, loop);
      EXPECT_EQ(loop, loops);
    }
  }
  EXPECT_GT(n, 1);
  ASSERT_GE(loop, 0);
  EXPECT_EQ(Face(face)->lp_indx, loop);
  EXPECT_EQ(JkTtCount(At<JsLoop>(t->tbl_loop, loop)->list_uvcv), 4);
}

}  // namespace
