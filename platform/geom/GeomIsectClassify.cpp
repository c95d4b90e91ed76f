// The side a curve leaves a crossing or a shared vertex to, and the turning
// sense of a closed chain of 2D curves.
#include "geom/GeomIsect.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geom/GeomFit.h"
#include "geom/GeomKern.h"
#include "geom/GeomParTol.h"
#include "geom/GeomProjectKern.h"
#include "geom/GeomTol.h"

using namespace geomk;
// ---- classification at crossings ---------------------------------------------------------
namespace {

// Component of a x b along z (the frame's z axis, or (0, 0, 1)).
double turnZ(JsPoint a, JsPoint b, const JsMat3* frame) {
  JsPoint z{0, 0, 1};
  if (frame && !frame->ident) z = JsPoint{frame->m[0][2], frame->m[1][2], frame->m[2][2]};
  return dot(cross(a, b), z);
}

}  // namespace

int JkIntIsectClsfy(const JsGeomEnt* bnd, double t, int fwd, const JsMat3* frame, const JsGeomEnt* crv, double s,
                    int opt, const double tol[2], int flag, int* res) {
  (void)opt;
  (void)flag;
  return Op("JkIntIsectClsfy", kNoResults).run([&](const Op& op) -> int {
    if (!res) return fail(kGeomNull, op, "null result");
    if (!std::isfinite(t) || !std::isfinite(s)) return fail(kGeomNonFinite, op, "parameter");
    CrvEnt B, C;
    if (!op.curve(bnd, B) || !op.curve(crv, C)) return 1;
    if (B.onSrf) B.onSrf = false;  // classified in the parameter space
    if (C.onSrf) C.onSrf = false;
    if (t < B.c.t0 - 1e-9 * (B.c.t1 - B.c.t0) || t > B.c.t1 + 1e-9 * (B.c.t1 - B.c.t0) ||
        s < C.c.t0 - 1e-9 * (C.c.t1 - C.c.t0) || s > C.c.t1 + 1e-9 * (C.c.t1 - C.c.t0))
      return fail(kGeomRange, op, "parameter outside the curve");
    t = clampd(t, B.c.t0, B.c.t1);
    s = clampd(s, C.c.t0, C.c.t1);
    double tl = tol ? std::max(1e-15, std::min(tol[0], tol[1])) : JgTolPoint2;
    JsPoint db[3]{}, dc[3]{};
    B.eval(t, 2, db);
    C.eval(s, 2, dc);
    JsPoint tb = db[1], tc = dc[1];
    if (!fwd) tb = -tb;
    if (!unit(tb) || !unit(tc)) return fail(kGeomDegenerate, op, "no tangent at the crossing");
    double cr = turnZ(tb, tc, frame);
    if (std::fabs(cr) > 1e-6) {
      *res = cr > 0 ? 1 : -1;
      return 0;
    }
    // Tangent: look a little ahead along the curve and see on which side of
    // the boundary it lies.
    double span = C.c.t1 - s;
    if (!(span > 0)) return JK_CLSFY_UNDECIDED;
    double len = norm(dc[1]);
    double h = std::min(span, std::max(10 * tl, 1e-3 * (C.c.t1 - C.c.t0) * len) / std::max(len, 1e-300));
    for (int k = 0; k < 12; ++k, h *= 0.5) {
      JsPoint q = C.point(s + h);
      double tt = t;
      geomprj::newtonCrv(B, q, B.c.t0, B.c.t1, tt, false, 40);
      JsPoint bq[2]{};
      B.eval(tt, 1, bq);
      JsPoint tan = fwd ? bq[1] : -bq[1];
      double side = turnZ(tan, q - bq[0], frame);
      if (std::fabs(side) > tl * norm(tan)) {
        *res = side > 0 ? 1 : -1;
        return JK_CLSFY_BY_BENDING;
      }
    }
    return JK_CLSFY_UNDECIDED;
  });
}

namespace {

// The direction a parameter-plane curve leaves its vertex end at t in, in
// the metric of the tolerances (du, dv): along the curve from the nearer end
// of its range. false when it has none there.
bool LeaveDir(const CrvEnt& C, double t, double du, double dv, JsPoint& dir, bool& atEnd) {
  JsPoint d[2]{};
  C.eval(t, 1, d);
  atEnd = std::fabs(t - C.c.t1) < std::fabs(t - C.c.t0);
  dir = JsPoint{d[1].x / du, d[1].y / dv, 0.0};
  if (atEnd) dir = -dir;
  return unit(dir);
}

// The turn from a to b counter-clockwise, in [0, 2 pi).
double CcwTurn(const JsPoint& a, const JsPoint& b) {
  double d = std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
  if (d < 0) d += 2 * M_PI;
  return d;
}

}  // namespace

int JkVtxIsctClfy2(const JsGeomEnt* crv, double t, const JsGeomEnt bnd[2], const double ts[2], const int fwd[2],
                   const JsTol2* tol2, double tol, int* res) {
  return Op("JkVtxIsctClfy2", kNoResults).run([&](const Op& op) -> int {
    if (!op.given(crv, bnd, ts, fwd, res)) return 1;
    if (!op.tol(tol)) return 1;
    if (!std::isfinite(t) || !std::isfinite(ts[0]) || !std::isfinite(ts[1]))
      return fail(kGeomNonFinite, op, "parameter");
    CrvEnt C, B[2];
    if (!op.curve(crv, C) || !op.curve(&bnd[0], B[0]) || !op.curve(&bnd[1], B[1])) return 1;
    C.onSrf = B[0].onSrf = B[1].onSrf = false;  // the parameter plane
    auto inside = [](const CrvEnt& E, double p) {
      const double slack = 1e-9 * (E.c.t1 - E.c.t0);
      return p >= E.c.t0 - slack && p <= E.c.t1 + slack;
    };
    if (!inside(C, t) || !inside(B[0], ts[0]) || !inside(B[1], ts[1]))
      return fail(kGeomRange, op, "parameter outside the curve");
    t = clampd(t, C.c.t0, C.c.t1);
    const JsPoint at = C.point(t);
    double du = tol, dv = tol;
    if (tol2) {
      const JsPoint2 uv{at.x, at.y};
      if (JkTol2Get(tol2, &uv, &du, &dv) != 0) return 1;
    }
    if (!(du > 0) || !(dv > 0) || !std::isfinite(du) || !std::isfinite(dv))
      return fail(kGeomTolerance, op, "parameter tolerance at the vertex");
    JsPoint dir{};
    bool candAtEnd = false;
    if (!LeaveDir(C, t, du, dv, dir, candAtEnd)) return fail(kGeomDegenerate, op, "candidate without direction");
    // Each boundary ray and the side of it the material lies on: a curve
    // the loop walks away from the vertex has the material on its left
    // (counter-clockwise of the ray), one it walks into the vertex on its
    // right.
    JsPoint ray[2]{};
    int ccw[2]{};
    for (int i = 0; i < 2; ++i) {
      bool atEnd = false;
      if (!LeaveDir(B[i], clampd(ts[i], B[i].c.t0, B[i].c.t1), du, dv, ray[i], atEnd))
        return fail(kGeomDegenerate, op, "boundary curve without direction");
      ccw[i] = (fwd[i] != 0) == !atEnd ? 1 : 0;
    }
    if (ccw[0] == ccw[1]) return fail(kGeomRange, op, "the two curves make no corner");
    for (const JsPoint& r : ray)
      if (std::fabs(r.x * dir.y - r.y * dir.x) <= JgTolAngCos && dot(r, dir) > 0) return JK_CLSFY_UNDECIDED;
    // The material sector runs counter-clockwise from the ray with the
    // material on its left to the other.
    const JsPoint& from = ccw[0] ? ray[0] : ray[1];
    const JsPoint& to = ccw[0] ? ray[1] : ray[0];
    const double wedge = CcwTurn(from, to);
    *res = CcwTurn(from, dir) < (wedge > 0 ? wedge : 2 * M_PI) ? 1 : -1;
    return 0;
  });
}

int JkNMVtxIsctClfy(int n, const JsGeomEnt* crvs, const double* ts, const int* fwd, const void* eval,
                    const JsGeomEnt* crv3d, double t, int flag, const double tol[2], int* res) {
  (void)flag;
  (void)tol;
  return Op("JkNMVtxIsctClfy", kNoResults).run([&](const Op& op) -> int {
    if (!res || !crvs || !ts || !fwd || !crv3d) return fail(kGeomNull, op, "null argument");
    if (n < 2) return fail(kGeomRange, op, "fewer than two boundary curves");
    CrvEnt C;
    if (!op.curve(crv3d, C)) return 1;
    C.onSrf = false;
    // Seen in the tangent plane of the surface evaluation when one is given
    // (x along Su, y along N x Su), else in the plane of x and y.
    JsPoint fx{1, 0, 0}, fy{0, 1, 0};
    if (const JsEvalSurf* es = static_cast<const JsEvalSurf*>(eval); es && es->hasNorm) {
      JsPoint nz = es->norm;
      fx = es->su;
      if (!unit(nz) || !unit(fx)) return fail(kGeomDegenerate, op, "no tangent plane at the vertex");
      fy = cross(nz, fx);
    }
    auto inPlane = [&](const JsPoint& v) { return JsPoint{dot(v, fx), dot(v, fy), 0.0}; };
    JsPoint dc[2]{};
    C.eval(clampd(t, C.c.t0, C.c.t1), 1, dc);
    JsPoint dir = inPlane(dc[1]);
    if (!unit(dir)) return fail(kGeomDegenerate, op, "candidate without direction");
    // Directions leaving the vertex along each boundary curve, with the
    // material on the left of a curve that leaves along the loop (and on the
    // right of one that arrives).
    struct Ray {
      double ang;
      int in;  // +1 material counter-clockwise of the ray, -1 clockwise
    };
    std::vector<Ray> rays;
    for (int i = 0; i < n; ++i) {
      CrvEnt B;
      if (!op.curve(&crvs[i], B)) return 1;
      B.onSrf = false;
      double ti = clampd(ts[i], B.c.t0, B.c.t1);
      JsPoint d[2]{};
      B.eval(ti, 1, d);
      JsPoint out = inPlane(d[1]);
      // Leaving the vertex: forward from the start, backward from the end.
      bool atEnd = std::fabs(ti - B.c.t1) < std::fabs(ti - B.c.t0);
      if (atEnd) out = -out;
      if (!unit(out)) return fail(kGeomDegenerate, op, "boundary curve without direction");
      bool alongLoop = fwd[i] != 0;
      // A curve leaving along the loop has the material on its left.
      int in = alongLoop == !atEnd ? 1 : -1;
      rays.push_back(Ray{std::atan2(out.y, out.x), in});
    }
    double a = std::atan2(dir.y, dir.x);
    // Nearest ray clockwise of the candidate decides: material lies
    // counter-clockwise of it when its flag is +1.
    double best = 1e300;
    int side = 0;
    for (auto& r : rays) {
      double d = a - r.ang;
      while (d < 0) d += 2 * M_PI;
      while (d >= 2 * M_PI) d -= 2 * M_PI;
      if (d < 1e-9 || 2 * M_PI - d < 1e-9) {
        *res = 0;
        return JK_CLSFY_UNDECIDED;
      }
      if (d < best) {
        best = d;
        side = r.in;
      }
    }
    *res = side;
    return 0;
  });
}

// Signed area by Green's theorem over the chain (Gauss points per span).
static int loopOrient(int n, const JsNurbCurv* const* crvs, int* orient, const Op& op) {
  if (!op.out(orient)) return 1;
  if (n < 1 || !crvs) return fail(kGeomRange, op, "no curves");
  double area = 0, size = 0;
  JsPoint prevEnd{}, first{};
  for (int i = 0; i < n; ++i) {
    CrvEnt e;
    if (!op.curve(crvs[i], e)) return 1;
    JsPoint a = e.point(e.c.t0), b = e.point(e.c.t1);
    if (i == 0)
      first = a;
    else if (dist(a, prevEnd) > std::max(JgTolPoint2, 1e-6 * (1 + norm(a))))
      return fail(kGeomProfile, op, "gap between curves");
    prevEnd = b;
    static const double gx[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831, 0.9061798459386640};
    static const double gw[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                                 0.2369268850561891};
    std::vector<double> br = breaksOf(e.c, e.c.t0, e.c.t1);
    for (size_t k = 0; k + 1 < br.size(); ++k)
      for (int sub = 0; sub < 4; ++sub) {
        double lo = br[k] + (br[k + 1] - br[k]) * sub / 4, hi = br[k] + (br[k + 1] - br[k]) * (sub + 1) / 4;
        for (int g = 0; g < 5; ++g) {
          double tt = 0.5 * (lo + hi) + 0.5 * (hi - lo) * gx[g];
          JsPoint d[2]{};
          e.eval(tt, 1, d);
          area += 0.5 * gw[g] * 0.5 * (hi - lo) * (d[0].x * d[1].y - d[0].y * d[1].x);
          size = std::max(size, norm(d[0]));
        }
      }
  }
  if (dist(prevEnd, first) > std::max(JgTolPoint2, 1e-6 * (1 + norm(first))))
    return fail(kGeomProfile, op, "the chain is not closed");
  if (std::fabs(area) <= 1e-14 * (1 + size * size)) return fail(kGeomDegenerate, op, "no area");
  *orient = area > 0 ? 1 : -1;
  return 0;
}

int JkGetLoopOrient(int n, const JsNurbCurv* const* crvs, int* orient) {
  return Op("JkGetLoopOrient", kNoResults).run([&](const Op& op) { return loopOrient(n, crvs, orient, op); });
}

int JkGetLoopOrient(int n, const JsNurbCurv* crvs, int* orient) {
  return Op("JkGetLoopOrient", kNoResults).run([&](const Op& op) -> int {
    if (!op.given(crvs)) return 1;
    std::vector<const JsNurbCurv*> p(n > 0 ? n : 0);
    for (int i = 0; i < n; ++i) p[i] = &crvs[i];
    return loopOrient(n, p.data(), orient, op);
  });
}
