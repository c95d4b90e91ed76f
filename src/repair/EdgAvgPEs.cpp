// Edge averaging: the adaptive sampler of a curve and the rebuild of an
// edge's curve and its pre-edges' uv curves from the mean of their images.
#include "repair/EdgAvgPEs.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomHealPts.h"
#include "geom/GeomHealRefine.h"
#include "geom/GeomLength.h"
#include "geom/GeomPoint.h"
#include "geom/GeomProject.h"
#include "table/TopoErr.h"

namespace {

using Pt = JsPoint;

Pt Add(const Pt& a, const Pt& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Pt Sub(const Pt& a, const Pt& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Pt Mul(double s, const Pt& a) { return {s * a.x, s * a.y, s * a.z}; }
double Dist2(const Pt& a, const Pt& b) {
  const Pt d = Sub(a, b);
  return d.x * d.x + d.y * d.y + d.z * d.z;
}
double Dist(const Pt& a, const Pt& b) { return std::sqrt(Dist2(a, b)); }

// One span of the adaptive sampling.
struct Span {
  // Neighbouring spans share their end parameter and point. The mid point is kept because a split
  // makes it the new common end, which saves evaluating it again.
  double t0, t1;  // start and end parameter
  Pt p0, p1;      // start and end point
  Pt mid;         // the point at the mean parameter
  double chord;   // |p1 - p0|
  double sag;     // distance of mid from the chord
};

// Expects t0, t1, p0 and p1 to be set and derives the other fields from them, so it has to run
// again whenever an end of the span changes.
int Fill(const JsNurbCurv* c, Span* s) {
  JsEvalCurv ev{};
  if (int st = JkCrvEvalGeom(c, 0.5 * (s->t0 + s->t1), 0, 0, &ev)) return st;
  s->mid = ev.pnt;
  s->chord = Dist(s->p0, s->p1);
  s->sag = JkDistPntLin(&s->mid, &s->p0, &s->p1);
  return 0;
}

// The parameters of the layer's sampling: the interval's start, then for
// every span between distinct knots degree + 2 steps to its end.
std::vector<double> SampleParams(const JsNurbCurv* c) {
  // Degree 3 on [0, 1] with one inner knot at 0.5 gives two spans of five steps each: 0, 0.1, 0.2
  // and so on to 1, 11 parameters. Repeated knots and knots outside the interval add no span. The
  // list has to match the points of NmPrCrvSampl one for one, and AdaptSamp checks the counts.
  const JsKnotVec& kv = c->kv;
  std::vector<double> brk{kv.t0};
  for (int i = 0; i < kv.nknots; ++i)
    if (kv.knots[i] > brk.back() + 1e-15 && kv.knots[i] < kv.t1 - 1e-15) brk.push_back(kv.knots[i]);
  brk.push_back(kv.t1);
  std::vector<double> t{kv.t0};
  const int inner = kv.degree + 1;
  for (size_t s = 0; s + 1 < brk.size(); ++s)
    for (int i = 1; i <= inner + 1; ++i) t.push_back(brk[s] + (brk[s + 1] - brk[s]) * i / (inner + 1));
  return t;
}

// Starts from the regular sampling and halves one span at a time until minCount points exist. The
// result can be smaller when the remaining spans are too short to split, so callers have to use
// the returned size.
int AdaptSamp(double tol, const JsNurbCurv* crv, int minCount, std::vector<double>* ts, std::vector<Pt>* ps) {
  int n = 0;
  Pt* raw = nullptr;
  if (int st = NmPrCrvSampl(crv, &n, &raw)) return st;
  std::vector<Pt> pts;
  try {
    pts.assign(raw, raw + n);
  } catch (...) {
    JkMemFree(&raw);  // the sampling's block is ours whether or not the copy is made
    throw;
  }
  JkMemFree(&raw);
  std::vector<double> t = SampleParams(crv);
  // Parameters and points come from separate routines and are paired by index, so unequal counts
  // would attach points to the wrong parameters.
  if (t.size() != pts.size()) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgAdaptSamp: sampling");
  if (n >= minCount || n < 2) {
    *ts = std::move(t);
    *ps = std::move(pts);
    return 0;
  }
  std::vector<Span> spans;
  for (int i = 0; i + 1 < n; ++i) {
    Span s{t[static_cast<size_t>(i)],
           t[static_cast<size_t>(i + 1)],
           pts[static_cast<size_t>(i)],
           pts[static_cast<size_t>(i + 1)],
           {},
           0,
           0};
    if (int st = Fill(crv, &s)) return st;
    spans.push_back(s);
  }
  // A chain of n spans has n + 1 points, hence the added 1.
  while (static_cast<int>(spans.size()) + 1 < minCount) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(spans.size()); ++i) {
      const Span& s = spans[static_cast<size_t>(i)];
      // Halving a span whose chord is under four tolerances would put samples almost on top of
      // each other, so it is passed over. When this holds for the whole chain, the loop ends
      // early.
      if (s.chord < 4.0 * tol) continue;
      if (best < 0) {
        best = i;
        continue;
      }
      const Span& b = spans[static_cast<size_t>(best)];
      // The more strongly bowed span wins, but sags within tol of each other count as equal and
      // the longer chord decides. With tol 0.01, sags of 0.050 and 0.055 tie, while 0.050 and
      // 0.070 do not.
      if (s.sag > b.sag + tol || (std::fabs(s.sag - b.sag) <= tol && s.chord > b.chord)) best = i;
    }
    if (best < 0) break;
    Span& old = spans[static_cast<size_t>(best)];
    // The second half is built before old is shortened, because it needs the old end. Both halves
    // are filled before the insert, which may reallocate the vector and leave the reference old
    // dangling.
    Span next{0.5 * (old.t0 + old.t1), old.t1, old.mid, old.p1, {}, 0, 0};
    old.t1 = next.t0;
    old.p1 = next.p0;
    if (int st = Fill(crv, &old)) return st;
    if (int st = Fill(crv, &next)) return st;
    spans.insert(spans.begin() + best + 1, next);
  }
  // Each span adds just its end point, since its start is the end of the span before it.
  ts->assign(1, spans.front().t0);
  ps->assign(1, spans.front().p0);
  for (const Span& s : spans) {
    ts->push_back(s.t1);
    ps->push_back(s.p1);
  }
  return 0;
}

double PolyLen(const std::vector<Pt>& p) {
  double l = 0.0;
  for (size_t k = 1; k < p.size(); ++k) l += Dist(p[k - 1], p[k]);
  return l;
}

// Needs at least one point, as it divides by the count; Average calls it with m >= 2 samples.
Pt Centroid(const std::vector<Pt>& p) {
  Pt c{0, 0, 0};
  for (const Pt& q : p) c = Add(c, q);
  return Mul(1.0 / static_cast<double>(p.size()), c);
}

// The samples of one pre-edge's image, in the edge's direction.
struct Image {
  // Three parallel arrays: entry k of each describes the same sample, so they have to be reversed
  // together.
  std::vector<Pt> xyz;
  std::vector<JsPoint2> uv;
  std::vector<double> t;
};

// The samples are evenly spaced in the uv curve's parameter, and m must be at least 2 for the
// division by m - 1.
int SampleImage(const JsNurbCurv* uvCrv, const JsNurbSurf* srf, int dir, int m, Image* img) {
  const double t0 = uvCrv->kv.t0, t1 = uvCrv->kv.t1;
  for (int k = 0; k < m; ++k) {
    const double t = t0 + (t1 - t0) * k / (m - 1);
    Pt p{};
    JsPoint2 uv{};
    if (int st = EvalSfCvXyz(srf, uvCrv, t, &p, &uv)) return st;
    img->xyz.push_back(p);
    img->uv.push_back(uv);
    img->t.push_back(t);
  }
  // From version 1810 a pre-edge running against the edge is turned round, so that sample 0 lies
  // at the edge's start. Its t values then fall with the index, which the interpolation in
  // NearestOnImage handles as it stands.
  if (JgFtrVersion >= 1810 && dir == -1) {
    std::reverse(img->xyz.begin(), img->xyz.end());
    std::reverse(img->uv.begin(), img->uv.end());
    std::reverse(img->t.begin(), img->t.end());
  }
  return 0;
}

// The nearest point of the image to p and its parameter.
void NearestOnImage(const Image& img, const Pt& p, Pt* q, double* t) {
  double best = -1.0;
  // Before version 1250 the answer is one of the samples themselves; later versions take the foot
  // on the polyline between them and interpolate t by the same fraction. The result is a starting
  // value which Average refines by projection.
  if (JgFtrVersion < 1250) {
    for (size_t k = 0; k < img.xyz.size(); ++k) {
      const double d = Dist2(p, img.xyz[k]);
      if (best < 0.0 || d < best) {
        best = d;
        *q = img.xyz[k];
        *t = img.t[k];
      }
    }
    return;
  }
  for (size_t k = 1; k < img.xyz.size(); ++k) {
    double s = 0.0;
    Pt f{};
    const double d = JkDistPntSeg(&p, &img.xyz[k - 1], &img.xyz[k], &s, &f);
    if (best < 0.0 || d < best) {
      best = d;
      *q = f;
      *t = img.t[k - 1] + s * (img.t[k] - img.t[k - 1]);
    }
  }
}

// A uv point projected from the nearest image sample, kept on the seed's
// side of a periodic direction and at the seed where the projection fails.
JsPoint2 ProjectUv(const JsNurbSurf* srf, const Pt& p, const JsPoint2& seed, double tol, bool shortSide) {
  JsPoint2 uv{};
  Pt foot{};
  const int st =
      JkSrfPrjPntGlbl(srf, &p, &seed, nullptr, nullptr, 10, 0.01 * tol, 0.01 * tol, 0, nullptr, 0, &uv, &foot);
  // Statuses from 0 down to -3 are accepted as a foot. Of the others only JK_PRJ_ON_BOUND may
  // pass, and just for a collapsed image; otherwise the seed itself is the answer.
  if (st > 0 || (st < -3 && !(st == JK_PRJ_ON_BOUND && shortSide))) return seed;
  if (JgFtrVersion >= 1810) {
    // On a closed direction both ends of the range are the same place, so a projection may land
    // across the seam. With range [0, 10] the margin is 0.5: a seed at 0.2 and a result of 9.9
    // give 0.2 back, where 9.9 would make the uv curve jump across the surface.
    auto keep = [](int closed, double lo, double hi, double s, double* v) {
      if (!closed) return;
      const double near = (hi - lo) / 20.0;
      if ((s - lo < near && hi - *v < near) || (hi - s < near && *v - lo < near)) *v = s;
    };
    keep(srf->uk.closed, srf->uk.t0, srf->uk.t1, seed.u, &uv.u);
    keep(srf->vk.closed, srf->vk.t0, srf->vk.t1, seed.v, &uv.v);
  }
  return uv;
}

// Control points clamped into the surface's parameter box when the curve
// leaves it.
int ClampUv(const JsNurbSurf* srf, JsNurbCurv* c) {
  double box[4];
  JkBndBoxInit(2, box);
  if (int st = JkCrvMrgExtremumBox(c, box)) return st;
  const double lo[2] = {srf->uk.t0, srf->vk.t0}, hi[2] = {srf->uk.t1, srf->vk.t1};
  const double eps = 1e-9;
  // The box is ordered u low, u high, v low, v high. A curve inside the surface's range to within
  // 1e-9 keeps its control points untouched.
  if (box[0] >= lo[0] - eps && box[1] <= hi[0] + eps && box[2] >= lo[1] - eps && box[3] <= hi[1] + eps) return 0;
  for (int i = 0; i < c->ncp; ++i) {
    double* q = c->cps + static_cast<long>(i) * c->stride;
    // Clamping applies to real coordinates, so the weight is divided out first and multiplied in
    // again afterwards.
    const double w = c->rational ? q[c->stride - 1] : 1.0;
    for (int k = 0; k < 2; ++k) q[k] = std::clamp(q[k] / w, lo[k], hi[k]) * w;
  }
  return JkBndBoxMk(c->rational ? -c->stride : c->stride, c->ncp, c->cps, c->box);
}

// Owns the curves built so far and frees them on an early return or an exception. Whoever takes a
// curve out must null its slot, or the destructor frees it under the new owner.
struct Curves {
  JsNurbCurv* crv = nullptr;
  std::vector<JsNurbCurv*> uv;
  ~Curves() {
    JkCrvFree(&crv);
    for (JsNurbCurv*& c : uv) JkCrvFree(&c);
  }
};

// Three stages: sample the edge and the images, average the images at each edge sample into moved,
// then fit the uv curves and the 3D curve through those same points so that they agree. On failure
// the curves already made stay in out for its destructor.
int Average(double tol, const JsNurbCurv* edgCrv, int nSamples, int n, JsNurbCurv* const* uvCrvs, const int* dirs,
            JsNurbSurf* const* srfs, Curves* out) {
  int m0 = edgCrv->ncp;
  for (int i = 0; i < n; ++i) m0 = std::max(m0, uvCrvs[i]->ncp);
  std::vector<double> ts;
  std::vector<Pt> P;
  // Asks for a quarter more samples than the largest control point count, or nSamples if that is
  // more: 10 control points ask for 12. AdaptSamp may return fewer, so m is read from its result.
  if (int st = AdaptSamp(tol, edgCrv, std::max(static_cast<int>(1.25 * m0), nSamples), &ts, &P)) return st;
  const int m = static_cast<int>(P.size());
  // A single sample gives no step between samples to divide by.
  if (m < 2) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgAvgPEs: fewer than two samples");
  std::vector<Image> img(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    if (int st = SampleImage(uvCrvs[i], srfs[i], dirs[i], m, &img[static_cast<size_t>(i)])) return st;
  // One image collapsed while the edge is not: follow the other, shifted.
  int shortIdx = -1;
  Pt shift{0, 0, 0};
  if (JgFtrVersion >= 1810 && n == 2) {
    const double e = PolyLen(P), a = PolyLen(img[0].xyz), b = PolyLen(img[1].xyz);
    // Holds when the edge is longer than tol and exactly one of its two images is shorter.
    // Otherwise shortIdx stays -1 and no image is left out of the mean.
    if (e > tol && ((a < tol && b > tol) || (b < tol && a > tol))) {
      shortIdx = a < tol ? 0 : 1;
      shift = Mul(0.5, Sub(Centroid(img[static_cast<size_t>(1 - shortIdx)].xyz),
                           Centroid(img[static_cast<size_t>(shortIdx)].xyz)));
    }
  }
  std::vector<Pt> moved(static_cast<size_t>(m));
  for (int k = 0; k < m; ++k) {
    const Pt& p = P[static_cast<size_t>(k)];
    // One-sided differences at the two ends, central ones between. The vector serves as the normal
    // of the plane used below.
    const Pt tan = k == 0       ? Sub(P[1], P[0])
                   : k == m - 1 ? Sub(P[static_cast<size_t>(m - 1)], P[static_cast<size_t>(m - 2)])
                                : Mul(0.5, Sub(P[static_cast<size_t>(k + 1)], P[static_cast<size_t>(k - 1)]));
    Pt sum{0, 0, 0};
    for (int i = 0; i < n; ++i) {
      if (i == shortIdx) continue;
      Pt q{};
      double t = 0.0;
      NearestOnImage(img[static_cast<size_t>(i)], p, &q, &t);
      // The nearest polyline point is just the start for a true projection onto the image; if that
      // projection fails, the polyline point is used.
      const JsGeomEnt ent = JkGeomEntMk(JK_ENT_UVCURVE, uvCrvs[i], srfs[i]);
      double tp = 0.0;
      Pt proj{};
      if (JkPntProjCurv(&p, &ent, t, tol, &tp, &proj) == 0) q = proj;
      Pt r{};
      double h = 0.0;
      // The image point is dropped into the plane through p across the edge, so averaging moves p
      // sideways and not along the edge. With p = (2, 0, 0), the edge along x and image points
      // (2.001, 0.01, 0) and (2, -0.03, 0), the mean is (2, -0.01, 0). From version 1810 a point
      // more than tol off the plane is used unprojected.
      if (JkDistPntPln2(&q, &p, &tan, &r, &h) != 0 || (JgFtrVersion >= 1810 && h > tol)) r = q;
      sum = Add(sum, r);
    }
    moved[static_cast<size_t>(k)] = shortIdx >= 0 ? Add(sum, shift) : Mul(1.0 / n, sum);
  }
  const bool closed = JgFtrVersion >= 1810 && edgCrv->kv.closed;
  out->uv.reserve(static_cast<size_t>(n));  // no throwing growth once a curve is made
  for (int i = 0; i < n; ++i) {
    const Image& im = img[static_cast<size_t>(i)];
    std::vector<JsPoint2> uv;
    for (int k = 0; k < m; ++k) {
      const Pt& p = moved[static_cast<size_t>(k)];
      // The nearest image sample supplies the uv seed. On a closed edge the first and last samples
      // can nearly coincide in space while their uv values lie on opposite sides of a seam, so
      // distance alone could pick the wrong one.
      int idx = 0;
      for (int j = 1; j < m; ++j)
        if (Dist2(p, im.xyz[static_cast<size_t>(j)]) < Dist2(p, im.xyz[static_cast<size_t>(idx)])) idx = j;
      // A closed edge's first and last samples keep to the image's ends.
      if (closed && k == 0 && Dist(p, im.xyz[0]) <= tol / m) idx = 0;
      if (closed && k == m - 1 && Dist(p, im.xyz[static_cast<size_t>(m - 1)]) <= tol / m) idx = m - 1;
      const JsPoint2 q = ProjectUv(srfs[i], p, im.uv[static_cast<size_t>(idx)], tol, i == shortIdx);
      // A uv point that repeats the previous one is dropped, since the interpolation would get a
      // step of no length. The uv curve may therefore pass through fewer than m points.
      if (JgFtrVersion >= 1220 && !uv.empty() && std::hypot(q.u - uv.back().u, q.v - uv.back().v) <= 1e-9) continue;
      uv.push_back(q);
    }
    JsNurbCurv* c = nullptr;
    if (int st = SSiCrvIntrp2(srfs[i], static_cast<int>(uv.size()), uv.data(), kJkSSiIntrpCubic, 1e-9, &c)) return st;
    // Stored before the clamping, so that a failure there still finds the curve owned by out.
    out->uv.push_back(c);
    if (JgFtrVersion >= 1810) {
      if (int st = ClampUv(srfs[i], c)) return st;
    }
  }
  // The 3D curve goes through every moved point, including those whose uv repeats were dropped,
  // and is built last.
  return SSiCrvIntrp3(m, moved.data(), kJkSSiIntrpCubic, tol, &out->crv);
}

}  // namespace

// Outputs are cleared before the arguments are checked and set only after the copies succeed, so a
// failure leaves them null with count 0. On success both arrays are separate JkMemAlloc blocks
// that pass to the caller.
int JkEdgAdaptSamp(double tol, const JsNurbCurv* crv, int minCount, int* count, double** params, JsPoint** pts) {
  if (count) *count = 0;
  if (params) *params = nullptr;
  if (pts) *pts = nullptr;
  if (!crv || !count || !params || !pts) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgAdaptSamp");
  try {
    std::vector<double> t;
    std::vector<Pt> p;
    if (int st = AdaptSamp(tol, crv, minCount, &t, &p)) return st;
    double* a = nullptr;
    Pt* b = nullptr;
    // When the second allocation fails, the first block has to be released here, as nothing else
    // owns it.
    if (JkMemAlloc(sizeof(double) * t.size(), &a) != 0 || JkMemAlloc(sizeof(Pt) * p.size(), &b) != 0) {
      JkMemFree(&a);
      return 1;
    }
    std::copy(t.begin(), t.end(), a);
    std::copy(p.begin(), p.end(), b);
    *count = static_cast<int>(t.size());
    *params = a;
    *pts = b;
    return 0;
  } catch (...) {
    return TopoErrCaught("JkEdgAdaptSamp");
  }
}

// newUvCrvs receives an array of n curves in the order of uvCrvs. The array, its curves and newCrv
// all pass to the caller.
int JkEdgAvgPEs(double tol, const JsNurbCurv* edgCrv, int nSamples, int n, JsNurbCurv* const* uvCrvs, const int* dirs,
                JsNurbSurf* const* srfs, JsNurbCurv** newCrv, JsNurbCurv*** newUvCrvs) {
  if (newCrv) *newCrv = nullptr;
  if (newUvCrvs) *newUvCrvs = nullptr;
  if (!edgCrv || n < 1 || !uvCrvs || !dirs || !srfs || !newCrv || !newUvCrvs)
    return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgAvgPEs");
  for (int i = 0; i < n; ++i)
    if (!uvCrvs[i] || !srfs[i]) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgAvgPEs");
  try {
    Curves c;
    if (int st = Average(tol, edgCrv, nSamples, n, uvCrvs, dirs, srfs, &c)) return st;
    // The array is allocated while c still owns the curves, so a failed allocation frees them;
    // nothing in the handover after it can fail.
    JsNurbCurv** arr = nullptr;
    if (int st = JkMemAlloc(sizeof(JsNurbCurv*) * static_cast<size_t>(n), &arr)) return st;
    for (int i = 0; i < n; ++i) {
      // Each slot is nulled as its curve moves to the array, which keeps the destructor of c from
      // freeing it a second time.
      arr[i] = c.uv[static_cast<size_t>(i)];
      c.uv[static_cast<size_t>(i)] = nullptr;
    }
    *newUvCrvs = arr;
    *newCrv = c.crv;
    c.crv = nullptr;
    return 0;
  } catch (...) {
    return TopoErrCaught("JkEdgAvgPEs");
  }
}
