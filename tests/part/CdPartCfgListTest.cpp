// A part's configurations: look-up by name, the default configuration made
// when missing, the name test, the lists of configurations and of key items
// by kind, and the deletion of the key items.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "PartStateFixture.h"
#include "om/OmUndo.h"
#include "part/CdPartCfgSlots.h"

namespace {

using namespace part_state_test;

constexpr int kKeyClass = 194;  // the key item double: its kind byte first

class PartCfgListTest : public PartStateTest {
 protected:
  void SetUp() override {
    PartStateTest::SetUp();
    JgCdPartCfgCalls = JsCdPartCfgCalls{};
    JgCdPartCfgCalls.cfgKeyGetInf = KeyKind;
  }
  void TearDown() override {
    JgCdPartCfgCalls = JsCdPartCfgCalls{};
    PartStateTest::TearDown();
  }
  static int KeyKind(JsObjHandle* item, uint8_t* kind) {
    if (OmUpdHandle(item) != 0 || item->obj->classId != kKeyClass) return 1;
    *kind = *static_cast<const uint8_t*>(item->obj->record);
    return 0;
  }
  int KeyItem(int part, uint8_t kind) {
    const int idx = Plain(kKeyClass, {kind, 0});
    AddTo(part, &JsCdPart::idxCfgKeyItems, idx);
    return idx;
  }
  // Names the configuration.
  void Name(int cfg, const char* name) { std::snprintf(CfgRec(cfg)->name, sizeof(CfgRec(cfg)->name), "%s", name); }
};

TEST_F(PartCfgListTest, ConfigurationByName) {
  const Full f = MakeFull();
  Name(f.cfgDefault, "Default");
  Name(f.cfg1, "Long");
  JsObjHandle p{f.part, nullptr, 0};
  JsObjHandle out{7, nullptr, 0};
  EXPECT_EQ(CdPartGetCfgOh(&p, "Long", &out), 0);
  EXPECT_EQ(out.idx, f.cfg1);
  EXPECT_EQ(CdPartGetCfgOh(&p, "Short", &out), 0);
  EXPECT_EQ(out.idx, -1);
  JsObjHandle s{f.state1, nullptr, 0};
  EXPECT_EQ(CdPartGetCfgOh(&s, "Default", &out), 0);
  EXPECT_EQ(out.idx, f.cfgDefault);
  JsObjHandle face{Plain(kCdClsFace), nullptr, 0};
  out.idx = 7;
  EXPECT_EQ(CdPartGetCfgOh(&face, "Long", &out), 1);
  EXPECT_EQ(out.idx, -1);

  EXPECT_EQ(CdPartStateIdInqByCfgName(&p, "Long"), 1);
  EXPECT_EQ(CdPartStateIdInqByCfgName(&p, "Default"), 0);
  EXPECT_EQ(CdPartStateIdInqByCfgName(&p, "Short"), 0);
  EXPECT_EQ(CdPartStateIdInqByCfgName(&p, ""), 0);
  EXPECT_EQ(CdPartStateIdInqByCfgName(&p, nullptr), 0);

  EXPECT_EQ(CdPartCfgNameExists(&p, "Long", -1), 1);
  EXPECT_EQ(CdPartCfgNameExists(&p, "Short", -1), 0);
  EXPECT_EQ(CdPartCfgNameExists(&p, "Long", kCdClsCfg), 0);
  EXPECT_EQ(CdPartCfgNameExists(&face, "Long", -1), 0);
}

TEST_F(PartCfgListTest, DefaultConfigurationMadeOnlyWhenMissing) {
  const Full f = MakeFull();
  JsObjHandle p{f.part, nullptr, 0};
  JsObjHandle out{-1, nullptr, 0};
  const int cfgs = CountClass(kCdClsCfg);
  EXPECT_EQ(CdPartDefaultCfgMake(&p, &out), 0);
  EXPECT_EQ(out.idx, f.cfgDefault);
  EXPECT_EQ(CountClass(kCdClsCfg), cfgs);

  // A part without a default configuration gets one, bound to it.
  const int bare = MakePart();
  JsObjHandle b{bare, nullptr, 0};
  EXPECT_EQ(CdPartDefaultCfgMake(&b, &out), 0);
  EXPECT_EQ(CountClass(kCdClsCfg), cfgs + 1);
  ASSERT_GE(out.idx, 1);
  EXPECT_EQ(CfgRec(out.idx)->isDefault, 1);
  EXPECT_EQ(Rec(bare)->idxCfg, out.idx);
  EXPECT_EQ(Members(Rec(bare)->idxCfgs), std::vector<int>{out.idx});
  EXPECT_EQ(Rec(bare)->idxActiveState, -1);
  int found = -1;
  EXPECT_EQ(CdPartDefaultCfgGet(&b, &found), 0);
  EXPECT_EQ(found, out.idx);
  EXPECT_EQ(CdPartDefaultCfgMake(&b, nullptr), 0);
  EXPECT_EQ(CountClass(kCdClsCfg), cfgs + 1);
}

TEST_F(PartCfgListTest, DefaultConfigurationOfANonPartIsRefused) {
  JsObjHandle face{Plain(kCdClsFace), nullptr, 0};
  JsObjHandle out{7, nullptr, 0};
  const int cfgs = CountClass(kCdClsCfg);
  EXPECT_EQ(CdPartDefaultCfgMake(&face, &out), 1);
  EXPECT_EQ(out.idx, -1);
  EXPECT_EQ(CountClass(kCdClsCfg), cfgs);
}

TEST_F(PartCfgListTest, DefaultConfigurationAllocationFailures) {
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  int n = 1;
  for (; n < 500; ++n) {
    const int bare = MakePart();
    JsObjHandle b{bare, nullptr, 0};
    JsObjHandle out{-1, nullptr, 0};
    const int before = CountClass(kCdClsCfg);
    JkMemTestFailAt(n);
    const int st = CdPartDefaultCfgMake(&b, &out);
    JkMemTestFailAt(0);
    if (st == 0) break;
    ASSERT_EQ(st, 1) << n;
    EXPECT_EQ(CountClass(kCdClsCfg), before) << n;
    EXPECT_EQ(Rec(bare)->idxCfg, -1) << n;
  }
  EXPECT_GT(n, 1);
  EXPECT_LT(n, 500);
}

TEST_F(PartCfgListTest, AllConfigurations) {
  const int bare = MakePart();
  const Full f = MakeFull();
  JsObjHandle p{f.part, nullptr, 0};
  int count = 9;
  int* list = reinterpret_cast<int*>(&count);
  ASSERT_EQ(CdPartGetAllCfgs(&p, &count, &list), 0);
  ASSERT_EQ(count, 2);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list[0], f.cfgDefault);
  EXPECT_EQ(list[1], f.cfg1);
  JkMemFree(&list);
  count = 9;
  EXPECT_EQ(CdPartGetAllCfgs(&p, &count, nullptr), 0);
  EXPECT_EQ(count, 2);
  JsObjHandle b{bare, nullptr, 0};
  list = reinterpret_cast<int*>(&count);
  EXPECT_EQ(CdPartGetAllCfgs(&b, &count, &list), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(list, nullptr);
  JsObjHandle face{Plain(kCdClsFace), nullptr, 0};
  count = 9;
  EXPECT_EQ(CdPartGetAllCfgs(&face, &count, &list), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(CdPartGetAllCfgs(&p, nullptr, nullptr), 1);
}

TEST_F(PartCfgListTest, KeyItemsByKind) {
  const int part = MakePart();
  const int k0 = KeyItem(part, kCdCfgKeyKindKey);
  const int c0 = KeyItem(part, kCdCfgKeyKindCustom);
  const int k1 = KeyItem(part, kCdCfgKeyKindKey);
  const int g0 = KeyItem(part, kCdCfgKeyKindConfig);
  using Fn = int (*)(JsObjHandle*, int*, int**);
  struct Case {
    const char* what;
    Fn fn;
    std::vector<int> items;
  };
  const Case cases[] = {
      {"key items", CdPartGetAllCfgKeyItems, {k0, k1}},
      {"custom items", CdPartGetAllCfgCoustumItems, {c0}},
      {"configuration items", CdPartGetAllCfgConfigItems, {g0}},
  };
  JsObjHandle p{part, nullptr, 0};
  for (const Case& c : cases) {
    int count = 9;
    int* list = nullptr;
    ASSERT_EQ(c.fn(&p, &count, &list), 0) << c.what;
    ASSERT_EQ(count, static_cast<int>(c.items.size())) << c.what;
    ASSERT_NE(list, nullptr) << c.what;
    EXPECT_EQ(std::vector<int>(list, list + count), c.items) << c.what;
    JkMemFree(&list);
    count = 9;
    EXPECT_EQ(c.fn(&p, &count, nullptr), 0) << c.what;
    EXPECT_EQ(count, static_cast<int>(c.items.size())) << c.what;
  }
  int grp = 0;
  EXPECT_EQ(CdPartGetCfgKeyItemGrpIndx(&p, &grp), 0);
  EXPECT_EQ(grp, k0);
}

TEST_F(PartCfgListTest, KeyItemsFailuresReturnNothing) {
  const int empty = MakePart();
  const int part = MakePart();
  KeyItem(part, kCdCfgKeyKindKey);
  const int other = Plain(kCdClsFace);
  AddTo(part, &JsCdPart::idxCfgKeyItems, other);
  JsObjHandle p{part, nullptr, 0}, e{empty, nullptr, 0};
  int count = 9;
  int* list = reinterpret_cast<int*>(&count);
  EXPECT_EQ(CdPartGetAllCfgKeyItems(&e, &count, &list), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(list, nullptr);
  // A member whose kind cannot be read.
  count = 9;
  EXPECT_EQ(CdPartGetAllCfgKeyItems(&p, &count, &list), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(list, nullptr);
  // Without the configuration layer.
  JgCdPartCfgCalls.cfgKeyGetInf = nullptr;
  JkErrTestClear();
  EXPECT_EQ(CdPartGetAllCfgConfigItems(&p, &count, &list), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  EXPECT_EQ(CdPartGetAllCfgConfigItems(&e, &count, &list), 0);
  JsObjHandle face{other, nullptr, 0};
  EXPECT_EQ(CdPartGetAllCfgCoustumItems(&face, &count, &list), 1);
  int grp = 5;
  EXPECT_EQ(CdPartGetCfgKeyItemGrpIndx(&face, &grp), 1);
  EXPECT_EQ(grp, -1);
}

TEST_F(PartCfgListTest, KeyItemsDeleted) {
  const int part = MakePart();
  const int k0 = KeyItem(part, kCdCfgKeyKindKey);
  JsObjHandle p{part, nullptr, 0};
  const int mods = Mods(part);
  EXPECT_EQ(CdPartCfgDelKeyItems(&p), 0);
  EXPECT_FALSE(Alive(k0));
  EXPECT_EQ(Rec(part)->idxCfgKeyItems, -1);
  EXPECT_EQ(Mods(part), mods + 1);
  JsObjHandle face{Plain(kCdClsFace), nullptr, 0};
  EXPECT_EQ(CdPartCfgDelKeyItems(&face), 1);
}

}  // namespace
