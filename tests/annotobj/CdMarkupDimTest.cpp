// A markup whose target is a dimension: its text attributes become the
// dimension's line and text colours, line widths, font and character height.
#include <cstring>

#include "DimFixture.h"
#include "annotobj/CdDimAt.h"
#include "annotobj/CdMarkup.h"

namespace {

class MarkupDimTest : public DimObjTest {
 protected:
  void SetUp() override {
    DimObjTest::SetUp();
    CdMarkupClassSetup();
  }
};

TEST_F(MarkupDimTest, SetAtPushesIntoTheDimensionsAttributes) {
  const int dim = AddDim(NewDim(1));
  JsObjHandle m{};
  ASSERT_EQ(CdMarkupCreate(nullptr, &m), 0);
  static_cast<JsCdMarkup*>(Head(m.idx)->record)->target = dim;
  JsCdTextAt at = JgCdTextAt;
  std::strcpy(at.fontName, "Mono");
  at.color = 6;
  at.size = 2;
  at.charHeight = 3.5f;
  ASSERT_EQ(CdMarkupSetAt(&m, &at), 0);
  JsObjHandle d{dim, nullptr, 0};
  JsDimAttr got{};
  ASSERT_EQ(CdDimGetAt(&d, &got), 0);
  EXPECT_EQ(got.extLnColor, 6);
  EXPECT_EQ(got.dimLnColor, 6);
  EXPECT_EQ(got.txtColor, 6);
  EXPECT_EQ(got.extLnSize, 2);
  EXPECT_EQ(got.dimLnSize, 2);
  EXPECT_STREQ(got.fontName, "Mono");
  EXPECT_EQ(got.charHgt, 3.5);
  int cls = 0;
  ASSERT_EQ(CdMarkupType(&m, &cls), 0);
  EXPECT_EQ(cls, kCdClsDim);
}

}  // namespace
