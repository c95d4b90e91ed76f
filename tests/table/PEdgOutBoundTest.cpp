// The parameter-domain test of a pre-edge curve through its refined
// geometry: a uv curve a little outside its face's domain whose edge curve
// lies inside is judged where the edge puts it.
#include <gtest/gtest.h>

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
