// Name attributes (class 127): making one on an object, reading it back,
// replacing it, the stored form, the dump, the refusals and allocation
// failures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DbLogged.h"
#include "DumpText.h"
#include "FeatureDoc.h"
#include "StoreReload.h"
#include "access/AccessHooks.h"
#include "access/CdObjName.h"
#include "access/CdObjNameSet.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"

namespace {

// Makes, reads and replaces name attributes on objects of a document, then checks how the object
// layer uses them. CdNatCreate puts an attribute on an object in place of its old one, and NameOf
// turns what CdNatGet finds, a name or a status, into one string to compare. The object layer
// reaches the attribute through function pointers in JgDbObjCalls, which NatCalls fills for one
// scope and then puts back. With them unset, a read gives the object's own name.
class Nat : public FeatureDoc {
 protected:
  // The name attribute's name of the object, or the status when it has none.
  std::string NameOf(int object) {
    JsOmName n{};
    const int st = CdNatGet(object, &n);
    // An object without an attribute gives "status -1" and a missing object "status 1", so one
    // comparison tells the cases apart. The characters are copied into the string before OmNameDel
    // releases the name.
    std::string out = st == 0 ? std::string(OmNameGet(&n)) : "status " + std::to_string(st);
    OmNameDel(&n);
    return out;
  }
};

}  // namespace

TEST_F(Nat, AnObjectCarriesOneNameAttributeAndANewOneReplacesIt) {
  const int shell = Plain(), other = Plain();
  EXPECT_EQ(NameOf(shell), "status -1");
  JsObjHandle a{-1, nullptr, 0};
  ASSERT_EQ(CdNatCreate(-1, shell, "Body 1", &a), 0);
  EXPECT_EQ(NameOf(shell), "Body 1");
  JsObjHandle b{-1, nullptr, 0};
  ASSERT_EQ(CdNatCreate(-1, shell, "A name longer than thirty-one characters", &b), 0);
  // The stored name is cut to 31 characters, which ends it after the "c" of "characters".
  EXPECT_EQ(NameOf(shell), "A name longer than thirty-one c");
  // The first attribute's index is empty again: replacing deletes the old object and does not
  // leave it unattached in the bin.
  EXPECT_EQ(OmBinObjClassIdx(bin, a.idx), kOmNoClass);
  EXPECT_EQ(NameOf(other), "status -1");
  EXPECT_EQ(NameOf(99), "status 1");
  const std::string dump = DumpOf(doc, b.idx);
  EXPECT_NE(dump.find("A name longer"), std::string::npos);
  // Refusals change nothing.
  const int before = Live();
  JsObjHandle out{5, nullptr, 0};
  EXPECT_EQ(CdNatCreate(-1, 99, "X", &out), 1);
  // A refused call resets the caller's handle, so the 5 it held before cannot be taken for a new
  // attribute.
  EXPECT_EQ(out.idx, -1);
  EXPECT_EQ(CdNatCreate(-1, shell, nullptr, &out), 1);
  EXPECT_EQ(CdNatCreate(-1, shell, "X", nullptr), 1);
  EXPECT_EQ(CdNatGet(shell, nullptr), 1);
  // One count covers the refusals above: none of them may leave a new object or remove the old
  // one.
  EXPECT_EQ(Live(), before);
  EXPECT_EQ(NameOf(shell), "A name longer than thirty-one c");
  // It comes back from the file; a name without its end is refused.
  int st = -1;
  JsObjBin* const original = bin;
  JsObjBin* loaded = feature_store_test::Reloaded(bin, &st);
  ASSERT_EQ(st, 0);
  // Both pointers move to the reloaded bin, since reads go through the document. They move back
  // before that bin is closed.
  doc->activeBin = bin = loaded;
  EXPECT_EQ(NameOf(shell), "A name longer than thirty-one c");
  doc->activeBin = bin = original;
  OmBinClose(&loaded);
  JsCdNat bad{};
  // Fills the name field to its last byte, so that the record holds no terminator.
  std::memset(bad.name, 'n', sizeof(bad.name));
  TearDown();
  SetUp();
  EXPECT_EQ(feature_store_test::LoadRaw(doc, bin, kCdNatClass, &bad, sizeof(bad)), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
}

TEST_F(Nat, AMakerThatRunsOutOfMemoryLeavesTheOldAttribute) {
  const int shell = Plain();
  JsObjHandle a{-1, nullptr, 0};
  ASSERT_EQ(CdNatCreate(-1, shell, "Old", &a), 0);
  bool failed = false;
  for (long n = 1; n < 60; ++n) {
    const int before = Live();
    JkMemTestFailAt(n);
    JsObjHandle out{7, nullptr, 0};
    const int st = CdNatCreate(-1, shell, "New", &out);
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    EXPECT_EQ(st, 1);
    EXPECT_EQ(out.idx, -1);
    EXPECT_EQ(Live(), before) << n;
    // The old name has to survive a failure at any of the allocations tried, so the old attribute
    // may not be given up before the new one is complete.
    EXPECT_EQ(NameOf(shell), "Old") << n;
  }
  EXPECT_TRUE(failed);
  EXPECT_EQ(NameOf(shell), "New");
}

namespace {

// The object layer's name-attribute calls filled as start-up fills them,
// for one case.
struct NatCalls {
  explicit NatCalls(bool create = true) {
    JgDbObjCalls.natGet = CdBinNatGet;
    // A null maker sets up the case in which attributes can be read but not created.
    JgDbObjCalls.natCreate = create ? CdNatCreate : nullptr;
  }
  ~NatCalls() {
    JgDbObjCalls.natGet = get;
    JgDbObjCalls.natCreate = make;
  }
  // Default member initialisers run before the constructor body, so these two hold the earlier
  // pointers although they are declared last. Assigning them in the body after the fill would save
  // the wrong values.
  decltype(JgDbObjCalls.natGet) get = JgDbObjCalls.natGet;
  decltype(JgDbObjCalls.natCreate) make = JgDbObjCalls.natCreate;
};

// Joins status and name, as in "0 Boss", so that one comparison checks both.
std::string ObjName(int (*read)(JsObjHandle*, JsOmName*), int idx) {
  JsOmName n{};
  JsObjHandle h{idx, nullptr, 0};
  const int st = read(&h, &n);
  std::string out = std::to_string(st) + " " + OmNameGet(&n);
  OmNameDel(&n);
  return out;
}

}  // namespace

TEST_F(Nat, TheObjectLayerNamesAnObjectByItsNameAttributeFirst) {
  const int f = TestFtr("Boss", "FtExtrude");
  JsObjHandle a{-1, nullptr, 0};
  ASSERT_EQ(CdNatCreate(-1, f, "Body 1", &a), 0);
  EXPECT_EQ(ObjName(CdObjGetName, f), "0 Boss");  // no calls filled: its own name
  NatCalls calls;
  EXPECT_EQ(ObjName(CdObjGetName, f), "0 Body 1");
  EXPECT_EQ(ObjName(CdObjInqName, f), "0 Body 1");
  // This reader also takes a document and a bin, so a captureless lambda adapts it to the
  // two-argument form that ObjName expects.
  EXPECT_EQ(ObjName([](JsObjHandle* h, JsOmName* n) { return CdDocObjGetName(JgOm, JgOm->activeBin, h, n); }, f),
            "0 Body 1");
  JsObjHandle h{f, nullptr, 0};
  EXPECT_STREQ(CdObjName(&h), "Body 1");
  const int g = TestFtr("Bare", "FtExtrude");
  EXPECT_EQ(ObjName(CdObjGetName, g), "0 Bare");
  EXPECT_EQ(ObjName(CdObjInqName, g), "0 Bare");
}

TEST_F(Nat, ACopiedNameTakesTheNameAttributeWithIt) {
  const int f = TestFtr("Boss", "FtExtrude"), g = TestFtr("Other", "FtExtrude");
  JsObjHandle a{-1, nullptr, 0};
  ASSERT_EQ(CdNatCreate(-1, f, "Body 1", &a), 0);
  ASSERT_EQ(CdNatCreate(-1, g, "Old", &a), 0);
  JsObjHandle hf{f, nullptr, 0}, hg{g, nullptr, 0};
  {
    // Without the maker the copy fails and the target keeps its attribute.
    NatCalls calls(false);
    JkErrTestClear();
    EXPECT_EQ(CdObjCpName(&hf, &hg), 1);
    EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
    EXPECT_EQ(NameOf(g), "Old");
  }
  NatCalls calls;
  bool failed = false;
  for (long n = 1; n < 60; ++n) {
    JkMemTestFailAt(n);
    const int st = CdObjCpName(&hf, &hg);
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    EXPECT_EQ(st, 1) << n;
    // A failed copy may not leave the target without its attribute or with the new one.
    EXPECT_EQ(NameOf(g), "Old") << n;
  }
  EXPECT_TRUE(failed);
  EXPECT_EQ(NameOf(g), "Body 1");
  EXPECT_EQ(ObjName(CdObjInqName, g), "0 Body 1");
  // The source without an attribute copies its name alone.
  const int plain = TestFtr("Plain", "FtExtrude");
  JsObjHandle hp{plain, nullptr, 0};
  EXPECT_EQ(CdObjCpName(&hp, &hg), 0);
  // A source without an attribute does not remove the target's, so the target still shows "Body
  // 1".
  EXPECT_EQ(NameOf(g), "Body 1");
  JsOmName own{};
  JsObjMsg m;
  // The message asks the object for its own name and bypasses the attribute, which is how the
  // copied "Plain" can be seen behind "Body 1".
  JsObjMsgInit(&m, kOmMethodName);
  m.arg2 = reinterpret_cast<uintptr_t>(&own);
  ASSERT_EQ(OmDocObjMsg(doc, bin, &hg, &m), 0);
  EXPECT_STREQ(OmNameGet(&own), "Plain");
  OmNameDel(&own);
}
