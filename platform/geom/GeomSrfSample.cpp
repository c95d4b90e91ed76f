// Adaptive parameter grids of a surface to a chordal tolerance, and points
// with normals on a grid (the normal at a pole taken just beside it).
#include "geom/GeomSrfSample.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomEval.h"
#include "geom/GeomFail.h"

using namespace geomk;

namespace {
constexpr double kParamSlack = 1e-12;
// The step beside a pole, as a share of the parameter interval.
constexpr double kPoleStep = 1e-7;
constexpr int kMaxPasses = 16;

double Dist(const JsPoint& a, const JsPoint& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }
JsPoint Mid(const JsPoint& a, const JsPoint& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2}; }

// Point and unit normal at (u, v); where the normal is not defined, the one
// a small step inside the interval.
int PntNorm(const JsNurbSurf* s, double u, double v, JsPoint* p, JsPoint* n) {
  JsEvalSurf e{};
  if (JkSrfEvalGeom(s, u, v, 0, 1, 1, 0, &e) != 0) return 1;
  *p = e.pnt;
  if (!n) return 0;
  const double du = (s->uk.t1 - s->uk.t0) * kPoleStep, dv = (s->vk.t1 - s->vk.t0) * kPoleStep;
  const double cu = u + (u < 0.5 * (s->uk.t0 + s->uk.t1) ? du : -du);
  const double cv = v + (v < 0.5 * (s->vk.t0 + s->vk.t1) ? dv : -dv);
  const double tries[4][2] = {{u, v}, {u, cv}, {cu, v}, {cu, cv}};
  for (const auto& t : tries) {
    JsEvalSurf f{};
    if (JkSrfEvalGeom(s, t[0], t[1], 1, 1, 1, 1, &f) == 0 && f.hasNorm) {
      *n = f.norm;
      return 0;
    }
  }
  return 1;
}

// Parameters of vals inside [lo, hi] with both ends, ascending, distinct.
std::vector<double> Inside(const double* vals, int n, double lo, double hi) {
  std::vector<double> out{lo};
  std::vector<double> in(vals, vals + std::max(n, 0));
  std::sort(in.begin(), in.end());
  for (double x : in)
    if (x > out.back() + kParamSlack && x < hi - kParamSlack) out.push_back(x);
  out.push_back(hi);
  return out;
}

// The spans of a (along the first parameter when alongU) whose middle strays
// from the chord on some line of b (or between two of them) by more than tol.
int MarkSpans(const JsNurbSurf* s, const std::vector<double>& a, const std::vector<double>& b, bool alongU, double tol,
              std::vector<char>* split) {
  split->assign(a.size() - 1, 0);
  std::vector<double> lines;
  for (size_t j = 0; j < b.size(); ++j) {
    lines.push_back(b[j]);
    if (j + 1 < b.size()) lines.push_back(0.5 * (b[j] + b[j + 1]));
  }
  for (size_t i = 0; i + 1 < a.size(); ++i) {
    const double am = 0.5 * (a[i] + a[i + 1]);
    for (double c : lines) {
      JsPoint p0{}, p1{}, pm{};
      const double u0 = alongU ? a[i] : c, v0 = alongU ? c : a[i];
      const double u1 = alongU ? a[i + 1] : c, v1 = alongU ? c : a[i + 1];
      const double um = alongU ? am : c, vm = alongU ? c : am;
      if (PntNorm(s, u0, v0, &p0, nullptr) || PntNorm(s, u1, v1, &p1, nullptr) || PntNorm(s, um, vm, &pm, nullptr))
        return 1;
      if (Dist(pm, Mid(p0, p1)) > tol) {
        (*split)[i] = 1;
        break;
      }
    }
  }
  return 0;
}

bool Refine(std::vector<double>* a, const std::vector<char>& split) {
  if (std::find(split.begin(), split.end(), 1) == split.end()) return false;
  std::vector<double> out{a->front()};
  for (size_t i = 0; i + 1 < a->size(); ++i) {
    if (split[i] && out.size() + 2 <= static_cast<size_t>(kSrfSampleMax)) out.push_back(0.5 * ((*a)[i] + (*a)[i + 1]));
    out.push_back((*a)[i + 1]);
  }
  const bool grew = out.size() > a->size();
  *a = std::move(out);
  return grew;
}

// The triangle rule (refine kSrfSampleRefineTri): every cell of the grid is
// tested as the facetter cuts it, by the surface at the (u, v) middle of its
// four sides, of both diagonals and of the four triangles either diagonal
// makes, against the point there on the chord or triangle. Each span of the
// given parameters is cut into equal parts, as many as its worst deviation
// asks (the deviation falls with the square of the part): first by the
// sides alone, then by the diagonals and triangles, which cut the direction
// whose sides stray more (both when neither strays twice as much).
constexpr double kTriAim = 0.9;  // the share of the tolerance a cut aims at

// The parts a span now cut into n parts needs when its worst part strays by
// dev (n when it holds the tolerance).
int Parts(int n, double dev, double tol) {
  if (!(dev > tol)) return n;
  const double k = std::ceil(n * std::sqrt(dev / (kTriAim * tol)) - 1e-9);
  return static_cast<int>(std::min<double>(std::max<double>(k, n + 1), kSrfSampleMax));
}

double Off(const JsPoint& s, const JsPoint& a, const JsPoint& b, const JsPoint& c, double wa, double wb, double wc) {
  return std::hypot(s.x - (wa * a.x + wb * b.x + wc * c.x), s.y - (wa * a.y + wb * b.y + wc * c.y),
                    s.z - (wa * a.z + wb * b.z + wc * c.z));
}

// The parameters of the spans of base, span s cut into n[s] equal parts, and
// for each parameter after the first the span it ends a part of.
void Uniform(const std::vector<double>& base, const std::vector<int>& n, std::vector<double>* out,
             std::vector<int>* span) {
  out->assign(1, base.front());
  span->clear();
  for (size_t s = 0; s + 1 < base.size(); ++s) {
    for (int p = 1; p < n[s]; ++p) {
      out->push_back(base[s] + (base[s + 1] - base[s]) * p / n[s]);
      span->push_back(static_cast<int>(s));
    }
    out->push_back(base[s + 1]);
    span->push_back(static_cast<int>(s));
  }
}

// One pass of the triangle rule over the grid of the counts nu, nv of the
// spans of bu, bv: the counts the spans now need. sidesOnly leaves the
// diagonals and triangles out.
int TriPass(const JsNurbSurf* s, const std::vector<double>& bu, const std::vector<double>& bv, double tol,
            bool sidesOnly, std::vector<int>* nu, std::vector<int>* nv) {
  std::vector<double> u, v;
  std::vector<int> su, sv;
  Uniform(bu, *nu, &u, &su);
  Uniform(bv, *nv, &v, &sv);
  const size_t cu = u.size(), cv = v.size();
  std::vector<double> wu(bu.size() - 1, 0.0), wv(bv.size() - 1, 0.0);  // worst deviation per span
  std::vector<JsPoint> g(cu * cv);
  for (size_t j = 0; j < cv; ++j)
    for (size_t i = 0; i < cu; ++i)
      if (PntNorm(s, u[i], v[j], &g[j * cu + i], nullptr)) return 1;
  auto P = [&](size_t i, size_t j) -> const JsPoint& { return g[j * cu + i]; };
  auto at = [&](double a, double b, JsPoint* p) { return PntNorm(s, a, b, p, nullptr); };
  std::vector<double> du((cu - 1) * cv), dv(cu * (cv - 1));
  for (size_t j = 0; j < cv; ++j)
    for (size_t i = 0; i + 1 < cu; ++i) {
      JsPoint m{};
      if (at(0.5 * (u[i] + u[i + 1]), v[j], &m)) return 1;
      double& d = du[j * (cu - 1) + i];
      d = Off(m, P(i, j), P(i + 1, j), P(i, j), 0.5, 0.5, 0);
      wu[su[i]] = std::max(wu[su[i]], d);
    }
  for (size_t j = 0; j + 1 < cv; ++j)
    for (size_t i = 0; i < cu; ++i) {
      JsPoint m{};
      if (at(u[i], 0.5 * (v[j] + v[j + 1]), &m)) return 1;
      double& d = dv[j * cu + i];
      d = Off(m, P(i, j), P(i, j + 1), P(i, j), 0.5, 0.5, 0);
      wv[sv[j]] = std::max(wv[sv[j]], d);
    }
  if (!sidesOnly)
    for (size_t j = 0; j + 1 < cv; ++j)
      for (size_t i = 0; i + 1 < cu; ++i) {
        const JsPoint &a = P(i, j), &b = P(i + 1, j), &c = P(i + 1, j + 1), &d = P(i, j + 1);
        const double u0 = u[i], u1 = u[i + 1], v0 = v[j], v1 = v[j + 1];
        // The triangles (a, b, c), (a, c, d) of the diagonal a-c and (a, b, d), (b, c, d) of b-d.
        JsPoint m{}, t[4]{};
        if (at(0.5 * (u0 + u1), 0.5 * (v0 + v1), &m) || at((u0 + 2 * u1) / 3, (2 * v0 + v1) / 3, &t[0]) ||
            at((2 * u0 + u1) / 3, (v0 + 2 * v1) / 3, &t[1]) || at((2 * u0 + u1) / 3, (2 * v0 + v1) / 3, &t[2]) ||
            at((u0 + 2 * u1) / 3, (v0 + 2 * v1) / 3, &t[3]))
          return 1;
        const double w3 = 1.0 / 3.0;
        double dev = std::max(Off(m, a, c, a, 0.5, 0.5, 0), Off(m, b, d, b, 0.5, 0.5, 0));
        dev = std::max(dev, std::max(Off(t[0], a, b, c, w3, w3, w3), Off(t[1], a, c, d, w3, w3, w3)));
        dev = std::max(dev, std::max(Off(t[2], a, b, d, w3, w3, w3), Off(t[3], b, c, d, w3, w3, w3)));
        if (!(dev > tol)) continue;
        const double sideU = std::max(du[j * (cu - 1) + i], du[(j + 1) * (cu - 1) + i]);
        const double sideV = std::max(dv[j * cu + i], dv[j * cu + i + 1]);
        if (!(sideV > 2 * sideU)) wu[su[i]] = std::max(wu[su[i]], dev);
        if (!(sideU > 2 * sideV)) wv[sv[j]] = std::max(wv[sv[j]], dev);
      }
  for (size_t k = 0; k < wu.size(); ++k) (*nu)[k] = Parts((*nu)[k], wu[k], tol);
  for (size_t k = 0; k < wv.size(); ++k) (*nv)[k] = Parts((*nv)[k], wv[k], tol);
  return 0;
}

// The grid of the triangle rule from the spans of u and v, in place.
int TriRefine(const JsNurbSurf* s, double tol, std::vector<double>* u, std::vector<double>* v) {
  const std::vector<double> bu = *u, bv = *v;
  std::vector<int> nu(bu.size() - 1, 1), nv(bv.size() - 1, 1);
  std::vector<int> su, sv;
  for (int phase = 0; phase < 2; ++phase)
    for (int pass = 0; pass < kMaxPasses; ++pass) {
      const std::vector<int> ou = nu, ov = nv;
      if (TriPass(s, bu, bv, tol, phase == 0, &nu, &nv)) return 1;
      size_t tu = 0, tv = 0;
      for (int k : nu) tu += static_cast<size_t>(k);
      for (int k : nv) tv += static_cast<size_t>(k);
      if (tu + 1 > static_cast<size_t>(kSrfSampleMax) || tv + 1 > static_cast<size_t>(kSrfSampleMax)) {
        nu = ou;
        nv = ov;
        break;
      }
      if (nu == ou && nv == ov) break;
    }
  Uniform(bu, nu, u, &su);
  Uniform(bv, nv, v, &sv);
  return 0;
}
}  // namespace

int SrfMeshSample(const JsNurbSurf* srf, int nBnd, const JsPoint2* bnd, int nu, const double* us, int nv,
                  const double* vs, double tol, const double* /*viewDir*/, const double* /*offset*/, double /*offVal*/,
                  int refine, int* rows, int* cols, double** samples) {
  static const char* op = "SrfMeshSample";
  if (!srf || !bnd || !rows || !cols || !samples || (nu > 0 && !us) || (nv > 0 && !vs)) return fail(kGeomNull, op);
  *rows = *cols = 0;
  *samples = nullptr;
  if (nBnd < 3) return fail(kGeomCount, op, nBnd);
  if (!(tol > 0.0)) return fail(kGeomTolerance, op);
  double ua = bnd[0].u, ub = bnd[0].u, va = bnd[0].v, vb = bnd[0].v;
  for (int k = 1; k < nBnd; ++k) {
    ua = std::min(ua, bnd[k].u);
    ub = std::max(ub, bnd[k].u);
    va = std::min(va, bnd[k].v);
    vb = std::max(vb, bnd[k].v);
  }
  if (!(ub > ua && vb > va) || ua < srf->uk.t0 - kParamSlack || ub > srf->uk.t1 + kParamSlack ||
      va < srf->vk.t0 - kParamSlack || vb > srf->vk.t1 + kParamSlack)
    return fail(kGeomRange, op);
  std::vector<double> u = Inside(us, nu, ua, ub), v = Inside(vs, nv, va, vb);
  if (refine == kSrfSampleRefineTri) {
    if (TriRefine(srf, tol, &u, &v)) return fail(kGeomRange, op);
  } else if (refine) {
    std::vector<char> su, sv;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
      if (MarkSpans(srf, u, v, true, tol, &su) || MarkSpans(srf, v, u, false, tol, &sv)) return fail(kGeomRange, op);
      const bool gu = Refine(&u, su), gv = Refine(&v, sv);
      if (!gu && !gv) break;
    }
  }
  const size_t n = u.size() * v.size();
  double* out = nullptr;
  if (JkMemAlloc(n * kSrfSampleStride * sizeof(double), &out) != 0) return fail(kGeomNoMem, op);
  for (size_t j = 0; j < v.size(); ++j)
    for (size_t i = 0; i < u.size(); ++i) {
      double* s = out + (j * u.size() + i) * kSrfSampleStride;
      JsPoint p{}, nr{};
      if (PntNorm(srf, u[i], v[j], &p, &nr) != 0) {
        JkMemFree(&out);
        return fail(kGeomRange, op);
      }
      const double vals[kSrfSampleStride] = {u[i], v[j], p.x, p.y, p.z, nr.x, nr.y, nr.z};
      std::copy(vals, vals + kSrfSampleStride, s);
    }
  *rows = static_cast<int>(v.size());
  *cols = static_cast<int>(u.size());
  *samples = out;
  return 0;
}

int EvSurfGridNorm(const JsNurbSurf* srf, int nu, const double* us, int nv, const double* vs, JsPoint* pts,
                   JsPoint* nrms) {
  static const char* op = "EvSurfGridNorm";
  if (!srf || !us || !vs || !pts || !nrms) return fail(kGeomNull, op);
  if (nu < 1 || nv < 1) return fail(kGeomCount, op, std::min(nu, nv));
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i)
      if (PntNorm(srf, us[i], vs[j], &pts[j * nu + i], &nrms[j * nu + i]) != 0) return fail(kGeomRange, op);
  return 0;
}
