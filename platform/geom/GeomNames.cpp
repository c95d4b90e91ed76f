// Names of geometry, curve and surface kinds for dumps.
#include "geom/GeomNames.h"

#include "geom/GeomRecords.h"

#include <cstdio>
#include <cstring>

// Turns numeric kinds into short labels through three independent switches that share no state.
// JkGeomTypeStr writes into the caller's buffer and reports unknown kinds by its return value,
// while the curve and surface versions return string literals, which the caller must not free, and
// fall back on "other".
int JkGeomTypeStr(int kind, char* buf) {
  if (!buf) return 1;
  const char* s = nullptr;
  switch (kind) {
    case JK_ENT_POINT: s = "point"; break;
    case JK_ENT_CURVE: s = "curve"; break;
    case JK_ENT_SURF: s = "surface"; break;
    case JK_ENT_UVCURVE: s = "curve_on_surface"; break;
    case JK_ENT_CURVE10: s = "curve"; break;
    case JK_ENT_SQ00TO10: s = "uline_u0"; break;
    case JK_ENT_SQ10TO11: s = "uline_u1"; break;
    case JK_ENT_SQ11TO01: s = "vline_v0"; break;
    case JK_ENT_SQ01TO00: s = "vline_v1"; break;
    case JK_ENT_BLOCK: s = "memory"; break;
    case JK_ENT_END: s = "none"; break;
    default: break;
  }
  if (s) {
    std::snprintf(buf, 32, "%s", s);
    return 0;
  }
  // The longest int still fits: "unknown(-2147483648)" takes 20 characters and the terminator.
  std::snprintf(buf, 32, "unknown(%d)", kind);
  return 1;
}

// Labels are not unique: 2, 15 and 24 all give "arc", so a label cannot be mapped back to its
// kind.
const char* JkCurvMethodStr(int kind) {
  switch (kind) {
    case 0: return "unspecified";
    case 1: return "line";
    case 2: return "arc";
    case 11: return "circle";
    case 13: return "free form";
    case 15: return "arc";
    case 20: return "circle 3D";
    case 21: return "arc 3D";
    case 22: return "circle 2D";
    case 23: return "arc 2D";
    case 24: return "arc";
    case 31: return "blend";
    default: return "other";
  }
}

const char* JkSurfMethodStr(int kind) {
  switch (kind) {
    case JK_SRF_PLANE: return "plane";
    case JK_SRF_SPHERE: return "sphere";
    case JK_SRF_CONE:
    case JK_SRF_CONE_31: return "cone";
    case JK_SRF_CYLINDER:
    case JK_SRF_CYLINDER_29:
    case JK_SRF_CYLINDER_30: return "cylinder";
    case JK_SRF_FREE: return "free form";
    case JK_SRF_TORUS: return "torus";
    default: return "other";
  }
}
