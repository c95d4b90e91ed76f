// Edge gaps: at one parameter, along the whole edge by bisection, against the
// unrefined pre-edges, and the distance of a 3D curve from a pre-edge.
#include "query/EdgGap.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "common/DbFtrVersion.h"
#include "common/DbVec3.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomIsect.h"
#include "geom/GeomProject.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"
#include "query/EdgEval.h"
#include "query/EdgGeomUtil.h"
#include "query/EntAcc.h"
#include "query/GeomLoad.h"
#include "table/TopoErr.h"

using namespace tq;

namespace {

// Measures how far an edge's curve and its pre-edges lie apart. At one parameter the pre-edges'
// nearest points are gathered with the curve point, and the gap is the diameter of a sphere around
// them. JkEdgeGap takes the largest gap over ranges laid out from the curve's knots and bisected
// where the middle stands out, while the unrefined functions measure at a single parameter, if
// asked in a section plane. The full subdivision switch is shared by the whole process and cleared
// at the end of each JkEdgeGap call.
std::atomic<int> gFullSubdivision{0};
std::atomic<long> gGapEvals{0};

// Depths 0 to 9 may still split, so a starting range is halved at most ten times, down to 1/1024
// of its width.
constexpr int kDepthLimit = 9;

// Borrows the table, curve and entries, which must outlive it. [c0, c1] is the curve's parameter
// range, and tol decides when a local projection is good enough.
struct Gapper {
  JsApplTopTable* tt;
  const JsNurbCurv* crv;
  int n;
  const JsGeomEnt* ents;
  double tol;
  double c0, c1;

  // The gap at t; 0 when a step fails.
  double At(double t) const {
    gGapEvals.fetch_add(1);
    JsEvalCurv ev{};
    if (JkCrvEvalGeom(crv, t, 0, 0, &ev) != 0) return 0.0;
    std::vector<JsPoint> pts{ev.pnt};
    for (int i = 0; i < n; ++i) {
      const JsGeomEnt& ent = ents[i];
      if (!ent.crv) return 0.0;
      // The edge parameter is carried over to the pre-edge as a fraction of the range. With [2, 6]
      // and t = 3, f is 0.25; a reversed pre-edge makes it 0.75, and on a 2D curve over [0, 10]
      // the start value s is 7.5.
      double f = c1 > c0 ? (t - c0) / (c1 - c0) : 0.0;
      int dir = 1;
      if (ent.ref)
        dir = ent.ref->dir;
      else if (JkPEdgGetEdgDir(tt, ent.id, ent.id2, &dir) != 0)
        dir = 1;
      if (dir == -1) f = 1.0 - f;
      f = std::clamp(f, 0.0, 1.0);
      const double s = ent.crv->kv.t0 + f * (ent.crv->kv.t1 - ent.crv->kv.t0);
      const JsGeomEnt onSrf = UvOnSrf(ent.crv, ent.srf);
      double u = s;
      JsPoint foot{};
      // The projection starts from s. If it fails or its foot lies farther off than tol, the
      // distance search, which is given no start value, replaces both u and foot.
      if (JkPntPrjCrvWrap(&ev.pnt, &onSrf, s, tol, &u, &foot) != 0 || Dist(foot, ev.pnt) > tol) {
        double d = 0.0;
        if (JkDistPntCrv(&ev.pnt, &onSrf, 1, &u, &foot, &d) != 0) return 0.0;
      }
      pts.push_back(foot);
      // A refined entry adds its refined point at the same parameter, so the gap covers that
      // geometry as well.
      if (ent.ref) {
        JsPoint rp{};
        if (RefinedPoint(ent, u, &rp)) pts.push_back(rp);
      }
    }
    // Twice the radius measures the spread of all the points together, pre-edges against each
    // other included, not just their distances from the curve.
    return 2.0 * BoundingSphereRadius(pts);
  }

  // Returns the largest gap sampled on [a, b]. A negative ga or gb means not yet known; real gaps
  // are never negative, so -1 is free as a mark.
  double OnRange(double a, double b, double ga, double gb, int depth) const {
    a = std::max(a, c0);
    b = std::min(b, c1);
    if (ga < 0) ga = At(a);
    if (gb < 0) gb = At(b);
    if (std::fabs(a - b) <= 1e-9 || depth > kDepthLimit) return std::max(ga, gb);
    const double m = 0.5 * (a + b);
    const double gm = At(m);
    const double r = std::max({ga, gb, gm});
    // Without the switch a range is split only where the middle exceeds both ends and the exact
    // tolerance. Ends 0.001 and 0.002 with middle 0.0015 stop at 0.002; a middle of 0.003 splits
    // if it is above the tolerance. The known values are passed down so that no point is evaluated
    // twice.
    if (gFullSubdivision.load() || (gm > ga && gm > gb && gm > TolPointExactMin()))
      return std::max({r, OnRange(a, m, ga, gm, depth + 1), OnRange(m, b, gm, gb, depth + 1)});
    return r;
  }

  // The breakpoints of the initial ranges, from the control points' nodes.
  std::vector<double> Ranges() const {
    std::vector<double> nodes{c0};
    const int p = crv->kv.degree;
    for (int i = 1; p > 0 && i + 1 < crv->ncp; ++i) {
      double g = 0.0;
      // A node is the mean of p successive knots. For a cubic with 5 control points and knots 0,
      // 0, 0, 0, 0.5, 1, 1, 1, 1 the inner nodes are 1/6, 1/2 and 5/6.
      for (int j = i + 1; j <= i + p; ++j) g += crv->kv.knots[j];
      g /= p;
      // Nodes that coincide, as at repeated knots, or that touch either end are dropped, so the
      // ranges keep a positive width.
      if (g >= nodes.back() + 1e-9 && g <= c1 - 1e-9) nodes.push_back(g);
    }
    nodes.push_back(c1);
    const int m = static_cast<int>(nodes.size());
    std::vector<double> brk;
    // Few nodes are made denser by midpoints: 2 nodes give 3 breakpoints and 5 give 9.
    if (m < 6) {
      for (int i = 0; i < m; ++i) {
        if (i > 0) brk.push_back(0.5 * (nodes[static_cast<size_t>(i - 1)] + nodes[static_cast<size_t>(i)]));
        brk.push_back(nodes[static_cast<size_t>(i)]);
      }
    } else if (m < 10) {
      brk = nodes;
    } else {
      // Many nodes are thinned to nine, first and last kept. With 12 nodes the indices are 0, 1,
      // 2, 4, 5, 6, 8, 9 and 11.
      for (int i = 0; i <= 8; ++i) brk.push_back(nodes[static_cast<size_t>(std::floor(i * (m - 1) * 0.125))]);
    }
    return brk;
  }
};

// The edge's pre-images as kind-3 entries (2D curve and face surface), and
// the edge's curve; 1 when a loop is deleted or a fetch fails.
int UnrefinedEntries(JsApplTopTable* tt, int edge, GeomEntSet* set, JsNurbCurv** crv) {
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
  const int n = JkTtCount(e->list_img);
  for (int i = 0; i < n; ++i) {
    // The record is looked up anew on each pass rather than held across the geometry fetches of
    // the pass before.
    if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
    JsXRef2 img{};
    JsLoop* lp = nullptr;
    if (int st = JkListGet(e->list_img, i, &img)) return st;
    if (int st = JkTtGetPtr(tt->tbl_loop, img.a, &lp)) return st;
    if (lp->mod == JK_TT_DELETED) return TopoErrLog(TOPO_ERR_BAD_ARG, "edge pre-images");
    JsGeomEnt ent = UvOnSrf(nullptr, nullptr);
    set->ents.push_back(ent);
    // The entry is in the set before anything is fetched into it, so a later failure leaves the
    // fetched geometry with the set. The reference holds only until the next push_back.
    JsGeomEnt& slot = set->ents.back();
    if (int st = JkPEdgGetCrv2d(tt, img.b, img.a, &slot.crv)) return st;
    if (int st = JkFaceGetSrf(tt, lp->face_indx.b, lp->face_indx.a, &slot.srf)) return st;
  }
  return JkEdgGetCrv(tt, edge, crv);
}

}  // namespace

namespace {
double WholeEdgeGap(JsApplTopTable* tt, const JsNurbCurv* crv, int n, const JsGeomEnt* ents, double tol);
int UnrefinedGapAtT(JsApplTopTable* tt, int edge, double t, double* gap);
}  // namespace

// Takes effect for one JkEdgeGap call: the next one to finish clears it, on whichever thread it
// runs.
void JkEnableEdgeGapTest() { gFullSubdivision.store(1); }

double JkEdgeGap(JsApplTopTable* tt, const JsNurbCurv* crv, int n, const JsGeomEnt* ents, double tol) {
  double best = 0.0;
  try {
    best = WholeEdgeGap(tt, crv, n, ents, tol);
  } catch (...) {
    TopoErrCaught("JkEdgeGap");
  }
  // Reached after a caught exception too, so the switch does not leak into a later call. The best
  // value is then still 0.
  gFullSubdivision.store(0);
  return best;
}

int JkEdgUnRfnGapAtT(JsApplTopTable* tt, int edge, double t, double* gap) {
  try {
    return UnrefinedGapAtT(tt, edge, t, gap);
  } catch (...) {
    return TopoErrCaught("JkEdgUnRfnGapAtT");
  }
}

namespace {

double WholeEdgeGap(JsApplTopTable* tt, const JsNurbCurv* crv, int n, const JsGeomEnt* ents, double tol) {
  double best = 0.0;
  if (crv && (n == 0 || ents)) {
    const Gapper g{tt, crv, n, ents, tol, crv->kv.t0, crv->kv.t1};
    std::vector<double> brk = g.Ranges();
    if (brk.size() < 2) {
      brk.clear();
      for (int i = 0; i <= 16; ++i) brk.push_back(g.c0 + (g.c1 - g.c0) * 0.0625 * i);
    }
    double prev = -1.0;
    for (size_t i = 0; i + 1 < brk.size(); ++i) {
      const double a = brk[i], b = brk[i + 1];
      // The gap at the right end becomes the left end's value of the next range, so shared
      // breakpoints are evaluated once. Only the first range starts with -1.
      const double gb = g.At(std::min(b, g.c1));
      best = std::max(best, g.OnRange(a, b, prev, gb, 0));
      prev = gb;
    }
  }
  return best;
}

int UnrefinedGapAtT(JsApplTopTable* tt, int edge, double t, double* gap) {
  const char* op = "JkEdgUnRfnGapAtT";
  if (!tt || !gap) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  *gap = TolPointBasic();
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
  // An edge without pre-images has nothing to compare with and keeps the basic tolerance set
  // above.
  if (JkTtCount(e->list_img) == 0) return 0;
  GeomEntSet set;
  OwnedCrv crv;
  if (int st = UnrefinedEntries(tt, edge, &set, &crv.p)) return st;
  const Gapper g{tt, crv.p, static_cast<int>(set.ents.size()), set.ents.data(), JgTolPoint, crv.p->kv.t0, crv.p->kv.t1};
  *gap = 1.1 * g.At(t);
  return 0;
}

// The point where the pre-edge {loop, pre-edge} on its face's surface meets
// the plane (org, nrm): the one nearest to org when it meets it more than
// once. *found is 0 when it misses the plane. 0, or the status of the fetch
// or intersection that failed.
int PEdgPlnXPnt(JsApplTopTable* tt, const JsXRef2& img, const JsXRef2& face, const JsPoint& org, const JsPoint& nrm,
                int* found, JsPoint* out) {
  *found = 0;
  OwnedCrv uv;
  OwnedSrf srf;
  if (int st = JkPEdgGetCrv2d(tt, img.b, img.a, &uv.p)) return st;
  if (int st = JkFaceGetSrf(tt, face.b, face.a, &srf.p)) return st;
  int n = 0;
  JsPoint* pts = nullptr;
  if (int st = JkSrfCrvXRefPln(uv.p, srf.p, &org, &nrm, JgTolPoint, &n, &pts, nullptr)) return st;
  // The first point is taken unconditionally, since *out holds no usable point until *found is 1.
  for (int i = 0; i < n; ++i)
    if (*found == 0 || Dist(pts[i], org) < Dist(*out, org)) {
      *out = pts[i];
      *found = 1;
    }
  JkMemFree(&pts);
  return 0;
}

using dbvec::Cross;

// The gap in the plane through the edge point at t that holds dir and is
// normal to the tangent's part across dir.
int SectionPlaneGap(JsApplTopTable* tt, int edge, double t, const double* dir, double* gap) {
  JsPoint x{}, d1{};
  if (int st = JkEdgEval(tt, edge, t, 1, &x.x, &d1.x, nullptr)) return st;
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
  const int n = JkTtCount(e->list_img);
  if (n == 0) return 0;
  const JsPoint d{dir[0], dir[1], dir[2]};
  // The double cross product is the tangent's part across d, reversed and scaled by the squared
  // length of d. With d = (1, 0, 0) and d1 = (3, 4, 0) the inner product is (0, 0, 4) and the
  // normal (0, -4, 0), so the plane holds d. A zero direction gives a zero normal and takes the
  // fallback below.
  const JsPoint nrm = Cross(d, Cross(d, d1));
  // A tangent along the direction leaves no section plane: measure the
  // gap as if no direction were given.
  if (std::sqrt(nrm.x * nrm.x + nrm.y * nrm.y + nrm.z * nrm.z) <= 1e-12) return JkEdgUnRfnGapAtT(tt, edge, t, gap);
  std::vector<JsPoint> pts{x};
  for (int i = 0; i < n; ++i) {
    if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 0;
    JsXRef2 img{};
    if (JkListGet(e->list_img, i, &img) != 0) return 0;
    JsLoop* lp = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_loop, img.a, &lp)) return st;
    // A deleted loop ends the measurement with status 0 and the caller's preset gap, whereas
    // UnrefinedEntries reports it as an error.
    if (lp->mod == JK_TT_DELETED) return 0;
    int found = 0;
    JsPoint p{};
    if (int st = PEdgPlnXPnt(tt, img, lp->face_indx, x, nrm, &found, &p)) return st;
    // A pre-edge that misses the plane adds no point and so does not widen the gap.
    if (found) pts.push_back(p);
  }
  *gap = std::max(*gap, 2.01 * BoundingSphereRadius(pts));
  return 0;
}

}  // namespace

int EdgTUnRfnAngGap(JsApplTopTable* tt, int edge, double t, const double* dir, double* gap) {
  const char* op = "EdgTUnRfnAngGap";
  if (!tt || !gap) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    // Without a direction, or before feature version 2100, the gap is measured in space and not in
    // a section plane.
    if (!dir || FtrBefore(kFtrV2100)) return JkEdgUnRfnGapAtT(tt, edge, t, gap);
    *gap = TolPointBasic();
    return SectionPlaneGap(tt, edge, t, dir, gap);
  } catch (...) {
    return TopoErrCaught(op);
  }
}

#ifdef TARVO_TEST_HOOKS
// Returns the full number of breakpoints even when cap cuts the copy short; a null brk just asks
// for the number.
int JkEdgGapTestRanges(const JsNurbCurv* crv, double* brk, int cap) {
  if (!crv) return -1;
  const std::vector<double> b = Gapper{nullptr, crv, 0, nullptr, 0.0, crv->kv.t0, crv->kv.t1}.Ranges();
  for (size_t i = 0; brk && i < b.size() && static_cast<int>(i) < cap; ++i) brk[i] = b[i];
  return static_cast<int>(b.size());
}
int JkEdgGapTestSwitch() { return gFullSubdivision.load(); }
// Reading also sets the counter to zero, so each call reports the evaluations since the last one.
long JkEdgGapTestEvals() { return gGapEvals.exchange(0); }
#endif

int DistCrvToUvcv(const JsNurbCurv* crv, const JsNurbSurf* srf, const JsNurbCurv* uv, int n, int mode, double* dist) {
  if (!dist) return TopoErrLog(TOPO_ERR_BAD_ARG, "DistCrvToUvcv");
  JsGeomEnt a{};
  a.kind = JK_ENT_CURVE;
  a.crv = const_cast<JsNurbCurv*>(crv);
  a.id = a.id2 = -1;
  // The entity fields are not const, hence the casts; a and b only borrow the caller's geometry.
  const JsGeomEnt b = UvOnSrf(const_cast<JsNurbCurv*>(uv), const_cast<JsNurbSurf*>(srf));
  double dMin = 0.0;
  // Of the two distances computed only the second reaches the caller; dMin is dropped.
  return CvCvMxMnDist(&a, &b, n, mode, 0, &dMin, dist);
}

int DistCrvToPEdg(JsApplTopTable* tt, const JsNurbCurv* crv, const JsXRef2* pe, int n, int mode, double* dist) {
  const char* op = "DistCrvToPEdg";
  if (!tt || !pe || !dist) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, pe->a, &lp)) return st;
  if (lp->mod == JK_TT_DELETED) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  // The face index is copied out of the loop record before the fetches, so lp is not needed after
  // them.
  const JsXRef2 face = lp->face_indx;
  JsNurbCurv* uv = nullptr;
  JsNurbSurf* srf = nullptr;
  int st = JkPEdgGetCrv2d(tt, pe->b, pe->a, &uv);
  // The steps are chained by status instead of returning early, so both frees below run whichever
  // step fails.
  if (st == 0) st = JkFaceGetSrf(tt, face.b, face.a, &srf);
  if (st == 0) st = DistCrvToUvcv(crv, srf, uv, n, mode, dist);
  JkCrvFree(&uv);
  JkSrfFree(&srf);
  return st;
}
