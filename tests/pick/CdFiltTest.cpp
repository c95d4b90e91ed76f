// Object filters.
#include <gtest/gtest.h>

#include "core/JkMem.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmObj.h"
#include "pick/CdFilt.h"
#include "OmTestAdd.h"

namespace {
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
    int rec[4] = {};
    JsOmAddHead h = TestAddHead(rec, sizeof(rec), OmClassWord(static_cast<uint16_t>(cls), 0));
    JsObjHandle out{-1, nullptr, 0};
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &h, &out), 0);
    return out;
  }
  JsObjDoc* doc = nullptr;
};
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
  JsObjHandle h15 = Add(15);
  EXPECT_EQ(CdFiltObj(&h15, &f), 1);  // class 15 is always rejected
  JsObjHandle h74 = Add(74), h75 = Add(75);
  f.cls = 1;  // would reject any other class
  EXPECT_EQ(CdFiltObj(&h74, &f), 0);
  EXPECT_EQ(CdFiltObj(&h75, &f), 0);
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
      {0, 0, 43, 0, 0}, {0, 0, 44, 1, 0}, {0, 0, 44, 0, 1},
      // every code must hold
      {1, 0, 43, 1, 0}, {1, 0, 43, 0, 1}, {1, 0, 44, 1, 1},
      // exclude turns a match into a rejection
      {1, 1, 43, 1, 1}, {1, 1, 44, 1, 0}, {0, 1, 43, 0, 1}, {0, 1, 44, 0, 0},
  };
  for (const auto& c : cases) {
    JsObjFilt f{};
    f.all = c.all;
    f.exclude = c.exclude;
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
  f.codes[0] = 1;  // no class table: does not apply
  f.codes[1] = 81;  // does nothing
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
  JsObjHandle none{9999, nullptr, 0};
  EXPECT_EQ(CdFiltObj(&none, &f), 1);
  EXPECT_EQ(CdFiltObj(nullptr, &f), 1);
  JsObjHandle h = Add(43);
  EXPECT_EQ(CdFiltObj(&h, nullptr), 1);
}

TEST_F(CdFilt, AllocationFailureIsReportedAndFreeable) {
  const long live = JkMemTestLiveBlocks();
  JsClassFilt t{};
  JkMemTestFailAt(2);
  EXPECT_EQ(CdFiltAlloc(&t), 1);
  EXPECT_NE(t.admit, nullptr);
  CdFiltFree(&t);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}
