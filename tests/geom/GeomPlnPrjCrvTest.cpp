// A curve projected along a placement's normal onto its plane.
#include <gtest/gtest.h>

#include <vector>

#include "core/JsGeom.h"
#include "geom/GeomCopy.h"
#include "geom/GeomCpts.h"
#include "geom/GeomPlnPrj.h"
#include "geom/GeomXform.h"

namespace {

std::vector<double> Cps(const JsNurbCurv* c) { return std::vector<double>(c->cps, c->cps + c->ncp * c->stride); }

TEST(PrjCvToPlnMat, ControlPointsGoAlongTheNormalOntoThePlane) {
  const double pts[] = {0, 0, 5, 1, 2, 7};
  const JsCptsParm parm{1e-9};
  JsNurbCurv* c = nullptr;
  ASSERT_EQ(JkCptsMkCrv(2, 3, 1, pts, &parm, &c), 0);
  // The plane z = 1: the identity turned, moved up by 1.
  JsMat3 m = JgIdentMat3;
  m.ident = 0;
  m.m[2][3] = 1.0;
  double m4[16];
  ASSERT_EQ(JkMat3ToMatrix(&m, m4), 0);
  JsNurbCurv* out = nullptr;
  ASSERT_EQ(PrjCvToPlnMat(c, m4, 1e-9, &out), 0);
  EXPECT_EQ(Cps(out), (std::vector<double>{0, 0, 1, 1, 2, 1}));
  EXPECT_EQ(Cps(c), (std::vector<double>(pts, pts + 6)));  // the input stays
  JkCrvFree(&out);
  // The plane x = 3 (normal along x).
  const double side[16] = {0, 0, 1, 3, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1};
  ASSERT_EQ(PrjCvToPlnMat(c, side, 1e-9, &out), 0);
  EXPECT_EQ(Cps(out), (std::vector<double>{3, 0, 5, 3, 2, 7}));
  JkCrvFree(&out);
  const double flat[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  out = c;
  EXPECT_EQ(PrjCvToPlnMat(c, flat, 1e-9, &out), 1);  // no normal
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(PrjCvToPlnMat(nullptr, m4, 1e-9, &out), 1);
  JkCrvFree(&c);
}

}  // namespace
