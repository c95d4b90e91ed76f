// The form tests of the face primitive fix (cylinder or cone, sphere, torus,
// folding, planarity of a net) and its record helpers (parameter exchange and
// reversal, frames, array allocation).
#include "geom/GeomPrimTest.h"

#include <cmath>
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomKern.h"
#include "geom/GeomRecogKern.h"
#include "geom/GeomTol.h"

using namespace geomk;
using namespace geomrec;

namespace {
// The form test shared by the three recognisers: *result the code of the
// first form of forms[] that the surface has, else 0.
int FormIs(const char* name, double tol, const JsNurbSurf* srf, int* result, const FormKind* forms, const int* codes,
           int n) {
  return Op(name, kNoResults).run([&](const Op& op) -> int {
    if (!op.out(result)) return 1;
    *result = 0;
    Srf s;
    if (!op.srf(srf, s) || !op.tol(tol)) return 1;
    // The order of forms[] sets the priority: the first match ends the search, and codes[] must
    // run parallel to it.
    for (int i = 0; i < n; ++i) {
      SrfForm f;
      if (isForm(s, tol, forms[i], f)) {
        *result = codes[i];
        break;
      }
    }
    return 0;
  });
}

// The weighted-out control points of a net.
std::vector<JsPoint> NetPoints(const JsNurbSurf* net) {
  std::vector<JsPoint> P(static_cast<size_t>(net->ncp));
  for (int i = 0; i < net->ncp; ++i) {
    const double* q = net->cps + static_cast<size_t>(i) * net->stride;
    // Control points are stored multiplied by their weight, which is the last double of the
    // stride: (2, 4, 6, 2) stands for the point (1, 2, 3).
    const double w = net->rational ? q[net->stride - 1] : 1.0;
    P[static_cast<size_t>(i)] = JsPoint{q[0] / w, q[1] / w, q[2] / w};
  }
  return P;
}

// Passes a plane through the mean of the control points, with the first principal axis as its
// normal, and measures each point's distance along that normal. The flag is written only at the
// end, so a rejected record or tolerance leaves it as it was.
int PlaneFlag(const char* name, double tol, JsNurbSurf* net) {
  return Op(name, kNoResults).run([&](const Op& op) -> int {
    Srf s;
    if (!op.srf(net, s) || !op.tol(tol)) return 1;
    std::vector<JsPoint> P = NetPoints(net);
    JsPoint m = meanOf(P), ax[3];
    principal(P, m, ax);
    JsPoint n = ax[0];
    int planar = 1;
    // When the points yield no usable normal the distance test is skipped and the net counts as
    // planar.
    if (unit(n)) {
      for (const JsPoint& p : P)
        if (std::fabs(dot(p - m, n)) > tol) {
          planar = 0;
          break;
        }
    }
    net->planar = planar;
    return 0;
  });
}

// Knots reversed over their own range [t0, t1].
void ReverseKnots(JsKnotVec& k) {
  // Each knot k becomes t0 + t1 - k and the order is mirrored, which keeps the array ascending: 0
  // 0 1 3 3 over [0, 3] becomes 0 0 2 3 3.
  const double s = k.t0 + k.t1;
  for (int i = 0, j = k.nknots - 1; i <= j; ++i, --j) {
    // Both values are read before either is written; at the middle knot of an odd count i equals j
    // and the two writes agree.
    const double a = k.knots[i], b = k.knots[j];
    k.knots[i] = s - b;
    k.knots[j] = s - a;
  }
}
}  // namespace

int JkSrfIsCylOrConeGeom(double tol, const JsNurbSurf* srf, int* result) {
  // The cylinder is tried first, so a surface that passes both tests within tol is reported as 1,
  // not 2.
  static const FormKind forms[] = {kCylinder, kCone};
  static const int codes[] = {1, 2};
  return FormIs("JkSrfIsCylOrConeGeom", tol, srf, result, forms, codes, 2);
}

int JkSrfIsSphereGeom(double tol, const JsNurbSurf* srf, int* result) {
  static const FormKind forms[] = {kSphere};
  static const int codes[] = {1};
  return FormIs("JkSrfIsSphereGeom", tol, srf, result, forms, codes, 1);
}

int JkSrfIsTorusGeom(double tol, const JsNurbSurf* srf, int* result) {
  static const FormKind forms[] = {kTorus};
  static const int codes[] = {1};
  return FormIs("JkSrfIsTorusGeom", tol, srf, result, forms, codes, 1);
}

// Samples unit normals on a grid first, then compares neighbours along rows and columns. The
// search stops at the first fold, with rows tested before columns, so (u, v) is the first hit in
// that order and not the sharpest fold.
int JkSrfIsBowtie(const JsNurbSurf* srf, const JsTol2* tol2, int* isBowtie, double* u, double* v) {
  (void)tol2;
  return Op("JkSrfIsBowtie", Out(u), Out(v)).run([&](const Op& op) -> int {
    if (!op.out(isBowtie, u, v)) return 1;
    *isBowtie = 0;
    Srf s;
    if (!op.srf(srf, s)) return 1;
    *u = s.u.k0;
    *v = s.v.k0;
    // 17 samples make 16 equal steps that include both ends of the range: over [0, 8] sample 3
    // lies at 1.5.
    constexpr int kN = 17;
    std::vector<JsPoint> N(static_cast<size_t>(kN * kN));
    std::vector<char> ok(N.size(), 0);
    auto at = [&](int i, int j) { return static_cast<size_t>(j * kN + i); };
    auto uOf = [&](int i) { return s.u.k0 + (s.u.k1 - s.u.k0) * i / (kN - 1); };
    auto vOf = [&](int j) { return s.v.k0 + (s.v.k1 - s.v.k0) * j / (kN - 1); };
    for (int j = 0; j < kN; ++j)
      for (int i = 0; i < kN; ++i) {
        JsPoint d[3]{};
        evalSrf(s, uOf(i), vOf(j), 1, d);
        JsPoint n = cross(d[1], d[2]);
        // A sample whose cross product cannot be normalised is marked here, so that its
        // meaningless direction never enters a dot product.
        ok[at(i, j)] = unit(n) ? 1 : 0;
        N[at(i, j)] = n;
      }
    // Along each row and each column, every sample against the last one
    // before it that has a normal.
    for (int pass = 0; pass < 2; ++pass)
      for (int a = 0; a < kN; ++a) {
        int last = -1;
        for (int b = 0; b < kN; ++b) {
          // In pass 0 b runs along u in row a; in pass 1 b runs along v in column a.
          const int i = pass == 0 ? b : a, j = pass == 0 ? a : b;
          if (!ok[at(i, j)]) continue;
          if (last >= 0) {
            const int li = pass == 0 ? last : a, lj = pass == 0 ? a : last;
            // The normals have unit length, so a negative dot product means an angle above 90
            // degrees; exactly 90 is not a fold.
            if (dot(N[at(li, lj)], N[at(i, j)]) < 0.0) {
              *isBowtie = 1;
              *u = uOf(i);
              *v = vOf(j);
              return 0;
            }
          }
          // Reached only by samples with a normal, so the comparison bridges a pole instead of
          // breaking off there.
          last = b;
        }
      }
    return 0;
  });
}

int JkChkLSPlane(double tol, JsNurbSurf* net) { return PlaneFlag("JkChkLSPlane", tol, net); }

int UpdatePlaneFlag(int mode, double tol, JsNurbSurf* net) {
  (void)mode;
  // Only a negative tol is replaced; zero goes through unchanged to the tolerance check in
  // PlaneFlag.
  return PlaneFlag("UpdatePlaneFlag", tol < 0.0 ? JgTolPoint : tol, net);
}

// The return value is the answer and not a status: 1 means an arc, and 0 covers both another curve
// and rejected input.
int JkCrvIsArc3(double tol, const JsNurbCurv* crv, JsPoint* centre, int opt, double* radius) {
  (void)opt;
  return Op("JkCrvIsArc3", Out(centre), Out(radius)).run(0, [&](const Op& op) -> int {
    Crv c;
    if (!op.crv(crv, c)) return 0;
    if (c.dim != 3) return 0;
    CrvForm f;
    if (!crvCircle(c, tolOr(tol, JgTolPoint), f)) return 0;
    if (centre) *centre = f.centre;
    if (radius) *radius = f.r;
    return 1;
  });
}

// Works on a copy and applies the exchange before the reversals, so reverseU and reverseV refer to
// the parameters of the new surface. With swap and reverseU set, it is the old v direction that
// gets reversed.
int JkSrfUvChange(const JsNurbSurf* srf, int swap, int reverseU, int reverseV, JsNurbSurf** out) {
  return Op("JkSrfUvChange", Out::made(out)).run([&](const Op& op) -> int {
    if (!op.out(out)) return 1;
    *out = nullptr;
    Srf s;
    if (!op.srf(srf, s)) return 1;
    JsNurbSurf* r = JkSrfCpyNoLoops(srf);
    if (!r) return op.fail(kGeomNoMem);
    // A direction has knots - degree - 1 control points: 8 knots at degree 3 give 4.
    const int nu = srf->uk.nknots - srf->uk.degree - 1;
    const int nv = srf->vk.nknots - srf->vk.degree - 1;
    const int st = srf->stride;
    if (swap) {
      // The transposition reads from a saved copy, since writing in place would overwrite points
      // still to be moved. With nu 3 and nv 2, the point i 2, j 0 moves from index 2 to index 4.
      std::vector<double> P(r->cps, r->cps + static_cast<size_t>(r->ncp) * st);
      for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i)
          std::memcpy(r->cps + (static_cast<size_t>(i) * nv + j) * st, &P[(static_cast<size_t>(j) * nu + i) * st],
                      sizeof(double) * static_cast<size_t>(st));
      // The knots stay where the copy put them (u's first: the copy is one
      // block that starts there); only their values and the fields move.
      const std::vector<double> ku(r->uk.knots, r->uk.knots + r->uk.nknots);
      const std::vector<double> kv(r->vk.knots, r->vk.knots + r->vk.nknots);
      double* first = r->uk.knots;
      // This exchanges degree, range and knot count along with the pointers, which are then set
      // again. With 8 u knots and 6 v knots, the new u takes the first 6 places and the new v
      // starts at offset 6.
      std::swap(r->uk, r->vk);
      r->uk.knots = first;
      r->vk.knots = first + r->uk.nknots;
      std::copy(kv.begin(), kv.end(), r->uk.knots);
      std::copy(ku.begin(), ku.end(), r->vk.knots);
    }
    // Point counts in the new u and v; flip must use these, because nu and nv still describe the
    // source.
    const int mu = swap ? nv : nu, mv = swap ? nu : nv;
    auto flip = [&](bool inU) {
      std::vector<double> P(r->cps, r->cps + static_cast<size_t>(r->ncp) * st);
      for (int j = 0; j < mv; ++j)
        for (int i = 0; i < mu; ++i) {
          // Only the index in the reversed direction is mirrored: with mu 4, target 0 takes source
          // 3. The knots must be reversed as well, or the points would no longer match their
          // spans.
          const int si = inU ? mu - 1 - i : i, sj = inU ? j : mv - 1 - j;
          std::memcpy(r->cps + (static_cast<size_t>(j) * mu + i) * st, &P[(static_cast<size_t>(sj) * mu + si) * st],
                      sizeof(double) * static_cast<size_t>(st));
        }
      ReverseKnots(inU ? r->uk : r->vk);
    };
    if (reverseU) flip(true);
    if (reverseV) flip(false);
    *out = r;
    return 0;
  });
}

// The axes are stored as given, neither normalised nor tested for being perpendicular, so a caller
// who needs a rigid frame must pass such axes.
int GetCnvrtXform(const JsPoint* x, const JsPoint* y, const JsPoint* z, const JsPoint* origin, double frame[16]) {
  return Op("GetCnvrtXform", kNoResults).run([&](const Op& op) -> int {
    if (!op.given(x, y, z, origin) || !op.out(frame)) return 1;
    if (!op.point(x) || !op.point(y) || !op.point(z) || !op.point(origin)) return 1;
    const JsPoint ax[4] = {*x, *y, *z, *origin};
    for (int c = 0; c < 4; ++c) {
      // Column c is spread over the rows: an origin (5, 6, 7) lands in frame[3], frame[7] and
      // frame[11].
      frame[c] = ax[c].x;
      frame[4 + c] = ax[c].y;
      frame[8 + c] = ax[c].z;
    }
    frame[12] = frame[13] = frame[14] = 0.0;
    frame[15] = 1.0;
    return 0;
  });
}

// Overwrites the array pointers without freeing what they held, so the record must not own arrays
// yet. kind alone decides how geom is cast and must match the record's real type.
int AllocNurbKntCP(int kind, void* geom) {
  return Op("AllocNurbKntCP", kNoResults).run([&](const Op& op) -> int {
    if (!op.given(geom)) return 1;
    if (kind != 1 && kind != 2) return op.fail(kGeomBadKind, kind);
    auto block = [&](int n, double** p) { return JkMemAlloc(sizeof(double) * static_cast<size_t>(n), p) == 0; };
    if (kind == 1) {
      JsNurbCurv* c = static_cast<JsNurbCurv*>(geom);
      if (c->kv.nknots <= 0 || c->ncp <= 0 || c->stride <= 0) return op.fail(kGeomCount);
      double *k = nullptr, *p = nullptr;
      // The || stops at the first failure, so p is still null here and only k can need freeing.
      if (!block(c->kv.nknots, &k) || !block(c->ncp * c->stride, &p)) {
        JkMemFree(&k);
        return op.fail(kGeomNoMem);
      }
      std::memset(k, 0, sizeof(double) * static_cast<size_t>(c->kv.nknots));
      std::memset(p, 0, sizeof(double) * static_cast<size_t>(c->ncp * c->stride));
      c->kv.knots = k;
      c->cps = p;
      // The record now owns its arrays, so the borrowed bit goes, and the split bit marks arrays
      // allocated separately.
      c->flags = (c->flags & ~JK_NRB_BORROWED) | JK_NRB_SPLIT;
      return 0;
    }
    JsNurbSurf* s = static_cast<JsNurbSurf*>(geom);
    if (s->uk.nknots <= 0 || s->vk.nknots <= 0 || s->ncp <= 0 || s->stride <= 0) return op.fail(kGeomCount);
    double *ku = nullptr, *kv = nullptr, *p = nullptr;
    if (!block(s->uk.nknots, &ku) || !block(s->vk.nknots, &kv) || !block(s->ncp * s->stride, &p)) {
      JkMemFree(&ku);
      JkMemFree(&kv);
      return op.fail(kGeomNoMem);
    }
    std::memset(ku, 0, sizeof(double) * static_cast<size_t>(s->uk.nknots));
    std::memset(kv, 0, sizeof(double) * static_cast<size_t>(s->vk.nknots));
    std::memset(p, 0, sizeof(double) * static_cast<size_t>(s->ncp * s->stride));
    // The record is touched only after all three blocks exist, so a failed allocation leaves its
    // pointers and flags unchanged.
    s->uk.knots = ku;
    s->vk.knots = kv;
    s->cps = p;
    s->flags = (s->flags & ~JK_NRB_BORROWED) | JK_NRB_SPLIT;
    return 0;
  });
}
