// Emptying the class registry: every registration of a class undone.
#include <gtest/gtest.h>

#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "om/OmRootClass.h"

namespace {

// The test registers these three functions and compares pointers; it sends no message that would
// run them.
int Handler(JsObjHandle*, JsObjMsg*) { return 7; }
int Revise(intptr_t, JsOmObj*) { return 0; }
int Search(JsOmObj*, const char*, void*) { return 1; }

TEST(OmClassesClear, EveryRegistrationOfEveryClassIsUndone) {
  constexpr int kCls = 402;
  ASSERT_EQ(OmMethodSet(kCls, kOmMethodDump, Handler), 0);
  ASSERT_EQ(OmMethodSet(0, kOmMethodVar, Handler), 0);
  ASSERT_EQ(OmReviseSet(kCls, Revise, 3, 16), 0);
  ASSERT_EQ(OmSearchSet(kCls, Search), 0);
  ASSERT_EQ(OmClassNameSet(kCls, "Probe"), 0);
  ASSERT_EQ(OmClassParentSet(kCls, 5), 0);
  ASSERT_EQ(OmClassRootSet(kCls, 1), 0);

  EXPECT_EQ(OmClassesClear(), 0);

  for (int cls : {0, kCls}) {
    // Starts non-null, so a null afterwards must have been written by OmMethodGet.
    JfOmMethodFn fn = Handler;
    EXPECT_EQ(OmMethodGet(cls, cls == 0 ? kOmMethodVar : kOmMethodDump, &fn), 0);
    EXPECT_EQ(fn, nullptr);
  }
  // With the registered name Probe gone, OmClassName falls back to one built from the class
  // number.
  EXPECT_STREQ(OmClassName(kCls), "Class 402");
  EXPECT_EQ(IsRootClass(kCls), 0);
}

}  // namespace
