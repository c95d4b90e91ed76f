// The arc length dimension: its evaluator body, the dimension arc with its
// text and terminators, the radial extension lines and the critical points
// of the arc's ends.
#include "dimcalc/DmArcLenDim.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/DbVec3.h"
#include "dimcalc/DmArcGeom.h"
#include "dimcalc/DmEvalWrap.h"
#include "dimcalc/DmLnGeom.h"
#include "dimcalc/DmRadGeom.h"
#include "dimcalc/DmTerm.h"
#include "dimcalc/DmTxtOffset.h"
#include "dimeval/DimenErr.h"

namespace {

using namespace dmpt2;
using dbvec::kPi;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kTurnTol = 1e-6;  // a sweep this close to whole turns is a full turn
constexpr int kOrientHorz = 1;
constexpr int kAlignAbove = 1;
constexpr int kAlignBelow = 3;
constexpr uint32_t kTextAboveBit = 2;

// Both ends are brought into one turn, so an arc through direction 0 has its end below its start,
// and a full turn has both ends alike.
JsDmArc ArcOf(const JsPoint2& c, double r, double a0, double a1) {
  return JsDmArc{0, 0, 0, kDmElemShown, r, dmAngNorm(a0), dmAngNorm(a1), c.u, c.v};
}

// The angle a length subtends on the dimension arc (its radius checked by
// the builder).
double Ang(double len, double r) {
  // A radius dmArcChordAng refuses would quietly give 0, so Build calls this after dmArcLenExtLnMk
  // has accepted R.
  double a = 0.0;
  dmArcChordAng(len, r, &a);
  return a;
}

// The builder's body; the caller puts back the fields it set for the call.
int Build(JsDimAttr* attr, const JsPoint2* c, double r, double s, double e, const JsPoint2* loc,
          const JsPoint2* leaderPt, const JsDmBreaks* breaks, JsDimWork* work) {
  constexpr const char* kOp = "dmArcLenDimGeomMk";
  const int na = breaks ? breaks->a : 0, nb = breaks ? breaks->b : 0;
  // dmAngExtLnMk would leave the slots empty for a negative count; here it fails, since the
  // critical points are placed by the sum of both counts.
  if (na < 0 || nb < 0) return DimenErrLog(kDimenErrInternal, kOp);
  JsDmArc* arcs = Slots<JsDmArc>(work->arcs, kDmVLArc, 3);
  JsDmTerm* terms = Slots<JsDmTerm>(work->terms, kDmVLTerminator, 2);
  if (!arcs || !terms) return DimenErrLog(kDimenErrInternal, kOp);
  JsDimTextBndl& text = work->text1;
  // e0 is left unnormalised so that sums and middles run straight on: s = 5.5 and e = 0.5 give a
  // sweep of 1.283 and e0 = 6.783.
  const double sweep = dmArcLenSweep(s, e), s0 = dmAngNorm(s), e0 = s0 + sweep;
  double R = r;
  JsPoint2 d1{}, d2{};
  // R goes in as the measured arc's radius and comes out as the dimension arc's. The angles below
  // depend on the new value, so this step comes first.
  if (dmArcLenExtLnMk(attr, c, &R, s, e, loc, breaks, &d1, &d2, work) != 0) return 1;
  TermEnd t1, t2;
  if (TermEnds(attr, &t1, &t2) != 0) return 1;
  const double tw = Ang(text.width, R), a1 = Ang(t1.size, R), a2 = Ang(t2.size, R);
  const double dl = Ang(attr->dimlnLen * attr->scale, R);
  const bool snap = attr->txtPosFlag != 0, above = attr->txtOffset != 0, force = attr->dimlnForce != 0;
  const double phiL = Angle(*c, *loc);
  // Text and both terminators must share the sweep: 0.4 + 0.1 + 0.1 does not fit in 0.5, so the
  // text goes outside.
  const bool fits = tw + a1 + a2 <= sweep && attr->dimlnFlip == 0;
  // A kept text position decides by where the location lies, even when the text is too wide for
  // the arc.
  const bool inside = snap ? dmAngNorm(phiL - s0) <= sweep : fits;
  // The text's direction: the location's (snap-off), the middle, or beyond
  // the end nearer the location.
  const bool nearEnd = dmAngNorm(phiL - e0) <= dmAngNorm(s0 - phiL);
  double phi = s0 + sweep / 2.0;
  if (snap)
    phi = phiL;
  else if (!fits)
    phi = nearEnd ? e0 + a2 + dl + tw / 2.0 : s0 - a1 - dl - tw / 2.0;
  // Text above the arc keeps the location's own radius, because dmArcLenExtLnMk derived R from it
  // by the text offset.
  const double rt = above ? Dist(*c, *loc) : R;
  JsPoint2 tp = attr->leaderType != 0 && leaderPt ? *leaderPt : Add(*c, Mul(rt, Dir(phi)));
  const double along = attr->leaderType != 0 && leaderPt ? Angle(*c, tp) : phi;
  // The text runs along the tangent, a quarter turn on from its direction seen from the centre,
  // unless it is horizontal.
  const double ta = attr->txtPosMode == kOrientHorz ? 0.0 : dmTxtUprightAng(attr, along + kPi / 2.0);

  // The dimension arc: cut around its text, whole, or with the text and
  // the terminators beyond its ends.
  for (int i = 0; i < 3; ++i) arcs[i] = JsDmArc{};
  // The whole arc is the starting point; it stays so when the box does not cut it exactly twice,
  // as with a text covering one of its ends.
  arcs[0] = ArcOf(*c, R, s0, e0);
  if (inside && !force && !above && attr->leaderType == 0 && text.width > 0.0) {
    int n = 0;
    JsPoint2 pts[2]{};
    double f[2] = {0.0, 0.0};
    if (dmArcTxtBoxIsect(&tp, text.width, text.height, ta, c, R, s0, dmAngNorm(e0), &n, pts, f) != 0) return 1;
    if (n == 2) {
      // Counted again from s0, because the fractions start at direction 0. With s0 = 6.0 and
      // crossings at 0.3 and 6.2, the offsets are 0.583 and 0.2; after the swap the gap runs from
      // 6.2 to 0.3.
      double o[2] = {dmAngNorm(f[0] * kTwoPi - s0), dmAngNorm(f[1] * kTwoPi - s0)};
      if (o[0] > o[1]) std::swap(o[0], o[1]);
      arcs[0] = ArcOf(*c, R, s0, s0 + o[0]);
      arcs[1] = ArcOf(*c, R, s0 + o[1], e0);
    }
  } else if (!inside) {
    // On to the text beyond the nearer end, and a tail past the other.
    if (nearEnd) {
      // Ends at the text's near side. With e0 = 1, a2 = 0.1, dl = 0.2 and tw = 0.4, an unkept text
      // sits at 1.5 and this piece runs from 1 to 1.3.
      arcs[1] = ArcOf(*c, R, e0, phi - tw / 2.0);
      arcs[2] = ArcOf(*c, R, s0 - a1 - dl, s0);
    } else {
      arcs[1] = ArcOf(*c, R, phi + tw / 2.0, s0);
      arcs[2] = ArcOf(*c, R, e0, e0 + a2 + dl);
    }
  }
  // The leader leaves the arc's middle when the text counts as inside, otherwise the end nearer
  // the text point.
  if (attr->leaderType != 0 && leaderPt && dmArcDimLeaderMk(attr, c, s0, e0, R, inside ? 0 : 1, leaderPt, work) != 0)
    return 1;

  // The terminators along the tangent, outward from inside.
  const double p1 = inside ? s0 - kPi / 2.0 : s0 + kPi / 2.0, p2 = inside ? e0 + kPi / 2.0 : e0 - kPi / 2.0;
  // From inside, terminator 1 points clockwise and terminator 2 counterclockwise, each away from
  // the arc; outside, both turn by pi. For s0 = 0 terminator 1 points to 3 pi/2 inside and to pi/2
  // outside.
  if (dmTermGeomMk(attr, 1, &d1, dmAngNorm(p1), &terms[0]) != 0 ||
      dmTermGeomMk(attr, 2, &d2, dmAngNorm(p2), &terms[1]) != 0)
    return 1;
  if (attr->suppTrm1 != 0) terms[0].visible = kDmElemEmpty;
  if (attr->suppTrm2 != 0) terms[1].visible = kDmElemEmpty;

  // With a leader the wrapper has set the kept-position flag, so the leader's text point is not
  // shifted here.
  if (!snap && !above && dmTxtOffsetAlign(&tp, attr, &text, ta) != 0) return 1;
  // tp is the text's centre, while the record stores the corner half a box back along the turned
  // axes: a 4 by 2 text at the origin turned by pi/2 starts at (1, -2).
  const JsPoint2 half = Rot(JsPoint2{text.width / 2.0, text.height / 2.0}, JsPoint2{0.0, 0.0}, ta);
  text.x = tp.u - half.u;
  text.y = tp.v - half.v;
  text.angle = ta;
  if (inside) {
    // On this path arc 1 is shown just when the text cut the arc, and then it carries the far end.
    const JsDmArc& last = arcs[1].visible == kDmElemShown ? arcs[1] : arcs[0];
    if (dmArcLenCritPntSet(work, na, nb, attr, s0, e0, phi, force, force, &arcs[0], &last) != 0) return 1;
  }
  return 0;
}

}  // namespace

// Plain normalising would turn a full circle into 0, so differences near a nonzero multiple of a
// turn are caught first: 0 to 2 pi gives 2 pi, equal angles give 0, and 3 pi gives pi.
double dmArcLenSweep(double s, double e) {
  const double w = e - s;
  const double k = std::round(w / kTwoPi);
  if (std::fabs(w) > kTurnTol && k != 0.0 && std::fabs(w - k * kTwoPi) < kTurnTol) return kTwoPi;
  return dmAngNorm(w);
}

int dmArcLenExtLnMk(const JsDimAttr* attr, const JsPoint2* c, double* r, double s, double e, const JsPoint2* loc,
                    const JsDmBreaks* breaks, JsPoint2* d1, JsPoint2* d2, JsDimWork* work) {
  constexpr const char* kOp = "dmArcLenExtLnMk";
  if (!attr || !c || !r || !loc || !d1 || !d2 || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  const JsDimTextBndl& text = work->text1;
  double R = Dist(*c, *loc);
  if (attr->txtOffset != 0) {
    double g = std::fabs(attr->aboveDimln) * attr->scale + text.height / 2.0 - text.groupOffset;
    if (attr->aboveDimln < 0.0) g = -g;
    if (loc->v > c->v) g = -g;
    R -= g;
  } else {
    // The direction the text will have: the location's when it is kept, otherwise the middle of
    // the arc. Its half of the circle sets the sign of the shift.
    const double mid = attr->txtPosFlag != 0 ? Angle(*c, *loc) : dmAngNorm(s) + dmArcLenSweep(s, e) / 2.0;
    const double side = dmAngNorm(mid) > kPi ? -1.0 : 1.0;
    if (attr->txtAlign == kAlignAbove) R += (text.height / 2.0 - text.lowerMargin) * side;
    if (attr->txtAlign == kAlignBelow) R -= (text.height / 2.0 - text.upperMargin) * side;
  }
  double check = 0.0;
  // The shifts above can bring R down to zero or below; the call with length 0 serves just to test
  // the radius.
  if (dmArcChordAng(0.0, R, &check) != 0) return DimenErrLog(kDimenErrInternal, kOp);
  // Taken from the measured arc's radius, so this has to precede the write of *r below.
  const JsPoint2 f1 = Add(*c, Mul(*r, Dir(s))), f2 = Add(*c, Mul(*r, Dir(e)));
  JsPoint2 foot1{}, foot2{};
  // The feet are not passed on: a suppressed line returns its feature point, while d1 and d2 must
  // lie on the dimension arc for the terminators.
  if (dmAngExtLnMk(attr, 1, &f1, c, R, breaks, work, &foot1) != 0) return 1;
  if (dmAngExtLnMk(attr, 2, &f2, c, R, breaks, work, &foot2) != 0) return 1;
  *r = R;
  *d1 = Add(*c, Mul(R, Dir(s)));
  *d2 = Add(*c, Mul(R, Dir(e)));
  return 0;
}

// The two points follow the extension lines' points, so their index depends on both break counts.
// Their places come from the drawn arcs, and `s`, `e` and `textAng` decide just which of them is
// hidden.
int dmArcLenCritPntSet(JsDimWork* work, int a, int b, const JsDimAttr* attr, double s, double e, double textAng,
                       int force1, int force2, const JsDmArc* first, const JsDmArc* last) {
  constexpr const char* kOp = "dmArcLenCritPntSet";
  if (!work || !attr || !first || !last || a < 0 || b < 0) return DimenErrLog(kDimenErrNullArg, kOp);
  JsDmCritPnt* cp = Slots<JsDmCritPnt>(work->crits, kDmVLCritPoint, a + b + kDmArcLenCritEnd + 1);
  if (!cp) return DimenErrLog(kDimenErrInternal, kOp);
  auto put = [](JsDmCritPnt* k, uint8_t code, int index, const JsDmArc& arc, double ang) {
    // The list may hold earlier content, so fields not set below are cleared.
    std::memset(static_cast<void*>(k), 0, sizeof *k);
    k->visible = kDmElemShown;
    k->code = code;
    k->index = index;
    k->flag = 1;
    k->x = arc.cx + arc.radius * std::cos(ang);
    k->y = arc.cy + arc.radius * std::sin(ang);
  };
  JsDmCritPnt& k1 = cp[a + b + kDmArcLenCritStart];
  JsDmCritPnt& k2 = cp[a + b + kDmArcLenCritEnd];
  put(&k1, kDmArcLenCodeStart, 1, *first, first->start);
  put(&k2, kDmArcLenCodeEnd, 2, *last, last->end);
  if (attr->txtOffset == 0) {
    const double s0 = dmAngNorm(s), sweep = dmArcLenSweep(s, e);
    const double off = dmAngNorm(textAng - s0);
    // With the arc from 0 to 1, a text at 1.5 is 0.5 past the end and hides the end point; one at
    // 6 is 0.283 before the start and hides the start point. A set force flag keeps its point.
    if (off > sweep) {
      // Beyond the arc: past its end, or before its start.
      const bool pastEnd = off - sweep <= kTwoPi - off;
      if (pastEnd && force2 == 0) k2.visible = kDmElemEmpty;
      if (!pastEnd && force1 == 0) k1.visible = kDmElemEmpty;
    }
  }
  return 0;
}

int dmArcLenDimGeomMk(JsDimAttr* attr, const JsPoint2* c, double r, double s, double e, const JsPoint2* loc,
                      const JsPoint2* leaderPt, const JsDmBreaks* breaks, JsDimWork* work) {
  if (!attr || !c || !loc || !work) return DimenErrLog(kDimenErrNullArg, "dmArcLenDimGeomMk");
  if (attr->txtPosMode == kOrientHorz) {
    // Done before the offset is saved, so this change outlasts the call, unlike the leader's
    // settings below.
    attr->txtOffset = 0;
    work->text1.frameFlags &= ~static_cast<int32_t>(kTextAboveBit);
  }
  const int above = attr->txtOffset, snap = attr->txtPosFlag;
  if (attr->leaderType != 0) {
    attr->txtOffset = 0;
    attr->txtPosFlag = 1;
  }
  // Build has many exits; wrapping it puts both fields back on each of them, failures included.
  const int st = Build(attr, c, r, s, e, loc, leaderPt, breaks, work);
  attr->txtOffset = above;
  attr->txtPosFlag = snap;
  return st;
}

int dmArcLenDimEval(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work) {
  JsDimTextPlace tp{};
  int before = 0, nb = 0;
  const JsPoint2* p = nullptr;
  if (dmArcBodyBegin(info, attr, work, &tp, &before, &nb, &p) != 0) return 1;
  auto fail = [&tp]() {
    dmFreeDimVLists(&tp);
    return 1;
  };
  const double r = tp.ang[0], s = tp.ang[1], e = tp.ang[2];
  // The measured length uses the measured arc's radius, not the dimension arc's: radius 10 over
  // pi/2 gives 15.708. It is set before dmEvalBodyText receives tp.
  if (tp.fixed == 0 && tp.fixed2 == 0) tp.value = r * dmArcLenSweep(s, e);
  if (dmEvalBodyText(info, attr, &tp, work) != 0) return 1;
  const JsDmBreaks breaks{tp.breakA, tp.breakB, nb > 0 ? p + 3 : nullptr};
  // The third point need not exist without a leader, so the location stands in for it; Build then
  // ignores it.
  const JsPoint2* leader = attr->leaderType != 0 ? &p[2] : &p[1];
  if (dmArcLenDimGeomMk(attr, &p[0], r, s, e, &p[1], leader, &breaks, work) != 0) return fail();
  return dmEvalBodyEnd(info, attr, before, &tp.value, &tp, work);
}
