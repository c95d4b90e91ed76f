// Database index records, the database identifiers of entities, the
// unit-square lines of geometry records, a face's blend method and its
// profile tree.
#include <gtest/gtest.h>

#include "common/DbCallbacks.h"
#include "query/QueryHooks.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "geom/GeomCopy.h"
#include "geom/GeomProfile.h"
#include "query/EntDbIdx.h"
#include "query/FaceProf.h"
#include "query/GeomSlot.h"
#include "table/DbIdx.h"
#include "table/TopoInit.h"
#include "table/TtBuild.h"

using namespace tttest;

namespace {

class DbIdx : public TableTest {};

TEST_F(DbIdx, ARecordMadeForAHandleIsAppendedWithCountOne) {
  // Five records are there already, so the new one must get index 5: the result is a position in
  // the list and not the handle.
  for (int i = 0; i < 5; ++i) AppendDbIdx(t.get(), 2, 100 + i);
  int out = -9;
  ASSERT_EQ(JkDbIdxMk(t.get(), -1, 42, &out), 0);
  EXPECT_EQ(out, 5);
  const JsDbIdx* rec = At<JsDbIdx>(t->list_idxs, 5);
  EXPECT_EQ(rec->cnt, 1);
  EXPECT_EQ(rec->idx, -1);
  EXPECT_EQ(rec->db, 42);
  int db = 0;
  EXPECT_EQ(JkDbIdxGet(out, t.get(), &db), 0);
  EXPECT_EQ(db, 42);
}

TEST_F(DbIdx, AFailedAppendLeavesTheCallersIndexAsItWas) {
  // The elements are 4 bytes, too small for a record of this type, so the append is refused
  // without any need to make memory run out.
  ASSERT_EQ(JkListMk(2, 4, 4, 4, 0, &t->list_idxs), 0);  // a list of another element size
  int out = 3;
  EXPECT_EQ(JkDbIdxMk(t.get(), -1, 42, &out), 1);
  EXPECT_EQ(out, 3);
  EXPECT_EQ(t->list_idxs->count, 0);
}

TEST_F(DbIdx, UseCountsGrowByTheDeltaAndIgnoreZeroAndNegativeIndices) {
  for (int i = 0; i < 4; ++i) AppendDbIdx(t.get(), 1, i);
  // The delta comes first and the index second. A delta of 0 changes nothing, and the index -1 of
  // an entity without a record is passed over with status 0, so callers need not test for it.
  EXPECT_EQ(JkDbIdxCntAdd(0, 3, t.get()), 0);
  EXPECT_EQ(JkDbIdxCntAdd(1, -1, t.get()), 0);
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, 3)->cnt, 1);
  EXPECT_EQ(JkDbIdxCntAdd(1, 3, t.get()), 0);
  // The count of record 2 falls from 1 to 0, yet the record stays in the list, and the other
  // indices keep their meaning.
  EXPECT_EQ(JkDbIdxCntAdd(-1, 2, t.get()), 0);
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, 3)->cnt, 2);
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, 2)->cnt, 0);
  JkErrTestClear();
  // There are four records, so 4 is the first index past the end. Unlike -1 this is an error:
  // status 1 and one message.
  EXPECT_EQ(JkDbIdxCntAdd(1, 4, t.get()), 1);
  EXPECT_EQ(JkErrTestCount(), 1);
}

TEST_F(DbIdx, AGeometryRecordWithAnObjectGetsARecordNamingThatObject) {
  JsNurbCurv* line = MakeLine3({0, 0, 0}, {1, 0, 0});
  int db = -5, g = -5;
  ASSERT_EQ(JkTopTabAddGeom(t.get(), JK_ADDGEOM_CURVE, line, 7, &db, &g), 0);
  const JsDbIdx* rec = At<JsDbIdx>(t->list_idxs, db);
  EXPECT_EQ(rec->cnt, 1);
  EXPECT_EQ(rec->idx, -1);
  EXPECT_EQ(rec->db, 7);
  // The two new records are tied together here: db is the position of the database record, and the
  // geometry record stores that position, not the object 7.
  EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, g)->db_idx, db);
  JkCrvFree(&line);
}

TEST_F(DbIdx, AGeometryRecordThatCannotBeStoredReleasesItsCopyAndItsRecordsUse) {
  // The geometry list takes only 4-byte elements, so storing the record fails after the curve has
  // been copied and the database record made. That is the point at which both have to be undone.
  ASSERT_EQ(JkListMk(2, 4, 4, 4, 0, &t->list_geom), 0);  // a list of another element size
  AppendDbIdx(t.get(), 1, 3);
  JsNurbCurv* line = MakeLine3({0, 0, 0}, {1, 0, 0});
  // Counted after the caller's line exists, so only a copy left behind by the call would change
  // the number.
  const long before = JkMemTestLiveBlocks();
  int db = -5, g = -5;
  EXPECT_EQ(JkTopTabAddGeom(t.get(), JK_ADDGEOM_CURVE, line, 7, &db, &g), 1);
  EXPECT_EQ(db, -1);
  EXPECT_EQ(g, -1);
  ASSERT_EQ(JkTtCount(t->list_idxs), 2);
  // The new record at index 1 is not taken out of the list; its only use is given back, which
  // leaves its count at 0.
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, 1)->cnt, 0);
  EXPECT_EQ(JkMemTestLiveBlocks(), before);
  JkCrvFree(&line);
  // The list is removed before the fixture ends, because its elements are not geometry records.
  JkListDel(&t->list_geom);
}

TEST_F(DbIdx, TheSquareLinesBecomeOwnedCopiesAndBackAgain) {
  ASSERT_EQ(JkTopoGlobal(0, 0), 0);  // builds the lines
  JsGeomEnt ent{};
  ent.kind = JK_TTGEOM_SQ11TO01;
  ent.id = ent.id2 = -1;
  ASSERT_EQ(JkRplcInstGeom(&ent), 0);
  ASSERT_EQ(ent.kind, JK_TTGEOM_CURVE);
  ASSERT_NE(ent.crv, nullptr);
  // The entry must own a copy. If it pointed at the shared line itself, freeing the entry's curve
  // would hit an object that others use.
  ASSERT_NE(ent.crv, &Jg2DCrv11to01);
  ASSERT_EQ(ent.crv->ncp, 2);
  EXPECT_EQ(ent.crv->cps[0], 1.0);
  EXPECT_EQ(ent.crv->cps[1], 1.0);
  // The second control point starts one stride further on, so the line runs from (1, 1) to (0, 1).
  EXPECT_EQ(ent.crv->cps[ent.crv->stride], 0.0);
  EXPECT_EQ(ent.crv->cps[ent.crv->stride + 1], 1.0);
  // A record that holds a curve already is left as it is.
  JsNurbCurv* held = ent.crv;
  EXPECT_EQ(JkRplcInstGeom(&ent), 0);
  EXPECT_EQ(ent.crv, held);
  ASSERT_EQ(JkRplcGeomInst(&ent), 0);
  // The kind alone names the line again, and the entry no longer holds a curve.
  EXPECT_EQ(ent.kind, JK_TTGEOM_SQ11TO01);
  EXPECT_EQ(ent.crv, nullptr);
  // A curve that is no square line stays.
  JsGeomEnt other{};
  other.kind = JK_TTGEOM_CURVE;
  // This line starts at a corner of the square but is twice as long as a side, so it matches none
  // of the four.
  other.crv = MakeLine2({0, 0}, {2, 0});
  EXPECT_EQ(JkRplcGeomInst(&other), 0);
  EXPECT_EQ(other.kind, JK_TTGEOM_CURVE);
  EXPECT_NE(other.crv, nullptr);
  JkCrvFree(&other.crv);
}

TEST_F(DbIdx, EntitiesAnswerTheObjectOfTheirRecord) {
  const Lens l = MakeLens(t.get());
  // One record serves all the entities; the test writes its index straight into them and does not
  // raise the count.
  const int rec = AppendDbIdx(t.get(), 1, 77);
  At<JsVertex>(t->tbl_vrtx, l.vtx[1])->db_idx = rec;
  At<JsLoop>(t->tbl_loop, l.loop)->db_idx = rec;
  At<JsShell>(t->tbl_shell, l.shell)->db_idx = rec;
  At<JsShape>(t->tbl_shape, l.shape)->db_idx = rec;
  At<JsPreEdge>(At<JsLoop>(t->tbl_loop, l.loop)->list_uvcv, 1)->db_idx = rec;
  JsFace* fc = nullptr;
  ASSERT_EQ(JkFaceGet(t.get(), l.shell, l.face, nullptr, &fc), 0);
  fc->db_idx = rec;
  struct Case {
    const char* what;
    int (*get)(JsApplTopTable*, int*);
    int status;
    int value;
  };
  // The lambdas have to convert to plain function pointers, which a lambda with captures cannot
  // do. A static object can be used without a capture.
  static Lens s;
  s = l;
  const Case cases[] = {
      {"vertex", [](JsApplTopTable* tt, int* o) { return JkVtxGetDbIdx(tt, s.vtx[1], o); }, 0, 77},
      {"vertex without", [](JsApplTopTable* tt, int* o) { return JkVtxGetDbIdx(tt, s.vtx[0], o); }, 1, -3},
      {"vertex out of range", [](JsApplTopTable* tt, int* o) { return JkVtxGetDbIdx(tt, 9, o); }, 1, -3},
      {"loop", [](JsApplTopTable* tt, int* o) { return JkLpGetDbIdx(tt, s.loop, o); }, 0, 77},
      {"shell", [](JsApplTopTable* tt, int* o) { return JkShlGetDbIdx(tt, s.shell, o); }, 0, 77},
      {"shape", [](JsApplTopTable* tt, int* o) { return JkShapeGetDbIdx(tt, s.shape, o); }, 0, 77},
      {"pre-edge", [](JsApplTopTable* tt, int* o) { return JkPEdgGetDbIdx(tt, 1, s.loop, o); }, 0, 77},
      {"pre-edge without", [](JsApplTopTable* tt, int* o) { return JkPEdgGetDbIdx(tt, 0, s.loop, o); }, 1, -3},
      {"pre-edge of a missing loop", [](JsApplTopTable* tt, int* o) { return JkPEdgGetDbIdx(tt, 0, 5, o); }, 1, -3},
      {"face", [](JsApplTopTable* tt, int* o) { return JkFaceGetDbIdx(tt, s.shell, s.face, o); }, 0, 77},
  };
  for (const Case& c : cases) {
    // On status 1 the output must keep this value, so a caller's default survives when there is no
    // record.
    int out = -3;
    EXPECT_EQ(c.get(t.get(), &out), c.status) << c.what;
    EXPECT_EQ(out, c.value) << c.what;
  }
  // A face of a DELETED shell, or a DELETED face, answers 0 and writes nothing.
  int out = -3;
  // Status 0 here does not mean that an object was found: the face still has its record, but the
  // output is left alone. A caller has to set its variable beforehand to tell the two apart.
  fc->mod = JK_TT_DELETED;
  EXPECT_EQ(JkFaceGetDbIdx(t.get(), l.shell, l.face, &out), 0);
  EXPECT_EQ(out, -3);
  fc->mod = JK_TT_ADDED;
  At<JsShell>(t->tbl_shell, l.shell)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkFaceGetDbIdx(t.get(), l.shell, l.face, &out), 0);
  EXPECT_EQ(out, -3);
}

int gFlltCalls = 0;
int gFlltEntry = 0;
// Stands in for the database query: it counts its calls and keeps the entry it was given, and its
// answer 2 differs from the face's starting value 0.
int CountingFllt(int entry, int* m) {
  ++gFlltCalls;
  gFlltEntry = entry;
  *m = 2;
  return 0;
}

TEST_F(DbIdx, TheBlendMethodIsAskedOnlyWhenNotKnownAndThenKept) {
  const HoledFace h = MakeHoledFace(t.get());
  // The hook is a global, so it is put back before the end of the test; other tests would
  // otherwise get the counting version.
  auto* saved = JkDbInqSrfFllt;
  JkDbInqSrfFllt = CountingFllt;
  gFlltCalls = 0;
  const JsXRef2 ref{h.shell, h.face};
  int m = -9;
  EXPECT_EQ(JkFcGtFlltFlg(t.get(), &ref, &m), 0);
  EXPECT_EQ(m, 0);
  EXPECT_EQ(gFlltCalls, 0);
  JsFace* fc = nullptr;
  ASSERT_EQ(JkFaceGet(t.get(), h.shell, h.face, nullptr, &fc), 0);
  // -1 marks the method as not known. The 0 from before is a known answer, which is why the hook
  // was not called for it.
  fc->ft_indx = -1;
  // Without a database index record there is nothing to ask.
  EXPECT_EQ(JkFcGtFlltFlg(t.get(), &ref, &m), 1);
  EXPECT_EQ(fc->ft_indx, -1);
  fc->db_idx = AppendDbIdx(t.get(), 1, 12);
  EXPECT_EQ(JkFcGtFlltFlg(t.get(), &ref, &m), 0);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(gFlltCalls, 1);
  // The hook is handed -1 and not the object 12 of the record.
  EXPECT_EQ(gFlltEntry, -1);
  // The answer is stored in the face, which is marked MODIFIED because its data changed. The next
  // call reads it from there, so the count of calls stays at 1.
  EXPECT_EQ(fc->ft_indx, 2);
  EXPECT_EQ(fc->mod, JK_TT_MODIFIED);
  EXPECT_EQ(JkFcGtFlltFlg(t.get(), &ref, &m), 0);
  EXPECT_EQ(gFlltCalls, 1);
  JkDbInqSrfFllt = saved;
  // The installed default answers 0.
  fc->ft_indx = -1;
  EXPECT_EQ(JkFcGtFlltFlg(t.get(), &ref, &m), 0);
  EXPECT_EQ(m, 0);
}

TEST_F(DbIdx, AFaceWithTwoHolesGivesARootWhoseInnerNodeHasASibling) {
  HoledFace h = MakeHoledFace(t.get());
  Builder b(t.get());
  // The points go up, right and down again, which is clockwise in uv.
  const JsPoint2 hole2[4] = {{1.7, 0.25}, {1.7, 0.75}, {1.9, 0.75}, {1.9, 0.25}};
  const int second = b.Loop(h.shell, h.face, hole2, 4);
  JsPrfLoop* prf = nullptr;
  ASSERT_EQ(JkFaceToProf(t.get(), h.shell, h.face, &prf), 0);
  ASSERT_NE(prf, nullptr);
  // The outer loop is the root and has no sibling. The holes hang below it: inner leads to the
  // first one, and next leads from there to the second.
  EXPECT_EQ(prf->next, nullptr);
  EXPECT_EQ(prf->loop, h.outer);
  EXPECT_EQ(prf->bnd.count, 4);
  EXPECT_EQ(prf->bnd.orient, 0);
  ASSERT_NE(prf->inner, nullptr);
  EXPECT_EQ(prf->inner->loop, h.hole);
  EXPECT_EQ(prf->inner->bnd.orient, 1);
  ASSERT_NE(prf->inner->next, nullptr);
  EXPECT_EQ(prf->inner->next->loop, second);
  EXPECT_EQ(prf->inner->next->next, nullptr);
  EXPECT_EQ(prf->inner->inner, nullptr);
  // The tree belongs to the caller, and one call on the root releases the nodes with their curves.
  YeLoopGenFreeLoopAndCurves(&prf);
}

TEST_F(DbIdx, ALoopTreeThatReachesALoopTwiceIsRefusedWithTheNodesMadeSoFar) {
  const HoledFace h = MakeHoledFace(t.get());
  // The hole's successor is now the outer loop, so the walk goes from outer to hole and back to
  // outer. Without a check for loops already visited it would never end.
  At<JsLoop>(t->tbl_loop, h.hole)->lp_nxt = h.outer;
  JsPrfLoop* prf = nullptr;
  JkErrTestClear();
  EXPECT_EQ(JkFaceToProf(t.get(), h.shell, h.face, &prf), 1);
  EXPECT_EQ(JkErrTestCount(), 1);
  // On failure the caller still gets the nodes made so far and must free them, just as after a
  // success.
  ASSERT_NE(prf, nullptr);
  EXPECT_EQ(prf->loop, h.outer);
  YeLoopGenFreeLoopAndCurves(&prf);
  // A face without loops has no tree.
  JsFace* fc = nullptr;
  ASSERT_EQ(JkFaceGet(t.get(), h.shell, h.face, nullptr, &fc), 0);
  // Having no loops is not an error: the status is 0 and the tree is null.
  fc->lp_indx = -1;
  EXPECT_EQ(JkFaceToProf(t.get(), h.shell, h.face, &prf), 0);
  EXPECT_EQ(prf, nullptr);
}

}  // namespace
