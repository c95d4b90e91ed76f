// What the small classes take from the shared handlers: the check of the
// vertex's edge-list index, the owning feature through a point's label, and
// the label-free remap of a copy.
#include "DbLogged.h"
#include "LineFixture.h"
#include "access/CdTarg.h"
#include "common/DbCallbacks.h"
#include "curve/CdCurveState.h"
#include "pick/CdLayer.h"
#include "feature/CdFixIdx.h"
#include "om/OmLbl.h"

namespace {

TEST_F(LineTest, TheVertexRepairsAnEdgeListIndexThatNamesNothing) {
  int v = -1;
  ASSERT_EQ(CdVertexEdgeObjAdd(&v), 0);
  const int list = Rec<JsCdVertex>(v)->edgeList;
  // The same message 14 is sent twice, first with the live list and then with a broken index, so
  // the two results differ only by the stored edgeList.
  JsObjMsg m;
  JsObjMsgInit(&m, 14);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, v, &m), 0);
  EXPECT_EQ(Rec<JsCdVertex>(v)->edgeList, list);  // a live list stays
  Rec<JsCdVertex>(v)->edgeList = 999;
  // Zeroed just before the second send, so the count of 1 below belongs to this one repair, which
  // swaps 999 for -1 and still returns 0.
  JgDbObjErrCount = 0;
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, v, &m), 0);
  EXPECT_EQ(Rec<JsCdVertex>(v)->edgeList, -1);
  EXPECT_EQ(JgDbObjErrCount, 1);
}

TEST_F(LineTest, PointsFindTheirFeatureThroughTheLabel) {
  JsObjHandle ftr = Point(0, 0, 0);
  // The third entry carries the feature's index, and it is the value message 63 must hand back
  // once the label is set.
  const int label[] = {-130, -43, ftr.idx, 2, -1, 1, -1, 0};
  JsObjHandle p3 = Point(1, 2, 3);
  const double xy[2] = {1, 2};
  int p2 = -1;
  ASSERT_EQ(CdPoint2Create(xy, nullptr, &p2), 0);
  for (int idx : {p3.idx, p2}) {
    JsObjHandle h{idx, nullptr, 0};
    // Declared inside the loop so the index found for the 3D point cannot carry over and satisfy
    // the check for the 2D one.
    int32_t out = 0;
    ASSERT_EQ(Send(idx, 63, nullptr, &out), 0);
    EXPECT_NE(out, ftr.idx);  // no label yet
    ASSERT_EQ(OmLblSet(&h, label), 0);
    ASSERT_EQ(Send(idx, 63, nullptr, &out), 0);
    EXPECT_EQ(out, ftr.idx) << idx;
  }
}

TEST_F(LineTest, CopiesOfTheSmallClassesRemapWithoutALabel) {
  int v = -1;
  ASSERT_EQ(CdVertexEdgeObjAdd(&v), 0);
  const int copy = CopyOut(v);
  EXPECT_GT(copy, 0);
  EndCopy();
}

}  // namespace

namespace {

TEST_F(LineTest, APointOnASheetWithoutThePointLayerGoesToTheActiveLayer) {
  JsTargObj targ{};
  targ.cls = kCdClsSheet;
  targ.handle = JsObjHandle{1, nullptr, 0};
  JgTargObj = &targ;
  // The two layers differ so the result shows which was used: 2 means the fallback to the active
  // layer, 5 the point layer.
  JgCdPntLayer = 5;
  JgCdLayer = 2;
  const double xy[2] = {1, 2};
  int p = -1;
  ASSERT_EQ(CdPoint2Create(xy, nullptr, &p), 0);
  EXPECT_EQ(Rec<JsCdPoint2>(p)->layer, 2);
  EXPECT_EQ(doc->activeBin, bin);
  // The target is a local of this test, so the global pointer must be cleared before it goes out
  // of scope.
  JgTargObj = nullptr;
  JgCdPntLayer = -1;
  JgCdLayer = 0;
}

}  // namespace
