// Cut pre-edge geometry: refinement descriptions, curve entities, uv
// intersection records and pre-edge mates.
#include <gtest/gtest.h>

#include <vector>

#include "common/JkException.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "isect/CutCrvRefine.h"
#include "query/GeomLoad.h"
#include "IsectFixture.h"

using namespace isecttest;

namespace {

// The purge reads through the pointer, so it has to come before the block itself is freed.
void Free(JsRefineGeom** ref) {
  JkRefineGeomPurge(*ref);
  JkMemFree(ref);
}

TEST(CutCrv, AgainstTheOtherPreImage) {
  Isect x;
  // The output starts as an address that holds no description, so the call has to overwrite it
  // without reading or freeing what was there.
  JsRefineGeom* ref = reinterpret_cast<JsRefineGeom*>(&x);
  ASSERT_EQ(CutPreEdgeGetCrv(x.t.get(), &x.tab, 0, &ref), 0);
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->kind, 0);
  EXPECT_NE(ref->geom, nullptr);
  EXPECT_NE(ref->crv2, nullptr);
  EXPECT_EQ(ref->range[0], 0.0);
  // The 0.25 is where pre-image 1's range starts. Asked about pre-image 0 it shows up as refRange,
  // and asked about pre-image 1, in the next test, as range: range belongs to the pre-image asked
  // about, refRange to what it is refined against.
  EXPECT_EQ(ref->refRange[0], 0.25);
  EXPECT_EQ(ref->dir, -1);
  EXPECT_EQ(JkCutRefWord(ref, JK_CUTREF_OWNED), 0);
  Free(&ref);
}

TEST(CutCrv, AgainstTheCutEdgesCurve) {
  Isect x;
  // This type turns the reference from the other pre-image to the cut edge's own curve: kind
  // becomes 1, crv2 stays null and the force word is set.
  x.edge()->isect_type = 1;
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
  // A sub value of 1 leaves nothing to refine against, which is not an error: the status is 0, so
  // a caller has to test the pointer as well.
  x.pre(0)->geom.sub = 1;
  EXPECT_EQ(CutPreEdgeGetCrv(x.t.get(), &x.tab, 0, &ref), 0);
  EXPECT_EQ(ref, nullptr);
  // The other pre-image a (u, v) point: no description either, and its
  // output is not left as it was.
  ref = reinterpret_cast<JsRefineGeom*>(&junk);
  // The curve is released while the geometry is still typed as one, before the type changes to a
  // point.
  JkCrvPurge(&x.pre(0)->geom.crv);
  x.pre(0)->geom.type = JK_ISECT_GEOM_UVPNT;
  EXPECT_EQ(CutPreEdgeGetCrv(x.t.get(), &x.tab, 1, &ref), 0);
  EXPECT_EQ(ref, nullptr);
}

TEST(CutCrv, FailedFetchesLeaveNothing) {
  Isect x;
  JsRefineGeom* ref = nullptr;
  EXPECT_EQ(CutPreEdgeGetCrv(x.t.get(), &x.tab, 5, &ref), 1);
  EXPECT_EQ(ref, nullptr);
  // An empty list takes the place of the old one, so the cut edge exists but names no pre-images.
  JkListDel(&x.edge()->list_preimg);
  ASSERT_EQ(JkListMk(2, 4, 2, 2, 0, &x.edge()->list_preimg), 0);
  EXPECT_EQ(CutPreEdgeGetCrv(x.t.get(), &x.tab, 0, &ref), 1);
  EXPECT_EQ(ref, nullptr);
  // With pre-image 1 listed again the lookup gets further and fails on face 9, which the shell
  // lacks. Only a nonzero status is expected here, not a particular one.
  x.pre(1)->face = {x.sq.shell, 9};
  AppendInt(x.edge()->list_preimg, 1);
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
  // The owned word is 1 here but 0 on a description taken straight from CutPreEdgeGetCrv.
  EXPECT_EQ(JkCutRefWord(ent.ref, JK_CUTREF_OWNED), 1);
  // The entity only borrows the surface. Clearing the field keeps the purge away from it, since
  // the second call uses it again and JkSrfFree releases it at the end.
  ent.srf = nullptr;
  JkGeomEntPurge(&ent);
  x.pre(0)->geom.sub = 1;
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
  // Pre-image 0 exists but now names a cut edge that does not, so the throw comes from the
  // refinement code and not from the list wrapper.
  x.pre(0)->cut_edge_indx = 4;
  try {
    CutPreEdgeRefinedGeom(x.t.get(), w, 0, nullptr);
    ADD_FAILURE() << "no exception";
  } catch (const JK::JkException& e) {
    EXPECT_EQ(e.file(), "src/isect_tab/CutCrvMkRefine");
    EXPECT_EQ(e.line(), 165);
  }
}

TEST(CutCrv, UvIsectInit) {
  // Every field starts away from its reset value, so the checks tell fields that are reset from t,
  // s and pnt, which must keep what the caller stored.
  JsCutUvIsect rec{};
  rec.t = 0.5;
  rec.s = 0.25;
  rec.pnt = {3.5, 3.5, 3.5};
  rec.preimg_indx = 4;
  rec.xref = {7, 8};
  rec.overlap = rec.no_proj = rec.located = rec.single = 9;
  rec.src_isect = 6;
  CutUvIsectInit(&rec);
  EXPECT_EQ(rec.t, 0.5);
  EXPECT_EQ(rec.s, 0.25);
  EXPECT_EQ(rec.pnt.z, 3.5);
  EXPECT_EQ(rec.preimg_indx, -1);
  EXPECT_EQ(rec.xref, (JsXRef2{-1, -1}));
  EXPECT_EQ(rec.overlap, 0);
  EXPECT_EQ(rec.no_proj, 0);
  EXPECT_EQ(rec.located, 0);
  EXPECT_EQ(rec.single, 0);
  EXPECT_EQ(rec.src_isect, -1);
}

TEST(CutCrv, PreEdgeMate) {
  Table t;
  TwoSquares sq = MakeTwoSquares(t.get());
  JsXRef2 m{};
  // Pre-edge 1 of the first loop and pre-edge 3 of the second use the same edge, so each must
  // answer with the other.
  EXPECT_EQ(JkPEdgGetMate(t.get(), sq.loop[0], 1, &m), 0);
  EXPECT_EQ(m, (JsXRef2{sq.loop[1], 3}));
  EXPECT_EQ(JkPEdgGetMate(t.get(), sq.loop[1], 3, &m), 0);
  EXPECT_EQ(m, (JsXRef2{sq.loop[0], 1}));
  // A free edge has no mate.
  m = {7, 7};
  EXPECT_EQ(JkPEdgGetMate(t.get(), sq.loop[0], 0, &m), JK_PEDG_NO_MATE);
  EXPECT_EQ(m, (JsXRef2{-1, -1}));
  // A null output is accepted when there is no mate to write.
  EXPECT_EQ(JkPEdgGetMate(t.get(), sq.loop[0], 0, nullptr), JK_PEDG_NO_MATE);
  // A mate to write needs an output.
  EXPECT_EQ(JkPEdgGetMate(t.get(), sq.loop[0], 1, nullptr), 1);
  EXPECT_EQ(JkPEdgGetMate(t.get(), sq.loop[0], 9, &m), 1);
  EXPECT_EQ(JkPEdgGetMate(t.get(), 99, 0, &m), 1);
  JsEdge* shared = At<JsEdge>(t->tbl_edge, At<JsPreEdge>(At<JsLoop>(t->tbl_loop, sq.loop[0])->list_uvcv, 1)->edg_indx);
  // Three uses: none is the mate.
  AppendRef(shared->list_img, {sq.loop[0], 1});
  m = {7, 7};
  EXPECT_EQ(JkPEdgGetMate(t.get(), sq.loop[0], 1, &m), JK_PEDG_NO_MATE);
  EXPECT_EQ(m, (JsXRef2{-1, -1}));
  // Two uses that are both the pre-edge itself: the mate is left alone.
  const JsXRef2 self{sq.loop[0], 1};
  // Removing two of the three uses and then writing index 1 brings the list back to two entries.
  ASSERT_EQ(JkListDelElem(shared->list_img, 1, 2), 0);
  ASSERT_EQ(JkListSet(shared->list_img, 1, &self), 0);
  m = {7, 7};
  // Status 0 does not prove that a mate was written: the count of two passes, but no use differs
  // from the pre-edge asked about, so m keeps its 7s.
  EXPECT_EQ(JkPEdgGetMate(t.get(), sq.loop[0], 1, &m), 0);
  EXPECT_EQ(m, (JsXRef2{7, 7}));
}

}  // namespace
