#pragma once
// Our B-spline surfaces as Open CASCADE's, for the benchmarks that mesh the
// same surface with its mesher: knots folded into multiplicities, weights
// divided out of the control points.
#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <cmath>
#include <vector>

#include "geom/GeomRecords.h"

namespace occbench {

// The distinct knots of kv and their multiplicities.
inline void KnotsOf(const JsKnotVec& kv, TColStd_Array1OfReal* K, TColStd_Array1OfInteger* M) {
  std::vector<double> k;
  std::vector<int> m;
  for (int i = 0; i < kv.nknots; ++i) {
    if (!k.empty() && kv.knots[i] - k.back() <= 1e-15 * (1 + std::fabs(kv.knots[i])))
      ++m.back();
    else {
      k.push_back(kv.knots[i]);
      m.push_back(1);
    }
  }
  K->Resize(1, static_cast<int>(k.size()), false);
  M->Resize(1, static_cast<int>(m.size()), false);
  for (size_t i = 0; i < k.size(); ++i) {
    K->SetValue(static_cast<int>(i) + 1, k[i]);
    M->SetValue(static_cast<int>(i) + 1, m[i]);
  }
}

inline Handle(Geom_BSplineSurface) ToOcc(const JsNurbSurf* s) {
  TColStd_Array1OfReal KU(1, 1), KV(1, 1);
  TColStd_Array1OfInteger MU(1, 1), MV(1, 1);
  KnotsOf(s->uk, &KU, &MU);
  KnotsOf(s->vk, &KV, &MV);
  const int du = s->uk.degree, dv = s->vk.degree;
  const int nu = s->uk.nknots - du - 1, nv = s->vk.nknots - dv - 1;
  TColgp_Array2OfPnt P(1, nu, 1, nv);
  TColStd_Array2OfReal W(1, nu, 1, nv);
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      const double* q = s->cps + (static_cast<size_t>(j) * nu + i) * s->stride;
      const double w = s->rational ? q[3] : 1.0;
      P.SetValue(i + 1, j + 1, gp_Pnt(q[0] / w, q[1] / w, q[2] / w));
      W.SetValue(i + 1, j + 1, w);
    }
  if (s->rational) return new Geom_BSplineSurface(P, W, KU, KV, MU, MV, du, dv);
  return new Geom_BSplineSurface(P, KU, KV, MU, MV, du, dv);
}

}  // namespace occbench
