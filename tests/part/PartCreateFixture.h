#pragma once
// The part fixture with every class a new part is made of registered, and
// doubles in the slots of the operations not built yet: the material and
// rendering attributes (test objects holding the name they were given), the
// layer (a class-67 object holding its name), the PMI manager (a test
// object that records its parent), the attribute items (class-302 objects
// holding their item record, the part adding nothing of its own to them)
// and the origin of a part (the part itself).
#include <string>
#include <vector>

#include "PartFixture.h"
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
constexpr int kAtItemClass = 302;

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
inline int StdInitDouble(int number, int, JsCdAtItem* item) {
  *item = JsCdAtItem{};
  std::snprintf(item->key, sizeof(item->key), "Item%d", number);
  item->itemNo = number;
  item->idx364 = item->idxItem = -1;
  return 0;
}
inline int AtItemCreateDouble(const JsCdAtItem* item, JsObjHandle* out) {
  JsOmAddHead h = TestAddHead(const_cast<JsCdAtItem*>(item), sizeof(*item), OmClassWord(kAtItemClass, 0));
  return OmDocObjAdd(JgOm, JgOm->activeBin, &h, out);
}
inline int AtItemGetDouble(JsObjHandle* h, int, int, JsCdAtItem* item) {
  if (OmUpdHandle(h) != 0) return 1;
  std::memcpy(item, h->obj->record, sizeof(*item));
  return 0;
}
inline int gItemSets = 0;  // writes of stored items
inline int AtItemSetDouble(JsObjHandle* h, int, const JsCdAtItem* item) {
  if (OmDocObjTouch(JgOm, JgOm->activeBin, h) != 0) return 1;
  std::memcpy(h->obj->record, item, sizeof(*item));
  ++gItemSets;
  return 0;
}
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
// The part's own value of an item: the double leaves the item as read.
inline int PartItemValueDouble(int, JsCdAtItem*, int) { return 0; }
// Method 27 of the item double: variable 177 is the item number.
inline int AtItemVar(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (*code == -177) {
    std::memcpy(reinterpret_cast<void*>(msg->arg2), &static_cast<JsCdAtItem*>(h->obj->record)->itemNo, 4);
  } else {
    *code = 0;
  }
  return 0;
}
// Method 32 of the item double: the key is the item object's name.
inline int AtItemName(JsObjHandle* h, JsObjMsg* msg) {
  if (auto* out = reinterpret_cast<JsOmName*>(msg->arg2)) OmNameSet(out, static_cast<JsCdAtItem*>(h->obj->record)->key);
  return 0;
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
    OmReviseSet(kAtItemClass, nullptr, 0, static_cast<int>(sizeof(JsCdAtItem)));
    OmMethodSet(kAtItemClass, kOmMethodVar, AtItemVar);
    OmMethodSet(kAtItemClass, kOmMethodName, AtItemName);
    CdCgatClassSetup();
    savedPmi_ = JgCdPMICalls;
    PmiClassesSetup();
    JgCdPartCalls =
        JsCdPartCalls{AtItemCreateDouble, AtItemGetDouble, AtItemSetDouble, StdInitDouble, PartItemValueDouble};
    gItemSets = 0;
  }
  void TearDown() override {
    JgCdPartCalls = JsCdPartCalls{};
    JgCdPMICalls = savedPmi_;
    PartTest::TearDown();
  }
  // The record of object idx as R.
  template <class R>
  R* Obj(int idx) {
    JsOmObj* o = Head(idx);
    return o ? static_cast<R*>(o->record) : nullptr;
  }
  // The value text of the standard item number of the attribute, "-" when
  // it has none.
  std::string Item(int attribute, int number) {
    const JsCdPartAt* at = Obj<JsCdPartAt>(attribute);
    if (!at) return "-";
    int count = 0;
    int* members = nullptr;
    if (at->stdItems < 1 || OmDocGrpList(doc, doc->activeBin, at->stdItems, &count, &members) != 0) return "-";
    std::string out = "-";
    for (int k = 0; k < count; ++k)
      if (const auto* it = Obj<JsCdAtItem>(members[k]); it && it->itemNo == number) out = it->value;
    JkMemFree(&members);
    return out;
  }
  JsCdPMICalls savedPmi_{};  // the manager services before the test
};
