// The heal of a collapsed outer loop: the uv tolerance of the face's surface
// against the loop's stored box decides whether its face is removed.
#include "repair/LoopBoxHeal.h"

#include "core/JkGlobals.h"
#include "edit/EntDel.h"
#include "geom/GeomCopy.h"
#include "geom/GeomParTol.h"
#include "geom/GeomTol.h"
#include "query/GeomLoad.h"
#include "table/TopoErr.h"

namespace {

constexpr int kSewVersion = 1900;  // from here the face's edges are sewn again

struct Held {
  JsNurbSurf* srf = nullptr;
  JsTol2 tol{};
  bool tolMade = false;
  Held() = default;
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    if (tolMade) JkTol2Del(&tol);
    if (srf) JkSrfFree(&srf);
  }
};

// Whether the shell has a face that is not DELETED; a fetch status on failure.
int HasLiveFace(JsApplTopTable* tt, int shell, bool* live) {
  JsShell* shl = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_shell, shell, &shl)) return st;
  *live = false;
  for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
    JsFace* fc = nullptr;
    if (int st = JkTtGetPtr(shl->list_face, f, &fc)) return st;
    if (JkFaceGetMod(fc) != JK_TT_DELETED) {
      *live = true;
      return 0;
    }
  }
  return 0;
}

int Heal(JsApplTopTable* tt, int loop, double tol, int* removed) {
  const double t = JgFtrVersion >= kSewVersion ? tol : JgTolPoint;
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || lp->mod == JK_TT_DELETED) return 0;
  const JsXRef2 face = lp->face_indx;
  const double w = lp->box[1] - lp->box[0], h = lp->box[3] - lp->box[2];
  Held held;
  if (JkFaceGetSrf(tt, face.b, face.a, &held.srf) != 0 || !held.srf) return 0;
  if (JkTol2Mk(t, held.srf, nullptr, nullptr, 1, &held.tol) != 0) return 0;
  held.tolMade = true;
  if (!(w < held.tol.du0 || h < held.tol.dv0)) return 0;
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, face.a, face.b, nullptr, &fc) != 0 || fc->lp_indx != loop) return 0;
  if (JgFtrVersion >= kSewVersion) return TopoErrLog(TOPO_ERR_NOT_BUILT, "JkHealLpBox: sewing the edges of a face");
  if (JkFaceDel(tt, &face, nullptr) != 0) return 0;
  *removed = 1;
  bool live = false;
  if (HasLiveFace(tt, face.a, &live) != 0) return 0;
  if (!live) {
    JkShlDel(tt, face.a);
    return 0;
  }
  JsShell* shl = nullptr;
  if (JkTtGetPtr(tt->tbl_shell, face.a, &shl) != 0) return 0;
  shl->open_flag = 1;
  JkTtTouch(shl);
  return 0;
}

}  // namespace

int JkHealLpBox(JsApplTopTable* tt, int loop, double tol, int* removed) {
  if (!tt || !removed) {
    TopoErrLog(TOPO_ERR_BAD_ARG, "JkHealLpBox");
    return 0;
  }
  *removed = 0;
  try {
    Heal(tt, loop, tol, removed);
  } catch (...) {
    TopoErrCaught("JkHealLpBox");
  }
  return 0;
}
