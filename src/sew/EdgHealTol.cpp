// Edge tolerance healing: the recomputation of an edge as the healed
// intersection of its faces' surfaces, the choice between it and the
// averaging of the pre-edges, and the trim of a new uv curve to the edge's
// ends.
#include "sew/EdgHealTol.h"

#include <algorithm>
#include <cstring>

#include "core/JkMem.h"
#include "edit/PEdgGet.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomProject.h"
#include "geom/GeomSSiHeal.h"
#include "repair/AdjSfTan.h"
#include "repair/EdgAvgPEs.h"
#include "table/GeomLoad.h"
#include "table/TtGeom.h"

namespace {

// Builds a new 3D curve for an edge together with matching uv curves for its pre-edges.
// HealEdgFromPEs first tests whether the first two surfaces are tangent along the edge. If not,
// JkEdgHealTol recomputes the edge from its faces' intersection and UvCrvTrimToEdgEnds fits the
// two uv curves to the old edge's ends. Tangent surfaces, or a failed recomputation, lead to the
// averaging of the given pre-edges instead. The results pass to the caller, who owns them.
constexpr int kTanSamples = 5;     // samples of the tangency test
constexpr double kTrimEps = 1e-9;  // parameter slack of the trim

// The work records of the recomputation, released on every path: the side
// and result blocks own their curves, the surfaces are copies of the table's.
struct HealWork {
  // Both blocks start zeroed, so the destructor can run after an early return that has filled just
  // part of them. Copying is disabled because two destructors would free the same curves.
  JsGenIsect in{};
  JsGenIsect out{};
  JsNurbSurf* srf[2] = {nullptr, nullptr};
  HealWork() = default;
  HealWork(const HealWork&) = delete;
  HealWork& operator=(const HealWork&) = delete;
  ~HealWork() {
    JkGenIsectPurge(&in);
    JkGenIsectPurge(&out);
    for (JsNurbSurf*& s : srf) JkSrfFree(&s);
  }
};

// Moves a fetched curve into a geometry block as a record owning its arrays.
int Own(JsNurbCurv** crv, int type, JsIsectGeom* g) {
  int st = JkUnlckNrbKntCP(1, *crv);
  if (st == 0) {
    g->type = type;
    // The struct copy hands the array pointers to g, so just the outer record is freed afterwards;
    // JkCrvFree here would destroy arrays that g now holds. On either path the caller's curve is
    // used up.
    g->crv = **crv;
    JkMemFree(crv);
  } else {
    JkCrvFree(crv);
  }
  return st;
}

// The uv curves of the averaging, owned until handed out.
struct UvArr {
  // The count stays 0 until the averaging has succeeded, so before that the destructor releases
  // the array without reading its entries.
  JsNurbCurv** crvs = nullptr;
  int n = 0;
  ~UvArr() {
    for (int k = 0; crvs && k < n; ++k) JkCrvFree(&crvs[k]);
    JkMemFree(&crvs);
  }
};

}  // namespace

int JkEdgHealTol(double tol, JsApplTopTable* tt, int edge, JsNurbCurv** newCrv, JsXRef2 pePair[2],
                 JsNurbCurv* newUvCrvs[2]) {
  if (newCrv) *newCrv = nullptr;
  for (int k = 0; k < 2; ++k) {
    if (pePair) pePair[k] = {-1, -1};
    if (newUvCrvs) newUvCrvs[k] = nullptr;
  }
  if (!tt || !newCrv || !pePair || !newUvCrvs) return 1;
  HealWork w;
  JsEdge* rec = nullptr;
  int st = JkTtGetPtr(tt->tbl_edge, edge, &rec);
  if (st != 0) return st;
  if (rec->mod == JK_TT_DELETED || !rec->list_img || JkTtCount(rec->list_img) < 2) return 1;
  int taken = 0;
  for (int i = 0; i < JkTtCount(rec->list_img) && taken < 2; ++i) {
    JsXRef2* ref = nullptr;
    if ((st = JkTtGetPtr(rec->list_img, i, &ref)) != 0) return st;
    JsLoop* lp = nullptr;
    if ((st = JkTtGetPtr(tt->tbl_loop, ref->a, &lp)) != 0) return st;
    // Pre-images in deleted loops are passed over without using up a slot. If the first of three
    // is dropped, the second and third fill slots 0 and 1, and the count is checked again after
    // the loop.
    if (lp->mod == JK_TT_DELETED) continue;
    const int k = taken++;
    // The pair is written while gathering, so it may be set even when a later step fails. Rely on
    // it only with status 0.
    pePair[k] = *ref;
    if ((st = JkFaceGetSrf(tt, lp->face_indx.b, lp->face_indx.a, &w.srf[k])) != 0) return st;
    w.in.ent[k] = JsGeomEnt{JK_ENT_SURF, {nullptr}, w.srf[k], nullptr, -1, -1};
    JsNurbCurv* uv = nullptr;
    if ((st = JkTopTabGetGeom(tt, JK_TTG_PEDGE_CRV, ref, nullptr, reinterpret_cast<void**>(&uv))) != 0) return st;
    if ((st = Own(&uv, JK_IGEOM_UVCURVE, &w.in.side[k])) != 0) return st;
  }
  if (taken < 2) return 1;
  const JsXRef2 eref{-1, edge};
  JsNurbCurv* crv = nullptr;
  if ((st = JkTopTabGetGeom(tt, JK_TTG_EDGE_CRV, &eref, nullptr, reinterpret_cast<void**>(&crv))) != 0) return st;
  if ((st = Own(&crv, JK_IGEOM_CURVE, &w.in.res)) != 0) return st;
  w.in.kind = 1;
  if ((st = SSiCrvHealTol(tol, &w.in, &w.out)) != 0) return st;
  JsNurbCurv* made = nullptr;
  if ((st = JkMemAlloc(sizeof(JsNurbCurv), &made)) != 0) return st;
  *made = w.out.res.crv;  // the new record takes the arrays
  // Clearing the block keeps the destructor's purge from freeing the arrays that the new record
  // has just taken.
  std::memset(static_cast<void*>(&w.out.res), 0, sizeof(w.out.res));
  // The uv curves are copied, since the originals stay in w.out and are released with it.
  JsNurbCurv* uvs[2] = {JkCrvCpy(&w.out.side[0].crv), JkCrvCpy(&w.out.side[1].crv)};
  if (!uvs[0] || !uvs[1]) {
    JkCrvFree(&made);
    for (JsNurbCurv*& c : uvs) JkCrvFree(&c);
    return 1;
  }
  *newCrv = made;
  newUvCrvs[0] = uvs[0];
  newUvCrvs[1] = uvs[1];
  return 0;
}

int UvCrvTrimToEdgEnds(const JsNurbCurv* edgCrv, const JsNurbSurf* srf, JsNurbCurv* uvCrv) {
  if (!edgCrv || !srf || !uvCrv) return 1;
  double t[2] = {0.0, 0.0};
  // The nearest points are sought over the curve's whole knot domain, so
  // that an end beyond its present bounds is seen as such.
  JsNurbCurv whole = *uvCrv;
  // The copy shares its arrays with uvCrv and must not be freed; just its bounds are widened. For
  // degree 3 with knots 0, 0, 0, 0, 1, 1, 1, 1 they become knots[3] = 0 and knots[4] = 1.
  const JsKnotVec& kv = uvCrv->kv;
  if (kv.knots && kv.nknots > 2 * kv.degree + 1) {
    whole.kv.t0 = kv.knots[kv.degree];
    whole.kv.t1 = kv.knots[kv.nknots - kv.degree - 1];
  }
  const JsGeomEnt cv{JK_ENT_UVCURVE, {&whole}, const_cast<JsNurbSurf*>(srf), nullptr, -1, -1};
  for (int end = 0; end < 2; ++end) {
    JsPoint p{};
    int st = JkCrvEvalEndPnt(edgCrv, end, &p);
    if (st != 0) return st;
    JsGeomEnt pt{JK_ENT_POINT, {nullptr}, nullptr, nullptr, -1, -1};
    pt.pnt = &p;
    double parA[2] = {0.0, 0.0}, parB[2] = {0.0, 0.0};
    if ((st = JkNrbEvalDist(&pt, &cv, 3, parA, parB, nullptr, nullptr, nullptr)) != 0) return st;
    t[end] = parB[0];
  }
  // The uv curve may run against the edge, so the two parameters are sorted first.
  double lo = std::min(t[0], t[1]), hi = std::max(t[0], t[1]);
  const double t0 = uvCrv->kv.t0, t1 = uvCrv->kv.t1;
  // The curve is shortened but never extended: an end beyond the present bounds by more than the
  // slack gives 1 and leaves the curve as it was.
  if (lo < t0 - kTrimEps || hi > t1 + kTrimEps) return 1;
  if (lo < t0 + kTrimEps) lo = t0;
  if (hi > t1 - kTrimEps) hi = t1;
  // When both ends fall on the same parameter, as they can on a closed edge, the range would
  // collapse, so the old bounds stay and the call still succeeds.
  if (hi - lo > kTrimEps) {
    uvCrv->kv.t0 = lo;
    uvCrv->kv.t1 = hi;
  }
  return 0;
}

int HealEdgFromPEs(double tol, JsApplTopTable* tt, int unused, int nSamples, int edge, JsNurbCurv* edgCrv, int n,
                   const JsXRef2* pEdgs, JsNurbCurv** uvCrvs, JsNurbSurf** srfs, JsNurbCurv** newCrv, int* count,
                   JsXRef2** newPEdgs, JsNurbCurv*** newUvCrvs) {
  (void)unused;
  if (newCrv) *newCrv = nullptr;
  if (count) *count = 0;
  if (newPEdgs) *newPEdgs = nullptr;
  if (newUvCrvs) *newUvCrvs = nullptr;
  if (!tt || !edgCrv || n < 1 || !pEdgs || !uvCrvs || !srfs || !newCrv || !count || !newPEdgs || !newUvCrvs) return 1;
  int tangent = 0;
  // A tangency test that fails counts as not tangent, so the intersection is still tried first.
  if (n >= 2 && CkAdjSfTanAtPE(srfs[0], uvCrvs[0], srfs[1], uvCrvs[1], kTanSamples, &tangent) != 0) tangent = 0;
  int st = 0;
  if (!tangent) {
    JsNurbCurv* crv = nullptr;
    JsXRef2 pair[2];
    JsNurbCurv* uv[2] = {nullptr, nullptr};
    // A failure here is not reported. It leaves the curve pointers null, so nothing needs freeing
    // before the averaging takes over.
    if (JkEdgHealTol(tol, tt, edge, &crv, pair, uv) == 0) {
      JsXRef2* refs = nullptr;
      JsNurbCurv** crvs = nullptr;
      if ((st = JkMemAlloc(2 * sizeof(JsXRef2), &refs)) == 0) st = JkMemAlloc(2 * sizeof(JsNurbCurv*), &crvs);
      if (st != 0) {
        JkMemFree(&refs);
        JkCrvFree(&crv);
        for (JsNurbCurv*& c : uv) JkCrvFree(&c);
        return st;
      }
      for (int k = 0; k < 2; ++k) {
        refs[k] = pair[k];
        crvs[k] = uv[k];
        // The surface of the pre-image the recomputation used.
        const JsNurbSurf* srf = nullptr;
        // The recomputation picks its pre-images in the edge's own order, which may differ from
        // the caller's, so the surface is matched by loop and pre-edge index.
        for (int i = 0; i < n && !srf; ++i)
          if (pEdgs[i].a == pair[k].a && pEdgs[i].b == pair[k].b) srf = srfs[i];
        if (!srf) srf = srfs[k];
        // The trim's status is not passed on; a curve that cannot be trimmed is handed out with
        // its bounds unchanged.
        if (srf) UvCrvTrimToEdgEnds(edgCrv, srf, crvs[k]);
      }
      *newCrv = crv;
      *count = 2;
      *newPEdgs = refs;
      *newUvCrvs = crvs;
      return 0;
    }
  }
  int* dirs = nullptr;
  if ((st = JkMemAlloc(sizeof(int) * static_cast<size_t>(n), &dirs)) != 0) return st;
  for (int i = 0; i < n && st == 0; ++i) {
    JsPreEdge* pe = nullptr;
    if ((st = JkPEdgGet(tt, pEdgs[i].b, pEdgs[i].a, &pe)) == 0) dirs[i] = pe->edge_dir;
  }
  JsNurbCurv* crv = nullptr;
  UvArr avg;
  if (st == 0) st = JkEdgAvgPEs(tol, edgCrv, nSamples, n, uvCrvs, dirs, srfs, &crv, &avg.crvs);
  // Freed before the status is checked, so success and failure both release it.
  JkMemFree(&dirs);
  if (st != 0) return st;
  avg.n = n;
  JsXRef2* refs = nullptr;
  if ((st = JkMemAlloc(sizeof(JsXRef2) * static_cast<size_t>(n), &refs)) != 0) {
    JkCrvFree(&crv);
    return st;
  }
  std::copy(pEdgs, pEdgs + n, refs);
  *newCrv = crv;
  *count = n;
  *newPEdgs = refs;
  *newUvCrvs = avg.crvs;
  // Ownership has passed to the caller, and the null keeps the destructor from freeing the curves.
  // This path returns n entries and the intersection path two, so callers must go by *count.
  avg.crvs = nullptr;
  return 0;
}
