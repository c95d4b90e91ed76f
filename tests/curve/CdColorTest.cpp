// Base colours and line types: to and from red, green and blue, and names.
#include <gtest/gtest.h>

#include <string>

#include "core/JkMsg.h"
#include "curve/CdColor.h"
#include "curve/CdXform.h"
#include "disp/DispGlobals.h"
#include "startup/DbInit.h"

namespace {

TEST(Colors, AnIndexGivesThePalettesRedGreenBlue) {
  JgColorEnv.color[7] = DiColor{1, 2, 3};
  // The outputs start at 9 so that a later zero proves a write. Index 20 lies outside the palette:
  // the answer is 1, and the three outputs are cleared instead of keeping 1, 2, 3.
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

TEST(Colors, TheNearestBaseColour) {
  DiGlobalsReset();
  // The expected entries are read from the palette, so the round trip holds for whatever values
  // entries 2 and 9 have, as long as no lower entry has the same colour.
  const DiColor red = JgColorEnv.color[2];
  const DiColor violet = JgColorEnv.color[9];
  const struct {
    int r, g, b;
    unsigned char want;
  } cases[] = {
      {255, 255, 255, 15}, {0, 0, 0, 16}, {red.r, red.g, red.b, 2}, {violet.r, violet.g, violet.b, 9},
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
  JgColorEnv.color[3] = DiColor{1, 0, 0};
  const struct {
    int r, g, b;
    // (256, 0, 0) is not black as given, so it is searched with low bytes (0, 0, 0): entry 3 at
    // (1, 0, 0) is nearest. (511, 255, 255) likewise searches for white and finds entry 1, not the
    // short cut's 15. Plain (0, 0, 0) still gives 16, although that entry is now grey.
    unsigned char want;
  } cases[] = {{0, 0, 0, 16}, {256, 0, 0, 3}, {256 + 255, 255, 255, 1}};  // 1: the palette's white
  for (const auto& c : cases) {
    unsigned char idx = 0;
    CdColorRgbToIdx(c.r, c.g, c.b, &idx);
    EXPECT_EQ(idx, c.want) << c.r << " " << c.g << " " << c.b;
  }
  DiGlobalsReset();
}

TEST(Colors, TiesKeepTheLowerIndex) {
  DiGlobalsReset();
  JgColorEnv.color[4] = DiColor{100, 100, 100};
  JgColorEnv.color[6] = DiColor{100, 100, 100};
  unsigned char idx = 0;
  // Entries 4 and 6 both differ from (101, 100, 100) by 1 in red. Replacing the best match on an
  // equal distance would give 6.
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
  // Copied into a string, so that the comparison does not depend on the returned pointer outliving
  // the next name call.
  const std::string none = CdColorToName2(19);
  EXPECT_FALSE(none.empty());
  EXPECT_EQ(none, CdLineTypeToName(17));
  EXPECT_STREQ(CdColorToName2(2), "Red");
  EXPECT_STREQ(CdLineTypeToName(16), "Line type 16");
  JkDbExit();
}

// A quarter turn about z, then a shift by (1, 2, 3).
JsMat3 QuarterTurnShifted() {
  // The braces leave ident at 0, so the matrix is applied: (x, y, z) goes to (1 - y, 2 + x, 3 +
  // z), for example (1, 0, 5) to (1, 3, 8).
  JsMat3 m{};
  m.m[0][1] = -1.0;
  m.m[1][0] = 1.0;
  m.m[2][2] = 1.0;
  m.m[0][3] = 1.0;
  m.m[1][3] = 2.0;
  m.m[2][3] = 3.0;
  return m;
}

TEST(Xform, APlacementMovesPointsAndTheIdentityLeavesThem) {
  JsMat3 m = QuarterTurnShifted();
  double p[3] = {1.0, 0.0, 5.0};
  CdXformPnt(&m, p);
  EXPECT_EQ(p[0], 1.0);
  EXPECT_EQ(p[1], 3.0);
  EXPECT_EQ(p[2], 8.0);
  double q[2] = {0.0, 2.0};
  CdXformPnt2(&m, q);
  EXPECT_EQ(q[0], -1.0);
  EXPECT_EQ(q[1], 2.0);
  // The elements still hold the turn; the flag alone makes the call skip them.
  m.ident = 1;
  double r[3] = {1.0, 0.0, 5.0};
  CdXformPnt(&m, r);
  EXPECT_EQ(r[1], 0.0);
}

TEST(Xform, ABoxBecomesTheBoxOfItsTurnedCorners) {
  JsMat3 m = QuarterTurnShifted();
  double box[6] = {0, 2, 0, 1, -1, 1};
  CdXformBox(&m, box);
  // Boxes are stored as min and max per axis. The new x is 1 - y, so y 0..1 gives 0..1; the new y
  // is 2 + x, so x 0..2 gives 2..4; z -1..1 is shifted to 2..4.
  const double turned[6] = {0, 1, 2, 4, 2, 4};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(box[i], turned[i]) << i;
  // An empty box and an identity matrix leave the box.
  double empty[6] = {1, 0, 0, 1, 0, 1};
  // Empty means that a minimum exceeds its maximum, here 1 over 0 in x. Turning the corners would
  // make an ordinary box of it.
  CdXformBox(&m, empty);
  EXPECT_EQ(empty[0], 1.0);
  EXPECT_EQ(empty[1], 0.0);
  m.ident = 1;
  double same[6] = {0, 2, 0, 1, -1, 1};
  CdXformBox(&m, same);
  EXPECT_EQ(same[1], 2.0);
  EXPECT_EQ(same[3], 1.0);
}

}  // namespace
