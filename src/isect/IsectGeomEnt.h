#pragma once
// Internal: the geometry layer's entity over a point, as the intersection
// code hands it to projections and distances (no ids); entities over
// curves are the geometry layer's JkGeomEntMk.
#include "geom/GeomHealPts.h"
#include "geom/GeomRecords.h"

inline JsGeomEnt IsectPointEnt(JsPoint* p) {
  JsGeomEnt e = JkGeomEntMk(JK_ENT_POINT, nullptr);
  e.pnt = p;
  return e;
}
