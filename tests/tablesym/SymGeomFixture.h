#pragma once
// The geometric symbols' fixture: the symbol fixture with the 2D curve
// classes, drawing views and view references registered, and makers of
// lines, arcs and free-form curves on the sheet and of views owning them.
#include <vector>

#include "OmTestAdd.h"
#include "SymFixture.h"
#include "curve/CdArc2.h"
#include "curve/CdLine2.h"
#include "curve/CdNcurv.h"
#include "drawview/CdV3ref.h"
#include "drawview/JsView3.h"
#include "feature/CdId.h"
#include "geom/GeomCpts.h"
#include "geom/GeomCopy.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"

class SymGeomTest : public SymTest {
 protected:
  void SetUp() override {
    SymTest::SetUp();
    CdLine2ClassSetup();
    CdArc2ClassSetup();
    CdNcurvClassSetup();
    CdView3ClassSetup();
    CdV3refClassSetup();
  }
  // The curves and views stay until the document goes: the blocks counted
  // at the end are those left once the record is released. (Each failing
  // allocation walk checks its own evaluations.)
  void TearDown() override {
    CdSymFree(&sym);
    live = JkMemTestLiveBlocks();
    SymTest::TearDown();
  }
  int Line2(double x0, double y0, double x1, double y1) {
    const double p[4] = {x0, y0, x1, y1};
    int idx = -1;
    EXPECT_EQ(CdLine2Create(p, nullptr, 0, &idx), 0);
    return idx;
  }
  int Arc2(double cx, double cy, double r, double a0, double a1) {
    const double a[5] = {r, a0, a1, cx, cy};
    int idx = -1;
    EXPECT_EQ(CdArc2Create(a, nullptr, 0, 0, nullptr, &idx), 0);
    return idx;
  }
  // A cubic through its control points (x, y pairs).
  int Cubic(const std::vector<double>& xy) {
    JsNurbCurv* c = nullptr;
    const JsCptsParm parm{1e-9};
    EXPECT_EQ(JkCptsMkCrv(static_cast<int>(xy.size() / 2), 2, 3, xy.data(), &parm, &c), 0);
    int idx = -1;
    EXPECT_EQ(CdNcurvCreate(c, nullptr, &idx), 0);
    JkCrvFree(&c);
    return idx;
  }
  // A drawing view of the scale, its display mode, hidden-line flag and the
  // hidden line kind's type; its index.
  int View(double scale, uint8_t dispMode = 0, uint8_t hidden = 1, uint8_t hiddenType = 2) {
    JsView3 r{};
    for (int32_t* w = &r.grp25; w <= &r.grp8; ++w) *w = -1;
    for (int32_t* w = &r.grp9; w <= &r.obj820; ++w) *w = -1;
    for (int32_t* w = &r.assocDimGrp; w <= &r.grp16; ++w) *w = -1;
    for (int32_t* w = &r.obj896; w <= &r.shellDir; ++w) *w = -1;
    r.base = -1;
    r.scale = scale;
    r.scaleNum = r.scaleDen = 1;
    r.dispMode = dispMode;
    r.hiddenLines = hidden;
    r.lines[1].lineType = hiddenType;
    r.version = kCdView3Version;
    JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(kCdView3Class, kCdView3Revision));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, Bin(), &head, &idx), 0);
    return idx;
  }
  // The curve made by a view reference of the view.
  void MadeBy(int curve, int view) {
    JsV3ref r{};
    const int word = 0;
    EXPECT_EQ(OmDocIntegerCreate(doc, doc->activeBin, kCdV3refLabelTag, 1, &word, &r.lblObj), 0);
    r.owner = view;
    JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(kCdV3refClass, kCdV3refRevision));
    int ref = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &ref), 0);
    int out = -1;
    EXPECT_EQ(CdIdCreate(curve, kCdIdKindRegion, ref, &out), 0);
  }
};
