// Making loops and linking their coedges, and the walks that read a loop's
// links, find a coedge of an edge and collect the edges of a loop tree.
#include <tuple>
#include <vector>

#include "LoopFixture.h"

namespace {

// The query hands back an array that the caller owns, so the members are copied into the vector
// before the array is freed. The order is kept, which lets tests compare it directly.
std::vector<int> Members(int group) {
  int n = 0;
  int* m = nullptr;
  EXPECT_EQ(OmGrpListByClass(group, kCdPedgeClass, &n, &m), 0);
  std::vector<int> out(m, m + n);
  JkMemFree(reinterpret_cast<void**>(&m));
  return out;
}

// Empties the list as well as reading it: the array is copied, then freed, and the reset leaves no
// count or pointer to the freed memory. The same list can then be filled again.
std::vector<int> Taken(JsOmList* list) {
  std::vector<int> out(list->array, list->array + list->count);
  JkMemFree(reinterpret_cast<void**>(&list->array));
  *list = JsOmList{};
  return out;
}

}  // namespace

TEST_F(LoopTest, AddNewGivesAnEmptyLoop) {
  JsObjHandle h{-1, nullptr, 0};
  // Here 1 means a loop was made and 0 that none was, while the other loop calls in these tests
  // return 0 for success.
  EXPECT_EQ(CdLoopAddNew(nullptr, &h), 1);
  ASSERT_GE(h.idx, 1);
  const JsCdLoop* r = Lp(h.idx);
  ASSERT_NE(r, nullptr);
  for (double d : r->box) EXPECT_EQ(d, 0.0);
  EXPECT_EQ(r->face, -1);
  EXPECT_EQ(r->nextOuter, -1);
  EXPECT_EQ(r->firstInner, -1);
  EXPECT_EQ(r->pedgeGrp, -1);
  EXPECT_EQ(CdLoopAddNew(nullptr, nullptr), 0);
}

TEST_F(LoopTest, AddCoedgeMakesTheGroupOnceAndLinksTheCoedge) {
  JsObjHandle lp{-1, nullptr, 0};
  ASSERT_EQ(CdLoopAddNew(nullptr, &lp), 1);
  JsObjHandle c1{Coedge(-1), nullptr, 0};
  JsObjHandle c2{Coedge(-1), nullptr, 0};
  EXPECT_EQ(CdLoopAddCoedge(&lp, &c1, 7), 0);
  // The group is known by the index of its first coedge, so the second add below must leave this
  // value as it is.
  EXPECT_EQ(Lp(lp.idx)->pedgeGrp, c1.idx);
  EXPECT_EQ(Pe(c1.idx)->loop, lp.idx);
  EXPECT_EQ(Pe(c1.idx)->tableIdx, 7);
  EXPECT_EQ(CdLoopAddCoedge(&lp, &c2, 9), 0);
  EXPECT_EQ(Lp(lp.idx)->pedgeGrp, c1.idx);
  EXPECT_EQ(Members(c1.idx), (std::vector<int>{c1.idx, c2.idx}));
  EXPECT_EQ(Pe(c2.idx)->loop, lp.idx);
  EXPECT_EQ(Pe(c2.idx)->tableIdx, 9);
}

TEST_F(LoopTest, AddCoedgeRefusesOtherClassesAndChangesNothing) {
  JsObjHandle lp{-1, nullptr, 0};
  ASSERT_EQ(CdLoopAddNew(nullptr, &lp), 1);
  JsObjHandle c{Coedge(-1), nullptr, 0};
  // Each handle names a real object of the wrong class: a coedge in the loop's place, then a loop
  // in the coedge's place.
  JsObjHandle notLoop{c.idx, nullptr, 0};
  JsObjHandle notCoedge{lp.idx, nullptr, 0};
  EXPECT_EQ(CdLoopAddCoedge(&notLoop, &c, 3), 1);
  EXPECT_EQ(Pe(c.idx)->loop, -1);
  EXPECT_EQ(CdLoopAddCoedge(&lp, &notCoedge, 3), 1);
  EXPECT_EQ(Lp(lp.idx)->pedgeGrp, -1);
  EXPECT_EQ(CdLoopAddCoedge(nullptr, &c, 3), 1);
}

TEST_F(LoopTest, InqFldsReadsInnerAndNext) {
  const int inner = Loop({});
  const int next = Loop({});
  const int loop = Loop({});
  Lp(loop)->firstInner = inner;
  Lp(loop)->nextOuter = next;
  int in = 77, nx = 78;
  // Zero and negative indices count as success but write nothing, which the start values 77 and 78
  // show.
  EXPECT_EQ(CdLoopInqFlds(0, &in, &nx), 0);
  EXPECT_EQ(CdLoopInqFlds(-4, &in, &nx), 0);
  EXPECT_EQ(in, 77);
  EXPECT_EQ(nx, 78);
  EXPECT_EQ(CdLoopInqFlds(loop, &in, &nx), 0);
  EXPECT_EQ(in, inner);
  EXPECT_EQ(nx, next);
  EXPECT_EQ(CdLoopInqFlds(Coedge(-1), &in, &nx), 1);
}

TEST_F(LoopTest, FindCoedgeCountsStepsAndReportsAnAbsentEdge) {
  // The last argument of each coedge is the edge id that the search compares.
  const int loop = Loop({Coedge(-1, 0, 1, 1, 1, 11), Coedge(-1, 0, 1, 1, 1, 12), Coedge(-1, 0, 1, 1, 1, 13)});
  const struct {
    int id;
    int status;
    int steps;
  } cases[] = {{11, 0, 1}, {12, 0, 2}, {13, 0, 3}, {99, 1, 3}};
  for (const auto& c : cases) {
    int steps = 0;
    EXPECT_EQ(CdLoopFindCoedge(loop, c.id, &steps), c.status) << c.id;
    EXPECT_EQ(steps, c.steps) << c.id;
  }
  int steps = 0;
  // A loop without coedges gives status 0 and one step, whereas an edge absent from a filled loop
  // gives status 1.
  EXPECT_EQ(CdLoopFindCoedge(Loop({}), 11, &steps), 0);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(CdLoopFindCoedge(Coedge(-1), 11, &steps), 1);
}

// The coedge with edge -1 adds nothing to the list. With both flags set the walk takes 11 and 12,
// goes down to b for 21, along to d for 41, and only then to c for 31. With the inner flag alone d
// is not reached, so 41 is missing.
TEST_F(LoopTest, GetEdgesFollowsTheFlagsInnerFirst) {
  // a holds edges 11, 12; its inner loop b 21 (b's next d 41); its next c 31.
  const int a = Loop({Coedge(-1, 0, 1, 1, 1, 11), Coedge(-1, 0, 1, 1, 1, 12), Coedge(-1, 0, 1, 1, 1, -1)});
  const int b = Loop({Coedge(-1, 0, 1, 1, 1, 21)});
  const int c = Loop({Coedge(-1, 0, 1, 1, 1, 31)});
  const int d = Loop({Coedge(-1, 0, 1, 1, 1, 41)});
  Lp(a)->firstInner = b;
  Lp(a)->nextOuter = c;
  Lp(b)->nextOuter = d;
  const std::tuple<int, int, std::vector<int>> cases[] = {
      {0, 0, {11, 12}}, {1, 0, {11, 12, 21}}, {0, 1, {11, 12, 31}}, {1, 1, {11, 12, 21, 41, 31}}};
  for (const auto& [in, nx, want] : cases) {
    JsOmList list{};
    EXPECT_EQ(CdLoopGetEdges(a, &list, in, nx), 0);
    EXPECT_EQ(Taken(&list), want) << in << nx;
  }
  JsOmList list{};
  EXPECT_EQ(CdLoopGetEdges(0, &list, 1, 1), 0);
  EXPECT_EQ(list.count, 0);
}

TEST_F(LoopTest, GetEdgesEndsOnARingOfLoops) {
  const int a = Loop({Coedge(-1, 0, 1, 1, 1, 11)});
  const int b = Loop({Coedge(-1, 0, 1, 1, 1, 21)});
  Lp(a)->nextOuter = b;
  Lp(b)->nextOuter = a;
  JsOmList list{};
  // The walk comes back to a and reports 1, yet the edges gathered so far stay in the list, each
  // once, and still have to be freed.
  EXPECT_EQ(CdLoopGetEdges(a, &list, 1, 1), 1);
  EXPECT_EQ(Taken(&list), (std::vector<int>{11, 21}));
  // A next link to an object that is not a loop ends the walk in the same way.
  Lp(b)->nextOuter = Coedge(-1);
  EXPECT_EQ(CdLoopGetEdges(a, &list, 0, 1), 1);
  EXPECT_EQ(Taken(&list), (std::vector<int>{11, 21}));
}
