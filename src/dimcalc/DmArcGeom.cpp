// The arc routines of angular and arc-length dimensions: the segment and
// the text box against the dimension circle, the radial extension lines
// and the angular dimension's arc and text point.
#include "dimcalc/DmArcGeom.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/DbVec3.h"
#include "dimcalc/DmEvalWrap.h"
#include "dimcalc/DmLnGeom.h"
#include "dimcalc/DmTerm.h"
#include "dimcalc/DmTxtOffset.h"
#include "dimeval/DimenErr.h"

namespace {

using namespace dmpt2;
using dbvec::kPi;
// Compared with a squared length, so the limit on the length itself is 1e-3.
constexpr double kSegMin2 = 1e-6;    // a segment with a squared length below this meets nothing
// The discriminant equals 4 L^2 (r^2 - h^2), with L the segment's length and h the line's distance
// from the centre, so the band narrows as segments grow: for L = 10 it is |r^2 - h^2| <= 2.5e-9.
constexpr double kTangent = 1e-6;    // a discriminant this close to 0 touches the circle
constexpr double kCentreMin = 1e-6;  // a feature point this close to the centre has no direction
// A spacing below this leaves the radius unsnapped, which also keeps r / grid from dividing by
// zero.
constexpr double kSpacingMin = 1e-6;

// The roots of s + u (e - s) on the circle: 0, 1 (tangent) or 2, ascending.
int Roots(const JsPoint2& s, const JsPoint2& e, const JsPoint2& c, double r, double u[2]) {
  // Putting s + u d into the circle's equation gives a u^2 + b u + cc = 0. From (-2, 0) to (2, 0)
  // against the unit circle at the origin, a = 16, b = -16, cc = 3 and disc = 64, so u is 0.25 and
  // 0.75.
  const JsPoint2 d = Sub(e, s), f = Sub(s, c);
  const double a = Dot(d, d);
  // Also keeps the divisions by 2a below away from zero.
  if (a < kSegMin2) return 0;
  const double b = 2.0 * Dot(f, d), cc = Dot(f, f) - r * r;
  const double disc = b * b - 4.0 * a * cc;
  // Tested before the sign, so a discriminant rounded slightly below 0 still counts as touching.
  if (std::fabs(disc) <= kTangent) {
    u[0] = -b / (2.0 * a);
    return 1;
  }
  if (disc < 0.0) return 0;
  const double q = std::sqrt(disc);
  // a is positive here, so the minus root is the smaller; dmSegCircIsect relies on this order.
  u[0] = (-b - q) / (2.0 * a);
  u[1] = (-b + q) / (2.0 * a);
  return 2;
}

// The corners of the box of width w and height h centred on m turned by t,
// counterclockwise from the lower left.
void Corners(const JsPoint2& m, double w, double h, double t, JsPoint2 k[4]) {
  // Half the width along the text direction and half the height across it. Neighbouring entries of
  // k share a side, and k[3] closes to k[0]; dmArcTxtBoxIsect walks the box that way.
  const JsPoint2 x = Mul(w / 2.0, Dir(t)), y = Mul(h / 2.0, Dir(t + kPi / 2.0));
  k[0] = Sub(Sub(m, x), y);
  k[1] = Sub(Add(m, x), y);
  k[2] = Add(Add(m, x), y);
  k[3] = Add(Sub(m, x), y);
}

}  // namespace

int dmSegCircIsect(const JsPoint2* s, const JsPoint2* e, const JsPoint2* c, double r, double* u, JsPoint2* p) {
  if (!s || !e || !c || !u || !p) return DimenErrLog(kDimenErrNullArg, "dmSegCircIsect");
  *u = -1.0;  // no meeting point: callers read the parameter
  double t[2] = {0.0, 0.0};
  // Roots works on the unbounded line, so the point handed back may lie off the segment: roots
  // -0.5 and 0.4 give 0.4, but -0.5 and 1.5 give 1.5. A caller that needs a point on the segment
  // has to check *u against 0 to 1.
  const int n = Roots(*s, *e, *c, r, t);
  if (n == 0) return 0;
  *u = n == 1 || (t[0] >= 0.0 && t[0] <= 1.0) ? t[0] : t[1];
  *p = Add(*s, Mul(*u, Sub(*e, *s)));
  return 0;
}

// Gathers the crossings side by side, drops those off the side or off the arc, then sorts them by
// direction. *count is 0 until the end, so a failing dmAngInArc leaves no partial result.
int dmArcTxtBoxIsect(const JsPoint2* m, double w, double h, double t, const JsPoint2* c, double r, double start,
                     double end, int* count, JsPoint2 pts[2], double params[2]) {
  if (!m || !c || !count || !pts || !params) return DimenErrLog(kDimenErrNullArg, "dmArcTxtBoxIsect");
  *count = 0;
  JsPoint2 k[4];
  Corners(*m, w, h, t, k);
  struct Hit {
    JsPoint2 p;
    double f;
  };
  std::vector<Hit> hits;
  for (int i = 0; i < 4; ++i) {
    double u[2] = {0.0, 0.0};
    // A side shorter than 1e-3 yields no roots, so a box without height is cut by its two long
    // sides, whose equal points are merged below.
    const int n = Roots(k[i], k[(i + 1) % 4], *c, r, u);
    for (int j = 0; j < n; ++j) {
      if (u[j] < 0.0 || u[j] > 1.0) continue;
      const JsPoint2 p = Add(k[i], Mul(u[j], Sub(k[(i + 1) % 4], k[i])));
      int inside = 0;
      double f = 0.0;
      if (dmAngInArc(c, start, end, &p, &inside, &f) != 0) return 1;
      // A corner on the circle is met by both its sides: counted once.
      const bool seen = std::any_of(hits.begin(), hits.end(), [&](const Hit& h2) { return Dist(h2.p, p) <= 1e-9; });
      if (inside && !seen) hits.push_back({p, f});
    }
  }
  // The order is by direction from angle 0, not along the arc: on an arc that passes through 0 the
  // later crossing can come first. Build in the arc length dimension measures both again from the
  // arc's start.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.f < b.f; });
  *count = static_cast<int>(std::min<size_t>(hits.size(), 2));
  // A circle can cut a box more than twice; the two lowest fractions are kept.
  for (int i = 0; i < *count; ++i) {
    pts[i] = hits[i].p;
    params[i] = hits[i].f;
  }
  return 0;
}

int dmArcTextPlace(const JsPoint2* m, double w, double h, double t, const JsPoint2* c, double r, double s,
                   double* start, double* end) {
  constexpr const char* kOp = "dmArcTextPlace";
  if (!m || !c || !start || !end) return DimenErrLog(kDimenErrNullArg, kOp);
  // The negated comparison also refuses a NaN radius. A box centred on c would have no direction
  // to measure its corners from.
  if (!(r >= kCentreMin) || Dist(*m, *c) < kCentreMin) return DimenErrLog(kDimenErrBadArg, kOp);
  const double mid = Angle(*c, *m);
  JsPoint2 k[4];
  Corners(*m, w, h, t, k);
  *start = 1.0;
  *end = 0.0;
  // The range of distances covers the box's centre and corners; the radius has to fall within it
  // for the box to count as reaching the circle.
  double dmin = Dist(*m, *c), dmax = dmin;
  for (const JsPoint2& q : k) {
    dmin = std::min(dmin, Dist(q, *c));
    dmax = std::max(dmax, Dist(q, *c));
  }
  if (r < dmin || r > dmax) return 0;  // the box does not reach the circle
  // Starting both at 0 keeps the direction of m inside the extent.
  double lo = 0.0, hi = 0.0;
  for (const JsPoint2& q : k) {
    if (Dist(q, *c) < kCentreMin) continue;  // a corner on the centre turns nothing
    double a = Angle(*c, q) - mid;
    // Folds the offset into -pi to pi, so a corner just across direction 0 stays close to mid:
    // with mid = 0.1 and a corner at 6.2 the offset is about -0.18, not 6.1.
    a = std::remainder(a, 2.0 * kPi);
    lo = std::min(lo, a);
    hi = std::max(hi, a);
  }
  constexpr double kTurn = 2.0 * kPi;
  // Both ends are counted from s on, so the extent may run past one turn. With s = 0, mid = 0.1,
  // lo = -0.2 and hi = 0.2, a0 is 6.183 and a1 is 0.3, raised to 6.583: the fractions are 0.984
  // and 1.048.
  const double a0 = s + dmAngNorm(mid + lo - s);
  double a1 = s + dmAngNorm(mid + hi - s);
  if (a1 < a0) a1 += kTurn;
  *start = a0 / kTurn;
  *end = a1 / kTurn;
  return 0;
}

// Works in angles counted from s, where the sides lie at 0 and a. It trims one outside piece and
// leaves the other as it was.
int dmArcTextGap(JsDmArc arcs[3], double s, double a, double p, double ts, double te) {
  if (!arcs) return DimenErrLog(kDimenErrNullArg, "dmArcTextGap");
  if (p <= a) return 0;
  constexpr double kTurn = 2.0 * kPi;
  const auto from = [&](double x) { return dmAngNorm(x - s); };
  // a / 2 + pi is the direction opposite the middle of the angle, so it splits the outside evenly
  // between the two ends: for a = pi/2, texts up to 5 pi/4 belong to end 2.
  if (p <= a / 2.0 + kPi) {
    JsDmArc& piece = arcs[2];
    const double inner = from(piece.start);
    double near = from(ts);
    if (near > p) near -= kTurn;  // the text reaches back over s
    // The larger of the two keeps the end from falling before the piece's start. A near side 0.1
    // before s becomes -0.1, so the piece shrinks to nothing and is marked empty.
    piece.end = dmAngNorm(s + std::max(inner, near));
    if (near <= inner) piece.visible = kDmElemEmpty;
  } else {
    JsDmArc& piece = arcs[1];
    double inner = from(piece.end), far = from(te);
    // Angles below p are raised by a turn so that they compare beyond the text. With a = 1 and p =
    // 5.5, the inner end 0 becomes 6.283; a far side at 5.8 starts the piece there, one at 0.1
    // becomes 6.383 and empties it.
    if (inner < p) inner += kTurn;  // the piece ends at s itself
    if (far < p) far += kTurn;
    piece.start = dmAngNorm(s + std::min(inner, far));
    if (far >= inner) piece.visible = kDmElemEmpty;
  }
  return 0;
}

int dmAngExtLnMk(const JsDimAttr* attr, int line, const JsPoint2* fp, const JsPoint2* c, double r,
                 const JsDmBreaks* breaks, JsDimWork* work, JsPoint2* foot) {
  constexpr const char* kOp = "dmAngExtLnMk";
  if (!attr || !fp || !c || !work || !foot || (line != 1 && line != 2)) return DimenErrLog(kDimenErrNullArg, kOp);
  const int na = breaks ? breaks->a : 0, nb = breaks ? breaks->b : 0;
  const int own = line == 1 ? na : nb;
  *foot = *fp;
  if (own < 0 || (line == 1 ? attr->suppLn1 : attr->suppLn2) == 1) return 0;
  if (na < 0) return 0;  // line 2's slots follow line 1's count
  const int first = line == 1 ? kDmArcSlotExtLn1 : na + kDmArcSlotExtLn1 + 1;
  JsDmLine* lines = Slots<JsDmLine>(work->lines, kDmVLLine, first + own + 1);
  if (!lines) return DimenErrLog(kDimenErrInternal, kOp);
  const double dist = Dist(*fp, *c);
  if (dist < kCentreMin) return 0;
  const JsPoint2 radial = Mul(1.0 / dist, Sub(*fp, *c));
  // A feature point inside the circle draws outwards, one outside draws inwards. With the centre
  // at 0, r = 10, a gap of 0.5 and an overrun of 1, a point at 5 gives a line from 5.5 to 11, and
  // a point at 12 one from 11.5 to 9.
  const JsPoint2 d = dist < r ? radial : Mul(-1.0, radial);  // towards the circle
  const JsPoint2 onCircle = Add(*c, Mul(r, radial));
  const double gap = attr->gapLen * attr->scale, over = attr->overrun * attr->scale;
  const JsPoint2* bp = breaks && breaks->pts ? breaks->pts + (line == 1 ? 0 : 2 * na) : nullptr;

  struct Cut {
    double t;
    JsPoint2 stop, start;
    bool ends;  // the line goes on beyond the circle: it ends at the break
  };
  std::vector<Cut> cuts;
  for (int i = 0; bp && i < own; ++i) {
    Cut k{0.0, bp[2 * i], bp[2 * i + 1], false};
    // The parameter runs from the feature point itself, not from the gap's end, to the circle.
    if (Tval(*fp, onCircle, k.stop, &k.t) != 0 || !(k.t > 0.0 && k.t < 1.0)) continue;
    double t2 = 0.0;
    k.ends = Tval(*fp, onCircle, k.start, &t2) == 0 && t2 >= 1.0;
    cuts.push_back(k);
  }
  // Break pairs may come in any order; the pieces below are laid one after another and need them
  // by distance from the feature point.
  std::stable_sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) { return a.t < b.t; });

  JsPoint2 start = Add(*fp, Mul(gap, d));
  // Holds the first piece's start, then the start of each following piece, and at last the point
  // where the line stops.
  std::vector<JsPoint2> ends{start};
  bool done = false;
  for (int i = 0; i <= own; ++i) {
    JsDmLine& l = lines[first + i];
    if (done) {
      // A dropped or line-ending break leaves slots over; they are cleared so that no earlier
      // content stays in them.
      l = JsDmLine{};
    } else if (i < static_cast<int>(cuts.size())) {
      l = LineOf(start, cuts[i].stop, kDmElemShown);
      start = cuts[i].start;
      ends.push_back(cuts[i].ends ? cuts[i].stop : start);
      done = cuts[i].ends;
    } else {
      const JsPoint2 last = Add(onCircle, Mul(over, d));
      l = LineOf(start, last, kDmElemShown);
      ends.push_back(last);
      done = true;
    }
  }
  PieceEndCrits(work, line == 1 ? kDmArcCritExtLn1 : na + kDmArcCritExtLn1 + 2, own, first, own, ends, kDmElemShown);
  *foot = onCircle;
  return 0;
}

int dmAngDimArcMk(int mode, JsDimAttr* attr, const JsPoint2* c, const JsPoint2* p1, const JsPoint2* p2,
                  const JsPoint2* loc, const JsDmBreaks* breaks, double textAngle, JsDimWork* work, double* radius,
                  double* textAng, JsPoint2* textPt) {
  constexpr const char* kOp = "dmAngDimArcMk";
  (void)mode;
  if (!attr || !c || !p1 || !p2 || !loc || !work || !radius || !textAng || !textPt)
    return DimenErrLog(kDimenErrNullArg, kOp);
  JsDmArc* arcs = Slots<JsDmArc>(work->arcs, kDmVLArc, 1);
  if (!arcs) return DimenErrLog(kDimenErrInternal, kOp);
  const int above = attr->txtOffset;
  // The attribute is changed for the call, so the exits after this point have to put `above` back.
  if (attr->leaderType != 0) attr->txtOffset = 0;
  double r = Dist(*c, *loc);
  const double grid = attr->baselnSpacing * attr->scale;
  // Rounded up, so the arc does not fall inside the location: a distance of 23 with a spacing of
  // 10 gives 30.
  if (attr->txtPosFlag == 0 && attr->defSpaceFlag == 1 && grid >= kSpacingMin) r = std::ceil(r / grid) * grid;
  const double a = Angle(*c, *loc);
  // Keeps the location's direction but takes the snapped radius, so the text moves out with the
  // arc.
  JsPoint2 tp = Add(*c, Mul(r, Dir(a)));
  const JsDimTextBndl& text = work->text1;
  if (attr->txtOffset != 0) {
    double g = std::fabs(attr->aboveDimln) * attr->scale + text.height / 2.0 - text.groupOffset;
    if (attr->aboveDimln < 0.0) g = -g;
    const double ta = dmAngNorm(textAngle);
    if (ta > kPi && ta < 2.0 * kPi) g = -g;
    tp = Add(tp, Mul(g, Dir(a)));
  } else if (dmTxtOffsetAlign(&tp, attr, &text, textAngle) != 0) {
    attr->txtOffset = above;
    return 1;
  }
  const double s = Angle(*c, *p1), e = Angle(*c, *p2);
  JsDmArc& arc = arcs[0];
  arc = JsDmArc{};
  arc.visible = kDmElemShown;
  arc.radius = r;
  arc.start = s;
  arc.end = e;
  arc.cx = c->u;
  arc.cy = c->v;
  JsPoint2 f1{}, f2{};
  // The second line is tried only after the first succeeds, and the result is checked after the
  // offset is restored. *radius, *textAng and *textPt are written on success alone.
  int st = dmAngExtLnMk(attr, 1, p1, c, r, breaks, work, &f1);
  if (st == 0) st = dmAngExtLnMk(attr, 2, p2, c, r, breaks, work, &f2);
  attr->txtOffset = above;
  if (st != 0) return 1;
  *radius = r;
  *textAng = a / (2.0 * kPi);
  *textPt = tp;
  return 0;
}

// The length is taken as a chord: 10 on a radius of 10 gives 2 asin(0.5), about 1.047. A refusal
// is not logged here, which leaves that to the caller.
int dmArcChordAng(double len, double r, double* ang) {
  if (!ang || !(r > kCentreMin)) return 1;
  *ang = 2.0 * std::asin(std::clamp(len / (2.0 * r), -1.0, 1.0));
  return 0;
}

int dmArcDimLeaderMk(const JsDimAttr* attr, const JsPoint2* c, double start, double end, double r, int outside,
                     const JsPoint2* text, JsDimWork* work) {
  constexpr const char* kOp = "dmArcDimLeaderMk";
  if (!attr || !c || !text || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  if (attr->leaderType == 0) return 0;
  auto* leaders = Slots<JsDmPline>(work->leaders, kDmVLPolyline, 1);
  if (!leaders) return DimenErrLog(kDimenErrInternal, kOp);
  // An arc through direction 0 has its end below its start: 5.5 to 0.5 sweeps 1.283, and the
  // middle is 6.142.
  const double s = dmAngNorm(start), e = dmAngNorm(end), sweep = s > e ? e - s + 2.0 * kPi : e - s;
  double a = s + sweep / 2.0;
  if (outside != 0) {
    const JsPoint2 ps = Add(*c, Mul(r, Dir(s))), pe = Add(*c, Mul(r, Dir(e)));
    a = Dist(ps, *text) <= Dist(pe, *text) ? s : e;
  }
  const JsPoint2 pts[2] = {Add(*c, Mul(r, Dir(a))), *text};
  JsDmPline& leader = leaders[0];
  // A record used before may own a point list; it is released before the new one is set. Emptying
  // the header first means a failed allocation leaves no stale pointer.
  if (leader.points.data && leader.points.owned) dmVLFree(&leader.points);
  leader.points = JsDimVList{};
  if (dmVLAlloc(kDmVLPoint2, 2, &leader.points) != 0) return DimenErrLog(kDimenErrNoMemory, kOp);
  std::memcpy(leader.points.data, pts, sizeof pts);
  leader.points.count = 2;
  leader.visible = kDmElemShown;
  return 0;
}

// On success *pts points into tp's own list, not at a copy, so it is valid until the lists of tp
// are freed.
int dmArcBodyBegin(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work, JsDimTextPlace* tp, int* before, int* nb,
                   const JsPoint2** pts) {
  if (!info || !attr || !work || !tp || !before || !nb || !pts) return 1;
  if (dmEvalBodyInfo(info, attr, tp, work, before) != 0) return 1;
  auto fail = [tp]() {
    dmFreeDimVLists(tp);
    return 1;
  };
  if (tp->breakA < 0 || tp->breakB < 0) return fail();
  *nb = tp->breakA + tp->breakB;
  // Breaks start at index 3, so they need the leader's place at index 2 even without a leader: two
  // breaks need 7 points.
  const int need = *nb > 0 || attr->leaderType != 0 ? 3 + 2 * *nb : 2;
  if (tp->points.kind != kDmVLPoint2 || !tp->points.data || tp->points.count < need) return fail();
  *pts = static_cast<const JsPoint2*>(tp->points.data);
  // Two slots ahead of the extension lines plus a + 1 and b + 1 pieces make nb + 4 lines; one
  // break each gives 6, in use from slot 2 to 5.
  const JsDmEvalSizes sizes{*nb + 4, attr->leaderType != 0 ? 2 : 0, 0, 3, 0, 2, *nb + 10};
  return dmEvalBodyLists(&sizes, *before, tp, work) != 0 ? 1 : 0;
}
