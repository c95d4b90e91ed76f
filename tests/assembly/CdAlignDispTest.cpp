// The display of the alignment objects: the components shown by the
// switches, drawing without the host, the echo of an input's geometry as a
// system glyph and the pick.
#include "AlignFixture.h"
#include "assembly/AssemblyHooks.h"
#include "disp/DispGlobals.h"
#include "disp/DispGlyph.h"
#include "disp/DispTest.h"
#include "gl/GlRec.h"

namespace align_test {
namespace {

// ---- display --------------------------------------------------------------

TEST_F(Align, ComponentsAreShownByTheSwitches) {
  const int a = Plain(), b = Plain();
  // Two components with distinct indices let the table tell a pick of either one from a pick of
  // neither, which is the 999 in the rows.
  gComp[0] = a;
  gComp[1] = b;
  JkDbAlignGetMat = HostGetMat;
  JkDbDataEvalIgnoreFail = HostEval;
  std::snprintf(bin->name, sizeof(bin->name), "%s", "asm");
  std::snprintf(doc->targName, sizeof(doc->targName), "%s", "asm");
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  ASSERT_NE(pv, nullptr);
  auto* settings = reinterpret_cast<uint8_t*>(pv);
  // The settings byte lives in library state that outlasts this test, so its value is kept here
  // and put back after the last case.
  const uint8_t savedByte = settings[kCdAlnDispShowByte];
  struct Case {
    uint8_t show;
    uint8_t byte22;
    int disp;
    int forPick;
    std::vector<int> shown;
  } cases[] = {
      {0, 0, 1, a, {a, b}}, {0, 0, 1, b, {a, b}}, {0, 0, 1, 999, {}},     {0, 0, 0, a, {}},
      {1, 1, 0, 0, {a, b}}, {1, 0, 0, 0, {}},     {1, 0, 1, 999, {a, b}},
  };
  // Not shown by its own flag, an alignment is drawn only in its target.
  const int idx = Make(kCdAlnTypeCompShow, Data());
  JgAsAlnDisp = 1;
  JgAsAlnDispForPick = a;
  // The switches set just above draw both components in the table's first row, so the empty list
  // here comes from the target name alone.
  std::snprintf(doc->targName, sizeof(doc->targName), "%s", "other");
  EXPECT_EQ(Send(idx, kOmMethodDisp), 0);
  EXPECT_TRUE(gShown.empty());
  std::snprintf(doc->targName, sizeof(doc->targName), "%s", "asm");
  // With show 0, the display switch must be on and the pick index must be a or b: 999 draws
  // nothing, and so does switch 0 with pick a. With show 1, the pick index no longer matters, and
  // either the settings byte or the display switch is enough: {1, 0, 1, 999} draws both, {1, 0, 0,
  // 0} none.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.show) << int(c.byte22) << c.disp << " " << c.forPick);
    const int idx = Make(kCdAlnTypeCompShow, Data());
    A(idx)->show = c.show;
    settings[kCdAlnDispShowByte] = c.byte22;
    JgAsAlnDisp = c.disp;
    JgAsAlnDispForPick = c.forPick;
    gShown.clear();
    EXPECT_EQ(Send(idx, kOmMethodDisp), 0);
    EXPECT_EQ(gShown, c.shown);
  }
  settings[kCdAlnDispShowByte] = savedByte;
}

TEST_F(Align, NothingIsDrawnWithoutTheHost) {
  const int idx = Make(kCdAlnTypeCompShow, Data());
  JgAsAlnDisp = 1;
  JgAsAlnDispForPick = 5;
  std::snprintf(doc->targName, sizeof(doc->targName), "%s", bin->name);
  // The display switch is on and the target name matches, so neither of these holds the drawing
  // back. The message still answers 0, so a missing host is not reported as a failure.
  EXPECT_EQ(Send(idx, kOmMethodDisp), 0);
  EXPECT_TRUE(gShown.empty());
}

TEST_F(Align, AnInputsEchoIsTheGlyphOfItsGeometry) {
  DiTestReset();
  JsAlnGeom g{};
  g.pnt = JsPoint{1, 2, 3};
  g.pnt2 = JsPoint{4, 5, 6};
  g.axis = JsPoint{0, 0, 1};
  g.frame = JgIdentMat3;
  // The flag is cleared by hand because the shift of 7 is written straight into the matrix. That 7
  // differs from the points' x of 1 and 4, so the plane row shows that its glyph is placed by the
  // frame.
  g.frame.ident = 0;
  g.frame.m[0][3] = 7;
  const struct {
    int geomType;
    const char* entry;  // "" nothing drawn
    double x;           // the first point's x
  } cases[] = {
      {kCdAlnGeomPoint, "entry.marker", 1},
      {kCdAlnGeomPoint6, "entry.marker", 1},
      {kCdAlnGeomLine, "entry.arrow", 1},
      {kCdAlnGeomPlane, "entry.plane", 7},
      {kCdAlnGeomCircle, "entry.arrow", 0},
      {kCdAlnGeomCone, "entry.arrow", 0},
      {kCdAlnGeomCurve, "", 0},
  };
  for (const auto& c : cases) {
    GlRecClear();
    EXPECT_EQ(CdAlignEchoDraw(nullptr, 1, c.geomType, &g, "Face1", 0), 0) << c.geomType;
    if (!c.entry[0]) {
      // A geometry type that has no glyph answers 0 like the others, and just leaves the recorder
      // empty.
      EXPECT_EQ(GlRecCount(), 0);
      continue;
    }
    GlRecEntry e{};
    ASSERT_EQ(GlRecGet(GlRecFind(c.entry, 0), &e), 0) << c.geomType;
    EXPECT_EQ(e.points[0], c.x) << c.geomType;
    // The second side in the selected glyph colour, with the input's name.
    EXPECT_EQ(e.state.rgb[0], JgColorEnv.color[kDiEnvGlyphSel].r) << c.geomType;
    ASSERT_EQ(GlRecGet(GlRecFind("entry.sysText", 0), &e), 0) << c.geomType;
    EXPECT_STREQ(e.text, "   Face1  ");
  }
  // Null geometry is an error with status 1, unlike the curve above, which succeeds without
  // drawing.
  EXPECT_EQ(CdAlignEchoDraw(nullptr, 0, kCdAlnGeomPoint, nullptr, "", 0), 1);
  DiTestReset();
}

TEST_F(Align, PickingWaitsForTheComponentSwitch) {
  const int idx = Make();
  uint8_t pickable[512] = {};
  // The alignment's class is marked in the third table, so the absence of hits below is not due to
  // the class being left out.
  pickable[kCdAlignClass] = 1;
  uint8_t* tables[3] = {nullptr, nullptr, pickable};
  static int hits;
  // The callback is a lambda without captures and can count only through a static, which keeps its
  // value between runs and so is zeroed here.
  hits = 0;
  JsPickRec rec{};
  rec.classTables = tables;
  rec.ftrDepth = -1;
  rec.test = [](JsObjHandle*, void*) {
    ++hits;
    return 0;
  };
  JgAsAlnDispForPick = 0;
  EXPECT_EQ(Send(idx, kOmMethodPick, reinterpret_cast<uintptr_t>(&rec)), 0);
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(rec.path.count, 0);
  // With the switch but no inputs to reach: no hit, the path as it was.
  JgAsAlnDispForPick = 3;
  EXPECT_EQ(Send(idx, kOmMethodPick, reinterpret_cast<uintptr_t>(&rec)), 0);
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(rec.path.count, 0);
  EXPECT_EQ(rec.ftrDepth, -1);
}

}  // namespace
}  // namespace align_test
