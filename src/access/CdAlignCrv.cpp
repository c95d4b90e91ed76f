// Frames aligned with a curve: the tangent on the third axis.
#include "access/CdAlignCrv.h"

#include <cmath>

#include "common/DbMsg.h"
#include "geom/GeomEval.h"
#include "geom/GeomXform.h"

namespace {

constexpr double kTiny = 1e-12;

double Len(const double v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// v := v / |v|; false (v untouched) when it is too short to have a direction.
bool Unit(double v[3]) {
  const double n = Len(v);
  if (!(n >= kTiny)) return false;
  for (int k = 0; k < 3; ++k) v[k] /= n;
  return true;
}

void Cross(const double a[3], const double b[3], double out[3]) {
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

// v minus its part along the unit z, normalised; false when nothing is left.
bool Across(const double v[3], const double z[3], double out[3]) {
  const double d = v[0] * z[0] + v[1] * z[1] + v[2] * z[2];
  for (int k = 0; k < 3; ++k) out[k] = v[k] - d * z[k];
  return Unit(out);
}

void Column(const JsMat3& m, int c, double out[3]) {
  for (int r = 0; r < 3; ++r) out[r] = m.m[r][c];
}

// The rotation of the frame of axes x and z (y = z × x) through the frame
// transform from the identity.
int Write(const double x[3], const double z[3], JsMat3* mat) {
  double y[3];
  Cross(z, x, y);
  JsMat3 f{};
  for (int r = 0; r < 3; ++r) {
    f.m[r][0] = x[r];
    f.m[r][1] = y[r];
    f.m[r][2] = z[r];
  }
  double m4[16];
  JsMat3 out{};
  if (JkFrameGetXform(&JgIdentMat3, &f, m4) != 0 || JkMatrixToMat3(m4, &out) != 0) return 1;
  *mat = out;
  return 0;
}

}  // namespace

int CdAlignCrv(int, const JsMat3* ref, const JsNurbCurv* curve, double t, JsMat3* mat) {
  if (!curve || !mat) return DbErrLog(kDbErrNullArg, "CdAlignCrv");
  try {
    JsEvalCurv ev{};
    if (JkCrvEvalGeom(curve, t, 1, 0, &ev) != 0) return 1;
    double z[3] = {-ev.deriv[0].x, -ev.deriv[0].y, -ev.deriv[0].z};
    if (!Unit(z)) {
      if (!ref) return 1;
      double rz[3];
      Column(*ref, 2, rz);
      for (int k = 0; k < 3; ++k) z[k] = -rz[k];
      if (!Unit(z)) return 1;
    }
    double x[3];
    if (ref) {
      double o[3], ry[3];
      Column(*ref, 3, o);
      Cross(o, z, x);
      // The reference's y column stands in when its origin gives no
      // direction; it is made perpendicular to z so the frame stays a
      // rotation.
      Column(*ref, 1, ry);
      if (!Unit(x) && !Across(ry, z, x) && JkV3PerpUnit(z, x) != 0) return 1;
    } else if (JkV3PerpUnit(z, x) != 0) {
      return 1;
    }
    return Write(x, z, mat);
  } catch (...) {
    return DbErrCaught("CdAlignCrv");
  }
}

int CdAlignCrv2(int usePoint, const double* point, const JsNurbCurv* curve, double t, JsMat3* mat) {
  if (!curve || !mat || (usePoint && !point)) return DbErrLog(kDbErrNullArg, "CdAlignCrv2");
  try {
    JsEvalCurv ev{};
    if (CrvEvalGeomNon0(curve, t, &ev) != 0) return 1;
    double z[3] = {ev.deriv[0].x, ev.deriv[0].y, ev.deriv[0].z};
    if (!Unit(z)) return 1;
    const double p[3] = {ev.pnt.x, ev.pnt.y, ev.pnt.z};
    double x[3];
    bool have = false;
    if (usePoint) {
      const double d[3] = {point[0] - p[0], point[1] - p[1], point[2] - p[2]};
      have = Across(d, z, x);
    }
    if (!have && JkV3PerpUnit(z, x) != 0) return 1;
    return Write(x, z, mat);
  } catch (...) {
    return DbErrCaught("CdAlignCrv2");
  }
}
