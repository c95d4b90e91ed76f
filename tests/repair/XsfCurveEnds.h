#pragma once
// The end points of a uv curve, for the extension topology fix's tests.
#include <gtest/gtest.h>

#include "geom/GeomEval.h"

inline JsPoint2 Start(const JsNurbCurv* c) {
  JsPoint2 p{};
  EXPECT_EQ(JkCrvEvalEndPnt(c, 0, &p), 0);
  return p;
}
inline JsPoint2 End(const JsNurbCurv* c) {
  JsPoint2 p{};
  EXPECT_EQ(JkCrvEvalEndPnt(c, 1, &p), 0);
  return p;
}
