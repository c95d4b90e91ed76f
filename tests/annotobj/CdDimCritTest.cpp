// The interactive side of a dimension: its critical points marked by two
// squares, a point by index, a pick snapped to the nearest text and the
// datum box merged over a traversal.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "DimFixture.h"
#include "access/CdObjMat.h"
#include "annotobj/CdDat.h"
#include "annotobj/CdDimAppVal.h"
#include "annotobj/CdDimAt.h"
#include "annotobj/CdDimCrit.h"
#include "annotobj/CdDimDispDat.h"
#include "core/JkMem.h"
#include "dimcalc/DmEvalDim.h"
#include "dimeval/JsDimOut.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "entity/CdMat.h"
#include "gl/GlRec.h"
#include "om/OmMethods.h"
#include "pick/CdPickRec.h"

namespace {

// Checks what a dimension offers to highlighting and picking by calling its functions directly or
// sending it messages through Send. Drawing is observed in the GL record, which is cleared first
// and then searched for polylines. The expected critical points come from Crits, which evaluates
// the same dimension on its own, so the tests need no fixed coordinates for them. Make1 sets
// `group` along with the new dimension, and Datums() depends on that.
class DimCrit : public DimModuleTest {
 protected:
  void SetUp() override {
    DimModuleTest::SetUp();
    JgCdDimAttr.cenMarkSize = 4.0;
    JgCdDimAttr.gapLen = 1.0;
    JgCdDimAttr.overrun = 0.0;
    DiTestReset();
    pv = YeDispPubVars::get(nullptr);
    GlRecClear();
  }
  void TearDown() override {
    // Reset here and not in the test that sets it, so a failed assertion there cannot affect later
    // tests.
    JgCdDatPickFilt = 0;
    DiTestReset();
    DimModuleTest::TearDown();
  }
  // A dimension of the type over the points, member radius r; Datums()
  // lists its datums.
  int Make1(int type, const std::vector<JsPoint2>& pts, double r = 0.0) {
    const int idx = Make(type, pts, r);
    group = Dim(idx)->datGrp;
    return idx;
  }
  int Line() { return Make1(1, {{0, 0}, {3, 4}, {1, 8}}); }
  // The arguments travel as integers that hold pointers, so a handler writes its answer straight
  // into the caller's variables.
  int Send(int idx, int method, void* a1, void* a2) {
    JsObjMsg m;
    JsObjMsgInit(&m, method);
    m.arg1 = reinterpret_cast<uintptr_t>(a1);
    m.arg2 = reinterpret_cast<uintptr_t>(a2);
    return OmDocObjMsgIdx(doc, Bin(), idx, &m);
  }
  // The critical points of the dimension evaluated as the handlers do.
  std::vector<JsDmCritPnt> Crits(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    JsDimInfo info{};
    JsDimAttr at{};
    EXPECT_EQ(CdDimGet(0, &h, &info), 0);
    EXPECT_EQ(CdDimGetAt(&h, &at), 0);
    // The read sets modes of its own, so they are replaced after it and before the evaluation.
    info.evalMode = 3;
    info.outMode = 2;
    // Two stored types are evaluated under another number: -4 as 43 and -11 as 75. The others are
    // passed on as they are.
    info.type = info.type == -4 ? 43 : info.type == -11 ? 75 : info.type;
    JsDimOut out{};
    EXPECT_EQ(dmEvalDim(&info, &at, &out), 0);
    const auto* c = static_cast<const JsDmCritPnt*>(out.crits.data);
    // Copied out before the output that owns the points is freed.
    std::vector<JsDmCritPnt> v(c, c + out.crits.count);
    dmFreeDimOut(&out);
    dmFreeDimInfo(&info);
    return v;
  }
  std::vector<double> Points(int entry) {
    GlRecEntry e{};
    EXPECT_EQ(GlRecGet(entry, &e), 0);
    return std::vector<double>(e.points, e.points + e.dim * e.nPoints);
  }
  // The outline of a square around (x, y) with half side d. The first corner is repeated at the
  // end to close it, so it has five points.
  static std::vector<double> Square(double x, double y, double d) {
    return {x - d, y - d, x + d, y - d, x + d, y + d, x - d, y + d, x - d, y - d};
  }
  YeDispPubVars* pv = nullptr;
};

TEST_F(DimCrit, VisibleCriticalPointsGetTwoSquaresUnlessTheDatumsDrawThem) {
  const int dim = Line();
  JsObjHandle h{dim, nullptr, 0};
  pv->viewScale = 2.0;
  // The datum has its own critical-point display: it draws them.
  CdDimHiDmCritPnt(&h);
  EXPECT_EQ(GlRecCountOf("entry.polyline2"), 0);
  const std::vector<int> d = Datums();
  ASSERT_EQ(d.size(), 1u);
  // With its critical-point display gone the datum no longer draws the points, and the dimension
  // has to.
  static_cast<JsCdDat*>(Head(d[0])->record)->critDisp = 0;
  const std::vector<JsDmCritPnt> crits = Crits(dim);
  std::vector<JsDmCritPnt> shown;
  for (const JsDmCritPnt& c : crits)
    if (c.visible == 1) shown.push_back(c);
  ASSERT_FALSE(shown.empty());
  CdDimHiDmCritPnt(&h);
  ASSERT_EQ(GlRecCountOf("entry.polyline2"), static_cast<int>(2 * shown.size()));
  // Each search starts one past the last hit, so the first begins at entry 0. The entries come in
  // pairs, the outer square before the inner one.
  int at = -1;
  for (const JsDmCritPnt& c : shown) {
    at = GlRecFind("entry.polyline2", at + 1);
    const std::vector<double> outer = Points(at);
    std::vector<double> want = Square(c.x, c.y, 2.0);
    // Stops here on a size mismatch, as the loop below indexes both lists.
    ASSERT_EQ(outer.size(), want.size());
    for (size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(outer[k], want[k], 1e-5);
    GlRecEntry e{};
    ASSERT_EQ(GlRecGet(at, &e), 0);
    EXPECT_EQ(e.state.rgb[0], 0x5B);
    at = GlRecFind("entry.polyline2", at + 1);
    want = Square(c.x, c.y, 1.5);
    const std::vector<double> inner = Points(at);
    for (size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(inner[k], want[k], 1e-5);
    ASSERT_EQ(GlRecGet(at, &e), 0);
    EXPECT_EQ(e.state.rgb[0], 0x00);
    EXPECT_EQ(e.state.rgb[1], 0x7F);
    EXPECT_EQ(e.state.rgb[2], 0xFF);
  }
  // A view scale that is not above 0, or not finite: no squares.
  GlRecClear();
  for (double s : {0.0, -2.0, std::nan("")}) {
    pv->viewScale = s;
    CdDimHiDmCritPnt(&h);
  }
  EXPECT_EQ(GlRecCountOf("entry.polyline2"), 0);
  // Another class: nothing.
  pv->viewScale = 2.0;
  JsObjHandle other{d[0], nullptr, 0};
  CdDimHiDmCritPnt(&other);
  EXPECT_EQ(GlRecCountOf("entry.polyline2"), 0);
}

TEST_F(DimCrit, ARadiusValueIsMarkedAsARadius) {
  JsDimAppVal av{};
  av.type = -4;
  av.value = 5.0;
  av.p1[0] = 1.0;
  av.p2[1] = 1.0;
  JsDimInfo info{};
  ASSERT_EQ(CdDimAppValInfo(&av, &info), 0);
  int dim = -1;
  ASSERT_EQ(CdDimCreate(&info, 0, &dim), 0);
  dmFreeDimInfo(&info);
  group = Dim(dim)->datGrp;
  // Each datum loses its own display of the critical points, or the dimension would leave the
  // marking to it.
  for (int d : Datums()) Dat(d)->critDisp = 0;
  int shown = 0;
  for (const JsDmCritPnt& c : Crits(dim)) shown += c.visible == 1 ? 1 : 0;
  // With no visible point the count below would be 0 on both sides and prove nothing.
  ASSERT_GT(shown, 0);
  pv->viewScale = 1.0;
  JsObjHandle h{dim, nullptr, 0};
  CdDimHiDmCritPnt(&h);
  EXPECT_EQ(GlRecCountOf("entry.polyline2"), 2 * shown);
}

TEST_F(DimCrit, APointByIndex) {
  // Other types: index 0 zeroes the point (no matrix to ask); others fail.
  const int line = Line();
  int index = 1;
  // Filled with 7, so that the zeroes after the call are known to be written by it.
  double p[3] = {7, 7, 7};
  EXPECT_EQ(Send(line, kOmMethodCritPnt, &index, p), -1);
  // The index is both input and output: a failed request sets it to -1, a successful one leaves
  // it.
  EXPECT_EQ(index, -1);
  index = 0;
  EXPECT_EQ(Send(line, kOmMethodCritPnt, &index, p), 0);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(p[0], 0.0);
  EXPECT_EQ(p[1], 0.0);
  EXPECT_EQ(p[2], 0.0);
  const int fifty = Make1(50, {{0, 0}, {10, 0}, {0, 10}, {5, 5}});
  index = 1;
  EXPECT_EQ(Send(fifty, kOmMethodCritPnt, &index, p), -1);
  EXPECT_EQ(index, -1);
  // A straight centre line: the points of its evaluated output.
  const int centre = Make1(86, {{0, 0}, {20, 0}}, -1.0);
  const std::vector<JsDmCritPnt> crits = Crits(centre);
  ASSERT_GE(crits.size(), 2u);
  const int n = static_cast<int>(crits.size());
  for (int i = 0; i < n; ++i) {
    index = i;
    // A critical point has only x and y, so the handler must overwrite this z with 0.
    p[2] = 5.0;
    ASSERT_EQ(Send(centre, kOmMethodCritPnt, &index, p), 0) << i;
    EXPECT_EQ(index, i);
    EXPECT_EQ(p[0], crits[i].x);
    EXPECT_EQ(p[1], crits[i].y);
    EXPECT_EQ(p[2], 0.0);
  }
  EXPECT_EQ(crits[0].x, 0.0);
  EXPECT_EQ(crits[1].x, 20.0);
  // The first index past the end and a negative one, the two edges of the valid range 0 to n - 1.
  for (int bad : {n, -1}) {
    index = bad;
    EXPECT_EQ(Send(centre, kOmMethodCritPnt, &index, p), -1) << bad;
    EXPECT_EQ(index, -1);
  }
}

TEST_F(DimCrit, APickSnapsToTheNearestTextOutsideADatumHitTest) {
  const int dim = Line();
  JsObjHandle h{dim, nullptr, 0};
  int n = 0;
  double* txt = nullptr;
  ASSERT_EQ(CdDimGetTxtPnt(&h, &n, &txt), 0);
  ASSERT_EQ(n, 1);
  const double tx = txt[0], ty = txt[1];
  // The text points come in an allocated array that the caller frees.
  JkMemFree(&txt);
  JsPickRec rec{};
  // Far from the text, so a pick that ends on the text's position must have been moved there.
  rec.pnt[0] = 100;
  rec.pnt[1] = -50;
  rec.pnt[2] = 3;
  rec.snap[0] = 4.0f;
  rec.path.count = 2;
  ASSERT_EQ(Send(dim, kOmMethodSnap, &rec, nullptr), 0);
  EXPECT_EQ(rec.pnt[0], tx);
  EXPECT_EQ(rec.pnt[1], ty);
  EXPECT_EQ(rec.pnt[2], 0.0);
  EXPECT_EQ(rec.snap[0], 0.0f);
  EXPECT_EQ(rec.snap[1], 2.0f);
  // During a datum hit test the datums answer (one without a display
  // object: 0): the point stays.
  Dat(Datums()[0])->disp = 0;
  JgCdDatPickFilt = 255;
  // The first call moved the point and cleared the snap value, so both are set again to show that
  // this call leaves them.
  rec.pnt[0] = 100;
  rec.snap[0] = 4.0f;
  EXPECT_EQ(Send(dim, kOmMethodSnap, &rec, nullptr), 0);
  EXPECT_EQ(rec.pnt[0], 100.0);
  EXPECT_EQ(rec.snap[0], 4.0f);
}

TEST_F(DimCrit, TheDatumBoxIsMergedPlacedByTheMatrix) {
  const int dim = Line();
  double own[6];
  ASSERT_EQ(CdDatGrpBox(Dim(dim)->datGrp, own), 0);
  // An inside-out box: each lower limit is huge and each upper one hugely negative, so the first
  // box merged in replaces them all.
  double box[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
  JsObjMsg blk;
  JsObjMsgInit(&blk, 0);
  blk.arg2 = reinterpret_cast<uintptr_t>(box);
  JsObjHandle h{dim, nullptr, 0};
  ASSERT_EQ(CdDimXformMrgBox(&h, &blk), 0);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(box[k], own[k]) << k;
  // Placed by a matrix that moves by (10, 0, 0).
  CdMatClassSetup();
  JsMat3 frame = JgIdentMat3;
  // The copied identity mark no longer holds once the matrix has an offset, so it is cleared.
  frame.ident = 0;
  frame.m[0][3] = 10.0;
  JsObjHandle mat{-1, nullptr, 0};
  ASSERT_EQ(CdMatCreate(&frame, -1, &mat), 0);
  Dim(dim)->mat = mat.idx;
  double moved[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
  blk.arg2 = reinterpret_cast<uintptr_t>(moved);
  ASSERT_EQ(CdDimXformMrgBox(&h, &blk), 0);
  // Only the two x limits move, by the 10.0 of the matrix; y keeps its place.
  EXPECT_EQ(moved[0], own[0] + 10.0);
  EXPECT_EQ(moved[1], own[1] + 10.0);
  EXPECT_EQ(moved[2], own[2]);
  // Another class, a type below 1, no datums: nothing added.
  double none[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
  blk.arg2 = reinterpret_cast<uintptr_t>(none);
  JsObjHandle other{Datums()[0], nullptr, 0};
  EXPECT_EQ(CdDimXformMrgBox(&other, &blk), 0);
  Dim(dim)->type = -4;
  EXPECT_EQ(CdDimXformMrgBox(&h, &blk), 0);
  // Valid again, so that the next call adds nothing only because of the absent datum group.
  Dim(dim)->type = 1;
  Dim(dim)->datGrp = -1;
  EXPECT_EQ(CdDimXformMrgBox(&h, &blk), 0);
  // The three calls above share this box, so its untouched limits cover all of them.
  EXPECT_EQ(none[0], 1e20);
  EXPECT_EQ(none[1], -1e20);
  EXPECT_EQ(CdDimXformMrgBox(&h, nullptr), 1);
}

}  // namespace
