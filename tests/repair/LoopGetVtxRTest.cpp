// The vertices of a loop tree (JkLoopGetVtxR).
#include <set>
#include <vector>

#include "repair/LoopGetVtxR.h"
#include "table/LoopTreeFace.h"

using namespace tttest;

namespace {

// The vertices a keyed list holds, in index order.
std::vector<int> Keys(JsListObj* list) {
  std::vector<int> out;
  for (int v = 0; v < 1000; ++v) {
    int got = -1;
    if (JkListGet(list, v, &got) == 0) out.push_back(got);
  }
  return out;
}

// The vertices of the loops, in index order.
std::vector<int> VerticesOf(JsApplTopTable* tt, std::initializer_list<int> loops) {
  std::set<int> s;
  for (int l : loops) {
    JsLoop* lp = At<JsLoop>(tt->tbl_loop, l);
    for (int k = 0; k < JkTtCount(lp->list_uvcv); ++k) {
      const JsEdge* e = At<JsEdge>(tt->tbl_edge, At<JsPreEdge>(lp->list_uvcv, k)->edg_indx);
      s.insert(e->vertices[0]);
      s.insert(e->vertices[1]);
    }
  }
  return std::vector<int>(s.begin(), s.end());
}

class LoopGetVtxR : public TableTest {};

}  // namespace

TEST_F(LoopGetVtxR, TheWholeTreeBelowAndAfterTheLoop) {
  const LoopTree lt = MakeLoopTree(t.get());
  struct Case {
    int loop;
    std::vector<int> want;
  };
  const Case cases[] = {
      {lt.O, VerticesOf(t.get(), {lt.O, lt.O2, lt.H1, lt.H2, lt.I1, lt.I2})},
      {lt.H1, VerticesOf(t.get(), {lt.H1, lt.H2, lt.I1, lt.I2})},
      {lt.I2, VerticesOf(t.get(), {lt.I2})},
  };
  for (const Case& c : cases) {
    JsListObj* list = nullptr;
    ASSERT_EQ(JkLoopGetVtxR(t.get(), c.loop, &list), 0);
    EXPECT_EQ(Keys(list), c.want) << c.loop;
    JkListDel(&list);
  }
  EXPECT_EQ(cases[0].want.size(), 24u);
}

TEST_F(LoopGetVtxR, ACycleEndsAndADeletedLoopIsNotFollowed) {
  const LoopTree lt = MakeLoopTree(t.get());
  // I2 runs back to I1: each of the two once.
  At<JsLoop>(t->tbl_loop, lt.I2)->lp_nxt = lt.I1;
  JsListObj* list = nullptr;
  ASSERT_EQ(JkLoopGetVtxR(t.get(), lt.I1, &list), 0);
  EXPECT_EQ(Keys(list), VerticesOf(t.get(), {lt.I1, lt.I2}));
  JkListDel(&list);
  // A DELETED hole adds nothing, nor do the loops it leads to.
  At<JsLoop>(t->tbl_loop, lt.H1)->mod = JK_TT_DELETED;
  ASSERT_EQ(JkLoopGetVtxR(t.get(), lt.O, &list), 0);
  EXPECT_EQ(Keys(list), VerticesOf(t.get(), {lt.O, lt.O2}));
  JkListDel(&list);
  // A link to a loop that is not there fails; what was added stays.
  At<JsLoop>(t->tbl_loop, lt.O2)->lp_nxt = 99;
  EXPECT_EQ(JkLoopGetVtxR(t.get(), lt.O, &list), 1);
  EXPECT_EQ(Keys(list), VerticesOf(t.get(), {lt.O, lt.O2}));
  JkListDel(&list);
  EXPECT_EQ(JkLoopGetVtxR(t.get(), lt.O, nullptr), 1);
}
