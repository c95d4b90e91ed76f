// A curve lying on another curve: samples of the one against the nearest
// points of the other.
#include "geom/GeomCrvOnCrv.h"

#include <algorithm>

#include "geom/GeomKern.h"
#include "geom/GeomProjectKern.h"

using namespace geomk;

int CrvIsOnCrv3d(double tol, const JsNurbCurv* c, const JsNurbCurv* e, int n, int* how, double* t0, double* t1) {
  return Op("CrvIsOnCrv3d", Out(t0), Out(t1)).run(0, [&](const Op& op) -> int {
    if (!op.out(how, t0, t1)) return 0;
    *how = 0;
    CrvEnt C, E;
    if (!op.curve(c, C) || !op.curve(e, E) || !op.tol(tol)) return 0;
    // This has to come before the loop, which divides by n - 1; with n = 20 the last sample, k =
    // 19, falls exactly on the end of c.
    if (n < 2) n = 20;
    if (n > 100000) return op.fail(kGeomRange, "sample count"), 0;
    double first = E.c.t0, last = E.c.t0, t = E.c.t0;
    for (int k = 0; k < n; ++k) {
      const JsPoint p = C.point(C.c.t0 + (C.c.t1 - C.c.t0) * k / (n - 1));
      JsPoint foot{};
      double d = 0;
      // The first sample that misses ends the test, with *how still 0.
      if (!geomprj::nearestOnCrv(E, p, E.c.t0, E.c.t1, t, foot, d) || d > tol) return 0;
      if (k == 0) first = t;
      // Overwritten on each pass, so it ends as the foot of c's end; feet running from 0.8 to 0.2
      // give *how -1.
      last = t;
    }
    *t0 = first;
    *t1 = last;
    *how = last >= first ? 1 : -1;
    return 1;
  });
}
