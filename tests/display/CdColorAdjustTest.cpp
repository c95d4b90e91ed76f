// Moving a colour away from a reference colour alike to it, by its lightness.
#include <gtest/gtest.h>

#include <cstdint>

#include "display/CdColorAdjust.h"

namespace {

uint32_t Packed(int r, int g, int b) {
  return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16;
}

TEST(CdColorAdjust, OnlyColoursAlikeToTheReferenceMove) {
  struct Case {
    const char* what;
    uint32_t ref;
    uint8_t in[3], want[3];
    int answer;
  };
  const Case cases[] = {
      // Light grey on white: lightness 0.98 becomes 0.69; a grey stays grey.
      {"grey on white", Packed(255, 255, 255), {250, 250, 250}, {176, 176, 176}, 1},
      // Near black on black: lightness 0.04 becomes 1.
      {"dark on black", Packed(0, 0, 0), {10, 10, 10}, {255, 255, 255}, 1},
      // Dark grey on a darker grey, both below 0.5: min(1, 1.1 - 0.08).
      {"grey on grey", Packed(60, 60, 60), {40, 40, 40}, {255, 255, 255}, 1},
      // Hues 359 and 2 lie 3 apart around the circle: alike.
      {"red on red across 0", Packed(255, 0, 4), {255, 10, 0}, {230, 9, 0}, 1},
      // A dark red on a dark red: lightness 0.41 becomes 0.89.
      {"dark red", Packed(200, 0, 0), {210, 0, 0}, {255, 201, 201}, 1},
      {"the same blue", Packed(0, 0, 255), {0, 0, 255}, {0, 0, 230}, 1},
      // Hue 7 apart: not alike.
      {"orange on red", Packed(255, 0, 0), {255, 30, 0}, {255, 30, 0}, 0},
      // Saturation and lightness far apart: left.
      {"yellow on white", Packed(255, 255, 255), {250, 250, 100}, {250, 250, 100}, 0},
      {"teal on light grey", Packed(200, 200, 200), {64, 180, 204}, {64, 180, 204}, 0},
  };
  for (const Case& c : cases) {
    uint8_t r = c.in[0], g = c.in[1], b = c.in[2];
    EXPECT_EQ(CdColorAdjust(c.ref, &r, &g, &b), c.answer) << c.what;
    EXPECT_EQ(r, c.want[0]) << c.what;
    EXPECT_EQ(g, c.want[1]) << c.what;
    EXPECT_EQ(b, c.want[2]) << c.what;
  }
  uint8_t r = 0, g = 0;
  EXPECT_EQ(CdColorAdjust(0, &r, &g, nullptr), 0);
}

}  // namespace
