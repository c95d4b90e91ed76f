#pragma once
// Internal to the pre-image intersections (with the face boundary and with
// each other): the escape scope, the parameter-point tests and the crossing
// of a pre-image curve continued straight beyond its ends.
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

namespace preimgx {

// One face's surface copy and its tolerance record, released together.
struct FaceGeom {
  JsNurbSurf* srf = nullptr;
  JsTol2 tol2{};
  bool tolMade = false;
  FaceGeom() = default;
  ~FaceGeom();
  FaceGeom(const FaceGeom&) = delete;
  FaceGeom& operator=(const FaceGeom&) = delete;
  // The copy of the face's surface; its status (1, logged under op, for a
  // face without one).
  int Fetch(JsApplTopTable* tt, const JsXRef2& face, const char* op);
  // The tolerance record over the copy's ranges for the 3D tol.
  int MakeTol(double tol);
};

// The escape poll interval of one call (JkEscScope).
constexpr int kEscPoll = 100;

// Whether a lies within (du, dv) of b in u and v (strictly).
bool Near(const JsPoint& a, const JsPoint& b, double du, double dv);
// The parametric tolerances at the (u, v) of p; throws JK::JkException(file,
// line) when they cannot be had.
void TolAt(const char* file, const JsTol2* tol2, const JsPoint& p, double* du, double* dv, int line);
// The release function of a general intersection record for TtRecArrFree.
int PurgeRec(JsGenIsect* r);

// The single point where c0 (on srf), continued straight by startBy and
// endBy beyond its ends, meets the side-1 entity within tol: true with *out
// (the caller purges it) when there is exactly one result, a point, whose
// parameter on c0 lies within c0's domain widened by 1e-9 (the domain test
// only with inDomain). Throws JK::JkException(file, lineCopy) when the
// continued curve cannot be made, (file, lineIsect) when the intersection
// fails.
bool ExtendedCrossing(const JsNurbCurv* c0, double startBy, double endBy, JsNurbSurf* srf, const JsGeomEnt* side1,
                      double tol, bool inDomain, const char* file, int lineCopy, int lineIsect, JsGenIsect* out);

}  // namespace preimgx
