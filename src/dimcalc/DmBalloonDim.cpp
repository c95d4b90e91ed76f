// The balloon (type 65): list sizes, the quantity text, the frame shapes,
// the landing line, the leaders with their terminators, the text placement
// and the critical points.
#include "dimcalc/DmBalloonDim.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "dimcalc/DmEvalWrap.h"
#include "dimcalc/DmTerm.h"
#include "dimcalc/DmTextFmt.h"
#include "dimeval/DimenErr.h"
#include "dimeval/DmAngGeom.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
constexpr double kSqrt3 = 1.7320508075688772;
constexpr double kAngTol = 1e-8;
// An absolute slack that is no distance: it widens the 0 to 1 range of segment parameters and, in
// radians, the sweep of an arc.
constexpr double kHitTol = 1e-6;
constexpr double kStub = 6.0;   // a stacked balloon's stub
constexpr double kNotch = 3.0;  // an underline's notch
constexpr int kQtyNone = 0, kQtyLeft = 1, kQtyRight = 2, kQtyAbove = 3, kQtyBelow = 4;
constexpr int kOrientHorz = 1, kOrientAlong = 2;

using P = JsPoint2;

P Pt(double x, double y) { return P{x, y}; }
double Dir(const P& a, const P& b) {
  const JsPoint pa{a.u, a.v, 0}, pb{b.u, b.v, 0};
  // The result starts at 0 and the call's return value is not looked at, so a call that leaves it
  // unwritten gives direction 0.
  double out = 0;
  dmAngLnXAxis(&pa, &pb, &out);
  return out;
}
// There is no wrap at a full turn, so an angle just under 2 pi is not near 0; TextAngle tests 0
// and kTwoPi separately.
bool Near(double a, double b) { return std::fabs(a - b) <= kAngTol; }
// The whole part of a stored number, held to what an int takes (NaN: -1).
int Whole(double v) {
  // Only NaN differs from itself. The -1 then fails the range checks on starts and counts in
  // dmBalloonEval. The clamp comes before the cast because converting a double outside the int
  // range is undefined; the cast drops the fraction, so 2.7 gives 2.
  if (!(v == v)) return -1;
  return static_cast<int>(std::clamp(v, -1e9, 1e9));
}

// What the body changes of the attribute record, set back on every exit.
struct AttrRestore {
  // Must be constructed before Geometry runs, which sets both terminator flags to 1 when both
  // lines are suppressed. As a local of dmBalloonEval it also covers the early returns.
  JsDimAttr* attr;
  int32_t orient, trm1, trm2;
  explicit AttrRestore(JsDimAttr* a) : attr(a), orient(a->txtPosMode), trm1(a->suppTrm1), trm2(a->suppTrm2) {}
  ~AttrRestore() {
    attr->txtPosMode = orient;
    attr->suppTrm1 = trm1;
    attr->suppTrm2 = trm2;
  }
};

// The balloon being built.
struct Balloon {
  JsDimAttr* attr = nullptr;
  JsDimWork* w = nullptr;
  // L is the number of extra leaders, N the points of the main leader with the balloon centre
  // last, M all stored points. They satisfy M = N + the extra leaders' points + L, the last L
  // points being (start, count) records: M = 8, L = 2 and counts 2 and 1 give N = 3.
  int L = 0, N = 0, M = 0;
  std::vector<P> pts;  // the member's points (the main leader first)
  std::vector<int> starts, counts;
  // P2 moves the text of a split balloon: 0 by +h2, 2 by -h2, otherwise not at all. P3 = 0 lets
  // the leader choose the landing side, -1 forces left and -2 right; a positive P3 marks a stacked
  // balloon, whose leaders are hidden.
  double P2 = 0, P3 = 0;
  // S, B and T are the symbol size, the landing length and the leader's setback for its
  // terminator; w2 and h2 are half the value text's size. E is the frame's half width where the
  // landing line meets it, set by Frame.
  double S = 0, B = 0, T = 0, w2 = 0, h2 = 0, E = 0;
  // Describes the frame before any rotation; the quantity text is placed from it and then turned
  // with the leader.
  double box[4] = {0, 0, 0, 0};  // xmin, xmax, ymin, ymax
  P c{0, 0};
  bool landing = false;
  P landStart{0, 0};
  P lastTrim{0, 0};    // the main leader's last point after the frame cut
  double refAng = 0;   // the text reference angle (the underline's turn)
  double leadAng = 0;  // direction of the main leader's last segment

  // These accessors do no bounds check. They rely on the list sizes dmBalloonEval requests before
  // Geometry starts.
  JsDmLine* Line(int k) { return static_cast<JsDmLine*>(w->lines.data) + k; }
  JsDmPline* Pl(int k) { return static_cast<JsDmPline*>(w->leaders.data) + k; }
  JsDmArc* Arc(int k) { return static_cast<JsDmArc*>(w->arcs.data) + k; }
  JsDmCircle* Circle() { return static_cast<JsDmCircle*>(w->shapes.data); }
  JsDmTerm* Term(int k) { return static_cast<JsDmTerm*>(w->terms.data) + k; }
  JsDmCritPnt* Crit(int k) { return static_cast<JsDmCritPnt*>(w->crits.data) + k; }
  P* PlPts(int k) { return static_cast<P*>(Pl(k)->points.data); }

  void SetLine(int k, const P& a, const P& b) {
    JsDmLine* l = Line(k);
    l->words[kDmLineFlag] = kDmElemShown;
    l->x1 = a.u, l->y1 = a.v, l->x2 = b.u, l->y2 = b.v;
  }
  void SetArc(int k, const P& m, double r, double s, double e) {
    JsDmArc* a = Arc(k);
    a->visible = kDmElemShown;
    a->radius = r, a->start = s, a->end = e, a->cx = m.u, a->cy = m.v;
  }
  void SetCircle(double r) {
    JsDmCircle* ci = Circle();
    ci->visible = kDmElemShown;
    ci->radius = r, ci->cx = c.u, ci->cy = c.v;
  }
  int SetPl(int k, const std::vector<P>& p, bool closed) {
    JsDmPline* pl = Pl(k);
    // The flag is set only once the points are stored, so a failed allocation does not mark the
    // slot as shown.
    if (dmVLAlloc(kDmVLPoint2, static_cast<int>(p.size()), &pl->points) != 0)
      return DimenErrLog(kDimenErrNoMemory, "dmBalloonEval");
    pl->points.count = static_cast<int>(p.size());
    std::copy(p.begin(), p.end(), PlPts(k));
    pl->visible = kDmElemShown;
    pl->closed = closed ? 1 : 0;
    pl->filled = 0;
    return 0;
  }
  void Box(double hx, double hy) { box[0] = c.u - hx, box[1] = c.u + hx, box[2] = c.v - hy, box[3] = c.v + hy; }
  void BoxOf(const std::vector<P>& p) {
    // Inverted limits let the first vertex set all four sides. An empty list would leave them
    // inverted; the callers pass three to six vertices.
    box[0] = box[2] = 1e300;
    box[1] = box[3] = -1e300;
    for (const P& q : p) {
      box[0] = std::min(box[0], q.u), box[1] = std::max(box[1], q.u);
      box[2] = std::min(box[2], q.v), box[3] = std::max(box[3], q.v);
    }
  }
  int Frame(double qw, double qh);
  P FrameHit(const P& from, bool* hit);
  void Text(double t);
};

// Builds the frame upright about c and sets E and the box with it; Geometry turns the shown parts
// afterwards. A non-zero result comes only from a failed polyline.
int Balloon::Frame(double qw, double qh) {
  const int type = attr->blnType, size = attr->blnSizeType;
  const int divider = L + 5;
  switch (type) {
    case kDmBlnNone:
      // Without a frame the text box itself is the outline. A stacked balloon gets a stub of fixed
      // length, not multiplied by the scale, from the middle of the text's left (1) or right (2)
      // side.
      E = w2;
      Box(w2, h2);
      if (P3 == 1.0) return SetPl(1, {Pt(c.u - w2, c.v), Pt(c.u - w2 - kStub, c.v)}, false);
      if (P3 == 2.0) return SetPl(1, {Pt(c.u + w2, c.v), Pt(c.u + w2 + kStub, c.v)}, false);
      return 0;
    case kDmBlnCircle:
    case kDmBlnSplit: {
      double r = 0;
      int shape = 0;  // 0 circle, 1 rounded rectangle, 2 vertical slot, 3 horizontal slot, -1 none
      double dx = 0, dy = 0;
      if (size == 2) {
        r = S;
      } else if (size == 0) {
        // The circle passes through the corners of the text box: half sizes 4 and 3 give a radius
        // of 5.
        r = std::sqrt(w2 * w2 + h2 * h2);
      } else if (size == 1) {
        const double ch = attr->charHgt * attr->scale;
        // The corners keep radius S, and dx and dy are how far the arc centres move out to hold
        // the text plus half a character height. With w2 = 20, h2 = 5, S = 10 and ch = 4, dx is 12
        // and dy is -3, so the shape is a horizontal slot of half width 22. If both are negative a
        // circle of radius S is enough.
        dx = w2 - S + ch / 2, dy = h2 - S + ch / 2;
        shape = dx >= 0 && dy >= 0 ? 1 : dy >= 0 ? 2 : dx >= 0 ? 3 : 0;
        r = S;
      } else {
        shape = -1;
      }
      if (shape < 0) return 0;
      if (size == 1)
        Box(S + std::max(dx, 0.0), S + std::max(dy, 0.0));
      else
        Box(r, r);
      // Holds for the circle and the vertical slot; the two shapes widened by dx replace it with
      // dx + S, or the landing line would end inside them.
      E = r;
      switch (shape) {
        case 0:
          SetCircle(r);
          if (type == kDmBlnSplit) SetLine(divider, Pt(c.u - r, c.v), Pt(c.u + r, c.v));
          break;
        case 1:
          SetArc(0, Pt(c.u + dx, c.v + dy), S, 0, kPi / 2);
          SetArc(1, Pt(c.u - dx, c.v + dy), S, kPi / 2, kPi);
          SetArc(2, Pt(c.u - dx, c.v - dy), S, kPi, 3 * kPi / 2);
          SetArc(3, Pt(c.u + dx, c.v - dy), S, 3 * kPi / 2, kTwoPi);
          SetLine(1, Pt(c.u + dx, c.v + dy + S), Pt(c.u - dx, c.v + dy + S));
          SetLine(2, Pt(c.u - dx - S, c.v + dy), Pt(c.u - dx - S, c.v - dy));
          SetLine(3, Pt(c.u - dx, c.v - dy - S), Pt(c.u + dx, c.v - dy - S));
          SetLine(4, Pt(c.u + dx + S, c.v - dy), Pt(c.u + dx + S, c.v + dy));
          E = dx + S;
          if (type == kDmBlnSplit) SetLine(divider, Pt(c.u - dx - S, c.v), Pt(c.u + dx + S, c.v));
          break;
        case 2:
          SetArc(0, Pt(c.u, c.v + dy), S, 0, kPi);
          SetArc(1, Pt(c.u, c.v - dy), S, kPi, kTwoPi);
          SetLine(1, Pt(c.u - S, c.v + dy), Pt(c.u - S, c.v - dy));
          SetLine(2, Pt(c.u + S, c.v - dy), Pt(c.u + S, c.v + dy));
          if (type == kDmBlnSplit) SetLine(divider, Pt(c.u - S, c.v), Pt(c.u + S, c.v));
          break;
        default:
          // This arc runs through angle 0, so its end is smaller than its start. FrameHit
          // normalises the difference, here -pi to pi, before testing a hit.
          SetArc(0, Pt(c.u + dx, c.v), S, 3 * kPi / 2, kPi / 2);
          SetArc(1, Pt(c.u - dx, c.v), S, kPi / 2, 3 * kPi / 2);
          SetLine(1, Pt(c.u + dx, c.v + S), Pt(c.u - dx, c.v + S));
          SetLine(2, Pt(c.u - dx, c.v - S), Pt(c.u + dx, c.v - S));
          E = dx + S;
          if (type == kDmBlnSplit) SetLine(divider, Pt(c.u - dx - S, c.v), Pt(c.u + dx + S, c.v));
          break;
      }
      // Only the text lines' own offsets change, so the bundle's width, height and anchor still
      // describe the text centred on c.
      if (type == kDmBlnSplit && (P2 == 0.0 || P2 == 2.0)) {
        auto* lines = static_cast<JsDmTextLine*>(w->text1.lines.data);
        for (int k = 0; lines && k < w->text1.lines.count; ++k) lines[k].y += P2 == 0.0 ? h2 : -h2;
      }
      return 0;
    }
    case kDmBlnTriangle: {
      // R is the distance from the centre to a corner, so the base lies R / 2 below. Size type 2
      // takes S as R; size type 1 compares S with R / 2, the distance to a side, and hence doubles
      // it.
      double R = S;
      if (size != 2) {
        // At height h2 the triangle's half width is (R - h2) / sqrt 3, which this R makes equal to
        // w2, so the text's upper corners touch the slanted sides. With w2 = 10 and h2 = 3, R is
        // about 20.3.
        R = w2 * kSqrt3 + h2;
        if (size == 1 && S > R / 2) R = 2 * S;
      }
      const std::vector<P> tri = {Pt(c.u, c.v + R), Pt(c.u + R * kSqrt3 / 2, c.v - R / 2),
                                  Pt(c.u - R * kSqrt3 / 2, c.v - R / 2)};
      // Half the width at the height of the centre, not at the base, so a landing line ends on the
      // slanted side.
      E = R / kSqrt3;
      BoxOf(tri);
      return SetPl(1, tri, true);
    }
    case kDmBlnSquare: {
      double a = S, b = S;
      // One half side for both directions keeps it square around the text; size type 1 lets each
      // direction grow from S on its own and can give a rectangle.
      if (size == 0) a = b = std::max(w2, h2);
      if (size == 1) a = std::max(S, w2), b = std::max(S, h2);
      const std::vector<P> sq = {Pt(c.u - a, c.v - b), Pt(c.u + a, c.v - b), Pt(c.u + a, c.v + b),
                                 Pt(c.u - a, c.v + b)};
      E = a;
      BoxOf(sq);
      return SetPl(1, sq, true);
    }
    case kDmBlnHexagon: {
      double R = S;
      if (size == 0) R = h2 * kSqrt3 / 3 + w2;
      if (size == 1) R = std::max(S, h2 * kSqrt3 / 3 + w2);
      double H = R * kSqrt3 / 2, top = R / 2;
      // The hexagon may be stretched sideways while its slanted sides keep their 60 degree slope,
      // so top is R less H / sqrt 3. With S = 10, w2 = 20 and h2 = 5, R is about 22.9, H about 8.7
      // and top about 17.9.
      if (size == 1) {
        if (S > 2 * h2 / kSqrt3)
          H = S * kSqrt3 / 2, top = R - S / 2;
        else
          H = h2, top = R - h2 / kSqrt3;
      }
      const std::vector<P> hex = {Pt(c.u - R, c.v), Pt(c.u - top, c.v - H), Pt(c.u + top, c.v - H),
                                  Pt(c.u + R, c.v), Pt(c.u + top, c.v + H), Pt(c.u - top, c.v + H)};
      E = R;
      BoxOf(hex);
      return SetPl(1, hex, true);
    }
    case kDmBlnUnderline: {
      E = (size == 0 || (size == 1 && w2 > S)) ? w2 : S;
      // p0 is the right end and p1 the left. A quantity text at a side lengthens the line by its
      // width, so that it is underlined too.
      P p0 = Pt(c.u + E, c.v - h2), p1 = Pt(c.u - E, c.v - h2);
      if (attr->qtyPlace == kQtyLeft) p1.u -= qw;
      if (attr->qtyPlace == kQtyRight) p0.u += qw;
      // A P3 between 0 and 1 truncates to 0 and gets the plain line from the last branch, yet
      // still counts as stacked where Geometry tests P3 > 0.
      const int stack = Whole(P3);
      const double lift = 2 * h2 + (attr->qtyPlace == kQtyAbove || attr->qtyPlace == kQtyBelow ? qh : 0.0);
      std::vector<P> u;
      if (P3 <= 0) {
        u = {p0, p1};
      } else if (stack == 1) {
        u = {p0, p1, Pt(p1.u - kNotch, p1.v - kNotch), Pt(p1.u - 2 * kNotch, p1.v)};
      } else if (stack == 2) {
        // Here the list starts at the left end, unlike the other cases; Geometry swaps the two
        // ends back when it reads them.
        u = {p1, p0, Pt(p0.u + kNotch, p0.v - kNotch), Pt(p0.u + 2 * kNotch, p0.v)};
      } else if (stack == 3) {
        u = {p0, p1, Pt(p1.u, p1.v - lift)};
      } else if (stack == 4) {
        u = {p0, p1, Pt(p1.u, p1.v + lift)};
      } else {
        u = {p0, p1};
      }
      Box(w2, h2);
      return SetPl(1, u, false);
    }
    default: return 0;
  }
}

// Where the segment from `from` to the centre first crosses the frame (the
// visible arcs, the circle and lines 1 to 4, else the visible polygon
// edges); *hit false when nothing is crossed.
P Balloon::FrameHit(const P& from, bool* hit) {
  *hit = false;
  // Accepted parameters are at most 1 + kHitTol, so 2 stands for no hit yet. The parameter is 0 at
  // `from` and 1 at the centre; keeping the smallest gives the crossing nearest `from`.
  double best = 2.0;
  P out = c;
  const double dx = c.u - from.u, dy = c.v - from.v;
  const auto take = [&](double t) {
    if (t < -kHitTol || t > 1 + kHitTol || t >= best) return;
    best = t;
    out = Pt(from.u + t * dx, from.v + t * dy);
    *hit = true;
  };
  const auto circle = [&](const P& m, double r, bool arc, double s, double e) {
    const double fx = from.u - m.u, fy = from.v - m.v;
    const double a = dx * dx + dy * dy, b = 2 * (fx * dx + fy * dy), cc = fx * fx + fy * fy - r * r;
    const double disc = b * b - 4 * a * cc;
    // A zero `a` means `from` is the centre itself, which gives no direction; a negative
    // discriminant means the line misses the circle.
    if (a <= 0 || disc < 0) return;
    for (const double sg : {-1.0, 1.0}) {
      const double t = (-b + sg * std::sqrt(disc)) / (2 * a);
      if (arc) {
        const double ang = Dir(m, Pt(from.u + t * dx, from.v + t * dy));
        // Equal start and end angles would normalise to an empty sweep, so they are taken as a
        // full turn.
        const double sw = dmAngNorm(e - s) == 0 ? kTwoPi : dmAngNorm(e - s);
        if (dmAngNorm(ang - s) > sw + kHitTol) continue;
      }
      take(t);
    }
  };
  const auto segment = [&](const P& p, const P& q) {
    const double ex = q.u - p.u, ey = q.v - p.v;
    const double den = dx * ey - dy * ex;
    // Parallel lines, and edges or segments of no length, are skipped before the division.
    if (std::fabs(den) <= 1e-12) return;
    const double t = ((p.u - from.u) * ey - (p.v - from.v) * ex) / den;
    const double u = ((p.u - from.u) * dy - (p.v - from.v) * dx) / den;
    if (u >= -kHitTol && u <= 1 + kHitTol) take(t);
  };
  for (int k = 0; k < 4; ++k)
    if (Arc(k)->visible == kDmElemShown)
      circle(Pt(Arc(k)->cx, Arc(k)->cy), Arc(k)->radius, true, Arc(k)->start, Arc(k)->end);
  if (Circle()->visible == kDmElemShown) circle(c, Circle()->radius, false, 0, 0);
  for (int k = 1; k <= 4; ++k)
    if (Line(k)->words[kDmLineFlag] == kDmElemShown)
      segment(Pt(Line(k)->x1, Line(k)->y1), Pt(Line(k)->x2, Line(k)->y2));
  // Open polylines, such as an underline or a stub, are not frames to trim against. The modulo
  // joins the last vertex to the first.
  if (!*hit && Pl(1)->visible == kDmElemShown && Pl(1)->closed) {
    const int n = Pl(1)->points.count;
    for (int k = 0; k < n; ++k) segment(PlPts(1)[k], PlPts(1)[(k + 1) % n]);
  }
  return out;
}

// The text angle of step 7 from the main leader's last direction.
double TextAngle(double a, double ref, int orient, bool leader) {
  if (!leader) a = 0;
  if (Near(a, 0) || Near(a, kPi) || Near(a, kTwoPi)) return 0;
  // `ref` differs from the leader's direction only for an underline, which is turned by its own
  // angle.
  if (Near(a, kPi / 2) || Near(ref, 3 * kPi / 2))
    return orient == kOrientHorz ? 0 : orient == kOrientAlong ? kPi / 2 : 3 * kPi / 2;
  if (orient == kOrientHorz) return 0;
  // Directions pointing left are turned by half a turn so that the text does not stand upside
  // down: 2.0 becomes about 5.14, and in the next quadrant 4.0 becomes about 0.86.
  if (a > kPi / 2 && a < kPi) return dmAngNorm(a + kPi);
  if (a >= kPi && a < 3 * kPi / 2 && ref < 3 * kPi / 2) return dmAngNorm(a - kPi);
  return dmAngNorm(a);
}

// The bundle centred on the centre at angle t.
void Balloon::Text(double t) {
  w->text1.angle = t;
  // The anchor is the centre less the half size turned by t. At t = pi / 2 with w2 = 10 and h2 = 2
  // it lies at (c.u + 2, c.v - 10).
  w->text1.x = c.u - (w2 * std::cos(t) - h2 * std::sin(t));
  w->text1.y = c.v - (w2 * std::sin(t) + h2 * std::cos(t));
}

// The order matters: the frame gives E for the landing line, the frame is turned before the leader
// is cut at it, and the cut end must exist before the terminators and the extra leaders use it.
int Geometry(Balloon& b, const JsDimTextPlace& tp) {
  JsDimAttr* attr = b.attr;
  JsDimWork* w = b.w;
  const bool bothSupp = attr->suppLn1 != 0 && attr->suppLn2 != 0;
  if (bothSupp) attr->suppTrm1 = attr->suppTrm2 = 1;
  const int N = b.N;
  b.c = b.pts[static_cast<size_t>(N - 1)];
  // With N = 1 there is only the centre and no main leader; slot 0 is not filled and `lead` stays
  // null, hence the N >= 2 tests below.
  if (N >= 2 && b.SetPl(0, std::vector<P>(b.pts.begin(), b.pts.begin() + N), false) != 0) return 1;
  // The quantity text counts only when it was formatted; dmBalloonEval skips that while dragging,
  // and its width and height are then taken as 0.
  const bool qty = attr->qtyPlace != kQtyNone && w->text2.visible == kDmElemShown;
  const double qw = qty ? w->text2.width : 0.0, qh = qty ? w->text2.height : 0.0;
  if (b.Frame(qw, qh) != 0) return 1;
  P* lead = N >= 2 ? b.PlPts(0) : nullptr;
  const int orient = attr->txtPosMode;
  // The landing line.
  if (N >= 2 && orient == kOrientHorz && (attr->blnType == kDmBlnUnderline || attr->bentLeader != 0)) {
    double y = b.c.v;
    if (attr->blnType == kDmBlnUnderline) y = b.c.v - b.h2;
    const P& prev = lead[N - 2];
    int side = 0;  // -1 left, 1 right
    // A leader coming from straight above or below gets no side and so no landing line; it is cut
    // at the frame instead.
    if (b.P3 == 0.0) side = prev.u < b.c.u ? -1 : prev.u > b.c.u ? 1 : 0;
    if (b.P3 == -1.0) side = -1;
    if (b.P3 == -2.0) side = 1;
    if (side != 0) {
      lead[N - 1] = Pt(b.c.u + side * (b.E + b.B), y);
      b.SetLine(0, lead[N - 1], Pt(b.c.u + side * b.E, y));
      b.landing = true;
      b.landStart = lead[N - 1];
    }
  }
  // Measured to the centre, not to the moved last point, so a landing line does not change the
  // angle.
  b.leadAng = N >= 2 ? Dir(lead[N - 2], b.c) : 0.0;
  b.refAng = b.leadAng;
  double t = TextAngle(b.leadAng, b.refAng, orient, N >= 2);
  if (N >= 2 && !b.landing) {
    const P prev = lead[N - 2];
    if (orient != kOrientHorz) {
      double a = b.leadAng;
      if (attr->blnType == kDmBlnTriangle) {
        // The same folding into upright directions as in TextAngle, applied to the triangle
        // itself.
        if (Near(a, kPi))
          a = 0;
        else if (Near(a, kPi / 2) || Near(a, 3 * kPi / 2))
          a = orient == kOrientAlong ? kPi / 2 : 3 * kPi / 2;
        else if (a > kPi / 2 && a < kPi)
          a += kPi;
        else if (a >= kPi && a < 3 * kPi / 2)
          a -= kPi;
        a = dmAngNorm(a);
      } else if (attr->blnType == kDmBlnUnderline) {
        const double d = std::hypot(b.c.u - prev.u, b.c.v - prev.v);
        if (d > 0) {
          // Turns the underline, h2 below the centre, until its line passes through the previous
          // leader point. With a = 0, d = 10 and h2 = 5 the arc cosine is 60 degrees and the turn
          // is -30, stored as 330. The clamp covers a point closer than h2.
          const double ac = std::acos(std::clamp(b.h2 / d, -1.0, 1.0));
          a = dmAngNorm(a > kPi / 2 && a <= 3 * kPi / 2 ? a + 3 * kPi / 2 - ac : ac + a - kPi / 2);
        }
        b.refAng = a;
        t = TextAngle(b.leadAng, b.refAng, orient, true);
      }
      for (int k = 1; k <= 4; ++k)
        if (b.Line(k)->words[kDmLineFlag] == kDmElemShown && dmElemRot(kDmRotLine, &b.c, a, b.Line(k)) != 0) return 1;
      for (int k = 0; k < 4; ++k)
        if (b.Arc(k)->visible == kDmElemShown && dmElemRot(kDmRotArc, &b.c, a, b.Arc(k)) != 0) return 1;
      // The divider sits behind the frame's own lines, in slot L + 5, so the loop above does not
      // reach it.
      JsDmLine* div = b.Line(b.L + 5);
      if (div->words[kDmLineFlag] == kDmElemShown && dmElemRot(kDmRotLine, &b.c, a, div) != 0) return 1;
      if (b.Pl(1)->visible == kDmElemShown && dmElemRot(kDmRotList, &b.c, a, &b.Pl(1)->points) != 0) return 1;
    }
    if (attr->blnType == kDmBlnNone) {
      int n = 0;
      P hits[2];
      double params[2];
      if (dmLnTxtBoxIsect(&b.c, 2 * b.w2, 2 * b.h2, t, &prev, &b.c, &n, hits, params) != 0) return 1;
      if (n > 0) lead[N - 1] = hits[0];  // ascending along prev -> centre: the first is nearest prev
    } else if (attr->blnType == kDmBlnUnderline && b.Pl(1)->visible == kDmElemShown) {
      const P* u = b.PlPts(1);
      const bool left = b.P3 > 0 && Whole(b.P3) == 2;  // the polygon runs from its left end
      const P up0 = left ? u[1] : u[0], up1 = left ? u[0] : u[1];
      P end = b.c.u > prev.u ? up0 : up1;
      if (b.P3 == -1.0) end = up1;
      if (b.P3 == -2.0) end = up0;
      lead[N - 1] = end;
    } else {
      bool hit = false;
      P at = b.FrameHit(prev, &hit);
      if (!hit && b.Pl(1)->visible == kDmElemShown) {
        const double d = std::hypot(b.c.u - prev.u, b.c.v - prev.v);
        if (d > 0) {
          // If the segment ends before it meets the polygon, the ray is extended to S behind the
          // centre. FrameHit aims at the member c, so c is moved for that call and must be set
          // back at once.
          const P behind = Pt(b.c.u + (b.c.u - prev.u) / d * b.S, b.c.v + (b.c.v - prev.v) / d * b.S);
          const P saved = b.c;
          b.c = behind;
          at = b.FrameHit(prev, &hit);
          b.c = saved;
        }
      }
      if (hit) {
        lead[N - 1] = at;
      } else if (b.Circle()->visible == kDmElemShown) {
        // Reached when the previous point lies inside the circle. With the centre at 0, that point
        // at -2 and a radius of 5, the end goes to -5, on the leader's side.
        const double d = std::hypot(b.c.u - prev.u, b.c.v - prev.v);
        const double r = b.Circle()->radius;
        if (d > 0) lead[N - 1] = Pt(b.c.u - (b.c.u - prev.u) / d * r, b.c.v - (b.c.v - prev.v) / d * r);
      }
    }
  }
  // Kept for the extra leaders that branch from the main leader's end.
  if (N >= 2) b.lastTrim = lead[N - 1];
  // The main terminator.
  if (N >= 2) {
    // The true tip is copied first, because the drawn leader is shortened by T while the
    // terminator still sits at the tip. Its direction is reversed to point out of the leader.
    const P first = lead[0];
    const double a0 = Dir(lead[0], lead[1]);
    lead[0] = Pt(first.u + b.T * std::cos(a0), first.v + b.T * std::sin(a0));
    if (dmTermGeomMk(attr, 1, &first, dmAngNorm(a0 + kPi), b.Term(0)) != 0) return 1;
  }
  // Hiding.
  const bool hide = bothSupp || b.P3 > 0;
  // Done after the trimming, since only the flags change; the vertex points of a hidden leader are
  // left out as well.
  if (hide) {
    b.Pl(0)->visible = kDmElemEmpty;
    b.Line(0)->words[kDmLineFlag] = kDmElemEmpty;
    b.Term(0)->visible = kDmElemEmpty;
  }
  // The extra leaders.
  int run = N;
  // `run` walks the extra leaders' points, which follow the N main ones in the same order as their
  // records.
  for (int i = 0; !hide && i < b.L; ++i) {
    const int s = b.starts[static_cast<size_t>(i)], n = b.counts[static_cast<size_t>(i)];
    P start = b.c;
    if (N > 2 || s > 1) {
      // The stored last point is the centre, so a branch from it starts at the landing or the cut
      // end instead.
      if (s == N - 1)
        start = b.landing ? b.landStart : b.lastTrim;
      else
        start = b.pts[static_cast<size_t>(s)];
    } else if (N == 1) {
      bool hit = false;
      const P from = n > 0 ? b.pts[static_cast<size_t>(run)] : b.c;
      // A lone balloon's leader starts on the frame, sought from the leader's first own point;
      // with no hit it starts S from the centre towards that point.
      start = b.FrameHit(from, &hit);
      const double d = std::hypot(b.c.u - from.u, b.c.v - from.v);
      if (!hit && d > 0) start = Pt(b.c.u - (b.c.u - from.u) / d * b.S, b.c.v - (b.c.v - from.v) / d * b.S);
    } else {
      start = b.landing ? b.landStart : b.pts[1];
    }
    std::vector<P> ext = {start};
    for (int k = 0; k < n; ++k) ext.push_back(b.pts[static_cast<size_t>(run + k)]);
    run += n;
    if (b.SetPl(i + 2, ext, false) != 0) return 1;
    const size_t m = ext.size();
    if (m >= 2) {
      const P last = ext[m - 1], before = ext[m - 2];
      // No terminator and no shortening when the leader ends at the main leader's tip, or when its
      // last segment has no length and so no direction.
      const bool same = (last.u == b.pts[0].u && last.v == b.pts[0].v) || (last.u == before.u && last.v == before.v);
      if (!same) {
        const double a = Dir(before, last);
        P* e = b.PlPts(i + 2);
        e[m - 1] = Pt(last.u - b.T * std::cos(a), last.v - b.T * std::sin(a));
        if (dmTermGeomMk(attr, 1, &last, a, b.Term(i + 1)) != 0) return 1;
      }
    }
  }
  // The texts.
  b.Text(t);
  if (qty) {
    P q = Pt(b.box[0] - qw / 2, (b.box[2] + b.box[3]) / 2);
    // The triangle's box is not centred on c: its middle lies R / 4 higher.
    if (attr->blnType == kDmBlnTriangle) q.v = b.c.v;
    switch (attr->qtyPlace) {
      case kQtyRight: q.u = b.box[1] + qw / 2; break;
      case kQtyAbove: q = Pt((b.box[0] + b.box[1]) / 2, b.box[3] + qh / 2); break;
      case kQtyBelow: q = Pt((b.box[0] + b.box[1]) / 2, b.box[2] - qh / 2); break;
      default: break;
    }
    // The place was found on the upright box, so it is turned about the centre; horizontal text
    // and a landing line leave the frame upright.
    if (!b.landing && orient != kOrientHorz && N >= 2 && dmElemRot(kDmRotPoint, &b.c, b.leadAng, &q) != 0) return 1;
    w->text2.angle = t;
    w->text2.x = q.u - (qw / 2 * std::cos(t) - qh / 2 * std::sin(t));
    w->text2.y = q.v - (qw / 2 * std::sin(t) + qh / 2 * std::cos(t));
  }
  // The critical points.
  if (b.landing) {
    JsDmCritPnt* cp = b.Crit(0);
    cp->visible = kDmElemShown;
    cp->code = kDmBlnCodeLanding;
    cp->x = b.landStart.u, cp->y = b.landStart.v;
  }
  // Slot 0 belongs to the landing; vertices start at 3, and `index` runs on across the leaders
  // rather than restarting for each.
  int slot = 3, index = 0;
  const int cap = b.w->crits.count;
  const auto vertices = [&](int pl) {
    const JsDmPline* p = b.Pl(pl);
    if (p->visible != kDmElemShown) return;
    // Only inner vertices get a point; the first and last are left out, so a straight two-point
    // leader adds none.
    for (int k = 1; k + 1 < p->points.count && slot < cap; ++k) {
      JsDmCritPnt* cp = b.Crit(slot++);
      cp->visible = kDmElemShown;
      cp->code = kDmBlnCodeVertex;
      cp->index = index++;
      cp->flag = 1;
      cp->x = b.PlPts(pl)[k].u, cp->y = b.PlPts(pl)[k].v;
    }
  };
  if (N >= 2) vertices(0);
  for (int i = 0; !hide && i < b.L; ++i) vertices(i + 2);
  (void)tp;
  return 0;
}

// The quantity text formatted into the second bundle as the value text is.
int QtyText(const JsDimTextPlace& tp, const JsDimAttr* attr, JsDimWork* w) {
  char text[kDmBlnQtyBytes];
  dmBalloonQtyText(tp.value, attr->qtySymbol, text);
  JsDimTextPlace q = tp;
  // The list borrows the local buffer, which outlives the formatting call; its count includes the
  // closing zero.
  q.text = JsDimVList{0, kDmVLByte, kDmBlnQtyBytes, static_cast<int32_t>(std::strlen(text) + 1), text};
  q.owned = 0;
  return dmDimTextFmt(&q, attr, &w->text2);
}

}  // namespace

void dmBalloonQtyText(double quantity, const char* symbol, char* out) {
  if (!out) return;
  int n = 1;
  // NaN, infinities and quantities below 1 give 1, and fractions are dropped, so 2.9 gives 2. The
  // limit is tested before the cast, which could not hold a larger value.
  if (std::isfinite(quantity) && quantity >= 1)
    n = quantity >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(quantity);
  // Nine zeroed bytes keep a terminator after a symbol of eight or more characters, which strncpy
  // itself would not add.
  char sym[9] = {};
  if (symbol) std::strncpy(sym, symbol, 8);  // at most eight characters, never past the text's end
  std::snprintf(out, kDmBlnQtyBytes, "%d%s", n, sym);
}

int dmBalloonEval(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work) {
  constexpr const char* kOp = "dmBalloonEval";
  if (!info || !attr || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  AttrRestore restore(attr);
  JsDimTextPlace tp{};
  int before = 0;
  if (dmEvalBodyInfo(info, attr, &tp, work, &before) != 0) return 1;
  const auto fail = [&]() {
    if (work->leaders.data && work->leaders.count > 1) dmVLFree(&static_cast<JsDmPline*>(work->leaders.data)[1].points);
    dmFreeDimVLists(&tp);
    return 1;
  };
  Balloon b;
  b.attr = attr;
  b.w = work;
  const double lval = tp.ang[0];
  b.P2 = tp.ang[1];
  b.P3 = tp.ang[2];
  // Written as a negation so that NaN is refused too; the upper limit keeps the cast to int
  // defined.
  if (!(lval >= 0) || lval > 1e6 || tp.points.kind != kDmVLPoint2 || !tp.points.data) return fail();
  b.L = static_cast<int>(lval);
  b.M = tp.points.count;
  const auto* p = static_cast<const P*>(tp.points.data);
  b.pts.assign(p, p + b.M);
  if (b.M - b.L < 1) return fail();
  long sum = 0;
  for (int i = 0; i < b.L; ++i) {
    // The records are the last L points, with the start index in u and the count in v.
    const P& e = b.pts[static_cast<size_t>(b.M - b.L + i)];
    const int s = Whole(e.u), n = Whole(e.v);
    if (n < 0 || n > b.M) return fail();
    b.starts.push_back(s);
    b.counts.push_back(n);
    sum += n;
  }
  // At least one point must remain for the main leader, since Geometry takes the centre from its
  // end.
  if (sum > b.M - b.L - 1) return fail();
  b.N = static_cast<int>(b.M - b.L - sum);
  if (b.N < 1 || b.N > b.M - b.L) return fail();
  // Starts index the main leader, so they can be checked only once N is known.
  for (const int s : b.starts)
    if (s < 0 || s > b.N - 1) return fail();
  // Covers the highest slots Geometry writes: line L + 5 for the divider, leader L + 1 and
  // terminator L for the last extra leader, and four arcs for the rounded corners.
  const JsDmEvalSizes sizes{b.L + 6, b.L + 2, 1, 4, 0, b.L + 1, b.M - b.L + 2};
  if (dmEvalBodyLists(&sizes, before, &tp, work) != 0) return 1;
  if (dmEvalBodyText(info, attr, &tp, work) != 0) return 1;
  if (tp.mode != kDmEvalDrag && attr->qtyPlace != kQtyNone && QtyText(tp, attr, work) != 0) return fail();
  b.S = attr->symSize * attr->scale;
  b.B = attr->bentLen * attr->scale;
  // Read only after dmEvalBodyText, which comes before every use of the text's size.
  b.w2 = work->text1.width / 2;
  b.h2 = work->text1.height / 2;
  if (dmTermExtLen(attr, 1, &b.T, nullptr, nullptr, nullptr) != 0) return fail();
  if (Geometry(b, tp) != 0) return fail();
  return dmEvalBodyEnd(info, attr, before, nullptr, &tp, work);
}
