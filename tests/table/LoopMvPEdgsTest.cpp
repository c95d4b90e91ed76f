// Loops built from pre-edges of other loops: the links of the three modes,
// moving against copying, refused pairs, and allocation walks proving that
// a failure leaves the sources and the edges' pre-image lists as they were.
#include <gtest/gtest.h>

#include <vector>

#include "LoopNestFaces.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "edit/LoopMvPEdgs.h"

using namespace tttest;

namespace {

class LoopMvPEdgs : public TableTest {};

// A triangle loop of face A with three pre-edges, a database index of use
// count 2, every record UN_MODIFIED.
struct Tri {
  int loop = -1;
  int edge[3] = {-1, -1, -1};
};
// Takes edges by record position, so edge[i] is the edge whose pre-image list names the pair
// (loop, i). SetAllMod has to come last, because the tests read the source's mod to see whether a
// call touched it.
Tri MakeTri(NestFaces& nf) {
  Tri tr;
  const JsPoint2 uv[3] = {{0, 0}, {4, 0}, {0, 3}};
  tr.loop = nf.b.Loop(nf.shell, nf.A, uv, 3);
  for (int i = 0; i < 3; ++i) tr.edge[i] = At<JsPreEdge>(nf.Lp(tr.loop)->list_uvcv, i)->edg_indx;
  // A use count of 2 tells the outcomes apart: one release leaves 1, a copy leaves 2, and a
  // release for each of the three pre-edges could not leave 1.
  nf.Lp(tr.loop)->db_idx = AppendDbIdx(nf.tt, 2, 5);
  SetAllMod(nf.tt, JK_TT_UN_MODIFIED);
  return tr;
}

// Makes a list of 8-byte items, each a loop index and a pre-edge index, in the order given. The
// caller frees it with JkListDel.
JsListObj* Pairs(int loop, std::initializer_list<int> pes) {
  JsListObj* l = nullptr;
  EXPECT_EQ(JkListMk(2, 8, 4, 4, 0, &l), 0);
  for (const int pe : pes) AppendRef(l, {loop, pe});
  return l;
}

std::vector<JsXRef2> Imgs(JsApplTopTable* tt, int edge) {
  std::vector<JsXRef2> out;
  JsEdge* e = At<JsEdge>(tt->tbl_edge, edge);
  for (int i = 0; i < JkTtCount(e->list_img); ++i) {
    JsXRef2 r{};
    EXPECT_EQ(JkListGet(e->list_img, i, &r), 0);
    out.push_back(r);
  }
  return out;
}

// Lists next by record position, without walking the chain, so deleted records are included. For
// instance {1, 2, 0} means record 0 leads to 1, 1 to 2 and 2 back to 0.
std::vector<int> Nexts(NestFaces& nf, int loop) {
  std::vector<int> out;
  JsLoop* lp = nf.Lp(loop);
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) out.push_back(At<JsPreEdge>(lp->list_uvcv, i)->next);
  return out;
}

TEST_F(LoopMvPEdgs, MovedPreEdgesFormARingAndLeaveTheirLoop) {
  NestFaces nf(t.get());
  const Tri tr = MakeTri(nf);
  JsListObj* pairs = Pairs(tr.loop, {0, 1, 2});
  int nl = 9;
  ASSERT_EQ(JkLoopMvPEdgs(t.get(), pairs, JK_LPMV_RING, 1, &nl), 0);
  JkListDel(&pairs);
  ASSERT_GE(nl, 0);
  EXPECT_EQ(Nexts(nf, nl), (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(nf.Lp(nl)->face_indx, (JsXRef2{nf.shell, nf.A}));
  EXPECT_EQ(nf.Lp(nl)->mod, JK_TT_ADDED);
  EXPECT_EQ(nf.Lp(tr.loop)->mod, JK_TT_DELETED);
  // The source loop's database index is released once for its three pre-edges.
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, nf.Lp(tr.loop)->db_idx)->cnt, 1);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    JsPreEdge* old = At<JsPreEdge>(nf.Lp(tr.loop)->list_uvcv, i);
    EXPECT_EQ(old->mod, JK_TT_DELETED);
    EXPECT_EQ(old->db_idx, -1);
    JsPreEdge* pe = At<JsPreEdge>(nf.Lp(nl)->list_uvcv, i);
    EXPECT_EQ(pe->loop_index, nl);
    EXPECT_EQ(pe->mod, JK_TT_MODIFIED);
    // One pair is left on the edge: the new loop's stands in place of the source's.
    EXPECT_EQ(Imgs(t.get(), tr.edge[i]), (std::vector<JsXRef2>{{nl, i}}));
  }
  // The uv box is the triangle's.
  EXPECT_EQ(nf.Lp(nl)->box[0], 0.0);
  // The box runs low u, high u, low v, high v, so corners (0, 0), (4, 0) and (0, 3) give 0, 4, 0,
  // 3.
  EXPECT_EQ(nf.Lp(nl)->box[1], 4.0);
  EXPECT_EQ(nf.Lp(nl)->box[2], 0.0);
  EXPECT_EQ(nf.Lp(nl)->box[3], 3.0);
}

TEST_F(LoopMvPEdgs, CopiesLeaveTheSourceAndAddAPairToEachEdge) {
  NestFaces nf(t.get());
  const Tri tr = MakeTri(nf);
  // Set beforehand so that the check for 0 below shows the flag being cleared when the edge gains
  // a pair.
  At<JsEdge>(t->tbl_edge, tr.edge[1])->sorted = 1;
  std::vector<int> uvCnt;
  for (int i = 0; i < 3; ++i) {
    // Read before the call: a copy shares the source's uv curve and is expected to raise its use
    // count by one.
    uvCnt.push_back(At<JsLocGeomDat>(t->list_geom, At<JsPreEdge>(nf.Lp(tr.loop)->list_uvcv, i)->uvcv)->cnt);
  }
  JsListObj* pairs = Pairs(tr.loop, {0, 1, 2});
  int nl = -1;
  ASSERT_EQ(JkLoopMvPEdgs(t.get(), pairs, JK_LPMV_RING, 0, &nl), 0);
  JkListDel(&pairs);
  EXPECT_EQ(Nexts(nf, nl), (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(nf.Lp(tr.loop)->mod, JK_TT_UN_MODIFIED);
  EXPECT_EQ(Nexts(nf, tr.loop), (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(At<JsDbIdx>(t->list_idxs, nf.Lp(tr.loop)->db_idx)->cnt, 2);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(At<JsPreEdge>(nf.Lp(tr.loop)->list_uvcv, i)->mod, JK_TT_UN_MODIFIED);
    JsPreEdge* pe = At<JsPreEdge>(nf.Lp(nl)->list_uvcv, i);
    EXPECT_EQ(pe->mod, JK_TT_ADDED);
    EXPECT_EQ(pe->db_idx, -1);
    EXPECT_EQ(At<JsLocGeomDat>(t->list_geom, pe->uvcv)->cnt, uvCnt[static_cast<size_t>(i)] + 1);
    EXPECT_EQ(Imgs(t.get(), tr.edge[i]), (std::vector<JsXRef2>{{tr.loop, i}, {nl, i}}));
    EXPECT_EQ(At<JsEdge>(t->tbl_edge, tr.edge[i])->sorted, 0);
  }
}

struct OpenCase {
  const char* name;
  int mode;
  std::vector<int> order;  // pre-edges of the pairs
  std::vector<int> nexts;  // of the new loop's records
};

// Expected links count positions in the new loop, not source pre-edges. With the end kept open,
// each record after it goes in front of the chain built so far. Order {0, 1, 2} gives 0 -> 1 ->
// end, then record 2 in front, leading to 0. Order {1, 2, 0} has the end at record 0, then 1 leads
// to 0 and 2 to 1, hence {-1, 0, 1}.
TEST_F(LoopMvPEdgs, OpenEndsByMode) {
  // Pre-edge 1 ends the chain (next -1).
  const OpenCase cases[] = {
      {"ring ignores the end", JK_LPMV_RING, {0, 1, 2}, {1, 2, 0}},
      {"end kept open", JK_LPMV_OPEN_END, {0, 1, 2}, {1, -1, 0}},
      {"end linked on", JK_LPMV_OPEN_LINK, {0, 1, 2}, {1, 2, 0}},
      {"end linked on at the last", JK_LPMV_OPEN_LINK, {2, 0, 1}, {1, 2, 0}},
      {"after the end, backwards", JK_LPMV_OPEN_END, {1, 2, 0}, {-1, 0, 1}},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.name);
    Table tab;
    NestFaces nf(tab.get());
    const Tri tr = MakeTri(nf);
    At<JsPreEdge>(nf.Lp(tr.loop)->list_uvcv, 1)->next = -1;
    JsListObj* pairs = Pairs(tr.loop, {});
    for (const int pe : c.order) AppendRef(pairs, {tr.loop, pe});
    int nl = -1;
    ASSERT_EQ(JkLoopMvPEdgs(tab.get(), pairs, c.mode, 0, &nl), 0);
    JkListDel(&pairs);
    EXPECT_EQ(Nexts(nf, nl), c.nexts);
  }
}

TEST_F(LoopMvPEdgs, DeletedPreEdgesAreRefusedBeforeTheEndAndSkippedAfter) {
  NestFaces nf(t.get());
  const Tri tr = MakeTri(nf);
  At<JsPreEdge>(nf.Lp(tr.loop)->list_uvcv, 1)->next = -1;
  At<JsPreEdge>(nf.Lp(tr.loop)->list_uvcv, 2)->mod = JK_TT_DELETED;
  const int loops = JkTtCount(t->tbl_loop);
  // Deleted pre-edge 2 stands before the end, pre-edge 1, so the whole call is refused: no loop is
  // appended and the source keeps its mod.
  JsListObj* pairs = Pairs(tr.loop, {0, 2, 1});
  int nl = 9;
  EXPECT_EQ(JkLoopMvPEdgs(t.get(), pairs, JK_LPMV_RING, 1, &nl), 1);
  EXPECT_EQ(nl, -1);
  EXPECT_EQ(JkTtCount(t->tbl_loop), loops);
  EXPECT_EQ(nf.Lp(tr.loop)->mod, JK_TT_UN_MODIFIED);
  JkListDel(&pairs);
  // Here the deleted pre-edge follows the end, so it is dropped and the new loop has just two
  // records.
  pairs = Pairs(tr.loop, {0, 1, 2});
  ASSERT_EQ(JkLoopMvPEdgs(t.get(), pairs, JK_LPMV_OPEN_END, 0, &nl), 0);
  EXPECT_EQ(Nexts(nf, nl), (std::vector<int>{1, -1}));
  // Bad arguments.
  EXPECT_EQ(JkLoopMvPEdgs(t.get(), pairs, 3, 0, &nl), 1);
  EXPECT_EQ(nl, -1);
  EXPECT_EQ(JkLoopMvPEdgs(nullptr, pairs, 0, 0, &nl), 1);
  EXPECT_EQ(JkLoopMvPEdgs(t.get(), pairs, 0, 0, nullptr), 1);
  JkListDel(&pairs);
  JsListObj* ints = nullptr;
  // An empty list whose 4-byte items are half the width of a pair.
  ASSERT_EQ(JkListMk(2, 4, 2, 2, 0, &ints), 0);
  EXPECT_EQ(JkLoopMvPEdgs(t.get(), ints, 0, 0, &nl), 1);
  JkListDel(&ints);
  pairs = Pairs(tr.loop, {0, 7});
  EXPECT_EQ(JkLoopMvPEdgs(t.get(), pairs, 0, 0, &nl), 1);
  JkListDel(&pairs);
}

TEST_F(LoopMvPEdgs, AllocationFailuresLeaveSourcesAndEdgesAsTheyWere) {
  for (const int move : {0, 1}) {
    // Fails a later allocation on each pass, over a fresh table, until the call succeeds because n
    // lies beyond its last allocation. The failure is armed around the call alone, so building the
    // fixture does not count.
    for (long n = 1;; ++n) {
      SCOPED_TRACE(testing::Message() << "move " << move << " at " << n);
      Table tab;
      NestFaces nf(tab.get());
      const Tri tr = MakeTri(nf);
      JsListObj* pairs = Pairs(tr.loop, {0, 1, 2});
      // The count before the call is also the index that an appended loop would get.
      const int loops = JkTtCount(tab->tbl_loop);
      int nl = 9;
      JkMemTestFailAt(n);
      const int st = JkLoopMvPEdgs(tab.get(), pairs, JK_LPMV_RING, move, &nl);
      JkMemTestFailAt(0);
      JkListDel(&pairs);
      if (st == 0) {
        EXPECT_GT(n, 1);
        EXPECT_EQ(Nexts(nf, nl), (std::vector<int>{1, 2, 0}));
        break;
      }
      ASSERT_EQ(st, 1);
      EXPECT_EQ(nl, -1);
      EXPECT_EQ(nf.Lp(tr.loop)->mod, JK_TT_UN_MODIFIED);
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(At<JsPreEdge>(nf.Lp(tr.loop)->list_uvcv, i)->mod, JK_TT_UN_MODIFIED);
        EXPECT_EQ(Imgs(tab.get(), tr.edge[i]), (std::vector<JsXRef2>{{tr.loop, i}}));
      }
      // A failure can come after the new loop was appended. Its record then stays in the table,
      // but must be deleted and hold no pre-edges.
      if (JkTtCount(tab->tbl_loop) > loops) {
        EXPECT_EQ(nf.Lp(loops)->mod, JK_TT_DELETED);
        EXPECT_EQ(JkTtCount(nf.Lp(loops)->list_uvcv), 0);
      }
    }
  }
}

}  // namespace
