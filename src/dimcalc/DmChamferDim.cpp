// Chamfer dimensions and notes: the body, the notes' leaders, landings and
// texts.
#include "dimcalc/DmChamferDim.h"

#include <cmath>

#include "common/DbVec3.h"
#include "dimcalc/DmEvalVal.h"
#include "dimcalc/DmEvalWrap.h"
#include "dimcalc/DmLinDim.h"
#include "dimcalc/DmLnGeom.h"
#include "dimcalc/DmRadGeom.h"
#include "dimcalc/DmTxtOffset.h"
#include "dimeval/DimenErr.h"

namespace {

using namespace dmpt2;
using dbvec::kPi;
// Values of the attribute's text orientation (txtPosMode), then of its leader alignment
// (txtAlign).
constexpr int kOrientHorz = 1;
constexpr int kOrientAcross = 5;
constexpr int kAlignAbove = 1;
constexpr int kAlignBelow = 3;
constexpr int32_t kDotBit = 2;     // flag bits: a dot at the landing's start
constexpr double kOnLine = 1e-6;   // a cross product this small lies on the line
constexpr double kEdgeMin = 1e-6;  // a squared edge length below this has no foot
constexpr uint8_t kCodeLanding = 22;

// The text shift by the leader alignment: up by half the height less the
// lower margin (1), down by half the height less the upper margin (3).
double ShiftOf(const JsDimAttr& a, const JsDimTextBndl& t) {
  // Height 10 with a lower margin of 2 gives 3; alignment 3 with an upper margin of 1 gives -4.
  if (a.txtAlign == kAlignAbove) return t.height / 2.0 - t.lowerMargin;
  if (a.txtAlign == kAlignBelow) return -(t.height / 2.0 - t.upperMargin);
  return 0.0;
}

// The line from a to b against the text box centred on m: the nearer or
// the farther crossing; false without one.
bool BoxCut(const JsDimTextBndl& t, const JsPoint2& m, double ang, const JsPoint2& a, const JsPoint2& b, bool far,
            JsPoint2* out, int* st) {
  int n = 0;
  JsPoint2 cut[2]{};
  double par[2] = {0.0, 0.0};
  *st = dmLnTxtBoxIsect(&m, t.width, t.height, ang, &a, &b, &n, cut, par);
  // False covers both a failed step and a plain miss, so callers test st before deciding that
  // there is just no leader to draw.
  if (*st != 0 || n < 1) return false;
  *out = far && n > 1 ? cut[1] : cut[0];
  return true;
}

// What a note's builder sets up: the text angle, whether the text stood
// above the line on entry, the landing's slot.
struct Note {
  JsDimAttr* attr;
  JsDimWork* work;
  JsDmLine* lines;
  double t = 0.0;
  bool wasAbove = false;
};

// Text orientation 1 clears the text-above flag and bit and keeps the text
// level; any other reads its angle along a.
void TextAngle(Note* n, double a) {
  // Must be read before the flag is cleared below: the landing still needs to know whether the
  // text stood above the line.
  n->wasAbove = n->attr->txtOffset != 0;
  if (n->attr->txtPosMode == kOrientHorz) {
    n->attr->txtOffset = 0;
    n->work->text1.frameFlags &= ~kDmTxtAboveBit;
    n->t = 0.0;
  } else {
    n->t = dmChamferTextAng(n->attr, a);
  }
}

// The dot at the landing's start.
void Dot(const Note& n, const JsPoint2& at) {
  // Slot 0 exists because dmChamferDimMk has prepared the circle list before any note is built.
  if (!(n.attr->flagBits & kDotBit)) return;
  JsDmCircle& c = static_cast<JsDmCircle*>(n.work->shapes.data)[0];
  c = JsDmCircle{};
  c.visible = kDmElemShown;
  c.radius = n.attr->charHgt * n.attr->scale / 2.0;
  c.cx = at.u;
  c.cy = at.v;
}

void Place(JsDimTextBndl& text, const JsPoint2& c, double t) {
  // Steps back from the centre by the rotated half width and half height. Centre (10, 5), width 8,
  // height 2 and angle 0 give (6, 4); at pi/2 they give (11, 1).
  text.x = c.u - (std::cos(t) * text.width / 2.0 - std::sin(t) * text.height / 2.0);
  text.y = c.v - (std::sin(t) * text.width / 2.0 + std::cos(t) * text.height / 2.0);
  text.angle = t;
}

// The leader note of 26, 30 and 75.
int LeaderNote(Note& n, const JsPoint2& p2, const JsPoint2& p3, double lt) {
  JsDimAttr& at = *n.attr;
  JsDimTextBndl& text = n.work->text1;
  const double w = text.width, s = ShiftOf(at, text);
  double a = Angle(p2, p3);
  TextAngle(&n, a);
  JsDmLine& land = n.lines[kDmSlotLanding];
  if (at.txtPosMode == kOrientHorz && at.bentLeader != 0) {
    const double lg = at.bentLen * at.scale;
    // Direction along x from the text back towards the leader's start: -1 when the text lies to
    // the right.
    const double toP2 = p3.u > p2.u ? -1.0 : 1.0;
    JsPoint2 from{}, to{};
    if (!n.wasAbove) {
      // With p2 at (0, 0), p3 at (20, 10), width 8, length 3 and no shift, the landing runs from
      // the text's near edge at x 16 to 13.
      from = JsPoint2{p3.u + toP2 * w / 2.0, p3.v + s};
      to = JsPoint2{from.u + toP2 * lg, from.v};
    } else {
      // For text above the line the landing starts at the far edge and passes under the whole
      // text: in the same example from 24 to 13.
      const double o = SignedAboveGap(at, text);
      from = JsPoint2{p3.u - toP2 * w / 2.0, p3.v - o};
      to = JsPoint2{from.u + toP2 * (w + lg), from.v};
    }
    land = LineOf(from, to, kDmElemShown);
    // The leader now aims at the landing's end instead of the text centre, so its angle is taken
    // again before start and terminator use it.
    a = Angle(p2, to);
    Dot(n, to);
  }
  // Suppressing the terminator hides the leader line as well.
  const int flag = at.suppTrm1 != 0 ? kDmElemEmpty : kDmElemShown;
  const JsPoint2 start = Add(p2, Mul(lt, Dir(a)));
  JsPoint2 end{};
  int st = 0;
  bool drawn = false;
  if (at.txtOffset != 0) {
    const double o = SignedAboveGap(at, text);
    // The point on the line beside the text, offset from its centre across the reading direction.
    // The leader is aimed there, and both angles are recomputed to match.
    const JsPoint2 tt = Add(p3, Mul(o, JsPoint2{std::sin(n.t), -std::cos(n.t)}));
    a = Angle(p2, tt);
    n.t = dmChamferTextAng(&at, a);
    // Taking the far crossing lets the leader run along the text's full width.
    drawn = BoxCut(text, tt, n.t, p2, tt, true, &end, &st);
  } else if (land.words[kDmLineFlag] != 0) {
    end = JsPoint2{land.x2, land.y2};
    drawn = true;
  } else {
    const JsPoint2 aim = Add(p3, JsPoint2{-s * std::sin(n.t), s * std::cos(n.t)});
    drawn = BoxCut(text, p3, n.t, p2, aim, false, &end, &st);
  }
  if (st != 0) return 1;
  // A line that misses the box leaves the leader slot unwritten; that is not an error.
  if (drawn) n.lines[kDmChamLnLeader] = LineOf(start, end, flag);
  if (dmTermGeomMk(&at, 1, &p2, dmAngNorm(a + kPi), &static_cast<JsDmTerm*>(n.work->terms.data)[0]) != 0) return 1;
  // Hidden only after it has been built, as the geometry call fills the same element.
  if (at.suppTrm1 != 0) static_cast<JsDmTerm*>(n.work->terms.data)[0].visible = kDmElemEmpty;
  Place(text, p3, n.t);
  return 0;
}

// The notes of 80 (along the chamfer, text at q) and 83 (at the foot, no
// terminator): the landing from q by side, the leader to the text.
int AtPointNote(Note& n, bool foot, const JsPoint2& p2, const JsPoint2& q, double side, double lt) {
  JsDimAttr& at = *n.attr;
  JsDimTextBndl& text = n.work->text1;
  const double w = text.width, s = ShiftOf(at, text);
  double a = Angle(p2, q);
  TextAngle(&n, a);
  JsPoint2 c = q;
  JsDmLine& land = n.lines[kDmSlotLanding];
  if (at.txtPosMode == kOrientHorz && at.bentLeader != 0) {
    const double lg = at.bentLen * at.scale;
    // With q at x 10, side 1, length 3 and width 8 the landing ends at 13 and the text centre is
    // at 17; for text above the line it ends at 21, under the text.
    land = LineOf(q, JsPoint2{q.u + side * (n.wasAbove ? lg + w : lg), q.v}, kDmElemShown);
    c = JsPoint2{q.u + side * (lg + w / 2.0), q.v + (n.wasAbove ? SignedAboveGap(at, text) : 0.0)};
    Dot(n, q);
  }
  // The foot note has no terminator, so the suppression flag does not hide its leader.
  const int flag = foot || at.suppTrm1 == 0 ? kDmElemShown : kDmElemEmpty;
  const JsPoint2 start = Add(p2, Mul(lt, Dir(a)));
  JsPoint2 end{};
  int st = 0;
  bool drawn = false;
  if (at.txtOffset != 0) {
    drawn = BoxCut(text, q, n.t, p2, q, true, &end, &st);
    c = Add(q, Mul(SignedAboveGap(at, text), JsPoint2{-std::sin(n.t), std::cos(n.t)}));
  } else if (land.words[kDmLineFlag] != 0) {
    end = q;
    drawn = true;
  } else {
    // Here the box is shifted against the line, where LeaderNote shifts the aim point instead.
    const JsPoint2 m = Add(q, Mul(s, JsPoint2{std::sin(n.t), -std::cos(n.t)}));
    drawn = BoxCut(text, m, n.t, p2, q, false, &end, &st);
  }
  if (st != 0) return 1;
  if (drawn) n.lines[kDmChamLnLeader] = LineOf(start, end, flag);
  if (!foot) {
    JsDmTerm& term = static_cast<JsDmTerm*>(n.work->terms.data)[0];
    if (dmTermGeomMk(&at, 1, &p2, dmAngNorm(a + kPi), &term) != 0) return 1;
    if (at.suppTrm1 != 0) term.visible = kDmElemEmpty;
  }
  // The alignment receives c by address and so must run before Place; text above a slanted line
  // has its offset in c already and skips it.
  if (at.txtOffset == 0 && dmTxtOffsetAlign(&c, &at, &text, n.t) != 0) return 1;
  Place(text, c, n.t);
  return 0;
}

}  // namespace

double dmChamferTextAng(const JsDimAttr* attr, double a) {
  // The rule of a radial text without its across-the-line orientation.
  return dmTxtUprightAng(attr && attr->txtPosMode == kOrientAcross ? nullptr : attr, a);
}

int dmChamferDimMk(JsDimAttr* attr, int type, const JsPoint2* p2, const JsPoint2* pts, const JsPoint2* p3,
                   const JsDmBreaks* breaks, JsDimWork* work) {
  constexpr const char* kOp = "dmChamferDimMk";
  if (!attr || !p2 || !pts || !p3 || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  switch (type) {
    // These three are ordinary linear dimensions over the two chamfer points; the breaks are
    // passed on here, while the notes below do not use them.
    case 27: return dmHorzDimGeomMk(attr, &pts[0], &pts[1], p3, breaks, 0, work);
    case 28: return dmVertDimGeomMk(attr, &pts[0], &pts[1], p3, breaks, 0, work);
    case 29: return dmAlnDimGeom(attr, &pts[0], &pts[1], p3, breaks, work);
    case 26:
    case 30:
    case 75:
    case 80:
    case 83: break;
    default: return DimenErrLog(kDimenErrInternal, "dmChamferDimMk: not a chamfer type");
  }
  Note n{attr, work, Slots<JsDmLine>(work->lines, kDmVLLine, kDmChamLnEdge + 1)};
  // The note builders use slot 0 of these lists without further checks, so all of them must exist
  // before a builder runs.
  if (!n.lines || !Slots<JsDmTerm>(work->terms, kDmVLTerminator, 1) ||
      !Slots<JsDmCircle>(work->shapes, kDmVLCircle, 1) ||
      !Slots<JsDmCritPnt>(work->crits, kDmVLCritPoint, kDmChamCritLanding + 1))
    return DimenErrLog(kDimenErrInternal, kOp);
  double lt = 0.0, size = 0.0, ext = 0.0;
  int supp = 0;
  // Type 83 has no terminator, so lt stays 0 and its leader starts exactly at p2.
  if (type != 83 && dmTermExtLen(attr, 1, &lt, &size, &supp, &ext) != 0) return 1;
  const JsPoint2 e0 = pts[0], e1 = pts[1];
  int st = 0;
  if (type == 80) {
    const JsPoint2 d = Dir(Angle(e0, e1));
    const JsPoint2 rel = Sub(*p2, *p3);
    // Projects p2 onto the line through the text point parallel to the chamfer. For a chamfer
    // along x, p2 (5, 0) and p3 (12, 6) give q (5, 6). A p2 already on that line is kept as it is.
    const JsPoint2 q = std::fabs(Cross(rel, d)) <= kOnLine ? *p2 : Add(*p3, Mul(Dot(rel, d), d));
    st = AtPointNote(n, false, *p2, q, q.u > p2->u ? 1.0 : -1.0, lt);
  } else if (type == 83) {
    const JsPoint2 e = Sub(e1, e0);
    const double l2 = Dot(e, e);
    if (l2 < kEdgeMin) return DimenErrLog(kDimenErrInternal, "dmChamferDimMk: a chamfer edge without length");
    // Foot of the text point on the edge's line, not limited to the edge. For an edge from (0, 0)
    // to (10, 0) and p3 (4, 3) the factor is 0.4 and f is (4, 0). The length test above keeps the
    // division from a zero divisor.
    const JsPoint2 f = Add(e0, Mul(Dot(Sub(*p3, e0), e) / l2, e));
    // The side of the text point against the edge, its ends ordered by x.
    const JsPoint2 lo = e0.u <= e1.u + kOnLine ? e0 : e1, hi = e0.u <= e1.u + kOnLine ? e1 : e0;
    const double side = Cross(Sub(hi, lo), Sub(*p3, lo)) >= 0.0 ? 1.0 : -1.0;
    st = AtPointNote(n, true, *p2, f, side, 0.0);
  } else {
    st = LeaderNote(n, *p2, *p3, lt);
    if (st == 0 && type == 75) n.lines[kDmChamLnEdge] = LineOf(e0, e1, kDmElemShown);
  }
  if (st != 0) return 1;
  const JsDmLine& land = n.lines[kDmSlotLanding];
  // The grip sits at the landing's second end and exists only when a landing was drawn.
  if (land.words[kDmLineFlag] != 0) {
    static_cast<JsDmCritPnt*>(work->crits.data)[kDmChamCritLanding] =
        CritOf(kCodeLanding, kDmSlotLanding, {land.x2, land.y2});
  }
  return 0;
}

int dmEvalChamferDim(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work) {
  if (!info || !attr || !work) return DimenErrLog(kDimenErrNullArg, "dmEvalChamferDim");
  JsDimTextPlace tp{};
  int before = 0;
  if (dmEvalBodyInfo(info, attr, &tp, work, &before) != 0) return 1;
  auto fail = [&tp]() {
    dmFreeDimVLists(&tp);
    return 1;
  };
  constexpr int kPts = 4;
  // Negative counts are refused singly, since -1 and 1 would add up to a harmless-looking 0.
  if (tp.breakA < 0 || tp.breakB < 0) return fail();
  const int nb = tp.breakA + tp.breakB;
  // Four defining points come first, then two per break: 1 and 2 breaks need at least 10 points.
  if (tp.points.kind != kDmVLPoint2 || !tp.points.data || tp.points.count < kPts + 2 * nb) return fail();
  const JsPoint2* p = static_cast<const JsPoint2*>(tp.points.data);
  // Points into the storage of tp, which therefore has to last until the geometry is made.
  const JsDmBreaks breaks{tp.breakA, tp.breakB, nb > 0 ? p + kPts : nullptr};
  const JsDmEvalSizes sizes{nb + 6, 0, 1, 0, 0, 2, nb + 12};
  if (dmEvalBodyLists(&sizes, before, &tp, work) != 0) return 1;
  // The value is measured only when neither fixed flag is set; otherwise tp.value goes on as it
  // was read.
  if (tp.fixed == 0 && tp.fixed2 == 0) {
    const double xy[8] = {p[0].u, p[0].v, p[1].u, p[1].v, p[2].u, p[2].v, p[3].u, p[3].v};
    if (dmEvalLinDimVal(tp.type, xy, &tp.ang[0], &tp.value, nullptr) != 0) return fail();
  }
  // Comes before the geometry, which reads the width, height and margins of text1 to place
  // landing, leader and text.
  if (dmEvalBodyText(info, attr, &tp, work) != 0) return 1;
  // Points 0 and 1 are the chamfer edge, 2 the leader's start and 3 the text point.
  if (dmChamferDimMk(attr, tp.type, &p[2], p, &p[3], nb > 0 ? &breaks : nullptr, work) != 0) return fail();
  return dmEvalBodyEnd(info, attr, before, &tp.value, &tp, work);
}
