// Attribute items: the standard names, making, changing and reading items
// of each kind, linked equations, per-configuration values and the class
// messages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "DumpText.h"
#include "BarePart.h"
#include "OmTestAdd.h"
#include "access/CdCfgDataMsg.h"
#include "access/CdTarg.h"
#include "assembly/CdAtItem.h"
#include "common/DbCallbacks.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "feature/CdEq.h"
#include "feature/CdEqCfg.h"
#include "part/CdBrep.h"
#include "part/CdPart.h"
#include "startup/DbInit.h"

namespace {

// Gives each test a fresh document with one equation in it, while the library is started and
// stopped once for the whole suite.
class AtItems : public ::testing::Test {
 protected:
  // The library started for the suite: its message texts are loaded.
  static void SetUpTestSuite() { ASSERT_EQ(JkDbInit(0, 0), 0); }
  static void TearDownTestSuite() { JkDbExit(); }
  // The order matters: the classes are set up before the equation is created, and the global
  // document is set first because the create calls take no document argument. The error log is
  // cleared last, so that a test counts just its own entries.
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    bin = doc->activeBin;
    CdAtItemClassSetup();
    CdEqClassSetup();
    CdEqCfgClassSetup();
    ASSERT_EQ(CdEqCreate("D1@Sketch1", "12.5", &equation), 0);
    JkErrTestClear();
  }
  // The global is reset before the document is freed, so that it does not point to freed memory.
  void TearDown() override {
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  // Fills the input for an item. The kind is written as the first data byte, and the equation
  // index must be set to -1 by hand, since zeroing the record does not give the value for "no
  // equation". Names and texts that are too long are cut.
  static JsAtItemData Data(const char* name, uint8_t kind, double number, const char* text = "", int stdNo = 0) {
    JsAtItemData d{};
    std::snprintf(d.key, sizeof(d.key), "%s", name);
    std::snprintf(d.value, sizeof(d.value), "%s", text);
    d.number = number;
    d.itemNo = stdNo;
    d.idx364 = -1;
    CdAtItemDataBytes(&d)[0] = kind;
    return d;
  }
  // Uses EXPECT because a function that returns a value cannot use ASSERT. A failed creation is
  // therefore reported, but the test goes on with the handle as it is.
  JsObjHandle Make(const JsAtItemData& d) {
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdAtItemCreate(&d, &h), 0);
    return h;
  }
  // Gives null for a dead index or an object of another class. The tests dereference the result
  // directly, so they pass indexes of items they have just made.
  JsCdAtItemRec* Rec(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 && h.obj->classId == kCdClsAtItem ? static_cast<JsCdAtItemRec*>(h.obj->record)
                                                                  : nullptr;
  }
  bool Live(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return idx >= 1 && OmUpdHandle(&h) == 0;
  }
  // The revision of a text object tells plain text from the name of an equation; -1 means no such
  // object.
  int Version(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? h.obj->revision : -1;
  }
  // A configuration of -1 reads the item's own value.
  std::string Read(JsObjHandle h, int cfg = -1) {
    JsAtItemData out{};
    EXPECT_EQ(CdAtItemGet(&h, cfg, &out), 0);
    return out.value;
  }
  // Counts the live objects at indexes 1 to 199. It serves to compare the state before and after a
  // step, and holds as long as a test stays below index 200.
  int Objects() {
    int n = 0;
    for (int i = 1; i < 200; ++i) n += Live(i) ? 1 : 0;
    return n;
  }

  JsObjDoc* doc = nullptr;
  JsObjBin* bin = nullptr;
  int equation = -1;  // an equation whose value is 12.5
};

}  // namespace

// Numbers 1 to 44 have a name. The size includes the closing NUL, so a buffer of 3 takes "Na" from
// "Name" and still returns 0. Refused requests leave the buffer untouched.
TEST(AtItemNames, StandardNamesAndBadRequests) {
  struct Case {
    int number;
    int size;
    bool buffer;
    int status;
    const char* name;
  };
  const Case cases[] = {
      {1, 64, true, 0, "Name"},       {10, 64, true, 0, "Material"},  {34, 64, true, 0, "Principal Moments (I1)"},
      {44, 64, true, 0, "Pocket"},    {1, 3, true, 0, "Na"},          {0, 64, true, 1, "untouched"},
      {45, 64, true, 1, "untouched"}, {-1, 64, true, 1, "untouched"}, {1, 64, false, 1, ""},
      {1, 0, true, 1, "untouched"},
  };
  for (const Case& c : cases) {
    char buf[64] = "untouched";
    EXPECT_EQ(CdAtItemNameGet(c.number, c.buffer ? buf : nullptr, c.size), c.status) << c.number << " " << c.size;
    if (c.buffer) {
      EXPECT_STREQ(buf, c.name) << c.number;
    }
  }
}

// Numbers 14 and 17 are yes/no items, and 18 is text again. A null key in a row means that the
// name has to match what the name table returns for that number.
TEST(AtItemNames, StandardItemDefaults) {
  struct Case {
    int number;
    int status;
    const char* key;  // "untouched": the record as it was
    uint8_t kind;
  };
  const Case cases[] = {{1, 0, "Name", kCdAtItemText},    {10, 0, "Material", kCdAtItemText},
                        {14, 0, nullptr, kCdAtItemYesNo}, {17, 0, nullptr, kCdAtItemYesNo},
                        {18, 0, nullptr, kCdAtItemText},  {0, 1, "untouched", 0},
                        {45, 1, "untouched", 0}};
  for (const Case& c : cases) {
    // The record starts with old contents, so that success shows each field overwritten and a
    // refusal shows the key and number kept.
    JsCdAtItem item{};
    std::strcpy(item.key, "untouched");
    item.itemNo = 99;
    std::strcpy(item.value, "old");
    EXPECT_EQ(CdPartAtStandardItemInit(c.number, 0, &item), c.status) << c.number;
    if (c.status != 0) {
      EXPECT_STREQ(item.key, "untouched") << c.number;
      EXPECT_EQ(item.itemNo, 99) << c.number;
      continue;
    }
    char name[64] = {};
    ASSERT_EQ(CdAtItemNameGet(c.number, name, sizeof(name)), 0);
    EXPECT_STREQ(item.key, c.key ? c.key : name) << c.number;
    EXPECT_STREQ(item.value, "") << c.number;
    EXPECT_EQ(item.itemNo, c.number);
    EXPECT_EQ(item.idx364, -1);
    EXPECT_EQ(item.idxItem, -1);
    EXPECT_EQ(CdAtItemDataBytes(&item)[0], c.kind) << c.number;
  }
  EXPECT_EQ(CdPartAtStandardItemInit(1, 0, nullptr), 1);
}

// Spaces and tabs alone count as no name. The handle starts at 5, so the -1 afterwards shows that
// the call resets it on failure.
TEST_F(AtItems, ANullOrBlankNameMakesNothing) {
  const int before = Objects();
  for (const char* name : {"", "   ", " \t "}) {
    JsAtItemData d = Data(name, kCdAtItemText, 0, "text");
    JsObjHandle h{5, nullptr, 0};
    EXPECT_EQ(CdAtItemCreate(&d, &h), 1) << '"' << name << '"';
    EXPECT_EQ(h.idx, -1);
  }
  JsObjHandle h{5, nullptr, 0};
  EXPECT_EQ(CdAtItemCreate(nullptr, &h), 1);
  EXPECT_EQ(Objects(), before);
}

// A standard number takes precedence when reading: the item shows the table name of number 10,
// while the record keeps the name it was given. Number 0 means a custom item, which shows its own
// name.
TEST_F(AtItems, AStandardPropertyShowsItsTableName) {
  JsObjHandle h = Make(Data("stored name", kCdAtItemText, 0, "steel", 10));
  JsAtItemData out{};
  ASSERT_EQ(CdAtItemGet(&h, -1, &out), 0);
  EXPECT_STREQ(out.key, "Material");
  EXPECT_STREQ(out.value, "steel");
  EXPECT_EQ(out.itemNo, 10);
  EXPECT_EQ(out.idxItem, h.idx);
  EXPECT_STREQ(Rec(h.idx)->name, "stored name");
  JsObjHandle custom = Make(Data("Colour", kCdAtItemText, 0, "red"));
  ASSERT_EQ(CdAtItemGet(&custom, -1, &out), 0);
  EXPECT_STREQ(out.key, "Colour");
}

// Whole numbers are cut towards zero, so 2.9 reads "2" and -2.9 reads "-2". For yes/no items
// anything but 0 is "Yes", negative fractions included.
TEST_F(AtItems, ValuesReadAsTheirKindShowsThem) {
  struct Case {
    uint8_t kind;
    double number;
    std::string text;
  };
  const Case cases[] = {
      {kCdAtItemYesNo, 0.0, "No"},   {kCdAtItemYesNo, 1.0, "Yes"}, {kCdAtItemYesNo, -0.25, "Yes"},
      {kCdAtItemInt, 2.9, "2"},      {kCdAtItemInt, -2.9, "-2"},   {kCdAtItemInt, 0.0, "0"},
      {kCdAtItemNumber, 2.5, "2.5"},
  };
  for (const Case& c : cases) {
    JsObjHandle h = Make(Data("p", c.kind, c.number, "ignored"));
    EXPECT_EQ(Read(h), c.text) << int(c.kind) << " " << c.number;
    EXPECT_EQ(Rec(h.idx)->text, -1) << "kinds 1 to 4 keep no text";
  }
}

TEST_F(AtItems, CategoryFiveStoresTheNumberTimesABillionAndReadsItBack) {
  JsAtItemData d = Data("Mass", kCdAtItemNumber, 2.5);
  CdAtItemDataBytes(&d)[1] = kCdAtItemCatScaled;
  CdAtItemDataBytes(&d)[2] = static_cast<uint8_t>(-1);  // the category's base unit: factor 1
  JsObjHandle h = Make(d);
  EXPECT_EQ(Rec(h.idx)->number, 2.5e9);
  JsAtItemData out{};
  ASSERT_EQ(CdAtItemGet(&h, -1, &out), 0);
  EXPECT_STREQ(out.value, "2.5");
  EXPECT_EQ(out.number, 2.5);
  EXPECT_EQ(CdAtItemDataBytes(&out)[1], kCdAtItemCatScaled);
}

// A linked item keeps the equation's name in a text object of its own and takes its number from
// the equation at each read. After the expression changes to "2 * 4" the item gives 8 without
// being set again.
TEST_F(AtItems, ALinkedEquationShowsItsNameUntilItIsUnlinked) {
  JsAtItemData d = Data("Length", kCdAtItemNumber, 0);
  d.idx364 = equation;
  JsObjHandle h = Make(d);
  // Kept because the record drops this index on unlinking, and the test must still check that the
  // object itself is gone.
  const int text = Rec(h.idx)->text;
  ASSERT_GE(text, 1);
  EXPECT_EQ(Version(text), kCdAtItemTextEqName);
  EXPECT_EQ(Rec(h.idx)->equation, equation);
  // The item shows the equation's value, and follows it.
  JsAtItemData out{};
  ASSERT_EQ(CdAtItemGet(&h, -1, &out), 0);
  EXPECT_EQ(out.number, 12.5);
  EXPECT_EQ(out.idx364, equation);
  JsObjHandle eq{equation, nullptr, 0};
  ASSERT_EQ(CdEqSetExp(&eq, "2 * 4"), 0);
  ASSERT_EQ(CdAtItemGet(&h, -1, &out), 0);
  EXPECT_EQ(out.number, 8.0);
  // An equation index of -1 in a set call breaks the link: the text object is deleted and the item
  // goes back to its own number, 4.
  d.idx364 = -1;
  d.number = 4.0;
  ASSERT_EQ(CdAtItemSet(&h, -1, &d), 0);
  EXPECT_FALSE(Live(text));
  EXPECT_EQ(Rec(h.idx)->text, -1);
  EXPECT_EQ(Rec(h.idx)->equation, -1);
  EXPECT_EQ(Read(h), "4");
}

// A link that cannot be made must leave nothing half built, so the object count has to be the same
// as before the call.
TEST_F(AtItems, ALinkToAnObjectThatIsNoEquationMakesNothing) {
  const int before = Objects();
  JsAtItemData d = Data("Length", kCdAtItemNumber, 0);
  d.idx364 = equation + 50;  // no object there
  JsObjHandle h{-1, nullptr, 0};
  JkErrTestClear();
  EXPECT_EQ(CdAtItemCreate(&d, &h), 1);
  int noObject = 0;
  // Counts one error number instead of the whole log, so other entries do not matter: the absent
  // object must be reported exactly once.
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0 && e.number == kOmErrNoObject) ++noObject;
  }
  EXPECT_EQ(noObject, 1);
  EXPECT_EQ(Objects(), before);
}

// A new text is written into the existing text object, so its index stays valid. An empty text
// deletes that object, and the item then reads as "".
TEST_F(AtItems, TextItemsKeepChangeAndDropTheirTextObject) {
  JsObjHandle h = Make(Data("Supplier", kCdAtItemText, 0, "Acme"));
  const int text = Rec(h.idx)->text;
  ASSERT_GE(text, 1);
  EXPECT_EQ(Version(text), kCdAtItemTextPlain);
  JsAtItemData d = Data("Supplier", kCdAtItemText, 0, "Other");
  ASSERT_EQ(CdAtItemSet(&h, -1, &d), 0);
  EXPECT_EQ(Rec(h.idx)->text, text) << "changed in place";
  EXPECT_EQ(Read(h), "Other");
  d = Data("Supplier", kCdAtItemText, 0, "");
  ASSERT_EQ(CdAtItemSet(&h, -1, &d), 0);
  EXPECT_FALSE(Live(text));
  EXPECT_EQ(Read(h), "");
}

// The string object is live but of another class, while the handle with -1 leads to no object at
// all. Both have to be refused.
TEST_F(AtItems, WrongClassesAreRefused) {
  JsObjHandle h{-1, nullptr, 0};
  int str = -1;
  ASSERT_EQ(OmDocStringCreate(doc, bin, "x", kCdAtItemTextPlain, &str), 0);
  JsObjHandle s{str, nullptr, 0};
  JsAtItemData d = Data("x", kCdAtItemText, 0, "y");
  EXPECT_EQ(CdAtItemSet(&s, -1, &d), 1);
  EXPECT_EQ(CdAtItemGet(&s, -1, &d), 1);
  // The data started with 0 here, so -1 shows that a failed read still marks the output as
  // belonging to no item.
  EXPECT_EQ(d.idxItem, -1);
  EXPECT_EQ(CdAtItemUnCfg(&s), 1);
  EXPECT_EQ(CdAtItemGet(&h, -1, &d), 1);
}

// Setting a value for a configuration id adds an item to a group, or reuses the one already there.
// The ids 3, 4 and 3 again give two members, with 8 replacing 7 for id 3.
TEST_F(AtItems, ConfiguredValuesAreKeptPerPartState) {
  JsObjHandle h = Make(Data("Cost", kCdAtItemNumber, 1.0));
  JsAtItemData d = Data("Cost", kCdAtItemNumber, 7.0);
  ASSERT_EQ(CdAtItemSet(&h, 3, &d), 0);
  d.number = 9.0;
  ASSERT_EQ(CdAtItemSet(&h, 4, &d), 0);
  d.number = 8.0;
  ASSERT_EQ(CdAtItemSet(&h, 3, &d), 0);  // the item of 3 is reused
  EXPECT_EQ(Rec(h.idx)->flags & kCdAtItemConfigured, kCdAtItemConfigured);
  const int group = Rec(h.idx)->cfgGroup;
  ASSERT_GE(group, 1);
  int count = 0;
  ASSERT_EQ(OmGrpCntIdx(group, &count), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(Read(h, 3), "8");
  EXPECT_EQ(Read(h, 4), "9");
  EXPECT_EQ(Read(h, 5), "0") << "no item for the id: 0";
  EXPECT_EQ(Read(h, -1), "1") << "the item's own value";
  // A negative variable code asks for the value, a positive one sets it. The message carries just
  // the addresses of both variables, so they must live until the call returns.
  int32_t code = -kCdAtItemVarConfigured, flag = 0;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodVar);
  m.arg1 = reinterpret_cast<uintptr_t>(&code);
  m.arg2 = reinterpret_cast<uintptr_t>(&flag);
  ASSERT_EQ(OmDocObjMsg(doc, bin, &h, &m), 0);
  EXPECT_EQ(flag, 1);
  // Removing the configurations deletes the group and clears both its index and the flag, so that
  // neither is left behind alone.
  ASSERT_EQ(CdAtItemUnCfg(&h), 0);
  EXPECT_EQ(Rec(h.idx)->cfgGroup, -1);
  EXPECT_EQ(Rec(h.idx)->flags & kCdAtItemConfigured, 0);
  EXPECT_FALSE(Live(group));
}

// Follows one number through the messages. Loading 3 makes the live value 7, and saving after it
// is changed to 2 stores 2 for id 4. Copying from 3 gives id 6 first 7 and then, with the last
// field set, the live 2.
TEST_F(AtItems, ConfigurationMessagesSaveLoadCopyAndDrop) {
  JsObjHandle h = Make(Data("Cost", kCdAtItemNumber, 1.0));
  JsAtItemData d = Data("Cost", kCdAtItemNumber, 7.0);
  ASSERT_EQ(CdAtItemSet(&h, 3, &d), 0);
  // The block is passed by value and the message points to this local copy, so the address is good
  // just for the duration of the call.
  auto send = [&](JsCfgDataMsg block) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodCfgRequest);
    m.arg1 = reinterpret_cast<uintptr_t>(&block);
    return OmDocObjMsg(doc, bin, &h, &m);
  };
  ASSERT_EQ(send({kCfgDataOpLoad, 3, 0, 0, 0, {}}), 0);
  EXPECT_EQ(Rec(h.idx)->number, 7.0);
  // Written straight into the record so that the live value differs from the stored 7; otherwise
  // the copies below could not show which one they took.
  Rec(h.idx)->number = 2.0;
  ASSERT_EQ(send({kCfgDataOpSave, 4, 0, 0, 0, {}}), 0);
  EXPECT_EQ(Read(h, 4), "2");
  ASSERT_EQ(send({kCfgDataOpCopy, 3, 6, 0, 0, {}}), 0);
  EXPECT_EQ(Read(h, 6), "0") << "no item of 6 and none may be made";
  // The fourth field allows an item to be made for the target id. With 0 the same request returned
  // 0 but left id 6 without a value.
  ASSERT_EQ(send({kCfgDataOpCopy, 3, 6, 1, 0, {}}), 0);
  EXPECT_EQ(Read(h, 6), "7");
  ASSERT_EQ(send({kCfgDataOpCopy, 3, 6, 1, 1, {}}), 0);
  EXPECT_EQ(Read(h, 6), "2") << "the live value";
  ASSERT_EQ(send({kCfgDataOpDelete, 3, 0, 0, 0, {}}), 0);
  EXPECT_EQ(Read(h, 3), "0");
  EXPECT_EQ(Read(h, 6), "2");
  ASSERT_EQ(send({kCfgDataOpDropAll, 0, 0, 0, 0, {}}), 0);
  EXPECT_EQ(Rec(h.idx)->cfgGroup, -1);
  EXPECT_EQ(Rec(h.idx)->flags & kCdAtItemConfigured, 0);
}

// The copy must own a group and texts of its own. Sharing them with the source would show in equal
// group indexes, and deleting one item would then take the other's values. The final count proves
// that groups, items and texts all go with their owner.
TEST_F(AtItems, ACopyTakesEveryConfigurationAndADeletionLeavesNothing) {
  const int before = Objects();
  JsObjHandle h = Make(Data("Supplier", kCdAtItemText, 0, "Acme"));
  JsAtItemData d = Data("Supplier", kCdAtItemText, 0, "Beta");
  ASSERT_EQ(CdAtItemSet(&h, 3, &d), 0);
  d = Data("Supplier", kCdAtItemText, 0, "Gamma");
  ASSERT_EQ(CdAtItemSet(&h, 4, &d), 0);
  int copy = -1;
  ASSERT_EQ(OmCopyData(doc->activeSlot, h.idx, doc->activeSlot, &copy), 0);
  JsObjHandle c{copy, nullptr, 0};
  EXPECT_NE(Rec(copy)->cfgGroup, Rec(h.idx)->cfgGroup);
  EXPECT_EQ(Read(c, 3), "Beta");
  EXPECT_EQ(Read(c, 4), "Gamma");
  EXPECT_EQ(Read(c, -1), "Acme");
  ASSERT_EQ(OmDocNetDel(doc, bin, &c), 0);
  ASSERT_EQ(OmDocNetDel(doc, bin, &h), 0);
  EXPECT_EQ(Objects(), before);
}

// A name message passes the address of the string itself in its first argument, while a variable
// message passes the addresses of a code and a value. Setting number 4 changes the name shown to
// "Designer", but the stored name stays.
TEST_F(AtItems, NamingAndTheNumberVariable) {
  JsObjHandle h = Make(Data("Old", kCdAtItemText, 0, ""));
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodName);
  m.arg1 = reinterpret_cast<uintptr_t>("New name");
  ASSERT_EQ(OmDocObjMsg(doc, bin, &h, &m), 0);
  EXPECT_STREQ(Rec(h.idx)->name, "New name");
  int32_t code = kCdAtItemVarNumber, value = 4;
  JsObjMsgInit(&m, kOmMethodVar);
  m.arg1 = reinterpret_cast<uintptr_t>(&code);
  m.arg2 = reinterpret_cast<uintptr_t>(&value);
  ASSERT_EQ(OmDocObjMsg(doc, bin, &h, &m), 0);
  EXPECT_EQ(Rec(h.idx)->stdNumber, 4);
  JsAtItemData out{};
  ASSERT_EQ(CdAtItemGet(&h, -1, &out), 0);
  EXPECT_STREQ(out.key, "Designer");
  // The message still points to this variable, so changing it changes the request. An unknown code
  // is no error: the status is 0 and the code set to 0 is the sign.
  code = 999;
  ASSERT_EQ(OmDocObjMsg(doc, bin, &h, &m), 0);
  EXPECT_EQ(code, 0) << "not handled";
}

// A text of a configuration must not be looked up as the name of an equation. Such a lookup would
// log an error, so the log is cleared before the read and has to be empty after it.
TEST_F(AtItems, AConfiguredTextReadsTheTextOfItsConfiguration) {
  JsObjHandle h = Make(Data("Colour", kCdAtItemText, 0, "red"));
  JsAtItemData d = Data("Colour", kCdAtItemText, 0, "blue");
  ASSERT_EQ(CdAtItemSet(&h, 2, &d), 0);
  JkErrTestClear();
  EXPECT_EQ(Read(h, 2), "blue");
  EXPECT_EQ(JkErrTestCount(), 0) << "the text names no equation";
  EXPECT_EQ(Read(h, -1), "red");
}

TEST_F(AtItems, ADumpShowsANameThatFillsItsFieldWithoutReadingPastIt) {
  // A record loaded from a damaged file may fill its name field to the last
  // byte with no NUL after it: the dump shows the 64 bytes and stops there.
  JsObjHandle h = Make(Data("p", kCdAtItemText, 0, "t"));
  JsCdAtItemRec* r = Rec(h.idx);
  std::memset(r->name, 'n', sizeof r->name);
  // Makes an overrun visible: with no NUL in the name, a dump that read on would show "mm" after
  // the 64 letters.
  std::memcpy(r->unit, "mm", 3);  // what follows the name in the record
  const std::vector<std::string> lines = DumpLines(DumpOf(doc, h.idx, bin));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], std::string(JkMsg(JkDbMsgID(), 68)) + " : " + std::string(sizeof r->name, 'n'));
}

// ---- the material of a configuration --------------------------------------------

namespace {

constexpr int kShellCls = 508;  // a shell that answers its material name

// The record of a test shell: its material name (variable 26).
struct MatShell {
  char mat[32];  // variable 26
};

// Answers the variable message for the shell class. Code -26 copies the whole 32-byte name, so the
// asker's buffer must hold at least that; any other code is set to 0 to say it is not handled.
int ShellVar(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (*code != -26) {
    *code = 0;
    return 0;
  }
  std::memcpy(reinterpret_cast<void*>(msg->arg2), static_cast<const MatShell*>(h->obj->record)->mat,
              sizeof(MatShell::mat));
  return 0;
}

// The editing target's part with state 3 (its brep's one shell of walnut),
// and the material item configured with a text for states 3 and 4.
class CfgMaterial : public AtItems {
 protected:
  // Builds the chain that a configured material is read through: target part, its state with id 3,
  // that state's brep, the shell in the brep, and the shell's answer "Walnut". The base setup runs
  // first because it makes the document that all of these live in.
  void SetUp() override {
    AtItems::SetUp();
    CdPartClassSetup();
    CdBrepClassSetup();
    OmMethodSet(kShellCls, kOmMethodVar, ShellVar);
    part = assy_test::MakeBarePart(doc, bin);
    state = assy_test::MakeBarePart(doc, bin);
    // A state is tied to its part twice, by the owner index here and by membership in the part's
    // group of states below.
    PartRec(state)->idxOwnerPart = part;
    PartRec(state)->stateId = 3;
    JsObjHandle p{part, nullptr, 0}, s{state, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&p), 0);
    ASSERT_EQ(OmDocGrpAddTo(doc, bin, &p, &s, &PartRec(part)->idxStates), 0);
    int brep = -1;
    ASSERT_EQ(CdBrepCreate2(state, &brep), 0);
    MatShell walnut{"Walnut"};
    JsOmAddHead head = TestAddHead(&walnut, sizeof(walnut), OmClassWord(kShellCls, 0));
    int shell = -1;
    ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &shell), 0);
    JsObjHandle b{brep, nullptr, 0}, m{shell, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&b), 0);
    ASSERT_EQ(OmDocGrpAddTo(doc, bin, &b, &m, &static_cast<JsCdBrep*>(b.obj->record)->shellGrp), 0);
    PartRec(state)->idxBrep = brep;
    targ.cls = kCdClsPart;
    targ.handle = JsObjHandle{part, nullptr, 0};
    // The global target is saved because it is replaced by a member of this fixture; TearDown puts
    // it back.
    savedTarg = JgTargObj;
    JgTargObj = &targ;
    // "Oak", "by configuration" and "Walnut" all differ, so the text that is read tells which
    // source it came from.
    item = Make(Data("Material", kCdAtItemText, 0, "Oak", kCdAtItemMaterial));
    for (int cfg : {3, 4}) {
      JsAtItemData d = Data("Material", kCdAtItemText, 0, "by configuration", kCdAtItemMaterial);
      ASSERT_EQ(CdAtItemSet(&item, cfg, &d), 0);
    }
    JkErrTestClear();
  }
  // The target is restored because the fixture's own one ends with the test, and the handler is
  // removed so that later tests do not meet it. The base teardown comes last, since it frees the
  // document.
  void TearDown() override {
    JgTargObj = savedTarg;
    OmMethodSet(kShellCls, kOmMethodVar, static_cast<JfOmMethodFn>(nullptr));
    AtItems::TearDown();
  }
  // Does not check the class, unlike Rec, so it must be given the index of a part.
  JsCdPart* PartRec(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? static_cast<JsCdPart*>(h.obj->record) : nullptr;
  }
  int part = -1, state = -1;
  JsObjHandle item{-1, nullptr, 0};
  JsTargObj targ{};
  JsTargObj* savedTarg = nullptr;
};

}  // namespace

// The text stored for configuration 3 is passed over in favour of the shell's material. Without a
// configuration the item's own text is used.
TEST_F(CfgMaterial, AConfiguredMaterialIsReadFromThePartStateOfTheConfiguration) {
  JsAtItemData out{};
  ASSERT_EQ(CdAtItemGet(&item, 3, &out), 0);
  EXPECT_STREQ(out.value, "Walnut");
  EXPECT_EQ(out.number, 0.0);
  EXPECT_STREQ(out.key, "Material");
  EXPECT_EQ(Read(item, -1), "Oak") << "the item's own value";
}

TEST_F(CfgMaterial, AConfigurationWithoutItsStateOrATargetThatIsNoPartFails) {
  JsAtItemData out{};
  // No state has id 4: the part itself, which has no brep, is read.
  EXPECT_EQ(CdAtItemGet(&item, 4, &out), 1);
  // The target's class field still says part, so the failure comes from the object its handle
  // leads to, which is an item.
  targ.handle = JsObjHandle{item.idx, nullptr, 0};
  EXPECT_EQ(CdAtItemGet(&item, 3, &out), 1);
  // No target at all is a failure too, not a fall back to the stored text.
  JgTargObj = nullptr;
  EXPECT_EQ(CdAtItemGet(&item, 3, &out), 1);
}
