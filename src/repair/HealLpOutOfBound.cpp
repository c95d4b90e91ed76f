// Rebuilding pre-edge curves that leave their surface's parameter domain.
#include "repair/HealLpOutOfBound.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/JkMem.h"
#include "edit/ChkQuery.h"
#include "edit/LoopLinks.h"
#include "geom/GeomCopy.h"
#include "geom/GeomCrvReduce.h"
#include "geom/GeomCrvSample.h"
#include "geom/GeomInterp.h"
#include "geom/GeomMake.h"
#include "geom/GeomParTol.h"
#include "handles/JkTopoHndl.h"
#include "query/PEdgCrv.h"
#include "repair/YeReCalPEdgAndEdg.h"
#include "table/GeomLoad.h"
#include "table/PEdgDir.h"
#include "table/TopoErr.h"

namespace {

// Pre-edge curves that stray outside the surface's parameter rectangle are replaced by curves
// fitted to samples pulled back inside it. Both entry points load the face's surface once and hand
// it to OnePreEdge, which tests the curve, recalculates it if asked, calls Rebuild and stores the
// result. Rebuild writes nothing to the table, so a geometric failure there leaves the pre-edge
// with the curve it had, while a failure to store ends the caller's run. The Step value carries
// that difference back.
constexpr double kMinSpan = 1e-9;
constexpr double kUvFloor = 1e-9;  // parameter tolerances at or below this are not taken
constexpr int kReduceTries = 4;

// Owns one curve, so the early returns below need no cleanup of their own. Copying is deleted
// because two owners would free the same curve twice.
struct Crv {
  JsNurbCurv* c = nullptr;
  Crv() = default;
  explicit Crv(JsNurbCurv* p) : c(p) {}
  Crv(const Crv&) = delete;
  Crv& operator=(const Crv&) = delete;
  ~Crv() { JkCrvFree(&c); }
  void reset(JsNurbCurv* p) {
    JkCrvFree(&c);
    c = p;
  }
};

// The surface's domain: u from knot[degree] to knot[count - degree - 1], then v.
void Domain(const JsNurbSurf* s, double d[4]) {
  // With degree 2 and the knots 0 0 0 1 1 1, nknots is 6 and the u range runs from knots[2] = 0 to
  // knots[3] = 1.
  d[0] = s->uk.knots[s->uk.degree];
  d[1] = s->uk.knots[s->uk.nknots - s->uk.degree - 1];
  d[2] = s->vk.knots[s->vk.degree];
  d[3] = s->vk.knots[s->vk.nknots - s->vk.degree - 1];
}

// Lowers t to a u or v tolerance of the surface at uv that is above the
// floor and below t.
void Lower(const JsNurbSurf* srf, const double uv[2], double tol, double* t) {
  double du = 0.0, dv = 0.0;
  if (JkSrfGetUVTol(srf, uv, tol, &du, &dv) != 0) return;
  if (du > kUvFloor && du < *t) *t = du;
  if (dv > kUvFloor && dv < *t) *t = dv;
}

// The parameter-space tolerance of the curve on the surface for tol.
double UvTol(const JsNurbSurf* srf, const JsNurbCurv* crv, double tol) {
  const double centre[2] = {0.5 * (crv->box[0] + crv->box[1]), 0.5 * (crv->box[2] + crv->box[3])};
  // The first value holds for the surface as a whole, with tol as the fallback when it is not
  // positive (the negated test also catches a NaN). A usable value at the centre of the curve's
  // box then takes over.
  double t = SfParamTol(srf, tol);
  if (!(t > 0.0)) t = tol;
  double du = 0.0, dv = 0.0;
  if (JkSrfGetUVTol(srf, centre, tol, &du, &dv) == 0) {
    if (du > kUvFloor) t = du;
    if (dv > kUvFloor && dv < t) t = dv;
  }
  int n = 0;
  JsPoint* pts = nullptr;
  // The centre may not be the most sensitive place the curve passes, so each sample can lower t
  // further, never raise it. When sampling fails, the value found so far stands.
  if (CrvDiscretizeII(crv, kJkDiscrChordal, t, &n, nullptr, &pts) == 0) {
    for (int i = 0; i < n; ++i) {
      const double uv[2] = {pts[i].x, pts[i].y};
      Lower(srf, uv, tol, &t);
    }
    JkMemFree(&pts);
  }
  return t;
}

bool Out(JsApplTopTable* tt, int pe, int loop, double tol, const JsNurbCurv* crv, const JsNurbSurf* srf) {
  return JkPEdgIsOutBound(tt, pe, loop, tol, nullptr, crv, srf) != 0;
}

// The new curve of the pre-edge inside the domain, or null when a geometric
// step fails.
JsNurbCurv* Rebuild(JsApplTopTable* tt, int loop, int pe, double tol, const JsNurbSurf* srf, const JsNurbCurv* old) {
  double dom[4];
  Domain(srf, dom);
  // The tenth serves twice, as the chordal sampling tolerance and as the margin kept from the
  // domain's borders.
  double t = 0.1 * UvTol(srf, old, tol);
  int k = 0;
  JsPoint* pts = nullptr;
  if (CrvDiscretizeII(old, kJkDiscrChordal, t, &k, nullptr, &pts) != 0) return nullptr;
  std::vector<double> uv;
  for (int i = 0; i < k; ++i) {
    double u = pts[i].x, v = pts[i].y;
    // Samples on the border move too, not just those beyond it. With a u range of 0 to 1 and t =
    // 0.001, both u = 1.2 and u = 1.0 become 0.999, while 0.5 stays.
    if (u < dom[0] + t) {
      u = dom[0] + t;
    } else if (u > dom[1] - t) {
      u = dom[1] - t;
    }
    if (v < dom[2] + t) {
      v = dom[2] + t;
    } else if (v > dom[3] - t) {
      v = dom[3] - t;
    }
    uv.push_back(u);
    uv.push_back(v);
  }
  JkMemFree(&pts);
  // A lone sample is doubled because MakeLine below reads a second point at uv[2].
  if (k == 1) {
    uv.push_back(uv[0]);
    uv.push_back(uv[1]);
  }
  if (k <= 2) {
    JsNurbCurv* line = nullptr;
    if (MakeLine(&uv[0], &uv[2], 2, &line) != 0) return nullptr;
    // The record's shape word marks a line from one sample as collapsed.
    line->shape = k == 1 ? JK_SHAPE_DEGEN : JK_SHAPE_STRAIGHT;
    return line;
  }
  JsTol2 rec{};
  if (JkTol2Mk(tol, srf, nullptr, nullptr, 1, &rec) != 0) return nullptr;
  JsNurbCurv* fit = nullptr;
  // An interpolating curve needs at least degree + 1 points, hence the cap: three samples of a
  // degree 3 curve are fitted with degree 2.
  const int st = PntDerivInterpOpen(k, 2, uv.data(), std::min(old->kv.degree, k - 1), &rec, &fit);
  JkTol2Del(&rec);
  if (st != 0) return nullptr;
  Crv result(fit);
  // Clamped samples do not bound the curve between them, as an interpolant can bulge past its
  // points, so the fit itself is tested again.
  if (Out(tt, pe, loop, tol, result.c, srf)) return nullptr;
  if (result.c->ncp > 3) {
    // Simplification is optional. It is tried at t, t/2, t/4 and t/8, and the first reduced curve
    // that stays inside replaces the fit; if none does, the unreduced fit is returned.
    double rt = t;
    for (int i = 0; i < kReduceTries; ++i, rt *= 0.5) {
      JsNurbCurv* red = nullptr;
      if (JkCrvDatReduce(result.c, rt, &red) != 0) break;
      if (!Out(tt, pe, loop, tol, red, srf)) {
        result.reset(red);
        break;
      }
      JkCrvFree(&red);
    }
  }
  // Ownership passes to the caller here; without clearing result.c the destructor would free the
  // curve being returned.
  JsNurbCurv* out = result.c;
  result.c = nullptr;
  return out;
}

// Outcomes of one pre-edge.
enum class Step { kKept, kRebuilt, kFailed, kMet };

// Handles one pre-edge for both entry points. recalc runs the recalculation before the rebuild,
// and check stops after it; check has no effect without recalc.
Step OnePreEdge(JsApplTopTable* tt, int loop, int pe, double tol, const JsNurbSurf* srf, bool recalc, bool check) {
  const JsPreEdge* rec = JcTtPEHndl(tt, JsXRef2{loop, pe}).entPtrNE();
  if (!rec || rec->mod == JK_TT_DELETED) return Step::kKept;
  Crv crv;
  if (JkPEdgGetCrv2d(tt, pe, loop, &crv.c) != 0) return Step::kKept;
  if (crv.c->kv.t1 - crv.c->kv.t0 < kMinSpan || !Out(tt, pe, loop, tol, crv.c, srf)) return Step::kKept;
  if (recalc) {
    int changed = 0;
    if (YeReCalPEdgAndEdg(tt, loop, pe, tol, &changed) != 0) return Step::kFailed;
    // The recalculation may have changed the stored curve, so the one read earlier is released and
    // the current one is fetched for the rebuild.
    crv.reset(nullptr);
    if (JkPEdgGetCrv2d(tt, pe, loop, &crv.c) != 0) return Step::kKept;
    if (check) return Step::kMet;
  }
  Crv fresh(Rebuild(tt, loop, pe, tol, srf, crv.c));
  if (!fresh.c) return Step::kKept;
  // The directions are updated after the curve is in place, and the chain stops at the first
  // failure, leaving the steps before it done.
  if (JkPEdgSetCrv2d(tt, pe, loop, fresh.c) != 0 || JkPEdgSetEdgDir(tt, pe, loop) != 0 ||
      JkPEdgSetLoopDir(tt, pe, loop) != 0)
    return Step::kFailed;
  return Step::kRebuilt;
}

struct Srf {
  JsNurbSurf* s = nullptr;
  ~Srf() { JkSrfFree(&s); }
};

// The surface of the loop's face; false when the loop cannot be read, is
// DELETED or its face has none.
bool LoopSurface(JsApplTopTable* tt, int loop, Srf* srf) {
  const JsLoop* lp = JcTtLpHndl(tt, JsXRef2{-1, loop}).entPtrNE();
  if (!lp || lp->mod == JK_TT_DELETED) return false;
  return JkFaceGetSrf(tt, lp->face_indx.b, lp->face_indx.a, &srf->s) == 0 && srf->s;
}

}  // namespace

int JkHealLpOutOfBound(JsApplTopTable* tt, int loop, double tol, JsListObj* healed) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkHealLpOutOfBound");
  try {
    const bool check = loop < 0;
    // The sign is only a mode switch: -5 checks loop 5, and 5 heals it.
    const int L = check ? -loop : loop;
    Srf srf;
    if (!LoopSurface(tt, L, &srf)) return 0;
    const JsLoop* lp = JcTtLpHndl(tt, JsXRef2{-1, L}).entPtrNE();
    const int n = JkTtCount(lp->list_uvcv);
    for (int pe = 0; pe < n; ++pe) {
      const Step s = OnePreEdge(tt, L, pe, tol, srf.s, true, check);
      if (s == Step::kFailed) return 1;
      if (s == Step::kMet) return kHealOutOfBoundMet;
      // The append comes after the curve is replaced, so when it fails the list lacks a pre-edge
      // that was in fact rebuilt.
      if (s == Step::kRebuilt && healed && JkListSet(healed, healed->count, &pe) != 0) return 1;
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("JkHealLpOutOfBound");
  }
}

int JkHealPEOutOfBound(JsApplTopTable* tt, int loop, int preEdge, double tol, int* healed) {
  if (!tt || !healed) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkHealPEOutOfBound");
  *healed = 0;
  try {
    Srf srf;
    if (!LoopSurface(tt, loop, &srf)) return 0;
    // With recalc and check both false, kMet cannot come back, so every outcome other than kFailed
    // and kRebuilt means the curve was kept.
    const Step s = OnePreEdge(tt, loop, preEdge, tol, srf.s, false, false);
    if (s == Step::kFailed) return 1;
    *healed = s == Step::kRebuilt ? 1 : 0;
    return 0;
  } catch (...) {
    return TopoErrCaught("JkHealPEOutOfBound");
  }
}
