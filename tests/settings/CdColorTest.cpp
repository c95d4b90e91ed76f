// Base colours and line types: to and from red, green and blue, and names.
#include <gtest/gtest.h>

#include <string>

#include "core/JkMsg.h"
#include "settings/CdColor.h"
#include "disp/DispGlobals.h"
#include "startup/DbInit.h"

namespace {

// Index 7 returns 0 and hands back the entry written just before. Index 20 returns 1 and still
// writes its outputs: r, g and b hold 1, 2 and 3 from the first call, so the zeros can only come
// from the second.
TEST(Colors, AnIndexGivesThePalettesRedGreenBlue) {
  JgColorEnv.color[7] = DiColor{1, 2, 3};
  int r = 9, g = 9, b = 9;
  EXPECT_EQ(CdColorIdxToRgb(7, &r, &g, &b), 0);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(g, 2);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(CdColorIdxToRgb(20, &r, &g, &b), 1);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 0);
  DiGlobalsReset();
}

// The red and violet cases take their input from the palette itself, so they hold whatever shades
// entries 2 and 9 have.
TEST(Colors, TheNearestBaseColour) {
  DiGlobalsReset();
  const DiColor red = JgColorEnv.color[2];
  const DiColor violet = JgColorEnv.color[9];
  const struct {
    int r, g, b;
    unsigned char want;
  } cases[] = {
      {255, 255, 255, 15},
      {0, 0, 0, 16},
      {red.r, red.g, red.b, 2},
      {violet.r, violet.g, violet.b, 9},
  };
  for (const auto& c : cases) {
    unsigned char idx = 0;
    CdColorRgbToIdx(c.r, c.g, c.b, &idx);
    EXPECT_EQ(idx, c.want) << c.r << " " << c.g << " " << c.b;
  }
}

TEST(Colors, TheShortCutsTakeTheValuesAsGivenTheSearchTheirLowBytes) {
  DiGlobalsReset();
  // With no palette entry at black, a searched (0, 0, 0) lands elsewhere.
  JgColorEnv.color[16] = DiColor{40, 40, 40};
  // The low byte of 256 is 0, so (256, 0, 0) misses the short cut for black and is searched as (0,
  // 0, 0). With entry 16 moved to 40, entry 3 at (1, 0, 0) is the nearest. 511 likewise has low
  // byte 255, and the search ends at 1 where the short cut for white would give 15.
  JgColorEnv.color[3] = DiColor{1, 0, 0};
  const struct {
    int r, g, b;
    unsigned char want;
  } cases[] = {{0, 0, 0, 16}, {256, 0, 0, 3}, {256 + 255, 255, 255, 1}};  // 1: the palette's white
  for (const auto& c : cases) {
    unsigned char idx = 0;
    CdColorRgbToIdx(c.r, c.g, c.b, &idx);
    EXPECT_EQ(idx, c.want) << c.r << " " << c.g << " " << c.b;
  }
  DiGlobalsReset();
}

// Entries 4 and 6 are both one step of red away from (101, 100, 100), and the lower index wins.
TEST(Colors, TiesKeepTheLowerIndex) {
  DiGlobalsReset();
  JgColorEnv.color[4] = DiColor{100, 100, 100};
  JgColorEnv.color[6] = DiColor{100, 100, 100};
  unsigned char idx = 0;
  CdColorRgbToIdx(101, 100, 100, &idx);
  EXPECT_EQ(idx, 4);
  DiGlobalsReset();
}

TEST(Colors, Keywords) {
  EXPECT_STREQ(CdColorToName(1), "green");
  EXPECT_STREQ(CdColorToName(18), "med-grey");
  EXPECT_STREQ(CdColorToName(253), "by layer");
  EXPECT_STREQ(CdColorToName(0), "ignore");
  EXPECT_STREQ(CdColorToName(19), "ignore");
}

TEST(Colors, MessageTextsOfColoursAndLineTypes) {
  ASSERT_EQ(JkDbInit(0, 0), 0);
  // Kept as a string, so the comparison below does not depend on the returned pointer outliving
  // the next call.
  const std::string none = CdColorToName2(19);
  EXPECT_FALSE(none.empty());
  EXPECT_EQ(none, CdLineTypeToName(17));
  EXPECT_STREQ(CdColorToName2(2), "Red");
  EXPECT_STREQ(CdLineTypeToName(16), "Line type 16");
  JkDbExit();
}

}  // namespace
