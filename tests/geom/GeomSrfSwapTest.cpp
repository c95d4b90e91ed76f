// JkSrfSwap: two surface records exchanged with what they own.
#include <gtest/gtest.h>

#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomSrfSwap.h"

namespace {

// The defaulted placement is the identity, so box[1] of the result can be read back as the width
// w. A failed make is recorded by EXPECT_EQ and the null s is returned, which is why callers
// assert the pointer.
JsNurbSurf* Plane(double w, double h) {
  JsPlaneDef d{w, h, JgIdentMat3};
  JsNurbSurf* s = nullptr;
  EXPECT_EQ(JkNrbMkSrf(0, &d, &s), 0);
  return s;
}

}  // namespace

TEST(GeomSrfSwap, ExchangesRecordsAndTheirArrays) {
  JsNurbSurf* a = Plane(4.0, 2.0);
  JsNurbSurf* b = Plane(1.0, 1.0);
  ASSERT_TRUE(a && b);
  const double* aPts = a->cps;
  const double* bPts = b->cps;
  const double aWidth = a->box[1];
  ASSERT_EQ(JkSrfSwap(a, b), 0);
  EXPECT_EQ(a->box[1], 1.0);
  EXPECT_EQ(b->box[1], aWidth);
  EXPECT_EQ(a->cps, bPts);
  EXPECT_EQ(b->cps, aPts);
  // Swapping a record with itself must succeed and change nothing, so a still holds the arrays
  // made for b.
  EXPECT_EQ(JkSrfSwap(a, a), 0);
  EXPECT_EQ(a->cps, bPts);
  JkSrfFree(&a);
  JkSrfFree(&b);
}

TEST(GeomSrfSwap, NullArgumentFails) {
  JsNurbSurf* a = Plane(1.0, 1.0);
  ASSERT_TRUE(a);
  EXPECT_EQ(JkSrfSwap(a, nullptr), 1);
  EXPECT_EQ(JkSrfSwap(nullptr, a), 1);
  JkSrfFree(&a);
}
