#pragma once
// A document of its own for the curve tests, current while a test runs,
// with test objects of given classes (a one-word record) and handlers of
// the geometry methods 21 and 29 on the classes a test names.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "OmTestAdd.h"
#include "core/JkMsg.h"
#include "disp/DispTest.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmObj.h"

namespace curve_test {

class CurveDocTest : public ::testing::Test {
 protected:
  // Opens the document and sets geom21/free29 on each class of cls.
  void Open(std::initializer_list<int> cls, JfOmMethodFn geom21, JfOmMethodFn free29) {
    DiTestReset();
    ASSERT_EQ(OmInit(), 0);
    JkErrTestClear();
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    classes.assign(cls.begin(), cls.end());
    for (int c : classes) {
      OmMethodSet(c, 21, geom21);
      OmMethodSet(c, 29, free29);
    }
  }
  void TearDown() override {
    for (int c : classes) {
      OmMethodSet(c, 21, static_cast<JfOmMethodFn>(nullptr));
      OmMethodSet(c, 29, static_cast<JfOmMethodFn>(nullptr));
    }
    JgTargObj = nullptr;
    JgOm = nullptr;
    OmDocFree(&doc);
    DiTestReset();
  }
  JsObjHandle Add(int cls) {
    int32_t word = 0;
    JsOmAddHead head = TestAddHead(&word, sizeof word, OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &idx), 0);
    return JsObjHandle{idx, nullptr, 0};
  }
  JsObjDoc* doc = nullptr;
  std::vector<int> classes;
};

}  // namespace curve_test
