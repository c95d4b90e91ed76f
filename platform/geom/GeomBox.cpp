// Axis-aligned boxes of points and curves, and the hierarchical bounding
// volume (a tree of boxes, at most eight children a node).
#include "geom/GeomBox.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomSplit.h"
#include "geom/GeomValid.h"
#include "geom/GeomVec.h"
#include "geom/NurbsCore.h"

using namespace geomk;

namespace {
// Builds, merges, tests and moves boxes stored as low and high pairs, axis k at b[2k] and b[2k+1],
// and keeps a tree of such boxes. A box whose low is above its high on some axis is empty;
// JkBndBoxInit sets 1e20 and -1e20, so growth by min and max takes over the first point as it
// stands. Makers start from that state and widen it, and many of the tests look for emptiness
// before they compute. In the tree an added item goes down to the node that grows least, and a
// node with too many children is split, which can carry on up to the root.
bool DimOk(int dim) { return dim == 2 || dim == 3; }
// One inverted axis is enough. Equal bounds do not count as inverted, so the box of a single point
// is not empty.
bool Empty(int dim, const double* b) {
  for (int k = 0; k < dim; ++k)
    if (b[2 * k] > b[2 * k + 1]) return true;
  return false;
}
}  // namespace

int JkBndBoxInit(int dim, double* box) {
  return Op("JkBndBoxInit", kNoResults).run([&](const Op& op) -> int {
    if (!op.given(box)) return 1;
    if (!DimOk(dim)) return fail(kGeomBadKind, op, dim);
    for (int k = 0; k < dim; ++k) {
      box[2 * k] = 1e20;
      box[2 * k + 1] = -1e20;
    }
    return 0;
  });
}

// Rational points are stored multiplied by their weight, so each coordinate is divided by the last
// number of its point. A dim of -4 gives st 4 and d 3: x, y, z and the weight. With n 0 the box
// comes back empty and the call succeeds.
int JkBndBoxMk(int dim, int n, const double* pts, double* box) {
  return Op("JkBndBoxMk", Out(box, 4)).run([&](const Op& op) -> int {
    if (!box || (n > 0 && !pts)) return fail(kGeomNull, op);
    // A negative argument is the negated stride of rational points: the
    // dimension is one less.
    int rat = dim < 0 ? 1 : 0, st = std::abs(dim), d = st - rat;
    if (!DimOk(d)) return fail(kGeomBadKind, op, dim);
    if (n < 0) return fail(kGeomCount, op, n);
    JkBndBoxInit(d, box);
    for (int i = 0; i < n; ++i) {
      const double* q = pts + static_cast<size_t>(i) * st;
      double w = rat ? q[st - 1] : 1.0;
      // With positive weights a curve or surface stays within the hull of its control points, so
      // this box holds it; that does not follow for a weight of 0 or below.
      if (!std::isfinite(w) || (rat && !(w > 0.0))) return fail(kGeomWeight, op);
      for (int k = 0; k < d; ++k) {
        double v = q[k] / w;
        if (!std::isfinite(v)) return fail(kGeomNonFinite, op);
        box[2 * k] = std::min(box[2 * k], v);
        box[2 * k + 1] = std::max(box[2 * k + 1], v);
      }
    }
    return 0;
  });
}

int JkPrfLpIsectBox(const JsTrimLoop* loop, double box[4]) {
  // Cleared ahead of the argument checks, so the box is empty and not stale when the loop is
  // refused.
  if (box) JkBndBoxInit(2, box);
  return Op("JkPrfLpIsectBox", kNoResults).run([&](const Op& op) -> int {
    if (!op.given(loop, box) || (loop->ncrv > 0 && !loop->crvs)) return 1;
    constexpr int kSteps = 32;
    for (int c = 0; c < loop->ncrv; ++c) {
      const JsNurbCurv& crv = loop->crvs[c];
      // A curve collapsed to one point (which evaluation refuses) is its
      // control points' box.
      double cb[4];
      if (crv.cps && JkBndBoxMk(crv.rational ? -crv.stride : crv.stride, crv.ncp, crv.cps, cb) == 0 &&
          cb[1] - cb[0] <= 1e-12 && cb[3] - cb[2] <= 1e-12) {
        JkBndBoxMrg(2, box, cb, box);
        continue;
      }
      // Both ends are included, which makes 33 points a curve.
      for (int k = 0; k <= kSteps; ++k) {
        const double t = crv.kv.t0 + (crv.kv.t1 - crv.kv.t0) * k / kSteps;
        JsEvalCurv e{};
        if (JkCrvEvalGeom(&crv, t, 0, 0, &e) != 0) {
          // Drops what earlier curves added, so that a failure does not leave the box of half a
          // loop.
          JkBndBoxInit(2, box);
          return fail(kGeomBadCurve, op);
        }
        const double p[2] = {e.pnt.x, e.pnt.y};
        JkBndBoxGrowPnt(2, box, p);
      }
    }
    return 0;
  });
}

// Reads the points as one run of doubles, three to a point, which needs JsPoint to be just x, y
// and z with no padding. A null array is passed on as null for JkBndBoxMk to judge.
int JkBndBox3Mk(int n, const JsPoint* pts, double* box) { return JkBndBoxMk(3, n, pts ? &pts->x : nullptr, box); }

int JkBndBoxMrg(int dim, const double* a, const double* b, double* out) {
  return Op("JkBndBoxMrg", Out(out, 4)).run([&](const Op& op) -> int {
    if (!op.given(a, b, out)) return 1;
    if (!DimOk(dim)) return fail(kGeomBadKind, op, dim);
    for (int k = 0; k < dim; ++k) {
      // Both bounds of an axis are worked out before either is written, so out may be a or b;
      // JkPrfLpIsectBox and JkBndBoxMrg2 merge in place this way. A box fresh from JkBndBoxInit
      // changes nothing in a merge.
      double lo = std::min(a[2 * k], b[2 * k]), hi = std::max(a[2 * k + 1], b[2 * k + 1]);
      out[2 * k] = lo;
      out[2 * k + 1] = hi;
    }
    return 0;
  });
}

int JkBndBoxMrg2(int dim, double* box, const double* arg) { return JkBndBoxMrg(dim, box, arg, box); }

int JkBndBoxMrg2(int dim, double* box, const JsPoint* pnt) {
  return Op("JkBndBoxMrg2", Out(box, 4)).run([&](const Op& op) -> int {
    if (!op.given(box, pnt)) return 1;
    if (!DimOk(dim)) return fail(kGeomBadKind, op, dim);
    // In 2D the loop stops before z, which is then ignored.
    const double v[3] = {pnt->x, pnt->y, pnt->z};
    for (int k = 0; k < dim; ++k) {
      box[2 * k] = std::min(box[2 * k], v[k]);
      box[2 * k + 1] = std::max(box[2 * k + 1], v[k]);
    }
    return 0;
  });
}

// Moves all eight corners and boxes the results, because a rotation can make a different corner
// the extreme one. A quarter turn about z takes x 0 to 2, y 0 to 1 into x -1 to 0, y 0 to 2. The
// matrix is read by rows with the translation in the fourth column; its last row is not used.
int JkBndBoxXform(const double mat[16], const double* in, double* out) {
  return Op("JkBndBoxXform", Out(out, 6)).run([&](const Op& op) -> int {
    if (!op.given(mat, in, out)) return 1;
    // The corners of an empty box would turn into a huge box that looks real, so it is passed
    // through unchanged, before the matrix is even checked.
    if (Empty(3, in)) {
      if (out != in) std::memcpy(out, in, 6 * sizeof(double));
      return 0;
    }
    for (int k = 0; k < 12; ++k) {
      if (!std::isfinite(mat[k])) return fail(kGeomNonFinite, op);
    }
    // Collected apart from out, since out may be in, whose corners are still being read.
    double box[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
    for (int c = 0; c < 8; ++c) {
      // The bits of c choose low or high for x, y and z: c 5 takes high x, low y, high z.
      const double p[3] = {in[(c & 1) ? 1 : 0], in[(c & 2) ? 3 : 2], in[(c & 4) ? 5 : 4]};
      for (int r = 0; r < 3; ++r) {
        const double* row = mat + 4 * r;
        const double v = row[0] * p[0] + row[1] * p[1] + row[2] * p[2] + row[3];
        box[2 * r] = std::min(box[2 * r], v);
        box[2 * r + 1] = std::max(box[2 * r + 1], v);
      }
    }
    std::memcpy(out, box, sizeof box);
    return 0;
  });
}

int JkBndBoxGrowPnt(int dim, double* box, const double* p) {
  return Op("JkBndBoxGrowPnt", Out(box, 4)).run([&](const Op& op) -> int {
    if (!op.given(box, p)) return 1;
    if (!DimOk(dim)) return fail(kGeomBadKind, op, dim);
    for (int k = 0; k < dim; ++k) {
      box[2 * k] = std::min(box[2 * k], p[k]);
      box[2 * k + 1] = std::max(box[2 * k + 1], p[k]);
    }
    return 0;
  });
}

int JkBndBoxXlate(double* box, const double* v) {
  return Op("JkBndBoxXlate", Out(box, 6)).run([&](const Op& op) -> int {
    if (!op.given(box, v)) return 1;
    if (Empty(3, box)) return 0;
    for (int k = 0; k < 3; ++k) {
      box[2 * k] += v[k];
      box[2 * k + 1] += v[k];
    }
    return 0;
  });
}

// The length of the diagonal: sides 3 and 4 give 5. Null, a bad dim, an empty box and a single
// point all give 0, so 0 alone does not tell them apart.
double JkBndBoxSize(int dim, const double* box) {
  if (!box || !DimOk(dim) || Empty(dim, box)) return 0.0;
  double s = 0.0;
  for (int k = 0; k < dim; ++k) s += (box[2 * k + 1] - box[2 * k]) * (box[2 * k + 1] - box[2 * k]);
  return std::sqrt(s);
}

double JkBndBoxSize(const double* box) { return JkBndBoxSize(3, box); }

int JkBndBoxIsect(int dim, const double* a, const double* b, double tol) {
  if (!a || !b || !DimOk(dim) || Empty(dim, a) || Empty(dim, b)) return 0;
  for (int k = 0; k < dim; ++k)
    if (a[2 * k] - tol > b[2 * k + 1] + tol || b[2 * k] - tol > a[2 * k + 1] + tol) return 0;
  return 1;
}

int JkBndBoxSame(int dim, const double* a, const double* b, double tol) {
  if (!a || !b || !DimOk(dim)) return 0;
  // Two empty boxes are the same whatever bounds they hold, and an empty one never matches a real
  // one.
  if (Empty(dim, a) || Empty(dim, b)) return Empty(dim, a) && Empty(dim, b) ? 1 : 0;
  for (int k = 0; k < 2 * dim; ++k)
    if (std::fabs(a[k] - b[k]) > tol) return 0;
  return 1;
}

int JkBndBoxPntTest(int dim, const double* box, const double* p, double tol) {
  if (!box || !p || !DimOk(dim) || Empty(dim, box)) return 0;
  for (int k = 0; k < dim; ++k)
    if (p[k] < box[2 * k] - tol || p[k] > box[2 * k + 1] + tol) return 0;
  return 1;
}

// Cuts the line with the pair of planes of each axis and keeps the range of t common to all of
// them; the box is missed as soon as that range is empty. For x 2 to 4, y 0 to 2, p (0,1), dir
// (2,0) and tol 0, x gives t 1 to 2 and y sets no limit, so t is 1 and pt (2,1). t counts in
// lengths of dir, and is negative when the line enters behind p.
int JkBndBoxLnIsect(int dim, const double* box, const double* p, const double* dir, double tol, double* t, double* pt) {
  if (!box || !p || !dir || !DimOk(dim) || Empty(dim, box)) return 0;
  double lo = -1e300, hi = 1e300;
  for (int k = 0; k < dim; ++k) {
    double a = box[2 * k] - tol, b = box[2 * k + 1] + tol;
    // A line parallel to these planes never crosses them: it is either between them all along or
    // misses the box, and dividing by dir[k] must be avoided.
    if (std::fabs(dir[k]) < 1e-300) {
      if (p[k] < a || p[k] > b) return 0;
      continue;
    }
    double t0 = (a - p[k]) / dir[k], t1 = (b - p[k]) / dir[k];
    // A negative direction meets the high plane first.
    if (t0 > t1) std::swap(t0, t1);
    lo = std::max(lo, t0);
    hi = std::min(hi, t1);
    if (lo > hi) return 0;
  }
  if (t) *t = lo;
  if (pt)
    for (int k = 0; k < dim; ++k) pt[k] = p[k] + lo * dir[k];
  return 1;
}

int LineThruBndBox(const JsPoint* p, const JsPoint* dir, int both, const double* box, JsNurbCurv** line) {
  return Op("LineThruBndBox", Out::made(line)).run([&](const Op& op) -> int {
    if (!op.given(p, dir, box, line)) return 1;
    *line = nullptr;
    JsPoint d = *dir;
    if (!unit(d)) return fail(kGeomZeroVec, op);
    if (Empty(3, box)) return fail(kGeomEmptyBox, op);
    // Far enough: from p past the farthest corner.
    double L = 0.0;
    for (int c = 0; c < 8; ++c) {
      JsPoint q{box[(c & 1) ? 1 : 0], box[(c & 2) ? 3 : 2], box[(c & 4) ? 5 : 4]};
      L = std::max(L, dist(q, *p));
    }
    // No point of the box is farther from p than its farthest corner, so this length reaches past
    // it in any direction. The least length keeps the line from collapsing when the box is just
    // the point p.
    L = std::max(L * 1.01, 1e-3);
    JsPoint a = both ? (*p - L * d) : *p, b = *p + L * d;
    return JkNrbMkCrv(1, 3, &a.x, &b.x, 0.0, line);
  });
}

// Keeps one piece, from the first entry into the box to the last exit, including stretches in
// between that run outside. When no sample is inside, or the piece has no length, the call
// succeeds with *out null, so callers must test the pointer as well as the result.
int JkCrvTrimBndBox(const JsNurbCurv* crv, const double* box, double tol, JsNurbCurv** out) {
  return Op("JkCrvTrimBndBox", Out::made(out)).run([&](const Op& op) -> int {
    if (!op.given(box, out)) return 1;
    *out = nullptr;
    if (int f = GeomCheckCrv(crv, op)) return f;
    int dim = GeomCrvDim(crv);
    // Sample, then bisect the first entry and the last exit.
    int ns = std::max(64, 16 * crv->ncp);
    auto in = [&](double t) {
      JsPoint q = nrb::CrvAt(crv, t);
      return JkBndBoxPntTest(dim, box, &q.x, tol) != 0;
    };
    double h = (crv->kv.t1 - crv->kv.t0) / ns;
    int first = -1, last = -1;
    for (int i = 0; i <= ns; ++i)
      if (in(crv->kv.t0 + i * h)) {
        if (first < 0) first = i;
        last = i;
      }
    if (first < 0) return 0;
    auto edge = [&](double a, double b) {  // in(a) != in(b)
      bool ia = in(a);
      // Each halving keeps a on its starting side and b on the other, so the crossing stays
      // between them.
      for (int k = 0; k < 60; ++k) {
        double m = 0.5 * (a + b);
        if (in(m) == ia)
          a = m;
        else
          b = m;
      }
      // Returns whichever end is inside, so the trimmed piece starts and stops within the box and
      // its tolerance.
      return ia ? a : b;
    };
    // The sample before first is outside, which gives edge the two differing ends it needs; the
    // same holds for the sample after last.
    double t0 = first == 0 ? crv->kv.t0 : edge(crv->kv.t0 + (first - 1) * h, crv->kv.t0 + first * h);
    double t1 = last == ns ? crv->kv.t1 : edge(crv->kv.t0 + last * h, crv->kv.t0 + (last + 1) * h);
    if (t0 <= crv->kv.t0 && t1 >= crv->kv.t1) {
      *out = JkCrvCpy(crv);
      return *out ? 0 : 1;
    }
    if (!(t1 > t0)) return 0;
    return ExtractSubCurve(crv, t0, t1, out);
  });
}

// A curve gets a box from its own extremes, a surface one from its control points, which can be
// larger than the surface itself.
int GetGeomBndBox(const JsGeomEnt* ent, double box[6]) {
  return Op("GetGeomBndBox", Out(box, 6)).run([&](const Op& op) -> int {
    if (!op.given(ent) || !op.out(box)) return 1;
    const bool curve = ent->kind == 1 || ent->kind == 10 || (ent->kind >= 11 && ent->kind <= 14);
    if (curve && ent->crv) {
      const JsNurbCurv* c = ent->crv;
      const int dim = c->stride - c->rational;
      double b[6] = {};
      // JkCrvMrgExtremumBox only widens what it is given, so b has to start out empty.
      if (JkBndBoxInit(dim, b) != 0 || JkCrvMrgExtremumBox(c, b) != 0) return 1;
      // For a 2D curve the z pair stays 0 to 0, which makes the result a valid flat 3D box.
      std::memset(box, 0, 6 * sizeof(double));
      std::copy(b, b + 2 * dim, box);
      return 0;
    }
    if (ent->kind == 2 && ent->srf) {
      const JsNurbSurf* s = ent->srf;
      return JkBndBoxMk(s->rational ? -s->stride : s->stride, s->ncp, s->cps, box);
    }
    return op.fail(kGeomBadKind, "no curve or surface");
  });
}

// Widens the given box and does not clear it, so several curves can be gathered into one; the
// caller sets it up first.
int JkCrvMrgExtremumBox(const JsNurbCurv* crv, double* box) {
  return Op("JkCrvMrgExtremumBox", Out(box, 4)).run([&](const Op& op) -> int {
    if (!op.given(box)) return 1;
    if (int f = GeomCheckCrv(crv, op)) return f;
    int dim = GeomCrvDim(crv);
    auto grow = [&](const JsPoint& q) {
      const double v[3] = {q.x, q.y, q.z};
      for (int k = 0; k < dim; ++k) {
        box[2 * k] = std::min(box[2 * k], v[k]);
        box[2 * k + 1] = std::max(box[2 * k + 1], v[k]);
      }
    };
    // Ends, then every zero of each coordinate's derivative: sampled per
    // knot span, refined by bisection.
    std::vector<double> brk;
    // These are the knots that bound the curve's spans, and a repeated one is taken once. Degree 3
    // with 5 control points and knots 0 0 0 0 0.5 1 1 1 1 reads indices 3 to 5 and gives 0, 0.5,
    // 1.
    for (int i = crv->kv.degree; i <= crv->ncp; ++i) {
      double k = std::clamp(crv->kv.knots[i], crv->kv.t0, crv->kv.t1);
      if (brk.empty() || k > brk.back()) brk.push_back(k);
    }
    if (brk.front() > crv->kv.t0) brk.insert(brk.begin(), crv->kv.t0);
    if (brk.back() < crv->kv.t1) brk.push_back(crv->kv.t1);
    auto der = [&](double t, int k) {
      JsPoint o[2];
      nrb::CrvDerivs(crv, t, 1, nrb::kSideAbove, o);
      const double v[3] = {o[1].x, o[1].y, o[1].z};
      return v[k];
    };
    // The knots too: an extreme can sit exactly on one.
    for (double k : brk) grow(nrb::CrvAt(crv, k));
    const int ns = 4 * (crv->kv.degree + 1);
    for (size_t s = 0; s + 1 < brk.size(); ++s) {
      double a = brk[s], b = brk[s + 1];
      for (int k = 0; k < dim; ++k) {
        // Sampling starts and stops a billionth of the span inside its ends. The derivative may
        // jump at a knot, and at b itself kSideAbove would ask for the next span's value.
        double pt = a + (b - a) * 1e-9, pd = der(pt, k);
        for (int i = 1; i <= ns; ++i) {
          double t = i == ns ? b - (b - a) * 1e-9 : a + (b - a) * i / ns;
          double d = der(t, k);
          // A change of sign between neighbouring samples means a turning point of this
          // coordinate; lo keeps the sign of pd while the interval is halved.
          if ((pd < 0) != (d < 0)) {
            double lo = pt, hi = t;
            for (int it = 0; it < 60; ++it) {
              double m = 0.5 * (lo + hi);
              if ((der(m, k) < 0) == (pd < 0))
                lo = m;
              else
                hi = m;
            }
            // The whole point is added, not just coordinate k; it lies on the curve, so it cannot
            // make the box too large.
            grow(nrb::CrvAt(crv, 0.5 * (lo + hi)));
          }
          pt = t;
          pd = d;
        }
      }
    }
    return 0;
  });
}

// ---- hierarchical bounding volume ------------------------------------------
namespace {
// A ninth child makes the node split, into groups of four and five.
constexpr int kMaxChildren = 8;

// The area in 2D or the volume in 3D. It is 0 for a flat box too, which is why JkHierBndVolAdd
// also compares Sides.
double Measure(int dim, const double* b) {
  if (Empty(dim, b)) return 0.0;
  double m = 1.0;
  for (int k = 0; k < dim; ++k) m *= b[2 * k + 1] - b[2 * k];
  return m;
}

// The sum of the box's side lengths (0 for an empty box).
double Sides(int dim, const double* b) {
  if (Empty(dim, b)) return 0.0;
  double m = 0.0;
  for (int k = 0; k < dim; ++k) m += b[2 * k + 1] - b[2 * k];
  return m;
}

JsHierBndVol* NewNode(int kind) {
  JsHierBndVol* n = nullptr;
  if (JkMemAlloc(sizeof(JsHierBndVol), &n) != 0 || !n) return nullptr;
  // Zeroing leaves the links null and the counts 0, which the list walks rely on; the box must
  // then be set to empty, as all zeros would be a real point at the origin.
  std::memset(static_cast<void*>(n), 0, sizeof(*n));
  n->kind = kind;
  for (int k = 0; k < 3; ++k) {
    n->box[2 * k] = 1e20;
    n->box[2 * k + 1] = -1e20;
  }
  return n;
}

void Grow(JsHierBndVol* n, const double* b, int dim) {
  for (int k = 0; k < dim; ++k) {
    n->box[2 * k] = std::min(n->box[2 * k], b[2 * k]);
    n->box[2 * k + 1] = std::max(n->box[2 * k + 1], b[2 * k + 1]);
  }
  // size caches the measure of the box, and JkHierBndVolAdd subtracts it when it compares
  // children, so it must be renewed whenever the box changes.
  n->size = Measure(dim, n->box);
}

// A separate list, so that the next links can be rewritten while the children are being handled.
std::vector<JsHierBndVol*> Children(JsHierBndVol* n) {
  std::vector<JsHierBndVol*> v;
  for (JsHierBndVol* c = n->child; c; c = c->next) v.push_back(c);
  return v;
}

// Makes v the complete child list of n, in that order, and rebuilds links, parents, count and box
// from it. Former children missing from v are not freed; that is up to the caller.
void SetChildren(JsHierBndVol* n, const std::vector<JsHierBndVol*>& v, int dim) {
  n->child = v.empty() ? nullptr : v[0];
  n->nchild = static_cast<int>(v.size());
  for (int k = 0; k < 3; ++k) {
    n->box[2 * k] = 1e20;
    n->box[2 * k + 1] = -1e20;
  }
  for (size_t i = 0; i < v.size(); ++i) {
    v[i]->next = i + 1 < v.size() ? v[i + 1] : nullptr;
    v[i]->parent = n;
    Grow(n, v[i]->box, dim);
  }
  n->size = Measure(dim, n->box);
}

// Split an overfull node's children by their centres along the box's longest axis.
bool Split(JsHierBndVol* n, int dim) {
  std::vector<JsHierBndVol*> kids = Children(n);
  int ax = 0;
  for (int k = 1; k < dim; ++k)
    if (n->box[2 * k + 1] - n->box[2 * k] > n->box[2 * ax + 1] - n->box[2 * ax]) ax = k;
  std::sort(kids.begin(), kids.end(), [ax](const JsHierBndVol* a, const JsHierBndVol* b) {
    // The sum of the bounds is twice the centre, which sorts the same way without a division.
    return a->box[2 * ax] + a->box[2 * ax + 1] < b->box[2 * ax] + b->box[2 * ax + 1];
  });
  size_t h = kids.size() / 2;
  std::vector<JsHierBndVol*> lo(kids.begin(), kids.begin() + h), hi(kids.begin() + h, kids.end());
  // Every vector is sized before the two halves are made, so that nothing
  // throws once they hold the children.
  std::vector<JsHierBndVol*> sib;
  if (n->parent) {
    sib = Children(n->parent);
    sib.reserve(sib.size() + 1);
  } else {
    sib.reserve(2);  // the root's two halves
  }
  JsHierBndVol* a = NewNode(n->kind);
  JsHierBndVol* b = NewNode(n->kind);
  // No child has been moved yet, so giving up here leaves the tree linked as it was.
  if (!a || !b) {
    JkMemFree(&a);
    JkMemFree(&b);
    return false;
  }
  a->key = n->key;
  b->key = n->key;
  SetChildren(a, lo, dim);
  SetChildren(b, hi, dim);
  // The caller holds the pointer to the root, so that node must stay in place. The tree gets one
  // level deeper instead, for all leaves alike.
  if (!n->parent) {
    // The root stays the root: its children become the two halves.
    sib.push_back(a);
    sib.push_back(b);
    SetChildren(n, sib, dim);
    return true;
  }
  JsHierBndVol* parent = n->parent;
  // One half takes n's place among its siblings and the other comes right after it, which keeps
  // the order of the walk.
  auto it = std::find(sib.begin(), sib.end(), n);
  *it = a;
  sib.insert(it + 1, b);
  // By now the children belong to a and b, so only the bare node is freed.
  JkMemFree(&n);
  SetChildren(parent, sib, dim);
  // The parent has gained one child and may be over the limit itself; the recursion ends at the
  // root at the latest.
  if (parent->nchild > kMaxChildren) return Split(parent, dim);
  return true;
}

// Loops along siblings and recurses only into children, so the stack grows with the depth of the
// tree and not with its width. next is read before the node is freed.
void DelTree(JsHierBndVol* n) {
  while (n) {
    JsHierBndVol* next = n->next;
    DelTree(n->child);
    JkMemFree(&n);
    n = next;
  }
}
}  // namespace

int JkHierBndVolMk(int a, int b, JsHierBndVol** vol) {
  (void)a;
  (void)b;
  return Op("JkHierBndVolMk", kNoResults).run([&](const Op& op) -> int {
    if (!op.given(vol)) return 1;
    *vol = NewNode(0);
    return *vol ? 0 : fail(kGeomNoMem, op);
  });
}

int JkHierBndVolAdd(const JsHierBndItem* item, JsHierBndVol* vol) {
  return Op("JkHierBndVolAdd", Out(vol)).run([&](const Op& op) -> int {
    if (!op.given(item, vol)) return 1;
    int dim = item->kind;
    if (!DimOk(dim)) return fail(kGeomBadKind, op, item->kind);
    // Boxes of 2 and 3 dimensions cannot share a tree, because measures and growth use one dim
    // throughout.
    if (vol->kind != 0 && vol->kind != dim) return fail(kGeomDimMismatch, op, item->kind);
    if (int f = GeomCheckFinite(item->box, 2 * dim, op)) return f;
    if (Empty(dim, item->box)) return fail(kGeomEmptyBox, op);
    vol->kind = dim;
    JsHierBndVol* leaf = NewNode(dim);
    if (!leaf) return fail(kGeomNoMem, op);
    std::copy(item->box, item->box + 2 * dim, leaf->box);
    leaf->size = Measure(dim, leaf->box);
    leaf->user[0] = item->user[0];
    leaf->user[1] = item->user[1];
    leaf->data = item->data;
    // The leaf is freed again when the walk below runs out of memory before
    // the leaf hangs in the tree.
    struct LeafGuard {
      // Setting this to null disarms the guard once the tree owns the leaf.
      JsHierBndVol** leaf;
      ~LeafGuard() {
        if (leaf) JkMemFree(leaf);
      }
    } guard{&leaf};
    // Descend to the node whose box grows least: by its measure, then (for
    // flat boxes, whose measure stays 0) by the sum of its sides.
    JsHierBndVol* n = vol;
    // Leaves have no children. Splits keep all leaves at the same depth, so looking at the first
    // child tells whether all children are leaves.
    while (n->child && n->child->nchild > 0) {
      JsHierBndVol* best = nullptr;
      double bestGrow = 1e300, bestSides = 1e300;
      for (JsHierBndVol* c = n->child; c; c = c->next) {
        double b[6];
        for (int k = 0; k < dim; ++k) {
          b[2 * k] = std::min(c->box[2 * k], leaf->box[2 * k]);
          b[2 * k + 1] = std::max(c->box[2 * k + 1], leaf->box[2 * k + 1]);
        }
        // How much c would grow by taking the leaf: a 2 by 2 box stretched to 2 by 3 has g 6 - 4 =
        // 2 and sides 5 - 4 = 1.
        const double g = Measure(dim, b) - c->size;
        const double sides = Sides(dim, b) - Sides(dim, c->box);
        if (g < bestGrow || (g == bestGrow && sides < bestSides)) {
          bestGrow = g;
          bestSides = sides;
          best = c;
        }
      }
      // The box of each node passed must cover the leaf as well; the node where the descent ends
      // is grown after the leaf is linked.
      Grow(n, leaf->box, dim);
      n = best;
    }
    // The leaf joins the end of n's children; the nodes above grew on the
    // way down.
    JsHierBndVol** tail = &n->child;
    while (*tail) tail = &(*tail)->next;
    *tail = leaf;
    leaf->parent = n;
    ++n->nchild;
    Grow(n, leaf->box, dim);
    guard.leaf = nullptr;
    // Items are numbered 0, 1, 2 in the order they were added.
    leaf->key = vol->key++;  // the root counts the items added
    if (n->nchild > kMaxChildren && !Split(n, dim)) return fail(kGeomNoMem, op);
    return 0;
  });
}

// Gives the node that follows once this one's subtree is done or skipped: its next sibling, or
// that of the nearest ancestor that has one, or null at the end of the tree. It does not go down,
// so a search that wants a node's contents takes its child first.
JsHierBndVol* JkHierBndVolNxt(const JsHierBndVol* node) {
  for (const JsHierBndVol* n = node; n; n = n->parent)
    if (n->next) return n->next;
  return nullptr;
}

int JkHierBndVolDel(JsHierBndVol** vol) {
  if (!vol || !*vol) return 0;
  DelTree((*vol)->child);
  JkMemFree(vol);
  return 0;
}

int JkBndBoxModified(int dim, const double* box) {
  return Op("JkBndBoxModified", kNoResults).run(0, [&](const Op& op) -> int {
    if (!op.given(box)) return 0;
    if (!DimOk(dim)) return fail(kGeomBadKind, op, dim), 0;
    // Asking for low <= high, negated, also turns down bounds that are not numbers.
    for (int k = 0; k < dim; ++k)
      if (!(box[2 * k] <= box[2 * k + 1])) return 0;
    return 1;
  });
}

// Sums only the axes on which p lies outside, so a point inside or on the border gives 0. For x
// and y from 0 to 1, the point (4,5) is 3 and 4 away and gives 5. Bad arguments and an empty box
// give 1e20, which a search for the nearest box passes over.
double JkBndBoxDistPnt(int dim, const double* box, const double* p) {
  if (!box || !p) {
    fail(kGeomNull, "JkBndBoxDistPnt", "null argument");
    return 1e20;
  }
  if (dim != 2 && dim != 3) {
    fail(kGeomBadKind, "JkBndBoxDistPnt", dim);
    return 1e20;
  }
  double sum = 0.0;
  for (int k = 0; k < dim; ++k) {
    const double lo = box[2 * k], hi = box[2 * k + 1];
    if (lo > hi) return 1e20;
    const double d = p[k] < lo ? lo - p[k] : (p[k] > hi ? p[k] - hi : 0.0);
    sum += d * d;
  }
  return std::sqrt(sum);
}

int JkBndBoxOffst(int dim, double* box, double d) {
  return Op("JkBndBoxOffst", kNoResults).run([&](const Op& op) -> int {
    if (!op.given(box)) return 1;
    if (!DimOk(dim)) return fail(kGeomBadKind, op, dim);
    if (!std::isfinite(d)) return fail(kGeomNonFinite, op);
    // Growing an empty box could turn it into a real one, so it is left alone.
    if (Empty(dim, box)) return 0;
    for (int k = 0; k < dim; ++k) {
      box[2 * k] -= d;
      box[2 * k + 1] += d;
    }
    // A negative d can shrink a box past its middle: 0 to 1 with d -0.6 becomes 0.6 to 0.4. It is
    // then reset on every axis, so later merges start from a proper empty box.
    if (Empty(dim, box)) JkBndBoxInit(dim, box);
    return 0;
  });
}

int JkBndBoxCent(int dim, const double* box, double* center) {
  return Op("JkBndBoxCent", kNoResults).run([&](const Op& op) -> int {
    if (!op.given(box, center)) return 1;
    if (!DimOk(dim)) return fail(kGeomBadKind, op, dim);
    if (Empty(dim, box)) return fail(kGeomEmptyBox, op);
    for (int k = 0; k < dim; ++k) center[k] = (box[2 * k] + box[2 * k + 1]) / 2;
    return 0;
  });
}

// The sphere through the box's corners, with half the diagonal as its radius: sides 2, 4 and 4
// have halves 1, 2 and 2 and give 3.
int JkBndBoxMkSph(int dim, const double* box, double* center, double* radius) {
  return Op("JkBndBoxMkSph", kNoResults).run([&](const Op& op) -> int {
    if (!op.given(box, center, radius)) return 1;
    if (!DimOk(dim)) return fail(kGeomBadKind, op, dim);
    if (Empty(dim, box)) return fail(kGeomEmptyBox, op);
    double s = 0.0;
    for (int k = 0; k < dim; ++k) {
      center[k] = (box[2 * k] + box[2 * k + 1]) / 2;
      const double h = (box[2 * k + 1] - box[2 * k]) / 2;
      s += h * h;
    }
    *radius = std::sqrt(s);
    return 0;
  });
}

// Takes the chord between the first and last control points as the first axis, the direction of
// the point farthest off that line as the second, and their cross product as the third. The points
// are then measured along each axis. The box fits these axes and is not the smallest possible one.
// A 2D curve is handled at z 0, so its extent across the plane is 0.
int JkCrvMkOBB(const JsNurbCurv* crv, JsOrBndBox* obb) {
  return Op("JkCrvMkOBB", kNoResults).run([&](const Op& op) -> int {
    if (!op.given(crv, obb)) return 1;
    const int dim = crv->stride - (crv->rational ? 1 : 0);
    if ((dim != 2 && dim != 3) || crv->ncp < 1 || !crv->cps) return fail(kGeomBadCurve, op);
    std::vector<std::array<double, 3>> pts;
    for (int i = 0; i < crv->ncp; ++i) {
      const double* q = crv->cps + static_cast<size_t>(i) * crv->stride;
      const double w = crv->rational ? q[crv->stride - 1] : 1.0;
      if (!std::isfinite(w) || !(std::fabs(w) > 0.0)) return fail(kGeomWeight, op);
      std::array<double, 3> p{q[0] / w, q[1] / w, dim == 3 ? q[2] / w : 0.0};
      for (double v : p)
        if (!std::isfinite(v)) return fail(kGeomNonFinite, op);
      pts.push_back(p);
    }
    auto sub = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
      return std::array<double, 3>{a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    };
    auto dot = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
      return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    };
    auto unit = [&](std::array<double, 3>* a) {
      const double n = std::sqrt(dot(*a, *a));
      if (!(n > 1e-300)) return false;
      for (double& v : *a) v /= n;
      return true;
    };
    auto cross = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
      return std::array<double, 3>{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    };
    std::array<double, 3> ax0 = sub(pts.back(), pts.front());
    if (!unit(&ax0)) {
      // The chord is a point: the widest side of the axis box.
      double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
      for (const auto& p : pts)
        for (int k = 0; k < 3; ++k) {
          lo[k] = std::min(lo[k], p[k]);
          hi[k] = std::max(hi[k], p[k]);
        }
      int wide = 0;
      for (int k = 1; k < 3; ++k)
        if (hi[k] - lo[k] > hi[wide] - lo[wide]) wide = k;
      ax0 = {0, 0, 0};
      ax0[static_cast<size_t>(wide)] = 1.0;
    }
    std::array<double, 3> ax1{0, 0, 0};
    double far = 0.0;
    for (const auto& p : pts) {
      std::array<double, 3> d = sub(p, pts.front());
      const double t = dot(d, ax0);
      // Removing the part along ax0 leaves the offset square to it, so ax1 comes out perpendicular
      // to ax0.
      for (int k = 0; k < 3; ++k) d[static_cast<size_t>(k)] -= t * ax0[static_cast<size_t>(k)];
      const double n = dot(d, d);
      if (n > far) {
        far = n;
        ax1 = d;
      }
    }
    if (!unit(&ax1)) {
      // Every point on the line: any perpendicular.
      const std::array<double, 3> pick =
          std::fabs(ax0[0]) < 0.9 ? std::array<double, 3>{1, 0, 0} : std::array<double, 3>{0, 1, 0};
      // pick is the x axis unless ax0 lies close to it, so the two are never parallel and the
      // cross product does not vanish.
      ax1 = cross(ax0, pick);
      unit(&ax1);
    }
    std::array<double, 3> ax2 = cross(ax0, ax1);
    unit(&ax2);
    const std::array<double, 3>* axes[3] = {&ax0, &ax1, &ax2};
    double mid[3];
    for (int a = 0; a < 3; ++a) {
      double lo = 1e300, hi = -1e300;
      for (const auto& p : pts) {
        // Measured from the origin, not from a point of the curve, so mid holds the centre's
        // coordinates along the three axes.
        const double t = dot(p, *axes[a]);
        lo = std::min(lo, t);
        hi = std::max(hi, t);
      }
      mid[a] = (lo + hi) / 2;
      obb->half[a] = (hi - lo) / 2;
      for (int k = 0; k < 3; ++k) obb->axis[a][k] = (*axes[a])[static_cast<size_t>(k)];
    }
    // Adding up the axes times mid turns the centre back into x, y, z, which works because the
    // axes are unit vectors square to each other.
    for (int k = 0; k < 3; ++k)
      obb->center[k] = mid[0] * ax0[static_cast<size_t>(k)] + mid[1] * ax1[static_cast<size_t>(k)] +
                       mid[2] * ax2[static_cast<size_t>(k)];
    return 0;
  });
}

int JkOrBndBoxPtTst(const JsOrBndBox* obb, const double* p, double tol) {
  return Op("JkOrBndBoxPtTst", kNoResults).run(0, [&](const Op& op) -> int {
    if (!op.given(obb, p)) return 0;
    for (int a = 0; a < 3; ++a) {
      double t = 0.0;
      // The offset from the centre along axis a, comparable with half because JkCrvMkOBB stores
      // unit axes. One axis out of range is enough to put p outside.
      for (int k = 0; k < 3; ++k) t += (p[k] - obb->center[k]) * obb->axis[a][k];
      if (std::fabs(t) > obb->half[a] + tol) return 0;
    }
    return 1;
  });
}
