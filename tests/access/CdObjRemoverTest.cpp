// The object remover: nesting, sharing by bin name, group queries and the
// flagging of history features.
#include <cstring>

#include "AccessFixture.h"
#include "access/CdObjRemover.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "om/OmGrp.h"
#include "sheet/CdSkipToFtr.h"

using namespace access_test;

namespace {

class CdObjRemoverTest : public AccessTest {
 protected:
  // A group head and n members in the active bin; the members in ring order.
  int Group(int n, std::vector<int>* members) {
    JsObjHandle head{};
    EXPECT_EQ(OmDocHeadCreate(doc, bin, 0, 0, &head), 0);
    for (int i = 0; i < n; ++i) {
      const int m = Add(kBareCls);
      EXPECT_EQ(OmGrpAdd(head.idx, m), 0);
      members->push_back(m);
    }
    return head.idx;
  }
  std::vector<int> Removed(int start) {
    int count = -1;
    int* list = nullptr;
    EXPECT_EQ(CdObjGrpGetRemovedList(start, &count, &list), 0);
    std::vector<int> out(list, list + count);
    JkMemFree(&list);
    return out;
  }
};

TEST_F(CdObjRemoverTest, WithoutARemoverNothingIsFlagged) {
  ASSERT_EQ(YeObjectRemover::current(), nullptr);
  std::vector<int> m;
  const int head = Group(2, &m);
  EXPECT_EQ(CdObjIsFlagRemoved(bin, m[0]), 0);
  int count = -1;
  int* list = reinterpret_cast<int*>(&count);
  EXPECT_EQ(CdObjGrpGetRemovedList(head, &count, &list), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(CdHistFtrFlagRemovedIdx(m[0]), 0);
}

TEST_F(CdObjRemoverTest, FlaggedMembersComeInRingOrderOnce) {
  std::vector<int> m;
  const int head = Group(4, &m);
  YeObjectRemover r;
  EXPECT_TRUE(r.empty());
  r.append(bin, m[3]);
  r.append(bin, m[1]);
  r.append(bin, m[3]);
  EXPECT_FALSE(r.empty());
  EXPECT_EQ(Removed(head), (std::vector<int>{m[1], m[3]}));
  // Starting inside the ring walks to its end, then stops at the start.
  EXPECT_EQ(Removed(m[2]), (std::vector<int>{m[3]}));
}

TEST_F(CdObjRemoverTest, AFlaggedSingleMemberGivesCountOne) {
  const int lone = Add(kBareCls);
  YeObjectRemover r;
  r.append(bin, lone);
  EXPECT_EQ(Removed(lone), std::vector<int>{lone});
}

TEST_F(CdObjRemoverTest, AMissingMemberFailsTheQuery) {
  YeObjectRemover r;
  int count = -1;
  int* list = nullptr;
  EXPECT_EQ(CdObjGrpGetRemovedList(999, &count, &list), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(CdObjGrpGetRemovedList(1, nullptr, &list), 1);
}

TEST_F(CdObjRemoverTest, NestedRemoverHidesTheOuterUntilItEnds) {
  const int a = Add(kBareCls);
  YeObjectRemover outer;
  outer.append(bin, a);
  EXPECT_EQ(CdObjIsFlagRemoved(bin, a), 1);
  {
    YeObjectRemover inner;
    EXPECT_EQ(YeObjectRemover::current(), &inner);
    EXPECT_EQ(CdObjIsFlagRemoved(bin, a), 0);
    inner.disable();
    EXPECT_EQ(YeObjectRemover::current(), nullptr);
    inner.enable();
    EXPECT_EQ(YeObjectRemover::current(), &inner);
  }
  EXPECT_EQ(YeObjectRemover::current(), &outer);
  EXPECT_EQ(CdObjIsFlagRemoved(bin, a), 1);
}

TEST_F(CdObjRemoverTest, BinsOfOneNameShareTheirFlags) {
  JsObjDoc* other = nullptr;
  ASSERT_EQ(OmDocNew(nullptr, &other), 0);
  std::strcpy(bin->name, "part1");
  std::strcpy(other->activeBin->name, "part1");
  YeObjectRemover r;
  r.append(bin, 7);
  EXPECT_TRUE(r.hasObject(other->activeBin, 7));
  std::strcpy(other->activeBin->name, "part2");
  EXPECT_FALSE(r.hasObject(other->activeBin, 7));
  EXPECT_FALSE(r.hasObject(bin, 8));
  OmDocFree(&other);
}

// The sheets' rename of markers naming a removed feature, as start-up fills
// it; a bare object has no name, so nothing is renamed.
int gRenamed = 0;
int Renamed(int index) {
  gRenamed = index;
  JsObjHandle h{index, nullptr, 0};
  return CdHistFtrRemovedRename(&h);
}

TEST_F(CdObjRemoverTest, HistoryFeaturesAreRenamedThenFlagged) {
  const int f = Add(kBareCls);
  JgDbObjCalls.histFtrRemovedRename = Renamed;
  gRenamed = 0;
  YeObjectRemover r;
  EXPECT_EQ(CdHistFtrFlagRemovedIdx(f), 0);
  EXPECT_EQ(gRenamed, f);
  EXPECT_EQ(CdObjIsFlagRemoved(bin, f), 1);
  // A dead object: 1, nothing flagged.
  EXPECT_EQ(CdHistFtrFlagRemovedIdx(f + 50), 1);
  EXPECT_EQ(CdObjIsFlagRemoved(bin, f + 50), 0);
  // An index below 1: error 20 and 0.
  JkErrTestClear();
  EXPECT_EQ(CdHistFtrFlagRemovedIdx(0), 0);
  EXPECT_EQ(DbLoggedCount(20), 1);
  JgDbObjCalls.histFtrRemovedRename = nullptr;
}

}  // namespace
