// Drafting-standard defaults of view attributes and the copy of the label
// text settings.
#include <gtest/gtest.h>

#include <cstring>

#include "view/JsV3Attr.h"

namespace {

TEST(ViewAttr, EachStandardSetsItsArrowsThreadsAndDetailDefaults) {
  const struct {
    int std;
    uint8_t a1, a2, sec, aux, thread, endType, endWidth, prefix, border;
  } cases[] = {{1, 8, 8, 1, 2, 2, 0, 1, 1, 4},
               {2, 7, 7, 4, 3, 0, 0, 2, 0, 0},
               {3, 7, 7, 2, 3, 0, 0, 2, 0, 0},
               {4, 2, 2, 4, 3, 2, 0, 2, 0, 0},
               {5, 7, 7, 2, 3, 0, 0, 2, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.std);
    JsV3Attr a{};
    for (JsWireAt& w : a.lines) w = JsWireAt{5, 9, 9, 0};
    ASSERT_EQ(CdV3SetAttrStd(c.std, &a), 0);
    EXPECT_EQ(a.arrowType1, c.a1);
    EXPECT_EQ(a.arrowType2, c.a2);
    EXPECT_EQ(a.secArrowFormat, c.sec);
    EXPECT_EQ(a.auxArrowFormat, c.aux);
    EXPECT_EQ(a.lines[6].lineType, c.thread);
    EXPECT_EQ(a.lines[15].lineType, c.endType);
    EXPECT_EQ(a.lines[15].width, c.endWidth);
    EXPECT_EQ(a.lines[12].lineType, 2);
    EXPECT_EQ(a.lines[16].lineType, 2);
    EXPECT_EQ(a.labelPrefix, c.prefix);
    EXPECT_EQ(a.lines[4].lineType, c.border);
    EXPECT_EQ(a.scaleFormat, 1);
    EXPECT_EQ(a.lines[0].lineType, 9);  // other kinds untouched
  }
}

TEST(ViewAttr, AnotherStandardChangesNothing) {
  JsV3Attr a{};
  a.arrowType1 = 42;
  JsV3Attr before = a;
  for (int s : {0, 6, -1}) {
    EXPECT_EQ(CdV3SetAttrStd(s, &a), 0);
    EXPECT_EQ(std::memcmp(&a, &before, sizeof(a)), 0) << s;
  }
  EXPECT_EQ(CdV3SetAttrStd(1, nullptr), 1);
}

TEST(ViewAttr, TheTextCopyTakesTheLabelSettingsOnly) {
  JsV3Attr src{}, dst{};
  src.textColor = 3;
  src.charHeight = 2.5f;
  std::strcpy(src.fontName, "Tarvo Simplex Roman");
  src.bold = 1;
  src.horAlign = 2;
  src.slantAngle = 0.1;
  src.lineSpacing = 1.5;
  src.arrowSize1 = 9.0;
  ASSERT_EQ(CdV3AtTextCpy(&dst, &src), 0);
  EXPECT_EQ(dst.textColor, 3);
  EXPECT_EQ(dst.charHeight, 2.5f);
  EXPECT_STREQ(dst.fontName, "Tarvo Simplex Roman");
  EXPECT_EQ(dst.bold, 1);
  EXPECT_EQ(dst.horAlign, 2);
  EXPECT_EQ(dst.slantAngle, 0.1);
  EXPECT_EQ(dst.lineSpacing, 1.5);
  EXPECT_EQ(dst.arrowSize1, 0.0);
}

TEST(ViewAttr, TheGeneralLinesAreCopiedAndTheSpecialOnesLeft) {
  JsV3Attr src{}, dst{};
  for (int t = 0; t < kV3LineKinds; ++t) {
    src.lines[t] = JsWireAt{static_cast<uint8_t>(t), 1, 2, 3};
    src.layers[t] = 100 + t;
    dst.lines[t] = JsWireAt{99, 99, 99, 99};
    dst.layers[t] = -9;
  }
  ASSERT_EQ(CdV3AtLinesCpy2(dst.lines, dst.layers, src.lines, src.layers), 0);
  for (int t = 0; t < kV3LineKinds; ++t) {
    const bool special = t == 3 || t == 4 || t == 5 || t == 7 || t == 11;
    EXPECT_EQ(dst.lines[t].color, special ? 99 : t) << t;
    EXPECT_EQ(dst.lines[t].last, special ? 99 : 3) << t;
    EXPECT_EQ(dst.layers[t], special ? -9 : 100 + t) << t;
  }
  EXPECT_EQ(CdV3AtLinesCpy2(nullptr, dst.layers, src.lines, src.layers), 1);
}

}  // namespace
