// Face division at isolines: parameter lists from knots, loops and the
// sampler, the nudge off boundary nodes, the arc-length refinement, and the
// isoline records and surface grid of the FaceRep.
#include "tess/FaceDivIso.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomArcLenTab.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomSplit.h"
#include "geom/GeomSrfSample.h"
#include "geom/GeomTol.h"
#include "handles/JkTopoHndl.h"
#include "tess/CalcSrfNodes.h"

// Turns a face's surface into isolines and a grid of sampled points and normals, held in its
// FaceRep. FaceDivIso cuts the surface to the loop box, collects u and v values from the knots,
// CalcSrfNodes and the sampler, optionally refines them by arc length, and evaluates the surface
// at every u-v pair. Values are nudged off the boundary nodes twice, since later steps add new
// ones. The new isolines and grid are complete before the old ones are released, so a throw on the
// way leaves the stored ones in place.
const char* const kFaceDivIsoUnit = "src\\triangulation\\FaceDivIso";

namespace {
[[noreturn]] void Throw(int line) { throw JK::JkException(kFaceDivIsoUnit, line); }

constexpr double kDistinct = 1e-9;
constexpr int kThinKnots = 61;
constexpr int kIsoCapacity = 100;
constexpr double kArcLenNewtonTol = 1e-9;
constexpr double kMidWeight = 0.64387348734;

// These deleters let unique_ptr release library objects on every way out, including the throws
// between their creation and last use.
struct SrfFree {
  void operator()(JsNurbSurf* s) const { JkSrfFree(s); }
};
struct CrvFree {
  void operator()(JsNurbCurv* c) const { JkCrvFree(c); }
};
struct MemFree {
  void operator()(double* p) const { JkMemFree(&p); }
};
struct TabFree {
  void operator()(JsArcLenTab* t) const { PurgeTsTable(&t); }
};

// The isolines of a list; partly made ones released on a throw.
JsIsoline* MakeIsolines(const std::vector<double>& vals) {
  JsIsoline* iso = nullptr;
  // At least one record is requested, so an empty list does not ask for zero bytes.
  if (JkMemAlloc(std::max<size_t>(vals.size(), 1) * sizeof(JsIsoline), &iso) != 0) Throw(kFaceDivLineAlloc);
  std::memset(iso, 0, std::max<size_t>(vals.size(), 1) * sizeof(JsIsoline));
  for (size_t i = 0; i < vals.size(); ++i) {
    if (JkMemAlloc(kIsoCapacity * sizeof(int32_t), &iso[i].nodes) != 0) {
      // Only the records before i own a node array at this point.
      for (size_t k = 0; k < i; ++k) JkIsolinePurge(&iso[k]);
      JkMemFree(&iso);
      Throw(kFaceDivLineAlloc);
    }
    iso[i].active = 1;
    iso[i].value = vals[i];
    iso[i].capacity = kIsoCapacity;
  }
  return iso;
}

// Null rows are skipped, which lets a partly built grid be released as long as its row pointers
// were zeroed first.
void FreeGrid(JsGridSample*** grid, int rows) {
  if (!*grid) return;
  for (int j = 0; j < rows; ++j)
    if ((*grid)[j]) JkMemFree(&(*grid)[j]);
  JkMemFree(grid);
}
}  // namespace

void KnotParamList(std::vector<double>& list, const JsKnotVec& kv, bool thin, bool capSteps) {
  list.clear();
  const int K = kv.nknots;
  if (K <= 0 || !kv.knots) return;
  const double* k = kv.knots;
  auto take = [&](double x) {
    // Comparing with the last kept value collapses repeated knots into one.
    if (list.empty() || std::fabs(x - list.back()) > kDistinct) list.push_back(x);
  };
  if (!thin || K < kThinKnots) {
    for (int i = 0; i < K; ++i) take(k[i]);
  } else {
    // For K = 100, ln K x 10 is 46.05, so n = 46 and step = 2: k[0], k[2], k[4] and so on up to
    // k[98], or up to k[90] with capSteps, then k[99]. Short vectors must not get here, because K
    // < n would make step 0 and the loop endless.
    const int n = static_cast<int>(std::trunc(std::log(static_cast<double>(K)) * 10.0));
    const int step = K / n;
    take(k[0]);
    for (int j = 1; j * step < K && (!capSteps || j < n); ++j) take(k[j * step]);
    take(k[K - 1]);
  }
  // The last knot may have been dropped as too close to its predecessor; overwriting makes the
  // list end exactly on it.
  list.back() = k[K - 1];
  // A closed direction with the values 0 and 1 becomes 0, 0.5, 1 and so gets an inner isoline.
  if (list.size() == 2 && kv.closed != 0) {
    list.push_back(k[K - 1]);
    list[1] = 0.5 * (list[0] + list[2]);
  }
}

void NodeUSetMk(std::set<double>& set, int count, const JsPreEdgEvent* nodes) {
  set.clear();
  for (int i = 0; i < count; ++i) set.insert(nodes[i].pnt.u);
}

void NodeVSetMk(std::set<double>& set, int count, const JsPreEdgEvent* nodes) {
  set.clear();
  for (int i = 0; i < count; ++i) set.insert(nodes[i].pnt.v);
}

void IsoParamNudge(const std::set<double>& set, std::vector<double>& list) {
  const double w = kNudgeWindow;
  for (size_t i = 1; i + 1 < list.size(); ++i) {
    const double x = list[i];
    // d holds the offsets of the nearby nodes from x in ascending order, framed by -w and w, so
    // neighbours in d bound the free gaps.
    std::vector<double> d{-w};
    double m = HUGE_VAL;
    for (auto it = set.lower_bound(x - w); it != set.end() && *it <= x + w; ++it) {
      d.push_back(*it - x);
      m = std::min(m, std::fabs(*it - x));
    }
    if (d.size() == 1 || m > kNudgeNear) continue;
    d.push_back(w);
    size_t best = 0;
    // With nodes at offsets 0 and 4e-8 the gaps are 1e-7, 4e-8 and 6e-8, so the first wins and x
    // moves by -5e-8. On a tie the lower gap is kept.
    for (size_t k = 1; k + 1 < d.size(); ++k)
      if (d[k + 1] - d[k] > d[best + 1] - d[best]) best = k;
    list[i] = x + 0.5 * (d[best] + d[best + 1]);
  }
}

void CrvArcLenSplit(const double settings[2], const JsNurbCurv* crv, std::vector<double>& list) {
  const double h = settings[kDivArcLenStep];
  JsArcLenTab* raw = nullptr;
  if (JkCrvArcLenTab(crv, &raw) != 0) Throw(kFaceDivLineArcLen);
  std::unique_ptr<JsArcLenTab, TabFree> tab(raw);
  const double total = tab->len[tab->n - 1];
  if (h > total || list.empty()) return;
  double prev = 0.0;
  if (CvLenFromParam(tab.get(), list[0], &prev) != 0) Throw(kFaceDivLineArcLen);
  // New values are appended to the same list, so the count is fixed here to keep the walk on the
  // original spans. These must be in ascending order, as each length is measured from the entry
  // before.
  const size_t present = list.size();
  for (size_t i = 1; i < present; ++i) {
    double l = 0.0;
    if (CvLenFromParam(tab.get(), list[i], &l) != 0) Throw(kFaceDivLineArcLen);
    const double d = l - prev;
    if (d > h) {
      // A span of d = 10 with h = 3 gives n = 3 and two new values, at lengths 3.33 and 6.67 from
      // its start. A span below 2h gets none.
      const int n = static_cast<int>(std::trunc(d / h));
      for (int j = 1; j < n; ++j) {
        double t = 0.0;
        if (ParmFrCvLnNewtn(tab.get(), prev + j * d / n, kArcLenNewtonTol, &t) != 0) Throw(kFaceDivLineArcLen);
        list.push_back(t);
      }
    }
    prev = l;
  }
}

void IsoArcLenRefine(const double settings[2], const JsNurbSurf* srf, std::vector<double>& uList,
                     std::vector<double>& vList) {
  const double wHi = 1.0 - kMidWeight;
  // For a range of 0 to 1 this is about 0.356, so the curve runs beside the middle, not through
  // it.
  const double vm = kMidWeight * srf->vk.t0 + wHi * srf->vk.t1;
  const double um = kMidWeight * srf->uk.t0 + wHi * srf->uk.t1;
  const JsIsoDef alongU{srf, 0, vm}, alongV{srf, 1, um};
  for (int pass = 0; pass < 2; ++pass) {
    JsNurbCurv* raw = nullptr;
    if (JkNrbMkCrv(10, 3, pass == 0 ? &alongU : &alongV, JgTolPoint, &raw) != 0 || !raw) Throw(kFaceDivLineIsoCrv);
    std::unique_ptr<JsNurbCurv, CrvFree> crv(raw);
    CrvArcLenSplit(settings, crv.get(), pass == 0 ? uList : vList);
  }
}

int FaceDivIso(const double settings[2], JsApplTopTable* tt, const JsXRef2* face, int noInner) {
  JcTtFcHndl fh(tt, *face);
  JsFace* frec = fh.entPtr();
  FaceRep* rep = static_cast<FaceRep*>(frec->app.data);
  if (!rep) Throw(kFaceDivLineNoRep);
  std::unique_ptr<JsNurbSurf, SrfFree> srf(fh.srf(false));
  const double* lb = fh.lp().bounds();

  // The surface range and the clamped loop box.
  double R[4];
  const JsKnotVec* kvs[2] = {&srf->uk, &srf->vk};
  for (int d = 0; d < 2; ++d) {
    const JsKnotVec& kv = *kvs[d];
    if (JgFtrVersion >= kDivKnotRangeVersion) {
      // For degree 3 and 12 knots the range is k[3] to k[8].
      R[2 * d] = kv.knots[kv.degree];
      R[2 * d + 1] = kv.knots[kv.nknots - kv.degree - 1];
    } else {
      R[2 * d] = kv.t0;
      R[2 * d + 1] = kv.t1;
    }
  }
  double B[4];
  for (int d = 0; d < 2; ++d) {
    B[2 * d] = std::max(lb[2 * d], R[2 * d]);
    B[2 * d + 1] = std::min(lb[2 * d + 1], R[2 * d + 1]);
    // A loop box that is empty or too thin after clamping is replaced by the full surface range in
    // that direction.
    if (!(B[2 * d + 1] > B[2 * d] + kDistinct)) {
      B[2 * d] = R[2 * d];
      B[2 * d + 1] = R[2 * d + 1];
    }
  }
  if (B[0] > R[0] + kDistinct || B[1] < R[1] - kDistinct || B[2] > R[2] + kDistinct || B[3] < R[3] - kDistinct) {
    JsNurbSurf* sub = nullptr;
    if (ExtractSubSf(srf.get(), &B[0], &B[2], &sub) != 0 || !sub) Throw(kFaceDivLineSubSrf);
    // From here on the knots are those of the cut surface. kvs still points into the released one
    // and must not be read again.
    srf.reset(sub);
  }

  // The parameter lists.
  std::vector<double> uList, vList;
  KnotParamList(uList, srf->uk);
  KnotParamList(vList, srf->vk);
  std::set<double> uNodes, vNodes;
  NodeUSetMk(uNodes, rep->nNodes, rep->nodes);
  NodeVSetMk(vNodes, rep->nNodes, rep->nodes);
  IsoParamNudge(uNodes, uList);
  IsoParamNudge(vNodes, vList);
  CalcSrfNodes(tt, face, noInner, uNodes, vNodes, uList, vList);
  std::sort(uList.begin(), uList.end());
  std::sort(vList.begin(), vList.end());

  // The sampler's refinement to the facet tolerance.
  const JsPoint2 corners[4] = {{B[0], B[2]}, {B[1], B[2]}, {B[1], B[3]}, {B[0], B[3]}};
  const double view[3] = {0, 0, 1}, off[2] = {0, 0};
  int rows = 0, cols = 0;
  double* rawSamples = nullptr;
  if (SrfMeshSample(srf.get(), 4, corners, static_cast<int>(uList.size()), uList.data(), static_cast<int>(vList.size()),
                    vList.data(), settings[kDivTol], view, off, 0.0, kSrfSampleRefineTri, &rows, &cols,
                    &rawSamples) != 0)
    Throw(kFaceDivLineSample);
  std::unique_ptr<double, MemFree> samples(rawSamples);
  // Samples are stored row by row, v by row and u by column; the cast keeps the offset out of int
  // arithmetic.
  auto at = [&](int r, int q) { return samples.get() + (static_cast<size_t>(r) * cols + q) * kSrfSampleStride; };
  // Inner values closer than kDistinct to the last kept one are dropped, but the final value is
  // kept exactly: 0, 0.5, 1 - 5e-10, 1 becomes 0, 0.5, 1. With n > 1 the result has at least two
  // values.
  auto rebuild = [&](std::vector<double>& list, int n, auto value) {
    list.assign(1, value(0));
    for (int k = 1; k + 1 < n; ++k)
      if (value(k) >= list.back() + kDistinct) list.push_back(value(k));
    if (n > 1) {
      const double last = value(n - 1);
      if (last - list.back() < kDistinct && list.size() > 1)
        list.back() = last;
      else
        list.push_back(last);
    }
  };
  rebuild(uList, cols, [&](int q) { return at(0, q)[0]; });
  rebuild(vList, rows, [&](int r) { return at(r, 0)[1]; });
  samples.reset();

  if (settings[kDivArcLenStep] > JgTolPoint) {
    IsoArcLenRefine(settings, srf.get(), uList, vList);
    // The refinement appends its values at the end, and the grid needs them in order.
    std::sort(uList.begin(), uList.end());
    std::sort(vList.begin(), vList.end());
  }
  IsoParamNudge(uNodes, uList);
  IsoParamNudge(vNodes, vList);

  // Isolines and the grid.
  const int nu = static_cast<int>(uList.size()), nv = static_cast<int>(vList.size());
  std::vector<JsPoint> pts(static_cast<size_t>(nu) * nv), nrms(pts.size());
  if (EvSurfGridNorm(srf.get(), nu, uList.data(), nv, vList.data(), pts.data(), nrms.data()) != 0)
    Throw(kFaceDivLineGrid);
  JsIsoline* uIso = MakeIsolines(uList);
  JsIsoline* vIso = nullptr;
  JsGridSample** grid = nullptr;
  try {
    vIso = MakeIsolines(vList);
    if (JkMemAlloc(static_cast<size_t>(nv) * sizeof(JsGridSample*), &grid) != 0) Throw(kFaceDivLineAlloc);
    // Zeroed rows let the handler below release a grid whose rows were only partly allocated.
    std::memset(grid, 0, static_cast<size_t>(nv) * sizeof(JsGridSample*));
    for (int j = 0; j < nv; ++j) {
      if (JkMemAlloc(static_cast<size_t>(nu) * sizeof(JsGridSample), &grid[j]) != 0) Throw(kFaceDivLineAlloc);
      for (int i = 0; i < nu; ++i) {
        const JsPoint& p = pts[static_cast<size_t>(j) * nu + i];
        const JsPoint& n = nrms[static_cast<size_t>(j) * nu + i];
        grid[j][i] = {uList[i], vList[j], p.x, p.y, p.z, n.x, n.y, n.z};
      }
    }
  } catch (...) {
    FreeGrid(&grid, nv);
    IsolinesFree(&vIso, nv);
    IsolinesFree(&uIso, nu);
    throw;
  }
  // Done after the grid is filled, so the grid keeps the true range: for 0 to 1 the outer isolines
  // lie at -0.1 and 1.1 while the outer grid columns stay at 0 and 1.
  uIso[0].value -= kOuterIsoShift;
  uIso[nu - 1].value += kOuterIsoShift;
  vIso[0].value -= kOuterIsoShift;
  vIso[nv - 1].value += kOuterIsoShift;

  // The old arrays are released with the old counts, so nu and nv must not be overwritten before
  // this.
  FreeGrid(&rep->grid, rep->nv);
  IsolinesFree(&rep->uIso, rep->nu);
  IsolinesFree(&rep->vIso, rep->nv);
  rep->uIso = uIso;
  rep->vIso = vIso;
  rep->grid = grid;
  rep->nu = nu;
  rep->nv = nv;
  return 0;
}
