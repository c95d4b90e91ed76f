// The drawings of a sheet: the active drawing and its activation, the list,
// deletion with a successor, labels, background and shadow, the sheet of a
// format, the scale and projection method, and the unique and default
// names of drawings, folders and formats.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "SheetTravFixture.h"
#include "access/CdObjName.h"
#include "access/CdObjNameSet.h"
#include "access/CdObjVar.h"
#include "base/ApBase.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "feature/CdFolder.h"
#include "om/OmName.h"
#include "sheet/CdDrawingAccess.h"
#include "sheet/CdDrawingList.h"
#include "sheet/CdSheetName.h"

namespace {

namespace Ap = Halvern::Tarvo::Ap;
using sheet_test::SheetTravTest;

// The activations (message 34) the drawings are sent, with the target
// update switch as each saw it, and the host's notices (function 162).
std::vector<std::string> gLog;
int Activation(JsObjHandle* h, JsObjMsg* m) {
  const int32_t word = *reinterpret_cast<const int32_t*>(m->arg1);
  gLog.push_back((word ? "off " : "on ") + std::to_string(h->idx) + " " + std::to_string(JgOmTargUpdActive));
  return 0;
}
int Told(JsObjHandle* d, int code) {
  gLog.push_back("162 " + std::to_string(d->idx) + " " + std::to_string(code));
  return 0;
}

class DrawingList : public SheetTravTest {
 protected:
  void SetUp() override {
    SheetTravTest::SetUp();
    OmMethodSet(kCdDrawingClass, kOmMethodActive, Activation);
    Ap::Base::instance()->setFunction(kCdAppDrawingEvent, Told);
    gLog.clear();
  }
  void TearDown() override {
    ApBaseTestReset();
    YeDispPubVars::get(nullptr)->noShadow = 0;
    JgPrintActive = 0;
    SheetTravTest::TearDown();
  }
  std::vector<int> List(int sheet) {
    JsObjHandle sh = Handle(sheet);
    int n = 0;
    int* a = nullptr;
    EXPECT_EQ(CdDrawingListGet(&sh, &n, &a), 0);
    std::vector<int> out(a, a + n);
    JkMemFree(&a);
    return out;
  }
  void Name(int idx, const char* name) {
    JsObjHandle h = Handle(idx);
    ASSERT_EQ(CdObjSetName(&h, name), 0);
  }
  std::string NameOf(int idx) {
    JsObjHandle h = Handle(idx);
    JsOmName n{};
    CdObjInqName(&h, &n);
    return OmNameGet(&n);
  }
  std::string Msg(int n) { return JkMsg(JkDbMsgID(), n); }
};

// A sheet without drawings is its own active drawing and its own list.
TEST_F(DrawingList, ASheetWithoutDrawingsStandsForItsDrawing) {
  const int s = BareSheet();
  JsObjHandle sh = Handle(s), out{};
  ASSERT_EQ(CdDrawingActiveGet(&sh, &out), 0);
  EXPECT_EQ(out.idx, s);
  EXPECT_EQ(List(s), std::vector<int>{s});
  char label[kCdDrawingLabelBytes] = "x";
  ASSERT_EQ(CdDrawingLabelGet(&sh, kCdDwgVarLabel1, label), 0);
  EXPECT_STREQ(label, "A");
  EXPECT_EQ(CdDrawingLabelSet(&sh, kCdDwgVarLabel1, "B"), 0);
  // The views of the sheet's own view group.
  const int v = View(1);
  Sheet(s)->viewGrp = Group(s, {v});
  int n = 0;
  int* a = nullptr;
  ASSERT_EQ(CdDrawingViewListGet(&sh, &n, &a), 0);
  EXPECT_EQ(std::vector<int>(a, a + n), std::vector<int>{v});
  JkMemFree(&a);
  Sheet(s)->viewGrp = -1;
  ASSERT_EQ(CdDrawingViewListGet(&sh, &n, &a), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(a, nullptr);
  JsObjHandle plain = Handle(Plain());
  EXPECT_EQ(CdDrawingActiveGet(&plain, &out), 1);
  EXPECT_EQ(out.idx, -1);
}

// The drawing active before is deactivated, the new one activated with the
// target update on for the call, the sheet's field set and the host told;
// an active drawing asked again changes nothing.
TEST_F(DrawingList, ActivatingADrawing) {
  std::vector<int> d;
  const int s = SheetWith(2, &d);
  JsObjHandle sh = Handle(s);
  JgOmTargUpdActive = 0;
  ASSERT_EQ(CdDrawingActiveSet(&sh, d[1]), 0);
  EXPECT_EQ(Sheet(s)->activeDwg, d[1]);
  const std::vector<std::string> want = {"off " + std::to_string(d[0]) + " 0", "on " + std::to_string(d[1]) + " 1",
                                         "162 " + std::to_string(d[1]) + " 1"};
  EXPECT_EQ(gLog, want);
  EXPECT_EQ(JgOmTargUpdActive, 0);
  gLog.clear();
  ASSERT_EQ(CdDrawingActiveSet(&sh, d[1]), 0);
  EXPECT_TRUE(gLog.empty());
  EXPECT_EQ(List(s), d);
}

// Deleting the active last drawing of three activates the second; a
// drawing that was not active leaves the active one.
TEST_F(DrawingList, DeletingTheActiveLastDrawingActivatesTheOneBefore) {
  std::vector<int> d;
  const int s = SheetWith(3, &d);
  JsObjHandle sh = Handle(s);
  Sheet(s)->activeDwg = d[2];
  ASSERT_EQ(CdDrawingDelete(&sh, d[2]), 0);
  EXPECT_EQ(Head(d[2]), nullptr);
  EXPECT_EQ(Sheet(s)->activeDwg, d[1]);
  // The deleted drawing is not deactivated: only the successor is sent.
  const std::vector<std::string> want = {"162 " + std::to_string(d[2]) + " 4", "on " + std::to_string(d[1]) + " 1",
                                         "162 " + std::to_string(d[1]) + " 1"};
  EXPECT_EQ(gLog, want);
  EXPECT_EQ(List(s), (std::vector<int>{d[0], d[1]}));
  gLog.clear();
  ASSERT_EQ(CdDrawingDelete(&sh, d[0]), 0);
  EXPECT_EQ(Sheet(s)->activeDwg, d[1]);
  EXPECT_EQ(Sheet(s)->dwgFolder, d[1]);  // the folder's first member went
  EXPECT_EQ(gLog, std::vector<std::string>{"162 " + std::to_string(d[0]) + " 4"});
  EXPECT_EQ(List(s), std::vector<int>{d[1]});
}

// The active first drawing of two gives way to the next one.
TEST_F(DrawingList, DeletingTheActiveFirstDrawingActivatesTheNext) {
  std::vector<int> d;
  const int s = SheetWith(2, &d);
  JsObjHandle sh = Handle(s);
  ASSERT_EQ(Sheet(s)->activeDwg, d[0]);
  ASSERT_EQ(CdDrawingDelete(&sh, d[0]), 0);
  EXPECT_EQ(Sheet(s)->activeDwg, d[1]);
  EXPECT_EQ(List(s), std::vector<int>{d[1]});
}

// The only drawing deleted: a new default one, the host told 4 then 3.
TEST_F(DrawingList, DeletingTheOnlyDrawingMakesADefaultOne) {
  std::vector<int> d;
  const int s = SheetWith(1, &d);
  JsObjHandle sh = Handle(s);
  ASSERT_EQ(CdDrawingDelete(&sh, d[0]), 0);
  EXPECT_EQ(CountOfClass(kCdDrawingClass), 1);  // its index may serve a new object
  const std::vector<int> now = List(s);
  ASSERT_EQ(now.size(), 1u);
  EXPECT_NE(now[0], s);
  const std::vector<std::string> want = {"162 " + std::to_string(d[0]) + " 4", "162 " + std::to_string(now[0]) + " 3"};
  EXPECT_EQ(gLog, want);
  // A wrong index deletes nothing.
  gLog.clear();
  EXPECT_EQ(CdDrawingDelete(&sh, 9999), 1);
  EXPECT_EQ(List(s), now);
  EXPECT_TRUE(gLog.empty());
}

// A document without drawings given its sheet: the content moves into a new
// drawing, which is the one deleted; a default drawing takes its place.
TEST_F(DrawingList, DeletingTheSheetOfADocumentWithoutDrawings) {
  const int s = BareSheet();
  const std::vector<int> geom = Plains(2);
  Sheet(s)->geomGrp = Group(s, geom);
  JsObjHandle sh = Handle(s);
  ASSERT_EQ(CdDrawingDelete(&sh, s), 0);
  EXPECT_EQ(Sheet(s)->geomGrp, -1);
  const std::vector<int> now = List(s);
  ASSERT_EQ(now.size(), 1u);
  EXPECT_NE(now[0], s);
  EXPECT_EQ(Sheet(s)->activeDwg, now[0]);
  EXPECT_EQ(CountOfClass(kCdDrawingClass), 1);
}

TEST_F(DrawingList, LabelsOfTheActiveDrawing) {
  std::vector<int> d;
  const int s = SheetWith(1, &d);
  JsObjHandle sh = Handle(s), dh = Handle(d[0]);
  ASSERT_EQ(CdDrawingLabelSet(&sh, kCdDwgVarLabel2, "C"), 0);
  char label[kCdDrawingLabelBytes] = {};
  ASSERT_EQ(CdDrawingLabelGet(&dh, kCdDwgVarLabel2, label), 0);
  EXPECT_STREQ(label, "C");
  const int before = Touches(d[0]);
  ASSERT_EQ(CdDrawingLabelSet(&dh, kCdDwgVarLabel2, ""), 0);
  EXPECT_EQ(Touches(d[0]), before);
  ASSERT_EQ(CdDrawingLabelGet(&sh, kCdDwgVarLabel2, label), 0);
  EXPECT_STREQ(label, "C");
  // None given: the active target's sheet.
  Target(s);
  ASSERT_EQ(CdDrawingLabelGet(nullptr, kCdDwgVarLabel2, label), 0);
  EXPECT_STREQ(label, "C");
}

// Without a drawing the paper is the default: 0, 0, then five times 239,
// 237, 237, the rest of the record as it was.
TEST_F(DrawingList, ThePaperBackgroundAndShadow) {
  JsIoRec288 bg;
  std::memset(&bg, 0x5A, sizeof bg);
  ASSERT_EQ(CdDrawingBgGet(nullptr, &bg), 0);
  const uint8_t want[17] = {0, 0, 239, 237, 237, 239, 237, 237, 239, 237, 237, 239, 237, 237, 239, 237, 237};
  EXPECT_EQ(std::memcmp(&bg, want, sizeof want), 0);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&bg)[17], 0x5A);
  std::vector<int> d;
  const int s = SheetWith(1, &d);
  JsObjHandle sh = Handle(s), dh = Handle(d[0]);
  JsIoRec288 mine{};
  mine.c[0] = 1;
  mine.c[5] = 77;
  ASSERT_EQ(CdObjVarSet(&dh, kCdDwgVarBg, &mine), 0);
  std::memset(&bg, 0, sizeof bg);
  ASSERT_EQ(CdDrawingBgGet(&sh, &bg), 0);
  EXPECT_EQ(bg.c[5], 77);
  // The shadow: the drawing's flag, 1 for other objects, 0 while the
  // display casts none or prints.
  uint8_t flag = 9;
  Drawing(d[0])->shadow = 0;
  ASSERT_EQ(CdDrawingshdwGet(&sh, &flag), 0);
  EXPECT_EQ(flag, 0);
  JsObjHandle plain = Handle(Plain());
  ASSERT_EQ(CdDrawingshdwGet(&plain, &flag), 0);
  EXPECT_EQ(flag, 1);
  YeDispPubVars::get(nullptr)->noShadow = 1;
  ASSERT_EQ(CdDrawingshdwGet(&plain, &flag), 0);
  EXPECT_EQ(flag, 0);
  YeDispPubVars::get(nullptr)->noShadow = 0;
  JgPrintActive = 1;
  ASSERT_EQ(CdDrawingshdwGet(&plain, &flag), 0);
  EXPECT_EQ(flag, 0);
}

// The projection method: the sheet's own when it is 1 or 2, else the
// active standard's.
TEST_F(DrawingList, TheProjectionMethodFallsBackToTheStandard) {
  const int s = MakeSheet();
  Target(s);
  int method = -1;
  JsObjHandle sh = Handle(s);
  const int8_t two = 2, zero = 0;
  ASSERT_EQ(CdObjVarSet(&sh, kCdSheetVarProjMethod, &two), 0);
  ASSERT_EQ(CdSheetProjectMethoGet(&method), 0);
  EXPECT_EQ(method, 2);
  ASSERT_EQ(CdObjVarSet(&sh, kCdSheetVarProjMethod, &zero), 0);
  ASSERT_EQ(CdSheetProjectMethoGet(&method), 0);
  EXPECT_EQ(method, 2);  // the fixture's standard, made active with the sheet
  JgTargObj = nullptr;
  EXPECT_EQ(CdSheetProjectMethoGet(&method), 1);
}

TEST_F(DrawingList, TheActiveDrawingsScaleAndWhetherTheSheetHasDrawings) {
  std::vector<int> d;
  const int s = SheetWith(1, &d);
  JsObjHandle sh = Handle(s);
  Drawing(d[0])->scale = 2.5;
  double scale = 0.0;
  ASSERT_EQ(CdActDrawingGetScale(&sh, &scale), 0);
  EXPECT_EQ(scale, 2.5);
  Target(s);
  EXPECT_EQ(CdSheetContainDrawing(), 1);
  const int bare = BareSheet();
  Target(bare);
  EXPECT_EQ(CdSheetContainDrawing(), 0);
}

// A format's parent is its drawing, whose parent is the sheet.
int gFormatParent = -1;
int FormatParent(JsObjHandle*, JsObjMsg* m) {
  *reinterpret_cast<JsObjHandle*>(m->arg2) = JsObjHandle{gFormatParent, nullptr, 0};
  return 0;
}
TEST_F(DrawingList, TheSheetOfADrawingFormat) {
  std::vector<int> d;
  const int s = SheetWith(1, &d);
  OmMethodSet(170, kOmMethodParent, FormatParent);
  const int border = AddRaw(170, "", 1);
  gFormatParent = d[0];
  int sheet = 0;
  ASSERT_EQ(CdDarwingFmtGetSheet(border, &sheet), 0);
  EXPECT_EQ(sheet, s);
  EXPECT_EQ(CdDarwingFmtGetSheet(d[0], &sheet), 1);
  EXPECT_EQ(sheet, -1);
  gFormatParent = Plain();
  EXPECT_EQ(CdDarwingFmtGetSheet(border, &sheet), 1);
  EXPECT_EQ(sheet, -1);
}

// Unique names among the drawings: one above the highest number after the
// base, the base itself when no name starts with it; with the underscore
// the number follows "_".
TEST_F(DrawingList, UniqueNames) {
  std::vector<int> d;
  const int s = SheetWith(3, &d);
  const int folder = Sheet(s)->dwgFolder;
  struct Case {
    std::vector<const char*> names;
    const char* base;
    int underscore;
    const char* want;
  } cases[] = {
      {{"Sheet1", "Sheet2", "Plan"}, "Sheet", 0, "Sheet3"},
      {{"Sheet", "Plan", "Other"}, "Sheet", 0, "Sheet1"},
      {{"Plan", "Other", "Third"}, "Sheet", 0, "Sheet"},
      {{"Base", "Base_4", "Other"}, "Base", 1, "Base_5"},
      {{"Base", "Other", "Third"}, "Base", 1, "Base_1"},
      {{"Sheet99999999999", "Plan", "Other"}, "Sheet", 0, nullptr},  // beyond the integer range
  };
  for (const Case& c : cases) {
    for (int k = 0; k < 3; ++k) Name(d[k], c.names[k]);
    char out[256] = "untouched";
    ASSERT_EQ(CdSheetUniqueNameMake(folder, kCdSheetNameKindDrawing, c.underscore, c.base, out, sizeof out), 0);
    if (c.want) {
      EXPECT_STREQ(out, c.want) << c.base;
    } else {
      EXPECT_EQ(std::string(out), "Sheet" + std::to_string(static_cast<long long>(INT_MAX) + 1));
    }
  }
  char out[256] = "untouched";
  ASSERT_EQ(CdSheetUniqueNameMake(folder, kCdSheetNameKindDrawing, 0, "", out, sizeof out), 0);
  EXPECT_STREQ(out, "untouched");
}

// A name that would not fit the output is made from a shorter base, so that
// what is written is still unique.
TEST_F(DrawingList, AShortOutputTakesAShorterBaseNotACutName) {
  std::vector<int> d;
  const int s = SheetWith(2, &d);
  Name(d[0], "Drawing9");
  Name(d[1], "Drawin1");
  char out[9] = {};
  ASSERT_EQ(CdSheetUniqueNameMake(Sheet(s)->dwgFolder, kCdSheetNameKindDrawing, 0, "Drawing", out, sizeof out), 0);
  // "Drawing10" does not fit in 8 characters; "Drawin2" does and is new.
  EXPECT_STREQ(out, "Drawin2");
}

// Default names: the message text made unique; the renumbering names every
// drawing by its place in the list.
TEST_F(DrawingList, DefaultNamesAndTheirRenumbering) {
  std::vector<int> d;
  const int s = SheetWith(2, &d);
  JsObjHandle sh = Handle(s);
  Name(d[0], "Plan");
  Name(d[1], "Other");
  char out[kCdSheetDrawingNameBytes] = {};
  ASSERT_EQ(CdSheetMakeDrawingName(&sh, out), 0);
  EXPECT_EQ(std::string(out), Msg(1798));
  ASSERT_EQ(CdSheetFixDrawingName(&sh), 0);
  EXPECT_EQ(NameOf(d[0]), Msg(1798) + "1");
  EXPECT_EQ(NameOf(d[1]), Msg(1798) + "2");
  const int bare = BareSheet();
  JsObjHandle bh = Handle(bare);
  Sheet(bare)->dwgFolder = -2;
  EXPECT_EQ(CdSheetMakeDrawingName(&bh, out), 1);
  JsObjHandle dh = Handle(d[0]);
  EXPECT_EQ(CdSheetFixDrawingName(&dh), 0);  // no sheet: nothing to do
}

}  // namespace
