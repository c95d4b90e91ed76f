#pragma once
// Internal: the parameter domain of a curve or surface direction as the
// extension support reads it, the knots at the ends of the valid range.
#include "geom/GeomRecords.h"

inline void XsfKnotDomain(const JsKnotVec& kv, double* lo, double* hi) {
  if (kv.knots && kv.nknots > 2 * kv.degree + 1) {
    *lo = kv.knots[kv.degree];
    *hi = kv.knots[kv.nknots - kv.degree - 1];
  } else {
    *lo = kv.t0;
    *hi = kv.t1;
  }
}
