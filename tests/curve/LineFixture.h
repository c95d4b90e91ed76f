#pragma once
// The small-class fixture with the three line classes registered (2D line,
// 3D line, single-precision 3D line), and helpers to add raw records of an
// older revision and to count the objects of the active bin.
#include <cstring>

#include "OmTestAdd.h"
#include "entity/SmallClassFixture.h"
#include "curve/CdLine2.h"
#include "curve/CdLine3.h"
#include "om/OmHandle.h"

class LineTest : public SmallClassTest {
 protected:
  void SetUp() override {
    SmallClassTest::SetUp();
    CdLine2ClassSetup();
    CdLine3ClassSetup();
    CdObjClass57Setup();
  }
  // A raw record of class cls stored at an older revision: size bytes.
  int AddRaw(int cls, int revision, const void* bytes, int size) {
    JsOmAddHead head = TestAddHead(const_cast<void*>(bytes), static_cast<size_t>(size),
                                   OmClassWord(cls, static_cast<uint8_t>(revision)));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    return idx;
  }
  // The live objects of the active bin among the first 200 indices.
  int Count() {
    int n = 0;
    for (int i = 1; i <= 200; ++i) n += OmBinObjClassIdx(doc->activeBin, i) != kOmNoClass ? 1 : 0;
    return n;
  }
  int Line2(double x0, double y0, double x1, double y1, JsWireAt at = JsWireAt{2, 1, 1, 0}) {
    const double p[4] = {x0, y0, x1, y1};
    int idx = -1;
    EXPECT_EQ(CdLine2Create(p, &at, 0, &idx), 0);
    return idx;
  }
  int Line3(const double p[6], JsWireAt at = JsWireAt{2, 1, 1, 0}) {
    int idx = -1;
    EXPECT_EQ(CdLine3Create(p, &at, &idx), 0);
    return idx;
  }
  int Line57(const float p[6], JsWireAt at = JsWireAt{2, 1, 1, 0}) {
    int idx = -1;
    EXPECT_EQ(CdObjClass57Create(p, &at, &idx), 0);
    return idx;
  }
  JsCdLine2* L2(int idx) { return Rec<JsCdLine2>(idx); }
  JsCdLine3* L3(int idx) { return Rec<JsCdLine3>(idx); }
  JsCdLine3F* L57(int idx) { return Rec<JsCdLine3F>(idx); }
};
