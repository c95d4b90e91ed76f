// The face facet representation: growth, isoline searches and release.
#include <gtest/gtest.h>

#include <cstring>

#include "core/JkMem.h"
#include "tess/FaceRep.h"

namespace {

// A record whose arrays are core blocks, released by FaceRepPurge.
FaceRep* NewRep() {
  FaceRep* rep = nullptr;
  EXPECT_EQ(JkMemAlloc(sizeof(FaceRep), &rep), 0);
  std::memset(rep, 0, sizeof(FaceRep));
  return rep;
}

}  // namespace

TEST(FaceRep, PurgeTakesWhatIsThere) {
  const long live = JkMemTestLiveBlocks();
  FaceRepPurge(nullptr);
  FaceRep* none = nullptr;
  FaceRepFree(&none);
  FaceRep* rep = NewRep();
  ASSERT_EQ(FaceRepGrowNodes(rep), 0);
  rep->nu = 2;
  ASSERT_EQ(JkMemAlloc(2 * sizeof(JsIsoline), &rep->uIso), 0);
  std::memset(rep->uIso, 0, 2 * sizeof(JsIsoline));
  ASSERT_EQ(IsolineGrow(&rep->uIso[1]), 0);
  EXPECT_EQ(rep->uIso[1].capacity, 100);
  FaceRepPurge(rep);
  EXPECT_EQ(rep->nodes, nullptr);
  EXPECT_EQ(rep->uIso, nullptr);
  EXPECT_EQ(rep->capNodes, 0);
  FaceRepFree(&rep);
  EXPECT_EQ(rep, nullptr);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

TEST(FaceRep, ArraysGrowByHalfButAtLeastAHundred) {
  const struct { int cap, want; } cases[] = {{0, 100}, {10, 110}, {400, 600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cap);
    FaceRep* rep = NewRep();
    if (c.cap > 0) {
      ASSERT_EQ(FaceRepGrowNodes(rep, c.cap), 0);
      ASSERT_EQ(FaceRepGrowBndPnts(rep, c.cap), 0);
      for (int i = 0; i < c.cap; ++i) rep->nodes[i].live = 0;
    }
    ASSERT_EQ(FaceRepGrowNodes(rep), 0);
    ASSERT_EQ(FaceRepGrowBndPnts(rep), 0);
    EXPECT_EQ(rep->capNodes, c.want);
    EXPECT_EQ(rep->capBnd, c.want);
    for (int i = c.cap; i < c.want; ++i) EXPECT_EQ(rep->nodes[i].live, 1);
    if (c.cap > 0) {
      EXPECT_EQ(rep->nodes[c.cap - 1].live, 0);
    }
    FaceRepFree(&rep);
  }
  EXPECT_EQ(FaceRepGrowNodes(nullptr), 1);
}

TEST(FaceRep, IsolineSearches) {
  // Five nodes along a v-isoline at u = 0 .. 4 (v = 10 - u).
  JsPreEdgEvent nodes[5] = {};
  for (int i = 0; i < 5; ++i) {
    nodes[i].pnt.u = i;
    nodes[i].pnt.v = 10 - i;
  }
  int32_t list[5] = {0, 1, 2, 3, 4};
  const struct {
    int count;
    double value;
    int want;
  } cases[] = {
      {5, 0.0, 0}, {5, -3.0, 0}, {5, 2.0, 1}, {5, 2.5, 2}, {5, 3.9999999999, 3},
      {5, 4.0, 3}, {5, 9.0, 3},  {2, 1.0, 0}, {2, 0.5, 0}, {0, 1.0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(IsoListSearch(c.count, list, nodes, 1, c.value), c.want);
  }
  // By v the same list runs backwards: the first node is above every value.
  EXPECT_EQ(IsoListSearch(5, list, nodes, 0, 8.0), 0);
  JsIsoline iso[2] = {};
  iso[0].value = 0.5;
  iso[1].value = 7.0;
  iso[1].nodes = list;
  iso[1].count = 5;
  EXPECT_EQ(IsoIndexByValue(7.0 + 5e-13, iso, 2), 1);
  EXPECT_EQ(IsoIndexByValue(7.0 + 5e-12, iso, 2), 2);
  EXPECT_EQ(IsoIndexByValue(0.5, iso, 2), 0);
  // A v-isoline's list is searched by u (d 0): each node at its place; one
  // not on the line answers the count.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(IsoNodePos(i, 0, iso, 1, nodes), i);
  list[2] = 4;
  EXPECT_EQ(IsoNodePos(2, 0, iso, 1, nodes), 5);
}
