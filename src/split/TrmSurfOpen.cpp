// A trimmed surface closed in u or v cut open: a face on it in a temporary
// table split along the iso curves at the middle of its ranges (a knot
// near the middle preferred), each piece's trimmed surface taken out anew.
#include "split/TrmSurfOpen.h"

#include <cmath>

#include "edit/TrmFaceMk.h"
#include "geom/GeomCopy.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTrimCopy.h"
#include "query/FaceLim.h"
#include "split/FaceSplitUv.h"
#include "table/TopTabLife.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

constexpr int kListArray = 2;
constexpr int kRoom = 100;         // of the temporary table's lists
constexpr double kKnotNear = 0.1;  // of the range: a knot this near the middle is the split value

// The split value of a direction: the middle of its range, or the nearer
// knot of the span holding the middle (the upper one on ties) when it lies
// within 0.1 of the range from the middle.
double SplitValue(const JsKnotVec& k) {
  const double mid = 0.5 * (k.t0 + k.t1), range = k.t1 - k.t0;
  if (!k.knots || k.nknots < 2) return mid;
  int span = -1;
  for (int i = k.degree; i + 1 < k.nknots - k.degree; ++i) {
    if (k.knots[i] <= mid && mid < k.knots[i + 1]) {
      span = i;
      break;
    }
  }
  if (span < 0) return mid;
  const double lo = k.knots[span], hi = k.knots[span + 1];
  const double knot = mid - lo < hi - mid ? lo : hi;
  return std::fabs(knot - mid) < kKnotNear * range ? knot : mid;
}

int Ints(JsListObj* list, int i) {
  int v = -1;
  JkListGet(list, i, &v);
  return v;
}

// The temporary table, the extracted surface and the face lists.
struct Work {
  JsApplTopTable tt{};
  JsNurbSurf* ext = nullptr;
  JsListObj* faces = nullptr;
  JsListObj* next = nullptr;
  Work() = default;
  Work(const Work&) = delete;
  Work& operator=(const Work&) = delete;
  ~Work() {
    JkSrfFree(&ext);
    JkListDel(&faces);
    JkListDel(&next);
    JkTopTabDel(&tt);
  }
};

void FreeResult(JsListObj** result) {
  for (int i = 0; i < JkTtCount(*result); ++i) {
    JsNurbSurf* s = nullptr;
    if (JkListGet(*result, i, &s) == 0) JkSrfFree(&s);
  }
  JkListDel(result);
}

int Open(const JsNurbSurf* trmSrf, double tol, JsListObj** result) {
  const char* op = "JkTrmSurfOpen";
  if (!trmSrf->uk.closed && !trmSrf->vk.closed) return 0;
  Work w;
  if (JkListMk(kListArray, static_cast<int>(sizeof(JsNurbSurf*)), 5, 5, 0, result) != 0 ||
      JkListMk(kListArray, static_cast<int>(sizeof(int32_t)), 5, 5, 0, &w.faces) != 0 ||
      JkListMk(kListArray, static_cast<int>(sizeof(int32_t)), 5, 5, 0, &w.next) != 0)
    return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
  if (int st = JkTopTabResiz(1, 1, kRoom, kRoom, kRoom, kRoom, kRoom, kRoom, &w.tt)) return st;
  int shape = -1, shell = -1, face = -1;
  if (int st = JkShapeMk(&w.tt, &shape)) return st;
  if (int st = JkShlMk(&w.tt, JK_TT_ADDED, 5, shape, &shell)) return st;
  {
    JsNurbSurf* copy = JkSrfCpy(trmSrf);
    if (!copy) return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
    const int st = JkTrmFaceMk(&w.tt, shell, copy, &face);
    JkSrfFree(&copy);
    if (st != 0) return st;
  }
  double box[4] = {0, 0, 0, 0};
  if (int st = JkFaceGetUvBox(&w.tt, shell, face, box)) return st;
  const double ur[2] = {box[0], box[1]}, vr[2] = {box[2], box[3]};
  if (int st = ExtractSubSf(trmSrf, ur, vr, &w.ext)) return st;
  if (!w.ext) return TopoErrLog(TOPO_ERR_GEOM, op);
  if (!w.ext->uk.closed && !w.ext->vk.closed) {
    JkListDel(result);
    return 0;
  }
  const JsXRef2 whole{shell, face};
  if (w.ext->uk.closed) {
    if (int st = JkFaceSplitUv(&w.tt, &whole, 1, SplitValue(w.ext->uk), tol, w.faces)) return st;
  }
  if (w.ext->vk.closed) {
    const double v = SplitValue(w.ext->vk);
    if (!w.ext->uk.closed) {
      if (int st = JkFaceSplitUv(&w.tt, &whole, 0, v, tol, w.faces)) return st;
    } else {
      for (int i = 0; i < JkTtCount(w.faces); ++i) {
        const JsXRef2 piece{shell, Ints(w.faces, i)};
        if (int st = JkFaceSplitUv(&w.tt, &piece, 0, v, tol, w.next)) return st;
      }
      std::swap(w.faces, w.next);
    }
  }
  if (JkTtCount(w.faces) == 0) {
    JkListDel(result);
    return 0;
  }
  for (int i = 0; i < JkTtCount(w.faces); ++i) {
    const JsXRef2 piece{shell, Ints(w.faces, i)};
    void* got = nullptr;
    if (int st = JkTopTabGetGeom(&w.tt, JK_TTG_FACE_TRM, &piece, nullptr, &got)) return st;
    JsNurbSurf* s = static_cast<JsNurbSurf*>(got);
    struct Free {
      JsNurbSurf** s;
      ~Free() { JkSrfFree(s); }
    } freeS{&s};
    if (s->ntrim > 0 && s->trim) {
      const JsTrmBndNode& outer = s->trim[0];
      for (int c = 0; c < outer.ncrv; ++c) {
        JsNurbCurv* sub = nullptr;
        const int st = ExtractSubCurve(&outer.crvs[c], outer.crvs[c].kv.t0, outer.crvs[c].kv.t1, &sub);
        JkCrvFree(&sub);
        if (st != 0) return st;
      }
    }
    const double su[2] = {s->uk.t0, s->uk.t1}, sv[2] = {s->vk.t0, s->vk.t1};
    JsNurbSurf* open = nullptr;
    if (int st = ExtractSubSf(s, su, sv, &open)) return st;
    if (int st = JkSrfCpyTrmLps(s, open)) {
      JkSrfFree(&open);
      return st;
    }
    // The table's copy keeps the closure of the whole surface; a piece cut
    // across a direction is open in it.
    if (w.ext->uk.closed) open->uk.closed = 0;
    if (w.ext->vk.closed) open->vk.closed = 0;
    if (JkListSet(*result, JkTtCount(*result), &open) != 0) {
      JkSrfFree(&open);
      return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
    }
  }
  return 0;
}

}  // namespace

int JkTrmSurfOpen(const JsNurbSurf* trmSrf, double tol, JsListObj** result) {
  const char* op = "JkTrmSurfOpen";
  try {
    if (result) *result = nullptr;
    if (!trmSrf || !result) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    const int st = Open(trmSrf, tol, result);
    if (st != 0) {
      FreeResult(result);
      return 1;
    }
    return 0;
  } catch (...) {
    if (result) FreeResult(result);
    return TopoErrCaught(op);
  }
}
