// An attribute item's value as the part's display asks for it: as text, as
// a yes/no byte, and nothing when the item is not shown or not stored.
#include <string>

#include "PartCreateFixture.h"
#include "DbLogged.h"
#include "part/CdPartDisp.h"
#include "part/CdPartSlots.h"

namespace {

using namespace part_test;

// Variable 358 of the item double: whether its value is read.
int gShown = 1;
int ItemVar(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (*code == -358) {
    *reinterpret_cast<int32_t*>(msg->arg2) = gShown;
    return 0;
  }
  return AtItemVar(h, msg);
}

class PartDispItemTest : public PartCreateTest {
 protected:
  void SetUp() override {
    PartCreateTest::SetUp();
    OmMethodSet(kAtItemClass, kOmMethodVar, ItemVar);
    gShown = 1;
    ASSERT_EQ(CdPartAtCreate("A", &at), 0);
  }
  int Store(int number, const char* text, double value) {
    const std::string key = "Item" + std::to_string(number);
    JsCdAtItem it = AtItemValue(key.c_str(), text, value, number);
    EXPECT_EQ(CdPartAtItemSet(&at, number, &it), 0);
    return it.idxItem;
  }
  JsObjHandle at{-1, nullptr, 0};
};

TEST_F(PartDispItemTest, TheItemsValueIsGivenAsTextOrAsYesNo) {
  Store(3, "three", 0.75);
  Store(4, "four", -0.25);
  JsObjHandle owner{-1, nullptr, 0};
  const struct {
    const char* what;
    int item, size, shown;
    const char* text;  // the buffer after the call
    int byte0;         // its first byte, when size is below 1
  } cases[] = {
      {"text", 3, 16, 1, "three", 't'}, {"cut text", 3, 3, 1, "th", 't'},     {"yes", 3, 0, 1, nullptr, 1},
      {"no", 4, 0, 1, nullptr, 0},      {"not shown", 3, 16, 0, "keep", 'k'}, {"not stored", 5, 16, 1, "keep", 'k'},
  };
  for (const auto& c : cases) {
    gShown = c.shown;
    char buf[16] = "keep";
    EXPECT_EQ(CdPartAtItemValue(&owner, at.idx, 0, c.item, buf, c.size), 0) << c.what;
    if (c.text) {
      EXPECT_EQ(std::string(buf), c.text) << c.what;
    }
    EXPECT_EQ(buf[0], static_cast<char>(c.byte0)) << c.what;
  }
}

TEST_F(PartDispItemTest, AMissingItemLayerIsPassedUpWithNothingWritten) {
  Store(3, "three", 1.0);
  JgCdPartCalls.atItemGet = nullptr;
  JsObjHandle owner{-1, nullptr, 0};
  char buf[16] = "keep";
  JkErrTestClear();
  EXPECT_EQ(CdPartAtItemValue(&owner, at.idx, 0, 3, buf, sizeof buf), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  EXPECT_EQ(std::string(buf), "keep");
}

}  // namespace
