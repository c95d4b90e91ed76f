#pragma once
// Untrimmed faces of surfaces in a table, made through the library's own
// face and loop makers (the benchmark builds its faces the same way): a
// new shape and shell, the surface as a face, the loop of its parameter
// rectangle.
#include "geom/GeomRecords.h"
#include "geom/GeomTol.h"
#include "edit/SrfToFace.h"
#include "table/TopTabLife.h"
#include "table/TopTable.h"

namespace tesstest {

// The face {shell, face} of srf in tt; false when a maker fails.
inline bool SrfFace(JsApplTopTable* tt, const JsNurbSurf* srf, JsXRef2* out) {
  int shape = -1, shell = -1, face = -1, loop = -1;
  if (JkShapeMk(tt, &shape) != 0 || JkShlMk(tt, 3, 6, shape, &shell) != 0) return false;
  if (JkSrfToFace(tt, shell, srf, -1, 0, 1, &face) != 0) return false;
  *out = JsXRef2{shell, face};
  return JkDefPrfToLoop(JgTolPoint, tt, shape, out, srf, &loop) == 0;
}

}  // namespace tesstest
