// Groups: rings, heads, navigation, removal, repair, index lists.
#include <gtest/gtest.h>

#include "OmCoreFixture.h"
#include "om/OmGrp.h"
#include "om/OmIdxList.h"

using namespace omcore;

// Builds rings of freshly added objects, changes them, and reads them back as vectors so that
// membership and order are compared in one step. A group is passed around as an int field holding
// the index of its first member, and a value below 1 means there is no group. Calls that can
// change the first member take the address of that field and rewrite it, so a test must go on with
// the updated value. The same ring code is then reached through index lists, whose entries can
// hold a group.
class OmGrp : public OmCoreTest {
 protected:
  // The list call hands over an array that the caller must release, so it is copied into a vector
  // and freed here. Because the method returns a value it can use only EXPECT, not ASSERT;
  // starting from 0 and null keeps the copy an empty range if nothing was written.
  std::vector<int> Members(int group) {
    int n = 0;
    int* a = nullptr;
    EXPECT_EQ(OmDocGrpList(doc, bin, group, &n, &a), 0);
    std::vector<int> v(a, a + n);
    JkMemFree(&a);
    return v;
  }
  // Starts from field -1, so the first add creates the group and the later ones append to it.
  // Indices are added to mem in ring order without clearing it, so callers pass an empty vector
  // and can compare it directly with Members.
  int Group(int n, std::vector<int>* mem) {
    int field = -1;
    for (int i = 0; i < n; ++i) {
      JsObjHandle h{Add(kRec, {i, 0, 0, 0}), nullptr, 0};
      mem->push_back(h.idx);
      EXPECT_EQ(OmDocGrpAddTo(doc, bin, nullptr, &h, &field), 0);
    }
    return field;
  }
};

TEST_F(OmGrp, AddListCountNavigate) {
  std::vector<int> m;
  int g = Group(4, &m);
  EXPECT_EQ(g, m[0]);
  EXPECT_EQ(Members(g), m);
  int n = 0;
  ASSERT_EQ(OmGrpCntIdx(g, &n), 0);
  EXPECT_EQ(n, 4);
  int x = 0;
  ASSERT_EQ(OmGrpNext(m[1], &x), 0);
  EXPECT_EQ(x, m[2]);
  // Stepping past either end succeeds and delivers a value below 1. The end of a ring is therefore
  // recognised by the value, not by the return code.
  ASSERT_EQ(OmGrpNext(m[3], &x), 0);
  EXPECT_LT(x, 1);
  ASSERT_EQ(OmGrpPrev(m[0], &x), 0);
  EXPECT_LT(x, 1);
  ASSERT_EQ(OmGrpLast(g, &x), 0);
  EXPECT_EQ(x, m[3]);
  // Positions count from 1, so position 3 is m[2]. Asking for position 9 of four members is an
  // error, whereas the position of an object that is not in the group is a successful answer of 0.
  ASSERT_EQ(OmGrpGet(g, 3, &x), 0);
  EXPECT_EQ(x, m[2]);
  EXPECT_EQ(OmGrpGet(g, 9, &x), 1);
  ASSERT_EQ(OmGrpElemPos(g, m[3], &x), 0);
  EXPECT_EQ(x, 4);
  ASSERT_EQ(OmGrpElemPos(g, 9999, &x), 0);
  EXPECT_EQ(x, 0);
  ASSERT_EQ(OmGrpHead(m[2], &x), 0);
  EXPECT_EQ(x, g);
  ASSERT_EQ(OmObjInGrpIdx(m[2], g, &x), 0);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(OmBinGrpHasObj(bin, g), 1);
  EXPECT_EQ(OmBinGrpHasObj(bin, -1), 0);
  // Insertion after a member and at the end.
  int extra = Add(kRec, {});
  ASSERT_EQ(OmDocGrpIns(doc, bin, g, extra, m[1]), 0);
  EXPECT_EQ(Members(g), (std::vector<int>{m[0], m[1], extra, m[2], m[3]}));
  int tail = Add(kRec, {});
  // As the place to insert, -2 stands for the end of the ring rather than for a member's index.
  ASSERT_EQ(OmDocGrpIns(doc, bin, g, tail, -2), 0);
  EXPECT_EQ(Members(g).back(), tail);
}

TEST_F(OmGrp, RemovingTheFirstMemberMovesTheField) {
  std::vector<int> m;
  int g = Group(3, &m);
  JsObjHandle h0{m[0], nullptr, 0};
  // The field goes in by address because the group loses the index it was known by: g changes from
  // m[0] to m[1], and the heads of the remaining members follow.
  ASSERT_EQ(OmGrpRmFrom(nullptr, &h0, &g), 0);
  EXPECT_EQ(g, m[1]);
  EXPECT_EQ(Members(g), (std::vector<int>{m[1], m[2]}));
  EXPECT_EQ(OmBinObjClassIdx(bin, m[0]), kRec);  // kept alive
  int x = 0;
  ASSERT_EQ(OmGrpHead(m[2], &x), 0);
  EXPECT_EQ(x, m[1]);
  JsObjHandle h2{m[2], nullptr, 0};
  // The Del form removes the object itself as well as its link. m[2] was not the first member, so
  // g still names m[1] for the add further down.
  ASSERT_EQ(OmGrpDelFrom(nullptr, &h2, &g), 0);
  EXPECT_EQ(OmBinObjClassIdx(bin, m[2]), -1);  // deleted
  // Deleting an object also takes it out of its ring.
  JsObjHandle h1{m[1], nullptr, 0};
  int keep = Add(kRec, {});
  JsObjHandle hk{keep, nullptr, 0};
  ASSERT_EQ(OmDocGrpAddTo(doc, bin, nullptr, &hk, &g), 0);
  ASSERT_EQ(OmDocObjDel(doc, bin, &h1), 0);
  // The ring was m[1], keep. Deletion through the document has no group field to update, so the
  // ring is read from keep and not from g, which still holds the deleted index.
  EXPECT_EQ(Members(keep), std::vector<int>{keep});
}

TEST_F(OmGrp, HeadObjectsAreCountedAndFlagged) {
  JsObjHandle head{};
  ASSERT_EQ(OmDocHeadCreate(doc, bin, 0, 0, &head), 0);
  EXPECT_EQ(OmBinObjClassIdx(bin, head.idx), kOmClassHead);
  int flag = 0;
  ASSERT_EQ(OmBinObjIsGrp(bin, &head, &flag), 0);
  EXPECT_EQ(flag, 1);
  ASSERT_EQ(OmGrpAdd(head.idx, Add(kRec, {})), 0);
  ASSERT_EQ(OmGrpAdd(head.idx, Add(kRec, {})), 0);
  int n = 0;
  ASSERT_EQ(OmBinGrpCnt(bin, &head, &n), 0);
  // The head is itself a member of the ring, so two added records give 1 + 2 = 3.
  EXPECT_EQ(n, 3);
}

TEST_F(OmGrp, DamagedRingIsReportedNotWalkedForever) {
  std::vector<int> m;
  int g = Group(3, &m);
  // Make the last member point back at the second: a ring without an end.
  JsObjHandle h{m[2], nullptr, 0};
  // The refresh fills h.obj, through which the link is then overwritten directly. With m[2]
  // pointing at m[1] the walk would run m[0], m[1], m[2], m[1], m[2] and so on, never coming back
  // to the first member or to an end.
  ASSERT_EQ(OmUpdHandle(&h), 0);
  h.obj->grpNext = m[1];
  int n = 0;
  EXPECT_NE(OmGrpCntIdx(g, &n), 0);
  EXPECT_TRUE(Logged(kOmErrEndlessGroup));
  // Repair drops links to deleted objects.
  h.obj->grpNext = 99999;
  int field = g;
  // The last member now links to an index that has no object. After the repair the ring ends at
  // m[2] again and all three members are still there, so only the bad link is lost.
  ASSERT_EQ(OmGrpFix(&field), 0);
  EXPECT_EQ(Members(field), m);
}

TEST_F(OmGrp, ManagerListsGrow) {
  JsOmList l{0, 0, nullptr};
  for (int i = 0; i < 100; ++i) ASSERT_EQ(OmAddToList(&l, i), 0);
  EXPECT_EQ(l.count, 100);
  EXPECT_EQ(l.array[99], 99);
  JkMemFree(&l.array);
  // A count of 5 with room for 1 and no array cannot be true, and the add returns 1 instead of
  // writing through the null pointer.
  JsOmList bad{1, 5, nullptr};
  EXPECT_EQ(OmAddToList(&bad, 1), 1);
}

TEST_F(OmGrp, IndexListsStoreNumberedEntries) {
  int list = -1;
  ASSERT_EQ(OmIdxListCreate(253, 2, &list), 0);
  int a = Add(kRec, {}), b = Add(kRec, {});
  JsObjHandle lh{list, nullptr, 0};
  // The third argument is the entry number, so a goes into entry 2 of a list made with two
  // entries. Entry 1 stays empty and reads back as -1 with success, while entry 3 lies outside the
  // list and is an error.
  ASSERT_EQ(OmIdxListSet(&lh, a, 2, 2), 0);
  int got = 0;
  ASSERT_EQ(OmBinIdxListGet(bin, &lh, 2, &got), 0);
  EXPECT_EQ(got, a);
  ASSERT_EQ(OmBinIdxListGet(bin, &lh, 1, &got), 0);
  EXPECT_EQ(got, -1);
  EXPECT_NE(OmBinIdxListGet(bin, &lh, 3, &got), 0);
  ASSERT_EQ(OmIdxListAdd(list, b, 1), 0);
  int n = 0;
  int* arr = nullptr;
  // The result is a, b with no -1 in it: the entry left empty is not handed out. Each successful
  // call that finds something gives a new array, which has to be freed before arr is used again.
  ASSERT_EQ(OmIdxListGetAll(list, &n, &arr), 0);
  EXPECT_EQ(std::vector<int>(arr, arr + n), (std::vector<int>{a, b}));
  JkMemFree(&arr);
  ASSERT_EQ(OmIdxListRem(list, a), 0);
  ASSERT_EQ(OmIdxListGetAll2(1, list, &n, &arr), 0);
  EXPECT_EQ(std::vector<int>(arr, arr + n), std::vector<int>{b});
  JkMemFree(&arr);
  ASSERT_EQ(OmIdxListRemAll(list), 0);
  ASSERT_EQ(OmIdxListGetAll(list, &n, &arr), 0);
  EXPECT_EQ(n, 0);
  EXPECT_NE(OmIdxListGetAll(a, &n, &arr), 0);  // not a list
}

TEST_F(OmGrp, AddAtAPositionInsertsThere) {
  std::vector<int> m;
  int g = Group(3, &m);
  struct Case {
    int pos;
    // The wanted position is where the new member will stand, counted from 1: 2 puts it between
    // m[0] and m[1]. Both -1 and a position beyond the end, here 50 for three members, append.
    std::vector<int> want;  // positions in m of the ring, -1 the new member
  } cases[] = {
      {2, {0, -1, 1, 2}},
      {3, {0, 1, -1, 2}},
      {-1, {0, 1, 2, -1}},
      {50, {0, 1, 2, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pos);
    JsObjHandle h{Add(kRec, {}), nullptr, 0};
    int field = g;
    ASSERT_EQ(OmDocGrpAddToLoc(doc, bin, nullptr, &h, &field, c.pos), 0);
    EXPECT_EQ(field, g);
    std::vector<int> want;
    for (int k : c.want) want.push_back(k < 0 ? h.idx : m[static_cast<size_t>(k)]);
    EXPECT_EQ(Members(g), want);
    // Taking the new member out again restores the ring to m, so every case starts from the same
    // three members.
    JsObjHandle out{h.idx, nullptr, 0};
    ASSERT_EQ(OmDocGrpRem(doc, bin, &out), 0);
    EXPECT_EQ(Members(g), m);
  }
  // Position 1: the new member leads and the field moves to it.
  JsObjHandle h{Add(kRec, {}), nullptr, 0};
  int field = g;
  ASSERT_EQ(OmDocGrpAddToLoc(doc, bin, nullptr, &h, &field, 1), 0);
  EXPECT_EQ(field, h.idx);
  EXPECT_EQ(Members(field), (std::vector<int>{h.idx, m[0], m[1], m[2]}));
  int head = 0;
  ASSERT_EQ(OmGrpHead(m[2], &head), 0);
  EXPECT_EQ(head, h.idx);
}

TEST_F(OmGrp, InsertAppendAndRemoveFormsOfTheActiveBin) {
  std::vector<int> m;
  int g = Group(2, &m);
  int a = Add(kRec, {}), b = Add(kRec, {});
  // The last argument is the member to insert behind, given by object index, so a lands between
  // m[0] and m[1].
  ASSERT_EQ(OmGrpInsIdx(g, a, m[0]), 0);
  ASSERT_EQ(OmGrpAppend(g, b), 0);
  EXPECT_EQ(Members(g), (std::vector<int>{m[0], a, m[1], b}));
  EXPECT_NE(OmGrpInsIdx(g, a, 9999), 0);  // no such position
  EXPECT_EQ(OmGrpAppend(-1, a), 1);       // no group
  // The second failed insertion named a, which is already in this ring. The unchanged order shows
  // that a refused call does not unlink the object first.
  EXPECT_EQ(Members(g), (std::vector<int>{m[0], a, m[1], b}));
  ASSERT_EQ(OmGrpRemIdx(a), 0);
  JsObjHandle hb{b, nullptr, 0};
  ASSERT_EQ(OmDocGrpRemForBackup(nullptr, 0, &hb), 0);
  EXPECT_EQ(Members(g), m);
  EXPECT_EQ(OmBinObjClassIdx(bin, a), kRec);  // taken out, not deleted
  int x = 0;
  ASSERT_EQ(OmGrpHead(a, &x), 0);
  EXPECT_LT(x, 1);
  // An index without an object is an error, but a live object outside any group is a success with
  // no effect, so removal can be repeated on the same object.
  EXPECT_EQ(OmGrpRemIdx(9999), 1);
  ASSERT_EQ(OmGrpRemIdx(a), 0);  // not in a group: nothing to do
  // The record-and-index forms of removal.
  int field = g;
  ASSERT_EQ(OmGrpRmFrom(nullptr, m[1], &field), 0);
  EXPECT_EQ(Members(field), std::vector<int>{m[0]});
  // Deleting the only member left empties the group, and the field becomes -1, the same value from
  // which a new group can be started.
  ASSERT_EQ(OmGrpDelFrom(nullptr, m[0], &field), 0);
  EXPECT_EQ(field, -1);
  EXPECT_EQ(OmBinObjClassIdx(bin, m[0]), -1);
  EXPECT_EQ(OmGrpRmFrom(nullptr, m[1], static_cast<int*>(nullptr)), 1);
}

TEST_F(OmGrp, MemberOfAnotherGroupIsNotRemovedThroughThisOne) {
  std::vector<int> m1, m2;
  int g1 = Group(2, &m1);
  int g2 = Group(2, &m2);
  int field = g1;
  // The object must belong to the group that the field names. On a mismatch the call returns 1 and
  // neither the field nor the other ring changes.
  EXPECT_EQ(OmGrpRmFrom(nullptr, m2[1], &field), 1);
  EXPECT_EQ(field, g1);
  EXPECT_EQ(Members(g2), m2);
}

TEST_F(OmGrp, ClassFilteredListsAndFirstMembers) {
  int field = -1;
  std::vector<int> rec, msg;
  for (int i = 0; i < 4; ++i) {
    // Odd turns add a kMsg object and even ones a kRec, so the ring alternates: rec[0], msg[0],
    // rec[1], msg[1].
    JsObjHandle h{Add(i % 2 ? kMsg : kRec, {}), nullptr, 0};
    (i % 2 ? msg : rec).push_back(h.idx);
    ASSERT_EQ(OmDocGrpAddTo(static_cast<JsObjHandle*>(nullptr), &h, &field), 0);
  }
  int n = 0;
  int* a = nullptr;
  ASSERT_EQ(OmGrpListByClass(field, kMsg, &n, &a), 0);
  EXPECT_EQ(std::vector<int>(a, a + n), msg);
  JkMemFree(&a);
  // No member of the class is a success with count 0 and a null array, so there is nothing to free
  // in this case.
  ASSERT_EQ(OmGrpListByClass(field, kDel, &n, &a), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(a, nullptr);
  int first = 0;
  ASSERT_EQ(OmGrpFirst(field, &first), 0);
  EXPECT_EQ(first, rec[0]);
  EXPECT_EQ(OmBinGrpGetFirst(bin, field), rec[0]);
  EXPECT_LT(OmBinGrpGetFirst(bin, -1), 1);
  ASSERT_EQ(OmGrpFirstByClass(field, kMsg, &first), 0);
  EXPECT_EQ(first, msg[0]);
  ASSERT_EQ(OmGrpFirstByClass(field, kDel, &first), 0);
  EXPECT_LT(first, 1);
  // Stepping with each next form walks the ring and stops at its end.
  for (auto next : {&OmGrpNext, &OmGrpNext2, &OmGrpNext3}) {
    std::vector<int> walk;
    // The loop relies on the end being reported as a value below 1, which also makes a field of -1
    // an empty walk.
    for (int i = field; i >= 1;) {
      walk.push_back(i);
      ASSERT_EQ(next(i, &i), 0);
    }
    EXPECT_EQ(walk, (std::vector<int>{rec[0], msg[0], rec[1], msg[1]}));
  }
  int in = -1;
  JsObjHandle h{msg[1], nullptr, 0};
  ASSERT_EQ(OmObjInGrp(&h, field, &in), 0);
  EXPECT_EQ(in, 1);
  int loose = Add(kRec, {});
  JsObjHandle hl{loose, nullptr, 0};
  ASSERT_EQ(OmObjInGrp(&hl, field, &in), 0);
  EXPECT_EQ(in, 0);
}

namespace {
// Handler for method 15: arg2 carries the address of a JsUid that the sender owns, and the answer
// is written there. The record must hold at least a whole Rec, as the words are read without a
// size check.
int Uid15(JsObjHandle* h, JsObjMsg* m) {
  // The class keeps its identifier in the record: words a, b, c.
  const Rec* r = static_cast<const Rec*>(h->obj->record);
  *reinterpret_cast<JsUid*>(m->arg2) = JsUid{r->a, r->b, r->c};
  return 0;
}
}  // namespace

TEST_F(OmGrp, FindByUidAsksMethod15ElseTheHeader) {
  OmMethodSet(kMsg, 15, Uid15);
  int field = -1;
  JsObjHandle plain{Add(kRec, {}), nullptr, 0};
  JsObjHandle keeps{Add(kMsg, {4, 5, 6, 0}), nullptr, 0};
  ASSERT_EQ(OmDocGrpAddTo(doc, bin, nullptr, &plain, &field), 0);
  ASSERT_EQ(OmDocGrpAddTo(doc, bin, nullptr, &keeps, &field), 0);
  ASSERT_EQ(OmUpdHandle(&plain), 0);
  int found = 0;
  // plain is a kRec, which has no method 15 here, so the uid in its object header is compared. The
  // refresh above is what makes plain.obj usable for this.
  ASSERT_EQ(OmGrpFindUid(field, &plain.obj->uid, &found), 0);
  EXPECT_EQ(found, plain.idx);
  JsUid kept{4, 5, 6};
  // The kMsg object was added with record words 4, 5, 6, and its handler returns exactly these as
  // the identifier, so it is found by them and not by its header.
  ASSERT_EQ(OmGrpFindUid(field, &kept, &found), 0);
  EXPECT_EQ(found, keeps.idx);
  JsUid none{9, 9, 9};
  // An identifier that nobody has is a successful search with -1 as the result.
  ASSERT_EQ(OmGrpFindUid(field, &none, &found), 0);
  EXPECT_EQ(found, -1);
  // The handler was registered for the class and not for one document, so it is taken out again to
  // keep it from answering in later tests.
  OmMethodSet(kMsg, 15, static_cast<JfOmMethodFn>(nullptr));
}

TEST_F(OmGrp, FlaggedObjectsHeadAGroupAndAdd2StartsOne) {
  int a = Add(kRec, {});
  JsObjHandle h{a, nullptr, 0};
  int flag = -1;
  ASSERT_EQ(OmBinObjIsGrp(bin, &h, &flag), 0);
  EXPECT_EQ(flag, 0);
  ASSERT_EQ(OmGrpFlag(a), 0);
  ASSERT_EQ(OmBinObjIsGrp(bin, &h, &flag), 0);
  EXPECT_EQ(flag, 1);
  int b = Add(kRec, {});
  JsObjHandle hb{b, nullptr, 0};
  ASSERT_EQ(OmBinGrpCreate(bin, &hb), 0);
  EXPECT_EQ(OmGrpFlag(9999), 1);
  // Add2: a field below 1 becomes a group of one, then members append.
  int field = -1;
  int m1 = Add(kRec, {}), m2 = Add(kRec, {});
  // The field itself decides what happens: at -1 it receives m1 and the group has one member, and
  // with m1 in it the next call appends m2.
  ASSERT_EQ(OmGrpAdd2(&field, m1), 0);
  EXPECT_EQ(field, m1);
  ASSERT_EQ(OmGrpAdd2(&field, m2), 0);
  EXPECT_EQ(Members(field), (std::vector<int>{m1, m2}));
  EXPECT_EQ(OmGrpAdd2(nullptr, m2), 1);
}

TEST_F(OmGrp, ManagerListsOfBothKindsGrowAndRefuseBadHeaders) {
  JsOmList l{0, 0, nullptr};
  for (int i = 0; i < 40; ++i) ASSERT_EQ(OmAddToList2(&l, 3 * i), 0);
  ASSERT_EQ(l.count, 40);
  EXPECT_GE(l.capacity, 40);
  EXPECT_EQ(l.array[39], 117);
  JkMemFree(&l.array);
  JsOmPtrList p{0, 0, nullptr};
  int x[20];
  for (int& v : x) ASSERT_EQ(OmAddPtrToList(&p, &v), 0);
  ASSERT_EQ(p.count, 20);
  EXPECT_EQ(p.array[19], &x[19]);
  JkMemFree(&p.array);
  // Headers that do not describe their storage are refused, not written.
  struct Bad {
    // The first two counts do not fit their capacity, one too large and one negative. The last two
    // fit but claim room for 5 and 4 elements while the array is null, so an add that trusted the
    // capacity would write through null.
    int32_t capacity, count;
  } bad[] = {{1, 5}, {0, -1}, {5, 0}, {4, 2}};
  for (const Bad& b : bad) {
    SCOPED_TRACE(std::to_string(b.capacity) + "/" + std::to_string(b.count));
    JsOmList bl{b.capacity, b.count, nullptr};
    EXPECT_EQ(OmAddToList(&bl, 1), 1);
    EXPECT_EQ(bl.array, nullptr);
    JsOmPtrList bp{b.capacity, b.count, nullptr};
    EXPECT_EQ(OmAddPtrToList(&bp, nullptr), 1);
    EXPECT_EQ(bp.array, nullptr);
  }
  // The number of live blocks is taken before the forced allocation failure and compared
  // afterwards: a failed add must leave count at 0 and keep no memory. The failure is switched off
  // before the checks so that later allocations work.
  long live = JkMemTestLiveBlocks();
  JsOmList full{0, 0, nullptr};
  JkMemTestFailAt(1);
  EXPECT_EQ(OmAddToList(&full, 1), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(full.count, 0);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

TEST_F(OmGrp, IndexListInsertAndGroupRemovalThroughAnEntry) {
  int list = -1;
  ASSERT_EQ(OmIdxListCreate(8, 0, &list), 0);
  int a = Add(kRec, {}), b = Add(kRec, {}), c = Add(kRec, {});
  ASSERT_EQ(OmIdxListIns(list, a, 1), 0);
  // The list holds only a, so c becomes entry 2. Inserting b at 2 then pushes c to entry 3, which
  // gives a, b, c.
  ASSERT_EQ(OmIdxListIns(list, c, 5), 0);  // beyond the end: appended
  JsObjHandle lh{list, nullptr, 0};
  ASSERT_EQ(OmIdxListIns(&lh, b, 2), 0);
  int n = 0;
  int* arr = nullptr;
  ASSERT_EQ(OmIdxListGetAll(&lh, &n, &arr), 0);
  EXPECT_EQ(std::vector<int>(arr, arr + n), (std::vector<int>{a, b, c}));
  JkMemFree(&arr);
  EXPECT_NE(OmIdxListIns(a, b, 1), 0);  // not a list

  // An entry that holds a group: taking its first member out moves the entry on.
  std::vector<int> m;
  int g = Group(3, &m);
  int glist = -1;
  ASSERT_EQ(OmIdxListCreate(8, 1, &glist), 0);
  JsObjHandle gh{glist, nullptr, 0};
  ASSERT_EQ(OmIdxListSet(&gh, g, 1, 2), 0);
  ASSERT_EQ(OmIdxListRmObj(&gh, 1, m[0]), 0);
  int got = 0;
  ASSERT_EQ(OmBinIdxListGet(bin, &gh, 1, &got), 0);
  EXPECT_EQ(got, m[1]);
  EXPECT_EQ(OmBinObjClassIdx(bin, m[0]), kRec);
  // m[2] is not the first member, so the entry keeps m[1] and just the ring gets shorter.
  ASSERT_EQ(OmIdxListDelObj(&gh, 1, m[2]), 0);
  ASSERT_EQ(OmBinIdxListGet(bin, &gh, 1, &got), 0);
  EXPECT_EQ(got, m[1]);
  EXPECT_EQ(OmBinObjClassIdx(bin, m[2]), -1);
  EXPECT_EQ(Members(m[1]), std::vector<int>{m[1]});
  // The list has one entry, numbered 1. Both 2 and 0 are outside it and are refused even though
  // m[1] is a real member of the group.
  EXPECT_NE(OmIdxListRmObj(&gh, 2, m[1]), 0);  // no entry 2
  EXPECT_NE(OmIdxListDelObj(&gh, 0, m[1]), 0);
}

// A group whose first member carries the group's flag (an entity list that
// began as one object): whichever way the first place changes hands, the
// flag goes with it and the whole rest stays a group.
TEST_F(OmGrp, TheGroupFlagGoesWithTheFirstPlace) {
  // Starting from -1 keeps an answer that was never written from passing as either 0 or 1.
  auto flagged = [&](int idx) {
    JsObjHandle h{idx, nullptr, 0};
    int f = -1;
    EXPECT_EQ(OmBinObjIsGrp(bin, &h, &f), 0);
    return f;
  };
  // kRm and kDel go through the list entry, which the call updates itself; kRmFrom works on a
  // plain field.
  enum Way { kRm, kDel, kRmFrom };
  for (Way way : {kRm, kDel, kRmFrom}) {
    SCOPED_TRACE(way);
    std::vector<int> m;
    int g = Group(3, &m);
    ASSERT_EQ(OmGrpFlag(g), 0);
    int list = -1;
    ASSERT_EQ(OmIdxListCreate(8, 1, &list), 0);
    JsObjHandle lh{list, nullptr, 0};
    ASSERT_EQ(OmIdxListSet(&lh, g, 1, 2), 0);
    if (way == kRm) {
      ASSERT_EQ(OmIdxListRmObj(&lh, 1, m[0]), 0);
    } else if (way == kDel) {
      ASSERT_EQ(OmIdxListDelObj(&lh, 1, m[0]), 0);
    } else {
      JsObjHandle h{m[0], nullptr, 0};
      ASSERT_EQ(OmGrpRmFrom(nullptr, &h, &g), 0);
      // The removal moved g on but knows nothing of the list, so the new first member is stored in
      // the entry by hand. The checks below can then be the same for all three ways.
      ASSERT_EQ(OmIdxListSet(&lh, g, 1, 2), 0);
    }
    int got = 0;
    ASSERT_EQ(OmBinIdxListGet(bin, &lh, 1, &got), 0);
    EXPECT_EQ(got, m[1]);
    EXPECT_EQ(flagged(m[1]), 1);
    EXPECT_EQ(flagged(m[2]), 0);
    EXPECT_EQ(Members(m[1]), (std::vector<int>{m[1], m[2]}));
    // After kDel the object m[0] no longer exists, so its flag can be asked for only in the other
    // two ways.
    if (way != kDel) {
      EXPECT_EQ(flagged(m[0]), 0);
    }
  }
  // A new first member takes the flag over too.
  std::vector<int> m;
  int g = Group(2, &m);
  ASSERT_EQ(OmGrpFlag(g), 0);
  JsObjHandle n{Add(kRec, {}), nullptr, 0};
  // Position 1 makes n the first member, so g is rewritten and the flag moves from m[0] to n. If
  // it stayed behind, a member in the middle would be marked as a group.
  ASSERT_EQ(OmDocGrpAddToLoc(doc, bin, nullptr, &n, &g, 1), 0);
  EXPECT_EQ(g, n.idx);
  EXPECT_EQ(flagged(n.idx), 1);
  EXPECT_EQ(flagged(m[0]), 0);
  EXPECT_EQ(Members(g), (std::vector<int>{n.idx, m[0], m[1]}));
}
