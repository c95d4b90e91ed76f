// The dimension line of two coincident feet and its text.
#include "dimcalc/DmDimLnPlace.h"

#include "dimeval/DimenErr.h"

int dmDimLnTextPlace(const JsDimAttr*, const JsPoint2*, const JsPoint2*, JsDmLnText*, double, JsDimWork*) {
  return DimenErrLog(kDimenErrInternal, "dmDimLnTextPlace");
}
