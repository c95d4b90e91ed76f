// The whole-interval comparison of two curves, over JkCrvSame.
#include "geom/GeomCrvSame3.h"

#include "geom/GeomRecog.h"

int JkCrvSame3(const JsNurbCurv* a, const JsNurbCurv* b, int mode, double tol, int* same) {
  return JkCrvSame(a, nullptr, b, nullptr, mode, tol, 0, same, nullptr);
}
