// The wire attribute in force.
#include <gtest/gtest.h>

#include "DbLogged.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "disp/DispVisible.h"
#include "display/CdDispAttr.h"
#include "display/CdColorAdjust.h"
#include "display/CdDispNest.h"
#include "display/CdSetWireAt.h"
#include "pick/CdPickState.h"
#include "settings/CdClr.h"
#include "gl/GlRec.h"

namespace {

// Each test sets the globals that decide a line's colour, style and width, calls a setter and
// reads the result in JgActiveWireAt, while the GL recorder shows what was handed on. A colour
// code is looked up in the palette or the status table, and an override on the stack or the
// highlight in force can replace the outcome. These inputs are shared by the whole process, so
// SetUp starts from a reset, and TearDown pops the overrides until none is left and zeroes the
// highlight state.
class WireAt : public ::testing::Test {
 protected:
  void SetUp() override {
    DiTestReset();
    GlRecClear();
    JgActiveWireAt = DiWireAttr{};
  }
  void TearDown() override {
    while (CdWireAtOverrideCount() > 0) CdWireAtOverride(nullptr, 0);
    for (DiWireAttr& a : JgCdHiAt) a = DiWireAttr{};
    JgPreHiColor = 0;
    JgCdActHighLightFlag = 0;
    JgCdActHighLightLvl = 0;
    JgShadeEdgeDisp = 0;
    DiTestReset();
    GlRecClear();
  }
};

TEST_F(WireAt, ThePaletteColourOfThePlainOrTheStatusCode) {
  // The fields run colour code, style, width. Code 5 lies below 32, so it carries no status group
  // and names a palette entry directly.
  const JsWireAt plain{5, 2, 3, 0};
  ASSERT_EQ(CdSetWireAt(&plain, 0), 0);
  const DiColor c5 = JgColorEnv.color[5];
  EXPECT_EQ(JgActiveWireAt.flag, 0);
  EXPECT_EQ(JgActiveWireAt.rgb[0], c5.r);
  EXPECT_EQ(JgActiveWireAt.rgb[2], c5.b);
  EXPECT_EQ(JgActiveWireAt.style, 2);
  EXPECT_EQ(JgActiveWireAt.width, 3);
  GlRecEntry e{};
  // The last recorded entry must hold the same red, which shows the attribute was passed on to the
  // display as well as stored.
  ASSERT_EQ(GlRecGet(GlRecFindLast("entry.wireAt"), &e), 0);
  EXPECT_EQ(e.ints[1], c5.r);
}

TEST_F(WireAt, AStatusCodeShowsItsStatusColourOnlyWhileStatusColoursAreShown) {
  // Group 3 stands for status 3 (CdClrStatusLookup).
  const JsWireAt status{3 * 32 + 5, 0, 1, 0};
  // The code is 3 * 32 + 5 = 101: status 3 over base colour 5. Only entry 3 is zeroed here, so the
  // base colour in the last case comes from that flag alone.
  int hidden[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  const int shown[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  hidden[3] = 0;
  const DiColor cs = JgColorEnv.color[DecodeClrTable[3]];
  const DiColor c5 = JgColorEnv.color[5];
  const struct {
    int colours;
    const int* flags;
    DiColor want;
  } cases[] = {
      {0, shown, c5},   // status colours off: the base colour
      {1, shown, cs},   // on, the status shown: its colour
      {1, hidden, c5},  // on, the status hidden: the base colour
  };
  for (const auto& c : cases) {
    JgC2ColorCode = c.colours;
    CdC2SetStatusShowFlags(c.flags);
    ASSERT_EQ(CdSetWireAt_Xor(&status, 0), 0);
    EXPECT_EQ(JgActiveWireAt.rgb[0], c.want.r) << c.colours;
    EXPECT_EQ(JgActiveWireAt.rgb[1], c.want.g) << c.colours;
    EXPECT_EQ(JgActiveWireAt.rgb[2], c.want.b) << c.colours;
  }
  // The switch and the flags outlast the calls, so they are put back to off and all shown.
  JgC2ColorCode = 0;
  CdC2SetStatusShowFlags(shown);
}

TEST_F(WireAt, HighlightedTheHighlightColourAndOneWider) {
  JgCdActHighLightFlag = -1;  // a kind that always highlights
  // Levels 0, 1 and 2 get red, green and blue, so the colour in force tells which level was used.
  JgCdHiAt[0] = DiWireAttr{0, {200, 0, 0}, 0, 1};
  JgCdHiAt[1] = DiWireAttr{0, {0, 200, 0}, 0, 1};
  JgCdHiAt[2] = DiWireAttr{0, {0, 0, 200}, 0, 1};
  JgPreHiColor = 9;
  const struct {
    int flag, level;
    DiColor want;
  } cases[] = {
      {-1, 0, {200, 0, 0}},         {-1, 1, {0, 200, 0}}, {0, 1, {0, 200, 0}},  // highlighted by the level alone
      {-1, 5, {0, 0, 200}},                                                     // above the table: its last level
      {-1, -1, {200, 0, 0}},                                                    // below it: its first
      {50, 1, JgColorEnv.color[9]},                                             // pre-highlight: the palette colour
  };
  const JsWireAt at{5, 0, 1, 0};
  for (const auto& c : cases) {
    JgCdActHighLightFlag = c.flag;
    JgCdActHighLightLvl = c.level;
    ASSERT_EQ(CdSetWireAt(&at, 0), 0);
    EXPECT_EQ(JgActiveWireAt.rgb[0], c.want.r) << c.flag << " " << c.level;
    EXPECT_EQ(JgActiveWireAt.rgb[1], c.want.g) << c.flag << " " << c.level;
    EXPECT_EQ(JgActiveWireAt.rgb[2], c.want.b) << c.flag << " " << c.level;
    // Width 1 comes out as 2, but the line of width 3 below keeps its 3 instead of growing to 4.
    EXPECT_EQ(JgActiveWireAt.width, 2);
  }
  JgCdActHighLightFlag = -1;
  JgCdActHighLightLvl = 0;
  const JsWireAt wide{5, 0, 3, 0};
  ASSERT_EQ(CdSetWireAt(&wide, 0), 0);
  EXPECT_EQ(JgActiveWireAt.width, 3);
  // Inside a highlight nesting its kept value decides.
  CdDispNestSet(1, 0);
  // The flag of -1 is still set, yet with 0 kept by the nesting the line comes out plain, in
  // palette colour 5 at width 1.
  ASSERT_EQ(CdSetWireAt(&at, 0), 0);
  EXPECT_EQ(JgActiveWireAt.rgb[0], JgColorEnv.color[5].r);
  EXPECT_EQ(JgActiveWireAt.width, 1);
  // The nesting has to end here, or the thick-highlight checks below would find the line drawn
  // plain.
  CdDispNestSet(0, 0);
  // The thick-highlight mode starts from width 1 unless the width is kept.
  YeDispPubVars::get(nullptr)->thickHilite = 1;
  ASSERT_EQ(CdSetWireAt(&wide, 0), 0);
  // The object's 3 is dropped for a start of 1, and one wider makes 2; keepWidth then brings the 3
  // back.
  EXPECT_EQ(JgActiveWireAt.width, 2);
  YeDispPubVars::get(nullptr)->keepWidth = 1;
  ASSERT_EQ(CdSetWireAt(&wide, 0), 0);
  EXPECT_EQ(JgActiveWireAt.width, 3);
}

TEST_F(WireAt, AHighlightLikeTheObjectsColourIsMovedAGreyStaysGrey) {
  JgCdActHighLightFlag = -1;  // a kind that always highlights
  JgCdActHighLightLvl = 0;
  const struct {
    DiColor own;
  } cases[] = {
      {{200, 0, 0}},      // red on red: lightness 0.39 -> 0.9, saturation full
      {{128, 128, 128}},  // grey on grey: lightness 0.5 -> 0.45, still grey
  };
  for (const auto& c : cases) {
    JgColorEnv.color[5] = c.own;
    JgCdHiAt[0] = DiWireAttr{0, {c.own.r, c.own.g, c.own.b}, 0, 1};
    const JsWireAt at{5, 0, 1, 0};
    ASSERT_EQ(CdSetWireAt(&at, 0), 0);
    uint8_t r = c.own.r, g = c.own.g, b = c.own.b;
    // The expected bytes come from the same adjustment, given the colour packed with red in the
    // low byte, then green, then blue: the grey packs to 0x808080.
    ASSERT_EQ(CdColorAdjust(uint32_t(c.own.r) | uint32_t(c.own.g) << 8 | uint32_t(c.own.b) << 16, &r, &g, &b), 1);
    EXPECT_EQ(JgActiveWireAt.rgb[0], r);
    EXPECT_EQ(JgActiveWireAt.rgb[1], g);
    EXPECT_EQ(JgActiveWireAt.rgb[2], b);
    EXPECT_EQ(JgActiveWireAt.rgb[0] == JgActiveWireAt.rgb[1], c.own.r == c.own.g) << "a grey stays grey";
    // The comparisons above would also hold if the adjustment left the bytes alone, so the move
    // itself is checked.
    EXPECT_NE(JgActiveWireAt.rgb[0], c.own.r);
  }
}

TEST_F(WireAt, OverridesApplyByTheirKind) {
  const JsWireAt own{5, 2, 2, 0};
  const struct {
    int kind;
    // The object has 5, 2, 2 and the override 7, 3, 4, so each value shows whose field was taken.
    // Kind 0 takes all three, kind 1 the colour alone, kinds 2 and 3 the width alone.
    uint8_t color, style, width;
  } cases[] = {{0, 7, 3, 4}, {1, 7, 2, 2}, {2, 5, 2, 4}, {3, 5, 2, 4}};
  for (const auto& c : cases) {
    const JsWireAt over{7, 3, 4, 0};
    ASSERT_EQ(CdWireAtOverride(&over, c.kind), 0);
    EXPECT_EQ(JgCdHiAt[0].flag, 1);
    ASSERT_EQ(CdSetWireAt(&own, 0), 0);
    EXPECT_EQ(JgActiveWireAt.rgb[0], JgColorEnv.color[c.color].r) << c.kind;
    EXPECT_EQ(JgActiveWireAt.style, c.style) << c.kind;
    EXPECT_EQ(JgActiveWireAt.width, c.width) << c.kind;
    ASSERT_EQ(CdWireAtOverride(nullptr, c.kind), 0);
    EXPECT_EQ(JgCdHiAt[0].flag, 0);
  }
  // Four kinds with one push and one pop each make 4 * 2 = 8 calls to the display.
  EXPECT_EQ(GlRecCountOf("diOrWireAt"), 8);
  // An empty stack: the pop only tells the display.
  ASSERT_EQ(CdWireAtOverride(nullptr, 0), 0);
  EXPECT_EQ(CdWireAtOverrideCount(), 0);
  // A code 0 draws only under an override.
  const JsWireAt none{0, 1, 1, 0};
  const JsWireAt over{7, 3, 4, 0};
  ASSERT_EQ(CdWireAtOverride(&over, 1), 0);
  ASSERT_EQ(CdSetWireAt(&none, 0), 0);
  EXPECT_EQ(JgActiveWireAt.rgb[0], JgColorEnv.color[7].r);
  ASSERT_EQ(CdWireAtOverride(nullptr, 1), 0);
}

TEST_F(WireAt, TheRgbFormKeepsItsBytesAndTakesTheOverridesStyle) {
  // Three colour bytes, then the style and the width.
  const unsigned char rgb[5] = {10, 20, 30, 2, 1};
  EXPECT_EQ(CdSetWireAt_RGB(rgb), 0);
  EXPECT_EQ(JgActiveWireAt.rgb[1], 20);
  EXPECT_EQ(JgActiveWireAt.style, 2);
  EXPECT_EQ(JgActiveWireAt.width, 1);
  const JsWireAt over{4, 3, 5, 0};
  ASSERT_EQ(CdWireAtOverride(&over, 0), 0);
  EXPECT_EQ(CdSetWireAt_RGB(rgb), 0);
  EXPECT_EQ(JgActiveWireAt.rgb[0], JgColorEnv.color[4].r) << "the override's colour code";
  EXPECT_EQ(JgActiveWireAt.style, 3);
  EXPECT_EQ(JgActiveWireAt.width, 5);
  ASSERT_EQ(CdWireAtOverride(nullptr, 0), 0);
  EXPECT_EQ(rgb[3], 2) << "the caller's bytes are not written";
  JgCdActHighLightFlag = -1;  // a kind that always highlights
  // The return value tells whether the highlight was applied: 1 here, 0 for the calls before it.
  // The width of 1 becomes 3.
  EXPECT_EQ(CdSetWireAt_RGB(rgb), 1);
  EXPECT_EQ(JgActiveWireAt.width, 3);
  EXPECT_EQ(CdSetWireAt_RGB(nullptr), 0);
}

TEST_F(WireAt, ShadedEdgesTakeTheirColourAndWidth) {
  YeDispPubVars* v = YeDispPubVars::get(nullptr);
  // The colour expected below is 6, the low byte of 0x0106.
  JgShEdgColor = 0x0106;
  JgEdgeThickness = 4;
  const struct {
    // Each of three conditions is enough alone: shaded edges, an enabled section with edge mode 1
    // or 3, or the edge switch. A section with mode 2 does not count, and the attribute then keeps
    // colour 9 and width 1.
    int shade, section, edgeMode, edgeSwitch, set;
  } cases[] = {{1, 0, 0, 0, 1}, {0, 1, 1, 0, 1}, {0, 1, 3, 0, 1}, {0, 1, 2, 0, 0}, {0, 0, 0, 1, 1}, {0, 0, 0, 0, 0}};
  for (const auto& c : cases) {
    JgShadeEdgeDisp = c.shade;
    v->dynSection.enabled = c.section;
    v->dynSection.edgeMode = c.edgeMode;
    v->edgeSwitch = static_cast<uint8_t>(c.edgeSwitch);
    // Made anew for each case, because CdShadeEdgeAt writes into the attribute it is given.
    JsWireAt at{9, 1, 1, 0};
    EXPECT_EQ(CdShadeEdgeAt(&at), c.set);
    EXPECT_EQ(at.color, c.set ? 6 : 9);
    EXPECT_EQ(at.width, c.set ? 4 : 1);
  }
  JgShEdgColor = 0;
  // The last case left no condition holding, so the switch is turned on to reach the colour step
  // with JgShEdgColor at 0.
  v->edgeSwitch = 1;
  JsWireAt at{9, 1, 1, 0};
  EXPECT_EQ(CdShadeEdgeAt(&at), 1);
  EXPECT_EQ(at.color, 9) << "colour 0 keeps the object's";
  EXPECT_EQ(CdShadeEdgeAt(nullptr), 0);
}

TEST_F(WireAt, LinesBehindTheOriginAreHandedDashed) {
  const struct {
    int count;
    // Points are x, y, z, and z decides: -5 with -2 is handed on, while -5 with 2 is not, so one
    // point in front is enough to stop it.
    double pts[6];
    int handed;
  } cases[] = {
      {1, {0, 0, -5, 0, 0, 0}, 1},  // behind
      {2, {0, 0, -5, 1, 1, -2}, 1},
      {2, {0, 0, -5, 1, 1, 2}, 0},  // one in front
      {1, {0, 0, 0, 0, 0, 0}, 0},   // at the origin's depth
  };
  for (const auto& c : cases) {
    JgActiveWireAt = DiWireAttr{0, {1, 2, 3}, 0, 2};
    // Cleared for each case, so the number of recorded attributes can be compared with the 0 or 1
    // returned.
    GlRecClear();
    EXPECT_EQ(CdDispPntsBehindNotify(c.count, c.pts), c.handed) << c.pts[2] << " " << c.pts[5];
    EXPECT_EQ(GlRecCountOf("entry.wireAt"), c.handed);
    EXPECT_EQ(JgActiveWireAt.style, 0) << "the attribute in force is kept";
  }
  const double pts[6] = {0, 0, -5, 0, 0, -5};
  JgActiveWireAt.style = 1;
  EXPECT_EQ(CdDispPntsBehindNotify(1, pts), 0) << "already dashed";
  // The array holds two points, so a count of 3 has to be turned down before a third is read.
  EXPECT_EQ(CdDispPntsBehindNotify(3, pts), 0);
  EXPECT_EQ(CdDispPntsBehindNotify(1, nullptr), 0);
}

TEST_F(WireAt, NoColourOrTheForcedWireframePassChangesNothing) {
  const JsWireAt none{0, 4, 4, 0};
  ASSERT_EQ(CdSetWireAt(&none, 0), 0);
  // SetUp zeroed the attribute, so a width still at 0 instead of 4 shows that nothing was written.
  EXPECT_EQ(JgActiveWireAt.width, 0);
  YeDispPubVars::get(nullptr)->drawKind = 5;
  const JsWireAt at{5, 4, 4, 0};
  ASSERT_EQ(CdSetWireAt(&at, 0), 0);
  EXPECT_EQ(JgActiveWireAt.width, 0);
  EXPECT_EQ(GlRecCountOf("entry.wireAt"), 0);
  // The log is emptied first, so the one null-argument error counted below belongs to the null
  // call alone.
  JkErrTestClear();
  EXPECT_EQ(CdSetWireAt(nullptr, 0), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
}

}  // namespace
