// Drawing data read and applied, the drawing variables, the placement of
// format sketches, the page format's failures, the format-sketch tests on
// the target and the preview bitmap.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include "SheetFixture.h"
#include "access/CdObjLink.h"
#include "access/CdObjMat.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkPath.h"
#include "core/JsGeom.h"
#include "curve/CdLine2.h"
#include "entity/CdTmat.h"
#include "om/OmBin.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "sheet/CdDrawingAccess.h"
#include "sheet/CdDrawingData.h"
#include "sheet/CdDrawingFmt.h"
#include "sheet/CdDrawingFormat.h"
#include "sheet/CdSheetState.h"
#include "sketch/CdProf.h"
#include "view/CdV3Method.h"

namespace {

using sheet_test::SheetTest;

// Adds to the sheet fixture the classes these tests work with, and holds the target record that
// JgTargObj points at while a test runs.
class DrawingDataTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    CdProfClassSetup();
    CdLine2ClassSetup();
    CdTmatClassSetup();
    CdObjClass170Setup();
    CdObjClass171Setup();
  }
  void TearDown() override {
    // The global points into this fixture's own targ member, which dies with the test, so it has
    // to be cleared here or it would dangle.
    JgTargObj = nullptr;
    SheetTest::TearDown();
  }
  // Makes object idx the active target, with the identity matrix as its placement. Nothing checks
  // that idx really is of class cls, so the caller must pass a matching pair.
  void Target(int cls, int idx) {
    targ.cls = static_cast<uint16_t>(cls);
    targ.handle = {idx, nullptr, 0};
    targ.mat = JgIdentMat3;
    JgTargObj = &targ;
  }
  // The output index starts at -1, and EXPECT lets the test go on after a failed lookup, so a
  // caller may get -1 back.
  int ActiveOf(int sheet) {
    JsObjHandle s = Handle(sheet), d{-1, nullptr, 0};
    EXPECT_EQ(CdDrawingActiveGet(&s, &d), 0);
    return d.idx;
  }
  // A sketch holding one 2D line from (x0, y0) to (x1, y1).
  int SketchWithLine(double x0, double y0, double x1, double y1) {
    int sk = -1;
    EXPECT_EQ(CdProfCreate("S", 0, 0, &sk), 0);
    const double pts[4] = {x0, y0, x1, y1};
    int line = -1;
    EXPECT_EQ(CdLine2Create(pts, nullptr, 0, &line), 0);
    JsObjHandle owner = Handle(sk), member = Handle(line);
    // The group index is passed by address and the add may change it, hence the local copy.
    int g = static_cast<JsCdProf*>(owner.obj->record)->geomGrp;
    EXPECT_EQ(OmDocGrpAddTo(doc, Bin(), &owner, &member, &g), 0);
    // The new group index has to be written back, or the sketch would not lead to its line. The
    // handle is fetched anew, so the write does not depend on a record pointer taken before the
    // add.
    static_cast<JsCdProf*>(Handle(sk).obj->record)->geomGrp = g;
    return sk;
  }
  // Returns the text of a drawing variable and passes status, number and found flag through the
  // pointers. The buffer starts as "unchanged", which lets a test tell that no text was written
  // from an empty text.
  std::string Var(int sheet, const char* name, int* st, double* num, int* found) {
    char text[64] = "unchanged";
    JsObjHandle s = Handle(sheet);
    *st = CdDrawingVariableGet(&s, name, "%Y", found, num, sizeof(text), text);
    return text;
  }
  JsTargObj targ{};
};

// Pins the byte offsets, so that a field inserted, moved or resized in JsDrawingData shows up
// here. For example, lim starts at 288 and its four doubles end at 320, where center starts;
// center's three doubles end at 344, where paper starts.
TEST_F(DrawingDataTest, TheRecordKeepsItsStoredLayout) {
  const struct {
    size_t at, want;
  } fields[] = {{offsetof(JsDrawingData, sizeName), 256},
                {offsetof(JsDrawingData, shadow), 272},
                {offsetof(JsDrawingData, scale), 280},
                {offsetof(JsDrawingData, lim), 288},
                {offsetof(JsDrawingData, center), 320},
                {offsetof(JsDrawingData, paper), 344},
                {offsetof(JsDrawingData, origin), 376},
                {offsetof(JsDrawingData, templ), 392},
                {offsetof(JsDrawingData, bg), 648},
                {offsetof(JsDrawingData, text), 936},
                {offsetof(JsDrawingData, cfgName), 1032},
                {offsetof(JsDrawingData, border), 1064},
                {offsetof(JsDrawingData, border.frame), 1096},
                {offsetof(JsDrawingData, blockTempl), 1152}};
  for (const auto& f : fields) EXPECT_EQ(f.at, f.want);
  EXPECT_EQ(sizeof(JsDrawingData), 1920u);
}

// A null handle with no target set still succeeds. The box is ordered x0, x1, y0, y1, so the page
// is 297 wide and 210 high, and its center is at 297 / 2 = 148.5 and 210 / 2 = 105.
TEST_F(DrawingDataTest, TheDefaultsWithoutASheetTargetAreTheFirstSheetSize) {
  JsDrawingData d{};
  ASSERT_EQ(CdDrawingDataGet(nullptr, &d), 0);
  EXPECT_EQ(std::string(d.name), std::string(JkMsg(JkDbMsgID(), 1798)) + "1");
  EXPECT_STREQ(d.sizeName, "A4");
  const double box[4] = {0.0, 297.0, 0.0, 210.0};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(d.paper[k], box[k]) << k;
    EXPECT_EQ(d.lim[k], box[k]) << k;
  }
  EXPECT_EQ(d.center[0], 148.5);
  EXPECT_EQ(d.center[1], 105.0);
  EXPECT_EQ(d.center[2], 0.0);
  EXPECT_EQ(d.scale, 1.0);
  EXPECT_EQ(d.origin[0], 0.0);
  // Another class: the zero record.
  const int plain = TestAddPlain(doc, 77).idx;
  JsObjHandle h = Handle(plain);
  // d still holds the defaults from the first call, so the empty name and the scale of 0 show that
  // they are overwritten and not left over.
  ASSERT_EQ(CdDrawingDataGet(&h, &d), 0);
  EXPECT_STREQ(d.name, "");
  EXPECT_EQ(d.scale, 0.0);
}

TEST_F(DrawingDataTest, ADrawingsDataGoesBackIntoADrawing) {
  const int a = MakeDrawing();
  JsObjHandle ha = Handle(a);
  JsDrawingData d{};
  ASSERT_EQ(CdDrawingDataGet(&ha, &d), 0);
  EXPECT_STREQ(d.name, "Sheet 1");
  EXPECT_STREQ(d.sizeName, "A3");
  EXPECT_EQ(d.paper[1], 420.0);
  EXPECT_STREQ(d.text, "page text");
  EXPECT_EQ(d.border.frame, 0);
  // Applied to another drawing: its size name and extents, no border.
  JsDrawingData small = sheet_test::PageData("Other");
  // The second drawing starts as A5, so the A3 found on it afterwards can only come from the
  // applied data.
  std::strcpy(small.sizeName, "A5");
  const int b = MakeDrawing(small);
  JsObjHandle hb = Handle(b);
  // Set by hand after the read, so that its arrival in the other drawing can be told from a value
  // both drawings had anyway.
  std::strcpy(d.cfgName, "cfg");
  ASSERT_EQ(CdDrawingDataSet(&hb, &d), 0);
  EXPECT_STREQ(Drawing(b)->sizeName, "A3");
  EXPECT_EQ(Drawing(b)->paper[1], 420.0);
  EXPECT_STREQ(Drawing(b)->cfgName, "cfg");
  // The border data was read with frame 0, and applying it leaves the border group at -1, the
  // index for no group.
  EXPECT_EQ(Drawing(b)->borderGrp, -1);
  // Not a drawing, or no record: 1.
  JsObjHandle other = Handle(TestAddPlain(doc, 77).idx);
  EXPECT_EQ(CdDrawingDataSet(&other, &d), 1);
  EXPECT_EQ(CdDrawingDataSet(&hb, nullptr), 1);
}

// The smaller side of the ratio is 1: a scale of 0.5 gives 1 / 0.5 = 2 on the right, "1:2", and
// 2.0 gives "2:1". The number output is the scale itself.
TEST_F(DrawingDataTest, TheScaleIsARatio) {
  const int s = MakeSheet();
  const int d = ActiveOf(s);
  const struct {
    double scale;
    const char* text;
  } cases[] = {{0.5, "1:2"}, {2.0, "2:1"}, {1.0, "1:1"}};
  for (const auto& c : cases) {
    // The scale is written into the active drawing's record while the variable is asked of the
    // sheet, so the lookup has to find its way from the sheet to that drawing.
    Drawing(d)->scale = c.scale;
    int st = -1, found = 0;
    double num = 0.0;
    EXPECT_EQ(Var(s, "Sheet_scale", &st, &num, &found), c.text);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(num, c.scale);
  }
}

// SHEET_AMOUNT and Sheet_sequence are both answered, so the prefix is accepted in either spelling.
TEST_F(DrawingDataTest, SequenceAmountAndUnknownNames) {
  const int s = MakeSheet();
  int st = -1, found = 0;
  double num = 0.0;
  EXPECT_EQ(Var(s, "SHEET_AMOUNT", &st, &num, &found), "1");
  EXPECT_EQ(found, 1);
  EXPECT_EQ(num, 1.0);
  EXPECT_EQ(Var(s, "Sheet_sequence", &st, &num, &found), "1");
  EXPECT_EQ(Var(s, "Sheet_size", &st, &num, &found), "A4");
  // A size name has no numeric value and reports 0; the amount asked before had set num to 1.
  EXPECT_EQ(num, 0.0);
  EXPECT_EQ(Var(s, "Sheet_sheetname", &st, &num, &found), "Sheet");
  // An unknown name is not a failure: the status is 0 and the text stays as it was. Only the found
  // flag, which goes back to 0, tells the caller that there is no such variable.
  EXPECT_EQ(Var(s, "Sheet_nothing", &st, &num, &found), "unchanged");
  EXPECT_EQ(st, 0);
  EXPECT_EQ(found, 0);
}

// The texts of the two methods differ in their last letter, V for 1 and W for 2, while the number
// output is the method itself.
TEST_F(DrawingDataTest, TheProjectionIsItsSymbol) {
  const int s = MakeSheet();
  Target(90, s);
  const struct {
    int method;
    int st;
    const char* text;
    double num;
  } cases[] = {{1, 0, "[JkX]V", 1.0}, {2, 0, "[JkX]W", 2.0}};
  for (const auto& c : cases) {
    int32_t m = c.method;
    JsObjHandle h = Handle(s);
    ASSERT_EQ(CdObjVarSet(&h, 257, &m), 0);
    int st = -1, found = 0;
    double num = 0.0;
    EXPECT_EQ(Var(s, "Sheet_projection", &st, &num, &found), c.text);
    EXPECT_EQ(st, c.st);
    EXPECT_EQ(num, c.num);
  }
}

// The shift is the wanted point minus the chosen corner of the box, here 100..140 x 50..80. Corner
// 1 is (x1, y0), 2 is (x1, y1), 3 is (x0, y1) and 4 is (x0, y0). Corner 3 at (25, 287) gives 25 -
// 100 = -75 and 287 - 80 = 207.
TEST_F(DrawingDataTest, FormatSketchesArePlacedByACornerOfTheirBox) {
  const int sk = SketchWithLine(100.0, 50.0, 140.0, 80.0);
  JsObjHandle h = Handle(sk);
  // A title block on 0..420 x 0..297 with offsets 10, 10, 10, 25: its corner
  // (x1, y0) at (410, 10); the code list's (x0, y1) at (25, 287).
  const struct {
    double x, y;
    int corner;
    double dx, dy;
  } cases[] = {{410.0, 10.0, 1, 270.0, -40.0},
               {25.0, 10.0, 1, -115.0, -40.0},
               {25.0, 287.0, 3, -75.0, 207.0},
               {0.0, 0.0, 2, -140.0, -80.0},
               {0.0, 0.0, 4, -100.0, -50.0}};
  // The sketch is not put back between the cases, so a placement must not add to the one before:
  // after 270 the second case has to end at -115, not at 155.
  for (const auto& c : cases) {
    ASSERT_EQ(CdFormatProfPlace(c.x, c.y, c.corner, &h), 0) << c.corner;
    JsMat3 m{};
    ASSERT_EQ(CdObjGetMat(sk, &m), 0);
    EXPECT_NEAR(m.m[0][3], c.dx, 1e-12) << c.corner;
    EXPECT_NEAR(m.m[1][3], c.dy, 1e-12) << c.corner;
    EXPECT_EQ(m.m[0][0], 1.0);
  }
  // Corners run from 1 to 4; the values just outside, 5 and 0, are refused with 1.
  EXPECT_EQ(CdFormatProfPlace(1.0, 1.0, 5, &h), 1);
  EXPECT_EQ(CdFormatProfPlace(1.0, 1.0, 0, &h), 1);
}

TEST_F(DrawingDataTest, AMissingTemplateEndsTheFormatBeforeTheCodeList) {
  const int d = MakeDrawing();
  JsObjHandle h = Handle(d);
  char names[kCdFmtBlocks][kCdFmtTemplBytes] = {{""}, {"no such list"}, {"codes"}};
  // Working with a template file can change the bins and the active slot, so they are noted first
  // and compared after the failed call.
  JsObjBin* bin1 = doc->bins[1];
  JsObjBin* bin2 = doc->bins[2];
  const int slot = doc->activeSlot;
  EXPECT_EQ(CdDrawingCreateFormat(nullptr, names, &h), 1);
  EXPECT_EQ(Drawing(d)->blockGrp, -1);
  EXPECT_EQ(CountOfClass(kCdDrawingBlockClass), 0);
  EXPECT_EQ(doc->bins[1], bin1);
  EXPECT_EQ(doc->bins[2], bin2);
  EXPECT_EQ(doc->activeSlot, slot);
  // The active bin and the active slot number must still agree, or later calls would look for
  // objects in another bin than the slot says.
  EXPECT_EQ(Bin(), doc->bins[slot]);
  // A blank template name fails at once, the slots untouched.
  EXPECT_EQ(CdDrawingTemplateReplace(0, "  ", &h), 1);
  EXPECT_EQ(CdDrawingTemplateReplace(0, "", &h), 1);
  EXPECT_EQ(doc->bins[1], bin1);
  EXPECT_EQ(doc->bins[2], bin2);
}

TEST_F(DrawingDataTest, TheTargetSketchesParentDecides) {
  const int s = MakeSheet();
  // CdDrawingBlockCreate takes the drawing from the target, so the sheet has to be the target
  // until the block is made. Only then does the target move to the block's sketch.
  Target(90, s);
  JsObjHandle block{-1, nullptr, 0};
  ASSERT_EQ(CdDrawingBlockCreate("Title", 0, &block), 0);
  JsObjHandle sk{-1, nullptr, 0};
  ASSERT_EQ(CdDrawingFormatProfGet(block.idx, &sk), 0);
  Target(70, sk.idx);
  EXPECT_EQ(CdDrawingFormatVarState(), 1);
  int flag = 1;
  EXPECT_EQ(CdProfGeomTrans(&flag), 0);
  EXPECT_EQ(flag, 1);  // a format sketch keeps it
  EXPECT_EQ(CdDrawingFormatRegen(), 0);
  // A sketch on the drawing itself.
  int own = -1;
  ASSERT_EQ(CdProfCreate("Own", 0, 0, &own), 0);
  JsObjHandle ownH = Handle(own), dh = Handle(ActiveOf(s));
  // The drawing itself becomes the parent, with no block in between; this is the one difference
  // that turns the answers below around.
  ASSERT_EQ(CdObjSetPar(&ownH, &dh), 0);
  Target(70, own);
  EXPECT_EQ(CdDrawingFormatVarState(), 0);
  // flag is still 1 from the call on the format sketch, so the 0 afterwards is written by this
  // call.
  EXPECT_EQ(CdProfGeomTrans(&flag), 0);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(CdDrawingFormatRegen(), 1);  // neither a format sketch nor a sheet
}

TEST_F(DrawingDataTest, ThePreviewGoesIntoTheUserFilesFolder) {
  const std::string dir = ::testing::TempDir() + "tarvo-preview";
  ASSERT_EQ(JkDirMk(dir.c_str()), 0);
  const char* saved = std::getenv("TARVO_USER_DIR");
  // The value is copied before setenv, since the text getenv returned may change or go away once
  // the variable is set. After that, saved only tells whether the variable existed.
  const std::string keep = saved ? saved : "";
  setenv("TARVO_USER_DIR", dir.c_str(), 1);
  const int s = MakeSheet();
  JsObjHandle h = Handle(s);
  char path[kCdPreviewPathBytes] = {};
  // EXPECT and not ASSERT: leaving the function here would skip the restore below and keep the
  // variable on the test folder for later tests.
  EXPECT_EQ(CdDrawingPreview(40, 30, 0, &h, path), 0);
  EXPECT_EQ(std::string(path), dir + "/preview.bmp");
  // A variable that did not exist is removed again, because one set to an empty text is not the
  // same as one that is unset.
  if (saved)
    setenv("TARVO_USER_DIR", keep.c_str(), 1);
  else
    unsetenv("TARVO_USER_DIR");
}

}  // namespace

namespace {

// One object of class 77 goes into the dimension group of the title block's sketch, one into the
// drawing's own. Asked of the drawing, the search finds the sketch itself but not the dimension in
// it; asked of the sketch, it does find that one.
TEST_F(DrawingDataTest, ObjectsOfAClassInANetLeaveTheFormatOutForDimensions) {
  const int s = MakeSheet();
  Target(90, s);
  const int d = ActiveOf(s);
  JsObjHandle block{-1, nullptr, 0};
  ASSERT_EQ(CdDrawingBlockCreate("Title", 0, &block), 0);
  JsObjHandle sk{-1, nullptr, 0};
  ASSERT_EQ(CdDrawingFormatProfGet(block.idx, &sk), 0);
  // A dimension inside the block's sketch and one on the page.
  JsObjHandle inner = TestAddPlain(doc, 77), outer = TestAddPlain(doc, 77);
  JsObjHandle skH = Handle(sk.idx), dh = Handle(d);
  int g = static_cast<JsCdProf*>(skH.obj->record)->dimGrp;
  ASSERT_EQ(OmDocGrpAddTo(doc, Bin(), &skH, &inner, &g), 0);
  static_cast<JsCdProf*>(Handle(sk.idx).obj->record)->dimGrp = g;
  int dg = Drawing(d)->dimGrp;
  ASSERT_EQ(OmDocGrpAddTo(doc, Bin(), &dh, &outer, &dg), 0);
  Drawing(d)->dimGrp = dg;
  int count = 0;
  int* list = nullptr;
  dh = Handle(d);
  ASSERT_EQ(CdDrawingObjListGet(70, &dh, &count, &list), 0);
  // ASSERT, because list[0] may only be read once the count is known.
  ASSERT_EQ(count, 1);
  EXPECT_EQ(list[0], sk.idx);
  // The caller owns the list and has to free it before the next call puts another one into the
  // same pointer.
  JkMemFree(&list);
  ASSERT_EQ(CdDrawingObjListGet(77, &dh, &count, &list), 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(list[0], outer.idx);
  JkMemFree(&list);
  // From the sketch itself the inner one is found.
  skH = Handle(sk.idx);
  ASSERT_EQ(CdDrawingObjListGet(77, &skH, &count, &list), 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(list[0], inner.idx);
  JkMemFree(&list);
  // Without an object the call returns 1 and also resets the count, which was 1 from the call
  // before.
  EXPECT_EQ(CdDrawingObjListGet(77, nullptr, &count, &list), 1);
  EXPECT_EQ(count, 0);
}

}  // namespace
