// The points of detail views whose boundary polygon (kind 4) spans the
// break of an old-style broken base view, carried back across that break
// level by level, and the break such a view keeps in its geometry list 1.
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "access/ActiveSlotScope.h"
#include "access/CdObjLink.h"
#include "access/JsObjGenAt.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "curve/CdPnt3.h"
#include "drawview/CdView3Query.h"
#include "drawview/JsView3.h"
#include "geom/GeomBrkStrip.h"
#include "geom/GeomPntDir.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"

using Halvern::Tarvo::Db::ActiveSlotScope;

namespace {

using R = JsView3;
using P2 = std::array<double, 2>;
constexpr int kRootSlot = 4;
constexpr int kLine2Class = 58;
constexpr int kPolyKind = 4;
constexpr double kTol = 1e-12;

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

bool Line(int idx, P2* a, P2* b) {
  JsObjHandle h{idx, nullptr, 0};
  if (OmBinObjClassIdx(Bin(), idx) != kLine2Class) return false;
  JsObjWire w{};
  if (CdObjGetWire(&h, &w) != 0) return false;
  *a = {w.v[0], w.v[1]};
  *b = {w.v[2], w.v[3]};
  return true;
}

std::vector<int> Members(int group) {
  int n = 0;
  int* m = nullptr;
  std::vector<int> out;
  if (group >= 1 && OmDocGrpList(JgOm, Bin(), group, &n, &m) == 0) out.assign(m, m + (m ? n : 0));
  JkMemFree(&m);
  return out;
}

// The boundary polygon: the points of the definition group's members from
// the second on, times the level's scale.
bool Polygon(const R& r, std::vector<P2>* out) {
  out->clear();
  const std::vector<int> m = Members(r.defGrp);
  for (size_t k = 1; k < m.size(); ++k) {
    JsObjHandle h{m[k], nullptr, 0};
    double xy[2];
    if (CdPnt3InqXy(&h, xy) != 0) return false;
    out->push_back({xy[0] * r.scale, xy[1] * r.scale});
  }
  return out->size() >= 2;
}

// The transform of one level's coordinates into the output points': a
// uniform scale and a translation.
struct Level {
  double a = 1.0, tx = 0.0, ty = 0.0;
  P2 Of(const P2& p) const { return {a * p[0] + tx, a * p[1] + ty}; }
};

// One level: the points the break line holds, or that lie on the polygon
// line at the break's place, move back by the shift d (p - L) / L.
int Restore(JsObjHandle* view, const R& r, const Level& t, int n, double* out) {
  std::vector<P2> poly;
  if (!Polygon(r, &poly)) return 1;
  const P2& first = poly.front();
  const P2& last = poly.back();
  const double d[2] = {last[0] - first[0], last[1] - first[1]};
  const double len = std::hypot(d[0], d[1]);
  if (!(len > kTol)) return 0;
  double raw[3][2];
  if (CdView3OldBrkPnts(view, raw) != 0) return 0;  // no break at this level: nothing to carry
  double brk[6];
  for (int k = 0; k < 3; ++k) {
    const P2 q = t.Of({raw[k][0], raw[k][1]});
    brk[2 * k] = q[0];
    brk[2 * k + 1] = q[1];
  }
  double foot[2], tb = 0;
  if (PrjPt2Line2D(first.data(), last.data(), brk + 4, foot, &tb, nullptr) != 0) return 1;
  const double p = tb * len;
  const double shift[2] = {d[0] * (p - len) / len, d[1] * (p - len) / len};
  for (int i = 0; i < n; ++i) {
    double* q = out + 2 * i;
    const int where = JkBrkLnInPtCk(3, brk, q);
    bool move = where == kJkBrkBeyond;
    if (where == kJkBrkInStrip) {
      double tq = 0;
      move = PrjPt2Line2D(first.data(), last.data(), q, foot, &tq, nullptr) == 0 && std::fabs(tq * len - p) <= kTol;
    }
    if (move) {
      q[0] += shift[0];
      q[1] += shift[1];
    }
  }
  return 0;
}

}  // namespace

int CdView3OldBrkPnts(JsObjHandle* view, double pts[3][2]) {
  if (!view || !pts) return DbErrLog(kDbErrNullArg, "CdView3OldBrkPnts");
  ActiveSlotScope root(kRootSlot);
  const R* r = CdView3Rec(view, 1);
  if (!r || r->type != kCdV3TypeDetail || r->bndKind != kPolyKind) return 1;
  const std::vector<int> m = Members(r->grp1);
  if (m.empty()) return 1;
  P2 a, b;
  if (!Line(m[0], &a, &b)) return 1;
  const double e[2] = {b[0] - a[0], b[1] - a[1]};
  const double len = std::hypot(e[0], e[1]);
  if (!(len > kTol)) return 1;
  for (size_t k = 1; k < m.size(); ++k) {
    P2 c, d;
    if (!Line(m[k], &c, &d)) continue;
    const double f[2] = {d[0] - c[0], d[1] - c[1]};
    const double flen = std::hypot(f[0], f[1]);
    if (!(flen > kTol) || std::fabs((e[0] * f[1] - e[1] * f[0]) / (len * flen)) > kTol) continue;
    double foot[2], tc = 0, td = 0, dist = 0;
    if (PrjPt2Line2D(a.data(), b.data(), c.data(), foot, &tc, &dist) != 0 || !(dist > kTol)) continue;
    if (PrjPt2Line2D(a.data(), b.data(), d.data(), foot, &td, nullptr) != 0 || tc < 0 || td < 0) continue;
    pts[0][0] = a[0], pts[0][1] = a[1];
    pts[1][0] = b[0], pts[1][1] = b[1];
    pts[2][0] = c[0], pts[2][1] = c[1];
    return 0;
  }
  return 1;
}

int CdView3BrkLnRestorePts(JsObjHandle* view, int n, const double* in, double* out) {
  if (n == 0) return 0;
  if (!view || !in || !out || n < 0) return DbErrLog(kDbErrNullArg, "CdView3BrkLnRestorePts");
  try {
    if (in != out) std::memmove(out, in, sizeof(double) * 2 * static_cast<size_t>(n));
    ActiveSlotScope root(kRootSlot);
    const R* first = CdView3Rec(view, 1);
    if (!first) return 1;
    if (first->type != kCdV3TypeDetail) return 0;
    JsObjHandle cur{view->idx, nullptr, 0};
    Level t;
    R below{};
    for (int level = 0; level < kCdV3ChainMax; ++level) {
      const R* p = CdView3Rec(&cur, 0);
      if (!p || p->bndKind != kPolyKind) return 0;
      const R r = *p;
      if (level > 0) {
        // The base level's coordinates into the level below's: rescaled by
        // the ratio of the scales, shifted by the origins.
        if (!(std::fabs(below.scale) > kTol)) return 1;
        const double k = r.scale / below.scale;
        const double sx = (r.origin[0] - below.origin[0]) / below.scale;
        const double sy = (r.origin[1] - below.origin[1]) / below.scale;
        t = Level{t.a * k, t.a * sx + t.tx, t.a * sy + t.ty};
      }
      if (const int st = Restore(&cur, r, t, n, out); st != 0) return st;
      JsObjHandle base{r.base, nullptr, 0};
      const R* b = r.base >= 1 ? CdView3Rec(&base, 0) : nullptr;
      if (!b || b->type != kCdV3TypeDetail) return 0;
      below = r;
      cur = JsObjHandle{r.base, nullptr, 0};
    }
    return 1;  // a chain of bases that does not end
  } catch (...) {
    return DbErrCaught("CdView3BrkLnRestorePts");
  }
}
