#pragma once
// A document whose active bin is also the drawing root bin (slot 4), with
// the sheet, drawing and view-attribute classes registered and the services
// a new sheet needs that are not built yet installed as recording fakes:
// the hatch attribute object (a plain object of its class), the default
// drawing data (an A3 page); the default style set holds one standard,
// which new sheets make active. The settings the sheets change are put back after
// each case.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ClassObjFixture.h"
#include "DbSettingsScope.h"
#include "OmTestAdd.h"
#include "drawview/CdV3at.h"
#include "om/OmGrp.h"
#include "sheet/CdSheetState.h"
#include "om/OmName.h"
#include "om/OmFile.h"
#include "om/OmBin.h"
#include "om/OmMethods.h"
#include "pick/CdPickRec.h"
#include "sheet/CdDrawing.h"
#include "sheet/CdSheet.h"
#include "sheet/CdTat.h"
#include "style/CdDftStd.h"
#include "style/CdStyMgr.h"
#include "view/CdV3Method.h"
#include "view/JsV3Attr.h"

namespace sheet_test {

inline std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

inline int AddPlain(int cls, int* index) {
  const JsObjHandle h = TestAddPlain(JgOm, cls);
  *index = h.idx;
  return h.idx >= 1 ? 0 : 1;
}
// An A3 page at scale 1.
inline JsDrawingData PageData(const char* name = "Sheet 1") {
  JsDrawingData d{};
  std::strcpy(d.name, name);
  std::strcpy(d.sizeName, "A3");
  d.scale = 1.0;
  const double paper[4] = {0.0, 420.0, 0.0, 297.0};
  std::memcpy(d.paper, paper, sizeof(paper));
  std::memcpy(d.lim, paper, sizeof(paper));
  std::strcpy(d.text, "page text");
  return d;
}

// A pick record whose class filter passes every class, with the owner test
// given.
struct PickScope {
  uint8_t trav[1024] = {};
  uint8_t whole[1024] = {};
  uint8_t* tables[3] = {nullptr, trav, whole};
  JsPickRec rec{};
  explicit PickScope(JfPickTest test = nullptr) {
    std::memset(trav, 1, sizeof(trav));
    rec.classTables = tables;
    rec.test = test;
    rec.ftrDepth = -1;
  }
};

class SheetTest : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    doc->bins[4] = doc->activeBin;
    CdClass90Setup();
    CdDrawingClassSetup();
    CdV3atClassSetup();
    CdHtatClassSetup();
    // The default set: one standard, "ISO", of projection method 2 with a
    // bottom and a top view; the configured standard names it.
    std::memset(static_cast<void*>(&YgDefStdSty), 0, sizeof(YgDefStdSty));
    YsDftStd& iso = YgDefStdSty.std[0];
    iso.ID = 1;
    iso.Base = 2;
    std::strcpy(iso.Standard_Name, "ISO");
    iso.Projection_method = 2;
    iso.Center_View = 9;
    iso.Bottom_View = iso.Top_View = 1;
    iso.view[kStdHiddenLn] = 1;
    JgCdDwgStd = 2;
    savedV3Attr = JgCdV3Attr;
    Calls().clear();
  }
  void TearDown() override {
    std::memset(static_cast<void*>(&YgDefStdSty), 0, sizeof(YgDefStdSty));
    std::memset(static_cast<void*>(&YgStyMgr), 0, sizeof(YgStyMgr));
    std::memset(static_cast<void*>(JgCdV3Method), 0, sizeof(JgCdV3Method));
    JgCdDwgStd = 0;
    JgCdV3Attr = savedV3Attr;
    doc->bins[4] = nullptr;
    ClassObjTest::TearDown();
  }
  JsV3Attr savedV3Attr{};
  JsObjHandle Handle(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    EXPECT_EQ(OmBinObjGet(Bin(), idx, &h), 0);
    return h;
  }
  JsSheet* Sheet(int idx) { return static_cast<JsSheet*>(Handle(idx).obj->record); }
  JsDrawing* Drawing(int idx) { return static_cast<JsDrawing*>(Handle(idx).obj->record); }
  int Touches(int idx) { return Head(idx)->modCount; }
  // A new sheet; its index.
  int MakeSheet(const char* name = "Sheet") {
    JsObjHandle s{-1, nullptr, 0};
    EXPECT_EQ(CdSheetCreate(name, &s), 0);
    return s.idx;
  }
  // The template document "templates": a sheet root named name, fill run
  // on its active drawing while its bin is active. Afterwards the home bin
  // and slot are active again and JgCdTemplates names the document until
  // the TemplateDoc goes, which also closes it.
  struct TemplateDoc {
    JsObjBin* bin = nullptr;
    char saved[sizeof(JgCdTemplates)] = {};
    ~TemplateDoc() {
      std::memcpy(JgCdTemplates, saved, sizeof(saved));
      if (bin) OmBinClose(&bin);
    }
  };
  template <class F>
  void MakeTemplateDoc(TemplateDoc* t, const char* name, F fill) {
    JsObjBin* home = Bin();
    const int slot = doc->activeSlot;
    std::memcpy(t->saved, JgCdTemplates, sizeof(t->saved));
    ASSERT_EQ(OmBinSetTarget("templates", 1, 1), 0);
    t->bin = doc->bins[1];
    doc->bins[4] = t->bin;
    JsObjHandle sheet{-1, nullptr, 0}, drawing{-1, nullptr, 0};
    ASSERT_EQ(CdSheetCreate(name, &sheet), 0);
    ASSERT_EQ(OmRootAdd(name, sheet.idx), 0);  // the template, a root of its document
    ASSERT_EQ(CdDrawingActiveGet(&sheet, &drawing), 0);
    fill(drawing);
    doc->bins[1] = nullptr;
    doc->bins[4] = home;
    doc->activeBin = home;
    doc->activeSlot = slot;
    std::strcpy(JgCdTemplates, "templates");
  }
  // A drawing made from the page data, not in any sheet.
  int MakeDrawing(const JsDrawingData& d = PageData()) {
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdDrawingCreate(&d, &h), 0);
    return h.idx;
  }
  // An object of class cls whose record is the one word; its index.
  int WordObj(int cls, int32_t word) {
    JsOmAddHead head = TestAddHead(&word, sizeof word, OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, Bin(), &head, &idx), 0);
    return idx;
  }
  // The members of a group, in order.
  std::vector<int> Members(int group) {
    int n = 0;
    int* m = nullptr;
    std::vector<int> out;
    if (group >= 1 && OmDocGrpList(doc, Bin(), group, &n, &m) == 0) out.assign(m, m + n);
    JkMemFree(&m);
    return out;
  }
  DbSettingsScope settings;
};

}  // namespace sheet_test
