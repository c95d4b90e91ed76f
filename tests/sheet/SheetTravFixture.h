#pragma once
// Sheets whose content groups hold recording members, for the traversals
// and the drawing operations built on them: groups made of members, drawing
// views as raw records, a traversal that records the members it reaches,
// and the sheet as the active target.
#include <gtest/gtest.h>

#include <vector>

#include "SheetFixture.h"
#include "access/CdTarg.h"
#include "drawview/JsView3.h"
#include "core/JsGeom.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"

namespace sheet_test {

constexpr int kMemberClass = 509;  // plain members of the groups

// What a recording traversal reached, and the index it answers at.
struct Visits {
  std::vector<int> seen;
  int stopAt = -1;  // the member answered with answer
  int answer = 0;
};
inline int VisitCb(JsObjHandle* h, JsObjMsg* m) {
  auto* v = reinterpret_cast<Visits*>(m->arg1);
  v->seen.push_back(h->idx);
  return h->idx == v->stopAt ? v->answer : 0;
}
inline JsObjMsg VisitMsg(Visits* v) {
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(v);
  m.arg2 = reinterpret_cast<uintptr_t>(&VisitCb);
  return m;
}

class SheetTravTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    targ = JsTargObj{};
  }
  void TearDown() override {
    JgTargObj = nullptr;
    SheetTest::TearDown();
  }
  // A group (flagged as one) of the given members, owned by owner; its
  // first member.
  int Group(int owner, const std::vector<int>& members) {
    int field = -1;
    for (int m : members) {
      JsObjHandle o = Handle(owner), h = Handle(m);
      EXPECT_EQ(OmDocGrpAddTo(doc, Bin(), &o, &h, &field), 0);
    }
    if (field >= 1) {
      EXPECT_EQ(OmGrpFlag(field), 0);
    }
    return field;
  }
  int Plain() { return TestAddPlain(doc, kMemberClass).idx; }
  std::vector<int> Plains(int n) {
    std::vector<int> out;
    for (int k = 0; k < n; ++k) out.push_back(Plain());
    return out;
  }
  // A drawing view of the type as a raw record.
  int View(int type, uint8_t dispMode = 0) {
    JsView3 v{};
    v.type = static_cast<decltype(v.type)>(type);
    v.dispMode = dispMode;
    v.comp = -1;
    return AddRaw(kCdView3Class, &v, sizeof v);
  }
  JsView3* ViewRec(int idx) { return static_cast<JsView3*>(Handle(idx).obj->record); }
  // A sheet without drawings (its first drawing deleted and forgotten).
  int BareSheet() {
    const int s = MakeSheet();
    JsObjHandle d = Handle(Sheet(s)->activeDwg);
    EXPECT_EQ(OmDocNetDel(doc, Bin(), &d), 0);
    Sheet(s)->activeDwg = -1;
    Sheet(s)->dwgFolder = -1;
    return s;
  }
  // A sheet with n drawings in its folder, in order; the first is active.
  int SheetWith(int n, std::vector<int>* drawings) {
    const int s = MakeSheet();
    drawings->assign({Sheet(s)->activeDwg});
    for (int k = 1; k < n; ++k) {
      const int d = MakeDrawing();
      JsObjHandle sh = Handle(s), dh = Handle(d);
      int32_t folder = Sheet(s)->dwgFolder;
      EXPECT_EQ(OmDocGrpAddTo(doc, Bin(), &sh, &dh, &folder), 0);
      Sheet(s)->dwgFolder = folder;
      drawings->push_back(d);
    }
    return s;
  }
  void Target(int sheet) {
    targ.cls = kCdSheetClass;
    targ.handle = {sheet, nullptr, 0};
    targ.mat = JgIdentMat3;
    JgTargObj = &targ;
  }
  JsTargObj targ{};
};

}  // namespace sheet_test
