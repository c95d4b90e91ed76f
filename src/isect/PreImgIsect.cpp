// The pieces the pre-image intersections share: the escape scope, the
// parameter-point tests and the crossing of a continued pre-image curve.
#include "isect/PreImgIsectInt.h"

#include <cmath>

#include "common/JkException.h"
#include "geom/GeomCopy.h"
#include "geom/GeomIsectTab.h"
#include "geom/GeomLoopX.h"
#include "geom/GeomParTol.h"
#include "isect/IsectSwap.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace preimgx {

// Supplies face geometry with its tolerances and finds where a lengthened pre-image curve meets
// another entity. Fetch has to run before MakeTol, which reads the surface's knot ranges, and the
// destructor releases the tolerance record only if MakeTol succeeded. TolAt reads tolerances from
// such a record, in the du and dv form that Near compares against.
FaceGeom::~FaceGeom() {
  if (tolMade) JkTol2Del(&tol2);
  JkSrfFree(&srf);
}

int FaceGeom::Fetch(JsApplTopTable* tt, const JsXRef2& face, const char* op) {
  if (int st = JkTopTabGetGeom(tt, JK_TTG_FACE_SRF, &face, nullptr, reinterpret_cast<void**>(&srf))) return st;
  return srf ? 0 : TopoErrLog(TOPO_ERR_GEOM, op);
}

int FaceGeom::MakeTol(double tol) {
  const double ur[2] = {srf->uk.t0, srf->uk.t1}, vr[2] = {srf->vk.t0, srf->vk.t1};
  if (int st = JkTol2Mk(tol, srf, ur, vr, 1, &tol2)) return st;
  tolMade = true;
  return 0;
}

bool Near(const JsPoint& a, const JsPoint& b, double du, double dv) {
  return std::fabs(a.x - b.x) < du && std::fabs(a.y - b.y) < dv;
}

void TolAt(const char* file, const JsTol2* tol2, const JsPoint& p, double* du, double* dv, int line) {
  const JsPoint2 uv{p.x, p.y};
  if (JkTol2Get(tol2, &uv, du, dv) != 0) throw JK::JkException(file, line);
}

int PurgeRec(JsGenIsect* r) { return JkGenIsectPurge(r); }

bool ExtendedCrossing(const JsNurbCurv* c0, double startBy, double endBy, JsNurbSurf* srf, const JsGeomEnt* side1,
                      double tol, bool inDomain, const char* file, int lineCopy, int lineIsect, JsGenIsect* out) {
  // The extension changes the curve in place, so it works on a copy; c0 keeps its own knot range
  // for the domain test below.
  JsNurbCurv* X = JkCrvCpy(c0);
  struct CrvGuard {
    JsNurbCurv** c;
    ~CrvGuard() { JkCrvFree(c); }
  } xGuard{&X};
  if (!X || CrvExtndLinear(X, startBy, endBy, 4, 2, 1e-12) != 0) throw JK::JkException(file, lineCopy);
  JsGeomEnt ex{};
  ex.kind = JK_ENT_CURVE;
  ex.crv = X;
  ex.srf = srf;
  ex.ref = nullptr;
  ex.id = ex.id2 = -1;
  int n = 0;
  JsGenIsect* R = nullptr;
  TtRecArrFree<JsGenIsect> rGuard(&R, &n, PurgeRec);
  if (JkNrbIsect(1, &ex, 1, side1, 1, tol, &n, &R) != 0) throw JK::JkException(file, lineIsect);
  if (n != 1 || R[0].kind != 0) return false;
  const double t = R[0].side[0].par[0];
  // With c0 over 0 to 1, a crossing at t = 1.2 lies on the added straight part: it is refused with
  // inDomain and accepted without.
  if (inDomain && !(t >= c0->kv.t0 - 1e-9 && t <= c0->kv.t1 + 1e-9)) return false;
  *out = R[0];
  // The struct copy shares the record's pointers with *out. Blanking R[0] keeps rGuard from
  // purging what the caller now owns.
  R[0] = JsGenIsect{};
  return true;
}

}  // namespace preimgx
