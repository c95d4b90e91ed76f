// The entities of one kind below an entity: results and their order, the list
// forms, skipped entities, and bad kinds, lists and tables.
#include <gtest/gtest.h>

#include <vector>

#include "TtBuild.h"
#include "query/EntAsoc.h"
#include "query/TtFilter.h"

namespace {

using tttest::Append;
using tttest::At;
using tttest::Builder;
using tttest::Ints;
using tttest::MakePlane;
using tttest::TableTest;

std::vector<JsXRef2> Refs(JsListObj* list) {
  std::vector<JsXRef2> out;
  for (int i = 0; i < JkTtCount(list); ++i) out.push_back(*At<JsXRef2>(list, i));
  return out;
}

struct List {
  JsListObj* l = nullptr;
  List(int kind, int size) { EXPECT_EQ(JkListMk(kind, size, 4, 4, 0, &l), 0); }
  ~List() { JkListDel(&l); }
};

// A square face [0, 4]^2 with two square holes, and a second shell with a
// face of its own.
class EntAsoc : public TableTest {
 protected:
  void SetUp() override {
    Builder b(t.get());
    const double box[6] = {0, 4, 0, 4, 0, 0};
    shell = b.SquareFace(4, &face, &outer);
    int surf = -1;
    const JsPoint2 h1[3] = {{1, 1}, {2, 1}, {1, 2}};
    hole1 = b.Loop(shell, face, h1, 3);
    const JsPoint2 h2[3] = {{3, 3}, {3.5, 3}, {3, 3.5}};
    hole2 = b.Loop(shell, face, h2, 3);
    shell2 = b.Shell(1, box);
    face2 = b.Face(shell2, MakePlane({0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1), nullptr, box, &surf);
    const JsPoint2 sq[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    b.Loop(shell2, face2, sq, 4);
    shape = b.shape;
  }
  int shape = -1, shell = -1, shell2 = -1, face = -1, face2 = -1, outer = -1, hole1 = -1, hole2 = -1;
};

TEST_F(EntAsoc, FaceToFacesIsTheFaceItself) {
  List r(2, 8);
  const JsXRef2 f{shell, face};
  ASSERT_EQ(JkTopTabGetAsoc(t.get(), JK_TT_FACE, &f, JK_TT_FACE, r.l), 0);
  EXPECT_EQ(Refs(r.l), (std::vector<JsXRef2>{{shell, face}}));
}

TEST_F(EntAsoc, EdgeToVerticesGivesStartThenEnd) {
  JsEdge* e = At<JsEdge>(t->tbl_edge, 0);
  const int v0 = e->vertices[0], v1 = e->vertices[1];
  List r8(2, 8), r4(2, 4);
  const JsXRef2 ref{7, 0};
  ASSERT_EQ(JkTopTabGetAsoc(t.get(), JK_TT_EDGE, &ref, JK_TT_VERTEX, r8.l), 0);
  EXPECT_EQ(Refs(r8.l), (std::vector<JsXRef2>{{-1, v0}, {-1, v1}}));
  ASSERT_EQ(JkTopTabGetAsoc(t.get(), JK_TT_EDGE, &ref, JK_TT_VERTEX, r4.l), 0);
  EXPECT_EQ(Ints(r4.l), (std::vector<int>{v0, v1}));
  // A closed edge gives its vertex at both steps; -1 fields give -1.
  e->vertices[1] = v0;
  r4.l->count = 0;
  ASSERT_EQ(JkTopTabGetAsoc(t.get(), JK_TT_EDGE, &ref, JK_TT_VERTEX, r4.l), 0);
  EXPECT_EQ(Ints(r4.l), (std::vector<int>{v0, v0}));
  e->vertices[0] = e->vertices[1] = -1;
  r4.l->count = 0;
  ASSERT_EQ(JkTopTabGetAsoc(t.get(), JK_TT_EDGE, &ref, JK_TT_VERTEX, r4.l), 0);
  EXPECT_EQ(Ints(r4.l), (std::vector<int>{-1, -1}));
}

TEST_F(EntAsoc, HolesComeOutBeforeTheOuterLoop) {
  List r(2, 8);
  const JsXRef2 lp{-1, outer};
  ASSERT_EQ(JkTopTabGetAsoc(t.get(), JK_TT_LOOP, &lp, JK_TT_LOOP, r.l), 0);
  EXPECT_EQ(Refs(r.l), (std::vector<JsXRef2>{{-1, hole2}, {-1, hole1}, {-1, outer}}));
  // A loop chain started from a reference carries its first field.
  r.l->count = 0;
  const JsXRef2 carried{5, hole1};
  ASSERT_EQ(JkTopTabGetAsoc(t.get(), JK_TT_LOOP, &carried, JK_TT_LOOP, r.l), 0);
  EXPECT_EQ(Refs(r.l), (std::vector<JsXRef2>{{5, hole2}, {5, hole1}}));
  // From the face: the same loops.
  r.l->count = 0;
  const JsXRef2 f{shell, face};
  ASSERT_EQ(JkTopTabGetAsoc(t.get(), JK_TT_FACE, &f, JK_TT_LOOP, r.l), 0);
  EXPECT_EQ(Refs(r.l), (std::vector<JsXRef2>{{-1, hole2}, {-1, hole1}, {-1, outer}}));
}

TEST_F(EntAsoc, ShapeToFacesAndShellsLastShellFirst) {
  List r(2, 8);
  const JsXRef2 s{3, shape};
  ASSERT_EQ(JkTopTabGetAsoc(t.get(), JK_TT_SHAPE, &s, JK_TT_FACE, r.l), 0);
  EXPECT_EQ(Refs(r.l), (std::vector<JsXRef2>{{shell2, face2}, {shell, face}}));
  r.l->count = 0;
  ASSERT_EQ(JkTopTabGetAsoc(t.get(), JK_TT_SHAPE, &s, JK_TT_SHELL, r.l), 0);
  EXPECT_EQ(Refs(r.l), (std::vector<JsXRef2>{{3, shell2}, {3, shell}}));
  // Pre-edges of the face's loops: each loop's in list order.
  r.l->count = 0;
  const JsXRef2 f{shell2, face2};
  ASSERT_EQ(JkTopTabGetAsoc(t.get(), JK_TT_FACE, &f, JK_TT_PEDGE, r.l), 0);
  ASSERT_EQ(r.l->count, 4);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(Refs(r.l)[p].b, p);
}

TEST_F(EntAsoc, EdgesOncePerPreEdgeUnlessKeyed) {
  List plain(2, 4), keyed(0, 4);
  const JsXRef2 s{-1, shape};
  ASSERT_EQ(JkTopTabGetAsoc(t.get(), JK_TT_SHAPE, &s, JK_TT_EDGE, plain.l), 0);
  EXPECT_EQ(plain.l->count, 4 + 4 + 3 + 3);
  ASSERT_EQ(JkTopTabGetAsoc(t.get(), JK_TT_SHAPE, &s, JK_TT_VERTEX, keyed.l), 0);
  EXPECT_EQ(keyed.l->count, JkTtCount(t->tbl_vrtx));
  for (int i = 0; i < keyed.l->count; ++i) EXPECT_EQ(keyed.l->keys[i], i);
}

TEST_F(EntAsoc, KeyedListSkipsAMissingVertex) {
  JsEdge* e = At<JsEdge>(t->tbl_edge, 0);
  const int v1 = e->vertices[1];
  e->vertices[0] = -1;
  List keyed(0, 8);
  const JsXRef2 ref{-1, 0};
  ASSERT_EQ(JkTopTabGetAsoc(t.get(), JK_TT_EDGE, &ref, JK_TT_VERTEX, keyed.l), 0);
  ASSERT_EQ(keyed.l->count, 1);
  EXPECT_EQ(keyed.l->keys[0], v1);
  JsXRef2 got{};
  ASSERT_EQ(JkListGet(keyed.l, v1, &got), 0);
  EXPECT_EQ(got, (JsXRef2{-1, v1}));
}

TEST_F(EntAsoc, DeletedEntitiesAreSkippedWithWhatLiesBelow) {
  List r(2, 8);
  At<JsLoop>(t->tbl_loop, hole1)->mod = JK_TT_DELETED;
  const JsXRef2 lp{-1, outer};
  ASSERT_EQ(JkTopTabGetAsoc(t.get(), JK_TT_LOOP, &lp, JK_TT_LOOP, r.l), 0);
  // hole2 follows hole1 in the chain, so it is not reached either.
  EXPECT_EQ(Refs(r.l), (std::vector<JsXRef2>{{-1, outer}}));
  r.l->count = 0;
  JsFace* fc = nullptr;
  ASSERT_EQ(JkFaceGet(t.get(), shell, face, nullptr, &fc), 0);
  fc->mod = JK_TT_DELETED;
  const JsXRef2 s{-1, shape};
  ASSERT_EQ(JkTopTabGetAsoc(t.get(), JK_TT_SHAPE, &s, JK_TT_FACE, r.l), 0);
  EXPECT_EQ(Refs(r.l), (std::vector<JsXRef2>{{shell2, face2}}));
}

TEST_F(EntAsoc, NothingUpwardsAndBadKinds) {
  List r(2, 8);
  const JsXRef2 e{-1, 0};
  EXPECT_EQ(JkTopTabGetAsoc(t.get(), JK_TT_EDGE, &e, JK_TT_FACE, r.l), 0);
  const JsXRef2 s{-1, shape};
  EXPECT_EQ(JkTopTabGetAsoc(t.get(), JK_TT_SHAPE, &s, JK_TT_REGION, r.l), 0);
  EXPECT_EQ(r.l->count, 0);
  for (int from : {-1, 2, 8}) EXPECT_EQ(JkTopTabGetAsoc(t.get(), from, &s, JK_TT_FACE, r.l), 1) << from;
  EXPECT_EQ(r.l->count, 0);
  // A shell without faces has no edges.
  int empty = -1;
  ASSERT_EQ(JkShlMk(t.get(), 3, 1, -1, &empty), 0);
  const JsXRef2 es{-1, empty};
  EXPECT_EQ(JkTopTabGetAsoc(t.get(), JK_TT_SHELL, &es, JK_TT_EDGE, r.l), 0);
  EXPECT_EQ(r.l->count, 0);
  // The walk runs without a list.
  EXPECT_EQ(JkTopTabGetAsoc(t.get(), JK_TT_SHAPE, &s, JK_TT_EDGE, nullptr), 0);
}

TEST_F(EntAsoc, WrongListSizesAndFetchesFail) {
  List r4(2, 4), r12(2, 12);
  const JsXRef2 f{shell, face};
  const JsXRef2 s{-1, shape};
  for (int to : {JK_TT_SHAPE, JK_TT_SHELL, JK_TT_FACE, JK_TT_LOOP, JK_TT_PEDGE}) {
    EXPECT_EQ(JkTopTabGetAsoc(t.get(), JK_TT_SHAPE, &s, to, r4.l), 1) << to;
  }
  EXPECT_EQ(JkTopTabGetAsoc(t.get(), JK_TT_FACE, &f, JK_TT_EDGE, r12.l), 1);
  const JsXRef2 bad{shell, 99};
  EXPECT_NE(JkTopTabGetAsoc(t.get(), JK_TT_FACE, &bad, JK_TT_FACE, nullptr), 0);
  const JsXRef2 badEdge{-1, 999};
  EXPECT_NE(JkTopTabGetAsoc(t.get(), JK_TT_EDGE, &badEdge, JK_TT_VERTEX, nullptr), 0);
}

TEST_F(EntAsoc, OneStepForAChildOfAParent) {
  List r(2, 8);
  JsShell* shl = At<JsShell>(t->tbl_shell, shell);
  const JsXRef2 f{shell, face};
  ASSERT_EQ(JkTopTabGetAsocTest(t.get(), JK_TT_FACE, shl, &f, JK_TT_FACE, nullptr, r.l), 0);
  EXPECT_EQ(Refs(r.l), (std::vector<JsXRef2>{{shell, face}}));
  JsLoop* lp = At<JsLoop>(t->tbl_loop, hole1);
  const JsXRef2 pe{hole1, 2};
  r.l->count = 0;
  ASSERT_EQ(JkTopTabGetAsocTest(t.get(), JK_TT_PEDGE, lp, &pe, JK_TT_EDGE, nullptr, r.l), 0);
  ASSERT_EQ(r.l->count, 1);
  EXPECT_EQ(Refs(r.l)[0].a, -1);
  EXPECT_EQ(JkTopTabGetAsocTest(t.get(), JK_TT_LOOP, lp, &pe, JK_TT_EDGE, nullptr, r.l), 1);
}

// The record a filter test rejects, and the answer it gives for it.
void* gRejected = nullptr;
int32_t gRejectAnswer = 0;
int32_t RejectOne(JsTtfFilter*, JsTtEntFilter*, void* record, int32_t* reject) {
  if (record != gRejected) return 0;
  *reject = 1;
  return gRejectAnswer;
}

// A filter whose test for the entity filter kind rejects record, answering
// answer for it.
JsTtfFilter Rejecting(int kind, void* record, int32_t answer) {
  JsTtfFilter filter;
  JkTtfInit(&filter);
  filter.ent[kind].test = RejectOne;
  gRejected = record;
  gRejectAnswer = answer;
  return filter;
}

TEST_F(EntAsoc, AFilterTestSkipsAnEntityWithWhatFollowsAndBelow) {
  JsTtfFilter filter = Rejecting(JK_TTF_LOOP, At<JsLoop>(t->tbl_loop, hole2), 0);
  List r(2, 8);
  const JsXRef2 f{shell, face};
  ASSERT_EQ(JkTopTabGetAsoc2(t.get(), JK_TT_FACE, &f, JK_TT_LOOP, &filter, r.l), 0);
  EXPECT_EQ(Refs(r.l), (std::vector<JsXRef2>{{-1, hole1}, {-1, outer}}));
  // hole1 leads the chain of holes: rejecting it hides hole2 too, and its
  // pre-edges.
  gRejected = At<JsLoop>(t->tbl_loop, hole1);
  r.l->count = 0;
  ASSERT_EQ(JkTopTabGetAsoc2(t.get(), JK_TT_FACE, &f, JK_TT_PEDGE, &filter, r.l), 0);
  ASSERT_EQ(r.l->count, 4);
  for (int p = 0; p < 4; ++p) EXPECT_EQ(Refs(r.l)[p], (JsXRef2{outer, p}));
  // A rejected face gives nothing, through the one-step form too.
  JsShell* shl = At<JsShell>(t->tbl_shell, shell);
  filter = Rejecting(JK_TTF_FACE, At<JsFace>(shl->list_face, face), 0);
  r.l->count = 0;
  const JsXRef2 s{3, shape};
  ASSERT_EQ(JkTopTabGetAsoc2(t.get(), JK_TT_SHAPE, &s, JK_TT_FACE, &filter, r.l), 0);
  EXPECT_EQ(Refs(r.l), (std::vector<JsXRef2>{{shell2, face2}}));
  r.l->count = 0;
  ASSERT_EQ(JkTopTabGetAsocTest(t.get(), JK_TT_FACE, shl, &f, JK_TT_FACE, &filter, r.l), 0);
  EXPECT_EQ(r.l->count, 0);
}

TEST_F(EntAsoc, AFilterTestThatFailsEndsTheWalkWithItsAnswer) {
  JsTtfFilter filter = Rejecting(JK_TTF_GENERAL, At<JsLoop>(t->tbl_loop, hole1), 7);
  List r(2, 8);
  const JsXRef2 lp{-1, outer};
  EXPECT_EQ(JkTopTabGetAsoc2(t.get(), JK_TT_LOOP, &lp, JK_TT_LOOP, &filter, r.l), 7);
  EXPECT_EQ(r.l->count, 0);
  gRejectAnswer = 0;
}

TEST_F(EntAsoc, AFilterChoosesTheInnerAndSiblingSteps) {
  List r(2, 8);
  const JsXRef2 lp{-1, outer};
  JsTtfFilter filter;
  // No inner steps: the outer loop alone.
  JkTtfInit(&filter);
  JkTtfNoRels(&filter.lp);
  ASSERT_EQ(JkTopTabGetAsoc2(t.get(), JK_TT_LOOP, &lp, JK_TT_LOOP, &filter, r.l), 0);
  EXPECT_EQ(Refs(r.l), (std::vector<JsXRef2>{{-1, outer}}));
  // No siblings at the top: from the first hole, hole2 is not reached; from
  // the outer loop both holes are, one step in, and the filter's depth is put
  // back after the step.
  JkTtfInit(&filter);
  JkTtfNoSibs(&filter.lp);
  r.l->count = 0;
  const JsXRef2 h{-1, hole1};
  ASSERT_EQ(JkTopTabGetAsoc2(t.get(), JK_TT_LOOP, &h, JK_TT_LOOP, &filter, r.l), 0);
  EXPECT_EQ(Refs(r.l), (std::vector<JsXRef2>{{-1, hole1}}));
  r.l->count = 0;
  ASSERT_EQ(JkTopTabGetAsoc2(t.get(), JK_TT_LOOP, &lp, JK_TT_LOOP, &filter, r.l), 0);
  EXPECT_EQ(Refs(r.l), (std::vector<JsXRef2>{{-1, hole2}, {-1, hole1}, {-1, outer}}));
  EXPECT_EQ(filter.lp.depth, 0);
  // The shells of the shape: without siblings at the top only the first.
  JkTtfInit(&filter);
  JkTtfNoSibs(&filter.shl);
  r.l->count = 0;
  const JsXRef2 s{3, shape};
  ASSERT_EQ(JkTopTabGetAsoc2(t.get(), JK_TT_SHAPE, &s, JK_TT_FACE, &filter, r.l), 0);
  EXPECT_EQ(Refs(r.l), (std::vector<JsXRef2>{{shell, face}}));
  // A filter that keeps DELETED records walks a deleted hole, though no step
  // leads on from it.
  JkTtfInit(&filter);
  filter.ent[JK_TTF_GENERAL].keepDeleted = 1;
  filter.ent[JK_TTF_LOOP].keepDeleted = 1;
  filter.ent[JK_TTF_FINAL].keepDeleted = 1;
  At<JsLoop>(t->tbl_loop, hole1)->mod = JK_TT_DELETED;
  r.l->count = 0;
  ASSERT_EQ(JkTopTabGetAsoc2(t.get(), JK_TT_LOOP, &lp, JK_TT_LOOP, &filter, r.l), 0);
  EXPECT_EQ(Refs(r.l), (std::vector<JsXRef2>{{-1, hole1}, {-1, outer}}));
}

TEST_F(EntAsoc, ThousandsOfHolesNeedNoDeepStack) {
  const int n = 20000;
  int prev = -1, first = -1;
  for (int i = 0; i < n; ++i) {
    const int lp = Append<JsLoop>(t->tbl_loop, JK_TT_LOOP);
    if (prev >= 0)
      At<JsLoop>(t->tbl_loop, prev)->lp_nxt = lp;
    else
      first = lp;
    prev = lp;
  }
  List r(2, 8);
  const JsXRef2 ref{-1, first};
  ASSERT_EQ(JkTopTabGetAsoc(t.get(), JK_TT_LOOP, &ref, JK_TT_LOOP, r.l), 0);
  ASSERT_EQ(r.l->count, n);
  EXPECT_EQ(Refs(r.l).front().b, prev);
  EXPECT_EQ(Refs(r.l).back().b, first);
  // A cyclic chain ends with 1.
  At<JsLoop>(t->tbl_loop, prev)->lp_nxt = first;
  EXPECT_EQ(JkTopTabGetAsoc(t.get(), JK_TT_LOOP, &ref, JK_TT_LOOP, nullptr), 1);
}

}  // namespace
