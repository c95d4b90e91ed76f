// Classification in the loop point containment: the nearest crossing of a
// ray and its classification, the rectangle shortcut and the test of an edge
// a loop uses twice.
#include <algorithm>
#include <cmath>

#include "core/JkGlobals.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomIsect.h"
#include "geom/GeomParTol.h"
#include "geom/GeomProject.h"
#include "geom/GeomTol.h"
#include "query/EdgEval.h"
#include "query/GeomLoad.h"
#include "query/OrLpContain.h"
#include "query/OrLpInternal.h"

namespace orlp {

namespace {

// Reads a ray's crossings with a loop's boundary to tell where the tested point lies.
// ClsfyCrossings picks the first crossing past the point, or one the point is ON, and marks
// whether it can tell the side; a crossing left valid but undecided goes on to ClsfyNearCrossing.
// IsoRectContainPt settles a four-sided axis-parallel loop without a ray, and EdgUsedTwice
// separates a slit from two edges meeting at one spot. The steps share Ctx, whose tolerances and
// model-space image must be filled in before a ray is classified.
double Cross2(double au, double av, double bu, double bv) { return au * bv - av * bu; }

// The model-space distance from S to the boundary entity taken as a curve on
// the surface.
double DistOnSurface(const Ctx& c, const Crossing& x) {
  JsGeomEnt p{};
  p.kind = JK_ENT_POINT;
  JsPoint s = c.S;
  p.pnt = &s;
  p.id = p.id2 = -1;
  JsGeomEnt b{};
  b.kind = JK_ENT_UVCURVE;
  b.crv = x.ent.crv;
  b.srf = c.srf;
  b.id = b.id2 = -1;
  double d = 1e20;
  if (JkNrbEvalDist(&p, &b, 3, nullptr, nullptr, nullptr, nullptr, &d) != 0) Fail(474);
  return d;
}

// ON by parameter space: the nearest point of the boundary to (u, v),
// pulled onto its refinement, within (du, dv).
bool OnInParameters(const Ctx& c, const Crossing& x) {
  JsPoint q{c.pt.u, c.pt.v, 0.0};
  JsGeomEnt p{};
  p.kind = JK_ENT_POINT;
  p.pnt = &q;
  p.id = p.id2 = -1;
  JsGeomEnt b = x.ent;
  b.kind = JK_ENT_CURVE;
  // The distance search runs on the plain curve; the parameter left in parB[0] is then evaluated
  // through the refinement, so (u, v) is compared with the refined boundary.
  b.ref = nullptr;
  double parB[2] = {x.t, 0.0};
  double d = 1e20;
  if (JkNrbEvalDist(&p, &b, 3, nullptr, parB, nullptr, nullptr, &d) != 0) Fail(474);
  JsPoint R{};
  if (EvalRefined(c, x.ent, parB[0], &R) != 0) Fail(474);
  return std::fabs(c.pt.u - R.x) < c.du && std::fabs(c.pt.v - R.y) < c.dv;
}

}  // namespace

void ClsfyCrossings(Ctx& c, const JsPoint2& rayDir, double rayTol, const std::vector<Crossing>& xs, Choice* out,
                    int* preEdge) {
  *out = Choice{};
  const int ver = JgFtrVersion;
  bool first = true, overlapSeen = false, slit = false;
  double minOverlap = 1e20;
  auto e = [](const Crossing& x) { return std::fabs(x.s - kSPoint); };
  auto choose = [out](size_t i, const JsPoint& Q, bool on) {
    out->chosen = static_cast<int>(i);
    out->valid = true;
    out->Q = Q;
    if (on) out->result = 0;
  };
  bool done = false;
  for (size_t i = 0; i < xs.size() && !done; ++i) {
    const Crossing& x = xs[i];
    JsEvalCurv ev{};
    if (JkCrvEvalGeom(x.ent.crv, x.t, 1, 1, &ev) != 0) Fail(474);
    const JsPoint Q = ev.pnt;
    double T[2] = {ev.deriv[0].x, ev.deriv[0].y};
    const double lt = std::hypot(T[0], T[1]);
    if (lt > 0.0) {
      T[0] /= lt;
      T[1] /= lt;
    }
    if (x.kind == 0) {
      const Crossing* best = out->chosen >= 0 ? &xs[static_cast<size_t>(out->chosen)] : nullptr;
      // first stays true until a crossing is chosen, so the test stops before best, still null, is
      // read.
      if (first || e(x) < e(*best)) {
        const double sinA = std::fabs(Cross2(rayDir.u, rayDir.v, T[0], T[1]));
        // A point e along the ray lies about e * sinA off a straight boundary, so a shallow
        // crossing gets a wider window: rayTol 0.01 and sinA 0.5 reach 0.02. Between 0.01 and 0.02
        // the nearest boundary point is measured instead of the crossing. A zero tangent gives
        // sinA 0 and is not ON here.
        if (sinA > 0.0 && e(x) < rayTol / sinA) {
          bool on = false;
          if (e(x) <= rayTol) {
            if (!c.model) {
              if ((std::fabs(c.pt.u - Q.x) < c.du && std::fabs(c.pt.v - Q.y) < c.dv) || ver < 2000)
                on = ver < 2200 || DistOnSurface(c, x) < c.tol;
            } else {
              on = DistOnSurface(c, x) < c.tol;
            }
          } else {
            on = OnInParameters(c, x);
          }
          if (on) {
            choose(i, Q, true);
            first = false;
            continue;
          }
        }
      }
      if (out->result == 0) continue;  // an ON crossing is kept against any farther one
      // The ray begins before the point, so a crossing at or behind it can only make it ON; it
      // says nothing of the side.
      if (!(x.s > kSPoint)) continue;
      if (ver >= 2000) {
        // The ray's tangent is its direction everywhere.
        const bool outside = !(std::fabs(Q.x - c.pt.u) < c.du && std::fabs(Q.y - c.pt.v) < c.dv);
        if (outside && rayDir.u * (Q.x - c.pt.u) + rayDir.v * (Q.y - c.pt.v) < 0.0) continue;
      }
      if (first) {
        choose(i, Q, false);
        slit = false;
        first = false;
        continue;
      }
      const Crossing& b = xs[static_cast<size_t>(out->chosen)];
      if (std::fabs(x.s - b.s) >= 0.001 * rayTol) {
        bool wins = x.s < b.s;
        // A gap line (bnd <= -2) beats a pre-edge that is less than m nearer, because it ends in a
        // rejected ray and not in a doubtful answer. With m 0.01 and a chosen pre-edge at 0.400, a
        // gap line at 0.405 takes over.
        if (ver >= 2100) {
          const double m = TolPointMaxFactor() * rayTol;
          if (x.bnd <= -2 && b.bnd > -2)
            wins = x.s < b.s + m;
          else if (x.bnd > -2 && b.bnd <= -2)
            wins = x.s < b.s - m;
        }
        if (wins) {
          choose(i, Q, false);
          slit = false;
        }
      } else if (x.bnd > -2) {
        // Two crossings share one ray position. If the loop uses the edge twice it is a slit with
        // the loop on both sides, and the choice stays valid; otherwise the side is ambiguous
        // unless a nearer crossing replaces this one.
        int twice = 0;
        if (EdgUsedTwice(c.tt, c.loop, x.bnd, &twice) != 0) Fail(474);
        out->valid = twice != 0;
        slit = twice != 0;
      } else {
        out->valid = false;
      }
    } else {
      // The point lies strictly within a stretch the ray shares with the boundary, so it is ON.
      // Several entities may overlap; from 1900 the one nearest the point is chosen, since
      // *preEdge is taken from it.
      if (ver >= 1405 && x.s < kSPoint && kSPoint < x.s2) {
        choose(i, Q, true);
        if (ver >= 1900) {
          double bestD = 1e300;
          const JsPoint p{c.pt.u, c.pt.v, 0.0};
          for (size_t k = 0; k < xs.size(); ++k) {
            if (xs[k].kind != 1) continue;
            double t = 0.0, d = 1e300;
            JsPoint foot{};
            if (JkDistPntCrv(&p, xs[k].ent.crv, 1, &t, &foot, &d) != 0) Fail(474);
            if (d < bestD) {
              bestD = d;
              out->chosen = static_cast<int>(k);
            }
          }
        }
        done = true;
        break;
      }
      if (xs.size() == 1 && rayTol > 2.0 && (ver < 1900 || x.s < kSBeyond)) {
        choose(i, Q, true);
        done = true;
        break;
      }
      if (ver < 1405) {
        out->valid = false;
        done = true;
        break;
      }
      overlapSeen = true;
      minOverlap = std::min(minOverlap, x.s);
    }
  }
  if (out->chosen < 0) {
    out->valid = false;
  } else if (!done) {
    const Crossing& b = xs[static_cast<size_t>(out->chosen)];
    // Beside an overlap a crossing counts only when it comes clearly first. With rayTol 0.01 and
    // the first overlap starting at 0.50, a crossing at 0.47 counts (below 0.48) and one at 0.49
    // does not.
    const bool counts = !overlapSeen || out->result == 0 ||
                        (ver >= 1710 && 2.0 * rayTol < minOverlap && b.s < minOverlap - 2.0 * rayTol);
    if (!counts) {
      out->valid = false;
    } else if (out->valid && out->result != 0) {
      if (slit) {
        out->result = 1;
      } else {
        JsEvalCurv ev{};
        if (JkCrvEvalGeom(b.ent.crv, b.t, 1, 1, &ev) != 0) Fail(474);
        double T[3] = {ev.deriv[0].x, ev.deriv[0].y, 0.0};
        double D[3] = {rayDir.u, rayDir.v, 0.0};
        // An uneven parametrisation distorts angles in (u, v), so both directions are mapped
        // through the surface derivatives before they are compared.
        if (c.model) {
          JsEvalSurf sv{};
          if (JkSrfEvalGeom(c.srf, ev.pnt.x, ev.pnt.y, 1, &sv) != 0) Fail(474);
          const double t0 = T[0], t1 = T[1], d0 = D[0], d1 = D[1];
          T[0] = sv.su.x * t0 + sv.sv.x * t1;
          T[1] = sv.su.y * t0 + sv.sv.y * t1;
          T[2] = sv.su.z * t0 + sv.sv.z * t1;
          D[0] = sv.su.x * d0 + sv.sv.x * d1;
          D[1] = sv.su.y * d0 + sv.sv.y * d1;
          D[2] = sv.su.z * d0 + sv.sv.z * d1;
        }
        const double lt = std::sqrt(T[0] * T[0] + T[1] * T[1] + T[2] * T[2]);
        const double ld = std::sqrt(D[0] * D[0] + D[1] * D[1] + D[2] * D[2]);
        const double cosA = lt > 0.0 && ld > 0.0 ? (T[0] * D[0] + T[1] * D[1] + T[2] * D[2]) / (lt * ld) : 1.0;
        // 1 - cosA * cosA is the squared sine of the angle, so the sine must exceed 0.035, about 2
        // degrees. A zero-length vector sets cosA to 1 and fails too.
        if (!(1.0 - cosA * cosA > 0.0012250000000000002)) out->valid = false;
      }
    }
  }
  if (out->chosen >= 0) {
    const Crossing& b = xs[static_cast<size_t>(out->chosen)];
    // A gap line has no pre-edge to classify against: ClsfyNearCrossing answers 1 for it, which
    // Contain turns into an exception. Clearing valid rejects the ray instead.
    if (b.bnd <= -2 && out->valid && out->result != 0) {
      out->valid = false;
      out->result = 100;
    }
    if (preEdge) *preEdge = b.bnd;
  }
}

int ClsfyNearCrossing(Ctx& c, const Crossing& x, const JsPoint& Q, const JsGeomEnt& ray, int second, int* result) {
  double uv[2] = {x.pnt.x, x.pnt.y};
  double lo = 0, hi = 0;
  // The crossing may sit slightly off the surface's knot range, so the tolerances are asked for at
  // the nearest parameters on it.
  lo = c.srf->uk.knots[c.srf->uk.degree];
  hi = c.srf->uk.knots[c.srf->uk.nknots - c.srf->uk.degree - 1];
  uv[0] = std::clamp(uv[0], lo, hi);
  lo = c.srf->vk.knots[c.srf->vk.degree];
  hi = c.srf->vk.knots[c.srf->vk.nknots - c.srf->vk.degree - 1];
  uv[1] = std::clamp(uv[1], lo, hi);
  JsLoop* lp = nullptr;
  JsPreEdge* pe = nullptr;
  if (x.bnd < 0 || JkTtGetPtr(c.tt->tbl_loop, c.loop, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, x.bnd, &pe) != 0) return 1;
  const double s0 = pe->interval[0], s1 = pe->interval[1];
  const int loopDir = pe->loop_dir;
  double e0[3], e1[3], tu = 0, tv = 0;
  if (JkPEdgEvalPt2D(c.tt, x.bnd, c.loop, s0, 0, e0, nullptr, nullptr) != 0 ||
      JkPEdgEvalPt2D(c.tt, x.bnd, c.loop, s1, 0, e1, nullptr, nullptr) != 0 ||
      JkSrfGetUVTol(c.srf, uv, c.tol, &tu, &tv) != 0) {
    return 1;
  }
  for (const double* e : {e0, e1}) {
    // This close to the pre-edge's end the neighbouring pre-edge also decides the side, so another
    // ray is needed.
    if (std::fabs(uv[0] - e[0]) < tu / 10.0 && std::fabs(uv[1] - e[1]) < tv / 10.0) return JK_ORLP_RAY_REJECTED;
  }
  if (x.ent.crv && x.ent.crv->kv.degree == 1) {
    const double d = std::sqrt((Q.x - x.pnt.x) * (Q.x - x.pnt.x) + (Q.y - x.pnt.y) * (Q.y - x.pnt.y) +
                               (Q.z - x.pnt.z) * (Q.z - x.pnt.z));
    if (d > 0.1 * c.tol) return JK_ORLP_RAY_REJECTED;
  }
  JsGeomEnt bnd = x.ent;
  if (JgFtrVersion < 2300) bnd.ref = nullptr;
  JsMat3 frame{};
  for (int k = 0; k < 3; ++k) frame.m[k][k] = 1.0;
  const double tols[2] = {tu, tv};
  int res = *result;
  int st = JkIntIsectClsfy(&bnd, x.t, loopDir == 1 ? 1 : 0, &frame, &ray, x.s, 0, tols, second, &res);
  // Without a refinement an answer by bending is taken as final; with one the status is passed on
  // and *result stays as it was.
  if (st == JK_CLSFY_BY_BENDING && !bnd.ref) st = 0;
  // The layer names the side the ray runs into past the crossing; the point
  // lies before the crossing, on the side the ray comes from.
  if (st == 0) *result = -res;
  return st;
}

void IsoRectContainPt(Ctx& c, int* decided, int* result, int* preEdge) {
  *decided = 0;
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(c.tt->tbl_loop, c.loop, &lp) != 0) Fail(281);
  int live[4];
  int n = 0;
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
    JsPreEdge* pe = nullptr;
    if (JkTtGetPtr(lp->list_uvcv, i, &pe) != 0) Fail(281);
    if (pe->mod == JK_TT_DELETED) continue;
    // A fifth live pre-edge leaves the loop undecided, before live could be written past its end.
    if (n == 4) return;
    live[n++] = i;
  }
  if (n != 4) return;
  double box[4][4];
  bool vertical[4];
  int nh = 0, nv = 0;
  double VB = 1e20, VT = -1e20, UL = 1e20, UR = -1e20;
  for (int k = 0; k < 4; ++k) {
    JsNurbCurv* crv = nullptr;
    if (JkPEdgGetCrv2d(c.tt, live[k], c.loop, &crv) != 0 || !crv) Fail(281);
    CrvBox2(crv, box[k]);
    JkCrvFree(&crv);
    // CrvBox2 boxes the control points, so a flat box means the curve runs along one axis. A curve
    // flat in neither v nor u leaves the loop to the rays.
    if (std::fabs(box[k][3] - box[k][2]) < 1e-9) {
      vertical[k] = false;
      ++nh;
      VB = std::min(VB, box[k][2]);
      VT = std::max(VT, box[k][3]);
    } else if (std::fabs(box[k][1] - box[k][0]) < 1e-9) {
      vertical[k] = true;
      ++nv;
      UL = std::min(UL, box[k][0]);
      UR = std::max(UR, box[k][1]);
    } else {
      return;
    }
  }
  if (nh != 2 || nv != 2) return;
  JsPreEdge* first = nullptr;
  if (JkTtGetPtr(lp->list_uvcv, live[0], &first) != 0) Fail(281);
  const int next = first->next;
  if (next < 0) return;
  double t1[3], t2[3], p[3];
  const int dir1 = first->loop_dir;
  const double s1 = first->interval[0];
  JsPreEdge* second = nullptr;
  if (JkTtGetPtr(lp->list_uvcv, next, &second) != 0) Fail(281);
  const int dir2 = second->loop_dir;
  const double s2 = second->interval[0];
  if (JkPEdgEvalPt2D(c.tt, live[0], c.loop, s1, 1, p, t1, nullptr) != 0) Fail(281);
  if (JkPEdgEvalPt2D(c.tt, next, c.loop, s2, 1, p, t2, nullptr) != 0) Fail(281);
  // Tangents come in the curve's own direction; loop_dir -1 turns them into the direction of
  // travel.
  if (dir1 == -1) t1[0] = -t1[0], t1[1] = -t1[1];
  if (dir2 == -1) t2[0] = -t2[0], t2[1] = -t2[1];
  // The turn from the first pre-edge into the next gives the loop's sense. Tangents (1, 0) then
  // (0, 1) give 1, counter-clockwise, so the interior answers 1; (0, 1) then (1, 0) give -1, as
  // around a hole, and the interior answers -1.
  const bool ccw = t2[1] * t1[0] - t2[0] * t1[1] >= 0.0;
  const int inside = ccw ? 1 : -1, outside = -inside;
  *decided = 1;
  // side tests with < t after taking x <= lo + d, so without w a point exactly d inside the border
  // would answer -1. With lo 0 and d 0.1, x = 0.1 answers 0 once w is added.
  const double w = JgFtrVersion >= 1900 ? 1e-12 : 0.0;
  const double tu = c.du + w, tv = c.dv + w;
  const double u = c.pt.u, v = c.pt.v;
  // 1 inside, 0 on, -1 outside in one coordinate.
  auto side = [](double x, double lo, double hi, double d, double t) {
    if (x <= lo + d) return std::fabs(x - lo) < t ? 0 : -1;
    if (x >= hi - d) return std::fabs(x - hi) < t ? 0 : -1;
    return 1;
  };
  const int su = side(u, UL, UR, c.du, tu), sv = side(v, VB, VT, c.dv, tv);
  if (su < 0 || sv < 0) {
    *result = outside;
    return;
  }
  if (su > 0 && sv > 0) {
    *result = inside;
    return;
  }
  double bestRatio = 1e300;
  int best = -1;
  for (int k = 0; k < 4; ++k) {
    const bool uSide = vertical[k];
    const double x = uSide ? u : v;
    const double d = std::max(std::fabs(x - box[k][uSide ? 0 : 2]), std::fabs(x - box[k][uSide ? 1 : 3]));
    if (!(d < (uSide ? tu : tv))) continue;
    // Distances are scaled by their own tolerance to make u and v comparable: 0.05 off with du 0.1
    // is 0.5, 0.06 off with dv 0.2 is 0.3, so the horizontal side wins.
    const double ratio = d / (uSide ? c.du : c.dv);
    if (ratio < bestRatio) {
      bestRatio = ratio;
      best = k;
    }
  }
  if (best < 0) {
    *decided = 0;
    return;
  }
  *result = 0;
  if (preEdge) *preEdge = live[best];
}

int EdgUsedTwice(JsApplTopTable* tt, int loop, int pe, int* flag) {
  *flag = 0;
  JsLoop* lp = nullptr;
  JsPreEdge* rec = nullptr;
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, pe, &rec) != 0) return 1;
  if (JkTtGetPtr(tt->tbl_edge, rec->edg_indx, &e) != 0 || e->mod == JK_TT_DELETED) return 1;
  if (e->type == JK_EDG_SEAM || e->type == JK_EDG_DEGEN) return 0;
  int uses = 0;
  for (int i = 0; i < JkTtCount(e->list_img); ++i) {
    JsXRef2 img{};
    if (JkListGet(e->list_img, i, &img) != 0) return 1;
    // Each image names the loop that uses the edge: for loop 3, images with a = 3 and 3 set the
    // flag, 3 and 5 do not.
    if (img.a == loop) ++uses;
  }
  *flag = uses > 1 ? 1 : 0;
  return 0;
}

}  // namespace orlp
