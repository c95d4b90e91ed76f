// The signed offset of a curve across a surface and the 3D curve of a uv
// curve, as healing asks for them.
#include <gtest/gtest.h>

#include "GeomHardUtil.h"
#include "geom/GeomOffset.h"
#include "geom/GeomProject.h"

using namespace hardtest;

namespace {

TEST(GeomOffCrvOnSrf, TheSignOfTheDistanceChoosesTheSide) {
  JsNurbSurf* pl = Plane(P(0, 0, 0), P(1, 0, 0), P(0, 1, 0), 10, 10);
  JsNurbCurv* ln = Line(P(1, 2, 0), P(8, 2, 0));
  struct Case {
    double d;
    double y;
  };
  // Positive: left of the line along +x seen against the normal +z.
  for (const Case& k : {Case{1.5, 3.5}, Case{-1.5, 0.5}, Case{0.0, 2.0}}) {
    SCOPED_TRACE(k.d);
    JsNurbCurv* uv = nullptr;
    ASSERT_EQ(JkOffCrvOnSrf(pl, ln, k.d, k.d, 1e-7, 3, &uv), 0);
    JsNurbCurv* c3 = nullptr;
    ASSERT_EQ(JkUv2CrvGen(uv, pl, 1e-7, 3, &c3), 0);
    for (int i = 0; i <= 4; ++i) {
      const double t = uv->kv.t0 + (uv->kv.t1 - uv->kv.t0) * i / 4;
      EXPECT_NEAR(CrvPt(c3, t).y, k.y, 1e-7);
      EXPECT_NEAR(CrvPt(c3, t).x, CrvPt(ln, t).x, 1e-7);
    }
    JkCrvFree(uv);
    JkCrvFree(c3);
  }
  // A varying offset is refused.
  JkErrDisable();
  JsNurbCurv* uv = nullptr;
  EXPECT_EQ(JkOffCrvOnSrf(pl, ln, 1.0, 2.0, 1e-7, 3, &uv), 1);
  EXPECT_EQ(uv, nullptr);
  EXPECT_EQ(JkUv2CrvGen(nullptr, pl, 1e-7, 3, &uv), 1);
  JkErrEnable();
  JkCrvFree(ln);
  JkSrfFree(pl);
}

}  // namespace
