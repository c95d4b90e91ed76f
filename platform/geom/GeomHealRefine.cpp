// Points refined onto several surfaces, interpolations of healed samples and
// the tolerance between two open edges (see GeomHealRefine.h).
#include "geom/GeomHealRefine.h"

#include <Eigen/Dense>
#include <cmath>
#include <vector>

#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomFail.h"
#include "geom/GeomInterp.h"
#include "geom/GeomProject.h"
#include "geom/GeomVec.h"

using namespace geomk;

namespace {

// Walks a point onto two or three surfaces at once, interpolates curves through samples, and
// measures how far apart two edges run. The walk alternates between projecting the current point
// onto every surface and moving it to where the tangent planes at those feet meet. It ends when
// all feet are close enough, or gives up after this many steps. The edge measurement samples both
// edges, takes distances in both directions and can pass the midpoints on to the 3D interpolation.
constexpr int kRefineSteps = 50;

// The foot of x on the surface from uv (updated) and the unit normal there.
bool Foot(const JsNurbSurf* s, const JsPoint& x, double tol, JsPoint2* uv, JsPoint* foot, JsPoint* n) {
  JsPoint2 out{};
  const int st = JkSrfPrjPntGlbl(s, &x, uv, nullptr, nullptr, 0, 0.01 * tol, 1e-14, 0, nullptr, 0, &out, foot);
  // A foot on the surface's boundary is still a foot, so that status counts as success.
  if (st != 0 && st != JK_PRJ_ON_BOUND) return false;
  JsEvalSurf ev{};
  // The projection yields no normal, so the surface is evaluated again at the foot. The caller's
  // uv changes only after this succeeds.
  if (JkSrfEvalGeom(s, out.u, out.v, 1, 1, 1, 1, &ev) != 0) return false;
  *uv = out;
  *n = ev.norm;
  return true;
}

// The walk over k surfaces (2 or 3).
int Refine(int k, const JsNurbSurf* const* srfs, const JsPoint2* uv0, const JsPoint* seed, double tol, JsPoint2* uv,
           JsPoint* pt) {
  JsPoint x = *seed;
  JsPoint2 cur[3];
  // The parameters are carried from step to step, so each projection starts from the previous
  // foot.
  for (int i = 0; i < k; ++i) cur[i] = uv0[i];
  for (int step = 0; step < kRefineSteps; ++step) {
    JsPoint f[3], n[3];
    for (int i = 0; i < k; ++i)
      if (!Foot(srfs[i], x, tol, &cur[i], &f[i], &n[i])) return JK_GEOM_NOT_FOUND;
    double spread = 0.0;
    for (int i = 0; i < k; ++i) spread = std::max(spread, dist(x, f[i]));
    JsPoint mean{0, 0, 0};
    for (int i = 0; i < k; ++i) mean = mean + (1.0 / k) * f[i];
    // The test comes before the move, so a seed already close enough is accepted without a step.
    // uv and pt are written only here, and a walk that fails leaves them alone.
    if (spread <= tol) {
      for (int i = 0; i < k; ++i) uv[i] = cur[i];
      *pt = mean;
      return 0;
    }
    if (k == 2) {
      // The nearest point to x on the meeting line of the two tangent planes.
      const double c = dot(n[0], n[1]);
      // For unit normals this is the squared sine of the angle between the planes, so the limit of
      // 1e-12 refuses planes within about 1e-6 radians of parallel. A NaN is refused as well.
      const double det = 1.0 - c * c;
      if (!(det > 1e-12)) return JK_GEOM_NOT_FOUND;
      const double r0 = -dot(n[0], x - f[0]), r1 = -dot(n[1], x - f[1]);
      // The step al n0 + be n1 must advance r0 along n0 and r1 along n1. With c = 0.5, r0 = 1 and
      // r1 = 0, al is 4/3 and be is -2/3, so the advance is 4/3 - 1/3 = 1 along n0 and 2/3 - 2/3 =
      // 0 along n1. Nothing moves along the meeting line.
      const double al = (r0 - c * r1) / det, be = (r1 - c * r0) / det;
      x = x + al * n[0] + be * n[1];
    } else {
      Eigen::Matrix3d m;
      Eigen::Vector3d r;
      for (int i = 0; i < 3; ++i) {
        // Each row states one tangent plane, n · y = n · f. The solution is the meeting point
        // itself and replaces x, unlike the two-surface step that is added to it.
        m.row(i) << n[i].x, n[i].y, n[i].z;
        r(i) = dot(n[i], f[i]);
      }
      const Eigen::FullPivLU<Eigen::Matrix3d> lu(m);
      // The rows are unit vectors, so the determinant is at most 1 in size and the limit does not
      // depend on the model's scale.
      if (!lu.isInvertible() || std::fabs(m.determinant()) < 1e-9) return JK_GEOM_NOT_FOUND;
      const Eigen::Vector3d y = lu.solve(r);
      x = {y(0), y(1), y(2)};
    }
    if (!finite(x)) return JK_GEOM_NOT_FOUND;
  }
  return JK_GEOM_NOT_FOUND;
}

// The samples of an entity at n equal steps over its curve's interval, in
// model space.
bool Samples(const JsGeomEnt* e, int n, std::vector<JsPoint>* out) {
  const JsNurbCurv* c = e->crv;
  for (int i = 0; i < n; ++i) {
    // Dividing by n - 1 puts samples on both ends of the interval, so n must be at least 2.
    // Results are appended, which lets a caller gather several curves in one vector.
    const double t = c->kv.t0 + (c->kv.t1 - c->kv.t0) * i / (n - 1);
    JsEvalCurv ev{};
    if (JkNrbEvalGeom(e, &t, 0, &ev) != 0) return false;
    out->push_back(ev.pnt);
  }
  return true;
}

bool CurveEnt(const JsGeomEnt* e, int kind) {
  return e && e->kind == kind && e->crv && (kind != JK_ENT_UVCURVE || e->srf);
}

}  // namespace

int SSiRefineFreePt(const JsNurbSurf* a, const JsNurbSurf* b, const JsPoint2 uv0[2], const JsPoint* seed, double tol,
                    JsPoint2 uv[2], JsPoint* pt) {
  return Op("SSiRefineFreePt", Out(uv, 2), Out(pt)).run([&](const Op& op) -> int {
    if (!op.given(a, b, uv0, seed, uv, pt)) return 1;
    if (!(tol > 0.0)) return fail(kGeomTolerance, op);
    const JsNurbSurf* s[2] = {a, b};
    return Refine(2, s, uv0, seed, tol, uv, pt);
  });
}

int SSSPlnRefinePt(const JsNurbSurf* const srfs[3], const JsPoint2 uv0[3], const JsPoint* seed, double tol,
                   JsPoint2 uv[3], JsPoint* pt) {
  return Op("SSSPlnRefinePt", Out(uv, 3), Out(pt)).run([&](const Op& op) -> int {
    // The array is checked before its elements; the short circuit keeps srfs[0] from being read
    // through a null pointer.
    if (!op.given(srfs, uv0, seed, uv, pt) || !op.given(srfs[0], srfs[1], srfs[2])) return 1;
    if (!(tol > 0.0)) return fail(kGeomTolerance, op);
    return Refine(3, srfs, uv0, seed, tol, uv, pt);
  });
}

int SSiCrvIntrp2(const JsNurbSurf* srf, int n, const JsPoint2* uv, int option, double tol, JsNurbCurv** crv) {
  (void)tol;
  if (crv) *crv = nullptr;
  return Op("SSiCrvIntrp2", Out::made(crv)).run([&](const Op& op) -> int {
    if (!op.given(srf, uv, crv)) return 1;
    if (option != kJkSSiIntrpCubic) return fail(kGeomBadKind, op, option);
    if (n < 2) return fail(kGeomCount, op, n);
    std::vector<double> p;
    for (int i = 0; i < n; ++i) {
      p.push_back(uv[i].u);
      p.push_back(uv[i].v);
    }
    // The degree asked for is 3, but two distinct points yield a straight line and three a
    // quadratic. The surface takes no part in the fit.
    return PntDerivInterpOpen(n, 2, p.data(), 3, nullptr, crv);
  });
}

int SSiCrvIntrp3(int n, const JsPoint* pts, int option, double tol, JsNurbCurv** crv) {
  (void)tol;
  if (crv) *crv = nullptr;
  return Op("SSiCrvIntrp3", Out::made(crv)).run([&](const Op& op) -> int {
    if (!op.given(pts, crv)) return 1;
    if (option != kJkSSiIntrpCubic) return fail(kGeomBadKind, op, option);
    if (n < 2) return fail(kGeomCount, op, n);
    // The points are read as 3n consecutive doubles, so JsPoint has to stay exactly x, y, z
    // without padding.
    return PntDerivInterpOpen(n, 3, &pts[0].x, 3, nullptr, crv);
  });
}

int Ye2EdgGmsGetTol(const JsGeomEnt* a3, const JsGeomEnt* aUv, const JsGeomEnt* b3, const JsGeomEnt* bUv, int* flag,
                    double* tol, JsNurbCurv** gapCrv) {
  if (flag) *flag = 0;
  if (tol) *tol = 0.0;
  if (gapCrv) *gapCrv = nullptr;
  return Op("Ye2EdgGmsGetTol", Out(tol), Out::made(gapCrv)).run([&](const Op& op) -> int {
    if (!op.given(a3, aUv, b3, bUv, tol)) return 1;
    if (!CurveEnt(a3, JK_ENT_CURVE) || !CurveEnt(b3, JK_ENT_CURVE) || !CurveEnt(aUv, JK_ENT_UVCURVE) ||
        !CurveEnt(bUv, JK_ENT_UVCURVE))
      return fail(kGeomEntKind, op);
    constexpr int kSamples = 16;
    std::vector<JsPoint> sa, sb;
    // The order matters: the 3D curves go first, so indices 0 to 15 of sa and sb are their samples
    // and the uv images follow from 16. The midpoints and end comparisons below rely on this.
    if (!Samples(a3, kSamples, &sa) || !Samples(b3, kSamples, &sb) || !Samples(aUv, kSamples, &sa) ||
        !Samples(bUv, kSamples, &sb))
      return fail(kGeomBadCurve, op, "a curve cannot be evaluated");
    double worst = 0.0;
    std::vector<JsPoint> mid;
    for (size_t i = 0; i < sa.size(); ++i) {
      double t = 0.0, d = 0.0;
      JsPoint f{};
      if (JkDistPntCrv(&sa[i], b3, 1, &t, &f, &d) != 0) return 1;
      worst = std::max(worst, d);
      // Only samples of the first 3D curve give midpoints, so the gap curve runs its way and is
      // not mixed with uv images.
      if (i < static_cast<size_t>(kSamples)) mid.push_back(0.5 * (sa[i] + f));
    }
    // The reverse direction is needed because a short edge may lie wholly along a longer one. For
    // edges 0 to 1 and 0 to 10 on one line, the first direction finds 0 and this one finds 9.
    for (const JsPoint& p : sb) {
      double t = 0.0, d = 0.0;
      JsPoint f{};
      if (JkDistPntCrv(&p, a3, 1, &t, &f, &d) != 0) return 1;
      worst = std::max(worst, d);
    }
    const double same = dist(sa[0], sb[0]) + dist(sa[kSamples - 1], sb[kSamples - 1]);
    const double cross = dist(sa[0], sb[kSamples - 1]) + dist(sa[kSamples - 1], sb[0]);
    if (gapCrv) {
      // The curve is made before tol and flag are set, so a failed interpolation leaves flag at 0.
      if (int st = SSiCrvIntrp3(kSamples, mid.data(), kJkSSiIntrpCubic, worst, gapCrv)) return st;
    }
    *tol = worst;
    // A tie, as between closed curves, counts as running the same way.
    if (flag) *flag = cross < same ? -1 : 1;
    return 0;
  });
}
