// Surfaces through boundary curves: the loft through sections and the
// N-sided blend surface of a closed loop of sides (Coons patches: the two
// ruled surfaces between opposite sides less the bilinear surface of the
// corners, exact in the B-spline bases of the sides).
#include "geom/GeomBlendSrf.h"

#include <cmath>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCoons.h"
#include "geom/GeomCopy.h"
#include "geom/GeomFail.h"
#include "geom/GeomMake.h"
#include "geom/GeomTol.h"
#include "geom/GeomValid.h"
#include "geom/NurbsCore.h"

using namespace geomk;

namespace {

JsPoint At(const nrb::Bs& b, int i) {
  const double* q = &b.P[static_cast<size_t>(i) * 3];
  return {q[0], q[1], q[2]};
}

double Gap(const JsPoint& a, const JsPoint& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

// A straight side from a to b.
nrb::Bs LineSide(const JsPoint& a, const JsPoint& b) {
  nrb::Bs l;
  l.p = 1;
  l.stride = 3;
  l.U = {0, 0, 1, 1};
  l.P = {a.x, a.y, a.z, b.x, b.y, b.z};
  return l;
}

// The Coons patch of four polynomial sides over [0, 1] in loop order: 0 from
// P00 to P10, 1 from P10 to P11, 2 from P11 to P01, 3 from P01 to P00. Null
// when memory cannot be had.
JsNurbSurf* Coons(const nrb::Bs& bottom, const nrb::Bs& right, nrb::Bs top, nrb::Bs left) {
  nrb::Reverse(top, 0.0, 1.0);
  nrb::Reverse(left, 0.0, 1.0);
  const geomcoons::Net net = geomcoons::CoonsNet(bottom, right, top, left);
  JsNurbSurf* srf = nrb::NewSrfFrom(net.u, net.v, net.P, 3);
  if (srf) srf->kind = JK_SRF_FREE;
  return srf;
}

// The most sides a blend takes.
constexpr int kMaxSides = 64;

}  // namespace

int JkLoft(int n, const JsNurbCurv* const* sections, double value, JsNurbSurf** out) {
  const char* op = "JkLoft";
  if (out) *out = nullptr;
  if (!sections || !out) return fail(kGeomNull, op);
  if (!std::isfinite(value)) return fail(kGeomNonFinite, op);
  // Two sections: the ruled surface between them, whatever the weight.
  if (n != 2) return fail(kGeomCount, op, n);
  return JkCv2CvMkRule(JgTolPoint, sections[0], sections[1], out);
}

int JkCrvsBlendSrf(int n, const JsNurbCurv* const* sides, int blendMode, double blendValue, double tol, int* count,
                   JsNurbSurf*** srfs) {
  const char* op = "JkCrvsBlendSrf";
  (void)blendMode;
  if (count) *count = 0;
  if (srfs) *srfs = nullptr;
  if (!sides || !count || !srfs) return fail(kGeomNull, op);
  if (!std::isfinite(blendValue)) return fail(kGeomNonFinite, op);
  if (!(tol > 0.0)) return fail(kGeomTolerance, op);
  if (n < 3 || n > kMaxSides) return fail(kGeomCount, op, n);
  for (int i = 0; i < n; ++i) {
    if (int f = GeomCheckCrv(sides[i], op)) return f;
    // The Coons sum is exact for polynomial sides only.
    if (sides[i]->rational) return fail(kGeomBadCurve, op, "a rational side");
  }
  std::vector<nrb::Bs> s;
  for (int i = 0; i < n; ++i) {
    s.push_back(nrb::Lift(sides[i], 3, 0));
    nrb::Reparam(s.back(), 0.0, 1.0);
  }
  for (int i = 0; i < n; ++i) {
    const nrb::Bs& a = s[static_cast<size_t>(i)];
    const nrb::Bs& b = s[static_cast<size_t>((i + 1) % n)];
    if (Gap(At(a, a.n() - 1), At(b, 0)) > tol) return fail(kGeomProfile, op);
  }
  std::vector<JsNurbSurf*> made;
  if (n <= 4) {
    JsNurbSurf* srf = Coons(s[0], s[1], s[2], n == 4 ? s[3] : LineSide(At(s[0], 0), At(s[0], 0)));
    if (srf) made.push_back(srf);
  } else {
    // Around the centre of the sides' middles: patch k runs from the middle
    // of side k - 1 over corner k to the middle of side k, then in to the
    // centre and back out.
    std::vector<nrb::Bs> first, second;
    JsPoint c{0, 0, 0};
    std::vector<JsPoint> mid;
    for (const nrb::Bs& b : s) {
      first.push_back(nrb::Sub(b, 0.0, 0.5));
      second.push_back(nrb::Sub(b, 0.5, 1.0));
      nrb::Reparam(first.back(), 0.0, 1.0);
      nrb::Reparam(second.back(), 0.0, 1.0);
      mid.push_back(At(first.back(), first.back().n() - 1));
      c = {c.x + mid.back().x / n, c.y + mid.back().y / n, c.z + mid.back().z / n};
    }
    for (int k = 0; k < n; ++k) {
      const size_t pk = static_cast<size_t>((k + n - 1) % n), kk = static_cast<size_t>(k);
      JsNurbSurf* srf = Coons(second[pk], first[kk], LineSide(mid[kk], c), LineSide(c, mid[pk]));
      if (!srf) break;
      made.push_back(srf);
    }
  }
  JsNurbSurf** arr = nullptr;
  const int m = static_cast<int>(made.size());
  const int want = n <= 4 ? 1 : n;
  if (m != want || JkMemAlloc(sizeof(JsNurbSurf*) * static_cast<size_t>(m), &arr) != 0 || !arr) {
    for (JsNurbSurf*& x : made) JkSrfFree(&x);
    return fail(kGeomNoMem, op);
  }
  for (int k = 0; k < m; ++k) arr[k] = made[static_cast<size_t>(k)];
  *count = m;
  *srfs = arr;
  return 0;
}

int JkCrvConcat(const JsNurbCurv* a, const JsNurbCurv* b, double tol, JsNurbCurv** out) {
  const char* op = "JkCrvConcat";
  if (out) *out = nullptr;
  if (!out) return fail(kGeomNull, op);
  if (int f = GeomCheckCrv(a, op)) return f;
  if (int f = GeomCheckCrv(b, op)) return f;
  if (Gap(nrb::CrvAt(a, a->kv.t1), nrb::CrvAt(b, b->kv.t0)) > tol) return fail(kGeomNoMeet, op, tol);
  const int rat = a->rational || b->rational ? 1 : 0;
  nrb::Bs x = nrb::Lift(a, 3, rat), y = nrb::Lift(b, 3, rat);
  if (x.p < y.p) nrb::Elevate(x, y.p - x.p);
  if (y.p < x.p) nrb::Elevate(y, x.p - y.p);
  nrb::Bs j = nrb::Append(x, y, rat != 0);
  JsNurbCurv* c = nrb::ToCrv(j, a, j.U[static_cast<size_t>(j.p)], j.U[j.U.size() - 1 - static_cast<size_t>(j.p)]);
  if (!c) return fail(kGeomNoMem, op);
  c->kind = JK_CRV_FREE;
  c->kv.closed = 0;
  *out = c;
  return 0;
}
