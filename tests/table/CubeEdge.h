#pragma once
// The edge of the unit cube (MakeCube) between (0, 0, 0) and (1, 0, 0),
// shared by its bottom and front faces, for the edge split tests.
#include "TtBuild.h"

namespace tttest {

// Its index (-1 when the table has none); *forward tells whether it runs
// from the origin.
inline int BottomFrontEdge(JsApplTopTable* tt, bool* forward = nullptr) {
  auto at = [](const JsPoint& p, double x) { return p.x == x && p.y == 0 && p.z == 0; };
  for (int i = 0; i < JkTtCount(tt->tbl_edge); ++i) {
    const JsEdge* e = At<JsEdge>(tt->tbl_edge, i);
    const JsPoint a = At<JsVertex>(tt->tbl_vrtx, e->vertices[0])->pnt;
    const JsPoint b = At<JsVertex>(tt->tbl_vrtx, e->vertices[1])->pnt;
    if ((at(a, 0) && at(b, 1)) || (at(a, 1) && at(b, 0))) {
      if (forward) *forward = at(a, 0);
      return i;
    }
  }
  return -1;
}

}  // namespace tttest
