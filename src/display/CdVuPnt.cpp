// Setting the view's reference point from the target's coordinates.
#include "display/CdVuPnt.h"

#include "access/CdObjMat.h"
#include "access/CdTarg.h"
#include "access/CdXform.h"
#include "base/ApBase.h"
#include "disp/DispView.h"

namespace {
constexpr int kHostVuRefPnt = 60;  // the host follows the view's reference point
}  // namespace

int CdVuPntSet(const double* point) {
  if (!point) {
    diSetVuRefPnt(nullptr);
  } else {
    double p[3] = {point[0], point[1], point[2]};
    const int targ = CdTargIdx();
    if (targ >= 1) {
      JsMat3 m{};
      if (CdObjGetMat(targ, &m) != 0) return 1;
      CdXformPnt(&m, p);
    }
    const float f[3] = {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
    diSetVuRefPnt(f);
  }
  ApBaseFunc fn = ApBaseGetFunction(ApBase(kHostVuRefPnt));
  return fn ? ApBaseCast<int()>(fn)() : 0;
}
