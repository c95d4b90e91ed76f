#pragma once
// The dimension class (77) registered over the datum fixture: dimension
// records of the current revision with their links unset, added to the
// active bin.
#include <vector>

#include "DatFixture.h"
#include "annot/JsCdDim.h"
#include "annotobj/CdDimClass.h"
#include "annotobj/CdDimCreate.h"
#include "dimeval/DimenInit.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"
#include "ds/DsDocument.h"
#include "ds/DsSystem.h"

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

// The dimension module started with the global attributes of standard 6
// (character height 2, scale 1, no leader), put back after the case; the
// module's blocks are the global document's.
class DimModuleTest : public DimObjTest {
 protected:
  void SetUp() override {
    DimObjTest::SetUp();
    ASSERT_EQ(JkDimenInit(0, 0), 0);
    doc->owner = Halvern::Tarvo::Ds::System::instance()->globalDocument();
    savedAt = JgCdDimAttr;
    ASSERT_EQ(dmAttrSet(6, &JgCdDimAttr), 0);
    JgCdDimAttr.charHgt = 2.0;
    JgCdDimAttr.scale = 1.0;
    JgCdDimAttr.leaderType = 0;
  }
  void TearDown() override {
    JgCdDimAttr = savedAt;
    JkDimenExit();
    doc->owner = nullptr;
    DimObjTest::TearDown();
  }
  // A dimension of the type with one member of the global attributes
  // holding the points, its radius field and start angle as given; its
  // index (-1 when it is not made).
  int Make(int type, const std::vector<JsPoint2>& pts, double radius = 0.0, double start = 0.0) {
    JsDimInfo info{};
    info.type = type;
    info.plane.ident = 1;
    EXPECT_EQ(dmVLAlloc(kDmVLMember, 1, &info.members), 0);
    info.members.count = 1;
    auto& m = static_cast<JsPerDmAttr*>(info.members.data)[0];
    m.attr = JgCdDimAttr;
    m.radius = radius;
    m.startAngle = start;
    EXPECT_EQ(dmVLAlloc(kDmVLPoint2, static_cast<int>(pts.size()), &m.points), 0);
    m.points.count = static_cast<int>(pts.size());
    for (size_t k = 0; k < pts.size(); ++k) static_cast<JsPoint2*>(m.points.data)[k] = pts[k];
    int out = -1;
    EXPECT_EQ(CdDimCreate(&info, 0, &out), 0);
    dmFreeDimInfo(&info);
    return out;
  }
  JsDimAttr savedAt{};
};

// A horizontal dimension from (0, 0) to (3, 4), its line at y = 8, made
// with the module's attributes; its one datum.
class OneDatDimTest : public DimModuleTest {
 protected:
  void SetUp() override {
    DimModuleTest::SetUp();
    Tune(&JgCdDimAttr);
    dim = Make(1, {{0.0, 0.0}, {3.0, 4.0}, {1.0, 8.0}});
    ASSERT_GE(dim, 1);
    group = Dim(dim)->datGrp;
    const std::vector<int> d = Datums();
    ASSERT_EQ(d.size(), 1u);
    dat = d[0];
  }
  // A case's own change of the attributes the dimension is made with.
  virtual void Tune(JsDimAttr*) {}
  int ClassOf(int idx) {
    JsOmObj* h = Head(idx);
    return h ? h->classId : -1;
  }
  int dim = -1, dat = -1;
};
