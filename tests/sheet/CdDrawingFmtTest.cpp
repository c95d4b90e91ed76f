// Drawing borders, drawing blocks and the drawing-extra object: their
// making, the border's attributes, their variables and the messages they
// refuse.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "SheetFixture.h"
#include "access/CdObjLink.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "core/JkMsg.h"
#include "core/JsGeom.h"
#include "curve/CdLine2.h"
#include "sheet/CdDrawingAccess.h"
#include "sheet/CdDrawingExtra.h"
#include "sheet/CdDrawingFmt.h"
#include "sheet/CdDrawingFormat.h"
#include "sheet/CdSheet.h"
#include "sheet/CdSheetState.h"
#include "om/OmBin.h"
#include "om/OmName.h"
#include "om/OmFile.h"
#include "access/CdObjMat.h"
#include "entity/CdTmat.h"
#include "sketch/CdProf.h"

namespace {

using sheet_test::SheetTest;

// Adds the format and drawing-extra classes to the sheet fixture, together with helpers that make
// a target sheet, read answers out of messages and let sketches take lines for a while.
class DrawingFmtTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    CdProfClassSetup();
    CdLine2ClassSetup();
    CdObjClass170Setup();
    CdObjClass171Setup();
    CdDrawingExtraClassSetup();
  }
  void TearDown() override {
    // targ is a member of this fixture, so the global must let go of it before the fixture is
    // gone.
    JgTargObj = nullptr;
    SheetTest::TearDown();
  }
  // A sheet made the target; its active drawing.
  int TargetSheet() {
    // The sheet's index is kept in the member because the return value is the drawing's; tests
    // that message the sheet itself read it from there.
    sheet = MakeSheet();
    targ.cls = 90;
    targ.handle = {sheet, nullptr, 0};
    targ.mat = JgIdentMat3;
    JgTargObj = &targ;
    JsObjHandle s = Handle(sheet), d{-1, nullptr, 0};
    EXPECT_EQ(CdDrawingActiveGet(&s, &d), 0);
    return d.idx;
  }
  // The answer comes back in the message's method field, which held the message number on the way
  // in, so it may be read only after the send.
  int Size(int idx) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodSize);
    EXPECT_EQ(OmDocObjMsgIdx(doc, Bin(), idx, &m), 0);
    return static_cast<int>(m.method);
  }
  std::string SketchName(int sketch) { return OmNameGet(&static_cast<JsCdProf*>(Head(sketch)->record)->name); }
  // Runs f while sketches file what is added to them in their geometry
  // group and 2D lines take their parent (stand-ins of those classes'
  // messages 31 and 36).
  template <class F>
  int WithSketchFiling(F f) {
    // The handler is set as a plain function, so the lambda can capture nothing and reaches the
    // document through the global JgOm.
    OmMethodSet(70, kOmMethodAddTo, [](JsObjHandle* h, JsObjMsg* m) {
      int g = static_cast<JsCdProf*>(h->obj->record)->geomGrp;
      // arg1 carries the address of the new member's handle. A failed add returns before geomGrp
      // is written, so the sketch keeps the group it had.
      if (OmDocGrpAddTo(JgOm, JgOm->activeBin, h, reinterpret_cast<JsObjHandle*>(m->arg1), &g) != 0) return 1;
      static_cast<JsCdProf*>(h->obj->record)->geomGrp = g;
      return 0;
    });
    // Accepts the parent without storing it, so a line's parent cannot be checked in tests that
    // use this helper.
    OmMethodSet(58, kOmMethodSetParent, [](JsObjHandle*, JsObjMsg*) { return 0; });
    const int st = f();
    // Both handlers are taken out again whatever status f returned. f must hand its failure back
    // as that status: an exception would skip these two lines and leave the handlers set.
    OmMethodSet(70, kOmMethodAddTo, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(58, kOmMethodSetParent, static_cast<JfOmMethodFn>(nullptr));
    return st;
  }
  std::string Msg(int n) { return JkMsg(JkDbMsgID(), n); }
  int sheet = -1;
  JsTargObj targ{};
};

// With frame left at 0 the border is still made, but its sketch stays empty. The margin of 10, the
// zones switch and the 8 zones given here read back as 0; the name is kept.
TEST_F(DrawingFmtTest, BorderWithoutFrameHasAnEmptySketchAndNoMargins) {
  const int d = TargetSheet();
  JsDrawingBorderAt at{};
  std::strcpy(at.name, "Frame");
  at.margin[0] = at.margin[1] = 10.0;
  at.zones = 1;
  at.zonesH = 8;
  at.zonesV = 6;
  JsObjHandle dh = Handle(d), border{-1, nullptr, 0};
  ASSERT_EQ(CdDrawingBorderCreate(&at, &dh, &border), 0);
  JsObjHandle found{-1, nullptr, 0};
  ASSERT_EQ(CdDrawingBorderGet(&dh, &found), 0);
  EXPECT_EQ(found.idx, border.idx);
  const auto* r = static_cast<const JsDrawingBorder*>(Head(border.idx)->record);
  EXPECT_EQ(r->owner, d);
  EXPECT_EQ(SketchName(r->sketch), Msg(1814));
  // The first member being -1 means that the group is empty: the sketch exists but holds no lines.
  EXPECT_EQ(OmBinGrpGetFirst(Bin(), static_cast<JsCdProf*>(Head(r->sketch)->record)->geomGrp), -1);
  int parent = -1;
  // The way up has two steps of different kinds: the sketch has the border as its parent, while
  // the border names its drawing in the owner field of its record.
  EXPECT_EQ(CdObjGetParIdx(r->sketch, &parent), 0);
  EXPECT_EQ(parent, border.idx);
  JsDrawingBorderAt got{};
  ASSERT_EQ(CdDrawingBorderAtGet(&border, &got), 0);
  EXPECT_STREQ(got.name, "Frame");
  EXPECT_EQ(got.margin[0], 0.0);
  EXPECT_EQ(got.zones, 0);
  EXPECT_EQ(got.zonesH, 0);
  EXPECT_EQ(Size(border.idx), 240);
}

// The frame is on and the zones switch is off. The getter then reports the margins as given but 0
// for both zone counts, although the record keeps the 8, so the reported attributes are not a full
// copy of what is stored.
TEST_F(DrawingFmtTest, BorderAttributesReportZoneCountsOnlyWithZones) {
  const int d = TargetSheet();
  const auto* dr = Drawing(d);
  const int before = dr->borderGrp;
  JsDrawingBorderAt at{};
  at.frame = 1;
  at.margin[0] = 10.0;
  at.margin[3] = 25.0;
  at.zonesH = 8;  // zones switch clear
  at.zonesV = 6;
  JsObjHandle dh = Handle(d), border{-1, nullptr, 0};
  // Drawing the frame adds lines to the border's sketch, which only works while the sketch class
  // has its add handler.
  const int st = WithSketchFiling([&] { return CdDrawingBorderCreate(&at, &dh, &border); });
  ASSERT_EQ(st, 0);
  const auto* sk =
      static_cast<const JsCdProf*>(Head(static_cast<const JsDrawingBorder*>(Head(border.idx)->record)->sketch)->record);
  int lines = 0;
  // Two rectangles of four lines each make the expected 8.
  ASSERT_EQ(OmGrpCntIdx(sk->geomGrp, &lines), 0);
  EXPECT_EQ(lines, 8);  // outer and inner frame
  EXPECT_NE(Drawing(d)->borderGrp, before);
  JsDrawingBorderAt got{};
  ASSERT_EQ(CdDrawingBorderAtGet(&border, &got), 0);
  EXPECT_EQ(got.frame, 1);
  EXPECT_EQ(got.margin[0], 10.0);
  EXPECT_EQ(got.margin[3], 25.0);
  EXPECT_EQ(got.zonesH, 0);
  EXPECT_EQ(got.zonesV, 0);
  const auto* r = static_cast<const JsDrawingBorder*>(Head(border.idx)->record);
  EXPECT_EQ(r->zonesH, 8);  // stored, only not reported
  // Not a border: 1, the output zeroed.
  JsObjHandle other = dh;
  // A value is planted first, so that the 0 read back shows the output being cleared although the
  // call refuses the object.
  got.frame = 7;
  EXPECT_EQ(CdDrawingBorderAtGet(&other, &got), 1);
  EXPECT_EQ(got.frame, 0);
  EXPECT_EQ(CdDrawingBorderAtGet(&border, nullptr), 1);
}

// The frame is asked for without WithSketchFiling, so the sketch cannot take the frame's lines.
// The failed call has to take back what it had made by then: no border, no further sketch and no
// stray line may stay in the document.
TEST_F(DrawingFmtTest, BorderWhoseFrameCannotBeDrawnLeavesNothing) {
  const int d = TargetSheet();
  // Compared with the count before the call and not with 0, so that sketches already in the
  // document do not matter.
  const int sketches = CountOfClass(70);
  JsDrawingBorderAt at{};
  at.frame = 1;
  JsObjHandle dh = Handle(d), border{-1, nullptr, 0};
  EXPECT_EQ(CdDrawingBorderCreate(&at, &dh, &border), 1);  // the sketch takes no lines
  EXPECT_EQ(border.idx, -1);
  EXPECT_EQ(CountOfClass(kCdDrawingBorderClass), 0);
  EXPECT_EQ(CountOfClass(70), sketches);
  EXPECT_EQ(CountOfClass(58), 0);
}

// For kinds 0, 1 and 2 the message number of the sketch's name is 1815 plus the kind. Kind 7
// leaves that rule, which would give 1822, and gets 1818.
TEST_F(DrawingFmtTest, BlocksNameTheirSketchByKind) {
  const int d = TargetSheet();
  const struct {
    int kind;
    int label;
  } cases[] = {{0, 1815}, {1, 1816}, {2, 1817}, {7, 1818}};
  for (const auto& c : cases) {
    JsObjHandle block{-1, nullptr, 0};
    ASSERT_EQ(CdDrawingBlockCreate("Block", c.kind, &block), 0) << c.kind;
    const auto* r = static_cast<const JsDrawingBlock*>(Head(block.idx)->record);
    EXPECT_EQ(SketchName(r->sketch), Msg(c.label));
    EXPECT_EQ(r->owner, d);
    JsObjHandle dh = Handle(d), found{-1, nullptr, 0};
    // The blocks of earlier rounds stay on the drawing, so the lookup has to go by kind; taking
    // the first block would fail from the second round on.
    ASSERT_EQ(CdDrawingBlockGet(&dh, c.kind, &found), 0);
    EXPECT_EQ(found.idx, block.idx);
    JsObjHandle sk{-1, nullptr, 0};
    ASSERT_EQ(CdDrawingFormatProfGet(block.idx, &sk), 0);
    EXPECT_EQ(sk.idx, r->sketch);
    EXPECT_EQ(Size(block.idx), 216);
  }
}

// TargetSheet is not called, so there is no drawing the block could belong to. The handle starts
// at 5 to show that the failure writes -1 into it.
TEST_F(DrawingFmtTest, BlockWithoutTargetIsNotMade) {
  JsObjHandle block{5, nullptr, 0};
  EXPECT_EQ(CdDrawingBlockCreate("Block", 0, &block), 1);
  EXPECT_EQ(block.idx, -1);
  EXPECT_EQ(CountOfClass(kCdDrawingBlockClass), 0);
  EXPECT_EQ(CountOfClass(70), 0);
}

TEST_F(DrawingFmtTest, BlockTemplateNameLongerThanTheFieldIsRefused) {
  TargetSheet();
  JsObjHandle block{-1, nullptr, 0};
  ASSERT_EQ(CdDrawingBlockCreate("Block", 0, &block), 0);
  // The field takes 31 characters. A name of 32 is refused with 1 and not cut, and the name set
  // before stays.
  const std::string fits(31, 'a'), over(32, 'b');
  ASSERT_EQ(CdObjVarSet(&block, kCdFmtVarTempl, fits.c_str()), 0);
  EXPECT_EQ(CdObjVarSet(&block, kCdFmtVarTempl, over.c_str()), 1);
  // Larger than the field, so that a name stored too long would show up whole in the comparison.
  char got[256] = {};
  ASSERT_EQ(CdObjVarGet(&block, kCdFmtVarTempl, got), 0);
  EXPECT_EQ(std::string(got), fits);
  // Starts at 9, so the 0 expected below must have been written by the call.
  uint8_t kind = 9;
  ASSERT_EQ(CdObjVarGet(&block, kCdFmtVarKind, &kind), 0);
  EXPECT_EQ(kind, 0);
  // An unknown variable: its number becomes 0, nothing fails.
  int32_t code = -77, value = 5;
  JsObjMsg m;
  // The message is sent by hand because the test has to look at the variable's number afterwards:
  // arg1 and arg2 are addresses, and the handler reports an unknown variable by setting the number
  // to 0 while it leaves the value alone.
  JsObjMsgInit(&m, kOmMethodVar);
  m.arg1 = reinterpret_cast<uintptr_t>(&code);
  m.arg2 = reinterpret_cast<uintptr_t>(&value);
  EXPECT_EQ(OmDocObjMsgIdx(doc, Bin(), block.idx, &m), 0);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(value, 5);
}

// New content reaches the target sheet by message 31: with an active
// drawing into that drawing's group of its class, without one into the
// sheet's own.
TEST_F(DrawingFmtTest, ContentJoinsTheGroupOfItsClass) {
  const int d = TargetSheet();
  // Each row pairs a class with the group field that takes it in the drawing and in the sheet.
  // Pointers to members let the same rows serve both loops; the field names need not match, as
  // class 126 goes to grp2d in the one and grpGrp in the other.
  const struct {
    int cls;
    int32_t JsDrawing::*dwg;
    int32_t JsSheet::*own;
  } kCases[] = {{77, &JsDrawing::dimGrp, &JsSheet::dimGrp},      {76, &JsDrawing::textGrp, &JsSheet::textGrp},
                {111, &JsDrawing::hatchGrp, &JsSheet::hatchGrp}, {123, &JsDrawing::symGrp, &JsSheet::symGrp},
                {87, &JsDrawing::viewGrp, &JsSheet::viewGrp},    {126, &JsDrawing::grp2d, &JsSheet::grpGrp},
                {144, &JsDrawing::tblGrp, &JsSheet::tblGrp},     {58, &JsDrawing::geomGrp, &JsSheet::geomGrp}};
  for (const auto& c : kCases) {
    // Adds the class number to a failure message, which otherwise would not tell the round.
    SCOPED_TRACE(c.cls);
    JsObjHandle m = TestAddPlain(doc, c.cls);
    ASSERT_EQ(Send(sheet, kOmMethodAddTo, &m, nullptr), 0);
    EXPECT_EQ(Members(Drawing(d)->*c.dwg), std::vector<int>{m.idx});
    // The sheet's own group must stay at -1, so that a member is not filed in both places.
    EXPECT_EQ(Sheet(sheet)->*c.own, -1);
  }
  // Without an active drawing the sheet files it itself.
  Sheet(sheet)->activeDwg = -1;
  // The first loop left the sheet's own groups at -1, so each of them starts here without members
  // and must end with just the new one.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.cls);
    JsObjHandle m = TestAddPlain(doc, c.cls);
    ASSERT_EQ(Send(sheet, kOmMethodAddTo, &m, nullptr), 0);
    EXPECT_EQ(Members(Sheet(sheet)->*c.own), std::vector<int>{m.idx});
  }
  // A member that cannot be read is refused, nothing filed.
  JsObjHandle gone{9999, nullptr, 0};
  // Index 9999 has no object behind it, so there is no class to choose a group by.
  EXPECT_EQ(Send(sheet, kOmMethodAddTo, &gone, nullptr), 1);
}

TEST_F(DrawingFmtTest, ExtraHoldsMarkupCommentsOnly) {
  JsObjHandle extra{-1, nullptr, 0};
  ASSERT_EQ(CdDrawingExtraCreate(&extra), 0);
  EXPECT_EQ(Size(extra.idx), 80);
  const auto* r = static_cast<const JsDrawingExtra*>(Head(extra.idx)->record);
  for (int32_t w : r->words) EXPECT_EQ(w, -1);
  // Starts at 0, so that the -1 read back is the variable's value and not the initial one.
  int32_t group = 0;
  ASSERT_EQ(CdObjVarGet(&extra, 510, &group), 0);
  EXPECT_EQ(group, -1);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodClassName);
  ASSERT_EQ(OmDocObjMsgIdx(doc, Bin(), extra.idx, &m), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(m.arg2), "CdDrawingExtra");
  JsObjHandle dim = TestAddPlain(doc, 77), comment = TestAddPlain(doc, 453);
  // A dimension, class 77, is refused with 1 and the group stays at -1; the comment, class 453, is
  // taken.
  EXPECT_EQ(Send(extra.idx, kOmMethodAddTo, &dim, nullptr), 1);
  ASSERT_EQ(CdObjVarGet(&extra, 510, &group), 0);
  EXPECT_EQ(group, -1);
  EXPECT_EQ(Send(extra.idx, kOmMethodAddTo, &comment, nullptr), 0);
  ASSERT_EQ(CdObjVarGet(&extra, 510, &group), 0);
  // With one member filed, the group index equals the index of that member.
  EXPECT_EQ(group, comment.idx);
}

}  // namespace

namespace {

TEST_F(DrawingFmtTest, ATemplatesFormatReplacesTheDrawings) {
  // Bin and slot are noted here, because the template is built in a document of its own and the
  // replacement has to come back to this one.
  JsObjBin* home = Bin();
  const int slot = doc->activeSlot;
  // The template: a sheet "A2 frame" whose drawing has a border.
  TemplateDoc templates;
  MakeTemplateDoc(&templates, "A2 frame", [&](JsObjHandle td) {
    // A width the home drawing does not have; finding 594 there later shows that the page came
    // from the template.
    Drawing(td.idx)->paper[1] = 594.0;
    JsDrawingBorderAt at{};
    std::strcpy(at.name, "Template frame");
    JsObjHandle tborder{-1, nullptr, 0};
    // A failing ASSERT in the lambda leaves only the lambda, so the test would go on with a
    // template that has no border.
    ASSERT_EQ(CdDrawingBorderCreate(&at, &td, &tborder), 0);
  });
  // The drawing at home has a block of its own.
  const int d = TargetSheet();
  JsObjHandle block{-1, nullptr, 0};
  ASSERT_EQ(CdDrawingBlockCreate("Own", 0, &block), 0);
  JsObjHandle dh = Handle(d);
  ASSERT_EQ(CdDrawingTemplateReplace(0, "A2 frame", &dh), 0);
  EXPECT_EQ(Bin(), home);
  EXPECT_EQ(doc->activeSlot, slot);
  // The template's bin must not stay behind in slot 1.
  EXPECT_EQ(doc->bins[1], nullptr);
  EXPECT_EQ(Drawing(d)->blockGrp, -1);
  EXPECT_EQ(Head(block.idx), nullptr);  // the drawing's own block is gone
  EXPECT_EQ(Drawing(d)->paper[1], 594.0);
  JsObjHandle border{-1, nullptr, 0};
  ASSERT_EQ(CdDrawingBorderGet(&dh, &border), 0);
  const auto* r = static_cast<const JsDrawingBorder*>(Head(border.idx)->record);
  // The owner has to be the drawing at home; the index of the template's drawing would mean
  // nothing, or some other object, in this bin.
  EXPECT_EQ(r->owner, d);
  EXPECT_STREQ(r->name, Msg(1808).c_str());  // given its default name
}

}  // namespace

namespace {

// Builds a title block in a template file, goes back to the home document, and has the block
// brought into a drawing there. The result is checked for its names, its kind and the place of its
// sketch.
TEST_F(DrawingFmtTest, ATitleBlockFromItsTemplateFileLandsInTheCorner) {
  CdTmatClassSetup();
  CdLine2ClassSetup();
  JsObjBin* home = Bin();
  const int slot = doc->activeSlot;
  // The title block template file: a sheet "ISO title" whose drawing holds
  // a title block with one line from (100, 50) to (140, 80).
  ASSERT_EQ(OmBinSetTarget("Templates_Title.jk3", 1, 1), 0);
  // From here until the switch back below, new objects are made in the template's bin. It is put
  // into slot 4 as well for that time.
  JsObjBin* file = doc->bins[1];
  doc->bins[4] = file;
  JsObjHandle ts{-1, nullptr, 0};
  ASSERT_EQ(CdSheetCreate("ISO title", &ts), 0);
  // Entered under the same name that the call to CdDrawingCreateFormat is given below.
  ASSERT_EQ(OmRootAdd("ISO title", ts.idx), 0);
  // Set by hand, since TargetSheet would make a further sheet; the block needs the template's
  // sheet as the target.
  targ.cls = 90;
  targ.handle = ts;
  targ.mat = JgIdentMat3;
  JgTargObj = &targ;
  JsObjHandle tblock{-1, nullptr, 0};
  ASSERT_EQ(CdDrawingBlockCreate("Title", kCdBlockTitle, &tblock), 0);
  JsObjHandle tsk{-1, nullptr, 0};
  ASSERT_EQ(CdDrawingFormatProfGet(tblock.idx, &tsk), 0);
  const double pts[4] = {100.0, 50.0, 140.0, 80.0};
  int line = -1;
  ASSERT_EQ(CdLine2Create(pts, nullptr, 0, &line), 0);
  JsObjHandle owner = Handle(tsk.idx), member = Handle(line);
  int g = -1;
  ASSERT_EQ(OmDocGrpAddTo(doc, Bin(), &owner, &member, &g), 0);
  // Without this the group that now holds the line would not be known to the sketch.
  static_cast<JsCdProf*>(Handle(tsk.idx).obj->record)->geomGrp = g;
  // The switch back to the home document: slot 1 is emptied, and slot 4, the active bin and the
  // active slot belong to home again. The local pointer file still holds the template's bin for
  // the close at the end.
  doc->bins[1] = nullptr;
  doc->bins[4] = home;
  doc->activeBin = home;
  doc->activeSlot = slot;
  // A drawing of 0..420 x 0..297 with margins 10, 10, 10, 25.
  const int d = TargetSheet();
  Drawing(d)->paper[1] = 420.0;
  Drawing(d)->paper[3] = 297.0;
  JsObjHandle dh = Handle(d);
  // The frame switch stays 0, yet the margins still decide where the block goes: 420 - 10 = 410
  // across and 0 + 10 = 10 up.
  JsDrawingBorderAt at{};
  at.margin[0] = at.margin[1] = at.margin[2] = 10.0;
  at.margin[3] = 25.0;
  // The place in the array decides the kind of block; the title block comes first.
  char names[kCdFmtBlocks][kCdFmtTemplBytes] = {{"ISO title"}, {""}, {""}};
  ASSERT_EQ(CdDrawingCreateFormat(&at, names, &dh), 0);
  EXPECT_EQ(Bin(), home);
  EXPECT_EQ(doc->activeSlot, slot);
  EXPECT_EQ(doc->bins[1], nullptr);
  JsObjHandle block{-1, nullptr, 0};
  ASSERT_EQ(CdDrawingBlockGet(&dh, kCdBlockTitle, &block), 0);
  char templ[256] = {};
  ASSERT_EQ(CdObjVarGet(&block, kCdFmtVarTempl, templ), 0);
  EXPECT_STREQ(templ, "ISO title");
  // The block does not keep the name "Title" it had in the file but takes the text of message
  // 1811.
  EXPECT_STREQ(static_cast<const JsDrawingBlock*>(Head(block.idx)->record)->name, Msg(1811).c_str());
  JsObjHandle sk{-1, nullptr, 0};
  ASSERT_EQ(CdDrawingFormatProfGet(block.idx, &sk), 0);
  EXPECT_EQ(SketchName(sk.idx), Msg(1815));
  // The line's box is 100..140 x 50..80, so moving its lower right corner to (410, 10) takes a
  // shift of 270 and -40.
  JsMat3 m{};
  ASSERT_EQ(CdObjGetMat(sk.idx, &m), 0);
  EXPECT_NEAR(m.m[0][3], 410.0 - 140.0, 1e-12);  // the box's (x1, y0) at (410, 10)
  EXPECT_NEAR(m.m[1][3], 10.0 - 50.0, 1e-12);
  // The bin was taken out of the slots above, so the test has to close it through its own pointer.
  OmBinClose(&file);
}

}  // namespace
