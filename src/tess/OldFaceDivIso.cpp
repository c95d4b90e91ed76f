// Isolines of the older face triangulator: the parameter lists from the
// trimmed surface, the values through small trimming loops, the sampler's
// grid and the inactive marks of isolines that fall onto their neighbour.
#include "tess/OldFaceDivIso.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomParamStep.h"
#include "geom/GeomPoint.h"
#include "geom/GeomSrfExtend.h"
#include "geom/GeomSrfSample.h"
#include "geom/GeomTol.h"
#include "tess/FaceDivIso.h"
#include "tess/FaceTriPre1910.h"
#include "tess/TessErr.h"
#include "tess/TessLoopWalk.h"

// Builds the u- and v-isolines and the sample grid of one face and hangs them on the face record
// as a FaceRep. OldFaceDivIso drives the steps: parameter lists from knots and trimming loops,
// sorting, an optional refinement by arc length, then sampling of the surface. The isolines are
// made from the sampler's rows and columns, not from the requested lists, so grid and isolines
// agree in number. Isolines too close to a neighbour are marked inactive by value or, from
// kOldIsoSpaceVersion on, by their samples in space. The lists are passed from step to step and
// must be sorted before sampling.
const char* const kFaceTriPre1910Unit = "src\\triangulation\\JkTriFacePre1910";

namespace {

constexpr double kDistinct = 1e-9;
constexpr int kIsoCapacity = 100;
constexpr double kBoxShrink = 0.05;
constexpr double kStartNearMiddle = 1e-5;
constexpr double kFar = 1e20;

// Isolines of the values, every one active with an empty list of 100.
int MakeIsolines(const std::vector<double>& vals, JsIsoline** out) {
  *out = nullptr;
  // At least one record is allocated, so an empty list still gives a block to hang on the face.
  const size_t n = std::max<size_t>(vals.size(), 1);
  JsIsoline* iso = nullptr;
  if (JkMemAlloc(n * sizeof(JsIsoline), &iso) != 0) return 1;
  std::memset(static_cast<void*>(iso), 0, n * sizeof(JsIsoline));
  for (size_t i = 0; i < vals.size(); ++i) {
    if (JkMemAlloc(kIsoCapacity * sizeof(int32_t), &iso[i].nodes) != 0) {
      // The count i covers the records whose node lists were made; the failed one is not among
      // them.
      IsolinesFree(&iso, static_cast<int>(i));
      return 1;
    }
    iso[i].active = 1;
    iso[i].value = vals[i];
    iso[i].capacity = kIsoCapacity;
  }
  *out = iso;
  return 0;
}

// The (u, v) box of a curve's control points.
void CrvUvBox(const JsNurbCurv& c, double box[4]) {
  if (JkBndBoxMk(c.rational ? -c.stride : 2, c.ncp, c.cps, box) != 0) JkBndBoxInit(2, box);
}

// The activity of the isolines of one direction: vals[i] the sampled value.
void MarkActive(JsIsoline* iso, int n, double tol, const std::function<bool(int, int)>& same) {
  // A value far from any parameter, so that the first isoline does not count as close to a
  // predecessor.
  double prev = kFar;
  for (int i = 0; i < n; ++i) {
    // Compared with the direct predecessor even when that one is inactive: with tol 0.1, the
    // values 0, 0.06 and 0.12 leave only the first active in this pass.
    const bool close = std::fabs(iso[i].value - prev) < tol;
    iso[i].active = close || (JgFtrVersion >= kOldIsoSpaceVersion && i > 0 && same(i, i - 1)) ? 0 : 1;
    prev = iso[i].value;
  }
  // The second pass is for newer versions whose last isoline was just switched off. With tol 0.1,
  // the values 0, 1 and 1.05 are first marked 1, 1, 0; then the last is switched on and its close
  // neighbour off, giving 1, 0, 1.
  if (JgFtrVersion < kOldIsoSpaceVersion || n < 1 || iso[n - 1].active) return;
  iso[n - 1].active = 1;
  for (int i = n - 2; i >= 0; --i) {
    // Stops at the first isoline that differs from the last one in both value and space. If none
    // does, even the first isoline becomes inactive.
    if (!(std::fabs(iso[i].value - iso[n - 1].value) < tol) && !same(i, n - 1)) break;
    iso[i].active = 0;
  }
}

}  // namespace

int OldKnotParamLists(const JsNurbSurf* srf, OldIsoLists* lists) try {
  if (!srf || !lists) return TessErrLog(TESS_ERR_BAD_ARG, "OldKnotParamLists");
  const bool thin = srf->kind == JK_SRF_FREE;
  KnotParamList(lists->u, srf->uk, thin, true);
  KnotParamList(lists->v, srf->vk, thin, true);
  return 0;
} catch (const std::bad_alloc&) {
  return kOldListsAlloc;
}

// The values of all loops go into one pair of lists, without a record of the loop they came from.
// A null surface gives two empty lists.
void TrimStartValues(const JsNurbSurf* srf, std::vector<double>* u, std::vector<double>* v) {
  u->clear();
  v->clear();
  for (int l = 0; srf && l < srf->ntrim; ++l)
    for (int c = 0; c < srf->trim[l].ncrv; ++c) {
      JsPoint2 p{};
      const JsNurbCurv& crv = srf->trim[l].crvs[c];
      if (TrimCrvPnt(&crv, crv.kv.t0, &p) != 0) throw JK::JkException(kFaceTriPre1910Unit, kOldLineTrimStart);
      u->push_back(p.u);
      v->push_back(p.v);
    }
}

int TrimFollowsSrfEdge(const JsNurbSurf* srf) {
  if (!srf || srf->ntrim < 1 || !srf->trim) return 0;
  const JsTrimLoop& lp = srf->trim[0];
  const JsKnotVec &ku = srf->uk, &kv = srf->vk;
  auto onEnd = [](double x, const JsKnotVec& k) {
    return std::fabs(x - k.knots[0]) <= kDistinct || std::fabs(x - k.knots[k.nknots - 1]) <= kDistinct;
  };
  for (int c = 0; c < lp.ncrv; ++c) {
    double b[4];
    CrvUvBox(lp.crvs[c], b);
    // A box of control points without width in u means that the curve keeps one u value; it counts
    // only when that value is the first or last knot. A line at u 0 on knots from 0 to 1 gives 1,
    // the same line at u 0.5 does not.
    if (b[1] - b[0] <= kDistinct && onEnd(b[0], ku)) return 1;
    if (b[3] - b[2] <= kDistinct && onEnd(b[2], kv)) return 1;
  }
  return 0;
}

int SrfNodesNeeded(const JsNurbSurf* srf, const OldIsoLists* lists) {
  if (!srf || !lists) return 0;
  if (srf->ntrim > 1) return kSrfNodesNeeded;
  int flag = 0;
  // A failed test is treated like a set flag: the face gets values through its loops.
  if (JkSrfIsUnTrm(srf, JgTolPoint, &flag) != 0 || flag != 0) return kSrfNodesNeeded;
  // Reached only with at most one trimming loop. Both directions must have fewer than three
  // values; one longer list is enough to skip this case.
  if (lists->u.size() < 3 && lists->v.size() < 3 && JgFtrVersion >= kOldIsoEdgeVersion && TrimFollowsSrfEdge(srf) == 0)
    return kSrfNodesNeeded;
  return 0;
}

int OldCalcSrfNodes(JsApplTopTable* tt, int loop, const JsNurbSurf* srf, int noInner,
                    const std::vector<double>& uStarts, const std::vector<double>& vStarts, OldIsoLists* lists) {
  if (!tt || !srf || !lists) return TessErrLog(TESS_ERR_BAD_ARG, "OldCalcSrfNodes");
  int st = 0;
  // The callback steers the walk by its result: kInner goes on, kStop ends it. The status of a
  // failed box is kept in st, because the walk's own result reports only the walk.
  const int walk = TessLoopWalk(tt, loop, noInner == 0, nullptr, [&](int, const JsLoop* rec) {
    const int e = rec->app.kind;
    // The loop record's app.kind serves as index into the surface's trimming loops, so it is
    // checked against the range before use.
    if (rec->mod == JK_TT_DELETED || e < 0 || e >= srf->ntrim) return TessLoopNext::kInner;
    double b[4];
    if ((st = JkPrfLpIsectBox(&srf->trim[e], b)) != 0) return TessLoopNext::kStop;
    const double w = b[1] - b[0], h = b[3] - b[2];
    // The value is laid across the longer side; a square box goes to v. For a box of 10 by 4 the
    // range in u is 0.5 to 9.5.
    const bool alongU = w > h;
    const double lo = alongU ? b[0] + kBoxShrink * w : b[2] + kBoxShrink * h;
    const double hi = alongU ? b[1] - kBoxShrink * w : b[3] - kBoxShrink * h;
    std::vector<double>& list = alongU ? lists->u : lists->v;
    // Values added for earlier loops are in the list too, so one isoline can serve several loops.
    // A value exactly at lo or hi does not count.
    for (double x : list)
      if (x > lo && x < hi) return TessLoopNext::kInner;
    const double mid = 0.5 * (lo + hi);
    const std::vector<double>& starts = alongU ? uStarts : vStarts;
    const bool startAtMid =
        std::any_of(starts.begin(), starts.end(), [&](double s) { return std::fabs(s - mid) <= kStartNearMiddle; });
    // Moves the isoline off a trimming curve's start point. Between 0.5 and 9.5 the middle is 5;
    // with a start at 5 the value becomes about 5.375.
    list.push_back(startAtMid ? kOldIsoOffMiddle * lo + (1.0 - kOldIsoOffMiddle) * hi : mid);
    return TessLoopNext::kInner;
  });
  if (walk != 0) return TessErrLog(TESS_ERR_BAD_ARG, "OldCalcSrfNodes");
  return st;
}

int OldIsoListsMk(JsApplTopTable* tt, const JsNurbSurf* srf, const JsFace* face, int noInner, OldIsoLists* lists,
                  int* needNodes) {
  if (needNodes) *needNodes = 0;
  if (!tt || !srf || !face || !lists || !needNodes) return TessErrLog(TESS_ERR_BAD_ARG, "OldIsoListsMk");
  if (int st = OldKnotParamLists(srf, lists)) return st;
  std::vector<double> us, vs;
  try {
    // Runs before the need is known, so a trimming curve that cannot be evaluated fails the stage
    // even when no loop values are wanted.
    TrimStartValues(srf, &us, &vs);
    *needNodes = SrfNodesNeeded(srf, lists);
    if (*needNodes != 0) return OldCalcSrfNodes(tt, face->lp_indx, srf, noInner, us, vs, lists);
  } catch (...) {
    return TessErrCaught("OldIsoListsMk");
  }
  return 0;
}

int OldCrvArcLenSplit(const double settings[2], const JsNurbCurv* crv, std::vector<double>* list) try {
  CrvArcLenSplit(settings, crv, *list);
  return 0;
} catch (...) {
  return 1;
}

int OldIsoArcLenRefine(const double settings[2], const JsNurbSurf* srf, OldIsoLists* lists) {
  // Each direction is measured on a single curve: the u list along the start of v, the v list
  // along the start of u.
  const JsIsoDef alongU{srf, 0, srf->vk.t0}, alongV{srf, 1, srf->uk.t0};
  for (int pass = 0; pass < 2; ++pass) {
    JsNurbCurv* c = nullptr;
    if (JkNrbMkCrv(10, 3, pass == 0 ? &alongU : &alongV, JgTolPoint, &c) != 0 || !c) return 1;
    const int st = OldCrvArcLenSplit(settings, c, pass == 0 ? &lists->u : &lists->v);
    // The curve is freed before the status is looked at, so that a failed split does not leak it.
    JkCrvFree(&c);
    if (st != 0) return 1;
  }
  return 0;
}

int IsoSame3D(JsGridSample* const* rows, int nRows, int rowLen, int i, int j, int dir, double tol) {
  auto same = [tol](const JsGridSample& a, const JsGridSample& b) {
    const JsPoint p{a.x, a.y, a.z}, q{b.x, b.y, b.z};
    return JkPnt3Same(&p, &q, tol) != 0;
  };
  if (dir == 0) {
    // A u-isoline is a column of the grid, so the two are compared in every row; the first pair
    // further apart than tol decides. A v-isoline is a row and is compared along its length below.
    for (int r = 0; r < nRows; ++r)
      if (!same(rows[r][i], rows[r][j])) return 0;
    return 1;
  }
  for (int q = 0; q < rowLen; ++q)
    if (!same(rows[i][q], rows[j][q])) return 0;
  return 1;
}

int OldFaceDivIso(const double settings[2], double tolU, double tolV, JsFace* faceRec, JsNurbSurf* srf,
                  JsApplTopTable* tt, int noInner, OldIsoLists* lists) {
  if (!settings || !faceRec || !srf || !tt || !lists) return TessErrLog(TESS_ERR_BAD_ARG, "OldFaceDivIso");
  int need = 0;
  if (int st = OldIsoListsMk(tt, srf, faceRec, noInner, lists, &need)) return st;
  // Values through trimming loops were appended at the end of the lists, so the order has to be
  // restored before the next steps.
  SortDouble(static_cast<int>(lists->u.size()), lists->u.data());
  SortDouble(static_cast<int>(lists->v.size()), lists->v.data());
  // A spacing of 0, or one within the point tolerance, turns the refinement off. The lists are
  // sorted again after it because it can add values.
  if (settings[1] > JgTolPoint) {
    if (OldIsoArcLenRefine(settings, srf, lists) != 0) return 1;
    SortDouble(static_cast<int>(lists->u.size()), lists->u.data());
    SortDouble(static_cast<int>(lists->v.size()), lists->v.data());
  }
  const double u0 = srf->uk.t0, u1 = srf->uk.t1, v0 = srf->vk.t0, v1 = srf->vk.t1;
  const JsPoint2 corners[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  const double view[3] = {0, 0, 1}, off[2] = {0, 0};
  int rows = 0, cols = 0;
  double* samples = nullptr;
  if (SrfMeshSample(srf, 4, corners, static_cast<int>(lists->u.size()), lists->u.data(),
                    static_cast<int>(lists->v.size()), lists->v.data(), settings[0], view, off, 0.0, 1, &rows, &cols,
                    &samples) != 0)
    return 1;
  JsIsoline *uIso = nullptr, *vIso = nullptr;
  JsGridSample** grid = nullptr;
  int st = 0;
  std::vector<double> uVals(static_cast<size_t>(cols)), vVals(static_cast<size_t>(rows));
  // The samples lie row by row, kSrfSampleStride doubles each, with u first and v second. The u
  // values are read along the first row and the v values down the first column; with 4 columns,
  // row 2 begins at sample 8.
  for (int q = 0; q < cols; ++q) uVals[q] = samples[q * kSrfSampleStride];
  for (int r = 0; r < rows; ++r) vVals[r] = samples[static_cast<size_t>(r) * cols * kSrfSampleStride + 1];
  if ((st = MakeIsolines(uVals, &uIso)) == 0 && (st = MakeIsolines(vVals, &vIso)) == 0) {
    if (JkMemAlloc(static_cast<size_t>(rows) * sizeof(JsGridSample*), &grid) != 0) {
      st = 1;
    } else {
      // Cleared so that the cleanup can tell rows that were allocated from those that were not.
      std::memset(static_cast<void*>(grid), 0, static_cast<size_t>(rows) * sizeof(JsGridSample*));
      for (int r = 0; r < rows && st == 0; ++r) {
        if (JkMemAlloc(static_cast<size_t>(cols) * sizeof(JsGridSample), &grid[r]) != 0) {
          st = 1;
          break;
        }
        // Copies raw bytes, which relies on a JsGridSample being laid out exactly like
        // kSrfSampleStride doubles.
        std::memcpy(static_cast<void*>(grid[r]), samples + static_cast<size_t>(r) * cols * kSrfSampleStride,
                    static_cast<size_t>(cols) * sizeof(JsGridSample));
      }
    }
  }
  JkMemFree(&samples);
  FaceRep* rep = nullptr;
  // The last allocation. Everything that can fail is behind it, so one cleanup block is enough and
  // the face keeps its former FaceRep on failure.
  if (st == 0 && JkMemAlloc(sizeof(FaceRep), &rep) != 0) st = 1;
  if (st != 0) {
    if (grid) {
      for (int r = 0; r < rows; ++r)
        if (grid[r]) JkMemFree(&grid[r]);
      JkMemFree(&grid);
    }
    IsolinesFree(&vIso, rows);
    IsolinesFree(&uIso, cols);
    return st;
  }
  // The comparison in space never uses more than a tenth of the facet tolerance: with a point
  // tolerance of 0.001 and a facet tolerance of 0.005 it is 0.0005.
  const double e = std::min(JgTolPoint, settings[0] * 0.1);
  MarkActive(uIso, cols, tolU, [&](int i, int j) { return IsoSame3D(grid, rows, cols, i, j, 0, e) != 0; });
  MarkActive(vIso, rows, tolV, [&](int i, int j) { return IsoSame3D(grid, rows, cols, i, j, 1, e) != 0; });
  // Done after the marking, so that the tolerance tests see the sampled values. Only the isolines
  // move outwards; grid and lists keep the unshifted parameters. With a single column or row the
  // two shifts cancel out.
  if (need != 0) {
    uIso[0].value -= kOuterIsoShift;
    uIso[cols - 1].value += kOuterIsoShift;
    vIso[0].value -= kOuterIsoShift;
    vIso[rows - 1].value += kOuterIsoShift;
  }
  std::memset(static_cast<void*>(rep), 0, sizeof *rep);
  rep->nu = cols;
  rep->nv = rows;
  rep->uIso = uIso;
  rep->vIso = vIso;
  rep->grid = grid;
  // The former FaceRep is released only now, when its replacement is complete, and the pointer on
  // the face is overwritten at once.
  FaceRep* old = static_cast<FaceRep*>(faceRec->app.data);
  FaceRepFree(&old);
  faceRec->app.data = rep;
  // The caller gets the sampler's values back, which can differ in number from the lists that were
  // passed to it.
  lists->u = std::move(uVals);
  lists->v = std::move(vVals);
  return 0;
}
