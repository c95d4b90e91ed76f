// The extension lines of a linear dimension and the landing of a bent
// leader.
#include "dimcalc/DmExtLn.h"

#include "dimeval/DimenErr.h"

int dmExtLnPairMk(const JsDimAttr*, const JsPoint2*, const JsPoint2*, const JsPoint2*, const JsDmBreaks*, double,
                  double, JsDimWork*, JsPoint2*, JsPoint2*) {
  return DimenErrLog(kDimenErrInternal, "dmExtLnPairMk");
}

int dmExtLnMk(const JsDimAttr*, int, const JsPoint2*, const JsPoint2*, const JsDmBreaks*, double, JsDimWork*,
              JsPoint2*) {
  return DimenErrLog(kDimenErrInternal, "dmExtLnMk");
}

int dmBentLeaderMk(int, const JsDimAttr*, const JsPoint2*, const JsPoint2*, const JsPoint2*, double, double,
                   const JsPoint2*, const JsPoint2*, int, JsPoint2*, JsDimWork*) {
  return DimenErrLog(kDimenErrInternal, "dmBentLeaderMk");
}
