// The dimension line between two feet and the leader to a moved text.
#include "dimcalc/DmDimLn.h"

#include "dimeval/DimenErr.h"

int dmDimLnGeomMk(const JsDimAttr*, const JsPoint2*, const JsPoint2*, const JsPoint2*, const JsPoint2*, double, int,
                  JsDimWork*) {
  return DimenErrLog(kDimenErrInternal, "dmDimLnGeomMk");
}

int dmDimLeaderMk(const JsDimAttr*, const JsPoint2*, const JsPoint2*, double, int, const JsPoint2*, JsDimWork*) {
  return DimenErrLog(kDimenErrInternal, "dmDimLeaderMk");
}
