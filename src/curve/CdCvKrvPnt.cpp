// Points of a curve's curvature analysis: inflection points, curvature peaks
// and the minimum radius with their display items, the control polygon and
// the state in which a curve's analysis is drawn.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "access/CdTarg.h"
#include "base/ApBase.h"
#include "core/JkScope.h"
#include "curve/CdCvt.h"
#include "curve/CdCvKrv.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "disp/DispVisible.h"
#include "display/CdDispVisible.h"
#include "display/CdDispState.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomLength.h"
#include "geom/GeomSplit.h"
#include "om/OmHandle.h"

namespace Halvern::Tarvo::Db::Krv {
// Defined in CdCvKrv.cpp and declared again here; a change of signature there must be repeated in
// these lines.
float ViewScale();
int PutItem(const float* item, int n, int* len, float** values);
int PutLine(const double a[3], const double b[3], int* len, float** values);
}  // namespace Halvern::Tarvo::Db::Krv

using namespace Halvern::Tarvo::Db::Krv;

namespace {

constexpr double kZeroK = 1e-12;  // a curvature below this is none
// Bisection stops at this half width, in parameter units; an interval of width 1 gets there after
// 29 halvings.
constexpr double kHalfWidth = 1e-9;
constexpr double kDupTol = 1e-12;
constexpr int kPolyLevel = 4;
constexpr float kRadTol = 0.01f;  // polyline tolerance of the peak search
constexpr int kKindPenIdx = 12, kKindMarker = 13, kKindArrow = 15, kKindText = 16;
constexpr double kLabelLen = 0.06;
constexpr uint8_t kNetRgb[3] = {64, 180, 210};
constexpr int kHeadNone = -99999;
constexpr int kHeadAnalysis = 99999;

// k alone does not show which way the curve bends. Two v with a negative dot product bend to
// opposite sides, which is the test for an inflection below.
struct KVec {
  double k;     // curvature
  double v[3];  // curvature vector (k times the unit direction)
  double d[3];  // unit direction
};

int Curvature(const JsNurbCurv* c, double t, KVec* out) {
  double k = 0.0;
  JsPoint dir{};
  if (int st = JkCrvEvalCrvtr(c, t, &k, &dir)) return st;
  out->k = k;
  out->d[0] = dir.x, out->d[1] = dir.y, out->d[2] = dir.z;
  for (int i = 0; i < 3; ++i) out->v[i] = k * out->d[i];
  return 0;
}

double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Appends the curve point at t to the list.
int AddPnt(const JsNurbCurv* c, double t, JsListObj* list) {
  JsEvalCurv e{};
  if (int st = JkCrvEvalGeom(c, t, 0, 1, &e)) return st;
  const JsCdCrvPnt p{{e.pnt.x, e.pnt.y, e.pnt.z}, t};
  return JkListIns(list, list->count, &p);
}

// Bisects [lo, hi] for the change of sign of the curvature vector; the
// lower end moves while the midpoint's vector agrees with it by at least
// agree. *t the last midpoint.
int Bisect(const JsNurbCurv* c, double lo, double hi, const KVec& atLo, double agree, double* t) {
  // l moves together with lo, so a midpoint is compared with the latest vector on the lower side.
  // The caller passes lo below hi, atLo taken at lo, and the change of side between the two.
  KVec l = atLo;
  double mid = 0.5 * (lo + hi);
  for (;;) {
    mid = 0.5 * (lo + hi);
    KVec m{};
    if (int st = Curvature(c, mid, &m)) return st;
    // A midpoint without curvature is itself the inflection; otherwise the halving goes on until
    // the interval is narrow enough.
    if (m.k < kZeroK || 0.5 * (hi - lo) <= kHalfWidth) break;
    // agree settles a product of 0: with agree 0 it moves lo, with kZeroK it moves hi.
    if (Dot(m.v, l.v) >= agree) {
      lo = mid;
      l = m;
    } else {
      hi = mid;
    }
  }
  *t = mid;
  return 0;
}

// The control point i in 3D (divided by its weight; z 0 for a 2D curve).
void CtrlPnt(const JsNurbCurv* c, int i, double p[3]) {
  // The weight is the last value of a rational point. At stride 4, (2, 4, 6, 2) gives (1, 2, 3);
  // at stride 3 a rational point has two coordinates and z becomes 0. A zero weight is replaced by
  // 1 to avoid the division by 0.
  const double* q = c->cps + static_cast<size_t>(i) * c->stride;
  const int dim = c->stride - (c->rational ? 1 : 0);
  const double w = c->rational && q[dim] != 0.0 ? q[dim] : 1.0;
  for (int k = 0; k < 3; ++k) p[k] = k < dim ? q[k] / w : 0.0;
}

// Compares the turns of the control polygon at neighbouring points, a turn being the cross product
// of the two legs that meet there. For (0, 0), (1, 1), (2, -1), (3, 0) the turns are z = -3 and z
// = 3. Their product is negative, so the curve is searched between nodes 1 and 2 for the place
// where its curvature changes side.
int PolygonSearch(const JsNurbCurv* c, JsListObj* list) {
  double prev[3] = {0, 0, 0};
  for (int i = 0; i + 2 < c->ncp; ++i) {
    double a[3], b[3], d[3], e0[3], e1[3], x[3];
    CtrlPnt(c, i, a);
    CtrlPnt(c, i + 1, b);
    CtrlPnt(c, i + 2, d);
    for (int k = 0; k < 3; ++k) e0[k] = b[k] - a[k], e1[k] = d[k] - b[k];
    x[0] = e0[1] * e1[2] - e0[2] * e1[1];
    x[1] = e0[2] * e1[0] - e0[0] * e1[2];
    x[2] = e0[0] * e1[1] - e0[1] * e1[0];
    // At i = 0 there is no earlier turn to compare with.
    if (i > 0 && Dot(prev, x) < 0.0) {
      // The inflection lies between the nodes of the middle two points of
      // the four (i - 1 to i + 2).
      double lo = 0.0, hi = 0.0;
      if (int st = GetCtrlPtNode(c, i, &lo)) return st;
      if (int st = GetCtrlPtNode(c, i + 1, &hi)) return st;
      KVec k{};
      if (int st = Curvature(c, lo, &k)) return st;
      double t = lo;
      // Without curvature at lo there is no vector to bisect with, and lo itself is taken as the
      // inflection.
      if (k.k >= kZeroK)
        if (int st = Bisect(c, lo, hi, k, 0.0, &t)) return st;
      if (int st = AddPnt(c, t, list)) return st;
    }
    std::memcpy(prev, x, sizeof prev);
  }
  return 0;
}

// The sorted, distinct parameters within [t0, t1] of a polyline of the
// curve within tol (a new array *ts of *n values).
int PolyParams(const JsNurbCurv* c, float tol, int* n, double** ts) {
  *n = 0;
  *ts = nullptr;
  int na = 0, nb = 0;
  float* a1 = nullptr;
  float* a2 = nullptr;
  float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  if (int st = JkCrvAproxHPoly(tol, kPolyLevel, c, &na, &a1, &nb, &a2, lo, hi)) return st;
  JkMemFree(&a2);
  // Stays null when the polyline has no points, and *n is then 0; otherwise the caller frees the
  // array with JkMemFree.
  double* t = nullptr;
  if (na > 0 && JkMemAlloc(sizeof(double) * static_cast<size_t>(na), &t) != 0) {
    JkMemFree(&a1);
    return 1;
  }
  // A polyline point takes four floats with the parameter last, hence 4 * i + 3.
  for (int i = 0; i < na; ++i) t[i] = a1[4 * i + 3];
  JkMemFree(&a1);
  SortRemoveDuplicate(&na, t);
  // The parameters were floats, so an interval end of 0.1 can come back as 0.1000000015. Values
  // that rounding has carried outside are dropped, which keeps later evaluations within the
  // interval.
  int kept = 0;
  for (int i = 0; i < na; ++i)
    if (t[i] >= c->kv.t0 && t[i] <= c->kv.t1) t[kept++] = t[i];
  *n = kept;
  *ts = t;
  return 0;
}

// Compares the curvature vectors at neighbouring polyline parameters. Opposed vectors mean an
// inflection between them, which Bisect narrows down; a vanishing vector marks one at the sample
// itself. The first sample just supplies the starting vector.
int SampleSearch(const JsNurbCurv* c, float tol, JsListObj* list) {
  int n = 0;
  double* ts = nullptr;
  if (int st = PolyParams(c, tol, &n, &ts)) return st;
  int st = 0;
  KVec prev{};
  if (n > 0) st = Curvature(c, ts[0], &prev);
  for (int i = 1; i < n && st == 0; ++i) {
    KVec next{};
    if ((st = Curvature(c, ts[i], &next)) != 0) break;
    if (next.k >= kZeroK) {
      if (Dot(prev.v, next.v) < 0.0) {
        double t = ts[i - 1];
        if ((st = Bisect(c, ts[i - 1], ts[i], prev, kZeroK, &t)) == 0) st = AddPnt(c, t, list);
      }
    } else {
      // prev takes this vector next. When it is exactly zero the following product is 0, so the
      // same crossing is not found a second time. Flat samples in a row add one point apiece.
      st = AddPnt(c, ts[i], list);
    }
    prev = next;
  }
  JkMemFree(&ts);
  return st;
}

// PolygonSearch needs two turns to compare, which takes four control points.
bool Searchable(const JsNurbCurv* c) { return c->ncp >= 4 && c->kind != JK_CRV_LINE && c->shape != JK_SHAPE_STRAIGHT; }

// Appends a point-marker item.
int PutMarker(int color, int kind, int size, const double p[3], int* n, float** values) {
  const float item[7] = {kKindMarker,
                         static_cast<float>(color),
                         static_cast<float>(kind),
                         static_cast<float>(size),
                         static_cast<float>(p[0]),
                         static_cast<float>(p[1]),
                         static_cast<float>(p[2])};
  return PutItem(item, 7, n, values);
}

}  // namespace

// For cubic knots 0 0 0 0 1 2 2 2 2, point 1 has the node (0 + 0 + 1) / 3 = 1/3 and point 2 the
// node (0 + 1 + 2) / 3 = 1. The test of i + p keeps the last knot read inside the array.
int GetCtrlPtNode(const JsNurbCurv* crv, int i, double* node) {
  if (!crv || !node || !crv->kv.knots) return DbErrLog(kDbErrNullArg, "GetCtrlPtNode");
  const int p = crv->kv.degree;
  if (i < 0 || i >= crv->ncp || p < 1 || i + p >= crv->kv.nknots)
    return DbErrLog(kDbErrBadArg, "GetCtrlPtNode: control point");
  double s = 0.0;
  for (int j = 1; j <= p; ++j) s += crv->kv.knots[i + j];
  *node = s / p;
  return 0;
}

// A value is compared with the last one kept, not with its neighbour: of 0, 0.8e-12 and 1.6e-12
// the second is dropped and the third stays. The array is compacted in place, and a null array is
// accepted with a count of 0.
int SortRemoveDuplicate(int* n, double* values) {
  if (!n || *n < 0 || (*n > 0 && !values)) return DbErrLog(kDbErrNullArg, "SortRemoveDuplicate");
  std::sort(values, values + *n);
  int kept = 0;
  for (int i = 0; i < *n; ++i)
    if (kept == 0 || values[i] - values[kept - 1] > kDupTol) values[kept++] = values[i];
  *n = kept;
  return 0;
}

// A null *out with status 0 means the curve was not searched, an empty list that it was searched
// and nothing was found; CdCvInflectionPntGenDisp relies on the difference. The caller deletes the
// list.
int CdCvInflectionPntGet(const JsNurbCurv* crv, JsListObj** out) {
  if (!crv || !out) return DbErrLog(kDbErrNullArg, "CdCvInflectionPntGet");
  *out = nullptr;
  if (!Searchable(crv)) return 0;
  try {
    const double range[2] = {crv->kv.t0, crv->kv.t1};
    const JsExtrctOpt opt{};
    int np = 0;
    JsNurbCurv* pieces = nullptr;
    // No guard holds the pieces yet, so a failed extraction frees the array here.
    if (JkNrbExtrct(&opt, 0, crv, range, &np, &pieces) != 0 || np < 1 || !pieces) {
      JkMemFree(&pieces);
      return 1;
    }
    // The guard takes over the pieces, with the purge function for their contents, so the returns
    // below do not free them.
    CdArrCleanup136 free(reinterpret_cast<void**>(&pieces), &np,
                         [](void* c) { JkCrvPurge(static_cast<JsNurbCurv*>(c)); });
    JsListObj* list = nullptr;
    if (int st = JkListMk(2, sizeof(JsCdCrvPnt), 8, 8, 0, &list)) return st;
    int st = 0;
    for (int i = 0; i < np && st == 0; ++i) {
      const JsNurbCurv* c = &pieces[i];
      const double len = JkCrvArcLenTot(c);
      // A piece with more control points than units of length is sampled: 10 points on a length of
      // 5 give a tolerance of 5 x 0.01 / 10 = 0.005. Ten points on a length of 200, or a negative
      // length, go to the polygon search.
      if (len >= 0.0 && c->ncp > len) {
        st = SampleSearch(c, static_cast<float>(len * 0.01 / c->ncp), list);
      } else {
        st = PolygonSearch(c, list);
      }
    }
    if (st != 0) {
      JkListDel(&list);
      return st;
    }
    *out = list;
    return 0;
  } catch (...) {
    return DbErrCaught("CdCvInflectionPntGet");
  }
}

int CdCvMinRadGet(const JsNurbCurv* crv, double* t, double* radius, double pnt[3], double vec[3], JsListObj** peaks) {
  if (!crv || !t || !radius || !pnt || !vec) return DbErrLog(kDbErrNullArg, "CdCvMinRadGet");
  *t = 0.0;
  *radius = 0.0;
  for (int k = 0; k < 3; ++k) pnt[k] = vec[k] = 0.0;
  if (peaks) *peaks = nullptr;
  if (crv->kind == JK_CRV_LINE || crv->shape == JK_SHAPE_STRAIGHT) return 0;
  try {
    int n = 0;
    double* ts = nullptr;
    if (int st = PolyParams(crv, kRadTol, &n, &ts)) return st;
    JsListObj* found = nullptr;
    int st = JkListMk(2, sizeof(JsCdKrvPeak), 8, 8, 0, &found);
    // Just below 0, so that a first curvature of 0 already counts as rising.
    double prevK = -kZeroK;
    bool rising = false;
    JsCdKrvPeak cand{};
    for (int i = 0; i < n && st == 0; ++i) {
      KVec k{};
      if ((st = Curvature(crv, ts[i], &k)) != 0) break;
      if (k.k > prevK) {
        JsEvalCurv e{};
        if ((st = JkCrvEvalGeom(crv, ts[i], 0, 1, &e)) != 0) break;
        cand = JsCdKrvPeak{ts[i], k.k, {e.pnt.x, e.pnt.y, e.pnt.z}, {k.d[0], k.d[1], k.d[2]}};
        rising = true;
      } else {
        // At i = 1 the candidate is the first sample, an end of the curve, and is not recorded;
        // neither is a rise that lasts to the last sample. An equal value also ends the rise.
        if (rising && i >= 2) st = JkListIns(found, found->count, &cand);
        rising = false;
      }
      prevK = k.k;
    }
    JkMemFree(&ts);
    const auto* pk = found ? static_cast<const JsCdKrvPeak*>(found->data) : nullptr;
    int best = -1;
    // A failed list creation leaves st set, which stops the loop before found is read. The kZeroK
    // test keeps 1 / k finite, and of equal peaks the first wins.
    for (int i = 0; st == 0 && i < found->count; ++i)
      if (pk[i].k > kZeroK && (best < 0 || pk[i].k > pk[best].k)) best = i;
    if (st == 0 && peaks && found->count > 0) {
      JsListObj* list = nullptr;
      st = JkListMk(2, sizeof(JsCdCrvPnt), found->count, 8, 0, &list);
      for (int i = 0; st == 0 && i < found->count; ++i) {
        const JsCdCrvPnt p{{pk[i].pnt[0], pk[i].pnt[1], pk[i].pnt[2]}, pk[i].t};
        st = JkListIns(list, list->count, &p);
      }
      if (st == 0) {
        *peaks = list;
      } else {
        JkListDel(&list);
      }
    }
    if (st == 0 && best >= 0) {
      *t = pk[best].t;
      *radius = 1.0 / pk[best].k;
      for (int k = 0; k < 3; ++k) pnt[k] = pk[best].pnt[k], vec[k] = pk[best].vec[k];
    }
    JkListDel(&found);
    return st;
  } catch (...) {
    return DbErrCaught("CdCvMinRadGet");
  }
}

int CdCvInflectionPntGenDisp(const JsNurbCurv* crv, int* n, float** values) {
  if (!crv || !n || !values) return DbErrLog(kDbErrNullArg, "CdCvInflectionPntGenDisp");
  JsListObj* list = nullptr;
  if (int st = CdCvInflectionPntGet(crv, &list)) return st;
  if (!list) return 1;
  int st = 0;
  const auto* p = static_cast<const JsCdCrvPnt*>(list->data);
  for (int i = 0; i < list->count && st == 0; ++i) st = PutMarker(8, 4, 3, p[i].pnt, n, values);
  // If no marker was added and the stream was empty, it becomes a single allocated value, which
  // passes to the caller.
  if (st == 0 && list->count == 0 && *n <= 0) {
    float* one = nullptr;
    st = JkMemAlloc(sizeof(float), &one);
    if (st == 0) {
      one[0] = 0.0f;
      *values = one;
      *n = 1;
    }
  }
  JkListDel(&list);
  return st;
}

// Mode 1 gives the markers alone, 2 and above the markers and the label, 0 or less the label
// alone.
int CdCvPeakPntGenDisp(const JsNurbCurv* crv, int mode, int* n, float** values) {
  if (!crv || !n || !values) return DbErrLog(kDbErrNullArg, "CdCvPeakPntGenDisp");
  double t = 0.0, r = 0.0, p[3], v[3];
  JsListObj* peaks = nullptr;
  if (int st = CdCvMinRadGet(crv, &t, &r, p, v, &peaks)) return st;
  int st = 0;
  if (mode >= 1 && peaks) {
    const auto* pk = static_cast<const JsCdCrvPnt*>(peaks->data);
    for (int i = 0; i < peaks->count && st == 0; ++i) st = PutMarker(6, 6, 2, pk[i].pnt, n, values);
  }
  // Without a peak there is no minimum radius to label.
  if (st == 0 && mode != 1 && r > 0.0) {
    // The label stands off the peak along the curvature direction by 0.06 of the view height, 12
    // units in a view 200 high. The arrow item holds this point first and the peak second.
    const double len = kLabelLen * static_cast<double>(ViewScale());
    const double q[3] = {p[0] + v[0] * len, p[1] + v[1] * len, p[2] + v[2] * len};
    const float pen[4] = {kKindPenIdx, 7, 0, 1};
    const float arrow[8] = {kKindArrow,
                            static_cast<float>(q[0]),
                            static_cast<float>(q[1]),
                            static_cast<float>(q[2]),
                            static_cast<float>(p[0]),
                            static_cast<float>(p[1]),
                            static_cast<float>(p[2]),
                            -0.8f};
    char text[40];
    std::snprintf(text, sizeof text, "R%g", r);
    const int chars = static_cast<int>(std::strlen(text));
    // A radius of 2.5 becomes R2.5, four characters, so 5 + 4 = 9 values are used, one float per
    // character code. The array has room for the longest string that text can hold.
    float item[5 + sizeof text];
    item[0] = kKindText;
    for (int k = 0; k < 3; ++k) item[1 + k] = static_cast<float>(q[k]);
    item[4] = static_cast<float>(chars);
    for (int k = 0; k < chars; ++k) item[5 + k] = static_cast<float>(static_cast<unsigned char>(text[k]));
    // The pen goes first so that it applies to the arrow, line and text after it; a failed item
    // stops the rest.
    st = PutItem(pen, 4, n, values);
    if (st == 0) st = PutItem(arrow, 8, n, values);
    if (st == 0) st = PutLine(q, p, n, values);
    if (st == 0) st = PutItem(item, 5 + chars, n, values);
  }
  JkListDel(&peaks);
  return st;
}

int CdCvDrawNetNoUse(const JsNurbCurv* crv, int pntColor, int markerKind, int lineColor, int lineStyle, int flags) {
  if (!crv || (crv->ncp > 0 && !crv->cps)) return DbErrLog(kDbErrNullArg, "CdCvDrawNetNoUse");
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  // An index below 0 or above 255 does not reach the colour table and gets the fixed colour.
  auto color = [](int idx, uint8_t rgb[3]) {
    if (idx < 0 || idx > 255) {
      std::memcpy(rgb, kNetRgb, 3);
    } else {
      const DiColor& c = JgColorEnv.color[idx];
      rgb[0] = c.r, rgb[1] = c.g, rgb[2] = c.b;
    }
  };
  if (flags & kCdNetPoints) {
    DiMarkerRec m{};
    color(pntColor, m.rgb);
    m.width = 1;
    m.kind = static_cast<uint8_t>(markerKind);
    for (int i = 0; i < crv->ncp; ++i) {
      double p[3];
      CtrlPnt(crv, i, p);
      m.x = static_cast<float>(p[0]), m.y = static_cast<float>(p[1]), m.z = static_cast<float>(p[2]);
      if (pv->fn.marker) pv->fn.marker(&m);
    }
  }
  if (flags & kCdNetLines) {
    // Markers carry their own colour, while lines take theirs from the attribute sent ahead of
    // them.
    DiWireAttr at{};
    color(lineColor, at.rgb);
    at.style = static_cast<uint8_t>(lineStyle);
    at.width = 1;
    if (pv->fn.wireAt) pv->fn.wireAt(&at);
    // Four control points give three legs; the polygon is not closed back to its first point.
    for (int i = 0; i + 1 < crv->ncp; ++i) {
      double a[3], b[3];
      CtrlPnt(crv, i, a);
      CtrlPnt(crv, i + 1, b);
      DiLineRec r{};
      r.flag = 1;
      for (int k = 0; k < 3; ++k) r.p0[k] = static_cast<float>(a[k]), r.p1[k] = static_cast<float>(b[k]);
      if (pv->fn.line) pv->fn.line(0, &r);
    }
  }
  return 0;
}

// The first check that decides wins: the state stored in the table entry, then JgCdErefDisp
// together with the sketch callback, then the skip rules, and last the highlight state of the
// display.
int CdCvHiliteState(JsObjHandle* h) {
  if (!h || !h->obj) return 0;
  const int cls = h->obj->classId;
  if (cls != kCdClsNurbCurve && cls != kCdClsIcurv) return 0;
  const int head = h->obj->tabEntry;
  // A negative entry holds the state itself with its sign turned: -2 returns 2. kHeadNone stands
  // for no state and must be tested first. An object of class kCdClsIcurv goes on to the checks
  // below even with a negative entry.
  if (cls == kCdClsNurbCurve && head < 0) return head == kHeadNone ? 0 : -head;
  if (CdTargIsProf()) {
    ApBaseFunc f = ApBaseGetFunction(ApBase(kCdKrvApFnSketchEnt));
    if (f) {
      int a = 0;
      {
        // The inner block ends the scope right after the call, so the switch-off covers the
        // callback alone.
        const JkErrOffScope quiet;
        a = ApBaseCast<int(JsObjHandle*)>(f)(h);
      }
      // An answer of 0, or no registered function, leaves the decision to the checks below.
      if (a > 0) return JgCdErefDisp ? 2 : 0;
      if (a < 0) return 0;
    }
  } else if (JgCdErefDisp) {
    return 2;
  }
  // Both exceptions count just while the skip function answers other than 0; without that function
  // the object goes straight to the highlight test.
  if (ApBaseFunc f = ApBaseGetFunction(ApBase(kCdKrvApFnSkip)); f && ApBaseCast<int()>(f)()) {
    if (head >= kHeadAnalysis) return 0;
    if (ApBaseFunc g = ApBaseGetFunction(ApBase(kCdKrvApFnCurrent)); g && ApBaseCast<int()>(g)() == h->idx) return 0;
  }
  return diDispIsHilite() ? 2 : 1;
}
