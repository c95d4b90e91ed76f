#pragma once
// The 3D ends of an edge's curve, for the face extension tests.
#include <gtest/gtest.h>

#include <vector>

#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "query/GeomLoad.h"
#include "table/TopTable.h"

namespace tttest {

// The 3D ends of an edge's curve, as the loop walks it (start, end).
inline std::vector<double> EdgeEnds(JsApplTopTable* tt, int edge) {
  JsNurbCurv* c = nullptr;
  EXPECT_EQ(JkEdgGetCrv(tt, edge, &c), 0);
  if (!c) return {};
  JsPoint a{}, b{};
  EXPECT_EQ(JkCrvEvalEndPnt(c, 0, &a), 0);
  EXPECT_EQ(JkCrvEvalEndPnt(c, 1, &b), 0);
  JkCrvFree(&c);
  return {a.x, a.y, a.z, b.x, b.y, b.z};
}

}  // namespace tttest
