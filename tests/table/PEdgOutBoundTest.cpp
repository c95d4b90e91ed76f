// The parameter-domain test of a pre-edge curve through its refined
// geometry: a uv curve a little outside its face's domain whose edge curve
// lies inside is judged where the edge puts it.
#include <gtest/gtest.h>

#include <cmath>

#include "TtBuild.h"
#include "edit/ChkQuery.h"
#include "table/TtRecFlags.h"

using namespace tttest;

TEST_F(TableTest, OutOfBoundTestFollowsTheRefinedGeometry) {
  struct Case {
    const char* name;
    int peExact;
    double tol;
    int givenCurve, out;
  };
  // The right side's uv curve runs at u = 1 + 1e-5, its edge at x = 1 (the
  // domain's end): within 100 tol the edge pulls the points in.
  const Case cases[] = {
      {"refined against the edge curve", 0, 1e-6, 0, 0},
      {"the same curve given by the caller", 0, 1e-6, 1, 0},
      {"an exact pre-edge is not refined", 1, 1e-6, 0, 1},
      {"the edge too far for the tolerance", 0, 1e-8, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Table tab;
    Builder b(tab.get());
    int face = -1, loop = -1;
    b.SquareFace(1.0, &face, &loop);
    JsPreEdge* pe = At<JsPreEdge>(At<JsLoop>(tab->tbl_loop, loop)->list_uvcv, 1);
    JsNurbCurv* off = MakeLine2({1 + 1e-5, 0}, {1 + 1e-5, 1});
    pe->uvcv = AppendGeom(tab.get(), JK_TTGEOM_CURVE, JkCrvCpy(off), 1);
    pe->exact = c.peExact;
    JkEdgSetExact2(At<JsEdge>(tab->tbl_edge, pe->edg_indx), 1);
    EXPECT_EQ(JkPEdgIsOutBound(tab.get(), 1, loop, c.tol, nullptr, c.givenCurve ? off : nullptr, nullptr), c.out);
    // Without a pre-edge the curve's own points decide.
    EXPECT_EQ(JkPEdgIsOutBound(tab.get(), 7, loop, c.tol, nullptr, off, nullptr), 1);
    JkCrvFree(&off);
  }
}

TEST_F(TableTest, OutOfBoundTestOfGivenCurves) {
  JsNurbSurf* plane = MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 1, 0, 1);
  // An arc about (0.5, 0.5) of radius 0.501 from 10 to 350 degrees: its box
  // leaves the domain by 1e-3 at 90, 180 and 270 degrees, between samples.
  const double deg = M_PI / 180.0;
  const double arc[5] = {0.501, 10 * deg, 350 * deg, 0.5, 0.5};
  JsNurbCurv* between = JkNrbMkCrv(23, 2, arc, 0.0);
  ASSERT_NE(between, nullptr);
  double box[4];
  JkBndBoxInit(2, box);
  ASSERT_EQ(JkCrvMrgExtremumBox(between, box), 0);
  EXPECT_NEAR(box[3], 1.001, 1e-9);
  struct Case {
    const char* name;
    JsNurbCurv* crv;
    int out;
  };
  JsNurbCurv* poke = MakeLine2({0, 0.5}, {1 + 1e-10, 0.5});
  JsNurbCurv* over = MakeLine2({0, 0.5}, {1 + 1e-6, 0.5});
  const Case cases[] = {
      {"the box out by 1e-10", poke, 0},
      {"out by 1e-6 at the last sample", over, 1},
      {"the box out, the ten samples in", between, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(JkPEdgIsOutBound(t.get(), -1, -1, 1e-6, nullptr, c.crv, plane), c.out);
  }
  JkCrvFree(&poke);
  JkCrvFree(&over);
  JkCrvFree(&between);
  JkSrfFree(&plane);
}
