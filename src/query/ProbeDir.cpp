// The probe directions of the face-direction rays: a table of unit triples
// in the local frame of a point and a reference direction.
#include "query/ProbeDir.h"

#include "geom/GeomXform.h"

namespace {

// Each row in the frame whose third axis is the reference direction.
constexpr double kProbe[kFcProbeDirs][3] = {
    {0.441836, -0.635377, 0.633307}, {-0.373487, 0.0599717, 0.925695},  {-0.62895, 0.284265, 0.723612},
    {-0.872661, 0.20936, 0.441171},  {-0.285407, -0.953253, 0.0992568}, {-0.226095, -0.833255, 0.504546},
    {-0.620829, 0.747113, 0.237473}, {-0.0864489, 0.418559, 0.904066},  {0.932922, -0.358968, 0.0282517},
    {0.615018, -0.569355, 0.545516}, {0.621457, 0.76185, 0.182693},     {-0.967165, -0.0717734, 0.243804},
    {0.018352, -0.963216, 0.268102}, {0.520946, -0.273228, 0.808679},   {-0.497259, 0.105339, 0.861184},
    {0.534485, 0.825829, 0.179813},  {-0.0353477, 0.321555, 0.946231},  {-0.260987, -0.185282, 0.947395},
    {-0.0721822, 0.420623, 0.90436}, {0.160304, -0.634501, 0.756116},
};

}  // namespace

int FcDirProbeDir(int k, JsPoint origin, JsPoint dir, JsPoint* out) {
  if (k < 0 || k >= kFcProbeDirs || !out) return 1;
  double f[16];
  if (int st = JkPtDir2Frame(&origin, &dir, f)) return st;
  const double* c = kProbe[k];
  JsPoint d{c[0] * f[0] + c[1] * f[1] + c[2] * f[2], c[0] * f[4] + c[1] * f[5] + c[2] * f[6],
            c[0] * f[8] + c[1] * f[9] + c[2] * f[10]};
  if (int st = JkV3Normalize(&d)) return st;
  *out = d;
  return 0;
}

int JkPtDirPerturb(int attempt, JsPoint origin, JsPoint dir, JsPoint* out) {
  return FcDirProbeDir(attempt, origin, dir, out);
}
