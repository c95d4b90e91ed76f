// Sample points inside a face (FaceSampInside.h).
#include "sew/FaceSampInside.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "common/DbFtrVersion.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "core/JkScope.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomHatch.h"
#include "geom/GeomLength.h"
#include "geom/GeomProfile.h"
#include "geom/GeomTol.h"
#include "query/EdgEval.h"
#include "query/EntAcc.h"
#include "query/FaceProf.h"
#include "table/GeomLoad.h"
#include "table/TopoErr.h"
#include "table/TtEntLists.h"
#include "table/TtUtil.h"

namespace {

// Fills a face with points by drawing parallel lines across its parameter domain and dividing the
// stretches between boundary crossings. Run loads the surface and the boundary profile, takes the
// line direction from the profile's area properties, turns the 3D step into a parameter spacing by
// way of the boundary, hatches, and evaluates the surface at each point kept. FaceSampInside
// clears the outputs, guards JgTolPoint and copies the gathered points to allocated arrays once
// Run has succeeded. The two vectors grow in pairs, so one count serves both arrays.
constexpr int kPointTag = 25;  // application-data kind of an edge that stores its points

using ttutil::ListPtr;
struct SrfDel {
  void operator()(JsNurbSurf* s) const { JkSrfFree(&s); }
};
struct PrfDel {
  void operator()(JsPrfLoop* p) const { YeLoopGenFreeLoopAndCurves(&p); }
};
struct HatchDel {
  void operator()(JsHatch* h) const { HatPrfLnFree(&h); }
};
struct CrvDel {
  void operator()(JsNurbCurv* c) const { JkCrvFree(&c); }
};

// Appends to both vectors as it goes, so after a non-zero status they may hold part of the points
// and the caller must drop them. Status 0 with nothing appended is a valid answer.
int Run(double tol, JsApplTopTable* tt, const JsXRef2* face, double step, std::vector<JsPoint2>* uvOut,
        std::vector<JsPoint>* ptOut) {
  const int shell = face->a, fc = face->b;
  JsNurbSurf* rawSrf = nullptr;
  if (int st = JkFaceGetSrf(tt, fc, shell, &rawSrf)) return st;
  std::unique_ptr<JsNurbSurf, SrfDel> srf(rawSrf);
  if (!srf) return 1;
  JsPrfLoop* rawPrf = nullptr;
  int st = JkFaceToProf(tt, shell, fc, &rawPrf);
  std::unique_ptr<JsPrfLoop, PrfDel> prf(rawPrf);
  if (st != 0) return st;
  if (!prf) return 0;
  JsAreaProps ap{};
  if (AreaPrfLoop(prf.get(), tol, &ap) != 0) return 1;
  if (FtrFrom(kFtrV1800)) {
    // Bit 0 of orient asks for a negative area, a clear bit for a positive one. The moments change
    // sign together with the area, which keeps their ratios to it, and this has to precede
    // AreaEtc, which works on the whole record.
    const bool flag = (prf->bnd.orient & 1) != 0;
    if ((flag && ap.area > 0) || (!flag && ap.area < 0)) {
      ap.area = -ap.area;
      for (double& m : ap.mom) m = -m;
      for (double& m : ap.mom2) m = -m;
    }
  }
  if (AreaEtc(&ap) != 0) return 1;
  const double n[2] = {std::cos(ap.theta + M_PI / 2), std::sin(ap.theta + M_PI / 2)};
  // The boundary step count.
  JsListObj* rawEdges = nullptr;
  if ((st = JkFaceGetEdges(tt, shell, fc, &rawEdges)) != 0) return st;
  ListPtr edges(rawEdges);
  long steps = 0;
  for (int i = 0; i < JkTtCount(edges.get()); ++i) {
    int edge = -1;
    if ((st = JkListGet(edges.get(), i, &edge)) != 0) return st;
    JsEdge* e = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
    // An edge that carries stored points counts by them instead of by length: 5 in the second word
    // gives 4 steps.
    if (FtrFrom(kFtrV1710) && e->app.kind == kPointTag && e->app.data) {
      steps += static_cast<const int32_t*>(e->app.data)[1] - 1;
      continue;
    }
    double len = 0.0;
    if ((st = JkEdgInqLen(tt, edge, &len)) != 0) return st;
    // An edge shorter than step still counts as one: with step 2, lengths 7 and 0.5 add 3 and 1.
    steps += std::max(1L, static_cast<long>(std::floor(len / step)));
  }
  // The boundary's uv length and its extent across the lines.
  JsListObj* rawPes = nullptr;
  if ((st = JkFaceGetPEdgs(tt, shell, fc, &rawPes)) != 0) return st;
  ListPtr pes(rawPes);
  double total = 0.0, dMin = 1e20, dMax = -1e20;
  JsPoint2 start{0, 0};
  for (int i = 0; i < JkTtCount(pes.get()); ++i) {
    JsXRef2 r{};
    if ((st = JkListGet(pes.get(), i, &r)) != 0) return st;
    JsNurbCurv* rawUv = nullptr;
    st = JkPEdgGetCrv2d(tt, r.b, r.a, &rawUv);
    std::unique_ptr<JsNurbCurv, CrvDel> uv(rawUv);
    if (st != 0) return st;
    if (!uv) return 1;
    JsLoop* lp = nullptr;
    JsPreEdge* pe = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, r.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, r.b, &pe) != 0) return 1;
    const double t0 = pe->interval[0], t1 = pe->interval[1];
    double len = 0.0;
    if (JkCrvArcLen(uv.get(), t0, t1, &len) != 0) return 1;
    total += len;
    // Only the ends of each pre-edge are measured, so a bulge between them is not in the extent; a
    // single closed curve gives an extent of about 0.
    for (double t : {t0, t1}) {
      JsPoint p{};
      if (JkCrvEvalPnt(uv.get(), t, &p) != 0) return 1;
      const double d = p.x * n[0] + p.y * n[1];
      if (d < dMin) {
        dMin = d;
        start = {p.x, p.y};
      }
      dMax = std::max(dMax, d);
    }
  }
  if (steps <= 0 || !(total > 0.0)) return 0;
  // Average parameter length of one boundary step, which carries the 3D step over to the uv
  // domain: length 4 over 40 steps gives 0.1.
  double h = total / static_cast<double>(steps);
  const double ext = dMax - dMin;
  if (ext > JgTolPoint || FtrBefore(kFtrV1520)) {
    // Refits the spacing so that whole intervals fill the extent: 10 with h 3 gives m 3 and h
    // 3.333. The 0.001 keeps an extent a hair under a whole multiple from losing an interval.
    const double m = std::max(1.0, std::floor((ext + 0.001) / h));
    h = ext / m;
    if (h < 1e-9) h = JgTolPoint;
  }
  JsHatch* rawHatch = nullptr;
  {
    const JkValueSet<double> tolPoint(&JgTolPoint, 1e-5);
    st = HatPrfLoop(prf.get(), h, start.u, start.v, ap.theta, &rawHatch);
  }
  std::unique_ptr<JsHatch, HatchDel> hatch(rawHatch);
  if (st != 0 || !hatch) return 1;
  // The first line (k 0) runs through the start point on the boundary.
  for (const JsHatchLine& line : hatch->lines) {
    if (line.k == 0) continue;
    for (size_t j = 0; j + 1 < line.cross.size(); ++j) {
      const double a = line.cross[j], b = line.cross[j + 1];
      // s intervals leave s - 1 points, as both crossings are excluded: a stretch of 10 at h 3.333
      // has s 3 and points at 3.333 and 6.667, while one shorter than about 2h has none.
      const int s = std::max(1, static_cast<int>(std::floor((b - a + 0.001) / h)));
      const double bu = start.u + line.k * hatch->spacing * hatch->off[0] + a * hatch->dir[0];
      const double bv = start.v + line.k * hatch->spacing * hatch->off[1] + a * hatch->dir[1];
      const double ds = (b - a) / s;
      for (int i = 1; i < s; ++i) {
        const JsPoint2 q{bu + i * ds * hatch->dir[0], bv + i * ds * hatch->dir[1]};
        JsEvalSurf ev{};
        if (JkSrfEvalGeom(srf.get(), q.u, q.v, 0, &ev) != 0) return 1;
        uvOut->push_back(q);
        ptOut->push_back(ev.pnt);
      }
    }
  }
  return 0;
}

}  // namespace

int FaceSampInside(double tol, JsApplTopTable* tt, const JsXRef2* face, double step, int* count, JsPoint2** uv,
                   JsPoint** pnts) {
  if (count) *count = 0;
  if (uv) *uv = nullptr;
  if (pnts) *pnts = nullptr;
  if (!tt || !face || !count || !uv || !pnts || !(step > 0.0)) return TopoErrLog(TOPO_ERR_BAD_ARG, "FaceSampInside");
  const JkValueRestore<double> tolPoint(&JgTolPoint, JgTolPoint);  // the run may change it
  std::vector<JsPoint2> u;
  std::vector<JsPoint> p;
  try {
    if (Run(tol, tt, face, step, &u, &p) != 0) return 1;
  } catch (...) {
    return TopoErrCaught("FaceSampInside");
  }
  if (u.empty()) return 0;
  void* mu = nullptr;
  void* mp = nullptr;
  if (JkMemAlloc(u.size() * sizeof(JsPoint2), &mu) != 0 || !mu) return 1;
  if (JkMemAlloc(p.size() * sizeof(JsPoint), &mp) != 0 || !mp) {
    JkMemFree(&mu);
    return 1;
  }
  std::copy(u.begin(), u.end(), static_cast<JsPoint2*>(mu));
  std::copy(p.begin(), p.end(), static_cast<JsPoint*>(mp));
  *uv = static_cast<JsPoint2*>(mu);
  *pnts = static_cast<JsPoint*>(mp);
  *count = static_cast<int>(u.size());
  return 0;
}
