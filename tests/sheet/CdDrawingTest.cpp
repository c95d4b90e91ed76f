// The drawing object: creation from drawing data (a template's drawing
// taken over, a plain one made when the template fails), the upgrade of its
// stored forms, its variables and activation, the order of its display and
// pick passes, the outlines and grid, and the hooks it fills.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "DumpText.h"
#include "SheetFixture.h"
#include "access/AccessHooks.h"
#include "access/CdAccessState.h"
#include "access/CdObjVar.h"
#include "common/DbHookFill.h"
#include "core/JkMem.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "display/CdSetWireAt.h"
#include "display/CdTargLimits.h"
#include "display/CdVportCalls.h"
#include "drawview/JsView3.h"
#include "feature/StoreReload.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmFile.h"
#include "om/OmClass.h"
#include "om/OmName.h"
#include "pick/CdPickRec.h"
#include "sheet/CdSheetState.h"
#include "startup/DbCallbacks.h"
#include "view/CdViewState.h"

namespace {

using sheet_test::PageData;
using sheet_test::SheetTest;

// Drives the drawing object through messages and direct calls and checks the record, the return
// values and the shared state left behind. For the display and pick tests, FillGroups puts a
// recording member straight into the group fields, named by its field's byte offset. Send then
// passes one message to the drawing, Record appends a name for each member reached, and the test
// compares the list in Seen with the expected order. The answer globals let one chosen member fail
// or report a hit. Since these lists and globals outlive a test, SetUp resets them before each
// one.
constexpr int kRecClass = 508;  // the members the passes are recorded by

std::vector<std::string>& Seen() {
  static std::vector<std::string> seen;
  return seen;
}
int gAnswer = 0;  // what the member named gAnswerOf answers
// Index of the one member that answers gAnswer. At -1 no member matches, so each member answers 0
// and the pass runs to its end.
int gAnswerOf = -1;

// A recording member: its name (the word in its record) and the pass bytes.
int Record(JsObjHandle* h, JsObjMsg*) {
  // The first word of the record is the name that Member stored. The pass bytes are read at the
  // moment of the call, so "264h" means the member at offset 264 was reached while hatchPass was
  // set.
  const auto* word = static_cast<const int32_t*>(h->obj->record);
  const YeDispPubVars* dv = YeDispPubVars::get(nullptr);
  std::string s = std::to_string(*word);
  if (dv->hatchPass) s += "h";
  if (dv->textPass) s += "t";
  Seen().push_back(s);
  return h->idx == gAnswerOf ? gAnswer : 0;
}

class DrawingTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    DiTestReset();
    // One recorder serves three messages, so display, the pick pass and the second pick pass all
    // log in the same form. A test that sends more than one has to clear Seen in between.
    for (int m : {kOmMethodDisp, kOmMethodPick, kOmMethodFindName}) OmMethodSet(kRecClass, m, Record);
    Seen().clear();
    gAnswer = 0;
    gAnswerOf = -1;
  }
  void TearDown() override {
    DiTestReset();
    SheetTest::TearDown();
  }
  // A member recording under the name word.
  int Member(int32_t word) { return WordObj(kRecClass, word); }
  // Every group of the drawing holding one member named by its offset.
  void FillGroups(int d) {
    // Twelve fields are filled. eqnGrp and tenthGrp are not among them, so they add no entry to
    // the expected lists. A field gets the member's index itself, not that of a group object
    // around it.
    JsDrawing* r = Drawing(d);
    for (int32_t* f : {&r->geomGrp, &r->dimGrp, &r->textGrp, &r->hatchGrp, &r->symGrp, &r->viewGrp, &r->grp2d,
                       &r->tblGrp, &r->borderGrp, &r->blockGrp, &r->profGrp, &r->extra}) {
      const int32_t off = static_cast<int32_t>(reinterpret_cast<uint8_t*>(f) - reinterpret_cast<uint8_t*>(r));
      const int m = Member(off);
      r = Drawing(d);
      *reinterpret_cast<int32_t*>(reinterpret_cast<uint8_t*>(r) + off) = m;
    }
  }
  int Send(int idx, JsObjMsg* m) { return OmDocObjMsgIdx(doc, Bin(), idx, m); }
};

TEST_F(DrawingTest, APlainDrawingIsMadeFromItsData) {
  const int d = MakeDrawing();
  const JsOmObj* head = Head(d);
  EXPECT_EQ(head->size, 1120);
  EXPECT_EQ(head->revision, kCdDrawingRevision);
  const JsDrawing r = *Drawing(d);
  EXPECT_STREQ(OmNameGet(&r.name), "Sheet 1");
  EXPECT_STREQ(r.sizeName, "A3");
  EXPECT_EQ(r.paper[1], 420.0);
  EXPECT_STREQ(r.text, "page text");
  for (int32_t w : {r.sheet, r.geomGrp, r.dimGrp, r.textGrp, r.hatchGrp, r.symGrp, r.viewGrp, r.grp2d, r.eqnGrp,
                    r.tblGrp, r.tenthGrp, r.borderGrp, r.blockGrp, r.activeView, r.profGrp, r.extra})
    EXPECT_EQ(w, -1);
  // Creation also adds an object of the null class as a placeholder, which is why the failure test
  // counts that class together with the drawings.
  EXPECT_EQ(OmBinObjClassIdx(Bin(), r.placeholder), kOmClassNull);
  for (const char* l : r.label) EXPECT_STREQ(l, "A");
  EXPECT_EQ(r.active, 1);
  EXPECT_EQ(r.state, 0);
  EXPECT_EQ(r.version, JgCadVersion);
}

TEST_F(DrawingTest, ATemplateDrawingIsTakenOverAndAMissingOneGivesAPlainDrawing) {
  JsObjBin* home = Bin();
  const int slot = doc->activeSlot;
  // The template: a sheet "A3 frame" whose active drawing has its own page.
  TemplateDoc templates;
  // The width of 594 marks the template's page. A plain drawing has 420 there, so the value tells
  // at the end which of the two ways the drawing was made.
  MakeTemplateDoc(&templates, "A3 frame", [&](JsObjHandle td) { Drawing(td.idx)->paper[1] = 594.0; });
  JsDrawingData d = PageData("Named");
  std::strcpy(d.templ, "A3 frame");
  // No template document, or none of that name in it: a plain drawing.
  for (const char* file : {"", "templates"}) {
    // The empty file name covers the case without a template document. The second round opens
    // "templates" but asks for "A4 frame", which it does not hold. Both still return 0, and the
    // drawing keeps the template name it was asked for.
    std::strcpy(JgCdTemplates, file);
    JsDrawingData other = d;
    if (file[0]) std::strcpy(other.templ, "A4 frame");
    JsObjHandle h{-1, nullptr, 0};
    ASSERT_EQ(CdDrawingCreate(&other, &h), 0) << file;
    EXPECT_EQ(Bin(), home);
    // The caller's bin is current again and slot 1 is empty, so the failed attempt leaves no
    // template bin behind in the document.
    EXPECT_EQ(doc->bins[1], nullptr);
    EXPECT_STREQ(OmNameGet(&Drawing(h.idx)->name), "Named");
    EXPECT_STREQ(OmNameGet(&Drawing(h.idx)->templ), other.templ);
  }
  std::strcpy(JgCdTemplates, "templates");
  // Text comes from the creation data even when a template is taken over, while the page comes
  // from the template. Changing the text here lets the checks below tell the two sources apart.
  std::strcpy(d.text, "new text");
  const int before = CountOfClass(kCdDrawingClass);
  JsObjHandle h{-1, nullptr, 0};
  ASSERT_EQ(CdDrawingCreate(&d, &h), 0);
  EXPECT_EQ(Bin(), home);
  EXPECT_EQ(doc->activeSlot, slot);
  EXPECT_EQ(doc->bins[1], nullptr);
  EXPECT_EQ(CountOfClass(kCdDrawingClass), before + 1);
  EXPECT_STREQ(OmNameGet(&Drawing(h.idx)->name), "Named");
  EXPECT_STREQ(OmNameGet(&Drawing(h.idx)->templ), "A3 frame");
  EXPECT_STREQ(Drawing(h.idx)->text, "new text");
  EXPECT_EQ(Drawing(h.idx)->paper[1], 594.0);  // the template's page
}

TEST_F(DrawingTest, AFailedCreateLeavesNothing) {
  const JsDrawingData d = PageData();
  bool failed = false;
  // Each round makes a later allocation fail, and the first round that succeeds ends the loop. The
  // flag proves that at least one round did fail; without it a creation that succeeded at once
  // would pass unnoticed.
  for (long n = 1; n < 60; ++n) {
    const int before = CountOfClass(kCdDrawingClass) + CountOfClass(kOmClassNull);
    JkMemTestFailAt(n);
    // The handle starts at 5 so that the -1 expected after a failure must have been written by the
    // call.
    JsObjHandle h{5, nullptr, 0};
    const int st = CdDrawingCreate(&d, &h);
    // The forced failure is switched off before the checks, so it cannot strike in later code.
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    EXPECT_EQ(h.idx, -1) << n;
    EXPECT_EQ(CountOfClass(kCdDrawingClass) + CountOfClass(kOmClassNull), before) << n;
  }
  EXPECT_TRUE(failed);
}

TEST_F(DrawingTest, OlderRecordsAreUpgradedOnLoad) {
  for (int rev : {0, 1, 3}) {
    SCOPED_TRACE(rev);
    std::vector<uint8_t> old(1112, 0);
    // Neighbouring bytes differ by 7 (225 at offset 32, 232 at 33), so a range that is copied even
    // one byte off fails its comparison.
    for (size_t k = 32; k < old.size(); ++k) old[k] = static_cast<uint8_t>(k * 7 + 1);
    // Revision 0 holds both names as plain text, the template's at the odd offset 351. The later
    // forms have name records at 0 and 352, which are zeroed so that the pattern is not taken for
    // a name.
    if (rev == 0) {
      std::memset(old.data(), 0, 32);
      std::strcpy(reinterpret_cast<char*>(old.data()), "Old page");
      std::memset(&old[351], 0, 32);
      std::strcpy(reinterpret_cast<char*>(&old[351]), "Old frame");
    } else {
      std::memset(old.data(), 0, 32);
      std::memset(&old[352], 0, 32);
    }
    JsOmAddHead h = TestAddHead(old.data(), old.size(), OmClassWord(kCdDrawingClass, static_cast<uint8_t>(rev)));
    int idx = -1;
    ASSERT_EQ(OmDocObjAdd(doc, Bin(), &h, &idx), 0);
    JsObjMsg m;
    // The size message answers in its own method word, so the message is read back after the send.
    // It gives 1112, the old size, because the object in the bin is not upgraded until it is
    // loaded.
    JsObjMsgInit(&m, kOmMethodSize);
    ASSERT_EQ(Send(idx, &m), 0);
    EXPECT_EQ(static_cast<int>(m.method), 1112);  // the stored size
    int st = -1;
    JsObjBin* loaded = feature_store_test::Reloaded(Bin(), &st);
    ASSERT_EQ(st, 0);
    JsObjHandle lh{idx, nullptr, 0};
    ASSERT_EQ(OmBinObjGet(loaded, idx, &lh), 0);
    EXPECT_EQ(lh.obj->revision, kCdDrawingRevision);
    ASSERT_EQ(lh.obj->size, 1120);
    const auto* now = static_cast<const uint8_t*>(lh.obj->record);
    const JsDrawing& r = *reinterpret_cast<const JsDrawing*>(now);
    EXPECT_EQ(r.extra, -1);
    if (rev == 0) {
      EXPECT_STREQ(OmNameGet(&r.name), "Old page");
      EXPECT_STREQ(OmNameGet(&r.templ), "Old frame");
      EXPECT_EQ(r.byte351, 0);
      EXPECT_EQ(r.activeView, -1);
      EXPECT_EQ(r.profGrp, -1);
      EXPECT_EQ(std::memcmp(now + 316, &old[308], 32), 0);  // the eight integers
      // The template name moves from 351 to 352, so what follows it shifts up by one byte: 336
      // bytes from 383 land at 384 and end at 720. From 720 on, offsets are the same in both
      // forms. The integers above move by 8, from 308 to 316.
      EXPECT_EQ(std::memcmp(now + 384, &old[383], 719 - 383), 0);
      EXPECT_EQ(std::memcmp(now + 720, &old[720], 1112 - 720), 0);
    } else if (rev == 1) {
      EXPECT_EQ(r.activeView, -1);
      EXPECT_EQ(r.profGrp, -1);
      EXPECT_EQ(std::memcmp(now + 316, &old[316], 1112 - 316), 0);
    } else {
      EXPECT_EQ(std::memcmp(now + 32, &old[32], 1112 - 32), 0);  // all kept
    }
    OmBinClose(&loaded);
    std::strcpy(Bin()->name, "");
    OmDocObjDelIdx(doc, Bin(), idx);
  }
}

// Takes the place of the view's message 39 and does nothing, so a rescale can run through without
// regenerating geometry.
int Regenerated(JsObjHandle*, JsObjMsg*) { return 0; }

TEST_F(DrawingTest, TheScaleOfAnInactiveDrawingWaitsForItsActivation) {
  CdView3ClassSetup();
  OmMethodSet(kCdView3Class, 39, Regenerated);  // the host's regeneration
  const int s = MakeSheet();
  const int d = Sheet(s)->activeDwg;
  // A view that follows the drawing's scale.
  JsView3 rec{};
  rec.type = 1;
  rec.scaleType = 1;
  rec.comp = -1;
  const int v = AddRaw(kCdView3Class, &rec, sizeof rec);
  JsObjHandle dh = Handle(d), vh = Handle(v);
  int32_t group = Drawing(d)->viewGrp;
  ASSERT_EQ(OmDocGrpAddTo(doc, Bin(), &dh, &vh, &group), 0);
  Drawing(d)->viewGrp = group;
  auto viewScale = [&] { return static_cast<JsView3*>(Handle(v).obj->record)->scale; };
  // The flag is cleared in the record itself rather than by a message, so none of the work of a
  // deactivation runs first.
  Drawing(d)->active = 0;
  const int t0 = Touches(d);
  // A difference of 1e-13 counts as the same scale: the call succeeds, but the drawing is not
  // touched.
  const double same = Drawing(d)->scale + 1e-13;
  ASSERT_EQ(CdObjVarSetIdx(d, kCdDwgVarScale, &same), 0);
  EXPECT_EQ(Touches(d), t0);
  const double two = 2.0;
  ASSERT_EQ(CdObjVarSetIdx(d, kCdDwgVarScale, &two), 0);
  EXPECT_EQ(Drawing(d)->scale, 2.0);
  // The new scale is stored at once, but the view still has 0.0. The rescale byte carries the
  // pending work over to the activation.
  EXPECT_EQ(Drawing(d)->rescale, 1);
  EXPECT_EQ(viewScale(), 0.0);
  // Activation rescales once and clears the byte; a second one does not.
  JsObjMsg m;
  // The word behind arg1 is 0 to activate and 1 to deactivate, the reverse of what a flag of this
  // kind suggests.
  int32_t on = 0;
  for (int k = 0; k < 2; ++k) {
    JsObjMsgInit(&m, kOmMethodActive);
    m.arg1 = reinterpret_cast<uintptr_t>(&on);
    ASSERT_EQ(Send(d, &m), 0);
  }
  EXPECT_EQ(viewScale(), 2.0);
  EXPECT_EQ(Drawing(d)->rescale, 0);
  EXPECT_EQ(Drawing(d)->active, 1);
  EXPECT_EQ(Sheet(s)->activeDwg, d);
  EXPECT_STREQ(JgDwgV3SectionLabel, "A");
}

TEST_F(DrawingTest, DeactivationKeepsTheViewAndTheChangeCounter) {
  const int d = MakeDrawing();
  Bin()->modified = 0;
  // The limits switch is global while a drawing is active. Deactivation copies it into the
  // drawing's useLim, and does so without counting as a change to the bin.
  JgCdLnUseLim = 1;
  int32_t off = 1;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodActive);
  m.arg1 = reinterpret_cast<uintptr_t>(&off);
  ASSERT_EQ(Send(d, &m), 0);
  EXPECT_EQ(Drawing(d)->active, 0);
  EXPECT_EQ(Drawing(d)->useLim, 1);
  EXPECT_EQ(Bin()->modified, 0);
  // The sixth word keeps the active flag.
  Drawing(d)->active = 1;
  m.arg5 = 1;
  ASSERT_EQ(Send(d, &m), 0);
  EXPECT_EQ(Drawing(d)->active, 1);
}

TEST_F(DrawingTest, PaperAndUnknownVariables) {
  const int d = MakeDrawing();
  JsObjHandle h = Handle(d);
  const int t0 = Touches(d);
  const double corner[4] = {-50.0, 420.0, -50.0, 297.05};  // only the minimum corner
  ASSERT_EQ(CdObjVarSet(&h, kCdDwgVarPaper, corner), 0);
  // The call reports success yet stores nothing: the minimum stays at 0.0 and the touch count does
  // not move.
  EXPECT_EQ(Drawing(d)->paper[0], 0.0);
  EXPECT_EQ(Touches(d), t0);
  double v = 0;
  // An unknown variable shows in two ways. The accessor returns -1, whereas the raw message below
  // returns 0 and reports it by zeroing the code word.
  EXPECT_EQ(CdObjVarGet(&h, 7777, &v), -1);
  int32_t code = 7777;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodVar);
  m.arg1 = reinterpret_cast<uintptr_t>(&code);
  m.arg2 = reinterpret_cast<uintptr_t>(&v);
  EXPECT_EQ(Send(d, &m), 0);
  EXPECT_EQ(code, 0);
  char label[32] = "B";
  ASSERT_EQ(CdObjVarSet(&h, kCdDwgVarLabel2, label), 0);
  EXPECT_STREQ(Drawing(d)->label[1], "B");
  int32_t group = 0;
  EXPECT_EQ(CdObjVarGet(&h, kCdDwgVarGeomGrp, &group), 0);
  EXPECT_EQ(group, -1);
}

TEST_F(DrawingTest, TheDisplayPassDrawsTheGroupsInTheirOrder) {
  const int d = MakeDrawing();
  FillGroups(d);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodDisp);
  ASSERT_EQ(Send(d, &m), 0);
  // The member at 260 is drawn twice, the second time with textPass set, and hatchPass is on for
  // 264 alone. Afterwards textPass must be 0 again and the path empty.
  const std::vector<std::string> want = {"272", "252",  "264h", "268", "256", "276", "284",
                                         "260", "260t", "1112", "292", "296", "312"};
  EXPECT_EQ(Seen(), want);
  EXPECT_EQ(JgViewCurvPPath.count, 0);
  EXPECT_EQ(YeDispPubVars::get(nullptr)->textPass, 0);
}

TEST_F(DrawingTest, AFullViewCurvePathTakesNoEntryAndLosesNone) {
  const int d = MakeDrawing();
  FillGroups(d);
  JgViewCurvPPath.count = kJsPickPathMax;
  // The marker in the last slot shows both halves of the rule: a full path is not written to, and
  // an entry that was never pushed is not popped afterwards.
  JgViewCurvPPath.ent[kJsPickPathMax - 1] = 4321;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodDisp);
  ASSERT_EQ(Send(d, &m), 0);
  EXPECT_EQ(JgViewCurvPPath.count, kJsPickPathMax);
  EXPECT_EQ(JgViewCurvPPath.ent[kJsPickPathMax - 1], 4321);
  JgViewCurvPPath.count = 0;
}

TEST_F(DrawingTest, TheDumpNamesThePageAndItsGroups) {
  const int d = MakeDrawing(PageData("Dumped page"));
  const std::string dump = DumpOf(doc, d);
  EXPECT_NE(dump.find("Dumped page"), std::string::npos);
  EXPECT_NE(dump.find("page text"), std::string::npos);
  EXPECT_EQ(DumpLines(dump).size(), 26u);
}

TEST_F(DrawingTest, WithASketchTargetOnlyTheFormatViewsAndProfilesAreDrawn) {
  const int d = MakeDrawing();
  FillGroups(d);
  const int sketch = TestAddPlain(doc, 70).idx;
  JsTargObj targ{};
  targ.cls = 70;
  targ.handle = {sketch, nullptr, 0};
  targ.mat = JgIdentMat3;
  // The global points at a local variable, so it is set back to null before the test returns.
  JgTargObj = &targ;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodDisp);
  ASSERT_EQ(Send(d, &m), 0);
  JgTargObj = nullptr;
  // Four of the thirteen steps remain, and their order differs: 296 now comes before 292, and both
  // come ahead of the views at 272.
  const std::vector<std::string> want = {"296", "292", "272", "312"};
  EXPECT_EQ(Seen(), want);
}

TEST_F(DrawingTest, AFailingGroupIsReportedOnceIn30Seconds) {
  const int d = MakeDrawing();
  FillGroups(d);
  gAnswerOf = Drawing(d)->symGrp;
  gAnswer = -1;
  JsObjMsg m;
  for (int k = 0; k < 2; ++k) {
    JsObjMsgInit(&m, kOmMethodDisp);
    EXPECT_EQ(Send(d, &m), 0);
  }
  EXPECT_EQ(DbLoggedCount(kDbErrObjClassReport), 1);
  // Two passes of 13 records each. The failing member neither stops its pass nor changes the
  // drawing's answer of 0.
  EXPECT_EQ(Seen().size(), 26u);  // the passes went on
}

JsWireAt gWires[4];
int gWireCount = 0;
int KeepWire(const JsWireAt* at, int) {
  // Calls beyond the fourth are counted but not stored, so an excess shows in the count without
  // overrunning the array.
  if (gWireCount < 4) gWires[gWireCount] = *at;
  ++gWireCount;
  return 0;
}

TEST_F(DrawingTest, ThePaperAndTheLimitsAreOutlined) {
  const int d = MakeDrawing();
  auto* saved = CdSetWireAt;
  CdSetWireAt = KeepWire;
  gWireCount = 0;
  JgCdDrawBorder = 1;
  JgCdLnUseLim = 1;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodDisp);
  ASSERT_EQ(Send(d, &m), 0);
  CdSetWireAt = saved;
  ASSERT_EQ(gWireCount, 2);
  // The second byte tells the outlines apart, 0 for the paper and 1 for the limits. The paper is
  // drawn first.
  const JsWireAt paper{15, 0, 1, 0}, limits{15, 1, 1, 0};
  EXPECT_EQ(std::memcmp(&gWires[0], &paper, 4), 0);
  EXPECT_EQ(std::memcmp(&gWires[1], &limits, 4), 0);
  EXPECT_EQ(YeDispPubVars::get(nullptr)->paperFrame, 0);
}

// Answers a variable request as unknown by zeroing the code word, the same sign the drawing gives
// for code 7777.
int Unread(JsObjHandle*, JsObjMsg* msg) {
  *reinterpret_cast<int32_t*>(msg->arg1) = 0;
  return 0;
}

TEST_F(DrawingTest, TheGridSpacingIsFiveWhenTheSheetCannotTellIt) {
  const int s = MakeSheet();
  const int d = Sheet(s)->activeDwg;
  Sheet(s)->gridStyle = 1;
  Sheet(s)->gridSpc = 8.0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  pv->drawPhase = 2;
  DiViewRec& view = pv->vports[0].view;
  view.size = 60;
  JgCdDrawBorder = 0;
  for (double want : {8.0, 5.0}) {
    // The round with 8.0 has to come first, because the sheet's variable method stays replaced
    // from here on.
    if (want == 5.0) OmMethodSet(kCdSheetClass, kOmMethodVar, Unread);
    GlRecClear();
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodDisp);
    ASSERT_EQ(Send(d, &m), 0);
    GlRecEntry e{};
    ASSERT_EQ(GlRecGet(GlRecFindLast("entry.grid"), &e), 0);
    EXPECT_EQ(e.reals[0], want);
  }
}

// --- picking --------------------------------------------------------------

int gOwnerCalls = 0;
int Owner(JsObjHandle*, void*) {
  ++gOwnerCalls;
  return 42;
}

TEST_F(DrawingTest, ThePickPassOffersTheGroupsUnderTheirFilterBytes) {
  const int d = MakeDrawing();
  FillGroups(d);
  auto pick = std::make_unique<sheet_test::PickScope>(Owner);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodPick);
  m.arg1 = reinterpret_cast<uintptr_t>(&pick->rec);
  ASSERT_EQ(Send(d, &m), 0);
  // The same members are offered in another order than they are drawn, with no pass bytes set. The
  // views at 272 come last, once for each view pass.
  const std::vector<std::string> want = {"252", "260", "1112", "264", "268", "256", "276",
                                         "284", "292", "296",  "312", "272", "272"};
  EXPECT_EQ(Seen(), want);
  EXPECT_EQ(pick->rec.path.count, 0);
  // The second view pass is left out on request; a class filtered out is not offered.
  Seen().clear();
  pick->rec.noViewPass2 = 1;
  // The filter bytes are indexed by class. All the members here are of class 508, yet clearing
  // byte 111 drops one of them, so the byte belongs to the group's kind and not to the member.
  // With one view pass gone too, 11 of 13 remain.
  pick->trav[111] = 0;
  ASSERT_EQ(Send(d, &m), 0);
  EXPECT_EQ(Seen().size(), want.size() - 2);
  // A drawing filtered out or not active is not picked.
  pick->trav[kCdDrawingClass] = 0;
  Seen().clear();
  EXPECT_EQ(Send(d, &m), 0);
  EXPECT_TRUE(Seen().empty());
}

TEST_F(DrawingTest, AMemberHitBecomesTheOwnersAnswer) {
  const int d = MakeDrawing();
  FillGroups(d);
  gAnswerOf = Drawing(d)->hatchGrp;
  gAnswer = 99999;
  auto pick = std::make_unique<sheet_test::PickScope>(Owner);
  gOwnerCalls = 0;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodPick);
  m.arg1 = reinterpret_cast<uintptr_t>(&pick->rec);
  // The member's 99999 is replaced by the 42 of the owner callback, which is called once for the
  // hit.
  EXPECT_EQ(Send(d, &m), 42);
  EXPECT_EQ(gOwnerCalls, 1);
  EXPECT_EQ(Seen().back(), "264");  // the hit ends the pass
  EXPECT_EQ(pick->rec.path.count, 0);
  // With the return-at-once word the hit goes back as it is and the drawing
  // is not pushed.
  pick->rec.retAtOnce = 1;
  EXPECT_EQ(Send(d, &m), 99999);
  EXPECT_EQ(gOwnerCalls, 1);
  // The word works for one pick: the drawing clears it when it hands the hit back.
  EXPECT_EQ(pick->rec.retAtOnce, 0);
  EXPECT_EQ(pick->rec.path.count, 0);
}

TEST_F(DrawingTest, TheSecondPickPassOffersItsGroups) {
  const int d = MakeDrawing();
  FillGroups(d);
  auto pick = std::make_unique<sheet_test::PickScope>(Owner);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodFindName);
  m.arg1 = reinterpret_cast<uintptr_t>(&pick->rec);
  ASSERT_EQ(Send(d, &m), 0);
  const std::vector<std::string> want = {"252", "260", "256", "268", "276", "284", "312"};
  EXPECT_EQ(Seen(), want);
  EXPECT_EQ(pick->rec.path.count, 0);
  // The drawing is active, so this word makes the second pass leave it out entirely.
  pick->rec.skipActive = 1;
  Seen().clear();
  EXPECT_EQ(Send(d, &m), 0);
  EXPECT_TRUE(Seen().empty());
}

TEST_F(DrawingTest, TheSheetFillsItsHooks) {
  DbInitCb();
  EXPECT_EQ(JgDbTargCalls.actLyr[kDbTargSheet], &CdSheetActLyr);
  EXPECT_EQ(JgDbTargCalls.drawingActiveGet, &CdDrawingActiveGet);
  EXPECT_EQ(JgCdVportCalls.drawingViewsDisp, &CdDrawingViewsDisp);
  DbHooksUnset();
  EXPECT_EQ(JgCdVportCalls.drawingViewsDisp, nullptr);
  // A sheet's active drawing, and the sheet itself without drawings.
  const int s = MakeSheet();
  JsObjHandle sh = Handle(s), out{};
  ASSERT_EQ(CdDrawingActiveGet(&sh, &out), 0);
  EXPECT_EQ(out.idx, Sheet(s)->activeDwg);
  int sheet = -1;
  ASSERT_EQ(CdDrawingGetShtPar(out.idx, &sheet), 0);
  EXPECT_EQ(sheet, s);
  // With no active drawing the sheet stands in for it: the call still succeeds and returns the
  // sheet's own index, so a caller cannot take the result for a drawing without checking its
  // class.
  Sheet(s)->activeDwg = -1;
  ASSERT_EQ(CdDrawingActiveGet(&sh, &out), 0);
  EXPECT_EQ(out.idx, s);
}

}  // namespace
