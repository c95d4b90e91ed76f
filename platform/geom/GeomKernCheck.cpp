#include "geom/GeomKern.h"

#include <cmath>

#include "core/JkMsg.h"
#include "geom/GeomValid.h"

namespace geomk {
// ---- checks and errors ----------------------------------------------------------
int alertBase() { return GeomErrBase(); }

int fail(int num, const char* op, const char* detail) {
  JkErrLogFmt(alertBase(), num, detail ? detail : "", 0, op ? op : "?");
  return 1;
}


bool checkCrv(const JsNurbCurv* c, const char* op) {
  // The shared record check logs its own fault.
  return GeomCheckCrv(c, op, true) == 0;
}

bool checkSrf(const JsNurbSurf* s, const char* op) {
  return GeomCheckSrf(s, op, true) == 0;
}

bool useCrv(const JsNurbCurv* c, Crv& out, const char* op) {
  if (!checkCrv(c, op)) return false;
  if (!view(c, out)) return fail(kErrBadCurve, op, "curve outside the kernel's limits"), false;
  return true;
}

bool useSrf(const JsNurbSurf* s, Srf& out, const char* op) {
  if (!checkSrf(s, op)) return false;
  if (!view(s, out)) return fail(kErrBadSurf, op, "surface outside the kernel's limits"), false;
  return true;
}

bool usePoint(const JsPoint* p, const char* op) {
  if (!p) return fail(kErrNull, op, "null point"), false;
  if (!finite(*p)) return fail(kErrNonFinite, op, "point"), false;
  return true;
}

}  // namespace geomk
