// The exchange of two general intersection records and of two entities.
#include "isect/IsectSwap.h"

#include <utility>

void JkGenIsectSwap(JsGenIsect* a, JsGenIsect* b) {
  if (a && b) std::swap(*a, *b);
}

void JkSwap24(JsGeomEnt* a, JsGeomEnt* b) {
  if (a && b) std::swap(*a, *b);
}
