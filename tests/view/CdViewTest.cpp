// The view object: made and read back, its variables and name, its dump,
// the upgrade of its two older stored forms, a copy's remap, and what a
// failure leaves.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ClassObjFixture.h"
#include "DbLogged.h"
#include "DumpText.h"
#include "OmTestAdd.h"
#include "access/CdObjVar.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "feature/StoreReload.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "view/CdView.h"

namespace {

// Make stores the Exchange record as a new view and returns its index, and Rec turns an index into
// the stored record. The tests change a view through variables, messages, a reload or a copy, then
// look at the record itself. SetUp calls CdViewClassSetup before a test adds its first view.
class View : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    bin = Bin();
    CdViewClassSetup();
  }
  // An exchange record with options 1, 2, 3, a matrix of i + 0.5 and the
  // extents 10 to 40.
  static JsDview3 Exchange() {
    // The empty braces zero the pad members too, which the byte-for-byte comparison of the whole
    // record after CdViewInq depends on.
    JsDview3 x{};
    x.codes[0] = 1;
    x.codes[1] = 2;
    x.codes[2] = 3;
    x.code8 = 1;
    for (int i = 0; i < 12; ++i) x.m[i] = i + 0.5;
    for (int i = 0; i < 4; ++i) x.scalars[i] = 10.0f * (i + 1);
    return x;
  }
  int Make(const char* name) {
    const JsDview3 x = Exchange();
    int idx = -1;
    EXPECT_EQ(CdViewCreate(name, &x, &idx), 0);
    return idx;
  }
  // Returns a pointer into the stored object, not a copy, so a later call sees what was written in
  // between. It is null when the lookup yields no object; callers use it without a check, so they
  // pass indices known to exist.
  JsCdView* Rec(int idx, JsObjBin* in = nullptr) {
    JsObjHandle h{idx, nullptr, 0};
    EXPECT_EQ(OmBinObjGet(in ? in : bin, idx, &h), 0);
    return h.obj ? static_cast<JsCdView*>(h.obj->record) : nullptr;
  }
  JsObjBin* bin = nullptr;
};

TEST_F(View, AViewIsMadeAndReadBackThroughItsExchangeRecord) {
  const int v = Make("A view name longer than thirty-one bytes");
  ASSERT_GE(v, 1);
  const JsCdView r = *Rec(v);
  // The name is cut to 31 characters, ending at the hyphen, which leaves the last of the field's
  // 32 bytes for the terminating zero.
  EXPECT_STREQ(r.name, "A view name longer than thirty-");
  EXPECT_EQ(r.object, -1);
  EXPECT_EQ(r.value, -1);
  EXPECT_EQ(r.option[2], 3);
  EXPECT_EQ(r.mat.ident, 1);
  // The twelve exchange values fill three rows of four: m[2][3] is element 2 * 4 + 3 = 11, hence
  // 11 + 0.5.
  EXPECT_EQ(r.mat.m[2][3], 11.5);
  EXPECT_EQ(r.ext[3], 40.0f);
  char name[kCdViewNameBytes] = {};
  JsDview3 back{};
  back.pad2[0] = 9;  // zeroed by the read
  JsObjHandle h{v, nullptr, 0};
  ASSERT_EQ(CdViewInq(&h, name, &back), 0);
  const JsDview3 want = Exchange();
  EXPECT_STREQ(name, "A view name longer than thirty-");
  EXPECT_EQ(std::memcmp(&back, &want, sizeof(back)), 0);
  // Another class is refused and the outputs stay.
  JsObjHandle p{AddRaw(509, &back, sizeof(back)), nullptr, 0};
  // The earlier read left an 'A' here, so an 'x' that survives proves the refused read did not
  // touch the name.
  name[0] = 'x';
  EXPECT_EQ(CdViewInq(&p, name, &back), 1);
  EXPECT_EQ(name[0], 'x');
  JkErrTestClear();
  // Starts at a value that a failed create must replace: idx has to come back as -1, not merely
  // stay unset.
  int idx = 7;
  EXPECT_EQ(CdViewCreate(nullptr, &want, &idx), 1);
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(CdViewCreate("V", nullptr, &idx), 1);
  EXPECT_EQ(CdViewInq(&h, nullptr, &back), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 3);
}

TEST_F(View, VariablesAndTheName) {
  const int v = Make("Front");
  struct Case {
    int var;
    int32_t before, write;  // the value read first, the one written
  } cases[] = {{kCdViewVarValue, -1, 7}, {kCdViewVarObject, -1, 12}, {kCdViewVarOption, 1, 0}};
  for (const Case& c : cases) {
    int32_t got = 0;
    ASSERT_EQ(CdObjVarGetIdx(v, c.var, &got), 0) << c.var;
    // Only the low byte is compared for an option, so the result does not depend on what the upper
    // three bytes of the integer hold.
    EXPECT_EQ(c.var == kCdViewVarOption ? got & 0xff : got, c.before) << c.var;
    ASSERT_EQ(CdObjVarSetIdx(v, c.var, &c.write), 0) << c.var;
    // -5 matches none of the written values, even masked to a byte (251), so a read that stores
    // nothing cannot pass.
    got = -5;
    ASSERT_EQ(CdObjVarGetIdx(v, c.var, &got), 0) << c.var;
    EXPECT_EQ(c.var == kCdViewVarOption ? got & 0xff : got, c.write) << c.var;
  }
  EXPECT_EQ(Rec(v)->value, 7);
  EXPECT_EQ(Rec(v)->object, 12);
  EXPECT_EQ(Rec(v)->option[0], 0);
  // An unknown variable answers 0 with its number cleared.
  int32_t code = -44, out = 3;
  EXPECT_EQ(Send(v, kOmMethodVar, &code, &out), 0);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(out, 3);
  // The name: read, then written.
  JsOmName name{};
  // One message serves both directions: an empty JsOmName is filled with the view's name, while
  // one given a text by OmNameSet renames the view.
  ASSERT_EQ(Send(v, kOmMethodName, nullptr, &name), 0);
  EXPECT_STREQ(OmNameGet(&name), "Front");
  OmNameSet(&name, "Top");
  ASSERT_EQ(Send(v, kOmMethodName, nullptr, &name), 0);
  EXPECT_STREQ(Rec(v)->name, "Top");
  OmNameDel(&name);
}

TEST_F(View, TheDumpLeavesOutAnUnsetValue) {
  const int v = Make("Right");
  const std::string unset = DumpOf(doc, v);
  EXPECT_NE(unset.find("Right"), std::string::npos);
  const int32_t seven = 7;
  ASSERT_EQ(CdObjVarSetIdx(v, kCdViewVarValue, &seven), 0);
  const std::string set = DumpOf(doc, v);
  // A value of -1 counts as unset and gets no line; setting 7 adds exactly one.
  EXPECT_EQ(DumpLines(set).size(), DumpLines(unset).size() + 1);
}

TEST_F(View, OlderStoredFormsAreUpgradedOnLoad) {
  // Revisions 0 and 1 were stored in 160 bytes: the options at 152 (0) or
  // 156 (1), revision 1 with the linked object at 152.
  struct Case {
    int revision;
    int object;                // the linked object after the load
    uint8_t option1, option2;  // options 161 and 162 after it (160 is cleared)
  } cases[] = {{0, -1, 22, 33}, {1, 44, 66, 77}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.revision);
    uint8_t old[kCdViewOldSize] = {};
    std::strcpy(reinterpret_cast<char*>(old), "Old view");
    const double m00 = 2.5;
    std::memcpy(old + 40, &m00, sizeof(m00));
    if (c.revision == 0) {
      // Revision 0 has no linked object, so the load must supply -1. Options 22 and 33 carry over,
      // while 11 in the first slot comes back as 0.
      old[152] = 11, old[153] = 22, old[154] = 33;
    } else {
      const int32_t obj = 44;
      std::memcpy(old + 152, &obj, sizeof(obj));
      old[156] = 55, old[157] = 66, old[158] = 77;
    }
    // The old bytes are added under their old revision number, since that number tells the two
    // 160-byte layouts apart on load.
    JsOmAddHead h = TestAddHead(old, sizeof(old), OmClassWord(kCdViewClass, static_cast<uint8_t>(c.revision)));
    int idx = -1;
    ASSERT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
    int st = -1;
    // The upgrade happens while loading, so the checks look at the reloaded bin, where the object
    // keeps its index, and not at the bin that still holds the old bytes.
    JsObjBin* loaded = feature_store_test::Reloaded(bin, &st);
    ASSERT_EQ(st, 0);
    JsObjHandle lh{idx, nullptr, 0};
    ASSERT_EQ(OmBinObjGet(loaded, idx, &lh), 0);
    EXPECT_EQ(lh.obj->revision, kCdViewRevision);
    ASSERT_EQ(lh.obj->size, static_cast<int>(sizeof(JsCdView)));
    const JsCdView r = *static_cast<const JsCdView*>(lh.obj->record);
    EXPECT_STREQ(r.name, "Old view");
    EXPECT_EQ(r.mat.m[0][0], 2.5);
    EXPECT_EQ(r.object, c.object);
    EXPECT_EQ(r.value, -1);
    EXPECT_EQ(r.option[0], 0);
    EXPECT_EQ(r.option[1], c.option1);
    EXPECT_EQ(r.option[2], c.option2);
    OmBinClose(&loaded);
    std::strcpy(bin->name, "");
    OmDocObjDelIdx(doc, bin, idx);
  }
}

TEST_F(View, ANameThatFillsItsFieldIsReadWithinIt) {
  // A record from a damaged file: all 32 bytes of the name set, no end.
  JsCdView r{};
  std::memset(r.name, 'v', sizeof(r.name));
  r.object = r.value = -1;
  JsOmAddHead h = TestAddHead(&r, sizeof(r), OmClassWord(kCdViewClass, kCdViewRevision));
  int v = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &h, &v), 0);
  // CdViewInq cuts the name to 31 characters, whereas the dump and the name message return all 32
  // bytes. All of them must stop at the field's end, as the record holds no zero there to stop
  // them.
  const std::string want(31, 'v');
  EXPECT_NE(DumpOf(doc, v).find(std::string(32, 'v')), std::string::npos);
  JsOmName name{};
  ASSERT_EQ(Send(v, kOmMethodName, nullptr, &name), 0);
  EXPECT_EQ(std::string(OmNameGet(&name)), std::string(32, 'v'));
  OmNameDel(&name);
  char out[kCdViewNameBytes] = {};
  JsDview3 x{};
  JsObjHandle vh{v, nullptr, 0};
  ASSERT_EQ(CdViewInq(&vh, out, &x), 0);
  EXPECT_EQ(std::string(out), want);
}

TEST_F(View, ACopyMapsTheLinkedObject) {
  const int v = Make("Iso");
  const int32_t word = v;
  int target = AddRaw(509, &word, sizeof(word));
  ASSERT_EQ(CdObjVarSetIdx(v, kCdViewVarObject, &target), 0);
  JsObjHandle h{v, nullptr, 0};
  int copy = -1;
  ASSERT_EQ(OmCopyData(0, &h, 0, &copy), 0);
  ASSERT_GE(copy, 1);
  const int linked = Rec(copy)->object;
  // The link is stored as an object index, so a copy of the bytes alone would still point at the
  // original target.
  EXPECT_NE(linked, target);  // the target came along with the view's net
  // Differing from the target is not enough, as -1 would too; the class shows that the link
  // reaches a real copied object.
  EXPECT_EQ(OmBinObjClassIdx(bin, linked), 509);
}

TEST_F(View, AFailedCreateAddsNothing) {
  const JsDview3 x = Exchange();
  bool failed = false;
  for (long n = 1; n < 50; ++n) {
    const int before = CountOfClass(kCdViewClass);
    // Makes the n-th allocation fail, with n rising until a create succeeds, so each allocation
    // the create makes is failed in turn. Passing 0 switches this off again before the checks run.
    JkMemTestFailAt(n);
    int idx = 5;
    const int st = CdViewCreate("V", &x, &idx);
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    EXPECT_EQ(idx, -1) << n;
    EXPECT_EQ(CountOfClass(kCdViewClass), before) << n;
  }
  // Without this the test would also pass if the first create succeeded and no failure had been
  // tried.
  EXPECT_TRUE(failed);
}

}  // namespace
