// Index-list iterators over whole lists, index lists and address lists.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "TtBuild.h"
#include "core/JkMsg.h"
#include "query/IdxListItr.h"
#include "table/TopoErr.h"

using namespace tttest;

namespace {

// Setting the element at position count, one past the last, appends it. The element size of 4 fits
// an int. The caller owns the list and hands it to a ListGuard.
JsListObj* IntList(std::vector<int> v) {
  JsListObj* l = nullptr;
  EXPECT_EQ(JkListMk(2, 4, 4, 4, 0, &l), 0);
  for (int x : v) EXPECT_EQ(JkListSet(l, l->count, &x), 0);
  return l;
}

// As IntList, but with 8-byte elements, one pair of ints each. The iterators tell index lists from
// address lists by this size.
JsListObj* RefList(std::vector<JsXRef2> v) {
  JsListObj* l = nullptr;
  EXPECT_EQ(JkListMk(2, 8, 4, 4, 0, &l), 0);
  for (JsXRef2 x : v) EXPECT_EQ(JkListSet(l, l->count, &x), 0);
  return l;
}

// The list is freed when the scope ends, also when a failing ASSERT returns early. The guard has
// to live as long as an iterator still steps through its list.
struct ListGuard {
  JsListObj* l;
  ~ListGuard() { JkListDel(&l); }
};

TEST(IdxListItr, WholeShellListSkipsDeleted) {
  Table t;
  int shp = -1, s[3];
  ASSERT_EQ(JkShapeMk(t.get(), &shp), 0);
  for (int& i : s) ASSERT_EQ(JkShlMk(t.get(), 3, 1, shp, &i), 0);
  JsTtfFilter f;
  JkTtfInit(&f);
  JsListItr itr{};
  // A null list makes the iterator walk the whole table instead of chosen indices; the second
  // argument is the start position.
  ASSERT_EQ(JkListItrInit2(nullptr, 0, &itr), 0);
  std::vector<int> seen;
  int idx = 0;
  JsShell* rec = nullptr;
  while (JkShlIdxListItr(t.get(), &itr, &f, &idx, &rec) == 0) {
    EXPECT_EQ(rec, At<JsShell>(t->tbl_shell, idx));
    seen.push_back(idx);
  }
  // The step that finds nothing more also resets the outputs, so no index or record of the last
  // hit is left behind.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(rec, nullptr);

  // Deleting only marks the record; it keeps its place, so the shells around it are still 0 and 2.
  // The iterator is used up by now and must be initialised again.
  At<JsShell>(t->tbl_shell, s[1])->mod = JK_TT_DELETED;
  ASSERT_EQ(JkListItrInit2(nullptr, 0, &itr), 0);
  EXPECT_EQ(JkShlIdxListItr(t.get(), &itr, &f, &idx, &rec), 0);
  EXPECT_EQ(idx, 0);
  EXPECT_EQ(JkShlIdxListItr(t.get(), &itr, &f, &idx, &rec), 0);
  EXPECT_EQ(idx, 2);
  EXPECT_EQ(JkShlIdxListItr(t.get(), &itr, &f, &idx, &rec), -1);
  EXPECT_EQ(idx, -1);
  // A start position other than 0 is taken on the first step.
  ASSERT_EQ(JkListItrInit2(nullptr, 2, &itr), 0);
  // The filter and the record output may both be null.
  EXPECT_EQ(JkShlIdxListItr(t.get(), &itr, nullptr, &idx, nullptr), 0);
  EXPECT_EQ(idx, 2);
  // A step with every output null still advances.
  ASSERT_EQ(JkListItrInit2(nullptr, 0, &itr), 0);
  // This silent step uses up shell 0. The next one passes over the deleted shell 1 and gives 2,
  // which proves that the first one moved on.
  EXPECT_EQ(JkShlIdxListItr(t.get(), &itr, &f, nullptr, nullptr), 0);
  EXPECT_EQ(JkShlIdxListItr(t.get(), &itr, &f, &idx, nullptr), 0);
  EXPECT_EQ(idx, 2);
}

TEST(IdxListItr, IndexListPassesOverOutOfRange) {
  Table t;
  for (int i = 0; i < 3; ++i) Append<JsLoop>(t->tbl_loop, 4);
  // With loops 0 to 2 in the table, 5 is too large and -1 too small, so the first step runs on to
  // the third entry. The index answered is the entry's value 1, not its position 2.
  ListGuard g{IntList({5, -1, 1})};
  JsListItr itr{};
  ASSERT_EQ(JkListItrInit2(g.l, 0, &itr), 0);
  int idx = 0;
  JsLoop* rec = nullptr;
  EXPECT_EQ(JkLpIdxListItr(t.get(), &itr, nullptr, &idx, &rec), 0);
  EXPECT_EQ(idx, 1);
  EXPECT_EQ(rec, At<JsLoop>(t->tbl_loop, 1));
  EXPECT_EQ(JkLpIdxListItr(t.get(), &itr, nullptr, &idx, &rec), kJkListItrEnd);
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(rec, nullptr);
  // Stepping again after the end is allowed and gives the same answer.
  EXPECT_EQ(JkLpIdxListItr(t.get(), &itr, nullptr, &idx, &rec), kJkListItrEnd);
}

TEST(IdxListItr, IndexListOfAnotherElementSizeFails) {
  Table t;
  Append<JsEdge>(t->tbl_edge, 6);
  // Edge 0 exists, so the values would be usable as indices; only the 8-byte element size is
  // wrong. The answer is the error 1, not the end of the list.
  ListGuard g{RefList({{0, 0}})};
  JsListItr itr{};
  ASSERT_EQ(JkListItrInit2(g.l, 0, &itr), 0);
  int idx = 0;
  EXPECT_EQ(JkEdgIdxListItr(t.get(), &itr, nullptr, &idx, nullptr), 1);
  EXPECT_EQ(idx, -1);
}

// Stands in for a filter test that fails by exception, which must not get out of the iterator.
int32_t Throws(JsTtfFilter*, JsTtEntFilter*, void*, int32_t*) { throw 3; }

TEST(IdxListItr, ThrowingTestAnswersOneAndIteratorGoesOn) {
  Table t;
  for (int i = 0; i < 2; ++i) Append<JsVertex>(t->tbl_vrtx, 7);
  JsTtfFilter f;
  JkTtfInit(&f);
  f.ent[JK_TTF_VERTEX].test = Throws;
  JsListItr itr{};
  ASSERT_EQ(JkListItrInit2(nullptr, 0, &itr), 0);
  int idx = 0;
  // A non-null start value makes the reset to null visible; the pointer is never followed.
  JsVertex* rec = reinterpret_cast<JsVertex*>(&idx);
  // The log is emptied first, so the single entry counted below comes from this step.
  JkErrTestClear();
  EXPECT_EQ(JkVtxIdxListItr(t.get(), &itr, &f, &idx, &rec), 1);
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(rec, nullptr);
  // Logged once, by the filter test that caught it.
  ASSERT_EQ(JkErrTestCount(), 1);
  JkErrLogEntry e{};
  ASSERT_EQ(JkErrTestEntry(0, &e), 0);
  EXPECT_EQ(e.number, TOPO_ERR_INTERNAL);
  EXPECT_NE(std::strstr(e.text, "JkTtfTestVrt"), nullptr) << e.text;
  f.ent[JK_TTF_VERTEX].test = nullptr;
  // The failed step had already used up vertex 0, so once the test is removed the walk goes on
  // with vertex 1 instead of repeating.
  EXPECT_EQ(JkVtxIdxListItr(t.get(), &itr, &f, &idx, &rec), 0);
  EXPECT_EQ(idx, 1);
}

TEST(IdxListItr, ShapesFiltered) {
  Table t;
  int a = -1, b = -1;
  ASSERT_EQ(JkShapeMk(t.get(), &a), 0);
  ASSERT_EQ(JkShapeMk(t.get(), &b), 0);
  // Only the first shape is marked unmodified. The second keeps the mark JkShapeMk gave it and so
  // passes a filter that rejects unmodified shapes.
  At<JsShape>(t->tbl_shape, a)->mod = JK_TT_UN_MODIFIED;
  JsTtfFilter f;
  JkTtfInit(&f);
  JkTtfNoUnmod(&f.ent[JK_TTF_SHAPE]);
  JsListItr itr{};
  ASSERT_EQ(JkListItrInit2(nullptr, 0, &itr), 0);
  int idx = 0;
  EXPECT_EQ(JkShpIdxListItr(t.get(), &itr, &f, &idx, nullptr), 0);
  EXPECT_EQ(idx, b);
  EXPECT_EQ(JkShpIdxListItr(t.get(), &itr, &f, &idx, nullptr), -1);
}

TEST(IdxListItr, FaceAddresses) {
  Table t;
  Cube c = MakeCube(t.get());
  At<JsFace>(At<JsShell>(t->tbl_shell, c.shell)->list_face, 2)->mod = JK_TT_DELETED;
  // The entries are, in order, a missing face in an existing shell, a missing shell, the face
  // deleted above and a live face. The first is answered, the next two are passed over, and the
  // second step arrives at the last.
  ListGuard g{RefList({{c.shell, 99}, {7, 0}, {c.shell, 2}, {c.shell, 1}})};
  JsListItr itr{};
  ASSERT_EQ(JkListItrInit2(g.l, 0, &itr), 0);
  JsTtfFilter f;
  JkTtfInit(&f);
  JsXRef2 a{};
  JsShell* shl = nullptr;
  JsFace* fc = nullptr;
  EXPECT_EQ(JkFcIdxListItr(t.get(), &itr, &f, &a, &shl, &fc), 0);
  EXPECT_EQ(a, (JsXRef2{c.shell, 99}));
  EXPECT_EQ(shl, At<JsShell>(t->tbl_shell, c.shell));
  // An answer of 0 does not promise a face: for a face index out of range the address and the
  // shell are given but the face is null, so callers must test it.
  EXPECT_EQ(fc, nullptr);
  EXPECT_EQ(JkFcIdxListItr(t.get(), &itr, &f, &a, &shl, &fc), 0);
  EXPECT_EQ(a, (JsXRef2{c.shell, 1}));
  EXPECT_EQ(fc, At<JsFace>(shl->list_face, 1));
  EXPECT_EQ(JkFcIdxListItr(t.get(), &itr, &f, &a, &shl, &fc), kJkListItrEnd);
  EXPECT_EQ(a, (JsXRef2{-1, -1}));
  EXPECT_EQ(shl, nullptr);

  // An address iterator needs a list of pairs.
  ListGuard ints{IntList({0})};
  // The iterator is tied to the list it was initialised with, so it has to be set up again for the
  // new one.
  ASSERT_EQ(JkListItrInit2(ints.l, 0, &itr), 0);
  EXPECT_EQ(JkFcIdxListItr(t.get(), &itr, &f, &a, &shl, &fc), 1);
}

TEST(IdxListItr, PreEdgeAddresses) {
  Table t;
  Cube c = MakeCube(t.get());
  ListGuard g{RefList({{c.loop[1], 3}, {c.loop[2], 0}})};
  JsListItr itr{};
  ASSERT_EQ(JkListItrInit2(g.l, 0, &itr), 0);
  JsXRef2 a{};
  JsLoop* lp = nullptr;
  JsPreEdge* pe = nullptr;
  // Marked after the iterator was set up, yet it counts, as the marks are read at each step. The
  // pre-edge itself is not deleted; its loop's mark is enough to pass over {loop 1, 3}, even
  // without a filter.
  At<JsLoop>(t->tbl_loop, c.loop[1])->mod = JK_TT_DELETED;
  EXPECT_EQ(JkPeIdxListItr(t.get(), &itr, nullptr, &a, &lp, &pe), 0);
  EXPECT_EQ(a, (JsXRef2{c.loop[2], 0}));
  EXPECT_EQ(pe, At<JsPreEdge>(lp->list_uvcv, 0));
}

TEST(IdxListItr, FacesOfOneShell) {
  Table t;
  Cube c = MakeCube(t.get());
  JsListItr itr{};
  // Starting at 4 in a cube of six faces leaves 4 and 5 before the end.
  ASSERT_EQ(JkListItrInit2(nullptr, 4, &itr), 0);
  int idx = 0;
  JsShell* shl = nullptr;
  JsFace* fc = nullptr;
  EXPECT_EQ(JkFcIdxListItr2(t.get(), c.shell, &itr, nullptr, &idx, &shl, &fc), 0);
  EXPECT_EQ(idx, 4);
  EXPECT_EQ(shl, At<JsShell>(t->tbl_shell, c.shell));
  EXPECT_EQ(JkFcIdxListItr2(t.get(), c.shell, &itr, nullptr, &idx, &shl, &fc), 0);
  EXPECT_EQ(idx, 5);
  EXPECT_EQ(JkFcIdxListItr2(t.get(), c.shell, &itr, nullptr, &idx, &shl, &fc), -1);
  ASSERT_EQ(JkListItrInit2(nullptr, 0, &itr), 0);
  // A shell index that does not exist is an error, answered with 1 and cleared outputs, whereas
  // running out of faces gives -1.
  EXPECT_EQ(JkFcIdxListItr2(t.get(), -1, &itr, nullptr, &idx, &shl, &fc), 1);
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(shl, nullptr);
  EXPECT_EQ(fc, nullptr);
  // A shell without a face list is exhausted at once.
  int loose = -1;
  ASSERT_EQ(JkShlMk(t.get(), 3, 1, -1, &loose), 0);
  // Deleting the list through the shell's own field leaves the shell alive but without faces to
  // walk.
  JkListDel(&At<JsShell>(t->tbl_shell, loose)->list_face);
  EXPECT_EQ(JkFcIdxListItr2(t.get(), loose, &itr, nullptr, &idx, &shl, &fc), -1);
}

TEST(IdxListItr, PreEdgesOfOneLoop) {
  Table t;
  Cube c = MakeCube(t.get());
  JsListObj* pes = At<JsLoop>(t->tbl_loop, c.loop[0])->list_uvcv;
  // Of the four pre-edges the first is marked deleted, so 1, 2 and 3 remain; the null filter does
  // not bring it back.
  At<JsPreEdge>(pes, 0)->mod = JK_TT_DELETED;
  JsListItr itr{};
  ASSERT_EQ(JkListItrInit2(nullptr, 0, &itr), 0);
  std::vector<int> seen;
  int idx = 0;
  JsLoop* lp = nullptr;
  JsPreEdge* pe = nullptr;
  while (JkPeIdxListItr2(t.get(), c.loop[0], &itr, nullptr, &idx, &lp, &pe) == 0) seen.push_back(idx);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  // The iterator is already at its end here, yet the unknown loop is reported as an error rather
  // than as the end.
  EXPECT_EQ(JkPeIdxListItr2(t.get(), 99, &itr, nullptr, &idx, &lp, &pe), 1);
}

}  // namespace
