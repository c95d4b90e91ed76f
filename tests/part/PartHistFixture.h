#pragma once
// The shell fixture plus history objects: test objects of class 510 that
// answer the frozen state, the edit lock, their parent, their feature and
// the explicit flag from their record, and components (class 88) that answer
// the sub-part flag, flag 41, the explicit flag and the component-tree walk;
// and real features (class 48) of a kind: frozen bars, start data, dummies.
#include <cstring>
#include <optional>
#include <vector>

#include "FtrClassScope.h"
#include "PartShellFixture.h"
#include "feature/CdFtr.h"
#include "part/CdPartHist.h"
#include "part/CdPartHistSlots.h"
#include "part/CdPartMsg.h"
#include "part/CdPartSvcSlots.h"

namespace part_hist_test {

constexpr int kObjClass = 510;  // a history object double

// The record of a history object double (and of a component double).
struct Obj {
  int32_t frozen;       // frozen state (method 121)
  int32_t lock;         // edit lock (method 88)
  int32_t parent;       // parent index (method 36), -1 none
  int32_t ftr;          // feature (methods 63, 68), -1 none
  uint8_t expl;         // variable 78: explicit
  uint8_t subPart;      // variable 180 of a component
  uint8_t flag41;       // variable 41 of a component
  uint8_t pad;          // zero
  int32_t reserved[4];  // kept for the record's layout (unused)
  int32_t failFrozen;   // non-zero: a frozen-state change fails
};

inline Obj* ObjRec(int idx) {
  JsObjHandle h{idx, nullptr, 0};
  if (OmUpdHandle(&h) != 0 || h.obj->size < static_cast<int>(sizeof(Obj))) return nullptr;
  return static_cast<Obj*>(h.obj->record);
}
inline Obj* Of(JsObjHandle* h) { return static_cast<Obj*>(h->obj->record); }

inline int Frozen(JsObjHandle* h, JsObjMsg* m) {
  if (m->arg1) {
    if (Of(h)->failFrozen) return 1;
    Of(h)->frozen = *reinterpret_cast<const int*>(m->arg1);
  }
  if (m->arg2) *reinterpret_cast<int32_t*>(m->arg2) = Of(h)->frozen;
  return 0;
}
inline int Lock(JsObjHandle* h, JsObjMsg* m) {
  Of(h)->lock = *reinterpret_cast<const int*>(m->arg1);
  return 0;
}
inline int SetParent(JsObjHandle* h, JsObjMsg* m) {
  Of(h)->parent = reinterpret_cast<const JsObjHandle*>(m->arg1)->idx;
  return 0;
}
inline int GetFtr(JsObjHandle* h, JsObjMsg* m) {
  *reinterpret_cast<int*>(m->arg2) = Of(h)->ftr;
  return 0;
}
inline int SetFtr(JsObjHandle* h, JsObjMsg* m) {
  Of(h)->ftr = *reinterpret_cast<const int*>(m->arg1);
  return 0;
}
inline int Var(JsObjHandle* h, JsObjMsg* m) {
  auto* code = reinterpret_cast<int32_t*>(m->arg1);
  auto* out = reinterpret_cast<uint8_t*>(m->arg2);
  switch (-*code) {
    case 78: *out = Of(h)->expl; break;
    case 180: *out = Of(h)->subPart; break;
    case 41: *out = Of(h)->flag41; break;
    default: *code = 0;
  }
  return 0;
}
// Method 15: the header's uid.
inline int Uid(JsObjHandle* h, JsObjMsg* m) {
  if (m->arg2) *reinterpret_cast<JsUid*>(m->arg2) = h->obj->uid;
  return 0;
}
// Method 86 of a component: the walk's pre-order callback visits it.
inline int Visit(JsObjHandle* h, JsObjMsg* m) {
  auto* walk = reinterpret_cast<JsCdPartPickTrav*>(m->arg1);
  return walk->pre ? walk->pre(walk, h) : 0;
}

}  // namespace part_hist_test

class PartHistTest : public PartShellTest {
 protected:
  // The feature classes for the case, registered after the base start
  // (which empties the class registry).
  std::optional<FtrClassScope> ftrClasses;
  void SetUp() override {
    PartShellTest::SetUp();
    ftrClasses.emplace();
    using namespace part_hist_test;
    for (int cls : {kObjClass, static_cast<int>(kCdClsComp), static_cast<int>(kCdClsAlign)}) {
      OmMethodSet(cls, kOmMethodFrozen, Frozen);
      OmMethodSet(cls, kOmMethodLockEdit, Lock);
      OmMethodSet(cls, kOmMethodSetParent, SetParent);
      OmMethodSet(cls, kOmMethodFeature, GetFtr);
      OmMethodSet(cls, kOmMethodSetFeature, SetFtr);
      OmMethodSet(cls, kOmMethodVar, Var);
      OmMethodSet(cls, kOmMethodUid, Uid);
    }
    OmMethodSet(kCdClsComp, kOmMethodVisit, Visit);
  }

  // A history object double of class cls (its record cleared, parent and
  // feature -1).
  int AddObj(int cls = part_hist_test::kObjClass, part_hist_test::Obj o = {}) {
    if (o.parent == 0) o.parent = -1;
    if (o.ftr == 0) o.ftr = -1;
    JsOmAddHead head = TestAddHead(&o, sizeof(o), OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    return idx;
  }
  // Objects appended in order to the group of the part's (or state's) field.
  std::vector<int> Fill(int owner, int32_t JsCdPart::*field, int n, int cls = part_hist_test::kObjClass) {
    std::vector<int> out;
    for (int k = 0; k < n; ++k) {
      out.push_back(AddObj(cls));
      AddTo(owner, field, out.back());
    }
    return out;
  }
  // A feature of that kind and template.
  int AddFtr(uint8_t kind, const char* tpl = "FtExtrude") {
    const JsCdFtrDef d{"F", tpl, 3, kind, 0, 0, 0, kCdFtrRoleNone};
    int idx = -1;
    EXPECT_EQ(CdFtrCreate(&d, &idx), 0);
    return idx;
  }
  // Puts the object into the group of the part's field at the 1-based
  // position (1 first, -1 last).
  void PutAt(int owner, int32_t JsCdPart::*field, int member, int pos) {
    JsObjHandle o{owner, nullptr, 0}, m{member, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&o), 0);
    ASSERT_EQ(OmDocGrpAddToLoc(doc, bin, &o, &m, &(static_cast<JsCdPart*>(o.obj->record)->*field), pos), 0);
  }
  void SetUid(int idx, JsUid u) { Head(idx)->uid = u; }
  static JsObjHandle H(int idx) { return JsObjHandle{idx, nullptr, 0}; }
};

// The history fixture on MakeFull's part (f, and its handle p).
class PartHistOnFull : public PartHistTest {
 protected:
  void SetUp() override {
    PartHistTest::SetUp();
    f = MakeFull();
    p = H(f.part);
  }
  Full f;
  JsObjHandle p{-1, nullptr, 0};
};
