#pragma once
// A drawing view with breaks for tests: break-line objects (class 182) of
// the annotation folder, made on the view from its break points.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "View3Fixture.h"
#include "annotobj/CdBreakLine.h"
#include "core/JkList.h"
#include "curve/CdLine2.h"
#include "drawview/CdV3BrkData.h"
#include "om/OmMethods.h"

namespace v3brk_test {

using view3_test::View3Test;

constexpr uint8_t kBrkColour = 5;  // the colour of the test's break lines

inline JsCdBreakLine* Rec(JsObjHandle* h) { return static_cast<JsCdBreakLine*>(h->obj->record); }

class V3Brk : public View3Test {
 protected:
  void SetUp() override {
    View3Test::SetUp();
    CdBreakLineClassSetup();
    CdLine2ClassSetup();
  }
  void TearDown() override { View3Test::TearDown(); }
  // A vertical break of the view from (x1, y) to (x2, y) in view units.
  int Brk(int view, double x1, double x2, double gap, uint8_t style = 0, int layer = 2) {
    JsBreakLineInfo in{};
    in.p1[0] = x1;
    in.p2[0] = x2;
    in.gap = gap;
    in.box[0] = 0, in.box[1] = 200, in.box[2] = 0, in.box[3] = 100;
    in.layer = layer;
    in.style = style;
    in.orient = kBrkOrientVertical;
    in.wire.color = kBrkColour;
    int b = -1;
    EXPECT_EQ(CdBreakLineCreate(&in, &b), 0);
    B(b)->owner = view;
    return b;
  }
  // The members of a group without its head.
  std::vector<int> Members(int group) {
    std::vector<int> m = View3Test::Members(group);
    if (!m.empty() && m[0] == group) m.erase(m.begin());
    return m;
  }
  JsCdBreakLine* B(int idx) {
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
