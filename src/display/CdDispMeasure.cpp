// The drawing of on-screen measure annotations: the linear, radial,
// diameter and leader forms of a measure's value, the angular arc between
// two directions and the double-arrowed line, in screen-sized units.
#include "display/CdDispMeasure.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "common/DbVec3.h"
#include "dimeval/DmAngGeom.h"
#include "disp/DispGlobals.h"
#include "disp/DispMarkColor.h"
#include "disp/DispMsg.h"
#include "disp/DispPubVars.h"
#include "disp/DispText.h"
#include "disp/DispView.h"
#include "display/CdDispAttr.h"
#include "geom/GeomPntDir.h"

namespace {

using dbvec::kPi;
constexpr double kTiny = 1e-12;   // shorter vectors have no direction
constexpr int kDrawKindAll = 1;   // the draw kind that draws every part at once
constexpr int kPhaseLines = 2;    // the draw phase of lines and texts
constexpr int kPhaseFilled = 3;   // the draw phase of filled parts
constexpr int kTextMode = 1;      // screen texts stand at their point
constexpr uint8_t kArcFlags = 1;  // the arc record's flag byte
constexpr int kArcHeadOne = 4;    // the byte of the arc record's head that is 1

using dbvec::Add;
using dbvec::Cross;
using dbvec::Dot;
using dbvec::Len;
using dbvec::Mul;
using dbvec::Sub;
// a made unit; fallback when it has no direction.
JsPoint Unit(JsPoint a, JsPoint fallback = {1, 0, 0}) {
  const double l = Len(a);
  return l < kTiny || !std::isfinite(l) ? fallback : Mul(1.0 / l, a);
}

struct F3 {
  float v[3];
};
F3 F(JsPoint p) { return {{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)}}; }

// The screen units and passes of one annotation.
struct Ctx {
  double g = 0;         // the gap: a share of the view's display size
  double t = 0;         // the small tolerance in model units
  double scale = 0;     // pixels per model unit
  bool filled = false;  // this pass draws arrow heads, cubes and backgrounds
  bool lines = false;   // this pass draws lines and texts
  bool small = false;   // annotations within t are left out
  const char* font = kDispDefaultFont;
  int size = 12;  // text size in points
  const DiColor* colour = nullptr;
  int background = 0;
  const char* text = "";
};

// 0 and the context; 1 when the view has no pixel scale (nothing can be
// sized, nothing is drawn).
int MakeCtx(Ctx* c) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const double scale = diCurVuScale();
  if (!pv || !(scale > 0) || !std::isfinite(scale)) return 1;
  c->scale = scale;
  c->t = kCdMeasureSmallPx / scale;
  c->g = kCdMeasureGapShare * pv->vports[pv->curVport].view.size;
  c->filled = pv->drawKind == kDrawKindAll || pv->drawPhase == kPhaseFilled;
  c->lines = pv->drawKind == kDrawKindAll || pv->drawPhase == kPhaseLines;
  const auto* sw = static_cast<const int*>(JgDspPtrs[kCdDspPtrSmallAnno]);
  c->small = sw && *sw != 0 && pv->outputMode == 0;
  c->size = JgDefaultFontSize;
  return 0;
}

bool Near(const Ctx& c, JsPoint a, JsPoint b) { return Len(Sub(a, b)) < c.t; }

int Line(JsPoint a, JsPoint b) {
  const F3 fa = F(a), fb = F(b);
  return diDrawLine(fa.v, fb.v);
}
int Arrow(JsPoint tip, JsPoint dir, const DiColor* colour = nullptr) {
  const F3 ft = F(tip), fd = F(dir);
  return colour ? diDrawArrowHeadColor(kCdMeasureArrow, ft.v, fd.v, colour)
                : diDrawArrowHead(kCdMeasureArrow, ft.v, fd.v);
}
int Text(const Ctx& c, JsPoint q) {
  const F3 fq = F(q);
  return diDrawScreenSymbText(fq.v, kTextMode, c.text, c.font, c.size, c.colour);
}
int Background(const Ctx& c, JsPoint q) {
  if (!c.background || !c.filled) return 0;
  const F3 fq = F(q);
  return diDrawScreenTextBackground(fq.v, c.text, c.font, c.size);
}
int Arc(const JsMat3& frame, double r, double start, double end) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv || !pv->fn.arc) return 0;
  DiArcRec rec{};
  rec.flags = kArcFlags;
  rec.head[kArcHeadOne] = 1;
  rec.frame = frame;
  rec.radius = r;
  rec.start = start;
  rec.end = end;
  return pv->fn.arc(0, &rec);
}

// Half the text's width in model units along the line a -> b on screen.
double HalfWidthAlong(const Ctx& c, JsPoint a, JsPoint b) {
  const double w = diGetScreenSymbTextWidth(c.text, c.font, c.size);
  const double lh = glFontLineHeight(c.font, c.size);
  const F3 fa = F(a), fb = F(b);
  float da[3] = {0, 0, 0}, db[3] = {0, 0, 0};
  diObjToDev(fa.v, da);
  diObjToDev(fb.v, db);
  double dx = db[0] - da[0], dy = db[1] - da[1];
  const double l = std::hypot(dx, dy);
  if (l < kTiny || !std::isfinite(l)) {
    dx = 1;  // no direction on screen: read as horizontal
    dy = 0;
  } else {
    dx = std::fabs(dx / l);
    dy = std::fabs(dy / l);
  }
  double wm = 0;
  if (dx < kTiny)
    wm = lh / c.scale;
  else if (w > 0 && dy / dx <= lh / w)
    wm = w / (c.scale * dx);
  else
    wm = lh / (c.scale * (dy < kTiny ? 1.0 : dy));
  return wm / 2;
}

// ---- the frame's plane ------------------------------------------------------

JsPoint Column(const JsMat3& m, int k) { return {m.m[0][k], m.m[1][k], m.m[2][k]}; }
JsPoint ToModel(const JsMat3& m, double x, double y) {
  if (m.ident) return {x, y, 0};
  return {m.m[0][0] * x + m.m[0][1] * y + m.m[0][3], m.m[1][0] * x + m.m[1][1] * y + m.m[1][3],
          m.m[2][0] * x + m.m[2][1] * y + m.m[2][3]};
}
JsPoint Rotate(const JsMat3& m, JsPoint v) {
  if (m.ident) return v;
  return {m.m[0][0] * v.x + m.m[0][1] * v.y + m.m[0][2] * v.z, m.m[1][0] * v.x + m.m[1][1] * v.y + m.m[1][2] * v.z,
          m.m[2][0] * v.x + m.m[2][1] * v.y + m.m[2][2] * v.z};
}
JsPoint AxisOf(const JsMat3& m, int k) {
  if (m.ident) return JsPoint{k == 0 ? 1.0 : 0.0, k == 1 ? 1.0 : 0.0, k == 2 ? 1.0 : 0.0};
  return Column(m, k);
}

// ---- linear ------------------------------------------------------------------

int Linear(const Ctx& c, JsPoint p0, JsPoint p1, JsPoint q, JsPoint d, bool lineOnly, bool textAtFeet) {
  if (c.small && Near(c, p1, p0) && Near(c, q, p0)) return 0;
  if (Dot(Sub(q, p0), d) < 0) d = Mul(-1, d);
  JsPoint e0{}, e1{};
  if (JkPntOnDir(&q, &p0, &d, &e0) != 0 || JkPntOnDir(&q, &p1, &d, &e1) != 0) return 0;
  if (textAtFeet) q = Mul(0.5, Add(e0, e1));
  const JsPoint u = Unit(Sub(e1, e0), Unit(Cross(d, {0, 0, 1})));
  int st = 0;
  if (c.filled) {
    if ((st = Arrow(e0, u)) || (st = Arrow(e1, Mul(-1, u)))) return st;
  }
  if (c.lines && lineOnly) return Line(e0, e1);
  if (c.lines) {
    const JsPoint gd = Mul(c.g, d);
    if ((st = Line(Add(p0, gd), Add(e0, gd))) || (st = Line(Add(p1, gd), Add(e1, gd)))) return st;
    const double hw = HalfWidthAlong(c, e0, e1);
    if (Len(Sub(e0, q)) > hw && (st = Line(e0, Sub(q, Mul(hw, u))))) return st;
    if (Len(Sub(e1, q)) > hw && (st = Line(e1, Add(q, Mul(hw, u))))) return st;
    if ((st = Text(c, q))) return st;
  }
  return Background(c, q);
}

// ---- radial and diameter -----------------------------------------------------

// The arc extension of a radial annotation: from the nearer end of the arc
// to the text's angle and a little past it, when the text lies outside.
int ArcExtension(JsPoint centre, JsPoint q, double r, double start, double end, double displaySize) {
  if (r < kTiny) return 0;
  const JsPoint o{0, 0, 0}, dq = Sub(q, centre);
  double aT = 0;
  dmAngLnXAxis(&o, &dq, &aT);
  const double s = dmAngNorm(start), e = dmAngNorm(end);
  const double span = dmAngNorm(e - s), rel = dmAngNorm(aT - s);
  if (rel <= span) return 0;
  const double over = kCdMeasureOvershoot * displaySize / r;
  JsMat3 frame = JgIdentMat3;
  frame.m[0][3] = centre.x;
  frame.m[1][3] = centre.y;
  frame.m[2][3] = centre.z;
  // Past the end when that side is nearer, else before the start.
  if (rel - span <= kPi - span / 2) return Arc(frame, r, e, aT + over);
  return Arc(frame, r, aT - over, s);
}

int Radial(const Ctx& c, JsPoint centre, JsPoint q, double r, const double* arc, double displaySize) {
  if (c.small && Near(c, q, centre) && r < c.t) return 0;
  if (Near(c, q, centre) && r > c.t) q.x += r / c.scale;
  const JsPoint d = Unit(Sub(q, centre));
  const JsPoint onCircle = Add(centre, Mul(r, d));
  int st = 0;
  if (c.filled) {
    const DiColor col{JgActiveWireAt.rgb[0], JgActiveWireAt.rgb[1], JgActiveWireAt.rgb[2]};
    const F3 fc = F(centre);
    if ((st = diDrawMarkerCubeColor(kCdMeasureCube, fc.v, &col)) || (st = Arrow(onCircle, Mul(-1, d), &col))) return st;
  }
  if (c.lines) {
    if (arc && arc[0] != 0.0 && (st = ArcExtension(centre, q, r, arc[0], arc[1], displaySize))) return st;
    const double hw = HalfWidthAlong(c, centre, onCircle);
    const double dq = Len(Sub(q, centre));
    if (dq > hw && (st = Line(centre, Sub(q, Mul(hw, d))))) return st;
    if (r > dq + hw && (st = Line(Add(q, Mul(hw, d)), onCircle))) return st;
    if ((st = Text(c, q))) return st;
  }
  return Background(c, q);
}

int Diameter(const Ctx& c, JsPoint centre, JsPoint q, double dia, bool textPlaced) {
  if (c.small && std::fabs(dia) < c.t) return 0;
  JsPoint u = Sub(q, centre);
  u.z = 0;
  u = Unit(u);
  const JsPoint a = Add(centre, Mul(dia / 2, u)), b = Sub(centre, Mul(dia / 2, u));
  int st = 0;
  if (c.filled) {
    if ((st = Arrow(a, Mul(-1, u))) || (st = Arrow(b, u))) return st;
  }
  if (c.lines) {
    const JsPoint gapAt = textPlaced ? q : centre;
    const double hw = HalfWidthAlong(c, b, a);
    const double s = Dot(Sub(gapAt, centre), u);  // where the gap lies along the line
    if (s - hw > -dia / 2 && (st = Line(b, Add(centre, Mul(s - hw, u))))) return st;
    if (s + hw < dia / 2 && (st = Line(Add(centre, Mul(s + hw, u)), a))) return st;
    if ((st = Text(c, q))) return st;
  }
  return Background(c, q);
}

int Leader(const Ctx& c, JsPoint p0, JsPoint p1) {
  int st = 0;
  if (c.filled && (st = Arrow(p0, Unit(Sub(p0, p1))))) return st;
  if (c.lines && (st = Line(p0, p1))) return st;
  const F3 f0 = F(p0), f1 = F(p1);
  return diDrawScreenPMILeaderText(f0.v, f1.v, c.text);
}

// ---- angular -----------------------------------------------------------------

// What an angular annotation draws besides its arrows and arc.
struct AngOpts {
  const JsPoint* text = nullptr;    // the text point; null: no text, the whole arc
  bool ext1 = true;                 // the first extension line
  bool ext2 = true;                 // the second
  double displaySize = 0;           // the view's display size (the arc's overshoot)
  const JsPoint* extDir = nullptr;  // the extension lines' direction; null: along each leg
};

// The arc of the angle between d1 and d2 at o with arrows, extension lines
// and, when asked, the text with the arc left free around it.
int AngularArc(const Ctx& c, JsPoint o, JsPoint d1, JsPoint d2, double r, double angleDeg, JsPoint p1, JsPoint p2,
               const AngOpts& opt = AngOpts{}) {
  d1 = Unit(d1);
  d2 = Unit(d2);
  JsPoint n = Cross(d1, d2);
  if (Len(n) < kTiny) {
    // Parallel legs: the normal from the first leg turned by half the
    // angle (a whole turn keeps z).
    n = {0, 0, 1};
    if (angleDeg != 0.0) {
      const JsPoint z{0, 0, 0};
      double a = 0;
      dmAngLnXAxis(&z, &d1, &a);
      a += angleDeg * kPi / 360.0;
      n = Unit(Cross(d1, {std::cos(a), std::sin(a), 0}), {0, 0, 1});
    }
  } else {
    n = Unit(n);
    if (angleDeg > 180.0) n = Mul(-1, n);
  }
  const JsPoint e1 = Add(o, Mul(r, d1)), e2 = Add(o, Mul(r, d2));
  if (c.small && Near(c, p1, o) && Near(c, p2, o) && Near(c, e1, o) && Near(c, e2, o)) return 0;
  const double sign = Len(Sub(p1, o)) <= r ? 1.0 : -1.0;
  const JsPoint g1 = Mul(sign * c.g, opt.extDir ? *opt.extDir : d1);
  const JsPoint g2 = Mul(sign * c.g, opt.extDir ? *opt.extDir : d2);
  int st = 0;
  if (c.filled) {
    if ((st = Arrow(e1, Unit(Cross(n, d1)))) || (st = Arrow(e2, Unit(Cross(d2, n))))) return st;
    if (opt.text && (st = Background(c, *opt.text))) return st;
  }
  if (!c.lines) return 0;
  if (opt.ext1 && (st = Line(Add(p1, g1), Add(e1, g1)))) return st;
  if (opt.ext2 && (st = Line(Add(p2, g2), Add(e2, g2)))) return st;
  JsMat3 frame = JgIdentMat3;
  frame.ident = 0;
  const JsPoint y = Cross(n, d1);
  const JsPoint axes[3] = {d1, y, n};
  for (int k = 0; k < 3; ++k) {
    frame.m[0][k] = axes[k].x;
    frame.m[1][k] = axes[k].y;
    frame.m[2][k] = axes[k].z;
  }
  frame.m[0][3] = o.x;
  frame.m[1][3] = o.y;
  frame.m[2][3] = o.z;
  const double sweep = angleDeg * kPi / 180.0;
  if (!opt.text) return Arc(frame, r, 0.0, sweep);
  const JsPoint q = *opt.text, dq = Sub(q, o);
  const double aq = dmAngNorm(std::atan2(Dot(dq, y), Dot(dq, d1)));
  if (aq <= sweep && r > kTiny) {
    // The text's half-width along the arc's tangent at q, as an angle.
    const JsPoint tangent = Unit(Cross(Unit(dq), n));
    const double free = std::sin(HalfWidthAlong(c, q, Add(q, tangent)) / r);
    if (aq - free > 0 && (st = Arc(frame, r, 0.0, aq - free))) return st;
    if (aq + free < sweep && (st = Arc(frame, r, aq + free, sweep))) return st;
  } else {
    if ((st = Arc(frame, r, 0.0, sweep))) return st;
    // The arc extended from the nearer leg to the text and a little past.
    const double over = r > kTiny ? kCdMeasureOvershoot * opt.displaySize / r : 0.0;
    const bool pastEnd = aq - sweep <= (2 * kPi - sweep) / 2;
    if (pastEnd ? (st = Arc(frame, r, sweep, aq + over)) : (st = Arc(frame, r, aq - 2 * kPi - over, 0.0))) return st;
  }
  return Text(c, q);
}

// The legs of two parallel lines that dmAngData cannot meet: the lines and
// their side points are projected onto the line midway between them, the
// vertex is where the projected lines meet (dmAngX2Ln) and each leg runs
// from it towards its side point, so the angle is 0 or 180 degrees. 1 when
// the first line has no direction or the projected lines give no vertex.
int ParallelLegs(JsDmLine* l1, JsDmLine* l2, JsPoint* s1, JsPoint* s2, JsPoint* v, double* a1, double* a2,
                 double* ang) {
  const double dir[2] = {l1->x2 - l1->x1, l1->y2 - l1->y1};
  const double a[2] = {l1->x1, l1->y1}, b[2] = {l2->x1, l2->y1};
  double foot[2] = {0, 0};
  if (Jk2DPrjPt2Ln(b, a, dir, foot, nullptr) != 0) return 1;
  // The midway line: through the middle of the second line's first point
  // and its foot on the first, along the first.
  const double m[2] = {(b[0] + foot[0]) / 2, (b[1] + foot[1]) / 2};
  auto project = [&](double& x, double& y) {
    const double p[2] = {x, y};
    double f[2] = {x, y};
    Jk2DPrjPt2Ln(p, m, dir, f, nullptr);
    x = f[0];
    y = f[1];
  };
  project(l1->x1, l1->y1);
  project(l1->x2, l1->y2);
  project(l2->x1, l2->y1);
  project(l2->x2, l2->y2);
  project(s1->x, s1->y);
  project(s2->x, s2->y);
  if (dmAngX2Ln(l1, l2, v) != 0) return 1;
  const JsPoint u = Unit({dir[0], dir[1], 0});
  const double from = std::atan2(u.y, u.x);
  *a1 = dmAngNorm(Dot(Sub(*s1, *v), u) < 0 ? from + kPi : from);
  *a2 = dmAngNorm(Dot(Sub(*s2, *v), u) < 0 ? from + kPi : from);
  *ang = dmAngNorm(*a2 - *a1);
  return 0;
}

// Types 48, 52 and 56: the legs of two lines of the plane (48: p1 p2 and p4
// p5, sides p3 and p6, text p7; 52 and 56: p1 p2 and the axis line of the
// end chosen with p3, sides p3 and the axis line's midpoint, text p4), the
// flip flags in extra (none when all three are 0). Parallel lines take the
// legs of their midway line (ParallelLegs).
int AngularLabel(const Ctx& c, int type, const JsMat3& fr, const double* pts, const double* extra, double displaySize) {
  auto P = [&](int k) { return JsPoint{pts[2 * k], pts[2 * k + 1], 0}; };
  JsDmLine l1{{0, 0, 0, 0}, pts[0], pts[1], pts[2], pts[3]};
  JsDmLine l2{};
  JsPoint s1{}, s2{}, q{};
  if (type == kCdMeasAng48) {
    l2 = JsDmLine{{0, 0, 0, 0}, pts[6], pts[7], pts[8], pts[9]};
    s1 = P(2);
    s2 = P(5);
    q = P(6);
  } else {
    s1 = P(2);
    q = P(3);
    if (dmEndPtAxisSeg(type, &l1, &s1, &l2, &s2) != 0) return 0;
  }
  const bool flagged = extra && (extra[0] != 0.0 || extra[1] != 0.0 || extra[2] != 0.0);
  double ang = 0, a1 = 0, a2 = 0, r = 0;
  JsPoint v{};
  if (dmAngData(1, &l1, &l2, &s1, &s2, &q, flagged ? extra : nullptr, nullptr, &ang, &a1, &a2, &r, &v) != 0) {
    if (ParallelLegs(&l1, &l2, &s1, &s2, &v, &a1, &a2, &ang) != 0) return 0;
    r = Len(Sub(q, v));
  }
  // The leg directions as the angle runs: counter-clockwise from the first.
  const bool ccw = dmAngNorm(a1 + ang - a2) == 0.0;
  const double from = ccw ? a1 : a2, to = ccw ? a2 : a1;
  const JsPoint d1 = Rotate(fr, {std::cos(from), std::sin(from), 0}), d2 = Rotate(fr, {std::cos(to), std::sin(to), 0});
  // The leg points: the end of each line nearer the arc; its extension line
  // is left out when the arc's end lies inside the segment.
  auto leg = [&](const JsDmLine& l, double a, bool* ext) {
    const JsPoint e{v.x + r * std::cos(a), v.y + r * std::sin(a), 0};
    const JsPoint la{l.x1, l.y1, 0}, lb{l.x2, l.y2, 0};
    double t = 0;
    *ext = !(dmGetTval(&la, &lb, &e, &t) == 0 && t > 0 && t < 1);
    return Len(Sub(la, e)) <= Len(Sub(lb, e)) ? la : lb;
  };
  const JsDmLine& lf = ccw ? l1 : l2;
  const JsDmLine& lt = ccw ? l2 : l1;
  AngOpts opt;
  opt.displaySize = displaySize;
  const JsPoint p1 = leg(lf, from, &opt.ext1), p2 = leg(lt, to, &opt.ext2);
  const JsPoint qm = ToModel(fr, q.x, q.y);
  opt.text = &qm;
  return AngularArc(c, ToModel(fr, v.x, v.y), d1, d2, r, ang * 180.0 / kPi, ToModel(fr, p1.x, p1.y),
                    ToModel(fr, p2.x, p2.y), opt);
}

// Type 60: the legs from the extra values (leg length, first and second
// angle in radians) at the vertex pts[0], the text point pts[1].
int AngleByValues(const Ctx& c, const JsMat3& fr, const double* pts, const double* extra, double displaySize) {
  if (!extra) return 0;
  const JsPoint v = ToModel(fr, pts[0], pts[1]), q = ToModel(fr, pts[2], pts[3]);
  const double a1 = dmAngNorm(extra[1]), sweep = dmAngNorm(extra[2] - extra[1]);
  const JsPoint d1 = Rotate(fr, {std::cos(a1), std::sin(a1), 0});
  const JsPoint d2 = Rotate(fr, {std::cos(a1 + sweep), std::sin(a1 + sweep), 0});
  AngOpts opt;
  opt.text = &q;
  opt.displaySize = displaySize;
  return AngularArc(c, v, d1, d2, Len(Sub(q, v)), sweep * 180.0 / kPi, Add(v, Mul(extra[0], d1)),
                    Add(v, Mul(extra[0], d2)), opt);
}

// Where the line through a at the angle meets the circle of radius r about
// o: of two points the one a lies nearer to (a's parameter along the chord
// from the first to the second below one half). 1 when the line misses.
int ExtensionEnd(JsPoint a, double angle, JsPoint o, double r, JsPoint* end) {
  constexpr double kFirstBelow = 0.50000001;
  int n = 0;
  JsPoint cand[2]{};
  if (dmLineAngCirIsect(&a, angle, &o, r, &n, cand) != 0 || n == 0) return 1;
  double t = 0;
  const bool first = n == 1 || (dmGetTval(&cand[0], &cand[1], &a, &t) == 0 && t < kFirstBelow);
  *end = first ? cand[0] : cand[1];
  return 0;
}

// Type 87: the arc of radius extra[0] from extra[1] to extra[2] (radians)
// around pts[0], its dimension arc at the distance of the text point
// pts[1]. The extension lines run from the arc's ends parallel to its
// bisector up to the dimension arc, whose ends they give; when they miss
// it (a dimension arc close inside a wide arc) they run radially. A sweep
// of 0 is a whole turn: radial, without a second extension line.
int ArcLength(const Ctx& c, const JsMat3& fr, const double* pts, const double* extra, double displaySize) {
  if (!extra) return 0;
  const JsPoint o{pts[0], pts[1], 0}, q{pts[2], pts[3], 0};
  const double s = dmAngNorm(extra[1]);
  double sweep = dmAngNorm(extra[2] - extra[1]);
  const bool whole = sweep == 0.0;
  if (whole) sweep = 2 * kPi;
  auto at = [&](double a, double r) { return JsPoint{o.x + r * std::cos(a), o.y + r * std::sin(a), 0}; };
  const JsPoint a1 = at(s, extra[0]), a2 = at(s + sweep, extra[0]);
  const double rq = Len(Sub(q, o)), bisector = s + sweep / 2;
  JsPoint e1{}, e2{};
  const bool parallel =
      !whole && ExtensionEnd(a1, bisector, o, rq, &e1) == 0 && ExtensionEnd(a2, bisector, o, rq, &e2) == 0;
  JsPoint d1 = {std::cos(s), std::sin(s), 0}, d2 = {std::cos(s + sweep), std::sin(s + sweep), 0};
  const JsPoint b = Rotate(fr, {std::cos(bisector), std::sin(bisector), 0});
  AngOpts opt;
  if (parallel) {
    double from = 0, to = 0;
    dmAngLnXAxis(&o, &e1, &from);
    dmAngLnXAxis(&o, &e2, &to);
    sweep = dmAngNorm(to - from);
    d1 = {std::cos(from), std::sin(from), 0};
    d2 = {std::cos(to), std::sin(to), 0};
    opt.extDir = &b;
  }
  const JsPoint qm = ToModel(fr, q.x, q.y);
  opt.text = &qm;
  opt.displaySize = displaySize;
  opt.ext2 = !whole;
  return AngularArc(c, ToModel(fr, o.x, o.y), Rotate(fr, d1), Rotate(fr, d2), rq, sweep * 180.0 / kPi,
                    ToModel(fr, a1.x, a1.y), ToModel(fr, a2.x, a2.y), opt);
}

// ---- the value label ---------------------------------------------------------

bool IsLinear(int t) {
  return t == kCdMeasLinY || t == kCdMeasLinX || t == kCdMeasLinAligned || t == kCdMeasLinAngle || t == kCdMeasLin21 ||
         t == kCdMeasLin25;
}
bool IsRadialType(int t) { return t == kCdMeasRad31 || t == kCdMeasRad35 || t == kCdMeasRad39; }
bool IsAngularType(int t) { return t == kCdMeasAng48 || t == kCdMeasAng52 || t == kCdMeasAng56; }

int LinearLabel(const Ctx& c, int type, const JsMat3& fr, const double* pts, const double* extra, bool textPlaced) {
  const bool three = type == kCdMeasLin21 || type == kCdMeasLin25;
  double qx = pts[three ? 6 : 4], qy = pts[three ? 7 : 5];
  if (!textPlaced && type == kCdMeasLinY) qx = (pts[0] + pts[2]) / 2;
  if (!textPlaced && type == kCdMeasLinX) qy = (pts[1] + pts[3]) / 2;
  const JsPoint p0 = ToModel(fr, pts[0], pts[1]), p1 = ToModel(fr, pts[2], pts[3]), q = ToModel(fr, qx, qy);
  const JsPoint z = AxisOf(fr, 2);
  JsPoint d{};
  switch (type) {
    case kCdMeasLinY: d = AxisOf(fr, 1); break;
    case kCdMeasLinX: d = AxisOf(fr, 0); break;
    case kCdMeasLinAligned: d = Unit(Cross(z, Unit(Sub(p1, p0))), AxisOf(fr, 1)); break;
    case kCdMeasLinAngle: {
      const double a = dmAngNorm((extra ? extra[0] : 0.0) * kPi / 180.0);
      d = Unit(Cross(z, Rotate(fr, {std::cos(a), std::sin(a), 0})), AxisOf(fr, 1));
      break;
    }
    default: {  // the direction from the second to the third point
      const JsPoint p2 = ToModel(fr, pts[4], pts[5]);
      d = Unit(Sub(p2, p1), AxisOf(fr, 1));
      break;
    }
  }
  const bool feet = !textPlaced && type != kCdMeasLinY && type != kCdMeasLinX;
  return Linear(c, p0, p1, q, d, false, feet);
}

}  // namespace

int CdDispValLabelDraw(int type, int precision, int ref, const char* font, double size, const DiColor* colour,
                       int background, double value, double unitDiv, const char* custom, const JsMat3* frame,
                       const double* pts, const double* extra, int* out, int unused, int textPlaced) {
  (void)unused;
  if (!out) return 1;
  *out = 0;
  const bool drawn = IsLinear(type) || IsRadialType(type) || IsAngularType(type) || type == kCdMeasAng60 ||
                     type == kCdMeasArc || type == kCdMeasDiameter || type == kCdMeasLeader;
  if (!drawn) return 0;
  if (!frame || !pts) return 1;
  *out = 1;
  Ctx c;
  if (MakeCtx(&c) != 0) return 0;
  char text[kCdMeasureTextMax];
  if (type == kCdMeasLeader)
    std::snprintf(text, sizeof text, "%s", custom ? custom : "");
  else if (CdDispValText(type, precision, ref, value, unitDiv, custom, text, sizeof text) != 0)
    return 1;
  c.text = text;
  if (font && font[0]) c.font = font;
  if (size > 0 && size < 1e6) c.size = static_cast<int>(std::lround(size));
  c.colour = colour;
  c.background = background;
  const JsMat3& fr = *frame;
  if (IsLinear(type)) return LinearLabel(c, type, fr, pts, extra, textPlaced != 0);
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const double displaySize = pv->vports[pv->curVport].view.size;
  if (IsAngularType(type)) return AngularLabel(c, type, fr, pts, extra, displaySize);
  if (type == kCdMeasAng60) return AngleByValues(c, fr, pts, extra, displaySize);
  if (type == kCdMeasArc) return ArcLength(c, fr, pts, extra, displaySize);
  const JsPoint centre = ToModel(fr, pts[0], pts[1]), q = ToModel(fr, pts[2], pts[3]);
  if (IsRadialType(type)) return Radial(c, centre, q, value, extra, displaySize);
  if (type == kCdMeasDiameter) return Diameter(c, centre, q, value, textPlaced != 0);
  return Leader(c, centre, q);
}

int CdDispNumLabelDraw(JsPoint vertex, JsPoint d1, JsPoint d2, double radius) {
  Ctx c;
  if (MakeCtx(&c) != 0) return 0;
  const JsPoint u1 = Unit(d1), u2 = Unit(d2);
  const double cosA = std::max(-1.0, std::min(1.0, Dot(u1, u2)));
  const double angle = std::acos(cosA) * 57.29577951308232;
  const JsPoint p1 = Sub(vertex, Mul(c.g, u1)), p2 = Sub(vertex, Mul(c.g, u2));
  return AngularArc(c, vertex, u1, u2, radius, angle, p1, p2);
}

namespace {

// The double-arrowed line between a and b, its text in the middle unless
// lineOnly.
int ArrowLine(const Ctx& c, JsPoint a, JsPoint b, bool lineOnly) {
  const JsPoint seg = Sub(b, a);
  // The x axis made perpendicular to the segment, the y axis for a segment
  // along x.
  const JsPoint s = Unit(seg);
  JsPoint d = Sub(JsPoint{1, 0, 0}, Mul(s.x, s));
  if (Len(d) < 1e-9) d = Sub(JsPoint{0, 1, 0}, Mul(s.y, s));
  d = Unit(d, {0, 1, 0});
  const JsPoint g = Mul(c.g, d);
  // The feet fall back on the points: they are moved by g against d and the
  // text point is put g along d from them.
  const JsPoint p0 = Sub(a, g), p1 = Sub(b, g);
  return Linear(c, p0, p1, Add(p0, g), d, lineOnly, !lineOnly);
}

}  // namespace

int CdDispArrowLineDraw(JsPoint a, JsPoint b) {
  Ctx c;
  if (MakeCtx(&c) != 0) return 0;
  return ArrowLine(c, a, b, true);
}

int CdDispTextLabelDraw(JsPoint a, JsPoint b) {
  Ctx c;
  if (MakeCtx(&c) != 0) return 0;
  char text[64];
  std::snprintf(text, sizeof text, "%.2lf", Len(Sub(b, a)));
  c.text = text;
  return ArrowLine(c, a, b, false);
}
