// Start-up of the solver library. The 2D solver is host side and the 3D one
// keeps its state in each system object, so start-up only records the call.
#include "cons/ConsInit.h"

namespace {
int gC3Init = 0;
}

int cnsC2Init() { return 0; }

int cnsC3Init() {
  gC3Init = 1;
  return 0;
}

int cnsC3IsInit() { return gC3Init; }
