// The angular dimensions (48, 52, 56, 74) and the arc angle dimension
// (60): their bodies, the extension lines to the dimension arc, the arc
// with its outside pieces, the terminators, the text and its leader.
#include "dimcalc/DmAngDim.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "common/DbVec3.h"
#include "dimcalc/DmArcGeom.h"
#include "dimcalc/DmEvalWrap.h"
#include "dimcalc/DmLnGeom.h"
#include "dimcalc/DmTerm.h"
#include "dimeval/DimenErr.h"
#include "settings/CdExprEval.h"

namespace {

using namespace dmpt2;
using dbvec::kPi;
constexpr double kTwoPi = 2.0 * kPi;
// A code other than these two lays the text along the arc's tangent in dmAngTextAng.
constexpr int kOrientHorz = 1;
constexpr int kOrientLine = 5;
constexpr int kAlignAbove = 1;
constexpr int kAlignBelow = 3;
// Cleared in text1.frameFlags together with txtOffset when the text is horizontal, so that flag
// and offset agree.
constexpr uint32_t kTextAboveBit = 2;

// Both angles are normalized here, so callers may pass sums such as s - t - o or e + t without
// wrapping them first.
JsDmArc ArcOf(const JsPoint2& c, double r, double a0, double a1, bool shown) {
  return JsDmArc{0, 0, 0, shown ? kDmElemShown : kDmElemEmpty, r, dmAngNorm(a0), dmAngNorm(a1), c.u, c.v};
}

// Half the text's angular width on the arc, asin(w / 2r), guarded as the
// chord angle is.
double HalfWidth(double w, double r) { return dmAngChordAng(w, r) / 2.0; }

// One end's room on the arc by its terminator type: the inside gap t, the
// outside length o and whether it needs room.
struct EndRoom {
  double t = 0.0, o = 0.0;
  bool room = false, shown = true;
};
// Here g is the terminator's own angle on the arc and gm that of the minimum dimension line, both
// in radians. Types 1 to 3 take no gap between the sides and lengthen the outside piece to g + gm;
// types 4 to 9 and 13 to 16 keep g free inside; 11 and 12 keep half of it. Other types have only
// the outside length gm.
EndRoom RoomOf(int type, double g, double gm, bool suppressed) {
  EndRoom e;
  e.o = gm;
  if (type >= 1 && type <= 3) {
    e.o = g + gm;
    e.room = true;
  } else if ((type >= 4 && type <= 9) || (type >= 13 && type <= 16)) {
    e.t = g;
    e.room = true;
  } else if (type == 11 || type == 12) {
    e.t = g / 2.0;
  }
  // A suppressed terminator leaves no gap, so its t moves into o: the outside piece would then
  // start at the side itself and still end at the same angle. With t 0.1 and o 0.3 it becomes 0
  // and 0.4.
  if (suppressed) {
    e.o += e.t;
    e.t = 0.0;
  }
  e.shown = !suppressed;
  return e;
}

// The value in degrees: the member's expression with the unit name "deg"
// when the value is given, else the measured angle. A failing expression
// keeps the value.
void AngValue(const JsDimTextPlace& tp, double angle, double* value) {
  const char* expr = tp.text.kind == kDmVLByte ? static_cast<const char*>(tp.text.data) : nullptr;
  if ((tp.fixed != 0 || tp.fixed2 != 0) && expr && tp.text.count > 0 && expr[0] != '\0') {
    // JgNumUnitStr is global state, so it is copied whole and put back after the evaluation,
    // whether that succeeds or fails. An early return between the two copies would leave "deg" set
    // for later callers.
    char saved[sizeof JgNumUnitStr];
    std::memcpy(saved, JgNumUnitStr, sizeof saved);
    std::snprintf(JgNumUnitStr, sizeof JgNumUnitStr, "%s", "deg");
    // The list's count bounds the read, since the text need not end in a null within it; the copy
    // also gives the evaluator a writable buffer.
    std::string copy(expr, strnlen(expr, static_cast<size_t>(tp.text.count)));
    double v = 0.0;
    int constant = 0;
    if (CdEvalNum2(1, 0, 0, copy.data(), &v, &constant) == 0) *value = v;
    std::memcpy(JgNumUnitStr, saved, sizeof saved);
    return;
  }
  // A given value without an expression stays as the member holds it. Only a measured one is
  // converted, so pi / 2 becomes 90.
  if (tp.fixed != 0 || tp.fixed2 != 0) return;
  *value = angle * kDmRadToDeg;
}

// The point list of the member when it holds n points, else null.
const JsPoint2* PointsOf(const JsDimTextPlace& tp, int n) {
  if (tp.points.kind != kDmVLPoint2 || !tp.points.data || n < 0 || tp.points.count < n) return nullptr;
  return static_cast<const JsPoint2*>(tp.points.data);
}

// The end of the side the radial extension line starts from: the arc
// point itself when it lies on the side, else the side's nearer end.
JsPoint2 SideFoot(const JsDmLine& side, const JsPoint2& arcPt) {
  const JsPoint2 a{side.x1, side.y1}, b{side.x2, side.y2};
  double t = 0.0;
  // Tval gives the arc point's parameter along the side, 0 at the first end and 1 at the second. A
  // point beyond either end makes the extension line start from the nearer end; equal distances
  // choose the first.
  if (Tval(a, b, arcPt, &t) == 0 && t >= 0.0 && t <= 1.0) return arcPt;
  return Dist(a, arcPt) <= Dist(b, arcPt) ? a : b;
}

}  // namespace

// Angle that a chord of length len spans on radius r, used to turn lengths on paper into gaps on
// the arc. A radius below 1e-6 or a failed calculation gives 0, so the callers then work with no
// gap instead of stopping.
double dmAngChordAng(double len, double r) {
  if (std::fabs(r) < 1e-6) return 0.0;
  double a = 0.0;
  if (dmArcChordAng(len, std::fabs(r), &a) != 0) return 0.0;
  return dmAngNorm(a);
}

// Text angle for a text standing in direction b from the vertex. It is chosen so that the text
// does not read upside down.
double dmAngTextAng(int code, double b) {
  b = dmAngNorm(b);
  if (code == kOrientHorz) return 0.0;
  // Along the radius, directions in the left half are turned by pi: b = 3 pi / 4 gives -pi / 4,
  // normalized to 7 pi / 4. The limits put pi / 2 outside the range and 3 pi / 2 inside, so both
  // vertical directions give pi / 2.
  if (code == kOrientLine) return dmAngNorm(b > kPi / 2.0 && b <= 3.0 * kPi / 2.0 ? b - kPi : b);
  // Along the tangent, the lower half turns the other way: b = pi / 4 and b = 5 pi / 4 both give 7
  // pi / 4.
  return dmAngNorm(b > kPi && b < kTwoPi ? b + kPi / 2.0 : b - kPi / 2.0);
}

// Places the leader from the arc's middle to the text and, for a text point still equal to loc,
// chooses the text point through q. It reads the arcs and text sizes already in work, so
// dmAngArcGeom calls it after building them.
int dmAngDimLeader(const JsDimAttr* attr, const JsPoint2* v, const JsPoint2* p1, const JsPoint2* p2, double r,
                   double textAng, int fits, double mid, JsPoint2* q, const JsPoint2* loc, JsDimWork* work) {
  constexpr const char* kOp = "dmAngDimLeader";
  if (!attr || !v || !p1 || !p2 || !q || !loc || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  if (attr->leaderType == 0) return 0;
  JsDmArc* arcs = Slots<JsDmArc>(work->arcs, kDmVLArc, 3);
  auto* leaders = Slots<JsDmPline>(work->leaders, kDmVLPolyline, 1);
  if (!arcs || !leaders) return DimenErrLog(kDimenErrInternal, kOp);
  const JsDimTextBndl& text = work->text1;
  const double W = text.width, Ht = text.height;
  // A non-negative mid is the leader's direction as given. A negative one asks for the bisector,
  // taken as the sum of the vectors to p1 and p2, which holds because both lie at the same
  // distance from v.
  JsPoint2 u = mid >= 0.0 ? Dir(mid) : Add(Sub(*p1, *v), Sub(*p2, *v));
  // Opposite sides cancel in that sum. The drawn arcs' end directions are tried next, and the
  // quarter turn below is the last resort, so the division by len never meets zero.
  if (std::fabs(u.u) < 1e-12 && std::fabs(u.v) < 1e-12) {
    if (arcs[0].radius > 0.0 && (arcs[0].start != 0.0 || arcs[0].end != 0.0))
      u = Add(Dir(arcs[0].start), Dir(arcs[0].end));
    else
      u = Add(Dir(std::min(arcs[1].start, arcs[2].start)), Dir(std::max(arcs[1].end, arcs[2].end)));
    // A half-turn: the arc's bisector, counterclockwise from p1.
    if (std::fabs(u.u) < 1e-12 && std::fabs(u.v) < 1e-12) u = Dir(Angle(*v, *p1) + kPi / 2.0);
  }
  const double len = std::hypot(u.u, u.v);
  u = Mul(1.0 / len, u);
  const JsPoint2 S = Add(*v, Mul(r, u));
  JsPoint2 td = Dir(textAng);
  // The text direction is made to point right, or up when vertical, so that n points to the upper
  // side of the text.
  if (td.u < 0.0 || (std::fabs(td.u) < 1e-12 && td.v < 0.0)) td = Mul(-1.0, td);
  const JsPoint2 n{-td.v, td.u};
  // A text point equal to loc counts as not placed. It goes outward by d and clockwise by tan(30
  // degrees) times d: with Ht 20 and the bisector straight up, 20 up and about 11.5 to the right.
  // Types 3 and 4 move it further right to leave space for the bent piece.
  if (std::fabs(q->u - loc->u) < 1e-12 && std::fabs(q->v - loc->v) < 1e-12) {
    const double d = Ht / 2.0 + 10.0;
    JsPoint2 Q = Add(Add(S, Mul(d, u)), Mul(std::tan(kPi / 6.0) * d, JsPoint2{u.v, -u.u}));
    if (attr->leaderType == 4 || attr->leaderType == 3) Q.u += W / 2.0 + attr->bentLen;
    if (attr->leaderType == 3) Q.v += Ht / 2.0;
    *q = Q;
  }
  // Under a leader an arc that fits is drawn whole, even when both terminators are suppressed and
  // dmAngArcGeom left it empty.
  if (fits != 0) {
    arcs[0].visible = kDmElemShown;
    arcs[1].visible = arcs[2].visible = kDmElemEmpty;
  }
  // Type 1 gets its text point from the step above but no leader line.
  if (attr->leaderType == 1) return 0;
  JsPoint2 pts[3]{S, {}, {}};
  int count = 3;
  const JsPoint2 e1 = Add(*q, Mul(W / 2.0, td)), e2 = Sub(*q, Mul(W / 2.0, td));
  // A straight leader ends at the nearest of the four side middles of the text box.
  if (attr->leaderType == 2) {
    const JsPoint2 cand[4] = {e1, e2, Add(*q, Mul(Ht / 2.0, n)), Sub(*q, Mul(Ht / 2.0, n))};
    double best = 1e20;
    for (const JsPoint2& c : cand)
      if (Dist(S, c) < best) {
        best = Dist(S, c);
        pts[1] = c;
      }
    count = 2;
  } else if (attr->leaderType == 4) {
    // The bend lies bentLen beyond the nearer text end, in line with the text. A text without
    // width has no such direction, so bend and end then coincide.
    pts[2] = Dist(S, e1) <= Dist(S, e2) ? e1 : e2;
    const JsPoint2 out = Sub(pts[2], *q);
    const double ol = std::hypot(out.u, out.v);
    pts[1] = ol > 0.0 ? Add(pts[2], Mul(attr->bentLen / ol, out)) : pts[2];
  } else {
    // The leader runs below the text by the drop: it bends bentLen before the nearer end and goes
    // on to the far end, underlining the text over its whole width.
    const double drop = std::fabs(attr->aboveDimln) * attr->scale + Ht / 2.0 - text.lowerMargin;
    const JsPoint2 c = Sub(*q, Mul(drop, n));
    const JsPoint2 a = Add(c, Mul(W / 2.0, td)), b = Sub(c, Mul(W / 2.0, td));
    const bool aNear = Dist(S, a) <= Dist(S, b);
    const JsPoint2 toNear = aNear ? td : Mul(-1.0, td);
    pts[1] = Add(c, Mul(W / 2.0 + attr->bentLen, toNear));
    pts[2] = aNear ? b : a;
  }
  JsDmPline& leader = leaders[0];
  // The slot may still hold points from an earlier evaluation; they are freed only if the slot
  // owns them, before the list is cleared and allocated anew.
  if (leader.points.data && leader.points.owned) dmVLFree(&leader.points);
  leader.points = JsDimVList{};
  if (dmVLAlloc(kDmVLPoint2, count, &leader.points) != 0) return DimenErrLog(kDimenErrNoMemory, kOp);
  std::memcpy(leader.points.data, pts, sizeof(JsPoint2) * static_cast<size_t>(count));
  leader.points.count = count;
  leader.visible = kDmElemShown;
  leader.filled = leader.closed = 0;
  return 0;
}

// Fills the three arc slots, the two terminators and the text position. Slot 0 is the arc between
// the sides; slots 1 and 2 hold the outside pieces, or slot 1 the second half of an arc split by
// its text. The text point is written back only when there is a leader.
int dmAngArcGeom(JsDimAttr* attr, const JsPoint2* v, double r, const JsPoint2* p1in, const JsPoint2* p2in, double A,
                 JsPoint2* text, const JsPoint2* loc, double mid, JsDimWork* work, int* exchanged) {
  constexpr const char* kOp = "dmAngArcGeom";
  if (!attr || !v || !p1in || !p2in || !text || !loc || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  JsDmArc* arcs = Slots<JsDmArc>(work->arcs, kDmVLArc, 3);
  JsDmTerm* terms = Slots<JsDmTerm>(work->terms, kDmVLTerminator, 2);
  if (!arcs || !terms) return DimenErrLog(kDimenErrInternal, kOp);
  JsDimTextBndl& tb = work->text1;
  const double W = tb.width, Ht = tb.height;
  const JsPoint2 member = *text;
  JsPoint2 T = attr->leaderType == 0 ? *loc : *text;
  JsPoint2 p1 = *p1in, p2 = *p2in;
  // Each end's room, exchanged with its side when p1 is not the first
  // side counterclockwise.
  const double gm = dmAngChordAng(attr->dimlnLen * attr->scale, r);
  EndRoom e1 = RoomOf(attr->trmType1, dmAngChordAng(attr->trmSize1 * attr->scale, r), gm, attr->suppTrm1 != 0);
  EndRoom e2 = RoomOf(attr->trmType2, dmAngChordAng(attr->trmSize2 * attr->scale, r), gm, attr->suppTrm2 != 0);
  // Turning p1 counterclockwise by A must land on p2. With p1 at 90 degrees, p2 at 0 and A = 90 it
  // lands on 180, so the ends are exchanged and the arc runs from 0 to 90.
  const JsPoint2 turned = Rot(p1, *v, A);
  const bool swap = std::fabs(turned.u - p2.u) > 1e-8 || std::fabs(turned.v - p2.v) > 1e-8;
  if (swap) {
    std::swap(p1, p2);
    std::swap(e1, e2);
  }
  if (exchanged) *exchanged = swap ? 1 : 0;
  const double s = Angle(*v, p1), e = s + A;
  const bool above = attr->txtOffset != 0 && attr->txtPosFlag == 0;
  // Gaps of 0.1 at both ends and gm 0.05 need an angle above 0.25; an equal one does not fit.
  // dimlnFlip forces the outside form at any angle.
  const bool fits = A > e1.t + e2.t + gm && attr->dimlnFlip == 0;
  const bool force = attr->dimlnForce != 0;
  for (int i = 0; i < 3; ++i) arcs[i] = JsDmArc{};
  // The outside form: the pieces lie before s and after e, and the arc between the sides is shown
  // only when dimlnForce asks for it and at least one terminator is shown.
  auto outside = [&]() {
    arcs[0] = ArcOf(*v, r, s, e, force && (e1.shown || e2.shown));
    arcs[1] = ArcOf(*v, r, s - e1.t - e1.o, s - e1.t, e1.shown);
    arcs[2] = ArcOf(*v, r, e + e2.t, e + e2.t + e2.o, e2.shown);
  };
  const double h = HalfWidth(W, r);
  double b = 0.0, t = 0.0;
  if (above) {
    b = dmAngNorm(s + A / 2.0);
    // The text keeps its distance from the vertex and only turns onto the bisector.
    T = Add(*v, Mul(Dist(*v, T), Dir(b)));
    t = dmAngTextAng(attr->txtPosMode, b);
    const double p = dmAngNorm(Angle(*v, T) - s);
    if (fits) {
      arcs[0] = ArcOf(*v, r, s + e1.t, e - e2.t, e1.shown && e2.shown);
      // With one terminator suppressed the arc starts at the remaining one and stops at the far
      // edge of the text. For s 0, p 0.5 and h 0.2 with the second end suppressed, it ends at 0.7.
      if (e1.shown != e2.shown && p <= A) {
        arcs[0].visible = kDmElemShown;
        if (!e2.shown) arcs[0].end = dmAngNorm(s + p + h);
        if (!e1.shown) arcs[0].start = dmAngNorm(s + p - h);
      }
      if (p > A) {
        if (p > A / 2.0 + kPi)
          arcs[1] = ArcOf(*v, r, s + p - h, s, e1.shown || e2.shown);
        else
          arcs[1] = ArcOf(*v, r, e, s + p + h, e1.shown || e2.shown);
      }
    } else {
      outside();
    }
  } else {
    // With txtPosFlag set the text stays where it was placed and only its direction is read;
    // otherwise it is centred on the arc at the bisector.
    b = attr->txtPosFlag != 0 ? Angle(*v, T) : dmAngNorm(s + A / 2.0);
    if (attr->txtPosFlag == 0) T = Add(*v, Mul(r, Dir(b)));
    t = dmAngTextAng(attr->txtPosMode, b);
    // The text's extent on the arc (radians); none (ts > te) for a text
    // off the arc, at the vertex or on an arc without radius.
    double ts = 1.0, te = 0.0;
    if (Dist(T, *v) >= 1e-6 && r >= 1e-6 && dmArcTextPlace(&T, W, Ht, t, v, r, s, &ts, &te) != 0) return 1;
    // dmArcTextPlace gives its limits as fractions of a full turn. The scaling keeps ts > te for a
    // text off the arc, so the tests below still see that it has no extent.
    ts *= kTwoPi;
    te *= kTwoPi;
    if (fits) {
      arcs[0] = ArcOf(*v, r, s + e1.t, e - e2.t, e1.shown || e2.shown);
      // Without a leader the arc is split around a text lying on it.
      if (attr->leaderType == 0 && W > 0.0 && ts <= te) {
        const JsPoint2 a = Add(*v, Mul(r, Dir(ts))), z = Add(*v, Mul(r, Dir(te)));
        int inA = 0, inZ = 0;
        const double a0 = arcs[0].start, a1 = arcs[0].end;
        if (dmAngInArc(v, a0, a1, &a, &inA, nullptr) != 0 || dmAngInArc(v, a0, a1, &z, &inZ, nullptr) != 0) return 1;
        // Both text edges must lie inside the arc, or it stays whole. An arc from 0 to 1 with a
        // text from 0.4 to 0.6 becomes the pieces 0 to 0.4 and 0.6 to 1.
        if (inA && inZ) {
          const bool shown = arcs[0].visible == kDmElemShown;
          arcs[0] = ArcOf(*v, r, a0, ts, shown);
          arcs[1] = ArcOf(*v, r, te, a1, shown);
        }
      }
    } else {
      outside();
      // The outside pieces are fitted to a text beyond them.
      if (attr->leaderType == 0 && ts <= te && dmArcTextGap(arcs, s, A, dmAngNorm(Angle(*v, T) - s), ts, te) != 0)
        return 1;
    }
  }
  // The leader, then the member's text point again.
  JsPoint2 q = member;
  if (attr->leaderType != 0) {
    if (dmAngDimLeader(attr, v, &p1, &p2, r, t, fits ? 1 : 0, mid, &q, loc, work) != 0) return 1;
    *text = q;
    T = q;
  }
  // The terminators: on the arc inside, pointing back from outside.
  double d1 = s + 3.0 * kPi / 2.0, d2 = e + kPi / 2.0;
  if (fits) {
    if (e1.room) d1 += dmAngChordAng(attr->trmSize1 * attr->scale, r) / 2.0;
    if (e2.room) d2 -= dmAngChordAng(attr->trmSize2 * attr->scale, r) / 2.0;
  } else {
    // Outside terminators point along the arc towards the space between the sides, the reverse of
    // the inside ones.
    d1 = s + kPi / 2.0;
    d2 = e + 3.0 * kPi / 2.0;
  }
  d1 = dmAngNorm(d1);
  d2 = dmAngNorm(d2);
  // Points and directions go back to the caller's order, because dmTermGeomMk and the suppress
  // flags below count the terminators as the attributes do.
  if (swap) {
    std::swap(p1, p2);
    std::swap(d1, d2);
  }
  if (dmTermGeomMk(attr, 1, &p1, d1, &terms[0]) != 0 || dmTermGeomMk(attr, 2, &p2, d2, &terms[1]) != 0) return 1;
  if (attr->suppTrm1 != 0) terms[0].visible = kDmElemEmpty;
  if (attr->suppTrm2 != 0) terms[1].visible = kDmElemEmpty;
  // The text: shifted by the leader alignment when it stands on the arc.
  if (attr->txtOffset == 0 && attr->txtPosFlag == 0) {
    // For a text at angle 0 kAlignAbove moves it down and kAlignBelow up, so the names tell where
    // the arc runs as seen from the text.
    if (attr->txtAlign == kAlignAbove)
      T = Add(T, Mul(Ht / 2.0 - tb.lowerMargin, JsPoint2{std::sin(t), -std::cos(t)}));
    else if (attr->txtAlign == kAlignBelow)
      T = Add(T, Mul(Ht / 2.0 - tb.upperMargin, JsPoint2{-std::sin(t), std::cos(t)}));
  }
  // T is the text's centre; x and y are its lower left corner, turned by t about that centre. With
  // T at the origin, W 20, Ht 10 and t 0 the corner is (-10, -5).
  tb.x = T.u - (W / 2.0 * std::cos(t) - Ht / 2.0 * std::sin(t));
  tb.y = T.v - (W / 2.0 * std::sin(t) + Ht / 2.0 * std::cos(t));
  tb.angle = t;
  return 0;
}

int dmAngDimGeom(int type, JsDimAttr* attr, const JsDmLine* side1, const JsDmLine* side2, const JsPoint2* vertex,
                 const JsPoint2* arcPt1, const JsPoint2* arcPt2, const JsPoint2* loc, JsPoint2* text, double angle,
                 double radius, const JsDmBreaks* breaks, JsDimWork* work) {
  constexpr const char* kOp = "dmAngDimGeom";
  (void)type;
  if (!attr || !side1 || !side2 || !vertex || !arcPt1 || !arcPt2 || !loc || !text || !work)
    return DimenErrLog(kDimenErrNullArg, kOp);
  // This comes before the values are saved, so the cleared txtOffset outlives the call, while the
  // leader's changes further down are undone.
  if (attr->txtPosMode == kOrientHorz) {
    attr->txtOffset = 0;
    work->text1.frameFlags &= ~static_cast<int32_t>(kTextAboveBit);
  }
  const int above = attr->txtOffset, snap = attr->txtPosFlag;
  if (attr->leaderType != 0) {
    attr->txtOffset = 0;
    attr->txtPosFlag = 1;
  }
  const JsPoint2 f1 = SideFoot(*side1, *arcPt1), f2 = SideFoot(*side2, *arcPt2);
  JsPoint2 foot{};
  // The first failure skips the later steps, but control still reaches the two lines that restore
  // the attributes.
  int st = dmAngExtLnMk(attr, 1, &f1, vertex, radius, breaks, work, &foot);
  if (st == 0) st = dmAngExtLnMk(attr, 2, &f2, vertex, radius, breaks, work, &foot);
  // The mid of -1 makes the leader take its direction from the two arc points.
  if (st == 0) st = dmAngArcGeom(attr, vertex, radius, arcPt1, arcPt2, angle, text, loc, -1.0, work, nullptr);
  attr->txtOffset = above;
  attr->txtPosFlag = snap;
  return st;
}

// Chooses the radius of the dimension arc from the location, makes both extension lines to it and
// returns the radius and the arc's end points. These outputs are written only once both lines have
// succeeded.
int dmArcAngExtLines(const JsDimAttr* attr, const JsPoint2* v, double* r, double s, double e, const JsPoint2* loc,
                     const JsDmBreaks* breaks, JsPoint2* p1, JsPoint2* p2, JsDimWork* work) {
  constexpr const char* kOp = "dmArcAngExtLines";
  if (!attr || !v || !r || !loc || !p1 || !p2 || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  const JsDimTextBndl& tb = work->text1;
  const double R = *r, d = Dist(*v, *loc);
  double rd = d;
  const double step = attr->baselnSpacing * attr->scale;
  // With default spacing the radius is a whole multiple of step found from R; loc only decides
  // whether half a step is added or taken off. R 20 and step 8 give 24 for a location outside and
  // 16 for one inside. The test on step keeps the division from zero.
  if (attr->defSpaceFlag != 0 && step > 1e-6) rd = std::trunc(R <= d ? R / step + 0.5 : R / step - 0.5) * step;
  if (attr->txtOffset != 0) {
    const double g = std::fabs(attr->aboveDimln) * attr->scale + tb.height / 2.0 - tb.lowerMargin;
    // The location marks the text, so the arc is moved off it: with d 50 and g 4 it lies at 46, or
    // at 54 when aboveDimln is negative.
    rd -= attr->aboveDimln < 0.0 ? -g : g;
  } else if (attr->txtAlign == kAlignAbove || attr->txtAlign == kAlignBelow) {
    const double m = dmAngNorm(attr->txtPosFlag != 0 ? Angle(*v, *loc) : (s + e) / 2.0);
    // In the lower half of the circle a larger radius means further down, so the sign turns there.
    // This offsets the shift of the text in dmAngArcGeom: at the top, with d 50 and a shift of 3,
    // the arc lies at 53 and a text at angle 0 comes back to 50.
    const double k = m > kPi && m < kTwoPi ? -1.0 : 1.0;
    if (attr->txtAlign == kAlignAbove)
      rd += k * (tb.height / 2.0 - tb.lowerMargin);
    else
      rd -= k * (tb.height / 2.0 - tb.upperMargin);
  }
  const JsPoint2 f1 = Add(*v, Mul(R, Dir(s))), f2 = Add(*v, Mul(R, Dir(e)));
  JsPoint2 foot{};
  if (dmAngExtLnMk(attr, 1, &f1, v, rd, breaks, work, &foot) != 0) return 1;
  if (dmAngExtLnMk(attr, 2, &f2, v, rd, breaks, work, &foot) != 0) return 1;
  *p1 = Add(*v, Mul(rd, Dir(s)));
  *p2 = Add(*v, Mul(rd, Dir(e)));
  *r = rd;
  return 0;
}

int dmArcAngDimGeom(JsDimAttr* attr, const JsPoint2* v, double r, double s, double e, const JsPoint2* loc,
                    JsPoint2* text, const JsDmBreaks* breaks, JsDimWork* work) {
  if (!attr || !v || !loc || !text || !work) return DimenErrLog(kDimenErrNullArg, "dmArcAngDimGeom");
  // Saved before either change, so the caller gets both attributes back as they were, on failure
  // too; the cleared bit in frameFlags stays cleared.
  const int above = attr->txtOffset, snap = attr->txtPosFlag;
  if (attr->leaderType != 0) {
    attr->txtOffset = 0;
    attr->txtPosFlag = 1;
  }
  if (attr->txtPosMode == kOrientHorz) {
    attr->txtOffset = 0;
    work->text1.frameFlags &= ~static_cast<int32_t>(kTextAboveBit);
  }
  double rd = r;
  JsPoint2 p1{}, p2{};
  int st = dmArcAngExtLines(attr, v, &rd, s, e, loc, breaks, &p1, &p2, work);
  if (st == 0) {
    // The angle is measured again counterclockwise from p1 to p2, and its middle is passed on, so
    // a leader also meets the right side of an arc larger than a half-turn.
    const double a0 = Angle(*v, p1), A = dmAngNorm(Angle(*v, p2) - a0);
    st = dmAngArcGeom(attr, v, rd, &p1, &p2, A, text, loc, dmAngNorm(a0 + A / 2.0), work, nullptr);
  }
  attr->txtOffset = above;
  attr->txtPosFlag = snap;
  return st;
}

int dmAngDimEval(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work) {
  constexpr const char* kOp = "dmAngDimEval";
  if (!info || !attr || !work) return 1;
  const int type = info->type;
  if (type != 48 && type != 52 && type != 56 && type != 74) return DimenErrLog(kDimenErrInternal, kOp);
  JsDimTextPlace tp{};
  int before = 0;
  if (dmEvalBodyInfo(info, attr, &tp, work, &before) != 0) return 1;
  auto fail = [&tp]() {
    dmFreeDimVLists(&tp);
    return 1;
  };
  if (tp.breakA < 0 || tp.breakB < 0) return fail();
  const int nb = tp.breakA + tp.breakB, base = type == 48 ? 8 : 5;
  // Breaks follow at a fixed place, two points each, so the leader's text point must be present
  // whenever there are breaks, even without a leader. Type 48 needs 7 points with neither, 8 with
  // a leader and 12 with two breaks.
  const int need = nb > 0 || attr->leaderType != 0 ? base + 2 * nb : base - 1;
  const JsPoint2* p = PointsOf(tp, need);
  if (!p) return fail();
  JsDmLine l1 = LineOf(p[0], p[1], 0), l2{};
  JsPoint ref1{}, ref2{};
  JsPoint2 loc{}, txt{};
  const JsPoint2* extra = nullptr;
  if (type == 48) {
    l2 = LineOf(p[3], p[4], 0);
    ref1 = P3(p[2]);
    ref2 = P3(p[5]);
    loc = p[6];
    txt = attr->leaderType != 0 ? p[7] : p[6];
    extra = p + 8;
  } else if (type == 74) {
    // The two sides share p[1], and their middles serve as reference points.
    l2 = LineOf(p[1], p[2], 0);
    ref1 = P3(Mid(p[0], p[1]));
    ref2 = P3(Mid(p[1], p[2]));
    loc = p[3];
    txt = attr->leaderType != 0 ? p[4] : p[3];
    extra = p + 5;
  } else {
    ref1 = P3(p[2]);
    // These types store only the first side; the second one and its reference point are filled in
    // from the type and that side.
    if (dmEndPtAxisSeg(type, &l1, &ref1, &l2, &ref2) != 0) return fail();
    loc = p[3];
    txt = attr->leaderType != 0 ? p[4] : p[3];
    extra = p + 5;
  }
  const JsPoint ploc = P3(loc);
  // Three zeros mean that no flags are stored, which dmAngData is told by a null pointer.
  const double* flags = tp.ang[0] != 0.0 || tp.ang[1] != 0.0 || tp.ang[2] != 0.0 ? tp.ang : nullptr;
  int code = 0;
  double A = 0.0, s = 0.0, e = 0.0, R = 0.0;
  JsPoint V{};
  if (dmAngData(attr->angType, &l1, &l2, &ref1, &ref2, &ploc, flags, &code, &A, &s, &e, &R, &V) != 0) return fail();
  const JsDmEvalSizes sizes{nb + 4, attr->leaderType != 0 ? 2 : 0, 0, 3, 0, 2, nb + 10};
  // The lists must exist before the geometry, which takes its slots from work and stops with an
  // error without them.
  if (dmEvalBodyLists(&sizes, before, &tp, work) != 0) return 1;
  AngValue(tp, A, &tp.value);
  if (dmEvalBodyText(info, attr, &tp, work) != 0) return 1;
  const JsPoint2 v{V.x, V.y}, a1 = Add(v, Mul(R, Dir(s))), a2 = Add(v, Mul(R, Dir(e)));
  const JsDmBreaks breaks{tp.breakA, tp.breakB, nb > 0 ? extra : nullptr};
  if (dmAngDimGeom(type, attr, &l1, &l2, &v, &a1, &a2, &loc, &txt, A, R, &breaks, work) != 0) return fail();
  // In these modes the first two line slots are overwritten with the measured sides themselves,
  // their words zeroed.
  if (tp.mode == 3 || tp.mode == 4) {
    JsDmLine* lines = Slots<JsDmLine>(work->lines, kDmVLLine, 2);
    if (!lines) return fail();
    lines[0] = l1;
    lines[1] = l2;
    std::memset(lines[0].words, 0, sizeof lines[0].words);
    std::memset(lines[1].words, 0, sizeof lines[1].words);
  }
  return dmEvalBodyEnd(info, attr, before, &tp.value, &tp, work);
}

int dmArcAngDimEval(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work) {
  JsDimTextPlace tp{};
  int before = 0, nb = 0;
  const JsPoint2* p = nullptr;
  if (dmArcBodyBegin(info, attr, work, &tp, &before, &nb, &p) != 0) return 1;
  auto fail = [&tp]() {
    dmFreeDimVLists(&tp);
    return 1;
  };
  // Here ang holds the arc's radius, start and end, not flags as in dmAngDimEval. Normalizing e -
  // s handles an arc that crosses zero: from 270 to 90 degrees it measures 180.
  const double r = tp.ang[0], s = tp.ang[1], e = tp.ang[2];
  AngValue(tp, dmAngNorm(e - s), &tp.value);
  if (dmEvalBodyText(info, attr, &tp, work) != 0) return 1;
  const JsDmBreaks breaks{tp.breakA, tp.breakB, nb > 0 ? p + 3 : nullptr};
  // A local copy, since the geometry may write a new text point through it and the stored points
  // should stay as they are.
  JsPoint2 txt = attr->leaderType != 0 ? p[2] : p[1];
  if (dmArcAngDimGeom(attr, &p[0], r, s, e, &p[1], &txt, &breaks, work) != 0) return fail();
  return dmEvalBodyEnd(info, attr, before, &tp.value, &tp, work);
}
