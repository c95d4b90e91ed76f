// The datum feature symbols: the terminator shape by datum symbol, the
// straight leader of types 70 and 71, the extended leader of 77 and 78, the
// symbols on an arc (81) and on a reference line (82), and the body in the
// evaluator frame.
#include "dimcalc/DmDatumFeat.h"

#include <algorithm>
#include <cmath>

#include "dimcalc/DmEvalWrap.h"
#include "dimcalc/DmLnGeom.h"
#include "dimcalc/DmTerm.h"
#include "dimeval/DimenErr.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
constexpr double kOneDeg = 0.017453292519943295;
constexpr int kOrientUp = 2, kOrientDown = 3;

using P = JsPoint2;
using dmpt2::Add;
using dmpt2::CircleAt;
using dmpt2::Dir;
using dmpt2::Dist;
using dmpt2::Dot;
using dmpt2::Mul;
using dmpt2::Sub;

// The letter in a circle: datum symbols 5 to 7 (any other symbol takes the
// terminator-and-landing path).
bool Circled(int symbol) { return symbol >= 5 && symbol <= 7; }

// The text angle of a level or vertical symbol by the text orientation.
double OrientAngle(int orient) { return orient == kOrientUp ? kPi / 2 : orient == kOrientDown ? 3 * kPi / 2 : 0.0; }

// The lists a builder writes: lines, the terminator, the letter's circle
// (for a circled symbol) and critical points; null when one is short.
struct Lists {
  JsDmLine* lines;
  JsDmTerm* term;
  JsDmCircle* circle;
  JsDmCritPnt* crits;
};
// A null circle is an error only when one was asked for: builders without a circled letter pass
// false and must not touch l->circle afterwards.
bool ListsOf(JsDimWork* work, int lines, bool circle, int crits, Lists* l) {
  l->lines = dmpt2::Slots<JsDmLine>(work->lines, kDmVLLine, lines);
  l->term = dmpt2::Slots<JsDmTerm>(work->terms, kDmVLTerminator, 1);
  l->circle = circle ? dmpt2::Slots<JsDmCircle>(work->shapes, kDmVLCircle, 1) : nullptr;
  l->crits = dmpt2::Slots<JsDmCritPnt>(work->crits, kDmVLCritPoint, crits);
  return l->lines && l->term && l->crits && (!circle || l->circle);
}

// The angular distance between two directions, at most pi.
double AngGap(double a, double b) {
  // The smaller of the two ways round, so the order of the arguments does not matter: 10 and 350
  // degrees differ by 20 or by 340, and both give 20.
  const double d = dmAngNorm(a - b);
  return std::min(d, kTwoPi - d);
}

// The end of the arc s..e nearer (by angle) to the direction a.
double NearerEnd(double a, double s, double e) { return AngGap(a, s) <= AngGap(a, e) ? s : e; }

// The arc of a type-81 symbol: centre, radius made positive (a negative
// radius widens the range by a degree at each end), range, symbol point
// (taken as the centre within 1e-6 of it). False for fewer than 2 points.
struct ArcOf {
  P c, p1;
  double r, s, e;
};
// Reads the centre from point 0, the symbol from point 1, and the radius and range from ang[0] to
// ang[2]. The changes go into the local copy, so the member's own values stay as they were.
bool ArcInput(const JsDimTextPlace* tp, ArcOf* a) {
  if (tp->points.kind != kDmVLPoint2 || tp->points.count < 2 || !tp->points.data) return false;
  const P* pts = static_cast<const P*>(tp->points.data);
  a->c = pts[0];
  a->p1 = pts[1];
  a->r = tp->ang[0];
  a->s = tp->ang[1];
  a->e = tp->ang[2];
  if (a->r < 0.0) {
    a->r = -a->r;
    a->s -= kOneDeg;
    a->e += kOneDeg;
  }
  // Within the tolerance the offset becomes exactly zero, so later steps do not take a direction
  // from rounding noise.
  if (Dist(a->p1, a->c) <= 1e-6) a->p1 = a->c;
  return true;
}

// Whether the direction from the centre to p lies in the arc's range.
// A range of a whole turn or more holds every direction.
int InRange(const ArcOf& a, const P& p, int* inside) {
  // The return value is a status and the answer goes to *inside. Whole turns are settled here
  // because normalising 0 and 360 degrees makes both ends the same direction, which would read as
  // an empty range.
  if (a.e - a.s >= kTwoPi - 1e-9) {
    *inside = 1;
    return 0;
  }
  return dmAngInArc(&a.c, dmAngNorm(a.s), dmAngNorm(a.e), &p, inside, nullptr);
}

}  // namespace

int dmDatumFeatTermType(int symbol, int shape) {
  switch (symbol) {
    case 1: return 14;
    case 2: return 13;
    case 3: return 16;
    case 4: return 15;
    case 5:
    case 6:
    case 7: return 17;
    default: return shape;
  }
}

int dmDatumFeatStraightMk(JsDimAttr* attr, JsDimTextPlace* tp, JsDimWork* work) {
  constexpr const char* kOp = "dmDatumFeatStraightMk";
  if (!attr || !tp || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  if (tp->points.kind != kDmVLPoint2 || tp->points.count < 2 || !tp->points.data)
    return DimenErrLog(kDimenErrBadArg, "dmDatumFeatStraightMk: two points");
  if (work->lines.count < 1 || work->crits.count < 1)
    return DimenErrLog(kDimenErrBadArg, "dmDatumFeatStraightMk: lists too short");
  const P* pts = static_cast<const P*>(tp->points.data);
  const P p0 = pts[0], p1 = pts[1];
  const bool vert = tp->type == 71;
  // T keeps the feature's coordinate across the leader, so the leader is exactly level or
  // vertical. With P0 (0, 0) and P1 (30, 12), type 70 gives T (30, 0) and type 71 gives T (0, 12).
  const P T = vert ? P{p0.u, p1.v} : P{p1.u, p0.v};
  const int orient = attr->txtPosMode;
  // Only the vertical type turns its text; type 70 stays at angle 0 whatever the orientation.
  const double t = !vert ? 0.0 : orient == kOrientUp ? kPi / 2 : orient == kOrientDown ? 3 * kPi / 2 : 0.0;
  const double W = work->text1.width, H = work->text1.height;
  const double a = dmpt2::Angle(p0, T);
  int count = 0;
  P hits[2];
  double params[2];
  if (dmLnTxtBoxIsect(&T, W, H, t, &p0, &T, &count, hits, params) != 0) return 1;
  auto* line = static_cast<JsDmLine*>(work->lines.data);
  const double d = attr->gapLen * attr->scale;
  const P start{p0.u + d * std::cos(a), p0.v + d * std::sin(a)};
  // Without a crossing the line is left unwritten, and the flag test further down then leaves out
  // the critical point as well.
  if (count > 0) {
    line->words[kDmLineFlag] = kDmElemShown;
    line->x1 = start.u, line->y1 = start.v, line->x2 = hits[0].u, line->y2 = hits[0].v;
  }
  P c = T;
  if (!vert) {
    // T ends up on the letter's edge and the centre half a height off, on P1's side. In the
    // example above with H = 4, T is (30, 0) and the centre (30, 2).
    c.v = p0.v > p1.v ? T.v - H / 2 : T.v + H / 2;
  } else {
    // Orientations 2 and 3 turn the text a quarter turn, so its height then lies along x;
    // orientation 1 leaves the width there.
    const double half = orient == 1 ? W / 2 : H / 2;
    c.u = p1.u < p0.u ? T.u - half : T.u + half;
  }
  dmpt2::TextCentredAt(work, c, t);
  if (line->words[kDmLineFlag] == kDmElemShown) {
    JsDmCritPnt& cp = *static_cast<JsDmCritPnt*>(work->crits.data);
    cp.visible = kDmElemShown;
    cp.code = kDmDatFCodeLeader;
    cp.index = 0;
    cp.flag = 0;
    cp.x = start.u, cp.y = start.v;
  }
  return 0;
}

int dmDatumFeatExtLdrMk(JsDimAttr* attr, JsDimTextPlace* tp, JsDimWork* work) {
  constexpr const char* kOp = "dmDatumFeatExtLdrMk";
  if (!attr || !tp || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  if (tp->points.kind != kDmVLPoint2 || tp->points.count < 2 || !tp->points.data)
    return DimenErrLog(kDimenErrBadArg, "dmDatumFeatExtLdrMk: two points");
  const bool circled = Circled(attr->dtmSymType);
  Lists l{};
  if (!ListsOf(work, 2, circled, 2, &l)) return DimenErrLog(kDimenErrBadArg, "dmDatumFeatExtLdrMk: lists too short");
  const P* pts = static_cast<const P*>(tp->points.data);
  const P p0 = pts[0];
  P p1 = pts[1];
  dmpt2::TermEnd e1;
  if (dmTermExtLen(attr, 1, &e1.shorten, &e1.size, &e1.suppressed, &e1.extension) != 0) return 1;
  const bool vert = tp->type == 78;
  const bool level = vert ? std::fabs(p1.u - p0.u) <= e1.size : std::fabs(p1.v - p0.v) <= e1.size;
  double t = 0.0;
  if (level) {
    (vert ? p1.u : p1.v) = vert ? p0.u : p0.v;
    t = OrientAngle(attr->txtPosMode);
  }
  const double W = work->text1.width, H = work->text1.height;
  const double a = dmpt2::Angle(p0, p1);
  const P d = Dir(a);
  if (!level) {
    // Measured along the leader from P0: with P1 at 40, a gap of 1, W = 8, an overrun of 2 and
    // scale 1, the line runs from 1 to 46 and so passes under the whole letter.
    l.lines[0] = dmpt2::LineOf(Add(p0, Mul(attr->gapLen * attr->scale, d)),
                               Add(p1, Mul(W / 2 + attr->overrun * attr->scale, d)), kDmElemShown);
  }
  // Line 1 from the terminator's pull-in point to the symbol.
  const P q = Add(p0, Mul(e1.shorten, d));
  if (circled) {
    const double R = 0.6 * std::max(W, H);
    CircleAt(l.circle, p1, R);
    // The line needs room between the pull-in and the circle. With shorten 3 and R 3, a distance
    // of 10 draws it from 3 to 7, while 6 or less draws none; otherwise it would run backwards.
    if (Dist(p0, p1) > e1.shorten + R) l.lines[1] = dmpt2::LineOf(q, Sub(p1, Mul(R, d)), kDmElemShown);
  } else {
    int count = 0;
    P hits[2];
    double params[2];
    if (dmLnTxtBoxIsect(&p1, W, H, t, &q, &p1, &count, hits, params) != 0) return 1;
    if (count > 0 && params[0] > 0.0) l.lines[1] = dmpt2::LineOf(q, hits[0], kDmElemShown);
  }
  if (dmTermGeomMk(attr, 1, &q, dmAngNorm(a), l.term) != 0) return 1;
  l.term->visible = kDmElemShown;
  dmpt2::TextCentredAt(work, p1, t);
  if (l.lines[0].words[kDmLineFlag] == kDmElemShown) {
    l.crits[0] = dmpt2::CritOf(kDmDatFCodeLeader, 0, {l.lines[0].x1, l.lines[0].y1}, 0);
    l.crits[1] = dmpt2::CritOf(kDmDatFCodeLeader, 0, {l.lines[0].x2, l.lines[0].y2}, 1);
  }
  return 0;
}

int dmDatumFeatArcMk(JsDimAttr* attr, JsDimTextPlace* tp, JsDimWork* work) {
  constexpr const char* kOp = "dmDatumFeatArcMk";
  if (!attr || !tp || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  ArcOf arc{};
  if (!ArcInput(tp, &arc)) return DimenErrLog(kDimenErrBadArg, "dmDatumFeatArcMk: two points");
  Lists l{};
  if (!ListsOf(work, 2, false, 4, &l)) return DimenErrLog(kDimenErrBadArg, "dmDatumFeatArcMk: lists too short");
  // The terminator calls get a copy with a bent leader and text orientation 1, because this layout
  // always has a horizontal landing and level text. The caller's attributes are not changed.
  JsDimAttr ta = *attr;
  ta.bentLeader = 1;
  ta.txtPosMode = 1;
  dmpt2::TermEnd e1;
  if (dmTermExtLen(&ta, 1, &e1.shorten, &e1.size, &e1.suppressed, &e1.extension) != 0) return 1;
  const double Lt = e1.shorten, S = e1.size, T = e1.extension, Lg = attr->bentLen * attr->scale;
  const double W = work->text1.width;
  double a = dmpt2::Angle(arc.c, arc.p1);
  int inside = 0;
  if (InRange(arc, arc.p1, &inside) != 0) return 1;
  if (!inside) {
    const double to = NearerEnd(a, arc.s, arc.e);
    // Turning about the centre keeps the symbol's distance from it. For a range of 0 to 90 degrees
    // and a symbol at 120, the gaps are 120 and 30, so it turns by -30 onto the 90 degree end.
    arc.p1 = dmpt2::Rot(arc.p1, arc.c, to - a);
    a = dmAngNorm(to);
  }
  const P p1 = arc.p1;
  const double side = p1.u >= arc.c.u ? 1.0 : -1.0;
  const P outer{p1.u - side * W / 2, p1.v};
  const P inner{outer.u - side * Lg, p1.v};
  P centre = p1, landOuter = outer, A{};
  // The landing's inner end decides the layout. With centre (0, 0), r = 10, W = 6 and Lg = 4, a
  // symbol at (30, 5) gives inner (23, 5), outside the circle; one at (15, 0) gives inner (8, 0),
  // inside, and takes the other branch.
  if (Dist(inner, arc.c) > arc.r) {
    // The angle is taken again through the inner end, so the leader is radial and meets the
    // landing exactly there.
    a = dmpt2::Angle(arc.c, inner);
    A = Add(arc.c, Mul(arc.r, Dir(a)));
    l.lines[1] = dmpt2::LineOf(outer, inner, kDmElemShown);
    const double along = Dot(Sub(inner, A), Dir(a));
    // The coordinates are written in either case; a leader no longer than the terminator's size
    // plus its extension just gets flag 0, and the landing stays shown.
    l.lines[0] = dmpt2::LineOf(Add(A, Mul(Lt, Dir(a))), inner, along > S + T ? kDmElemShown : 0);
  } else {
    A = Add(arc.c, Mul(arc.r, Dir(a)));
    const P s0 = Add(A, Mul(Lt, Dir(a))), e0 = Add(s0, Mul(T, Dir(a)));
    // The order is now arc, leader, landing, letter, so the symbol point no longer sets the
    // letter's place. For the symbol at (15, 0) with Lt = 3 and T = 2, the leader runs from x 13
    // to 15, the landing to 19, and the letter is centred at 22.
    l.lines[0] = dmpt2::LineOf(s0, e0, kDmElemShown);
    const double out = e0.u >= arc.c.u ? 1.0 : -1.0;
    landOuter = {e0.u + out * Lg, e0.v};
    l.lines[1] = dmpt2::LineOf(e0, landOuter, kDmElemShown);
    centre = {landOuter.u + out * W / 2, landOuter.v};
  }
  const P tip = Add(A, Mul(S, Dir(a)));
  if (dmTermGeomMk(&ta, 1, &tip, a, l.term) != 0) return 1;
  dmpt2::TextCentredAt(work, centre, 0.0);
  l.crits[3] = dmpt2::CritOf(kDmDatFCodeLanding, 1, landOuter, 1);
  return 0;
}

int dmDatumFeatArcCircleMk(JsDimAttr* attr, JsDimTextPlace* tp, JsDimWork* work) {
  constexpr const char* kOp = "dmDatumFeatArcCircleMk";
  if (!attr || !tp || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  ArcOf arc{};
  if (!ArcInput(tp, &arc)) return DimenErrLog(kDimenErrBadArg, "dmDatumFeatArcCircleMk: two points");
  Lists l{};
  if (!ListsOf(work, 1, true, 1, &l)) return DimenErrLog(kDimenErrBadArg, "dmDatumFeatArcCircleMk: lists too short");
  dmpt2::TermEnd e1;
  if (dmTermExtLen(attr, 1, &e1.shorten, &e1.size, &e1.suppressed, &e1.extension) != 0) return 1;
  const double R = 0.6 * std::max(work->text1.width, work->text1.height);
  const P c = arc.c;
  P p1 = arc.p1, A{};
  double d = 0.0;
  const int symbol = attr->dtmSymType;
  if (symbol == 5) {
    d = dmpt2::Angle(c, p1);
    A = Add(c, Mul(arc.r, Dir(d)));
  } else if (symbol == 6) {
    // Within the circle's height the leader is horizontal at the symbol's height: with centre (0,
    // 0) and r = 10, a symbol at (20, 6) attaches at (8, 6). Above or below, it attaches at the
    // top or bottom, which also keeps the square root's argument from going negative.
    const double dv = p1.v - c.v;
    if (dv < -arc.r) {
      A = {c.u, c.v - arc.r}, d = 3 * kPi / 2;
    } else if (dv > arc.r) {
      A = {c.u, c.v + arc.r}, d = kPi / 2;
    } else {
      const double side = p1.u >= c.u ? 1.0 : -1.0;
      A = {c.u + side * std::sqrt(arc.r * arc.r - dv * dv), p1.v}, d = side > 0 ? 0.0 : kPi;
    }
  } else {
    // The same with the axes exchanged: a symbol at (6, 20) attaches at (6, 8) with a vertical
    // leader.
    const double du = p1.u - c.u;
    if (du < -arc.r) {
      A = {c.u - arc.r, c.v}, d = kPi;
    } else if (du > arc.r) {
      A = {c.u + arc.r, c.v}, d = 0.0;
    } else {
      const double side = p1.v >= c.v ? 1.0 : -1.0;
      A = {p1.u, c.v + side * std::sqrt(arc.r * arc.r - du * du)}, d = side > 0 ? kPi / 2 : 3 * kPi / 2;
    }
  }
  int inside = 0;
  if (InRange(arc, A, &inside) != 0) return 1;
  if (!inside) {
    // The attachment moves to the nearer end; the symbol follows it.
    const double from = dmpt2::Angle(c, A), to = NearerEnd(from, arc.s, arc.e);
    const P moved = Add(c, Mul(arc.r, Dir(to)));
    if (symbol == 5) {
      p1 = dmpt2::Rot(p1, c, to - from);
      d = dmAngNorm(to);
    } else {
      // Shifting by the attachment's own move keeps the symbol's offset from it, so direction d
      // and the leader's length still hold.
      p1 = Add(p1, Sub(moved, A));
    }
    A = moved;
  }
  const P dir = Dir(d), start = Add(A, Mul(e1.shorten, dir));
  // The distance along the leader to the circle's near edge, but never less than the pull-in. With
  // shorten 3 and R 3, a projection of 10 gives 7; a projection of 5 gives 3, a line of no length
  // instead of a reversed one.
  const double reach = std::max(e1.shorten, Dot(Sub(p1, A), dir) - R);
  l.lines[0] = dmpt2::LineOf(start, Add(A, Mul(reach, dir)), kDmElemShown);
  CircleAt(l.circle, p1, R);
  if (dmTermGeomMk(attr, 1, &start, d, l.term) != 0) return 1;
  dmpt2::TextCentredAt(work, p1, 0.0);
  return 0;
}

int dmDatumFeatRefLineMk(JsDimAttr* attr, JsDimTextPlace* tp, JsDimWork* work) {
  constexpr const char* kOp = "dmDatumFeatRefLineMk";
  if (!attr || !tp || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  if (tp->points.kind != kDmVLPoint2 || tp->points.count < 4 || !tp->points.data)
    return DimenErrLog(kDimenErrBadArg, "dmDatumFeatRefLineMk: four points");
  const bool circled = Circled(attr->dtmSymType);
  Lists l{};
  if (!ListsOf(work, 3, circled, 1, &l)) return DimenErrLog(kDimenErrBadArg, "dmDatumFeatRefLineMk: lists too short");
  const P* pts = static_cast<const P*>(tp->points.data);
  const P p0 = pts[0], p1 = pts[1];
  P p2 = pts[2], p3 = pts[3];
  // P2 becomes the left end, so the extension line at the bottom goes to that end whichever order
  // the points came in.
  if (p3.u < p2.u) std::swap(p2, p3);
  if (Dist(p2, p3) <= 1e-6) return DimenErrLog(kDimenErrBadArg, "dmDatumFeatRefLineMk: a reference line of no length");
  dmpt2::TermEnd e1;
  if (dmTermExtLen(attr, 1, &e1.shorten, &e1.size, &e1.suppressed, &e1.extension) != 0) return 1;
  const double Lt = e1.shorten;
  const double a = dmpt2::Angle(p2, p3);
  // The cross product's sign tells P1's side. For a line from (0, 0) to (10, 0) and P1 (4, 5) it
  // is 50, so the normal points up; a P1 on the line takes this same side.
  const double n = dmAngNorm(dmpt2::Cross(Sub(p3, p2), Sub(p1, p2)) >= 0.0 ? a + kPi / 2 : a - kPi / 2);
  const double W = work->text1.width, H = work->text1.height;
  const double R = 1.1 * std::sqrt((W * W + H * H) / 4);
  double t = 0.0;
  if (dmpt2::Tval(p2, p3, p1, &t) != 0) return 1;
  const P F = Add(p2, Mul(t, Sub(p3, p2)));
  double d = n;
  P M = F;  // where the leader leaves the reference line
  const int symbol = attr->dtmSymType;
  const double ca = std::cos(a), sa = std::sin(a);
  // The slope is divided by the cosine here and by the sine for symbol 7, so a vertical or
  // horizontal line respectively keeps F and the normal. For a line from (0, 0) to (10, 10) and P1
  // (4, 9), symbol 6 leaves at (4, 4) going up, symbol 7 at (9, 9) going left.
  if (symbol == 6 && std::fabs(ca) > 1e-9) {
    // Vertically from the line under or over the symbol.
    M = {p1.u, p2.v + sa / ca * (p1.u - p2.u)};
    d = p1.v >= M.v ? kPi / 2 : 3 * kPi / 2;
  } else if (symbol == 7 && std::fabs(sa) > 1e-9) {
    M = {p2.u + ca / sa * (p1.v - p2.v), p1.v};
    d = p1.u >= M.u ? 0.0 : kPi;
  }
  const P dir = Dir(d), start = Add(M, Mul(Lt, dir));
  const double s = Dot(Sub(p1, M), dir);
  P centre = p1;
  if (!circled) {
    const P top = Add(M, Mul(s, dir));
    l.lines[0] = dmpt2::LineOf(start, top, kDmElemShown);
    const double side = top.u >= M.u ? 1.0 : -1.0;
    const P land{top.u + side * attr->bentLen * attr->scale, top.v};
    l.lines[1] = dmpt2::LineOf(top, land, kDmElemShown);
    centre = {land.u + side * W / 2, land.v};
  } else {
    // With Lt = 3 and R = 5.5, a symbol 7 from the line is too near: its centre moves out to 8.5
    // and no leader line is drawn.
    if (s > Lt + R) {
      l.lines[0] = dmpt2::LineOf(start, Add(M, Mul(s - R, dir)), kDmElemShown);
    } else {
      centre = Add(M, Mul(Lt + R, dir));  // the circle sits at the pull-back
    }
    CircleAt(l.circle, centre, R);
  }
  if (std::fabs(p0.u - p2.u) > 1e-6 || std::fabs(p0.v - p2.v) > 1e-6) {
    // The extension line runs along the reference line's normal, turned so that it points from P0
    // towards P2.
    const P nv = Mul(Dot(Sub(p2, p0), Dir(n)) >= 0.0 ? 1.0 : -1.0, Dir(n));
    l.lines[2] = dmpt2::LineOf(Add(p0, Mul(attr->gapLen * attr->scale, nv)),
                               Add(p2, Mul(e1.size / 2 + attr->overrun * attr->scale, nv)), kDmElemShown);
  }
  if (dmTermGeomMk(attr, 1, &start, d, l.term) != 0) return 1;
  dmpt2::TextCentredAt(work, centre, 0.0);
  return 0;
}

int dmEvalDatumFeature(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work) {
  constexpr const char* kOp = "dmEvalDatumFeature";
  if (!info || !attr || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  // Declared before the first step that can fail, so its destructor restores the shape on every
  // return.
  struct Keep {
    JsDimAttr* a;
    int32_t shape;
    ~Keep() { a->trmType1 = shape; }
  } keep{attr, attr->trmType1};
  const int circles = Circled(attr->dtmSymType) ? 1 : 0;
  const JsDmEvalSizes sizes{3, 0, circles, 0, 0, 1, 6};
  JsDimTextPlace tp{};
  int before = 0;
  if (dmEvalBodyInfo(info, attr, &tp, work, &before) != 0) return 1;
  const JsDmEvalSizes room{4, 0, circles ? 2 : 0, 0, 0, 2, 7};
  if (dmEvalBodyLists(&room, before, &tp, work) != 0) return 1;
  // The lists are allocated with spare room, then the counts are set to what the type uses. This
  // must precede the builders, which check the counts.
  work->lines.count = sizes.lines;
  work->shapes.count = sizes.shapes;
  work->terms.count = sizes.terms;
  work->crits.count = sizes.crits;
  // The text must come before the geometry: the builders read its width and height from text1.
  if (dmEvalBodyText(info, attr, &tp, work) != 0) return 1;
  attr->trmType1 = dmDatumFeatTermType(attr->dtmSymType, attr->trmType1);
  // Starts as a failure, so an unknown type leaves the switch into the release below.
  int st = 1;
  switch (tp.type) {
    case 70:
    case 71: st = dmDatumFeatStraightMk(attr, &tp, work); break;
    case 77:
    case 78: st = dmDatumFeatExtLdrMk(attr, &tp, work); break;
    case 81: st = circles ? dmDatumFeatArcCircleMk(attr, &tp, work) : dmDatumFeatArcMk(attr, &tp, work); break;
    case 82: st = dmDatumFeatRefLineMk(attr, &tp, work); break;
    default: DimenErrLog(kDimenErrBadArg, "dmEvalDatumFeature: not a datum feature type");
  }
  if (st != 0) {
    dmFreeDimVLists(&tp);
    return 1;
  }
  // The call finishes before the destructor of keep runs, so the last steps still see the datum
  // symbol's terminator shape.
  return dmEvalBodyEnd(info, attr, before, nullptr, &tp, work);
}
