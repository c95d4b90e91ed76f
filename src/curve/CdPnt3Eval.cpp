// The arc-length fraction of a position along a curve object.
#include "curve/CdPnt3Eval.h"

#include <algorithm>

#include "access/CdNrb.h"
#include "common/DbMsg.h"
#include "geom/GeomLength.h"
#include "geom/GeomProject.h"

int CdPnt2Frac(double x, double y, double z, int curve, double* fraction, double* distance) {
  if (!fraction) return DbErrLog(kDbErrNullArg, "CdPnt2Frac");
  *fraction = 0.0;
  if (distance) *distance = 0.0;
  try {
    JsObjHandle h{curve, nullptr, 0};
    JsGeomEnt g{};
    if (CdNrbGet(&h, 1, 0, 0, &g) != 0) return 1;
    int st = 0;
    // An entity that is no curve only sets the status here, so control still reaches CdNrbFree
    // with the geometry already obtained.
    if ((g.kind != 1 && g.kind != 10) || !g.crv) {
      st = 1;
    } else {
      const JsNurbCurv* c = g.crv;
      const JsPoint p{x, y, z};
      double t = 0.0, d = 0.0;
      JsPoint foot{};
      st = JkDistPntCrv(&p, &g, 0, &t, &foot, &d);
      if (st == 0) {
        // Stored before the lengths are measured: if JkCrvArcLen fails, the distance stays set
        // while the fraction remains 0.
        if (distance) *distance = d;
        // Keeps the measured stretch from t0 to t inside the curve's own parameter range.
        t = std::clamp(t, c->kv.t0, c->kv.t1);
        const double total = JkCrvArcLenTot(c);
        double len = 0.0;
        if (total > 1e-12) {
          st = JkCrvArcLen(c, c->kv.t0, t, &len);
          // A foot 2.5 along a curve of length 10 gives 0.25.
          if (st == 0) *fraction = static_cast<float>(len / total);
        }
      }
    }
    CdNrbFree(&h, &g);
    return st;
  } catch (...) {
    return DbErrCaught("CdPnt2Frac");
  }
}
