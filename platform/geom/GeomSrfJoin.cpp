// Joining two surfaces end to end along u or v: knots and control rows
// chained, the second surface's parameters moved on past the first's.
#include "geom/GeomSrfJoin.h"

#include <algorithm>
#include <cmath>

#include "core/JkGlobals.h"
#include "geom/GeomCopy.h"
#include "geom/GeomFail.h"
#include "geom/GeomValid.h"
#include "geom/NurbsCore.h"

using namespace geomk;

namespace {

constexpr int kVerShiftToEnd = 1800;  // from here B's first knot is put on A's last
// Absolute, not scaled to the knot range; it decides both whether two knots agree and whether B's
// first knot counts as 0.
constexpr double kKnotSame = 1e-12;

int Nu(const JsNurbSurf* s) { return GeomSrfNu(s); }
int Nv(const JsNurbSurf* s) { return GeomSrfNv(s); }

// Compares by position, so the same knots with different multiplicities do not match.
bool SameKnots(const JsKnotVec& a, const JsKnotVec& b) {
  if (a.degree != b.degree || a.nknots != b.nknots) return false;
  for (int i = 0; i < a.nknots; ++i)
    if (std::fabs(a.knots[i] - b.knots[i]) > kKnotSame) return false;
  return true;
}

}  // namespace

int JkSrfJoin(int dir, const JsNurbSurf* a, const JsNurbSurf* b, JsNurbSurf** out) {
  return Op("JkSrfJoin", Out::made(out)).run([&](const Op& op) -> int {
    if (!op.out(out)) return 1;
    *out = nullptr;
    if (int f = GeomCheckSrf(a, op)) return f;
    if (int f = GeomCheckSrf(b, op)) return f;
    const bool alongU = dir != 0;
    // The direction joined (j) and the one across the join (x).
    const JsKnotVec& ja = alongU ? a->uk : a->vk;
    const JsKnotVec& jb = alongU ? b->uk : b->vk;
    const JsKnotVec& xa = alongU ? a->vk : a->uk;
    const JsKnotVec& xb = alongU ? b->vk : b->uk;
    // Only the bases are compared here, not the points along the seam. A's seam points are kept
    // and B's are skipped below, so the caller must pass surfaces that already share them, weights
    // included.
    if (a->stride != b->stride || a->rational != b->rational || ja.degree != jb.degree || !SameKnots(xa, xb))
      return JK_GEOM_NOT_FOUND;
    const int p = ja.degree;
    const double aLast = ja.knots[ja.nknots - 1], bFirst = jb.knots[0];
    double shift = aLast - bFirst;
    // With A ending at 5 and B starting at 2, the shift is 3 and B's knot 4 lands on 7; below the
    // version limit the shift is 5 and it lands on 9.
    if (JgFtrVersion < kVerShiftToEnd || (!alongU && std::fabs(bFirst) <= kKnotSame)) shift = aLast;
    // The seam knot keeps multiplicity p when A's end is clamped. Two cubic pieces of 8 knots and
    // 4 points each give 7 + 4 = 11 knots for 7 points.
    const int nk = ja.nknots - 1 + jb.nknots - (p + 1);
    const int nuA = Nu(a), nvA = Nv(a), nuB = Nu(b), nvB = Nv(b);
    const int nu = alongU ? nuA + nuB - 1 : nuA;
    const int nv = alongU ? nvA : nvA + nvB - 1;
    JsNurbSurf* r = nrb::NewSrf(alongU ? nk : a->uk.nknots, alongU ? a->vk.nknots : nk, nu * nv, a->stride);
    if (!r) return fail(kGeomNoMem, op);
    // Kept aside because copying A's knot headers below overwrites these pointers with A's arrays;
    // without putting them back the fills would write into A.
    double* uk = r->uk.knots;
    double* vk = r->vk.knots;
    double* cps = r->cps;
    r->kind = a->kind;
    r->dir = a->dir;
    r->rational = a->rational;
    r->shape = a->shape;
    r->uk = a->uk;
    r->vk = a->vk;
    r->uk.knots = uk;
    r->vk.knots = vk;
    r->uk.nknots = alongU ? nk : a->uk.nknots;
    r->vk.nknots = alongU ? a->vk.nknots : nk;
    r->cps = cps;
    r->ncp = nu * nv;
    r->stride = a->stride;
    double* jk = alongU ? uk : vk;
    double* xk = alongU ? vk : uk;
    std::copy(xa.knots, xa.knots + xa.nknots, xk);
    std::copy(ja.knots, ja.knots + ja.nknots - 1, jk);
    // B's knot p + 1 takes the slot of A's dropped last knot.
    for (int i = p + 1; i < jb.nknots; ++i) jk[ja.nknots - 1 + i - (p + 1)] = jb.knots[i] + shift;
    const int s = a->stride;
    if (alongU) {
      // Points are stored row by row in u, so each joined row interleaves nuA points of A with nuB
      // - 1 of B.
      for (int j = 0; j < nv; ++j) {
        double* row = cps + static_cast<long>(j) * nu * s;
        std::copy(a->cps + static_cast<long>(j) * nuA * s, a->cps + static_cast<long>(j + 1) * nuA * s, row);
        std::copy(b->cps + (static_cast<long>(j) * nuB + 1) * s, b->cps + static_cast<long>(j + 1) * nuB * s,
                  row + static_cast<long>(nuA) * s);
      }
    } else {
      // Along v the rows simply stack; nuA equals nuB here because the knots across matched.
      std::copy(a->cps, a->cps + static_cast<long>(a->ncp) * s, cps);
      std::copy(b->cps + static_cast<long>(nuB) * s, b->cps + static_cast<long>(b->ncp) * s,
                cps + static_cast<long>(a->ncp) * s);
    }
    // The interval becomes the whole knot range, even where A's was narrower.
    r->uk.t0 = uk[0];
    r->uk.t1 = uk[r->uk.nknots - 1];
    r->vk.t0 = vk[0];
    r->vk.t1 = vk[r->vk.nknots - 1];
    for (int k = 0; k < 6; k += 2) {
      r->box[k] = std::min(a->box[k], b->box[k]);
      r->box[k + 1] = std::max(a->box[k + 1], b->box[k + 1]);
    }
    r->flags = 0;
    // Tested on the filled record, since two open halves may close once joined.
    r->uk.closed = GeomSrfCloses(r, true) ? 1 : 0;
    r->vk.closed = GeomSrfCloses(r, false) ? 1 : 0;
    *out = r;
    return 0;
  });
}
