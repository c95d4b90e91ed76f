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
  if (refine) {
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
