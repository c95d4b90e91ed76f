// The radius, jogged radius and hole-callout dimensions: their evaluator
// bodies and geometry builders.
#include "dimcalc/DmRadDim.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/DbVec3.h"
#include "dimcalc/DmCtrMark.h"
#include "dimcalc/DmEvalWrap.h"
#include "dimcalc/DmLnGeom.h"
#include "dimcalc/DmRadGeom.h"
#include "dimcalc/DmTerm.h"
#include "dimcalc/DmTxtOffset.h"
#include "dimeval/DimenErr.h"

namespace {

using namespace dmpt2;
using dbvec::kPi;
// The numeric order of use matters: Build adds this span to the end angle of a full circle, and
// Body uses the same span on each side of that angle. The arc point of a hole callout on a full
// circle therefore falls exactly on the end of the short arc.
constexpr double kSpan = kPi / 720.0;  // a quarter degree: the span about a full circle's end angle
constexpr double kOnCentre = 1e-6;     // a location this close to the centre lies on it
constexpr double kJogZig = kPi / 12.0;
constexpr double kJogZag = 7.0 * kPi / 12.0;
constexpr int kOrientHorz = 1;
constexpr uint32_t kTextAboveBit = 2;  // the text-above bit of the placement code

// What differs between the builders.
enum class Form { Radius, RadiusB, Hole, HoleCirc, Jog };

// The extent of the text box along a direction turned d from the text's.
double Extent(const JsDimTextBndl& t, double d) {
  // Half of this on each side of the centre covers the box in that direction. A box 4 wide and 1
  // high gives 4 for d = 0 and 1 for d = 90 degrees.
  return std::fabs(t.width * std::cos(d)) + std::fabs(t.height * std::sin(d));
}

// The radial builders; `angle` is the end angle of HoleCirc.
int Build(const char* op, Form form, JsDimAttr* attr, const JsPoint2* c, const JsPoint2* jog, JsPoint2* loc, double r,
          double angle, JsDimWork* work) {
  // The jog point is required for the jog form alone; the other wrappers pass null for it.
  if (!attr || !c || !loc || !work || (form == Form::Jog && !jog)) return DimenErrLog(kDimenErrNullArg, op);
  const int nLines = form == Form::Jog ? kDmRadLnJog + 3 : kDmSlotLanding + 1;
  JsDmLine* lines = Slots<JsDmLine>(work->lines, kDmVLLine, nLines);
  JsDmTerm* terms = Slots<JsDmTerm>(work->terms, kDmVLTerminator, 1);
  JsDmCritPnt* crits = Slots<JsDmCritPnt>(work->crits, kDmVLCritPoint, kDmRadCritLanding + 1);
  if (!lines || !terms || !crits) return DimenErrLog(kDimenErrInternal, op);
  JsDimTextBndl& text = work->text1;
  // The work is done on a copy, so a failing step leaves the caller's location as it was. The
  // attributes and the work record may already have changed by then.
  JsPoint2 l = *loc;
  double rr = r;
  if (form == Form::HoleCirc) {
    // The arc point on the radial line of the end angle; the location on
    // that line at its own parameter.
    rr = std::fabs(r);
    const JsPoint2 a = Add(*c, Mul(rr, Dir(angle + kSpan)));
    double t = 0.0;
    // The parameter is 0 at the centre and 1 at the arc point. A location behind the centre gives
    // a negative one, and the direction taken below then points away from the end angle.
    if (Tval(*c, a, l, &t) != 0) return 1;
    l = Add(*c, Mul(t, Sub(a, *c)));
  }
  double th = Angle(*c, l);
  double ta = 0.0;
  // These two changes must come before the landing routines. With the offset cleared, Landing
  // places the text past the end of its line instead of over it.
  if (attr->txtPosMode == kOrientHorz) {
    attr->txtOffset = 0;
    text.frameFlags &= ~static_cast<int32_t>(kTextAboveBit);
  } else {
    ta = dmTxtUprightAng(attr, th);
  }
  // The landing: the leader then ends at its start.
  JsPoint2 tp = l, end = l;
  if (form == Form::HoleCirc) {
    // The landing starts at the location itself, so only the text point moves and the leader keeps
    // its end and direction. It runs right for a leader in the right half plane, else left.
    if (dmHoleBentLeaderMk(attr, &l, std::cos(th) >= 0.0 ? 1 : -1, &l, &tp, work) != 0) return 1;
  } else if (form != Form::RadiusB || attr->txtPosMode == kOrientHorz) {
    // The type steers the room test of RadialLanding: 76 skips it, 35 cannot pass it, and 31 and
    // 39 are judged by the diameter. Type 43 goes in as 31.
    const int type = form == Form::Hole ? 76 : form == Form::Jog ? 39 : form == Form::RadiusB ? 35 : 31;
    if (dmRadBentLeaderMk(attr, type, c, rr, th, &tp, &end, work) != 0) return 1;
    // A landing moves the leader's end away from the text, so the leader is aimed again at that
    // end. The arc point, the arrow and the returned location all follow this new direction.
    if (lines[kDmSlotLanding].words[kDmLineFlag] != 0) th = Angle(*c, end);
  }
  // The slot's flag is the only sign of a landing. Where no landing routine has written the slot,
  // it must have been empty on entry.
  const bool landed = lines[kDmSlotLanding].words[kDmLineFlag] != 0;
  if (!landed && attr->txtOffset == 1) {
    const double g = SignedAboveGap(*attr, text);
    tp = Dist(l, *c) < kOnCentre ? Add(l, JsPoint2{0.0, g}) : Add(l, Mul(g, Dir(ta + kPi / 2.0)));
  }
  const JsPoint2 u = Dir(th);
  const JsPoint2 arcPt = Add(*c, Mul(rr, u));
  TermEnd e1;
  if (dmTermExtLen(attr, 1, &e1.shorten, &e1.size, &e1.suppressed, &e1.extension) != 0) return 1;
  const double along = Extent(text, th - ta);
  // The radius has to hold the text along the leader plus one scaled dimlnLen. With scale 1,
  // dimlnLen 3 and a text extent of 6, a radius of 10 fits and one of 8 does not.
  const bool fits = form != Form::RadiusB && rr >= along + attr->scale * attr->dimlnLen && attr->dimlnFlip == 0;
  const int flag = attr->suppTrm1 != 0 ? kDmElemEmpty : kDmElemShown;

  // Where the leader meets the text: the box's edge on the side of the arc
  // point, the landing's start, or the location.
  JsPoint2 edge = landed ? end : l;
  // A text without a box cannot be cut, so the leader then runs to the location. It also does when
  // the line misses the box, as it may with a text set above it.
  if (!landed && text.width > 0.0 && text.height > 0.0) {
    int n = 0;
    JsPoint2 cut[2]{};
    double par[2] = {0.0, 0.0};
    if (dmLnTxtBoxIsect(&tp, text.width, text.height, ta, &arcPt, &edge, &n, cut, par) != 0) return 1;
    if (n > 0) edge = cut[0];  // the cut nearer the arc point
  }
  // A signed distance from the centre along the leader, comparable with the radius; it is negative
  // when the edge lies behind the centre.
  const double rEdge = Dot(Sub(edge, *c), u);
  const bool outside = rEdge > rr;  // the leader comes to the arc from outside
  lines[kDmRadLnLeader] = LineOf(attr->dimlnForce != 0 ? *c : arcPt, attr->dimlnForce != 0 ? arcPt : edge, flag);
  if (attr->dimlnForce != 0) lines[kDmRadLnRest] = LineOf(arcPt, edge, flag);
  if (!fits && !outside) {
    // The text does not fit inside: the arrow comes from outside, a tail
    // beyond the arc.
    const JsPoint2 tail = Add(arcPt, Mul(attr->scale * attr->dimlnLen + e1.size, u));
    lines[kDmRadLnTail] = LineOf(arcPt, tail, flag);
    if (flag == kDmElemShown) crits[kDmRadCritTail] = CritOf(kDmRadCodeTail, kDmRadLnTail, tail);
  }
  // The arrow points outwards only for a text that fits inside. For a leader at 30 degrees that
  // comes from outside, it points at 210 degrees.
  const double pointing = outside || !fits ? th + kPi : th;
  if (dmTermGeomMk(attr, 1, &arcPt, dmAngNorm(pointing), &terms[0]) != 0) return 1;
  if (attr->suppTrm1 != 0) terms[0].visible = kDmElemEmpty;
  if (landed)
    crits[kDmRadCritLanding] =
        CritOf(kDmRadCodeLanding, kDmSlotLanding, JsPoint2{lines[kDmSlotLanding].x2, lines[kDmSlotLanding].y2});

  if (form == Form::Jog) {
    const double size = attr->scale * attr->bentLen;
    const int shape = attr->reserved70;
    // The jog point need not lie on the leader, so its foot on the line through the centre is
    // used.
    const JsPoint2 j = Add(*c, Mul(Dot(Sub(*jog, *c), u), u));  // the jog on the leader
    if (shape == kDmJogZigzag2 || shape == kDmJogZigzag3 || shape == kDmJogZigzag5) {
      // Dividing by the cosine makes each outer leg advance exactly the size along the leader. The
      // middle leg, at 105 degrees, then climbs exactly the size across it while stepping back a
      // little.
      const double leg = size / std::cos(kJogZig);
      const JsPoint2 q1 = Add(j, Mul(leg, Dir(th + kJogZig))), q2 = Add(q1, Mul(leg, Dir(th + kJogZag)));
      lines[kDmRadLnJog] = LineOf(j, q1, kDmElemShown);
      lines[kDmRadLnJog + 1] = LineOf(q1, q2, kDmElemShown);
      lines[kDmRadLnJog + 2] = LineOf(q2, Add(q2, Mul(leg, Dir(th + kJogZig))), kDmElemShown);
    } else {
      const JsPoint2 q1 = Add(j, Mul(size, Dir(th + kPi / 2.0)));
      lines[kDmRadLnJog] = LineOf(j, q1, kDmElemShown);
      lines[kDmRadLnJog + 1] = LineOf(q1, Add(q1, Mul(size, u)), kDmElemShown);
    }
  }
  // A kept location drops the shift of a text above the line. This comes after the box cut, so the
  // leader's edge still belongs to the shifted box.
  if (attr->txtPosFlag != 0 && !landed) tp = l;
  if (!landed && dmTxtOffsetAlign(&tp, attr, &text, ta) != 0) return 1;
  // The text point is the box's centre, the stored anchor its corner. A 4 by 2 text centred at
  // (10, 5) and turned by 90 degrees has the half size (-1, 2) and the anchor (11, 3).
  const JsPoint2 half = Rot(JsPoint2{text.width / 2.0, text.height / 2.0}, JsPoint2{0.0, 0.0}, ta);
  text.x = tp.u - half.u;
  text.y = tp.v - half.v;
  text.angle = ta;
  *loc = arcPt;
  return 0;
}

// What a radial body reads and builds.
struct RadForm {
  int type;
  Form form;
  int fixedPts;  // points read: the centre, (the jog,) the location
  // A ctr of 0 means that the centre-mark count sizes the list and the mark is drawn; any other
  // value is the list's fixed size and selects the plain horizontal line.
  int lines, ctr, crits;
};

// The lists of a new member; the centre-mark count for 31, 43 and 76.
JsDmEvalSizes SizesOf(const RadForm& f, const JsDimTextPlace& tp, const JsDimAttr& a) {
  const int ctr = f.ctr == 0 ? dmCtrMarkShownCount(&tp, &a) : f.ctr;
  return JsDmEvalSizes{f.lines, 0, 0, 2, ctr, 1, f.crits};
}

// The order is fixed: the points are read, the lists made, the text built, and only then the
// geometry, since Build needs the text's width and height. The extension arc follows the builder
// because it starts from the arc point the builder returns.
int Body(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work, const RadForm& f) {
  if (!info || !attr || !work) return 1;
  JsDimTextPlace tp{};
  int before = 0;
  if (dmEvalBodyInfo(info, attr, &tp, work, &before) != 0) return 1;
  // For failures found by this body itself; a failing dmEvalBody call returns 1 without it. The
  // point array belongs to tp, so nothing may read p after this.
  auto fail = [&tp]() {
    dmFreeDimVLists(&tp);
    return 1;
  };
  if (tp.points.kind != kDmVLPoint2 || !tp.points.data || tp.points.count < f.fixedPts) return fail();
  const JsPoint2* p = static_cast<const JsPoint2*>(tp.points.data);
  const JsDmEvalSizes sizes = SizesOf(f, tp, *attr);
  if (dmEvalBodyLists(&sizes, before, &tp, work) != 0) return 1;
  // The sign is kept apart from the radius because it marks a full circle and later selects the
  // hole-callout builder.
  const double stored = tp.ang[0];
  double r = std::fabs(stored), s = tp.ang[1], e = tp.ang[2];
  const bool host = f.type == 76 && info->appEntity > 0;
  // These settings must be in place before the text step, which receives the same attributes.
  if (host) {
    attr->radPre = 0;
    attr->linearScale = 1.0;
    std::memset(attr->prefix, 0, sizeof attr->prefix);
    std::memset(attr->suffix, 0, sizeof attr->suffix);
  }
  if (stored < 0.0) {
    if (host) {
      s = 0.0;
      e = 2.0 * kPi;
    } else {
      // An end angle of 90 degrees gives an arc from 89.75 to 90.25, from which the extension arc
      // can reach a leader elsewhere on the circle.
      s = tp.ang[2] - kSpan;
      e = tp.ang[2] + kSpan;
    }
  }
  if (tp.fixed == 0 && tp.fixed2 == 0 && !host) tp.value = r;
  if (dmEvalBodyText(info, attr, &tp, work) != 0) return 1;
  const JsPoint2 c = p[0];
  // A copy of the last point read, P1 or for the jog form P2; the builder overwrites it with the
  // arc point.
  JsPoint2 loc = p[f.fixedPts - 1];
  int st = 0;
  switch (f.form) {
    case Form::Jog: st = dmJogRadDimGeomMk(attr, &c, &p[1], &loc, r, work); break;
    case Form::RadiusB: st = dmRadDimBGeomMk(attr, &c, &loc, r, work); break;
    case Form::Hole:
    case Form::HoleCirc:
      // The end angle is passed as stored, since Build adds the span itself.
      st = stored < 0.0 ? dmHoleCallCircGeomMk(attr, &c, &loc, r, tp.ang[2], work)
                        : dmHoleCallGeomMk(attr, &c, &loc, r, work);
      break;
    default: st = dmRadDimGeomMk(attr, &c, &loc, r, work); break;
  }
  // By now loc is the arc point, so the extension reaches the leader's foot even where a landing
  // has turned the leader.
  if (st != 0 || dmArcExtMk(attr, &c, r, s, e, &loc, work) != 0) return fail();
  if (f.type == 43) {
    JsDmArc& m = static_cast<JsDmArc*>(work->arcs.data)[kDmRadArcMeasured];
    m = JsDmArc{0, 0, 0, kDmElemShown, r, s, e, c.u, c.v};
  }
  if (f.ctr == 0) {
    if (dmCtrMarkShown(attr, &tp, c, r, work) != 0) return fail();
  } else {
    const double half = attr->scale * attr->cenMarkSize / 2.0;
    static_cast<JsDmLine*>(work->ctrLines.data)[0] =
        LineOf(JsPoint2{c.u - half, c.v}, JsPoint2{c.u + half, c.v}, kDmElemShown);
  }
  return dmEvalBodyEnd(info, attr, before, &tp.value, &tp, work);
}

}  // namespace

int dmRadDimGeomMk(JsDimAttr* attr, const JsPoint2* c, JsPoint2* loc, double r, JsDimWork* work) {
  return Build("dmRadDimGeomMk", Form::Radius, attr, c, nullptr, loc, r, 0.0, work);
}

int dmRadDimBGeomMk(JsDimAttr* attr, const JsPoint2* c, JsPoint2* loc, double r, JsDimWork* work) {
  return Build("dmRadDimBGeomMk", Form::RadiusB, attr, c, nullptr, loc, r, 0.0, work);
}

int dmHoleCallGeomMk(JsDimAttr* attr, const JsPoint2* c, JsPoint2* loc, double r, JsDimWork* work) {
  return Build("dmHoleCallGeomMk", Form::Hole, attr, c, nullptr, loc, r, 0.0, work);
}

int dmHoleCallCircGeomMk(JsDimAttr* attr, const JsPoint2* c, JsPoint2* loc, double r, double angle, JsDimWork* work) {
  return Build("dmHoleCallCircGeomMk", Form::HoleCirc, attr, c, nullptr, loc, r, angle, work);
}

int dmJogRadDimGeomMk(JsDimAttr* attr, const JsPoint2* c, const JsPoint2* jog, JsPoint2* loc, double r,
                      JsDimWork* work) {
  return Build("dmJogRadDimGeomMk", Form::Jog, attr, c, jog, loc, r, 0.0, work);
}

int dmRadDimEval(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work) {
  // A null info also becomes 31 here and is refused by Body.
  const int type = info && info->type == 43 ? 43 : 31;
  return Body(info, attr, work, {type, Form::Radius, 2, 4, 0, 16});
}

int dmRadDimBEval(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work) {
  return Body(info, attr, work, {35, Form::RadiusB, 2, 4, 6, 16});
}

int dmJogRadDimEval(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work) {
  return Body(info, attr, work, {39, Form::Jog, 3, 7, 6, 22});
}

int dmHoleCallDimEval(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work) {
  return Body(info, attr, work, {76, Form::Hole, 2, 4, 0, 16});
}
