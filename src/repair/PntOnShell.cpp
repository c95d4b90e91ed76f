// The face of a shell that holds a point: box, surface distance, then the
// foot point against the face's trim.
#include "repair/PntOnShell.h"

#include <memory>

#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomProfile.h"
#include "geom/GeomProject.h"
#include "query/FaceProf.h"
#include "query/LoopFaceQry.h"
#include "table/TopoErr.h"

namespace {

struct SrfDel {
  void operator()(JsNurbSurf* s) const { JkSrfFree(s); }
};
struct PrfDel {
  void operator()(JsPrfLoop* p) const { YeLoopGenFreeLoopAndCurves(p); }
};

// Whether the point lies on face f of the shell: nearer than tol to its
// surface, the foot point not outside its trim. A face that cannot be read
// holds no point.
bool OnFace(double tol, JsApplTopTable* tt, int shell, int f, const JsPoint& pt) {
  JsNurbSurf* raw = nullptr;
  if (JkFaceGetTrmSrf(tt, f, shell, &raw) != 0 || !raw) {
    JkSrfFree(raw);
    return false;
  }
  std::unique_ptr<JsNurbSurf, SrfDel> srf(raw);
  JsPoint2 uv{};
  JsPoint foot{};
  double d = 0.0;
  if (DistPntSrf(&pt, srf.get(), 0, &uv, &foot, &d) != 0 || !(d < tol)) return false;
  JsPrfLoop* prfRaw = nullptr;
  const int st = JkFaceToProf(tt, shell, f, &prfRaw);
  std::unique_ptr<JsPrfLoop, PrfDel> prf(prfRaw);
  if (st != 0) return false;
  int loc = -1;
  return SfProfPtLocat(prf.get(), &uv, nullptr, &loc) == 0 && loc != -1;
}

}  // namespace

int JkPntOnShell(double tol, JsApplTopTable* tt, int shell, const JsPoint* pt, int* face, int* onShell) {
  if (face) *face = -1;
  if (onShell) *onShell = 0;
  if (!tt || !pt || !face || !onShell) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPntOnShell");
  try {
    JsShell* shl = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_shell, shell, &shl)) return st;
    if (shl->mod == JK_TT_DELETED || !shl->list_face) return 0;
    const double p[3] = {pt->x, pt->y, pt->z};
    if (JkBndBoxDistPnt(3, shl->box, p) > tol) return 0;
    const int n = JkTtCount(shl->list_face);
    for (int f = 0; f < n; ++f) {
      JsFace* fc = nullptr;
      if (JkFaceGet(tt, shell, f, nullptr, &fc) != 0 || fc->mod == JK_TT_DELETED) continue;
      if (JkBndBoxDistPnt(3, fc->box, p) > tol) continue;
      if (OnFace(tol, tt, shell, f, *pt)) {
        *face = f;
        *onShell = 1;
        return 0;
      }
    }
    return 0;
  } catch (...) {
    *face = -1;
    *onShell = 0;
    return TopoErrCaught("JkPntOnShell");
  }
}
