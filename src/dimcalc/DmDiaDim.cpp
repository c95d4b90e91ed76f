// The diameter dimension (44): its evaluator body and geometry builder.
#include "dimcalc/DmDiaDim.h"

#include <algorithm>
#include <cmath>

#include "common/DbVec3.h"
#include "dimcalc/DmCtrMark.h"
#include "dimcalc/DmEvalWrap.h"
#include "dimcalc/DmLnGeom.h"
#include "dimcalc/DmRadDim.h"
#include "dimcalc/DmRadGeom.h"
#include "dimcalc/DmTxtOffset.h"
#include "dimeval/DimenErr.h"

namespace {

using namespace dmpt2;
using dbvec::kPi;
constexpr int kOrientHorz = 1;
constexpr uint32_t kTextAboveBit = 2;  // the text-above bit of the placement code
constexpr int kDiaType = 44;

}  // namespace

int dmDiaDimMk(JsDimAttr* attr, const JsPoint2* c, JsPoint2* p1, double r, JsDimWork* work) {
  constexpr const char* kOp = "dmDiaDimMk";
  if (!attr || !c || !p1 || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  JsDmLine* lines = Slots<JsDmLine>(work->lines, kDmVLLine, kDmSlotLanding + 1);
  JsDmTerm* terms = Slots<JsDmTerm>(work->terms, kDmVLTerminator, 2);
  JsDmCritPnt* crits = Slots<JsDmCritPnt>(work->crits, kDmVLCritPoint, kDmRadCritLanding + 1);
  if (!lines || !terms || !crits) return DimenErrLog(kDimenErrInternal, kOp);
  JsDimTextBndl& text = work->text1;
  const JsPoint2 given = *p1;
  double a = Angle(*c, given);
  double t = 0.0;
  if (attr->txtPosMode == kOrientHorz) {
    attr->txtOffset = 0;
    text.frameFlags &= ~static_cast<int32_t>(kTextAboveBit);
  } else {
    t = dmTxtUprightAng(attr, a);
  }
  JsPoint2 tp = given, landStart = given;
  if (attr->txtPosMode == kOrientHorz) {
    if (dmDiaBentLeaderMk(attr, kDiaType, c, r, a, &tp, &landStart, work) != 0) return 1;
    if (lines[kDmSlotLanding].words[kDmLineFlag] != 0) a = Angle(*c, landStart);
  }
  const bool landed = lines[kDmSlotLanding].words[kDmLineFlag] != 0;
  const bool above = !landed && attr->txtOffset == 1;
  const JsPoint2 u = Dir(a);
  const JsPoint2 e1 = Add(*c, Mul(r, u)), e2 = Sub(*c, Mul(r, u));
  TermEnd t1, t2;
  if (TermEnds(attr, &t1, &t2) != 0) return 1;
  const double g = attr->dimlnLen * attr->scale;
  const bool inside = 2.0 * r >= 2.0 * g + t1.size + t2.size && attr->dimlnFlip == 0;

  // Where the text goes, before the lines are cut with it: at the user's
  // point with txtPosFlag; a text set off the line keeps its offset across
  // the text angle (the line keeps its direction) and is centred over the
  // centre when the terminators are inside, else just past the tail
  // beyond E1.
  if (attr->txtPosFlag != 0) {
    tp = given;
  } else if (above) {
    const JsPoint2 on = inside ? *c : Add(e1, Mul(t1.shorten + t1.extension + text.width / 2.0, u));
    tp = Add(on, Mul(SignedAboveGap(*attr, text), Dir(t + kPi / 2.0)));
  }
  if (!landed && dmTxtOffsetAlign(&tp, attr, &text, t) != 0) return 1;

  // The text box against the diameter: parameters 1 at E1, -1 at E2,
  // ascending.
  int n = 0;
  JsPoint2 cut[2]{};
  double par[2] = {0.0, 0.0};
  if (text.width > 0.0 && text.height > 0.0 && r > 0.0 &&
      dmLnTxtBoxIsect(&tp, text.width, text.height, t, c, &e1, &n, cut, par) != 0)
    return 1;
  if (n == 1) {
    cut[1] = cut[0];
    par[1] = par[0];
  }
  const bool beyond1 = n > 0 && par[0] > 1.0, beyond2 = n > 0 && par[1] < -1.0;
  bool carrier1 = false;  // line 1 carries the dimension line to the text
  bool textIn = false;
  if (inside) {
    const JsPoint2 s = Add(*c, Mul(r - t1.shorten, u)), e = Sub(*c, Mul(r - t2.shorten, u));
    lines[kDmDiaLnAcross] = LineOf(s, e, kDmElemShown);
    const double ps = r > 0.0 ? (r - t1.shorten) / r : 0.0, pe = r > 0.0 ? -(r - t2.shorten) / r : 0.0;
    if (beyond1) {
      lines[kDmDiaLnEnd1] = LineOf(e1, cut[0], kDmElemShown);
      carrier1 = true;
    } else if (beyond2) {
      lines[kDmDiaLnEnd2] = LineOf(e2, cut[1], kDmElemShown);
    } else if (n == 2 && par[0] >= pe && par[1] <= ps) {
      // Both crossings on the line: the line broken around the text, from
      // its start to the crossing nearer E1 and from the other to its end.
      lines[kDmDiaLnEnd1] = LineOf(s, cut[1], kDmElemShown);
      lines[kDmDiaLnEnd2] = LineOf(cut[0], e, kDmElemShown);
      lines[kDmDiaLnAcross] = JsDmLine{};
      textIn = true;
    } else {
      textIn = n > 0 && par[0] >= -1.0 && par[1] <= 1.0;
    }
  } else {
    // The tail beyond E1 reaches a text on the line (its crossing nearer
    // the circle: the line stops at the text, never runs through it), or
    // for a text set off the line the point under its far end, when that
    // lies further out.
    const JsPoint2 s1 = Add(e1, Mul(t1.shorten, u));
    double reach = t1.extension;
    if (beyond1) reach = std::max(reach, Dot(Sub(cut[0], s1), u));
    if (above && n == 0) {
      const double tc = std::cos(t - a), ts = std::sin(t - a);
      const double far = Dot(Sub(tp, s1), u) + std::fabs(tc) * text.width / 2.0 + std::fabs(ts) * text.height / 2.0;
      if (far > 0.0) reach = std::max(reach, far);
    }
    lines[kDmDiaLnEnd1] = LineOf(s1, Add(s1, Mul(reach, u)), kDmElemShown);
    carrier1 = true;
    if (attr->dimlnFlip != 0) {
      const JsPoint2 s2 = Sub(e2, Mul(t2.shorten, u));
      JsPoint2 f2 = Sub(s2, Mul(t2.extension, u));
      if (beyond2 && Dot(Sub(s2, cut[1]), u) > Dot(Sub(s2, f2), u)) f2 = cut[1];
      lines[kDmDiaLnEnd2] = LineOf(s2, f2, kDmElemShown);
    }
  }
  if (attr->dimlnForce != 0) lines[kDmDiaLnAcross] = LineOf(e1, e2, kDmElemShown);

  // The terminators: pointing out from inside, in from outside.
  if (dmTermGeomMk(attr, 1, &e1, dmAngNorm(inside ? a : a + kPi), &terms[0]) != 0) return 1;
  if (dmTermGeomMk(attr, 2, &e2, dmAngNorm(inside ? a + kPi : a), &terms[1]) != 0) return 1;
  if (attr->suppTrm1 != 0) terms[0].visible = kDmElemEmpty;
  if (attr->suppTrm2 != 0 || (!inside && attr->dimlnFlip == 0)) terms[1].visible = kDmElemEmpty;

  const JsPoint2 half = Rot(JsPoint2{text.width / 2.0, text.height / 2.0}, JsPoint2{0.0, 0.0}, t);
  text.x = tp.u - half.u;
  text.y = tp.v - half.v;
  text.angle = t;

  if (landed) {
    const JsDmLine& l = lines[kDmSlotLanding];
    crits[kDmRadCritLanding] = CritOf(kDmRadCodeLanding, kDmSlotLanding, {l.x2, l.y2});
  }
  const JsDmLine& l1 = lines[kDmDiaLnEnd1];
  if (carrier1 && l1.words[kDmLineFlag] != 0)
    crits[kDmDiaCritEnd1] = CritOf(kDmRadCodeTail, kDmDiaLnEnd1, {l1.x2, l1.y2});
  const JsDmLine& l2 = lines[kDmDiaLnEnd2];
  if (l2.words[kDmLineFlag] != 0 && !textIn)
    crits[kDmDiaCritEnd2] = CritOf(kDmDiaCodeEnd2, kDmDiaLnEnd2, {l2.x2, l2.y2});
  *p1 = e1;
  return 0;
}

int dmEvalDiaDim(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work) {
  if (!info || !attr || !work) return DimenErrLog(kDimenErrNullArg, "dmEvalDiaDim");
  JsDimTextPlace tp{};
  int before = 0;
  if (dmEvalBodyInfo(info, attr, &tp, work, &before) != 0) return 1;
  auto fail = [&tp]() {
    dmFreeDimVLists(&tp);
    return 1;
  };
  if (tp.points.kind != kDmVLPoint2 || !tp.points.data || tp.points.count < 2) return fail();
  const JsPoint2* p = static_cast<const JsPoint2*>(tp.points.data);
  const JsDmEvalSizes sizes{kDmSlotLanding + 1, 0, 0, 2, dmCtrMarkShownCount(nullptr, attr), 2, 16};
  if (dmEvalBodyLists(&sizes, before, &tp, work) != 0) return 1;
  const double r = std::fabs(tp.ang[0]);
  if (tp.fixed == 0 && tp.fixed2 == 0) tp.value = 2.0 * r;
  if (dmEvalBodyText(info, attr, &tp, work) != 0) return 1;
  const JsPoint2 c = p[0];
  JsPoint2 loc = p[1];
  if (dmDiaDimMk(attr, &c, &loc, r, work) != 0 || dmArcExtMk(attr, &c, r, tp.ang[1], tp.ang[2], &loc, work) != 0 ||
      dmCtrMarkShown(attr, nullptr, c, r, work) != 0)
    return fail();
  return dmEvalBodyEnd(info, attr, before, &tp.value, &tp, work);
}
