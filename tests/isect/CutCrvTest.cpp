// Cut pre-edge geometry: refinement descriptions, curve entities, uv
// intersection records and pre-edge mates.
#include <gtest/gtest.h>

#include <vector>

#include "common/JkException.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "isect/CutCrvRefine.h"
#include "query/GeomLoad.h"
#include "table/TtShapes.h"

using namespace tttest;

namespace {

// An intersection table over the two squares: cut edge 0 along x = 1 with
// pre-images 0 (on the first square, sense +1) and 1 (on the second, -1).
struct Isect {
  Table t;
  TwoSquares sq;
  JsShapeIsectTable tab{};
  Isect() : sq(MakeTwoSquares(t.get())) {
    EXPECT_EQ(JkListMk(2, static_cast<int>(sizeof(JsCutEdge)), 2, 2, 0, &tab.cutEdges), 0);
    EXPECT_EQ(JkListMk(2, static_cast<int>(sizeof(JsCutPreImg)), 2, 2, 0, &tab.cutPreImgs), 0);
    JsCutEdge e{};
    e.edges[0] = e.edges[1] = -1;
    JsNurbCurv* c3 = MakeLine3({1, 0, 0}, {1, 1, 0});
    e.crv = *c3;
    JkMemFree(&c3);
    e.interval[0] = 0.0;
    e.interval[1] = 1.0;
    for (int i = 0; i < 2; ++i) AppendInt(e.preImgs, i);
    EXPECT_EQ(JkListSet(tab.cutEdges, 0, &e), 0);
    for (int i = 0; i < 2; ++i) {
      JsCutPreImg p{};
      JsNurbCurv* c2 = MakeLine2({1, i == 0 ? 0.0 : 1.0}, {1, i == 0 ? 1.0 : 0.0});
      p.uvcv = *c2;
      JkMemFree(&c2);
      p.interval[0] = 0.25 * i;
      p.interval[1] = 1.0;
      p.face = {sq.shell, sq.face[i]};
      p.sense = i == 0 ? 1 : -1;
      p.cutEdge = 0;
      EXPECT_EQ(JkListSet(tab.cutPreImgs, i, &p), 0);
    }
  }
  ~Isect() {
    for (int i = 0; i < JkTtCount(tab.cutEdges); ++i) {
      JsCutEdge* e = At<JsCutEdge>(tab.cutEdges, i);
      JkCrvPurge(&e->crv);
      JkListDel(&e->preImgs);
    }
    for (int i = 0; i < JkTtCount(tab.cutPreImgs); ++i) JkCrvPurge(&At<JsCutPreImg>(tab.cutPreImgs, i)->uvcv);
    JkListDel(&tab.cutEdges);
    JkListDel(&tab.cutPreImgs);
  }
  JsCutPreImg* pre(int i) { return At<JsCutPreImg>(tab.cutPreImgs, i); }
  JsCutEdge* edge() { return At<JsCutEdge>(tab.cutEdges, 0); }
};

void Free(JsRefineGeom** ref) {
  JkRefineGeomPurge(*ref);
  JkMemFree(ref);
}

TEST(CutCrv, AgainstTheOtherPreImage) {
  Isect x;
  JsRefineGeom* ref = reinterpret_cast<JsRefineGeom*>(&x);
  ASSERT_EQ(CutPreEdgeGetCrv(x.t.get(), &x.tab, 0, &ref), 0);
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->kind, 0);
  EXPECT_NE(ref->geom, nullptr);
  EXPECT_NE(ref->crv2, nullptr);
  EXPECT_EQ(ref->range[0], 0.0);
  EXPECT_EQ(ref->refRange[0], 0.25);
  EXPECT_EQ(ref->dir, -1);
  EXPECT_EQ(JkCutRefWord(ref, JK_CUTREF_OWNED), 0);
  Free(&ref);
}

TEST(CutCrv, AgainstTheCutEdgesCurve) {
  Isect x;
  x.edge()->force3d = 1;
  JsRefineGeom* ref = nullptr;
  ASSERT_EQ(CutPreEdgeGetCrv(x.t.get(), &x.tab, 1, &ref), 0);
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->kind, 1);
  EXPECT_NE(ref->geom, nullptr);
  EXPECT_EQ(ref->crv2, nullptr);
  EXPECT_EQ(ref->range[0], 0.25);
  EXPECT_EQ(ref->refRange[1], 1.0);
  EXPECT_EQ(ref->dir, -1);
  EXPECT_EQ(JkCutRefWord(ref, JK_CUTREF_FORCE), 1);
  Free(&ref);
}

TEST(CutCrv, NoDescriptionWritesNull) {
  Isect x;
  int junk = 0;
  JsRefineGeom* ref = reinterpret_cast<JsRefineGeom*>(&junk);
  x.pre(0)->noRefine = 1;
  EXPECT_EQ(CutPreEdgeGetCrv(x.t.get(), &x.tab, 0, &ref), 0);
  EXPECT_EQ(ref, nullptr);
  // The other pre-image in state 2: no description either, and its output is
  // not left as it was.
  ref = reinterpret_cast<JsRefineGeom*>(&junk);
  x.pre(0)->state = 2;
  EXPECT_EQ(CutPreEdgeGetCrv(x.t.get(), &x.tab, 1, &ref), 0);
  EXPECT_EQ(ref, nullptr);
}

TEST(CutCrv, FailedFetchesLeaveNothing) {
  Isect x;
  JsRefineGeom* ref = nullptr;
  EXPECT_EQ(CutPreEdgeGetCrv(x.t.get(), &x.tab, 5, &ref), 1);
  EXPECT_EQ(ref, nullptr);
  JkListDel(&x.edge()->preImgs);
  ASSERT_EQ(JkListMk(2, 4, 2, 2, 0, &x.edge()->preImgs), 0);
  EXPECT_EQ(CutPreEdgeGetCrv(x.t.get(), &x.tab, 0, &ref), 1);
  EXPECT_EQ(ref, nullptr);
  x.pre(1)->face = {x.sq.shell, 9};
  AppendInt(x.edge()->preImgs, 1);
  EXPECT_NE(CutPreEdgeGetCrv(x.t.get(), &x.tab, 0, &ref), 0);
  EXPECT_EQ(ref, nullptr);
}

TEST(CutCrv, RefinedEntityOwnsItsDescription) {
  Isect x;
  YeShapeIsectWrapper w(&x.tab);
  JsNurbSurf* srf = nullptr;
  ASSERT_EQ(JkFaceGetSrf(x.t.get(), x.sq.face[0], x.sq.shell, &srf), 0);
  JsGeomEnt ent = CutPreEdgeRefinedGeom(x.t.get(), w, 0, srf);
  EXPECT_EQ(ent.kind, JK_ENT_CURVE);
  EXPECT_NE(ent.crv, nullptr);
  EXPECT_EQ(ent.srf, srf);
  EXPECT_EQ(ent.id, -1);
  EXPECT_EQ(ent.id2, -1);
  ASSERT_NE(ent.ref, nullptr);
  EXPECT_EQ(JkCutRefWord(ent.ref, JK_CUTREF_OWNED), 1);
  ent.srf = nullptr;
  JkGeomEntPurge(&ent);
  x.pre(0)->noRefine = 1;
  ent = CutPreEdgeRefinedGeom(x.t.get(), w, 0, srf);
  EXPECT_EQ(ent.ref, nullptr);
  ent.srf = nullptr;
  JkGeomEntPurge(&ent);
  JkSrfFree(&srf);
}

TEST(CutCrv, RefinedEntityThrows) {
  Isect x;
  YeShapeIsectWrapper w(&x.tab);
  try {
    CutPreEdgeRefinedGeom(x.t.get(), w, 7, nullptr);
    ADD_FAILURE() << "no exception";
  } catch (const JK::JkException& e) {
    EXPECT_EQ(e.file(), "tools/inc/YeListWrapper");
  }
  x.pre(0)->cutEdge = 4;
  try {
    CutPreEdgeRefinedGeom(x.t.get(), w, 0, nullptr);
    ADD_FAILURE() << "no exception";
  } catch (const JK::JkException& e) {
    EXPECT_EQ(e.file(), "src/isect_tab/CutCrvMkRefine");
    EXPECT_EQ(e.line(), 165);
  }
}

TEST(CutCrv, UvIsectInit) {
  JsUvIsect rec{};
  for (double& d : rec.pnt) d = 3.5;
  for (int32_t& w : rec.words) w = 9;
  CutUvIsectInit(&rec);
  EXPECT_EQ(rec.pnt[2], 3.5);
  for (int32_t i : rec.idx) EXPECT_EQ(i, -1);
  for (int32_t w : rec.words) EXPECT_EQ(w, 0);
  EXPECT_EQ(rec.last, -1);
}

TEST(CutCrv, PreEdgeMate) {
  Table t;
  TwoSquares sq = MakeTwoSquares(t.get());
  JsXRef2 m{};
  EXPECT_EQ(JkPEdgGetMate(t.get(), sq.loop[0], 1, &m), 0);
  EXPECT_EQ(m, (JsXRef2{sq.loop[1], 3}));
  EXPECT_EQ(JkPEdgGetMate(t.get(), sq.loop[0], 0, &m), 0);
  EXPECT_EQ(m, (JsXRef2{-1, -1}));
  EXPECT_EQ(JkPEdgGetMate(t.get(), sq.loop[0], 9, &m), 1);
}

}  // namespace
