// The render frame's module state: the point buffer, the frame fitted to it
// and the centroid sums of the faces handed over.
#include "display/CdRndrFrame.h"

#include <cmath>
#include <vector>

#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "geom/GeomXform.h"

namespace {

constexpr double kFitTol = 0.01;      // the spread a fit needs
constexpr int kHandedVersion = 2100;  // from this feature version frames stay as fitted
constexpr double kNoWeight = 1e-12;   // a total below this keeps the raw sums

struct FrameState {
  std::vector<JsPoint> points;  // the point buffer
  JsPoint origin{0, 0, 0};      // the render frame
  JsPoint axis[3]{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  double sum[3]{0, 0, 0};       // weighted sums of the points
  double total = 0.0;           // their total weight
  double centroid[3]{0, 0, 0};  // the last centroid
};
FrameState& St() {
  static FrameState s;
  return s;
}

double Dot(const JsPoint& a, const double b[3]) { return a.x * b[0] + a.y * b[1] + a.z * b[2]; }

double Triple(const JsPoint& x, const JsPoint& y, const JsPoint& z) {
  return x.x * (y.y * z.z - y.z * z.y) - x.y * (y.x * z.z - y.z * z.x) + x.z * (y.x * z.y - y.y * z.x);
}

}  // namespace

int CdDispPntBufAppend(const JsNurbCurv* crv) {
  if (!crv) return DbErrLog(kDbErrNullArg, "CdDispPntBufAppend");
  const int rational = crv->rational ? 1 : 0;
  if (crv->stride - rational != 3 || crv->ncp < 1 || !crv->cps) return 0;
  try {
    std::vector<JsPoint>& pts = St().points;
    pts.reserve(pts.size() + static_cast<size_t>(crv->ncp));
    for (int k = 0; k < crv->ncp; ++k) {
      const double* c = crv->cps + static_cast<size_t>(k) * static_cast<size_t>(crv->stride);
      const double w = rational ? c[3] : 1.0;
      if (w == 0.0 || !std::isfinite(w)) continue;  // a point at infinity has no place
      pts.push_back(JsPoint{c[0] / w, c[1] / w, c[2] / w});
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdDispPntBufAppend");
  }
}

int CdDispPntBufFrame() {
  FrameState& s = St();
  std::vector<JsPoint> pts;
  pts.swap(s.points);
  if (pts.empty()) return 0;
  double f[16];
  if (JkPntsGetFrame(static_cast<int>(pts.size()), pts.data(), kFitTol, f) != 0) return 0;
  JsPoint x{f[0], f[4], f[8]}, y{f[1], f[5], f[9]}, z{f[2], f[6], f[10]};
  if (JgFtrVersion < kHandedVersion && Triple(x, y, z) < 0.0) z = JsPoint{-z.x, -z.y, -z.z};
  s.origin = JsPoint{f[3], f[7], f[11]};
  s.axis[0] = x;
  s.axis[1] = y;
  s.axis[2] = z;
  return 0;
}

int CdDispRndrFrameGet(JsMat3* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdDispRndrFrameGet");
  const FrameState& s = St();
  const double sign = Dot(s.axis[2], s.centroid) < 0.0 ? -1.0 : 1.0;
  *out = JsMat3{};
  out->ident = 0;
  for (int c = 0; c < 3; ++c) {
    out->m[0][c] = sign * s.axis[c].x;
    out->m[1][c] = sign * s.axis[c].y;
    out->m[2][c] = sign * s.axis[c].z;
  }
  out->m[0][3] = s.origin.x;
  out->m[1][3] = s.origin.y;
  out->m[2][3] = s.origin.z;
  return 0;
}

int CdFaceVBOAccumCentroid(const double point[3], double weight) {
  if (!point) return DbErrLog(kDbErrNullArg, "CdFaceVBOAccumCentroid");
  FrameState& s = St();
  for (int k = 0; k < 3; ++k) s.sum[k] += weight * point[k];
  s.total += weight;
  return 0;
}

int CdFaceVBOCentroidGet(double out[3]) {
  FrameState& s = St();
  const bool weighed = std::fabs(s.total) >= kNoWeight;
  for (int k = 0; k < 3; ++k) {
    s.centroid[k] = weighed ? s.sum[k] / s.total : s.sum[k];
    if (out) out[k] = s.centroid[k];
    s.sum[k] = 0.0;
  }
  s.total = 0.0;
  return 0;
}
