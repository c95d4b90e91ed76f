// A ray segment cast against the faces of a shell: the segment curve, the
// box filter and the intersection records of each face.
#include "query/RayCast.h"

#include <cmath>
#include <type_traits>

#include "core/JkList.h"
#include "core/JkListOwner.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomIsect.h"
#include "geom/GeomMake.h"
#include "geom/GeomTol.h"
#include "query/GeomLoad.h"

namespace {

// Frees a curve or surface of the caller's when the scope is left.
template <class T>
struct GeomOwner {
  T** geom;  // the caller's pointer, freed and cleared
  ~GeomOwner() {
    if constexpr (std::is_same_v<T, JsNurbCurv>)
      JkCrvFree(geom);
    else
      JkSrfFree(geom);
  }
};

}  // namespace

int JkRaySegEachFace(JsApplTopTable* tt, int shell, const double* a, const double* b,
                     const std::function<int(int face, const JsFace& fc, const JsGeomEnt& ray, bool* stop)>& each) {
  JsNurbCurv* crv = nullptr;
  // The ray goes however the walk ends: a callback may throw (the checks'
  // stop).
  const GeomOwner<JsNurbCurv> ownCrv{&crv};
  int st = JkNrbMkCrv(1, 3, a, b, JgTolPoint, &crv);
  if (st != 0 || !crv) return st != 0 ? st : 1;
  double box[6];
  for (int k = 0; k < 3; ++k) {
    box[2 * k] = std::fmin(a[k], b[k]);
    box[2 * k + 1] = std::fmax(a[k], b[k]);
  }
  JsGeomEnt ray{};
  ray.kind = JK_ENT_CURVE;
  ray.crv = crv;
  ray.id = -1;
  ray.id2 = -1;
  JsShell* shl = nullptr;
  st = JkTtGetPtr(tt->tbl_shell, shell, &shl);
  bool stop = false;
  for (int f = 0; st == 0 && !stop && f < JkTtCount(shl->list_face); ++f) {
    JsFace* fc = nullptr;
    if ((st = JkTtGetPtr(shl->list_face, f, &fc)) != 0) break;
    if (JkFaceGetMod(fc) == JK_TT_DELETED || !JkBndBoxIsect(3, fc->box, box, JgTolPoint)) continue;
    const JsFace face = *fc;
    st = each(f, face, ray, &stop);
  }
  return st;
}

int JkRayFaceIsects(JsApplTopTable* tt, int shell, int face, const JsGeomEnt& ray, double tol,
                    const std::function<int(const JsGenIsect& rec, const JsNurbSurf* srf, bool* stop)>& each) {
  JsNurbSurf* srf = nullptr;
  int st = JkFaceGetSrf(tt, face, shell, &srf);
  if (st != 0) return st;
  JsGeomEnt se{};
  se.kind = JK_ENT_SURF;
  se.srf = srf;
  se.id = -1;
  se.id2 = -1;
  JsTol2 t2{};
  t2.tol = tol;
  // The surface and the crossings go however the walk ends: a callback may
  // throw (the checks' stop).
  const GeomOwner<JsNurbSurf> ownSrf{&srf};
  JsListObj* list = nullptr;
  const JkListOwnerFree ownList(&list, JkGenIsectPurge);
  st = JkListMk(2, static_cast<int>(sizeof(JsGenIsect)), 4, 4, 0, &list);
  if (st == 0) st = JkIsectGeomEnts(1, &ray, 1, &se, 1, &t2, list);
  bool stop = false;
  for (int i = 0; st == 0 && !stop && i < JkTtCount(list); ++i) {
    JsGenIsect* rec = nullptr;
    if ((st = JkTtGetPtr(list, i, &rec)) != 0) break;
    st = each(*rec, srf, &stop);
  }
  return st;
}
