// A surface's middle lengths: along its middle iso curves, or along its
// control polygon's middle row and column.
#include "split/SrfCenUVLen.h"

#include <cmath>

#include "core/JkGlobals.h"
#include "geom/GeomCopy.h"
#include "geom/GeomLength.h"
#include "geom/GeomMake.h"

namespace {

double Mid(const JsKnotVec& k) { return 0.5 * (k.knots[k.degree] + k.knots[k.nknots - k.degree - 1]); }

// The arc length of the iso curve at value (dir 1: constant u running in v);
// false when it cannot be had.
bool IsoLen(const JsNurbSurf* s, double value, int dir, double* len) {
  JsNurbCurv* iso = nullptr;
  if (ExtractIsoCurve(s, value, dir, &iso) != 0 || !iso) return false;
  *len = JkCrvArcLenTot(iso);
  JkCrvFree(&iso);
  return std::isfinite(*len) && *len >= 0.0;
}

// The point k of the net, weight divided out, missing coordinates 0.
void NetPnt(const JsNurbSurf* s, int k, double p[3]) {
  const int dim = s->stride - (s->rational ? 1 : 0);
  const double* q = s->cps + static_cast<size_t>(k) * s->stride;
  const double w = s->rational ? q[dim] : 1.0;
  for (int c = 0; c < 3; ++c) p[c] = c < dim ? q[c] / w : 0.0;
}

double PolyLen(const JsNurbSurf* s, int first, int count, int step) {
  double len = 0.0, a[3], b[3];
  NetPnt(s, first, a);
  for (int i = 1; i < count; ++i) {
    NetPnt(s, first + i * step, b);
    len += std::sqrt((b[0] - a[0]) * (b[0] - a[0]) + (b[1] - a[1]) * (b[1] - a[1]) + (b[2] - a[2]) * (b[2] - a[2]));
    for (int c = 0; c < 3; ++c) a[c] = b[c];
  }
  return len;
}

}  // namespace

void SrfGetCenUVLen(const JsNurbSurf* srf, double* ulen, double* vlen) {
  double u = 0.0, v = 0.0;
  const bool usable = srf && srf->cps && srf->uk.knots && srf->vk.knots && srf->stride > 0 &&
                      srf->uk.nknots > 2 * srf->uk.degree + 1 && srf->vk.nknots > 2 * srf->vk.degree + 1;
  if (usable) {
    if (!(JgFtrVersion >= 1001 && IsoLen(srf, Mid(srf->uk), 1, &v) && IsoLen(srf, Mid(srf->vk), 0, &u))) {
      const int nu = srf->uk.nknots - srf->uk.degree - 1, nv = srf->vk.nknots - srf->vk.degree - 1;
      if (nu > 0 && nv > 0 && nu * nv <= srf->ncp) {
        u = PolyLen(srf, nu * (nv / 2), nu, 1);
        v = PolyLen(srf, nu / 2, nv, nu);
      } else {
        u = v = 0.0;
      }
    }
  }
  if (ulen) *ulen = u;
  if (vlen) *vlen = v;
}
