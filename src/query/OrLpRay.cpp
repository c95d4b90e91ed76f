// Rays of the loop point containment: the choice of the target on a
// pre-edge, the ray itself and its intersections with the loop's refined
// pre-edge curves.
#include <algorithm>
#include <cmath>

#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomIsect.h"
#include "geom/GeomMake.h"
#include "geom/GeomParTol.h"
#include "geom/GeomProject.h"
#include "query/GeomLoad.h"
#include "query/IsectListOwn.h"
#include "query/OrLpInternal.h"

namespace orlp {

namespace {

// Gives the 3D point of the surface at (u, v), so that distances can be measured in model space
// instead of in parameters.
JsPoint ToSurface(const Ctx& c, double u, double v) {
  JsEvalSurf ev{};
  if (JkSrfEvalGeom(c.srf, u, v, 0, &ev) != 0) Fail(335);
  return ev.pnt;
}

// Purges the entity on every way out of a scope while held is set. Handing the entity to another
// guard means copying ent and clearing held here; two guards holding the same entity would purge
// it twice.
struct EntGuard {
  JsGeomEnt ent{};
  bool held = false;
  ~EntGuard() {
    if (held) JkGeomEntPurge(&ent);
  }
};

// The candidate pre-edges of the target choice, shared by both forms.
void Choose(Ctx& c, double r, bool pass, int start, int* limit, Target* out, bool deprecated) {
  *out = Target{};
  // The work runs in two stages. The loop picks one live pre-edge and its point at the fraction r;
  // the rest may then move that point along the same pre-edge, so out->pe stays as chosen while
  // out->t and out->pnt can change.
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(c.tt->tbl_loop, c.loop, &lp) != 0) Fail(335);
  const JsPoint R = c.model ? c.S : JsPoint{c.pt.u, c.pt.v, 0.0};
  const int n = JkTtCount(lp->list_uvcv);
  bool have = false;
  double bestD2 = 1e300;
  int bestK = 0;
  EntGuard kept;
  for (int i = 0; i < n; ++i) {
    JsPreEdge* pe = nullptr;
    if (JkTtGetPtr(lp->list_uvcv, i, &pe) != 0) Fail(335);
    if (pe->mod == JK_TT_DELETED) continue;
    // The fraction r weighs the start of the interval: with interval 0 to 1 and r = 0.25, t is
    // 0.75.
    const double t = r * pe->interval[0] + (1.0 - r) * pe->interval[1];
    EntGuard cand;
    cand.held = true;
    if (JkPEdgMkRefine(c.tt, i, c.loop, c.srf, &cand.ent) != 0 || !cand.ent.crv) Fail(335);
    // In the parameter plane, a curve whose box lies farther away in u or v than the best distance
    // cannot win, so its evaluation is skipped. With a best distance of 2 and a box starting at u
    // = 5, a point at u = 2.5 rejects it. Model distances cannot be bounded by a uv box, and a
    // choice by index ignores distance.
    if (have && !c.model && start == -1) {
      double b[4];
      CrvBox2(cand.ent.crv, b);
      const double lim = std::sqrt(bestD2);
      if (R.x < b[0] - lim || R.x > b[1] + lim || R.y < b[2] - lim || R.y > b[3] + lim) continue;
    }
    JsPoint P{};
    if (deprecated) {
      JsEvalCurv ev{};
      if (JkCrvEvalGeom(cand.ent.crv, t, 0, 1, &ev) != 0) Fail(335);
      P = ev.pnt;
    } else if (EvalRefined(c, cand.ent, t, &P) != 0) {
      Fail(335);
    }
    // The parameters are saved first because P is overwritten with the 3D point when distances are
    // taken in model space.
    const JsPoint2 uv{P.x, P.y};
    if (c.model) P = ToSurface(c, uv.u, uv.v);
    const double d2 =
        (P.x - R.x) * (P.x - R.x) + (P.y - R.y) * (P.y - R.y) + (c.model ? (P.z - R.z) * (P.z - R.z) : 0.0);
    // With start >= 0 the live pre-edge nearest in index wins, whatever its distance. The
    // comparison is strict, so on a tie the lower index stays: for start = 3 with 3 deleted, 2
    // beats 4.
    const int k = std::abs(start - i);
    if (!have || (start == -1 && d2 < bestD2) || (start >= 0 && k < bestK)) {
      have = true;
      bestD2 = d2;
      bestK = k;
      out->pnt = uv;
      out->pe = i;
      out->t = t;
      // The former winner is purged before the new one takes its place, and clearing cand.held
      // leaves a single owner for the entity.
      if (kept.held) JkGeomEntPurge(&kept.ent);
      kept.ent = cand.ent;
      kept.held = true;
      cand.held = false;
    }
  }
  // Without a live pre-edge, out keeps its defaults and the limit is left alone.
  if (!have) return;
  // The limit ends above the number of pre-edges, deleted ones included: for n = 6 a limit of 4
  // becomes 7 and one of 10 stays. Two pre-edges set it to 50 outright.
  if (n == 2)
    *limit = 50;
  else if (*limit <= n)
    *limit = n + 1;
  // The grazing check: a ray that meets the pre-edge at a small angle is
  // turned towards the foot of the point on the pre-edge.
  JsEvalCurv ev{};
  if (JkCrvEvalGeom(kept.ent.crv, out->t, 1, 1, &ev) != 0) Fail(335);
  double dir[2] = {out->pnt.u - c.pt.u, out->pnt.v - c.pt.v};
  double T[2] = {ev.deriv[0].x, ev.deriv[0].y};
  const double ld = std::hypot(dir[0], dir[1]), lt = std::hypot(T[0], T[1]);
  // A target on the point itself or a vanishing tangent gives no angle to test, so the target
  // stands.
  if (ld < 1e-12 || lt < 1e-12) return;
  const double cosA = (dir[0] * T[0] + dir[1] * T[1]) / (ld * lt);
  // The value 1 - cos² is the squared sine, so 0.034 means an angle below about 10.6 degrees.
  // Squaring makes both directions of the tangent count alike.
  const bool grazes = 1.0 - cosA * cosA < 0.034;
  const bool check = deprecated ? (grazes || (JgFtrVersion >= 1710 && c.model)) : (pass && (grazes || c.model));
  if (!check) return;
  const double lo = kept.ent.crv->kv.t0, hi = kept.ent.crv->kv.t1;
  const JsPoint p3{c.pt.u, c.pt.v, 0.0};
  // A second view of the kept curve as a plain curve, with the uv pair as x and y. It shares the
  // curve with kept, which remains the owner, so it must not be purged.
  JsGeomEnt flat = kept.ent;
  flat.kind = JK_ENT_CURVE;
  flat.ref = nullptr;
  double tp = out->t;
  JsPoint foot{};
  if (JkPntProjCurv(&p3, &flat, out->t, c.tol, &tp, &foot) != 0) {
    tp = out->t;
    foot = ev.pnt;
  }
  // These must be taken before the clamp, which hides that the foot lay outside the interval.
  const bool below = tp<lo, above = tp> hi;
  tp = std::clamp(tp, lo, hi);
  JsGeomEnt onSrf{};
  onSrf.kind = JK_ENT_UVCURVE;
  onSrf.crv = kept.ent.crv;
  onSrf.srf = c.srf;
  JsEvalCurv d3{};
  if (JkNrbEvalGeom(&onSrf, &tp, 1, &d3) != 0) Fail(335);
  const double dlen =
      std::sqrt(d3.deriv[0].x * d3.deriv[0].x + d3.deriv[0].y * d3.deriv[0].y + d3.deriv[0].z * d3.deriv[0].z);
  // The parameter step that moves about one tolerance along the curve in 3D: tolerance 0.01 at
  // speed 2 gives 0.005. When the speed is zero the step is 0 and neither end test below can fire,
  // since tp is already clamped.
  const double dt = dlen > 0.0 ? c.tolRec->tol / dlen : 0.0;
  double tgt = tp;
  // Decides what happens close to an end. If the point lies within du and dv of the foot, or of
  // the end point when the foot fell beyond it, the end is flagged as -1 or 1. Otherwise the
  // target goes to alt, three steps inside, to keep the ray off the end.
  auto nearEnd = [&](int end, bool beyond, double alt) {
    double du = c.du, dv = c.dv;
    if (JkTol2Get(c.tolRec, &c.pt, &du, &dv) != 0) Fail(335);
    JsPoint Q = foot;
    if (beyond) {
      JsPoint2 e{};
      if (JkCrvEvalEndPnt(kept.ent.crv, end, &e) != 0) Fail(335);
      Q = {e.u, e.v, 0.0};
      tgt = end == 0 ? lo : hi;
    }
    if (std::fabs(c.pt.u - Q.x) < du && std::fabs(c.pt.v - Q.y) < dv) {
      out->endFlag = end == 0 ? -1 : 1;
    } else {
      tgt = alt;
    }
  };
  if (tp < lo + dt) nearEnd(0, below, lo + 3.0 * dt);
  // Tests tgt and not tp, because on a very short curve the move away from the start may already
  // have brought it to the other end.
  if (tgt > hi - dt) nearEnd(1, above, hi - 3.0 * dt);
  tgt = std::clamp(tgt, lo, hi);
  JsPoint P{};
  if (deprecated) {
    double d2[2] = {0.0, 0.0};
    JsEvalCurv e2{};
    if (JkCrvEvalGeom(kept.ent.crv, tgt, 1, 1, &e2) != 0) Fail(335);
    P = e2.pnt;
    d2[0] = P.x - c.pt.u;
    d2[1] = P.y - c.pt.v;
    const double l2 = std::hypot(d2[0], d2[1]), lt2 = std::hypot(e2.deriv[0].x, e2.deriv[0].y);
    // A zero length counts as cosine 1, hence as grazing, which forces the refined evaluation when
    // pass is set.
    const double cos2 = l2 > 0 && lt2 > 0 ? (d2[0] * e2.deriv[0].x + d2[1] * e2.deriv[0].y) / (l2 * lt2) : 1.0;
    const bool reEval = pass ? 1.0 - cos2 * cos2 < 0.017 : grazes;
    if (reEval && EvalRefined(c, kept.ent, tgt, &P) != 0) Fail(335);
  } else if (EvalRefined(c, kept.ent, tgt, &P) != 0) {
    Fail(335);
  }
  out->pnt = {P.x, P.y};
  out->t = tgt;
}

// Appends the crossings of one intersection list.
// Lines of the failing steps: reading a record, the three evaluations of the
// end-of-pre-edge test, appending.
struct Lines {
  int read, evalBnd, evalRay, evalSrf, append;
};

void Collect(Ctx& c, const JsGeomEnt& ray, JsListObj* list, std::vector<Crossing>* out, bool* tangency,
             const Lines& ln) {
  for (int i = 0; i < JkTtCount(list); ++i) {
    JsGenIsect* rec = nullptr;
    if (JkTtGetPtr(list, i, &rec) != 0) Fail(ln.read);
    const JsGeomEnt& b = rec->ent[1];
    const double t = rec->side[1].par[0];
    // A crossing at an end of an open curve is kept only if the refined boundary point and the ray
    // point agree on the surface within a hundredth of the tolerance. Otherwise it is dropped and
    // reported through tangency. Kind 1 records, which span a stretch of the ray, skip this test.
    if (b.crv && b.crv->kv.closed == 0 && rec->kind != 1 &&
        (std::fabs(t - b.crv->kv.t0) < 1e-9 || std::fabs(t - b.crv->kv.t1) < 1e-9)) {
      JsPoint bp{};
      if (EvalRefined(c, b, t, &bp) != 0) Fail(ln.evalBnd);
      JsEvalCurv rp{};
      if (JkCrvEvalGeom(ray.crv, rec->side[0].par[0], 0, 1, &rp) != 0) Fail(ln.evalRay);
      JsEvalSurf a{}, d{};
      if (JkSrfEvalGeom(c.srf, bp.x, bp.y, 0, &a) != 0 || JkSrfEvalGeom(c.srf, rp.pnt.x, rp.pnt.y, 0, &d) != 0)
        Fail(ln.evalSrf);
      const double dist =
          std::sqrt((a.pnt.x - d.pnt.x) * (a.pnt.x - d.pnt.x) + (a.pnt.y - d.pnt.y) * (a.pnt.y - d.pnt.y) +
                    (a.pnt.z - d.pnt.z) * (a.pnt.z - d.pnt.z));
      if (dist > c.tol / 100.0) {
        *tangency = true;
        continue;
      }
    }
    Crossing x{};
    x.bnd = b.id;
    x.kind = rec->kind;
    x.s = rec->side[0].par[0];
    x.s2 = rec->kind == 1 ? rec->side[0].par[1] : x.s;
    // Keeps s <= s2 for stretches: ray parameters 0.6 and 0.4 are stored as 0.4 and 0.6.
    if (x.s2 < x.s) std::swap(x.s, x.s2);
    x.t = t;
    x.bkind = rec->side[1].type;
    x.pnt = rec->res.type == JK_IGEOM_POINT ? rec->res.pnt : JsPoint{0, 0, 0};
    if (rec->res.type != JK_IGEOM_POINT) {
      JsEvalCurv rp{};
      if (JkCrvEvalGeom(ray.crv, x.s, 0, 1, &rp) != 0) Fail(ln.append);
      x.pnt = rp.pnt;
    }
    x.ent = b;
    out->push_back(x);
  }
}

}  // namespace

// Fills box as {u min, u max, v min, v max} from the control points, so it can be larger than the
// curve itself.
void CrvBox2(const JsNurbCurv* crv, double* box) {
  // Weighted points are named by their negated stride (-3 for 2D ones); a
  // box that cannot be made rejects nothing.
  if (JkBndBoxMk(crv->rational ? -crv->stride : 2, crv->ncp, crv->cps, box) != 0) {
    box[0] = box[2] = -1e300;
    box[1] = box[3] = 1e300;
  }
}

int EvalRefined(const Ctx& c, const JsGeomEnt& ent, double t, JsPoint* uv) {
  JsRefineCtx ctx{c.srf, c.tol};
  JsEvalCurv ev{};
  if (JkCvEvalRefine(&ent, t, 0, &ctx, 100.0, &ev) != 0) return 1;
  *uv = ev.pnt;
  return 0;
}

// Evaluates targets on the refined curve and turns grazing rays only when pass is set.
void RayTarget(Ctx& c, double r, bool pass, int start, int* limit, Target* out) {
  Choose(c, r, pass, start, limit, out, false);
}

// Evaluates candidates on the plain curve, can turn a grazing ray even without pass, and refines
// the turned target only if the angle is still small.
void RayTargetDeprecated1910(Ctx& c, double r, bool pass, int start, int* limit, Target* out) {
  Choose(c, r, pass, start, limit, out, true);
}

JsNurbCurv* MkRay(const Ctx& c, const JsPoint2& target, double* rayTol, JsPoint2* dir) {
  const double d[2] = {target.u - c.pt.u, target.v - c.pt.v};
  const double len = std::hypot(d[0], d[1]);
  if (!(len > 0.0)) Fail(2362);
  *dir = {d[0] / len, d[1] / len};
  *rayTol = std::sqrt((c.du * dir->u) * (c.du * dir->u) + (c.dv * dir->v) * (c.dv * dir->v)) / (1.2 * len);
  const double p[2] = {c.pt.u - 0.1 * d[0], c.pt.v - 0.1 * d[1]};
  const double q[2] = {target.u + 0.1 * d[0], target.v + 0.1 * d[1]};
  JsNurbCurv* ray = nullptr;
  if (JkNrbMkCrv(1, 2, p, q, c.tol, &ray) != 0 || !ray) Fail(2362);
  return ray;
}

void RayIsect(Ctx& c, const JsGeomEnt& ray, int ncrv, const JsGeomEnt* crvs, int nvtx, const JsGeomEnt* vtx,
              std::vector<Crossing>* out, bool* tangency) {
  *tangency = false;
  // Without curves the vertices are not tried either.
  if (ncrv <= 0) return;
  JkIsectListOwn l;
  if (JkListMk(2, static_cast<int>(sizeof(JsGenIsect)), 8, 8, 0, &l.list) != 0) Fail(1709);
  if (JkIsectGeomEnts(1, &ray, ncrv, crvs, 1, c.tolRec, l.list) != 0) Fail(1712);
  Collect(c, ray, l.list, out, tangency, {1720, 1734, 1736, 1740, 1761});
  if (nvtx <= 0) return;
  JkIsectListOwn v;
  if (JkListMk(2, static_cast<int>(sizeof(JsGenIsect)), 8, 8, 0, &v.list) != 0) Fail(1768);
  if (JkIsectGeomEnts(1, &ray, nvtx, vtx, 1, c.tolRec, v.list) != 0) Fail(1771);
  for (int i = 0; i < JkTtCount(v.list); ++i) {
    JsGenIsect* rec = nullptr;
    if (JkTtGetPtr(v.list, i, &rec) != 0) Fail(1777);
    const double t = rec->side[1].par[0];
    if (!(JgFtrVersion >= 2110 || rec->kind == 0)) continue;
    // Records of type 0 within 1e-9 of parameter 0 or 1 are passed over.
    if (!(rec->side[1].type != 0 || (t >= 1e-9 && t <= 0.999999999))) continue;
    Crossing x{};
    // Vertex ids are coded as -2 - id to keep them apart from curve ids: vertex 0 becomes -2 and
    // vertex 3 becomes -5. The same formula decodes them.
    x.bnd = -2 - rec->ent[1].id;
    x.kind = rec->kind;
    x.s = x.s2 = rec->side[0].par[0];
    x.t = t;
    x.bkind = rec->side[1].type;
    x.pnt = rec->res.pnt;
    x.ent = rec->ent[1];
    out->push_back(x);
  }
}

void RayIsectDeprecated1910(Ctx& c, const JsGeomEnt& ray, int ncrv, const JsGeomEnt* crvs, std::vector<Crossing>* out,
                            bool* tangency) {
  *tangency = false;
  double rb[4];
  CrvBox2(ray.crv, rb);
  // Growing the ray's box by du and dv keeps curves that miss it by less than the tolerance.
  const double grown[4] = {rb[0] - c.du, rb[1] + c.du, rb[2] - c.dv, rb[3] + c.dv};
  for (int k = 0; k < ncrv; ++k) {
    if (!crvs[k].crv) continue;
    double cb[4];
    CrvBox2(crvs[k].crv, cb);
    if (cb[1] < grown[0] || cb[0] > grown[1] || cb[3] < grown[2] || cb[2] > grown[3]) continue;
    JkIsectListOwn l;
    if (JkListMk(2, static_cast<int>(sizeof(JsGenIsect)), 8, 8, 0, &l.list) != 0) Fail(423);
    if (JkIsectGeomEnts(1, &ray, 1, &crvs[k], 1, c.tolRec, l.list) != 0) Fail(423);
    Collect(c, ray, l.list, out, tangency, {423, 423, 423, 423, 423});
  }
}

}  // namespace orlp
