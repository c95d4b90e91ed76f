// Curve end modification: the two ends of a curve moved in place, the
// inner control points following by their position along the knot range.
#include "repair/CrvEndMod.h"

#include <cmath>

#include "geom/GeomBox.h"
#include "geom/GeomEval.h"
#include "geom/GeomPoint.h"
#include "table/TopoErr.h"

namespace {

// Shortest parameter range the blend divides by; ModifyCrvEnds refuses a curve whose range is
// below it.
constexpr double kMinRange = 1e-9;
constexpr double kMinWeight = 1e-12;

int Dim(const JsNurbCurv* crv) { return crv->stride - (crv->rational ? 1 : 0); }

// Whether the record holds what the blend reads: 2 or 3 coordinates, two or
// more control points and a knot vector of the matching length.
bool Usable(const JsNurbCurv* crv) {
  const int dim = Dim(crv);
  return (dim == 2 || dim == 3) && crv->ncp >= 2 && crv->cps && crv->kv.knots && crv->kv.degree >= 1 &&
         crv->kv.nknots == crv->ncp + crv->kv.degree + 1;
}

// A weight too close to zero to divide by reads as 1, so the stored coordinates are taken as they
// are. ModifyCrvEnds divides and multiplies by the same returned value, which keeps the round trip
// consistent.
double Weight(const JsNurbCurv* crv, const double* q) {
  if (!crv->rational) return 1.0;
  const double w = q[crv->stride - 1];
  return std::fabs(w) < kMinWeight ? 1.0 : w;
}

}  // namespace

int ModifyCrvEnds(JsNurbCurv* crv, double tol, const JsPoint* start, const JsPoint* end) {
  const char* op = "ModifyCrvEnds";
  if (!crv || !start || !end) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  // The move writes through crv->cps, so a curve on borrowed arrays is refused before it would
  // alter the lender's points.
  if ((crv->flags & JK_NRB_BORROWED) != 0 || !Usable(crv)) return TopoErrLog(TOPO_ERR_GEOM, op);
  const int p = crv->kv.degree, n = crv->ncp, dim = Dim(crv);
  const double* k = crv->kv.knots;
  const double ta = k[p], tb = k[n];
  if (!(tb - ta >= kMinRange)) return TopoErrLog(TOPO_ERR_GEOM, "ModifyCrvEnds: parameter range too short");
  const double s0[3] = {start->x, start->y, start->z}, e0[3] = {end->x, end->y, end->z};
  double ds[3] = {0, 0, 0}, de[3] = {0, 0, 0};
  const double* first = crv->cps;
  const double* last = crv->cps + static_cast<size_t>(n - 1) * crv->stride;
  // Both displacements are taken before the loop below, which overwrites the very points that
  // first and last refer to. On a 2D curve the z entries stay 0 and are not read.
  for (int c = 0; c < dim; ++c) {
    ds[c] = s0[c] - first[c] / Weight(crv, first);
    de[c] = e0[c] - last[c] / Weight(crv, last);
  }
  // Degree 2 with knots 0 0 0 1 1 1 gives abscissae 0, 0.5 and 1, hence lambda 1, 0.5 and 0: the
  // first point takes the whole start displacement, the middle one half of each, the last the
  // whole end displacement. With end knots repeated like this both ends land on their targets.
  for (int i = 0; i < n; ++i) {
    double s = 0.0;
    for (int j = 1; j <= p; ++j) s += k[i + j];
    s /= p;
    const double lambda = (tb - s) / (tb - ta);
    double* q = crv->cps + static_cast<size_t>(i) * crv->stride;
    const double w = Weight(crv, q);
    for (int c = 0; c < dim; ++c) q[c] = (q[c] / w + lambda * ds[c] + (1.0 - lambda) * de[c]) * w;
  }
  return LocUpdateCrvDat(tol, crv);
}

int LocUpdateCrvDat(double tol, JsNurbCurv* crv) {
  const char* op = "LocUpdateCrvDat";
  if (!crv || !(tol >= 0.0)) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  if (!Usable(crv)) return TopoErrLog(TOPO_ERR_GEOM, op);
  const int dim = Dim(crv);
  double box[6] = {0, 0, 0, 0, 0, 0};
  // A rational curve passes its negated stride, a plain one its coordinate count.
  if (JkBndBoxMk(crv->rational ? -crv->stride : dim, crv->ncp, crv->cps, box) != 0) return 1;
  for (int c = 0; c < 6; ++c) crv->box[c] = c < 2 * dim ? box[c] : 0.0;
  crv->kv.t0 = crv->kv.knots[0];
  crv->kv.t1 = crv->kv.knots[crv->kv.nknots - 1];
  // Two control points still make a straight line after any move, so only longer curves lose the
  // shape.
  if (crv->shape == JK_SHAPE_STRAIGHT && crv->ncp > 2) crv->shape = JK_SHAPE_UNKNOWN;
  JsPoint a{}, b{};
  if (JkCrvEvalEndPnt(crv, 0, &a) != 0 || JkCrvEvalEndPnt(crv, 1, &b) != 0) return 1;
  crv->kv.closed = JkPt3Dist2Pnt(&a, &b) <= tol ? 1 : 0;
  return 0;
}
