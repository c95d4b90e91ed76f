// The part attribute object (class 301): reading items (standard, user,
// computed, the density, references that cannot be reached), deleting user
// items, its groups and its calculated attribute, also under failing
// allocations.
#include <string>
#include <vector>

#include "DbLogged.h"
#include "PartCreateFixture.h"
#include "access/CdObjLink.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "core/JkMem.h"
#include "om/OmName.h"
#include "om/OmUndo.h"
#include "part/CdCalcAttr.h"
#include "part/CdPartAcc.h"
#include "part/CdPartState.h"
#include "part/CdPartSvcSlots.h"

namespace {

using namespace part_test;

// Fixture for the tests that read, delete and look up items. The tests store through the item
// setter, call the function under test and then look at the raw records, groups and write counts
// in the bin, so that a lost item or an unwanted write shows up even when the call itself answers
// 0.
class CdPartAtGetTest : public PartCreateTest {
 protected:
  void SetUp() override {
    PartCreateTest::SetUp();
    // The slot table is global. It is copied after the base setup, so the copy holds whatever that
    // setup put there.
    savedSvc_ = JgCdPartSvcCalls;
    CdCalcAttrClassSetup();
  }
  void TearDown() override {
    // Restored before the base teardown, in the reverse order of SetUp, so that the base class
    // finds the table as it left it.
    JgCdPartSvcCalls = savedSvc_;
    PartCreateTest::TearDown();
  }
  // A fresh attribute without an owning part. The check is an EXPECT because the ASSERT macros
  // return void and cannot be used in a function with a result; after a failed create the test
  // therefore goes on with the handle it has.
  JsObjHandle Attribute() {
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdPartAtCreate("A", &h), 0);
    return h;
  }
  static JsCdAtItem Value(const char* key, const char* text, double number, int itemNo) {
    return AtItemValue(key, text, number, itemNo);
  }
  // Stores an item and answers its object.
  int Store(JsObjHandle* at, int number, const char* key, const char* text, double value = 0.0) {
    // The setter writes the index of the stored object into the item it is given, so a local item
    // is passed and its idxItem is the answer. Number 0 with a key such as "Supplier" makes a user
    // item; a number such as 3 makes a standard one.
    JsCdAtItem it = Value(key, text, value, number);
    EXPECT_EQ(CdPartAtItemSet(at, number, &it), 0) << number;
    return it.idxItem;
  }
  // The members in group order. A group index below 1, as in an attribute that has no such group
  // (-1), gives an empty vector, and so does a failed listing; a test that must tell the two apart
  // has to look at the field itself.
  std::vector<int> Group(int group) {
    std::vector<int> out;
    int count = 0;
    int* members = nullptr;
    if (group < 1 || OmDocGrpList(doc, doc->activeBin, group, &count, &members) != 0) return out;
    out.assign(members, members + count);
    // The list call hands over an allocated array, which the caller frees once the members are
    // copied.
    JkMemFree(&members);
    return out;
  }
  JsCdPartSvcCalls savedSvc_{};
};

// ---- reading items ---------------------------------------------------------------

TEST_F(CdPartAtGetTest, AComputedItemIsFoundNowhereAndOnlyInitialised) {
  JsObjHandle at = Attribute();
  for (int number : {25, 30, 33, 43}) {
    // The index and the item start with junk, so the checks below pass only if the call itself
    // resets them.
    int index = 7;
    JsCdAtItem item = Value("junk", "junk", 4.0, 99);
    ASSERT_EQ(CdPartAtItemGet(&at, number, nullptr, &index, &item), 0) << number;
    EXPECT_EQ(index, -1) << number;
    // The number asked for replaces the 99 put in above; the remaining fields checked are back at
    // their empty values.
    EXPECT_EQ(item.itemNo, number);
    EXPECT_EQ(item.idx364, -1);
    EXPECT_EQ(item.idxItem, -1);
    EXPECT_EQ(item.key[0], '\0');
    EXPECT_EQ(item.value[0], '\0');
    EXPECT_EQ(item.number, 0.0);
  }
}

TEST_F(CdPartAtGetTest, StoredStandardAndUserItemsAreRead) {
  JsObjHandle at = Attribute();
  const int std3 = Store(&at, 3, "Item3", "three");
  const int user = Store(&at, 0, "Supplier", "Acme");
  struct Case {
    int number;
    const char* key;
    int found;
    const char* value;
  };
  // A standard number finds its item without a key, while 0, 50 and 100 are user numbers and go by
  // the key. The last row finds item 3 under "Class" although it was set with the key "Item3",
  // because a standard item is kept under its own name.
  const Case cases[] = {
      {3, nullptr, std3, "three"},
      {0, "Supplier", user, "Acme"},
      {100, "supplier", user, "Acme"},  // letter case is not asked
      {50, "Class", std3, "three"},     // a user key naming a standard item (its name)
  };
  for (const Case& c : cases) {
    int index = -1;
    JsCdAtItem item{};
    ASSERT_EQ(CdPartAtItemGet(&at, c.number, c.key, &index, &item), 0) << c.number;
    EXPECT_EQ(index, c.found) << c.number;
    EXPECT_EQ(std::string(item.value), c.value) << c.number;
  }
  // Without an item output only the index is answered.
  int index = -1;
  ASSERT_EQ(CdPartAtItemGet(&at, 3, nullptr, &index, nullptr), 0);
  EXPECT_EQ(index, std3);
}

TEST_F(CdPartAtGetTest, ItemsNotStoredTakeTheDefaultsOrStayCleared) {
  JsObjHandle at = Attribute();
  int index = 5;
  JsCdAtItem item{};
  // Item 5 is a standard number with no stored object: the answer is 0 with index -1, so a caller
  // must look at the index to tell defaults from stored data.
  ASSERT_EQ(CdPartAtItemGet(&at, 5, nullptr, &index, &item), 0);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(std::string(item.key), "Cost");  // the standard item's defaults: its name
  EXPECT_EQ(item.itemNo, 5);
  JsCdAtItem user = Value("x", "x", 1.0, 0);
  ASSERT_EQ(CdPartAtItemGet(&at, 60, "Nobody", &index, &user), 0);
  EXPECT_EQ(index, -1);
  // Even the key that was asked for is not copied into the result: "Nobody" is not found and the
  // key comes back empty, with just the number 60 filled in.
  EXPECT_EQ(user.key[0], '\0');
  EXPECT_EQ(user.itemNo, 60);
  EXPECT_EQ(user.number, 0.0);
  // Nothing was made by the reads.
  EXPECT_EQ(Obj<JsCdPartAt>(at.idx)->stdItems, -1);
  // Both group fields are still -1, so neither read created a group to hold its defaults.
  EXPECT_EQ(Obj<JsCdPartAt>(at.idx)->userItems, -1);
}

TEST_F(CdPartAtGetTest, TheDensityIsTheMaterialItemsNumberValue) {
  JsObjHandle at = Attribute();
  // Item 18 has no object of its own. Its value is the number stored with item 10, here 7.85,
  // which is why the index answered is that of the material item while itemNo stays 18.
  const int material = Store(&at, 10, "Item10", "Steel", 7.85);
  int index = -1;
  JsCdAtItem item{};
  ASSERT_EQ(CdPartAtItemGet(&at, 18, nullptr, &index, &item), 0);
  EXPECT_EQ(index, material);
  EXPECT_EQ(item.number, 7.85);
  EXPECT_EQ(item.itemNo, 18);
}

TEST_F(CdPartAtGetTest, BadRequestsAnswerOneWithTheOutputsCleared) {
  JsObjHandle at = Attribute();
  JsObjHandle part{-1, nullptr, 0};
  ASSERT_EQ(CdPartCreate("P", 0, &part), 0);
  struct Case {
    JsObjHandle* h;
    int number;
    const char* key;
    int logged;
  };
  // A zero in the last column means that no particular code is looked for; the total count below
  // still demands exactly one error for that row.
  const Case cases[] = {
      {&part, 3, nullptr, 0},            // no part attribute (the object manager's class error)
      {&at, 60, nullptr, kDbErrBadArg},  // a user number without a key
      {&at, 60, "", kDbErrBadArg},
      {nullptr, 3, nullptr, kDbErrNullArg},
  };
  for (const Case& c : cases) {
    int index = 9;
    JsCdAtItem item = Value("k", "v", 1.0, 1);
    // Cleared in each round, so that the counts below belong to this one call.
    JkErrTestClear();
    EXPECT_EQ(CdPartAtItemGet(c.h, c.number, c.key, &index, &item), 1) << c.number;
    EXPECT_EQ(index, -1);
    EXPECT_EQ(item.key[0], '\0');
    // The number is filled in even on failure; the rest of the item is emptied.
    EXPECT_EQ(item.itemNo, c.number);
    if (c.logged) {
      EXPECT_EQ(DbLoggedCount(c.logged), 1) << c.number;
    }
    EXPECT_EQ(JkErrTestCount(), 1) << c.number;
  }
}

TEST_F(CdPartAtGetTest, APartOwnerFillsInItsOwnValue) {
  JsObjHandle part{-1, nullptr, 0};
  ASSERT_EQ(CdPartCreate("P", 0, &part), 0);
  // The attribute that was made together with the part, with the part as its owner. This ownership
  // is what sends the read on to the partAtItemValue slot.
  JsObjHandle at{Rec(part.idx)->idxAttrib, nullptr, 0};
  ASSERT_EQ(Obj<JsCdPartAt>(at.idx)->owner, part.idx);
  JsCdAtItem item{};
  // Without the service: 1, logged.
  JgCdPartCalls.partAtItemValue = nullptr;
  JkErrTestClear();
  // The index output is optional and left out here. The owner makes the missing slot an error; the
  // attributes without a part in the tests above are read without it.
  EXPECT_EQ(CdPartAtItemGet(&at, 7, nullptr, nullptr, &item), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  // Static, because the lambda has to convert to a plain function pointer and so cannot capture a
  // local variable.
  static int gPart = -1;
  JgCdPartCalls.partAtItemValue = [](int p, JsCdAtItem* it, int) {
    gPart = p;
    JkStrCpy(it->value, "from the part", sizeof(it->value));
    return 0;
  };
  // The text written by the slot reaches the caller, and the slot was given the index of the part,
  // not that of the attribute.
  ASSERT_EQ(CdPartAtItemGet(&at, 7, nullptr, nullptr, &item), 0);
  EXPECT_EQ(gPart, part.idx);
  EXPECT_EQ(std::string(item.value), "from the part");
}

TEST_F(CdPartAtGetTest, APartAnswersAnItemOfItsAttribute) {
  JsObjHandle part{-1, nullptr, 0};
  ASSERT_EQ(CdPartCreate("P", 0, &part), 0);
  // A slot that changes nothing: the part owns the attribute, so a read without any slot would
  // fail, and this one lets the stored text through.
  JgCdPartCalls.partAtItemValue = [](int, JsCdAtItem*, int) { return 0; };
  JsObjHandle at{Rec(part.idx)->idxAttrib, nullptr, 0};
  Store(&at, 100, "Finish", "Matt");
  JsCdAtItem item = Value("junk", "junk", 4.0, 99);
  ASSERT_EQ(CdPartGetAtItem(&part, 100, "Finish", &item), 0);
  EXPECT_EQ(std::string(item.value), "Matt");
  // The stock size is computed, never stored: nothing.
  ASSERT_EQ(CdPartGetAtItem(&part, 43, nullptr, &item), 0);
  EXPECT_EQ(item.value[0], '\0');
  EXPECT_EQ(item.itemNo, 43);
  // Without an attribute object: cleared, 0; no part: 1.
  Rec(part.idx)->idxAttrib = -1;
  // Filled with junk again, so that the cleared result is the work of the next call and not left
  // from the one before.
  item = Value("junk", "junk", 4.0, 99);
  ASSERT_EQ(CdPartGetAtItem(&part, 100, "Finish", &item), 0);
  EXPECT_EQ(item.value[0], '\0');
  EXPECT_EQ(item.idxItem, -1);
  // The index of an attribute where a part is expected: the object exists, but its class is wrong.
  JsObjHandle other{at.idx, nullptr, 0};
  EXPECT_EQ(CdPartGetAtItem(&other, 100, "Finish", &item), 1);
  EXPECT_EQ(CdPartGetAtItem(&part, 100, "Finish", nullptr), 1);
}

// A reference whose object cannot be found is answered as stored: reading
// never deletes an item.
TEST_F(CdPartAtGetTest, AnUnreachableReferenceIsKeptAndAnswered) {
  JsObjHandle at = Attribute();
  const int ref = Store(&at, 21, "Item21", "nowhere.prt,Bracket");
  // Group, object class, text and write count are compared with their state before the read, since
  // a read that dropped or rewrote the item could still return the right text.
  const std::vector<int> before = Group(Obj<JsCdPartAt>(at.idx)->stdItems);
  const int writes = Head(ref)->modCount;
  int index = -1;
  JsCdAtItem item{};
  ASSERT_EQ(CdPartAtItemGet(&at, 21, nullptr, &index, &item), 0);
  EXPECT_EQ(index, ref);
  EXPECT_EQ(std::string(item.value), "nowhere.prt,Bracket");
  EXPECT_EQ(OmBinObjClassIdx(doc->activeBin, ref), kAtItemClass);
  EXPECT_EQ(Group(Obj<JsCdPartAt>(at.idx)->stdItems), before);
  EXPECT_EQ(std::string(ItemData(ref).value), "nowhere.prt,Bracket");
  EXPECT_EQ(Head(ref)->modCount, writes);
}

// A reference is located by its file and root name (no file: the active
// bin); when the object found has another name now, the reference takes it
// and is written back, and the caller's bin stays active.
TEST_F(CdPartAtGetTest, ARenamedReferenceIsWrittenBack) {
  JsObjHandle bracket{-1, nullptr, 0};
  ASSERT_EQ(CdPartCreate("Bracket", 0, &bracket), 0);
  ASSERT_EQ(OmRootAdd("Bracket", bracket.idx), 0);
  JsObjHandle plate{-1, nullptr, 0};
  ASSERT_EQ(CdPartCreate("Plate", 0, &plate), 0);
  // The root name differs from the part's name on purpose. Looking up ",OldPlate" finds the part
  // now called "Plate", so the item has to become ",Plate".
  ASSERT_EQ(OmRootAdd("OldPlate", plate.idx), 0);
  struct Case {
    int number;
    const char* text;
    const char* want;
    int writes;
  } cases[] = {
      {21, ",OldPlate", ",Plate", 1},
      {22, ",OldPlate", ",Plate", 1},
      {21, ",Bracket", ",Bracket", 0},
      {22, ",Nothing", ",Nothing", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.number));
    // A new attribute for each row, as items 21 and 22 occur twice and must start out unstored.
    JsObjHandle at = Attribute();
    const int ref = Store(&at, c.number, ("Item" + std::to_string(c.number)).c_str(), c.text);
    const int writes = Head(ref)->modCount;
    JsObjBin* bin = doc->activeBin;
    JsCdAtItem item{};
    ASSERT_EQ(CdPartAtItemGet(&at, c.number, nullptr, nullptr, &item), 0);
    EXPECT_EQ(std::string(item.value), c.want);
    EXPECT_EQ(std::string(ItemData(ref).value), c.want);
    EXPECT_EQ(Head(ref)->modCount, writes + c.writes);
    EXPECT_EQ(doc->activeBin, bin);
  }
}

// ---- deleting user items ------------------------------------------------------

TEST_F(CdPartAtGetTest, DeletingByKeyTakesThatItemOnly) {
  JsObjHandle at = Attribute();
  // "Cost" is also the name of standard item 5, but that item is not stored here, so the key makes
  // a user item.
  const int a = Store(&at, 0, "Cost", "1");
  const int b = Store(&at, 0, "Supplier", "Acme");
  const int s = Store(&at, 2, "Item2", "x");
  ASSERT_EQ(CdPartAtItemDel(at.idx, "Cost"), 0);
  EXPECT_EQ(Group(Obj<JsCdPartAt>(at.idx)->userItems), std::vector<int>{b});
  // The object itself is gone from the bin, not merely taken out of the group.
  EXPECT_EQ(OmBinObjClassIdx(doc->activeBin, a), kOmNoClass);
  // A key no user item has (a standard item's is no user item): 1, logged.
  JkErrTestClear();
  EXPECT_EQ(CdPartAtItemDel(at.idx, "Item2"), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  EXPECT_EQ(Group(Obj<JsCdPartAt>(at.idx)->stdItems), std::vector<int>{s});
  // The last one: the group is gone.
  ASSERT_EQ(CdPartAtItemDel(at.idx, "Supplier"), 0);
  EXPECT_EQ(Obj<JsCdPartAt>(at.idx)->userItems, -1);
}

TEST_F(CdPartAtGetTest, DeletingWithoutAKeyTakesTheWholeUserGroup) {
  JsObjHandle at = Attribute();
  // An empty user group is no error when no key is given, unlike a key that matches nothing, which
  // answers 1.
  EXPECT_EQ(CdPartAtItemDel(at.idx, nullptr), 0);  // nothing to delete
  const int a = Store(&at, 0, "Cost", "1");
  const int b = Store(&at, 0, "Supplier", "Acme");
  const int s = Store(&at, 2, "Item2", "x");
  // An empty key means the same as a null one. The standard item stored beside the user items must
  // survive.
  ASSERT_EQ(CdPartAtItemDel(at.idx, ""), 0);
  EXPECT_EQ(Obj<JsCdPartAt>(at.idx)->userItems, -1);
  EXPECT_EQ(OmBinObjClassIdx(doc->activeBin, a), kOmNoClass);
  EXPECT_EQ(OmBinObjClassIdx(doc->activeBin, b), kOmNoClass);
  EXPECT_EQ(OmBinObjClassIdx(doc->activeBin, s), kAtItemClass);
  JsObjHandle part{-1, nullptr, 0};
  ASSERT_EQ(CdPartCreate("P", 0, &part), 0);
  EXPECT_EQ(CdPartAtItemDel(part.idx, nullptr), 1);
}

// A deletion that fails leaves the group with every item, or without the
// item asked for only.
TEST_F(CdPartAtGetTest, ADeletionThatRunsOutOfMemoryLosesNoOtherItem) {
  bool done = false;
  // Each round lets a later allocation fail, until the deletion gets through. The upper bound ends
  // the loop if it never does.
  for (long n = 1; n < 200 && !done; ++n) {
    JsObjHandle at = Attribute();
    const int a = Store(&at, 0, "Cost", "1");
    const int b = Store(&at, 0, "Supplier", "Acme");
    // Armed after the items are stored and disarmed straight after the call, so the failure hits
    // the deletion and neither the preparation nor the listing in Group, which allocates too.
    JkMemTestFailAt(n);
    const int st = CdPartAtItemDel(at.idx, "Cost");
    JkMemTestFailAt(0);
    const std::vector<int> now = Group(Obj<JsCdPartAt>(at.idx)->userItems);
    EXPECT_EQ(OmBinObjClassIdx(doc->activeBin, b), kAtItemClass) << n;
    if (st == 0) {
      EXPECT_EQ(now, std::vector<int>{b}) << n;
      done = true;
    } else if (now.size() == 2) {
      EXPECT_EQ(now, (std::vector<int>{a, b})) << n;
    } else {
      EXPECT_EQ(now, std::vector<int>{b}) << n;
    }
  }
  // Without this check the test would also pass if the deletion failed in each round.
  EXPECT_TRUE(done);
}

// The whole group: what is not deleted stays in the group, its field on
// the first item left.
TEST_F(CdPartAtGetTest, AGroupDeletionThatRunsOutOfMemoryKeepsTheRestInTheGroup) {
  bool done = false;
  for (long n = 1; n < 300 && !done; ++n) {
    JsObjHandle at = Attribute();
    const int a = Store(&at, 0, "Cost", "1");
    const int b = Store(&at, 0, "Supplier", "Acme");
    const int c = Store(&at, 0, "Colour", "red");
    JkMemTestFailAt(n);
    const int st = CdPartAtItemDel(at.idx, nullptr);
    JkMemTestFailAt(0);
    const int field = Obj<JsCdPartAt>(at.idx)->userItems;
    if (st == 0) {
      EXPECT_EQ(field, -1) << n;
      for (int i : {a, b, c}) EXPECT_EQ(OmBinObjClassIdx(doc->activeBin, i), kOmNoClass) << n;
      done = true;
      // After a success there is no group left to list, so the checks for a partial deletion are
      // skipped.
      continue;
    }
    // The field is expected on the first item after each failure, so that item must outlast the
    // others: {a, b} or {a} may be left, but not {b, c}.
    EXPECT_EQ(field, a) << n;
    std::vector<int> live;
    for (int i : {a, b, c})
      if (OmBinObjClassIdx(doc->activeBin, i) == kAtItemClass) live.push_back(i);
    // The group must list exactly the objects that still exist: no deleted member and no live item
    // outside it.
    EXPECT_EQ(Group(field), live) << n;
  }
  EXPECT_TRUE(done);
}

// ---- groups and the calculated attribute ------------------------------------

TEST_F(CdPartAtGetTest, TheGroupsAndCalculatedAttributeByKind) {
  JsObjHandle at = Attribute();
  Store(&at, 2, "Item2", "x");
  Store(&at, 0, "Cost", "1");
  // 77 is just a number here. The lookup answers the field as it stands, so no object with that
  // index is needed.
  Obj<JsCdPartAt>(at.idx)->calcAttr = 77;
  const JsCdPartAt r = *Obj<JsCdPartAt>(at.idx);
  struct Case {
    int kind;
    int want;
  };
  // The kinds 3 and -1 name nothing and answer -1, the same value as a group that does not exist.
  const Case cases[] = {
      {kCdPartAtStdGroup, r.stdItems}, {kCdPartAtUserGroup, r.userItems}, {kCdPartAtCalcAttr, 77}, {3, -1}, {-1, -1}};
  for (const Case& c : cases) EXPECT_EQ(CdPartAtGetAttrIdx(at.idx, c.kind), c.want) << c.kind;
  // With a part as owner, the part's own calculated attribute.
  JsObjHandle part{-1, nullptr, 0};
  ASSERT_EQ(CdPartCreate("P", 0, &part), 0);
  Rec(part.idx)->idxCalcAttr = 55;
  EXPECT_EQ(CdPartAtGetAttrIdx(Rec(part.idx)->idxAttrib, kCdPartAtCalcAttr), 55);
  // Not a part attribute: -1, nothing logged.
  JkErrTestClear();
  EXPECT_EQ(CdPartAtGetAttrIdx(part.idx, kCdPartAtStdGroup), -1);
  // An index that cannot belong to an object is answered quietly as well, so callers may ask
  // without checking first.
  EXPECT_EQ(CdPartAtGetAttrIdx(-4, kCdPartAtStdGroup), -1);
  EXPECT_EQ(JkErrTestCount(), 0);
}

TEST_F(CdPartAtGetTest, TheCalculatedAttributeIsMadeOnceAndOwnedByTheAttribute) {
  JsObjHandle at = Attribute();
  ASSERT_EQ(CdPartAtCalcAttrSet(&at, nullptr, 1, 2, 3), 0);
  const int made = Obj<JsCdPartAt>(at.idx)->calcAttr;
  // An ASSERT, because the index is used to reach the record in the lines that follow.
  ASSERT_GE(made, 1);
  EXPECT_EQ(Head(made)->classId, kCdClsCalcAttr);
  EXPECT_EQ(Obj<JsCdCalcAttr>(made)->owner, at.idx);
  EXPECT_EQ(Obj<JsCdCalcAttr>(made)->calculated, 1);
  EXPECT_EQ(Obj<JsCdCalcAttr>(made)->user, 2);
  // Again: the same object is written.
  ASSERT_EQ(CdPartAtCalcAttrSet(&at, nullptr, 4, 5, 6), 0);
  // An unchanged index shows that the second call reused the object instead of leaving the first
  // one behind: 1 and 2 become 4 and 5 in place.
  EXPECT_EQ(Obj<JsCdPartAt>(at.idx)->calcAttr, made);
  EXPECT_EQ(Obj<JsCdCalcAttr>(made)->calculated, 4);
  EXPECT_EQ(Obj<JsCdCalcAttr>(made)->user, 5);
  // A part is refused.
  JsObjHandle part{-1, nullptr, 0};
  ASSERT_EQ(CdPartCreate("P", 0, &part), 0);
  EXPECT_EQ(CdPartAtCalcAttrSet(&part, nullptr, 1, 2, 3), 1);
}

TEST_F(CdPartAtGetTest, ACalculatedAttributeSetThatRunsOutOfMemoryLeavesNoObject) {
  // Undo is switched on and a transaction started ahead of the loop, so the set has to clean up
  // under both.
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  bool done = false;
  for (long n = 1; n < 200 && !done; ++n) {
    JsObjHandle at = Attribute();
    int before = 0;
    // Counts the calculated attributes among the indexes 1 to 399. The field alone would not show
    // an object that was created and then left without a link.
    for (int i = 1; i < 400; ++i)
      if (OmBinObjClassIdx(doc->activeBin, i) == kCdClsCalcAttr) ++before;
    JkMemTestFailAt(n);
    const int st = CdPartAtCalcAttrSet(&at, nullptr, 1, 2, 3);
    JkMemTestFailAt(0);
    const int calc = Obj<JsCdPartAt>(at.idx)->calcAttr;
    int after = 0;
    for (int i = 1; i < 400; ++i)
      if (OmBinObjClassIdx(doc->activeBin, i) == kCdClsCalcAttr) ++after;
    if (st == 0) {
      ASSERT_GE(calc, 1) << n;
      EXPECT_EQ(Obj<JsCdCalcAttr>(calc)->owner, at.idx) << n;
      // Success in the first round would mean that the armed failure never reached the call, and
      // the test would have proved nothing.
      EXPECT_GT(n, 1);
      done = true;
    } else {
      EXPECT_EQ(calc, -1) << n;
      EXPECT_EQ(after, before) << n;
    }
  }
  EXPECT_TRUE(done);
}

}  // namespace
