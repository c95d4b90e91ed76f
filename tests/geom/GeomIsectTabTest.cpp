// The curve identity test of the intersection tables: the same line either way,
// a shorter or moved line, and refused input.
#include <gtest/gtest.h>

#include "GeomHardUtil.h"
#include "geom/GeomCopy.h"
#include "geom/GeomIsectTab.h"
#include "geom/GeomMake.h"

using namespace hardtest;

namespace {

TEST(GeomIsectTab, SameCurvesOverTheirWholeIntervals) {
  JsNurbCurv* a = Line(P(0, 0), P(3, 1), 2);
  JsNurbCurv* back = JkCrvCpy(a);
  ASSERT_EQ(JkCrvRvrsDir(back), 0);
  JsNurbCurv* shorter = Line(P(0, 0), P(1.5, 0.5), 2);
  JsNurbCurv* moved = Line(P(0, 1e-3), P(3, 1 + 1e-3), 2);
  struct Case {
    const char* name;
    JsNurbCurv* b;
    double tol;
    int same;
  };
  const Case cases[] = {
      {"itself", a, 1e-9, 1},
      {"reversed", back, 1e-9, 1},
      {"half of it", shorter, 1e-9, 0},
      {"moved by 1e-3", moved, 1e-6, 0},
      {"moved by 1e-3, tolerance 1e-2", moved, 1e-2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int same = -1;
    ASSERT_EQ(JkCrvSame3(a, c.b, 3, c.tol, &same), 0);
    EXPECT_EQ(same, c.same);
  }
  int same = -1;
  EXPECT_EQ(JkCrvSame3(nullptr, a, 3, 1e-9, &same), 1);
  EXPECT_EQ(same, 0);
  EXPECT_EQ(JkCrvSame3(a, a, 3, 1e-9, nullptr), 1);
  EXPECT_EQ(JkCrvSame3(a, a, 3, -1.0, &same), 1);
  JkCrvFree(&a);
  JkCrvFree(&back);
  JkCrvFree(&shorter);
  JkCrvFree(&moved);
}

}  // namespace
