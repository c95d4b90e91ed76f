// The surface validity test of the table checks, on the geometry layer's
// record check, with its planarity flag read as a plane kind.
#include "edit/SrfChkNrb.h"

#include "geom/GeomKnots.h"
#include "table/TopoErr.h"

namespace {

// The planarity flag of a surface record (1 planar, 0 not, else unknown) as
// a plane kind; 0 for unknown.
int PlaneKind(int planar) {
  if (planar == 1) return JK_CP_PLANE_PLANE;
  if (planar == 0) return JK_CP_PLANE_3D;
  return 0;
}

}  // namespace

int JkSrfChkNrb(JsNurbSurf* srf, double tol, int* code, int* present, int* expected) {
  if (!srf || !code) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkSrfChkNrb");
  int stored = -1, now = -1;
  try {
    if (SrfChkValid(srf, tol, code, &stored, &now) != 0) return 1;
  } catch (...) {
    return TopoErrCaught("JkSrfChkNrb");
  }
  if (*code != 14) return 0;
  if (PlaneKind(stored) == 0) {
    *code = 0;
    return 0;
  }
  if (present) *present = PlaneKind(stored);
  if (expected) *expected = PlaneKind(now);
  return 0;
}
