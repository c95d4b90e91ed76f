// Points onto surfaces: bound-constrained Newton, the global search (a grid
// and Open CASCADE's extrema), plane maps, and the exported projections, ray
// hits and frames.
#include "geom/GeomProject.h"

#include <GeomAPI_IntCS.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_Line.hxx>

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomKern.h"
#include "geom/GeomOcct.h"
#include "geom/GeomProjectKern.h"
#include "geom/GeomTol.h"

using namespace geomk;

namespace geomprj {
// ---- surfaces ------------------------------------------------------------------------
int newtonSrf(const Srf& s, JsPoint P, const double box[4], double& u, double& v, int maxIt, double uvTol) {
  double u0 = box[0], u1 = box[1], v0 = box[2], v1 = box[3];
  u = clampd(u, u0, u1);
  v = clampd(v, v0, v1);
  double tu = uvTol > 0 ? uvTol : 1e-15 * (u1 - u0 + std::fabs(u));
  double tv = uvTol > 0 ? uvTol : 1e-15 * (v1 - v0 + std::fabs(v));
  JsPoint S[6]{};
  evalSrf(s, u, v, 2, S);
  double dc = dist(S[0], P);
  bool settled = false;
  for (int it = 0; it < maxIt && !settled; ++it) {
    JsPoint r = S[0] - P;
    double f1 = dot(r, S[1]), f2 = dot(r, S[2]);
    double a11 = dot(S[1], S[1]) + dot(r, S[3]);
    double a12 = dot(S[1], S[2]) + dot(r, S[4]);
    double a22 = dot(S[2], S[2]) + dot(r, S[5]);
    double det = a11 * a22 - a12 * a12;
    if (!(a11 > 0 && det > 1e-300 * (a11 * a22 + 1e-300))) {
      // Not convex here: Gauss-Newton.
      a11 = dot(S[1], S[1]);
      a12 = dot(S[1], S[2]);
      a22 = dot(S[2], S[2]);
      det = a11 * a22 - a12 * a12;
    }
    double du, dv;
    if (det > 1e-300) {
      du = -(a22 * f1 - a12 * f2) / det;
      dv = -(a11 * f2 - a12 * f1) / det;
    } else if (a11 > 1e-300) {
      du = -f1 / a11;
      dv = 0;
    } else if (a22 > 1e-300) {
      du = 0;
      dv = -f2 / a22;
    } else {
      break;  // a pole with no direction to go
    }
    // Active bounds: a coordinate on its bound pushed outwards stays there,
    // and the other moves alone.
    bool fixU = (u <= u0 && du < 0) || (u >= u1 && du > 0);
    bool fixV = (v <= v0 && dv < 0) || (v >= v1 && dv > 0);
    if (fixU && !fixV) {
      du = 0;
      double b22 = dot(S[2], S[2]) + dot(r, S[5]);
      if (!(b22 > 1e-300)) b22 = dot(S[2], S[2]);
      dv = b22 > 1e-300 ? -f2 / b22 : 0;
    } else if (fixV && !fixU) {
      dv = 0;
      double b11 = dot(S[1], S[1]) + dot(r, S[3]);
      if (!(b11 > 1e-300)) b11 = dot(S[1], S[1]);
      du = b11 > 1e-300 ? -f1 / b11 : 0;
    } else if (fixU && fixV) {
      du = dv = 0;
    }
    // Limit the step to half the patch.
    double lim_u = 0.5 * (u1 - u0), lim_v = 0.5 * (v1 - v0);
    double sc = 1.0;
    if (std::fabs(du) > lim_u) sc = std::min(sc, lim_u / std::fabs(du));
    if (std::fabs(dv) > lim_v) sc = std::min(sc, lim_v / std::fabs(dv));
    du *= sc;
    dv *= sc;
    bool improved = false;
    double un = u, vn = v, dn = dc;
    JsPoint T[6]{};
    for (int h = 0; h < 30; ++h) {
      un = clampd(u + du, u0, u1);
      vn = clampd(v + dv, v0, v1);
      evalSrf(s, un, vn, 2, T);
      dn = dist(T[0], P);
      if (dn <= dc * (1 + 1e-15) + 1e-300) {
        improved = true;
        break;
      }
      du *= 0.5;
      dv *= 0.5;
    }
    if (!improved) break;
    settled = std::fabs(un - u) <= tu && std::fabs(vn - v) <= tv;
    u = un;
    v = vn;
    dc = dn;
    std::copy(T, T + 6, S);
  }
  bool onBound = u <= u0 || u >= u1 || v <= v0 || v >= v1;
  if (onBound) {
    // A foot on the bound counts as interior when the gradient does not push out.
    JsPoint r = S[0] - P;
    double f1 = dot(r, S[1]), f2 = dot(r, S[2]);
    double g = 1e-9 * (norm(S[1]) + norm(S[2])) * (dc + 1e-300);
    bool out = (u <= u0 && f1 > g) || (u >= u1 && f1 < -g) || (v <= v0 && f2 > g) || (v >= v1 && f2 < -g);
    if (out && dc > 1e-12) return kFootOnBound;
  }
  return kFootInside;
}

// Grid of sample points of a surface over a box, for candidates.
void gridCandidates(const Srf& s, const double box[4], JsPoint P, std::vector<std::pair<double, std::pair<double, double>>>& cand,
                    int maxCand) {
  std::vector<double> bu = breaksOf(s.u, box[0], box[1]), bv = breaksOf(s.v, box[2], box[3]);
  auto params = [](const std::vector<double>& br, int per, int cap) {
    std::vector<double> t;
    int spans = (int)br.size() - 1;
    if (spans * per > cap) per = std::max(2, cap / std::max(1, spans));
    for (int i = 0; i < spans; ++i)
      for (int k = (i == 0 ? 0 : 1); k <= per; ++k) t.push_back(br[i] + (br[i + 1] - br[i]) * k / per);
    return t;
  };
  std::vector<double> us = params(bu, s.u.deg + 3, 120), vs = params(bv, s.v.deg + 3, 120);
  std::vector<double> D(us.size() * vs.size());
  for (size_t j = 0; j < vs.size(); ++j)
    for (size_t i = 0; i < us.size(); ++i) D[j * us.size() + i] = dist(pointSrf(s, us[i], vs[j]), P);
  cand.clear();
  for (size_t j = 0; j < vs.size(); ++j)
    for (size_t i = 0; i < us.size(); ++i) {
      double d = D[j * us.size() + i];
      bool lm = true;
      for (int dj = -1; dj <= 1 && lm; ++dj)
        for (int di = -1; di <= 1 && lm; ++di) {
          long jj = (long)j + dj, ii = (long)i + di;
          if ((di || dj) && jj >= 0 && ii >= 0 && jj < (long)vs.size() && ii < (long)us.size() &&
              D[jj * us.size() + ii] < d)
            lm = false;
        }
      if (lm) cand.push_back({d, {us[i], vs[j]}});
    }
  std::sort(cand.begin(), cand.end());
  if ((int)cand.size() > maxCand) cand.resize(maxCand);
}

int nearestOnSrf(const Srf& s, const JsNurbSurf* rec, JsPoint P, const double box[4], double& u, double& v, JsPoint& foot,
                 double& d, void* occProjector) {
  std::vector<std::pair<double, std::pair<double, double>>> cand;
  gridCandidates(s, box, P, cand, 6);
  // Open CASCADE's extrema search adds its own candidate (robust on surfaces
  // whose nearest point the grid misses).
  try {
    GeomAPI_ProjectPointOnSurf* pr = static_cast<GeomAPI_ProjectPointOnSurf*>(occProjector);
    GeomAPI_ProjectPointOnSurf local;
    if (!pr && rec) {
      Handle(Geom_BSplineSurface) h = geomocc::toOcc(rec);
      if (!h.IsNull()) {
        local.Init(h, box[0], box[1], box[2], box[3]);
        pr = &local;
      }
    }
    if (pr) {
      pr->Perform(gp_Pnt(P.x, P.y, P.z));
      if (pr->IsDone() && pr->NbPoints() > 0) {
        double uu, vv;
        pr->LowerDistanceParameters(uu, vv);
        cand.push_back({pr->LowerDistance(), {uu, vv}});
      }
    }
  } catch (...) {
    // The grid candidates stand.
  }
  d = 1e300;
  int code = kFootNotFound;
  for (auto& c : cand) {
    double uu = c.second.first, vv = c.second.second;
    int r = newtonSrf(s, P, box, uu, vv, 60, 0.0);
    JsPoint q = pointSrf(s, uu, vv);
    double dq = dist(q, P);
    if (dq < d) {
      d = dq;
      u = uu;
      v = vv;
      foot = q;
      code = r;
    }
  }
  return d < 1e300 ? code : kFootNotFound;
}

void knotBox(const Srf& s, double box[4]) {
  box[0] = s.u.k0;
  box[1] = s.u.k1;
  box[2] = s.v.k0;
  box[3] = s.v.k1;
}

// A plane whose parameterisation is affine: S(u, v) = O + (u - u0) A + (v - v0) B.
bool affinePlane(const Srf& s, JsPoint& O, JsPoint& A, JsPoint& B, double& u0, double& v0) {
  u0 = s.u.k0;
  v0 = s.v.k0;
  double du = s.u.k1 - s.u.k0, dv = s.v.k1 - s.v.k0;
  O = pointSrf(s, u0, v0);
  A = (1.0 / du) * (pointSrf(s, s.u.k1, v0) - O);
  B = (1.0 / dv) * (pointSrf(s, u0, s.v.k1) - O);
  double size = norm(A) * du + norm(B) * dv;
  if (!(norm(cross(A, B)) > 0)) return false;
  for (int j = 0; j <= 4; ++j)
    for (int i = 0; i <= 4; ++i) {
      double u = u0 + du * (i + 0.37 * (i % 2)) / 4.6, v = v0 + dv * (j + 0.41 * (j % 2)) / 4.6;
      JsPoint q = O + (u - u0) * A + (v - v0) * B;
      if (dist(q, pointSrf(s, u, v)) > 1e-12 * size) return false;
    }
  return true;
}

double uvTolAt(const Srf& s, double tol) {
  JsPoint d[3]{};
  evalSrf(s, 0.5 * (s.u.k0 + s.u.k1), 0.5 * (s.v.k0 + s.v.k1), 1, d);
  double sp = std::max(norm(d[1]), norm(d[2]));
  return sp > 0 ? 0.5 * tol / sp : tol;
}

// Solves x A + y B = q in the least-squares sense.
void affineInv(JsPoint A, JsPoint B, JsPoint q, double& x, double& y) {
  double a = dot(A, A), b = dot(A, B), c = dot(B, B), p = dot(A, q), r = dot(B, q);
  double det = a * c - b * b;
  x = (c * p - b * r) / det;
  y = (a * r - b * p) / det;
}

}  // namespace geomprj

using namespace geomprj;

// ---- exported: surfaces -------------------------------------------------------------
int JkSrfPrjPntGlbl(const JsNurbSurf* srf, const JsPoint* p, const JsPoint2* uv0, const double urange[2],
                    const double vrange[2], int maxIter, double tol, double uvTol, int refine, double* work,
                    int reuse, JsPoint2* uv, JsPoint* foot) {
  (void)work;
  (void)reuse;
  (void)refine;
  return Op("JkSrfPrjPntGlbl", Out(uv), Out(foot)).run(int{JK_PRJ_FAILED}, [&](const Op& op) -> int {
    Srf s;
    if (!op.point(p) || !op.srf(srf, s)) return JK_PRJ_FAILED;
    if (!op.out(uv)) return JK_PRJ_FAILED;
    if (!std::isfinite(tol) || !std::isfinite(uvTol)) return fail(kGeomNonFinite, op, "tolerance"), JK_PRJ_FAILED;
    double box[4];
    knotBox(s, box);
    if (urange && std::isfinite(urange[0]) && std::isfinite(urange[1]) && urange[1] > urange[0]) {
      box[0] = std::max(box[0], urange[0]);
      box[1] = std::min(box[1], urange[1]);
    }
    if (vrange && std::isfinite(vrange[0]) && std::isfinite(vrange[1]) && vrange[1] > vrange[0]) {
      box[2] = std::max(box[2], vrange[0]);
      box[3] = std::min(box[3], vrange[1]);
    }
    if (!(box[1] > box[0]) || !(box[3] > box[2])) return fail(kGeomRange, op, "parameter ranges outside the surface"), JK_PRJ_FAILED;
    JsPoint P = *p;
    double u, v;
    int code;
    bool inside = uv0 && finite(*uv0) && uv0->u >= box[0] && uv0->u <= box[1] && uv0->v >= box[2] && uv0->v <= box[3];
    if (inside) {
      u = uv0->u;
      v = uv0->v;
      code = newtonSrf(s, P, box, u, v, maxIter > 0 ? maxIter : 100, std::max(0.0, uvTol) * 1e-3);
    } else {
      JsPoint f{};
      double d;
      code = nearestOnSrf(s, srf, P, box, u, v, f, d, nullptr);
      if (code == geomprj::kFootNotFound) return fail(kGeomNotFound, op, "no nearest point"), JK_PRJ_FAILED;
    }
    uv->u = u;
    uv->v = v;
    if (foot) *foot = pointSrf(s, u, v);
    return code == geomprj::kFootOnBound ? JK_PRJ_ON_BOUND : 0;
  });
}

int DistPntSrf(const JsPoint* p, const JsNurbSurf* srf, int opt, JsPoint2* uv, JsPoint* foot, double* d) {
  (void)opt;
  return Op("DistPntSrf", Out(uv), Out(foot), Out(d)).run([&](const Op& op) -> int {
    Srf s;
    if (!op.point(p) || !op.srf(srf, s)) return 1;
    double box[4];
    knotBox(s, box);
    double u, v, dd;
    JsPoint f{};
    if (nearestOnSrf(s, srf, *p, box, u, v, f, dd, nullptr) == geomprj::kFootNotFound) return fail(kGeomNotFound, op, "no nearest point");
    if (uv) *uv = JsPoint2{u, v};
    if (foot) *foot = f;
    if (d) *d = dd;
    return 0;
  });
}

struct JsSrfPtMesh {
  const JsNurbSurf* srf = nullptr;  // the surface it was made for (identity check)
  Srf s;
  double box[4] = {};
  GeomAPI_ProjectPointOnSurf proj;
  bool hasProj = false;
};

int DistPntSrfMeshInit(const JsNurbSurf* srf, int opt, JsSrfPtMesh** mesh) {
  (void)opt;
  return Op("DistPntSrfMeshInit", kNoResults).run([&](const Op& op) -> int {
    if (!op.out(mesh)) return 1;
    *mesh = nullptr;
    Srf s;
    if (!op.srf(srf, s)) return 1;
    void* mem = nullptr;
    if (JkMemAlloc(sizeof(JsSrfPtMesh), &mem) != 0) return fail(kGeomNoMem, op, "mesh");
    JsSrfPtMesh* m = new (mem) JsSrfPtMesh();
    m->srf = srf;
    m->s = s;
    knotBox(s, m->box);
    try {
      Handle(Geom_BSplineSurface) h = geomocc::toOcc(srf);
      if (!h.IsNull()) {
        m->proj.Init(h, m->box[0], m->box[1], m->box[2], m->box[3]);
        m->hasProj = true;
      }
    } catch (...) {
      m->hasProj = false;
    }
    *mesh = m;
    return 0;
  });
}

int DistPntSrfWithMeshEnt(const JsPoint* p, const JsNurbSurf* srf, int opt, JsSrfPtMesh** mesh, JsPoint2* uv,
                          JsPoint* foot, double* d) {
  (void)opt;
  return Op("DistPntSrfWithMeshEnt", Out(uv), Out(foot), Out(d)).run([&](const Op& op) -> int {
    if (!mesh || !*mesh) return fail(kGeomNull, op, "null mesh");
    if (!op.point(p)) return 1;
    JsSrfPtMesh* m = *mesh;
    if (srf && srf != m->srf) {
      // A mesh of another surface: the surface given wins.
      return DistPntSrf(p, srf, opt, uv, foot, d);
    }
    double u, v, dd;
    JsPoint f{};
    if (nearestOnSrf(m->s, m->srf, *p, m->box, u, v, f, dd, m->hasProj ? &m->proj : nullptr) == geomprj::kFootNotFound)
      return fail(kGeomNotFound, op, "no nearest point");
    if (uv) *uv = JsPoint2{u, v};
    if (foot) *foot = f;
    if (d) *d = dd;
    return 0;
  });
}

int SfPtMeshDealloc(JsSrfPtMesh** mesh) {
  if (!mesh || !*mesh) return 0;
  // The block is freed whatever the projector's destructor does.
  int st = Op("SfPtMeshDealloc", kNoResults).run([&](const Op&) {
    (*mesh)->~JsSrfPtMesh();
    return 0;
  });
  void* mem = *mesh;
  JkMemFree(&mem);
  *mesh = nullptr;
  return st;
}

// A parameter point lies at a pole when a unit parameter step there moves the
// point by (almost) nothing in one direction.
static bool atPole(const Srf& s, double u, double v) {
  JsPoint d[3]{};
  evalSrf(s, u, v, 1, d);
  double su = norm(d[1]) * (s.u.k1 - s.u.k0), sv = norm(d[2]) * (s.v.k1 - s.v.k0);
  double tol = JgTolPoint * 1e-3;
  return su < tol || sv < tol;
}

int JkSameSrfPtNoPole(const JsNurbSurf* srf, const JsPoint2* a, const JsPoint2* b) {
  return Op("JkSameSrfPtNoPole", kNoResults).run(0, [&](const Op& op) -> int {
    Srf s;
    if (!op.srf(srf, s)) return 0;
    if (!a || !b) return fail(kGeomNull, op, "null point"), 0;
    if (!finite(*a) || !finite(*b)) return fail(kGeomNonFinite, op, "parameter point"), 0;
    double ua = clampd(a->u, s.u.k0, s.u.k1), va = clampd(a->v, s.v.k0, s.v.k1);
    double ub = clampd(b->u, s.u.k0, s.u.k1), vb = clampd(b->v, s.v.k0, s.v.k1);
    if (atPole(s, ua, va) || atPole(s, ub, vb)) return 0;
    return dist(pointSrf(s, ua, va), pointSrf(s, ub, vb)) < JgTolPoint ? 1 : 0;
  });
}

int JkSrfPtGetDtm(const JsNurbSurf* srf, const JsPoint* p, JsMat3* frame) {
  return Op("JkSrfPtGetDtm", Out(frame)).run([&](const Op& op) -> int {
    Srf s;
    if (!op.point(p) || !op.srf(srf, s)) return 1;
    if (!op.out(frame)) return 1;
    double box[4];
    knotBox(s, box);
    double u, v, dd;
    JsPoint f{};
    if (nearestOnSrf(s, srf, *p, box, u, v, f, dd, nullptr) == geomprj::kFootNotFound) return fail(kGeomNotFound, op, "no foot point");
    JsPoint d[3]{};
    evalSrf(s, u, v, 1, d);
    JsPoint n{};
    if (!normalSrf(s, u, v, n)) return fail(kGeomDegenerate, op, "no normal at the foot");
    JsPoint x = d[1] - dot(d[1], n) * n;
    if (!unit(x)) {
      x = d[2] - dot(d[2], n) * n;
      if (!unit(x)) x = perp(n);
      x = cross(x, n);
    }
    JsPoint y = cross(n, x);
    frame->ident = 0;
    JsPoint cols[4] = {x, y, n, f};
    for (int c = 0; c < 4; ++c) {
      frame->m[0][c] = cols[c].x;
      frame->m[1][c] = cols[c].y;
      frame->m[2][c] = cols[c].z;
    }
    return 0;
  });
}

int JkPntOnSrf(const JsNurbSurf* srf, const JsPoint* p, const JsPoint* dir, double tol, JsPoint2* uv, JsPoint* hit) {
  return Op("JkPntOnSrf", Out(uv), Out(hit)).run([&](const Op& op) -> int {
    Srf s;
    if (!op.point(p) || !op.point(dir) || !op.srf(srf, s)) return 1;
    if (!op.out(uv, hit)) return 1;
    JsPoint D = *dir;
    if (!unit(D)) return fail(kGeomDegenerate, op, "zero direction");
    if (!(tol >= 0)) tol = JgTolPoint;
    Handle(Geom_BSplineSurface) h = geomocc::toOcc(srf);
    if (h.IsNull()) return fail(kGeomOcct, op, "surface conversion");
    double best = 1e300, bu = 0, bv = 0;
    try {
      Handle(Geom_Line) L = new Geom_Line(gp_Pnt(p->x, p->y, p->z), gp_Dir(D.x, D.y, D.z));
      GeomAPI_IntCS cs(L, h);
      if (cs.IsDone())
        for (int i = 1; i <= cs.NbPoints(); ++i) {
          double u, v, w;
          cs.Parameters(i, u, v, w);
          if (w >= -tol && w < best) {
            best = w;
            bu = u;
            bv = v;
          }
        }
    } catch (...) {
      return fail(kGeomOcct, op, "line-surface intersection");
    }
    if (best >= 1e300) return JK_GEOM_NOT_FOUND;
    // Polish: Newton on S(u, v) - (p + w D) = 0 in (u, v, w).
    double u = bu, v = bv, w = best;
    for (int it = 0; it < 20; ++it) {
      JsPoint S[3]{};
      evalSrf(s, u, v, 1, S);
      JsPoint r = S[0] - (*p + w * D);
      // Solve [Su Sv -D] x = -r.
      JsPoint a = S[1], b = S[2], c = -D;
      double det = dot(a, cross(b, c));
      if (std::fabs(det) < 1e-300) break;
      double x = -dot(r, cross(b, c)) / det, y = -dot(a, cross(r, c)) / det, z = -dot(a, cross(b, r)) / det;
      u = clampd(u + x, s.u.k0, s.u.k1);
      v = clampd(v + y, s.v.k0, s.v.k1);
      w += z;
      if (std::fabs(x) + std::fabs(y) < 1e-15 * (1 + std::fabs(u) + std::fabs(v))) break;
    }
    uv->u = u;
    uv->v = v;
    *hit = pointSrf(s, u, v);
    return 0;
  });
}
