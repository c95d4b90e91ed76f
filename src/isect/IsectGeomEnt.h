#pragma once
// Internal: the geometry layer's entities over a curve (kind 1), a (u, v)
// curve on its surface (kind 3) and a point, as the intersection code hands
// them to projections and distances (no ids).
#include "geom/GeomRecords.h"

inline JsGeomEnt IsectEnt(int kind, JsNurbCurv* crv, JsNurbSurf* srf = nullptr) {
  JsGeomEnt e{};
  e.kind = kind;
  e.crv = crv;
  e.srf = srf;
  e.id = e.id2 = -1;
  return e;
}
inline JsGeomEnt IsectPointEnt(JsPoint* p) {
  JsGeomEnt e = IsectEnt(JK_ENT_POINT, nullptr);
  e.pnt = p;
  return e;
}
