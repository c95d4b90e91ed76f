// The flip flags of angular dimensions rebuilt from their defining points,
// the side of an angle a text lies on and the reach of a flipped line.
#include "dimeval/DmAngFlags.h"

#include <cmath>

namespace {

constexpr int kTypeLines = 48;     // between two lines
constexpr int kTypeThree = 74;     // through three points
constexpr double kDirMin = 1e-12;  // a side point this close to the vertex gives no direction

// Reads without checking kind or range; Build has to accept the list first. The stored points are
// plane points, so z becomes 0.
JsPoint At(const JsDimVList* pts, int i) {
  const JsPoint2& p = static_cast<const JsPoint2*>(pts->data)[i];
  return JsPoint{p.u, p.v, 0.0};
}
void Put(JsDimVList* pts, int i, const JsPoint& p) { static_cast<JsPoint2*>(pts->data)[i] = JsPoint2{p.x, p.y}; }
JsDmLine Line(const JsPoint& a, const JsPoint& b) { return JsDmLine{{0, 0, 0, 0}, a.x, a.y, b.x, b.y}; }
JsPoint Mid(const JsDmLine& l) { return JsPoint{(l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2, 0.0}; }

// The lines, side points and text point of an angular dimension.
struct AngGeom {
  JsDmLine l1, l2;
  JsPoint s1, s2, text;
};

// The counts include the text point: type 48 has two ends and a side point for each line, the
// others three points. 0 marks a type that is not angular, which Build turns into a failure.
int PointsNeeded(int type) {
  switch (type) {
    case kTypeLines: return 7;
    case kDmTypeAngX:
    case kDmTypeAngY:
    case kTypeThree: return 4;
    default: return 0;
  }
}

// Turns the type's own point layout into one common form, two lines with a side point each and the
// text point, so that the code after it need not know the type, apart from the reach of type 48.
int Build(int type, const JsDimVList* pts, AngGeom* g) {
  const int need = PointsNeeded(type);
  if (need == 0 || !pts || pts->kind != kDmVLPoint2 || !pts->data || pts->count < need || pts->count > pts->capacity)
    return 1;
  g->l1 = Line(At(pts, 0), At(pts, 1));
  switch (type) {
    case kTypeLines:
      g->l2 = Line(At(pts, 3), At(pts, 4));
      g->s1 = At(pts, 2);
      g->s2 = At(pts, 5);
      g->text = At(pts, 6);
      return 0;
    case kTypeThree:
      // Both lines share the middle point, which becomes the vertex, and their midpoints serve as
      // side points, so the legs run towards the outer points. Points (2,0), (0,0), (0,2) give
      // side points (1,0) and (0,1) and an angle of pi/2.
      g->l2 = Line(At(pts, 1), At(pts, 2));
      g->s1 = Mid(g->l1);
      g->s2 = Mid(g->l2);
      g->text = At(pts, 3);
      return 0;
    default:  // against an axis: the axis line at the end chosen by the third point
      g->s1 = At(pts, 2);
      g->text = At(pts, 3);
      return dmEndPtAxisSeg(type, &g->l1, &g->s1, &g->l2, &g->s2);
  }
}

int Code(int mode, const AngGeom& g, const double* flags, int* code) {
  return dmAngData(mode, &g.l1, &g.l2, &g.s1, &g.s2, &g.text, flags, code, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// The flags a quadrant code stands for.
void FlagsOfCode(int code, double flags[3]) {
  const int c = std::abs(code);
  if (c <= 3) {
    flags[kDmAngFlip1] = (c & 1) ? 1.0 : 0.0;
    flags[kDmAngFlip2] = (c & 2) ? 1.0 : 0.0;
  }
  if (code < 0 || code == 4) flags[kDmAngReflex] = 1.0;
}

// Type 48 with given flips: each flipped line reaches the vertex, written
// back to the defining points (the line's ends and its side point).
int Reach(JsDimVList* pts, const AngGeom& g, const double flags[3], bool* moved) {
  JsPoint v{};
  if (dmAngX2Ln(&g.l1, &g.l2, &v) != 0) return 1;
  const JsDmLine lines[2] = {g.l1, g.l2};
  const JsPoint sides[2] = {g.s1, g.s2};
  for (int i = 0; i < 2; ++i) {
    // Only an exact 1.0 counts as a flip, the same test dmAngData makes.
    if (flags[i] != 1.0) continue;
    JsDmLine l = lines[i];
    JsPoint h = sides[i];
    int result = 0;
    if (dmAngLineReach(flags[i], &v, &l, &h, &result) != 0) return 1;
    const int base = 3 * i;  // p1, p2, p3 or p4, p5, p6
    Put(pts, base, JsPoint{l.x1, l.y1, 0.0});
    Put(pts, base + 1, JsPoint{l.x2, l.y2, 0.0});
    Put(pts, base + 2, h);
    *moved = true;
  }
  return 0;
}

}  // namespace

int dmAngSideGet(int mode, const JsDmLine* l1, const JsDmLine* l2, const JsPoint* side1, const JsPoint* side2,
                 const JsPoint* text, int* side) {
  if (!l1 || !l2 || !side1 || !side2 || !text || !side) return 1;
  // Mode 1 returns before any vertex is sought, so parallel lines pass here; a later dmAngData
  // call still rejects them.
  if (mode == 1) {
    *side = kDmAngSideInside;
    return 0;
  }
  int code = 0;
  if (dmAngData(mode, l1, l2, side1, side2, text, nullptr, &code, nullptr, nullptr, nullptr, nullptr, nullptr) != 0)
    return 1;
  *side = code == 0 ? kDmAngSideInside : mode == kDmAngModeReflex ? kDmAngSideOutReflex : kDmAngSideOutside;
  return 0;
}

int dmAngLineReach(double flag, const JsPoint* vertex, JsDmLine* line, JsPoint* side, int* result) {
  if (!vertex || !line || !side || !result) return 1;
  *result = 0;
  if (flag != 1.0) return 0;
  const JsPoint a{line->x1, line->y1, 0.0}, b{line->x2, line->y2, 0.0};
  if (std::hypot(b.x - a.x, b.y - a.y) <= 1e-8) return 1;
  // A side point equally far from both ends counts as near the second.
  const int near = std::hypot(side->x - b.x, side->y - b.y) <= std::hypot(side->x - a.x, side->y - a.y) ? 2 : 1;
  double t = 0.0, th = 0.0;
  // Both positions become parameters along the line, 0 at the first end and 1 at the second, so
  // the cases below are plain comparisons.
  if (dmGetTval(&a, &b, vertex, &t) != 0 || dmGetTval(&a, &b, side, &th) != 0) return 1;
  if (t > 0.0 && t < 1.0) {
    // The side point must end up between the vertex and the near end. On the line (0,0) to (10,0)
    // with the vertex at (8,0), a side point (6,1) is nearer the second end but has th 0.6 against
    // t 0.8; mirrored it gets 1.0 and lands on (10,0).
    if ((near == 1 && th >= t) || (near == 2 && th <= t)) th = 2 * t - th;
    *side = JsPoint{a.x + th * (b.x - a.x), a.y + th * (b.y - a.y), 0.0};
    return 0;
  }
  // With the line (0,0) to (10,0), vertex (12,0) and side point (9,0), the line becomes (12,0) to
  // (13,0), the side point (12.5,0) and the result 2. A vertex beyond the far end changes nothing.
  if ((near == 2 && t >= 1.0) || (near == 1 && t <= 0.0)) {
    const double dx = vertex->x - side->x, dy = vertex->y - side->y, len = std::hypot(dx, dy);
    if (len < kDirMin) return 1;
    *line = JsDmLine{{line->words[0], line->words[1], line->words[2], line->words[3]},
                     vertex->x,
                     vertex->y,
                     vertex->x + dx / len,
                     vertex->y + dy / len};
    *side = JsPoint{vertex->x + dx / len / 2, vertex->y + dy / len / 2, 0.0};
    *result = near;
  }
  return 0;
}

int dmAngUpdate(int mode, int type, JsDimVList* pts, double flags[3], double* angle) {
  if (!flags) return 1;
  AngGeom g{};
  if (Build(type, pts, &g) != 0) return 1;
  // A reflex flag alone does not count as given; the text then decides the code.
  const bool given = !(flags[kDmAngFlip1] == 0.0 && flags[kDmAngFlip2] == 0.0);
  // The reach is worked out on a copy of the points: a failure leaves them.
  JsPoint2 work[7];
  JsDimVList copy{0, kDmVLPoint2, 7, 7, work};
  if (type == kTypeLines && given) {
    for (int i = 0; i < 7; ++i) work[i] = static_cast<const JsPoint2*>(pts->data)[i];
    bool moved = false;
    if (Reach(&copy, g, flags, &moved) != 0) return 1;
    // The geometry is rebuilt from the adjusted points, so that the side, the code and the angle
    // below all refer to the lines as they will be stored.
    if (moved && Build(type, &copy, &g) != 0) return 1;
  }
  int side = 0;
  if (dmAngSideGet(mode, &g.l1, &g.l2, &g.s1, &g.s2, &g.text, &side) != 0) return 1;
  int code = 0;
  const double* with = given ? flags : nullptr;
  int st = 0;
  if (side == kDmAngSideInside) {
    st = Code(mode, g, with, &code);
  } else if (side == kDmAngSideOutside) {
    st = Code(mode, g, nullptr, &code);
  } else {
    st = Code(mode, g, with, &code);
    // Only mode 3 gets here. Given flips that yield a nonzero code are replaced by the ones mode 2
    // finds from the text, which turn the lines towards it instead of taking the reflex angle.
    if (st == 0 && given) {
      if (code == 0)
        code = 4;
      else
        st = Code(2, g, nullptr, &code);
    }
  }
  if (st != 0) return 1;
  // Points and flags are written only now that the code is known. The dmAngData call below fails
  // only for lines without a vertex, and the calls above have already ruled that out.
  if (type == kTypeLines && given)
    for (int i = 0; i < 7; ++i) static_cast<JsPoint2*>(pts->data)[i] = work[i];
  FlagsOfCode(code, flags);
  if (!angle) return 0;
  // Uses the flags just set, including a reflex flag kept from the input. With all three at zero,
  // null is passed, so the text chooses the angle.
  const bool any = flags[kDmAngFlip1] != 0.0 || flags[kDmAngFlip2] != 0.0 || flags[kDmAngReflex] != 0.0;
  return dmAngData(mode, &g.l1, &g.l2, &g.s1, &g.s2, &g.text, any ? flags : nullptr, nullptr, angle, nullptr, nullptr,
                   nullptr, nullptr);
}

int dmAngVar(int mode, int type, const JsDimVList* pts, double flags[3]) {
  if (!flags) return 1;
  AngGeom g{};
  if (Build(type, pts, &g) != 0) return 1;
  int code = 0;
  if (Code(mode, g, nullptr, &code) != 0) return 1;
  FlagsOfCode(code, flags);
  return 0;
}

int dmAngMeasure(int mode, int type, const JsDimVList* pts, const double flags[3], double* angle) {
  if (!angle) return 1;
  AngGeom g{};
  if (Build(type, pts, &g) != 0) return 1;
  // Unlike in dmAngUpdate, a reflex flag alone is enough here to make the flags count.
  const bool any = flags && (flags[kDmAngFlip1] != 0.0 || flags[kDmAngFlip2] != 0.0 || flags[kDmAngReflex] != 0.0);
  return dmAngData(mode, &g.l1, &g.l2, &g.s1, &g.s2, &g.text, any ? flags : nullptr, nullptr, angle, nullptr, nullptr,
                   nullptr, nullptr);
}
