#pragma once
// The point fixture with the vector, vertex, attribute, surface attribute
// and window classes registered too.
#include "PointFixture.h"
#include "classes/CdAttribute.h"
#include "classes/CdVector.h"
#include "classes/CdVertex.h"
#include "classes/CdWindow.h"
#include "om/OmIdxList.h"
#include "om/OmInh.h"

class SmallClassTest : public PointTest {
 protected:
  void SetUp() override {
    PointTest::SetUp();
    CdVertexClassSetup();
    CdVecClassSetup();
    CdSatClassSetup();
    CdSfatClassSetup();
    CdWinClassSetup();
  }
  // The record of the object at idx in the active bin, null when none.
  template <class R>
  R* Rec(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    return OmUpdHandle(&h) == 0 ? static_cast<R*>(h.obj->record) : nullptr;
  }
  // Entry k (from 1) of an index list, -2 when it cannot be read.
  int Entry(int list, int k) {
    JsObjHandle h{list, nullptr, 0};
    int v = -2;
    return OmBinIdxListGet(doc->activeBin, &h, k, &v) == 0 ? v : -2;
  }
};
