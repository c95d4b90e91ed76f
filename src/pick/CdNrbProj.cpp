// Projection of pick records onto an object's surface.
#include "pick/CdNrbProj.h"

#include "access/CdErr.h"
#include "access/CdNrb.h"
#include "common/DbMsg.h"
#include "core/JkMemArr.h"
#include "geom/GeomProject.h"
#include "geom/GeomTol.h"

namespace {

// Replaces each picked point by its foot on the surface of one object, record by record. The
// geometry is fetched once as a copy, the loop shares one work array between projections, and both
// are released after the try block on every path past a successful fetch.
constexpr int kErrNoSurface = 109;
constexpr int kMaxSteps = 16;
constexpr double kBeforeKnots = 1000.0;

}  // namespace

int CdNrbProj(JsObjHandle* h, int count, JsPickProjRec* records) {
  if (count > 0 && !records) return DbErrLog(kDbErrNullArg, "CdNrbProj");
  JsGeomEnt g{};
  if (CdNrbGet(h, 0, 1, 2, &g) != 0) return 1;
  int st = 0;
  double* work = nullptr;
  try {
    if (g.kind != 2 || !g.srf) {
      CdErrInt(kErrNoSurface, h ? h->idx : -1);
      st = 1;
    } else {
      const JsNurbSurf* srf = g.srf;
      const double tol = JgTolPoint / 100.0;
      const double ur[2] = {srf->uk.t0, srf->uk.t1};
      const double vr[2] = {srf->vk.t0, srf->vk.t1};
      int reuse = 0;
      for (int i = 0; i < count; ++i) {
        JsPickProjRec& r = records[i];
        JsPoint2 start{};
        const bool own = r.hint == kCdPickHintPar && h && r.obj == h->idx;
        if (own) {
          start = JsPoint2{r.stored[0], r.stored[1]};
        } else {
          // With first knots at 0 the start is (-1000, -1000), outside the parameter range.
          start = JsPoint2{(srf->uk.knots ? srf->uk.knots[0] : srf->uk.t0) - kBeforeKnots,
                           (srf->vk.knots ? srf->vk.knots[0] : srf->vk.t0) - kBeforeKnots};
        }
        const JsPoint p{r.pnt[0], r.pnt[1], r.pnt[2]};
        JsPoint2 uv{};
        JsPoint foot{};
        // A negative answer ends the loop before the record is written, so it and those after it
        // keep their picked points.
        if (JkSrfPrjPntGlbl(srf, &p, &start, ur, vr, kMaxSteps, tol, tol, 0, work, reuse, &uv, &foot) < 0) {
          st = 1;
          break;
        }
        // Set once a search without stored parameters has succeeded; later calls get it with the
        // same work array.
        if (!own) reuse = 1;
        r.pnt[0] = foot.x;
        r.pnt[1] = foot.y;
        r.pnt[2] = foot.z;
        r.par[0] = uv.u;
        r.par[1] = uv.v;
      }
    }
  } catch (...) {
    st = DbErrCaught("CdNrbProj");
  }
  JkMemFreeArr3D(&work);
  CdNrbFree(h, &g);
  return st;
}
