// The curvature comb of free-form curves: sampling over the knot spans, the
// teeth and their outline, drawn through the display library, appended to
// primitive streams or made into line objects of a block.
#include "curve/CdCvKrv.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "access/CdObjLink.h"
#include "curve/CdLine2.h"
#include "curve/CdLine3.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "display/CdColorAdjust.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "query/CopData.h"

// Turns curves into curvature combs: CdCvCombSample appends teeth span by span, CdCvCombTeethGet
// scales them into vectors, and CdCvCombOutline joins their tips. OverTeeth wraps the first two
// for the drawing, stream and block writers and deletes the list when the writer returns. Teeth of
// several curves share one list and are told apart by their borrowed crv pointer, so the curves
// must outlive the list. Lengths follow the height of the current view, so a comb has to be built
// anew after a zoom to keep its size on screen.
int JgCvKrvTeeth = 150;
double JgCvKrvTeethScale = 1.0;

// The comb functions below take teeth and scale as arguments and do not read these settings, so a
// caller passes them on itself.
int CdCvKrvTeeth() { return JgCvKrvTeeth; }
double CdCvKrvTeethScale() { return JgCvKrvTeethScale; }

namespace {

constexpr int kKindPen = 26;  // pen item: red, green, blue, line type, width
constexpr double kKnotEq = 1e-9;
// Half the side of an end cross as a part of the view height: 0.005 x 200 gives 1 unit.
constexpr double kCrossLen = 0.005;

// The comb colours by colour kind (red, green, blue).
constexpr uint8_t kCombRgb[3][3] = {{64, 180, 204}, {205, 48, 164}, {128, 204, 221}};
// Palette entries of the view background (dark, light).
constexpr int kBackDark = 107;
constexpr int kBackLight = 104;

}  // namespace

// Shared with CdCvKrvPnt.cpp.
namespace Halvern::Tarvo::Db::Krv {

// The current view's scale factor: the world height it shows (1 while no
// view is current).
float ViewScale() {
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  // A size that is zero, negative or NaN falls back to 1 as well.
  if (!pv || !pv->curView || !(pv->curView->size > 0.0)) return 1.0f;
  return static_cast<float>(pv->curView->size);
}

// Colour kind k of the comb, adjusted against the view background.
void CombColor(int k, uint8_t rgb[3]) {
  // k indexes the table unchecked and must be 0 to 2.
  std::memcpy(rgb, kCombRgb[k], 3);
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const DiColor& bg = JgColorEnv.color[pv && pv->darkBackground ? kBackDark : kBackLight];
  // Red goes in the lowest byte: 16, 32, 48 packs to 0x302010.
  const uint32_t packed = bg.r | (static_cast<uint32_t>(bg.g) << 8) | (static_cast<uint32_t>(bg.b) << 16);
  CdColorAdjust(packed, &rgb[0], &rgb[1], &rgb[2]);
}

// Appends an item of n values (kind first) to the stream.
int PutItem(const float* item, int n, int* len, float** values) {
  int at = 0;
  if (int st = CdCopStreamGrow(n, len, values, &at)) return st;
  // *values is read after the growth, since growing may move the stream; at is the offset where
  // the new item starts.
  std::memcpy(*values + at, item, sizeof(float) * static_cast<size_t>(n));
  return 0;
}

// A 3D line item from a to b.
int PutLine(const double a[3], const double b[3], int* len, float** values) {
  JsCrvPrim prim{};
  prim.kind = 1;
  prim.dim = 3;
  prim.p0 = {a[0], a[1], a[2]};
  prim.p1 = {b[0], b[1], b[2]};
  return PrimCrvGetCopData(&prim, len, values);
}

}  // namespace Halvern::Tarvo::Db::Krv

using namespace Halvern::Tarvo::Db::Krv;

namespace {

// A pen item of colour kind k (line type 0, width 1).
int PutPen(int k, int* len, float** values) {
  uint8_t rgb[3];
  CombColor(k, rgb);
  const float item[6] = {
      kKindPen, static_cast<float>(rgb[0]), static_cast<float>(rgb[1]), static_cast<float>(rgb[2]), 0.0f, 1.0f};
  return PutItem(item, 6, len, values);
}

// Gives the drawn tip only after CdCvCombTeethGet has scaled dir; in a fresh sample dir is still a
// unit vector.
void Tip(const JsCdKrvTooth& t, double tip[3]) {
  for (int k = 0; k < 3; ++k) tip[k] = t.pnt[k] + t.dir[k];
}

// One sample of the curve at t from the side as a tooth.
int Sample(const JsNurbCurv* crv, int mode, double t, int side, JsCdKrvTooth* out) {
  *out = JsCdKrvTooth{};
  out->t = t;
  out->side = side;
  out->crv = crv;
  JsEvalCurv e{};
  const int nder = mode == kCdKrvDeriv2 ? 2 : 1;
  if (int st = JkCrvEvalGeom(crv, t, nder, side, &e)) return st;
  out->pnt[0] = e.pnt.x, out->pnt[1] = e.pnt.y, out->pnt[2] = e.pnt.z;
  // Both modes take the direction from the curvature; speed mode then replaces the value with the
  // length of the first derivative.
  if (mode == kCdKrvCurvature || mode == kCdKrvSpeed) {
    double k = 0.0;
    JsPoint dir{};
    if (int st = JkCrvEvalCrvtr(crv, t, &k, &dir)) return st;
    out->value = k;
    out->dir[0] = dir.x, out->dir[1] = dir.y, out->dir[2] = dir.z;
    if (mode == kCdKrvSpeed)
      out->value = std::sqrt(e.deriv[0].x * e.deriv[0].x + e.deriv[0].y * e.deriv[0].y + e.deriv[0].z * e.deriv[0].z);
    return 0;
  }
  const JsPoint& d = e.deriv[mode == kCdKrvDeriv2 ? 1 : 0];
  const double len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  out->value = len;
  // A zero derivative leaves dir at the zeros set above, so the tooth has no length and nothing is
  // divided by 0.
  if (len > 0.0) out->dir[0] = d.x / len, out->dir[1] = d.y / len, out->dir[2] = d.z / len;
  return 0;
}

}  // namespace

// Walks the spans from the one found for t0 to the one found for t1 and clips them to the
// interval. Samples go behind whatever the list holds, and those added before a failure stay, so
// the caller has to delete the list.
int CdCvCombSample(const JsNurbCurv* crv, int mode, int teeth, JsListObj* list) {
  if (!crv || !list || !crv->kv.knots) return DbErrLog(kDbErrNullArg, "CdCvCombSample");
  if (mode < kCdKrvCurvature || mode > kCdKrvDeriv2) return DbErrLog(kDbErrBadArg, "CdCvCombSample: mode");
  const double t0 = crv->kv.t0, t1 = crv->kv.t1;
  // An empty interval gives no teeth and no error.
  if (!(t1 > t0)) return 0;
  const int first = FindKnotSpan(crv, t0, 1);
  const int last = FindKnotSpan(crv, t1, 0);
  if (first < 0 || last < 0) return 1;
  const int order = crv->kv.degree + 1;
  const double* kn = crv->kv.knots;
  for (int i = first; i <= last;) {
    const double a = std::max(kn[i], t0), b = std::min(kn[i + 1], t1);
    if (b > a) {
      // With 150 teeth on [0, 1], the cubic span [0, 0.25] gets max(4, 37) = 37 samples at a step
      // of 0.25 / 36. A degree of 1 or more makes the order at least 2, which keeps the divisor m
      // - 1 above 0.
      const int m = std::max(order, static_cast<int>(teeth * (b - a) / (t1 - t0)));
      const double step = (b - a) / (m - 1);
      // The sample at b is left to the next span, which starts there. The last span of an open
      // curve takes it; on a closed curve it would repeat the first tooth. Four spans of 37 give 3
      // x 36 + 37 = 145 teeth when open, 144 when closed.
      const int count = (i >= last && !crv->kv.closed) ? m : m - 1;
      for (int j = 0; j < count; ++j) {
        const bool end = j == m - 1;
        JsCdKrvTooth tooth{};
        // The end sample uses b itself, as a + j * step may round past the interval, and is
        // evaluated from the left.
        if (int st = Sample(crv, mode, end ? b : a + j * step, end ? -1 : 1, &tooth)) return st;
        if (int st = JkListIns(list, list->count, &tooth)) return st;
      }
    }
    // Step over the knots repeated at the span's end.
    int skip = 0;
    // For cubic knots 0 0 0 0 0.5 0.5 1 1 1 1 and i = 3, knot 5 equals knot 4, so skip is 1 and i
    // becomes 5, the span [0.5, 1]. The nknots test keeps the look-ahead inside the array.
    while (skip < crv->kv.degree - 1 && i + 2 + skip < crv->kv.nknots &&
           std::fabs(kn[i + 2 + skip] - kn[i + 1]) <= kKnotEq)
      ++skip;
    i += 1 + skip;
  }
  return 0;
}

// Scales the sampled directions in place while value keeps the unscaled curvature or length. The
// caller owns *out and deletes it with JkListDel. A null entry in curves fails the whole call.
int CdCvCombTeethGet(int count, const JsNurbCurv* const* curves, double scale, int teeth, int flip, int mode,
                     JsListObj** out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdCvCombTeethGet");
  *out = nullptr;
  if (count < 0 || (count > 0 && !curves) || teeth < 0) return DbErrLog(kDbErrBadArg, "CdCvCombTeethGet");
  JsListObj* list = nullptr;
  if (int st = JkListMk(2, sizeof(JsCdKrvTooth), std::max(1, count * teeth), teeth + 1, 0, &list)) return st;
  for (int c = 0; c < count; ++c) {
    if (int st = CdCvCombSample(curves[c], mode, teeth, list)) {
      JkListDel(&list);
      return st;
    }
  }
  double s = static_cast<double>(ViewScale()) * scale;
  if (flip) s = -s;
  auto* t = static_cast<JsCdKrvTooth*>(list->data);
  // A curvature of 0.02 in a view 200 high at scale 1 gives a tooth of 0.02 x 200 = 4 units; flip
  // makes the factor negative and puts it on the other side of the curve.
  for (int i = 0; i < list->count; ++i)
    for (int k = 0; k < 3; ++k) t[i].dir[k] *= t[i].value * s;
  *out = list;
  return 0;
}

// Expects scaled teeth, with those of one curve next to each other; the same curve passed twice in
// a row counts as one. Five teeth give four segments on an open curve and five on a closed one.
int CdCvCombOutline(const JsListObj* teeth, JsListObj** out) {
  if (!teeth || !out) return DbErrLog(kDbErrNullArg, "CdCvCombOutline");
  *out = nullptr;
  JsListObj* segs = nullptr;
  if (int st = JkListMk(2, sizeof(JsCdKrvSeg), std::max(1, teeth->count), 16, 0, &segs)) return st;
  const auto* t = static_cast<const JsCdKrvTooth*>(teeth->data);
  int start = 0;  // first tooth of the current curve
  for (int i = 0; i < teeth->count; ++i) {
    const bool lastOfCurve = i + 1 == teeth->count || t[i + 1].crv != t[i].crv;
    JsCdKrvSeg s{};
    int st = 0;
    if (!lastOfCurve) {
      Tip(t[i], s.p0);
      Tip(t[i + 1], s.p1);
      st = JkListIns(segs, segs->count, &s);
    } else {
      // The test i > start leaves out a closing segment from a lone tooth to itself.
      if (t[i].crv && t[i].crv->kv.closed && i > start) {
        Tip(t[i], s.p0);
        Tip(t[start], s.p1);
        st = JkListIns(segs, segs->count, &s);
      }
      start = i + 1;
    }
    if (st != 0) {
      JkListDel(&segs);
      return st;
    }
  }
  *out = segs;
  return 0;
}

namespace {

// Runs f on the teeth of the curves (CdCvCombTeethGet), the list deleted
// after; the status of the teeth or of f.
template <class F>
int OverTeeth(const char* op, int count, const JsNurbCurv* const* curves, double scale, int teeth, int flip, int mode,
              F f) {
  try {
    JsListObj* list = nullptr;
    if (int st = CdCvCombTeethGet(count, curves, scale, teeth, flip, mode, &list)) return st;
    // f must not keep list or t, as both end with the deletion below.
    const int st = f(list, static_cast<const JsCdKrvTooth*>(list->data));
    JkListDel(&list);
    return st;
  } catch (...) {
    return DbErrCaught(op);
  }
}

}  // namespace

// Takes mode before flip, while CdCvCombTeethGet, CdCvKrvGetCop and CdCvKrvGetDispData take flip
// first. Both are int, so the compiler accepts a swapped call.
int CdCvDrawCombTeeth(int count, const JsNurbCurv* const* curves, double scale, int teeth, int mode, int flip,
                      int highlighted) {
  return OverTeeth("CdCvDrawCombTeeth", count, curves, scale, teeth, flip, mode,
                   [&](JsListObj* list, const JsCdKrvTooth* t) {
                     YeDispPubVars* pv = YeDispPubVars::get(nullptr);
                     auto pen = [&](int kind) {
                       DiWireAttr at{};
                       CombColor(kind, at.rgb);
                       at.style = 0;
                       at.width = 1;
                       // A missing display or callback draws nothing and is no error.
                       if (pv && pv->fn.wireAt) pv->fn.wireAt(&at);
                     };
                     auto line = [&](const double a[3], const double b[3]) {
                       DiLineRec r{};
                       r.flag = 1;
                       for (int k = 0; k < 3; ++k)
                         r.p0[k] = static_cast<float>(a[k]), r.p1[k] = static_cast<float>(b[k]);
                       if (pv && pv->fn.line) pv->fn.line(0, &r);
                     };
                     pen(highlighted ? kCdKrvClrTeethHi : kCdKrvClrTeeth);
                     for (int i = 0; i < list->count; ++i) {
                       double tip[3];
                       Tip(t[i], tip);
                       line(t[i].pnt, tip);
                     }
                     if (mode != kCdKrvCurvature) return 0;
                     JsListObj* segs = nullptr;
                     if (int st = CdCvCombOutline(list, &segs)) return st;
                     pen(kCdKrvClrOutline);
                     const auto* s = static_cast<const JsCdKrvSeg*>(segs->data);
                     for (int i = 0; i < segs->count; ++i) line(s[i].p0, s[i].p1);
                     JkListDel(&segs);
                     return 0;
                   });
}

namespace {

// The two lines of an end cross through the tip of tooth i, whose
// neighbour (the next tooth at a start, the previous at an end) is j.
int PutCross(const JsCdKrvTooth* t, int i, int j, int* len, float** values) {
  // The lines are built from two perpendicular vectors of length l, d along the tooth and p across
  // it. With tip (0, 0), d = (0, 1) and p = (1, 0) they run from (1, 1) to (-1, -1) and from (-1,
  // 1) to (1, -1), an X centred on the tip.
  const double l = kCrossLen * static_cast<double>(ViewScale());
  double tip[3], ntip[3], d[3];
  Tip(t[i], tip);
  Tip(t[j], ntip);
  double dl = std::sqrt(t[i].dir[0] * t[i].dir[0] + t[i].dir[1] * t[i].dir[1] + t[i].dir[2] * t[i].dir[2]);
  if (dl >= 1e-12) {
    for (int k = 0; k < 3; ++k) d[k] = t[i].dir[k] / dl;
  } else {
    // A zero-length tooth: along the curve towards the neighbour's point.
    for (int k = 0; k < 3; ++k) d[k] = t[j].pnt[k] - t[i].pnt[k];
    dl = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // Neither the tooth nor the neighbour gives a direction, so no cross is drawn.
    if (dl < 1e-12) return 0;
    for (double& v : d) v /= dl;
  }
  // p: the part of the line to the neighbour's tip across d.
  double w[3], p[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) w[k] = ntip[k] - tip[k];
  const double along = w[0] * d[0] + w[1] * d[1] + w[2] * d[2];
  // Taking out the part along d leaves w perpendicular to it. If nothing remains, p stays 0 and
  // both lines run along d.
  for (int k = 0; k < 3; ++k) w[k] -= along * d[k];
  const double wl = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
  if (wl >= 1e-12)
    for (int k = 0; k < 3; ++k) p[k] = w[k] / wl * l;
  for (double& v : d) v *= l;
  double a[3], b[3];
  for (int k = 0; k < 3; ++k) a[k] = tip[k] + (p[k] + d[k]), b[k] = tip[k] - (p[k] + d[k]);
  if (int st = PutLine(a, b, len, values)) return st;
  for (int k = 0; k < 3; ++k) a[k] = tip[k] + (d[k] - p[k]), b[k] = tip[k] - (d[k] - p[k]);
  return PutLine(a, b, len, values);
}

// The end crosses of the comb: at the first tooth of each curve and at the
// last tooth of each curve that is not closed.
int CdCvCombEndCross(const JsListObj* list, int* len, float** values) {
  const auto* t = static_cast<const JsCdKrvTooth*>(list->data);
  const int n = list->count;
  if (n < 2) return 0;
  for (int i = 0; i < n; ++i) {
    const bool firstOfCurve = i == 0 || t[i - 1].crv != t[i].crv;
    const bool lastOfCurve = i + 1 == n || t[i + 1].crv != t[i].crv;
    // The tests i + 1 < n here and i > 0 below keep the neighbour's index inside the list.
    if (firstOfCurve && i + 1 < n)
      if (int st = PutCross(t, i, i + 1, len, values)) return st;
    if (lastOfCurve && !(t[i].crv && t[i].crv->kv.closed) && i > 0)
      if (int st = PutCross(t, i, i - 1, len, values)) return st;
  }
  return 0;
}

}  // namespace

int CdCvKrvGetCop(int count, const JsNurbCurv* const* curves, double scale, int teeth, int flip, int mode, int* n,
                  float** values) {
  if (!n || !values) return DbErrLog(kDbErrNullArg, "CdCvKrvGetCop");
  // No pen is put before the teeth, so they take the one already in force in the stream;
  // CdCvKrvGetDispData supplies one.
  return OverTeeth("CdCvKrvGetCop", count, curves, scale, teeth, flip, mode,
                   [&](JsListObj* list, const JsCdKrvTooth* t) {
                     for (int i = 0; i < list->count; ++i) {
                       double tip[3];
                       Tip(t[i], tip);
                       if (int st = PutLine(t[i].pnt, tip, n, values)) return st;
                     }
                     if (int st = CdCvCombEndCross(list, n, values)) return st;
                     if (mode != kCdKrvCurvature) return 0;
                     JsListObj* segs = nullptr;
                     if (int st = CdCvCombOutline(list, &segs)) return st;
                     int st = PutPen(kCdKrvClrOutline, n, values);
                     const auto* s = static_cast<const JsCdKrvSeg*>(segs->data);
                     // A failed pen skips the loop but still reaches the deletion of segs.
                     for (int i = 0; i < segs->count && st == 0; ++i) st = PutLine(s[i].p0, s[i].p1, n, values);
                     JkListDel(&segs);
                     return st;
                   });
}

int CdCvKrvGetDispData(int count, const JsNurbCurv* const* curves, double scale, int teeth, int flip, int mode, int* n,
                       float** values) {
  if (!n || !values) return DbErrLog(kDbErrNullArg, "CdCvKrvGetDispData");
  // The pen goes in before count, curves and teeth are checked, so it stays in the stream when the
  // comb then fails.
  if (int st = PutPen(kCdKrvClrTeethHi, n, values)) return st;
  return CdCvKrvGetCop(count, curves, scale, teeth, flip, mode, n, values);
}

int CdAddCvCmb2Blk(int count, const JsNurbCurv* const* curves, double scale, int teeth, int flip, int dim,
                   const JsWireAt* at, int block) {
  // The mode is fixed to curvature, and neither outline nor end crosses are made. Each line is
  // added to the block before the next is created.
  return OverTeeth("CdAddCvCmb2Blk", count, curves, scale, teeth, flip, kCdKrvCurvature,
                   [&](JsListObj* list, const JsCdKrvTooth* t) {
                     for (int i = 0; i < list->count; ++i) {
                       double tip[3];
                       Tip(t[i], tip);
                       int index = -1;
                       int st = 0;
                       if (dim == 2) {
                         const double p[4] = {t[i].pnt[0], t[i].pnt[1], tip[0], tip[1]};
                         st = CdLine2Create(p, at, 0, &index);
                       } else {
                         const double p[6] = {t[i].pnt[0], t[i].pnt[1], t[i].pnt[2], tip[0], tip[1], tip[2]};
                         st = CdLine3Create(p, at, &index);
                         // A tooth of zero length makes no line.
                         if (st == kCdLine3Coincide) continue;
                       }
                       if (st == 0) st = CdObjAddToIdx(index, block);
                       if (st != 0) return st;
                     }
                     return 0;
                   });
}
