// Placing NURBS curves, 2D arcs and circles and the 3D arc and circle forms
// by a transform.
#include "curve/CdXformCrv.h"

#include <algorithm>
#include <cmath>

#include "access/CdXform.h"
#include "common/DbMsg.h"
#include "curve/CdCvt.h"
#include "disp/DispMatrix.h"
#include "geom/GeomXform.h"

namespace {

// The kinds of a geometry entity that carry a curve or a surface.
constexpr int kGeomEntCurve = 1;
constexpr int kGeomEntSurface = 2;

int Arc2(const JsMat3* mat, double arc[5], bool keepSense, const char* op) {
  if (!mat || !arc) return DbErrLog(kDbErrNullArg, op);
  // The rebuild would round the fields: a transform flagged identity keeps
  // them bit for bit.
  if (mat->ident) return 0;
  double c[2], s[2], e[2];
  if (CdCvtArc2(arc, c, s, e) != 0) return 1;
  CdXformPnt2(mat, c);
  CdXformPnt2(mat, s);
  CdXformPnt2(mat, e);
  const bool mirrors = !mat->ident && mat->m[0][0] * mat->m[1][1] - mat->m[1][0] * mat->m[0][1] < 0.0;
  // The rebuild answers kCdArcEndRaised when it raised the end angle by a
  // turn: that is no failure (its arguments are all given here).
  if (keepSense && mirrors) {
    Cd3PtsTo2DArc(c, e, s, arc);
  } else {
    Cd3PtsTo2DArc(c, s, e, arc);
  }
  return 0;
}

// The placement m (4 by 4, rows) := transform x placement, its axes
// brought back to unit length with the radius scaled by the longest.
int Place3(const JsMat3* mat, double* m4, double* radius, const char* op) {
  if (!mat || !m4 || !radius) return DbErrLog(kDbErrNullArg, op);
  if (mat->ident) return 0;
  JsMat3 place{};
  int st = JkMatrixToMat3(m4, &place);
  if (st != 0) return st;
  JsMat3 prod{};
  if ((st = diMultMat(mat, &place, &prod)) != 0) return st;
  if (!prod.ident) {
    double len[3];
    bool unit = true;
    for (int c = 0; c < 3; ++c) {
      const double sq = prod.m[0][c] * prod.m[0][c] + prod.m[1][c] * prod.m[1][c] + prod.m[2][c] * prod.m[2][c];
      len[c] = std::sqrt(sq);
      if (std::fabs(sq - 1.0) > 1e-7) unit = false;
    }
    if (!unit) {
      const double s = std::max({len[0], len[1], len[2]});
      if (!(s > 0.0)) return DbErrLog(kDbErrBadArg, op);
      if ((st = diScaleMat(&prod, 1.0 / s)) != 0) return st;
      *radius *= s;
    }
  }
  return JkMat3ToMatrix(&prod, m4);
}

}  // namespace

int CdXformNcurv(const JsMat3* mat, JsNurbCurv* crv) {
  if (!mat || !crv) return DbErrLog(kDbErrNullArg, "CdXformNcurv");
  if (mat->ident) return 0;
  double m4[16];
  if (JkMat3ToMatrix(mat, m4) != 0) return 1;
  return JkCrvXform(crv, m4);
}

int CdXformNrb(const JsMat3* mat, JsGeomEnt* ent) {
  if (!mat || !ent) return DbErrLog(kDbErrNullArg, "CdXformNrb");
  if (mat->ident || (ent->kind != kGeomEntCurve && ent->kind != kGeomEntSurface)) return 0;
  double m4[16];
  if (JkMat3ToMatrix(mat, m4) != 0) return 1;
  if (ent->kind == kGeomEntCurve) {
    if (!ent->crv) return DbErrLog(kDbErrNullArg, "CdXformNrb: the entity has no curve");
    return JkCrvXform(ent->crv, m4);
  }
  if (!ent->srf) return DbErrLog(kDbErrNullArg, "CdXformNrb: the entity has no surface");
  return JkSrfXform(ent->srf, m4);
}

int CdXformArc2(const JsMat3* mat, double arc[5]) { return Arc2(mat, arc, true, "CdXformArc2"); }

int CdXformArc21(const JsMat3* mat, double arc[5]) { return Arc2(mat, arc, false, "CdXformArc21"); }

int CdXformCir2(const JsMat3* mat, double circle[3]) {
  if (!mat || !circle) return DbErrLog(kDbErrNullArg, "CdXformCir2");
  if (mat->ident) return 0;
  double c[2] = {circle[0], circle[1]};
  double p[2] = {circle[0] + circle[2], circle[1]};
  CdXformPnt2(mat, c);
  CdXformPnt2(mat, p);
  circle[0] = c[0];
  circle[1] = c[1];
  circle[2] = std::hypot(p[0] - c[0], p[1] - c[1]);
  return 0;
}

int CdXformArc3(const JsMat3* mat, JsCdArc3Form* arc) {
  if (!arc) return DbErrLog(kDbErrNullArg, "CdXformArc3");
  return Place3(mat, &arc->m[0][0], &arc->radius, "CdXformArc3");
}

int CdXformCir3(const JsMat3* mat, double circle[kCdCir3FormLen]) {
  if (!circle) return DbErrLog(kDbErrNullArg, "CdXformCir3");
  return Place3(mat, circle, circle + 16, "CdXformCir3");
}
