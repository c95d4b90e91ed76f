#pragma once
// The horizontal dimension of OneDatDimTest with 3D points picked on its
// items: the bin made the main bin's, where target paths start at a
// target of the class the case names (a part or a sheet).
#include "DimFixture.h"
#include "access/CdTarg.h"
#include "curve/CdPnt3.h"

class PickedDimTest : public OneDatDimTest {
 protected:
  void SetUp() override {
    OneDatDimTest::SetUp();
    CdPnt3ClassSetup();
    savedTarg = doc->bins[kCdTargSlot];
    doc->bins[kCdTargSlot] = doc->activeBin;
    targ.cls = TargetClass();
    targ.handle = {1, nullptr, 0};
    targ.mat = JgIdentMat3;
    targ.inv = JgIdentMat3;
    JgTargObj = &targ;
  }
  void TearDown() override {
    JgTargObj = nullptr;
    doc->bins[kCdTargSlot] = savedTarg;
    OneDatDimTest::TearDown();
  }
  virtual int TargetClass() const { return 89; }
  // A point at (x, y) on `on`, picked on item (kind, member, index).
  int Picked(int on, int kind, int member, int index, double x = 0.0, double y = 0.0) {
    const int32_t label[3] = {-1, on, 0};
    JsCdPnt3 p{};
    p.type = 1;
    p.p[0] = x;
    p.p[1] = y;
    p.label = label;
    p.pickKind = static_cast<int8_t>(kind);
    p.pick1 = static_cast<uint8_t>(member);
    p.item = static_cast<int16_t>(index);
    int idx = -1;
    EXPECT_EQ(CdPnt3Create(&p, nullptr, &idx), 0);
    return idx;
  }
  JsObjBin* savedTarg = nullptr;
  JsTargObj targ{};
};
