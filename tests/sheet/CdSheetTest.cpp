// The sheet object: creation with its attribute objects, layer and first
// drawing, the upgrade of its stored forms, its variables, the grid, the
// search handler and what a failure leaves.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "SheetFixture.h"
#include "access/CdObjVar.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "feature/StoreReload.h"
#include "geom/GeomTol.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmName.h"
#include "part/CdLyr.h"
#include "settings/DbPartSettings.h"
#include "sheet/CdSheetState.h"
#include "sketch/CnsState.h"
#include "style/CdStyActStd.h"

namespace {

using sheet_test::Calls;
using sheet_test::SheetTest;

TEST_F(SheetTest, ANewSheetHoldsItsDefaultsAttributeObjectsAndFirstDrawing) {
  const int s = MakeSheet("Main sheet");
  ASSERT_GE(s, 1);
  const JsOmObj* head = Head(s);
  EXPECT_EQ(head->size, 896);
  EXPECT_EQ(head->classId, kCdSheetClass);
  EXPECT_EQ(head->revision, kCdSheetRevision);
  EXPECT_EQ(OmClassWord(kCdSheetClass, kCdSheetRevision), 0x0109005Au);
  const JsSheet r = *Sheet(s);
  EXPECT_STREQ(OmNameGet(&r.name), "Main sheet");
  uint32_t wire = 0;
  std::memcpy(&wire, r.wire, sizeof(wire));
  EXPECT_EQ(wire, 0x00FFFEFDu);
  // Every index word of 312..359 is -1 but the layers, the notes and the echo.
  for (const int32_t* w = &r.geomGrp; w <= &r.objIdx; ++w)
    if (w != &r.layerGrp && w != &r.notes && w != &r.echo) {
      EXPECT_EQ(*w, -1) << (w - &r.geomGrp);
    }
  EXPECT_EQ(r.eqnGrp, -1);
  EXPECT_EQ(r.tblGrp, -1);
  EXPECT_EQ(r.tenthGrp, -1);
  EXPECT_EQ(r.obj888, -1);
  EXPECT_EQ(r.level, 18);
  EXPECT_EQ(r.tol, JgCdInitTol);
  EXPECT_EQ(r.gridSpc, JgDwgGridSpc);
  // The attribute objects in their order, then the echo before the notes.
  const struct {
    int32_t idx;
    int cls;
  } attrs[] = {{r.dmat, 109}, {r.tat, 110}, {r.htat, 122}, {r.v3at, 143}, {r.pat, 149}, {r.tbat, 167}};
  int last = 0;
  for (const auto& a : attrs) {
    EXPECT_EQ(OmBinObjClassIdx(Bin(), a.idx), a.cls);
    EXPECT_GT(a.idx, last);
    last = a.idx;
  }
  EXPECT_EQ(OmBinObjClassIdx(Bin(), r.echo), kOmClassNull);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), r.notes), kOmClassNull);
  EXPECT_EQ(r.notes, r.echo + 1);
  // The first layer.
  const std::vector<int> layers = Members(r.layerGrp);
  ASSERT_EQ(layers.size(), 1u);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), layers[0]), 67);
  EXPECT_STREQ(static_cast<const JsCdLyr*>(Handle(layers[0]).obj->record)->name, "Layer0000");
  // The first drawing: in the folder, active, owned by the sheet.
  const std::vector<int> dwgs = Members(r.dwgFolder);
  ASSERT_EQ(dwgs.size(), 1u);
  EXPECT_EQ(r.activeDwg, dwgs[0]);
  EXPECT_EQ(Drawing(dwgs[0])->sheet, s);
  // Made from the default drawing data: the display's first sheet size.
  const JsDrawing& dw = *Drawing(dwgs[0]);
  EXPECT_STREQ(dw.sizeName, "A4");
  EXPECT_EQ(dw.paper[1], 297.0);
  EXPECT_EQ(dw.paper[3], 210.0);
  EXPECT_EQ(dw.center[0], 148.5);
  EXPECT_EQ(dw.scale, 1.0);
  // The default standard made active, its projection method, layout and
  // view settings taken, the styles stored last.
  ASSERT_GE(r.owned, 1);
  JsObjHandle block{r.owned, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&block), 0);
  ASSERT_EQ(block.obj->classId, kOmClassUchar);
  const std::string text(static_cast<const char*>(block.obj->record));
  EXPECT_EQ(text.rfind("<?xml", 0), 0u);
  EXPECT_NE(text.find("<Tarvo_Standard_Style app_version=\"" + std::to_string(JgFtrVersion) +
                      "\" version=\"0\" active=\"1\">"),
            std::string::npos);
  EXPECT_NE(text.find("Standard_Name=\"ISO\""), std::string::npos);
  EXPECT_EQ(YgStyLastSaveSheet, s);
  EXPECT_EQ(YgStyMgr.activeStd, 1);
  EXPECT_EQ(YgStyMgr.std[0].state & kStyUsed, kStyUsed);
  EXPECT_EQ(JgDwgAutoType, 2);
  const int layout[kV3MethodSlots] = {11, 0, 9, 0, 0, 0, 10};
  for (int i = 0; i < kV3MethodSlots; ++i) EXPECT_EQ(JgCdV3Method[i].view, layout[i]) << i;
  EXPECT_EQ(JgCdV3Attr.hiddenLines, 1);
  EXPECT_EQ(JgCdV3Attr.show3DCurves, 1);
}

TEST_F(SheetTest, WithoutAStandardTheSheetAndItsDrawingStayUnstyled) {
  std::memset(static_cast<void*>(&YgDefStdSty), 0, sizeof(YgDefStdSty));
  JsObjHandle s{-1, nullptr, 0};
  EXPECT_EQ(CdSheetCreate("S3", &s), 1);
  ASSERT_GE(s.idx, 1);
  EXPECT_GE(Sheet(s.idx)->activeDwg, 1);
  EXPECT_EQ(YgStyMgr.activeStd, 0);
}

TEST_F(SheetTest, AFailedAllocationBeforeTheAddLeavesNoObject) {
  bool failed = false;
  for (long n = 1; n < 200; ++n) {
    const int sheets = CountOfClass(kCdSheetClass);
    const int nulls = CountOfClass(kOmClassNull);
    const int attrs = CountOfClass(109) + CountOfClass(110) + CountOfClass(122) + CountOfClass(149);
    JkMemTestFailAt(n);
    JsObjHandle s{7, nullptr, 0};
    const int st = CdSheetCreate("Walked", &s);
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    if (s.idx >= 1) continue;  // a later step failed: the sheet stays
    EXPECT_EQ(CountOfClass(kCdSheetClass), sheets) << n;
    EXPECT_EQ(CountOfClass(kOmClassNull), nulls) << n;
    EXPECT_EQ(CountOfClass(143), 0) << n;
    // The attribute objects made before the failing step go with it.
    EXPECT_EQ(CountOfClass(109) + CountOfClass(110) + CountOfClass(122) + CountOfClass(149), attrs) << n;
  }
  EXPECT_TRUE(failed);
}

TEST_F(SheetTest, TheFirstDrawingIsNotMadeWhenTheFolderHoldsTwo) {
  const int s = MakeSheet();
  JsObjHandle sh = Handle(s);
  JsObjHandle second{-1, nullptr, 0};
  // The folder holds one drawing: a second is still made.
  ASSERT_EQ(CdDrawingDefaultCreate(&sh, &second), 0);
  EXPECT_EQ(Members(Sheet(s)->dwgFolder).size(), 2u);
  const int drawings = CountOfClass(kCdDrawingClass);
  JsObjHandle third{-1, nullptr, 0};
  EXPECT_EQ(CdDrawingDefaultCreate(&sh, &third), 1);
  EXPECT_EQ(third.idx, -1);
  EXPECT_EQ(CountOfClass(kCdDrawingClass), drawings);
  EXPECT_EQ(Sheet(s)->activeDwg, second.idx);
}

// Old sheet records: a revision, its stored size and the fields set in it.
struct OldSheet {
  int rev, size;
};

TEST_F(SheetTest, OlderStoredFormsAreUpgradedOnLoad) {
  for (OldSheet c : {OldSheet{0, 456}, OldSheet{3, 456}, OldSheet{4, 744}, OldSheet{5, 792}, OldSheet{6, 888}}) {
    SCOPED_TRACE(c.rev);
    std::vector<uint8_t> old(static_cast<size_t>(c.size), 0);
    std::strcpy(reinterpret_cast<char*>(old.data()), "Old sheet");
    const int32_t attr = 55;
    for (int off : {368, 372, 376, 380, 392}) std::memcpy(&old[static_cast<size_t>(off)], &attr, 4);
    const int32_t kept = 77;
    if (c.rev == 6) {
      // Revision 6 names its sheet through the name table; it keeps 404..412.
      JsOmName n{};
      ASSERT_EQ(OmNameCreate(doc, Bin(), &n, "Old sheet"), 0);
      std::memcpy(old.data(), &n, sizeof(n));
      for (int off : {404, 408, 412}) std::memcpy(&old[static_cast<size_t>(off)], &kept, 4);
      old[449] = 1;
      old[489] = 3;
    } else if (c.rev <= 4) {
      const uint32_t wire = 0x00030201;
      std::memcpy(&old[400], &wire, 4);
      old[404] = 1;  // active
      old[408] = 9;  // layer number
      std::strcpy(reinterpret_cast<char*>(&old[409]), "Layer0007");
      old[441] = 4;   // unit
      old[443] = 11;  // level
      if (c.rev == 4) old[456] = 1;
    } else {
      old[444] = 5;
      std::strcpy(reinterpret_cast<char*>(&old[453]), "Layer0005");
      old[504] = 1;
    }
    JsOmAddHead h = TestAddHead(old.data(), old.size(), OmClassWord(kCdSheetClass, static_cast<uint8_t>(c.rev)));
    int idx = -1;
    ASSERT_EQ(OmDocObjAdd(doc, Bin(), &h, &idx), 0);
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodSize);
    ASSERT_EQ(OmDocObjMsgIdx(doc, Bin(), idx, &m), 0);
    EXPECT_EQ(static_cast<int>(m.method), c.size);
    int st = -1;
    JsObjBin* loaded = feature_store_test::Reloaded(Bin(), &st);
    ASSERT_EQ(st, 0);
    JsObjHandle lh{idx, nullptr, 0};
    ASSERT_EQ(OmBinObjGet(loaded, idx, &lh), 0);
    EXPECT_EQ(lh.obj->revision, kCdSheetRevision);
    ASSERT_EQ(lh.obj->size, 896);
    const JsSheet r = *static_cast<const JsSheet*>(lh.obj->record);
    EXPECT_STREQ(OmNameGet(&r.name), "Old sheet");
    EXPECT_EQ(r.dmat, c.rev < 1 ? -1 : 55);
    EXPECT_EQ(r.v3at, c.rev < 2 ? -1 : 55);
    EXPECT_EQ(r.pat, c.rev < 3 ? -1 : 55);
    EXPECT_EQ(r.tbat, c.rev < 5 ? -1 : 0);
    for (int32_t w : {r.owned, r.activeDwg, r.dwgFolder}) EXPECT_EQ(w, -1);  // revision 6 loses them too
    EXPECT_EQ(r.obj888, -1);
    EXPECT_EQ(r.massUnit, 12);
    if (c.rev <= 4) {
      EXPECT_EQ(r.wire[0], 1);
      EXPECT_EQ(r.wire[2], 3);
      EXPECT_EQ(r.active, 1);
      EXPECT_EQ(r.layerNum, 9);
      EXPECT_STREQ(r.layerName, "Layer0007");
      EXPECT_EQ(r.unit, 4);
      EXPECT_EQ(r.level, 11);
      JsIoRec288 bg{};
      ASSERT_EQ(JkDispBgGet(&bg), 0);
      if (c.rev < 4) {
        EXPECT_EQ(std::memcmp(&r.bg, &bg, sizeof(bg)), 0);
      } else {
        EXPECT_EQ(r.bg.c[0], 1);
      }
    } else if (c.rev == 5) {
      EXPECT_EQ(r.wire[0], 5);
      EXPECT_STREQ(r.layerName, "Layer0005");
      EXPECT_EQ(r.bg.c[0], 1);
    } else {
      EXPECT_EQ(r.useLim, 1);
    }
    OmBinClose(&loaded);
    std::strcpy(Bin()->name, "");
    OmDocObjDelIdx(doc, Bin(), idx);
  }
}

TEST_F(SheetTest, TheStoredSizeIsTheSizeOfTheStoredRevision) {
  const int want[] = {456, 456, 456, 456, 744, 792, 888, 888, 888, 896};
  for (int rev = 0; rev <= 9; ++rev) {
    std::vector<uint8_t> rec(static_cast<size_t>(want[rev]), 0);
    JsOmAddHead h = TestAddHead(rec.data(), rec.size(), OmClassWord(kCdSheetClass, static_cast<uint8_t>(rev)));
    int idx = -1;
    ASSERT_EQ(OmDocObjAdd(doc, Bin(), &h, &idx), 0);
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodSize);
    ASSERT_EQ(OmDocObjMsgIdx(doc, Bin(), idx, &m), 0);
    EXPECT_EQ(static_cast<int>(m.method), want[rev]) << rev;
  }
}

TEST_F(SheetTest, WritesThatChangeNothingTouchNothing) {
  const int s = MakeSheet();
  JsObjHandle sh = Handle(s);
  // A sheet without drawings answers its own variables.
  Sheet(s)->activeDwg = -1;
  const double ext[4] = {0.0, 594.0, 0.0, 420.0};
  std::memcpy(Sheet(s)->ext, ext, sizeof(ext));
  const int t0 = Touches(s);
  const double moved[4] = {10.0, 594.05, 20.0, 420.0};  // only x0, y0 (and x1 within 0.1)
  ASSERT_EQ(CdObjVarSet(&sh, kCdSheetVarExtents, moved), 0);
  EXPECT_EQ(Sheet(s)->ext[0], 0.0);
  EXPECT_EQ(Touches(s), t0);
  const double grown[4] = {0.0, 841.0, 0.0, 594.0};
  ASSERT_EQ(CdObjVarSet(&sh, kCdSheetVarExtents, grown), 0);
  EXPECT_EQ(Sheet(s)->ext[3], 594.0);
  EXPECT_EQ(Touches(s), t0 + 1);
  // The tolerance within 0.0001: no touch, the modification time kept.
  Sheet(s)->tMod = 1234;
  const double tol = Sheet(s)->tol + 0.00005;
  ASSERT_EQ(CdObjVarSet(&sh, kCdSheetVarTol, &tol), 0);
  EXPECT_EQ(Touches(s), t0 + 1);
  EXPECT_EQ(Sheet(s)->tMod, 1234);
  const double tol2 = Sheet(s)->tol + 0.01;
  ASSERT_EQ(CdObjVarSet(&sh, kCdSheetVarTol, &tol2), 0);
  EXPECT_EQ(Sheet(s)->tol, tol2);
  EXPECT_NE(Sheet(s)->tMod, 1234);
}

TEST_F(SheetTest, AnUnknownVariableReadsMinusOne) {
  const int s = MakeSheet();
  JsObjHandle sh = Handle(s);
  double v = 0;
  EXPECT_EQ(CdObjVarGet(&sh, 9999, &v), -1);
  EXPECT_EQ(CdObjVarGet(&sh, kCdSheetVarDimGrp, &v), 0);
}

TEST_F(SheetTest, ForwardedVariablesReachTheActiveDrawing) {
  const int s = MakeSheet();
  JsObjHandle sh = Handle(s);
  const int d = Sheet(s)->activeDwg;
  Drawing(d)->active = 0;  // no unit switch for the scale
  const double sheetScale = Sheet(s)->scale;
  struct Case {
    int var;
    const void* value;
    size_t bytes;
    size_t dwgOffset;
  };
  const double scale = 2.0;
  const char size[16] = "A1";
  const double paper[4] = {0.0, 841.0, 0.0, 594.0};
  const double origin[2] = {5.0, 6.0};
  const double center[3] = {1.0, 2.0, 3.0};
  const int32_t group = 4321;
  const int32_t extra = 77;
  const Case cases[] = {{kCdSheetVarScale, &scale, 8, offsetof(JsDrawing, scale)},
                        {kCdSheetVarSizeName, size, 16, offsetof(JsDrawing, sizeName)},
                        {kCdSheetVarExtents, paper, 32, offsetof(JsDrawing, paper)},
                        {kCdSheetVarGridOrg, origin, 16, offsetof(JsDrawing, origin)},
                        {kCdSheetVarViewPnt, center, 24, offsetof(JsDrawing, center)},
                        {kCdSheetVarViewGrp, &group, 4, offsetof(JsDrawing, viewGrp)},
                        {kCdSheetVarTblGrp, &group, 4, offsetof(JsDrawing, tblGrp)},
                        {kCdSheetVarExtra, &extra, 4, offsetof(JsDrawing, extra)}};
  const JsSheet before = *Sheet(s);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.var);
    ASSERT_EQ(CdObjVarSet(&sh, c.var, c.value), 0);
    EXPECT_EQ(std::memcmp(reinterpret_cast<const uint8_t*>(Drawing(d)) + c.dwgOffset, c.value, c.bytes), 0);
    std::vector<uint8_t> back(c.bytes, 0);
    ASSERT_EQ(CdObjVarGet(&sh, c.var, back.data()), 0);
    EXPECT_EQ(std::memcmp(back.data(), c.value, c.bytes), 0);
  }
  EXPECT_EQ(Sheet(s)->scale, sheetScale);
  EXPECT_EQ(Sheet(s)->viewGrp, before.viewGrp);
  EXPECT_EQ(std::memcmp(Sheet(s)->ext, before.ext, sizeof(before.ext)), 0);
}

TEST_F(SheetTest, TheOwnedObjectDeletesOnlyAFormerOtherObject) {
  const int s = MakeSheet();
  JsObjHandle sh = Handle(s);
  const int block = Sheet(s)->owned;  // the style block stored at creation
  EXPECT_EQ(OmBinObjClassIdx(Bin(), block), kOmClassUchar);
  const int a = TestAddPlain(doc, 509).idx;
  const int b = TestAddPlain(doc, 509).idx;
  ASSERT_EQ(CdObjVarSetIdx(s, kCdSheetVarOwned, &a), 0);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), block), kOmNoClass);
  EXPECT_EQ(Sheet(s)->owned, a);
  ASSERT_EQ(CdObjVarSetIdx(s, kCdSheetVarOwned, &a), 0);  // the same object stays
  EXPECT_EQ(OmBinObjClassIdx(Bin(), a), 509);
  ASSERT_EQ(CdObjVarSetIdx(s, kCdSheetVarOwned, &b), 0);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), a), kOmNoClass);
  EXPECT_EQ(Sheet(s)->owned, b);
  (void)sh;
}

TEST_F(SheetTest, TheGridToggledTwiceComesBack) {
  const int s = MakeSheet();
  JsObjHandle sh = Handle(s);
  ASSERT_EQ(CdSheetSetGrid(&sh, 2), 0);
  ASSERT_EQ(CdSheetTogGrid(&sh), 0);
  int style = -1;
  ASSERT_EQ(CdSheetShowGrid(&sh, &style), 0);
  EXPECT_EQ(style, 0);
  ASSERT_EQ(CdSheetTogGrid(&sh), 0);
  ASSERT_EQ(CdSheetShowGrid(&sh, &style), 0);
  EXPECT_EQ(style, 2);
  // Nothing kept: the configured style, else 1.
  ASSERT_EQ(CdSheetSetGrid(&sh, 0), 0);  // keeps 2 aside
  ASSERT_EQ(CdSheetTogGrid(&sh), 0);
  ASSERT_EQ(CdSheetShowGrid(&sh, &style), 0);
  EXPECT_EQ(style, 2);
  for (int configured : {3, 0}) {
    ASSERT_EQ(CdSheetTogGrid(&sh), 0);     // off; keeps 2
    ASSERT_EQ(CdSheetSetGrid(&sh, 0), 0);  // keeps 0 aside
    JgCdGridStyle = configured;
    ASSERT_EQ(CdSheetTogGrid(&sh), 0);
    ASSERT_EQ(CdSheetShowGrid(&sh, &style), 0);
    EXPECT_EQ(style, configured == 0 ? 1 : configured);
    ASSERT_EQ(CdSheetSetGrid(&sh, 2), 0);
  }
}

TEST_F(SheetTest, TheSearchAnswersTheNameTheNotesAndTheRoot) {
  const int s = MakeSheet("Searched");
  JsOmObj* head = Head(s);
  char name[32] = {};
  EXPECT_EQ(CdSheetSearch(head, "name", name), 0);
  EXPECT_STREQ(name, "Searched");
  int32_t notes = 0, root = 0;
  EXPECT_EQ(CdSheetSearch(head, "idx_notes", &notes), 0);
  EXPECT_EQ(notes, Sheet(s)->notes);
  EXPECT_EQ(CdSheetSearch(head, "is_root", &root), 0);
  EXPECT_EQ(root, 1);
  int32_t other = 99;
  EXPECT_EQ(CdSheetSearch(head, "idx_attrib", &other), kCdSheetSearchNoKey);
  EXPECT_EQ(other, 99);
  // An old record keeps its name as text.
  uint8_t old[456] = {};
  std::strcpy(reinterpret_cast<char*>(old), "Text name");
  JsOmObj oldHead{};
  oldHead.record = old;
  oldHead.size = sizeof(old);
  oldHead.revision = 3;
  EXPECT_EQ(CdSheetSearch(&oldHead, "name", name), 0);
  EXPECT_STREQ(name, "Text name");
}

TEST_F(SheetTest, TheAccessorsRefuseAnotherClass) {
  const int s = MakeSheet();
  JsObjHandle sh = Handle(s);
  EXPECT_EQ(CdSheetGetV3at(&sh), Sheet(s)->v3at);
  EXPECT_EQ(CdSheetGetTbat(&sh), Sheet(s)->tbat);
  JsObjHandle other = TestAddPlain(doc, 509);
  for (int (*get)(JsObjHandle*) :
       {CdSheetGetDmat, CdSheetGetTat, CdSheetGetHtat, CdSheetGetV3at, CdSheetGetPat, CdSheetGetTbat})
    EXPECT_EQ(get(&other), -1);
  char name[32] = "x";
  uint8_t number = 3;
  EXPECT_EQ(CdSheetActLyr(&other, 0, name, &number), 1);
  EXPECT_STREQ(name, "");
  EXPECT_EQ(number, 3);
  EXPECT_EQ(CdSheetSetEcho(0, nullptr), 1);
  const float item[4] = {1, 2, 3, 4};
  EXPECT_EQ(CdSheetSetEcho(1, item), 1);  // no target sheet
}

TEST_F(SheetTest, TheActiveLayerIsStoredAndRead) {
  const int s = MakeSheet();
  JsObjHandle sh = Handle(s);
  char name[32] = "Layer0012";
  uint8_t number = 12;
  ASSERT_EQ(CdSheetActLyr(&sh, 1, name, &number), 0);
  char back[32] = "junk";
  uint8_t n = 0;
  ASSERT_EQ(CdSheetActLyr(&sh, 0, back, &n), 0);
  EXPECT_STREQ(back, "Layer0012");
  EXPECT_EQ(n, 12);
}

TEST_F(SheetTest, AFailedTouchLeavesTheRecord) {
  const int s = MakeSheet();
  JsObjHandle sh = Handle(s);
  doc->undoOn = 1;
  const JsSheet before = *Sheet(s);
  char name[32] = "Layer0001";
  uint8_t number = 1;
  bool failed = false;
  for (long n = 1; n < 20 && !failed; ++n) {
    JkMemTestFailAt(n);
    const int st = CdSheetActLyr(&sh, 1, name, &number);
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    EXPECT_EQ(std::memcmp(Sheet(s), &before, sizeof(before)), 0);
  }
  EXPECT_TRUE(failed);
  doc->undoOn = 0;
}

}  // namespace
