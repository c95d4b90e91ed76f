// Object filters.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "core/JkMem.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmObj.h"
#include "om/OmName.h"
#include "pick/CdFilt.h"
#include "pick/CdObjCollect.h"
#include "OmTestAdd.h"

namespace {
// Each test works in its own document, installed as JgOm while it runs and cleared from there
// before it is freed.
class CdFilt : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
  }
  void TearDown() override {
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  JsObjHandle Add(int cls) {
    JsObjHandle out = TestAddPlain(doc, cls);
    EXPECT_GE(out.idx, 1);
    return out;
  }
  JsObjDoc* doc = nullptr;
};
// The answer of the filter's own test function, which code 84 calls: nonzero holds, 0 fails.
int gTestAnswer = 0;
int TestFn(int) { return gTestAnswer; }
}  // namespace

TEST_F(CdFilt, AnEmptyCodeListPassesEveryObject) {
  JsObjFilt f{};
  for (int cls : {15, 43, 74}) {
    JsObjHandle h = Add(cls);
    EXPECT_EQ(CdFiltObj(&h, &f), 0) << cls;
  }
}

TEST_F(CdFilt, ClassRulesComeBeforeTheCodes) {
  JsObjFilt f{};
  f.codes[0] = 3;
  f.cls = 15;
  // Code 3 would match here, since cls is 15 too, so the rejection can only come from the class
  // rule.
  JsObjHandle h15 = Add(15);
  EXPECT_EQ(CdFiltObj(&h15, &f), 1);  // class 15 is always rejected
  JsObjHandle h74 = Add(74), h75 = Add(75);
  f.cls = 1;  // would reject any other class
  EXPECT_EQ(CdFiltObj(&h74, &f), 0);
  EXPECT_EQ(CdFiltObj(&h75, &f), 0);
  // Code 13, the name criterion, rejects the same two objects that passed under code 3, so their
  // free pass depends on the code in the list.
  f.codes[0] = 13;
  EXPECT_EQ(CdFiltObj(&h74, &f), 1);
  EXPECT_EQ(CdFiltObj(&h75, &f), 1);
}

TEST_F(CdFilt, AllAndExcludeCombineTheCountedCodes) {
  JsObjHandle h = Add(43);
  const struct {
    uint8_t all, exclude;
    int16_t cls;
    int testAnswer;
    int expect;
  } cases[] = {
      // one holding code decides
      {0, 0, 43, 0, 0},
      {0, 0, 44, 1, 0},
      {0, 0, 44, 0, 1},
      // every code must hold
      {1, 0, 43, 1, 0},
      {1, 0, 43, 0, 1},
      {1, 0, 44, 1, 1},
      // exclude turns a match into a rejection
      {1, 1, 43, 1, 1},
      {1, 1, 44, 1, 0},
      {0, 1, 43, 0, 1},
      {0, 1, 44, 0, 0},
  };
  for (const auto& c : cases) {
    JsObjFilt f{};
    f.all = c.all;
    f.exclude = c.exclude;
    // Code 3 holds when cls is 43 and code 84 when testAnswer is 1. In the row {0, 1, 43, 0, 1}
    // code 3 alone holds, which is a match when all is clear, and exclude turns it into a
    // rejection.
    f.codes[0] = 3;
    f.codes[1] = 84;
    f.cls = c.cls;
    f.test = TestFn;
    gTestAnswer = c.testAnswer;
    EXPECT_EQ(CdFiltObj(&h, &f), c.expect) << int(c.all) << int(c.exclude) << c.cls << c.testAnswer;
  }
}

TEST_F(CdFilt, CodesThatDoNotApplyAreNotCounted) {
  JsObjHandle h = Add(43);
  JsObjFilt f{};
  f.codes[0] = 1;   // no class table: does not apply
  f.codes[1] = 81;  // does nothing
  // With no code counted there is no match or failure to combine, so neither flag changes the
  // result; exclude in particular does not turn this pass into a rejection.
  for (uint8_t all : {0, 1})
    for (uint8_t exclude : {0, 1}) {
      f.all = all;
      f.exclude = exclude;
      EXPECT_EQ(CdFiltObj(&h, &f), 0);
    }
}

TEST_F(CdFilt, TheClassTableAdmitsByClass) {
  JsClassFilt t{};
  ASSERT_EQ(CdFiltAlloc(&t), 0);
  EXPECT_EQ(t.classMax, OmClassInqMax());
  EXPECT_EQ(t.admit[43], 0);
  JsObjFilt f{};
  f.codes[0] = 1;
  // The filter keeps a pointer to the table, so the change to admit[43] below takes effect without
  // setting the filter up again.
  f.classTable = &t;
  JsObjHandle h = Add(43);
  EXPECT_EQ(CdFiltObj(&h, &f), 1);
  t.admit[43] = 1;
  EXPECT_EQ(CdFiltObj(&h, &f), 0);
  EXPECT_EQ(CdFiltFree(&t), 0);
  EXPECT_EQ(t.admit, nullptr);
}

TEST_F(CdFilt, ARejectedOrMissingObjectAndNullArgumentsAreRejected) {
  JsObjFilt f{};
  f.codes[0] = 3;
  // The handle names an index that the new document does not hold, so there is no object to test.
  JsObjHandle none{9999, nullptr, 0};
  EXPECT_EQ(CdFiltObj(&none, &f), 1);
  EXPECT_EQ(CdFiltObj(nullptr, &f), 1);
  JsObjHandle h = Add(43);
  EXPECT_EQ(CdFiltObj(&h, nullptr), 1);
}

TEST_F(CdFilt, AllocationFailureIsReportedAndFreeable) {
  const long live = JkMemTestLiveBlocks();
  JsClassFilt t{};
  // The first allocation succeeds and the second fails, which leaves admit set in a table that was
  // reported as failed. The caller must therefore call CdFiltFree after a failure too, and the
  // live block count shows that nothing remains.
  JkMemTestFailAt(2);
  EXPECT_EQ(CdFiltAlloc(&t), 1);
  EXPECT_NE(t.admit, nullptr);
  CdFiltFree(&t);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

namespace {
constexpr int kNameCls = 481;
constexpr int kNamelessCls = 482;
// The name follows the index, "Shaft" for odd and "Gear" for even, so two objects of one class can
// have different names.
int Name32(JsObjHandle* h, JsObjMsg* m) {
  return OmNameSet(reinterpret_cast<JsOmName*>(m->arg2), h->idx % 2 ? "Shaft" : "Gear");
}
}  // namespace

TEST_F(CdFilt, NameCriterionComparesTheObjectsOwnName) {
  OmMethodSet(kNameCls, 32, Name32);
  JsObjHandle odd = Add(kNameCls);
  // An even index would be named "Gear"; the next object added is expected to get the odd one.
  if (odd.idx % 2 == 0) odd = Add(kNameCls);
  JsObjHandle bare = Add(77);
  JsObjFilt f{};
  f.codes[0] = 13;
  std::strcpy(f.name, "shaft");
  EXPECT_EQ(CdFiltObj(&odd, &f), 1);
  f.nameNoCase = 255;
  EXPECT_EQ(CdFiltObj(&odd, &f), 0);
  EXPECT_EQ(CdFiltObj(&bare, &f), 1);  // a class that cannot be asked has no name
  // A nameless object answers to its index.
  OmMethodSet(kNamelessCls, 32,
              [](JsObjHandle*, JsObjMsg* m) { return OmNameSet(reinterpret_cast<JsOmName*>(m->arg2), ""); });
  JsObjHandle nameless = Add(kNamelessCls);
  // An object with index 7, for example, is matched by "#7".
  std::snprintf(f.name, sizeof(f.name), "#%d", nameless.idx);
  EXPECT_EQ(CdFiltObj(&nameless, &f), 0);
  // Handlers belong to a class number and not to this test's document, so they are taken off here.
  OmMethodSet(kNamelessCls, 32, static_cast<JfOmMethodFn>(nullptr));
  OmMethodSet(kNameCls, 32, static_cast<JfOmMethodFn>(nullptr));
}

TEST_F(CdFilt, CollectingCallbacksAppendWhatTheFilterPasses) {
  JsObjAddList list{};
  // The list grows by step entries at a time, so three accepted objects end with a capacity of
  // exactly 3. The rejected one also returns 0: being filtered out is not a failure.
  list.step = 1;
  list.filt.codes[0] = 3;
  list.filt.cls = 43;
  JsObjMsg m;
  JsObjMsgInit(&m, 11);
  m.arg1 = reinterpret_cast<uintptr_t>(&list);
  JsObjHandle faces[3] = {Add(43), Add(43), Add(43)};
  JsObjHandle other = Add(46);
  for (JsObjHandle& h : faces) EXPECT_EQ(CdObjAddToList(&h, &m), 0);
  EXPECT_EQ(CdObjAddToList(&other, &m), 0);
  ASSERT_EQ(list.count, 3);
  EXPECT_EQ(list.capacity, 3);
  EXPECT_EQ(list.array[2], faces[2].idx);
  // A list that cannot grow, or whose count lies outside its capacity, fails.
  list.step = 0;
  EXPECT_EQ(CdObjAddToList(&faces[0], &m), 1);
  list.step = 4;
  // The step now allows growth, so the failure comes from the count of 9 lying beyond the capacity
  // of 3.
  list.count = 9;
  EXPECT_EQ(CdObjAddToList(&faces[0], &m), 1);
  JkMemFree(&list.array);

  // This callback takes a record holding its own filter and list, and no growth step is set for
  // it.
  JsObjIdxByFilt byFilt{};
  byFilt.filt.codes[0] = 3;
  byFilt.filt.cls = 46;
  m.arg1 = reinterpret_cast<uintptr_t>(&byFilt);
  EXPECT_EQ(CdNObjIdxByFilt(&faces[0], &m), 0);
  EXPECT_EQ(CdNObjIdxByFilt(&other, &m), 0);
  ASSERT_EQ(byFilt.list.count, 1);
  EXPECT_EQ(byFilt.list.array[0], other.idx);
  JkMemFree(&byFilt.list.array);
}
