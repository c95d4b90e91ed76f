// Moving one curve of a surface's trim boundary across the surface, its
// neighbours extended or cut to meet it, and the test whether a surface's
// trim boundary is only its parameter rectangle.
#include <cmath>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomFail.h"
#include "geom/GeomOffset.h"
#include "geom/GeomParTol.h"
#include "geom/GeomSplit.h"
#include "geom/GeomSrfExtend.h"
#include "geom/GeomValid.h"

using namespace geomk;

namespace {

// Offsets one curve of a trim loop on its surface and rejoins it to its neighbours, and separately
// tests whether the trim boundary just follows the parameter rectangle. For the move, nesting
// level and signed area tell on which side of the curve the face lies, which picks the offset
// side; the neighbours are then adjusted as copies and put into the loop last. Both the area and
// the rectangle test judge curves from evenly spaced samples.
constexpr int kSamples = 16;

// Nesting level of every node of the trim tree (-1 for a node the tree from
// node 0 does not reach).
std::vector<int> Levels(const JsNurbSurf* s) {
  std::vector<int> lv(static_cast<size_t>(s->ntrim), -1);
  std::vector<int> todo{0};
  // Needs at least one node; the caller's range check on loop guarantees it.
  lv[0] = 0;
  while (!todo.empty()) {
    const int i = todo.back();
    todo.pop_back();
    const JsTrmBndNode& n = s->trim[i];
    const int kids[2] = {n.next, n.inner};
    for (int k = 0; k < 2; ++k) {
      const int c = kids[k];
      // Skipping nodes that already have a level also ends the walk when links form a cycle.
      if (c < 0 || c >= s->ntrim || lv[static_cast<size_t>(c)] >= 0) continue;
      // k is 0 for next and 1 for inner, so a sibling keeps the level and an inner loop gets one
      // more.
      lv[static_cast<size_t>(c)] = lv[static_cast<size_t>(i)] + k;
      todo.push_back(c);
    }
  }
  return lv;
}

// Twice the signed area the loop's curves enclose in (u, v), from samples.
int LoopArea(const JsTrmBndNode& n, double* area) {
  double a = 0.0;
  for (int c = 0; c < n.ncrv; ++c) {
    const JsNurbCurv& crv = n.crvs[c];
    JsPoint2 prev{};
    for (int k = 0; k <= kSamples; ++k) {
      JsPoint2 q{};
      const double t = crv.kv.t0 + (crv.kv.t1 - crv.kv.t0) * k / kSamples;
      JsPoint p{};
      if (int f = JkCrvEvalPnt(&crv, t, &p)) return f;
      q = {p.x, p.y};
      // Shoelace term, positive for a counter-clockwise loop: the unit square's four edges give
      // 0+1+1+0 = 2.
      if (k > 0) a += prev.u * q.v - q.u * prev.v;
      prev = q;
    }
  }
  *area = a;
  return 0;
}

// Moves the record of a new curve into slot and releases its shell.
void Replace(JsNurbCurv* slot, JsNurbCurv** made) {
  // The old contents must go before the overwrite; afterwards slot owns the new arrays, so only
  // the shell is released.
  JkCrvPurge(slot);
  *slot = **made;
  JkMemFree(made);
}

}  // namespace

int JkTrimSrfExt(JsNurbSurf* srf, int loop, int crv, const JsNurbCurv* edgeCrv, double dist, double tol, int outward,
                 int corner, int trimOpt) {
  (void)edgeCrv;
  (void)corner;
  (void)trimOpt;
  return Op("JkTrimSrfExt", Out(srf)).run([&](const Op& op) -> int {
    if (!op.given(srf)) return 1;
    if (int f = GeomCheckSrf(srf, op)) return f;
    if (!op.tol(tol) || !op.tol(dist)) return 1;
    if (!srf->trim || loop < 0 || loop >= srf->ntrim) return op.fail(kGeomTrim);
    JsTrmBndNode& node = srf->trim[loop];
    if (!node.crvs || crv < 0 || crv >= node.ncrv) return op.fail(kGeomTrim);
    const std::vector<int> lv = Levels(srf);
    double area = 0.0;
    if (int f = LoopArea(node, &area)) return f;
    // Even levels bound the face from outside, odd ones are holes; an unreached node (-1) counts
    // as a hole.
    const bool outer = lv[static_cast<size_t>(loop)] % 2 == 0;
    const bool faceLeft = (area > 0.0) == outer;
    // The face lies left of a counter-clockwise outer loop or a clockwise hole. side becomes 1
    // when the requested move goes to the curve's left.
    const int side = faceLeft == (outward == 0) ? 1 : 0;
    JsNurbCurv* off = nullptr;
    if (int f = OffsetCrvOnSrf(srf, &node.crvs[crv], nullptr, dist, tol, side, 0, 1, &off)) return f;
    const int n = node.ncrv;
    if (n == 1) {
      Replace(&node.crvs[crv], &off);
      return 0;
    }
    // Neighbours wrap around: with n=4 and crv=0, ip=3 and in=1. With n=2 both are the same curve.
    const int ip = (crv + n - 1) % n, in = (crv + 1) % n;
    // Working on copies leaves the loop unchanged if either join fails.
    JsNurbCurv* prev = JkCrvCpy(&node.crvs[ip]);
    // In a two-curve loop both joins must change the same copy, or one would be lost.
    JsNurbCurv* next = ip == in ? prev : JkCrvCpy(&node.crvs[in]);
    auto done = [&](int st) {
      JkCrvFree(&off);
      if (next != prev) JkCrvFree(&next);
      JkCrvFree(&prev);
      return st;
    };
    if (!prev || !next) return done(op.fail(kGeomNoMem));
    double m1 = 0.0, m2 = 0.0;
    if (int f = JkCrvExtndTrim(prev, prev->kv.t1, off, off->kv.t0, 6, 5, 1e-9, &m1, &m2)) return done(f);
    if (int f = JkCrvExtndTrim(off, off->kv.t1, next, next->kv.t0, 6, 5, 1e-9, &m1, &m2)) return done(f);
    Replace(&node.crvs[crv], &off);
    Replace(&node.crvs[ip], &prev);
    if (in != ip) Replace(&node.crvs[in], &next);
    // In a two-curve loop next still points to the shell released through prev, so done must not
    // free it.
    next = nullptr;
    return done(0);
  });
}

int JkSrfIsUnTrm(const JsNurbSurf* srf, double tol, int* flag) {
  return Op("JkSrfIsUnTrm", kNoResults).run([&](const Op& op) -> int {
    // Set before the checks, so a failure also leaves 1; 0 means untrimmed or trimmed only along
    // the rectangle.
    if (!op.out(flag)) return 1;
    *flag = 1;
    if (!op.given(srf)) return 1;
    if (int f = GeomCheckSrf(srf, op)) return f;
    if (!op.tol(tol)) return 1;
    if (srf->ntrim == 0 || !srf->trim) {
      *flag = 0;
      return 0;
    }
    if (srf->ntrim > 1) return 0;
    const JsKnotVec& ku = srf->uk;
    const JsKnotVec& kv = srf->vk;
    const double r[4] = {ku.knots[ku.degree], ku.knots[ku.nknots - ku.degree - 1], kv.knots[kv.degree],
                         kv.knots[kv.nknots - kv.degree - 1]};
    const double mid[2] = {0.5 * (r[0] + r[1]), 0.5 * (r[2] + r[3])};
    double du = 0.0, dv = 0.0;
    if (int f = JkSrfGetUVTol(srf, mid, tol, &du, &dv)) return f;
    const JsTrmBndNode& n = srf->trim[0];
    double box[4] = {INFINITY, -INFINITY, INFINITY, -INFINITY};
    for (int c = 0; c < n.ncrv; ++c) {
      const JsNurbCurv& crv = n.crvs[c];
      bool on[4] = {true, true, true, true};
      for (int k = 0; k <= kSamples; ++k) {
        JsPoint p{};
        if (int f = JkCrvEvalPnt(&crv, crv.kv.t0 + (crv.kv.t1 - crv.kv.t0) * k / kSamples, &p)) return f;
        const double uv[2] = {p.x, p.y};
        // Sides 0 and 1 compare u, 2 and 3 compare v; a flag survives only if all 17 samples lie
        // on that side.
        for (int s = 0; s < 4; ++s) on[s] = on[s] && std::fabs(uv[s / 2] - r[s]) <= (s < 2 ? du : dv);
        box[0] = std::min(box[0], p.x);
        box[1] = std::max(box[1], p.x);
        box[2] = std::min(box[2], p.y);
        box[3] = std::max(box[3], p.y);
      }
      if (!(on[0] || on[1] || on[2] || on[3])) return 0;
    }
    // Curves lying on sides may still miss some: on a unit domain, curves only along u=0 give
    // box[1]=0 against r[1]=1. A loop without curves keeps the infinite box and fails too.
    for (int s = 0; s < 4; ++s)
      if (!(std::fabs(box[s] - r[s]) <= (s < 2 ? du : dv))) return 0;
    *flag = 0;
    return 0;
  });
}
