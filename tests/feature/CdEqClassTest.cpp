// Equations (class 120), equation sets (121) and configuration items (194)
// as stored objects: their reading and writing, refusal of damaged records,
// dump, copy, deletion with what they own, the class checks and allocation
// failures of the makers.
#include <cstring>
#include <vector>

#include "DumpText.h"
#include "EqFixture.h"
#include "OmTestAdd.h"
#include "StoreReload.h"
#include "access/CdCfgDataMsg.h"
#include "feature/CdEqInh.h"
#include "om/OmCopy.h"
#include "om/OmFile.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "settings/CdExprEval.h"

namespace {

// Takes equations, equation sets and configuration items through storing, loading, dumping,
// copying and deleting. Records are looked up by index in the document's active bin, so a test
// reads a reloaded bin by putting it there for a while. Damaged records are written raw and must
// be refused on load. The makers are run with one allocation failing at a time, and Live()
// together with the equation's cfgGroup shows that a failed call changed nothing.
class EqStore : public EqTest {
 protected:
  JsObjBin* Reloaded(int* st) { return feature_store_test::Reloaded(bin, st); }
  int LoadRaw(int cls, const void* rec, int size) { return feature_store_test::LoadRaw(doc, bin, cls, rec, size); }
  // Returns the equation's group, not the item just made. The group goes by the index of its first
  // item: after items 2 and 3 are added, it still leads to the one with key 2.
  int AddItem(int eq, int id, const char* text) {
    JsObjHandle e = H(eq);
    // The 1 lets the item be made when the configuration has none yet.
    EXPECT_EQ(CdEqConfigDataSet(&e, id, 1, text), 0);
    return Rec(eq)->cfgGroup;
  }
};

}  // namespace

TEST_F(EqStore, EveryFieldComesBackFromTheFile) {
  const int d1 = Eq("D1", "10 * 2");
  JsObjHandle h = H(d1);
  ASSERT_EQ(CdEqSetLimits(&h, kCdEqHasLower | kCdEqHasUpper, -1.5, 99.25), 0);
  // Worked out before the save, so the record has a value to bring back: 10 * 2 gives 20.0,
  // expected after the reload together with kCdEqValKnown.
  ASSERT_EQ(Val(d1), 20.0);
  AddItem(d1, 3, "7");
  int set = -1;
  ASSERT_EQ(CdEqnsCreate(&set), 0);
  JsObjHandle s = H(set);
  ASSERT_EQ(CdEqnsAddEq(&s, &h), 0);
  const int item = Rec(d1)->cfgGroup;
  // Changes the number and the integer but not the text, which still reads "7" after the reload.
  ASSERT_EQ(CdEqCfgSetVal(item, 7.0, 4), 0);
  const JsCdEq before = *Rec(d1);
  int st = -1;
  JsObjBin* loaded = Reloaded(&st);
  ASSERT_EQ(st, 0);
  ASSERT_NE(loaded, nullptr);
  // Objects keep their indices in the loaded bin, so d1, the set and the item group are looked up
  // there with the old numbers.
  doc->activeBin = loaded;
  const JsCdEq* r = Rec(d1);
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->name, "D1");
  EXPECT_STREQ(r->expr, "10 * 2");
  EXPECT_EQ(r->value, 20.0);
  EXPECT_EQ(r->lower, -1.5);
  EXPECT_EQ(r->upper, 99.25);
  EXPECT_EQ(r->flags, kCdEqHasLower | kCdEqHasUpper | kCdEqValKnown);
  EXPECT_EQ(r->cfgGroup, before.cfgGroup);
  const JsCdEqCfgItem* i = Item(r->cfgGroup);
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->key, 3);
  EXPECT_EQ(i->value, 7.0);
  EXPECT_EQ(i->integer, 4);
  double v = 0;
  const char* text = nullptr;
  int integer = 0;
  ASSERT_EQ(CdEqCfgItemGet(r->cfgGroup, &v, &text, &integer), 0);
  EXPECT_STREQ(text, "7");
  JsObjHandle ls = H(set);
  ASSERT_EQ(OmUpdHandle(&ls), 0);
  // A set with one equation has that equation's own index as its group.
  EXPECT_EQ(static_cast<const JsCdEqns*>(ls.obj->record)->eqGroup, d1);
  // Put back before the loaded bin is closed, so the document does not keep a closed bin as its
  // active one.
  doc->activeBin = bin;
  OmBinClose(&loaded);
}

TEST_F(EqStore, ADamagedRecordIsRefusedOnLoad) {
  JsCdEq good{};
  std::strcpy(good.name, "D1");
  std::strcpy(good.expr, "1");
  // -1 means no items; index 0 is refused, as one of the cases shows.
  good.cfgGroup = -1;
  struct Case {
    const char* what;
    void (*spoil)(JsCdEq*);
  };
  const Case cases[] = {
      {"a name without its end", [](JsCdEq* r) { std::memset(r->name, 'n', sizeof(r->name)); }},
      {"an empty name", [](JsCdEq* r) { r->name[0] = 0; }},
      {"an expression without its end", [](JsCdEq* r) { std::memset(r->expr, 'e', sizeof(r->expr)); }},
      {"a lower limit above the upper",
       [](JsCdEq* r) {
         // Both flags are set so that both limits count; the pair 2 and 1 is then out of order.
         r->flags = kCdEqHasLower | kCdEqHasUpper;
         r->lower = 2;
         r->upper = 1;
       }},
      {"an item group of index 0", [](JsCdEq* r) { r->cfgGroup = 0; }},
      {"unknown flag bits", [](JsCdEq* r) { r->flags = 0x80; }},
  };
  for (const Case& c : cases) {
    // Each case needs a new fixture, as exactly one logged error is expected from it.
    TearDown();
    SetUp();
    JsCdEq r = good;
    c.spoil(&r);
    EXPECT_EQ(LoadRaw(kCdEqClass, &r, sizeof(r)), 1) << c.what;
    EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1) << c.what;
  }
  TearDown();
  SetUp();
  EXPECT_EQ(LoadRaw(kCdEqClass, &good, sizeof(good)), 0);
  // The group index is 0 here, refused just as it is for an equation's items.
  const JsCdEqns badSet{0, 0};
  EXPECT_EQ(LoadRaw(kCdEqnsClass, &badSet, sizeof(badSet)), 1);
  const JsCdEqCfgItem badItem{1, 0, -1, 0, 1.0};
  EXPECT_EQ(LoadRaw(kCdEqCfgClass, &badItem, sizeof(badItem)), 1);
}

TEST_F(EqStore, TheDumpShowsTheRecords) {
  const int d1 = Eq("D1", "4");
  ASSERT_EQ(Val(d1), 4.0);
  AddItem(d1, 2, "5");
  // Lines are picked by position: 1 has the name, 2 the expression, 4 the item group. A field
  // added to the dump would move them.
  const std::vector<std::string> eq = DumpLines(DumpOf(doc, d1));
  ASSERT_EQ(eq.size(), 5u);
  EXPECT_NE(eq[1].find("D1"), std::string::npos);
  EXPECT_NE(eq[2].find("4"), std::string::npos);
  EXPECT_NE(eq[4].find(std::to_string(Rec(d1)->cfgGroup)), std::string::npos);
  const std::vector<std::string> item = DumpLines(DumpOf(doc, Rec(d1)->cfgGroup));
  ASSERT_EQ(item.size(), 5u);
  EXPECT_NE(item[1].find("2"), std::string::npos);
  EXPECT_NE(item[3].find("5"), std::string::npos);
}

TEST_F(EqStore, TheDumpShowsTheNameAndExpressionWithinTheirFields) {
  // A damaged record fills both texts to their last byte with no NUL after
  // them: the dump shows each field's bytes and stops there.
  const int d1 = Eq("D1", "4");
  // Written straight into the stored record, past the setters.
  std::memset(Rec(d1)->name, 'n', sizeof Rec(d1)->name);
  std::memset(Rec(d1)->expr, 'e', sizeof Rec(d1)->expr);
  const std::vector<std::string> eq = DumpLines(DumpOf(doc, d1));
  ASSERT_GE(eq.size(), 3u);
  // The label before the first space is skipped and the rest compared whole, so one byte read
  // beyond the 32 or 1024 of the field would show.
  EXPECT_EQ(eq[1].substr(eq[1].find(' ')), " : " + std::string(32, 'n'));
  EXPECT_EQ(eq[2].substr(eq[2].find(' ')), " : " + std::string(1024, 'e'));
}

TEST_F(EqStore, ACopyTakesItsItemsAndADeletionTakesThemAlong) {
  const int d1 = Eq("D1", "4");
  AddItem(d1, 2, "5");
  AddItem(d1, 3, "6");
  const int items = Rec(d1)->cfgGroup;
  int copy = -1;
  ASSERT_EQ(OmCopyData(doc->activeSlot, d1, doc->activeSlot, &copy), 0);
  ASSERT_NE(Rec(copy), nullptr);
  EXPECT_STREQ(Rec(copy)->name, "D1");
  const int copied = Rec(copy)->cfgGroup;
  ASSERT_GE(copied, 1);
  // The copy has items of its own; with a shared group, deleting the copy would take the
  // original's items too.
  EXPECT_NE(copied, items);
  ASSERT_NE(Item(copied), nullptr);
  // The items keep their order: key 2 was added first and still leads the group.
  EXPECT_EQ(Item(copied)->key, 2);
  double v = 0;
  const char* text = nullptr;
  ASSERT_EQ(CdEqCfgItemGet(copied, &v, &text, nullptr), 0);
  EXPECT_STREQ(text, "5");
  const int before = Live();
  JsObjHandle h = H(copy);
  ASSERT_EQ(OmDocNetDel(doc, bin, &h), 0);
  // The equation, its two items and their two texts.
  EXPECT_EQ(Live(), before - 5);
  // The original and its first item outlive the copy.
  EXPECT_NE(Rec(d1), nullptr);
  EXPECT_NE(Item(items), nullptr);
}

TEST_F(EqStore, AnotherClassIsRefusedByEveryOperation) {
  int set = -1;
  ASSERT_EQ(CdEqnsCreate(&set), 0);
  const int d1 = Eq("D1", "1");
  // Both handles name sound objects, each passed where the other class is wanted, so it is the
  // class that gets them refused.
  JsObjHandle s = H(set);
  JsObjHandle e = H(d1);
  double v = 5;
  char buf[32] = "kept";
  JsCdVarVal val{};
  const char* text = "x";
  EXPECT_EQ(CdEqGetVal(&s, &v), 1);
  EXPECT_EQ(v, 5);
  EXPECT_EQ(CdEqSetVal(&s, 1), 1);
  EXPECT_EQ(CdEqGetExp(&s, buf, sizeof(buf)), 1);
  EXPECT_EQ(CdEqSetExp(&s, "2"), 1);
  EXPECT_EQ(CdEqGetData(set, buf, &v), 1);
  EXPECT_EQ(CdEqGetValObj(&s, -1, &val), 1);
  EXPECT_EQ(CdEqConfigDataSet(&s, 1, 1, "2"), 1);
  EXPECT_EQ(CdEqSetLimits(&s, kCdEqHasLower, 0, 0), 1);
  EXPECT_EQ(CdEqnsAddEq(&e, &e), 1);
  EXPECT_EQ(CdEqnsTravEq(&e, nullptr), 1);
  EXPECT_EQ(CdEqCfgItemGet(d1, &v, &text, nullptr), 1);
  // Unlike CdEqGetVal above, which left the 5 alone, a refused item read clears its outputs to 0
  // and null.
  EXPECT_EQ(v, 0);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(CdEqCfgItemSet(d1, 1, "t", -1), 1);
  EXPECT_EQ(CdEqCfgSetVal(d1, 1, -1), 1);
  EXPECT_EQ(CdEqCfgItemDataGetValObj(d1, 1, &val), 1);
  // The item setters were given the equation's index, and its expression is still what it was.
  EXPECT_STREQ(Rec(d1)->expr, "1");
}

TEST_F(EqStore, TheMakersAddNothingWhenMemoryRunsOut) {
  struct Case {
    const char* what;
    // Lambdas without captures fit this plain function pointer; the makers find the document
    // without being handed one.
    int (*make)();
  };
  const Case cases[] = {
      {"equation",
       [] {
         int idx = -1;
         return CdEqCreate("D1", "1", &idx);
       }},
      {"equation set",
       [] {
         int idx = -1;
         return CdEqnsCreate(&idx);
       }},
      {"configuration item",
       [] {
         JsObjHandle h{};
         // The item and its text are two objects, so a failure between them must take back the
         // first.
         return CdEqCfgItemCreate(1, 2.0, "text", &h);
       }},
  };
  for (const Case& c : cases) {
    bool failed = false;
    for (long n = 1; n < 60; ++n) {
      // Counted anew each round and for each maker, since the object of a maker that got through
      // stays in the bin.
      const int before = Live();
      JkMemTestFailAt(n);
      const int st = c.make();
      JkMemTestFailAt(0);
      if (st == 0) break;
      failed = true;
      EXPECT_EQ(st, 1) << c.what << n;
      EXPECT_EQ(Live(), before) << c.what << n;
    }
    EXPECT_TRUE(failed) << c.what;
  }
}

TEST_F(EqStore, AValueForAConfigurationOrAnAttachedEquationIsWholeOrNothing) {
  const int d1 = Eq("D1", "1");
  int owner = -1;
  ASSERT_EQ(CdEqCreate("Owner", "0", &owner), 0);
  struct Case {
    const char* what;
    int (*run)(int d1, int owner);
  };
  const Case cases[] = {
      {"configuration value",
       [](int eq, int) {
         JsObjHandle h{eq, nullptr, 0};
         // Makes an item for configuration 4 when there is none; its text is worked out further
         // down as 2 + 3 = 5.
         return CdEqConfigDataSet(&h, 4, 1, "2 + 3");
       }},
      {"attached equation",
       [](int, int o) {
         JsObjHandle h{o, nullptr, 0};
         return CdObjInhEqSet(&h, "d1 > 0");
       }},
      {"saved configuration",
       [](int eq, int) {
         JsCfgDataMsg m{kCfgDataOpSave, 6, 0, 0, 0, {0, 0}};
         JsObjMsg msg;
         JsObjMsgInit(&msg, kOmMethodCfgRequest);
         msg.arg1 = reinterpret_cast<uintptr_t>(&m);
         JsObjHandle h{eq, nullptr, 0};
         // Goes through JgOm because a lambda without captures cannot reach the fixture's
         // document.
         return OmDocObjMsg(JgOm, JgOm->activeBin, &h, &msg);
       }},
  };
  for (const Case& c : cases) {
    bool failed = false;
    for (long n = 1; n < 80; ++n) {
      const int before = Live();
      // Read again in each round: the first case, once it succeeds, gives the equation a group
      // that the later cases must keep.
      const int group = Rec(d1)->cfgGroup;
      JkMemTestFailAt(n);
      const int st = c.run(d1, owner);
      JkMemTestFailAt(0);
      if (st == 0) break;
      failed = true;
      EXPECT_EQ(st, 1) << c.what << n;
      EXPECT_EQ(Live(), before) << c.what << n;
      // An unchanged group means no half-made item was linked to the equation.
      EXPECT_EQ(Rec(d1)->cfgGroup, group) << c.what << n;
    }
    EXPECT_TRUE(failed) << c.what;
  }
  JsObjHandle h = H(d1);
  JsCdVarVal v{};
  ASSERT_EQ(CdEqGetValObj(&h, 4, &v), 0);
  EXPECT_EQ(v.num, 5.0);
  ASSERT_EQ(CdEqGetValObj(&h, 6, &v), 0);
  // Saving to configuration 6 stored the live expression "1", not the value set for configuration
  // 4.
  EXPECT_EQ(v.num, 1.0);
  // A text given to an item that had none is made whole or not at all.
  JsObjHandle item{};
  ASSERT_EQ(CdEqCfgItemCreate(9, 1.0, nullptr, &item), 0);
  bool failed = false;
  for (long n = 1; n < 40; ++n) {
    const int before = Live();
    JkMemTestFailAt(n);
    // The number is the one already held and -1 leaves the integer alone, so the text is the one
    // thing that changes.
    const int st = CdEqCfgItemSet(item.idx, 1.0, "a text", -1);
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(Live(), before) << n;
    EXPECT_EQ(Item(item.idx)->text, -1) << n;
  }
  EXPECT_TRUE(failed);
  JsObjHandle o = H(owner);
  char text[16] = {};
  ASSERT_EQ(CdObjInhEqGet(&o, text, sizeof(text)), 0);
  EXPECT_STREQ(text, "d1 > 0");
  // A second expression replaces the first.
  ASSERT_EQ(CdObjInhEqSet(&o, "2"), 0);
  ASSERT_EQ(CdObjInhEqGet(&o, text, sizeof(text)), 0);
  EXPECT_STREQ(text, "2");
  // No expression can name the attached equation.
  double v2 = 0;
  int constant = 0;
  // The owner has an attached equation at this point, so the name is refused although there is
  // something it could mean.
  EXPECT_EQ(CdEvalNum(0, kCdEqInhName, &v2, &constant), 1);
}
