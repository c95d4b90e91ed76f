// The curve identity test of the intersection tables.
#include "geom/GeomIsectTab.h"

#include "geom/GeomFail.h"
#include "geom/GeomRecog.h"

using namespace geomk;

int JkCrvSame3(const JsNurbCurv* a, const JsNurbCurv* b, int mode, double tol, int* same) {
  if (!same) return fail(kGeomNull, "JkCrvSame3");
  *same = 0;
  double dev = 0.0;
  return JkCrvSame(a, nullptr, b, nullptr, mode, tol, 0, same, &dev);
}
