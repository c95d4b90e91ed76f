// The turning direction of a loop and the test points it classifies (the
// current ones from feature version 2110, the older one below).
#include "query/LoopGetLpDir.h"

#include <algorithm>

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "geom/GeomCopy.h"
#include "geom/GeomParTol.h"
#include "query/LoopDirInt.h"
#include "query/LoopFaceGeom.h"
#include "query/LoopFirstPEdg.h"
#include "query/OrLpContain.h"
#include "table/TopoErr.h"

double JgLpDirTestFrac = 0.4138679;

namespace LoopDirInt {

void Domain(const JsKnotVec& k, double* lo, double* hi) {
  *lo = k.knots[k.degree];
  *hi = k.knots[k.nknots - k.degree - 1];
}

// The parametric tolerances of the surface for a model-space tolerance at a
// point, read at the nearest point of the surface's domain: the evaluator
// does not reach beyond the domain, and the points asked about here (a box
// corner, a test point) may lie outside it.
int UVTolAt(const JsNurbSurf* srf, JsPoint2 pt, double tol, double* du, double* dv) {
  double lo, hi;
  Domain(srf->uk, &lo, &hi);
  pt.u = std::clamp(pt.u, lo, hi);
  Domain(srf->vk, &lo, &hi);
  pt.v = std::clamp(pt.v, lo, hi);
  return JkSrfGetUVTol(srf, &pt, tol, du, dv);
}

}  // namespace LoopDirInt

namespace {

using LoopDirInt::Domain;
using LoopDirInt::UVTolAt;

constexpr char kDirFile[] = "src/table/check/LoopGetLpDir";

[[noreturn]] void DirFail(int line) { throw JK::JkException(kDirFile, line); }

// The loop, its face's surface and the box extents of a test-point maker.
struct DirInput {
  JsLoop* lp = nullptr;
  JsNurbSurf* srf = nullptr;
  ~DirInput() { JkSrfFree(&srf); }
};

int ReadDirInput(JsApplTopTable* tt, int loop, int failLine, DirInput* in) {
  if (!tt || JkTtGetPtr(tt->tbl_loop, loop, &in->lp) != 0) return 1;
  if (LoopGetSrf(tt, loop, &in->srf) != 0 || !in->srf) DirFail(failLine);
  return 0;
}

}  // namespace

int JkLoopDirTestPts(double tol, JsApplTopTable* tt, int loop, JsPoint2* pts, int* n) {
  if (!pts || !n) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLoopDirTestPts");
  *n = 0;
  DirInput in;
  if (ReadDirInput(tt, loop, 126, &in) != 0) return 1;
  const double* b = in.lp->box;
  const double f = JgLpDirTestFrac;
  const double um = (1 - f) * b[1] + f * b[0], vm = (1 - f) * b[3] + f * b[2];
  const JsPoint2 mid{um, vm};
  double tu = 0.0, tv = 0.0;
  if (UVTolAt(in.srf, mid, 2 * tol, &tu, &tv) != 0) DirFail(126);
  const double m = std::max(tu, tv);
  const double mu = std::max(m, 0.1 * (b[1] - b[0])), mv = std::max(m, 0.1 * (b[3] - b[2]));
  pts[0] = {um, b[2] - mv};
  pts[1] = {um, b[3] + mv};
  pts[2] = {b[0] - mu, vm};
  pts[3] = {b[1] + mu, vm};
  *n = 4;
  return 0;
}

int JkLoopDirTestPtsOld(double tol, JsApplTopTable* tt, int loop, JsPoint2* pts, int* n) {
  if (!pts || !n) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLoopDirTestPtsOld");
  *n = 0;
  DirInput in;
  if (ReadDirInput(tt, loop, 216, &in) != 0) return 1;
  const double* b = in.lp->box;
  double dom[2][2];
  Domain(in.srf->uk, &dom[0][0], &dom[0][1]);
  Domain(in.srf->vk, &dom[1][0], &dom[1][1]);
  // c: the coordinate varied to leave the box (0 u, 1 v), o the other.
  const int c = (b[1] - b[0]) <= (b[3] - b[2]) ? 0 : 1, o = 1 - c;
  const double lo = b[2 * c], hi = b[2 * c + 1], ext = hi - lo;
  const double q1 = dom[c][0] + 0.25 * (dom[c][1] - dom[c][0]), q3 = dom[c][0] + 0.75 * (dom[c][1] - dom[c][0]);
  double p[2];
  p[o] = 0.5 * (b[2 * o] + b[2 * o + 1]);
  p[c] = (hi < q1 || lo > q3) ? 0.5 * (dom[c][0] + dom[c][1]) : lo - 0.1 * ext;
  if (JgFtrVersion >= 1710) {
    const JsPoint2 at{p[0], p[1]};
    double tu = 0.0, tv = 0.0;
    if (UVTolAt(in.srf, at, tol, &tu, &tv) != 0) DirFail(216);
    const double m = 2 * std::max(tu, tv);
    if (p[c] >= lo && p[c] <= hi + m) {
      p[c] = hi + m;
    } else if (p[c] < lo && p[c] >= lo - m) {
      p[c] = lo - m;
    }
  }
  pts[(*n)++] = {p[0], p[1]};
  if (JgFtrVersion >= 1800) {
    double q[2] = {p[0], p[1]};
    bool clamped = false;
    for (int k = 0; k < 2; ++k) {
      const double v = std::clamp(q[k], dom[k][0], dom[k][1]);
      clamped = clamped || v != q[k];
      q[k] = v;
    }
    if (clamped) pts[(*n)++] = {q[0], q[1]};
  }
  return 0;
}

int LoopGetLpDirDEPRECATED2300(double tol, JsApplTopTable* tt, int loop, int* dir) {
  if (!tt || !dir) return TopoErrLog(TOPO_ERR_BAD_ARG, "LoopGetLpDirDEPRECATED2300");
  *dir = 0;
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
  int first = 0;
  if (lp->mod == JK_TT_DELETED || LoopGet1stPEdg(tt, loop, &first, nullptr) != 0) return 0;
  JsPoint2 pts[4];
  int n = 0;
  const int st =
      JgFtrVersion >= 2110 ? JkLoopDirTestPts(tol, tt, loop, pts, &n) : JkLoopDirTestPtsOld(tol, tt, loop, pts, &n);
  if (st != 0) return st;
  auto pass = [&](double t, int failLine) {
    for (int i = 0; i < n; ++i) {
      int r = 0;
      const int cs = JkOrLpContainPt(tt, &pts[i], loop, 0, t, &r, nullptr);
      if (cs == 4) continue;
      if (cs != 0) DirFail(failLine);
      if (r != 0) return r;
    }
    return 0;
  };
  int result = pass(tol, 43);
  for (int round = 1; JgFtrVersion >= 2110 && result == 0 && round <= 4; ++round) {
    result = pass(tol / (2 * round), 64);
  }
  *dir = result == -1 ? 1 : (result == 1 ? -1 : 0);
  return 0;
}
