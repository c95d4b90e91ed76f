// A face's boundary profile, built into the face's entry of the surface
// cache on first use and handed out from there after.
#include "repair/AugFcPrf.h"

#include "query/FaceProf.h"
#include "table/AugFcSrf.h"
#include "table/TopoErr.h"

int JkAugFcGetPrf(JsApplTopTable* tt, int shell, int face, JsListObj* cache, JsPrfLoop** out) {
  if (out) *out = nullptr;
  if (!tt || !cache || !out) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkAugFcGetPrf");
  try {
    JsNurbSurf* srf = nullptr;
    if (const int st = JkAugFcGetSrf(tt, shell, face, cache, &srf); st != 0) return st;
    JsAugSrf* rec = JkAugFcCached(cache, shell, face);
    if (!rec) return 1;
    if (!rec->prf) {
      JsPrfLoop* prf = nullptr;
      if (const int st = JkFaceToProf(tt, shell, face, &prf); st != 0) {
        YeLoopGenFreeLoopAndCurves(&prf);
        return st;
      }
      rec->prf = prf;
    }
    *out = rec->prf;
    return 0;
  } catch (...) {
    return TopoErrCaught("JkAugFcGetPrf");
  }
}
