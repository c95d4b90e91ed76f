// The failure helper of the layer and the argument checks behind Op:
// records checked and viewed, points, tolerances.
#include "geom/GeomKern.h"

#include <cmath>

#include "core/JkMsg.h"
#include "geom/GeomValid.h"

namespace geomk {

// Either string may be null: a null detail is logged as empty text and a null op as "geometry".
// The status returned is the same for every num.
int fail(int num, const char* op, const char* detail) {
  JkErrLogFmt(GeomErrBase(), num, detail ? detail : "", 0, op ? op : "geometry");
  return JK_GEOM_FAIL;
}

bool useCrv(const JsNurbCurv* c, Crv& out, const char* op) {
  if (GeomCheckCrv(c, op)) return false;
  // The comma drops the int status of fail, which would otherwise convert to bool, so the caller
  // gets false once the message is logged.
  if (!view(c, out)) return fail(kGeomBadCurve, op, "curve outside the kernel's limits"), false;
  return true;
}

bool useSrf(const JsNurbSurf* s, Srf& out, const char* op) {
  if (GeomCheckSrf(s, op)) return false;
  if (!view(s, out)) return fail(kGeomBadSurf, op, "surface outside the kernel's limits"), false;
  return true;
}

bool usePoint(const JsPoint* p, const char* op) {
  // Null goes first because the next test dereferences p.
  if (!p) return fail(kGeomNull, op, "null point"), false;
  if (!finite(*p)) return fail(kGeomNonFinite, op, "point"), false;
  return true;
}

// A NaN fails t > 0.0, as do zero and negatives; isfinite is there for +infinity, which passes
// that comparison.
bool Op::tol(double t) const { return (t > 0.0 && std::isfinite(t)) || (fail(kGeomTolerance, "tolerance"), false); }
bool Op::point(const JsPoint* p) const { return usePoint(p, name_); }
bool Op::crv(const JsNurbCurv* c, Crv& out) const { return useCrv(c, out, name_); }
bool Op::srf(const JsNurbSurf* s, Srf& out) const { return useSrf(s, out, name_); }
bool Op::curve(const JsGeomEnt* e, CrvEnt& out) const { return curveEnt(e, out, name_); }
bool Op::curve(const JsNurbCurv* c, CrvEnt& out) const { return curveEnt(c, out, name_); }

}  // namespace geomk
