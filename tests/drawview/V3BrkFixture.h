#pragma once
// A drawing view with breaks for tests: the break-line objects stand in as
// a small class of the test (its info, variables and owner), read and
// written through the break-line hooks.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "View3Fixture.h"
#include "core/JkList.h"
#include "curve/CdLine2.h"
#include "drawview/CdV3BrkData.h"
#include "drawview/CdV3BrkHooks.h"
#include "om/OmMethods.h"

namespace v3brk_test {

using view3_test::View3Test;

// The stand-in break-line record.
struct FakeBrk {
  JsBreakLineInfo info;
  int32_t owner;
  int32_t grp[3];
  uint8_t layer;
};

inline FakeBrk* Rec(JsObjHandle* h) { return static_cast<FakeBrk*>(h->obj->record); }

inline int GetInfo(JsObjHandle* h, JsBreakLineInfo* in) {
  if (OmBinObjClassErr(JgOm->activeBin, h, kCdBrkLnClass) != 0) return 1;
  *in = Rec(h)->info;
  return 0;
}
inline int gWrites = 0;
// Counts the stand-in of the break lines' geometry refresh bumps.
inline int gUpGeom = 0;
inline int SetInfo(JsObjHandle* h, const JsBreakLineInfo* in, int attrOnly) {
  if (OmBinObjClassErr(JgOm->activeBin, h, kCdBrkLnClass) != 0) return 1;
  ++gWrites;
  JsBreakLineInfo& r = Rec(h)->info;
  if (attrOnly == 0) {
    std::memcpy(r.p1, in->p1, sizeof(r.p1));
    std::memcpy(r.p2, in->p2, sizeof(r.p2));
  }
  r.gap = in->gap;
  r.style = in->style;
  return 0;
}
inline int Var(JsObjHandle* h, JsObjMsg* m) {
  auto* code = reinterpret_cast<int32_t*>(m->arg1);
  void* v = reinterpret_cast<void*>(m->arg2);
  FakeBrk* r = Rec(h);
  const bool read = *code < 0;
  const int n = read ? -*code : *code;
  void* field = nullptr;
  size_t w = 0;
  if (n == kCdBrkVarBox) field = r->info.box, w = sizeof(r->info.box);
  if (n == kCdBrkVarLayer) field = &r->layer, w = 1;
  if (n >= kCdBrkVarGrp1 && n <= kCdBrkVarGrp3) field = &r->grp[n - kCdBrkVarGrp1], w = 4;
  if (!field) {
    *code = 0;
    return 0;
  }
  std::memcpy(read ? v : field, read ? field : v, w);
  return 0;
}
inline int Owner(JsObjHandle* h, JsObjMsg* m) {
  *reinterpret_cast<JsObjHandle*>(m->arg2) = JsObjHandle{Rec(h)->owner, nullptr, 0};
  return 0;
}
inline int SetOwner(JsObjHandle* h, JsObjMsg* m) {
  Rec(h)->owner = reinterpret_cast<const JsObjHandle*>(m->arg1)->idx;
  return 0;
}

class V3Brk : public View3Test {
 protected:
  void SetUp() override {
    View3Test::SetUp();
    OmMethodSet(kCdBrkLnClass, kOmMethodVar, Var);
    OmMethodSet(kCdBrkLnClass, kOmMethodParent, Owner);
    OmMethodSet(kCdBrkLnClass, kOmMethodSetParent, SetOwner);
    CdLine2ClassSetup();
    JgCdV3BrkCalls = {};
    JgCdV3BrkCalls.getInfo = GetInfo;
    JgCdV3BrkCalls.setInfo = SetInfo;
    gWrites = gUpGeom = 0;
  }
  void TearDown() override {
    JgCdV3BrkCalls = {};
    View3Test::TearDown();
  }
  // A vertical break of the view from (x1, y) to (x2, y) in view units.
  int Brk(int view, double x1, double x2, double gap, uint8_t style = 0, int layer = 2) {
    FakeBrk b{};
    b.info.p1[0] = x1;
    b.info.p2[0] = x2;
    b.info.gap = gap;
    b.info.box[0] = 0, b.info.box[1] = 200, b.info.box[2] = 0, b.info.box[3] = 100;
    b.info.layer = layer;
    b.info.style = style;
    b.info.orient = kBrkOrientVertical;
    b.owner = view;
    b.grp[0] = b.grp[1] = b.grp[2] = -1;
    return AddRaw(kCdBrkLnClass, &b, sizeof(b));
  }
  // The members of a group without its head.
  std::vector<int> Members(int group) {
    std::vector<int> m = View3Test::Members(group);
    if (!m.empty() && m[0] == group) m.erase(m.begin());
    return m;
  }
  FakeBrk* B(int idx) {
    JsObjHandle h = H(idx);
    return Rec(&h);
  }
  // A view of scale s at origin (ox, oy) with the break lines.
  int View(double s, double ox, double oy, const std::vector<double>& xs, double gap = 4.0) {
    const int v = RawView(kCdV3TypeProjFirst);
    V(v)->scale = s;
    V(v)->origin[0] = ox;
    V(v)->origin[1] = oy;
    std::vector<int> m;
    for (size_t k = 0; k + 1 < xs.size(); k += 2) m.push_back(Brk(v, xs[k], xs[k + 1], gap));
    V(v)->brkGrp = Group(m);
    return v;
  }
  std::vector<JsV3BrkRec> List(int view, int mode, int want = 0) {
    JsListObj* l = nullptr;
    JsObjHandle h = H(view);
    EXPECT_EQ(CdV3BrkLnList(&h, mode, &l), want);
    std::vector<JsV3BrkRec> out;
    if (l) out.assign(static_cast<JsV3BrkRec*>(l->data), static_cast<JsV3BrkRec*>(l->data) + l->count);
    JkListDel(&l);
    return out;
  }
};

}  // namespace v3brk_test
