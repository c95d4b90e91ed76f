// Copies and releases honour the ownership flags: JkCrvCpy, JkSrfCpy,
// JkSrfCpyNoLoops, JkUnlckNrbKntCP, JkCrvFree, JkCrvPurge, JkSrfFree,
// JkSrfPurge, JkGeomEntPurge, JkRefineGeomPurge, JkGenIsectPurge,
// FreeGenIsecTbl, JkCompoundCrvPurge, CcdProfPurge.
#include <gtest/gtest.h>

#include <cstring>

#include "GeomTestUtil.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"

using namespace geomtest;

// Builds curves, surfaces and the records that hold them, releases them and compares the number of
// live blocks with the number before. The ownership flags decide what a release may touch:
// borrowed arrays stay, a single block is freed once and split arrays are freed apart. The Free
// calls on a curve or surface also release its record, while JkCrvPurge and JkSrfPurge empty a
// record that stays with the caller. Take the live count before the first allocation, or the final
// comparison means nothing.
TEST(GeomCopy, CopiesAreDeepAndOwnTheirArrays) {
  long live = JkMemTestLiveBlocks();
  OwnedCrv src = Cubic3();
  JsNurbCurv* c = JkCrvCpy(&src.c);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->flags, 0);
  EXPECT_NE(c->cps, src.c.cps);
  EXPECT_EQ(c->cps, c->kv.knots + c->kv.nknots);  // one block, knots first
  // Writes to the copy, to show that the source's control point stays 0.
  c->cps[0] = 99.0;
  EXPECT_EQ(src.cps[0], 0.0);
  JkCrvFree(&c);
  EXPECT_EQ(c, nullptr);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

TEST(GeomCopy, BorrowedArraysAreNeverFreed) {
  long live = JkMemTestLiveBlocks();
  OwnedCrv src = Cubic3();  // flags: borrowed
  JsNurbCurv* rec = nullptr;
  // The record is on the heap but its pointers lead into src, so freeing the arrays here would hit
  // memory that src still uses.
  ASSERT_EQ(JkMemAlloc(sizeof(JsNurbCurv), &rec), 0);
  *rec = src.c;
  JkCrvFree(rec);  // frees the record only
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  EXPECT_EQ(src.cps[3], 1.0);  // still readable (the sanitizer would catch a free)
  // Unlocking gives the record arrays of its own; then free releases them.
  ASSERT_EQ(JkMemAlloc(sizeof(JsNurbCurv), &rec), 0);
  *rec = src.c;
  ASSERT_EQ(JkUnlckNrbKntCP(1, rec), 0);
  // Flags of 0 mean that the record owns its arrays, so the JkCrvFree below has the arrays to
  // release as well as the record.
  EXPECT_EQ(rec->flags, 0);
  EXPECT_NE(rec->cps, src.c.cps);
  JkCrvFree(rec);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  // Split arrays (bit 1): two blocks, both freed.
  JsNurbCurv split = src.c;
  // In a plain copy the control points lie in the knots' block and must not be freed by
  // themselves. The flag tells the release that there are two blocks here.
  split.flags = JK_NRB_SPLIT;
  ASSERT_EQ(JkMemDup(sizeof(double) * src.knots.size(), src.knots.data(), &split.kv.knots), 0);
  ASSERT_EQ(JkMemDup(sizeof(double) * src.cps.size(), src.cps.data(), &split.cps), 0);
  JkCrvPurge(&split);
  EXPECT_EQ(split.cps, nullptr);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

TEST(GeomCopy, SurfaceCopiesCarryOrDropTheTrimBoundary) {
  long live = JkMemTestLiveBlocks();
  JsNurbSurf* s = Cylinder(1.0, 2.0);
  ASSERT_EQ(JkMemAlloc(sizeof(JsTrmBndNode), &s->trim), 0);
  s->ntrim = 1;
  s->trim[0] = JsTrmBndNode{1, -1, -1, nullptr};
  ASSERT_EQ(JkMemAlloc(sizeof(JsNurbCurv), &s->trim[0].crvs), 0);
  double a[2] = {0, 0}, b[2] = {1, 1};
  JsNurbCurv* uv = nullptr;
  ASSERT_EQ(JkNrbMkCrv(1, 2, a, b, 0.0, &uv), 0);
  // The trim node holds curve records by value, so the record is copied and its arrays now belong
  // to the node. Just the empty shell is freed next; JkCrvFree would take the arrays along.
  s->trim[0].crvs[0] = *uv;
  JkMemFree(&uv);
  JsNurbSurf* full = JkSrfCpy(s);
  JsNurbSurf* bare = JkSrfCpyNoLoops(s);
  ASSERT_NE(full, nullptr);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(full->ntrim, 1);
  // The full copy has trim curves of its own, so copy and source can be freed in either order.
  EXPECT_NE(full->trim[0].crvs, s->trim[0].crvs);
  EXPECT_EQ(bare->ntrim, 0);
  EXPECT_EQ(bare->trim, nullptr);
  JkSrfFree(&full);
  JkSrfFree(&bare);
  JkSrfFree(&s);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

TEST(GeomCopy, EntitiesAreReleasedByKind) {
  long live = JkMemTestLiveBlocks();
  struct Case {
    int kind;
    bool curve, surface;
  };
  for (Case k : {Case{1, true, false}, Case{10, true, false}, Case{2, false, true}, Case{3, true, true}}) {
    JsGeomEnt e{};
    e.kind = k.kind;
    if (k.curve) e.crv = Circle3(1.0);
    if (k.surface) e.srf = Cylinder(1.0, 1.0);
    ASSERT_EQ(JkMemAlloc(sizeof(JsRefineGeom), &e.ref), 0);
    // The purge looks at the pointers in the record, so the unused ones must be null.
    std::memset(static_cast<void*>(e.ref), 0, sizeof(JsRefineGeom));
    e.ref->kind = 1;
    e.ref->geom = Circle3(2.0);
    ASSERT_EQ(JkGeomEntPurge(&e), 0);
    // The entity itself is a local variable and stays; its kind is set to the end marker, so it no
    // longer claims any geometry.
    EXPECT_EQ(e.kind, JK_ENT_END);
    EXPECT_EQ(e.ref, nullptr);
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << k.kind;
  }
  // Kind 1 with a surface: the surface stays the caller's.
  JsNurbSurf* keep = Cylinder(1.0, 1.0);
  JsGeomEnt e{};
  e.kind = 1;
  e.crv = Circle3(1.0);
  e.srf = keep;
  JkGeomEntPurge(&e);
  // Reads the surface after the purge to show that it is still there. For kind 1 the caller has to
  // free it.
  EXPECT_EQ(keep->stride, 4);
  JkSrfFree(keep);
  // Kind 15, a plain block.
  JsGeomEnt blk{};
  blk.kind = 15;
  ASSERT_EQ(JkMemAlloc(64, &blk.blk), 0);
  JkGeomEntPurge(&blk);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

TEST(GeomCopy, IntersectionRecordsCompoundCurvesAndProfilesAreReleased) {
  long live = JkMemTestLiveBlocks();
  JsGenIsect* tbl = nullptr;
  ASSERT_EQ(JkMemAlloc(sizeof(JsGenIsect) * 2, &tbl), 0);
  std::memset(static_cast<void*>(tbl), 0, sizeof(JsGenIsect) * 2);
  JsNurbCurv* c = Circle3(1.0);
  tbl[0].res.type = JK_IGEOM_CURVE;
  tbl[0].res.crv = *c;
  // The table entry has taken over the curve's arrays, so only the outer record goes.
  JkMemFree(&c);
  tbl[1].res.type = JK_IGEOM_POINT;
  tbl[1].res.pnt = JsPoint{1, 2, 3};
  // Releases the table along with the contents of its records; the test does not free tbl again.
  ASSERT_EQ(FreeGenIsecTbl(2, tbl), 0);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);

  JsCcdProfile prf{};
  prf.ncrv = 1;
  ASSERT_EQ(JkMemAlloc(sizeof(JsCompoundCrv), &prf.crvs), 0);
  JsCompoundCrv& cc = prf.crvs[0];
  std::memset(static_cast<void*>(&cc), 0, sizeof(cc));
  ASSERT_EQ(JkMemAlloc(sizeof(JsGeomEnt) * 2, &cc.ents), 0);
  cc.ents[0] = JsGeomEnt{};
  cc.ents[0].kind = JK_ENT_UVCURVE;
  double a[2] = {0, 0}, b[2] = {1, 0};
  JkNrbMkCrv(1, 2, a, b, 0.0, &cc.ents[0].crv);
  cc.ents[0].srf = Cylinder(1.0, 1.0);
  cc.ents[1] = JsGeomEnt{};
  // The entity list closes with an end marker, so one segment needs two entries. The array comes
  // uninitialised, and without the marker a walk over it would run past its end.
  cc.ents[1].kind = JK_ENT_END;
  cc.crv3d = Circle3(1.0);
  cc.nseg = 1;
  ASSERT_EQ(JkMemAlloc(sizeof(int32_t), &cc.idx), 0);
  cc.idx[0] = 7;
  // Works down from the profile to its compound curve, and from there to the segments, the 3D
  // curve and the index array.
  ASSERT_EQ(CcdProfPurge(&prf), 0);
  EXPECT_EQ(prf.crvs, nullptr);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

TEST(GeomCopy, AFailedAllocationGivesNullAndLeaksNothing) {
  OwnedCrv src = Cubic3();
  long live = JkMemTestLiveBlocks();
  // A copy takes two blocks, the record and the one for knots and control points. When the second
  // fails, the first must be given back.
  for (long n = 1; n <= 2; ++n) {
    JkMemTestFailAt(n);
    JsNurbCurv* c = JkCrvCpy(&src.c);
    JkMemTestFailAt(0);
    EXPECT_EQ(c, nullptr) << n;
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << n;
  }
}

TEST(GeomCopy, JkSrfPurgeJkRefineGeomPurgeAndJkCompoundCrvPurgeReleaseContents) {
  long live = JkMemTestLiveBlocks();
  // A surface record of the caller's: its arrays go, the record is cleared.
  JsNurbSurf* heap = Cylinder(1.0, 2.0);
  JsNurbSurf rec = *heap;
  // Frees the heap record alone; rec now holds the pointers to the arrays, and JkSrfPurge releases
  // them.
  JkMemFree(&heap);
  ASSERT_EQ(JkSrfPurge(&rec), 0);
  EXPECT_EQ(rec.cps, nullptr);
  EXPECT_EQ(rec.uk.knots, nullptr);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);

  // A refinement of kind 2 (3D curve, uv curve, surface): the record form
  // keeps the record, the entity form frees it and clears the pointer.
  auto refinement = [] {
    JsRefineGeom* r = nullptr;
    EXPECT_EQ(JkMemAlloc(sizeof(JsRefineGeom), &r), 0);
    std::memset(static_cast<void*>(r), 0, sizeof(JsRefineGeom));
    r->kind = 2;
    r->geom = Circle3(1.0);
    double a[2] = {0, 0}, b[2] = {1, 0};
    JkNrbMkCrv(1, 2, a, b, 0.0, &r->crv2);
    r->srf = Cylinder(1.0, 1.0);
    return r;
  };
  JsRefineGeom* r = refinement();
  ASSERT_EQ(JkRefineGeomPurge(r), 0);
  EXPECT_EQ(r->geom, nullptr);
  EXPECT_EQ(r->crv2, nullptr);
  EXPECT_EQ(r->srf, nullptr);
  // The record form has emptied the refinement but not freed it, so that is left to the caller.
  JkMemFree(&r);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  JsGeomEnt e{};
  e.kind = JK_ENT_CURVE;
  e.ref = refinement();
  ASSERT_EQ(JkRefineGeomPurge(&e), 0);
  EXPECT_EQ(e.ref, nullptr);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);

  // A compound curve: segments with their geometry, the 3D curve and the
  // index array; the record is zeroed.
  JsCompoundCrv cc{};
  // Two segments and the end marker.
  ASSERT_EQ(JkMemAlloc(sizeof(JsGeomEnt) * 3, &cc.ents), 0);
  for (int i = 0; i < 2; ++i) {
    cc.ents[i] = JsGeomEnt{};
    cc.ents[i].kind = JK_ENT_CURVE;
    cc.ents[i].crv = Circle3(1.0 + i);
  }
  cc.ents[2] = JsGeomEnt{};
  cc.ents[2].kind = JK_ENT_END;
  cc.crv3d = Circle3(3.0);
  cc.nseg = 2;
  ASSERT_EQ(JkMemAlloc(sizeof(int32_t) * 2, &cc.idx), 0);
  ASSERT_EQ(JkCompoundCrvPurge(&cc), 0);
  EXPECT_EQ(cc.ents, nullptr);
  EXPECT_EQ(cc.crv3d, nullptr);
  EXPECT_EQ(cc.nseg, 0);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}
