// The base surface of an extension enlarged in u and v on a copy, which
// replaces the surface's arrays only once every direction has grown.
#include "repair/XsfExtndBaseSrf.h"

#include <algorithm>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomSrfExtend.h"
#include "split/SrfCenUVLen.h"
#include "table/TopoErr.h"

namespace {

// Grows a surface in its open directions by given model amounts, working on a copy.
// XsfExtndBaseSrf translates the method number here, turns each amount into a percentage of the
// surface's middle length and applies it to the copy, first in u, then in v. Only when both have
// succeeded does the surface take over the copy's contents, while its own trim boundary and
// application data are carried across.
int MethodCode(int method) {
  switch (method) {
    case 0: return JK_SRFEXT_NATURAL;
    case 1: return JK_SRFEXT_NATURAL19;
    case 2: return JK_SRFEXT_TANGENT;
    case 3: return JK_SRFEXT_NATURAL20;
    default: return JK_SRFEXT_NATURAL21;
  }
}

}  // namespace

int XsfExtndBaseSrf(JsNurbSurf* srf, int method, int extU, int sideU, double du0, double du1, int extV, int sideV,
                    double dv0, double dv1) {
  const char* op = "XsfExtndBaseSrf";
  if (!srf) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  const int code = MethodCode(method);
  const bool growU = extU && !srf->uk.closed, growV = extV && !srf->vk.closed;
  if (!growU && !growV) return 0;
  double len[2] = {0.0, 0.0};
  // Both lengths are taken before any growth, so growing u does not alter the percentage used for
  // v.
  SrfGetCenUVLen(srf, &len[0], &len[1]);
  JsNurbSurf* work = JkSrfCpyNoLoops(srf);
  if (!work) return 1;
  const struct {
    bool grow;
    int side;
    double a0, a1;
  } dirs[2] = {{growU, sideU, du0, du1}, {growV, sideV, dv0, dv1}};
  for (int d = 0; d < 2; ++d) {
    if (!dirs[d].grow) continue;
    if (!(len[d] > 0.0)) {
      JkSrfFree(&work);
      return TopoErrLog(TOPO_ERR_GEOM, op);
    }
    // An amount of 2 on a length of 30 gives 2 * 150 / 30 = 10 percent.
    double p0 = dirs[d].a0 * 150.0 / len[d], p1 = dirs[d].a1 * 150.0 / len[d];
    if (code == JK_SRFEXT_NATURAL19) {
      p0 = std::min(p0, 100.0);
      p1 = std::min(p1, 100.0);
    }
    const double block[4] = {static_cast<double>(d), static_cast<double>(dirs[d].side), p0, p1};
    if (int st = JkNrbModGeom(work, code, block)) {
      JkSrfFree(&work);
      return st;
    }
  }
  // The surface takes the grown arrays and keeps its trim boundary.
  const int ntrim = srf->ntrim;
  JsTrmBndNode* trim = srf->trim;
  const JsAppData app = srf->app;
  // Detached first, so that the purge does not release the boundary that is put back below.
  srf->ntrim = 0;
  srf->trim = nullptr;
  JkSrfPurge(srf);
  *srf = *work;
  srf->ntrim = ntrim;
  srf->trim = trim;
  srf->app = app;
  // Frees only the record: its arrays now belong to srf.
  JkMemFree(&work);
  return 0;
}
