// An attribute item's value as the part's display asks for it: as text, as
// a yes/no byte, and nothing when the item is not shown or not stored.
#include <string>

#include "PartCreateFixture.h"
#include "assembly/CdAtItem.h"
#include "part/CdPartDisp.h"

namespace {

using namespace part_test;

class PartDispItemTest : public PartCreateTest {
 protected:
  void SetUp() override {
    PartCreateTest::SetUp();
    ASSERT_EQ(CdPartAtCreate("A", &at), 0);
  }
  // A stored item of the kind; the display reads it while it is shown (its
  // variable 358, the configured flag).
  int Store(int number, const char* text, double value, uint8_t kind) {
    const std::string key = "Item" + std::to_string(number);
    JsCdAtItem it = AtItemValue(key.c_str(), text, value, number);
    CdAtItemDataBytes(&it)[0] = kind;
    EXPECT_EQ(CdPartAtItemSet(&at, number, &it), 0);
    Show(it.idxItem, true);
    return it.idxItem;
  }
  void Show(int item, bool shown) {
    auto* r = static_cast<JsCdAtItemRec*>(Head(item)->record);
    r->flags = shown ? kCdAtItemConfigured : 0;
  }
  JsObjHandle at{-1, nullptr, 0};
};

TEST_F(PartDispItemTest, TheItemsValueIsGivenAsTextOrAsYesNo) {
  const int text = Store(3, "three", 0.0, kCdAtItemText);
  Store(4, "", 0.75, kCdAtItemNumber);
  Store(6, "", -0.25, kCdAtItemNumber);
  JsObjHandle owner{-1, nullptr, 0};
  const struct {
    const char* what;
    int item, size, shown;
    const char* text;  // the buffer after the call
    int byte0;         // its first byte, when size is below 1
  } cases[] = {
      {"text", 3, 16, 1, "three", 't'}, {"cut text", 3, 3, 1, "th", 't'},     {"yes", 4, 0, 1, nullptr, 1},
      {"no", 6, 0, 1, nullptr, 0},      {"not shown", 3, 16, 0, "keep", 'k'}, {"not stored", 5, 16, 1, "keep", 'k'},
  };
  for (const auto& c : cases) {
    Show(text, c.shown != 0);
    char buf[16] = "keep";
    EXPECT_EQ(CdPartAtItemValue(&owner, at.idx, 0, c.item, buf, c.size), 0) << c.what;
    if (c.text) {
      EXPECT_EQ(std::string(buf), c.text) << c.what;
    }
    EXPECT_EQ(buf[0], static_cast<char>(c.byte0)) << c.what;
  }
}

}  // namespace
