#pragma once
// The point fixture with the vector, vertex, attribute, surface attribute
// and window classes registered too.
#include "PointFixture.h"
#include "entity/CdAttribute.h"
#include "entity/CdVector.h"
#include "entity/CdVertex.h"
#include "entity/CdWindow.h"
#include "om/OmBin.h"
#include "om/OmCopy.h"
#include "om/OmIdxList.h"
#include "om/OmInh.h"
#include "pick/CdPickRec.h"

#include <vector>

// A pick record whose table of pickable classes holds one class, with a
// callback that notes the object it is offered (picked, -1 none), at the
// depth of one path entry.
struct ClassPick {
  explicit ClassPick(int cls) {
    tables.assign(3, nullptr);
    pickable.assign(static_cast<size_t>(OmClassInqMax()), 0);
    pickable[static_cast<size_t>(cls)] = 1;
    tables[2] = pickable.data();
    rec.classTables = tables.data();
    rec.test = Note;
    rec.ftrDepth = -1;
    rec.path.count = 1;
    rec.path.ent[0] = -2;
    picked = -1;
  }
  static int Note(JsObjHandle* h, void*) {
    picked = h->idx;
    return 0;
  }
  static inline int picked = -1;
  std::vector<uint8_t*> tables;
  std::vector<uint8_t> pickable;
  JsPickRec rec{};
};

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
