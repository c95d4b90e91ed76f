#include "geom/GeomNames.h"

#include "geom/GeomRecords.h"

#include <cstdio>
#include <cstring>

int JkGeomTypeStr(int kind, char* buf) {
  if (!buf) return 1;
  const char* s = nullptr;
  switch (kind) {
    case 0: s = "point"; break;
    case 1: s = "curve"; break;
    case 2: s = "surface"; break;
    case 3: s = "curve_on_surface"; break;
    case 10: s = "curve"; break;
    case 11: s = "uline_u0"; break;
    case 12: s = "uline_u1"; break;
    case 13: s = "vline_v0"; break;
    case 14: s = "vline_v1"; break;
    case 15: s = "memory"; break;
    case -1000: s = "none"; break;
    default: break;
  }
  if (s) {
    std::snprintf(buf, 32, "%s", s);
    return 0;
  }
  std::snprintf(buf, 32, "unknown(%d)", kind);
  return 1;
}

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
