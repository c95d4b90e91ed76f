// Unique shell ids of a brep.
#include <vector>

#include "BrepDoubles.h"
#include "DbLogged.h"
#include "common/DbMsg.h"

namespace {

using BrepIds = BrepWorldTest;

JsObjHandle H(int idx) { return JsObjHandle{idx, nullptr, 0}; }

TEST_F(BrepIds, DuplicateAndMissingIdsAreRenumbered) {
  struct Case {
    std::vector<int32_t> ids;
    int next;
    std::vector<int32_t> after;
    int nextAfter;
    std::vector<int> refreshed;  // positions of the shells that kept their id
  };
  const std::vector<Case> cases = {
      {{2, 2, 0}, 1, {2, 1, 3}, 4, {0}},
      {{0, 0, 0}, 5, {5, 6, 7}, 8, {}},
      {{3, 1, 2}, 4, {3, 1, 2}, 4, {0, 1, 2}},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    const int e = Brep();
    Rec(e)->nextShellId = c.next;
    std::vector<int> shells;
    for (int32_t id : c.ids) {
      shells.push_back(Obj(42, {-1, id}));
      Put(e, shells.back());
    }
    world.shapeFtr.clear();
    const int mods = Mods(e);
    JsObjHandle h = H(e);
    ASSERT_EQ(CdBrepShellIdsRenum(&h), 0) << k;
    for (size_t s = 0; s < shells.size(); ++s) EXPECT_EQ(W(shells[s])[1], c.after[s]) << k << " " << s;
    EXPECT_EQ(Rec(e)->nextShellId, c.nextAfter) << k;
    EXPECT_EQ(Mods(e), c.nextAfter == c.next ? mods : mods + 1) << k;
    std::vector<int> want;
    for (int p : c.refreshed) want.push_back(shells[static_cast<size_t>(p)]);
    EXPECT_EQ(world.shapeFtr, want) << k;
  }
}

TEST_F(BrepIds, WithoutTheIdOperationTheBrepKeepsItsNumber) {
  const int e = Brep();
  const int s = Obj(42, {-1, 0});
  Put(e, s);
  JgCdShapeShellCalls.shellIdSet = nullptr;
  JsObjHandle h = H(e);
  JkErrTestClear();
  EXPECT_EQ(CdBrepShellIdsRenum(&h), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  EXPECT_EQ(Rec(e)->nextShellId, 1);
}

}  // namespace

namespace {

TEST_F(BrepIds, AnAllocationFailureLeavesTheNextIdAsItWas) {
  bool done = false;
  for (long n = 1; n < 40 && !done; ++n) {
    const int e = Brep();
    Rec(e)->nextShellId = 4;
    const int s1 = Obj(42, {-1, 0});
    const int s2 = Obj(42, {-1, 0});
    Put(e, s1);
    Put(e, s2);
    JsObjHandle h = H(e);
    JkMemTestFailAt(n);
    const int st = CdBrepShellIdsRenum(&h);
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(W(s1)[1], 4);
      EXPECT_EQ(W(s2)[1], 5);
      EXPECT_EQ(Rec(e)->nextShellId, 6);
      done = true;
    } else {
      EXPECT_EQ(Rec(e)->nextShellId, 4) << n;
    }
  }
  EXPECT_TRUE(done);
}

}  // namespace
