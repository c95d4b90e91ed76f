// Terminators, the rotation of elements, lines against a text box and the
// point tests of circles and arcs.
#include "dimcalc/DmTerm.h"

#include <cmath>
#include <utility>

#include "common/DbVec3.h"
#include "core/JkNumeric.h"
#include "dimeval/DimenErr.h"
#include "dimeval/DmAngGeom.h"
#include "geom/GeomPoint.h"
#include "geom/GeomTol.h"

namespace {

using dbvec::kPi;
using dbvec::kTwoPi;
// Supplies the plane geometry for drawing dimensions: terminator lengths and points, turned
// elements, line-against-box hits and point-on-arc tests. The routines share no state; results go
// to the caller's outputs. dmTermGeomMk lays a terminator out for direction 0 and has dmElemRot
// turn it about its point, so the shapes themselves stay free of angles. Both box routines end in
// BoxIsect, and dmIs2DPtOnArc joins the circle test to dmAngInArc. TypeOf folds the type for
// lengths and shape alike, so the two agree on what counts as 0.
constexpr double kAngTol = 1e-8;
// Compared with the cross product of the line's direction and a box side, so it scales with both
// lengths and is not an angle.
constexpr double kParallel = 1e-6;
constexpr double kSameTol = 1e-8;
constexpr double kArcTol = 1e-12;

// What a terminator type takes from and adds to the dimension line, and
// the size it reports, for its scaled size s.
struct TermLen {
  double shorten;
  double extend;
  double size;
};

// The folding also protects dmTermGeomMk, whose default branch draws type 17: an unfolded 18 would
// come out as a bar.
int TypeOf(int type) { return type < 0 || type > kDmTermTypeMax ? 0 : type; }

// The reported size differs from s for type 17: with s = 6 the line is shortened by 6/3 + 1 = 3
// and the size reads 2. Types 1 to 3 lengthen the line by s instead of shortening it.
TermLen LenOf(int type, double s) {
  switch (TypeOf(type)) {
    case 1:
    case 2:
    case 3: return {0.0, s, s};
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9: return {s, 0.0, s};
    case 10: return {0.0, 0.0, s};
    case 11:
    case 12: return {s / 2.0, 0.0, s};
    case 13:
    case 14:
    case 15:
    case 16: return {s, 0.0, s};
    case 17: return {s / 3.0 + 1.0, 0.0, s / 3.0};
    default: return {0.0, 0.0, 0.0};
  }
}

// Takes cosine and sine ready-made so that a list of points needs them computed once. Both offsets
// are read before p is written, because the new v still depends on the old u.
void RotPoint(const JsPoint2& c, double cs, double sn, JsPoint2* p) {
  const double dx = p->u - c.u, dy = p->v - c.v;
  p->u = c.u + dx * cs - dy * sn;
  p->v = c.v + dx * sn + dy * cs;
}

JsPoint2 At(double u, double v) { return JsPoint2{u, v}; }

// The corners of the turned box, in order.
void Corners(const JsPoint2& m, double w, double h, double t, JsPoint2 c[4]) {
  // c[0] is the corner at (-w/2, -h/2) in the box's own frame; the others follow counterclockwise
  // for positive sizes. With m = (0, 0), w = 4, h = 2, t = 0 they are (-2, -1), (2, -1), (2, 1),
  // (-2, 1).
  const double ct = std::cos(t), st = std::sin(t);
  c[0] = At(m.u - (w / 2 * ct - h / 2 * st), m.v - (w / 2 * st + h / 2 * ct));
  c[1] = At(c[0].u + w * ct, c[0].v + w * st);
  c[2] = At(c[1].u + h * std::cos(t + kPi / 2), c[1].v + h * std::sin(t + kPi / 2));
  c[3] = At(c[2].u + w * std::cos(t + kPi), c[2].v + w * std::sin(t + kPi));
}

int BoxIsect(const JsPoint2& m, double w, double h, double t, const JsPoint2& a, const JsPoint2& b, int* count,
             JsPoint2 pts[2], double params[2]) {
  *count = 0;
  // Zeroed up front, so entries beyond *count read as 0.
  pts[0] = pts[1] = At(0.0, 0.0);
  if (params) params[0] = params[1] = 0.0;
  JsPoint2 c[4];
  Corners(m, w, h, t, c);
  double u[2] = {0.0, 0.0};
  const double dx = b.u - a.u, dy = b.v - a.v;
  for (int i = 0; i < 4 && *count < 2; ++i) {
    const JsPoint2& p = c[i];
    const JsPoint2& q = c[(i + 1) % 4];
    const double ex = q.u - p.u, ey = q.v - p.v;
    // a + s d = p + v e
    const double det = dx * (-ey) - dy * (-ex);
    if (std::fabs(det) <= kParallel) continue;
    const double rx = p.u - a.u, ry = p.v - a.v;
    const double s = (rx * (-ey) - ry * (-ex)) / det;
    const double v = (dx * ry - dy * rx) / det;
    // Just the side's parameter v is bounded; the line is infinite, so s may be negative or above
    // 1. Both ends of a side count, hence a corner can be hit by two sides.
    if (v < 0.0 || v > 1.0) continue;
    const JsPoint2 hit = At(a.u + s * dx, a.v + s * dy);
    // Drops the second hit on a shared corner. On a 4 by 2 box about (0, 0), the line through (2,
    // -1) and (-2, 1) meets sides 0 and 1 both at (2, -1); without this test the loop would stop
    // there and miss (-2, 1).
    if (*count == 1 && std::fabs(hit.u - pts[0].u) < kSameTol && std::fabs(hit.v - pts[0].v) < kSameTol) continue;
    pts[*count] = hit;
    u[*count] = s;
    ++*count;
  }
  // Sides are walked in box order, not line order: on the same box, a = (-5, 0) and b = (-4, 0)
  // give s = 7 on the right side first, then s = 3 on the left.
  if (*count == 2 && u[0] > u[1]) {
    std::swap(pts[0], pts[1]);
    std::swap(u[0], u[1]);
  }
  if (params) {
    params[0] = u[0];
    params[1] = u[1];
  }
  return 0;
}

}  // namespace

int dmTermExtLen(const JsDimAttr* attr, int end, double* shorten, double* size, int* suppressed, double* extension) {
  if (!attr) return DimenErrLog(kDimenErrNullArg, "dmTermExtLen");
  int type = 0;
  double s = 0.0;
  int supp = 0;
  if (end == 1) {
    type = attr->trmType1;
    s = attr->trmSize1 * attr->scale;
    supp = attr->suppTrm1;
  } else if (end == 2) {
    type = attr->trmType2;
    s = attr->trmSize2 * attr->scale;
    supp = attr->suppTrm2;
  }
  const TermLen l = LenOf(type, s);
  double sh = l.shorten;
  double ext = attr->dimlnLen * attr->scale + l.extend;
  // The line then runs on to the point the terminator would have filled. Type 4 with size 3, scale
  // 2 and line length 1 gives shortening 6 and extension 2; suppressed, 0 and 8. The reported size
  // stays 6.
  if (supp) {
    ext += sh;
    sh = 0.0;
  }
  if (shorten) *shorten = sh;
  if (size) *size = l.size;
  if (suppressed) *suppressed = supp ? 1 : 0;
  if (extension) *extension = ext;
  return 0;
}

int dmTermGeomMk(const JsDimAttr* attr, int end, const JsPoint2* p, double a, JsDmTerm* term) {
  if (!attr || !p || !term) return DimenErrLog(kDimenErrNullArg, "dmTermGeomMk");
  const int type = TypeOf(end == 1 ? attr->trmType1 : attr->trmType2);
  const double s = (end == 1 ? attr->trmSize1 : attr->trmSize2) * attr->scale;
  const double x = p->u, y = p->v;
  for (JsPoint2& q : term->pts) q = At(0.0, 0.0);
  term->type = type;
  term->visible = type == 0 ? kDmElemEmpty : kDmElemShown;
  int n = 0;
  double angle = a;
  bool turn = true;
  // Writes outer point, p, outer point, the outer two s away along u; side -1 puts them behind p,
  // side 1 ahead of it.
  auto arrow = [&](double tan, double side) {
    term->pts[0] = At(x + side * s, y + s * tan);
    term->pts[1] = At(x, y);
    term->pts[2] = At(x + side * s, y - s * tan);
    n = 3;
  };
  switch (type) {
    case 0: term->pts[0] = At(x, y); return 0;
    case 1:
    case 4:
    case 7: arrow(kDmTermTan7_5, -1.0); break;
    case 2:
    case 5:
    case 8: arrow(kDmTermTan15, -1.0); break;
    case 3:
    case 6:
    case 9: arrow(kDmTermTan30, -1.0); break;
    case 10:
      term->pts[0] = At(x - s / 2, y - s / 2);
      term->pts[1] = At(x + s / 2, y + s / 2);
      n = 2;
      break;
    case 11:
    case 12:
      term->pts[0] = At(x, y);
      term->pts[1] = At(x + s / 2, y);
      n = 2;
      // The second point stays s/2 to the right of p whatever the angle a is.
      turn = false;
      break;
    case 13:
    case 14:
      // Built ahead of p but turned by a + pi, so the outer points still end up behind p; the half
      // turn swaps their order compared with side -1.
      arrow(kDmTermTan30, 1.0);
      angle = dmAngNorm(a + kPi);
      break;
    case 15:
    case 16:
      arrow(kDmTermTan45, 1.0);
      angle = dmAngNorm(a + kPi);
      break;
    default:  // 17: a bar of width s/3 and height 2s behind p
      term->pts[0] = At(x, y - s);
      term->pts[1] = At(x, y + s);
      term->pts[2] = At(x - s / 3, y + s);
      term->pts[3] = At(x - s / 3, y - s);
      n = 4;
      break;
  }
  if (!turn || std::fabs(angle) <= kAngTol) return 0;
  // Wraps term->pts without copying, so the turn happens in place. With n as the count, the unused
  // zeroed points are not moved.
  JsDimVList pts{0, kDmVLPoint2, 4, n, term->pts};
  return dmElemRot(kDmRotList, p, angle, &pts);
}

// The kind alone decides how elem is cast, so it must match the object actually passed; nothing
// here can detect a mismatch.
int dmElemRot(int kind, const JsPoint2* centre, double angle, void* elem) {
  if (!centre || !elem) return DimenErrLog(kDimenErrNullArg, "dmElemRot");
  const double cs = std::cos(angle), sn = std::sin(angle);
  switch (kind) {
    case kDmRotPoint: RotPoint(*centre, cs, sn, static_cast<JsPoint2*>(elem)); break;
    case kDmRotLine: {
      auto* l = static_cast<JsDmLine*>(elem);
      JsPoint2 p1{l->x1, l->y1}, p2{l->x2, l->y2};
      RotPoint(*centre, cs, sn, &p1);
      RotPoint(*centre, cs, sn, &p2);
      l->x1 = p1.u;
      l->y1 = p1.v;
      l->x2 = p2.u;
      l->y2 = p2.v;
      break;
    }
    case kDmRotList: {
      auto* l = static_cast<JsDimVList*>(elem);
      auto* pts = static_cast<JsPoint2*>(l->data);
      for (int i = 0; pts && i < l->count; ++i) RotPoint(*centre, cs, sn, &pts[i]);
      break;
    }
    case kDmRotArc: {
      auto* arc = static_cast<JsDmArc*>(elem);
      JsPoint2 c{arc->cx, arc->cy};
      RotPoint(*centre, cs, sn, &c);
      arc->cx = c.u;
      arc->cy = c.v;
      // Start and end are normalised separately, so the end may drop below the start: pi to 3 pi/2
      // turned by 3 pi/4 becomes 7 pi/4 to pi/4, which dmAngInArc reads as passing through 0.
      arc->start = dmAngNorm(arc->start + angle);
      arc->end = dmAngNorm(arc->end + angle);
      break;
    }
    default: break;
  }
  return 0;
}

int dmLnTxtBoxIsect(const JsPoint2* m, double w, double h, double t, const JsPoint2* a, const JsPoint2* b, int* count,
                    JsPoint2 pts[2], double params[2]) {
  if (!m || !a || !b || !count || !pts) return DimenErrLog(kDimenErrNullArg, "dmLnTxtBoxIsect");
  return BoxIsect(*m, w, h, t, *a, *b, count, pts, params);
}

int dmLnAngTxtBoxIsect(const JsPoint2* m, double w, double h, double t, const JsPoint2* a, double b, int* count,
                       JsPoint2 pts[2], double params[2]) {
  if (!m || !a || !count || !pts) return DimenErrLog(kDimenErrNullArg, "dmLnAngTxtBoxIsect");
  // The second point lies one unit away, which makes the returned parameters signed distances from
  // a.
  const JsPoint2 far{a->u + std::cos(b), a->v + std::sin(b)};
  return BoxIsect(*m, w, h, t, *a, far, count, pts, params);
}

int dmIs2DPtOnCircle(const JsPoint2* p, const JsPoint2* centre, double radius, double tol) {
  // Null answers 0 without a log entry, since the return value here is the answer and not a
  // status.
  if (!p || !centre) return 0;
  const double dx = p->u - centre->u, dy = p->v - centre->v;
  return JkDoubleEqTol(dx * dx + dy * dy, radius * radius, tol * tol) ? 1 : 0;
}

int dmIs2DPtOnArc(const JsPoint2* p, const JsPoint2* centre, double radius, double start, double end, double tol) {
  if (!dmIs2DPtOnCircle(p, centre, radius, tol)) return 0;
  int inside = 0;
  if (dmAngInArc(centre, start, end, p, &inside, nullptr) != 0) return 0;
  return inside;
}

int dmIs2DPtSameAsArcEndPt(const JsPoint2* p, const JsPoint2* centre, double radius, double start, double end,
                           int* which) {
  if (which) *which = -1;
  if (!p || !centre) return 0;
  const double q[2] = {p->u, p->v};
  // The start is tried first, so an arc whose two ends coincide reports 0.
  for (int k = 0; k < 2; ++k) {
    const double ang = k == 0 ? start : end;
    const double e[2] = {centre->u + radius * std::cos(ang), centre->v + radius * std::sin(ang)};
    if (JkPntSame(2, q, e, JgTolPoint)) {
      if (which) *which = k;
      return 1;
    }
  }
  return 0;
}

int dmAngInArc(const JsPoint2* centre, double start, double end, const JsPoint2* p, int* inside, double* fraction) {
  if (!centre || !p || !inside) return DimenErrLog(kDimenErrNullArg, "dmAngInArc");
  const JsPoint c3{centre->u, centre->v, 0.0};
  const JsPoint p3{p->u, p->v, 0.0};
  double d = 0.0;
  dmAngLnXAxis(&c3, &p3, &d);
  if (JkDoubleEqTol(d, 0.0, kArcTol)) d = 0.0;
  double f = d / kTwoPi;
  const double f0 = start / kTwoPi, f1 = end / kTwoPi;
  // Stored before the full-turn shift below, so the caller gets the direction itself.
  if (fraction) *fraction = f;
  // With the end at or below the start the range wraps through 0: for 0.75 to 0.25 of a turn, 0.9
  // is inside and 0.5 outside. Equal angles accept every direction.
  if (f1 > f0) {
    // Lifts a direction just past 0 by a turn when the arc reaches or passes 2 pi. From 3 pi/2 to
    // 2 pi the fractions are 0.75 and 1; direction 0 becomes 1 and is inside, where 0 would fail
    // against 0.75.
    if (f1 >= 1.0 - kArcTol && f <= f1 - 1.0 + kArcTol) f += 1.0;
    *inside = f >= f0 - kArcTol && f <= f1 + kArcTol ? 1 : 0;
  } else {
    *inside = f >= f0 || f <= f1 ? 1 : 0;
  }
  return 0;
}
