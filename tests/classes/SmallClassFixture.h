#pragma once
// The point fixture with the vector, vertex, attribute, surface attribute
// and window classes registered too.
#include "PointFixture.h"
#include "classes/CdAttribute.h"
#include "classes/CdVector.h"
#include "classes/CdVertex.h"
#include "classes/CdWindow.h"
#include "om/OmBin.h"
#include "om/OmCopy.h"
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
  // Copies the net of idx into a new bin in slot 2, which becomes the active
  // bin; the copy's index (-1 when the copy fails). EndCopy goes back.
  int CopyOut(int idx) {
    EXPECT_EQ(OmBinSetTarget("copy", 2, 0), 0);
    copy_ = doc->bins[2];
    doc->activeBin = bin;
    doc->activeSlot = 0;
    int out = -1;
    EXPECT_EQ(OmCopyData(0, idx, 2, &out), 0);
    doc->activeBin = copy_;
    return out;
  }
  void EndCopy() {
    doc->activeBin = bin;
    doc->bins[2] = nullptr;
    OmBinClose(&copy_);
  }
  JsObjBin* copy_ = nullptr;
  // Entry k (from 1) of an index list, -2 when it cannot be read.
  int Entry(int list, int k) {
    JsObjHandle h{list, nullptr, 0};
    int v = -2;
    return OmBinIdxListGet(doc->activeBin, &h, k, &v) == 0 ? v : -2;
  }
};
