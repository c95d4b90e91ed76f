// The duplicate-face search over the visible shells of a table's shapes.
#include "edit/FcDupChk.h"

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "edit/EntDel.h"
#include "edit/ShapeExplode.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomIsect.h"
#include "geom/GeomTol.h"
#include "table/TtGeom.h"
#include "table/TopoErr.h"

namespace {

// Slack for the box tests alone; the surface comparison runs at Search::tol.
constexpr double kBoxTol = 1e-12;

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
    // One box test on the shell spares fetching a surface for each of its faces.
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
      // Released before the status is looked at, so a failed comparison does not leak the fetched
      // surface.
      JkSrfFree(&other);
      if (st != 0) return st;
      // Both directions must hold: a small patch lying within a larger surface sets just one of
      // the two and is no duplicate.
      if (aOnB && bOnA) {
        *hit = {shell, f};
        return 0;
      }
      // The shell is looked up again so that the next pass does not use a pointer held across the
      // surface fetch; a failure here answers 1, not the lookup's status.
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
    // The empty-table exits come before the range check, so with no shapes or no shells even an
    // out-of-range shape answers 0 with nothing found.
    if (!tt->tbl_shape) return 1;
    if (tt->tbl_shape->count == 0) return 0;
    if (!tt->tbl_shell) return 1;
    if (tt->tbl_shell->count == 0) return 0;
    if (shape < -1 || shape >= tt->tbl_shape->count) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkFcDupChk: shape");
    Search s{tt, srf, skip, JgFtrVersion < 951 ? 1e-12 : JgTolPoint, JgFtrVersion < 951 ? 0 : 1};
    // Shape 2 gives the range 2 to 2; -1 with three shapes gives 0 to 2.
    const int first = shape >= 0 ? shape : 0;
    const int last = shape >= 0 ? shape : tt->tbl_shape->count - 1;
    for (int sh = first; sh <= last; ++sh) {
      int nShells = 0, nVisible = 0;
      int* visible = nullptr;
      if (int st = JkShpGetVisShls(tt, sh, &nShells, &nVisible, &visible)) return st;
      JsXRef2 hit{-1, -1};
      int st = 0;
      // Stops at the first failure or hit; hit.a stays -1 until Shell finds a duplicate.
      for (int i = 0; st == 0 && hit.a < 0 && i < nVisible; ++i) st = s.Shell(visible[i], &hit);
      // Freed ahead of both returns below.
      JkMemFree(reinterpret_cast<void**>(&visible));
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
