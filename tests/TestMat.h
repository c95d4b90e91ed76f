#pragma once
// Placements the tests build: a pure translation.
#include "core/JsGeom.h"

// The identity rotation moved by (x, y, z), its identity flag cleared.
inline JsMat3 TestTranslation(double x, double y, double z) {
  JsMat3 m = JgIdentMat3;
  m.ident = 0;
  m.m[0][3] = x;
  m.m[1][3] = y;
  m.m[2][3] = z;
  return m;
}
