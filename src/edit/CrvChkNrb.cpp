// The curve validity test: the geometry layer's record check, then the
// claimed shape of the control points against the points themselves.
#include "edit/CrvChkNrb.h"

#include <cmath>
#include <vector>

#include "geom/GeomKnots.h"
#include "geom/GeomTol.h"
#include "table/TopoErr.h"

namespace {

struct P3 {
  double x = 0.0, y = 0.0, z = 0.0;
};

P3 Sub(const P3& a, const P3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(const P3& a, const P3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
P3 Cross(const P3& a, const P3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Len(const P3& a) { return std::sqrt(Dot(a, a)); }

// The control points in model coordinates (weights divided out; 2D points
// get z 0).
std::vector<P3> Points(const JsNurbCurv* crv) {
  const int rat = crv->rational ? 1 : 0, dim = crv->stride - rat;
  std::vector<P3> out(crv->ncp);
  for (int i = 0; i < crv->ncp; ++i) {
    const double* c = crv->cps + static_cast<size_t>(i) * crv->stride;
    const double w = rat ? c[crv->stride - 1] : 1.0;
    out[i].x = c[0] / w;
    out[i].y = dim > 1 ? c[1] / w : 0.0;
    out[i].z = dim > 2 ? c[2] / w : 0.0;
  }
  return out;
}

// The point that lies farthest from the set {p : dist(p) small}, by dist.
template <class D>
int Farthest(const std::vector<P3>& pts, D dist, double* d) {
  int best = 0;
  *d = 0.0;
  for (int i = 0; i < static_cast<int>(pts.size()); ++i) {
    const double di = dist(pts[i]);
    if (di > *d) {
      *d = di;
      best = i;
    }
  }
  return best;
}

// The shape the control points span within tol.
int SpanCode(const std::vector<P3>& pts, double tol) {
  if (pts.empty()) return JK_CRVCHK_POINT;
  const P3 o = pts[0];
  double d = 0.0;
  const int far = Farthest(
      pts, [&](const P3& p) { return Len(Sub(p, o)); }, &d);
  if (d <= tol) return JK_CRVCHK_POINT;
  const P3 dir = Sub(pts[far], o);
  const double dl = Len(dir);
  auto offLine = [&](const P3& p) { return Len(Cross(Sub(p, o), dir)) / dl; };
  const int off = Farthest(pts, offLine, &d);
  if (d <= tol) return JK_CRVCHK_LINE;
  const P3 n = Cross(dir, Sub(pts[off], o));
  const double nl = Len(n);
  Farthest(
      pts, [&](const P3& p) { return std::fabs(Dot(Sub(p, o), n)) / nl; }, &d);
  return d <= tol ? JK_CRVCHK_PLANE : JK_CRVCHK_3D;
}

}  // namespace

int JkCrvChkNrb(const JsNurbCurv* crv, const double* tol, int /*flags*/, int* code, int* v1, int* v2) {
  const char* op = "JkCrvChkNrb";
  if (!crv || !code || !v1 || !v2) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  *code = JK_CRVCHK_OK;
  *v1 = *v2 = 0;
  int c = 0, stored = 0;
  if (CrvChkValid(crv, tol, nullptr, &c, &stored) != 0) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  if (c != 0 && c != JK_CRVCHK_CLOSED_FLAG) {
    // Missing or unusable control points are a storage fault of the record.
    *code = c >= JK_CRVCHK_NO_KNOTS && c <= JK_CRVCHK_STORAGE ? c : JK_CRVCHK_STORAGE;
    return 0;
  }
  const int claim = crv->shape == JK_SHAPE_DEGEN      ? JK_CRVCHK_POINT
                    : crv->shape == JK_SHAPE_STRAIGHT ? JK_CRVCHK_LINE
                                                      : 0;
  if (claim != 0) {
    const double t = tol && *tol > 0.0 ? *tol : JgTolPoint;
    const int now = SpanCode(Points(crv), t);
    if (now != claim) {
      *code = JK_CRVCHK_PLANE_CODE;
      *v1 = claim;
      *v2 = now;
      return 0;
    }
  }
  if (c == JK_CRVCHK_CLOSED_FLAG) {
    *code = c;
    *v1 = stored;
  }
  return 0;
}
