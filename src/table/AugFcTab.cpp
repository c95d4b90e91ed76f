// The augmented face table: the face surface cache of AugFcSrf.cpp read for
// the tolerance record of each face's surface.
#include "table/AugFcTab.h"

#include "geom/GeomParTol.h"
#include "table/AugFcSrf.h"
#include "table/TopoErr.h"

namespace {

constexpr int kShellListSize = 5;
constexpr int kShellListGrow = 5;

}  // namespace

int JkAugFcTabMk(JsListObj** tab) {
  if (!tab || *tab) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkAugFcTabMk");
  // The elements are pointers to per-shell lists, the element size JkAugFcGetSrf demands of its
  // cache.
  return JkListMk(2, static_cast<int>(sizeof(JsListObj*)), kShellListSize, kShellListGrow, 0, tab) != 0 ? 1 : 0;
}

int JkAugFcTabFree(JsListObj** tab) { return JkAugFcCacheDel(tab); }

int JkAugFcGetTol(JsApplTopTable* tt, int shell, int face, JsListObj* augTab, double tol, const double* urange,
                  const double* vrange, int mode, JsTol2* tolOut) {
  if (!tt || !augTab || !tolOut || shell < 0 || face < 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkAugFcGetTol");
  JsNurbSurf* srf = nullptr;
  if (const int st = JkAugFcGetSrf(tt, shell, face, augTab, &srf); st != 0) return st;
  JsAugSrf* rec = JkAugFcCached(augTab, shell, face);
  if (!rec) return 1;
  // A null surface in tol2 marks a record whose tolerance is still to be made. Once made it is
  // reused whatever tol, ranges or mode a later call passes: after a first call with 0.01, a call
  // with 0.001 gets the 0.01 record.
  if (!rec->tol2.srf) {
    if (const int st = JkTol2Mk(tol, rec->srf, urange, vrange, mode, &rec->tol2); st != 0) return st;
    // Noted only after JkTol2Mk succeeds, so a failed attempt does not change it.
    rec->tol = tol;
  }
  *tolOut = rec->tol2;
  return 0;
}
