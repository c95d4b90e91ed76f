#pragma once
// The part fixture with every class a new part is made of registered, and
// doubles in the slots of the operations not built yet: the material and
// rendering attributes (test objects holding the name they were given), the
// layer (a class-67 object holding its name), the PMI manager (a test
// object that records its parent), the part's own value of an attribute
// item (nothing added) and the origin of a part (the part itself); the
// attribute items are the library's own (class 302).
#include <string>
#include <vector>

#include "PartFixture.h"
#include "access/CdObjVar.h"
#include "assembly/CdAtItem.h"
#include "part/CdLyr.h"
#include "curvelist/CdPMIEnt.h"
#include "curvelist/CdPMIMgr.h"
#include "curvelist/CdPMISlots.h"
#include "view/CdView.h"
#include "common/DbClasses.h"
#include "sketch/CdPat.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "feature/CdDmat.h"
#include "om/OmClass.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "part/CdBrep.h"
#include "part/CdCgat.h"
#include "part/CdPartAt.h"
#include "feature/CdEntAt.h"
#include "feature/CdMtat.h"
#include "part/CdPartSlots.h"

namespace part_test {

constexpr int kPmiDouble = 499;  // the PMI manager double
constexpr int kLayerClass = kCdClsLayer;
constexpr int kAtItemClass = kCdAtItemClass;

// The record of a named double: its name and its parent.
struct Named {
  char name[32];
  int32_t parent;
};

inline int AddNamed(int cls, const char* name, JsObjHandle* out) {
  Named r{};
  JkStrCpy(r.name, name, sizeof(r.name));
  r.parent = -1;
  JsOmAddHead h = TestAddHead(&r, sizeof(r), OmClassWord(static_cast<uint16_t>(cls), 0));
  return OmDocObjAdd(JgOm, JgOm->activeBin, &h, out);
}
// The drawing views are not built: the manager's views are named doubles of
// kPmiDouble, whose variables take any value.
inline int AnyVar(JsObjHandle*, JsObjMsg*) { return 0; }
// An item record of a key, value text, number value and item number, its
// two indices empty.
inline JsCdAtItem AtItemValue(const char* key, const char* text, double number, int itemNo) {
  JsCdAtItem it{};
  JkStrCpy(it.key, key, sizeof(it.key));
  JkStrCpy(it.value, text, sizeof(it.value));
  it.number = number;
  it.itemNo = itemNo;
  it.idx364 = it.idxItem = -1;
  return it;
}
// The value of an attribute-item object (class 302) as the items read it:
// its own value (no configuration).
inline JsCdAtItem ItemData(int idx) {
  JsCdAtItem it{};
  JsObjHandle h{idx, nullptr, 0};
  EXPECT_EQ(CdAtItemGet(&h, -1, &it), 0) << idx;
  return it;
}
// Method 36 of the named doubles: the parent is recorded.
inline int NamedSetParent(JsObjHandle* h, JsObjMsg* msg) {
  static_cast<Named*>(h->obj->record)->parent = reinterpret_cast<JsObjHandle*>(msg->arg1)->idx;
  return 0;
}

// The real PMI manager, entity and view classes (the caller keeps
// JgCdPMICalls to put back).
inline void PmiClassesSetup() {
  CdClass189Setup();
  CdClass190Setup();
  CdViewClassSetup();
}

// The real manager classes for one case; the manager services are put back
// after it.
struct RealPmi {
  JsCdPMICalls saved = JgCdPMICalls;
  RealPmi() { PmiClassesSetup(); }
  ~RealPmi() { JgCdPMICalls = saved; }
  RealPmi(const RealPmi&) = delete;
  RealPmi& operator=(const RealPmi&) = delete;
};
// The member put into the manager's group field, as an add to it files it.
inline int PmiAdd(int mgr, int32_t JsCdPMIMgr::*field, int member) {
  JsObjHandle h{mgr, nullptr, 0};
  JsObjHandle m{member, nullptr, 0};
  if (OmUpdHandle(&h) != 0 || !h.obj) return 1;
  return OmDocGrpAddTo(JgOm, JgOm->activeBin, &h, &m, &(static_cast<JsCdPMIMgr*>(h.obj->record)->*field));
}
// The manager class has no add of its own yet: the update's views go into
// its further views.
inline int PmiMgrAddTo(JsObjHandle* h, JsObjMsg* msg) {
  return PmiAdd(h->idx, &JsCdPMIMgr::moreViews, reinterpret_cast<JsObjHandle*>(msg->arg1)->idx);
}
// The standard views of a manager, in their group's order.
inline std::vector<int> PmiStdViews(int mgr) {
  JsObjHandle h{mgr, nullptr, 0};
  int count = 0;
  int* views = nullptr;
  if (CdPMIMgrGetViews(&h, kCdPMIMgrStdGroup, &count, &views) != 0) return {};
  std::vector<int> out(views, views + count);
  JkMemFree(&views);
  return out;
}

}  // namespace part_test

class PartCreateTest : public PartTest {
 protected:
  void SetUp() override {
    PartTest::SetUp();
    using namespace part_test;
    CdBrepClassSetup();
    CdPartAtClassSetup();
    CdPatClassSetup();
    CdDmatClassSetup();
    CdLyrClassSetup();
    CdMtatClassSetup();
    CdEntAtClassSetup();
    OmReviseSet(kPmiDouble, nullptr, 0, static_cast<int>(sizeof(Named)));
    OmMethodSet(kPmiDouble, kOmMethodSetParent, NamedSetParent);
    CdAtItemClassSetup();
    CdCgatClassSetup();
    savedPmi_ = JgCdPMICalls;
    PmiClassesSetup();
    savedPartCalls_ = JgCdPartCalls;
    // The part's own value of an item leaves the item as read.
    JgCdPartCalls.partAtItemValue = [](int, JsCdAtItem*, int) { return 0; };
  }
  void TearDown() override {
    JgCdPartCalls = savedPartCalls_;
    JgCdPMICalls = savedPmi_;
    PartTest::TearDown();
  }
  // The record of object idx as R.
  template <class R>
  R* Obj(int idx) {
    JsOmObj* o = Head(idx);
    return o ? static_cast<R*>(o->record) : nullptr;
  }
  // The stored standard item number of the attribute into out; false when
  // it has none.
  bool StdItem(int attribute, int number, JsCdAtItem* out) {
    const JsCdPartAt* at = Obj<JsCdPartAt>(attribute);
    if (!at) return false;
    int count = 0;
    int* members = nullptr;
    if (at->stdItems < 1 || OmDocGrpList(doc, doc->activeBin, at->stdItems, &count, &members) != 0) return false;
    bool found = false;
    for (int k = 0; k < count; ++k) {
      JsObjHandle h{members[k], nullptr, 0};
      int32_t itemNo = 0;
      if (CdObjVarGet(&h, kCdAtItemVarNumber, &itemNo) == 0 && itemNo == number && CdAtItemGet(&h, -1, out) == 0)
        found = true;
    }
    JkMemFree(&members);
    return found;
  }
  // The value text of the standard item number of the attribute, "-" when
  // it has none.
  std::string Item(int attribute, int number) {
    JsCdAtItem it{};
    return StdItem(attribute, number, &it) ? std::string(it.value) : std::string("-");
  }
  // The number value of the standard item number of the attribute, -1
  // when it has none (the flag items hold 1 for "yes", 0 for "no").
  double ItemNumber(int attribute, int number) {
    JsCdAtItem it{};
    return StdItem(attribute, number, &it) ? it.number : -1.0;
  }
  JsCdPMICalls savedPmi_{};         // the manager services before the test
  JsCdPartCalls savedPartCalls_{};  // the part's own item values before the test
};
