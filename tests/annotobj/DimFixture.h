#pragma once
// The dimension class (77) registered over the datum fixture: dimension
// records of the current revision with their links unset, added to the
// active bin.
#include "DatFixture.h"
#include "annot/JsCdDim.h"
#include "annotobj/CdDimClass.h"

class DimObjTest : public DatTest {
 protected:
  void SetUp() override {
    DatTest::SetUp();
    CdDimClassSetup();
  }
  void TearDown() override {
    OmClassesClear();
    DatTest::TearDown();
  }
  // A record of the type without matrix, display, points, features, text
  // string, datums, information, links or stack.
  static JsCdDim NewDim(int type) {
    JsCdDim r{};
    r.type = static_cast<int16_t>(type);
    for (int32_t* w : {&r.mat, &r.disp, &r.pnts, &r.datGrp, &r.ftr, &r.ftr2, &r.text, &r.infoGrp, &r.link251, &r.stack})
      *w = -1;
    return r;
  }
  using DatTest::AddDim;
  // The record as a dimension of the active bin; its index.
  int AddDim(const JsCdDim& r) {
    JsOmAddHead head = TestAddHead(const_cast<JsCdDim*>(&r), sizeof r, OmClassWord(kCdClsDim, kCdDimRevision));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, Bin(), &head, &idx), 0);
    return idx;
  }
  JsCdDim* Dim(int idx) { return static_cast<JsCdDim*>(Head(idx)->record); }
};
