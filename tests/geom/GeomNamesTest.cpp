// Kind names for dumps: JkGeomTypeStr, JkCurvMethodStr (JkSurfMethodStr is
// checked with the surface kind codes in RecogTest.cpp).
#include <gtest/gtest.h>

#include <cstring>

#include "geom/GeomNames.h"
#include "geom/GeomRecords.h"

// The name goes into the caller's buffer and the status tells known kinds (0) from unknown ones
// (1), which still get a readable text carrying the number. JK_ENT_CURVE and JK_ENT_CURVE10 share
// "curve", so a name does not identify its kind.
TEST(GeomNames, JkGeomTypeStrNamesEntityKindsAndMarksUnknownOnes) {
  struct Case {
    int kind;
    const char* name;
    int status;
  } cases[] = {
      {JK_ENT_POINT, "point", 0},
      {JK_ENT_CURVE, "curve", 0},
      {JK_ENT_SURF, "surface", 0},
      {JK_ENT_UVCURVE, "curve_on_surface", 0},
      {JK_ENT_CURVE10, "curve", 0},
      {JK_ENT_BLOCK, "memory", 0},
      {JK_ENT_END, "none", 0},
      {77, "unknown(77)", 1},
      {-2147483647, "unknown(-2147483647)", 1},  // the longest: still inside the 32 characters
  };
  for (const Case& k : cases) {
    char buf[32];
    // With no zero byte left in the buffer, the string compare passes only if the call writes its
    // own terminator.
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(JkGeomTypeStr(k.kind, buf), k.status) << k.kind;
    EXPECT_STREQ(buf, k.name) << k.kind;
  }
  EXPECT_EQ(JkGeomTypeStr(1, nullptr), 1);
}

// This one returns the string directly with no status, so an unlisted kind such as 999 shows only
// as "other", without its number.
TEST(GeomNames, JkCurvMethodStrNamesTheCurveKindsThisLayerMakes) {
  struct Case {
    int kind;
    const char* name;
  } cases[] = {
      {JK_CRV_LINE, "line"},         {JK_CRV_ARC, "arc"},     {JK_CRV_CIRCLE, "circle"},     {JK_CRV_FREE, "free form"},
      {JK_CRV_CIRCLE3, "circle 3D"}, {JK_CRV_ARC3, "arc 3D"}, {JK_CRV_CIRCLE2, "circle 2D"}, {JK_CRV_ARC2, "arc 2D"},
      {JK_CRV_BLEND, "blend"},       {999, "other"},
  };
  for (const Case& k : cases) EXPECT_STREQ(JkCurvMethodStr(k.kind), k.name) << k.kind;
}
