#pragma once
// A (u, v) Bezier curve over [0, 1] for the pre-image tests, as a record's
// by-value curve.
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomRecords.h"

namespace isecttest {

// The Bezier curve of degree pts.size() - 1 through its control points.
inline JsNurbCurv UvBezier(const std::vector<JsPoint2>& pts) {
  const int n = static_cast<int>(pts.size());
  std::vector<double> k(static_cast<size_t>(2 * n), 0.0), cp;
  for (int i = n; i < 2 * n; ++i) k[static_cast<size_t>(i)] = 1.0;
  for (const JsPoint2& p : pts) {
    cp.push_back(p.u);
    cp.push_back(p.v);
  }
  JsNurbCurv tmp{};
  tmp.kind = 13;
  tmp.flags = JK_NRB_BORROWED;
  tmp.kv.degree = n - 1;
  tmp.kv.nknots = 2 * n;
  tmp.kv.knots = k.data();
  tmp.kv.t1 = 1;
  tmp.stride = 2;
  tmp.ncp = n;
  tmp.cps = cp.data();
  tmp.app.kind = -1;
  JsNurbCurv* c = JkCrvCpy(&tmp);
  JsNurbCurv r = *c;
  JkMemFree(&c);
  return r;
}

}  // namespace isecttest
