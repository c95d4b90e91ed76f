// System glyphs through the display's draw log: the look of each kind, the
// hits that fill the pick data, the labels with their padding, font and
// sizes, the command cube and the rotation arrow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "core/JkMem.h"
#include "disp/DispGlobals.h"
#include "disp/DispGlyph.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "display/CdDispGlyph.h"
#include "display/CdDispState.h"
#include "gl/GlRec.h"
#include "pick/CdLayer.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"

namespace {

// Draws glyphs, labels, the cube and the rotation arrow into a recording log, then reads the log
// back to check pens, points, matrices and texts. A test sets the display's globals, draws, and
// looks entries up by call name; the search starts at the front, so loops clear the log before
// each new case. For picking, pick mode is switched on and one numbered call is told to answer a
// hit, which shows how hits travel into the return value and the pick record. The matrix stack
// depth is checked for 0 where drawing pushes frames.
constexpr double kPi = 3.14159265358979323846;

class Glyph : public ::testing::Test {
 protected:
  void SetUp() override {
    DiTestReset();
    pv = YeDispPubVars::get(nullptr);
    savedScale = JgCdFrameScale;
    // Plane sizes scale with this global, so it is fixed here and the saved value goes back in
    // TearDown.
    JgCdFrameScale = 0.2f;
    CdObjLayerTable(nullptr);
  }
  void TearDown() override {
    JgCdFrameScale = savedScale;
    CdObjLayerTable(nullptr);
    // Disarms a forced allocation failure so that it can't reach the next test.
    JkMemTestFailAt(0);
    DiTestReset();
  }
  // A missing call fails the test under its name but still returns a zeroed entry, since a
  // function with a return value can't use the fatal ASSERT forms.
  static GlRecEntry Entry(const char* call, int from = 0) {
    GlRecEntry e{};
    EXPECT_EQ(GlRecGet(GlRecFind(call, from), &e), 0) << call;
    return e;
  }
  // A frame of rows with the origin (ox, oy, oz) and the identity's axes.
  static void Frame(double g[12], double ox, double oy, double oz) {
    // Four numbers to a row: the axes stand in the first three columns and the origin in the
    // fourth, at indices 3, 7 and 11.
    const double f[12] = {1, 0, 0, ox, 0, 1, 0, oy, 0, 0, 1, oz};
    std::memcpy(g, f, sizeof f);
  }
  YeDispPubVars* pv = nullptr;
  float savedScale = 0;
};

// Unselected glyphs are 2 wide and selected ones 1, except for the two axis rows that stay at 2.
// The highlight colour wins over the selected one, as the row with both flags shows.
TEST_F(Glyph, EachKindTakesItsColourWidthAndSize) {
  const struct {
    char hilite;
    int selected, kind;
    int colour;  // palette entry of the pen, -1 nothing drawn
    int width, style;
    const char* entry;
    double factor;  // the plane's size factor, 0 for no plane
  } cases[] = {
      {0, 1, kCdGlyphPoint, kDiEnvGlyphSel, 1, 3, "entry.marker", 0},
      {0, 0, kCdGlyphPoint2, kDiEnvGlyph, 2, 3, "entry.marker", 0},
      {0, 1, kCdGlyphArrow, kDiEnvGlyphSel, 1, 0, "entry.arrow", 0},
      {0, 1, kCdGlyphAxis, kDiEnvGlyphSel, 2, 0, "entry.arrow", 0},
      // Selected kind 9 is an axis: width 2, as the axes' rule has it.
      {0, 1, kCdGlyphAxis2, kDiEnvGlyphSel, 2, 0, "entry.arrow", 0},
      {0, 1, kCdGlyphAxis3, kDiEnvGlyphSel, 1, 0, "entry.arrow", 0},
      {0, 1, kCdGlyphPlane, kDiEnvGlyphSel, 1, 0, "entry.plane", 0.4875},
      {0, 0, kCdGlyphPlane2, kDiEnvGlyph, 2, 0, "entry.plane", 0.65},
      {1, 1, kCdGlyphPlane3, kDiEnvHilite, 1, 0, "entry.plane", 0.4875},
      {0, 0, 5, -1, 0, 0, "", 0},
      {0, 0, 12, -1, 0, 0, "", 0},
  };
  double g[12];
  Frame(g, 1, 2, 3);
  for (const auto& c : cases) {
    GlRecClear();
    EXPECT_EQ(CdDispGlyphDraw(c.hilite, c.selected, c.kind, g, nullptr, nullptr, nullptr), 0) << c.kind;
    // An unknown kind is no error: it returns 0 and records nothing, not even a pen.
    if (c.colour < 0) {
      EXPECT_EQ(GlRecCount(), 0) << c.kind;
      continue;
    }
    const GlRecEntry pen = Entry("entry.wireAt");
    const DiColor& want = JgColorEnv.color[c.colour];
    EXPECT_EQ(pen.ints[1], want.r) << c.kind;
    EXPECT_EQ(pen.ints[2], want.g) << c.kind;
    EXPECT_EQ(pen.ints[3], want.b) << c.kind;
    EXPECT_EQ(pen.ints[4], c.style) << c.kind;
    EXPECT_EQ(pen.ints[5], c.width) << c.kind << " selected " << c.selected;
    const GlRecEntry e = Entry(c.entry);
    if (c.factor > 0) {
      // With a view size of 100 and a scale of 0.2, factor 0.4875 gives 9.75 and 0.65 gives 13.
      EXPECT_DOUBLE_EQ(e.reals[0], 100.0 * 0.2f * c.factor) << c.kind;
    }
    if (std::strcmp(c.entry, "entry.marker") == 0) {
      EXPECT_EQ(e.ints[4], 3);
      EXPECT_EQ(e.ints[5], c.width);
      EXPECT_EQ(e.points[0], 1.0);
      EXPECT_EQ(e.points[2], 3.0);
    }
    EXPECT_EQ(DiTestMatDepth(), 0);
  }
}

TEST_F(Glyph, DrawKindFiveDrawsNoGlyphOrLabel) {
  pv->drawKind = 5;
  double g[12];
  Frame(g, 0, 0, 0);
  const float at[3] = {0, 0, 0};
  // A placement and a label are passed too, so their paths must also stay silent and leave the
  // matrix stack level.
  for (int kind : {1, 2, 3, 4}) EXPECT_EQ(CdDispGlyphDraw(0, 0, kind, g, &JgIdentMat3, nullptr, "A"), 0);
  EXPECT_EQ(CdDispGlyphLabel(at, "A"), 0);
  EXPECT_EQ(GlRecCount(), 0);
  EXPECT_EQ(DiTestMatDepth(), 0);
  EXPECT_EQ(pv->labelCount, 0);
}

TEST_F(Glyph, APointHitFillsThePickData) {
  pv->pickMode = 1;
  DiTestAnswers()->pickHitCall = 1;
  pv->curMat.m[0][3] = 9;
  double g[12];
  Frame(g, 4, 5, 6);
  JsPickRec rec{};
  rec.wantPnt = 1;
  EXPECT_EQ(CdDispGlyphDraw(0, 0, kCdGlyphPoint, g, nullptr, &rec, nullptr), 1);
  EXPECT_EQ(rec.pntSet, 1);
  // The point stays in the glyph's own coordinates: x is 4, not 4 + 9. The current matrix is
  // stored beside it in the record.
  EXPECT_EQ(rec.pnt[0], 4.0);
  EXPECT_EQ(rec.pnt[1], 5.0);
  EXPECT_EQ(rec.pnt[2], 6.0);
  EXPECT_EQ(rec.mat.m[0][3], 9.0);
  EXPECT_EQ(Entry("entry.marker").ints[0], 1);  // the pick drawing flag
  // Pick data that want no point are left as they are.
  DiTestReset();
  pv = YeDispPubVars::get(nullptr);
  pv->pickMode = 1;
  DiTestAnswers()->pickHitCall = 1;
  // The hit is still returned; only the record stays untouched, because wantPnt is 0.
  JsPickRec quiet{};
  EXPECT_EQ(CdDispGlyphDraw(0, 0, kCdGlyphPoint, g, nullptr, &quiet, nullptr), 1);
  EXPECT_EQ(quiet.pntSet, 0);
  EXPECT_EQ(quiet.pnt[0], 0.0);
}

TEST_F(Glyph, AnArrowRunsFromItsFirstColumnToItsSecondWithItsLabel) {
  // Read by columns, the arrow starts at (1, 2, 3) and ends at (4, 5, 6). The label stands at the
  // start.
  const double g[12] = {1, 4, 0, 0, 2, 5, 0, 0, 3, 6, 0, 0};
  EXPECT_EQ(CdDispGlyphDraw(0, 0, kCdGlyphArrow, g, nullptr, nullptr, "AB"), 0);
  const GlRecEntry a = Entry("entry.arrow");
  EXPECT_EQ(a.ints[0], JgVBOID_Arrow_Standard);
  ASSERT_EQ(a.nPoints, 2);
  const double want[6] = {1, 2, 3, 4, 5, 6};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(a.points[k], want[k]) << k;
  const GlRecEntry t = Entry("entry.sysText");
  EXPECT_STREQ(t.text, "   AB  ");
  EXPECT_EQ(t.points[0], 1.0);
  EXPECT_EQ(t.points[1], 2.0);
  EXPECT_EQ(t.points[2], 3.0);
}

TEST_F(Glyph, AnAxisIsDrawnInItsOwnFrameAndPopped) {
  double g[12];
  Frame(g, 7, 8, 9);
  const JsMat3 place = [] {
    JsMat3 m = JgIdentMat3;
    // The copy brings along the identity flag, which must be cleared once the matrix holds a
    // shift.
    m.ident = 0;
    m.m[2][3] = 100;
    return m;
  }();
  EXPECT_EQ(CdDispGlyphDraw(0, 0, kCdGlyphAxis, g, &place, nullptr, "Z1"), 0);
  const GlRecEntry a = Entry("entry.arrow");
  const double want[6] = {0, 0, 0, 0, 0, 1};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(a.points[k], want[k]) << k;
  // The placement, then the axis's frame, are on the stack.
  EXPECT_EQ(a.state.matrix.m[0][3], 7.0);
  // The entry keeps the matrix as it was during the call, so it can be checked after the pop: 100
  // from the placement plus 9 from the frame.
  EXPECT_EQ(a.state.matrix.m[2][3], 109.0);
  const GlRecEntry t = Entry("entry.sysText");
  EXPECT_EQ(t.points[0], 0.0);
  EXPECT_EQ(t.state.matrix.m[2][3], 109.0);
  EXPECT_EQ(DiTestMatDepth(), 0);
}

TEST_F(Glyph, APlaneAndItsNormalAreBothTested) {
  double g[12];
  Frame(g, 1, 0, 0);
  g[2] = 0.5;  // the normal (third column) leans along x
  pv->pickMode = 1;
  DiTestAnswers()->pickHitCall = 2;  // the normal's arrow is hit, not the plane
  JsPickRec rec{};
  rec.wantPnt = 1;
  EXPECT_EQ(CdDispGlyphDraw(0, 0, kCdGlyphPlane, g, nullptr, &rec, nullptr), 1);
  const GlRecEntry a = Entry("entry.arrow");
  // From the origin (1, 0, 0) to the origin plus the leaning normal (0.5, 0, 1).
  const double want[6] = {1, 0, 0, 1.5, 0, 1};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(a.points[k], want[k]) << k;
  EXPECT_EQ(rec.pntSet, 1);
  EXPECT_NEAR(rec.pnt[1], 0.0, 1e-9);
  EXPECT_EQ(Entry("entry.plane").status, 0);
}

// Up to five characters get three spaces in front, six get one; two always follow in these cases.
// Colour, line type and width come from the current layer, and the size grows by one with each
// label drawn.
TEST_F(Glyph, LabelsArePaddedAndGrowWithTheirCounter) {
  JsLyrInfo lyr{};
  lyr.mask = kCdLyrInfoColor | kCdLyrInfoLineType | kCdLyrInfoWidth;
  lyr.color = 5;
  lyr.lineType = 2;
  lyr.lineWidth = 3;
  ASSERT_EQ(CdLyrFieldsSet(JgCdLayer, &lyr), 0);
  // Set to a nonzero value so that a label which failed to hand it back would be noticed.
  JgCdActHighLightLvl = 2;
  const struct {
    const char* text;
    const char* drawn;
  } cases[] = {{"abcde", "   abcde  "}, {"abcdef", " abcdef  "}, {"a", "   a  "}};
  const float at[3] = {1, 2, 3};
  int n = 0;
  for (const auto& c : cases) {
    GlRecClear();
    EXPECT_EQ(CdDispGlyphLabel(at, c.text), 0);
    ++n;
    const GlRecEntry t = Entry("entry.sysText");
    EXPECT_STREQ(t.text, c.drawn);
    const int want[6] = {0, 5, 2, 3, kCdGlyphLabelSize + n, kCdGlyphLabelSize + n};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(t.ints[k], want[k]) << c.text << " " << k;
    EXPECT_EQ(t.points[1], 2.0);
    EXPECT_STREQ(DiTestLastTextFont(), "@Arial Unicode MS");
  }
  EXPECT_EQ(JgCdActHighLightLvl, 2);
  JgCdActHighLightLvl = 0;
}

TEST_F(Glyph, ALabelWithoutTextOrMemoryIsNotDrawn) {
  const float at[3] = {0, 0, 0};
  EXPECT_EQ(CdDispGlyphLabel(at, nullptr), 1);
  EXPECT_EQ(CdDispGlyphLabel(at, ""), 1);
  EXPECT_EQ(CdDispGlyphLabel(nullptr, "x"), 1);
  // Makes the next allocation fail. The label then returns 1 and the counter must not advance, or
  // later labels would grow without one being drawn.
  JkMemTestFailAt(1);
  EXPECT_EQ(CdDispGlyphLabel(at, "x"), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(GlRecCountOf("entry.sysText"), 0);
  EXPECT_EQ(pv->labelCount, 0);
  EXPECT_EQ(CdDispGlyphDraw(0, 0, kCdGlyphPoint, nullptr, nullptr, nullptr, nullptr), 1);
}

TEST_F(Glyph, TheCubeHasTwelveEdgesAndPicksTheFirstHit) {
  EXPECT_EQ(CdDispCubeDraw(2.0, nullptr), 0);
  ASSERT_EQ(GlRecCountOf("entry.line"), 12);
  // The search resumes one past the last match, so twelve different entries are read. Corners lie
  // at plus or minus 1, and summed differences of 2 mean that an edge runs along a single axis.
  for (int i = 0, at = 0; i < 12; ++i, ++at) {
    GlRecEntry e{};
    at = GlRecFind("entry.line", at);
    ASSERT_EQ(GlRecGet(at, &e), 0);
    double len = 0;
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(std::fabs(e.points[k]), 1.0) << i;
      len += std::fabs(e.points[k] - e.points[3 + k]);
    }
    EXPECT_EQ(len, 2.0) << i;
  }
  // The third edge, (1, 1, -1) to (-1, 1, -1), is hit; later edges keep its point.
  GlRecClear();
  pv->pickMode = 1;
  DiTestAnswers()->pickHitCall = 3;
  JsPickRec rec{};
  rec.wantPnt = 1;
  EXPECT_EQ(CdDispCubeDraw(2.0, &rec), 1);
  EXPECT_EQ(rec.pntSet, 1);
  // Only y and z are checked, as x varies along this edge.
  EXPECT_NEAR(rec.pnt[1], 1.0, 1e-9);
  EXPECT_NEAR(rec.pnt[2], -1.0, 1e-9);
}

TEST_F(Glyph, TheRotationArrowIsAnArcAndAHead) {
  const double origin[3] = {1, 2, 3}, axis[3] = {0, 0, 2};
  EXPECT_EQ(CdDispArrowDraw(origin, axis), 0);
  // The radius is 6 percent of the view size, here 6.
  const double L = 0.06 * 100.0;
  const GlRecEntry arc = Entry("entry.arc");
  EXPECT_DOUBLE_EQ(arc.reals[0], L);
  EXPECT_EQ(arc.reals[1], 0.0);
  EXPECT_DOUBLE_EQ(arc.reals[2], 1.5 * kPi);
  EXPECT_EQ(arc.state.matrix.m[0][3], 1.0);
  EXPECT_EQ(arc.state.matrix.m[2][3], 3.0);
  EXPECT_EQ(arc.state.matrix.m[2][2], 1.0);
  ASSERT_EQ(GlRecCountOf("entry.line"), 3);
  // The arc ends at 270 degrees, at (0, -6). The head's base runs across that end from -5.1 to
  // -6.9, and its tip lies 1.5 further along x, the way the arc is travelling.
  const double head[3][2] = {{0, -0.85 * L}, {0, -1.15 * L}, {0.25 * L, -L}};
  for (int i = 0, at = 0; i < 3; ++i, ++at) {
    GlRecEntry e{};
    at = GlRecFind("entry.line", at);
    ASSERT_EQ(GlRecGet(at, &e), 0);
    EXPECT_NEAR(e.points[0], head[i][0], 1e-6) << i;
    EXPECT_NEAR(e.points[1], head[i][1], 1e-6) << i;
    EXPECT_NEAR(e.points[3], head[(i + 1) % 3][0], 1e-6) << i;
    EXPECT_NEAR(e.points[4], head[(i + 1) % 3][1], 1e-6) << i;
  }
  EXPECT_EQ(DiTestMatDepth(), 0);
  // An arc that answers a hit ends the drawing before the head.
  GlRecClear();
  pv->pickMode = 1;
  DiTestAnswers()->pickHitCall = 1;
  EXPECT_EQ(CdDispArrowDraw(origin, axis), 1);
  EXPECT_EQ(GlRecCountOf("entry.line"), 0);
  // No perpendicular to a zero axis: nothing drawn.
  GlRecClear();
  // An axis that is zero or not a number counts as nothing to draw and returns 0, whereas a null
  // origin is an error and returns 1.
  const double zero[3] = {0, 0, 0}, bad[3] = {NAN, 0, 1};
  EXPECT_EQ(CdDispArrowDraw(origin, zero), 0);
  EXPECT_EQ(CdDispArrowDraw(origin, bad), 0);
  EXPECT_EQ(CdDispArrowDraw(nullptr, axis), 1);
  EXPECT_EQ(GlRecCount(), 0);
  EXPECT_EQ(DiTestMatDepth(), 0);
}

}  // namespace
