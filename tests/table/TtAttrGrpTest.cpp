// Attribute groups: members made by the host, by copies and by splits join
// one group, and the group lives until its last member is released.
#include <gtest/gtest.h>

#include <vector>

#include "core/JkList.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"
#include "table/TtAttrGrp.h"
#include "TtBuild.h"

namespace {

// A list of entity pointers.
struct EntList {
  JsListObj* list = nullptr;
  explicit EntList(std::initializer_list<JsTtEntBase*> ents, int elemSize = static_cast<int>(sizeof(void*))) {
    EXPECT_EQ(JkListMk(2, elemSize, 4, 4, 0, &list), 0);
    for (JsTtEntBase* e : ents) EXPECT_EQ(JkListSet(list, list->count, &e), 0);
  }
  ~EntList() { JkListDel(&list); }
};

// The group members on an entity's ring.
std::vector<JsTtAttrGrp*> Members(const JsTtEntBase& ent) {
  std::vector<JsTtAttrGrp*> out;
  if (!ent.attrs) return out;
  JsTtAttr* a = ent.attrs;
  do {
    if (a->cls == &JgTtAttrClassGrp) out.push_back(static_cast<JsTtAttrGrp*>(a));
    a = a->next;
  } while (a != ent.attrs);
  return out;
}

class AttrGrp : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkTtAttrGrpMk(&grp), 0);
    first = JkTtAttrGrpNew(17, 5, 2, grp);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(TtBaseAddAttr(&a, first), 0);
  }
  void TearDown() override {
    for (JsFace* f : {&a, &b, &c, &d}) EXPECT_EQ(TtBaseKillAttrAll(f), 0);
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
  const long live = JkMemTestLiveBlocks();
  YcTtAttrGrpBackPtr* grp = nullptr;
  JsTtAttrGrp* first = nullptr;
  JsFace a{}, b{}, c{}, d{};
};

}  // namespace

TEST_F(AttrGrp, HostMemberJoinsWithItsFields) {
  EXPECT_EQ(grp->count, 1);
  EXPECT_EQ(grp->members.size(), 1u);
  EXPECT_EQ(grp->members.count(first), 1u);
  EXPECT_EQ(first->group, grp);
  EXPECT_EQ(first->id, 17);
  EXPECT_EQ(first->owner, 5);
  EXPECT_EQ(first->type, 2);
  EXPECT_EQ(JgTtAttrClassGrp.size, sizeof(JsTtAttrGrp));
  EXPECT_EQ(JgTtAttrClassGrp.unused, nullptr);
}

TEST_F(AttrGrp, CopyTwiceGivesThreeMembersAndReleasingAllFreesTheGroup) {
  const long before = JkMemTestLiveBlocks();
  ASSERT_EQ(TtBaseCopyAttr(&a, &b), 0);
  ASSERT_EQ(TtBaseCopyAttr(&a, &c), 0);
  EXPECT_EQ(grp->count, 3);
  EXPECT_EQ(grp->members.size(), 3u);
  ASSERT_EQ(Members(b).size(), 1u);
  ASSERT_EQ(Members(c).size(), 1u);
  JsTtAttrGrp* mb = Members(b)[0];
  EXPECT_EQ(mb->group, grp);
  EXPECT_EQ(mb->id, 17);
  EXPECT_EQ(mb->owner, 5);
  EXPECT_EQ(mb->type, 2);
  EXPECT_EQ(grp->members.count(mb), 1u);
  EXPECT_EQ(grp->members.count(Members(c)[0]), 1u);
  EXPECT_EQ(JkMemTestLiveBlocks(), before + 2);  // two member records
  ASSERT_EQ(TtBaseKillAttrAll(&b), 0);
  ASSERT_EQ(TtBaseKillAttrAll(&c), 0);
  EXPECT_EQ(grp->count, 1);
  // The last member's release frees the group: only the table's own blocks
  // stay live (TearDown checks that none is left).
  ASSERT_EQ(TtBaseKillAttrAll(&a), 0);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

TEST_F(AttrGrp, ReleasingOneOfThreeLeavesTwo) {
  ASSERT_EQ(TtBaseCopyAttr(&a, &b), 0);
  ASSERT_EQ(TtBaseCopyAttr(&a, &c), 0);
  JsTtAttrGrp* mb = Members(b)[0];
  ASSERT_EQ(TtBaseKillAttr(&b, mb), 0);
  EXPECT_EQ(b.attrs, nullptr);
  EXPECT_EQ(grp->count, 2);
  EXPECT_EQ(grp->members.size(), 2u);
  EXPECT_EQ(grp->members.count(first), 1u);
  EXPECT_EQ(grp->members.count(Members(c)[0]), 1u);
}

TEST_F(AttrGrp, SplitOfAnEmptyListChangesNothing) {
  EntList none({});
  EXPECT_EQ(first->splitTo(none.list), 0);
  EXPECT_EQ(first->splitTo(nullptr), 0);
  EXPECT_EQ(grp->count, 1);
  EXPECT_EQ(Members(a), std::vector<JsTtAttrGrp*>{first});
}

TEST_F(AttrGrp, SplitThroughTheTableMakesOneMemberPerOtherEntity) {
  // The source entity is in the list; it keeps its member only.
  EntList ents({&b, &a, &c});
  ASSERT_EQ(TtBaseSplitAttr(&a, ents.list), 0);
  EXPECT_EQ(grp->count, 3);
  EXPECT_EQ(Members(a), std::vector<JsTtAttrGrp*>{first});
  ASSERT_EQ(Members(b).size(), 1u);
  ASSERT_EQ(Members(c).size(), 1u);
  EXPECT_EQ(Members(b)[0]->group, grp);
  EXPECT_EQ(Members(c)[0]->group, grp);
}

TEST_F(AttrGrp, SplitPassesOverNullElementsAndListsOfOtherElements) {
  EntList withNull({&b, nullptr, &c});
  ASSERT_EQ(first->splitTo(withNull.list), 0);
  EXPECT_EQ(grp->count, 3);
  EntList ints({}, static_cast<int>(sizeof(int32_t)));
  int32_t x = 4;
  ASSERT_EQ(JkListSet(ints.list, 0, &x), 0);
  ASSERT_EQ(first->splitTo(ints.list), 0);
  EXPECT_EQ(grp->count, 3);
}

TEST_F(AttrGrp, LeavingWithAnAbsentMemberLowersNothing) {
  ASSERT_EQ(TtBaseCopyAttr(&a, &b), 0);
  JsTtAttrGrp stranger(1, 5, 2, nullptr);  // in no group
  EXPECT_EQ(stranger.group, nullptr);
  AttrGrpLeave(grp, &stranger);
  EXPECT_EQ(grp->count, 2);
  AttrGrpLeave(grp, nullptr);
  AttrGrpLeave(nullptr, first);
  EXPECT_EQ(grp->count, 2);
  EXPECT_EQ(grp->members.size(), 2u);
}

TEST_F(AttrGrp, AMemberLeavesOnceWhetherDestroyedOrReleased) {
  {
    JsTtAttrGrp local(3, 5, 2, grp);
    EXPECT_EQ(grp->count, 2);
  }
  EXPECT_EQ(grp->count, 1);
  // The release handler leaves, and the destructor it runs does not leave
  // again: with two members left releasing one leaves one.
  ASSERT_EQ(TtBaseCopyAttr(&a, &b), 0);
  JsTtAttr* mb = Members(b)[0];
  b.attrs = nullptr;
  ASSERT_EQ(AttrGrpRelease(&mb), 0);
  EXPECT_EQ(mb, nullptr);
  EXPECT_EQ(grp->count, 1);
  EXPECT_EQ(grp->members.size(), 1u);
  JsTtAttr* none = nullptr;
  EXPECT_EQ(AttrGrpRelease(&none), 0);
  EXPECT_EQ(AttrGrpRelease(nullptr), 0);
}

TEST_F(AttrGrp, CopyToANullEntityAddsNothing) {
  EXPECT_EQ(first->copyTo(nullptr), 0);
  EXPECT_EQ(grp->count, 1);
}

TEST_F(AttrGrp, MakersRefuseWithoutAGroupOrOutput) {
  JkErrTestClear();
  EXPECT_EQ(JkTtAttrGrpNew(1, 5, 2, nullptr), nullptr);
  EXPECT_EQ(tttest::TopoAlertCount(TOPO_ERR_BAD_ARG), 1);
  EXPECT_EQ(JkTtAttrGrpMk(nullptr), 1);
}

TEST_F(AttrGrp, EachFailingAllocationOfACopyLeavesTheGroupAndEntityAsTheyWere) {
  // The member record and the set's node: walk every allocation of one copy.
  // A set that cannot grow is logged as out of memory once.
  for (long n = 1;; ++n) {
    JkErrTestClear();
    JkMemTestFailAt(n);
    const int st = first->copyTo(&b);
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(n, 3);  // the member record, then the set node
      EXPECT_EQ(grp->count, 2);
      break;
    }
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(b.attrs, nullptr) << n;
    EXPECT_EQ(grp->count, 1) << n;
    EXPECT_EQ(grp->members.size(), 1u) << n;
    EXPECT_EQ(tttest::TopoAlertCount(TOPO_ERR_NO_MEMORY), n == 2 ? 1 : 0) << n;
  }
}

TEST(AttrGrpMk, AFailedGroupAllocationClearsTheOutput) {
  YcTtAttrGrpBackPtr* g = reinterpret_cast<YcTtAttrGrpBackPtr*>(&g);
  JkMemTestFailAt(1);
  EXPECT_EQ(JkTtAttrGrpMk(&g), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(g, nullptr);
}
