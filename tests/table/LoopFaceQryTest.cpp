// Loop, face and vertex queries and the loop lists of a face: predecessors
// in a loop tree, loop removal, live faces, edge lists, open-edge rings,
// curve remapping and the per-entity fetches.
#include <gtest/gtest.h>

#include "LoopTreeFace.h"
#include "TtBuild.h"
#include "core/JkMem.h"
#include "edit/FaceRmLp.h"
#include "geom/GeomCopy.h"
#include "query/EntLists.h"
#include "query/LoopFaceQry.h"
#include "query/OpnEdgRing.h"
#include "split/EdgFaceLp.h"

namespace {

using namespace tttest;

// Runs JkFaceGetLps on the tree's face and copies the result into a vector. The status comes back
// through the pointer, so a test can tell an empty answer that succeeded from one that failed.
std::vector<int> Loops(JsApplTopTable* tt, const LoopTree& lt, int mode, int* status) {
  int* arr = nullptr;
  // Starting at -1 makes the count check below meaningful: a call that returned no array and left
  // the count alone would not pass as 0.
  int n = -1;
  *status = JkFaceGetLps(tt, lt.shell, lt.face, mode, &arr, &n);
  // A null array gives the empty range null to null + 0, so the count is not used as a length
  // unless there is an array behind it.
  std::vector<int> out(arr, arr + (arr ? n : 0));
  if (!arr) {
    EXPECT_EQ(n, 0);
  }
  // The array belongs to the caller once the call returns, so it is released here after the copy.
  JkMemFree(&arr);
  return out;
}

// Returns the table's own face record, not a copy: tests write mod through it and expect later
// queries to see the change. A failed lookup is recorded without ending the test, and the caller
// then gets null.
JsFace* FaceOf(JsApplTopTable* tt, int shell, int face) {
  JsFace* fc = nullptr;
  EXPECT_EQ(JkFaceGet(tt, shell, face, nullptr, &fc), 0);
  return fc;
}

class LoopFaceQry : public TableTest {};

// A loop is named either by the lp_nxt of a sibling or by the lp_in of the loop around it, and the
// relation says which. O is the face's first loop and no loop names it, so it answers -1 for both
// and still succeeds.
TEST_F(LoopFaceQry, PreviousOfEveryLoopOfTheTree) {
  const LoopTree lt = MakeLoopTree(t.get());
  struct Case {
    int loop, relation, previous;
  };
  const Case cases[] = {
      {lt.O, -1, -1},
      {lt.O2, JK_LPPRV_NXT, lt.O},
      {lt.H1, JK_LPPRV_IN, lt.O},
      {lt.H2, JK_LPPRV_NXT, lt.H1},
      {lt.I1, JK_LPPRV_IN, lt.H1},
      {lt.I2, JK_LPPRV_NXT, lt.I1},
  };
  for (const Case& c : cases) {
    // The value 7 is neither an expected relation nor an expected index here, so an output left
    // unwritten shows up as a mismatch.
    int rel = 7, prev = 7;
    ASSERT_EQ(JkLoopGetPrv(t.get(), c.loop, &rel, &prev), 0) << c.loop;
    EXPECT_EQ(rel, c.relation) << c.loop;
    EXPECT_EQ(prev, c.previous) << c.loop;
  }
}

// The damage builds up from step to step, and each query asks for a loop that the damage so far
// has made unanswerable.
TEST_F(LoopFaceQry, PreviousFailsForUnlinkedDeletedOrCyclic) {
  const LoopTree lt = MakeLoopTree(t.get());
  int rel = 0, prev = 0;
  At<JsLoop>(t->tbl_loop, lt.H1)->lp_nxt = -1;  // H2 is named by nothing now
  EXPECT_EQ(JkLoopGetPrv(t.get(), lt.H2, &rel, &prev), 1);
  EXPECT_EQ(prev, -1);
  // I1 and I2 now name each other. The search for H2 has to notice that it is going round and fail
  // instead of running on.
  At<JsLoop>(t->tbl_loop, lt.I2)->lp_nxt = lt.I1;  // a cycle that never reaches H2
  EXPECT_EQ(JkLoopGetPrv(t.get(), lt.H2, &rel, &prev), 1);
  // O still names O2 through lp_nxt, so it is the DELETED mark on the loop asked about that makes
  // this fail.
  At<JsLoop>(t->tbl_loop, lt.O2)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkLoopGetPrv(t.get(), lt.O2, &rel, &prev), 1);
  // O is live and first in its face, a case that succeeds on an intact tree. With the face DELETED
  // there is no tree to look in.
  FaceOf(t.get(), lt.shell, lt.face)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkLoopGetPrv(t.get(), lt.O, &rel, &prev), 1);
  EXPECT_EQ(JkLoopGetPrv(t.get(), 999, &rel, &prev), 1);
}

// Outer loops are the lp_nxt chain from the face's first loop; inner ones are all that hangs
// below. Siblings come before children: H1, H2, then I1, I2, where a depth-first walk would give
// H1, I1, I2, H2.
TEST_F(LoopFaceQry, FaceLoopsByMode) {
  const LoopTree lt = MakeLoopTree(t.get());
  struct Case {
    int mode;
    std::vector<int> loops;
  };
  const Case cases[] = {
      {JK_FACE_LPS_OUTER, {lt.O, lt.O2}},
      {JK_FACE_LPS_INNER, {lt.H1, lt.H2, lt.I1, lt.I2}},
      {JK_FACE_LPS_ALL, {lt.O, lt.O2, lt.H1, lt.H2, lt.I1, lt.I2}},
  };
  for (const Case& c : cases) {
    int st = -1;
    EXPECT_EQ(Loops(t.get(), lt, c.mode, &st), c.loops) << c.mode;
    EXPECT_EQ(st, 0);
  }
  // A null list is created by the first call. The second call adds to it without looking for
  // duplicates, so the six loops appear twice, twelve entries in all.
  JsListObj* list = nullptr;
  ASSERT_EQ(FaceGetLoops(t.get(), lt.shell, lt.face, &list), 0);
  ASSERT_EQ(FaceGetLoops(t.get(), lt.shell, lt.face, &list), 0);  // appends
  EXPECT_EQ(Ints(list),
            (std::vector<int>{lt.O, lt.O2, lt.H1, lt.H2, lt.I1, lt.I2, lt.O, lt.O2, lt.H1, lt.H2, lt.I1, lt.I2}));
  JkListDel(&list);
}

// H1 is the way to the rest of the inner tree: H2 hangs on its lp_nxt and I1 on its lp_in. Marking
// H1 alone therefore hides H2, I1 and I2 as well, although their own records are live, and the
// call still succeeds.
TEST_F(LoopFaceQry, DeletedLoopEndsItsBranch) {
  const LoopTree lt = MakeLoopTree(t.get());
  At<JsLoop>(t->tbl_loop, lt.H1)->mod = JK_TT_DELETED;
  int st = -1;
  EXPECT_EQ(Loops(t.get(), lt, JK_FACE_LPS_ALL, &st), (std::vector<int>{lt.O, lt.O2}));
  EXPECT_EQ(st, 0);
}

// Separates three outcomes: a cyclic tree fails, a DELETED face or shell succeeds with nothing,
// and a shell that does not exist fails.
TEST_F(LoopFaceQry, FaceLoopsOfDeletedMissingOrCyclic) {
  const LoopTree lt = MakeLoopTree(t.get());
  int st = -1;
  // The walk now goes H1, I1, I2 and back to H1. No partial list is handed out: the result is
  // empty and the status 1.
  At<JsLoop>(t->tbl_loop, lt.I2)->lp_nxt = lt.H1;  // a tree leading back to a loop it is in
  EXPECT_EQ(Loops(t.get(), lt, JK_FACE_LPS_ALL, &st), std::vector<int>{});
  EXPECT_EQ(st, 1);
  JsListObj* list = nullptr;
  EXPECT_EQ(FaceGetLoops(t.get(), lt.shell, lt.face, &list), 1);
  JkListDel(&list);
  // The cycle is undone first, so that the results below come from the DELETED marks alone.
  At<JsLoop>(t->tbl_loop, lt.I2)->lp_nxt = -1;
  FaceOf(t.get(), lt.shell, lt.face)->mod = JK_TT_DELETED;
  EXPECT_EQ(Loops(t.get(), lt, JK_FACE_LPS_ALL, &st), std::vector<int>{});
  EXPECT_EQ(st, 0);
  ASSERT_EQ(FaceGetLoops(t.get(), lt.shell, lt.face, &list), 0);
  EXPECT_EQ(list->count, 0);
  JkListDel(&list);
  At<JsShell>(t->tbl_shell, lt.shell)->mod = JK_TT_DELETED;
  EXPECT_EQ(Loops(t.get(), lt, JK_FACE_LPS_ALL, &st), std::vector<int>{});
  EXPECT_EQ(st, 0);
  int* arr = nullptr;
  // A count of 3 going in shows that the failing call resets it to 0 and does not merely leave it.
  int n = 3;
  EXPECT_EQ(JkFaceGetLps(t.get(), 77, 0, JK_FACE_LPS_ALL, &arr, &n), 1);
  EXPECT_EQ(arr, nullptr);
  EXPECT_EQ(n, 0);
}

// Removing O takes everything inside it along, while its sibling O2 survives and becomes the loop
// the face names.
TEST_F(LoopFaceQry, RemovingTheFirstOuterLoopPromotesTheNext) {
  const LoopTree lt = MakeLoopTree(t.get());
  int outcome = -1;
  ASSERT_EQ(JkFaceRmLp(t.get(), lt.shell, lt.face, lt.O, &outcome), 0);
  EXPECT_EQ(outcome, JK_RMLP_LOOP);
  JsFace* fc = FaceOf(t.get(), lt.shell, lt.face);
  EXPECT_EQ(fc->lp_indx, lt.O2);
  // The face is MODIFIED because its lp_indx was rewritten. O2 stays UN_MODIFIED, since being
  // promoted changes nothing in its own record.
  EXPECT_EQ(fc->mod, JK_TT_MODIFIED);
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, lt.O2)->mod, JK_TT_UN_MODIFIED);
  for (int l : {lt.O, lt.H1, lt.H2, lt.I1, lt.I2}) EXPECT_EQ(At<JsLoop>(t->tbl_loop, l)->mod, JK_TT_DELETED) << l;
}

// The loops after a removed inner loop stay: its lp_nxt is cleared before the
// deletion, which follows lp_nxt.
TEST_F(LoopFaceQry, RemovingAnInnerLoopKeepsItsFollowers) {
  const LoopTree lt = MakeLoopTree(t.get());
  int outcome = -1;
  ASSERT_EQ(JkFaceRmLp(t.get(), lt.shell, lt.face, lt.H1, &outcome), 0);
  EXPECT_EQ(outcome, JK_RMLP_LOOP);
  JsLoop* o = At<JsLoop>(t->tbl_loop, lt.O);
  // O named H1 through lp_in, so that link is moved on to H1's follower H2 and O counts as
  // MODIFIED. H1's children I1 and I2 go with it.
  EXPECT_EQ(o->lp_in, lt.H2);
  EXPECT_EQ(o->mod, JK_TT_MODIFIED);
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, lt.H2)->mod, JK_TT_UN_MODIFIED);
  for (int l : {lt.H1, lt.I1, lt.I2}) EXPECT_EQ(At<JsLoop>(t->tbl_loop, l)->mod, JK_TT_DELETED) << l;
  // O2 is named through O's lp_nxt and has no follower, so this time the lp_nxt link is what gets
  // rewritten, to -1.
  ASSERT_EQ(JkFaceRmLp(t.get(), lt.shell, lt.face, lt.O2, &outcome), 0);
  EXPECT_EQ(o->lp_nxt, -1);
  int st = -1;
  EXPECT_EQ(Loops(t.get(), lt, JK_FACE_LPS_ALL, &st), (std::vector<int>{lt.O, lt.H2}));
}

// A face cannot be left without an outer loop, so removing the last one deletes the face, and here
// the shell too. The outcome tells the caller which of the two happened.
TEST_F(LoopFaceQry, RemovingTheLoneOuterLoopRemovesTheFace) {
  Builder b(t.get());
  int face = -1, loop = -1;
  const int shell = b.SquareFace(1.0, &face, &loop);
  int outcome = -1;
  ASSERT_EQ(JkFaceRmLp(t.get(), shell, face, loop, &outcome), 0);
  EXPECT_EQ(outcome, JK_RMLP_FACE);
  EXPECT_EQ(FaceOf(t.get(), shell, face)->mod, JK_TT_DELETED);
  EXPECT_EQ(At<JsShell>(t->tbl_shell, shell)->mod, JK_TT_DELETED);  // its last face went
  // A deleted face: nothing done.
  ASSERT_EQ(JkFaceRmLp(t.get(), shell, face, loop, &outcome), 0);
  EXPECT_EQ(outcome, JK_RMLP_NONE);
}

// Without H1's lp_nxt no link leads to H2, so there is nothing to relink. The call fails before it
// marks anything, and H2 keeps its state.
TEST_F(LoopFaceQry, RemovingALoopNoTreeNamesFails) {
  const LoopTree lt = MakeLoopTree(t.get());
  At<JsLoop>(t->tbl_loop, lt.H1)->lp_nxt = -1;
  int outcome = -1;
  EXPECT_EQ(JkFaceRmLp(t.get(), lt.shell, lt.face, lt.H2, &outcome), 1);
  EXPECT_EQ(outcome, JK_RMLP_NONE);
  EXPECT_EQ(At<JsLoop>(t->tbl_loop, lt.H2)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(JkFaceRmLp(t.get(), lt.shell, lt.face, 999, &outcome), 1);
}

// Faces are tried in index order and DELETED ones passed over: first 0, then 1 once 0 is gone.
// With all six DELETED the answer is status 1 and face -1.
TEST_F(LoopFaceQry, FirstLiveFaceOfAShell) {
  Cube c = MakeCube(t.get());
  int face = -1;
  ASSERT_EQ(JkShlGetFace(t.get(), c.shell, &face), 0);
  EXPECT_EQ(face, 0);
  FaceOf(t.get(), c.shell, 0)->mod = JK_TT_DELETED;
  ASSERT_EQ(JkShlGetFace(t.get(), c.shell, &face), 0);
  EXPECT_EQ(face, 1);
  for (int f = 1; f < 6; ++f) FaceOf(t.get(), c.shell, f)->mod = JK_TT_DELETED;
  EXPECT_EQ(JkShlGetFace(t.get(), c.shell, &face), 1);
  EXPECT_EQ(face, -1);
}

TEST_F(LoopFaceQry, EdgesOfFacesOnceEach) {
  Cube c = MakeCube(t.get());
  JsListObj* list = nullptr;
  // Zero faces with a null array is valid input and still creates the list. The next call fills
  // that same list, so its count has to be 0 here for the total below to hold.
  ASSERT_EQ(FacesGetEdges(t.get(), 0, nullptr, &list), 0);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count, 0);
  // Bottom and front have four edges each and meet in one, so 4 + 4 - 1 = 7.
  const JsXRef2 faces[2] = {{c.shell, c.face[kBottom]}, {c.shell, c.face[kFront]}};
  ASSERT_EQ(FacesGetEdges(t.get(), 2, faces, &list), 0);
  const std::vector<int> got = Ints(list);
  EXPECT_EQ(got.size(), 7u);  // the two faces share one edge
  std::vector<int> sorted = got;
  std::sort(sorted.begin(), sorted.end());
  // std::unique finds only neighbouring duplicates, hence the sorted copy. It returns the end
  // iterator when there was nothing to drop.
  EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
  JkListDel(&list);
}

// The edge numbers come straight from the list, so no table is needed. The second 3 is dropped and
// the first keeps its place. A null list is a failure with no array and a count of 0.
TEST_F(LoopFaceQry, VertexEdgesDistinctInFirstSeenOrder) {
  JsListObj* list = nullptr;
  for (int e : {3, 5, 3}) AppendInt(list, e);
  int n = 0;
  int* arr = nullptr;
  ASSERT_EQ(JkVtxGetEdgs(list, &n, &arr), 0);
  EXPECT_EQ(std::vector<int>(arr, arr + n), (std::vector<int>{3, 5}));
  JkMemFree(&arr);
  JkListDel(&list);
  EXPECT_EQ(JkVtxGetEdgs(nullptr, &n, &arr), 1);
  EXPECT_EQ(arr, nullptr);
  EXPECT_EQ(n, 0);
}

// In the square, edge 0 joins vertices 0 and 1, edge 1 joins 1 and 2, edge 2 joins 2 and 3, and
// edge 3 joins 3 and 0. Starting from edge 0 the walk leaves vertex 0 by edge 3, passes 3 and 2,
// and arrives at vertex 1 by edge 1.
TEST_F(LoopFaceQry, OpenEdgeRingOfASheet) {
  Builder b(t.get());
  int face = -1, loop = -1;
  b.SquareFace(1.0, &face, &loop);
  JsListObj* ring = nullptr;
  ASSERT_EQ(JkOpnEdgConnEdg(t.get(), 0, &ring), 0);
  // From the start vertex of edge 0 back round to its end vertex.
  EXPECT_EQ(Ints(ring), (std::vector<int>{0, 3, 2, 1}));
  JkListDel(&ring);
  ASSERT_EQ(JkOpnEdgConnEdg(t.get(), 2, &ring), 0);
  EXPECT_EQ(Ints(ring), (std::vector<int>{2, 1, 0, 3}));
  JkListDel(&ring);
}

// The two ways a ring can fail have their own status values, apart from the plain 1 for an edge
// that does not exist. The ring pointer stays null in both.
TEST_F(LoopFaceQry, OpenEdgeRingBranchedOrUnclosed) {
  Builder b(t.get());
  int face = -1, loop = -1;
  b.SquareFace(1.0, &face, &loop);
  // A third open edge at vertex 2 (the far corner).
  int dir = 0;
  const int extra = b.Edge(2, b.Vertex({5, 5, 0}), &dir);
  // One entry in list_img makes the extra edge open, like the sheet's own edges. The walk 0, 3, 2
  // then reaches vertex 2 and finds both edge 1 and the extra edge to go on with.
  AppendRef(At<JsEdge>(t->tbl_edge, extra)->list_img, {loop, 0});
  JsListObj* ring = nullptr;
  EXPECT_EQ(JkOpnEdgConnEdg(t.get(), 0, &ring), JK_OPN_RING_BRANCHED);
  EXPECT_EQ(ring, nullptr);
  // Takes the branch away again, so that the next failure is due to edge 2 alone. With two uses
  // edge 2 is no longer open, and the walk stops at vertex 3 after edge 3.
  At<JsEdge>(t->tbl_edge, extra)->mod = JK_TT_DELETED;
  // Edge 2 used twice: the boundary does not close.
  AppendRef(At<JsEdge>(t->tbl_edge, 2)->list_img, {loop, 2});
  EXPECT_EQ(JkOpnEdgConnEdg(t.get(), 0, &ring), JK_OPN_RING_UNCLOSED);
  EXPECT_EQ(ring, nullptr);
  EXPECT_EQ(JkOpnEdgConnEdg(t.get(), 99, &ring), 1);
}

TEST_F(LoopFaceQry, OpenEdgeRingOfAClosedEdge) {
  Builder b(t.get());
  int face = -1, loop = -1;
  b.SquareFace(1.0, &face, &loop);
  JsEdge* e = At<JsEdge>(t->tbl_edge, 0);
  e->vertices[1] = e->vertices[0];  // edge 0 now closed at vertex 0, where edge 3 is open too
  JsListObj* ring = nullptr;
  EXPECT_EQ(JkOpnEdgConnEdg(t.get(), 0, &ring), JK_OPN_RING_BRANCHED);
  // A degenerate edge does not count as a way on. Edge 0 is then the sole open edge at vertex 0
  // and, starting and ending there, forms a ring by itself.
  At<JsEdge>(t->tbl_edge, 3)->type = JK_EDG_DEGEN;
  ASSERT_EQ(JkOpnEdgConnEdg(t.get(), 0, &ring), 0);
  EXPECT_EQ(Ints(ring), (std::vector<int>{0}));
  JkListDel(&ring);
}

// Two coincident square sheets in two shapes: their edges are distinct
// records with the same curves.
TEST_F(LoopFaceQry, EdgeRemappedOntoTheFaceWithTheSameCurve) {
  Builder a(t.get());
  int faceA = -1, loopA = -1;
  const int shellA = a.SquareFace(1.0, &faceA, &loopA);
  Builder b(t.get());
  int faceB = -1, loopB = -1;
  const int shellB = b.SquareFace(1.0, &faceB, &loopB);
  // Sheet A is built first in an empty table, so its second side is edge 1. The same side of sheet
  // B is read from its loop instead, since its number depends on what A used up.
  const int edgeA = 1;
  const int edgeB = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, loopB)->list_uvcv, 1)->edg_indx;
  ASSERT_NE(edgeA, edgeB);
  int out = -1;
  ASSERT_EQ(JkReMapEdgXFac(t.get(), shellB, faceB, edgeA, &out), 0);
  EXPECT_EQ(out, edgeB);
  // A curve the face does not carry.
  int dir = 0;
  // This edge lies well away from the unit square, so no edge of face B can match its curve. The
  // call fails and resets the output to -1.
  const int stray = a.Edge(a.Vertex({4, 4, 0}), a.Vertex({6, 4, 0}), &dir);
  EXPECT_EQ(JkReMapEdgXFac(t.get(), shellB, faceB, stray, &out), 1);
  EXPECT_EQ(out, -1);

  // The loops of face B bordering edges of A: A's edge is remapped first.
  const int edges[2] = {edgeA, edgeB};
  int n = -1;
  int* loops = nullptr;
  // Both edges lead to the same loop, the first after remapping and the second directly, and that
  // loop is listed once.
  ASSERT_EQ(JkEdgsGtFacLps(t.get(), shellB, faceB, 2, edges, &n, &loops), 0);
  EXPECT_EQ(std::vector<int>(loops, loops + n), (std::vector<int>{loopB}));
  JkMemFree(&loops);
  (void)shellA;
}

// A real edge that the face does not use gives JK_EDG_NO_FACE_LOOP, while an edge that does not
// exist gives 1. The two must stay distinct for callers that treat the first as an ordinary
// answer.
TEST_F(LoopFaceQry, LoopOfAFaceAtAnEdge) {
  Cube c = MakeCube(t.get());
  const int edge = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, c.loop[kBottom])->list_uvcv, 0)->edg_indx;
  int loop = 7;
  ASSERT_EQ(JkEdgGetFaceLp(t.get(), edge, c.face[kBottom], &loop), 0);
  EXPECT_EQ(loop, c.loop[kBottom]);
  EXPECT_EQ(JkEdgGetFaceLp(t.get(), edge, c.face[kTop], &loop), JK_EDG_NO_FACE_LOOP);
  EXPECT_EQ(loop, -1);
  EXPECT_EQ(JkEdgGetFaceLp(t.get(), 500, c.face[kTop], &loop), 1);
  int n = 3;
  int* loops = nullptr;
  // The list form passes the single lookup's status through. One edge foreign to the face is
  // enough to get no array and a count of 0.
  EXPECT_EQ(JkEdgsGtFacLps(t.get(), c.shell, c.face[kTop], 1, &edge, &n, &loops), JK_EDG_NO_FACE_LOOP);
  EXPECT_EQ(loops, nullptr);
  EXPECT_EQ(n, 0);
}

// The curves, the surface and the array fetched here are released by the test. Index 9 lies past
// the four pre-edges of the loop.
TEST_F(LoopFaceQry, PerEntityFetches) {
  Cube c = MakeCube(t.get());
  JsNurbCurv* crv = nullptr;
  ASSERT_EQ(JkPEdgGetCrv3d(t.get(), 0, c.loop[kBottom], &crv), 0);
  ASSERT_NE(crv, nullptr);
  JkCrvFree(&crv);
  EXPECT_EQ(JkPEdgGetCrv3d(t.get(), 9, c.loop[kBottom], &crv), 1);
  EXPECT_EQ(crv, nullptr);
  double iv[2] = {7, 7};
  ASSERT_EQ(JkPEdgGtNrbBnds(t.get(), 0, c.loop[kBottom], iv), 0);
  EXPECT_EQ(iv[0], 0.0);
  EXPECT_EQ(iv[1], 1.0);
  EXPECT_EQ(JkPEdgGtNrbBnds(t.get(), 9, c.loop[kBottom], iv), 1);
  JsNurbSurf* srf = nullptr;
  // The face index comes before the shell here, the reverse of JkFaceGet and JkFaceGetEdgCvs. Both
  // are plain ints, so a swap would compile.
  ASSERT_EQ(JkFaceGetTrmSrf(t.get(), c.face[kTop], c.shell, &srf), 0);
  ASSERT_NE(srf, nullptr);
  JkSrfFree(&srf);
  int n = 0;
  JsNurbCurv** cvs = nullptr;
  ASSERT_EQ(JkFaceGetEdgCvs(t.get(), c.shell, c.face[kTop], &n, &cvs), 0);
  ASSERT_EQ(n, 4);
  // The curves are freed one by one before the array that holds their pointers.
  for (int i = 0; i < n; ++i) JkCrvFree(&cvs[i]);
  JkMemFree(&cvs);
  // A face that does not exist is an empty success for this call, unlike most lookups in these
  // tests.
  ASSERT_EQ(JkFaceGetEdgCvs(t.get(), c.shell, 40, &n, &cvs), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(cvs, nullptr);
  JsVertex* v0 = At<JsVertex>(t->tbl_vrtx, 0);
  // A copy is moved, so the table's vertex stays put. An offset of 1e-9 is within the tolerance of
  // 1e-6, and a further 1e-3 is not.
  JsVertex near = *v0;
  near.pnt.x += 1e-9;
  EXPECT_EQ(JkVtxSame(1e-6, v0, &near), 1);
  near.pnt.x += 1e-3;
  EXPECT_EQ(JkVtxSame(1e-6, v0, &near), 0);
}

// The caller makes the list and the call fills it. Six faces of four edges, each edge shared by
// two, give 6 * 4 / 2 = 12 edges, so shared ones are entered once.
TEST_F(LoopFaceQry, EntitiesOfAShellAlone) {
  Cube c = MakeCube(t.get());
  JsListObj* faces = nullptr;
  ASSERT_EQ(JkListMk(2, 8, 4, 4, 0, &faces), 0);
  ASSERT_EQ(JkShlGetAsoc(t.get(), c.shell, JK_TT_FACE, faces), 0);
  EXPECT_EQ(faces->count, 6);
  JkListDel(&faces);
  JsListObj* edges = nullptr;
  ASSERT_EQ(JkListMk(0, 4, 4, 4, 0, &edges), 0);
  ASSERT_EQ(JkShlGetAsoc(t.get(), c.shell, JK_TT_EDGE, edges), 0);
  EXPECT_EQ(edges->count, 12);
  EXPECT_EQ(JkShlGetAsoc(t.get(), 5, JK_TT_EDGE, edges), 1);
  JkListDel(&edges);
}

TEST_F(LoopFaceQry, FaceEdgeCarryingACurve) {
  Cube c = MakeCube(t.get());
  // The first pre-edge of the top face runs (0,0,1) -> (1,0,1).
  const int edge = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, c.loop[kTop])->list_uvcv, 0)->edg_indx;
  // A piece of that edge run backwards, from x = 0.75 to x = 0.25. The second line lies inside the
  // face at y = 0.5 and touches no edge.
  JsNurbCurv* part = MakeLine3({0.75, 0, 1}, {0.25, 0, 1});
  JsNurbCurv* off = MakeLine3({0.25, 0.5, 1}, {0.75, 0.5, 1});
  const JsXRef2 top{c.shell, c.face[kTop]};
  int found = 7, on = 7;
  double t0 = -1, t1 = -1;
  ASSERT_EQ(FcInqCrvOnEdg(1e-6, t.get(), &top, part, &found, &on, &t0, &t1), 0);
  EXPECT_EQ(found, edge);
  const JsEdge* e = At<JsEdge>(t->tbl_edge, edge);
  // The edge record may run either way, whatever its pre-edge in this face does, so the expected
  // values depend on its start vertex. If it starts at x = 0, the piece opposes it: -1, with
  // parameters 0.75 to 0.25. Otherwise they agree: 1, with 0.25 to 0.75.
  const bool along = At<JsVertex>(t->tbl_vrtx, e->vertices[0])->pnt.x == 0.0;
  EXPECT_EQ(on, along ? -1 : 1);
  EXPECT_NEAR(t0, along ? 0.75 : 0.25, 1e-9);
  EXPECT_NEAR(t1, along ? 0.25 : 0.75, 1e-9);
  ASSERT_EQ(FcInqCrvOnEdg(1e-6, t.get(), &top, off, &found, &on, &t0, &t1), 0);
  // No match is reported by found = -1 with status 0. A DELETED face answers the same way, whereas
  // a face that does not exist is an error.
  EXPECT_EQ(found, -1);
  const JsXRef2 missing{c.shell, 40};
  EXPECT_EQ(FcInqCrvOnEdg(1e-6, t.get(), &missing, part, &found, &on, &t0, &t1), 1);
  FaceOf(t.get(), c.shell, c.face[kTop])->mod = JK_TT_DELETED;
  ASSERT_EQ(FcInqCrvOnEdg(1e-6, t.get(), &top, part, &found, &on, &t0, &t1), 0);
  EXPECT_EQ(found, -1);
  JkCrvFree(&part);
  JkCrvFree(&off);
}

TEST_F(LoopFaceQry, ShellEdgeListsByMode) {
  // A sheet whose edges are all used once: mode 1 lists them unless the
  // shell is marked closed, when it does not look at the faces.
  HoledFace h = MakeHoledFace(t.get());
  JsListObj* open = nullptr;
  ASSERT_EQ(JkShlGetEdges(t.get(), h.shell, JK_SHL_EDGES_OPEN, &open), 0);
  // Four edges of the outer loop and four of the hole, each used once.
  EXPECT_EQ(Ints(open), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  JkListDel(&open);
  At<JsShell>(t->tbl_shell, h.shell)->open_flag = 0;
  ASSERT_EQ(JkShlGetEdges(t.get(), h.shell, JK_SHL_EDGES_OPEN, &open), 0);
  EXPECT_EQ(open->count, 0);
  JkListDel(&open);
  Cube c = MakeCube(t.get());
  // Mode 2: an edge whose lower face is DELETED is not listed by the other.
  FaceOf(t.get(), c.shell, c.face[kBottom])->mod = JK_TT_DELETED;
  JsListObj* byFace = nullptr;
  ASSERT_EQ(JkShlGetEdges(t.get(), c.shell, JK_SHL_EDGES_BY_FACE, &byFace), 0);
  // Of the cube's 12 edges the four around the bottom are lost with their face, which leaves 8.
  EXPECT_EQ(byFace->count, 8);
  At<JsShell>(t->tbl_shell, c.shell)->mod = JK_TT_DELETED;
  // A DELETED shell is an error here, although JkFaceGetLps answers it with an empty success.
  EXPECT_EQ(JkShlGetEdges(t.get(), c.shell, JK_SHL_EDGES_BY_FACE, &byFace), 1);
  JkListDel(&byFace);
}

// The call creates its own list when given null, but an existing one has to be of the kind it
// expects. The second half sets a pre-edge's edge to -1, which leaves no vertices to read and
// fails the whole call.
TEST_F(LoopFaceQry, LoopVerticesRefuseAPlainListAndAPreEdgeWithoutEdge) {
  Cube c = MakeCube(t.get());
  JsListObj* plain = nullptr;
  ASSERT_EQ(JkListMk(2, 4, 4, 4, 0, &plain), 0);
  EXPECT_EQ(JkLoopGetVtx(t.get(), c.loop[0], &plain), 1);
  JkListDel(&plain);
  At<JsPreEdge>(At<JsLoop>(t->tbl_loop, c.loop[0])->list_uvcv, 2)->edg_indx = -1;
  JsListObj* keyed = nullptr;
  EXPECT_EQ(JkLoopGetVtx(t.get(), c.loop[0], &keyed), 1);
  JkListDel(&keyed);
}

}  // namespace
