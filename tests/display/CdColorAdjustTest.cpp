// Moving a colour away from the view background by its lightness.
#include <gtest/gtest.h>

#include <cstdint>

#include "display/CdColorAdjust.h"

namespace {

uint32_t Packed(int r, int g, int b) {
  return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16;
}

TEST(CdColorAdjust, OnlyColoursCloseToTheBackgroundMove) {
  struct Case {
    const char* what;
    uint32_t back;
    uint8_t in[3], want[3];
  };
  const Case cases[] = {
      // Light grey on white: lightness 0.98 becomes 0.69, the grey takes
      // saturation 1 at hue 0.
      {"grey on white", Packed(255, 255, 255), {250, 250, 250}, {255, 97, 97}},
      // Near black on black: lightness 0.04 becomes 1.
      {"dark on black", Packed(0, 0, 0), {10, 10, 10}, {255, 255, 255}},
      // One channel far enough keeps the colour.
      {"blue on white", Packed(255, 255, 255), {250, 250, 100}, {250, 250, 100}},
      {"teeth on light grey", Packed(200, 200, 200), {64, 180, 204}, {64, 180, 204}},
  };
  for (const Case& c : cases) {
    uint8_t r = c.in[0], g = c.in[1], b = c.in[2];
    ASSERT_EQ(CdColorAdjust(c.back, &r, &g, &b), 0) << c.what;
    EXPECT_EQ(r, c.want[0]) << c.what;
    EXPECT_EQ(g, c.want[1]) << c.what;
    EXPECT_EQ(b, c.want[2]) << c.what;
  }
  uint8_t r = 0, g = 0;
  EXPECT_EQ(CdColorAdjust(0, &r, &g, nullptr), 1);
}

}  // namespace
