// Evaluation of an object's curve at a parameter or at a key point.
#include "curve/CdCvEval.h"

#include "access/CdNrb.h"
#include "access/CdObjClass.h"
#include "common/DbMsg.h"
#include "geom/GeomEval.h"
#include "geom/GeomProject.h"

// Fetches the object's curve geometry, moves *t to the projection of a key point when one is asked
// for, and evaluates the curve there, so a caller reads back in *t the parameter that was used.
int CdCvEval(JsObjHandle* h, int order, int keyPoint, double* t, JsEvalCurv* out) {
  if (!h || !t || !out) return DbErrLog(kDbErrNullArg, "CdCvEval");
  *out = JsEvalCurv{};
  try {
    JsGeomEnt g{};
    if (CdNrbGet(h, 1, 0, 0, &g) != 0) return 1;
    int st = 0;
    if ((g.kind != 1 && g.kind != 10) || !g.crv) {
      st = 1;
    } else {
      if (keyPoint >= 0) {
        double p[3] = {};
        JsObjHandle k = *h;
        if (CdObjPntCrit(&k, keyPoint, p) != 0) {
          st = 1;
        } else {
          const JsPoint kp{p[0], p[1], p[2]};
          JsPoint foot{};
          double d = 0.0;
          st = JkDistPntCrv(&kp, &g, 0, t, &foot, &d);
        }
      }
      if (st == 0) st = JkCrvEvalGeom(g.crv, *t, order, 0, out);
    }
    // Reached with st set or clear, so the geometry fetched above is released on failure too.
    CdNrbFree(h, &g);
    return st;
  } catch (...) {
    return DbErrCaught("CdCvEval");
  }
}
