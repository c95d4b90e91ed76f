// The pre-image of an edge on one face: a seam's two sides told apart by a
// uv point, a single use, a face that does not use the edge, bad arguments.
#include <gtest/gtest.h>

#include <cmath>

#include "TtBuild.h"
#include "TtShapes.h"
#include "query/EdgFcUvPe.h"
#include "table/TopoErr.h"

using namespace tttest;

TEST_F(TableTest, JkEdgFcGetUvPeTellsTheSeamsSidesApartByTheUvPoint) {
  const Cylinder c = MakeCylinder(t.get(), 1.0, 2.0, true);
  // The side's pre-edge 1 runs the seam along v = 2 pi, pre-edge 3 along
  // v = 0; the seam's parameter 1 is the middle of both.
  struct Case {
    const char* name;
    JsPoint2 uv;
    int pe;
  };
  const Case cases[] = {
      {"near v = 0", {0.5, 0.1}, 3},
      {"near v = 2 pi", {0.5, 6.2}, 1},
      {"equally far: the first found", {0.5, M_PI}, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    int pe = 7, loop = 7;
    ASSERT_EQ(JkEdgFcGetUvPe(t.get(), c.seam, c.side, c.shell, &k.uv, 1.0, &pe, &loop), 0);
    EXPECT_EQ(pe, k.pe);
    EXPECT_EQ(loop, c.sideLoop);
  }
}

TEST_F(TableTest, JkEdgFcGetUvPeSingleUseAndFacesWithoutTheEdge) {
  const Cylinder c = MakeCylinder(t.get());
  const JsPoint2 uv{0, 0};
  int pe = 7, loop = 7;
  // One use on the face: no uv point is needed.
  ASSERT_EQ(JkEdgFcGetUvPe(t.get(), c.topCircle, c.top, c.shell, nullptr, 0.0, &pe, &loop), 0);
  EXPECT_EQ(pe, 0);
  EXPECT_EQ(loop, c.topLoop);
  ASSERT_EQ(JkEdgFcGetUvPe(t.get(), c.topCircle, c.side, c.shell, &uv, 0.0, &pe, &loop), 0);
  EXPECT_EQ(pe, 2);
  EXPECT_EQ(loop, c.sideLoop);
  // The bottom face does not use the top circle.
  ASSERT_EQ(JkEdgFcGetUvPe(t.get(), c.topCircle, c.bottom, c.shell, &uv, 0.0, &pe, &loop), 0);
  EXPECT_EQ(pe, -1);
  EXPECT_EQ(loop, -1);
}

TEST_F(TableTest, JkEdgFcGetUvPeRefusesBadArguments) {
  const Cylinder c = MakeCylinder(t.get());
  const JsPoint2 uv{0, 0};
  int pe = 7, loop = 7;
  JkErrTestClear();
  EXPECT_EQ(JkEdgFcGetUvPe(t.get(), 99, c.side, c.shell, &uv, 0.0, &pe, &loop), 1);
  EXPECT_EQ(pe, -1);
  EXPECT_EQ(loop, -1);
  EXPECT_EQ(JkEdgFcGetUvPe(t.get(), -1, c.side, c.shell, &uv, 0.0, &pe, &loop), 1);
  EXPECT_EQ(JkEdgFcGetUvPe(nullptr, c.seam, c.side, c.shell, &uv, 0.0, &pe, &loop), 1);
  EXPECT_EQ(JkEdgFcGetUvPe(t.get(), c.seam, c.side, c.shell, &uv, 0.0, nullptr, &loop), 1);
  // A seam needs the uv point.
  EXPECT_EQ(JkEdgFcGetUvPe(t.get(), c.seam, c.side, c.shell, nullptr, 0.0, &pe, &loop), 1);
  EXPECT_EQ(TopoAlertCount(TOPO_ERR_BAD_ARG), 5);
}
