#pragma once
// A document whose active bin holds display shapes, faces, edges,
// dimensions and textures, with the display reset around each case; faces
// made from a small square and strip words given per case.
#include <gtest/gtest.h>

#include <vector>

#include "ClassObjFixture.h"
#include "common/DbClasses.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "dispdata/CdDispDim.h"
#include "dispdata/CdDispEdge.h"
#include "dispdata/CdDispFace.h"
#include "dispdata/CdDispShape.h"
#include "dispdata/CdDispTexture.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "pick/CdPickRec.h"

// A pick record with its three class tables (all classes off) and a
// callback; no feature depth.
struct PickTables {
  explicit PickTables(JfPickTest test) : tables(3, std::vector<uint8_t>(512, 0)) {
    for (int k = 0; k < 3; ++k) ptrs[k] = tables[k].data();
    rec.classTables = ptrs;
    rec.test = test;
    rec.ftrDepth = -1;
  }
  PickTables(const PickTables&) = delete;
  PickTables& operator=(const PickTables&) = delete;
  std::vector<std::vector<uint8_t>> tables;
  uint8_t* ptrs[3] = {};
  JsPickRec rec{};
};

class DispDataTest : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    DiTestReset();
    CdDispShapeClassSetup();
    CdDispFaceClassSetup();
    CdDispEdgeClassSetup();
    CdDispDimClassSetup();
    CdDispTextureClassSetup();
    pv = YeDispPubVars::get(nullptr);
  }
  void TearDown() override {
    DiTestReset();
    ClassObjTest::TearDown();
  }
  // A face of the four corners of the unit square in z = 0 with normals +z,
  // texture coordinates and the given strip words.
  int Face(const std::vector<int>& strip, int texture = 0, int planar = 1, const JsWireAt* wire = nullptr) {
    const float vtx[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    const float nrm[12] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    const float tex[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    const double box[6] = {0, 1, 0, 1, 0, 0};
    int idx = -1;
    EXPECT_EQ(CdDispFaceCreate(4, vtx, 4, nrm, 4, tex, static_cast<int>(strip.size()), strip.data(), texture, planar,
                               box, nullptr, wire, &idx),
              0);
    return idx;
  }
  int Shape(const char* name = "body") {
    int idx = -1;
    EXPECT_EQ(CdDispShapeCreate(name, nullptr, &idx), 0);
    return idx;
  }
  // The member joins the shape (message 31).
  int Join(int shape, int member) {
    JsObjHandle m{member, nullptr, 0};
    return Send(shape, kOmMethodAddTo, &m, nullptr);
  }
  template <class R>
  R* RecOf(int idx) {
    JsOmObj* o = Head(idx);
    return o ? static_cast<R*>(o->record) : nullptr;
  }

  YeDispPubVars* pv = nullptr;
};
