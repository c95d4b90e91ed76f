#pragma once
// The surface the geometry-access tests hand out: a class handler of method
// 21 answering a copy of the surface gSrfGiven, and the plane they use.
#include <gtest/gtest.h>

#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "om/OmTypes.h"

namespace nrb_test {

inline JsNurbSurf* gSrfGiven = nullptr;

// Method 21: a copy of gSrfGiven (kind 2).
inline int GiveSurface21(JsObjHandle*, JsObjMsg* m) {
  auto* g = reinterpret_cast<JsGeomEnt*>(m->arg2);
  g->kind = 2;
  g->srf = JkSrfCpy(gSrfGiven);
  return g->srf ? 0 : 1;
}

// gSrfGiven := a 4 by 2 plane at z = 3 from (1, 2) along x and y.
inline void GivePlane() {
  JsPlaneDef d{4.0, 2.0, JgIdentMat3};
  d.frame.ident = 0;
  d.frame.m[0][3] = 1.0;
  d.frame.m[1][3] = 2.0;
  d.frame.m[2][3] = 3.0;
  JkSrfFree(&gSrfGiven);
  ASSERT_EQ(JkNrbMkSrf(0, &d, &gSrfGiven), 0);
}

}  // namespace nrb_test
