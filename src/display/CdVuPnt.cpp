// Setting the view's reference point from the target's coordinates.
#include "display/CdVuPnt.h"

#include "access/CdObjMat.h"
#include "access/CdTarg.h"
#include "access/CdXform.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "disp/DispView.h"
#include "geom/GeomMat3Inv.h"
#include "geom/GeomXform.h"

namespace {
constexpr int kHostVuRefPnt = 60;  // the host follows the view's reference point
constexpr int kHostVuAxis = 193;   // the host takes the view's rotation axis

// The target's placement into m: 0 with m the identity while no target is
// set, 1 when it cannot be read.
int TargMat(JsMat3* m) {
  *m = JgIdentMat3;
  const int targ = CdTargIdx();
  return targ >= 1 ? CdObjGetMat(targ, m) : 0;
}
}  // namespace

int CdVuPntSet(const double* point) {
  if (!point) {
    diSetVuRefPnt(nullptr);
  } else {
    // A copy, because CdXformPnt changes the point in place and the caller's array is const.
    double p[3] = {point[0], point[1], point[2]};
    JsMat3 m{};
    if (TargMat(&m) != 0) return 1;
    CdXformPnt(&m, p);
    const float f[3] = {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
    diSetVuRefPnt(f);
  }
  // The null branch comes here too, so the host also hears of a cleared reference point.
  ApBaseFunc fn = ApBaseGetFunction(ApBase(kHostVuRefPnt));
  return fn ? ApBaseCast<int()>(fn)() : 0;
}

int CdVuAxisSet(const double axis[6]) {
  try {
    if (!axis) return DbErrLog(kDbErrNullArg, "CdVuAxisSet");
    double dir[3] = {axis[3], axis[4], axis[5]};
    // Only an exact zero vector takes the z axis; anything else is scaled to unit length, so (0,
    // 3, 4) becomes (0, 0.6, 0.8), and a failure there ends the call before the host is involved.
    if (dir[0] == 0.0 && dir[1] == 0.0 && dir[2] == 0.0) {
      dir[2] = 1.0;
    } else if (JkV3Normalize(dir) != 0) {
      return 1;
    }
    JsMat3 m{};
    if (TargMat(&m) != 0) return 1;
    const double pnt[3] = {axis[0], axis[1], axis[2]};
    double doc[3] = {};
    // Worked in doubles and reduced to floats only for the host; a non-zero status goes back as it
    // is.
    const int st = diXformPnt(&m, pnt, doc);
    if (st != 0) return st;
    ApBaseFunc fn = ApBaseGetFunction(ApBase(kHostVuAxis));
    if (!fn) return 0;
    const float p[3] = {static_cast<float>(doc[0]), static_cast<float>(doc[1]), static_cast<float>(doc[2])};
    const float d[3] = {static_cast<float>(dir[0]), static_cast<float>(dir[1]), static_cast<float>(dir[2])};
    return ApBaseCast<int(const float*, const float*)>(fn)(p, d);
  } catch (...) {
    return DbErrCaught("CdVuAxisSet");
  }
}

int CdVuPntGet(double point[3]) {
  try {
    if (!point) return DbErrLog(kDbErrNullArg, "CdVuPntGet");
    // Read into a local, so a failed read leaves the caller's point alone.
    float f[3] = {};
    const int st = diGetVuRefPnt(f);
    if (st != 0) return st;
    JsMat3 m{};
    if (TargMat(&m) != 0) return 1;
    const double doc[3] = {f[0], f[1], f[2]};
    // The inverse of the mapping in CdVuPntSet: with the same target placement, a point set there
    // comes back here to within float precision. With no target the matrix is the identity.
    return JkMat3InvPnt(&m, doc, point);
  } catch (...) {
    return DbErrCaught("CdVuPntGet");
  }
}
