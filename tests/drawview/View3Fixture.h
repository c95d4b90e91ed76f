#pragma once
// A document whose active bin is also the drawing root bin (slot 4), with
// the drawing-view class and the classes its tests place on a sheet
// registered: raw view records of a type, the record behind an index, a
// handle, the members of a group and a sheet as the active target.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ClassObjFixture.h"
#include "DbSettingsScope.h"
#include "OmTestAdd.h"
#include "access/CdAccessState.h"
#include "access/CdTarg.h"
#include "core/JkMem.h"
#include "curve/CdPnt3.h"
#include "drawview/CdV3ref.h"
#include "drawview/JsView3.h"
#include "feature/CdId.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmGrp.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "sheet/CdSheet.h"

namespace view3_test {

// A 3D point object (class 78) at (x, y, 0); its index.
inline int AddPoint(double x, double y) {
  JsCdPnt3 p{};
  p.p[0] = x, p.p[1] = y;
  int idx = -1;
  EXPECT_EQ(CdPnt3Create(&p, nullptr, &idx), 0);
  return idx;
}

// A view reference (class 139) of the owner whose label object holds the
// words; its index.
inline int AddViewRef(JsObjDoc* doc, int owner, const std::vector<int>& words, int depth, uint8_t shell = 0) {
  JsV3ref r{};
  EXPECT_EQ(OmDocIntegerCreate(doc, doc->activeBin, kCdV3refLabelTag, static_cast<int>(words.size()), words.data(),
                               &r.lblObj),
            0);
  r.depth = depth;
  r.shell = shell;
  r.owner = owner;
  JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(kCdV3refClass, kCdV3refRevision));
  int idx = -1;
  EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &idx), 0);
  return idx;
}

class View3Test : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    doc->bins[4] = doc->activeBin;
    CdView3ClassSetup();
  }
  void TearDown() override {
    JgTargObj = nullptr;
    doc->bins[4] = nullptr;
    ClassObjTest::TearDown();
  }
  JsObjHandle H(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    EXPECT_EQ(OmBinObjGet(Bin(), idx, &h), 0);
    return h;
  }
  JsView3* V(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    if (OmBinObjGet(Bin(), idx, &h) != 0) return nullptr;
    return static_cast<JsView3*>(h.obj->record);
  }
  // A view record of a type, every group and object none, scale 1; its index.
  int RawView(uint8_t type, int base = -1) {
    JsView3 r{};
    r.type = type;
    for (int32_t* w = &r.grp25; w <= &r.grp8; ++w) *w = -1;
    for (int32_t* w = &r.grp9; w <= &r.obj820; ++w) *w = -1;
    for (int32_t* w = &r.assocDimGrp; w <= &r.grp16; ++w) *w = -1;
    for (int32_t* w = &r.obj896; w <= &r.shellDir; ++w) *w = -1;
    r.tRegen = 0;
    r.base = base;
    r.scale = 1.0;
    r.scaleNum = r.scaleDen = 1;
    r.version = kCdView3Version;
    JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(kCdView3Class, kCdView3Revision));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, Bin(), &head, &idx), 0);
    return idx;
  }
  // A new group holding the members; its index.
  int Group(const std::vector<int>& members) {
    int head = -1;
    EXPECT_EQ(OmDocHeadCreate(doc, Bin(), 0, 0, &head), 0);
    JsObjHandle hh{head, nullptr, 0};
    EXPECT_EQ(OmBinGrpCreate(Bin(), &hh), 0);
    for (int m : members) EXPECT_EQ(OmGrpAdd(head, m), 0);
    return head;
  }
  std::vector<int> Members(int group) {
    int n = 0;
    int* m = nullptr;
    std::vector<int> out;
    if (group >= 1 && OmDocGrpList(doc, Bin(), group, &n, &m) == 0) out.assign(m, m + n);
    JkMemFree(&m);
    return out;
  }
  int Touches(int idx) { return Head(idx)->modCount; }
  int ViewRef(int owner, const std::vector<int>& words, int depth, uint8_t shell = 0) {
    return AddViewRef(doc, owner, words, depth, shell);
  }
  // Gives a sheet element its view reference (none: 0) and, through an
  // object of the holder class, its source label (none: empty).
  void SetSource(int elem, int ref, const std::vector<int>& label, int holderCls) {
    int out = -1;
    if (ref > 0) {
      EXPECT_EQ(CdIdCreate(elem, kCdIdKindRegion, ref, &out), 0);
    }
    if (label.empty()) return;
    const int32_t word = 0;
    const int src = AddRaw(holderCls, &word, sizeof(word));
    JsObjHandle hs{src, nullptr, 0};
    std::vector<int> l = label;
    l.push_back(0);
    EXPECT_EQ(OmLblSet(&hs, l.data()), 0);
    EXPECT_EQ(CdIdCreate(elem, kCdIdKindModel, src, &out), 0);
  }
  // A plain sheet made the active target; its index.
  int SheetTarget() {
    JsSheet sheet{};
    JsOmAddHead head = TestAddHead(&sheet, sizeof(sheet), OmClassWord(kCdSheetClass, kCdSheetRevision));
    int s = -1;
    EXPECT_EQ(OmDocObjAdd(doc, Bin(), &head, &s), 0);
    targ = JsTargObj{};
    targ.cls = kCdSheetClass;
    targ.handle = {s, nullptr, 0};
    JgTargObj = &targ;
    return s;
  }
  JsTargObj targ{};
  DbSettingsScope settings;
};

}  // namespace view3_test
