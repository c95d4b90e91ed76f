// The start-up configuration: each "Jk." key with its default, its range
// and the settings it drives.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "access/CdAccessState.h"
#include "access/CdTarg.h"
#include "om/OmGlobals.h"
#include "base/Es.h"
#include "block/CdBlank.h"
#include "core/JkConfig.h"
#include "dimeval/JsDimAttr.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "display/CdDispAttr.h"
#include "drawtable/CdDispTol.h"
#include "display/CdDispTrav.h"
#include "feature/CdFtrList.h"
#include "geom/GeomTol.h"
#include "settings/CdUnit.h"
#include "sketch/CnsState.h"
#include "startup/DbCfgInit.h"
#include "startup/DbGblAttr.h"
#include "curve/CdCurveState.h"
#include "startup/DbGlobalInit.h"
#include "startup/DbInit.h"
#include "startup/DbInitTest.h"
#include "startup/DbSettings.h"
#include "style/CdStyMgr.h"
#include "style/JsStyAttr.h"
#include "view/JsV3Attr.h"
#include "DbLogged.h"

namespace {

// Every case runs between a start-up and a shut-down of its own, with the keys emptied on both
// sides. The settings are globals that live on from one Read to the next, and several cases below
// depend on that.
class DbCfg : public ::testing::Test {
 protected:
  void SetUp() override {
    JkDbTestReset();
    JkConfigTestClear();
    ASSERT_EQ(JkDbInit(0, 0), 0);
    // Both error records are emptied after start-up, so a count or an entry looked up in a test
    // comes from that test's own reads.
    JkErrTestClear();
    EsTestReset();
  }
  void TearDown() override {
    // Runs after a failed assertion too, so a case that stops early still shuts down and leaves no
    // key behind for the next one.
    JkDbExit();
    JkConfigTestClear();
    EsTestReset();
  }
  // Sets the keys (null value: absent) and reads the configuration.
  static int Read(std::initializer_list<std::pair<const char*, const char*>> keys) {
    // The clear makes each call the complete set of keys: one given to an earlier Read is absent
    // here unless it is named again. The settings themselves are not reset. The result is the
    // reader's own status, which the units test expects to be 1 for an unknown name.
    JkConfigTestClear();
    for (const auto& [k, v] : keys) JkConfigTestSet(k, v);
    return JkDbCfgInit();
  }
};

TEST_F(DbCfg, CurveToleranceIsHeldToItsRangeWithThreeTimesAsItsMaximum) {
  const struct {
    const char* value;
    double tol, max;
  } cases[] = {{"0.05", 0.1, 0.30000000000000004}, {"50", 10.0, 30.0}, {nullptr, 2.5, 7.5}, {"1.5", 1.5, 4.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "absent");
    ASSERT_EQ(Read({{"Jk.CrvTol", c.value}}), 0);
    // Compared with a few units of rounding allowed, since three times 0.1 is not exactly 0.3 in
    // binary.
    EXPECT_DOUBLE_EQ(JgTolCrvDsp, c.tol);
    EXPECT_DOUBLE_EQ(JgTolCrvDspMax, c.max);
  }
}

// An absent key and the text "2.5" give the same tolerance but different maxima, 3.0 against 7.5.
// This is where the facet pair departs from the curve pair, whose maximum is 7.5 in both cases.
TEST_F(DbCfg, FacetToleranceWithoutTheKeyKeepsItsMaximumAtThree) {
  ASSERT_EQ(Read({}), 0);
  EXPECT_EQ(JgTolFctDsp, 2.5);
  EXPECT_EQ(JgTolFctDspMax, 3.0);
  ASSERT_EQ(Read({{"Jk.SrfTol", "2.5"}}), 0);
  EXPECT_EQ(JgTolFctDsp, 2.5);
  EXPECT_EQ(JgTolFctDspMax, 7.5);
  ASSERT_EQ(Read({{"Jk.SrfTol", "0.01"}}), 0);
  EXPECT_EQ(JgTolFctDsp, 0.1);
}

// The range runs from 0.0001 to 10.0 with both ends accepted. A value outside is not moved to the
// nearer end, as the curve tolerance is, but replaced by the point tolerance, and the read still
// returns 0.
TEST_F(DbCfg, AProximityToleranceOutOfRangeRaisesError211AndKeepsThePointTolerance) {
  ASSERT_EQ(Read({{"Jk.ProxTol", "0.00005"}}), 0);
  EXPECT_EQ(JgCdInitTol, JgTolPoint);
  ASSERT_EQ(DbLoggedCount(kDbErrProxTol), 1);
  // The message carries the refused number in its shortest printed form, so 0.00005 is looked for
  // as 5e-05.
  EXPECT_NE(DbLoggedText(kDbErrProxTol).find("5e-05"), std::string::npos) << DbLoggedText(kDbErrProxTol);
  // Emptied here so that the single entry counted further down belongs to 10.5 alone, which also
  // shows that 10.0 raised nothing.
  JkErrTestClear();
  ASSERT_EQ(Read({{"Jk.ProxTol", "10.0"}}), 0);
  EXPECT_EQ(JgCdInitTol, 10.0);
  ASSERT_EQ(Read({{"Jk.ProxTol", "10.5"}}), 0);
  EXPECT_EQ(JgCdInitTol, JgTolPoint);
  EXPECT_EQ(DbLoggedCount(kDbErrProxTol), 1);
  ASSERT_EQ(Read({{"Jk.ProxTol", "0.0001"}}), 0);
  EXPECT_EQ(JgCdInitTol, 0.0001);
}

// Of these names only "din" and "GB" lead to view type 1. A name that is not listed ends like an
// absent key, at standard 1 with type 2, and raises no failure.
TEST_F(DbCfg, TheDraftingStandardChoosesTheNumberAndTheAutomaticViewType) {
  const struct {
    const char* value;
    int std, autoType;
  } cases[] = {{"din", 3, 1},  {"GB", 5, 1},    {"jis", 4, 2},  {"ISO", 2, 2},
               {"ansi", 1, 2}, {"mystd", 1, 2}, {nullptr, 1, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "absent");
    ASSERT_EQ(Read({{"Jk.DwgStd", c.value}}), 0);
    EXPECT_EQ(JgCdDwgStd, c.std);
    EXPECT_EQ(JgDwgAutoType, c.autoType);
  }
}

// A listed word becomes its position counted from zero: "off" is 0 and "line" is 2 for the grid,
// "never" is 0 for the pick ray. An unlisted word such as "sometimes" gives the key's default,
// here 2, and not position 0.
TEST_F(DbCfg, OptionKeysTakeTheirPositionAndTheirDefaultWhenAbsentOrUnlisted) {
  ASSERT_EQ(Read({}), 0);
  EXPECT_EQ(JgCdGridStyle, 1);
  EXPECT_EQ(JgPickRay, 2);
  ASSERT_EQ(Read({{"Jk.GridStyle", "line"}, {"Jk.PickRay", "never"}}), 0);
  EXPECT_EQ(JgCdGridStyle, 2);
  EXPECT_EQ(JgPickRay, 0);
  ASSERT_EQ(Read({{"Jk.GridStyle", "off"}, {"Jk.PickRay", "sometimes"}}), 0);
  EXPECT_EQ(JgCdGridStyle, 0);
  EXPECT_EQ(JgPickRay, 2);
}

TEST_F(DbCfg, WidthsOutsideOneToFourTakeTheirDefaults) {
  ASSERT_EQ(
      Read({{"Jk.LineThickness", "5"}, {"Jk.EdgeThickness", "0"}, {"Jk.WireThickness", "3"}, {"Jk.DtmThickness", "4"}}),
      0);
  // A width out of range is not held to the nearer end: 5 gives the line default 2 and not 4, and
  // 0 gives the edge default 1.
  EXPECT_EQ(JgLineThickness, 2);
  EXPECT_EQ(JgEdgeThickness, 1);
  EXPECT_EQ(JgWireThickness, 3);
  EXPECT_EQ(JgDtmThickness, 4);
  // The datum width goes to the datum and axis attributes, the edge width
  // plus one to the point-list attribute.
  EXPECT_EQ(JgCdDtmAt.width, 4);
  EXPECT_EQ(JgCdFrameAt.width, 4);
  // The one is added after the edge width has fallen back to its default: the key's 0 becomes 1,
  // and the points get 2.
  EXPECT_EQ(JgCdPlistAt.width, 2);
}

TEST_F(DbCfg, MissingIntegerKeysTakeTheirDefaultsWhateverTheSettingsHeld) {
  // The integer read leaves its output alone for a missing key: every row
  // that reads an integer starts from its default.
  JgEdgeThickness = 3;
  // Each value planted here differs from the default expected below, so a setting the read left
  // untouched would fail its check.
  JgLineThickness = 4;
  JgWireThickness = 4;
  JgDtmThickness = 3;
  JgFtrClass = 70;
  JgExactMatch = 0;
  JgEvalPartialInputEn = 1;
  JgCdOpenSize = 7;
  JgCdOpenType = 7;
  ASSERT_EQ(Read({}), 0);
  EXPECT_EQ(JgEdgeThickness, 1);
  EXPECT_EQ(JgLineThickness, 2);
  EXPECT_EQ(JgWireThickness, 1);
  EXPECT_EQ(JgDtmThickness, 1);
  EXPECT_EQ(JgFtrClass, 65535);
  EXPECT_EQ(JgExactMatch, 1);
  EXPECT_EQ(JgEvalPartialInputEn, 0);
  EXPECT_EQ(JgCdOpenSize, 2);
  EXPECT_EQ(JgCdOpenType, 2);
}

// The filter takes its number only if it is an accepted one: 70 stays 70, while 5 ends at 65535
// like an absent key. The selection number sets two switches at once: 2 clears both, 3 sets both,
// and 1 gives the same pair as no key.
TEST_F(DbCfg, FeatureFilterAndAlternateSelection) {
  const struct {
    const char* filter;
    int cls;
  } filters[] = {{"0", 0}, {"70", 70}, {"192", 192}, {"5", 65535}, {nullptr, 65535}};
  for (const auto& f : filters) {
    ASSERT_EQ(Read({{"Jk.FeatureFilter", f.filter}}), 0);
    EXPECT_EQ(JgFtrClass, f.cls) << (f.filter ? f.filter : "absent");
  }
  const struct {
    const char* value;
    int exact, partial;
  } sel[] = {{"2", 0, 0}, {"3", 1, 1}, {"1", 1, 0}, {nullptr, 1, 0}};
  for (const auto& s : sel) {
    ASSERT_EQ(Read({{"Jk.AlternateSelection", s.value}}), 0);
    EXPECT_EQ(JgExactMatch, s.exact) << (s.value ? s.value : "absent");
    EXPECT_EQ(JgEvalPartialInputEn, s.partial) << (s.value ? s.value : "absent");
  }
}

// The automatic switch stays 0 although its own key says yes, because the enabling key says no.
TEST_F(DbCfg, FeatureSetsNeedTheEnableSwitch) {
  ASSERT_EQ(Read({{"Jk.EnableFeatureset", "no"}, {"Jk.AutoFeatureset", "yes"}}), 0);
  EXPECT_EQ(JgAutoFeatureset, 0);
  ASSERT_EQ(Read({{"Jk.EnableFeatureset", "yes"}, {"Jk.AutoFeatureset", "yes"}}), 0);
  EXPECT_EQ(JgAutoFeatureset, 1);
  EXPECT_EQ(JgEnableFeatureset, 1);
}

TEST_F(DbCfg, YesOrNoSwitchesTakeTheirDefaultsWhenAbsent) {
  ASSERT_EQ(Read({}), 0);
  EXPECT_EQ(JgCdAutoShape, 1);
  EXPECT_EQ(JgCdAutoMerge, 1);
  EXPECT_EQ(JgCdAutoMergeInit, 1);
  EXPECT_EQ(JgCdDrawBorder, 1);
  EXPECT_EQ(JgCdAutoRegen, 0);
  EXPECT_EQ(JgAnimateView, 0);
  EXPECT_EQ(JgCdAutoCrvRefine, 1);
  EXPECT_EQ(JgNoPreHiOnAsmTree, 1);
  ASSERT_EQ(Read({{"Jk.AutoShape", "no"},
                  {"Jk.AutoMerge", "no"},
                  {"Jk.AutoRegen", "yes"},
                  {"Jk.AutoRefineCurves", "yes"},
                  {"Jk.NoPreHiOnAsmTree", "no"}}),
            0);
  EXPECT_EQ(JgCdAutoShape, 0);
  EXPECT_EQ(JgCdAutoMerge, 0);
  EXPECT_EQ(JgCdAutoRegen, 1);
  EXPECT_EQ(JgCdAutoCrvRefine, 1);
  EXPECT_EQ(JgNoPreHiOnAsmTree, 0);
  // The read above gave this key its default answer, yes, which proves little; only "no" shows
  // that the key is really read.
  ASSERT_EQ(Read({{"Jk.AutoRefineCurves", "no"}}), 0);
  EXPECT_EQ(JgCdAutoCrvRefine, 0);
}

// An unknown name makes the status 1 but does not end the read: the line thickness given beside it
// still arrives as 3. Either unit key alone is enough to turn the status to 1, as the mass unit
// shows below.
TEST_F(DbCfg, UnknownUnitsRaise212AndTheRestIsStillRead) {
  ASSERT_EQ(Read({{"Jk.Units", "furlong"}, {"Jk.LineThickness", "3"}}), 1);
  EXPECT_EQ(JgCdInitUnits, 1);
  EXPECT_EQ(JgLineThickness, 3);
  ASSERT_GE(EsTestEntryCount(), 1);
  EsTestEntry e;
  ASSERT_EQ(EsTestGetEntry(0, &e), 0);
  // The logged detail is the refused text itself, so the message can name what the configuration
  // held.
  EXPECT_EQ(e.detail, "furlong");
  ASSERT_EQ(Read({{"Jk.MassUnits", "stone"}}), 1);
  EXPECT_EQ(JgCdInitMassUnits, 12);
  ASSERT_EQ(Read({{"Jk.Units", "in"}, {"Jk.MassUnits", "lb"}}), 0);
  EXPECT_EQ(JgCdInitUnits, 4);
  EXPECT_EQ(JgCdInitMassUnits, 14);
}

// A name with a comma is refused and replaced by the default, with status 0, unlike an unknown
// unit. A name that is merely too long is accepted and cut to its first 31 characters.
TEST_F(DbCfg, TheDefaultLayerNameMustBeAValidName) {
  ASSERT_EQ(Read({{"Jk.Layer0", "a,b"}}), 0);
  EXPECT_STREQ(JgCdLayer0, "Layer0000");
  ASSERT_EQ(Read({{"Jk.Layer0", "Construction"}}), 0);
  EXPECT_STREQ(JgCdLayer0, "Construction");
  ASSERT_EQ(Read({{"Jk.Layer0", "A layer name far longer than the field"}}), 0);
  EXPECT_STREQ(JgCdLayer0, "A layer name far longer than th");
}

TEST_F(DbCfg, FreeEdgesTakeTheirColourOnlyWhenAskedTo) {
  ASSERT_EQ(Read({{"Jk.FreeEdgeColor", "red"}}), 0);
  EXPECT_EQ(JgCdOpenColor, 0);
  ASSERT_EQ(Read({{"Jk.FreeEdgeColor", "red"},
                  {"Jk.UseFreeEdgeColor", "yes"},
                  {"Jk.FreeEdgeSize", "0"},
                  {"Jk.FreeEdgeType", "-3"}}),
            0);
  // Size and type are held to their lower ends here, not sent to their default of 2: size 0
  // becomes 1 and type -3 becomes 0.
  EXPECT_EQ(JgCdOpenColor, 2);
  EXPECT_EQ(JgCdOpenSize, 1);
  EXPECT_EQ(JgCdOpenType, 0);
}

TEST_F(DbCfg, ShadedEdgesTakeTheEdgeColourOnlyWhenAskedTo) {
  ASSERT_EQ(Read({{"Jk.EdgeColor", "red"}}), 0);
  EXPECT_EQ(JgShEdgColor, 0);
  ASSERT_EQ(Read({{"Jk.EdgeColor", "red"}, {"Jk.UseEdgeColor", "yes"}}), 0);
  EXPECT_EQ(JgShEdgColor, 2);
}

TEST_F(DbCfg, TheHighlightColourFillsThePaletteSlotAndTheHighlightAttributes) {
  ASSERT_EQ(Read({{"Jk.HighLight", "red"}, {"Jk.DwgColor", "green"}}), 0);
  // Both colours are copied from the palette after the read, so the checks compare slots with each
  // other and need no fixed RGB numbers.
  const DiColor red = JgColorEnv.color[2];
  const DiColor green = JgColorEnv.color[1];
  EXPECT_EQ(JgWireHiColor, 2);
  // The highlight colour is written over slot 35 itself, channel by channel, besides being kept as
  // index 2.
  EXPECT_EQ(JgColorEnv.color[35].r, red.r);
  EXPECT_EQ(JgColorEnv.color[35].g, red.g);
  EXPECT_EQ(JgColorEnv.color[35].b, red.b);
  // The highlight attributes do not share one colour: entry 0 takes the drawing colour, entry 1
  // the highlight colour and entry 4 whatever slot 36 holds.
  EXPECT_EQ(JgCdHiAt[0].rgb[1], green.g);
  EXPECT_EQ(JgCdHiAt[1].rgb[0], red.r);
  EXPECT_EQ(JgCdHiAt[4].rgb[0], JgColorEnv.color[36].r);
  EXPECT_EQ(JgCdHiAt[2].width, 1);
  // The active wire attribute has to match entry 0 in every byte, any padding included, and not
  // just in colour.
  EXPECT_EQ(std::memcmp(&JgActiveWireAt, &JgCdHiAt[0], sizeof(DiWireAttr)), 0);
  EXPECT_EQ(JgAuxColor, 1);
  EXPECT_EQ(JgSmtEchoAt[2].color, 2);
  EXPECT_EQ(JgSmtEchoAt[4].color, 2);
  EXPECT_EQ(JgSmtEchoAt[3].color, 1);
  EXPECT_EQ(JgCdTmpPntAt.rgb[0], red.r);
  EXPECT_EQ(JgCdTmpPntAt.width, 2);
}

// Each colour key has a number of its own, 3 to 11, so a colour that reached the wrong attribute
// would show. Some keys feed several attributes: 6 must arrive in all three reference ones.
TEST_F(DbCfg, TheColourKeysReachTheirAttributes) {
  ASSERT_EQ(Read({{"Jk.BorderColor", "3"},
                  {"Jk.DtmPlaneColor", "4"},
                  {"Jk.CnstrGeomColor", "5"},
                  {"Jk.CnstrGeomThick", "3"},
                  {"Jk.RefGeomColor", "6"},
                  {"Jk.AxisColor", "7"},
                  {"Jk.TraceColor", "8"},
                  {"Jk.PlistColor", "9"},
                  {"Jk.EchoWireColor", "10"},
                  {"Jk.DimColor", "11"}}),
            0);
  EXPECT_EQ(JgCdLimAt.color, 3);
  EXPECT_EQ(JgCdLimWireAt.color, 3);
  EXPECT_EQ(JgCdDtmAt.color, 4);
  EXPECT_EQ(JgCdConAt.color, 5);
  EXPECT_EQ(JgCdConAt.width, 3);
  EXPECT_EQ(JgCdRefPntAt.color, 6);
  EXPECT_EQ(JgCdRefShpAt.color, 6);
  EXPECT_EQ(JgCdRefConAt.color, 6);
  EXPECT_EQ(JgCdFrameAt.color, 7);
  EXPECT_EQ(JgCdTraceAt.color, 8);
  EXPECT_EQ(JgCdPlistAt.color, 9);
  EXPECT_EQ(JgCdEchoAt.color, 10);
  EXPECT_EQ(JgCdAnnoDimClr, 11);
  EXPECT_EQ(JgCdDimAttr.txtColor, 11);
  // A construction width out of range keeps the one before.
  ASSERT_EQ(Read({{"Jk.CnstrGeomThick", "9"}}), 0);
  // The 3 survives from the read before, since Read empties the keys but not the settings. The
  // line and edge widths behave differently and return to their defaults.
  EXPECT_EQ(JgCdConAt.width, 3);
}

// Only the text colour is given, so the arrow colour must come from its own default, 0, 255, 255,
// and not follow the text.
TEST_F(DbCfg, DraggedDimensionColoursHaveTheirOwnDefaults) {
  ASSERT_EQ(Read({{"Jk.DragDimTextColor", "10, 20, 30"}}), 0);
  EXPECT_EQ(JgCdDragDimArrowClr[0], 0);
  EXPECT_EQ(JgCdDragDimArrowClr[1], 255);
  EXPECT_EQ(JgCdDragDimArrowClr[2], 255);
  EXPECT_EQ(JgCdDragDimTextClr[2], 30);
}

TEST_F(DbCfg, ThePartBackColourReachesThePartAttributeAndTheDisplay) {
  ASSERT_EQ(Read({{"Jk.PartBackColor", "10, 20, 30"}, {"Jk.PartFrontColor", "255, 255, 255"}}), 0);
  EXPECT_EQ(JgCdSurfAt.back[0], 10);
  EXPECT_EQ(JgCdSurfAt.back[1], 20);
  EXPECT_EQ(JgCdSurfAt.back[2], 30);
  EXPECT_EQ(JgVBackColor.r, 10);
  EXPECT_EQ(JgVBackColor.b, 30);
  EXPECT_EQ(JgCdSurfAt.front[0], 255);
  EXPECT_EQ(JgCdSurfAtColorIdx, 15);
  // The echo faces take the part's back colour too.
  EXPECT_EQ(JgCdEchoFaceAt[0].back[1], 20);
  EXPECT_EQ(JgCdEchoFaceAt[1].back[2], 30);
  // Every surface attribute built afterwards takes the configured colours.
  JsSurfAt later{};
  // The record starts zeroed, so the 10 and 30 found in it can only have been put there by this
  // call.
  ASSERT_EQ(JkCdGblSfAt(&later), 0);
  EXPECT_EQ(later.back[0], 10);
  EXPECT_EQ(later.back[2], 30);
}

// One key feeds both echo entries: of "1, 2, 3", the third channel is checked in the first entry
// and the first channel in the second.
TEST_F(DbCfg, EchoFacesTakeTheConfiguredColour) {
  ASSERT_EQ(Read({}), 0);
  EXPECT_EQ(JgCdEchoFaceAt[0].front[0], 160);
  EXPECT_EQ(JgCdEchoFaceAt[1].front[1], 255);
  ASSERT_EQ(Read({{"Jk.EchoFaceColor", "1, 2, 3"}}), 0);
  EXPECT_EQ(JgCdEchoFaceAt[0].front[2], 3);
  EXPECT_EQ(JgCdEchoFaceAt[1].front[0], 1);
}

// Without its key the frozen colour comes from palette slot 18 and the display's flag is 0. A
// named colour raises the flag, moves the surface to that colour's slot, 8 for "dark-blue", and
// changes prop[1] from 0 to 80.
TEST_F(DbCfg, GhostingAndTheFrozenColour) {
  ASSERT_EQ(Read({}), 0);
  EXPECT_EQ(JgCdGhosting, 0);
  EXPECT_EQ(JgCdEchoFaceAt[2].prop[3], 80);
  EXPECT_EQ(YeDispPubVars::get(nullptr)->freezeColor, 0);
  EXPECT_EQ(JgCdFreezeSurfAt.front[0], JgColorEnv.color[18].r);
  EXPECT_EQ(JgCdFreezeColor[0], JgColorEnv.color[18].r);
  EXPECT_EQ(JgCdFreezeSurfAt.prop[0], 1);
  EXPECT_EQ(JgCdFreezeSurfAt.prop[1], 0);
  EXPECT_EQ(JgCdFreezeSurfAt.prop[3], 100);
  JgCdOutOfTargetScopeTrans = 1;
  ASSERT_EQ(Read({{"Jk.GhostingColor", "red"}, {"Jk.FreezeColor", "dark-blue"}}), 0);
  // Lowered again straight after the read it was raised for, so that later cases find it at 0.
  JgCdOutOfTargetScopeTrans = 0;
  const DiColor red = JgColorEnv.color[2];
  EXPECT_EQ(JgCdGhosting, 1);
  EXPECT_EQ(JgCdEchoFaceAt[2].front[0], red.r);
  EXPECT_EQ(JgCdEchoFaceAt[2].third[1], red.g);
  EXPECT_EQ(YeDispPubVars::get(nullptr)->freezeColor, 1);
  EXPECT_EQ(JgCdFreezeSurfAt.back[2], JgColorEnv.color[8].b);
  EXPECT_EQ(JgCdFreezeSurfAt.prop[1], 80);
}

// The keys count from one and the settings from zero, and a fraction is dropped before the
// subtraction: "3.9" becomes 3 and then 2, where rounding would have given 3.
TEST_F(DbCfg, RotationCentreSettingsCountFromOne) {
  ASSERT_EQ(Read({}), 0);
  EXPECT_EQ(Jg3DRotationCenterType, 0);
  EXPECT_EQ(Jg3DRotationCenterDispMode, 1);
  // Cleared first, so the 1 checked at the end must come from the read.
  Jg3DRotationCenterDisp = 0;
  ASSERT_EQ(Read({{"Jk.RotateCenter", "3.9"}, {"Jk.RCDispMode", "1"}}), 0);
  EXPECT_EQ(Jg3DRotationCenterType, 2);
  EXPECT_EQ(Jg3DRotationCenterDispMode, 0);
  EXPECT_EQ(Jg3DRotationCenterDisp, 1);
}

// Out-of-range values move to the nearer end: a spacing of 0 rises to the point tolerance, which
// keeps it above zero, and an extent of 2e7 drops to one million.
TEST_F(DbCfg, GridSpacingAndViewExtentAreHeldToTheirRanges) {
  ASSERT_EQ(Read({}), 0);
  EXPECT_EQ(JgCdGridSpc, 5.0);
  EXPECT_EQ(JgDwgGridSpc, 5.0);
  EXPECT_EQ(JgCdViewExtent, 200.0);
  ASSERT_EQ(Read({{"Jk.GridSpacing", "0"}, {"Jk.ViewExtent", "2e7"}}), 0);
  EXPECT_EQ(JgCdGridSpc, JgTolPoint);
  EXPECT_EQ(JgCdViewExtent, 1000000.0);
}

TEST_F(DbCfg, TheTemplateAndTheListedEntriesAreKeptWithoutTheirKeys) {
  ASSERT_EQ(Read({{"Jk.Templates", "Templates_IN.JK"}, {"Jk.MaxEntListed", "20"}}), 0);
  EXPECT_STREQ(JgCdTemplates, "Templates_IN.JK");
  EXPECT_EQ(JgMaxEntListFold, 20);
  // With every key gone, the two values can only have stayed in their globals. Most integer keys
  // above return to a default instead, so these two must not be treated like them.
  ASSERT_EQ(Read({}), 0);
  EXPECT_STREQ(JgCdTemplates, "Templates_IN.JK");
  EXPECT_EQ(JgMaxEntListFold, 20);
}

TEST_F(DbCfg, SwitchingTheBlankingLogOff) {
  ASSERT_EQ(Read({}), 0);
  EXPECT_EQ(JgCdBlankLog, 1);
  ASSERT_EQ(Read({{"Jk.LogBlank", "no"}}), 0);
  EXPECT_EQ(JgCdBlankLog, 0);
}

// Part attributes pair the part colour with the wire thickness, giving 3 and 2, and profile
// attributes the drawing colour with the line thickness, giving 4 and 3.
TEST_F(DbCfg, TheDefaultAttributesOfNewObjectsFollowTheColoursRead) {
  ASSERT_EQ(Read({{"Jk.PartColor", "3"},
                  {"Jk.DwgColor", "4"},
                  {"Jk.MarkerColor", "5"},
                  {"Jk.TextColor", "6"},
                  {"Jk.WireThickness", "2"},
                  {"Jk.LineThickness", "3"}}),
            0);
  EXPECT_EQ(JgCdPartAt.color, 3);
  EXPECT_EQ(JgCdPartAt.width, 2);
  EXPECT_EQ(JgCdProfAt.color, 4);
  EXPECT_EQ(JgCdProfAt.width, 3);
  // The drawing colour key does not reach this attribute: it holds 253, 254 and 255 whatever
  // colour and widths were read here.
  EXPECT_EQ(JgCdDwgAt.color, 253);
  EXPECT_EQ(JgCdDwgAt.lineType, 254);
  EXPECT_EQ(JgCdDwgAt.width, 255);
  EXPECT_EQ(JgCdPntAt.color, 5);
  EXPECT_EQ(JgCdPntAt.lineType, 3);
  EXPECT_EQ(JgCdTextAt.color, 6);
  EXPECT_EQ(JgCdHatAttr.wire.color, 4);
  EXPECT_EQ(JgCdTblAt.border.color, 4);
  EXPECT_EQ(JgCdV3Attr.line.color, 4);
  EXPECT_EQ(JgCdV3Attr.lines[8].color, 3);
  EXPECT_EQ(JgCdDimAttr.dwgStd, 2);  // the shipped style library's default standard, ISO
  EXPECT_EQ(JgCdPMIDimAttr.txtColor, 8);
  EXPECT_EQ(JgCdToolsDimAttr.charHgt, 14.0);
  EXPECT_EQ(JgCdPntLayer, -1);
  EXPECT_EQ(JgCdTextLayer, -1);
}

// Class 70 gets the drawing colour and line thickness, 4 and 3, and class 89 the part colour and
// wire thickness, 3 and 2. Class 90 gets the fixed 253 and 255 instead, and its text colour turns
// to 253 as well.
TEST_F(DbCfg, TheTargetsClassChoosesTheWireAttributeAndTheDefaultsLook) {
  JsTargObj targ{};
  targ.handle = JsObjHandle{1, nullptr, 0};
  JgTargObj = &targ;
  const struct {
    uint16_t cls;
    int color, width, text;
  } cases[] = {{70, 4, 3, 6}, {90, 253, 255, 253}, {89, 3, 2, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cls);
    targ.cls = c.cls;
    ASSERT_EQ(Read({{"Jk.PartColor", "3"},
                    {"Jk.DwgColor", "4"},
                    {"Jk.TextColor", "6"},
                    {"Jk.WireThickness", "2"},
                    {"Jk.LineThickness", "3"}}),
              0);
    EXPECT_EQ(JgCdWireAt.color, c.color);
    EXPECT_EQ(JgCdWireAt.width, c.width);
    EXPECT_EQ(JgCdTextAt.color, c.text);
    // Classes 70 and 89 hold real palette slots, 4 and 3, to compare with. Class 90 holds 253, so
    // it is left out of the palette lookup.
    if (c.cls != 90) {
      EXPECT_EQ(JgActiveWireAt.rgb[0], JgColorEnv.color[c.color].r);
    }
  }
  // Without a target object the wire attribute stays as it was.
  targ.handle.idx = 0;
  // Recognisable values are planted, so an unchanged colour 1 and width 3 show that the read wrote
  // nothing here. A handle index of 0 counts as no target even though the pointer is still set.
  JgCdWireAt = JsWireAt{1, 2, 3, 4};
  ASSERT_EQ(Read({}), 0);
  EXPECT_EQ(JgCdWireAt.color, 1);
  EXPECT_EQ(JgCdWireAt.width, 3);
  // The target is a local of this test, so the global pointer is cleared before it goes out of
  // scope; the shut-down in TearDown runs after that.
  JgTargObj = nullptr;
}

}  // namespace
