// The plane geometry of the dimension module: angles, parameters and
// intersections of lines and circles, and the angle of two lines.
#include "dimeval/DmAngGeom.h"

#include <cmath>
#include <numbers>

#include "common/DbVec3.h"
#include "geom/GeomPntDir.h"

namespace {

using dbvec::kPi;
using dbvec::kTwoPi;
constexpr double kAngSnap = 1e-8;  // angles this close to 0 or 2 pi are 0
constexpr double kPntTol = 1e-6;   // coincidence and parallel tolerance
constexpr double kTvalTol = 1e-8;  // a segment shorter than this in x and y has parameter 0
constexpr double kLenSqMin = 1e-12;
constexpr double kTangentTol = 1e-6;

JsPoint P1(const JsDmLine& l) { return {l.x1, l.y1, 0.0}; }
JsPoint P2(const JsDmLine& l) { return {l.x2, l.y2, 0.0}; }

}  // namespace

// fmod keeps the sign of its argument, so a negative rest is raised by one turn: -pi/2 becomes 3
// pi/2. The snap to 0 keeps a direction a hair before the start leg from looking like almost a
// full turn in dmAngData's sector tests.
double dmAngNorm(double a) {
  a = std::fmod(a, kTwoPi);
  if (a < 0) a += kTwoPi;
  if (a < kAngSnap || kTwoPi - a < kAngSnap) return 0.0;
  return a;
}

int dmAngLnXAxis(const JsPoint* p0, const JsPoint* p1, double* out) {
  if (!p0 || !p1 || !out) return 1;
  const double dx = p1->x - p0->x, dy = p1->y - p0->y;
  double a = 0.0;
  // Near-vertical directions are settled first, so the divisions below never see a tiny dx.
  if (std::fabs(dx) < kPntTol) {
    a = std::fabs(dy) < kPntTol ? 0.0 : (dy > -kPntTol ? kPi / 2 : 3 * kPi / 2);
  } else if (dx > 0) {
    a = std::atan(dy / dx);
  } else {
    // atan covers only the right half plane, so left-hand directions are shifted by pi. For
    // (-1,-1) that is pi/4 - pi = -3 pi/4, which the last step raises to 5 pi/4.
    a = dy > -kPntTol ? std::atan(dy / dx) + kPi : std::atan(dy / dx) - kPi;
  }
  if (a < 0) a += kTwoPi;
  *out = a;
  return 0;
}

int dmGetTval(const JsPoint* p0, const JsPoint* p1, const JsPoint* p, double* t) {
  if (!p0 || !p1 || !p || !t) return 1;
  const double dx = p1->x - p0->x, dy = p1->y - p0->y;
  // A segment of practically no extent answers 0 with success, while a slightly longer one fails
  // below: a dx of 1e-7 alone passes this test, but its square 1e-14 is under the limit.
  if (std::fabs(dx) <= kTvalTol && std::fabs(dy) <= kTvalTol) {
    *t = 0.0;
    return 0;
  }
  const double len2 = dx * dx + dy * dy;
  if (len2 <= kLenSqMin) return 1;
  *t = ((p->x - p0->x) * dx + (p->y - p0->y) * dy) / len2;
  return 0;
}

int dmAngX2Ln(const JsDmLine* a, const JsDmLine* b, JsPoint* out) {
  if (!a || !b || !out) return 1;
  const double ax = a->x2 - a->x1, ay = a->y2 - a->y1;
  const double bx = b->x2 - b->x1, by = b->y2 - b->y1;
  const double cross = ax * by - ay * bx;
  // The cross product is not scaled by the lengths, so very short lines count as parallel whatever
  // their angle. Lines on one another still get a vertex, the foot of b's first point on a; for
  // distinct parallels that foot is written too, with status 1.
  if (std::fabs(cross) <= kPntTol) {
    const double p[2] = {b->x1, b->y1}, o[2] = {a->x1, a->y1}, d[2] = {ax, ay};
    double foot[2];
    if (Jk2DPrjPt2Ln(p, o, d, foot, nullptr) != 0) return 1;
    *out = JsPoint{foot[0], foot[1], 0.0};
    return std::hypot(foot[0] - p[0], foot[1] - p[1]) > kPntTol ? 1 : 0;
  }
  // s is the parameter along a. For a from (0,0) to (2,0) and b from (1,-1) to (1,1), cross is 4
  // and s is 2/4, which gives (1,0).
  const double s = ((b->x1 - a->x1) * by - (b->y1 - a->y1) * bx) / cross;
  *out = JsPoint{a->x1 + s * ax, a->y1 + s * ay, 0.0};
  return 0;
}

int dmLineCirIsect(const JsPoint* p0, const JsPoint* p1, const JsPoint* centre, double r, int* count, JsPoint out[2],
                   double t[2]) {
  if (!p0 || !p1 || !centre || !count || !out) return 1;
  *count = 0;
  const double dx = p1->x - p0->x, dy = p1->y - p0->y;
  const double dd = dx * dx + dy * dy;
  if (dd < kPntTol) return 0;
  const double cx = centre->x - p0->x, cy = centre->y - p0->y;
  const double k = cx * dy - cy * dx;
  // k is the centre's distance from the line times the length of p0 p1, so disc is positive when
  // the line cuts the circle.
  const double disc = r * r * dd - k * k;
  // A slightly negative disc falls through to the tangent case, so the square root below only ever
  // sees a positive value.
  if (disc < 0 && std::fabs(disc) > kTangentTol) return 0;
  const double b = cx * dx + cy * dy;
  auto at = [&](int i, double s) {
    out[i] = JsPoint{p0->x + s * dx, p0->y + s * dy, 0.0};
    if (t) t[i] = s;
  };
  if (std::fabs(disc) <= kTangentTol) {
    at(0, b / dd);
    *count = 1;
    return 0;
  }
  const double root = std::sqrt(disc);
  // The point with the smaller parameter comes first. From (0,0) towards (1,0), a circle of radius
  // 2 around (3,0) gives the parameters 1 and 5.
  at(0, (b - root) / dd);
  at(1, (b + root) / dd);
  *count = 2;
  return 0;
}

int dmLineAngCirIsect(const JsPoint* p, double angle, const JsPoint* centre, double r, int* count, JsPoint out[2]) {
  if (!p) return 1;
  const JsPoint q{p->x + std::cos(angle), p->y + std::sin(angle), 0.0};
  return dmLineCirIsect(p, &q, centre, r, count, out, nullptr);
}

int dmEndPtAxisSeg(int type, const JsDmLine* line, const JsPoint* p, JsDmLine* axis, JsPoint* mid) {
  if (!line || !p || !axis || !mid || (type != kDmTypeAngX && type != kDmTypeAngY)) return 1;
  const JsPoint a = P1(*line), b = P2(*line);
  double t = 0.0;
  if (dmGetTval(&a, &b, p, &t) != 0) return 1;
  const JsPoint base = t <= 0.5 ? a : b;
  // Starting from a copy carries the line's colour, type, width and flag words over to the axis
  // line.
  JsDmLine ax = *line;
  ax.x1 = ax.x2 = base.x;
  ax.y1 = ax.y2 = base.y;
  if (type == kDmTypeAngX)
    ax.x2 += 1.0;
  else
    ax.y2 += 1.0;
  *axis = ax;
  *mid = JsPoint{(ax.x1 + ax.x2) / 2, (ax.y1 + ax.y2) / 2, 0.0};
  return 0;
}

int dmAngData(int mode, const JsDmLine* l1, const JsDmLine* l2, const JsPoint* side1, const JsPoint* side2,
              const JsPoint* text, const double* flags, int* code, double* angle, double* start, double* end,
              double* radius, JsPoint* vertex) {
  if (!l1 || !l2 || !side1 || !side2 || !text) return 1;
  JsPoint v{};
  if (dmAngX2Ln(l1, l2, &v) != 0) return 1;
  const double r = std::hypot(text->x - v.x, text->y - v.y);
  double a1 = 0, a2 = 0, aT = 0;
  dmAngLnXAxis(&v, side1, &a1);
  dmAngLnXAxis(&v, side2, &a2);
  dmAngLnXAxis(&v, text, &aT);
  // The smaller angle between two directions, 0 to pi: directions of 0.1 and 2 pi - 0.1 are 0.2
  // apart.
  auto spread = [](double x, double y) {
    const double d = std::fabs(y - x);
    return d > kPi ? kTwoPi - d : d;
  };
  int c = 0;
  double ang = 0;
  if (flags) {
    if (flags[0] == 1.0) a1 = dmAngNorm(a1 + kPi);
    if (flags[1] == 1.0) a2 = dmAngNorm(a2 + kPi);
    ang = spread(a1, a2);
    c = static_cast<int>(flags[0]) + 2 * static_cast<int>(flags[1]);
    if (flags[2] != 0.0) {
      ang = kTwoPi - ang;
      // Zero has no negative, so a reflex angle without flips needs the separate code 4.
      c = c ? -c : 4;
    }
  } else {
    ang = spread(a1, a2);
    const bool swapped = dmAngNorm(a1 + ang - a2) != 0.0;
    const double s = swapped ? a2 : a1, e = swapped ? a1 : a2;
    // Measured from the start leg, the sectors end at rE, pi, pi + rE and the full turn. A text
    // exactly on a leg counts as inside.
    const double rT = dmAngNorm(aT - s), rE = dmAngNorm(e - s), rE2 = dmAngNorm(rE + kPi);
    const bool reflex = mode == kDmAngModeReflex;
    int side = 0;  // the sector's code: 0 inside, 1 or 2 a neighbour, 3 opposite
    if (rT <= rE) {
      side = 0;
    } else if (rT <= kPi) {
      side = swapped ? 2 : 1;
    } else if (rT <= rE2) {
      side = 3;
    } else {
      side = swapped ? 1 : 2;
    }
    if (side != 0 && reflex) {
      ang = kTwoPi - ang;
      c = -side;
    } else if (side != 0) {
      if (side & 1) a1 = dmAngNorm(a1 + kPi);
      if (side & 2) a2 = dmAngNorm(a2 + kPi);
      // A neighbouring sector measures the supplement; the opposite one has the same angle.
      if (side != 3) ang = kPi - ang;
      c = side;
    }
  }
  if (code) *code = c;
  if (angle) *angle = ang;
  if (start) *start = a1;
  if (end) *end = a2;
  if (radius) *radius = r;
  if (vertex) *vertex = v;
  return 0;
}
