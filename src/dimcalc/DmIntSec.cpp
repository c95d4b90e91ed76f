// The intersection symbol: the meeting point of two lines, a line and an
// arc or two arcs, the extensions of both entities and their critical
// points.
#include "dimcalc/DmIntSec.h"

#include <algorithm>
#include <cmath>

#include "dimcalc/DmEvalWrap.h"
#include "dimcalc/DmLnGeom.h"
#include "dimcalc/DmTerm.h"
#include "dimeval/DimenErr.h"
#include "geom/GeomPoint.h"
#include "geom/GeomTol.h"

namespace {

// Builds the intersection symbol: it finds the point X where two entities meet and extends each of
// them to X. dmEvalIntSec prepares the point record and the output lists, then picks one of three
// builders by the kind stored in the record. Each builder unpacks its points, computes X, calls
// dmIntSecLineExtMk or dmIntSecArcExtMk per entity and then derives five critical points: X first,
// then two per extension. The critical points are read from the finished extensions, so these must
// be built first.
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
constexpr double kTiny = 1e-6;

using P = JsPoint2;
using dmpt2::Add;
using dmpt2::Dist;
using dmpt2::Mul;
using dmpt2::Sub;

// With 0.0 as the first argument, std::max turns a negative value and also a NaN into 0.
double Overrun(const JsDimAttr& a) { return std::max(0.0, a.overrun); }
double Gap(const JsDimAttr& a) { return std::max(0.0, a.gapLen); }

// Whether x lies within the tolerance of the segment s -> e.
bool OnSegment(const P& s, const P& e, const P& x) {
  const JsPoint a{s.u, s.v, 0.0}, b{e.u, e.v, 0.0}, q{x.u, x.v, 0.0};
  return JkDistPntSeg(&q, &a, &b, nullptr, nullptr) <= kDmIntSecOnTol;
}

// The angular distance from a counterclockwise to b in [0, 2 pi).
double Ccw(double a, double b) { return dmAngNorm(b - a); }

// The direction of x seen from c, by its cosine.
double DirOf(const P& c, const P& x, double dist) {
  // Rounding can push the quotient slightly past 1 or -1, where acos is undefined, so values near
  // these limits snap to exactly 0 or pi. acos covers the upper half only; a point below the
  // centre is mirrored: for c = (0, 0) and x = (0, -2), pi / 2 becomes 3 pi / 2. The distance must
  // not be 0.
  const double cs = (x.u - c.u) / dist;
  if (cs >= 1.0 - JgTolAngCos) return 0.0;
  if (cs <= -1.0 + JgTolAngCos) return kPi;
  const double t = std::acos(cs);
  return x.v < c.v ? kTwoPi - t : t;
}

// The points of the circle about c of radius r at the arc's two angles.
P OnCircle(const P& c, double r, double a) { return Add(c, Mul(r, dmpt2::Dir(a))); }

// The lists a builder writes; false when one is short.
struct Out {
  JsDmLine* lines;
  JsDmArc* arcs;
  JsDmCritPnt* crits;
};
bool OutOf(JsDimWork* work, int lines, int arcs, Out* o) {
  // At least one slot is requested even for an entity kind the builder does not use; the return
  // line then ignores whether that list was available.
  o->lines = dmpt2::Slots<JsDmLine>(work->lines, kDmVLLine, std::max(lines, 1));
  o->arcs = dmpt2::Slots<JsDmArc>(work->arcs, kDmVLArc, std::max(arcs, 1));
  o->crits = dmpt2::Slots<JsDmCritPnt>(work->crits, kDmVLCritPoint, 5);
  return (lines == 0 || o->lines) && (arcs == 0 || o->arcs) && o->crits;
}

// The points of the record when it holds at least n.
const P* PointsOf(const JsDimTextPlace* tp, int n) {
  if (tp->points.kind != kDmVLPoint2 || tp->points.count < n || !tp->points.data) return nullptr;
  return static_cast<const P*>(tp->points.data);
}

// The ends of a line extension as critical points k and k + 1: flag 1 on
// the first when x lies on the segment, always on the second.
void LineCrits(JsDmCritPnt* cp, int k, uint8_t code, int index, const JsDmLine& l, bool onSeg) {
  cp[k] = dmpt2::CritOf(code, index, {l.x1, l.y1}, onSeg ? 1 : 0);
  cp[k + 1] = dmpt2::CritOf(code, index, {l.x2, l.y2}, 1);
}

// An arc of the record and the flags of its extension's ends.
struct ArcIn {
  P c;
  double r, s, e;
};
void ArcCrits(JsDmCritPnt* cp, int k, uint8_t code, int index, const ArcIn& a, const JsDmArc& ext, const P& x) {
  // With x on the arc the extension runs to both sides of it, and both ends keep flag 1.
  int f0 = 1, f1 = 1;
  if (!dmIs2DPtOnArc(&x, &a.c, a.r, a.s, a.e, kDmIntSecOnTol)) {
    // The end towards which x lies: the larger cosine with its direction.
    const double t = dmpt2::Angle(a.c, x);
    // The larger cosine means the smaller angle. For an arc from 0 to 90 degrees and x at 120, the
    // cosines are -0.5 and 0.87, so x lies towards the end: flags 0 and 1. This matches
    // dmIntSecArcExtMk, which then puts the extension's end angle at x.
    const bool toStart = std::cos(t - a.s) >= std::cos(t - a.e);
    f0 = toStart ? 1 : 0;
    f1 = toStart ? 0 : 1;
  }
  cp[k] = dmpt2::CritOf(code, index, OnCircle(a.c, a.r, ext.start), f0);
  cp[k + 1] = dmpt2::CritOf(code, index, OnCircle(a.c, a.r, ext.end), f1);
}

// The crossings of two circles (within the point tolerance): 0, 1 or 2.
int CircleCross(const P& c1, double r1, const P& c2, double r2, P out[2]) {
  const double d = Dist(c1, c2), tol = JgTolPoint;
  if (d <= tol) return 0;  // concentric: none, or the same circle
  // The first test finds circles too far apart, the second one circle inside the other without
  // touching.
  if (d > r1 + r2 + tol || d < std::fabs(r1 - r2) - tol) return 0;
  // a is the distance from c1 along the centre line to the common chord, h half the chord. Two
  // radii of 5 with centres 8 apart give a = 64 / 16 = 4 and h = 3, so the crossings lie 3 to
  // either side of the centre line. For touching circles rounding can make a exceed r1; the
  // maximum with 0 keeps the root real.
  const double a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
  const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
  const P u = Mul(1.0 / d, Sub(c2, c1)), m = Add(c1, Mul(a, u)), n{-u.v, u.u};
  out[0] = Add(m, Mul(h, n));
  out[1] = Sub(m, Mul(h, n));
  return h <= tol ? 1 : 2;
}

// The point of two nearer to r.
P Nearer(const P pts[2], int count, const P& r) {
  // A tie keeps the first point, and with a count of 1 the second is never looked at.
  return count > 1 && Dist(pts[1], r) < Dist(pts[0], r) ? pts[1] : pts[0];
}

}  // namespace

int dmIntSecLineExtMk(const JsDimAttr* attr, const JsPoint2* s, const JsPoint2* e, const JsPoint2* x, JsDmLine* line) {
  if (!attr || !s || !e || !x || !line) return DimenErrLog(kDimenErrNullArg, "dmIntSecLineExtMk");
  const double len = Dist(*s, *e);
  // Written as a negated comparison so that a NaN length is rejected too.
  if (!(len >= kTiny)) return DimenErrLog(kDimenErrBadArg, "dmIntSecLineExtMk: a segment of no length");
  const double o = Overrun(*attr);
  if (OnSegment(*s, *e, *x)) {
    // u points from e to s, so the line runs in the segment's own direction: for (0, 0) to (10,
    // 0), x = (4, 0) and overrun 2 it goes from (2, 0) to (6, 0).
    const P u = Mul(1.0 / len, Sub(*s, *e));
    *line = dmpt2::LineOf(Add(*x, Mul(o, u)), Sub(*x, Mul(o, u)), kDmElemShown);
    return 0;
  }
  double t = 0.0;
  if (dmpt2::Tval(*s, *e, *x, &t) != 0) return 1;
  // For the segment (0, 0) to (10, 0) and x = (15, 0) the parameter is 1.5, so E = (10, 0) and d =
  // 5; gap 1 and overrun 2 give the line from (11, 0) to (17, 0). A gap longer than d starts the
  // line at x. d cannot be 0, because x on the segment was handled above.
  const P E = t >= 0.5 ? *e : *s;
  const double d = Dist(*x, E);
  const P v = Mul(1.0 / d, Sub(*x, E));
  *line = dmpt2::LineOf(Add(E, Mul(std::min(d, Gap(*attr)), v)), Add(*x, Mul(o, v)), kDmElemShown);
  return 0;
}

int dmIntSecArcExtMk(const JsDimAttr* attr, double r, double start, double end, const JsPoint2* c, const JsPoint2* x,
                     JsDmArc* arc) {
  if (!attr || !c || !x || !arc) return DimenErrLog(kDimenErrNullArg, "dmIntSecArcExtMk");
  const double dist = Dist(*c, *x);
  if (!(r >= kTiny) || !(dist >= kTiny)) return DimenErrLog(kDimenErrBadArg, "dmIntSecArcExtMk: no radius");
  // The overrun is an arc length and is divided by the radius to get an angle; the gap stays a
  // length until it is subtracted below.
  const double th = DirOf(*c, *x, dist), o = Overrun(*attr) / r, g = Gap(*attr);
  double a0 = 0.0, a1 = 0.0;
  if (dmIs2DPtOnArc(x, c, r, start, end, kDmIntSecOnTol)) {
    a0 = th - o, a1 = th + o;
  } else {
    // Both angles are measured through the open part of the circle, where x lies. With r = 10, an
    // arc from 0 to 1, x at 1.5, gap 2 and overrun 1, toEnd is 0.5 and the shorter one, so the
    // extension runs from 1.5 - (5 - 2) / 10 = 1.2 to 1.6. A gap longer than the way makes it
    // start at x.
    const double toStart = Ccw(th, start), toEnd = Ccw(end, th);
    if (toStart <= toEnd) {
      a0 = th - o, a1 = th + std::max(0.0, r * toStart - g) / r;
    } else {
      a0 = th - std::max(0.0, r * toEnd - g) / r, a1 = th + o;
    }
  }
  *arc = JsDmArc{};
  arc->visible = kDmElemShown;
  arc->radius = r;
  // After normalising, the start can be larger than the end when the extension passes angle 0; it
  // still runs counterclockwise.
  arc->start = dmAngNorm(a0);
  arc->end = dmAngNorm(a1);
  arc->cx = c->u;
  arc->cy = c->v;
  return 0;
}

int dmIntSecLinesMk(JsDimAttr* attr, JsDimTextPlace* tp, JsDimWork* work) {
  if (!attr || !tp || !work) return DimenErrLog(kDimenErrNullArg, "dmIntSecLinesMk");
  const P* p = PointsOf(tp, 4);
  Out o{};
  if (!p || !OutOf(work, 2, 0, &o)) return DimenErrLog(kDimenErrBadArg, "dmIntSecLinesMk: four points");
  // Points 0 and 1 are the first segment, 2 and 3 the second.
  const P d1 = Sub(p[1], p[0]), d2 = Sub(p[3], p[2]);
  const double l1 = std::hypot(d1.u, d1.v), l2 = std::hypot(d2.u, d2.v);
  if (!(l1 >= kTiny) || !(l2 >= kTiny)) return DimenErrLog(kDimenErrBadArg, "dmIntSecLinesMk: a segment of no length");
  // Parallel or coincident lines have no single crossing.
  if (std::fabs(dmpt2::Cross(d1, d2)) / (l1 * l2) <= kTiny)
    return DimenErrLog(kDimenErrBadArg, "dmIntSecLinesMk: the lines do not cross");
  // These two lines serve just as input for the crossing and enter no output list.
  const JsDmLine a = dmpt2::LineOf(p[0], p[1], 0), b = dmpt2::LineOf(p[2], p[3], 0);
  JsPoint x3{};
  if (dmAngX2Ln(&a, &b, &x3) != 0) return 1;
  const P X{x3.x, x3.y};
  if (dmIntSecLineExtMk(attr, &p[0], &p[1], &X, &o.lines[0]) != 0) return 1;
  if (dmIntSecLineExtMk(attr, &p[2], &p[3], &X, &o.lines[1]) != 0) return 1;
  o.crits[0] = dmpt2::CritOf(kDmIntSecCodeX, 0, X, 0);
  LineCrits(o.crits, 1, kDmIntSecCodeLine0, 0, o.lines[0], OnSegment(p[0], p[1], X));
  LineCrits(o.crits, 3, kDmIntSecCodeLine1, 1, o.lines[1], OnSegment(p[2], p[3], X));
  return 0;
}

int dmIntSecLineArcMk(JsDimAttr* attr, JsDimTextPlace* tp, JsDimWork* work) {
  if (!attr || !tp || !work) return DimenErrLog(kDimenErrNullArg, "dmIntSecLineArcMk");
  const P* p = PointsOf(tp, 7);
  Out o{};
  if (!p || !OutOf(work, 1, 1, &o)) return DimenErrLog(kDimenErrBadArg, "dmIntSecLineArcMk: seven points");
  // Points 0 and 1 are the segment and point 2 the arc's centre; the first coordinates of points
  // 3, 4 and 5 hold radius, start and end angle. Point 6 is the reference that chooses between two
  // crossings.
  const ArcIn arc{p[2], p[3].u, p[4].u, p[5].u};
  if (!(arc.r >= kTiny) || !(Dist(p[0], p[1]) >= kTiny))
    return DimenErrLog(kDimenErrBadArg, "dmIntSecLineArcMk: no radius or no segment");
  const JsPoint s3{p[0].u, p[0].v, 0}, e3{p[1].u, p[1].v, 0}, c3{arc.c.u, arc.c.v, 0};
  int count = 0;
  JsPoint hit[2]{};
  if (dmLineCirIsect(&s3, &e3, &c3, arc.r, &count, hit, nullptr) != 0) return 1;
  if (count < 1) return 0;  // the line misses the circle: nothing drawn
  const P pts[2] = {{hit[0].x, hit[0].y}, {hit[1].x, hit[1].y}};
  const P X = Nearer(pts, count, p[6]);
  if (dmIntSecLineExtMk(attr, &p[0], &p[1], &X, &o.lines[0]) != 0) return 1;
  if (dmIntSecArcExtMk(attr, arc.r, arc.s, arc.e, &arc.c, &X, &o.arcs[0]) != 0) return 1;
  o.crits[0] = dmpt2::CritOf(kDmIntSecCodeX, 0, X, 0);
  LineCrits(o.crits, 1, kDmIntSecCodeLine0, 0, o.lines[0], OnSegment(p[0], p[1], X));
  ArcCrits(o.crits, 3, kDmIntSecCodeArc0, 1, arc, o.arcs[0], X);
  return 0;
}

int dmIntSecArcsMk(JsDimAttr* attr, JsDimTextPlace* tp, JsDimWork* work) {
  if (!attr || !tp || !work) return DimenErrLog(kDimenErrNullArg, "dmIntSecArcsMk");
  const P* p = PointsOf(tp, 6);
  Out o{};
  if (!p || !OutOf(work, 0, 2, &o)) return DimenErrLog(kDimenErrBadArg, "dmIntSecArcsMk: six points");
  // The two arcs share their points: 0 and 1 are the centres, while 2, 3 and 4 hold radius, start
  // and end angle, the first coordinate for the first arc and the second for the other. Point 5
  // chooses the crossing.
  const ArcIn a1{p[0], p[2].u, p[3].u, p[4].u}, a2{p[1], p[2].v, p[3].v, p[4].v};
  if (!(a1.r >= kTiny) || !(a2.r >= kTiny)) return DimenErrLog(kDimenErrBadArg, "dmIntSecArcsMk: no radius");
  const double c1[2] = {a1.c.u, a1.c.v}, c2[2] = {a2.c.u, a2.c.v};
  const bool sameCentre = JkPntSame(2, c1, c2, JgTolPoint) == 1;
  // The angles are compared as stored, so the same arc given a full turn further on is not matched
  // here; CircleCross then finds no crossing for the common centre, with the same outcome.
  if (sameCentre && std::fabs(a1.r - a2.r) <= kTiny && std::fabs(a1.s - a2.s) <= kTiny &&
      std::fabs(a1.e - a2.e) <= kTiny)
    return 0;  // one arc twice: nothing drawn
  P pts[2];
  const int count = CircleCross(a1.c, a1.r, a2.c, a2.r, pts);
  if (count < 1) return 0;  // no crossing (or one circle twice): nothing drawn
  const P X = Nearer(pts, count, p[5]);
  if (dmIntSecArcExtMk(attr, a1.r, a1.s, a1.e, &a1.c, &X, &o.arcs[0]) != 0) return 1;
  if (dmIntSecArcExtMk(attr, a2.r, a2.s, a2.e, &a2.c, &X, &o.arcs[1]) != 0) return 1;
  o.crits[0] = dmpt2::CritOf(kDmIntSecCodeX, 0, X, 0);
  ArcCrits(o.crits, 1, kDmIntSecCodeArc0, 0, a1, o.arcs[0], X);
  ArcCrits(o.crits, 3, kDmIntSecCodeArc1, 1, a2, o.arcs[1], X);
  return 0;
}

int dmEvalIntSec(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work) {
  if (!info || !attr || !work) return DimenErrLog(kDimenErrNullArg, "dmEvalIntSec");
  JsDimTextPlace tp{};
  int before = 0;
  if (dmEvalBodyInfo(info, attr, &tp, work, &before) != 0) return 1;
  const JsDmEvalSizes room{3, 0, 0, 3, 0, 0, 6};
  if (dmEvalBodyLists(&room, before, &tp, work) != 0) return 1;
  work->lines.count = 2;
  work->arcs.count = 2;
  work->crits.count = 5;
  // Converting a NaN or a value too large for int is undefined, so the range is checked first; -2
  // matches no kind and ends in the error branch. The conversion cuts off the fraction, so 1.9
  // counts as 1.
  const int k = std::isfinite(tp.ang[0]) && std::fabs(tp.ang[0]) < 1e9 ? static_cast<int>(tp.ang[0]) : -2;
  // Starts as a failure so that an unknown kind takes the same cleanup as a failed builder.
  int st = 1;
  if (k == kDmIntSecLines)
    st = dmIntSecLinesMk(attr, &tp, work);
  else if (k == kDmIntSecLineArc || k == -kDmIntSecLineArc)
    st = dmIntSecLineArcMk(attr, &tp, work);
  else if (k == kDmIntSecArcs)
    st = dmIntSecArcsMk(attr, &tp, work);
  else
    DimenErrLog(kDimenErrBadArg, "dmEvalIntSec: not an intersection kind");
  // A failure does not reach dmEvalBodyEnd, so the record's lists are released here.
  if (st != 0) {
    dmFreeDimVLists(&tp);
    return 1;
  }
  return dmEvalBodyEnd(info, attr, before, nullptr, &tp, work);
}
