// Application data of a table's records: emptying the slots of one kind,
// the tags that do nothing, and the release of every listed tag's blocks
// with the geometry and tolerance records inside them, without leaks.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomParTol.h"
#include "table/TtAppData.h"
#include "table/TtBuild.h"

using namespace tttest;

namespace {

// Its address serves as a non-null pointer from outside the heap, for slots whose pointer is to be
// dropped or kept but not released.
int gDummy = 0;
void* const kForeign = &gDummy;  // a pointer no release may free

// Blocks come from JkMemAlloc because the code under test releases them as its own. Zero filling
// makes each pointer a test does not set null, which the release has to accept. EXPECT is used
// since a gtest ASSERT cannot stand in a function that returns a value.
template <class T>
T* Zeroed(size_t n = 1) {
  T* p = nullptr;
  EXPECT_EQ(JkMemAlloc(n * sizeof(T), &p), 0);
  std::memset(static_cast<void*>(p), 0, n * sizeof(T));
  return p;
}

// Each call makes a new surface, so a block that takes one can own it outright. Sharing one
// between two blocks would release it twice.
JsNurbSurf* Srf() { return MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1); }
JsNurbCurv* Crv() { return MakeLine3({0, 0, 0}, {1, 0, 0}); }
// A tolerance record of the surface holding arrays of its own (mode 2).
JsTol2* Tol(JsNurbSurf* srf) {
  // Two layers need releasing: the arrays JkTol2Mk makes inside the record, and the record's own
  // block.
  JsTol2* t = Zeroed<JsTol2>();
  EXPECT_EQ(JkTol2Mk(1e-6, srf, nullptr, nullptr, 2, t), 0);
  return t;
}

class AppData : public TableTest {
 protected:
  // The cube gives 58 record heads: 1 shape, 1 shell, 6 faces, 6 loops, 24 pre-edges, 12 edges and
  // 8 vertices. The counts in the tests rest on this.
  void SetUp() override { c = MakeCube(t.get()); }
  JsShell* Shl(int i) { return At<JsShell>(t->tbl_shell, i); }
  // Faces have no table of their own. They live in their shell's list, so this reaches the cube's
  // faces and not those of shells a test adds.
  JsFace* Fc(int i) { return At<JsFace>(Shl(c.shell)->list_face, c.face[i]); }
  JsLoop* Lp(int i) { return At<JsLoop>(t->tbl_loop, i); }
  JsVertex* V(int i) { return At<JsVertex>(t->tbl_vrtx, i); }
  // Every record head of the table, faces and pre-edges included.
  void EachHead(const std::function<void(JsTtEntBase*)>& fn) {
    // The walk goes by index and does not look at mod, so DELETED records are visited too. The
    // tests rely on that to mark and reset slots the functions under test pass over.
    for (int i = 0; i < JkTtCount(t->tbl_shape); ++i) fn(At<JsShape>(t->tbl_shape, i));
    for (int i = 0; i < JkTtCount(t->tbl_shell); ++i) {
      fn(Shl(i));
      for (int k = 0; k < JkTtCount(Shl(i)->list_face); ++k) fn(At<JsFace>(Shl(i)->list_face, k));
    }
    for (int i = 0; i < JkTtCount(t->tbl_loop); ++i) {
      fn(Lp(i));
      for (int k = 0; k < JkTtCount(Lp(i)->list_uvcv); ++k) fn(At<JsPreEdge>(Lp(i)->list_uvcv, k));
    }
    for (int i = 0; i < JkTtCount(t->tbl_edge); ++i) fn(At<JsEdge>(t->tbl_edge, i));
    for (int i = 0; i < JkTtCount(t->tbl_vrtx); ++i) fn(V(i));
  }
  Cube c;
};

TEST_F(AppData, TagsNoKindCarriesLeaveEverySlotAlone) {
  // Some of these tags are cleared when another one is asked for: 1 and 6 go with 5, 32 goes with
  // 31, and 35 and 36 go with 34. Asked for by themselves they change nothing.
  const int tags[] = {-3, 0, 1, 6, 15, 19, 20, 21, 22, 24, 25, 26, 27, 28, 29, 30, 32, 35, 36, 41, 100};
  for (int tag : tags) {
    SCOPED_TRACE(tag);
    EachHead([&](JsTtEntBase* r) { r->app = {tag, kForeign}; });
    EXPECT_EQ(JkTTAppDataDel(t.get(), tag), 0);
    int kept = 0, all = 0;
    // Tag and pointer must both survive. Comparing two totals gives one failure per tag instead of
    // one per record.
    EachHead([&](JsTtEntBase* r) {
      ++all;
      kept += r->app.kind == tag && r->app.data == kForeign;
    });
    EXPECT_EQ(kept, all);
  }
  // The foreign pointers are taken out again so that the table is not torn down with them in its
  // slots.
  EachHead([](JsTtEntBase* r) { r->app = {0, nullptr}; });
}

TEST_F(AppData, InitEmptiesTheLiveRecordsOfOneKindOnly) {
  struct Case {
    int kind;
    // A function, not a pointer, so that the record is looked up when its case runs, after the
    // fixture has built the cube.
    std::function<JsTtEntBase*()> rec;
  };
  const Case cases[] = {
      {JK_TT_SHAPE, [this] { return At<JsShape>(t->tbl_shape, c.shape); }},
      {JK_TT_SHELL, [this] { return Shl(c.shell); }},
      {JK_TT_FACE, [this] { return Fc(2); }},
      {JK_TT_LOOP, [this] { return Lp(c.loop[1]); }},
      {JK_TT_PEDGE, [this] { return At<JsPreEdge>(Lp(c.loop[1])->list_uvcv, 3); }},
      {JK_TT_EDGE, [this] { return At<JsEdge>(t->tbl_edge, 5); }},
      {JK_TT_VERTEX, [this] { return V(6); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    EachHead([](JsTtEntBase* r) { r->app = {12, kForeign}; });
    JsTtEntBase* r = k.rec();
    // Init empties a slot without releasing what it points to, unlike JkTTAppDataDel. That is why
    // kForeign can stand in slots that carry tag 12, whose data is otherwise a list.
    EXPECT_EQ(JkTTAppDataInit(t.get(), k.kind), 0);
    EXPECT_EQ(r->app.kind, 0);
    EXPECT_EQ(r->app.data, nullptr);
    int untouched = 0;
    EachHead([&](JsTtEntBase* h) { untouched += h->app.kind == 12; });
    // Only the records of the kind: one shape, one shell, six faces, six
    // loops, 24 pre-edges, 12 edges, 8 vertices in all.
    const int counts[] = {1, 1, -1, 6, 6, 24, 12, 8};
    // The counts are indexed by kind. For faces 58 - 6 = 52 heads keep tag 12. The -1 at index 2
    // is a filler, as no case has that kind.
    EXPECT_EQ(untouched, 58 - counts[k.kind]);
    // A DELETED record keeps its slot.
    r->app = {12, kForeign};
    // The slot is filled again before the record is marked, so a kept 12 proves that the second
    // call passed it over.
    r->mod = JK_TT_DELETED;
    EXPECT_EQ(JkTTAppDataInit(t.get(), k.kind), 0);
    EXPECT_EQ(r->app.kind, 12);
    r->mod = JK_TT_UN_MODIFIED;
  }
  // The third-list kind and unknown kinds do nothing.
  EachHead([](JsTtEntBase* r) { r->app = {12, kForeign}; });
  // An unknown kind is no error: the status is still 0.
  EXPECT_EQ(JkTTAppDataInit(t.get(), 2), 0);
  EXPECT_EQ(JkTTAppDataInit(t.get(), 9), 0);
  int untouched = 0;
  EachHead([&](JsTtEntBase* h) { untouched += h->app.kind == 12; });
  EXPECT_EQ(untouched, 58);
  EachHead([](JsTtEntBase* r) { r->app = {0, nullptr}; });
}

TEST_F(AppData, PlainBlocksListsAndClearsByTag) {
  // The block kinds say what must happen to the pointer: kMem is one heap block, kList a list
  // object with its own release, and kForeignPtr must not be freed at all.
  enum Block { kNone, kMem, kList, kForeignPtr };
  // kCleared empties tag and pointer, kTagKept empties the pointer alone, and kUntouched leaves
  // both.
  enum After { kCleared, kTagKept, kUntouched };
  struct Case {
    int asked, carried;
    std::function<JsTtEntBase*()> rec;
    Block block;
    After after;
  };
  auto fc = [this] { return static_cast<JsTtEntBase*>(Fc(5)); };
  auto pe = [this] { return static_cast<JsTtEntBase*>(At<JsPreEdge>(Lp(c.loop[4])->list_uvcv, 1)); };
  auto lp = [this] { return static_cast<JsTtEntBase*>(Lp(c.loop[4])); };
  auto edg = [this] { return static_cast<JsTtEntBase*>(At<JsEdge>(t->tbl_edge, 7)); };
  auto vtx = [this] { return static_cast<JsTtEntBase*>(V(3)); };
  // The tag asked for and the tag carried differ where one request covers several. Asking for 34
  // frees the blocks of 34 and 35, drops the pointers of 36 and 0, and leaves 33. Asking for 12
  // does not reach 18, though both carry lists. Tag 8 loses its block and keeps its tag.
  const Case cases[] = {
      {4, 4, lp, kMem, kCleared},
      {8, 8, pe, kMem, kTagKept},
      {12, 12, pe, kList, kCleared},
      {18, 18, pe, kList, kCleared},
      {12, 18, pe, kForeignPtr, kUntouched},
      {13, 13, fc, kForeignPtr, kCleared},
      {16, 16, edg, kForeignPtr, kCleared},
      {17, 17, fc, kMem, kCleared},
      {31, 31, vtx, kMem, kCleared},
      {31, 32, vtx, kForeignPtr, kCleared},
      {34, 34, fc, kMem, kCleared},
      {34, 35, fc, kMem, kCleared},
      {34, 36, fc, kForeignPtr, kCleared},
      {34, 0, fc, kForeignPtr, kCleared},
      {34, 33, fc, kForeignPtr, kUntouched},
      {40, 40, vtx, kMem, kCleared},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.asked << " on " << k.carried);
    JsTtEntBase* r = k.rec();
    void* data = nullptr;
    if (k.block == kMem) data = Zeroed<double>(2);
    if (k.block == kForeignPtr) data = kForeign;
    if (k.block == kList) {
      JsListObj* list = nullptr;
      ASSERT_EQ(JkListMk(2, 4, 2, 2, 0, &list), 0);
      data = list;
    }
    r->app = {k.carried, data};
    // The checks below see the slot alone. A block dropped without being freed looks the same here
    // and shows as a leak.
    EXPECT_EQ(JkTTAppDataDel(t.get(), k.asked), 0);
    switch (k.after) {
      case kCleared:
        EXPECT_EQ(r->app.kind, 0);
        EXPECT_EQ(r->app.data, nullptr);
        break;
      case kTagKept:
        EXPECT_EQ(r->app.kind, k.carried);
        EXPECT_EQ(r->app.data, nullptr);
        break;
      case kUntouched:
        EXPECT_EQ(r->app.kind, k.carried);
        EXPECT_EQ(r->app.data, data);
        break;
    }
    // Needed after the kUntouched and kTagKept cases, which leave a tag or a foreign pointer
    // behind for the next case on the same record.
    r->app = {0, nullptr};
  }
}

TEST_F(AppData, FaceBlocksAreReleasedWithTheirSurfaceToleranceCurveAndList) {
  struct Case {
    int tag;
    // The maker is called once for each face that needs a block, so no two faces share one.
    void* (*make)();
  };
  const Case cases[] = {
      {3,
       [] {
         auto* b = Zeroed<JsAppSrfTol>();
         // The surface comes first because the tolerance record is computed from it.
         b->srf = Srf();
         b->tol2 = Tol(b->srf);
         return static_cast<void*>(b);
       }},
      {9,
       [] {
         auto* b = Zeroed<JsAppSrfTolCrv>();
         b->srf = Srf();
         b->tol2 = Tol(b->srf);
         b->crv = Crv();
         return static_cast<void*>(b);
       }},
      // The tolerance record is freed, not read through its word's address.
      {33,
       [] {
         auto* b = Zeroed<JsAppWrdSrfTol>();
         // The word is not owned by the block: freeing it along with the surface would hand a
         // non-heap address to the allocator.
         b->word = kForeign;
         b->srf = Srf();
         b->tol2 = Tol(b->srf);
         return static_cast<void*>(b);
       }},
      {39,
       [] {
         auto* b = Zeroed<JsAppLstSrfTol>();
         EXPECT_EQ(JkListMk(2, 4, 4, 4, 0, &b->list), 0);
         b->srf = Srf();
         b->tol2 = Tol(b->srf);
         return static_cast<void*>(b);
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.tag);
    // Four faces cover four situations: a live one with a block, a DELETED one with a block, a
    // live one with the tag but no data, and one carrying another tag.
    Fc(0)->app = {k.tag, k.make()};
    Fc(1)->app = {k.tag, k.make()};
    Fc(1)->mod = JK_TT_DELETED;
    Fc(2)->app = {k.tag, nullptr};
    Fc(3)->app = {17, kForeign};
    EXPECT_EQ(JkTTAppDataDel(t.get(), k.tag), 0);
    EXPECT_EQ(Fc(0)->app.kind, 0);
    EXPECT_EQ(Fc(0)->app.data, nullptr);
    EXPECT_EQ(Fc(2)->app.kind, 0);
    EXPECT_EQ(Fc(3)->app.kind, 17);
    EXPECT_EQ(Fc(3)->app.data, kForeign);
    // A DELETED face keeps its block until it is live again.
    EXPECT_EQ(Fc(1)->app.kind, k.tag);
    ASSERT_NE(Fc(1)->app.data, nullptr);
    // Once live again, the face is reached by a second call. This also releases the block, which
    // would otherwise leak.
    Fc(1)->mod = JK_TT_UN_MODIFIED;
    EXPECT_EQ(JkTTAppDataDel(t.get(), k.tag), 0);
    EXPECT_EQ(Fc(1)->app.data, nullptr);
    Fc(3)->app = {0, nullptr};
  }
}

TEST_F(AppData, VertexListsReleaseTheirCurvesAndOwnSurfaces) {
  // Tag 5: a list of four-curve records; tags 6 and 1 are only cleared.
  JsListObj* list = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(JsAppVtxCrvs), 2, 2, 0, &list), 0);
  for (int i = 0; i < 2; ++i) {
    JsAppVtxCrvs e{};
    // The second record leaves its last place null, so seven curves are made, and a record need
    // not be full.
    for (int k = 0; k < 4; ++k) e.crv[k] = k == 3 && i == 1 ? nullptr : Crv();
    ASSERT_EQ(JkListSet(list, i, &e), 0);
  }
  V(0)->app = {5, list};
  // A keyed list of records is read by its keys.
  JsListObj* keyed = nullptr;
  ASSERT_EQ(JkListMk(0, sizeof(JsAppVtxCrvs), 2, 2, 0, &keyed), 0);
  JsAppVtxCrvs one{{Crv(), nullptr, Crv(), nullptr}};
  // The single entry sits at key 7, so counting up from 0 would miss it. Its null at place 1 lies
  // between two curves, so the release may not stop at the first null.
  ASSERT_EQ(JkListSet(keyed, 7, &one), 0);
  V(3)->app = {5, keyed};
  V(1)->app = {6, kForeign};
  V(2)->app = {1, kForeign};
  // Tag 40 is a vertex tag as well, but no request in this test covers it. The slot guards against
  // clearing by record kind instead of by tag.
  V(4)->app = {40, kForeign};
  EXPECT_EQ(JkTTAppDataDel(t.get(), 5), 0);
  for (int v : {0, 1, 2, 3}) {
    EXPECT_EQ(V(v)->app.kind, 0);
    EXPECT_EQ(V(v)->app.data, nullptr);
  }
  EXPECT_EQ(V(4)->app.kind, 40);

  // Tag 10: the surface goes only with a negative ownership word; tag 11 is
  // cleared.
  JsNurbSurf* borrowed = Srf();
  ASSERT_EQ(JkListMk(2, sizeof(JsAppVtxSrfCrvs), 2, 2, 0, &list), 0);
  // The last member is the ownership word. With -1 the surface goes with the record; with 0 in the
  // next one it stays, although that record's curve is still released.
  JsAppVtxSrfCrvs own{Srf(), {Crv(), Crv(), Crv(), Crv()}, {0, 0, 0}, -1};
  JsAppVtxSrfCrvs lent{borrowed, {nullptr, Crv(), nullptr, nullptr}, {0, 0, 0}, 0};
  ASSERT_EQ(JkListSet(list, 0, &own), 0);
  ASSERT_EQ(JkListSet(list, 1, &lent), 0);
  V(5)->app = {10, list};
  V(6)->app = {11, kForeign};
  EXPECT_EQ(JkTTAppDataDel(t.get(), 10), 0);
  EXPECT_EQ(V(5)->app.kind, 0);
  EXPECT_EQ(V(5)->app.data, nullptr);
  EXPECT_EQ(V(6)->app.kind, 0);
  EXPECT_EQ(V(6)->app.data, nullptr);
  EXPECT_EQ(V(4)->app.kind, 40);
  // If the release had taken this surface too, it would be freed a second time here.
  JkSrfFree(&borrowed);  // still the caller's
  V(4)->app = {0, nullptr};

  // A list of another element size is not read; it is deleted all the same.
  ASSERT_EQ(JkListMk(2, 4, 2, 2, 0, &list), 0);
  const int x = 3;
  ASSERT_EQ(JkListSet(list, 0, &x), 0);
  V(7)->app = {5, list};
  EXPECT_EQ(JkTTAppDataDel(t.get(), 5), 0);
  EXPECT_EQ(V(7)->app.kind, 0);
  EXPECT_EQ(V(7)->app.data, nullptr);
}

TEST_F(AppData, ALoopBlendBlockIsReleasedWhole) {
  auto* b = Zeroed<JsAppLpBlend>();
  // One of the five places stays null, with a filled one after it, so the release has to go
  // through all five.
  for (int i = 0; i < 5; ++i) b->blk[i] = i == 3 ? nullptr : static_cast<void*>(Zeroed<double>(2));
  b->nSect = 2;
  b->sects = Zeroed<JsAppBlendSect>(2);
  // Section 0: last 0, so exactly one support record, a curve on a surface
  // with a refinement, and an empty half.
  JsAppBlendSect& s0 = b->sects[0];
  // The field holds the index of the last support record, not their number: 0 means one record and
  // the 1 in the next section means two. Taking it for a count would leak the final record.
  s0.last = 0;
  s0.supp = Zeroed<JsAppBlendSupp>(1);
  JsGeomEnt& h = s0.supp[0].half[0];
  h.kind = JK_ENT_UVCURVE;
  h.crv = MakeLine2({0, 0}, {1, 0});
  h.srf = Srf();
  h.ref = Zeroed<JsRefineGeom>();
  // The kind of a refinement decides how its geometry is released: 1 goes with a curve here, and 0
  // goes with a surface in the next section.
  h.ref->kind = 1;
  h.ref->geom = Crv();
  s0.supp[0].half[1].kind = JK_ENT_END;
  s0.crv = Crv();
  s0.blk0 = Zeroed<int32_t>(4);
  s0.edge = Zeroed<int32_t>(1);
  // Section 1: two support records of the other kinds.
  JsAppBlendSect& s1 = b->sects[1];
  s1.last = 1;
  s1.supp = Zeroed<JsAppBlendSupp>(2);
  s1.supp[0].half[0].kind = JK_ENT_CURVE;
  s1.supp[0].half[0].crv = Crv();
  s1.supp[0].half[1].kind = JK_ENT_SURF;
  s1.supp[0].half[1].srf = Srf();
  // The kind of a half says which of its members are filled: a curve, a surface, both, or a plain
  // block as here.
  s1.supp[1].half[0].kind = JK_ENT_BLOCK;
  s1.supp[1].half[0].blk = Zeroed<double>(3);
  s1.supp[1].half[1].kind = JK_ENT_CURVE10;
  s1.supp[1].half[1].crv = Crv();
  s1.supp[1].half[1].ref = Zeroed<JsRefineGeom>();
  s1.supp[1].half[1].ref->kind = 0;
  s1.supp[1].half[1].ref->geom = Srf();
  s1.supp[1].half[1].ref->crv2 = MakeLine2({0, 0}, {0, 1});
  // This section sets blk2 and leaves crv and blk0 null, the reverse of section 0, so each of the
  // three is met both filled and empty.
  s1.edge = Zeroed<int32_t>(1);
  s1.blk2 = Zeroed<int32_t>(2);
  b->nSrf = 2;
  b->srfs = Zeroed<JsNurbSurf*>(2);
  // The second surface stays null although nSrf is 2. The curve arrays below have their gaps at
  // opposite ends, one at the back and one at the front, so a null entry may not end the walk.
  b->srfs[0] = Srf();
  b->crvs[0] = Zeroed<JsNurbCurv*>(2);
  b->crvs[0][0] = Crv();
  b->crvs[1] = Zeroed<JsNurbCurv*>(2);
  b->crvs[1][1] = Crv();
  Lp(c.loop[2])->app = {7, b};
  // Tag 4 is a loop tag too, with a block of its own when asked for. Here it must come through a
  // request for 7 unchanged.
  Lp(c.loop[3])->app = {4, kForeign};
  EXPECT_EQ(JkTTAppDataDel(t.get(), 7), 0);
  EXPECT_EQ(Lp(c.loop[2])->app.kind, 0);
  EXPECT_EQ(Lp(c.loop[2])->app.data, nullptr);
  EXPECT_EQ(Lp(c.loop[3])->app.kind, 4);
  Lp(c.loop[3])->app = {0, nullptr};
}

TEST_F(AppData, ShellTagsFourteenThirtySevenAndThirtyEightAreReleasedTogether) {
  int s[3] = {c.shell, -1, -1};
  // The new shells have no faces from the cube; they are there to carry one tag each, since a
  // record has a single slot.
  ASSERT_EQ(JkShlMk(t.get(), 3, 1, c.shape, &s[1]), 0);
  ASSERT_EQ(JkShlMk(t.get(), 3, 1, c.shape, &s[2]), 0);
  int dead = -1;
  ASSERT_EQ(JkShlMk(t.get(), 3, 1, c.shape, &dead), 0);
  Shl(dead)->mod = JK_TT_DELETED;
  // Any of the three requests gives the same result. The list is made anew each round because the
  // round before released it.
  for (int asked : {14, 37, 38}) {
    SCOPED_TRACE(asked);
    JsListObj* list = nullptr;
    ASSERT_EQ(JkListMk(2, 4, 2, 2, 0, &list), 0);
    Shl(s[0])->app = {14, list};
    Shl(s[1])->app = {37, kForeign};
    Shl(s[2])->app = {38, kForeign};
    // It carries one of the three tags but is DELETED, so it keeps it in each round.
    Shl(dead)->app = {37, kForeign};
    EXPECT_EQ(JkTTAppDataDel(t.get(), asked), 0);
    EXPECT_EQ(Shl(s[0])->app.kind, 0);
    EXPECT_EQ(Shl(s[0])->app.data, nullptr);
    // 37 and 38 lose the tag and keep the pointer.
    for (int k : {1, 2}) {
      EXPECT_EQ(Shl(s[k])->app.kind, 0);
      EXPECT_EQ(Shl(s[k])->app.data, kForeign);
    }
    EXPECT_EQ(Shl(dead)->app.kind, 37);
  }
  // The pointers of 37 and 38 are still in place, so the slots are emptied by hand.
  for (int k : {0, 1, 2}) Shl(s[k])->app = {0, nullptr};
  Shl(dead)->app = {0, nullptr};
}

TEST_F(AppData, TagTwoSkipsDeletedShellsAndTagTwentyThreeClearsDeletedVertices) {
  int dead = -1;
  ASSERT_EQ(JkShlMk(t.get(), 3, 1, c.shape, &dead), 0);
  Shl(dead)->mod = JK_TT_DELETED;
  Shl(c.shell)->app = {2, Zeroed<double>(2)};
  // The address is remembered to show that the DELETED shell's block is the same one afterwards.
  // The request left it alone, so the test frees it itself below.
  void* kept = Zeroed<double>(2);
  Shl(dead)->app = {2, kept};
  EXPECT_EQ(JkTTAppDataDel(t.get(), 2), 0);
  EXPECT_EQ(Shl(c.shell)->app.kind, 0);
  EXPECT_EQ(Shl(c.shell)->app.data, nullptr);
  EXPECT_EQ(Shl(dead)->app.kind, 2);
  EXPECT_EQ(Shl(dead)->app.data, kept);
  JkMemFree(&Shl(dead)->app.data);
  Shl(dead)->app.kind = 0;
  V(1)->mod = JK_TT_DELETED;
  // Neither vertex carries 23: the request clears 99 and 5 alike. It also drops the pointer
  // without reading it; under a request for 5 the same slot would be treated as a list.
  V(1)->app = {99, kForeign};
  V(2)->app = {5, kForeign};
  EXPECT_EQ(JkTTAppDataDel(t.get(), 23), 0);
  for (int v : {1, 2}) {
    EXPECT_EQ(V(v)->app.kind, 0);
    EXPECT_EQ(V(v)->app.data, nullptr);
  }
}

TEST_F(AppData, AFaceListThatCannotBeReadIsSkippedAndItsStatusAnswered) {
  int bad = -1;
  ASSERT_EQ(JkShlMk(t.get(), 3, 1, c.shape, &bad), 0);
  JsListObj* ints = nullptr;
  ASSERT_EQ(JkListMk(2, 4, 2, 2, 0, &ints), 0);
  const int x = 1;
  // The list needs an entry, as an empty one would give the face walk nothing to fail on.
  ASSERT_EQ(JkListSet(ints, 0, &x), 0);
  // The added shell now has a list of 4-byte integers where faces are expected, and ints holds its
  // real face list until the second swap.
  std::swap(Shl(bad)->list_face, ints);
  Fc(4)->app = {17, Zeroed<double>(1)};
  // The status 1 reports the unreadable list, yet the cube's own shell is still served: its face
  // loses tag and block.
  EXPECT_EQ(JkTTAppDataDel(t.get(), 17), 1);
  EXPECT_EQ(Fc(4)->app.kind, 0);
  EXPECT_EQ(Fc(4)->app.data, nullptr);
  EXPECT_EQ(JkTTAppDataInit(t.get(), JK_TT_FACE), 1);
  // Swapping back before the deletion returns the face list to the shell that owns it, so
  // JkListDel gets the integer list.
  std::swap(Shl(bad)->list_face, ints);
  JkListDel(&ints);
}

}  // namespace
