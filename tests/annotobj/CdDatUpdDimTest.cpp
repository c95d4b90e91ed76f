// A datum's display objects built from its member's streams while they
// are placeholders, and the text centres of a dimension.
#include <gtest/gtest.h>

#include <cstring>

#include "DimFixture.h"
#include "annotobj/CdDatDisp.h"
#include "annotobj/CdDimAt.h"
#include "annotobj/CdDimCreate.h"
#include "dimcalc/DmEvalDim.h"
#include "annotobj/CdDimDispDat.h"
#include "core/JkMem.h"
#include "common/DbClasses.h"
#include "curve/CdCop2.h"
#include "dimeval/DimenInit.h"
#include "ds/DsDocument.h"
#include "ds/DsSystem.h"
#include "om/OmArray.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"

namespace {

constexpr int kPlaceholder = 14;

class DatUpdDim : public OneDatDimTest {};

TEST_F(DatUpdDim, PlaceholdersAreBuiltFromTheStreams) {
  ASSERT_EQ(ClassOf(Dat(dat)->disp), kPlaceholder);
  int crit = -1;
  ASSERT_EQ(OmNullCreateForDisplay(&crit), 0);
  Dat(dat)->critDisp = crit;
  JsObjHandle h{dat, nullptr, 0};
  JsObjMsg msg{};
  int count = 1;
  msg.arg5 = reinterpret_cast<uintptr_t>(&count);
  ASSERT_EQ(CdDatUpdDim(&h, &msg), 0);
  EXPECT_EQ(ClassOf(Dat(dat)->disp), kCdCop2Class);
  EXPECT_EQ(ClassOf(Dat(dat)->critDisp), kCdCop2Class);
  JsOmObj* d = Head(Dat(dat)->disp);
  ASSERT_NE(d, nullptr);
  EXPECT_GT(d->size, static_cast<int>(3 * sizeof(float)));
}

TEST_F(DatUpdDim, NothingIsBuiltWithoutTheCountOrTheCriticalPoints) {
  // No critical-point display outside a sheet: nothing built.
  Dat(dat)->critDisp = -1;
  JsObjHandle h{dat, nullptr, 0};
  JsObjMsg msg{};
  ASSERT_EQ(CdDatUpdDim(&h, &msg), 0);
  EXPECT_EQ(ClassOf(Dat(dat)->disp), kPlaceholder);
  EXPECT_EQ(Dat(dat)->critDisp, -1);
  // A count of 0: evaluated, not built.
  int crit = -1;
  ASSERT_EQ(OmNullCreateForDisplay(&crit), 0);
  Dat(dat)->critDisp = crit;
  int count = 0;
  msg.arg5 = reinterpret_cast<uintptr_t>(&count);
  ASSERT_EQ(CdDatUpdDim(&h, &msg), 0);
  EXPECT_EQ(ClassOf(Dat(dat)->disp), kPlaceholder);
  // Another class answers 0, untouched.
  JsObjHandle other{dim, nullptr, 0};
  EXPECT_EQ(CdDatUpdDim(&other, &msg), 0);
  EXPECT_EQ(CdDatUpdDim(nullptr, &msg), 1);
}

TEST_F(DatUpdDim, TextCentresOfADimension) {
  JsObjHandle h{dim, nullptr, 0};
  int n = -1;
  double* pts = nullptr;
  ASSERT_EQ(CdDimGetTxtPnt(&h, &n, &pts), 0);
  ASSERT_EQ(n, 1);
  ASSERT_NE(pts, nullptr);
  // The centre of the one text of the dimension evaluated with its own
  // attributes.
  JsDimInfo info{};
  JsDimAttr at{};
  ASSERT_EQ(CdDimGet(0, &h, &info), 0);
  ASSERT_EQ(CdDimGetAt(&h, &at), 0);
  info.outMode = 2;
  JsDimOut out{};
  ASSERT_EQ(dmEvalDim(&info, &at, &out), 0);
  // One shown text; the group end after it is none.
  const auto* tb = static_cast<const JsDimTextBndl*>(out.texts.data);
  ASSERT_EQ(out.texts.count, 2);
  ASSERT_EQ(tb[0].visible, kDmElemShown);
  EXPECT_EQ(tb[1].visible, kDmElemGroupEnd);
  double c[3];
  CdDimBndlCentre(&tb[0], c);
  dmFreeDimOut(&out);
  dmFreeDimInfo(&info);
  EXPECT_EQ(pts[0], c[0]);
  EXPECT_EQ(pts[1], c[1]);
  EXPECT_EQ(pts[2], 0.0);
  JkMemFree(&pts);
  // A centre mark: its first point.
  Dim(dim)->type = 66;
  ASSERT_EQ(CdDimGetTxtPnt(&h, &n, &pts), 0);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(pts[0], 0.0);
  EXPECT_EQ(pts[1], 0.0);
  JkMemFree(&pts);
  // Another class: 1, nothing given.
  JsObjHandle d{dat, nullptr, 0};
  EXPECT_EQ(CdDimGetTxtPnt(&d, &n, &pts), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(pts, nullptr);
}

TEST_F(DatUpdDim, ATwoDimensionalCopyInTheEchoColour) {
  JsObjHandle h{dim, nullptr, 0};
  int cop = -7;
  ASSERT_EQ(CdDimGenCop2(&h, 0, &cop), 0);
  EXPECT_EQ(ClassOf(cop), kCdCop2Class);
  JsOmObj* c = Head(cop);
  ASSERT_NE(c, nullptr);
  EXPECT_GT(c->size, static_cast<int>(3 * sizeof(float)));
  // Another class: nothing made.
  JsObjHandle d{dat, nullptr, 0};
  EXPECT_EQ(CdDimGenCop2(&d, 0, &cop), 1);
  EXPECT_EQ(cop, -1);
}

TEST_F(DatUpdDim, TheValueLabelIsDrawnOrPicked) {
  JsObjHandle h{dat, nullptr, 0};
  int result = -7;
  EXPECT_EQ(CdDatValLabelDraw(1, &h, &result), 0);
  // A pick without a result pointer counts as a hit.
  EXPECT_EQ(CdDatValLabelDraw(0, &h, nullptr), 1);
  // Another class: nothing drawn.
  JsObjHandle d{dim, nullptr, 0};
  result = -7;
  EXPECT_EQ(CdDatValLabelDraw(1, &d, &result), 0);
  EXPECT_EQ(result, -7);
}

}  // namespace

namespace {

TEST_F(DatUpdDim, TheDimensionUpdatesEachOfItsDatums) {
  int crit = -1;
  ASSERT_EQ(OmNullCreateForDisplay(&crit), 0);
  Dat(dat)->critDisp = crit;
  JsObjHandle h{dim, nullptr, 0};
  ASSERT_EQ(CdDimUpdate(&h), 0);
  EXPECT_EQ(ClassOf(Dat(dat)->disp), kCdCop2Class);
  EXPECT_EQ(ClassOf(Dat(dat)->critDisp), kCdCop2Class);
  // Not a dimension: 1; a dimension without datums: nothing to do.
  JsObjHandle d{dat, nullptr, 0};
  EXPECT_EQ(CdDimUpdate(&d), 1);
  JsCdDim bare = NewDim(-1);
  JsObjHandle b{AddDim(bare), nullptr, 0};
  EXPECT_EQ(CdDimUpdate(&b), 0);
}

TEST_F(DatUpdDim, ATransformMovesTheMembersAndEvaluatesTheValue) {
  // The identity first: the value as evaluated; then twice the size and 10
  // along x: the points move, the value doubles.
  JsMat3 mat = JgIdentMat3;
  mat.ident = 0;
  ASSERT_EQ(Send(dim, kOmMethodXform, &mat, nullptr), 0);
  const double v = Dat(dat)->value[0];
  EXPECT_DOUBLE_EQ(v, 3.0);
  EXPECT_DOUBLE_EQ(Dim(dim)->value, v);
  mat.m[0][0] = mat.m[1][1] = mat.m[2][2] = 2.0;
  mat.m[0][3] = 10.0;
  ASSERT_EQ(Send(dim, kOmMethodXform, &mat, nullptr), 0);
  EXPECT_DOUBLE_EQ(Dat(dat)->value[0], 2.0 * v);
  EXPECT_DOUBLE_EQ(Dim(dim)->value, 2.0 * v);
  JsDimInfo info{};
  JsObjHandle h{dim, nullptr, 0};
  ASSERT_EQ(CdDimGet(0, &h, &info), 0);
  const auto* p = static_cast<const JsPoint2*>(static_cast<JsPerDmAttr*>(info.members.data)[0].points.data);
  EXPECT_DOUBLE_EQ(p[1].u, 16.0);
  EXPECT_DOUBLE_EQ(p[1].v, 8.0);
  dmFreeDimInfo(&info);
}

}  // namespace
