// The command name of a feature's texture map: written from the input
// data's record, left untouched without one, the lookup's failure passed.
#include <gtest/gtest.h>

#include <cstdint>

#include "ClassObjFixture.h"
#include "drawtable/CdTMap.h"
#include "input/InData.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"

namespace {

constexpr int kFtrCls = 48;

// A stand-in feature: its input data and a status its lookup fails with.
struct Ftr {
  int32_t data;
  int32_t fail;
};

int FtrData(JsObjHandle* h, JsObjMsg* msg) {
  const auto* f = static_cast<const Ftr*>(h->obj->record);
  if (f->fail) return f->fail;
  if (auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2)) *out = JsObjHandle{f->data, nullptr, 0};
  return 0;
}

class CdTMap : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    OmMethodSet(kFtrCls, kOmMethodData, FtrData);
  }
  void TearDown() override {
    OmMethodSet(kFtrCls, kOmMethodData, static_cast<JfOmMethodFn>(nullptr));
    ClassObjTest::TearDown();
  }
  int Feature(int data, int fail = 0) {
    const Ftr f{data, fail};
    return AddRaw(kFtrCls, &f, sizeof f);
  }
};

TEST_F(CdTMap, TheCommandOfTheFeaturesInputData) {
  int data = -1;
  ASSERT_EQ(InDataCreate("CdThrdAdd", 1, 4, &data), 0);
  struct Case {
    const char* what;
    int index;
    int status;
    const char* name;
  };
  const Case cases[] = {
      {"input data", Feature(data), 0, "CdThrdAdd"},
      {"no input data", Feature(-1), 0, "kept"},
      {"lookup fails", Feature(data, 4), 4, "kept"},
  };
  for (const Case& c : cases) {
    char name[kCdTMapNameSize] = "kept";
    EXPECT_EQ(CdTMapGetNameFromFtr(c.index, name), c.status) << c.what;
    EXPECT_STREQ(name, c.name) << c.what;
  }
  JkErrTestClear();
  EXPECT_EQ(CdTMapGetNameFromFtr(Feature(data), nullptr), 1);
  EXPECT_EQ(JkErrTestCount(), 1);
}

}  // namespace
