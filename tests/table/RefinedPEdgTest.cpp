// Refined pre-edges of loops and faces, and slits.
#include <gtest/gtest.h>

#include "TtShapes.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "query/RefinedPEdg.h"

using namespace tttest;

namespace {

JsPreEdge* Pe(JsApplTopTable* tt, int loop, int i) { return At<JsPreEdge>(At<JsLoop>(tt->tbl_loop, loop)->list_uvcv, i); }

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
    const JsPoint2 pts[7] = {{0, 0}, {1, 0}, {1, 0.5}, {1, 0}, {2, 0}, {2, 2}, {0, 2}};
    loop = b.Loop(shell, face, pts, 7);
    for (int i = 0; i < JkTtCount(t->tbl_edge); ++i) At<JsEdge>(t->tbl_edge, i)->type = JK_EDG_STD;
  }
};

TEST(RefinedPEdg, SlitPreEdges) {
  Slit s;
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
  At<JsEdge>(s.t->tbl_edge, e)->type = JK_EDG_SEAM;
  const JsXRef2 p{s.loop, 1};
  EXPECT_FALSE(JkLoopPEdgIsSlit(s.t.get(), &p));
  const JsXRef2 bad{s.loop, 40};
  EXPECT_FALSE(JkLoopPEdgIsSlit(s.t.get(), &bad));
}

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
  JsGeomEnt* ents = reinterpret_cast<JsGeomEnt*>(&n);
  EXPECT_EQ(JkLoopGetRefinedPreEdges(t.get(), h.hole, nullptr, 1, 1, &n, &ents), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(ents, nullptr);
  // A loop that cannot be read is a failure, not an empty loop.
  EXPECT_EQ(JkLoopGetRefinedPreEdges(t.get(), 99, nullptr, 1, 1, &n, &ents), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(ents, nullptr);
}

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
  FreeEnts(n, &ents);
  JkMemFree(&pairs);

  const JsXRef2 bad{h.shell, 7};
  EXPECT_EQ(JkFaceGetRefinedPreEdges(t.get(), &bad, nullptr, &n, &pairs, &ents), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(pairs, nullptr);
}

}  // namespace
