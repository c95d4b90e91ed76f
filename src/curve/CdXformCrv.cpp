// Placing NURBS curves, 2D arcs and 2D circles by a transform.
#include "curve/CdXformCrv.h"

#include <cmath>

#include "access/CdXform.h"
#include "common/DbMsg.h"
#include "curve/CdCvt.h"
#include "geom/GeomXform.h"

namespace {

int Arc2(const JsMat3* mat, double arc[5], bool keepSense, const char* op) {
  if (!mat || !arc) return DbErrLog(kDbErrNullArg, op);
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

}  // namespace

int CdXformNcurv(const JsMat3* mat, JsNurbCurv* crv) {
  if (!mat || !crv) return DbErrLog(kDbErrNullArg, "CdXformNcurv");
  double m4[16];
  if (JkMat3ToMatrix(mat, m4) != 0) return 1;
  return JkCrvXform(crv, m4);
}

int CdXformArc2(const JsMat3* mat, double arc[5]) { return Arc2(mat, arc, true, "CdXformArc2"); }

int CdXformArc21(const JsMat3* mat, double arc[5]) { return Arc2(mat, arc, false, "CdXformArc21"); }

int CdXformCir2(const JsMat3* mat, double circle[3]) {
  if (!mat || !circle) return DbErrLog(kDbErrNullArg, "CdXformCir2");
  double c[2] = {circle[0], circle[1]};
  double p[2] = {circle[0] + circle[2], circle[1]};
  CdXformPnt2(mat, c);
  CdXformPnt2(mat, p);
  circle[0] = c[0];
  circle[1] = c[1];
  circle[2] = std::hypot(p[0] - c[0], p[1] - c[1]);
  return 0;
}
