// Loop areas in parameter space: the integral of u dv along each curve by
// Gauss quadrature over its knot spans, chords between the curve ends.
#include "query/LoopArea.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/JkMem.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomQuad.h"
#include "geom/GeomSplit.h"
#include "query/GeomLoad.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

constexpr double kTiny = 1e-9;

struct CrvFree {
  void operator()(JsNurbCurv* c) const { JkCrvFree(&c); }
};
using CrvPtr = std::unique_ptr<JsNurbCurv, CrvFree>;

int UDv(double t, void* ctx, double* value) {
  JsPoint d[2];
  if (JkCrvEvalDeriv(static_cast<const JsNurbCurv*>(ctx), t, 1, d) != 0) return 1;
  *value = d[0].x * d[1].y;
  return 0;
}

// The trapezoid of the chord from p to q.
double Chord(const JsPoint2& p, const JsPoint2& q) { return 0.5 * (p.u + q.u) * (q.v - p.v); }

// The control polygon's uv box merged into box.
void MergeCpBox(const JsNurbCurv* c, double* box) {
  if (!c->cps || c->ncp < 1) return;
  double b[6];
  int st = 1;
  if (c->rational)
    st = JkBndBoxMk(-c->stride, c->ncp, c->cps, b);
  else if (c->stride == 2 || c->stride == 3)
    st = JkBndBoxMk(c->stride, c->ncp, c->cps, b);
  if (st == 0) JkBndBoxMrg2(2, box, b);
}

// The running sum of a chain: the curves' integrals and the chords between
// where the chain leaves one curve and enters the next.
struct Chain {
  double sum = 0.0;
  JsPoint2 first{}, last{};
  int n = 0;

  // Adds the curve crv run over [d0, d1] (backwards for loopDir -1); a
  // stretch below kTiny adds its chords only when skipTiny.
  int Add(const JsNurbCurv* crv, double d0, double d1, int loopDir, bool skipTiny) {
    double a = 0.0;
    if (!(skipTiny && std::fabs(d1 - d0) < kTiny))
      if (int st = JkCrvUvAreaIntgl(crv, d0, d1, &a)) return st;
    JsPoint2 s{}, e{};
    if (JkCrvEvalEndPnt(crv, 0, &s) != 0 || JkCrvEvalEndPnt(crv, 1, &e) != 0) return 1;
    if (loopDir == -1) {
      a = -a;
      std::swap(s, e);
    }
    if (n == 0)
      first = s;
    else
      sum += Chord(last, s);
    sum += a;
    last = e;
    ++n;
    return 0;
  }
  double Closed() const { return n > 0 ? sum + Chord(last, first) : 0.0; }
};

int ReadPEdg(JsApplTopTable* tt, int loop, int pe, JsPreEdge* out) {
  JsLoop* lp = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) return st;
  JsPreEdge* rec = nullptr;
  if (int st = JkTtGetPtr(lp->list_uvcv, pe, &rec)) return st;
  *out = *rec;
  return 0;
}

}  // namespace

int JkCrvUvAreaIntgl(const JsNurbCurv* crv, double t1, double t2, double* result) {
  if (!crv || !result) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkCrvUvAreaIntgl");
  if (!(t1 < t2) || t2 - t1 < kTiny || t1 < crv->kv.t0 - kTiny || t2 > crv->kv.t1 + kTiny) return 1;
  int nb = 0;
  double* raw = nullptr;
  if (int st = JkKnotBreaks(crv, &nb, &raw)) return st;
  std::unique_ptr<double, void (*)(double*)> br(raw, [](double* p) { JkMemFree(&p); });
  const int spans = nb - 1;
  int first = 0, last = spans - 1;
  while (first < spans - 1 && br.get()[first + 1] - kTiny < t1) ++first;
  while (last > 0 && !(br.get()[last] + kTiny < t2)) --last;
  const int deg = std::max(1, crv->kv.degree);
  const int n1 = std::min(deg, 24), n2 = std::min(2 * deg, 24);
  void* ctx = const_cast<JsNurbCurv*>(crv);
  double total = 0.0, part = 0.0;
  if (first >= last) {
    if (int st = JkGaussQuad1D(UDv, ctx, t1, t2, n1, n2, &total)) return st;
  } else {
    if (int st = JkGaussQuad1D(UDv, ctx, t1, br.get()[first + 1], n1, n2, &part)) return st;
    total += part;
    for (int i = first + 1; i < last; ++i) {
      if (int st = JkGaussQuad1D(UDv, ctx, br.get()[i], br.get()[i + 1], n1, n2, &part)) return st;
      total += part;
    }
    if (int st = JkGaussQuad1D(UDv, ctx, br.get()[last], t2, n1, n2, &part)) return st;
    total += part;
  }
  *result = total;
  return 0;
}

int JkLoopUvArea(JsApplTopTable* tt, int loop, double* area) {
  if (!tt || !area) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLoopUvArea");
  *area = 0.0;
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
  int n = 0;
  void* raw = nullptr;
  if (int st = JkLoopGetPEdgs(JK_LPPE_XREFS, tt, loop, &n, &raw)) {
    JkMemFree(&raw);
    return st;
  }
  std::unique_ptr<JsXRef2, void (*)(JsXRef2*)> refs(static_cast<JsXRef2*>(raw), [](JsXRef2* p) { JkMemFree(&p); });
  Chain chain;
  for (int i = 0; i < n; ++i) {
    const JsXRef2 r = refs.get()[i];
    JsPreEdge pe{};
    if (int st = ReadPEdg(tt, r.a, r.b, &pe)) return st;
    JsNurbCurv* c = nullptr;
    const int st = JkPEdgGetCrv2d(tt, r.b, r.a, &c);
    CrvPtr crv(c);
    if (st != 0) return st;
    if (!crv) return 1;
    if (int s2 = chain.Add(crv.get(), pe.interval[0], pe.interval[1], pe.loop_dir, true)) return s2;
  }
  *area = chain.Closed();
  return 0;
}

int JkUVCrvsArea2(JsApplTopTable* tt, int loop, int count, const int* preEdges, double* box, double* area) {
  if (!tt || !box || !area || (count > 0 && !preEdges)) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkUVCrvsArea2");
  *area = 0.0;
  JkBndBoxInit(2, box);
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
  Chain chain;
  for (int i = 0; i < count; ++i) {
    JsPreEdge pe{};
    if (int st = ReadPEdg(tt, loop, preEdges[i], &pe)) return st;
    JsNurbCurv* c = nullptr;
    const int st = JkPEdgGetCrv2d(tt, preEdges[i], loop, &c);
    CrvPtr crv(c);
    if (st != 0) return st;
    if (!crv) return 1;
    const JsKnotVec& kv = crv->kv;
    const double dom = kv.knots[kv.degree], dom1 = kv.knots[kv.nknots - kv.degree - 1];
    if (std::fabs(pe.interval[1] - pe.interval[0]) < 0.8 * (dom1 - dom)) {
      JsNurbCurv* sub = nullptr;
      if (ExtractSubCurve(crv.get(), std::min(pe.interval[0], pe.interval[1]), std::max(pe.interval[0], pe.interval[1]),
                          &sub) == 0 &&
          sub)
        crv.reset(sub);
    }
    MergeCpBox(crv.get(), box);
    if (int s2 = chain.Add(crv.get(), pe.interval[0], pe.interval[1], pe.loop_dir, false)) return s2;
  }
  *area = chain.Closed();
  return 0;
}

int JkUVCrvsArea(JsApplTopTable* tt, int loop, int count, const int* preEdges, double* area) {
  double box[4];
  return JkUVCrvsArea2(tt, loop, count, preEdges, box, area);
}
