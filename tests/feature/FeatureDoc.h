#pragma once
// A document of its own for the tests of the folder's stored classes: the
// object manager started, a document whose active bin is the test's, the
// feature classes registered, plain objects of no class of their own, and
// the count of live objects.
#include <gtest/gtest.h>

#include "FtrClassScope.h"
#include "OmTestAdd.h"
#include "core/JkMsg.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

class FeatureDoc : public ::testing::Test {
 protected:
  static constexpr int kPlainCls = 509;  // an object of no class of its own
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    bin = doc->activeBin;
    OmReviseSet(kPlainCls, nullptr, 0, static_cast<int>(sizeof(int32_t)));
    JkErrTestClear();
  }
  void TearDown() override {
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  // An object of class cls holding one word.
  int Add(int cls, int32_t word) {
    JsOmAddHead h = TestAddHead(&word, sizeof(word), OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
    return idx;
  }
  int Plain() { return Add(kPlainCls, 0); }
  // The live objects among the first hundred indices.
  int Live() {
    int n = 0;
    for (int i = 1; i <= 100; ++i) n += OmBinObjClassIdx(bin, i) != kOmNoClass;
    return n;
  }
  FtrClassScope classes;
  JsObjDoc* doc = nullptr;
  JsObjBin* bin = nullptr;
};
