// Tangency of adjacent surfaces at a point pair and along two pre-edges.
#include "repair/AdjSfTan.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geom/GeomEval.h"
#include "geom/GeomHealPts.h"
#include "table/TopoErr.h"

namespace {

// Decides whether two surfaces run on smoothly into each other by comparing their unit normals.
// CkAdjSfTanAtPt does it for one pair of uv points; CkAdjSfTanAtPE takes sample points from curve
// A, finds the matching parameters on curve B and asks CkAdjSfTanAtPt at each pair, stopping at
// the first that is not tangent. Both clear the answer before checking arguments, so a refused
// call reads as not tangent.
constexpr double kTanCos = 0.995;

JsGeomEnt UvEnt(const JsNurbCurv* c, const JsNurbSurf* s) {
  JsGeomEnt e{};
  e.kind = JK_ENT_UVCURVE;
  e.crv = const_cast<JsNurbCurv*>(c);
  e.srf = const_cast<JsNurbSurf*>(s);
  e.id = e.id2 = -1;
  return e;
}

int AlongPE(const JsNurbSurf* srfA, const JsNurbCurv* a, const JsNurbSurf* srfB, const JsNurbCurv* b, int nSamples,
            int* tangent) {
  const int n = std::max(nSamples, 2);
  const JsGeomEnt ea = UvEnt(a, srfA), eb = UvEnt(b, srfB);
  std::vector<double> t(static_cast<size_t>(n)), tb(static_cast<size_t>(n));
  std::vector<JsPoint> pts(static_cast<size_t>(n));
  const double t0 = a->kv.t0, t1 = a->kv.t1;
  for (int j = 0; j < n; ++j) {
    // Dividing by n + 1 keeps the samples off both ends: t0 = 0, t1 = 3 and n = 2 give 1 and 2.
    t[static_cast<size_t>(j)] = t0 + (j + 1) * (t1 - t0) / (n + 1);
    JsEvalCurv ev{};
    if (int st = JkNrbEvalGeom(&ea, &t[static_cast<size_t>(j)], 0, &ev)) return st;
    pts[static_cast<size_t>(j)] = ev.pnt;
  }
  if (int st = DistMltPntCrv(n, pts.data(), &eb, tb.data(), nullptr)) return st;
  *tangent = 1;
  for (int j = 0; j < n; ++j) {
    JsEvalCurv pa{}, pb{};
    if (JkCrvEvalGeom(a, t[static_cast<size_t>(j)], 0, 0, &pa) != 0 ||
        JkCrvEvalGeom(b, tb[static_cast<size_t>(j)], 0, 0, &pb) != 0)
      return 1;
    const double uvA[2] = {pa.pnt.x, pa.pnt.y}, uvB[2] = {pb.pnt.x, pb.pnt.y};
    int tan = 0;
    if (CkAdjSfTanAtPt(srfA, uvA, srfB, uvB, &tan) != 0) return 1;
    if (!tan) {
      *tangent = 0;
      return 0;
    }
  }
  return 0;
}

}  // namespace

int CkAdjSfTanAtPt(const JsNurbSurf* srfA, const double uvA[2], const JsNurbSurf* srfB, const double uvB[2],
                   int* tangent) {
  if (tangent) *tangent = 0;
  if (!srfA || !uvA || !srfB || !uvB || !tangent) return TopoErrLog(TOPO_ERR_BAD_ARG, "CkAdjSfTanAtPt");
  JsEvalSurf ea{}, eb{};
  if (JkSrfEvalGeom(srfA, uvA[0], uvA[1], 1, 1, 1, 1, &ea) != 0 ||
      JkSrfEvalGeom(srfB, uvB[0], uvB[1], 1, 1, 1, 1, &eb) != 0)
    return 1;
  // c is the cosine of the angle between the normals: 0.995 allows about 5.7 degrees, and c = -1,
  // normals facing opposite ways, passes as well.
  const double c = ea.norm.x * eb.norm.x + ea.norm.y * eb.norm.y + ea.norm.z * eb.norm.z;
  *tangent = std::fabs(c) > kTanCos ? 1 : 0;
  return 0;
}

int CkAdjSfTanAtPE(const JsNurbSurf* srfA, const JsNurbCurv* uvCrvA, const JsNurbSurf* srfB, const JsNurbCurv* uvCrvB,
                   int nSamples, int* tangent) {
  if (tangent) *tangent = 0;
  if (!srfA || !uvCrvA || !srfB || !uvCrvB || !tangent) return TopoErrLog(TOPO_ERR_BAD_ARG, "CkAdjSfTanAtPE");
  try {
    const int st = AlongPE(srfA, uvCrvA, srfB, uvCrvB, nSamples, tangent);
    // AlongPE sets the answer to 1 before testing, so a step failing midway would leave it
    // standing.
    if (st != 0) *tangent = 0;
    return st;
  } catch (...) {
    *tangent = 0;
    return TopoErrCaught("CkAdjSfTanAtPE");
  }
}
