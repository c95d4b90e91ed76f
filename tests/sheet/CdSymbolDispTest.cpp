// The symbol's display and picking: an image symbol's outline and picture,
// the critical-point mark, the pick rule of blanked symbols, the cached
// graphics of a weld symbol and the export pass, the image lookup of an
// embedded image.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "SymbolFixture.h"
#include "TempPathScope.h"
#include "curve/CdCop2.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "display/CdDispState.h"
#include "feature/CdEmbed.h"
#include "gl/GlRec.h"
#include "om/OmArray.h"
#include "om/OmMethods.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"

using namespace sheet_test;

namespace {

// Sends display and pick messages to symbols and reads back what they drew from the GL recorder,
// or what they reported from a counting callback. The display variables behind pv choose the pass,
// the view scale and the pick mode, and a few globals switch highlighting and the picking of
// blanked objects. TearDown puts those globals back, since they would otherwise carry over into
// the next test. pv is fetched after each DiTestReset, and the settings a test needs are made
// after that.
class SymbolDispTest : public SymbolClassTest {
 protected:
  void SetUp() override {
    SymbolClassTest::SetUp();
    CdCop2ClassSetup();
    DiTestReset();
    pv = YeDispPubVars::get(nullptr);
    GlRecClear();
  }
  void TearDown() override {
    JgCdActHighLightFlag = 0;
    JgPickBlanked = 0;
    JgCdErefDisp = 0;
    DiTestReset();
    SymbolClassTest::TearDown();
  }
  int Disp(int idx) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodDisp);
    return OmDocObjMsgIdx(doc, Bin(), idx, &m);
  }
  // The count is coordinates per point times points: a closed 2D rectangle of five points gives
  // ten values.
  std::vector<double> Points(int entry) {
    GlRecEntry e{};
    EXPECT_EQ(GlRecGet(entry, &e), 0);
    return std::vector<double>(e.points, e.points + e.dim * e.nPoints);
  }
  // A display-data object the next display rebuilds: a placeholder or emptied.
  bool Rebuilds(int idx) { return Head(idx)->classId == kCdClsNullDisp || Head(idx)->size == 0; }
  YeDispPubVars* pv = nullptr;
};

TEST_F(SymbolDispTest, AHighlightedImageDrawsItsOutlineAndThePicturePassItsPicture) {
  const int s = Image(4, 2, 0, 1, 1);
  JgCdActHighLightFlag = 10;
  pv->sheetPass = 2;
  ASSERT_EQ(Disp(s), 0);
  const int line = GlRecFind("entry.polyline2", 0);
  ASSERT_NE(line, kGlRecNone);
  // The box runs from (1, 1) by 4 and 2 to (5, 3), and the first point is repeated to close it.
  EXPECT_EQ(Points(line), (std::vector<double>{1, 1, 5, 1, 5, 3, 1, 3, 1, 1}));
  EXPECT_EQ(GlRecCountOf("entry.picture"), 0);
  JgCdActHighLightFlag = 0;
  pv->sheetPass = 3;
  // The picture then starts at the right edge, x = 5, with its x axis pointing left.
  R(s)->value36 = 1;  // mirrored left to right
  GlRecClear();
  ASSERT_EQ(Disp(s), 0);
  EXPECT_EQ(GlRecCountOf("entry.polyline2"), 0);
  const int pic = GlRecFind("entry.picture", 0);
  ASSERT_NE(pic, kGlRecNone);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(pic, &e), 0);
  EXPECT_STREQ(e.text, "pic.png");
  EXPECT_EQ(e.reals[0], 4.0);
  EXPECT_EQ(e.reals[1], 2.0);
  EXPECT_EQ(e.reals[2], -1.0);  // the x axis turned about the middle line
  EXPECT_EQ(e.reals[4], 5.0);   // x: 1 + 4
  EXPECT_EQ(e.reals[5], 1.0);
  EXPECT_EQ(pv->imageFlag, 1);
  // A blanked symbol draws nothing.
  R(s)->wire.last = 200;
  GlRecClear();
  ASSERT_EQ(Disp(s), 0);
  EXPECT_EQ(GlRecCountOf("entry.picture"), 0);
}

TEST_F(SymbolDispTest, TheCriticalPointIsMarkedBesideTheExtensionLine) {
  const int s = SurF(10, 0, 4, 2);
  R(s)->extLine = 1;
  R(s)->extSize = 2.0f;
  R(s)->scale = 1.0f;
  pv->viewScale = 2.0;
  JsObjHandle h{s, nullptr, 0};
  CdSymHiCritPnt(&h);
  ASSERT_EQ(GlRecCountOf("entry.polyline2"), 2);
  const int first = GlRecFind("entry.polyline2", 0);
  const int second = GlRecFind("entry.polyline2", first + 1);
  // Both squares are centred on (3, 2), one unit to the left of the second anchor at (4, 2), with
  // half sides of 2 and 1.5.
  EXPECT_EQ(Points(first), (std::vector<double>{1, 0, 5, 0, 5, 4, 1, 4, 1, 0}));
  EXPECT_EQ(Points(second), (std::vector<double>{1.5, 0.5, 4.5, 0.5, 4.5, 3.5, 1.5, 3.5, 1.5, 0.5}));
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(first, &e), 0);
  EXPECT_EQ(e.state.rgb[0], 91);
  ASSERT_EQ(GlRecGet(second, &e), 0);
  EXPECT_EQ(e.state.rgb[1], 127);
  EXPECT_EQ(e.state.rgb[2], 255);
  // One anchor, or a view scale of 0: nothing.
  GlRecClear();
  R(s)->anchorCount = 1;
  CdSymHiCritPnt(&h);
  // The second anchor is given back, so the next call can be turned away by the view scale alone.
  R(s)->anchorCount = 2;
  pv->viewScale = 0.0;
  CdSymHiCritPnt(&h);
  EXPECT_EQ(GlRecCountOf("entry.polyline2"), 0);
}

int gReported = 0;
int Reported(JsObjHandle*, void*) {
  ++gReported;
  return 0;
}

TEST_F(SymbolDispTest, BlankedSymbolsArePickedOnlyAsTheSwitchesAllow) {
  const int s = Image(4, 2, 0, 1, 1);
  uint8_t filt[512] = {};
  // The filter is indexed by class number, and a 0 shuts the class out. It goes in as the second
  // of the three tables.
  filt[kCdClsSymbol] = 1;
  uint8_t* tables[3] = {nullptr, filt, nullptr};
  JsPickRec rec{};
  rec.classTables = tables;
  rec.test = Reported;
  rec.ftrDepth = -1;
  struct Case {
    uint8_t blank;
    int blanked, eref, picked;
  };
  // Blank value 200 is picked only with the first switch on and the second off. Value 254 needs no
  // switch but is shut out once the second is on.
  for (const Case c : {Case{0, 0, 0, 1}, Case{200, 0, 0, 0}, Case{200, 1, 0, 1}, Case{200, 1, 1, 0}, Case{254, 0, 0, 1},
                       Case{254, 0, 1, 0}}) {
    R(s)->wire.last = c.blank;
    JgPickBlanked = c.blanked;
    JgCdErefDisp = c.eref;
    DiTestReset();
    // The reset comes first in each round, so the pointer, the pick mode and the prepared hit are
    // all set anew.
    pv = YeDispPubVars::get(nullptr);
    pv->pickMode = 8;
    DiTestAnswers()->pickHitCall = 1;
    gReported = 0;
    EXPECT_EQ(Send(s, kOmMethodPick, &rec, nullptr), 0);
    // The status is 0 whether or not the symbol was picked, so only the callback's count tells.
    EXPECT_EQ(gReported, c.picked) << int(c.blank) << " " << c.blanked << " " << c.eref;
    EXPECT_EQ(rec.path.count, 0);  // the path left
  }
  // The class filter's entry 123 at 0: never.
  R(s)->wire.last = 0;
  filt[kCdClsSymbol] = 0;
  gReported = 0;
  EXPECT_EQ(Send(s, kOmMethodPick, &rec, nullptr), 0);
  EXPECT_EQ(gReported, 0);
}

JsCdSym Weld() {
  JsCdSym d{};
  d.kind = kCdSymWeld;
  JsCdSymWeld& w = d.u.weld;
  w.leaderCount = 2;
  w.anchor[0][0] = 0;
  w.anchor[1][0] = 10;
  w.anchor[1][1] = 5;
  // The returned record holds a pointer to this array, so it must outlive the function; a plain
  // local would be gone by then. One jog is one x, y pair: the leader goes from (0, 0) over (5, 5)
  // to (10, 5).
  static double jogs[2] = {5, 5};
  w.jogCount = 1;
  w.jogs = jogs;
  w.charHeight = 3.5;
  w.charAspect = 1.0;
  w.trmSize = 2.0;
  w.line = JsWireAt{7, 0, 1, 0};
  return d;
}

TEST_F(SymbolDispTest, AWeldSymbolCachesItsGraphicsAndGripsUntilItChanges) {
  const JsCdSym d = Weld();
  const int s = Make(d);
  // A new symbol starts with a placeholder in place of its graphics, and the first ordinary
  // display replaces it.
  ASSERT_EQ(OmBinObjClassIdx(Bin(), R(s)->dispObj), kCdClsNullDisp);
  pv->drawKind = kDiDrawKindExport;  // the export pass caches nothing
  ASSERT_EQ(Disp(s), 0);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), R(s)->dispObj), kCdClsNullDisp);
  pv->drawKind = 0;
  ASSERT_EQ(Disp(s), 0);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), R(s)->dispObj), kCdCop2Class);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), R(s)->gripObj), kCdCop2Class);
  JsObjHandle h{s, nullptr, 0};
  JsCdSym got{};
  ASSERT_EQ(CdSymbolGet(&h, &got), 0);
  // The same content is written back, yet the set counts as a change and both caches have to be
  // rebuilt. What the get allocated is freed only after the set has read it.
  ASSERT_EQ(CdSymbolSet(&h, &got), 0);
  CdSymFree(&got);
  EXPECT_TRUE(Rebuilds(R(s)->dispObj));
  EXPECT_TRUE(Rebuilds(R(s)->gripObj));
  ASSERT_EQ(Disp(s), 0);
  // The next display fills the cache again.
  EXPECT_FALSE(Rebuilds(R(s)->dispObj));
  EXPECT_EQ(JgCdHiAt[0].flag, 0);
}

TEST_F(SymbolDispTest, AnEmbeddedImageIsDrawnFromItsFileInTheTemporaryFolder) {
  TempPathScope temp("symimg");
  CdEmbedClassSetup();
  const char bytes[] = "PNGDATA";
  int embed = -1;
  ASSERT_EQ(CdEmbedCreate("logo.png", bytes, sizeof bytes, &embed), 0);
  // The star marks the name of an embedded image; it is no part of the file name.
  const int s = Image(4, 2, 0, 1, 1, "*logo.png");
  ASSERT_EQ(CdSymbolImagePath(R(s)->text), 0);
  const std::string path = JgCdSymImagePath;
  // rfind with position 0 can match only at the very start, so this checks that the path begins
  // with the temporary folder.
  EXPECT_EQ(path.rfind(JgPathTemp, 0), 0u);
  // "logo.png" has eight characters.
  EXPECT_EQ(path.substr(path.size() - 8), "logo.png");
  // No such embedded image, or an empty path: 1.
  const int missing = Image(4, 2, 0, 1, 1, "*none.png");
  EXPECT_EQ(CdSymbolImagePath(R(missing)->text), 1);
  EXPECT_EQ(CdSymbolImagePath(-1), 1);
}

}  // namespace
