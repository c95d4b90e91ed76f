// Surface-surface tracing between two points (the modelling kernel's curve
// checked on both surfaces, else our own marching) and surface coincidence.
#include "geom/GeomIsect.h"

#include <Eigen/Dense>
#include <GeomAPI_IntSS.hxx>
#include <Geom_BSplineCurve.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomFit.h"
#include "geom/GeomKern.h"
#include "geom/GeomKnots.h"
#include "geom/GeomOcct.h"
#include "geom/GeomProject.h"
#include "geom/GeomProjectKern.h"

using namespace geomk;

namespace {
// ---- surface-surface trace -------------------------------------------------------------
// A parameter kept on the surface: clamped into an open direction; a closed
// direction is evaluated periodically and the run stays continuous across
// its seam.
double keepOn(const Crv& d, double x) { return d.closed ? x : clampd(x, d.k0, d.k1); }
// On a bound of an open direction.
bool atBound(const Crv& d, double x) { return !d.closed && (x <= d.k0 || x >= d.k1); }
// The representative of a parameter nearest to the one a run has reached
// (a closed direction differs by whole periods).
double nearRun(const Crv& d, double x, double from) {
  return d.closed ? from + std::remainder(x - from, d.k1 - d.k0) : x;
}

// Corrector: the point on both surfaces nearest to the plane through q
// perpendicular to dir (Newton on four unknowns).
bool correct(const Srf& s1, const Srf& s2, JsPoint q, JsPoint dir, double uv[4], JsPoint& p) {
  for (int it = 0; it < 40; ++it) {
    JsPoint A[3]{}, B[3]{};
    evalSrf(s1, uv[0], uv[1], 1, A);
    evalSrf(s2, uv[2], uv[3], 1, B);
    JsPoint F = A[0] - B[0];
    double g = dot(A[0] - q, dir);
    Eigen::Matrix4d J;
    J << A[1].x, A[2].x, -B[1].x, -B[2].x, A[1].y, A[2].y, -B[1].y, -B[2].y, A[1].z, A[2].z, -B[1].z, -B[2].z,
        dot(dir, A[1]), dot(dir, A[2]), 0, 0;
    Eigen::Vector4d r(F.x, F.y, F.z, g);
    Eigen::Vector4d x = J.fullPivLu().solve(-r);
    if (!x.allFinite()) return false;
    uv[0] = keepOn(s1.u, uv[0] + x(0));
    uv[1] = keepOn(s1.v, uv[1] + x(1));
    uv[2] = keepOn(s2.u, uv[2] + x(2));
    uv[3] = keepOn(s2.v, uv[3] + x(3));
    if (x.cwiseAbs().maxCoeff() < 1e-15 * (1 + std::fabs(uv[0]) + std::fabs(uv[2]))) break;
  }
  JsPoint A = pointSrf(s1, uv[0], uv[1]), B = pointSrf(s2, uv[2], uv[3]);
  p = 0.5 * (A + B);
  return dist(A, B) < 1e-6 * (1 + norm(A));
}

bool tangentDir(const Srf& s1, const Srf& s2, const double uv[4], JsPoint& t) {
  JsPoint n1{}, n2{};
  if (!normalSrf(s1, uv[0], uv[1], n1) || !normalSrf(s2, uv[2], uv[3], n2)) return false;
  t = cross(n1, n2);
  return unit(t);
}

// Marching from a to b: predictor along n1 x n2, corrector onto both
// surfaces. Used when the modelling kernel gives no curve through both points.
bool march(const Srf& s1, const Srf& s2, const JsSSiPnt& a, const JsSSiPnt& b, const JsPoint* dirs, double tol,
           std::vector<JsPoint>& pts, std::vector<std::array<double, 4>>& uvs) {
  double uv[4] = {a.uv[0].u, a.uv[0].v, a.uv[1].u, a.uv[1].v};
  JsPoint P = a.pnt, Bp = b.pnt;
  JsPoint t{};
  if (!tangentDir(s1, s2, uv, t)) return false;
  if (dirs && norm(dirs[0]) > 0) {
    if (dot(t, dirs[0]) < 0) t = -t;
  } else if (dot(t, Bp - P) < 0) {
    t = -t;
  }
  double L = dist(P, Bp);
  bool closedLoop = L < tol;
  double h = std::max(closedLoop ? 1e-2 : L / 40.0, 1e-6);
  pts.push_back(P);
  uvs.push_back({uv[0], uv[1], uv[2], uv[3]});
  double travelled = 0;
  for (int step = 0; step < 20000; ++step) {
    JsPoint q = P + h * t;
    double w[4] = {uv[0], uv[1], uv[2], uv[3]};
    JsPoint np{};
    // Seed the corrector with the parameter step of the tangent.
    JsPoint A[3]{}, B[3]{};
    evalSrf(s1, uv[0], uv[1], 1, A);
    evalSrf(s2, uv[2], uv[3], 1, B);
    double x, y;
    geomprj::affineInv(A[1], A[2], h * t, x, y);
    w[0] = keepOn(s1.u, w[0] + x);
    w[1] = keepOn(s1.v, w[1] + y);
    geomprj::affineInv(B[1], B[2], h * t, x, y);
    w[2] = keepOn(s2.u, w[2] + x);
    w[3] = keepOn(s2.v, w[3] + y);
    if (!correct(s1, s2, q, t, w, np)) {
      h *= 0.5;
      if (h < 1e-9 * (1 + L)) return false;
      continue;
    }
    JsPoint nt{};
    if (!tangentDir(s1, s2, w, nt)) return false;
    if (dot(nt, t) < 0) nt = -nt;
    // Step control by the turn of the tangent.
    double turn = norm(nt - t);
    if (turn > 0.1) {
      h *= 0.5;
      continue;
    }
    // Reaching b: the next step passes it.
    double db = dist(np, Bp);
    double ahead = dot(Bp - P, t);
    if ((!closedLoop || travelled > 4 * h) && ahead >= 0 && ahead <= h * 1.05 &&
        dist(P + ahead * t, Bp) < std::max(h * 0.5, 10 * tol)) {
      pts.push_back(Bp);
      uvs.push_back({nearRun(s1.u, b.uv[0].u, w[0]), nearRun(s1.v, b.uv[0].v, w[1]), nearRun(s2.u, b.uv[1].u, w[2]),
                     nearRun(s2.v, b.uv[1].v, w[3])});
      return true;
    }
    (void)db;
    P = np;
    t = nt;
    std::copy(w, w + 4, uv);
    pts.push_back(P);
    uvs.push_back({uv[0], uv[1], uv[2], uv[3]});
    travelled += h;
    if (turn < 0.02) h *= 1.5;
    if (!closedLoop && h > L / 10) h = L / 10;
    // Left the patch: no way to b.
    if ((atBound(s1.u, uv[0]) || atBound(s1.v, uv[1])) && (atBound(s2.u, uv[2]) || atBound(s2.v, uv[3])) && step > 2)
      return false;
  }
  return false;
}

// Largest gap of a curve from both surfaces (samples, Newton from a's uv).
double gapOnBoth(const Srf& S1, const Srf& S2, const JsSSiPnt& a, const JsNurbCurv* c3) {
  CrvEnt e;
  if (!view(c3, e.c)) return 1e300;
  double gap = 0;
  double box1[4], box2[4];
  geomprj::knotBox(S1, box1);
  geomprj::knotBox(S2, box2);
  double u1 = a.uv[0].u, v1 = a.uv[0].v, u2 = a.uv[1].u, v2 = a.uv[1].v;
  int ns = 64;
  for (int k = 0; k <= ns; ++k) {
    JsPoint P = e.point(e.c.t0 + (e.c.t1 - e.c.t0) * k / ns);
    geomprj::newtonSrf(S1, P, box1, u1, v1, 40, 0.0);
    geomprj::newtonSrf(S2, P, box2, u2, v2, 40, 0.0);
    double g1 = dist(pointSrf(S1, u1, v1), P), g2 = dist(pointSrf(S2, u2, v2), P);
    if (g1 > 1e-3 * (1 + norm(P))) {
      JsPoint f{};
      double d;
      geomprj::nearestOnSrf(S1, P, box1, u1, v1, f, d);
      g1 = d;
    }
    if (g2 > 1e-3 * (1 + norm(P))) {
      JsPoint f{};
      double d;
      geomprj::nearestOnSrf(S2, P, box2, u2, v2, f, d);
      g2 = d;
    }
    gap = std::max(gap, std::max(g1, g2));
  }
  return gap;
}

// Length of a curve entity between two parameters (chords of samples).
double chordLen(const CrvEnt& e, double a, double b, int n = 64) {
  double L = 0;
  JsPoint p = e.point(a);
  for (int k = 1; k <= n; ++k) {
    JsPoint q = e.point(a + (b - a) * k / n);
    L += dist(p, q);
    p = q;
  }
  return L;
}

// The 3D curve through the trace: from the modelling kernel's curve when one
// holds both points and stays on both surfaces, else from our own marching.
bool traceCurve(const Srf& s1, const Srf& s2, const JsNurbSurf* r1, const JsNurbSurf* r2, const JsSSiPnt& a,
                const JsSSiPnt& b, const JsPoint* dirs, double tol, JsNurbCurv* out, bool& closed) {
  JsPoint A = a.pnt, B = b.pnt;
  closed = dist(A, B) <= tol;
  // 1. The modelling kernel's intersection curves.
  try {
    Handle(Geom_BSplineSurface) h1 = geomocc::toOcc(r1), h2 = geomocc::toOcc(r2);
    if (!h1.IsNull() && !h2.IsNull()) {
      GeomAPI_IntSS ss(h1, h2, tol * 0.1);
      if (ss.IsDone()) {
        for (int i = 1; i <= ss.NbLines(); ++i) {
          JsNurbCurv c{};
          // The kernel's curve goes on every way out of this turn, a throw
          // included (purging clears the record, so the purges below stay).
          struct Purge {
            JsNurbCurv* p;
            ~Purge() { JkCrvPurge(p); }
          } purge{&c};
          Handle(Geom_Curve) L = ss.Line(i);
          if (geomocc::fromOccCurve(L, L->FirstParameter(), L->LastParameter(), 3, &c) != 0) continue;
          CrvEnt e;
          view(&c, e.c);
          double ta, tb, da, db;
          JsPoint fa{}, fb{};
          bool okA = geomprj::nearestOnCrv(e, A, e.c.t0, e.c.t1, ta, fa, da) && da <= tol;
          bool okB = geomprj::nearestOnCrv(e, B, e.c.t0, e.c.t1, tb, fb, db) && db <= tol;
          if (!okA || !okB) {
            JkCrvPurge(&c);
            continue;
          }
          bool cClosed = dist(e.point(e.c.t0), e.point(e.c.t1)) <= tol;
          if (closed && !cClosed) {
            JkCrvPurge(&c);
            continue;
          }
          double lo = std::min(ta, tb), hi = std::max(ta, tb);
          if (cClosed) {
            // Refit from a along the loop: the whole loop when a and b meet,
            // else the arc to b that the direction (or else the shorter way)
            // picks.
            JsPoint d1[2]{};
            e.eval(ta, 1, d1);
            double per = e.c.t1 - e.c.t0;
            bool fwd;
            if (dirs || closed) {
              fwd = !(dirs && dot(d1[1], dirs[0]) < 0);
            } else {
              double inner = chordLen(e, lo, hi);
              double outer = chordLen(e, hi, e.c.t1) + chordLen(e, e.c.t0, lo);
              fwd = (inner <= outer) == (tb >= ta);
            }
            double len = per;
            if (!closed) len = fwd ? (tb >= ta ? tb - ta : tb - ta + per) : (ta >= tb ? ta - tb : ta - tb + per);
            auto f = [&](double s, JsPoint& q) {
              double t = fwd ? ta + s : ta - s;
              while (t > e.c.t1) t -= per;
              while (t < e.c.t0) t += per;
              q = e.point(t);
              return true;
            };
            int st = geomfit::fitAdaptive(f, 0.0, len, 3, 3, {}, tol * 0.1, out, nullptr);
            JkCrvPurge(&c);
            if (st == 0 && gapOnBoth(s1, s2, a, out) <= tol) return true;
            if (st == 0) JkCrvPurge(out);
            continue;
          }
          if (!(hi - lo > 0)) {
            JkCrvPurge(&c);
            continue;
          }
          // The piece between the two points, as it stands, oriented a to b.
          Handle(Geom_BSplineCurve) bs = geomocc::toOcc(&c);
          JkCrvPurge(&c);
          if (bs.IsNull()) continue;
          try {
            bs->Segment(lo, hi);
          } catch (...) {
            continue;
          }
          if (geomocc::fromOcc(bs, 3, out) != 0) continue;
          if (ta > tb) JkCrvRvrsDir(out);
          if (gapOnBoth(s1, s2, a, out) <= tol) return true;
          JkCrvPurge(out);
        }
      }
    }
  } catch (...) {
    // Fall through to our own tracer, without what a fit left in out.
    JkCrvPurge(out);
  }
  // 2. Our own marching.
  std::vector<JsPoint> pts;
  std::vector<std::array<double, 4>> uvs;
  if (!march(s1, s2, a, b, dirs, tol, pts, uvs) || pts.size() < 2) return false;
  // Chord-length parameter; each target point is corrected onto both surfaces.
  std::vector<double> s{0.0};
  for (size_t i = 1; i < pts.size(); ++i) s.push_back(s.back() + dist(pts[i - 1], pts[i]));
  if (!(s.back() > 0)) return false;
  auto f = [&](double x, JsPoint& q) {
    size_t k = std::upper_bound(s.begin(), s.end(), x) - s.begin();
    if (k == 0) k = 1;
    if (k >= s.size()) k = s.size() - 1;
    double w = (x - s[k - 1]) / (s[k] - s[k - 1]);
    JsPoint g = (1 - w) * pts[k - 1] + w * pts[k];
    double uv[4];
    for (int j = 0; j < 4; ++j) uv[j] = (1 - w) * uvs[k - 1][j] + w * uvs[k][j];
    JsPoint t = pts[k] - pts[k - 1];
    if (!unit(t)) {
      q = g;
      return true;
    }
    JsPoint p{};
    if (!correct(s1, s2, g, t, uv, p)) return false;
    q = p;
    return true;
  };
  if (geomfit::fitAdaptive(f, 0.0, s.back(), 3, 3, {}, tol * 0.1, out, nullptr) != 0) return false;
  if (gapOnBoth(s1, s2, a, out) <= tol) return true;
  JkCrvPurge(out);
  return false;
}
}  // namespace

int JkSSi2PtValSlvr(const JsNurbSurf* s1, const JsNurbSurf* s2, const JsSSiPnt* a, const JsSSiPnt* b,
                    const JsPoint* dirs, int n, int o1, int o2, int o3, double step, double tol, double d[4], int o4,
                    JsGenIsect* rec) {
  (void)n;
  (void)o1;
  (void)o2;
  (void)o3;
  (void)step;
  (void)d;
  (void)o4;
  // Both answers that trace (0 and JK_SSI_CLOSED) are checked.
  return Op("JkSSi2PtValSlvr", Out(rec)).run(int{JK_GEOM_FAIL}, [&](const Op& op) -> int {
    if (!rec) return fail(kGeomNull, op, "null record");
    std::memset(rec, 0, sizeof *rec);
    if (!a || !b) return fail(kGeomNull, op, "null point");
    if (!finite(a->pnt) || !finite(b->pnt) || !finite(a->uv[0]) || !finite(a->uv[1]) || !finite(b->uv[0]) ||
        !finite(b->uv[1]))
      return fail(kGeomNonFinite, op, "point");
    if (!op.tol(tol)) return 1;
    Srf S1, S2;
    if (!op.srf(s1, S1) || !op.srf(s2, S2)) return 1;
    // Both points must lie on both surfaces.
    for (const JsSSiPnt* p : {a, b}) {
      JsPoint P = p->pnt;
      if (dist(pointSrf(S1, p->uv[0].u, p->uv[0].v), P) > tol || dist(pointSrf(S2, p->uv[1].u, p->uv[1].v), P) > tol)
        return fail(kGeomNoPath, op, "a given point is not on both surfaces");
    }
    JsNurbCurv c3;
    std::memset(&c3, 0, sizeof c3);
    // The traced curve goes unless it is handed to the record (a throw
    // included).
    struct Guard {
      JsNurbCurv* p;
      bool handed = false;
      ~Guard() {
        if (!handed) JkCrvPurge(p);
      }
    } guard{&c3};
    bool closed = false;
    if (!traceCurve(S1, S2, s1, s2, *a, *b, dirs, tol, &c3, closed))
      return fail(kGeomNoPath, op, "no intersection curve from the first point to the second");
    // Ends on the given points; every point on both surfaces.
    CrvEnt e;
    view(&c3, e.c);
    double gap = gapOnBoth(S1, S2, *a, &c3);
    if (gap > tol || dist(e.point(e.c.t0), a->pnt) > tol || dist(e.point(e.c.t1), b->pnt) > tol) {
      JkCrvPurge(&c3);
      return fail(kGeomNoPath, op, "the traced curve leaves the surfaces");
    }
    // The uv curves on both surfaces, to a hundredth of the tolerance in
    // space (at a thousandth, the uv fit of a loop along a torus from a
    // point on its seam stalled at 1.1 times its tolerance over 1,400
    // spans: the feet it fits are not smoother than that). The scale comes from the surface's speed,
    // not from the distance between its domain corners, which is zero on a
    // closed surface.
    auto uvTol = [tol](const Srf& S) { return std::max(geomprj::uvTolAt(S, 1e-2 * tol), 1e-12); };
    JsNurbCurv* uv1 = nullptr;
    JsNurbCurv* uv2 = nullptr;
    if (CrvSpaceToUV(&c3, s1, uvTol(S1), 1e-9, 3, &uv1) != 0 || CrvSpaceToUV(&c3, s2, uvTol(S2), 1e-9, 3, &uv2) != 0) {
      if (uv1) JkCrvFree(&uv1);
      JkCrvPurge(&c3);
      return 1;
    }
    rec->kind = 0;
    rec->ent[0].kind = JK_ENT_SURF;
    rec->ent[0].srf = const_cast<JsNurbSurf*>(s1);
    rec->ent[0].id = rec->ent[0].id2 = -1;
    rec->ent[1].kind = JK_ENT_SURF;
    rec->ent[1].srf = const_cast<JsNurbSurf*>(s2);
    rec->ent[1].id = rec->ent[1].id2 = -1;
    rec->side[0].type = JK_IGEOM_UVCURVE;
    rec->side[0].crv = *uv1;
    rec->side[1].type = JK_IGEOM_UVCURVE;
    rec->side[1].crv = *uv2;
    JkMemFree(&uv1);
    JkMemFree(&uv2);
    rec->res.type = JK_IGEOM_CURVE;
    rec->res.crv = c3;
    guard.handed = true;
    rec->dist = gap;
    return closed ? 5 : 0;
  });
}

int JkSfSfDupChk(const JsNurbSurf* a, const JsNurbSurf* b, double tol, int flagA, int flagB, int* aOnB, int* bOnA) {
  (void)flagA;
  (void)flagB;
  return Op("JkSfSfDupChk", kNoResults).run([&](const Op& op) -> int {
    if (!op.out(aOnB, bOnA)) return 1;
    *aOnB = *bOnA = 0;
    if (!op.tol(tol)) return 1;
    Srf A, B;
    if (!op.srf(a, A) || !op.srf(b, B)) return 1;
    auto onOther = [tol](const Srf& P, const Srf& Q) {
      double box[4];
      geomprj::knotBox(Q, box);
      int n = 7;
      double u = 0, v = 0;
      bool seeded = false;
      for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
          JsPoint p = pointSrf(P, P.u.k0 + (P.u.k1 - P.u.k0) * i / n, P.v.k0 + (P.v.k1 - P.v.k0) * j / n);
          double d;
          JsPoint f{};
          double uu = u, vv = v;
          if (seeded) geomprj::newtonSrf(Q, p, box, uu, vv, 40, 0.0);
          if (!seeded || dist(pointSrf(Q, uu, vv), p) > tol) {
            if (geomprj::nearestOnSrf(Q, p, box, uu, vv, f, d) == geomprj::kFootNotFound) return false;
          }
          if (dist(pointSrf(Q, uu, vv), p) > tol) return false;
          u = uu;
          v = vv;
          seeded = true;
        }
      return true;
    };
    *aOnB = onOther(A, B) ? 1 : 0;
    *bOnA = onOther(B, A) ? 1 : 0;
    return 0;
  });
}
