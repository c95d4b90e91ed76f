// The entity makers: faces with their empty loops (JkFaceMk, through
// JkSrfToFace with its application-data copy), vertices found or made,
// edges and their types, pre-edges and loop boxes, a vertex's edge list and
// a pre-edge's predecessor.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "TtBuild.h"
#include "edit/EntDel.h"
#include "edit/EntMk.h"
#include "edit/EntMkGeom.h"
#include "edit/LoopLinks.h"
#include "edit/PEdgGet.h"
#include "edit/SrfToFace.h"
#include "geom/GeomAppData.h"
#include "geom/GeomBox.h"
#include "geom/GeomTol.h"
#include "table/TopoInit.h"

using namespace tttest;

namespace {

// Gives each test a shape, a shell in that shape and one plane surface spanning 0 to 2 by 0 to 3.
// The accessors look a record up by index on each call, so a test can keep the index across a
// maker call that may grow the table and fetch the record again afterwards.
class EntMkTest : public TableTest {
 protected:
  // The shape comes before the shell because the shell is made with the shape's index. A fatal
  // failure here makes gtest skip the test body, but TearDown still runs.
  void SetUp() override {
    ASSERT_EQ(JkTopoGlobal(0, 0), 0);
    ASSERT_EQ(JkShapeMk(t.get(), &shape), 0);
    ASSERT_EQ(JkShlMk(t.get(), 3, 1, shape, &shell), 0);
    srf = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 2, 0, 3);
    ASSERT_NE(srf, nullptr);
  }
  // The surface belongs to the fixture. Tests hand the same one to several maker calls and it is
  // still freed here, so a maker must not take it over.
  void TearDown() override {
    JkSrfFree(&srf);
    TableTest::TearDown();
  }
  JsShell* Shl() { return At<JsShell>(t->tbl_shell, shell); }
  JsFace* Fc(int f) { return At<JsFace>(Shl()->list_face, f); }
  std::vector<int> Edges(int v) { return Ints(At<JsVertex>(t->tbl_vrtx, v)->edges); }
  int shape = -1, shell = -1;
  JsNurbSurf* srf = nullptr;
};

// ---- faces ------------------------------------------------------------------

TEST_F(EntMkTest, FaceMkGivesTheFaceAnEmptyLoopAndGrowsTheShell) {
  // The spare loop puts loop indices out of step with face indices: the first face is 0 while its
  // loop is at least 1. A maker that mixed up the two outputs would otherwise pass unnoticed.
  int spare = -1;
  ASSERT_EQ(JkLoopMk(t.get(), &spare), 0);  // one loop already there
  struct Case {
    int dir, faceDir;
  };
  // The face direction depends on whether the surface's dir is zero, not on its sign: 1 and -3
  // both give 1, and 0 gives -1.
  const Case cases[] = {{1, 1}, {0, -1}, {-3, 1}};
  int n = 0;
  for (const Case& k : cases) {
    srf->dir = k.dir;
    const int loops = JkTtCount(t->tbl_loop);
    // No valid index is -7, so an output the call leaves unwritten shows up.
    int f = -7, lp = -7;
    ASSERT_EQ(JkFaceMk(t.get(), shell, srf, &f, &lp), 0);
    EXPECT_EQ(f, n) << k.dir;
    EXPECT_EQ(lp, loops) << k.dir;
    const JsFace* fc = Fc(f);
    EXPECT_EQ(fc->face_dir, k.faceDir) << k.dir;
    EXPECT_EQ(fc->lp_indx, lp) << k.dir;
    EXPECT_EQ(fc->mod, JK_TT_ADDED) << k.dir;
    EXPECT_EQ(fc->shell_indx, shell) << k.dir;
    EXPECT_EQ(fc->tol, JgTolPoint) << k.dir;
    EXPECT_NE(fc->app.kind, JK_APPDATA_OWNED) << k.dir;
    const JsLoop* l = At<JsLoop>(t->tbl_loop, lp);
    EXPECT_EQ(l->mod, JK_TT_ADDED) << k.dir;
    EXPECT_EQ(l->face_indx, (JsXRef2{shell, f})) << k.dir;
    ASSERT_NE(l->list_uvcv, nullptr);
    EXPECT_EQ(l->list_uvcv->count, 0) << k.dir;
    EXPECT_EQ(l->list_uvcv->elemSize, static_cast<int>(sizeof(JsPreEdge))) << k.dir;
    ++n;
  }
  // The box is laid out as min and max per axis: x 0 to 2, y 0 to 3, z 0 to 0. Adding the same
  // surface three times leaves it unchanged.
  EXPECT_EQ((std::vector<double>(Shl()->box, Shl()->box + 6)), (std::vector<double>{0, 2, 0, 3, 0, 0}));
  // Either output may be null.
  ASSERT_EQ(JkFaceMk(t.get(), shell, srf, nullptr, nullptr), 0);
  // Three faces from the cases plus this one: null outputs do not keep the face from being
  // appended.
  EXPECT_EQ(JkTtCount(Shl()->list_face), 4);
}

TEST_F(EntMkTest, FaceMkRefusalsMakeNothing) {
  // Both start at 5 so that the -1 written by a refused call is visible.
  int f = 5, lp = 5;
  EXPECT_EQ(JkFaceMk(t.get(), 9, srf, &f, &lp), 1);
  EXPECT_EQ((std::pair{f, lp}), (std::pair{-1, -1}));
  EXPECT_EQ(JkFaceMk(t.get(), shell, nullptr, &f, &lp), 1);
  EXPECT_EQ(JkFaceMk(nullptr, shell, srf, &f, &lp), 1);
  EXPECT_EQ(JkTtCount(Shl()->list_face), 0);
  // The geometry list is checked as well as the faces, since a surface stored before the refusal
  // would stay in the table with no face naming it.
  EXPECT_EQ(JkTtCount(t->list_geom), 0);
}

// Each allocation of the face maker fails once in turn: a failure leaves no
// face naming a loop that was not made.
TEST_F(EntMkTest, FaceMkFailuresLeaveNoDanglingLoop) {
  bool done = false;
  // Round n lets n - 1 allocations through and fails the next. The first round that succeeds
  // needed fewer than n, so every allocation of the call has been failed by then; the check after
  // the loop shows that success, not the cap of 200, ended it.
  for (long n = 1; n < 200 && !done; ++n) {
    Table tb;
    JsApplTopTable* tt = tb.get();
    const int shl = ShapeShell(tt);
    int f = -1, lp = -1;
    // The failure is armed after the table and shell are built and disarmed straight after the
    // call, so it hits JkFaceMk and neither the set-up nor the checks.
    JkMemTestFailAt(n);
    const int st = JkFaceMk(tt, shl, srf, &f, &lp);
    JkMemTestFailAt(0);
    done = st == 0;
    JsShell* s = At<JsShell>(tt->tbl_shell, shl);
    // A failed call may leave its face in the shell. What it must not leave is a loop index: the
    // face has to hold -1, and after a success the index has to lie inside the loop table.
    for (int i = 0; i < JkTtCount(s->list_face); ++i) {
      const int l = At<JsFace>(s->list_face, i)->lp_indx;
      EXPECT_LT(l, JkTtCount(tt->tbl_loop)) << n;
      if (!done) {
        EXPECT_EQ(l, -1) << n;
      }
    }
    if (!done) {
      EXPECT_EQ(lp, -1) << n;
    }
  }
  EXPECT_TRUE(done);
}

// A surface's owned application-data block is copied onto the face, which
// owns the copy (JkFaceDel frees it; the fixture counts the live blocks);
// any other kind is not carried over.
TEST_F(EntMkTest, SrfToFaceCopiesAnOwnedBlock) {
  void* blk = nullptr;
  ASSERT_EQ(JkMemAlloc(40, &blk), 0);
  // The bytes run 0, 3, 6 up to 117 without a repeat, so the comparison further down notices a
  // copy that is short or shifted.
  for (int i = 0; i < 40; ++i) static_cast<unsigned char*>(blk)[i] = static_cast<unsigned char>(i * 3);
  int word = 4;
  struct Case {
    JsAppData app;
    bool copied;
  };
  // The second case points at a local variable, which a face must neither keep nor free. The third
  // has no data at all.
  const Case cases[] = {{{JK_APPDATA_OWNED, blk}, true}, {{3, &word}, false}, {{-1, nullptr}, false}};
  for (const Case& k : cases) {
    srf->app = k.app;
    int f = -1;
    ASSERT_EQ(JkSrfToFace(t.get(), shell, srf, -1, 0, 0, &f), 0) << k.app.kind;
    const JsFace* fc = Fc(f);
    if (k.copied) {
      EXPECT_EQ(fc->app.kind, JK_APPDATA_OWNED);
      ASSERT_NE(fc->app.data, nullptr);
      // The copy needs an address of its own: if face and surface shared the block, JkFaceDel and
      // the JkMemFree at the end would both release it.
      EXPECT_NE(fc->app.data, blk);
      size_t n = 0;
      EXPECT_EQ(JkAppDataSize(&fc->app, &n), 0);
      EXPECT_EQ(n, 40u);
      EXPECT_EQ(std::memcmp(fc->app.data, blk, 40), 0);
    } else {
      EXPECT_NE(fc->app.kind, JK_APPDATA_OWNED) << k.app.kind;
      EXPECT_EQ(fc->app.data, nullptr) << k.app.kind;
    }
    const JsXRef2 ref{shell, f};
    ASSERT_EQ(JkFaceDel(t.get(), &ref, nullptr), 0);
  }
  // The link is cut before the block is freed, so the surface that TearDown frees no longer names
  // it.
  srf->app = {-1, nullptr};
  JkMemFree(&blk);
}

// The copy's allocation fails: 1, the face stays (appended) without data.
TEST_F(EntMkTest, SrfToFaceFailsWhenTheCopyCannotBeMade) {
  void* blk = nullptr;
  ASSERT_EQ(JkMemAlloc(24, &blk), 0);
  srf->app = {JK_APPDATA_OWNED, blk};
  bool failedCopy = false;
  for (long n = 1; n < 100; ++n) {
    // The rounds share one table and failed ones may add a face, so the count is taken afresh
    // before each call.
    const int faces = JkTtCount(Shl()->list_face);
    int f = -1;
    JkMemTestFailAt(n);
    const int st = JkSrfToFace(t.get(), shell, srf, -1, 0, 0, &f);
    JkMemTestFailAt(0);
    if (st == 0) break;
    EXPECT_EQ(st, 1) << n;
    // A count one higher means the failure came after the face was appended. Earlier failures
    // leave the count alone and are passed over. The appended face is still reported through f
    // although the status is 1.
    if (JkTtCount(Shl()->list_face) == faces + 1) {
      failedCopy = true;
      EXPECT_EQ(f, faces);
      EXPECT_NE(Fc(f)->app.kind, JK_APPDATA_OWNED);
      EXPECT_EQ(Fc(f)->app.data, nullptr);
    }
  }
  EXPECT_TRUE(failedCopy);
  // The round that succeeded left a face owning a copy of the block; deleting the faces releases
  // it.
  for (int i = 0; i < JkTtCount(Shl()->list_face); ++i) {
    const JsXRef2 ref{shell, i};
    JkFaceDel(t.get(), &ref, nullptr);
  }
  srf->app = {-1, nullptr};
  JkMemFree(&blk);
}

// ---- vertices -----------------------------------------------------------------

TEST_F(EntMkTest, VtxMkTakesTheFirstLiveVertexOfTheShapeStrictlyInsideTol) {
  const JsPoint pts[4] = {{0, 0, 0}, {0.3, 0, 0}, {5, 0, 0}, {5.1, 0, 0}};
  int v[4];
  // These are the table's first vertices, so they get indices 0 to 3, which the literal indices in
  // the cases rely on. The last one goes to shape 1.
  for (int i = 0; i < 4; ++i) ASSERT_EQ(JkVtxMkUnique(t.get(), &pts[i], i < 3 ? 0 : 1, &v[i]), 0);
  At<JsVertex>(t->tbl_vrtx, v[2])->mod = JK_TT_DELETED;
  struct Case {
    JsPoint p;
    double tol;
    int shape;
    int want;  // -1: a new vertex
  };
  // For x = 0.25 the distances are 0.25 to vertex 0 and 0.05 to vertex 1, both under 0.5, and
  // index 0 wins. New vertices stay for the later cases: the third case makes one at x = 5 in
  // shape 0, but it lies 0.1 from the fourth case's point, outside its tolerance of 0.05.
  const Case cases[] = {
      {{0.25, 0, 0}, 0.5, 0, 0},   // both inside: the lowest index, not the nearer
      {{0.8, 0, 0}, 0.5, 0, -1},   // exactly tol from vertex 1
      {{5, 0, 0}, 0.05, 0, -1},    // vertex 2 is DELETED
      {{5.1, 0, 0}, 0.05, 0, -1},  // vertex 3 is of another shape
      {{5.1, 0, 0}, 0.05, 1, 3},
  };
  for (const Case& k : cases) {
    // Records are appended, so the count before the call is the index a new vertex must get.
    const int count = JkTtCount(t->tbl_vrtx);
    int got = -5;
    ASSERT_EQ(JkVtxMk(t.get(), &k.p, k.tol, k.shape, &got), 0);
    EXPECT_EQ(got, k.want < 0 ? count : k.want) << k.p.x << " " << k.shape;
    if (k.want < 0) {
      EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, got)->shape_indx, k.shape);
      EXPECT_EQ(At<JsVertex>(t->tbl_vrtx, got)->mod, JK_TT_ADDED);
      EXPECT_EQ(Edges(got), std::vector<int>{});
    }
  }
}

TEST_F(EntMkTest, VtxRmEdgRemovesTheFirstOccurrenceAndDeletesAnEmptyVertex) {
  struct Case {
    std::vector<int> edges;
    bool hasList;
    int remove;
    std::vector<int> left;
    int mod;
  };
  // Taking 3 out of {3, 5, 3} drops the first entry only and leaves {5, 3}. A vertex whose list
  // ends up empty is DELETED, even if the edge was not in it, while a longer list without the edge
  // leaves the record as it was.
  const Case cases[] = {
      {{3, 5, 3}, true, 3, {5, 3}, JK_TT_MODIFIED},
      {{3}, true, 3, {}, JK_TT_DELETED},
      {{}, true, 8, {}, JK_TT_DELETED},              // empty list, edge absent
      {{4, 6}, true, 8, {4, 6}, JK_TT_UN_MODIFIED},  // absent from a longer list
      {{}, false, 3, {}, JK_TT_UN_MODIFIED},         // no list: left alone
  };
  for (const Case& k : cases) {
    const JsPoint p{0, 0, 0};
    int v = -1;
    // Each case needs a vertex with an empty list of its own, so this maker must not reuse the one
    // an earlier case put at the same point.
    ASSERT_EQ(JkVtxMkUnique(t.get(), &p, shape, &v), 0);
    JsVertex* rec = At<JsVertex>(t->tbl_vrtx, v);
    for (int e : k.edges) AppendInt(rec->edges, e);
    if (!k.hasList) JkListDel(&rec->edges);
    rec->mod = JK_TT_UN_MODIFIED;
    // The 0.5 is a marker: a removal that leaves edges behind resets the tolerance to -1, and a
    // call that changes nothing keeps 0.5.
    rec->tol = 0.5;
    EXPECT_EQ(JkVtxRmEdg(t.get(), v, k.remove), 0) << k.edges.size();
    rec = At<JsVertex>(t->tbl_vrtx, v);
    EXPECT_EQ(rec->mod, k.mod) << k.edges.size();
    if (k.mod == JK_TT_DELETED || !k.hasList) {
      EXPECT_EQ(rec->edges, nullptr);
    } else {
      EXPECT_EQ(Edges(v), k.left);
      EXPECT_EQ(rec->tol, k.mod == JK_TT_MODIFIED ? -1.0 : 0.5);
    }
  }
  // Vertex 0 is the one from the first case and still live, so it is the edge index -1 that is
  // refused here.
  EXPECT_EQ(JkVtxRmEdg(t.get(), 0, -1), 1);
  EXPECT_EQ(JkVtxAddEdg(t.get(), 0, -1), 1);
  EXPECT_NE(JkVtxRmEdg(t.get(), 99, 1), 0);
  EXPECT_EQ(JkVtxRmEdg(nullptr, 0, 1), 1);
}

// ---- edges ----------------------------------------------------------------------

TEST_F(EntMkTest, EdgMkTypesTheEdgeFromItsControlPointsAndEnds) {
  const double h = 0.4 * JgTolPoint;
  // A line whose second control point is moved to within JgTolPoint of the
  // first (the maker refuses so short a line).
  JsNurbCurv* tiny = MakeLine3({1, 1, 1}, {2, 1, 1});
  tiny->cps[tiny->stride] = 1 + h;
  // The control point was moved by hand, so the box has to be computed again; it would still reach
  // to x = 2.
  ASSERT_EQ(JkBndBoxMk(3, tiny->ncp, tiny->cps, tiny->box), 0);
  JsNurbCurv* line = MakeLine3({0, 0, 0}, {1, 0, 0});
  const double vtol = 100.0 * JgTolPoint;
  JsNurbCurv* flagged = MakeLine3({2, 0, 0}, {2, 10.0 * JgTolPoint, 0});
  flagged->shape = JK_SHAPE_DEGEN;  // flagged as lying at one point; its net spreads beyond JgTolPoint
  JsNurbCurv* spread = MakeLine3({3, 0, 0}, {3, 0, 0.1});
  spread->shape = JK_SHAPE_DEGEN;  // flagged, but its ends are two vertices
  JsNurbCurv* circle = BareCircle(5.0, 1.0);
  struct Case {
    JsNurbCurv* crv;
    double tol;
    int type;
    bool oneVertex;
  };
  // A net smaller than JgTolPoint is enough for a degenerate edge. The flag counts only if both
  // ends fall on one vertex: the flagged line's ends are 10 JgTolPoint apart, inside the 100
  // allowed. The circle also closes on one vertex but is not flagged, so it stays standard.
  const Case cases[] = {
      {tiny, vtol, JK_EDG_DEGEN, true},  {line, vtol, JK_EDG_STD, false},  {flagged, vtol, JK_EDG_DEGEN, true},
      {spread, vtol, JK_EDG_STD, false}, {circle, vtol, JK_EDG_STD, true},
  };
  int i = 0;
  for (const Case& k : cases) {
    const int edges = JkTtCount(t->tbl_edge);
    int e = -5;
    ASSERT_EQ(JkEdgMk(t.get(), k.crv, k.tol, shape, &e), 0) << i;
    EXPECT_EQ(e, edges) << i;
    const JsEdge* rec = At<JsEdge>(t->tbl_edge, e);
    EXPECT_EQ(rec->type, k.type) << i;
    EXPECT_EQ(rec->vertices[0] == rec->vertices[1], k.oneVertex) << i;
    EXPECT_EQ(rec->mod, JK_TT_ADDED) << i;
    EXPECT_EQ((std::pair{rec->interval[0], rec->interval[1]}), (std::pair{k.crv->kv.t0, k.crv->kv.t1})) << i;
    EXPECT_EQ(JkTtCount(rec->list_img), 0) << i;
    // An edge with both ends on one vertex is listed there once, not once per end. The curves lie
    // apart because a vertex shared with an earlier edge would list that edge too.
    EXPECT_EQ(Edges(rec->vertices[0]), std::vector<int>{e}) << i;
    ++i;
  }
  for (JsNurbCurv* c : {tiny, line, flagged, spread, circle}) JkCrvFree(&c);
}

// ---- pre-edges ------------------------------------------------------------------

TEST_F(EntMkTest, PEdgMkCopiesItsCurveAndSetsTheLoopBox) {
  int lp = -1;
  ASSERT_EQ(JkLoopMk(t.get(), &lp), 0);
  JsLoop* l = At<JsLoop>(t->tbl_loop, lp);
  // Values that no curve here produces, so it can be seen whether the box was left alone or
  // replaced.
  const double kept[4] = {7, 8, 9, 10};
  std::memcpy(l->box, kept, sizeof kept);
  // No curve: no geometry, interval {0, 0}, exact -1, the box untouched.
  int pe = -1;
  ASSERT_EQ(JkPEdgMk(t.get(), lp, nullptr, -1, &pe), 0);
  EXPECT_EQ(pe, 0);
  JsPreEdge* r = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, lp)->list_uvcv, pe);
  EXPECT_EQ(r->uvcv, -1);
  EXPECT_EQ((std::pair{r->interval[0], r->interval[1]}), (std::pair{0.0, 0.0}));
  EXPECT_EQ(r->exact, -1);
  EXPECT_EQ((std::pair{r->edge_dir, r->loop_dir}), (std::pair{0, 0}));
  EXPECT_EQ(r->next, -1);
  EXPECT_EQ(r->edg_indx, -1);
  EXPECT_EQ((std::vector<double>(At<JsLoop>(t->tbl_loop, lp)->box, At<JsLoop>(t->tbl_loop, lp)->box + 4)),
            (std::vector<double>(kept, kept + 4)));
  EXPECT_EQ(JkTtCount(t->list_geom), 0);

  // On an empty list the first curve replaces the box, the next widens it.
  int lp2 = -1;
  ASSERT_EQ(JkLoopMk(t.get(), &lp2), 0);
  std::memcpy(At<JsLoop>(t->tbl_loop, lp2)->box, kept, sizeof kept);
  JsNurbCurv* a = MakeLine2({1, 1}, {2, 1.5});
  JsNurbCurv* b = MakeLine2({0.5, 2}, {1.5, 3});
  a->kind = JK_CRV_LINE;
  b->kind = JK_CRV_FREE;
  const JsPoint v0{0, 0, 0};
  int vtx = -1, e = -1;
  ASSERT_EQ(JkVtxMkUnique(t.get(), &v0, shape, &vtx), 0);
  // A degenerate edge is made from a vertex alone and adds no geometry, which is why the first
  // curve stored below gets index 0.
  ASSERT_EQ(JkEdgMkDegen(t.get(), vtx, &e), 0);
  // The mark is reset so that the change to MODIFIED, made when a pre-edge is attached, can be
  // seen.
  At<JsEdge>(t->tbl_edge, e)->mod = JK_TT_UN_MODIFIED;
  ASSERT_EQ(JkPEdgMk(t.get(), lp2, a, e, &pe), 0);
  EXPECT_EQ((std::vector<double>(At<JsLoop>(t->tbl_loop, lp2)->box, At<JsLoop>(t->tbl_loop, lp2)->box + 4)),
            (std::vector<double>{1, 2, 1, 1.5}));
  r = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, lp2)->list_uvcv, pe);
  // The exact field follows the curve's kind: 1 for a line, 0 for a free curve and -1 without a
  // curve.
  EXPECT_EQ(r->exact, 1);
  EXPECT_EQ(r->uvcv, 0);
  EXPECT_EQ((std::pair{r->interval[0], r->interval[1]}), (std::pair{a->kv.t0, a->kv.t1}));
  EXPECT_EQ(At<JsEdge>(t->tbl_edge, e)->mod, JK_TT_MODIFIED);
  ASSERT_EQ(JkPEdgMk(t.get(), lp2, b, -1, &pe), 0);
  EXPECT_EQ(pe, 1);
  // The union of u 1 to 2 with 0.5 to 1.5 and of v 1 to 1.5 with 2 to 3 gives u 0.5 to 2 and v 1
  // to 3.
  EXPECT_EQ((std::vector<double>(At<JsLoop>(t->tbl_loop, lp2)->box, At<JsLoop>(t->tbl_loop, lp2)->box + 4)),
            (std::vector<double>{0.5, 2, 1, 3}));
  EXPECT_EQ(At<JsPreEdge>(At<JsLoop>(t->tbl_loop, lp2)->list_uvcv, pe)->exact, 0);
  std::vector<JsXRef2> img;
  JsEdge* er = At<JsEdge>(t->tbl_edge, e);
  for (int i = 0; i < JkTtCount(er->list_img); ++i) img.push_back(*At<JsXRef2>(er->list_img, i));
  // The second pre-edge was made with edge -1, so the edge lists just the first as its image, as a
  // pair of loop and pre-edge.
  EXPECT_EQ(img, (std::vector<JsXRef2>{{lp2, 0}}));
  JkCrvFree(&a);
  JkCrvFree(&b);
  EXPECT_NE(JkPEdgMk(t.get(), 40, nullptr, -1, &pe), 0);
}

// The predecessor of a pre-edge: found, refused (1) for an unreadable or
// DELETED loop or pre-edge, none (3) for an empty loop, no predecessor or a
// null output.
TEST_F(EntMkTest, PEdgGetPrvFindsTheLivePredecessor) {
  int lp = -1, empty = -1;
  ASSERT_EQ(JkLoopMk(t.get(), &lp), 0);
  ASSERT_EQ(JkLoopMk(t.get(), &empty), 0);
  for (int i = 0; i < 4; ++i) {
    int pe = -1;
    ASSERT_EQ(JkPEdgMk(t.get(), lp, nullptr, -1, &pe), 0);
  }
  // 0 -> 1 -> 2 -> 0, pre-edge 3 (DELETED) also points to 1.
  const int next[4] = {1, 2, 0, 1};
  for (int i = 0; i < 4; ++i) At<JsPreEdge>(At<JsLoop>(t->tbl_loop, lp)->list_uvcv, i)->next = next[i];
  At<JsPreEdge>(At<JsLoop>(t->tbl_loop, lp)->list_uvcv, 3)->mod = JK_TT_DELETED;
  At<JsPreEdge>(At<JsLoop>(t->tbl_loop, lp)->list_uvcv, 0)->next = 2;  // 0 and 1 both point to 2: the first wins
  struct Case {
    int pe, loop, status, prev;
  };
  // The links are now 0 to 2, 1 to 2, 2 to 0 and 3 to 1. Pre-edge 1 is reached only from the
  // DELETED 3 and so has no predecessor, while asking about 3 itself is refused.
  const Case cases[] = {
      {2, lp, 0, 0},  {0, lp, 0, 2},  {1, lp, JK_PEDG_NO_PREV, -1},    {3, lp, 1, -1},
      {0, 99, 1, -1}, {7, lp, 1, -1}, {0, empty, JK_PEDG_NO_PREV, -1},
  };
  for (const Case& k : cases) {
    int prev = -9;
    EXPECT_EQ(JkPEdgGetPrv(t.get(), k.pe, k.loop, &prev), k.status) << k.pe << " " << k.loop;
    EXPECT_EQ(prev, k.prev) << k.pe << " " << k.loop;
  }
  EXPECT_EQ(JkPEdgGetPrv(t.get(), 2, lp, nullptr), JK_PEDG_NO_PREV);
  // The record getters refuse an unreadable loop, the pair form clearing its
  // outputs first.
  JsLoop* lr = At<JsLoop>(t->tbl_loop, lp);
  // Both pointers start at real records, so the null written by the pair form is a visible change.
  JsPreEdge* pr = At<JsPreEdge>(lr->list_uvcv, 0);
  EXPECT_EQ(JkPEdgGet2(t.get(), 99, 0, &lr, &pr), 1);
  EXPECT_EQ(lr, nullptr);
  EXPECT_EQ(pr, nullptr);
  EXPECT_EQ(JkPEdgGet(t.get(), 0, 99, &pr), 1);
  // This comes last because it makes the whole loop unreadable for the getters: the query below
  // answered 0 as the first case above.
  At<JsLoop>(t->tbl_loop, lp)->mod = JK_TT_DELETED;
  int prev = -9;
  EXPECT_EQ(JkPEdgGetPrv(t.get(), 2, lp, &prev), 1);
}

}  // namespace
