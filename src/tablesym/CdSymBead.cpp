// The weld bead along curves, the quadrant mark and the drawing view that
// owns a symbol's geometry.
#include "tablesym/CdSymBead.h"

#include <algorithm>
#include <cmath>

#include "access/ActiveSlotScope.h"
#include "access/CdNrb.h"
#include "access/CdObjAttr.h"
#include "access/CdObjClass.h"
#include "access/CdObjLink.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "common/DbMsg.h"
#include "common/DbVec3.h"
#include "drawview/CdView3At.h"
#include "feature/CdId.h"
#include "geom/GeomArc.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "geom/GeomLength.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "tablesym/CdSymInt.h"

using dbvec::kHalfPi;
using dbvec::kPi;
using dbvec::kTwoPi;
using namespace Halvern::Tarvo::Db;

namespace Halvern::Tarvo::Db::Sym {

// Finds the point and unit tangent at arc length d from the start of crv by bisecting the
// parameter, since length is in general not proportional to it. len must be the curve's full
// length: it decides when d is clamped to the end. On a failure p and t are left unwritten.
int PointAtDist(const JsNurbCurv* crv, double len, double d, JsPoint* p, JsPoint* t) {
  double lo = crv->kv.t0, hi = crv->kv.t1, par = lo;
  if (d <= 0.0) {
    par = lo;
  } else if (d >= len) {
    par = hi;
  } else {
    for (int k = 0; k < 100 && hi - lo > 1e-15 * (1.0 + std::fabs(hi)); ++k) {
      // On a line of length 10 with parameters 0 to 1 and d = 2.5, the first middle 0.5 measures 5
      // and becomes hi; the interval then closes in on 0.25.
      const double mid = 0.5 * (lo + hi);
      double l = 0.0;
      if (JkCrvArcLen(crv, crv->kv.t0, mid, &l) != 0) return 1;
      (l < d ? lo : hi) = mid;
    }
    par = 0.5 * (lo + hi);
  }
  JsPoint out[2]{};
  if (JkCrvEvalDeriv(crv, par, 1, out) != 0) return 1;
  // Only x and y count, as symbols are flat. A vanishing derivative has no direction to set a mark
  // by and fails.
  const double n = std::hypot(out[1].x, out[1].y);
  if (n < 1e-12) return 1;
  *p = out[0];
  *t = JsPoint{out[1].x / n, out[1].y / n, 0.0};
  return 0;
}

}  // namespace Halvern::Tarvo::Db::Sym

namespace {

constexpr double kEps = 1e-12;
constexpr double kParTol = 1e-9;
constexpr int kSymSlot = 4;
constexpr int kIdCreator = 2;        // the id kind naming the object that created a drawing entity
constexpr int kViewVarScale = 2;     // a view's scale (double)
constexpr int kViewVarHidTest = 15;  // a view's byte that asks for its attributes
constexpr double kDegToRad = kPi / 180.0;
constexpr double kQuadTolStep = 0.02;  // the quadrant's chord tolerance and its rise

// The view's scale and whether it hides the curves of mode 253. 0; 1 when
// the attributes cannot be read or the scale is not above 0.
int ViewSettings(int view, double* scale, bool* hideTest) {
  JsObjHandle h{view, nullptr, 0};
  *scale = 1.0;
  CdObjVarGet(&h, kViewVarScale, scale);
  // The negated comparison also rejects a scale that is not a number.
  if (!(*scale > 0.0) || !std::isfinite(*scale)) return DbErrLog(kDbErrBadArg, "CdSymBeadEval: view scale");
  uint8_t flag = 1;
  // A byte that cannot be read counts as 1, so the view's attributes are then consulted.
  if (CdObjVarGet(&h, kViewVarHidTest, &flag) != 0) flag = 1;
  *hideTest = false;
  if (flag == 1) {
    JsV3Attr at{};
    if (CdView3GetAt(&h, &at) != 0) return 1;
    *hideTest = at.hiddenLines == 0 || at.lines[1].lineType == 255;
  }
  return 0;
}

// A curve's geometry released on every path.
struct CurveGeom {
  JsObjHandle h{-1, nullptr, 0};
  JsGeomEnt g{JK_ENT_END, {nullptr}, nullptr, nullptr, -1, -1};
  JsNurbCurv* sub = nullptr;
  ~CurveGeom() {
    // BeadCurve returns from many places and relies on this destructor. The extracted part is
    // freed apart from the curve's own geometry, which is given back only if it was obtained.
    JkCrvFree(&sub);
    if (g.crv) CdNrbFree(&h, &g);
  }
};

struct BeadPlan {
  const JsCdSymBead* b;
  // R is half the bead's width, len the length of the drawn part, step the distance between marks,
  // and seg the length of one weld within a pitch.
  double R, len, step, pitch, seg;
  int n;
  // flip and position are copies because a reversed bead changes them, while the symbol's record
  // must stay as it is.
  bool flip, intermittent;
  int position;
};

int BeadArcs(const JsNurbCurv* crv, const BeadPlan& pl, Sym::EntOut* out) {
  // The circle whose arc is step deep over a chord of 2R. With R = 4 and step = 2, r is 16 / 4 + 1
  // = 5 and h = asin(0.8); the depth is 5 - 3 = 2.
  const double r = pl.R * pl.R / (2.0 * pl.step) + pl.step / 2.0;
  const double h = std::asin(std::min(1.0, pl.R / r));
  // An unflipped arc has its crest at d and reaches back one step, so the first sits at step; a
  // flipped one reaches forward and starts at 0. Both cover the first step of the curve.
  double d = pl.flip ? 0.0 : pl.step;
  double a = pl.step, rem = pl.len - pl.step;
  // The tolerance keeps a last mark that rounding has put just past the end.
  for (int k = 0; k < pl.n && d <= pl.len + JgTolPoint; ++k) {
    JsPoint p{}, t{};
    if (Sym::PointAtDist(crv, pl.len, d, &p, &t) != 0) return 1;
    double g = Sym::AngNorm(std::atan2(t.y, t.x));
    if (pl.flip) g += kPi;
    const double s = pl.flip ? 1.0 : -1.0;
    double cx = p.x + s * r * t.x, cy = p.y + s * r * t.y;
    // Positions 1 and 2 move the arc by R to the left or right of the tangent, so that one end of
    // its chord meets the curve instead of its middle.
    if (pl.position == 1) {
      cx -= pl.R * t.y;
      cy += pl.R * t.x;
    } else if (pl.position == 2) {
      cx += pl.R * t.y;
      cy -= pl.R * t.x;
    }
    out->Add(Sym::ArcEnt(cx, cy, r, g - h, g + h));
    if (out->st != 0) return 1;
    if (!pl.intermittent) {
      d += pl.step;
    } else if (a + pl.step > pl.seg) {
      // The next arc would overrun the weld, so d goes on to the following pitch. With pitch 10,
      // weld 4 and step 2, unflipped crests lie at 2, 4, 12, 14 and flipped ones at 0, 2, 10, 12;
      // the extra step accounts for the flipped crest lying at the near end of its arc.
      const double jump = pl.pitch - a + (pl.flip ? pl.step : 0.0);
      rem -= jump;
      if (rem < kEps) break;
      a = pl.step;
      d += pl.flip ? jump : pl.step + jump;
    } else {
      a += pl.step;
      rem -= pl.step;
      if (rem < -kEps) break;
      d += pl.step;
    }
  }
  return 0;
}

int BeadStrokes(const JsNurbCurv* crv, const BeadPlan& pl, Sym::EntOut* out) {
  double ca = std::cos(pl.b->angle * kDegToRad);
  const double sa = std::sin(pl.b->angle * kDegToRad);
  if (std::fabs(sa) < kEps) return DbErrLog(kDbErrBadArg, "CdSymBeadEval: a stroke without slant");
  if (pl.flip) ca = -ca;
  // The half length that makes a slanted stroke reach R to each side: at 30 degrees and R = 3 it
  // is 3 / 0.5 = 6. This division is why a sine near 0 is refused above.
  const double e = pl.R / std::fabs(sa);
  const bool closed = crv->kv.closed != 0;
  // An open curve needs a stroke at both ends, five for four steps; on a closed one the last would
  // fall on the first.
  int strokes = pl.n + (closed ? 0 : 1);
  double d = 0.0, a = 0.0, rem = pl.len;
  for (int k = 0; k < strokes && d <= pl.len + JgTolPoint; ++k) {
    JsPoint p{}, t{};
    if (Sym::PointAtDist(crv, pl.len, d, &p, &t) != 0) return 1;
    // The tangent turned by the stroke's angle. Positions 1 and 2 draw the full length 2e to one
    // side, starting or ending on the curve.
    const double dx = t.x * ca - t.y * sa, dy = t.x * sa + t.y * ca;
    if (pl.position == 1)
      out->Add(Sym::LineEnt(p.x + 2 * e * dx, p.y + 2 * e * dy, p.x, p.y));
    else if (pl.position == 2)
      out->Add(Sym::LineEnt(p.x, p.y, p.x - 2 * e * dx, p.y - 2 * e * dy));
    else
      out->Add(Sym::LineEnt(p.x + e * dx, p.y + e * dy, p.x - e * dx, p.y - e * dy));
    if (out->st != 0) return 1;
    if (!pl.intermittent) {
      d += pl.step;
    } else if (a + pl.step > pl.seg) {
      // Here a is the current stroke's offset within its weld. With pitch 10, weld 4 and step 2
      // the strokes lie at 0, 2, 4 and then 10.
      const double jump = pl.pitch - a;
      rem -= jump;
      if (rem < kEps) break;
      a = 0.0;
      // Each weld has one stroke more than it has steps, so the count is raised for the new one.
      ++strokes;
      d += jump;
    } else {
      a += pl.step;
      rem -= pl.step;
      if (rem < -kEps || (closed && rem < kEps)) break;
      d += pl.step;
    }
  }
  return 0;
}

// One curve of the bead: its drawn part, the plan of its marks, the marks.
int BeadCurve(const JsCdSymBead& b, int i, double R, double p, bool hideTest, Sym::EntOut* out) {
  CurveGeom c;
  c.h = JsObjHandle{b.curves[i], nullptr, 0};
  if (hideTest) {
    uint8_t mode = 'd';
    // A curve hidden in the view gives no marks, which is no failure; the remaining curves are
    // still drawn.
    if (CdObjGetMode(&c.h, &mode) == 0 && mode == kCdSymHiddenMode) return 0;
  }
  if (CdNrbGet(&c.h, 0, 0, 0, &c.g) != 0 || !c.g.crv || (c.g.kind != JK_ENT_CURVE && c.g.kind != JK_ENT_CURVE10))
    return DbErrLog(kDbErrBadArg, "CdSymBeadEval: a curve without geometry");
  const double t0 = c.g.crv->kv.t0, t1 = c.g.crv->kv.t1;
  double lo = t0, hi = t1;
  if (b.partial) {
    if (b.starts) lo = std::max(t0, b.starts[i]);
    // An end parameter of -1e-9 or less is passed over and the curve's own end stays.
    if (b.ends && b.ends[i] > -kParTol) hi = std::min(t1, b.ends[i]);
    // An empty range at either end of the curve stands for the whole curve: on 0 to 1, both 0, 0
    // and 1, 1 become 0 to 1. An empty range in between, such as 0.5, 0.5, draws nothing.
    if (std::fabs(lo - hi) <= kParTol) {
      if (std::fabs(hi - t0) > kParTol && std::fabs(lo - t1) <= kParTol) lo = t0;
      if (std::fabs(hi - t0) <= kParTol) hi = t1;
    }
    if (std::fabs(hi - lo) <= kParTol) return 0;
    if (lo > hi) std::swap(lo, hi);
  }
  if (ExtractSubCurve(c.g.crv, lo, hi, &c.sub) != 0 || !c.sub) return 1;
  const double len = JkCrvArcLenTot(c.sub);
  if (len < 0.0) return 1;
  if (len < JgTolPoint) return 0;
  // The initialisers follow the member order of BeadPlan; step and n are worked out below.
  BeadPlan pl{&b, R, len, 0.0, b.pitch, b.length, 0, b.flip != 0, b.beadType != 0, b.position};
  // Tested as a double before the conversion to int, so that a huge quotient cannot overflow it.
  if (!(len / p <= kCdSymBeadMaxMarks)) return DbErrLog(kDbErrBadArg, "CdSymBeadEval: too many marks");
  // Rounding up makes whole steps that are no longer than p: a length of 10 with p = 3 gives 4
  // marks at 2.5.
  pl.n = std::max(4, static_cast<int>(std::ceil(len / p)));
  pl.step = len / pl.n;
  if (pl.intermittent) {
    const double need = b.shape == 0 ? 2.0 : 1.0;
    // A weld must hold two arcs or one stroke step. For arcs with length 4 and step 3 the quotient
    // is 1.33, so the step becomes 2, and two marks are allowed for each pitch begun.
    if (b.length / pl.step < need) {
      pl.step = b.shape == 0 ? b.length / 2.0 : b.length;
      const double k = std::ceil(len / b.pitch);
      if (!(k <= kCdSymBeadMaxMarks / 2)) return DbErrLog(kDbErrBadArg, "CdSymBeadEval: too many marks");
      pl.n = 2 * static_cast<int>(k);
    }
    // The mark loops advance by step and would not move on with a step of 0.
    if (!(pl.step > kEps)) return DbErrLog(kDbErrBadArg, "CdSymBeadEval: bead length");
  }
  if (b.reverse) {
    if (JkCrvRvrsDir(c.sub) != 0) return 1;
    // Turning the curve round also turns its tangent, so arcs are flipped and the sides exchanged
    // to keep the bead's look and side; only the end it is laid out from changes. Strokes need no
    // flip, as a half turn leaves their slant alike.
    if (b.shape == 0) pl.flip = !pl.flip;
    if (pl.position == 1 || pl.position == 2) pl.position = 3 - pl.position;
  }
  return b.shape == 0 ? BeadArcs(c.sub, pl, out) : BeadStrokes(c.sub, pl, out);
}

}  // namespace

int CdSymOwnerView(const JsCdSym* sym) {
  if (!sym) return -1;
  // The class and id lookups below refer to objects of this slot, so it is made active before the
  // first of them.
  ActiveSlotScope slot(kSymSlot);
  if (!CdTargIsSheet()) return -1;
  if (sym->owner > 0 && CdObjClassIdx(kSymSlot, sym->owner) == kCdSymViewCls) return sym->owner;
  int first = -1;
  if (sym->kind == kCdSymBead && sym->u.bead.curveCount > 0 && sym->u.bead.curves) first = sym->u.bead.curves[0];
  if (sym->kind == kCdSymEndTt) first = sym->u.endTt.wires[0];
  if (first < 1) return -1;
  int creator = -1;
  // Without a stored view the first curve leads there: its creator must be a view reference, whose
  // parent is the view. -1 is no error to CdSymBeadEval, which then draws at scale 1 without the
  // hidden test.
  if (CdIdGet(first, kIdCreator, &creator) != 0 || creator < 1) return -1;
  if (CdObjClassIdx(kSymSlot, creator) != kCdSymViewRefCls) return -1;
  int parent = -1;
  if (CdObjGetParIdx(creator, &parent) != 0 || parent < 1) return -1;
  return CdObjClassIdx(kSymSlot, parent) == kCdSymViewCls ? parent : -1;
}

int CdSymBeadEval(JsCdSym* sym) {
  if (!sym || sym->kind != kCdSymBead) return DbErrLog(kDbErrNullArg, "CdSymBeadEval");
  const JsCdSymBead& b = sym->u.bead;
  double R = b.size / 2.0, p = b.size / 4.0;
  if (!(p >= kEps) || !std::isfinite(p)) return DbErrLog(kDbErrBadArg, "CdSymBeadEval: bead size");
  // A weld shorter than its pitch keeps the gap above 0, so the jump between welds moves forward.
  if (b.beadType != 0 && (!(b.pitch > kEps) || !(b.length < b.pitch - kEps)))
    return DbErrLog(kDbErrBadArg, "CdSymBeadEval: bead length and pitch");
  // The size and pitch checks come first, so a record they refuse keeps the list it had.
  if (CdSymEntListMk(sym) != 0) return 1;
  bool hideTest = false;
  const int view = CdSymOwnerView(sym);
  if (view > 0) {
    double scale = 1.0;
    if (ViewSettings(view, &scale, &hideTest) != 0) return 1;
    R *= scale;
    p *= scale;
    // Checked again because a small view scale can bring p below the limit.
    if (!(p >= kEps)) return DbErrLog(kDbErrBadArg, "CdSymBeadEval: bead size");
  }
  Sym::EntOut out{sym->u.bead.elements};
  for (int i = 0; i < b.curveCount && b.curves; ++i)
    if (BeadCurve(b, i, R, p, hideTest, &out) != 0) return 1;
  return 0;
}

int CdSymQuadEval(JsCdSym* sym) {
  if (!sym || sym->kind != kCdSymQuad) return DbErrLog(kDbErrNullArg, "CdSymQuadEval");
  if (CdSymEntListMk(sym) != 0) return 1;
  const JsCdSymQuad& q = sym->u.quad;
  Sym::EntOut out{q.elements};
  // An empty placeholder takes the first slot, ahead of the arcs and the filled quarters.
  out.Add(JsCdSymEnt{});
  if (out.st != 0) return 1;
  const double r = q.radius, cx = q.centre[0], cy = q.centre[1];
  if (!(r > 0.0) || !std::isfinite(r)) return DbErrLog(kDbErrBadArg, "CdSymQuadEval: radius");
  // The second and fourth quarters get outlines only; the first and third are filled below.
  out.Add(Sym::ArcEnt(cx, cy, r, kHalfPi, kPi));
  out.Add(Sym::ArcEnt(cx, cy, r, 3.0 * kHalfPi, kTwoPi));
  // The chord tolerance starts at 0.02 and rises by 0.02 until a quarter
  // takes no more than 17 segments: the first that does, found at once
  // (the halved steps of a quarter reach 16 segments at pi/32).
  const double need = r * (1.0 - std::cos(kHalfPi / 32.0 / 2.0));
  // For r = 100 need is about 0.0301, or 1.51 steps of 0.02, so k starts at 2. The 1e-9 keeps an
  // exact multiple from being rounded up.
  double k = std::max(1.0, std::ceil(need / kQuadTolStep - 1e-9));
  double step = 0.0;
  // A few rises at most; a radius whose tolerance rounds away still ends.
  for (int rise = 0; rise < 64; ++rise, k += std::max(1.0, k * 1e-9)) {
    if (JkArc2BinDiv(r, kHalfPi, kQuadTolStep * k, &step) != 0) return 1;
    if (kHalfPi / step <= kCdSymQuadMaxSegs + 1e-9) break;
  }
  // If no rise was enough, a quarter is cut into 16 equal segments.
  if (kHalfPi / step > kCdSymQuadMaxSegs + 1e-9) step = kHalfPi / 16.0;
  const double c[2] = {cx, cy};
  for (double a0 : {0.0, kPi}) {
    JsCdSymEnt e{};
    e.type = kCdSymEntPoly;
    e.u.poly.fill = 1;
    e.u.poly.closed = 1;
    int n = 0;
    if (JkArc2DivPnts(c, r, a0, a0 + kHalfPi, step, kCdSymQuadMaxSegs + 1, &e.u.poly.pts[0][0], &n) != 0) return 1;
    // The centre closes the arc's points into a wedge. 17 segments give 18 points and the centre
    // makes 19, within the 20 an element holds.
    e.u.poly.pts[n][0] = cx;
    e.u.poly.pts[n][1] = cy;
    e.u.poly.count = n + 1;
    out.Add(e);
  }
  return out.st != 0 ? 1 : 0;
}
