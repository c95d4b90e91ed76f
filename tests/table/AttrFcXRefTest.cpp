/*
 * Exercises two stores: the circular attribute list that hangs off an entity, and a table of five
 * lists that holds split, merge and end-cap records. The attribute tests add records, follow the
 * links round, then empty the ring. The table tests fill and free the lists, and also fail their
 * setup at one allocation after another. Except in the ring-order test, JkMemTestLiveBlocks is
 * read first and compared later, so a block left behind shows as a changed count.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "TtBuild.h"
#include "core/JkMem.h"
#include "table/FcXRef.h"
#include "table/TtAttr.h"

// The first attribute stays the head and a later one goes in right behind it: adding a, b, c gives
// a, c, b. Killing the head therefore makes c the new head.
TEST(TtAttr, RingOrderIsFirstThenNewestBack) {
  JsFace f{};
  JsTtAttr* a = JkTtAttr(7, 1, 1);
  JsTtAttr* b = JkTtAttr(7, 2, 2);
  JsTtAttr* c = JkTtAttr(8, 2, 3);
  ASSERT_EQ(TtBaseAddAttr(&f, a), 0);
  ASSERT_EQ(TtBaseAddAttr(&f, b), 0);
  ASSERT_EQ(TtBaseAddAttr(&f, c), 0);
  EXPECT_EQ(f.attrs, a);
  EXPECT_EQ(a->next, c);
  EXPECT_EQ(c->next, b);
  EXPECT_EQ(b->next, a);
  // A type of 0 matches whatever type the attribute has, so the search from the head stops at a.
  EXPECT_EQ(TtBaseGetAttr(&f, 7, 0), a);
  EXPECT_EQ(TtBaseGetAttr(&f, 7, 2), b);
  EXPECT_EQ(TtBaseGetAttr(&f, 9, 0), nullptr);
  ASSERT_EQ(TtBaseKillAttr(&f, a), 0);
  EXPECT_EQ(f.attrs, c);
  ASSERT_EQ(TtBaseKillAttrAll(&f), 0);
  EXPECT_EQ(f.attrs, nullptr);
  EXPECT_EQ(TtBaseAddAttr(nullptr, nullptr), 1);
  EXPECT_EQ(TtBaseKillAttr(&f, nullptr), 0);
}

TEST(TtAttr, CopyDuplicatesOntoAnotherEntity) {
  const long live = JkMemTestLiveBlocks();
  JsEdge e1{}, e2{};
  ASSERT_EQ(TtBaseAddAttr(&e1, JkTtAttr(3, 4, 5)), 0);
  ASSERT_EQ(JkTtAttrCopy(e1.attrs, &e2), 0);
  ASSERT_NE(e2.attrs, nullptr);
  EXPECT_NE(e2.attrs, e1.attrs);
  EXPECT_EQ(e2.attrs->id, 5);
  EXPECT_EQ(e2.attrs->next, e2.attrs);
  TtBaseKillAttrAll(&e1);
  TtBaseKillAttrAll(&e2);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

TEST(FcXRef, InitMakesFiveKeyedListsAndFreeReleasesRecords) {
  const long live = JkMemTestLiveBlocks();
  JsFcXRefTable x{};
  ASSERT_EQ(JkFcXRefInit(&x), 0);
  for (JsListObj* l : {x.end_caps, x.split_fwd, x.split_back, x.merge_fwd, x.merge_back}) {
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->kind, 0);
    EXPECT_EQ(l->capacity, 5);
  }
  // One split record {X, -1, 2, [X, B]} under shell 0, face 1.
  JsListObj* inner = nullptr;
  ASSERT_EQ(JkListMk(0, sizeof(JsFcXRefSplit), 10, 10, 0, &inner), 0);
  JsFcXRefSplit rec{{0, 1}, -1, 2, nullptr};
  // Neither this array nor the inner list is released by the test, so the live count returns to
  // its start only if JkFcXRefFree goes down through both levels.
  ASSERT_EQ(JkMemAlloc(2 * sizeof(JsXRef2), &rec.pieces), 0);
  ASSERT_EQ(JkListSet(inner, 1, &rec), 0);
  ASSERT_EQ(JkListSet(x.split_fwd, 0, &inner), 0);
  ASSERT_EQ(JkFcXRefFree(&x), 0);
  EXPECT_EQ(x.split_fwd, nullptr);
  EXPECT_EQ(x.end_caps, nullptr);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  // The block can be initialised again.
  ASSERT_EQ(JkFcXRefInit(&x), 0);
  ASSERT_EQ(JkFcXRefFree(&x), 0);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

TEST(FcXRef, InitFailsWithThreeAndLeavesNothing) {
  EXPECT_EQ(JkFcXRefInit(nullptr), JK_FCXREF_INIT_FAILED);
  const long live = JkMemTestLiveBlocks();
  // Each round fails the nth allocation. The first n that the setup never reaches lets it succeed,
  // which ends the loop.
  for (long n = 1; n <= 10; ++n) {
    JsFcXRefTable x{};
    JkMemTestFailAt(n);
    int st = JkFcXRefInit(&x);
    JkMemTestFailAt(0);
    if (st == 0) {
      JkFcXRefFree(&x);
      break;
    }
    EXPECT_EQ(st, JK_FCXREF_INIT_FAILED);
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << n;
  }
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}
