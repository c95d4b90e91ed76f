// Drawing a dimension's datum: the display object built from its member on
// the first pass, hidden datums left alone, the value label that ends the
// pass, the export pass's streams and the wire pass.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "DimFixture.h"
#include "access/CdTarg.h"
#include "font/FontTestFonts.h"
#include "annotobj/CdDatDraw.h"
#include "annotobj/CdDimAt.h"
#include "annotobj/CdDimCreate.h"
#include "common/DbClasses.h"
#include "curve/CdCop2.h"
#include "dimeval/DimenInit.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "display/CdDispAttr.h"
#include "ds/DsDocument.h"
#include "ds/DsSystem.h"
#include "gl/GlRec.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"

namespace {

class DatDraw : public OneDatDimTest {
 protected:
  void SetUp() override {
    OneDatDimTest::SetUp();
    CdCop2ClassSetup();
    DiTestReset();
  }
  void TearDown() override {
    DiTestReset();
    OneDatDimTest::TearDown();
  }
  void Tune(JsDimAttr* at) override {
    at->dimLnColor = 0x0103;
    std::strcpy(at->fontName, FnTestFonts::kName);
  }
  int Draw(int method = kOmMethodDisp) { return Send(dat, method, nullptr, nullptr); }
};

// The first pass builds the display object; with the value label off the
// display object draws; the colour code follows the dimension line colour;
// JgCdHiAt and the undo switch are as they were after it.
TEST_F(DatDraw, TheFirstPassBuildsAndDrawsTheDisplayObject) {
  JsObjHandle d{dim, nullptr, 0};
  JsDimAttr at{};
  ASSERT_EQ(CdDimGetAt(&d, &at), 0);
  at.valueLabelOff = 1;
  ASSERT_EQ(CdDimSetAt(&d, &at), 0);
  ASSERT_EQ(ClassOf(Dat(dat)->disp), kCdClsNullDisp);
  const std::array<DiWireAttr, 5> hi{JgCdHiAt[0], JgCdHiAt[1], JgCdHiAt[2], JgCdHiAt[3], JgCdHiAt[4]};
  doc->undoOn = 1;
  GlRecClear();
  ASSERT_EQ(Draw(), 0);
  EXPECT_EQ(ClassOf(Dat(dat)->disp), kCdCop2Class);
  EXPECT_EQ(GlRecCountOf("diDrawCop2"), 1);
  EXPECT_EQ(Dat(dat)->at.color, 0x03);
  EXPECT_EQ(doc->undoOn, 1);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(JgCdHiAt[k].flag, hi[k].flag) << k;
  // Highlight mode 3: the stream is drawn with the highlight word set.
  YeDispPubVars::get(nullptr)->hiliteMode = 3;
  GlRecClear();
  ASSERT_EQ(Draw(kOmMethodDispEdges), 0);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFind("diDrawCop2", 0), &e), 0);
  EXPECT_EQ(e.ints[0], 1);
  EXPECT_EQ(JgCdHiAt[0].flag, hi[0].flag);
}

// A hidden datum is not drawn and its placeholder is not built; the value
// label, shown outside sheets, ends the pass when it is drawn; on a sheet
// only markup dimensions show it.
TEST_F(DatDraw, AHiddenDatumIsLeftAndTheLabelEndsThePass) {
  Dat(dat)->at.last = 255;
  GlRecClear();
  ASSERT_EQ(Draw(), 0);
  ASSERT_EQ(Send(dat, kOmMethodVboAdd, nullptr, nullptr), 0);
  EXPECT_EQ(ClassOf(Dat(dat)->disp), kCdClsNullDisp);
  EXPECT_EQ(GlRecCountOf("diDrawCop2"), 0);
  Dat(dat)->at.last = 0;
  ASSERT_EQ(Draw(), 0);
  EXPECT_EQ(ClassOf(Dat(dat)->disp), kCdCop2Class);
  EXPECT_EQ(GlRecCountOf("diDrawCop2"), 0);  // the label was drawn instead
  // On a sheet a dimension without the markup marker shows no label: the
  // display object draws.
  doc->bins[kCdTargSlot] = Bin();
  JsTargObj targ{};
  targ.cls = 90;
  targ.handle = {dim, nullptr, 0};
  JgTargObj = &targ;
  ASSERT_EQ(Draw(), 0);
  JgTargObj = nullptr;
  EXPECT_EQ(GlRecCountOf("diDrawCop2"), 1);
}

struct Sunk {
  const DiWireAttr* pen;
  DiColor color;
  int count;
};
std::vector<Sunk> gSunk;
int Sink(const DiWireAttr* pen, int count, const float*) {
  gSunk.push_back({pen, DiColor{pen->rgb[0], pen->rgb[1], pen->rgb[2]}, count});
  return 0;
}

// The export pass hands the display stream with JgCdHiAt, then the text
// lines in the text colour; nothing is built or drawn.
TEST_F(DatDraw, TheExportPassHandsTheStreamsOn) {
  FnTestFonts fonts;
  // Texts are laid out in the target's bin.
  doc->bins[kCdTargSlot] = Bin();
  JsTargObj targ{};
  targ.cls = 90;
  targ.handle = {dim, nullptr, 0};
  JgTargObj = &targ;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  pv->drawKind = kDiDrawKindExport;
  pv->exportStream = Sink;
  gSunk.clear();
  GlRecClear();
  ASSERT_EQ(Draw(), 0);
  // The stream, then the two lines of the text that are not empty (its
  // symbol line and "3.00").
  ASSERT_EQ(gSunk.size(), 3u);
  EXPECT_EQ(gSunk[0].pen, &JgCdHiAt[0]);
  EXPECT_GT(gSunk[0].count, 3);
  const DiColor c = JgColorEnv.color[JgCdDimAttr.txtColor & 0xFF];
  for (size_t k = 1; k < 3; ++k) {
    EXPECT_EQ(gSunk[k].color.r, c.r) << k;
    EXPECT_EQ(gSunk[k].color.g, c.g) << k;
    EXPECT_EQ(gSunk[k].color.b, c.b) << k;
    EXPECT_GT(gSunk[k].count, 3) << k;
  }
  EXPECT_EQ(ClassOf(Dat(dat)->disp), kCdClsNullDisp);
  EXPECT_EQ(GlRecCountOf("diDrawCop2"), 0);
  JgTargObj = nullptr;
  pv->drawKind = 0;
  pv->exportStream = nullptr;
}

// The wire pass builds on demand and is skipped while the limits frame is
// drawn.
TEST_F(DatDraw, TheWirePassBuildsUnlessTheLimitsFrameIsDrawn) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  pv->limitFrameMode = 1;
  ASSERT_EQ(Send(dat, kOmMethodVboAdd, nullptr, nullptr), 0);
  EXPECT_EQ(ClassOf(Dat(dat)->disp), kCdClsNullDisp);
  pv->limitFrameMode = 0;
  ASSERT_EQ(Send(dat, kOmMethodVboAdd, nullptr, nullptr), 0);
  EXPECT_EQ(ClassOf(Dat(dat)->disp), kCdCop2Class);
}

}  // namespace
