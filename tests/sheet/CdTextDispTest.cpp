// Drawing and picking text objects: the display object rebuilt from the
// layout, the font numbers of older records turned into names, the passes
// that draw nothing, the export pass's text entry, the explode and the pick.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ClassObjFixture.h"
#include "OmTestAdd.h"
#include "access/CdTarg.h"
#include "access/JsObjGenAt.h"
#include "common/DbClasses.h"
#include "core/JkMem.h"
#include "curve/CdCop2.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "display/CdDispAttr.h"
#include "display/CdDispState.h"
#include "display/CdMatPush.h"
#include "om/OmClass.h"
#include "font/FontTestFonts.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "sheet/CdText.h"
#include "sheet/CdTextDisp.h"
#include "text/CdTxt.h"

namespace {

constexpr int kHit = 99999;

class TextDrawTest : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    fonts = std::make_unique<FnTestFonts>();
    CdTextClassSetup();
    CdCop2ClassSetup();
    DiTestReset();
    // A sheet as the target: the layout works in the target's bin.
    doc->bins[kCdTargSlot] = Bin();
    targ.cls = 90;
    targ.handle = TestAddPlain(doc, 509);
    JgTargObj = &targ;
    savedAutoHide = JgAutoHide;
    JgAutoHide = 0;
  }
  void TearDown() override {
    JgAutoHide = savedAutoHide;
    JgTargObj = nullptr;
    DiTestReset();
    fonts.reset();
    ClassObjTest::TearDown();
  }
  JsCdText* Rec(JsObjHandle* h) {
    EXPECT_EQ(OmUpdHandle(h), 0);
    return static_cast<JsCdText*>(h->obj->record);
  }
  // A text "AB" at (x, y) in the test font, 2 high.
  JsObjHandle Make(const char* text = "AB", float x = 10, float y = 20) {
    JsCdTextLoc loc{};
    loc.ins[0] = x;
    loc.ins[1] = y;
    JsCdTextAt at = JgCdTextAt;
    std::strcpy(at.fontName, FnTestFonts::kName);
    std::strcpy(at.fontName2, FnTestFonts::kName);
    at.charHeight = 2;
    at.charAspect = 1;
    at.txtExpansion = 1;
    at.lineSpace = 1.25f;
    at.charSpace = 0.25f;
    at.placement = kCdTextAtPoint;
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdTextCreate(kCdTextAtPoint, text, &loc, &at, -1, nullptr, &h), 0);
    return h;
  }
  int ClassOfDisp(JsObjHandle* h) { return OmBinObjClassIdx(Bin(), Rec(h)->disp); }
  std::string Str(JsObjHandle* h) {
    char* s = nullptr;
    EXPECT_EQ(CdTextGetStr(h, &s), 0);
    std::string out = s ? s : "";
    JkMemFree(&s);
    return out;
  }
  YeDispPubVars* Pv() { return YeDispPubVars::get(nullptr); }
  std::unique_ptr<FnTestFonts> fonts;
  JsTargObj targ{};
  int savedAutoHide = 0;
};

// The first display lays the text out into its display object and writes
// the layout's box back as the frame; the stream is the layout's.
TEST_F(TextDrawTest, TheFirstDisplayBuildsTheDisplayObjectFromTheLayout) {
  JsObjHandle h = Make();
  ASSERT_EQ(ClassOfDisp(&h), kCdClsNullDisp);
  JsFnTextAttr fn{};
  ASSERT_EQ(CdTextFnAttr(Rec(&h), &fn), 0);
  double box[4] = {};
  ASSERT_EQ(CdTxtBboxGet(&fn, "AB", 0, box), 0);
  float* want = nullptr;
  ASSERT_EQ(CdTxtCreateCopData(&fn, "AB", 0, &want), 0);
  ASSERT_NE(want, nullptr);
  GlRecClear();
  ASSERT_EQ(Send(h.idx, kOmMethodDisp, nullptr, nullptr), 0);
  ASSERT_EQ(ClassOfDisp(&h), kCdCop2Class);
  JsObjHandle d{Rec(&h)->disp, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&d), 0);
  const auto* got = static_cast<const float*>(d.obj->record);
  const int n = d.obj->size / static_cast<int>(sizeof(float));
  EXPECT_EQ(std::vector<float>(got, got + n), std::vector<float>(want, want + n));
  JkMemFree(&want);
  const JsCdText r = *Rec(&h);
  EXPECT_EQ(std::vector<float>(r.loc.frame, r.loc.frame + 4),
            (std::vector<float>{float(box[0]), float(box[2]), float(box[1]), float(box[3])}));
  EXPECT_EQ(r.loc.ins[0], 10.0f);
  EXPECT_EQ(r.loc.ins[1], 20.0f);
  EXPECT_EQ(GlRecCountOf("diDrawCop2"), 1);
  // Drawn again, the object is kept.
  const int disp = r.disp;
  ASSERT_EQ(Send(h.idx, kOmMethodDispEdges, nullptr, nullptr), 0);
  EXPECT_EQ(Rec(&h)->disp, disp);
  EXPECT_EQ(GlRecCountOf("diDrawCop2"), 2);
}

// An upgraded record's negative font number: the string's font codes
// become names, the number positive again.
TEST_F(TextDrawTest, FontNumbersInTheStringBecomeNamesAtTheFirstDisplay) {
  JsObjHandle h = Make("[JkF1]AB");
  Rec(&h)->at.fontNum1 = -1;
  ASSERT_EQ(Send(h.idx, kOmMethodDisp, nullptr, nullptr), 0);
  EXPECT_EQ(Rec(&h)->at.fontNum1, 1);
  EXPECT_EQ(Str(&h), std::string("[JkF") + FnTestFonts::kName + "]AB");
  EXPECT_EQ(ClassOfDisp(&h), kCdCop2Class);
}

// What draws nothing leaves the placeholder as it is.
TEST_F(TextDrawTest, BlankedTextsAndTheLimitsFrameDrawNothing) {
  const struct {
    const char* name;
    int8_t blank;
    int limits;
    uint8_t hiliteMode;
    bool drawn;
  } kCases[] = {{"blanked", -1, 0, 0, false},
                {"limits frame", 0, 1, 0, false},
                {"limits frame, highlight mode 3", 0, 1, 3, true},
                {"shown", 0, 0, 0, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    JsObjHandle h = Make();
    Rec(&h)->at.blank = c.blank;
    Pv()->limitFrameMode = c.limits;
    Pv()->hiliteMode = c.hiliteMode;
    GlRecClear();
    ASSERT_EQ(Send(h.idx, kOmMethodDisp, nullptr, nullptr), 0);
    EXPECT_EQ(ClassOfDisp(&h), c.drawn ? kCdCop2Class : kCdClsNullDisp);
    EXPECT_EQ(GlRecCountOf("diDrawCop2"), c.drawn ? 1 : 0);
    // Message 118 skips and builds alike.
    JsObjHandle v = Make();
    Rec(&v)->at.blank = c.blank;
    Send(v.idx, kOmMethodVboAdd, nullptr, nullptr);
    EXPECT_EQ(ClassOfDisp(&v), c.drawn && c.limits == 0 ? kCdCop2Class : kCdClsNullDisp);
  }
  Pv()->limitFrameMode = 0;
  Pv()->hiliteMode = 0;
}

struct Exported {
  int calls = 0;
  std::string text;
  DiColor color{};
  int stroke = -1;
  int answer = 0;
};
Exported gExported;
int ExportEntry(const DiExportText* t) {
  ++gExported.calls;
  gExported.text = t->text;
  gExported.color = t->color;
  gExported.stroke = t->strokeFont;
  EXPECT_EQ(t->attrSize, static_cast<int32_t>(sizeof(JsCdTextAt)));
  return gExported.answer;
}

// The export pass hands the text to the display record's text entry with
// its palette colour and stroke-font flag; 0 ends the pass.
TEST_F(TextDrawTest, TheExportPassHandsTheTextOn) {
  const DiColor saved = JgColorEnv.color[6];
  JgColorEnv.color[6] = DiColor{1, 2, 3};
  Pv()->drawKind = kDiDrawKindExport;
  Pv()->exportText = ExportEntry;
  for (int answer : {0, 1}) {
    SCOPED_TRACE(answer);
    JsObjHandle h = Make("Hi");
    Rec(&h)->at.color = 6;
    Rec(&h)->at.size = 5;
    gExported = Exported{};
    gExported.answer = answer;
    GlRecClear();
    ASSERT_EQ(Send(h.idx, kOmMethodDisp, nullptr, nullptr), 0);
    EXPECT_EQ(gExported.calls, 1);
    EXPECT_EQ(gExported.text, "Hi");
    EXPECT_EQ(gExported.color.r, 1);
    EXPECT_EQ(gExported.color.b, 3);
    EXPECT_EQ(gExported.stroke, 1);  // a "Tarvo" font of line width 5
    EXPECT_EQ(GlRecCountOf("diDrawCop2"), answer);
  }
  JsCdTextAt at{};
  std::strcpy(at.fontName, "Tarvo Stroke");
  for (int width : {3, 4, 6, 7}) {
    at.size = static_cast<uint8_t>(width);
    EXPECT_EQ(CdTextIsStrokeFont(&at), width == 4 || width == 6 ? 1 : 0) << width;
  }
  Pv()->drawKind = 0;
  Pv()->exportText = nullptr;
  JgColorEnv.color[6] = saved;
}

// What the display object received of a pass block.
struct Passed {
  int calls = 0;
  JsMat3 placement{};
  int32_t wire = 0;
  int fill = -1;
};
Passed gPassed;
int PassRecorder(JsObjHandle*, JsObjMsg* msg) {
  const auto* block = reinterpret_cast<const int32_t*>(msg->arg1);
  ++gPassed.calls;
  std::memcpy(&gPassed.placement, block, sizeof gPassed.placement);
  gPassed.wire = block[kCdPassBlockWireWord];
  gPassed.fill = JgCdTxtFieldEval;
  return 0;
}

// A placement passed down: the block's placement times the text's matrix
// and the text's attribute word reach the display object, laid out without
// filled characters on a sheet; the block and the fill switch come back.
TEST_F(TextDrawTest, APlacementIsPassedDownWithTheTextsAttributes) {
  constexpr int kPassMat = 104;
  OmMethodSet(kCdCop2Class, kPassMat, PassRecorder);
  JsObjHandle h = Make();
  Rec(&h)->at.color = 4;
  Rec(&h)->at.lineType = 2;
  Rec(&h)->at.size = 3;
  int32_t block[kCdPassBlockWords] = {};
  JsMat3 outer = JgIdentMat3;
  outer.m[0][3] = 5;
  outer.m[1][3] = 6;
  outer.ident = 0;
  std::memcpy(block, &outer, sizeof outer);
  block[kCdPassBlockWireWord] = 77;
  int32_t before[kCdPassBlockWords];
  std::memcpy(before, block, sizeof before);
  gPassed = Passed{};
  JgCdTxtFieldEval = 1;
  ASSERT_EQ(Send(h.idx, kPassMat, block, nullptr), 0);
  ASSERT_EQ(gPassed.calls, 1);
  EXPECT_EQ(gPassed.placement.m[0][3], 5.0);
  EXPECT_EQ(gPassed.placement.m[1][3], 6.0);
  EXPECT_EQ(gPassed.placement.m[0][0], 1.0);
  const uint8_t want[4] = {4, 2, 3, 0};
  EXPECT_EQ(std::memcmp(&gPassed.wire, want, 4), 0);
  EXPECT_EQ(gPassed.fill, 0);
  EXPECT_EQ(JgCdTxtFieldEval, 1);
  EXPECT_EQ(std::memcmp(block, before, sizeof before), 0);
  // The next display lays the text out filled again.
  EXPECT_EQ(ClassOfDisp(&h), kCdClsNullDisp);
  EXPECT_EQ(Send(h.idx, kPassMat, nullptr, nullptr), 1);
}

struct Picked {
  std::vector<int> reported;
};
Picked gPicked;
int PickTest(JsObjHandle* h, void*) {
  gPicked.reported.push_back(h->idx);
  return OmBinObjClassIdx(JgOm->activeBin, h->idx) == kCdCop2Class ? kHit : 7;
}

// The pick: the blank rule, the class table, the hit reported for the text
// or, with features pickable, its associated object in its place.
TEST_F(TextDrawTest, APickReportsTheTextOrItsAssociatedObject) {
  JsObjHandle h = Make();
  ASSERT_EQ(Send(h.idx, kOmMethodDisp, nullptr, nullptr), 0);
  const int disp = Rec(&h)->disp;
  JsObjHandle other = Make("x", 50, 50);
  uint8_t pickable[256] = {};
  uint8_t* tables[3] = {nullptr, nullptr, pickable};
  JsPickRec rec{};
  rec.classTables = tables;
  rec.test = PickTest;
  rec.ftrDepth = -1;
  Pv()->pickMode = 8;
  // Every drawing entry of the pick hits.
  Pv()->curObject = 5;
  DiTestAnswers()->pickHitObject = 5;
  auto pick = [&]() {
    gPicked = Picked{};
    rec.path.count = 0;
    return Send(h.idx, kOmMethodPick, &rec, nullptr);
  };
  EXPECT_EQ(pick(), 0);  // class 76 not pickable
  EXPECT_TRUE(gPicked.reported.empty());
  pickable[kCdTextClass] = 1;
  EXPECT_EQ(pick(), 7);
  EXPECT_EQ(gPicked.reported, (std::vector<int>{disp, h.idx}));
  EXPECT_EQ(rec.path.count, 0);
  Rec(&h)->assoc = other.idx;
  EXPECT_EQ(pick(), 7);
  EXPECT_EQ(gPicked.reported, (std::vector<int>{disp, h.idx}));  // features are not pickable
  pickable[48] = 1;
  EXPECT_EQ(pick(), 7);
  EXPECT_EQ(gPicked.reported, (std::vector<int>{disp, other.idx}));
  // Blanked texts.
  const int savedBlanked = JgPickBlanked, savedEref = JgCdErefDisp;
  const struct {
    int8_t blank;
    int pickBlanked, eref;
    int answer;
  } kBlank[] = {{-1, 0, 0, 0}, {-1, 1, 0, 7}, {-1, 1, 1, 0}, {-2, 1, 0, 0}};
  for (const auto& c : kBlank) {
    SCOPED_TRACE(static_cast<int>(c.blank) * 10 + c.pickBlanked);
    Rec(&h)->at.blank = c.blank;
    JgPickBlanked = c.pickBlanked;
    JgCdErefDisp = c.eref;
    EXPECT_EQ(pick(), c.answer);
  }
  JgPickBlanked = savedBlanked;
  JgCdErefDisp = savedEref;
  Pv()->pickMode = 0;
}

}  // namespace
