// Trimming loops copied from one surface onto another, and the curve trace.
#include <gtest/gtest.h>

#include "GeomTestUtil.h"
#include <string>

#include "core/JkMem.h"
#include "core/JkStr.h"
#include "geom/GeomCrvShow.h"
#include "geom/GeomTrimCopy.h"

namespace {

TEST(JkSrfCpyTrmLps, DeepCopyReplacesTheOldTree) {
  JsPlaneDef d{1.0, 1.0, JsMat3{0, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}}};
  JsNurbSurf *from = nullptr, *to = nullptr;
  ASSERT_EQ(JkNrbMkSrf(0, &d, &from), 0);
  ASSERT_EQ(JkNrbMkSrf(0, &d, &to), 0);
  // from gets one node of one line.
  double a[2] = {0, 0}, b[2] = {1, 0};
  JsNurbCurv* line = nullptr;
  ASSERT_EQ(JkNrbMkCrv(1, 2, a, b, 0.0, &line), 0);
  ASSERT_EQ(JkMemAlloc(sizeof(JsTrmBndNode), &from->trim), 0);
  from->ntrim = 1;
  from->trim[0] = JsTrmBndNode{1, -1, -1, nullptr};
  ASSERT_EQ(JkMemAlloc(sizeof(JsNurbCurv), &from->trim[0].crvs), 0);
  from->trim[0].crvs[0] = *line;  // the node takes the arrays
  // Only the record is freed. JkCrvFree would also release the arrays that the node now owns and
  // leave the copied record pointing at freed memory.
  JkMemFree(&line);
  ASSERT_EQ(JkSrfCpyTrmLps(from, to), 0);
  ASSERT_EQ(to->ntrim, 1);
  ASSERT_EQ(to->trim[0].ncrv, 1);
  // Different array addresses prove the copy is deep. With shared arrays, freeing both surfaces at
  // the end would release the same memory twice.
  EXPECT_NE(to->trim[0].crvs[0].cps, from->trim[0].crvs[0].cps);
  JsPoint e{};
  // The argument 1 picks the end of the line, b = (1, 0), so x is 1; the start would give 0.
  ASSERT_EQ(JkCrvEvalEndPnt(&to->trim[0].crvs[0], 1, &e), 0);
  EXPECT_DOUBLE_EQ(e.x, 1.0);
  // Copying again replaces (and releases) the copy.
  ASSERT_EQ(JkSrfCpyTrmLps(from, to), 0);
  EXPECT_EQ(to->ntrim, 1);
  EXPECT_EQ(JkSrfCpyTrmLps(nullptr, to), 1);
  // A refused copy must keep the tree that the target already had.
  EXPECT_EQ(to->ntrim, 1);
  JkSrfFree(&from);
  JkSrfFree(&to);
}

TEST(CrvDisplay, DescribesTheCurve) {
  double a[3] = {0, 0, 0}, b[3] = {1, 2, 3};
  JsNurbCurv* line = nullptr;
  ASSERT_EQ(JkNrbMkCrv(1, 3, a, b, 0.0, &line), 0);
  JkPrintTestCapture(1);
  EXPECT_EQ(CrvDisplay(line, 2), 0);
  // The text goes into its own string before the capture is switched off, so the check does not
  // depend on the capture buffer afterwards.
  const std::string text = JkPrintTestOutput();
  JkPrintTestCapture(0);
  EXPECT_EQ(text, "CrvDisplay colour 2: kind 1 deg 1 ncp 2 <0 0 0> -> <1 2 3>\n");
  EXPECT_EQ(CrvDisplay(nullptr, 1), 1);
  JkCrvFree(&line);
}

}  // namespace
