// Drawing and picking datums: the plane outline and the triad by display
// mode, the user's switches of default planes and other datums, the stored
// extent, the blank states a pick takes, and the box.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "DtmFixture.h"
#include "TempPathScope.h"
#include "access/CdAccessState.h"
#include "annot/CdNum.h"
#include "feature/CdEmbed.h"
#include "input/InData.h"
#include "input/JkInp.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "display/CdDispState.h"
#include "display/CdDispVisible.h"
#include "gl/GlRec.h"
#include "om/OmInh.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"

namespace {

// Sends display, pick and box messages to datums and judges them by the graphics calls recorded,
// by a hit counter or by the box limits returned. DtmDraw fixes the view size and turns the
// display switches on; DtmPick builds on it with a pick record, a class table and a callback. The
// switches are globals, so SetUp sets them and TearDown clears them. Draw empties the recording
// before each message, so a count covers that one message only.
constexpr double kViewSize = 100.0;
// This comes to 4.8 and is half the side: the outline runs from -4.8 to 4.8 on both axes. The
// factor must equal the JgCdDtmScale set in SetUp, because the corners are compared exactly.
constexpr double kS = kViewSize * 0.048;  // the reference size of a plane

class DtmDraw : public DtmTest {
 protected:
  void SetUp() override {
    DtmTest::SetUp();
    DiTestReset();
    // Fetched after the reset; a test that resets again also fetches the pointer again.
    pv = YeDispPubVars::get(nullptr);
    pv->curView->size = kViewSize;
    JgCdDtmScale = 0.048;
    JgCdFrameScale = 0.06f;
    // Without this switch a datum in these tests draws nothing at all, as the last step of the
    // suppression test shows.
    JgVisualEnv.datumExt = 1;
    JgVisualEnv.showUserDatums = 1;
    JgVisualEnv.showDefaultPlanes = 1;
    JgVisualEnv.showLabels = 1;
    pv->drawPhase = 2;
    GlRecClear();
  }
  void TearDown() override {
    JgVisualEnv = DiVisualEnv{};
    JgCdDtmScale = 0.0;
    JgCdErefDisp = 0;
    JgPickBlanked = 0;
    JgDragDtmName[0] = 0;
    DiTestReset();
    DtmTest::TearDown();
  }
  // Returns the message's status and leaves only this message's calls in the recording.
  int Draw(int d, int method = kOmMethodDisp) {
    GlRecClear();
    return Send(d, method, nullptr, nullptr);
  }
  // The first point of the first outline drawn.
  std::vector<double> FirstCorner() {
    GlRecEntry e{};
    const int i = GlRecFind("entry.polyline", 0);
    // With no outline recorded the result is empty, so the comparison fails instead of reading
    // points that are not there.
    if (i < 0 || GlRecGet(i, &e) != 0 || e.nPoints < 1) return {};
    return {e.points[0], e.points[1]};
  }
  // A stored extent {x0, y0, x1, y1} inherited by the datum.
  void GiveExtent(int d, float x0, float y0, float x1, float y1) {
    // The extent is a separate object of four floats that the datum inherits. Small whole numbers
    // survive the float storage exactly, so the corners can be compared as doubles.
    const float e[4] = {x0, y0, x1, y1};
    const int sub = AddRaw(9, e, sizeof e, 79);
    JsObjHandle h{d, nullptr, 0}, s{sub, nullptr, 0};
    ASSERT_EQ(OmDocObjInherit(doc, Bin(), &h, &s), 0);
  }
  YeDispPubVars* pv = nullptr;
};

// Outline and triad are counted separately: one polyline for a plane, and one text per labelled
// axis, two for the XY modes and three for the XYZ modes.
TEST_F(DtmDraw, TheModeChoosesOutlineAndTriad) {
  struct Case {
    uint8_t mode;
    int outlines;  // plane outlines drawn
    int labels;    // axis labels drawn
  } cases[] = {{kCdDtmModePlane, 1, 0},   {kCdDtmModeXY, 0, 2},       {kCdDtmModeXYOnly, 0, 2},
               {kCdDtmModePlaneXY, 1, 2}, {kCdDtmModePlaneXYZ, 1, 3}, {kCdDtmModeExtentXYZ, 1, 3}};
  for (const Case& c : cases) {
    const int d = Make(c.mode, "D1");
    ASSERT_EQ(Draw(d), 0);
    EXPECT_EQ(GlRecCountOf("entry.polyline"), c.outlines) << int(c.mode);
    EXPECT_EQ(GlRecCountOf("diDrawSysText"), c.labels) << int(c.mode);
  }
}

TEST_F(DtmDraw, TheOutlineIsTheSquareOfTheReferenceSize) {
  const int d = Make(kCdDtmModePlane, "D1");
  ASSERT_EQ(Draw(d), 0);
  EXPECT_EQ(FirstCorner(), (std::vector<double>{-kS, -kS}));
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFind("entry.polyline", 0), &e), 0);
  EXPECT_EQ(e.nPoints, 5);  // closed: the first corner repeated
}

TEST_F(DtmDraw, AutoSizeWithoutAnOwnersBoxGrowsTheDisplayLimits) {
  const int d = Make(kCdDtmModePlane, "D1");
  // Switched on around this one draw only, so that the other cases keep the fixed square.
  JgDtmAutoSize = 1;
  ASSERT_EQ(Draw(d), 0);
  JgDtmAutoSize = 0;
  // The lower limit is rounded to float before S is taken off in double, giving about -9.6.
  // Writing -2 * kS would differ in the last digits and fail the exact comparison.
  const double grown = static_cast<double>(static_cast<float>(-kS)) - kS;  // limits -S to S (floats), grown by S
  EXPECT_EQ(FirstCorner(), (std::vector<double>{grown, grown}));
}

TEST_F(DtmDraw, ADefaultPlaneIsHiddenByItsOwnSwitchOnly) {
  const int xy = Make(kCdDtmModePlane, "XY");
  // The datum named XY counts as a default plane, so turning off the user datums must not hide it.
  JgVisualEnv.showUserDatums = 0;
  ASSERT_EQ(Draw(xy), 0);
  EXPECT_EQ(GlRecCountOf("entry.polyline"), 1);
  JgVisualEnv.showUserDatums = 1;
  JgVisualEnv.showDefaultPlanes = 0;
  ASSERT_EQ(Draw(xy), 0);
  EXPECT_EQ(GlRecCountOf("entry.polyline"), 0);
  // With the default planes still switched off, a datum of another name is drawn, so the two
  // switches work independently in both directions.
  const int user = Make(kCdDtmModePlane, "Top");
  ASSERT_EQ(Draw(user), 0);
  EXPECT_EQ(GlRecCountOf("entry.polyline"), 1);
}

TEST_F(DtmDraw, TheStoredExtentServesModesFiveAndSixAndUnnamedOrDraggedDatums) {
  struct Case {
    uint8_t mode;
    const char* name;
    const char* dragged;
    bool extent;
  } cases[] = {{kCdDtmModePlaneXYZ, "Side", "", false},
               {kCdDtmModePlaneXYZ, "", "", true},
               {kCdDtmModePlaneXYZ, "Side", "Side", true},
               {kCdDtmModeExtentXYZ, "Side", "", true},
               {kCdDtmModeExtentXY, "Side", "", true}};
  for (const Case& c : cases) {
    const int d = Make(c.mode, c.name);
    GiveExtent(d, 1.0f, 2.0f, 3.0f, 4.0f);
    // The name is written anew for each case, so the name dragged in one case does not carry over
    // to the next.
    std::snprintf(JgDragDtmName, sizeof JgDragDtmName, "%s", c.dragged);
    ASSERT_EQ(Draw(d), 0);
    // The corner tells the source of the size: (1, 2) comes from the stored extent, (-4.8, -4.8)
    // from the reference size.
    const std::vector<double> want = c.extent ? std::vector<double>{1.0, 2.0} : std::vector<double>{-kS, -kS};
    EXPECT_EQ(FirstCorner(), want) << int(c.mode) << " '" << c.name << "'";
  }
}

TEST_F(DtmDraw, SuppressedAndBlankedDatumsAreNotDrawn) {
  const int d = Make(kCdDtmModePlane, "D1");
  Dtm(d)->suppressed = 1;
  ASSERT_EQ(Draw(d), 0);
  EXPECT_EQ(GlRecCountOf("entry.polyline"), 0);
  // Each condition is undone before the next is set, so an empty recording can be blamed on one
  // cause alone.
  Dtm(d)->suppressed = 0;
  Dtm(d)->at.last = 0xFF;
  ASSERT_EQ(Draw(d), 0);
  EXPECT_EQ(GlRecCountOf("entry.polyline"), 0);
  Dtm(d)->at.last = 0;
  JgVisualEnv.datumExt = 0;  // no show flag, no render pass, no component switch
  ASSERT_EQ(Draw(d), 0);
  EXPECT_EQ(GlRecCountOf("entry.polyline"), 0);
}

TEST_F(DtmDraw, TheShadedPassFillsThePlane) {
  const int d = Make(kCdDtmModePlane, "D1");
  // This pass gives a filled polygon in place of the outline, and nothing for a datum that shows
  // only its axes.
  ASSERT_EQ(Draw(d, kOmMethodDispPass3), 0);
  EXPECT_EQ(GlRecCountOf("entry.polygon"), 1);
  EXPECT_EQ(GlRecCountOf("entry.polyline"), 0);
  const int axes = Make(kCdDtmModeXY, "D2");
  ASSERT_EQ(Draw(axes, kOmMethodDispPass3), 0);
  EXPECT_EQ(GlRecCountOf("entry.polygon"), 0);
}

TEST_F(DtmDraw, TheShadedPassShowsTheImageOfATextureMap) {
  CdNumClassSetup();
  CdEmbedClassSetup();
  TempPathScope temp("dtm-image");
  const std::string file = temp.path() + "/wood.ppm";
  // Only the header is written, without the 48 bytes of pixels a 4 by 4 picture of this format
  // carries; the test compares just the file name. The unnamed stream closes at the end of the
  // statement, so the file exists before the draw.
  std::ofstream(file, std::ios::binary) << "P6 4 4\n255\n";
  int data = -1;
  ASSERT_EQ(InDataCreate("CdTMap", 1, 40, &data), 0);
  ASSERT_EQ(JkLogStr(data, 2, file.c_str()), 0);
  const int d = Make(kCdDtmModePlane, "D1");
  Dtm(d)->image = data;
  // Taken before drawing so that the pushes and pops can be checked for balance, both with an
  // image and without one.
  const int depth = DiTestMatDepth();
  ASSERT_EQ(Draw(d, kOmMethodDispPass3), 0);
  GlRecEntry e{};
  const int i = GlRecFind("entry.image", 0);
  ASSERT_GE(i, 0);
  ASSERT_EQ(GlRecGet(i, &e), 0);
  EXPECT_EQ(std::string(e.text), file);
  EXPECT_EQ(DiTestMatDepth(), depth);  // every placement pushed is popped
  Dtm(d)->image = Make();              // no texture map: nothing shown
  ASSERT_EQ(Draw(d, kOmMethodDispPass3), 0);
  EXPECT_EQ(GlRecCountOf("entry.image"), 0);
  EXPECT_EQ(DiTestMatDepth(), depth);
}

// ---- picking ---------------------------------------------------------------

int gReported = 0;
// Called for a hit. The counter is how the tests tell a picked datum from a skipped one.
int Report(JsObjHandle*, void*) {
  ++gReported;
  return 99999;
}

// Lets a chosen entry call answer as a hit and counts what reaches the callback. The class table
// must admit datums, or nothing is reported.
class DtmPick : public DtmDraw {
 protected:
  void SetUp() override {
    DtmDraw::SetUp();
    table[kCdClsDatum] = 1;
    rec.classTables = tables;
    rec.test = Report;
    rec.ftrDepth = -1;
    pv->pickMode = 8;
    // Names the entry call that answers as a hit. The calls are counted across picks, so a second
    // pick in the same test needs a later number or a reset.
    DiTestAnswers()->pickHitCall = 1;
    gReported = 0;
  }
  int Pick(int d) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodPick);
    // The pick record travels as an address in the message, so it must outlive the send; here it
    // is a fixture member.
    m.arg1 = reinterpret_cast<uintptr_t>(&rec);
    return OmDocObjMsgIdx(doc, Bin(), d, &m);
  }
  uint8_t table[1024] = {};
  // Only the third table is given; it is indexed by class number, with 1 admitting a class and 0
  // leaving it out.
  uint8_t* tables[3] = {nullptr, nullptr, table};
  JsPickRec rec{};
};

TEST_F(DtmPick, ThePlanePicksOutsideModesZeroAndFour) {
  for (uint8_t mode : {kCdDtmModeXY, kCdDtmModePlane, kCdDtmModeXYOnly, kCdDtmModeExtentXY}) {
    DiTestReset();  // the entry calls counted from the start again
    JgVisualEnv.datumExt = 1;
    // Because a triad could also be hit, it is kept from drawing; a report can then come only from
    // the plane.
    JgVisualEnv.showLabels = 0;  // the triad draws nothing: only the plane can be hit
    pv = YeDispPubVars::get(nullptr);
    pv->curView->size = kViewSize;
    pv->pickMode = 8;
    DiTestAnswers()->pickHitCall = 1;
    gReported = 0;
    const int d = Make(mode, "D1");
    Pick(d);
    const bool plane = mode != kCdDtmModeXY && mode != kCdDtmModeXYOnly;
    EXPECT_EQ(gReported, plane ? 1 : 0) << int(mode);
    EXPECT_EQ(rec.path.count, 0);  // the path entry is taken off again
  }
}

// The labels stay on from SetUp, so the triad is drawn and gives the hit that the plane cannot
// give in this mode.
TEST_F(DtmPick, TheTriadPicksAModeZeroDatum) {
  const int d = Make(kCdDtmModeXY, "D1");
  Pick(d);
  EXPECT_EQ(gReported, 1);
}

TEST_F(DtmPick, BlankStateMinusTwoIsPickedWithoutExternalReferencesMinusOneNot) {
  const int d = Make(kCdDtmModePlane, "D1");
  JgPickBlanked = 0;
  JgCdErefDisp = 0;
  // Read as a signed byte, 0xFE is -2 and 0xFF is -1; the two states are treated differently by a
  // pick.
  Dtm(d)->at.last = 0xFE;  // -2
  Pick(d);
  EXPECT_EQ(gReported, 1);
  gReported = 0;
  DiTestAnswers()->pickHitCall = 2;  // the next entry call
  Dtm(d)->at.last = 0xFF;            // -1
  Pick(d);
  EXPECT_EQ(gReported, 0);
  // The same state that was picked above is now skipped, so the external reference switch decides
  // for -2.
  JgCdErefDisp = 1;
  Dtm(d)->at.last = 0xFE;
  Pick(d);
  EXPECT_EQ(gReported, 0);
}

TEST_F(DtmPick, ASuppressedOrFilteredDatumIsNotPicked) {
  const int d = Make(kCdDtmModePlane, "D1");
  Dtm(d)->suppressed = 1;
  Pick(d);
  EXPECT_EQ(gReported, 0);
  Dtm(d)->suppressed = 0;
  // The datum is visible again at this point, so only the class table can keep it from being
  // picked.
  table[kCdClsDatum] = 0;
  Pick(d);
  EXPECT_EQ(gReported, 0);
}

TEST_F(DtmDraw, TheBoxIsThePlaneSquareInModelSpace) {
  const int d = Make(kCdDtmModePlane, "D1");
  // The shift below takes effect only on a placement not flagged as the identity.
  Dtm(d)->mat.ident = 0;
  Dtm(d)->mat.m[0][3] = 10.0;
  // Limits go in as minimum and maximum per axis and start inside out, so any real point replaces
  // them. With the shift of 10, x runs from 5.2 to 14.8, y starts at -4.8 and z at 0.
  double box[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
  ASSERT_EQ(Send(d, kOmMethodBox, box, nullptr), 0);
  EXPECT_EQ(box[0], 10.0 - kS);
  EXPECT_EQ(box[1], 10.0 + kS);
  EXPECT_EQ(box[2], -kS);
  EXPECT_EQ(box[4], 0.0);
  Dtm(d)->at.last = 0xFF;
  double skipped[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
  ASSERT_EQ(Send(d, kOmMethodBox, skipped, nullptr), 0);
  // A blanked datum adds nothing, so the starting limit is still there although the message
  // succeeds.
  EXPECT_EQ(skipped[0], 1e20);
}

}  // namespace
