// Attribute kinds, the ring walks and the handler loops that carry
// attributes through splits, merges and copies, the per-table removals and
// the face shortcuts.
#include <gtest/gtest.h>

#include <cstring>

#include "TtBuild.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "table/TtAttr.h"

using namespace tttest;

namespace {

// A list of entity (or attribute) pointers.
struct PtrList {
  JsListObj* list = nullptr;
  // Each element is itself a pointer, so JkListSet gets the address of p. Writing at index count
  // appends, and a null pointer takes up an entry like the others.
  explicit PtrList(std::initializer_list<void*> ptrs) {
    EXPECT_EQ(JkListMk(2, static_cast<int>(sizeof(void*)), 4, 4, 0, &list), 0);
    for (void* p : ptrs) EXPECT_EQ(JkListSet(list, list->count, &p), 0);
  }
  ~PtrList() { JkListDel(&list); }
};

// The ids of an entity's ring from the head.
std::vector<int> Ids(const JsTtEntBase& ent) {
  std::vector<int> ids;
  if (!ent.attrs) return ids;
  const JsTtAttr* a = ent.attrs;
  // The ring has no null end, so the walk stops on coming back to the head. The test comes after
  // the step because the walk also starts at the head.
  do {
    ids.push_back(a->id);
    a = a->next;
  } while (a != ent.attrs);
  return ids;
}

// Four faces whose rings the tests fill. The live count is taken as the fixture is built, before
// the test body runs, and TearDown compares it after emptying the four rings. An attribute that a
// test creates must therefore end up in one of these rings or be deleted by the test.
class AttrRing : public ::testing::Test {
 protected:
  void TearDown() override {
    for (JsTtEntBase* e : {static_cast<JsTtEntBase*>(&a), static_cast<JsTtEntBase*>(&b), static_cast<JsTtEntBase*>(&c),
                           static_cast<JsTtEntBase*>(&d)})
      EXPECT_EQ(TtBaseKillAttrAll(e), 0);
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
  const long live = JkMemTestLiveBlocks();
  JsFace a{}, b{}, c{}, d{};
};

}  // namespace

TEST_F(AttrRing, NextTakesSameOwnerOrSameTypeAndStopsAtTheHead) {
  // Ring order: 1 (7,1), 4 (9,9), 3 (8,1), 2 (7,5).
  TtBaseAddAttr(&a, JkTtAttr(7, 1, 1));
  TtBaseAddAttr(&a, JkTtAttr(7, 5, 2));
  TtBaseAddAttr(&a, JkTtAttr(8, 1, 3));
  TtBaseAddAttr(&a, JkTtAttr(9, 9, 4));
  ASSERT_EQ(Ids(a), (std::vector<int>{1, 4, 3, 2}));
  JsTtAttr* first = a.attrs;
  // From 1 (7,1) the walk passes 4 (9,9), which shares neither number, and stops at 3 (8,1), which
  // shares the type.
  JsTtAttr* n1 = JkTtAttrNext(&a, first);  // type 1 matches id 3
  ASSERT_NE(n1, nullptr);
  EXPECT_EQ(n1->id, 3);
  // The head has type 1 as well, but reaching it ends the search, so it is not returned a second
  // time.
  JsTtAttr* n2 = JkTtAttrNext(&a, n1);  // owner 8 / type 1: nothing before the head
  EXPECT_EQ(n2, nullptr);
  // This one is 2 (7,5). It shares owner 7 with the head, yet its next step is the head itself, so
  // the answer is null.
  JsTtAttr* two = first->prev;  // the last before the head
  EXPECT_EQ(JkTtAttrNext(&a, two), nullptr);
  EXPECT_EQ(JkTtAttrNext(&a, nullptr), nullptr);
  EXPECT_EQ(JkTtAttrNext(nullptr, first), nullptr);
  EXPECT_EQ(TtBaseHasAttr(&a, two), 1);
  EXPECT_EQ(TtBaseHasAttr(&b, two), 0);
  EXPECT_EQ(TtBaseHasAttr(&a, nullptr), 0);
}

TEST_F(AttrRing, MoveAppendsTheWholeRingBeforeTheHead) {
  TtBaseAddAttr(&a, JkTtAttr(1, 1, 1));
  TtBaseAddAttr(&a, JkTtAttr(1, 1, 2));
  TtBaseAddAttr(&b, JkTtAttr(1, 1, 10));
  TtBaseAddAttr(&b, JkTtAttr(1, 1, 11));
  // Unlike an add, which inserts behind the head, a move joins the whole source ring on at the
  // end. Destination 10, 11 and source 1, 2 become 10, 11, 1, 2, and the source is left empty.
  EXPECT_EQ(TtBaseMoveAttr(&a, &b), 0);
  EXPECT_EQ(a.attrs, nullptr);
  EXPECT_EQ(Ids(b), (std::vector<int>{10, 11, 1, 2}));
  // Ids follows only next, so the back link of the head is checked separately.
  EXPECT_EQ(b.attrs->prev->id, 2);
  // Into an empty ring the moved ring becomes the ring.
  EXPECT_EQ(TtBaseMoveAttr(&b, &c), 0);
  EXPECT_EQ(Ids(c), (std::vector<int>{10, 11, 1, 2}));
  // Source and destination are the same ring here. The move has to leave it alone, since clearing
  // the source would lose the attributes.
  EXPECT_EQ(TtBaseMoveAttr(&c, &c), 0);
  EXPECT_EQ(Ids(c), (std::vector<int>{10, 11, 1, 2}));
}

TEST_F(AttrRing, CopyDuplicatesEachAttributeInRingOrder) {
  TtBaseAddAttr(&a, JkTtAttr(1, 1, 1));
  // The argument order differs by constructor: JkTtAttr takes owner, type, id, while this one
  // takes id, value, owner, type. The lookup by owner 1 and type 2 further down relies on that.
  TtBaseAddAttr(&a, JkTtAttrNum(2, 2.5, 1, 2));
  TtBaseAddAttr(&a, JkTtAttr(1, 3, 3));
  ASSERT_EQ(Ids(a), (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(TtBaseCopyAttr(&a, &b), 0);
  // The copies are added one by one: first 1, then after the head 3, then 2.
  EXPECT_EQ(Ids(b), (std::vector<int>{1, 2, 3}));
  JsTtAttr* num = TtBaseGetAttr(&b, 1, 2);
  ASSERT_NE(num, nullptr);
  // The class pointer tells which kind of record this is, so it is checked before the cast to
  // JsTtAttrNum.
  EXPECT_EQ(num->cls, &JgTtAttrClassNum);
  EXPECT_EQ(static_cast<JsTtAttrNum*>(num)->value, 2.5);
  // Copying an entity onto itself adds nothing, so the ring keeps its three attributes and their
  // order.
  EXPECT_EQ(TtBaseCopyAttr(&a, &a), 0);
  EXPECT_EQ(Ids(a), (std::vector<int>{1, 3, 2}));
  EXPECT_EQ(TtBaseCopyAttr(nullptr, &a), 0);
}

TEST_F(AttrRing, SplitGivesTheOthersOneCopyEachAndKeepsTheSource) {
  TtBaseAddAttr(&a, JkTtAttr(4, 1, 1));
  TtBaseAddAttr(&a, JkTtAttr(4, 2, 2));
  // The list names the source itself and holds a null entry. Both are passed over: a keeps two
  // attributes instead of gaining copies, and b and c get two each.
  PtrList list{&a, &b, nullptr, &c};
  EXPECT_EQ(TtBaseSplitAttr(&a, list.list), 0);
  EXPECT_EQ(Ids(a), (std::vector<int>{1, 2}));
  EXPECT_EQ(Ids(b), (std::vector<int>{1, 2}));
  EXPECT_EQ(Ids(c), (std::vector<int>{1, 2}));
  EXPECT_EQ(list.list->count, 4);  // the caller's list is left whole
  EXPECT_EQ(TtBaseSplitAttr(nullptr, list.list), 0);
}

// Three conditions must hold before anything is copied: the version is at least 2100, the list has
// exactly one entity besides the destination, and the destination has no attributes. When one of
// them fails the call still returns 0 and changes nothing.
TEST_F(AttrRing, MergeCopiesOnlyFromOneSourceIntoAnEmptyDestinationFrom2100) {
  TtBaseAddAttr(&a, JkTtAttr(4, 1, 1));
  TtBaseAddAttr(&b, JkTtAttr(4, 1, 2));
  {
    // The inner block ends the life of this version object before the one for 2100 is made.
    FtrVersion v(2099);
    PtrList one{&a, &c};
    EXPECT_EQ(TtBaseMergeAttr(one.list, &c), 0);
    EXPECT_EQ(c.attrs, nullptr);
  }
  FtrVersion v(2100);
  // Two entities other than c are listed, so nothing is copied although c is empty.
  PtrList two{&a, &b};
  EXPECT_EQ(TtBaseMergeAttr(two.list, &c), 0);
  EXPECT_EQ(c.attrs, nullptr);
  // The destination may be in its own source list. It is not counted, which leaves a as the single
  // source.
  PtrList one{&c, &a};
  EXPECT_EQ(TtBaseMergeAttr(one.list, &c), 0);
  EXPECT_EQ(Ids(c), (std::vector<int>{1}));
  PtrList other{&b};
  EXPECT_EQ(TtBaseMergeAttr(other.list, &c), 0);  // c has an attribute now
  EXPECT_EQ(Ids(c), (std::vector<int>{1}));
  EXPECT_EQ(TtBaseMergeAttr(other.list, nullptr), 0);
}

TEST_F(AttrRing, AttrMergeDuplicatesEveryListedAttribute) {
  JsTtAttr* x = JkTtAttr(1, 1, 1);
  JsTtAttr* y = JkTtAttrLbl(2, 50, 60, 1, 2);
  TtBaseAddAttr(&a, x);
  TtBaseAddAttr(&a, y);
  // This merge takes attributes, not entities. The null entry is skipped and the two others are
  // duplicated, while x and y stay in the ring of a.
  PtrList attrs{x, nullptr, y};
  EXPECT_EQ(JkTtAttrMerge(attrs.list, &b), 0);
  EXPECT_EQ(Ids(b), (std::vector<int>{1, 2}));
  EXPECT_EQ(JkTtAttrMerge(attrs.list, nullptr), 0);
  EXPECT_EQ(JkTtAttrMerge(nullptr, &b), 0);
  // An allocation that fails ends the merge with 1.
  JkMemTestFailAt(1);
  EXPECT_EQ(JkTtAttrMerge(attrs.list, &c), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(c.attrs, nullptr);
}

TEST_F(AttrRing, KindsHoldTheirFieldsAndDuplicateWhole) {
  double items[5] = {1.5, 2.5, 3.5, 4.5, 0.0};
  const uint64_t extra = 0x1122334455667788ull;
  // The fifth double only carries eight raw bytes. Copying them with memcpy keeps the bit pattern,
  // which a conversion from integer to double would change.
  std::memcpy(&items[4], &extra, 8);
  JsTtAttrSat* sat = static_cast<JsTtAttrSat*>(JkTtAttrSat(5, items, 3, 4));
  ASSERT_NE(sat, nullptr);
  EXPECT_EQ(sat->val[3], 4.5);
  EXPECT_EQ(static_cast<uint64_t>(sat->extra), extra);
  JsTtAttrSat* zero = static_cast<JsTtAttrSat*>(JkTtAttrSat(6, nullptr, 3, 4));
  EXPECT_EQ(zero->val[0], 0.0);
  EXPECT_EQ(zero->extra, 0);

  int word = 0;
  void* data[2] = {&word, nullptr};
  JsTtAttrBlob* blob = static_cast<JsTtAttrBlob*>(JkTtAttrBlob(7, "hole", data, 8, 1));
  EXPECT_STREQ(blob->name, "hole");
  EXPECT_EQ(blob->data[0], &word);
  // Without data the name is not taken over either, so both fields come out empty.
  JsTtAttrBlob* bare = static_cast<JsTtAttrBlob*>(JkTtAttrBlob(8, "ignored", nullptr, 8, 1));
  EXPECT_STREQ(bare->name, "");
  EXPECT_EQ(bare->data[0], nullptr);
  const std::string longName(300, 'n');
  JsTtAttrBlob* cut = static_cast<JsTtAttrBlob*>(JkTtAttrBlob(9, longName.c_str(), data, 8, 1));
  // A name of 300 characters is cut to 255 and still ends with a terminator, or strlen would run
  // on.
  EXPECT_EQ(std::strlen(cut->name), 255u);

  JsTtAttrLbl* lbl = static_cast<JsTtAttrLbl*>(JkTtAttrLbl(0, 5, 9, 0, 0));
  EXPECT_EQ(lbl->value, 5);
  EXPECT_EQ(lbl->value2, 9);
  // Comparing the addresses fixes the layout of the record: value2 lies before value in memory,
  // although the constructor takes value first.
  EXPECT_LT(reinterpret_cast<char*>(&lbl->value2), reinterpret_cast<char*>(&lbl->value));

  // Once added, the six records belong to the ring of a, and TearDown releases them with it.
  for (JsTtAttr* attr : {static_cast<JsTtAttr*>(sat), static_cast<JsTtAttr*>(zero), static_cast<JsTtAttr*>(blob),
                         static_cast<JsTtAttr*>(bare), static_cast<JsTtAttr*>(cut), static_cast<JsTtAttr*>(lbl)})
    TtBaseAddAttr(&a, attr);
  // Duplicates copy the whole record of their kind.
  EXPECT_EQ(TtBaseCopyAttr(&a, &b), 0);
  // Copying turns round the order behind the head. Ring a runs sat, lbl, cut, bare, blob, zero,
  // and ring b runs sat, zero, blob, bare, cut, lbl. A lookup by owner with type 0 gives the first
  // match from the head, so owner 8 finds the copy of blob in b, where in a it would find cut.
  JsTtAttrSat* satCopy = static_cast<JsTtAttrSat*>(TtBaseGetAttr(&b, 3, 0));
  ASSERT_NE(satCopy, nullptr);
  EXPECT_NE(satCopy, sat);
  EXPECT_EQ(std::memcmp(satCopy->val, sat->val, sizeof(sat->val)), 0);
  JsTtAttrBlob* blobCopy = static_cast<JsTtAttrBlob*>(TtBaseGetAttr(&b, 8, 0));
  EXPECT_STREQ(blobCopy->name, "hole");
  EXPECT_EQ(blobCopy->data[0], &word);  // the data is shared, not duplicated
  JsTtAttrLbl* lblCopy = static_cast<JsTtAttrLbl*>(TtBaseGetAttr(&b, 0, 0));
  EXPECT_EQ(lblCopy->value, 5);
  EXPECT_EQ(lblCopy->value2, 9);
}

TEST_F(AttrRing, ConstructorsAnswerNullWhenOutOfMemory) {
  // The failure is armed again before each constructor, so it is that call's own first allocation
  // that fails.
  JkMemTestFailAt(1);
  EXPECT_EQ(JkTtAttrNum(1, 1.0, 1, 1), nullptr);
  JkMemTestFailAt(1);
  EXPECT_EQ(JkTtAttrSat(1, nullptr, 1, 1), nullptr);
  JkMemTestFailAt(1);
  EXPECT_EQ(JkTtAttrBlob(1, "x", nullptr, 1, 1), nullptr);
  JkMemTestFailAt(1);
  EXPECT_EQ(JkTtAttrLbl(1, 1, 1, 1, 1), nullptr);
  JkMemTestFailAt(0);
}

TEST(AttrTable, PerTableRemovalTakesOneOwnerFromEveryRecordOfAKind) {
  // The inner block destroys the table, and the attributes still on it, before the count is
  // compared.
  const long live = JkMemTestLiveBlocks();
  {
    Table t;
    Cube c = MakeCube(t.get());
    JsShell* shl = At<JsShell>(t->tbl_shell, c.shell);
    JsFace* f0 = At<JsFace>(shl->list_face, c.face[0]);
    JsFace* f1 = At<JsFace>(shl->list_face, c.face[1]);
    JsEdge* e0 = At<JsEdge>(t->tbl_edge, 0);
    JsPreEdge* p0 = At<JsPreEdge>(At<JsLoop>(t->tbl_loop, c.loop[2])->list_uvcv, 1);
    for (JsTtEntBase* ent :
         {static_cast<JsTtEntBase*>(f0), static_cast<JsTtEntBase*>(f1), static_cast<JsTtEntBase*>(e0),
          static_cast<JsTtEntBase*>(p0), static_cast<JsTtEntBase*>(shl)}) {
      // After these four adds each ring reads 1, 4, 3, 2. Removing owner 7 takes 1 and 3 and
      // leaves 4, 2. Owner 8 with type 2 takes only 4 and leaves 1, 3, 2. Owner 8 alone takes 4
      // and 2 and leaves 1, 3. Owner 7 with type 1 takes only the head and leaves 4, 3, 2.
      TtBaseAddAttr(ent, JkTtAttr(7, 1, 1));
      TtBaseAddAttr(ent, JkTtAttr(8, 1, 2));
      TtBaseAddAttr(ent, JkTtAttr(7, 2, 3));
      TtBaseAddAttr(ent, JkTtAttr(8, 2, 4));
    }
    f1->mod = JK_TT_DELETED;  // removal ignores the state
    JkTtAttrFcDelAll(t.get(), 7);
    EXPECT_EQ(Ids(*f0), (std::vector<int>{4, 2}));
    EXPECT_EQ(Ids(*f1), (std::vector<int>{4, 2}));
    JkTtAttrEdgDelAll(t.get(), 8, 2);
    EXPECT_EQ(Ids(*e0), (std::vector<int>{1, 3, 2}));
    JkTtAttrPEdgDelAll(t.get(), 8);
    EXPECT_EQ(Ids(*p0), (std::vector<int>{1, 3}));
    JkTtAttrShlDelAll(t.get(), 7, 1);
    EXPECT_EQ(Ids(*shl), (std::vector<int>{4, 3, 2}));
    JkTtAttrShlDelAll(nullptr, 7);
  }
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

TEST(AttrTable, FaceShortcutsAddGetAndDeleteByReference) {
  const long live = JkMemTestLiveBlocks();
  {
    Table t;
    Cube c = MakeCube(t.get());
    const JsXRef2 face{c.shell, c.face[3]};
    JsTtAttr* x = JkTtAttr(7, 2, 1);
    EXPECT_EQ(JkFcAttrAdd(t.get(), &face, x), 0);
    EXPECT_EQ(JkFcAttrGet(t.get(), &face, 7), x);
    EXPECT_EQ(JkFcAttrGet(t.get(), &face, 6), nullptr);
    // Deleting also frees the attribute: x is not released anywhere else, and the live count at
    // the end has to match.
    EXPECT_EQ(JkFcAttrDel(t.get(), &face, x), 0);
    EXPECT_EQ(JkFcAttrGet(t.get(), &face, 7), nullptr);
    // A face that does not exist: 1 or null, and a null attribute is no
    // reason to look.
    const JsXRef2 none{c.shell, 40};
    JsTtAttr* y = JkTtAttr(7, 2, 2);
    EXPECT_EQ(JkFcAttrAdd(t.get(), &none, y), 1);
    EXPECT_EQ(JkFcAttrGet(t.get(), &none, 7), nullptr);
    EXPECT_EQ(JkFcAttrDel(t.get(), &none, nullptr), 0);
    EXPECT_EQ(JkFcAttrDel(t.get(), &none, y), 1);
    // The add failed, so y never joined a ring and still belongs to the test, which must delete
    // it.
    JkTtAttrDel(&y);
  }
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}
