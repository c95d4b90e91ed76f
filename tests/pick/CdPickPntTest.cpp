// The picked point on a segment and on a plane, whether a drawn object is on
// the pick list, and the layer object of a layer number.
#include <gtest/gtest.h>

#include <vector>

#include "access/CdTarg.h"
#include "common/DbCallbacks.h"
#include "pick/PickHooks.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "disp/DispView.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "pick/CdLayer.h"
#include "pick/CdLyrFind.h"
#include "pick/CdPickListObj.h"
#include "pick/CdPickPnt.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"

namespace {

class PickPnt : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    DiTestReset();
  }
  void TearDown() override {
    JgDbPickListCalls = JsDbPickListCalls{};
    JgCdActHighLightLvl = 0;
    JgPickStd.path.count = 0;
    CdPickListDrawnClear();
    JgTargObj = nullptr;
    JgOm = nullptr;
    OmDocFree(&doc);
    DiTestReset();
  }
  // The device position of a world point, as the pick record keeps it.
  static void Dev(const double p[3], float out[2]) {
    double d[3];
    ASSERT_EQ(diObjToDev3(p, d), 0);
    out[0] = static_cast<float>(d[0]);
    out[1] = static_cast<float>(d[1]);
  }
  JsObjDoc* doc = nullptr;
};

TEST_F(PickPnt, ThePointOfASegmentNearestThePickPosition) {
  const double p0[3] = {0, 0, 0}, p1[3] = {4, 8, 0};
  const struct {
    double at[3];    // where the pick position lies (its device position)
    double want[3];  // the point stored
  } cases[] = {{{1, 2, 0}, {1, 2, 0}}, {{3, 6, 0}, {3, 6, 0}}, {{8, 16, 0}, {4, 8, 0}}, {{-2, -4, 0}, {0, 0, 0}}};
  for (const auto& c : cases) {
    JsPickRec rec{};
    Dev(c.at, rec.devPnt);
    ASSERT_EQ(CdPickPntOnLine(p0, p1, &rec), 0);
    EXPECT_EQ(rec.pntSet, 1);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(rec.pnt[k], c.want[k], 1e-3) << c.at[0] << " " << k;
    // A pin edge's pick finds the same point from the request's view and
    // device point, stored in the request.
    JsPinPickInput in{};
    in.kind = kPinPickEdges;
    in.view = rec.view;
    in.devPnt[0] = rec.devPnt[0];
    in.devPnt[1] = rec.devPnt[1];
    ASSERT_EQ(CdPinPickPntOnEdge(p0, p1, &in), 0);
    EXPECT_EQ(in.pntSet, 1);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(in.pnt[k], rec.pnt[k]) << c.at[0] << " " << k;
  }
  JsPinPickInput in{};
  EXPECT_EQ(CdPinPickPntOnEdge(p0, nullptr, &in), 1);
  EXPECT_EQ(CdPinPickPntOnEdge(p0, p1, nullptr), 1);
  EXPECT_EQ(in.pntSet, 0);
  // A segment whose ends meet on the screen gives its start.
  JsPickRec rec{};
  const double q[3] = {2, 2, 0};
  Dev(q, rec.devPnt);
  ASSERT_EQ(CdPickPntOnLine(q, q, &rec), 0);
  EXPECT_EQ(rec.pnt[0], 2.0);
  EXPECT_EQ(CdPickPntOnLine(nullptr, q, &rec), 1);
}

TEST_F(PickPnt, ThePickPositionProjectedOntoAPlane) {
  JsPickRec rec{};
  const double at[3] = {2, 3, 0};
  Dev(at, rec.devPnt);
  ASSERT_EQ(CdPickProjPntVu(&JgIdentMat3, &rec), 0);
  EXPECT_EQ(rec.pntSet, 1);
  EXPECT_NEAR(rec.pnt[0], 2.0, 1e-3);
  EXPECT_NEAR(rec.pnt[1], 3.0, 1e-3);
  EXPECT_NEAR(rec.pnt[2], 0.0, 1e-3);
  EXPECT_EQ(CdPickProjPntVu(nullptr, &rec), 1);
}

std::vector<int32_t> gListed;
int ListActive() { return 1; }
int ListHas(int count, const int32_t* words) { return std::vector<int32_t>(words, words + count) == gListed ? 1 : 0; }

TEST_F(PickPnt, AnObjectIsDrawnHighlightedWhenTheListHoldsItUnderThePath) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  JgPickStd.path.count = 2;
  JgPickStd.path.ent[0] = -2;
  JgPickStd.path.ent[1] = 5;
  gListed = {-2, 5, 9};
  const struct {
    int hiObject;
    int level;
    bool hooks;
    int index;
    int want;
  } cases[] = {
      {0, 1, true, 9, 0},                       // the display names no highlighted object
      {9, 1, true, 9, 0},                       // it names this very object
      {3, 0, false, 9, 0},                      // no level and no list
      {3, 1, false, 9, 0},                      // a level but no list to look in
      {3, 1, true, 9, 1},  {3, 0, true, 9, 1},  // the list is active
      {3, 1, true, 8, 0},                       // another object
  };
  for (const auto& c : cases) {
    pv->hiObject = c.hiObject;
    JgCdActHighLightLvl = c.level;
    JgDbPickListCalls = c.hooks ? JsDbPickListCalls{ListActive, ListHas} : JsDbPickListCalls{};
    EXPECT_EQ(CdPickListRecordObj(c.index), c.want) << c.hiObject << " " << c.level << " " << c.index;
  }
  // A current path whose kind gives no key records nothing.
  JgPickStd.path.ent[0] = 4;
  gListed = {4, 5, 9};
  pv->hiObject = 3;
  JgDbPickListCalls = JsDbPickListCalls{ListActive, ListHas};
  EXPECT_EQ(CdPickListRecordObj(9), 0);
}

TEST_F(PickPnt, TheLayerObjectOfANumber) {
  JsObjHandle out{7, nullptr, 0};
  EXPECT_EQ(CdLyrGetById(5, &out), 1);  // no target: its bin cannot be reached
  EXPECT_EQ(out.idx, -1);
  JsTargObj targ{};
  targ.cls = 90;
  targ.handle = JsObjHandle{1, nullptr, 0};
  JgTargObj = &targ;
  JsObjBin* before = doc->activeBin;
  out.idx = 7;
  EXPECT_EQ(CdLyrGetById(5, &out), 0);  // the target has no layer of the number
  EXPECT_EQ(out.idx, -1);
  EXPECT_EQ(doc->activeBin, before);
  EXPECT_EQ(CdLyrGetById(5, nullptr), 0);
}

}  // namespace
