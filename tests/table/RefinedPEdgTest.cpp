// Refined pre-edges of loops and faces, and slits.
#include <gtest/gtest.h>

#include <cmath>

#include "TtShapes.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "query/RefinedPEdg.h"

using namespace tttest;

namespace {

// Points into the loop's own list, so tests change the table by writing through it.
JsPreEdge* Pe(JsApplTopTable* tt, int loop, int i) {
  return At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, i);
}

// For results that come as one block of entities: what each entity holds is released first, then
// the block. A count of 0 with a null array is fine.
void FreeEnts(int n, JsGeomEnt** ents) {
  for (int i = 0; i < n; ++i) JkGeomEntPurge(&(*ents)[i]);
  if (*ents) JkMemFree(ents);
}

// One face whose outer loop runs (0,0) (1,0) (1,0.5) back to (1,0) (2,0)
// (2,2) (0,2): pre-edges 1 and 2 run out and back along one edge.
struct Slit {
  Table t;
  int shell = -1, face = -1, loop = -1;
  Slit() {
    Builder b(t.get());
    const double box[6] = {0, 2, 0, 2, 0, 0};
    shell = b.Shell(1, box);
    int surf = -1;
    face = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 3, -1, 3), nullptr, box, &surf);
    // Seven points give pre-edges 0 to 6, each running from its point to the next and the last one
    // closing the loop. Pre-edge 1 goes from (1,0) to (1,0.5) and pre-edge 2 returns.
    const JsPoint2 pts[7] = {{0, 0}, {1, 0}, {1, 0.5}, {1, 0}, {2, 0}, {2, 2}, {0, 2}};
    loop = b.Loop(shell, face, pts, 7);
    // All edges get the same type, so that a test can change one of them and see the slit answer
    // depend on it.
    for (int i = 0; i < JkTtCount(t->tbl_edge); ++i) At<JsEdge>(t->tbl_edge, i)->type = JK_EDG_STD;
  }
};

TEST(RefinedPEdg, SlitPreEdges) {
  Slit s;
  // The premise of the test: both pre-edges must refer to a single edge, or there would be no slit
  // to find.
  ASSERT_EQ(Pe(s.t.get(), s.loop, 1)->edg_indx, Pe(s.t.get(), s.loop, 2)->edg_indx);
  struct Case {
    int pe;
    bool slit;
  } cases[] = {{0, false}, {1, true}, {2, true}, {3, false}};
  for (const Case& c : cases) {
    const JsXRef2 p{s.loop, c.pe};
    EXPECT_EQ(JkLoopPEdgIsSlit(s.t.get(), &p), c.slit) << c.pe;
  }
  const int e = Pe(s.t.get(), s.loop, 1)->edg_indx;
  // Two uses in one loop are not enough to make a slit. Once the edge is a seam, the same pre-edge
  // 1 that answered true answers false.
  At<JsEdge>(s.t->tbl_edge, e)->type = JK_EDG_SEAM;
  const JsXRef2 p{s.loop, 1};
  EXPECT_FALSE(JkLoopPEdgIsSlit(s.t.get(), &p));
  // The loop has 7 pre-edges, so index 40 does not exist. The answer is a plain false, as there is
  // no separate error result.
  const JsXRef2 bad{s.loop, 40};
  EXPECT_FALSE(JkLoopPEdgIsSlit(s.t.get(), &bad));
}

// Dropping pre-edges 1 and 2 leaves 7 - 2 = 5 entries. The ids are positions in the loop and are
// not renumbered, so the second entry has id 3 when slits are left out and id 1 when they are
// kept.
TEST(RefinedPEdg, SlitsLeftOutUnlessKept) {
  Slit s;
  struct Case {
    int keep, count;
  } cases[] = {{0, 5}, {1, 7}};
  for (const Case& c : cases) {
    int n = -1;
    JsGeomEnt* ents = nullptr;
    EXPECT_EQ(JkLoopGetRefinedPreEdges(s.t.get(), s.loop, nullptr, 0, c.keep, &n, &ents), 0);
    EXPECT_EQ(n, c.count);
    ASSERT_NE(ents, nullptr);
    EXPECT_EQ(ents[0].id, 0);
    EXPECT_EQ(ents[1].id, c.keep ? 1 : 3);
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(ents[i].kind, JK_ENT_CURVE);
      EXPECT_NE(ents[i].crv, nullptr);
      // The refine argument is 0 in this test, so the entities carry a curve but no refinement.
      EXPECT_EQ(ents[i].ref, nullptr);
      EXPECT_EQ(ents[i].id2, s.loop);
    }
    FreeEnts(n, &ents);
  }
}

TEST(RefinedPEdg, RefineFlagAttachesRefinements) {
  Table t;
  HoledFace h = MakeHoledFace(t.get());
  for (int i = 0; i < 4; ++i) Pe(t.get(), h.outer, i)->exact = 0;
  // A deleted pre-edge keeps its place in the loop's list but gives no entity, hence three results
  // with ids 0, 1 and 3.
  Pe(t.get(), h.outer, 2)->mod = JK_TT_DELETED;
  int n = -1;
  JsGeomEnt* ents = nullptr;
  EXPECT_EQ(JkLoopGetRefinedPreEdges(t.get(), h.outer, nullptr, 1, 1, &n, &ents), 0);
  ASSERT_EQ(n, 3);
  const int ids[3] = {0, 1, 3};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ents[i].id, ids[i]);
    ASSERT_NE(ents[i].ref, nullptr);
    EXPECT_EQ(ents[i].ref->kind, 1);
    EXPECT_EQ(ents[i].ref->useRefined, 1);
  }
  FreeEnts(n, &ents);
}

TEST(RefinedPEdg, EmptyAndUnreadableLoops) {
  Table t;
  HoledFace h = MakeHoledFace(t.get());
  for (int i = 0; i < 4; ++i) Pe(t.get(), h.hole, i)->mod = JK_TT_DELETED;
  int n = -1;
  // Any non-null address will do. It is never read and only shows that the call resets the pointer
  // when there is nothing to return.
  JsGeomEnt* ents = reinterpret_cast<JsGeomEnt*>(&n);
  EXPECT_EQ(JkLoopGetRefinedPreEdges(t.get(), h.hole, nullptr, 1, 1, &n, &ents), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(ents, nullptr);
  // A loop that cannot be read is a failure, not an empty loop.
  EXPECT_EQ(JkLoopGetRefinedPreEdges(t.get(), 99, nullptr, 1, 1, &n, &ents), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(ents, nullptr);
}

// The pairs and the entities are parallel arrays, the outer loop's four first and then the hole's
// four. Entry 5, for example, is pre-edge 5 % 4 = 1 of the hole.
TEST(RefinedPEdg, FacePreEdgesOfEveryLoop) {
  Table t;
  HoledFace h = MakeHoledFace(t.get());
  const JsXRef2 face{h.shell, h.face};
  int n = -1;
  JsXRef2* pairs = nullptr;
  JsGeomEnt* ents = nullptr;
  EXPECT_EQ(JkFaceGetRefinedPreEdges(t.get(), &face, nullptr, &n, &pairs, &ents), 0);
  ASSERT_EQ(n, 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(pairs[i], (JsXRef2{i < 4 ? h.outer : h.hole, i % 4}));
    EXPECT_EQ(ents[i].id, i % 4);
    EXPECT_EQ(ents[i].id2, pairs[i].a);
  }
  // The two arrays are separate allocations, and the caller has to free both.
  FreeEnts(n, &ents);
  JkMemFree(&pairs);

  const JsXRef2 bad{h.shell, 7};
  EXPECT_EQ(JkFaceGetRefinedPreEdges(t.get(), &bad, nullptr, &n, &pairs, &ents), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(pairs, nullptr);
}

// Owns the four arrays that JkLoopRefinePreEdgs hands out, so they are freed even when an ASSERT
// leaves the test early. Each call gets a new object, since reusing one would lose the arrays of
// the call before.
struct VtxCurves {
  // Stays at -1 if the call never ran, in which case the destructor's loop does nothing.
  int n = -1;
  double* params = nullptr;
  JsGeomEnt** ents = nullptr;
  int* flags = nullptr;
  ~VtxCurves() {
    for (int i = 0; i < n; ++i) {
      // Here ents is an array of pointers, each to its own allocation, unlike the single block
      // that FreeEnts takes. Contents, entity and array have to go in that order.
      JkGeomEntPurge(ents[i]);
      JkMemFree(&ents[i]);
    }
    if (params) JkMemFree(&params);
    if (ents) JkMemFree(&ents);
    if (flags) JkMemFree(&flags);
  }
};

TEST(RefinedPEdg, CurvesAtACornerOfALoop) {
  Table t;
  HoledFace h = MakeHoledFace(t.get());
  // The corner (2, 0): the end of pre-edge 0 and the start of pre-edge 1.
  const int e0 = Pe(t.get(), h.outer, 0)->edg_indx, e1 = Pe(t.get(), h.outer, 1)->edg_indx;
  // The corner is reached as the end vertex of edge 0, which edge 1 starts from.
  const int vtx = At<JsEdge>(t->tbl_edge, e0)->vertices[1];
  const JsPoint2 pt{2, 0};
  VtxCurves v;
  ASSERT_EQ(JkLoopRefinePreEdgs(t.get(), vtx, h.outer, &pt, nullptr, &v.n, &v.params, &v.ents, &v.flags), 0);
  ASSERT_EQ(v.n, 2);
  EXPECT_EQ(v.ents[0]->id, 0);
  EXPECT_EQ(v.params[0], 1.0);  // the end of edge 0
  EXPECT_EQ(v.ents[1]->id, 1);
  EXPECT_EQ(v.params[1], 0.0);  // the start of edge 1
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(v.ents[i]->kind, JK_ENT_CURVE);
    EXPECT_NE(v.ents[i]->crv, nullptr);
    EXPECT_EQ(v.ents[i]->id2, h.outer);
    EXPECT_EQ(v.flags[i], 1);
  }
  // A degenerate edge at the vertex gives nothing.
  At<JsEdge>(t->tbl_edge, e1)->type = JK_EDG_DEGEN;
  VtxCurves w;
  ASSERT_EQ(JkLoopRefinePreEdgs(t.get(), vtx, h.outer, &pt, nullptr, &w.n, &w.params, &w.ents, &w.flags), 0);
  EXPECT_EQ(w.n, 1);
  // Another loop of the face does not use these edges.
  VtxCurves x;
  // A loop that does not touch the vertex is an empty result with status 0, not a failure.
  ASSERT_EQ(JkLoopRefinePreEdgs(t.get(), vtx, h.hole, &pt, nullptr, &x.n, &x.params, &x.ents, &x.flags), 0);
  EXPECT_EQ(x.n, 0);
  EXPECT_EQ(x.ents, nullptr);
  // The intersection code's edge-curve records are not built.
  int dummy = 0;
  VtxCurves y;
  EXPECT_EQ(JkLoopRefinePreEdgs(t.get(), vtx, h.outer, &pt, &dummy, &y.n, &y.params, &y.ents, &y.flags), 1);
  EXPECT_EQ(y.n, 0);
}

// The side loop uses the seam twice, as pre-edges 1 and 3, and both meet the same vertex. The
// vertex alone cannot tell them apart, so the given point decides: {0, 0} picks use 3 and {0, 2 *
// M_PI} picks use 1.
TEST(RefinedPEdg, SeamTakesTheUseWhoseEndIsAtThePoint) {
  FtrVersion fv(2300);
  Table t;
  Cylinder c = MakeCylinder(t.get(), 1.0, 2.0, true);
  const JsEdge* circle = At<JsEdge>(t->tbl_edge, c.bottomCircle);
  struct Case {
    JsPoint2 pt;
    int seamUse, seamFlag;
  } cases[] = {{{0, 0}, 3, 0}, {{0, 2 * M_PI}, 1, 1}};
  for (const Case& k : cases) {
    VtxCurves v;
    ASSERT_EQ(JkLoopRefinePreEdgs(t.get(), c.vb, c.sideLoop, &k.pt, nullptr, &v.n, &v.params, &v.ents, &v.flags), 0);
    // The seam's end at the vertex, then both ends of the closed bottom circle.
    ASSERT_EQ(v.n, 3);
    EXPECT_EQ(v.ents[0]->id, k.seamUse);
    EXPECT_EQ(v.params[0], 0.0);
    EXPECT_EQ(v.flags[0], k.seamFlag);
    for (int i = 1; i < 3; ++i) {
      EXPECT_EQ(v.ents[i]->id, 0);
      EXPECT_EQ(v.flags[i], 1);
    }
    // The closed circle starts and ends at the vertex, so it is listed once for each end of its
    // interval, both times with id 0.
    EXPECT_EQ(v.params[1], circle->interval[0]);
    EXPECT_EQ(v.params[2], circle->interval[1]);
  }
  // A point at no end of the seam's uses leaves the seam out.
  const JsPoint2 mid{0.5, 3.0};
  VtxCurves v;
  ASSERT_EQ(JkLoopRefinePreEdgs(t.get(), c.vb, c.sideLoop, &mid, nullptr, &v.n, &v.params, &v.ents, &v.flags), 0);
  EXPECT_EQ(v.n, 2);
}

}  // namespace
