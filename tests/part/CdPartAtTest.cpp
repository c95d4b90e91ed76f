// The part attribute object (class 301): creation, the setting of standard
// and user items with their mirror in the owning part, and the class's
// message handlers.
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "DbLogged.h"
#include "PartCreateFixture.h"
#include "access/CdObjLink.h"
#include "access/CdObjVar.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "feature/CdMtat.h"
#include "om/OmName.h"
#include "part/CdPartAccSlots.h"
#include "feature/CdEq.h"

namespace {

using namespace part_test;

// Class number of the shell double. SetUp registers its record size and its variable handler under
// it, and Shell creates objects of it.
constexpr int kShellDouble = 508;

// The record of a shell double: its material and density (variables 26
// and 27).
struct ShellRec {
  // Copied as a whole block of 32 bytes, so whoever sends variable 26 must supply a buffer of at
  // least that size.
  char mat[32];
  double density;
};

// Variable handler of the double: arg1 points to the variable's code and arg2 to the data. Data
// flows one way, from the buffer into the record, so the tests can read in the record what was
// sent to the shell.
int ShellVar(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  auto* r = static_cast<ShellRec*>(h->obj->record);
  void* buf = reinterpret_cast<void*>(msg->arg2);
  switch (*code) {
    case 26: std::memcpy(r->mat, buf, sizeof(r->mat)); break;
    case 27: std::memcpy(&r->density, buf, sizeof(double)); break;
    // An unknown variable is reported by setting the sender's code to 0; the status stays 0 all
    // the same.
    default: *code = 0;
  }
  return 0;
}

class CdPartAtTest : public PartCreateTest {
 protected:
  void SetUp() override {
    PartCreateTest::SetUp();
    savedAcc_ = JgCdPartAccCalls;
    // The record size has to be known to the object manager before Shell adds objects of this
    // class.
    OmReviseSet(kShellDouble, nullptr, 0, static_cast<int>(sizeof(ShellRec)));
    OmMethodSet(kShellDouble, kOmMethodVar, ShellVar);
  }
  void TearDown() override {
    // The handler is taken off before the base teardown, so that it does not stay registered
    // beyond the test.
    OmMethodSet(kShellDouble, kOmMethodVar, static_cast<JfOmMethodFn>(nullptr));
    JgCdPartAccCalls = savedAcc_;
    PartCreateTest::TearDown();
  }
  // A part attribute without owner.
  JsObjHandle Attribute(const char* name = "A") {
    // Items set on this attribute are not mirrored anywhere, as there is no part; tests of the
    // mirroring use PartAttribute instead.
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdPartAtCreate(name, &h), 0);
    return h;
  }
  // A new part and its attribute.
  JsObjHandle PartAttribute(JsObjHandle* part) {
    // Creating the part also creates its attribute, which is reached through the part's record.
    // The handle returned carries just the index, with no object pointer yet.
    EXPECT_EQ(CdPartCreate("P", 0, part), 0);
    return JsObjHandle{Rec(part->idx)->idxAttrib, nullptr, 0};
  }
  static JsCdAtItem Value(const char* key, const char* text, double number, int itemNo) {
    return AtItemValue(key, text, number, itemNo);
  }
  int Members(int group) {
    int count = 0;
    OmGrpCntIdx(group, &count);
    // A group index below 1 stands for a missing group and counts as 0, whatever the count call
    // left behind.
    return group < 1 ? 0 : count;
  }
  // A shell double answering the material variables 26 and 27.
  int Shell() {
    // The record starts zeroed, so a density of 0.0 later on means that no message has written
    // one.
    ShellRec r{};
    JsOmAddHead h = TestAddHead(&r, sizeof(r), OmClassWord(kShellDouble, 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &h, &idx), 0);
    return idx;
  }
  // The shells join the shell group of the part's brep.
  void AddShells(int part, std::initializer_list<int> shells) {
    JsObjHandle b{Rec(part)->idxBrep, nullptr, 0};
    for (int s : shells) {
      JsObjHandle m{s, nullptr, 0};
      // The handle starts without an object pointer, and the next line reads the record through
      // it. It is therefore brought up to date before each addition.
      ASSERT_EQ(OmUpdHandle(&b), 0);
      // The address of the group field inside the brep's record is passed, so the call works on
      // that field directly.
      ASSERT_EQ(OmDocGrpAddTo(doc, doc->activeBin, &b, &m, &static_cast<JsCdBrep*>(b.obj->record)->shellGrp), 0);
    }
  }
  JsCdPartAccCalls savedAcc_{};
};

TEST_F(CdPartAtTest, CreateGivesAnEmptyAttributeWithoutOwner) {
  JsObjHandle h = Attribute("A name far longer than thirty-two characters");
  JsOmObj* o = Head(h.idx);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->classId, 301);
  EXPECT_EQ(o->revision, 0);
  EXPECT_EQ(o->size, 68);
  const JsCdPartAt* r = Obj<JsCdPartAt>(h.idx);
  // The name fills all 32 bytes of the field and leaves no room for a terminator, so the string is
  // built with an explicit length.
  EXPECT_EQ(std::string(r->name, 32), "A name far longer than thirty-tw");
  for (int32_t v : {r->owner, r->stdItems, r->userItems, r->calcAttr, r->further}) EXPECT_EQ(v, -1);
  for (uint8_t b : r->zero) EXPECT_EQ(b, 0);
  EXPECT_EQ(StoredSize(h.idx), 68);
}

TEST_F(CdPartAtTest, SettingCreatesStandardAndUserItemsInTheirGroups) {
  JsObjHandle at = Attribute();
  struct Case {
    int number;
    const char* key;
    bool user;
  };
  // The rows sit on the borders of the number range: 44 is still a standard item, 45 is already a
  // user item, and 0 is a user item too.
  const Case cases[] = {{2, "Item2", false}, {44, "Item44", false}, {0, "Supplier", true}, {45, "Cost", true}};
  for (const Case& c : cases) {
    JsCdAtItem it = Value(c.key, "v", 0.0, c.number);
    ASSERT_EQ(CdPartAtItemSet(&at, c.number, &it), 0) << c.number;
    ASSERT_GE(it.idxItem, 1) << c.number;
    EXPECT_EQ(Head(it.idxItem)->classId, kAtItemClass);
    const JsCdPartAt* r = Obj<JsCdPartAt>(at.idx);
    // An item's group head must be the value held in the attribute's field, which ties the object
    // to the right one of the two groups.
    const int group = Head(it.idxItem)->grpHead;
    EXPECT_EQ(group, c.user ? r->userItems : r->stdItems) << c.number;
  }
  EXPECT_EQ(Members(Obj<JsCdPartAt>(at.idx)->stdItems), 2);
  EXPECT_EQ(Members(Obj<JsCdPartAt>(at.idx)->userItems), 2);
}

TEST_F(CdPartAtTest, SettingAStoredItemWritesIt) {
  JsObjHandle at = Attribute();
  JsCdAtItem it = Value("Item3", "first", 0.0, 3);
  ASSERT_EQ(CdPartAtItemSet(&at, 3, &it), 0);
  const int item = it.idxItem;
  // The write count is taken after the first set, so that the second can be shown to write the
  // existing object exactly once.
  const int writes = Head(item)->modCount;
  JsCdAtItem again = Value("Item3", "second", 0.0, 3);
  ASSERT_EQ(CdPartAtItemSet(&at, 3, &again), 0);
  EXPECT_EQ(again.idxItem, item);
  EXPECT_EQ(Head(item)->modCount, writes + 1);
  EXPECT_EQ(std::string(ItemData(item).value), "second");
  // A user item found by its key, even in the standard group: a standard
  // item's key is its name.
  JsCdAtItem byKey = Value("Class", "third", 0.0, 3);
  ASSERT_EQ(CdPartAtItemSet(&at, 100, &byKey), 0);
  EXPECT_EQ(byKey.idxItem, item);
  EXPECT_EQ(std::string(ItemData(item).value), "third");
}

TEST_F(CdPartAtTest, ComputedItemsAndEmptyKeysStoreNothing) {
  JsObjHandle at = Attribute();
  for (int number : {25, 30, 33, 43}) {
    // The setter accepts the computed items with 0 but stores nothing, so idxItem remaining -1 is
    // the sign that there is no object.
    JsCdAtItem it = Value("Computed", "x", 0.0, number);
    EXPECT_EQ(CdPartAtItemSet(&at, number, &it), 0) << number;
    EXPECT_EQ(it.idxItem, -1) << number;
  }
  JsCdAtItem empty = Value("", "x", 0.0, 2);
  // The empty key is passed over without an error for a standard number as well, and no group is
  // created for it.
  EXPECT_EQ(CdPartAtItemSet(&at, 2, &empty), 0);
  EXPECT_EQ(Obj<JsCdPartAt>(at.idx)->stdItems, -1);
  // A user item needs its key.
  JsCdAtItem keyless = Value("", "x", 0.0, 50);
  EXPECT_EQ(CdPartAtItemSet(&at, 50, &keyless), 0);
  EXPECT_EQ(Obj<JsCdPartAt>(at.idx)->userItems, -1);
}

TEST_F(CdPartAtTest, TheDensityIsWrittenOnlyIntoTheMaterialItemAndOnlyWhenItDiffers) {
  double density = 0.0;
  JsObjHandle at = Attribute();
  // A density of zero is refused and logged. The next call, with 2.7 but no material item to hold
  // it, answers 0 and stores nothing.
  JsCdAtItem zero = Value("Density", "", 0.0, 18);
  EXPECT_EQ(CdPartAtItemSet(&at, 18, &zero), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  JsCdAtItem none = Value("Density", "", 2.7, 18);
  EXPECT_EQ(CdPartAtItemSet(&at, 18, &none), 0);
  EXPECT_EQ(Obj<JsCdPartAt>(at.idx)->stdItems, -1);  // no material item: nothing made
  JsCdAtItem material = Value("Item10", "Steel", 7.8, 10);
  ASSERT_EQ(CdPartAtItemSet(&at, 10, &material), 0);
  const int writes = Head(material.idxItem)->modCount;
  JsCdAtItem same = Value("Density", "", 7.8, 18);
  ASSERT_EQ(CdPartAtItemSet(&at, 18, &same), 0);
  // The same 7.8 again causes no write, yet the material item's index is still answered.
  EXPECT_EQ(Head(material.idxItem)->modCount, writes);
  EXPECT_EQ(same.idxItem, material.idxItem);
  JsCdAtItem other = Value("Density", "", 2.5, 18);
  ASSERT_EQ(CdPartAtItemSet(&at, 18, &other), 0);
  EXPECT_EQ(Head(material.idxItem)->modCount, writes + 1);
  density = ItemData(material.idxItem).number;
  EXPECT_EQ(density, 2.5);
  // Only the number of the material item changes, from 7.8 to 2.5; its text must stay.
  EXPECT_EQ(std::string(ItemData(material.idxItem).value), "Steel");
}

// The density of a part's material goes to the shells of its brep (those
// without a material of their own) and to its material attribute.
TEST_F(CdPartAtTest, TheDensityOfAPartGoesToItsShellsAndMaterial) {
  // The active material is global and changed by the sets below, so it is kept here and put back
  // at the end.
  const JsMtAt savedMat = JgActMtat;
  JsObjHandle part{-1, nullptr, 0};
  JsObjHandle at = PartAttribute(&part);
  const int plain = Shell(), own = Shell();
  const double oak = 0.7;
  // A material of its own exempts this shell from the part's density.
  ASSERT_EQ(CdObjEntAtMtatSet(own, "Oak", &oak), 0);
  AddShells(part.idx, {plain, own});
  JsCdAtItem material = Value("Item10", "Steel", 7.8, 10);
  ASSERT_EQ(CdPartAtItemSet(&at, 10, &material), 0);
  JsCdAtItem density = Value("Density", "", 2.5, 18);
  ASSERT_EQ(CdPartAtItemSet(&at, 18, &density), 0);
  EXPECT_EQ(ItemData(material.idxItem).number, 2.5);
  EXPECT_EQ(Obj<ShellRec>(plain)->density, 2.5);
  // Still the zero from Shell: the part's 2.5 was not sent to this shell, and its own 0.7 is not
  // kept in this record.
  EXPECT_EQ(Obj<ShellRec>(own)->density, 0.0);
  const int mtat = Rec(part.idx)->idxMtat;
  EXPECT_STREQ(Obj<JsCdMtat>(mtat)->material, "Steel");
  EXPECT_EQ(Obj<JsCdMtat>(mtat)->density, 2.5);
  EXPECT_EQ(JgActMtat.density, 2.5);
  // A material attribute that names another class: the assignment fails
  // after the item and the shells are written; the active material stays.
  Rec(part.idx)->idxMtat = plain;
  JkErrTestClear();
  JsCdAtItem next = Value("Density", "", 3.5, 18);
  EXPECT_EQ(CdPartAtItemSet(&at, 18, &next), 1);
  // The item and the plain shell already hold 3.5 although the call answered 1: a failure at the
  // last step does not undo the earlier ones.
  EXPECT_EQ(ItemData(material.idxItem).number, 3.5);
  EXPECT_EQ(Obj<ShellRec>(plain)->density, 3.5);
  EXPECT_EQ(JgActMtat.density, 2.5);
  // The part gets its real material attribute back before the teardown.
  Rec(part.idx)->idxMtat = mtat;
  JgActMtat = savedMat;
}

TEST_F(CdPartAtTest, FlagItemsAreMirroredInThePart) {
  JsObjHandle part{-1, nullptr, 0};
  JsObjHandle at = PartAttribute(&part);
  struct Case {
    int number;
    double value;
    int offset;  // the part's byte
    uint8_t want;
  };
  // Any value other than zero sets the byte to 1, so 2.5 and 3.0 are stored as 1. The last row
  // relies on the second: byte 1112 was set to 1 there and must now return to 0.
  const Case cases[] = {
      {14, 1.0, 1111, 1}, {15, 2.5, 1112, 1}, {16, 1.0, 1119, 1}, {17, 3.0, 1145, 1}, {15, 0.0, 1112, 0}};
  for (const Case& c : cases) {
    JsCdAtItem it = Value(("Item" + std::to_string(c.number)).c_str(), "", c.value, c.number);
    ASSERT_EQ(CdPartAtItemSet(&at, c.number, &it), 0) << c.number;
    EXPECT_EQ(At<uint8_t>(Rec(part.idx), c.offset), c.want) << c.number << " " << c.value;
  }
}

TEST_F(CdPartAtTest, TheMaterialItemIsMirroredInTheMaterialAttribute) {
  JsObjHandle part{-1, nullptr, 0};
  JsObjHandle at = PartAttribute(&part);
  const int mtat = Rec(part.idx)->idxMtat;
  JsCdAtItem it = Value("Item10", "Brass", 8.4, 10);
  // One set writes the item and then passes the material name on to the part's material attribute.
  EXPECT_EQ(CdPartAtItemSet(&at, 10, &it), 0);
  EXPECT_STREQ(Obj<JsCdMtat>(mtat)->material, "Brass");
  // A material attribute of another class refuses, after the item is written.
  Rec(part.idx)->idxMtat = at.idx;
  JsCdAtItem oak = Value("Item10", "Oak", 0.7, 10);
  // The index now leads to an object of class 301, so the mirroring fails and the call answers 1,
  // while the former material attribute keeps "Brass".
  EXPECT_EQ(CdPartAtItemSet(&at, 10, &oak), 1);
  EXPECT_STREQ(Obj<JsCdMtat>(mtat)->material, "Brass");
  Rec(part.idx)->idxMtat = mtat;
}

// A flag item of a part goes into the part's byte, whose setting mirrors
// it back into the attribute: that set, made during the first, does nothing.
TEST_F(CdPartAtTest, ASetDuringASetDoesNothing) {
  JsObjHandle part{-1, nullptr, 0};
  JsObjHandle at = PartAttribute(&part);
  // The part's attribute may hold items from its creation, so the checks count from here instead
  // of from zero.
  const int items = Members(Obj<JsCdPartAt>(at.idx)->stdItems);
  JsCdAtItem it = Value("Item14", "set", 1.0, 14);
  ASSERT_EQ(CdPartAtItemSet(&at, 14, &it), 0);
  EXPECT_EQ(Rec(part.idx)->flagItem14, 1);
  // One item more, not two: the set that comes back from the part's byte must not add another.
  EXPECT_EQ(Members(Obj<JsCdPartAt>(at.idx)->stdItems), items + 1);
  // The mirror's own set would have written "yes".
  EXPECT_EQ(std::string(ItemData(it.idxItem).value), "set");
  // The guard is lifted again after the outer set.
  JsCdAtItem next = Value("Item5", "", 0.0, 5);
  ASSERT_EQ(CdPartAtItemSet(&at, 5, &next), 0);
  // Had the guard stayed on after the first set, this second one would have been ignored and the
  // count would still be one higher instead of two.
  EXPECT_EQ(Members(Obj<JsCdPartAt>(at.idx)->stdItems), items + 2);
}

TEST_F(CdPartAtTest, AnotherClassIsRefused) {
  JsObjHandle part{-1, nullptr, 0};
  ASSERT_EQ(CdPartCreate("P", 0, &part), 0);
  JsCdAtItem it = Value("Item2", "", 0.0, 2);
  EXPECT_EQ(CdPartAtItemSet(&part, 2, &it), 1);
  EXPECT_EQ(CdPartAtItemSet(nullptr, 2, &it), 1);
  // Item 18 is refused because the density has no object of its own, and 0 because it is a user
  // number, not a standard one.
  EXPECT_EQ(CdPartAtSetStandardItem(Rec(part.idx)->idxAttrib, 18, "x", 0), 1);
  EXPECT_EQ(CdPartAtSetStandardItem(Rec(part.idx)->idxAttrib, 0, "x", 0), 1);
}

TEST_F(CdPartAtTest, StandardFlagItemsTakeYesOrNo) {
  JsObjHandle at = Attribute();
  ASSERT_EQ(CdPartAtSetStandardItem(at.idx, 14, "yes", 0), 0);
  ASSERT_EQ(CdPartAtSetStandardItem(at.idx, 15, "no", 0), 0);
  ASSERT_EQ(CdPartAtSetStandardItem(at.idx, 1, "Name", 0), 0);
  EXPECT_EQ(Item(at.idx, 1), "Name");
  int count = 0;
  int* members = nullptr;
  ASSERT_EQ(OmDocGrpList(doc, doc->activeBin, Obj<JsCdPartAt>(at.idx)->stdItems, &count, &members), 0);
  // The members come in the order in which they were stored, 14, 15 and 1, so the first holds the
  // "yes" as 1.0 and the second the "no" as 0.0.
  ASSERT_EQ(count, 3);
  EXPECT_EQ(ItemData(members[0]).number, 1.0);
  EXPECT_EQ(ItemData(members[1]).number, 0.0);
  // The key is the standard item's name, which the setter supplied; the call above passed just the
  // number and the value.
  EXPECT_EQ(std::string(ItemData(members[0]).key), "No Section");
  JkMemFree(&members);
}

// ---- message handlers ---------------------------------------------------------------

TEST_F(CdPartAtTest, OwnerIsSetOnceAndAnsweredAsAHandle) {
  JsObjHandle at = Attribute();
  const int before = Head(at.idx)->modCount;
  ASSERT_EQ(CdObjSetParIdx(&at, 9), 0);
  EXPECT_EQ(Obj<JsCdPartAt>(at.idx)->owner, 9);
  ASSERT_EQ(CdObjSetParIdx(&at, 9), 0);
  // Two calls but one write: setting the owner that is already there leaves the object untouched.
  // The 9 is a plain number, and no object has to exist under it.
  EXPECT_EQ(Head(at.idx)->modCount, before + 1);
  JsObjMsg m;
  JsObjMsgInit(&m, 33);
  JsObjHandle owner{-1, nullptr, 0};
  // The handler fills the handle behind arg2 with the owner's index.
  m.arg2 = reinterpret_cast<uintptr_t>(&owner);
  ASSERT_EQ(OmDocObjMsgIdx(doc, doc->activeBin, at.idx, &m), 0);
  EXPECT_EQ(owner.idx, 9);
}

TEST_F(CdPartAtTest, NameIsSetAndCopiedOut) {
  JsObjHandle at = Attribute("Old");
  JsObjMsg m;
  JsObjMsgInit(&m, 32);
  // Message 32 works both ways: text in arg1 sets the name, a name buffer in arg2 receives it.
  m.arg1 = reinterpret_cast<uintptr_t>("New name");
  ASSERT_EQ(OmDocObjMsgIdx(doc, doc->activeBin, at.idx, &m), 0);
  EXPECT_EQ(std::string(Obj<JsCdPartAt>(at.idx)->name), "New name");
  JsOmName out{};
  // Initialised again before reuse, since this time just arg2 is given and the message is meant to
  // read.
  JsObjMsgInit(&m, 32);
  m.arg2 = reinterpret_cast<uintptr_t>(&out);
  ASSERT_EQ(OmDocObjMsgIdx(doc, doc->activeBin, at.idx, &m), 0);
  EXPECT_EQ(std::string(OmNameGet(&out)), "New name");
}

// The reference items name the objects they link (the equations they show);
// the rename goes to those, in the items' order.
TEST_F(CdPartAtTest, TheReferenceItemsReceiveTheRenameMessage) {
  // Static, so that the handler below can reach it without a capture. It outlives the test body
  // and is therefore cleared before use.
  static std::vector<int> gSeen;
  gSeen.clear();
  CdEqClassSetup();
  // Takes the place of the equations' own rename handler and records which objects are reached,
  // and in what order.
  OmMethodSet(kCdEqClass, kOmMethodUpdName, [](JsObjHandle* h, JsObjMsg*) {
    gSeen.push_back(h->idx);
    return 0;
  });
  JsObjHandle at = Attribute();
  JsObjHandle a{-1, nullptr, 0};
  JsObjHandle b{-1, nullptr, 0};
  ASSERT_EQ(CdEqCreate("a", "1", &a.idx), 0);
  ASSERT_EQ(CdEqCreate("b", "2", &b.idx), 0);
  JsCdAtItem i21 = Value("Item21", "file,a", 0.0, 21);
  // The link to the equation is given by its index, beside the text with file and name.
  i21.idx364 = a.idx;
  JsCdAtItem i22 = Value("Item22", "file,b", 0.0, 22);
  i22.idx364 = b.idx;
  JsCdAtItem i7 = Value("Item7", "", 0.0, 7);
  // Stored in the order 22, 7, 21, while the message is expected at a and then b. The order is
  // therefore that of the item numbers, not that of storing, and item 7, which links nothing, adds
  // no entry.
  ASSERT_EQ(CdPartAtItemSet(&at, 22, &i22), 0);
  ASSERT_EQ(CdPartAtItemSet(&at, 7, &i7), 0);
  ASSERT_EQ(CdPartAtItemSet(&at, 21, &i21), 0);
  JsObjMsg m;
  JsObjMsgInit(&m, 16);
  ASSERT_EQ(OmDocObjMsgIdx(doc, doc->activeBin, at.idx, &m), 0);
  EXPECT_EQ(gSeen, (std::vector<int>{a.idx, b.idx}));
}

}  // namespace
