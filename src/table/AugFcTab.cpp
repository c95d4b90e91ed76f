// The augmented face table: the face surface cache of AugFcSrf.cpp read for
// the tolerance record of each face's surface.
#include "table/AugFcTab.h"

#include "geom/GeomParTol.h"
#include "table/AugFcSrf.h"
#include "table/TopoErr.h"

namespace {

constexpr int kShellListSize = 5;
constexpr int kShellListGrow = 5;

// The cached record of face {shell, face}, null when there is none.
JsAugSrf* Cached(JsListObj* tab, int shell, int face) {
  JsListObj* list = nullptr;
  if (tab->kind == 0) {
    if (JkListGet(tab, shell, &list) != 0) return nullptr;
  } else if (shell >= tab->count || JkListGet(tab, shell, &list) != 0) {
    return nullptr;
  }
  void* p = nullptr;
  if (!list || (list->kind != 0 && face >= list->count) || JkListGetPtr(list, face, &p) != 0) return nullptr;
  return static_cast<JsAugSrf*>(p);
}

}  // namespace

int JkAugFcTabMk(JsListObj** tab) {
  if (!tab || *tab) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkAugFcTabMk");
  return JkListMk(2, static_cast<int>(sizeof(JsListObj*)), kShellListSize, kShellListGrow, 0, tab) != 0 ? 1 : 0;
}

int JkAugFcTabFree(JsListObj** tab) { return JkAugFcCacheDel(tab); }

int JkAugFcGetTol(JsApplTopTable* tt, int shell, int face, JsListObj* augTab, double tol, const double* urange,
                  const double* vrange, int mode, JsTol2* tolOut) {
  if (!tt || !augTab || !tolOut || shell < 0 || face < 0) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkAugFcGetTol");
  JsNurbSurf* srf = nullptr;
  if (const int st = JkAugFcGetSrf(tt, shell, face, augTab, &srf); st != 0) return st;
  JsAugSrf* rec = Cached(augTab, shell, face);
  if (!rec) return 1;
  if (!rec->tol2.srf) {
    if (const int st = JkTol2Mk(tol, rec->srf, urange, vrange, mode, &rec->tol2); st != 0) return st;
    rec->tol = tol;
  }
  *tolOut = rec->tol2;
  return 0;
}
