// Placing the geometry of a wire summary by a transform, class by class.
#include "curve/CdXformWire.h"

#include "access/CdXform.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "curve/CdXformCrv.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomTol.h"

namespace {

// Curve kinds of the 2D circle and arc NURBS forms.
constexpr int kKindCircle2 = 22;
constexpr int kKindArc2 = 23;

// The 2D circle or arc of the record as a placed NURBS curve (class 54).
// The record changes only once the placed curve exists.
int ToCurve(const JsMat3* mat, JsObjWire* w, int kind) {
  JsNurbCurv* c = nullptr;
  if (JkNrbMkCrv(kind, 2, w->v, JgTolPoint, &c) != 0 || !c) return 1;
  if (CdXformNcurv(mat, c) != 0) {
    JkCrvFree(&c);
    return 1;
  }
  w->cls = kCdClsNurbCurve;
  w->crv = *c;
  JkMemFree(&c);
  return 0;
}

}  // namespace

int CdXformWire(const JsMat3* mat, JsObjWire* wire) {
  if (!mat || !wire) return DbErrLog(kDbErrNullArg, "CdXformWire");
  try {
    if (mat->ident) return 0;
    double* v = wire->v;
    switch (wire->cls) {
      case kCdClsNurbCurve: return CdXformNcurv(mat, &wire->crv) != 0 ? 1 : 0;
      case kCdClsLine3:
        CdXformPnt(mat, v);
        CdXformPnt(mat, v + 3);
        return 0;
      case kCdClsLine2:
        CdXformPnt2(mat, v);
        CdXformPnt2(mat, v + 2);
        return 0;
      case kCdClsCircle3: return CdXformCir3(mat, v) != 0 ? 1 : 0;
      case kCdClsArc3: return CdXformArc3(mat, reinterpret_cast<JsCdArc3Form*>(v)) != 0 ? 1 : 0;
      case kCdClsPoint3: CdXformPnt(mat, v); return 0;
      case kCdClsPoint2: CdXformPnt2(mat, v); return 0;
      case kCdClsCircle2:
        if (!CdMatIsDistorted2D(mat)) return CdXformCir2(mat, v);
        return ToCurve(mat, wire, kKindCircle2);
      case kCdClsArc2:
        if (!CdMatIsDistorted2D(mat)) return CdXformArc2(mat, v);
        return ToCurve(mat, wire, kKindArc2);
      default: return DbErrLog(kDbErrBadArg, "CdXformWire: no geometry of this class");
    }
  } catch (...) {
    return DbErrCaught("CdXformWire");
  }
}
