// Point tests against clip boundaries and the clip of a curve by one.
#include "geom/GeomClipBnd.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/JkList.h"
#include "core/JkMem.h"
#include "geom/GeomBrkStrip.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomFail.h"
#include "geom/GeomIsect.h"
#include "geom/GeomLength.h"
#include "geom/GeomMake.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"

namespace {

// Tells on which side of a clip boundary a point lies, and cuts a curve into kept and removed
// pieces. JkClipCrvByBnd collects the parameters where the curve crosses the boundary, sorts them
// and has Classify judge the middle of each interval; equal neighbours are merged, then extracted
// and, beyond a break, moved. The cuts come from the boundary's curves and a break's run-on rays,
// while shape and points serve the classification, so both must describe the same border. Polygons
// and outlines are reduced to segments for one shared even-odd test.
constexpr double kMinLen = 1e-12;

// Projects p on the segment and clamps the foot to its ends: for (0,0) to (4,0) and p = (6,0), t =
// 1.5 becomes 1 and the distance is 2. A segment of no length is measured from a.
double SegDist(const double* a, const double* b, const double p[2]) {
  const double e[2] = {b[0] - a[0], b[1] - a[1]};
  const double l2 = e[0] * e[0] + e[1] * e[1];
  double t = l2 > 0 ? ((p[0] - a[0]) * e[0] + (p[1] - a[1]) * e[1]) / l2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(a[0] + t * e[0] - p[0], a[1] + t * e[1] - p[1]);
}

// Even-odd test over segments (x, y pairs, stride doubles a point): on the
// border within the point tolerance, else in when a ray along +x crosses an
// odd number of them.
struct Segs {
  std::vector<double> a;  // x0, y0, x1, y1 per segment
  void Add(const double* p, const double* q) { a.insert(a.end(), {p[0], p[1], q[0], q[1]}); }
  int Test(const double p[2]) const {
    bool in = false;
    for (size_t i = 0; i + 3 < a.size(); i += 4) {
      const double* s = &a[i];
      // The border answer overrides the parity gathered so far, so a point on the border never
      // depends on how many segments came before.
      if (SegDist(s, s + 2, p) <= JgTolPoint) return kJkClipOn;
      const double y0 = s[1], y1 = s[3];
      // The half-open comparison counts a vertex at the ray's height once: at height 1, a segment
      // from y 0 to 1 is skipped and one from 1 to 2 counts. Horizontal segments drop out too,
      // which keeps the division below from dividing by zero.
      if ((y0 > p[1]) == (y1 > p[1])) continue;
      const double x = s[0] + (p[1] - y0) / (y1 - y0) * (s[2] - s[0]);
      if (x > p[0]) in = !in;
    }
    return in ? kJkClipIn : kJkClipOut;
  }
};

double PolyTol(double tol) { return tol > 0 ? tol : JgTolPoint; }

// The crossings of crv with one boundary curve, as parameters on crv.
int Crossings(const JsNurbCurv* crv, const JsNurbCurv* bnd, std::vector<double>* ts) {
  JsListObj* list = nullptr;
  if (JkListMk(2, sizeof(JsGenIsect), 8, 8, 0, &list) != 0) return 1;
  JsGeomEnt a{}, b{};
  a.kind = b.kind = JK_ENT_CURVE;
  a.crv = const_cast<JsNurbCurv*>(crv);
  b.crv = const_cast<JsNurbCurv*>(bnd);
  a.id = b.id = a.id2 = b.id2 = -1;
  int st = JkIsectGeomEnts(1, &a, 1, &b, 1, nullptr, list);
  // Every record fetched is purged even when the intersection failed; only its parameters are
  // ignored then. Side 0 is the side of crv, because crv was passed as the first entity.
  for (int i = 0; i < list->count; ++i) {
    JsGenIsect* r = nullptr;
    if (JkListGetPtr(list, i, reinterpret_cast<void**>(&r)) != 0 || !r) continue;
    if (st == 0) {
      ts->push_back(r->side[0].par[0]);
      if (r->kind == 1) ts->push_back(r->side[0].par[1]);
    }
    JkGenIsectPurge(r);
  }
  JkListDel(&list);
  return st;
}

// A break line runs on past its ends along its first and last segments
// (for a curved break, the chords of its first and last points), and so
// does its moved copy: the crossings with those four rays.
int RunOnCrossings(const JsNurbCurv* crv, const JsClipBndGeom& b, std::vector<double>* ts) {
  const int n = b.npts;
  // The last point is the offset point, so three points are the least that leave a line with two
  // ends.
  if (n < 3) return 0;
  const double* p = b.pts;
  const double d[2] = {p[2 * (n - 1)] - p[0], p[2 * (n - 1) + 1] - p[1]};
  // The ray's length grows with the coordinates of the break and the curve's box, so it suits
  // drawings far from the origin as well as small ones.
  double ext = 1.0 + std::hypot(d[0], d[1]);
  for (int k = 0; k < n; ++k) ext += std::fabs(p[2 * k]) + std::fabs(p[2 * k + 1]);
  ext += std::fabs(crv->box[0]) + std::fabs(crv->box[1]) + std::fabs(crv->box[2]) + std::fabs(crv->box[3]);
  // For points P0, P1, P2 and offset D (n = 4) the pairs are (P1, P0) and (P1, P2), so both rays
  // point away from the line.
  const double* ends[2][2] = {{p + 2, p}, {p + 2 * (n - 3), p + 2 * (n - 2)}};  // (inner, end) of each end
  for (const auto& e : ends) {
    const double u[2] = {e[1][0] - e[0][0], e[1][1] - e[0][1]};
    const double len = std::hypot(u[0], u[1]);
    if (len < kMinLen) continue;
    for (int moved = 0; moved < 2; ++moved) {
      const double a[3] = {e[1][0] + moved * d[0], e[1][1] + moved * d[1], 0.0};
      const double z[3] = {a[0] + u[0] / len * ext, a[1] + u[1] / len * ext, 0.0};
      const double ends6[6] = {a[0], a[1], 0.0, z[0], z[1], 0.0};
      JsNurbCurv* ray = nullptr;
      if (JkNrbMkCrv(1, crv->stride - crv->rational, ends6, JgTolPoint, &ray) != 0) return 1;
      const int st = Crossings(crv, ray, ts);
      JkCrvFree(&ray);
      if (st != 0) return 1;
    }
  }
  return 0;
}

// A stretch of the curve's parameters with one answer. beyond is only ever set together with keep.
struct Range {
  double t0, t1;
  bool keep;    // first output
  bool beyond;  // moved by the shift
};

// Turns the differing answers of the tests into two flags. A point on the border counts as kept; a
// return of 1 means no answer, and keep must not be read then.
int Classify(const JsClipBndGeom& b, const double p[2], double tol, bool* keep, bool* beyond) {
  *beyond = false;
  int r = kJkClipBad;
  switch (b.kind) {
    case 1:
    case 2: r = StcChkInOutClip(b.kind - 1, b.shape, p); break;
    case 3: r = JkPolyInPtChk(2, b.npts, b.pts, p); break;
    case 6: r = JkCrvsInPtCk(b.ncrv, b.crvs, p, tol); break;
    case 4:
    case 5: {
      if (b.npts >= 2 &&
          std::hypot(b.pts[2 * (b.npts - 1)] - b.pts[0], b.pts[2 * (b.npts - 1) + 1] - b.pts[1]) < kMinLen) {
        *keep = true;  // no offset: no strip
        return 0;
      }
      const int s = b.kind == 4 ? JkBrkLnInPtCk(b.npts, b.pts, p)
                                : JkBrkCrvInPtCk(b.npts, b.pts, b.ncrv > 0 ? b.crvs[0] : nullptr, p);
      if (s == kJkBrkBad) return 1;
      *keep = s != kJkBrkInStrip;
      *beyond = s == kJkBrkBeyond;
      return 0;
    }
    default: return 1;
  }
  if (r == kJkClipBad) return 1;
  *keep = r != kJkClipOut;
  return 0;
}

void FreeAll(std::vector<JsNurbCurv*>* v) {
  for (JsNurbCurv*& c : *v) JkCrvFree(&c);
  v->clear();
}

// Passes ownership of the curves to a new array and empties the vector, so a later FreeAll cannot
// release them twice. If the allocation fails the vector still owns them; an empty vector leaves
// the cleared outputs as they are.
int HandOut(std::vector<JsNurbCurv*>* v, int* n, JsNurbCurv*** out) {
  if (v->empty()) return 0;
  if (JkMemAlloc(sizeof(JsNurbCurv*) * v->size(), out) != 0) return 1;
  std::copy(v->begin(), v->end(), *out);
  *n = static_cast<int>(v->size());
  v->clear();
  return 0;
}

}  // namespace

int StcChkInOutClip(int mode, const double shape[4], const double p[2]) {
  if (!shape || !p || (mode != 0 && mode != 1)) {
    geomk::fail(kGeomNull, "StcChkInOutClip");
    return kJkClipBad;
  }
  const double tol = JgTolPoint;
  if (mode == 0) {
    const double x0 = std::min(shape[0], shape[2]), x1 = std::max(shape[0], shape[2]);
    const double y0 = std::min(shape[1], shape[3]), y1 = std::max(shape[1], shape[3]);
    if (p[0] < x0 - tol || p[0] > x1 + tol || p[1] < y0 - tol || p[1] > y1 + tol) return kJkClipOut;
    // Points past the widened rectangle are gone already, so one comparison per side is enough.
    // With a side at x = 0 and a tolerance of 0.01, both -0.005 and 0.005 are on the border.
    if (p[0] <= x0 + tol || p[0] >= x1 - tol || p[1] <= y0 + tol || p[1] >= y1 - tol) return kJkClipOn;
    return kJkClipIn;
  }
  const double r = std::hypot(shape[2] - shape[0], shape[3] - shape[1]);
  const double d = std::hypot(p[0] - shape[0], p[1] - shape[1]);
  if (d > r + tol) return kJkClipOut;
  return d >= r - tol ? kJkClipOn : kJkClipIn;
}

int JkPolyInPtChk(int dim, int n, const double* pts, const double p[2]) {
  if (!pts || !p || n < 3 || (dim != 2 && dim != 3)) {
    geomk::fail(kGeomNull, "JkPolyInPtChk");
    return kJkClipBad;
  }
  Segs s;
  // The remainder joins the last point to the first. A polygon that repeats its first point at the
  // end only gains a segment of no length, which does not alter the parity.
  for (int i = 0; i < n; ++i) s.Add(pts + dim * i, pts + dim * ((i + 1) % n));
  return s.Test(p);
}

int JkCrvsInPtCk(int n, const JsNurbCurv* const* crvs, const double p[2], double tol) {
  if (!crvs || !p || n < 1) {
    geomk::fail(kGeomNull, "JkCrvsInPtCk");
    return kJkClipBad;
  }
  Segs s;
  for (int i = 0; i < n; ++i) {
    int dim = 0, m = 0;
    double* poly = nullptr;
    if (!crvs[i] || JkCrvAproxPoly(PolyTol(tol), crvs[i], &dim, &m, &poly) != 0) {
      JkMemFree(&poly);
      return kJkClipBad;
    }
    // Segments are added within one curve only; a gap between two curves is not bridged.
    for (int k = 0; k + 1 < m; ++k) s.Add(poly + dim * k, poly + dim * (k + 1));
    JkMemFree(&poly);
  }
  return s.Test(p);
}

int JkBrkShiftVec(int n, const double* pts, double size, double shift[2]) {
  if (!pts || !shift || n < 2) return geomk::fail(kGeomNull, "JkBrkShiftVec");
  const double d[2] = {pts[2 * (n - 1)] - pts[0], pts[2 * (n - 1) + 1] - pts[1]};
  const double len = std::hypot(d[0], d[1]);
  shift[0] = shift[1] = 0.0;
  // The negated test also sends a length that is not a number to the zero shift.
  if (!(len >= kMinLen)) return 0;
  // For D = (10, 0) and size 2, f is -0.8 and the shift (-8, 0), which leaves a gap of 2.
  const double f = (size - len) / len;
  shift[0] = f * d[0];
  shift[1] = f * d[1];
  return 0;
}

int JkClipCrvByBnd(const JsNurbCurv* crv, double tol, const JsClipBndGeom* bnd, int* n1, JsNurbCurv*** first, int* n2,
                   JsNurbCurv*** second) {
  constexpr const char* kOp = "JkClipCrvByBnd";
  // Cleared ahead of the argument check, so the outputs that were given are empty on that failure
  // too.
  if (n1) *n1 = 0;
  if (n2) *n2 = 0;
  if (first) *first = nullptr;
  if (second) *second = nullptr;
  if (!crv || !bnd || !n1 || !n2 || !first || !second) return geomk::fail(kGeomNull, kOp);
  if (bnd->kind < 1 || bnd->kind > 6) return geomk::fail(kGeomBadKind, kOp);
  if ((bnd->kind <= 2 && !bnd->shape) || (bnd->kind >= 3 && bnd->kind <= 5 && !bnd->pts))
    return geomk::fail(kGeomNull, kOp);
  const double t0 = crv->kv.t0, t1 = crv->kv.t1;
  std::vector<double> ts{t0, t1};
  for (int i = 0; i < bnd->ncrv; ++i)
    if (bnd->crvs && bnd->crvs[i] && Crossings(crv, bnd->crvs[i], &ts) != 0) return geomk::fail(kGeomInternal, kOp);
  if ((bnd->kind == 4 || bnd->kind == 5) && RunOnCrossings(crv, *bnd, &ts) != 0) return geomk::fail(kGeomInternal, kOp);
  std::sort(ts.begin(), ts.end());
  const double eps = 1e-9 * std::max(1.0, t1 - t0);
  std::vector<Range> ranges;
  double shift[2] = {0.0, 0.0};
  if ((bnd->kind == 4 || bnd->kind == 5) && JkBrkShiftVec(bnd->npts, bnd->pts, bnd->size, shift) != 0) return 1;
  double a = t0;
  for (size_t i = 1; i < ts.size(); ++i) {
    const double b = std::min(ts[i], t1);
    // A crossing closer than eps, a duplicate or one before the start does not advance a, so the
    // sliver joins the next interval.
    if (b - a <= eps) continue;
    JsPoint m{};
    // No collected crossing lies inside the interval beyond eps, so its middle speaks for the
    // whole of it.
    if (JkCrvEvalPnt(crv, 0.5 * (a + b), &m) != 0) return geomk::fail(kGeomInternal, kOp);
    const double p[2] = {m.x, m.y};
    Range r{a, b, false, false};
    if (Classify(*bnd, p, tol, &r.keep, &r.beyond) != 0) return geomk::fail(kGeomBadKind, kOp);
    // Merging undoes cuts where the curve merely touches the boundary and stays on the same side.
    if (!ranges.empty() && ranges.back().keep == r.keep && ranges.back().beyond == r.beyond)
      ranges.back().t1 = b;
    else
      ranges.push_back(r);
    a = b;
  }
  // Reached when the whole interval is no longer than eps; the curve is then kept undivided.
  if (ranges.empty()) ranges.push_back({t0, t1, true, false});
  // A last sliver skipped by the loop is taken in here, so the pieces cover the curve up to t1.
  ranges.back().t1 = t1;
  std::vector<JsNurbCurv*> in, out;
  for (const Range& r : ranges) {
    JsNurbCurv* piece = nullptr;
    const bool whole = ranges.size() == 1;
    if (whole ? !(piece = JkCrvCpy(crv)) : ExtractSubCurve(crv, r.t0, r.t1, &piece) != 0) {
      FreeAll(&in);
      FreeAll(&out);
      return geomk::fail(kGeomInternal, kOp);
    }
    if (r.beyond && (shift[0] != 0.0 || shift[1] != 0.0)) {
      const double m4[16] = {1, 0, 0, shift[0], 0, 1, 0, shift[1], 0, 0, 1, 0, 0, 0, 0, 1};
      JkCrvXform(piece, m4);
    }
    (r.keep ? in : out).push_back(piece);
  }
  // If the second hand-over fails, the first array already owns its curves and the vector is
  // empty, so the array is released separately.
  if (HandOut(&in, n1, first) != 0 || HandOut(&out, n2, second) != 0) {
    FreeAll(&in);
    FreeAll(&out);
    for (int i = 0; first && *first && i < *n1; ++i) JkCrvFree(&(*first)[i]);
    JkMemFree(first);
    *n1 = 0;
    return geomk::fail(kGeomNoMem, kOp);
  }
  return 0;
}
