// The kind-specific accessors of the handles: setters and their state rule,
// the first live face, blanking, the cache across list growth, database
// identifiers, radial neighbours, curves in loop direction, evaluation,
// lengths and boxes, parameter bounds, area, deletion, blend method and the
// hole query.
#include <gtest/gtest.h>

#include <cmath>

#include "common/DbCallbacks.h"
#include "edit/EditHooks.h"
#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "core/JkMsg.h"
#include "geom/GeomCopy.h"
#include "handles/JkTopoHndl.h"
#include "table/TtAttr.h"
#include "table/TtBuild.h"
#include "table/TtGeom.h"

using namespace tttest;

namespace {

// The source name and number that Thrown reports when a handle's record cannot be fetched.
const std::pair<std::string, int> kFetch{"topo/inc/JkTopoHndl", 102};

// Every test gets its own cube and may damage it freely. The helpers look the raw record up in the
// table on each call, bypassing the handles, so a test can compare what a handle says with what is
// stored and never keeps a pointer past a list's growth.
class HandleKinds : public TableTest {
 protected:
  void SetUp() override { c = MakeCube(t.get()); }
  JsShell* Shell() { return At<JsShell>(t->tbl_shell, c.shell); }
  JsFace* Face(int f) { return At<JsFace>(Shell()->list_face, c.face[f]); }
  JsPreEdge* Pe(int loop, int i) { return At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loop)->list_uvcv, i); }
  Cube c;
};

struct ProbeEdg : JcTtEdgHndl {
  using JcTtEdgHndl::entPtrNE;
  using JcTtEdgHndl::JcTtEdgHndl;
};
struct ProbePE : JcTtPEHndl {
  using JcTtPEHndl::entPtrNE;
  using JcTtPEHndl::JcTtPEHndl;
};

TEST_F(HandleKinds, SettersTouchUnmodifiedRecordsAndKeepAddedOnes) {
  // The handle is const although its setters write: the change goes into the table record, not
  // into the handle.
  const JcTtShlHndl s(t.get(), c.shell);
  s.next(4);
  EXPECT_EQ(Shell()->shl_nxt, 4);
  EXPECT_EQ(Shell()->mod, JK_TT_MODIFIED);
  // An added record must keep that state through later edits. Marking it modified would lose the
  // fact that it is new.
  Shell()->mod = JK_TT_ADDED;
  s.in(5);
  EXPECT_EQ(s.in().ent(), 5);
  EXPECT_EQ(Shell()->mod, JK_TT_ADDED);
  const JcTtFcHndl f(t.get(), JsXRef2{c.shell, c.face[2]});
  f.shl(9);
  EXPECT_EQ(Face(2)->shell_indx, 9);
  EXPECT_EQ(f.shl().ent(), c.shell);  // the address, not the record
  EXPECT_EQ(Face(2)->mod, JK_TT_MODIFIED);
  f.lp(c.loop[1]);
  EXPECT_EQ(f.lp().ent(), c.loop[1]);
  const JcTtLpHndl l(t.get(), c.loop[0]);
  l.next(3);
  l.in(2);
  l.fc(JsXRef2{1, 2});
  EXPECT_EQ(l.next().ent(), 3);
  EXPECT_EQ(l.in().ent(), 2);
  EXPECT_EQ(l.fc().xref(), (JsXRef2{1, 2}));
  const JcTtPEHndl p(t.get(), JsXRef2{c.loop[0], 1});
  p.next(3);
  p.edg(7);
  // This changes the stored loop index but not the pair the handle was built from, so the record
  // is still found under the old loop and lp() still names that one.
  p.lp(4);
  EXPECT_EQ(Pe(c.loop[0], 1)->next, 3);
  EXPECT_EQ(p.edg().ent(), 7);
  EXPECT_EQ(Pe(c.loop[0], 1)->loop_index, 4);
  EXPECT_EQ(p.lp().ent(), c.loop[0]);
  EXPECT_EQ(Pe(c.loop[0], 1)->mod, JK_TT_MODIFIED);
  // The vertex's shape setter leaves the state alone.
  const JcTtVtxHndl v(t.get(), 0);
  v.shp(3);
  EXPECT_EQ(v.shp().ent(), 3);
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, 0)->mod, JK_TT_UN_MODIFIED);
  const JcTtShpHndl sh(t.get(), c.shape);
  sh.shl(2);
  EXPECT_EQ(sh.shl().ent(), 2);
  EXPECT_EQ(At<JsShape>(t->tbl_shape, c.shape)->mod, JK_TT_MODIFIED);
}

TEST_F(HandleKinds, BlankingKeepsTheLowByteAndReadsItSigned) {
  const JcTtShlHndl s(t.get(), c.shell);
  // 258 is 0x102, whose low byte is 2. The 255 below is 0xFF, which reads as -1 in a signed byte,
  // so callers should not test for a positive value.
  s.setBlanked(258);
  EXPECT_EQ(s.isBlanked(), 2);
  s.setBlanked(255);
  EXPECT_EQ(s.isBlanked(), -1);
  EXPECT_EQ(s.isOpen(), 0);
  EXPECT_EQ(s.bounds()[1], 1.0);
  // The accessor gives access to the record's own data, so the assignment shows up in the table.
  s.appData().kind = 4;
  EXPECT_EQ(Shell()->app.kind, 4);
}

TEST_F(HandleKinds, TheFirstFaceSkipsDeletedOnes) {
  const JcTtShlHndl s(t.get(), c.shell);
  EXPECT_EQ(s.firstFc().xref(), (JsXRef2{c.shell, 0}));
  Face(0)->mod = JK_TT_DELETED;
  Face(1)->mod = JK_TT_DELETED;
  EXPECT_EQ(s.firstFc().xref(), (JsXRef2{c.shell, 2}));
  for (int f = 2; f < 6; ++f) Face(f)->mod = JK_TT_DELETED;
  EXPECT_EQ(s.firstFc().xref(), (JsXRef2{-1, -1}));
  // Deleting a face marks its record and leaves it in the list, so the count still includes all
  // six although no live face remains. A deleted shell, in contrast, reports none.
  EXPECT_EQ(s.nFc(), 6);
  Shell()->mod = JK_TT_DELETED;
  EXPECT_EQ(s.nFc(), 0);
  int shl = -1;
  ASSERT_EQ(JkShlMk(t.get(), 3, 1, -1, &shl), 0);
  JsShell* bare = At<JsShell>(t->tbl_shell, shl);
  JkListDel(&bare->list_face);
  const JcTtShlHndl b(t.get(), shl);
  EXPECT_EQ(b.firstFc().xref(), (JsXRef2{-1, -1}));
  // Building a face handle is plain addressing: it works for an index that has no record, while
  // firstFc has to look and finds nothing.
  EXPECT_EQ(b.fc(7).xref(), (JsXRef2{shl, 7}));
  // A face end: the shell index at the shell count, or a shell without faces.
  EXPECT_TRUE(JcTtFcHndl(t.get(), JsXRef2{JkTtCount(t->tbl_shell), 0}).end());
  EXPECT_TRUE(JcTtFcHndl(t.get(), JsXRef2{shl, 0}).end());
  const JcTtFcHndl del(t.get(), JsXRef2{c.shell, 0});
  // A deleted face is not an end, so a walk has to skip it by its state and go on.
  EXPECT_FALSE(del.end());
  EXPECT_EQ(del.mod(), JK_TT_DELETED);
}

TEST_F(HandleKinds, ACachedRecordIsLookedUpAgainWhenItsListGrows) {
  ProbeEdg e(t.get(), 3);
  e.cachingOn();
  // The first fetch fills the cache, and the unusual type marks the record so that it can be
  // recognised after the storage has moved.
  e.entPtr()->type = JK_EDG_SEAM;
  // Grow the edge list until its storage moves.
  const void* before = t->tbl_edge->data;
  while (t->tbl_edge->data == before) Append<JsEdge>(t->tbl_edge, 6);
  // A pointer cached before the growth would still lead into the old storage, so the handle must
  // agree with a fresh lookup.
  EXPECT_EQ(e.entPtr(), At<JsEdge>(t->tbl_edge, 3));
  EXPECT_EQ(e.type(), JK_EDG_SEAM);
  ProbePE p(t.get(), JsXRef2{c.loop[1], 2});
  p.cachingOn();
  JsListObj*& pes = At<JsLoop>(t->tbl_loop, c.loop[1])->list_uvcv;
  const void* pbefore = pes->data;
  while (pes->data == pbefore) Append<JsPreEdge>(pes, 5);
  // Pre-edges sit in a list of their own loop, not in one table, so the cache has to notice growth
  // there too.
  EXPECT_EQ(p.entPtr(), At<JsPreEdge>(pes, 2));
}

TEST_F(HandleKinds, ANewDatabaseIdentifierAddsARecordAndKeepsTheOldOne) {
  const JcTtVtxHndl v(t.get(), 2);
  EXPECT_EQ(v.dbIdx(), -1);
  JcTtVtxHndl w = v;
  ASSERT_EQ(w.dbIdx(31), 0);
  EXPECT_EQ(v.dbIdx(), 31);
  // The vertex holds an index into list_idxs, not the identifier itself. Keeping the first index
  // lets the test look at the old record after the second call has pointed the vertex at a new
  // one.
  const int first = At<JsVertex>(t->tbl_vrtx, 2)->db_idx;
  ASSERT_EQ(w.dbIdx(32), 0);
  // The write went through w, yet v sees it, because both handles address the same vertex.
  EXPECT_EQ(v.dbIdx(), 32);
  EXPECT_EQ(JkTtCount(t->list_idxs), 2);
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, first)->cnt, 1);
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, first)->db, 31);
  // Setting an identifier does not count as a change to the vertex, unlike the setters that mark a
  // record modified.
  EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, 2)->mod, JK_TT_UN_MODIFIED);
}

TEST_F(HandleKinds, RadialNeighboursGoRoundTheEdge) {
  const JcTtEdgHndl e(t.get(), 0);
  ASSERT_EQ(e.nPE(), 2);
  const JcTtPEHndl a = e.pe(0), b = e.pe(1);
  EXPECT_EQ(a.radialNext(), b);
  EXPECT_EQ(b.radialNext(), a);
  // One pre-image: its own neighbour. Not a pre-image: none.
  JkListDelElem(At<JsEdge>(t->tbl_edge, 0)->list_img, 1, 1);
  EXPECT_EQ(a.radialNext(), a);
  EXPECT_EQ(b.radialNext().xref(), (JsXRef2{-1, -1}));
  // A vertex position outside 0 and 1 gives the empty reference, while a negative index to pe or
  // edg throws.
  EXPECT_EQ(e.vtx(2).xref(), (JsXRef2{-1, -1}));
  EXPECT_EQ(e.vtx(-1).xref(), (JsXRef2{-1, -1}));
  EXPECT_EQ(Thrown([&] { e.pe(-1); }), (std::pair<std::string, int>{"src/handles/JkTtEntHandle", 417}));
  EXPECT_EQ(Thrown([&] { JcTtVtxHndl(t.get(), 0).edg(-1); }),
            (std::pair<std::string, int>{"src/handles/JkTtEntHandle", 515}));
  JkListDel(&At<JsVertex>(t->tbl_vrtx, 1)->edges);
  // A missing list reads differently by kind: -1 for a vertex's edges, but 0 for an edge's
  // pre-images below.
  EXPECT_EQ(JcTtVtxHndl(t.get(), 1).nEdg(), -1);
  JkListDel(&At<JsEdge>(t->tbl_edge, 0)->list_img);
  EXPECT_EQ(e.nPE(), 0);
  EXPECT_EQ(Thrown([&] { JcTtEdgHndl(t.get(), 99).nPE(); }), kFetch);
}

TEST_F(HandleKinds, CurvesFollowTheLoopDirectionAndEvaluate) {
  const JcTtPEHndl p(t.get(), JsXRef2{c.loop[0], 0});
  JsEvalCurv s = p.eval(0.0, 1);
  JcTtCrvPtr fwd = p.loopDirCrv();
  // The curve for the old direction was taken first, so this flip affects just the second one.
  Pe(c.loop[0], 0)->loop_dir = -1;
  JcTtCrvPtr rev = p.loopDirCrv();
  JsEvalCurv a{}, b{};
  ASSERT_EQ(JkCrvEvalGeom(fwd.get(), 0.0, 0, -1, &a), 0);
  // A reversed curve ends where the original starts, so its last parameter, t1, must give the
  // point found at 0 on the forward curve.
  ASSERT_EQ(JkCrvEvalGeom(rev.get(), rev->kv.t1, 0, -1, &b), 0);
  EXPECT_EQ(a.pnt.x, s.pnt.x);
  EXPECT_EQ(b.pnt.x, s.pnt.x);
  EXPECT_EQ(b.pnt.y, s.pnt.y);
  EXPECT_EQ(p.geom().ent(), Pe(c.loop[0], 0)->uvcv);
  EXPECT_EQ(p.iUvcv(), Pe(c.loop[0], 0)->uvcv);
  EXPECT_EQ(p.bounds()[1], 1.0);
  const JcTtEdgHndl e(t.get(), 5);
  EXPECT_NEAR(e.arcLen(), 1.0, 1e-12);
  const JsEvalCurv m = e.eval(0.5, 1);
  // The length of the first derivative is checked instead of its parts, so the check holds
  // whichever axis the edge runs along.
  EXPECT_NEAR(std::hypot(m.deriv[0].x, m.deriv[0].y, m.deriv[0].z), 1.0, 1e-12);
  double box[6];
  e.bndBox(box);
  EXPECT_LE(box[0], box[1]);
  EXPECT_EQ(e.iCurv(), At<JsEdge>(t->tbl_edge, 5)->geom_idx);
  EXPECT_EQ(e.geom().ent(), e.iCurv());
  EXPECT_EQ(Thrown([&] {
              JcTtPEHndl(t.get(), JsXRef2{c.loop[0], 9}).eval(0.0, 0);
            }),
            (std::pair<std::string, int>{"src/handles/JkTtEntHandle", 328}));
}

TEST_F(HandleKinds, SurfaceBoundsAreTheValidKnotRange) {
  const JcTtSrfHndl s(t.get(), c.surf[1]);
  double uv[4];
  s.uvBounds(uv);
  // The array holds low and high for one direction, then low and high for the other.
  EXPECT_EQ(uv[0], 0.0);
  EXPECT_EQ(uv[1], 1.0);
  EXPECT_EQ(uv[2], 0.0);
  EXPECT_EQ(uv[3], 1.0);
  EXPECT_EQ(Thrown([&] { JcTtSrfHndl(t.get(), 999).uvBounds(uv); }),
            (std::pair<std::string, int>{"src/handles/JkTtEntHandle", 543}));
}

TEST_F(HandleKinds, FaceEvaluationKeepsTheSurfaceFlavourAlsoAfterAThrow) {
  // The flavour is a global setting. A value other than 0 is chosen so that an evaluation which
  // changed it without putting it back would show.
  JkTopTabGetSrfSetFlavor(2);
  const JcTtFcHndl f(t.get(), JsXRef2{c.shell, c.face[kTop]});
  const JsEvalSurf ev = f.eval(JsPoint2{0.25, 0.5}, 1);
  EXPECT_EQ(ev.pnt.x, 0.25);
  EXPECT_EQ(ev.pnt.y, 0.5);
  EXPECT_EQ(ev.pnt.z, 1.0);
  EXPECT_EQ(ev.hasNorm, 1);
  EXPECT_EQ(JkTopTabGetSrfGetFlavor(), 2);
  EXPECT_EQ(Thrown([&] {
              JcTtFcHndl(t.get(), JsXRef2{c.shell, 40}).eval(JsPoint2{0, 0}, 0);
            }),
            (std::pair<std::string, int>{"src/handles/JkTtEntHandle", 184}));
  // The failed evaluation left by an exception, and the setting must survive that path as well.
  EXPECT_EQ(JkTopTabGetSrfGetFlavor(), 2);
  // Resets the global so that later tests do not inherit the 2.
  JkTopTabGetSrfSetFlavor(0);
  EXPECT_EQ(f.iSurf(), c.surf[kTop]);
  EXPECT_EQ(f.geom().ent(), c.surf[kTop]);
  EXPECT_EQ(f.idxFtr(), 0);
  EXPECT_EQ(f.apprxFllt(), 0);
}

TEST_F(HandleKinds, DeletingAFaceTakesItsAttributesAndLeavesADeletedOneAlone) {
  const JcTtFcHndl f(t.get(), JsXRef2{c.shell, c.face[3]});
  JcTtFcHndl g = f;
  g.addAttr(JkTtAttr(7, 1, 1));
  f.delEnt();
  EXPECT_EQ(Face(3)->mod, JK_TT_DELETED);
  EXPECT_EQ(Face(3)->attrs, nullptr);
  JsTtAttr* kept = JkTtAttr(8, 1, 2);
  // The attribute serves as a probe: the face is already deleted, so a second delEnt must return
  // without touching it. Had the deletion run again, firstAttr would no longer find it.
  g.addAttr(kept);
  EXPECT_NO_THROW(f.delEnt());
  EXPECT_EQ(g.firstAttr(8), kept);
  // A face that was deleted is accepted quietly, but an index with no record throws.
  EXPECT_EQ(Thrown([&] { JcTtFcHndl(t.get(), JsXRef2{c.shell, 40}).delEnt(); }), kFetch);
}

TEST(HandleArea, TheAreaOfAHoledFaceIsTheOuterLessTheHole) {
  Table t;
  const HoledFace h = MakeHoledFace(t.get());
  const JcTtFcHndl f(t.get(), JsXRef2{h.shell, h.face});
  EXPECT_NEAR(f.area(), 1.5, 1e-9);
  JsFace* fc = nullptr;
  ASSERT_EQ(JkFaceGet(t.get(), h.shell, h.face, nullptr, &fc), 0);
  // Without an outer loop there is nothing to measure, and the area throws instead of returning 0.
  fc->lp_indx = -1;
  EXPECT_EQ(Thrown([&] { f.area(); }), (std::pair<std::string, int>{"src/handles/JkTtEntHandle", 173}));
}

int gHoleObj = 0;
int HoleFtr(void*, int* feature, int*, int*) {
  *feature = 55;
  return 0;
}
int IsHole(int object, int, int) {
  gHoleObj = object;
  return object == 12 ? 66 : 0;
}

TEST_F(HandleKinds, AFaceNamesItsHoleThroughAttributeFeatureOrObject) {
  const JsDbHoleCalls saved = JgDbHoleCalls;
  JgDbHoleCalls = {HoleFtr, IsHole};
  const int f = c.face[4];
  EXPECT_EQ(JkFaceIsHole(t.get(), c.shell, f, 1), -1);  // no database record
  Face(4)->idx_ftr = 12;
  // With a last argument of 0 the face's own idx_ftr is the object asked about: 12 is a hole and
  // gives 66, while 3 gives 0.
  EXPECT_EQ(JkFaceIsHole(t.get(), c.shell, f, 0), 66);
  Face(4)->idx_ftr = 3;
  EXPECT_EQ(JkFaceIsHole(t.get(), c.shell, f, 0), 0);
  Face(4)->db_idx = AppendDbIdx(t.get(), 1, 12);
  EXPECT_EQ(JkFaceIsHole(t.get(), c.shell, f, 0), 0);
  // With 1 the database record is used instead. It carries 12, so the answer is 66 although
  // idx_ftr is still 3.
  EXPECT_EQ(JkFaceIsHole(t.get(), c.shell, f, 1), 66);
  JcTtFcHndl(t.get(), JsXRef2{c.shell, f}).addAttr(JkTtAttr(7, 1, 1));
  // The attribute now wins over the database record, which would still give 66.
  EXPECT_EQ(JkFaceIsHole(t.get(), c.shell, f, 1), 55);
  Face(4)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkFaceIsHole(t.get(), c.shell, f, 1), -1);
  // A shell that does not exist gives -1 like a deleted face, where the handles would throw.
  EXPECT_EQ(JkFaceIsHole(t.get(), 7, f, 1), -1);
  JgDbHoleCalls = saved;
}

}  // namespace
