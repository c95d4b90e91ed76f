// The default attribute records of new objects.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/JkConfig.h"
#include "core/JkFnDef.h"
#include "disp/DispGlobals.h"
#include "display/CdDispAttr.h"
#include "font/FontTT.h"
#include "om/OmName.h"
#include "pick/CdLayer.h"
#include "startup/DbCfgInit.h"
#include "startup/DbGblAttr.h"
#include "startup/DbInit.h"
#include "startup/DbInitTest.h"
#include "style/CdStyMgr.h"

namespace {

class GblAttr : public ::testing::Test {
 protected:
  void SetUp() override {
    JkDbTestReset();
    JkConfigTestClear();
    ASSERT_EQ(JkDbInit(0, 0), 0);
    // Assigned after JkDbInit, so these values stand whatever start-up put in the globals.
    JgWireColor = 3;
    JgLineColor = 4;
    JgPointColor = 5;
    JgTextColor = 6;
    JgWireThickness = 2;
    JgLineThickness = 3;
  }
  void TearDown() override {
    JkDbExit();
    JkConfigTestClear();
    fnGlyphRangesRelease();
  }
};

// A part (89) takes the wire colour and thickness, class 70 the line ones, and 90 and 91 answer
// 253, 254, 255 whatever the globals hold.
TEST_F(GblAttr, LineAttributesByClass) {
  const struct {
    int cls;
    JsWireAt want;
  } cases[] = {
      {89, {3, 0, 2, 0}}, {70, {4, 0, 3, 0}}, {90, {253, 254, 255, 0}}, {91, {253, 254, 255, 0}}, {58, {9, 9, 9, 9}}};
  for (const auto& c : cases) {
    // Prefilled with 9 to show what the call writes: class 58 still returns 0 but must leave the
    // four nines alone, while the other classes must bring the last field to 0.
    JsWireAt w{9, 9, 9, 9};
    ASSERT_EQ(JkCdGblLnAt(c.cls, &w), 0);
    EXPECT_EQ(std::memcmp(&w, &c.want, sizeof(w)), 0) << c.cls;
  }
  EXPECT_EQ(JkCdGblLnAt(89, nullptr), 1);
}

TEST_F(GblAttr, PointAttributes) {
  JsWireAt w{};
  ASSERT_EQ(JkCdGblPntAt(89, &w), 0);
  EXPECT_EQ(w.color, 5);
  EXPECT_EQ(w.lineType, 3);
  // The width is 1, which matches neither thickness from SetUp (2 and 3); of those globals just
  // the point colour shows up here.
  EXPECT_EQ(w.width, 1);
  ASSERT_EQ(JkCdGblPntAt(90, &w), 0);
  EXPECT_EQ(w.color, 253);
}

TEST_F(GblAttr, TextAttributesOfASheetTakeTheSheetsColourAndSize) {
  JsCdTextAt t{};
  ASSERT_EQ(JkCdGblTxAt(90, &t), 0);
  EXPECT_EQ(t.color, 253);
  EXPECT_EQ(t.size, 255);
  EXPECT_EQ(t.charHeight, 3.175f);
  // The same record is reused, so the part's values have to replace the sheet's 253 and 255; the
  // character height is the same for both.
  ASSERT_EQ(JkCdGblTxAt(89, &t), 0);
  EXPECT_EQ(t.color, 6);
  EXPECT_EQ(t.size, 1);
  EXPECT_EQ(t.charHeight, 3.175f);
  EXPECT_EQ(t.hAlignType, 1);
  EXPECT_EQ(t.vAlignType, 1);
  EXPECT_EQ(t.fontType, 1);
  EXPECT_EQ(t.wordWrap, 1);
  EXPECT_EQ(t.charAspect, 1.0f);
  EXPECT_EQ(t.charSpace, 0.5f);
  EXPECT_EQ(t.txtExpansion, 1.0f);
  EXPECT_STREQ(t.fontName, JgFnDefName);
  EXPECT_STREQ(t.fontName2, JgFnDefName);
}

TEST_F(GblAttr, HatchAndTableAttributes) {
  JsHatAtInfo h{};
  // A planted id that the call must reset to 0. The table record below marks its style with -1
  // instead.
  h.styleId = 7;
  ASSERT_EQ(JkCdGblHtAt(91, &h), 0);
  EXPECT_EQ(h.styleId, 0);
  EXPECT_EQ(h.spacing, 3.175);
  EXPECT_EQ(h.wire.color, 253);
  EXPECT_EQ(h.wire.width, 255);
  JsCdTblAt t{};
  ASSERT_EQ(JkCdGblTblAt(89, &t), 0);
  EXPECT_EQ(t.caption, 3);
  EXPECT_EQ(t.precision, 2);
  EXPECT_EQ(t.styleId, -1);
  EXPECT_EQ(t.layer, -1);
  EXPECT_EQ(t.scale, 0.0);
  EXPECT_EQ(t.hMargin, 2.0);
  EXPECT_EQ(t.vGrid.color, 4);
  EXPECT_EQ(t.line4.width, 1);
  EXPECT_EQ(t.text.hAlign, 2);
  EXPECT_EQ(t.text.vAlign, 3);
  EXPECT_EQ(t.text.placement, 4);
  EXPECT_EQ(t.text.charHeight, 3.06f);
  // Table text follows the line colour (4), not the text colour (6) that plain text of a part
  // takes.
  EXPECT_EQ(t.text.color, 4);
  ASSERT_EQ(JkCdGblTblAt(90, &t), 0);
  EXPECT_EQ(t.border.color, 253);
  EXPECT_EQ(t.text.color, 253);
}

TEST_F(GblAttr, SymbolTerminatorByDraftingStandard) {
  // Standard 0 has no terminator of its own, so the 42 planted below must survive the call.
  const struct { int std, code; } cases[] = {{1, 8}, {2, 7}, {3, 7}, {4, 2}, {5, 7}, {0, 42}};
  for (const auto& c : cases) {
    JgCdDwgStd = c.std;
    JsCdSym s{};
    s.u.surF.trmType = 42;
    JgCdWireAt = JsWireAt{11, 1, 2, 0};
    ASSERT_EQ(JkCdGblSymAt(&s), 0);
    EXPECT_EQ(s.u.surF.trmType, c.code) << c.std;
    EXPECT_EQ(s.u.surF.extSize, 3.063);
    EXPECT_EQ(s.u.surF.charSpace, 0.5);
    EXPECT_EQ(s.u.surF.textColor, 6);
    EXPECT_EQ(s.u.surF.line.color, 11);
  }
}

// Here the standard arrives by way of the configuration: JkDbCfgInit has to run again after each
// change before the symbol defaults follow it. "jis" gives 2, the code of standard 4 in the test
// above; "iso" gives 7.
TEST_F(GblAttr, SymbolTerminatorFollowsTheConfiguredStandard) {
  JkConfigTestSet("Jk.DwgStd", "jis");
  ASSERT_EQ(JkDbCfgInit(), 0);
  JsCdSym s{};
  JkCdGblSymAt(&s);
  EXPECT_EQ(s.u.surF.trmType, 2);
  JkConfigTestSet("Jk.DwgStd", "iso");
  ASSERT_EQ(JkDbCfgInit(), 0);
  JkCdGblSymAt(&s);
  EXPECT_EQ(s.u.surF.trmType, 7);
}

TEST_F(GblAttr, ViewAttributesTakeTheLineTableTheTextAttributesAndTheStandard) {
  JgTangentColor = 7;
  JgAuxColor = 8;
  JgThreadColor = 9;
  JgCdLayer = 5;
  JgCdDwgStd = 2;
  JkCdGblTxAt(89, &JgCdTextAt);
  // Set after the fill above, which could otherwise overwrite it. 0.25 is exact in float, so the
  // equality check on the view's slantAngle holds.
  JgCdTextAt.slantAngle = 0.25f;
  JsV3Attr a{};
  ASSERT_EQ(JkCdGblV3At(&a), 0);
  EXPECT_EQ(a.line.color, 4);
  EXPECT_EQ(a.textColor, 6);
  EXPECT_EQ(a.dispMode, 1);
  EXPECT_EQ(a.showThreads, 1);
  EXPECT_EQ(a.showBendLines, 0);
  EXPECT_EQ(a.scaleFormat, 1);
  EXPECT_EQ(a.scaleNum, 1);
  EXPECT_EQ(a.scale, 1.0);
  EXPECT_EQ(a.charHeight, 6.0f);
  // Each row is colour, line type, width. The colours lead back to the globals: 3 wire, 4 line, 7
  // tangent, 8 auxiliary, 9 thread. Widths do not follow JgLineThickness: the first row expects 2
  // although that is 3.
  const int want[kV3LineKinds][3] = {{4, 0, 2}, {4, 2, 1}, {7, 4, 1}, {8, 4, 2}, {8, 0, 1}, {9, 3, 1},
                                     {9, 0, 1}, {8, 4, 2}, {3, 0, 2}, {7, 2, 1}, {3, 2, 2}, {9, 3, 1},
                                     {4, 2, 1}, {9, 3, 1}, {9, 3, 1}, {9, 0, 2}, {4, 2, 1}, {4, 0, 1}};
  for (int i = 0; i < kV3LineKinds; ++i) {
    EXPECT_EQ(a.lines[i].color, want[i][0]) << i;
    EXPECT_EQ(a.lines[i].lineType, want[i][1]) << i;
    EXPECT_EQ(a.lines[i].width, want[i][2]) << i;
    EXPECT_EQ(a.layers[i], 5) << i;
  }
  EXPECT_EQ(a.hiddenLines, 1);
  EXPECT_EQ(a.arrowType1, 7);  // ISO
  EXPECT_EQ(a.secArrowFormat, 4);
  EXPECT_EQ(a.labelPrefix, 0);
  EXPECT_STREQ(a.fontName, JgCdTextAt.fontName);
  EXPECT_EQ(a.horAlign, 2);
  EXPECT_EQ(a.slantAngle, 0.25);
  EXPECT_EQ(a.charSpacing, 0.5);
  EXPECT_EQ(a.arrowLen2, 4.0);
  EXPECT_EQ(a.styleId, -1);
  // The view's own layer stays -1 although its line kinds took layer 5 from JgCdLayer.
  EXPECT_EQ(a.layer, -1);
  JgCdLayer = 0;
}

TEST_F(GblAttr, DimensionAttributesOfTheThreeKinds) {
  // No TrueType face installed.
  YgTTFontRanges.clear();
  // Marks the emptied list as already enumerated, so the fonts of the machine running the test
  // cannot change the result.
  YgTTFontRanges.enumerated = true;
  // Reaches kind 0 alone: kind 1 answers 8 and kind 2 answers 16 for the text colour.
  JgCdAnnoDimClr = 12;
  JsDimAttr d{};
  ASSERT_EQ(JkCdGblDmAt(0, &d), 0);
  EXPECT_EQ(d.txtColor, 12);
  EXPECT_EQ(d.dwgStd, 2);  // the shipped style library's default standard, ISO
  EXPECT_EQ(d.charAspect, 1.0);
  ASSERT_EQ(JkCdGblDmAt(1, &d), 0);
  EXPECT_EQ(d.extLnColor, 8);
  EXPECT_EQ(d.dimLnColor, 8);
  EXPECT_EQ(d.txtColor, 8);
  EXPECT_EQ(d.dtmPntColor, 8);
  EXPECT_EQ(d.charAspect, 0.67);
  EXPECT_EQ(d.charSpace, 0.3);
  ASSERT_EQ(JkCdGblDmAt(2, &d), 0);
  EXPECT_EQ(d.txtColor, 16);
  EXPECT_EQ(d.tolFrame, 1);
  EXPECT_EQ(d.charHgt, 14.0);
  EXPECT_STREQ(d.fontName, JgFnDefName);  // no TrueType face installed: the font stays
}

TEST_F(GblAttr, TheToolsFontIsArialUnicodeOrTheFirstTrueTypeFace) {
  // The installed faces are these alone.
  YgTTFontRanges.clear();
  YgTTFontRanges.enumerated = true;
  // Courier goes in first, yet Bitstream is the answer: "first" means the order of the container's
  // keys, not of insertion. The null values suffice because the answer is the key itself.
  YgTTFontRanges["Courier"] = nullptr;
  YgTTFontRanges["Bitstream"] = nullptr;
  JsDimAttr d{};
  ASSERT_EQ(JkCdGblDmAt(2, &d), 0);
  EXPECT_STREQ(d.fontName, "Bitstream");
  YgTTFontRanges["@Arial Unicode MS"] = nullptr;
  YgTTFontRanges["Arial"] = nullptr;
  ASSERT_EQ(JkCdGblDmAt(2, &d), 0);
  EXPECT_STREQ(d.fontName, "@Arial Unicode MS");
}

TEST_F(GblAttr, TheDimensionStandardComesFromTheConfiguredNameOrTheStyleManager) {
  // No JkDbCfgInit follows, unlike in the symbol test: the dimension call picks up the configured
  // name by itself.
  JkConfigTestSet("Jk.DwgStd", "din");
  JsDimAttr d{};
  JkCdGblDmAt(0, &d);
  EXPECT_EQ(d.dwgStd, 3);
  // A user standard of the style manager gives its base standard.
  YsDftStd& s = YgDefStdSty.std[6];
  s.ID = 7;
  // The answer must be this base, 4, and not the standard's own ID, 7. The configured "works" also
  // has to match "Works" regardless of case.
  s.Base = 4;
  std::strcpy(s.Standard_Name, "Works");
  JkConfigTestSet("Jk.DwgStd", "works");
  JkCdGblDmAt(0, &d);
  EXPECT_EQ(d.dwgStd, 4);
  JkConfigTestSet("Jk.DwgStd", "nowhere");
  JkCdGblDmAt(0, &d);
  // An unknown name falls back to 1 rather than keeping the 4 that the previous call left in the
  // record.
  EXPECT_EQ(d.dwgStd, 1);
  // YgDefStdSty is global, so the planted slot is emptied to keep "Works" out of later tests.
  YgDefStdSty.std[6] = YsDftStd{};
}

TEST_F(GblAttr, MaterialAndRenderingAttributes) {
  JsMtAt m{};
  ASSERT_EQ(JkCdGblMtAt(&m), 0);
  EXPECT_STREQ(OmNameGet(&m.name), "Aluminum");
  EXPECT_EQ(m.density, 2643.0);
  JsCdCgAt c{};
  // Planted so that the check below proves the call clears the text.
  c.text[0] = 'x';
  ASSERT_EQ(JkCdGblCgAt(&c), 0);
  EXPECT_EQ(c.text[0], 0);
  EXPECT_EQ(c.word608, 400);
  EXPECT_EQ(c.word612, 500);
  const uint8_t b648[4] = {1, 0, 0, 2}, b652[4] = {1, 8, 1, 2}, rgb[3] = {207, 198, 227};
  EXPECT_EQ(std::memcmp(c.bytes648, b648, 4), 0);
  EXPECT_EQ(std::memcmp(c.bytes652, b652, 4), 0);
  EXPECT_EQ(std::memcmp(c.rgb, rgb, 3), 0);
  EXPECT_EQ(c.word674, 256);
}

TEST_F(GblAttr, SurfaceAttributeKeepsItsNameAndTakesThePaletteAndThePartColours) {
  JsSurfAt s{};
  // The name belongs to the caller: the call fills the colours around it but must not touch it.
  std::strcpy(s.name, "mine");
  ASSERT_EQ(JkCdGblSfAt(&s), 0);
  EXPECT_STREQ(s.name, "mine");
  EXPECT_EQ(s.prop[2], 64);
  EXPECT_EQ(s.back[0], JgColorEnv.color[2].r);
  EXPECT_EQ(s.third[1], JgColorEnv.color[15].g);
  // Takes effect on the next call without a new start-up, replacing the front colour with black.
  JkConfigTestSet("Jk.PartFrontColor", "0, 0, 0");
  ASSERT_EQ(JkCdGblSfAt(&s), 0);
  EXPECT_EQ(s.front[0], 0);
  EXPECT_EQ(JgCdSurfAtColorIdx, 16);
}

}  // namespace
