// Geometry access: curve and surface copies of edges, pre-edges and faces,
// the surface flavours, trimming boundaries, geometry loading and the loop
// walk.
#include <gtest/gtest.h>

#include "TtBuild.h"
#include "common/DbCallbacks.h"
#include "table/TableHooks.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "geom/GeomTol.h"
#include "query/GeomLoad.h"
#include "table/LoopLim.h"
#include "table/PEdgDir.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"
#include "table/TtGeom.h"

using namespace tttest;

namespace {

// Holds a surface flavour for one scope. The member initialiser reads the old value before the
// constructor body sets the new one, and the destructor puts it back even when a failed ASSERT
// leaves the test early, so no flavour leaks into the next test.
struct Flavor {
  int saved = JkTopTabGetSrfGetFlavor();
  explicit Flavor(int f) { JkTopTabGetSrfSetFlavor(f); }
  ~Flavor() { JkTopTabGetSrfSetFlavor(saved); }
};

// Every test here is also a leak test. Members are built in order, so live is counted before t
// exists, and TearDown compares after the table is deleted: a curve or surface copy that a test
// does not free makes it fail.
class GeomAccess : public ::testing::Test {
 protected:
  void SetUp() override { JkTopoGlobal(0, 0); }
  void TearDown() override {
    JkTopTabDel(t.get());
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
  // Serves both face kinds, the plain and the trimmed surface, since each comes back as a
  // JsNurbSurf. The caller owns the result and must release it with JkSrfFree.
  JsNurbSurf* FaceSrf(int shell, int face, int kind) {
    const JsXRef2 ref{shell, face};
    void* out = nullptr;
    EXPECT_EQ(JkTopTabGetGeom(t.get(), kind, &ref, nullptr, &out), 0);
    return static_cast<JsNurbSurf*>(out);
  }
  const long live = JkMemTestLiveBlocks();
  Table t;
};

void ExpectRange(const JsNurbSurf* s, double u0, double u1, double v0, double v1) {
  ASSERT_NE(s, nullptr);
  EXPECT_DOUBLE_EQ(s->uk.t0, u0);
  EXPECT_DOUBLE_EQ(s->uk.t1, u1);
  EXPECT_DOUBLE_EQ(s->vk.t0, v0);
  EXPECT_DOUBLE_EQ(s->vk.t1, v1);
}

}  // namespace

TEST_F(GeomAccess, EdgeCurveCopyBorrowsTheArraysAndTakesTheEdgeInterval) {
  MakeCube(t.get());
  // The stored line runs over 0 to 1, so 0.25 to 0.75 lies strictly inside it and cannot be
  // mistaken for the curve's own range.
  JsEdge* e = At<JsEdge>(t->tbl_edge, 3);
  e->interval[0] = 0.25;
  e->interval[1] = 0.75;
  JsNurbCurv* crv = nullptr;
  ASSERT_EQ(JkEdgGetCrv(t.get(), 3, &crv), 0);
  const JsNurbCurv* stored = At<JsLocGeomDat>(t->list_geom, e->geom_idx)->geom_ent.crv;
  EXPECT_NE(crv, stored);
  // Equal pointers prove that the knots are shared. The narrowing therefore lives only in the
  // copy's t0 and t1, which is why the stored t1 must still be 1 below.
  EXPECT_EQ(crv->kv.knots, stored->kv.knots);
  EXPECT_EQ(crv->flags, JK_NRB_BORROWED);
  EXPECT_EQ(crv->kv.t0, 0.25);
  EXPECT_EQ(crv->kv.t1, 0.75);
  EXPECT_EQ(stored->kv.t1, 1.0);
  JkCrvFree(&crv);
  // The stored curve is intact after the copy is released.
  JsEvalCurv ev{};
  EXPECT_EQ(JkCrvEvalGeom(stored, 1.0, 0, 0, &ev), 0);
}

TEST_F(GeomAccess, UnitSquareLinesAreCurvesOfPreEdgesOnly) {
  Cube c = MakeCube(t.get());
  // The slot carries no entity: its kind alone names the line. The same slot is given first to an
  // edge, which refuses it, and then to a pre-edge, which accepts it, so the outcome depends on
  // the reader and not on the slot.
  int sq = AppendGeom(t.get(), JK_TTGEOM_SQ10TO11, nullptr, 1);
  At<JsEdge>(t->tbl_edge, 0)->geom_idx = sq;
  JsNurbCurv* crv = nullptr;
  EXPECT_EQ(JkEdgGetCrv(t.get(), 0, &crv), 1);
  EXPECT_EQ(crv, nullptr);
  JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, c.loop[0])->list_uvcv, 2);
  pe->uvcv = sq;
  pe->interval[0] = 0.0;
  pe->interval[1] = 0.5;
  ASSERT_EQ(JkPEdgGetCrv2d(t.get(), 2, c.loop[0], &crv), 0);
  EXPECT_EQ(crv->kv.knots, Jg2DCrv10to11.kv.knots);
  EXPECT_EQ(crv->kv.t1, 0.5);
  JsEvalCurv ev{};
  // The line climbs from (1, 0) to (1, 1). With the interval cut to 0 to 0.5, its upper end is the
  // midpoint (1, 0.5).
  ASSERT_EQ(JkCrvEvalGeom(crv, 0.5, 0, 0, &ev), 0);
  EXPECT_DOUBLE_EQ(ev.pnt.x, 1.0);
  EXPECT_DOUBLE_EQ(ev.pnt.y, 0.5);
  JkCrvFree(&crv);
}

TEST_F(GeomAccess, APreEdgeNamingAThreeDimensionalCurveIsRefused) {
  // A damaged pre-edge whose curve index names its edge's 3D curve: its
  // parameter curve is refused, and the loop's tight box, which merges the
  // loop's parameter curves into a box of two dimensions, fails with it.
  const Cube c = MakeCube(t.get());
  JsLoop* lp = At<JsLoop>(t->tbl_loop, c.loop[kTop]);
  JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, 0);
  pe->uvcv = At<JsEdge>(t->tbl_edge, pe->edg_indx)->geom_idx;
  // The alert counts below add up from this point: one for the refused curve, then a second for
  // the box call that meets the same pre-edge.
  JkErrTestClear();
  JsNurbCurv* crv = nullptr;
  EXPECT_EQ(JkPEdgGetCrv2d(t.get(), 0, c.loop[kTop], &crv), 1);
  EXPECT_EQ(crv, nullptr);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_GEOM), 1);
  double box[4] = {7, 7, 7, 7};
  EXPECT_EQ(JkLoopGtTiteBox(t.get(), c.loop[kTop], 0, box), 1);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_GEOM), 2);
}

TEST_F(GeomAccess, UnitSquareLinesPassTheStorageTest) {
  // Their knots and control points are separate constant arrays: the
  // templates and the copies handed out say so, and the check accepts them.
  int slot[4] = {};
  // The four line kinds are taken as consecutive values starting at JK_TTGEOM_SQ00TO10.
  for (int k = 0; k < 4; ++k) slot[k] = AppendGeom(t.get(), JK_TTGEOM_SQ00TO10 + k, nullptr, 1);
  // Hides the fixture's member of the same name on purpose of scope: it is counted after the slots
  // are appended, so blocks the table took for them do not enter the comparison at the end.
  const long live = JkMemTestLiveBlocks();
  for (int k = 0; k < 4; ++k) {
    const int kind = JK_TTGEOM_SQ00TO10 + k, sq = slot[k];
    JsNurbCurv* crv = nullptr;
    ASSERT_EQ(JkTTGeomTblCurveGet(t.get(), 1, sq, &crv), 0) << kind;
    EXPECT_EQ(crv->flags, JK_NRB_BORROWED | JK_NRB_SPLIT) << kind;
    const double tol = JgTolPoint, uvTol = 1e-9;
    // Starts at -1 so that the 0 expected below must have been written by the check itself.
    int code = -1, closure = 0;
    ASSERT_EQ(CrvChkValid(crv, &tol, &uvTol, &code, &closure), 0) << kind;
    EXPECT_EQ(code, 0) << kind;
    JkCrvFree(&crv);
  }
  EXPECT_EQ(JkMemTestLiveBlocks(), live);  // each copy was one block of its own
}

TEST_F(GeomAccess, BadKindsIndicesAndTypesAnswerOne) {
  Cube c = MakeCube(t.get());
  const JsXRef2 face{c.shell, c.face[0]};
  // Starts as a non-null address, so the null expected after the refused call shows that the
  // output was cleared and not merely left alone.
  void* out = reinterpret_cast<void*>(&c);
  EXPECT_EQ(JkTopTabGetGeom(t.get(), 4, &face, nullptr, &out), 1);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(JkTopTabGetGeom(t.get(), -1, &face, nullptr, &out), 1);
  // A cube has twelve edges, so 99 is past the end of the edge table.
  const JsXRef2 noEdge{-1, 99};
  EXPECT_EQ(JkTopTabGetGeom(t.get(), JK_TTG_EDGE_CRV, &noEdge, nullptr, &out), 1);
  // A geometry index past the list, and a surface where a curve is read.
  At<JsEdge>(t->tbl_edge, 1)->geom_idx = 99;
  JsNurbCurv* crv = nullptr;
  EXPECT_EQ(JkEdgGetCrv(t.get(), 1, &crv), 1);
  At<JsEdge>(t->tbl_edge, 1)->geom_idx = c.surf[0];
  EXPECT_EQ(JkEdgGetCrv(t.get(), 1, &crv), 1);
  EXPECT_EQ(crv, nullptr);
  JsNurbSurf* srf = nullptr;
  EXPECT_EQ(JkTTGeomTblSurfaceGet(t.get(), At<JsEdge>(t->tbl_edge, 2)->geom_idx, &srf), 1);
  EXPECT_EQ(JkTTGeomTblSurfaceGet(t.get(), -1, &srf), 1);
}

TEST_F(GeomAccess, ParentRecordIsFetchedOnceAndHandedBack) {
  Cube c = MakeCube(t.get());
  // Goes in null and comes back pointing at the record inside the table: the loop for a pre-edge,
  // the shell for a face. It is borrowed, so only the geometry in out is released.
  void* parent = nullptr;
  // The reference is written loop first, then pre-edge, the reverse of the argument order of
  // JkPEdgGetCrv2d.
  const JsXRef2 pe{c.loop[1], 0};
  void* out = nullptr;
  ASSERT_EQ(JkTopTabGetGeom(t.get(), JK_TTG_PEDGE_CRV, &pe, &parent, &out), 0);
  EXPECT_EQ(parent, At<JsLoop>(t->tbl_loop, c.loop[1]));
  JsNurbCurv* crv = static_cast<JsNurbCurv*>(out);
  JkCrvFree(&crv);
  void* shellRec = nullptr;
  const JsXRef2 face{c.shell, c.face[2]};
  ASSERT_EQ(JkTopTabGetGeom(t.get(), JK_TTG_FACE_SRF, &face, &shellRec, &out), 0);
  EXPECT_EQ(shellRec, At<JsShell>(t->tbl_shell, c.shell));
  JsNurbSurf* srf = static_cast<JsNurbSurf*>(out);
  JkSrfFree(&srf);
}

TEST_F(GeomAccess, FlavourZeroKeepsTheKnotRangeAndFaceDirSetsTheNormalWord) {
  HoledFace h = MakeHoledFace(t.get());
  JsNurbSurf* s = FaceSrf(h.shell, h.face, JK_TTG_FACE_SRF);
  ExpectRange(s, -1, 3, -1, 2);
  EXPECT_EQ(s->dir, 1);
  EXPECT_EQ(s->flags, JK_NRB_BORROWED);
  JkSrfFree(&s);
  At<JsFace>(At<JsShell>(t->tbl_shell, h.shell)->list_face, h.face)->face_dir = -1;
  s = FaceSrf(h.shell, h.face, JK_TTG_FACE_SRF);
  // The normal word is not a sign: a face direction of -1 gives 0 here, while the untouched face
  // gave 1 above.
  EXPECT_EQ(s->dir, 0);
  JkSrfFree(&s);
}

TEST_F(GeomAccess, FlavoursNarrowTheSurfaceToTheLoop) {
  HoledFace h = MakeHoledFace(t.get());
  struct Case {
    int flavor;
    double u0, u1, v0, v1;
    bool cut;
  };
  // The outer loop covers 0 to 2 in u and 0 to 1 in v. Flavours 3 and 6 widen that by a tenth of
  // each side: 0.2 in u gives -0.2 to 2.2, and 0.1 in v gives -0.1 to 1.1. Flavour 7 leaves the
  // full knot range.
  const Case cases[] = {
      {1, 0, 2, 0, 1, false}, {2, 0, 2, 0, 1, false},          {3, -0.2, 2.2, -0.1, 1.1, false}, {4, 0, 2, 0, 1, true},
      {5, 0, 2, 0, 1, true},  {6, -0.2, 2.2, -0.1, 1.1, true}, {7, -1, 3, -1, 2, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.flavor);
    Flavor f(k.flavor);
    JsNurbSurf* s = FaceSrf(h.shell, h.face, JK_TTG_FACE_SRF);
    ExpectRange(s, k.u0, k.u1, k.v0, k.v1);
    // Flavours 1 and 4 give the same range and differ only here: an uncut surface still borrows
    // the stored arrays and just has its bounds moved.
    EXPECT_EQ(s->flags == JK_NRB_BORROWED, !k.cut);
    JkSrfFree(&s);
  }
  // The widened box is clamped to the knot range.
  At<JsLoop>(t->tbl_loop, h.outer)->box[1] = 3.0;
  Flavor f(3);
  JsNurbSurf* s = FaceSrf(h.shell, h.face, JK_TTG_FACE_SRF);
  // The loop box now spans 0 to 3 in u, so a tenth is 0.3. The low end -0.3 is inside the knot
  // range, but the high end 3.3 is past the last knot and stops at 3.
  ExpectRange(s, -0.3, 3.0, -0.1, 1.1);
  JkSrfFree(&s);
  // Before feature version 1910 no flavour narrows.
  FtrVersion v(1909);
  // Flavour 3 and the enlarged loop box are still in force, so the full range can only come from
  // the version.
  s = FaceSrf(h.shell, h.face, JK_TTG_FACE_SRF);
  ExpectRange(s, -1, 3, -1, 2);
  JkSrfFree(&s);
}

TEST_F(GeomAccess, TrimmedSurfaceCarriesTheLoopTreeAndItsBox) {
  HoledFace h = MakeHoledFace(t.get());
  JsNurbSurf* s = FaceSrf(h.shell, h.face, JK_TTG_FACE_TRM);
  ExpectRange(s, 0, 2, 0, 1);
  ASSERT_EQ(s->ntrim, 2);
  EXPECT_EQ(s->trim[0].ncrv, 4);
  EXPECT_EQ(s->trim[0].next, -1);
  // Boundaries are linked by index into trim, with -1 for no link: the outer loop's inner names
  // entry 1, the hole.
  EXPECT_EQ(s->trim[0].inner, 1);
  EXPECT_EQ(s->trim[1].ncrv, 4);
  EXPECT_EQ(s->trim[1].inner, -1);
  // The hole's first curve runs from (0.5, 0.25) to (0.5, 0.75).
  JsEvalCurv ev{};
  ASSERT_EQ(JkCrvEvalGeom(&s->trim[1].crvs[0], 1.0, 0, 0, &ev), 0);
  EXPECT_DOUBLE_EQ(ev.pnt.x, 0.5);
  EXPECT_DOUBLE_EQ(ev.pnt.y, 0.75);
  JkSrfFree(&s);
  // A loop run against its curves gets them reversed.
  At<JsPreEdge>(At<JsLoop>(t->tbl_loop, h.hole)->list_uvcv, 0)->loop_dir = -1;
  s = FaceSrf(h.shell, h.face, JK_TTG_FACE_TRM);
  ASSERT_EQ(JkCrvEvalGeom(&s->trim[1].crvs[0], 1.0, 0, 0, &ev), 0);
  // Parameter 1 is now the old start (0.5, 0.25), where before the reversal it gave 0.75.
  EXPECT_DOUBLE_EQ(ev.pnt.y, 0.25);
  JkSrfFree(&s);
  // A face without a loop has no trimming boundary to give.
  At<JsFace>(At<JsShell>(t->tbl_shell, h.shell)->list_face, h.face)->lp_indx = -1;
  const JsXRef2 ref{h.shell, h.face};
  void* out = nullptr;
  EXPECT_EQ(JkTopTabGetGeom(t.get(), JK_TTG_FACE_TRM, &ref, nullptr, &out), 1);
  EXPECT_EQ(out, nullptr);
}

TEST_F(GeomAccess, DegenerateEdgeWithoutCurveGetsTheRepairLayersPointLine) {
  MakeCube(t.get());
  JsEdge* e = At<JsEdge>(t->tbl_edge, 5);
  e->type = JK_EDG_DEGEN;
  e->geom_idx = -1;
  const int start = e->vertices[0];
  // Copied by value, so the comparison below does not depend on the vertex record staying where it
  // is.
  const JsPoint p = At<JsVertex>(t->tbl_vrtx, start)->pnt;
  // A start vertex that cannot be read gives no curve.
  e->vertices[0] = -1;
  JsNurbCurv* crv = nullptr;
  EXPECT_EQ(JkEdgGetCrv(t.get(), 5, &crv), 1);
  EXPECT_EQ(crv, nullptr);
  At<JsEdge>(t->tbl_edge, 5)->vertices[0] = start;
  ASSERT_EQ(JkEdgGetCrv(t.get(), 5, &crv), 0);
  ASSERT_NE(crv, nullptr);
  EXPECT_EQ(crv->shape, JK_SHAPE_DEGEN);
  ASSERT_EQ(crv->ncp, 2);
  // Both control points are the start vertex, so the line has no length. The stride steps from one
  // point to the next.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(crv->cps[i * crv->stride], p.x);
    EXPECT_EQ(crv->cps[i * crv->stride + 1], p.y);
    EXPECT_EQ(crv->cps[i * crv->stride + 2], p.z);
  }
  JkCrvFree(&crv);
}

namespace {

int gInqCalls = 0;
JsNurbCurv* gInqCrv = nullptr;
// Maps a topology object to its geometry object by adding 100, so the two numbers cannot be
// confused: 7 becomes 107 and 3 becomes 103.
int FakeGeomIdx(int entry, int object, int* geomIdx, int* entryOut) {
  *geomIdx = object + 100;
  *entryOut = entry;
  return 0;
}
// Answers 0 for every object, but only 107 yields a curve. A refusal of any other object must
// therefore come from the returned kind, not from a failed inquiry.
int FakeInqNrb(int, int object, JsGeomEnt* out) {
  ++gInqCalls;
  *out = {};
  out->kind = object == 107 ? JK_TTGEOM_CURVE : 5;
  out->crv = object == 107 ? gInqCrv : nullptr;
  out->id = out->id2 = -1;
  return 0;
}

// Swaps in the fake hooks for one scope and resets the call counter. As a local of the test it is
// destroyed before TearDown, so the real hooks are back when the table is deleted.
struct DbHooks {
  decltype(JkDbGetGeomIdx) idx = JkDbGetGeomIdx;
  decltype(JkDbInqNrb) inq = JkDbInqNrb;
  DbHooks() {
    JkDbGetGeomIdx = FakeGeomIdx;
    JkDbInqNrb = FakeInqNrb;
    gInqCalls = 0;
  }
  ~DbHooks() {
    JkDbGetGeomIdx = idx;
    JkDbInqNrb = inq;
  }
};

}  // namespace

TEST_F(GeomAccess, GeometryIsLoadedOnceThroughTheDatabaseHooks) {
  MakeCube(t.get());
  // Without hooks: a loaded slot answers 0, a record without one 1.
  int geom = At<JsEdge>(t->tbl_edge, 0)->geom_idx;
  EXPECT_EQ(JkDbTopoSetGeom(t.get(), -1, &geom), 0);
  int none = -1;
  EXPECT_EQ(JkDbTopoSetGeom(t.get(), 0, &none), 1);
  DbHooks hooks;
  JsEdge* e = At<JsEdge>(t->tbl_edge, 4);
  const int dbObj = AppendDbIdx(t.get(), 1, 7);
  e->db_idx = dbObj;
  e->geom_idx = -1;
  // The table takes this curve over: the slot stores this very pointer, and the test does not free
  // it.
  gInqCrv = MakeLine3({0, 0, 0}, {2, 0, 0});
  JsNurbCurv* crv = nullptr;
  ASSERT_EQ(JkEdgGetCrv(t.get(), 4, &crv), 0);
  JkCrvFree(&crv);
  // Looked up again after the load, so the checks do not rely on the record keeping its old
  // address.
  e = At<JsEdge>(t->tbl_edge, 4);
  ASSERT_GE(e->geom_idx, 0);
  JsLocGeomDat* slot = At<JsLocGeomDat>(t->list_geom, e->geom_idx);
  EXPECT_EQ(slot->geom_ent.crv, gInqCrv);
  EXPECT_EQ(slot->cnt, 1);
  JsDbIdx* idx = At<JsDbIdx>(t->list_idxs, slot->db_idx);
  // The slot's record names the geometry object 107, not the topology object 7 that the edge
  // refers to.
  EXPECT_EQ(idx->db, 107);
  EXPECT_EQ(idx->cnt, 1);
  ASSERT_EQ(JkEdgGetCrv(t.get(), 4, &crv), 0);
  JkCrvFree(&crv);
  // The second fetch found the edge's geometry index already set, so the count stays at one.
  EXPECT_EQ(gInqCalls, 1);
  // An instance line is never asked for; another kind is refused.
  int sq = AppendGeom(t.get(), JK_TTGEOM_SQ01TO00, nullptr, 1, dbObj);
  EXPECT_EQ(JkDbTopoSetGeom(t.get(), dbObj, &sq), 0);
  EXPECT_EQ(gInqCalls, 1);
  JsEdge* e2 = At<JsEdge>(t->tbl_edge, 6);
  e2->db_idx = AppendDbIdx(t.get(), 1, 3);
  e2->geom_idx = -1;
  EXPECT_EQ(JkEdgGetCrv(t.get(), 6, &crv), 1);
  EXPECT_EQ(gInqCalls, 2);
}

TEST_F(GeomAccess, PreEdgeDirectionComesFromTheGeometry) {
  Cube c = MakeCube(t.get());
  for (int l = 0; l < 6; ++l) {
    for (int p = 0; p < 4; ++p) {
      JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, c.loop[l])->list_uvcv, p);
      const int want = pe->edge_dir;
      // The direction is blanked and the mark reset first, so both values checked below must have
      // been written by the call.
      pe->edge_dir = 0;
      pe->mod = JK_TT_UN_MODIFIED;
      ASSERT_EQ(JkPEdgSetEdgDir(t.get(), p, c.loop[l]), 0);
      pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, c.loop[l])->list_uvcv, p);
      EXPECT_EQ(pe->edge_dir, want);
      EXPECT_EQ(pe->mod, JK_TT_MODIFIED);
    }
  }
  // A degenerate edge gives 1 without looking at geometry.
  JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, c.loop[0])->list_uvcv, 0);
  At<JsEdge>(t->tbl_edge, pe->edg_indx)->type = JK_EDG_DEGEN;
  // Index 99 is past the geometry list, so reading it would fail; the status 0 shows that the edge
  // type is decided first.
  At<JsEdge>(t->tbl_edge, pe->edg_indx)->geom_idx = 99;
  pe->edge_dir = -1;
  EXPECT_EQ(JkPEdgSetEdgDir(t.get(), 0, c.loop[0]), 0);
  EXPECT_EQ(pe->edge_dir, 1);
  EXPECT_EQ(JkPEdgSetEdgDir(t.get(), 9, c.loop[0]), 1);
}
