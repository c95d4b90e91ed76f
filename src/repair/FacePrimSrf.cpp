// The exact-surface builders of the face primitive fix: a framed plane, the
// ruled rational surface between a cylinder's or cone's end circles, and the
// surfaces of revolution of a sphere and a torus.
#include "repair/FacePrimSrf.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "common/DbFtrVersion.h"
#include "common/DbVec3.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "geom/GeomMake.h"
#include "geom/GeomPrimTest.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"

namespace {
constexpr double kVecTol = 1e-12;  // shortest vector that still has a direction
constexpr double kFullTurn = 2.0 * M_PI;
constexpr double kTorusSample = 0.4;  // where along the tube the third point is taken
constexpr int kVersionClosedTube = kFtrV2300;
constexpr int kCrvKindCircle = 20;   // kind word of a closed circle before conversion
constexpr int kCrvKindArc = 21;      // of an open arc
constexpr int kMeridianClosed = 11;  // of a closed meridian

using namespace dbvec;
// a made unit; false when it is not longer than kVecTol.
bool Unit(JsPoint& a) {
  const double l = Len(a);
  if (!(l > kVecTol)) return false;
  a = Mul(1.0 / l, a);
  return true;
}

struct CrvDel {
  void operator()(JsNurbCurv* c) const { JkCrvFree(c); }
};
struct SrfDel {
  void operator()(JsNurbSurf* s) const { JkSrfFree(s); }
};
using CrvPtr = std::unique_ptr<JsNurbCurv, CrvDel>;
using SrfPtr = std::unique_ptr<JsNurbSurf, SrfDel>;

bool PointAt(const JsNurbSurf* s, double u, double v, JsPoint* p) {
  JsEvalSurf e{};
  if (JkSrfEvalGeom(s, u, v, 0, 1, 1, 0, &e) != 0) return false;
  *p = e.pnt;
  return true;
}

CrvPtr Iso(const JsNurbSurf* s, double value, int dir) {
  JsNurbCurv* c = nullptr;
  if (ExtractIsoCurve(s, value, dir, &c) != 0) return nullptr;
  return CrvPtr(c);
}

// An exact arc or circle made again from a curve's primitive, the curve's
// kind word set first (20 closed, 21 open). Null when the curve is neither.
CrvPtr ExactArc(JsNurbCurv* crv, int kindWord, JsCrvPrim* primOut) {
  crv->kind = kindWord;
  JsCrvPrim prim{};
  if (JkNrb2CrvPrim(crv, &prim) != 0) return nullptr;
  if (prim.kind != JK_CPRIM_ARC && prim.kind != JK_CPRIM_CIRCLE) return nullptr;
  if (primOut) *primOut = prim;
  JsNurbCurv* out = nullptr;
  if (JkNrbPrim2Crv(&prim, &out) != 0) return nullptr;
  return CrvPtr(out);
}

// The turn [0, a] of a parallel or sweep curve: a full turn for a circle,
// an arc's own turn, else false.
bool TurnOf(JsNurbCurv* crv, double* a1) {
  crv->kind = kCrvKindArc;
  JsCrvPrim prim{};
  if (JkNrb2CrvPrim(crv, &prim) != 0) return false;
  if (prim.kind == JK_CPRIM_CIRCLE) {
    *a1 = kFullTurn;
    return true;
  }
  if (prim.kind != JK_CPRIM_ARC) return false;
  *a1 = prim.a1 - prim.a0;
  return true;
}

// The axis turned so that a revolution about it runs the way the curve runs
// round the origin (start to the point a third along).
bool OrientAxis(const JsNurbCurv* crv, const JsPoint& origin, JsPoint* axis) {
  JsEvalCurv e0{}, e1{};
  const double t0 = crv->kv.t0, t1 = crv->kv.t1;
  if (JkCrvEvalGeom(crv, t0, 0, 1, &e0) != 0 || JkCrvEvalGeom(crv, (2.0 * t0 + t1) / 3.0, 0, 1, &e1) != 0) return false;
  JsPoint c = Cross(Sub(e0.pnt, origin), Sub(e1.pnt, origin));
  if (Unit(c) && Dot(c, *axis) < -kVecTol) *axis = Mul(-1.0, *axis);
  return true;
}

// The surface of revolution, its kind word set, u and v exchanged when swap.
int Revolve(const JsPoint& origin, const JsPoint& axis, const JsNurbCurv* profile, double a1, int kind, bool swap,
            JsNurbSurf** out) {
  JsRevDef def{};
  def.origin = origin;
  def.axis = axis;
  def.profile = profile;
  def.a0 = 0.0;
  def.a1 = a1;
  JsNurbSurf* made = nullptr;
  if (JkNrbMkSrf(6, &def, &made) != 0) return 1;
  SrfPtr s(made);
  s->kind = kind;
  if (swap) {
    JsNurbSurf* sw = nullptr;
    if (JkSrfUvChange(s.get(), 1, 0, 0, &sw) != 0) return 1;
    s.reset(sw);
  }
  *out = s.release();
  return 0;
}
}  // namespace

int JkFacePrimPlane(JsNurbSurf* old, JsNurbSurf** out) {
  if (!old || !out) return 1;
  JsEvalSurf e{};
  const double u = 0.5 * (old->uk.t0 + old->uk.t1), v = 0.5 * (old->vk.t0 + old->vk.t1);
  if (JkSrfEvalGeom(old, u, v, 1, 1, 1, 1, &e) != 0) return 1;
  JsPoint X = e.su, N = e.norm;
  if (!Unit(X) || !Unit(N)) return 1;
  JsPoint Y = Cross(N, X);
  if (!Unit(Y)) return 1;
  const int nu = old->uk.nknots - old->uk.degree - 1, nv = old->vk.nknots - old->vk.degree - 1;
  if (nu < 1 || nv < 1 || nu * nv != old->ncp) return 1;
  double lo[2] = {1e300, 1e300}, hi[2] = {-1e300, -1e300};
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      if (i != 0 && i != nu - 1 && j != 0 && j != nv - 1) continue;
      const double* q = old->cps + (static_cast<size_t>(j) * nu + i) * old->stride;
      const double w = old->rational ? q[old->stride - 1] : 1.0;
      const JsPoint d = Sub(JsPoint{q[0] / w, q[1] / w, q[2] / w}, e.pnt);
      const double c[2] = {Dot(d, X), Dot(d, Y)};
      for (int k = 0; k < 2; ++k) {
        lo[k] = std::min(lo[k], c[k]);
        hi[k] = std::max(hi[k], c[k]);
      }
    }
  JsPlaneDef pl{};
  pl.width = hi[0] - lo[0];
  pl.height = hi[1] - lo[1];
  // The rectangle's corner: the maker spans the plane from its origin.
  const JsPoint O = Add(e.pnt, Add(Mul(lo[0], X), Mul(lo[1], Y)));
  const JsPoint ax[4] = {X, Y, N, O};
  for (int k = 0; k < 4; ++k) {
    pl.frame.m[0][k] = ax[k].x;
    pl.frame.m[1][k] = ax[k].y;
    pl.frame.m[2][k] = ax[k].z;
  }
  JsNurbSurf* s = nullptr;
  if (JkNrbMkSrf(0, &pl, &s) != 0) return 1;
  *out = s;
  return 0;
}

int JkFacePrimCylCone(JsNurbSurf* old, int isCylinder, JsNurbSurf** out) {
  if (!old || !out) return 1;
  old->kind = isCylinder ? JK_SRF_CYLINDER : JK_SRF_CONE;
  double r1 = 0, r2 = 0;
  JsPoint a0{}, a1{};
  int curved = 0;
  const int st =
      isCylinder ? CylinderGeom(old, 0, &r1, &a0, &a1, &curved) : ConeGeom(old, 0, &r1, &r2, &a0, &a1, &curved);
  if (st != 0) return 1;
  // 1: the end circles are u = ua and u = ub (running in v); 2: v = va, vb.
  int code = 0;
  if (curved == 2)
    code = 1;
  else if (curved == 1)
    code = 2;
  else
    return 1;
  const double ua = old->uk.t0, ub = old->uk.t1, va = old->vk.t0, vb = old->vk.t1;
  CrvPtr end[2];
  if (code == 1) {
    end[0] = Iso(old, ua, 1);
    end[1] = Iso(old, ub, 1);
  } else {
    end[0] = Iso(old, va, 0);
    end[1] = Iso(old, vb, 0);
  }
  if (!end[0] || !end[1]) return 1;
  // A cone's apex: an end collapsed to a point.
  int apexEnd = -1;
  JsPoint apex{};
  if (ChkDegenCv(end[0].get(), JgTolPoint) == 1) {
    apexEnd = 0;
    if (!PointAt(old, ua, va, &apex)) return 1;
  } else if (ChkDegenCv(end[1].get(), JgTolPoint) == 1) {
    apexEnd = 1;
    if (!PointAt(old, ub, vb, &apex)) return 1;
  }
  CrvPtr exact[2];
  for (int k = 0; k < 2; ++k) {
    if (k == apexEnd) continue;
    exact[k] = ExactArc(end[k].get(), end[k]->kv.closed ? kCrvKindCircle : kCrvKindArc, nullptr);
    if (!exact[k]) return 1;
  }
  if (apexEnd < 0 && exact[0]->ncp != exact[1]->ncp) return 1;
  const JsNurbCurv* circ = exact[apexEnd == 0 ? 1 : 0].get();
  const int n = circ->ncp;
  JsNurbSurf* raw = nullptr;
  if (JkMemAlloc(sizeof(JsNurbSurf), &raw) != 0) return 1;
  std::memset(raw, 0, sizeof *raw);
  SrfPtr s(raw);
  s->kind = old->kind;
  s->dir = old->dir;
  s->app.kind = -1;
  JsKnotVec& cv = code == 2 ? s->uk : s->vk;
  JsKnotVec& av = code == 2 ? s->vk : s->uk;
  cv.degree = circ->kv.degree;
  cv.nknots = circ->kv.nknots;
  cv.closed = circ->kv.closed;
  av.degree = 1;
  av.nknots = 4;
  av.closed = 0;
  s->rational = 1;
  s->stride = 4;
  s->ncp = 2 * n;
  s->planar = -1;
  if (AllocNurbKntCP(2, s.get()) != 0) {
    s->uk.knots = s->vk.knots = nullptr;
    s->cps = nullptr;
    return 1;
  }
  std::copy(circ->kv.knots, circ->kv.knots + cv.nknots, cv.knots);
  const double ak[4] = {0, 0, 1, 1};
  std::copy(ak, ak + 4, av.knots);
  // The weighted point k of end e (the apex with the other circle's weight).
  auto point = [&](int e, int k, double* q) {
    const JsNurbCurv* c = exact[e] ? exact[e].get() : circ;
    const double* p = c->cps + static_cast<size_t>(k) * c->stride;
    const double w = c->rational ? p[c->stride - 1] : 1.0;
    if (e == apexEnd) {
      q[0] = apex.x * w;
      q[1] = apex.y * w;
      q[2] = apex.z * w;
    } else if (c->rational) {
      q[0] = p[0];
      q[1] = p[1];
      q[2] = p[2];
    } else {
      q[0] = p[0] * w;
      q[1] = p[1] * w;
      q[2] = p[2] * w;
    }
    q[3] = w;
  };
  for (int k = 0; k < n; ++k)
    for (int e = 0; e < 2; ++e) {
      const size_t idx = code == 2 ? static_cast<size_t>(e) * n + k : static_cast<size_t>(k) * 2 + e;
      point(e, k, s->cps + idx * 4);
    }
  for (JsKnotVec* kv : {&s->uk, &s->vk}) {
    kv->t0 = kv->knots[kv->degree];
    kv->t1 = kv->knots[kv->nknots - kv->degree - 1];
  }
  if (JkBndBoxMk(-4, s->ncp, s->cps, s->box) != 0) return 1;
  if (UpdatePlaneFlag(0, -1.0, s.get()) != 0) return 1;
  *out = s.release();
  return 0;
}

int JkFacePrimSphere(JsNurbSurf* old, JsNurbSurf** out) {
  if (!old || !out) return 1;
  old->kind = JK_SRF_SPHERE;
  const double ua = old->uk.t0, ub = old->uk.t1, va = old->vk.t0, vb = old->vk.t1;
  // The parallels are the iso curves that all turn about one axis: with f 0
  // those of constant u, with f 1 those of constant v. Two of them are
  // compared, apart by other than a half turn (two meridians half a turn
  // apart share their plane).
  int f = 0;
  {
    CrvPtr c0 = Iso(old, ua + 0.3 * (ub - ua), 1), c1 = Iso(old, ua + 0.65 * (ub - ua), 1);
    if (!c0 || !c1) return 1;
    JsCrvPrim p0{}, p1{};
    const bool arcs = JkNrb2CrvPrim(c0.get(), &p0) == 0 && JkNrb2CrvPrim(c1.get(), &p1) == 0 &&
                      p0.kind >= JK_CPRIM_ARC && p1.kind >= JK_CPRIM_ARC;
    if (!arcs || std::fabs(Dot(p0.normal, p1.normal)) < 1.0 - 1e-9 ||
        Len(Cross(Sub(p1.centre, p0.centre), p0.normal)) > JgTolPoint)
      f = 1;
  }
  CrvPtr meridian = f == 0 ? Iso(old, va, 0) : Iso(old, ua, 1);
  CrvPtr parallel = f == 0 ? Iso(old, 0.5 * (ua + ub), 1) : Iso(old, 0.5 * (va + vb), 0);
  if (!meridian || !parallel) return 1;
  if (!JkCrvIsArc3(JgTolPoint, meridian.get(), nullptr, 0, nullptr)) return 1;
  meridian->kind = meridian->kv.closed ? kMeridianClosed : kCrvKindArc;
  JsCrvPrim mp{};
  if (JkNrb2CrvPrim(meridian.get(), &mp) != 0) return 1;
  CrvPtr profile = ExactArc(meridian.get(), mp.kind == JK_CPRIM_CIRCLE ? kCrvKindCircle : kCrvKindArc, &mp);
  if (!profile) return 1;
  const JsPoint origin = mp.centre;
  JsCrvPrim pp{};
  parallel->kind = kCrvKindArc;
  if (JkNrb2CrvPrim(parallel.get(), &pp) != 0 || pp.kind < JK_CPRIM_ARC) return 1;
  JsPoint axis = Sub(pp.normal, Mul(Dot(pp.normal, mp.normal), mp.normal));
  if (!Unit(axis)) return 1;
  double a1 = kFullTurn;
  if (!old->uk.closed && !old->vk.closed && !TurnOf(parallel.get(), &a1)) return 1;
  if (!OrientAxis(parallel.get(), origin, &axis)) return 1;
  return Revolve(origin, axis, profile.get(), a1, JK_SRF_SPHERE, f == 1, out);
}

int JkFacePrimTorus(JsNurbSurf* old, JsNurbSurf** out) {
  if (!old || !out) return 1;
  old->kind = JK_SRF_TORUS;
  double R = 0, r = 0;
  JsPoint O{}, Z{};
  if (TorusGeom(old, &R, &r, &O, &Z) != 0 || !Unit(Z)) return 1;
  const double ua = old->uk.t0, ub = old->uk.t1, va = old->vk.t0, vb = old->vk.t1;
  JsPoint P00{};
  if (!PointAt(old, ua, va, &P00)) return 1;
  // f 0: the tube circles run in u; 1: in v. The tube circle is the one of
  // the minor radius.
  int f = 0;
  {
    CrvPtr cu = Iso(old, va, 0), cv = Iso(old, ua, 1);
    if (!cu || !cv) return 1;
    JsCrvPrim pu{}, pv{};
    const bool okU = JkNrb2CrvPrim(cu.get(), &pu) == 0 && pu.kind >= JK_CPRIM_ARC;
    const bool okV = JkNrb2CrvPrim(cv.get(), &pv) == 0 && pv.kind >= JK_CPRIM_ARC;
    if (!okU && !okV) return 1;
    const double du = okU ? std::fabs(pu.radius - r) : 1e300, dv = okV ? std::fabs(pv.radius - r) : 1e300;
    f = du <= dv ? 0 : 1;
  }
  // X of the torus frame: towards the first point, about the axis.
  JsPoint X = Sub(Sub(P00, O), Mul(Dot(Sub(P00, O), Z), Z));
  if (!Unit(X)) {
    X = std::fabs(Z.x) < 0.9 ? JsPoint{1, 0, 0} : JsPoint{0, 1, 0};
    X = Sub(X, Mul(Dot(X, Z), Z));
    if (!Unit(X)) return 1;
  }
  const JsPoint A = Add(O, Mul(R, X)), B = Sub(O, Mul(R, X));
  JsPoint Pend{}, Pm{};
  const bool got = f == 0 ? PointAt(old, ub, va, &Pend) && PointAt(old, ua + kTorusSample * (ub - ua), va, &Pm)
                          : PointAt(old, ua, vb, &Pend) && PointAt(old, ua, va + kTorusSample * (vb - va), &Pm);
  if (!got) return 1;
  const JsPoint T = std::fabs(Len(Sub(B, Pm)) - r) <= std::fabs(Len(Sub(A, Pm)) - r) ? B : A;
  JsPoint Xp = Sub(P00, T);
  if (!Unit(Xp)) return 1;
  JsPoint n = Cross(Xp, Sub(Pm, T));
  if (!Unit(n)) return 1;
  JsPoint axis = Sub(Z, Mul(Dot(Z, n), n));
  if (!Unit(axis)) return 1;
  JsPoint e = Sub(Pend, T);
  if (!Unit(e)) return 1;
  // The cosine clamped: rounding can take it past 1 for a closed tube.
  const double k = std::clamp(Dot(e, Xp), -1.0, 1.0);
  double theta = 0.0;
  if (Dot(Cross(Xp, e), n) >= 0.0) {
    theta = std::acos(k);
    if (FtrFrom(kVersionClosedTube) && Len(Sub(P00, Pend)) < JgTolPoint) theta = kFullTurn;
  } else {
    theta = kFullTurn - std::acos(k);
  }
  JsArc3Form af{};
  const JsPoint Yp = Cross(n, Xp);
  if (GetCnvrtXform(&Xp, &Yp, &n, &T, &af.place[0][0]) != 0) return 1;
  af.radius = r;
  af.a0 = 0.0;
  af.a1 = theta;
  JsNurbCurv* arc = nullptr;
  if (JkNrbMkCrv(kCrvKindArc, 3, &af, JgTolPoint, &arc) != 0) return 1;
  CrvPtr profile(arc);
  CrvPtr sweep = f == 0 ? Iso(old, ua, 1) : Iso(old, va, 0);
  if (!sweep) return 1;
  if (ChkDegenCv(sweep.get(), JgTolPoint) == 1) sweep = f == 0 ? Iso(old, ub, 1) : Iso(old, vb, 0);
  if (!sweep) return 1;
  double a1 = kFullTurn;
  const bool closedRound = (old->uk.closed && f != 0) || (old->vk.closed && f == 0);
  if (!closedRound && !TurnOf(sweep.get(), &a1)) return 1;
  if (!OrientAxis(sweep.get(), O, &axis)) return 1;
  return Revolve(O, axis, profile.get(), a1, JK_SRF_TORUS, f != 0, out);
}
