// The axes and their labels through the display's draw log: the arrows of
// the colour-pick phase and the labels of the others, the corner triad, the
// view-scale label and a sketch frame's origin label.
#include <gtest/gtest.h>

#include <cstring>

#include "TestTarg.h"
#include "access/CdAccessState.h"
#include "access/CdTarg.h"
#include "disp/DispGlobals.h"
#include "disp/DispGlyph.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "disp/DispView.h"
#include "display/CdDispAxes.h"
#include "display/CdDispCorner.h"
#include "display/CdDispState.h"
#include "gl/GlRec.h"
#include "om/OmGlobals.h"
#include "pick/CdPickRec.h"
#include "settings/CdUnit.h"
#include "settings/YeDbVars.h"
#include "startup/DbInit.h"

namespace {

// Draws axes, the corner triad, the scale label and the sketch frame's label, then reads the
// recorded calls back by name. The draw phase picks the form: phase 3 gives arrows, while in phase
// 2 the axes appear as text labels. The fixture fixes the frame scale at 0.2 and saves the unit
// and local frame, which are globals the tests overwrite. Because the log accumulates, GlRecClear
// has to stand between two cases whose calls are counted.
class Axes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkDbInit(0, 0), 0);
    DiTestReset();
    pv = YeDispPubVars::get(nullptr);
    savedScale = JgCdFrameScale;
    JgCdFrameScale = 0.2f;
    savedLin = JgCfLin;
    savedIdx = JgLocalCoordIdx;
    savedMat = JgLocalCoordMat;
    JgVisualEnv.showTriad = 1;
    targ = TestTarg("axes-part", 1, 89);
    // The global holds this member's address, so a test that edits targ edits the active target.
    // TearDown sets it to null before the member is gone.
    JgTargObj = &targ;
  }
  void TearDown() override {
    JgTargObj = nullptr;
    JgCdFrameScale = savedScale;
    JgCfLin = savedLin;
    JgLocalCoordIdx = savedIdx;
    JgLocalCoordMat = savedMat;
    // The caption lies outside what the fixture saves; one left filled would take the place of the
    // view size in a later scale label.
    std::memset(YeDbPriVars::get(nullptr).views[0].caption, 0, 256);
    DiTestReset();
    JkDbExit();
  }
  static GlRecEntry Nth(const char* call, int n) {
    int at = -1;
    // n counts from 0. Starting at -1 makes the first search begin at entry 0, and each later one
    // begins just past the previous match.
    for (int i = 0; i <= n; ++i) at = GlRecFind(call, at + 1);
    GlRecEntry e{};
    EXPECT_EQ(GlRecGet(at, &e), 0) << call << " " << n;
    return e;
  }
  YeDispPubVars* pv = nullptr;
  float savedScale = 0;
  JsCfUnit savedLin{};
  int savedIdx = -1;
  JsMat3 savedMat{};
  JsTargObj targ{};
};

TEST_F(Axes, TheColourPickPhaseDrawsArrowsInTheirColours) {
  pv->drawPhase = 3;
  JgLocalCoordIdx = 1;
  JgLocalCoordMat = JgIdentMat3;
  const double origin[3] = {1, 2, 3};
  // About 13.33 units, so the x arrow runs from (1, 2, 3) to (14.33, 2, 3).
  const double len = 40.0 / 6.0 * 2.0;  // 40 pixels at 6 pixels a unit, scale 2
  // Frame kind 1 with a local frame: the fixed colours.
  ASSERT_EQ(CdDispAxesDraw(1, 1, 2.0f, origin), 0);
  ASSERT_EQ(GlRecCountOf("entry.arrow"), 3);
  for (int k = 0; k < 3; ++k) {
    const GlRecEntry a = Nth("entry.arrow", k);
    EXPECT_EQ(a.ints[0], JgVBOID_Arrow_Standard);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(a.ints[2 + c], kCdAxisColors[k][c]) << k;
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(a.points[c], origin[c]);
      // The local frame is the identity, so only the k-th coordinate differs between start and
      // tip.
      EXPECT_NEAR(a.points[3 + c], origin[c] + (c == k ? len : 0.0), 1e-5) << k << c;
    }
  }
  EXPECT_EQ(GlRecCountOf("diDrawSysText"), 0);
  // Frame kind 0: the direction colours, two axes without z.
  GlRecClear();
  // With -1 there is no local frame and the arrows follow the world axes, which makes y pure green
  // below.
  JgLocalCoordIdx = -1;
  ASSERT_EQ(CdDispAxesDraw(0, 0, 1.0f, origin), 0);
  ASSERT_EQ(GlRecCountOf("entry.arrow"), 2);
  const GlRecEntry y = Nth("entry.arrow", 1);
  EXPECT_EQ(y.ints[2], 0);
  EXPECT_EQ(y.ints[3], 255);
  EXPECT_EQ(y.ints[4], 0);
  EXPECT_EQ(CdDispAxesDraw(0, 0, 1.0f, nullptr), 1);
}

TEST_F(Axes, OtherPhasesLabelTheAxesAlongTheLocalFrame) {
  pv->drawPhase = 2;
  JgLocalCoordIdx = 2;
  JgLocalCoordMat = JgIdentMat3;
  // The copied identity matrix carries its identity mark along; it has to be cleared for the
  // turned entries to count.
  JgLocalCoordMat.ident = 0;
  // The local frame's x is the world's y and its y the world's -x.
  JgLocalCoordMat.m[0][0] = 0;
  // The axes are the columns: column 0 becomes (0, 1, 0) and column 1 (-1, 0, 0). Read by rows,
  // the X and Y labels would land on the opposite sides.
  JgLocalCoordMat.m[1][0] = 1;
  JgLocalCoordMat.m[0][1] = -1;
  JgLocalCoordMat.m[1][1] = 0;
  const double origin[3] = {0, 0, 0};
  ASSERT_EQ(CdDispAxesDraw(0, 1, 1.0f, origin), 0);
  ASSERT_EQ(GlRecCountOf("diDrawSysText"), 3);
  EXPECT_EQ(GlRecCountOf("entry.arrow"), 0);
  // The frame scale plus a margin of 0.01, times a view size of 100: about 21 units from the
  // origin.
  const double gap = (0.2f + 0.01) * 100.0;
  const char* names[3] = {"X", "Y", "Z"};
  const double want[3][3] = {{0, gap, 0}, {-gap, 0, 0}, {0, 0, gap}};
  for (int k = 0; k < 3; ++k) {
    const GlRecEntry t = Nth("diDrawSysText", k);
    EXPECT_STREQ(t.text, names[k]);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(t.points[c], want[k][c], 1e-4) << k << c;
    // The pen of the label is the axis's direction colour.
    EXPECT_EQ(t.state.rgb[0], k == 1 ? 255 : 0) << k;
  }
}

TEST_F(Axes, TheTriadStandsAtTheCornerUnlessSwitchedOff) {
  pv->drawPhase = 3;
  ASSERT_EQ(CdDispTriadDraw(1), 0);
  ASSERT_EQ(GlRecCountOf("entry.arrow"), 3);
  double corner[3] = {};
  ASSERT_EQ(CdDispCornerPnt(corner), 0);
  const GlRecEntry a = Nth("entry.arrow", 0);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(a.points[c], corner[c], 1e-4);
  // Each row moves a single switch away from the state that drew the triad above, so each is shown
  // to be enough by itself. The scale label obeys the same four.
  const struct {
    int showTriad, drawKind, print, edge;
  } off[] = {{0, 0, 0, 0}, {1, 5, 0, 0}, {1, 0, 1, 0}, {1, 0, 0, 1}};
  for (const auto& c : off) {
    GlRecClear();
    JgVisualEnv.showTriad = static_cast<uint8_t>(c.showTriad);
    pv->drawKind = c.drawKind;
    JgPrintActive = c.print;
    pv->edgeSwitch = static_cast<uint8_t>(c.edge);
    EXPECT_EQ(CdDispTriadDraw(1), 0);
    EXPECT_EQ(CdDispScaleLabelDraw(0), 0);
    EXPECT_EQ(GlRecCount(), 0) << c.showTriad << c.drawKind << c.print << c.edge;
  }
  JgPrintActive = 0;
}

TEST_F(Axes, TheScaleLabelShowsTheCaptionOrTheViewSize) {
  std::strcpy(JgCfLin.name, "mm");
  // The view size is divided by the unit's factor: 100 / 4 gives the 25 in the text.
  JgCfLin.factor = 4.0;
  ASSERT_EQ(CdDispScaleLabelDraw(0), 0);
  GlRecEntry t = Nth("diDrawSysText", 0);
  EXPECT_STREQ(t.text, "25 mm");
  // The label is anchored at device point (4, 4), converted to object coordinates; x and y alone
  // are compared.
  const double dev[2] = {4, 4};
  double want[3] = {};
  ASSERT_EQ(diDevToObjDP(dev, want), 0);
  EXPECT_NEAR(t.points[0], want[0], 1e-4);
  EXPECT_NEAR(t.points[1], want[1], 1e-4);
  const DiColor& c = JgColorEnv.color[kDiEnvLabel];
  EXPECT_EQ(t.state.rgb[0], c.r);
  EXPECT_EQ(t.state.rgb[1], c.g);
  // A caption of all 256 bytes without an end is read to its end.
  char* caption = YeDbPriVars::get(nullptr).views[0].caption;
  std::memset(caption, 'c', 256);
  GlRecClear();
  ASSERT_EQ(CdDispScaleLabelDraw(0), 0);
  t = Nth("diDrawSysText", 0);
  // The length is taken from the recorded text, which has an end, and not from the caption.
  // Exactly 256 means that no byte was lost and none was read beyond the field.
  EXPECT_EQ(std::strlen(t.text), 256u);
  // Viewports outside the views and targets that hold no geometry: nothing.
  GlRecClear();
  EXPECT_EQ(CdDispScaleLabelDraw(-1), 0);
  // The valid viewports run from 0 to JgCdVuMax - 1, so this and -1 are the nearest values
  // outside.
  EXPECT_EQ(CdDispScaleLabelDraw(JgCdVuMax), 0);
  // Viewport 0 drew its label just before, so the class of the target is what keeps the log empty
  // now.
  targ.cls = 13;
  EXPECT_EQ(CdDispScaleLabelDraw(0), 0);
  EXPECT_EQ(GlRecCount(), 0);
}

TEST_F(Axes, TheSketchFrameLabelDrawsItsSegmentsAndLabels) {
  // In sketch context 7 the switch matters together with third: switched off, third 1 draws
  // nothing but third 0 still draws two segments. Draw kind 5 draws nothing even in phase 2.
  const struct {
    int drawKind, phase, context, sketchLabels, third;
    int segments;  // -1: the axes of the attribute's kind
    int kindByte;
  } cases[] = {
      {0, 2, 0, 0, 0, 2, 0},  {1, 0, 0, 0, 1, 3, 0}, {0, 1, 0, 0, 0, 0, 0},  // neither draw kind 1 nor phase 2
      {0, 2, 7, 0, 1, 0, 0},                                                 // a sketch context without its switch
      {0, 2, 17, 1, 1, 3, 0}, {0, 2, 7, 0, 0, 2, 0}, {0, 2, 0, 0, 0, -1, 2}, {5, 2, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    GlRecClear();
    pv->drawKind = c.drawKind;
    pv->drawPhase = c.phase;
    pv->drawContext = c.context;
    JgVisualEnv.sketchLabels = static_cast<uint8_t>(c.sketchLabels);
    // Byte 1 chooses the form: 0 gives the segments, 2 passes the drawing on to the axes.
    const unsigned char at[4] = {3, static_cast<unsigned char>(c.kindByte), 1, 0};
    EXPECT_EQ(CdDispSysLabelDraw(at, c.third, nullptr), 0);
    if (c.segments < 0) {
      EXPECT_EQ(GlRecCountOf("entry.line"), 0);
      // All three axes are labelled although third is 0 in this row; that argument limits the
      // segments only.
      EXPECT_EQ(GlRecCountOf("diDrawSysText"), 3);
      continue;
    }
    ASSERT_EQ(GlRecCountOf("entry.line"), c.segments) << c.drawKind << c.phase << c.context << c.third;
    ASSERT_EQ(GlRecCountOf("diDrawSysText"), c.segments);
    for (int k = 0; k < c.segments; ++k) {
      const GlRecEntry l = Nth("entry.line", k);
      const GlRecEntry t = Nth("diDrawSysText", k);
      for (int d = 0; d < 3; ++d) {
        // Each segment ends 0.2 * 100 = 20 units out, and its label stands one unit further, at
        // 21.
        EXPECT_NEAR(l.points[3 + d], d == k ? 0.2f * 100.0 : 0.0, 1e-4);
        EXPECT_NEAR(t.points[d], d == k ? 0.2f * 100.0 + 1.0 : 0.0, 1e-4);
      }
      // The segments take their pens from three consecutive entries of the colour table, in the
      // order x, y, z, so those entries must stay together.
      const DiColor& col = JgColorEnv.color[kDiEnvAxisX + k];
      EXPECT_EQ(l.state.rgb[0], col.r);
      EXPECT_EQ(l.state.rgb[2], col.b);
    }
  }
  // Labels switched off draw nothing.
  GlRecClear();
  // Draw kind 1 with third set gave three segments in the table above, so the empty log comes from
  // showLabels alone.
  pv->drawKind = 1;
  JgVisualEnv.showLabels = 0;
  EXPECT_EQ(CdDispSysLabelDraw(nullptr, 1, nullptr), 0);
  EXPECT_EQ(GlRecCount(), 0);
}

TEST_F(Axes, AHitSegmentFillsThePickData) {
  pv->drawPhase = 2;
  pv->pickMode = 1;
  DiTestAnswers()->pickHitCall = 2;  // the second segment (y)
  JsPickRec rec{};
  // The caller asks for a point with wantPnt, and pntSet reports that pnt has been filled.
  rec.wantPnt = 1;
  EXPECT_EQ(CdDispSysLabelDraw(nullptr, 0, &rec), 1);
  EXPECT_EQ(rec.pntSet, 1);
  // The y segment runs along x = 0, so this holds wherever on the segment the hit falls.
  EXPECT_NEAR(rec.pnt[0], 0.0, 1e-9);
}

TEST_F(Axes, TheDefaultLabelDrawsTwoAxesInTheColourPickPhase) {
  pv->drawPhase = 3;
  EXPECT_EQ(CdDispSysLabelDrawDefault(), 0);
  EXPECT_EQ(GlRecCountOf("entry.arrow"), 2);
  GlRecClear();
  pv->drawPhase = 2;
  // Phase 2, in which CdDispSysLabelDraw does draw, yields nothing for the default label.
  EXPECT_EQ(CdDispSysLabelDrawDefault(), 0);
  EXPECT_EQ(GlRecCount(), 0);
}

}  // namespace
