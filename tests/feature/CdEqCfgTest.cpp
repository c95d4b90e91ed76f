// Configuration items (class 194) and the values of equations per
// configuration: the item operations, an item overriding an equation in one
// configuration only, and the values after a save, a reload and a switch.
#include <cstring>

#include "EqFixture.h"
#include "access/CdCfgDataMsg.h"
#include "feature/CdCfgKeyItem.h"
#include "om/OmFile.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"

namespace {

class EqCfg : public EqTest {
 protected:
  // Message 125 with the operation to the equation.
  int Cfg(int eq, int op, int a, int b = 0, int create = 0, int current = 0) {
    JsCfgDataMsg m{op, a, b, static_cast<uint8_t>(create), static_cast<uint8_t>(current), {0, 0}};
    JsObjMsg msg;
    JsObjMsgInit(&msg, kOmMethodCfgRequest);
    msg.arg1 = reinterpret_cast<uintptr_t>(&m);
    JsObjHandle h = H(eq);
    return OmDocObjMsg(doc, doc->activeBin, &h, &msg);
  }
  // The number of equation eq in part-state id (-1 live), or -status.
  double In(int eq, int id) {
    JsObjHandle h = H(eq);
    JsCdVarVal v{};
    const int st = CdEqGetValObj(&h, id, &v);
    if (st != 0) return -st;
    return v.kind == kJkGenExNum ? v.num : -100.0;
  }
};

}  // namespace

TEST_F(EqCfg, AnItemChangesOnlyWhatDiffers) {
  JsObjHandle h{};
  ASSERT_EQ(CdEqCfgItemCreate(7, 2.5, "", &h), 0);
  const JsCdEqCfgItem made = *Item(h.idx);
  EXPECT_EQ(made.key, 7);
  EXPECT_EQ(made.text, -1);
  EXPECT_EQ(made.integer, -1);
  EXPECT_EQ(made.value, 2.5);
  int key = -1;
  ASSERT_EQ(CdEqCfgItemKey(h.idx, &key), 0);
  EXPECT_EQ(key, 7);
  EXPECT_EQ(CdObjCfgItemFind(h.idx, 7), h.idx);  // its key as variable 372
  struct Case {
    double value;
    const char* text;
    int integer;
    double storedValue;
    const char* storedText;  // null: none
    int storedInteger;
  };
  const Case cases[] = {
      {2.5 + 5e-13, nullptr, -1, 2.5, nullptr, -1},
      {2.5 + 2e-12, "a", -1, 2.5 + 2e-12, "a", -1},
      {3.0, "bb", 0, 3.0, "bb", 0},
      {3.0, "", 5, 3.0, nullptr, 5},
      {3.0, nullptr, -1, 3.0, nullptr, 5},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(CdEqCfgItemSet(h.idx, c.value, c.text, c.integer), 0);
    double v = 0;
    const char* t = "x";
    int i = 0;
    ASSERT_EQ(CdEqCfgItemGet(h.idx, &v, &t, &i), 0);
    EXPECT_EQ(v, c.storedValue);
    if (c.storedText)
      EXPECT_STREQ(t, c.storedText);
    else
      EXPECT_EQ(t, nullptr);
    EXPECT_EQ(i, c.storedInteger);
  }
  // A positive integer names an object the item owns: replacing it releases it.
  JsObjHandle other{};
  ASSERT_EQ(CdEqCfgItemCreate(1, 0, "owned", &other), 0);
  ASSERT_EQ(CdEqCfgItemSet(h.idx, 3.0, nullptr, other.idx), 0);
  ASSERT_EQ(CdEqCfgSetVal(h.idx, 4.0, 0), 0);
  EXPECT_EQ(Item(other.idx), nullptr);
  EXPECT_EQ(Item(h.idx)->value, 4.0);
  EXPECT_EQ(Item(h.idx)->integer, 0);
}

TEST_F(EqCfg, AnItemOverridesAnEquationInItsConfigurationOnly) {
  const int d1 = Eq("D1", "10");
  const int d2 = Eq("D2", "D1 * 2 + 1");
  JsObjHandle h1 = H(d1);
  ASSERT_EQ(CdEqConfigDataSet(&h1, 5, 1, "15"), 0);
  ASSERT_EQ(CdEqConfigDataSet(&h1, 6, 0, "16"), 0);  // no item for 6, none made
  EXPECT_EQ(In(d1, 5), 15.0);
  EXPECT_EQ(In(d1, 6), 10.0);
  EXPECT_EQ(In(d1, -1), 10.0);
  EXPECT_EQ(In(d2, 5), 21.0);  // D2 has no item of its own
  ASSERT_EQ(CdEqConfigDataSet(&h1, 5, 0, "17"), 0);
  EXPECT_EQ(In(d1, 5), 17.0);
  double v = 0;
  const char* t = nullptr;
  ASSERT_EQ(CdEqCfgItemGet(Rec(d1)->cfgGroup, &v, &t, nullptr), 0);
  EXPECT_EQ(v, 17.0);
  EXPECT_STREQ(t, "17");
  // The variable look-up of a configuration.
  JsObjHandle none{-1, nullptr, 0};
  int found = 0;
  JsCdVarVal val{};
  ASSERT_EQ(CdVarFind(&none, 5, "D1", 0, 1, 1, &found, &val), 0);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(val.num, 17.0);
  char buf[16] = {};
  ASSERT_EQ(CdVarFindStr(&none, -1, "D2", &found, buf, sizeof(buf), 0), 0);
  EXPECT_STREQ(buf, "21");
  ASSERT_EQ(CdVarFindStr(&none, -1, "D7", &found, buf, sizeof(buf), 0), 0);
  EXPECT_EQ(found, 0);
  EXPECT_STREQ(buf, "");
}

TEST_F(EqCfg, ValuesFollowASaveAReloadAndASwitch) {
  const int d1 = Eq("D1", "10");
  const int d2 = Eq("D2", "D1 * 2 + 1");
  // Configuration 1 is active: its values are saved, configuration 2 copied
  // from it and changed.
  ASSERT_EQ(Cfg(d1, kCfgDataOpSave, 1), 0);
  ASSERT_EQ(Cfg(d1, kCfgDataOpCopy, 1, 2, 1, 0), 0);
  JsObjHandle h1 = H(d1);
  ASSERT_EQ(CdEqConfigDataSet(&h1, 2, 0, "20"), 0);
  EXPECT_EQ(In(d1, 1), 10.0);
  EXPECT_EQ(In(d1, 2), 20.0);
  void* bytes = nullptr;
  size_t size = 0;
  ASSERT_EQ(OmBinSaveMem(bin, &bytes, &size), 0);
  std::strcat(bin->name, "~");
  JsObjBin* loaded = nullptr;
  ASSERT_EQ(OmBinLoadMem(bytes, size, "reloaded", &loaded), 0);
  JkMemFree(&bytes);
  doc->activeBin = loaded;
  EXPECT_EQ(In(d1, 1), 10.0);
  EXPECT_EQ(In(d1, 2), 20.0);
  // The switch to configuration 2: the live values become its.
  ASSERT_EQ(Cfg(d1, kCfgDataOpSave, 1), 0);
  ASSERT_EQ(Cfg(d1, kCfgDataOpLoad, 2), 0);
  EXPECT_STREQ(Rec(d1)->expr, "20");
  EXPECT_EQ(Val(d2), 41.0);
  // And back.
  ASSERT_EQ(Cfg(d1, kCfgDataOpSave, 2), 0);
  ASSERT_EQ(Cfg(d1, kCfgDataOpLoad, 1), 0);
  EXPECT_EQ(Val(d2), 21.0);
  // Loading an id without data leaves the live value.
  ASSERT_EQ(Cfg(d1, kCfgDataOpLoad, 9), 0);
  EXPECT_EQ(Val(d1), 10.0);
  ASSERT_EQ(Cfg(d1, kCfgDataOpDelete, 1), 0);
  EXPECT_EQ(In(d1, 1), 10.0);
  EXPECT_EQ(In(d1, 2), 20.0);
  const int before = Live();
  ASSERT_EQ(Cfg(d1, kCfgDataOpDropAll, 0), 0);
  EXPECT_EQ(Rec(d1)->cfgGroup, -1);
  EXPECT_EQ(Live(), before - 2);  // the item of 2 and its text
  EXPECT_EQ(In(d1, 2), 10.0);
  doc->activeBin = bin;
  OmBinClose(&loaded);
}

TEST_F(EqCfg, AnItemHoldsANumberATextOrAString) {
  JsObjHandle h{};
  ASSERT_EQ(CdEqCfgItemCreate(1, 4.0, "2 * 3", &h), 0);
  JsCdVarVal v{};
  ASSERT_EQ(CdEqCfgItemDataGetValObj(h.idx, 1, &v), 0);
  EXPECT_EQ(v.kind, kJkGenExNum);
  EXPECT_EQ(v.num, 6.0);
  ASSERT_EQ(CdEqCfgItemDataGetValObj(h.idx, 0, &v), 0);
  EXPECT_EQ(v.num, 4.0);
  JsObjHandle s{};
  ASSERT_EQ(CdEqCfgItemCreate(2, 0.0, "a string", &s), 0);
  const int str = Item(s.idx)->text;
  ASSERT_EQ(CdEqCfgItemSet(h.idx, 4.0, "2 * 3", str), 0);
  ASSERT_EQ(CdEqCfgItemDataGetValObj(h.idx, 1, &v), 0);
  EXPECT_EQ(v.kind, kJkGenExStr);
  EXPECT_STREQ(v.str, "a string");
  JsObjHandle bad{};
  ASSERT_EQ(CdEqCfgItemCreate(3, 0.0, "1 +", &bad), 0);
  JkErrTestClear();
  EXPECT_EQ(CdEqCfgItemDataGetValObj(bad.idx, 1, &v), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
}
