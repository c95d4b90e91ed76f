// The duplicate-face search over the visible shells of a table's shapes.
#include "edit/FcDupChk.h"

#include "common/DbCallbacks.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "edit/EntDel.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomIsect.h"
#include "geom/GeomTol.h"
#include "table/TtGeom.h"
#include "table/TopoErr.h"

namespace {

constexpr double kBoxTol = 1e-12;

// The visible shells of a shape: its shell tree, less the shells the host
// reports hidden (every shell shows while no host is installed).
int VisibleShells(JsApplTopTable* tt, int shape, JsListObj** out) {
  JsListObj* all = nullptr;
  if (int st = JkShpGetShls(tt, shape, &all)) {
    JkListDel(&all);
    return st;
  }
  int st = JkListMk(2, static_cast<int>(sizeof(int32_t)), 10, 10, 0, out);
  for (int i = 0; st == 0 && i < JkTtCount(all); ++i) {
    int shl = -1;
    if ((st = JkListGet(all, i, &shl)) != 0) break;
    int visible = 1;
    if (JkDbInqShellVis && (st = JkDbInqShellVis(tt, shl, &visible)) != 0) break;
    if (visible) st = JkListSet(*out, (*out)->count, &shl);
  }
  JkListDel(&all);
  if (st != 0) JkListDel(out);
  return st;
}

struct Search {
  JsApplTopTable* tt;
  const JsNurbSurf* srf;
  const JsXRef2* skip;
  double tol;
  int flag;

  // 0 with *hit set when a face of the shell duplicates the surface.
  int Shell(int shell, JsXRef2* hit) {
    JsShell* shl = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_shell, shell, &shl)) return st;
    if (shl->mod == JK_TT_DELETED || JkTtCount(shl->list_face) == 0) return 0;
    if (!JkBndBoxIsect(3, shl->box, srf->box, kBoxTol)) return 0;
    for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
      if (skip && skip->a == shell && skip->b == f) continue;
      JsFace* fc = nullptr;
      if (int st = JkTtGetPtr(shl->list_face, f, &fc)) return st;
      if (fc->mod == JK_TT_DELETED || !JkBndBoxIsect(3, fc->box, srf->box, kBoxTol)) continue;
      JsNurbSurf* other = nullptr;
      if (int st = JkTopoGetGeom(tt, JK_TTG_FACE_TRM, fc, reinterpret_cast<void**>(&other))) return st;
      int aOnB = 0, bOnA = 0;
      const int st = JkSfSfDupChk(srf, other, tol, flag, flag, &aOnB, &bOnA);
      JkSrfFree(&other);
      if (st != 0) return st;
      if (aOnB && bOnA) {
        *hit = {shell, f};
        return 0;
      }
      if (JkTtGetPtr(tt->tbl_shell, shell, &shl) != 0) return 1;
    }
    return 0;
  }
};

}  // namespace

int JkFcDupChk(const JsNurbSurf* srf, JsApplTopTable* tt, const JsXRef2* skip, int* found, JsXRef2* dup, int shape) {
  if (found) *found = 0;
  if (dup) *dup = {-1, -1};
  if (!srf || !tt || !found) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFcDupChk");
  try {
    if (!tt->tbl_shape) return 1;
    if (tt->tbl_shape->count == 0) return 0;
    if (!tt->tbl_shell) return 1;
    if (tt->tbl_shell->count == 0) return 0;
    Search s{tt, srf, skip, JgFtrVersion < 951 ? 1e-12 : JgTolPoint, JgFtrVersion < 951 ? 0 : 1};
    const int first = shape >= 0 ? shape : 0;
    const int last = shape >= 0 ? shape : tt->tbl_shape->count - 1;
    for (int sh = first; sh <= last; ++sh) {
      JsListObj* shells = nullptr;
      if (int st = VisibleShells(tt, sh, &shells)) return st;
      JsXRef2 hit{-1, -1};
      int st = 0;
      for (int i = 0; st == 0 && hit.a < 0 && i < shells->count; ++i) {
        int shl = -1;
        if ((st = JkListGet(shells, i, &shl)) == 0) st = s.Shell(shl, &hit);
      }
      JkListDel(&shells);
      if (st != 0) return st;
      if (hit.a >= 0) {
        *found = 1;
        if (dup) *dup = hit;
        return 0;
      }
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("JkFcDupChk");
  }
}
