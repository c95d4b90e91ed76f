// The dimension line of two coincident feet and its text.
#include "dimcalc/DmDimLnPlace.h"

#include <cmath>

#include "common/DbVec3.h"
#include "dimcalc/DmExtLn.h"
#include "dimcalc/DmLnGeom.h"
#include "dimcalc/DmTerm.h"
#include "dimcalc/DmTxtOffset.h"
#include "dimeval/DimenErr.h"
#include "dimeval/YeDimenVars.h"
#include "om/OmGlobals.h"

namespace {

using namespace dmpt2;
using dbvec::kPi;
constexpr double kSame = 1e-8;  // a text point this close to p1 gives no direction
constexpr int kAlignAbove = 1;
constexpr int kAlignBelow = 3;

// A piece end inside the text box (between the two cut parameters along
// the line a -> b) moved to the box's edge on the piece's side: the first
// cut point for the piece behind p1, the second for the one beyond p2.
JsPoint2 OutOfBox(const JsPoint2& a, const JsPoint2& b, const JsPoint2& p, int n, const JsPoint2 cut[2],
                  const double par[2], int side) {
  double t = 0.0;
  if (n < 2 || Tval(a, b, p, &t) != 0 || t <= par[0] || t >= par[1]) return p;
  return cut[side];
}

}  // namespace

int dmDimLnTextPlace(const JsDimAttr* attr, const JsPoint2* p1, const JsPoint2* p2, JsDmLnText* place, double angle,
                     JsDimWork* work) {
  constexpr const char* kOp = "dmDimLnTextPlace";
  if (!attr || !p1 || !p2 || !place || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  auto* lines = Slots<JsDmLine>(work->lines, kDmVLLine, 3);
  auto* terms = Slots<JsDmTerm>(work->terms, kDmVLTerminator, 2);
  if (!lines || !terms) return DimenErrLog(kDimenErrInternal, kOp);
  try {
    const YeDimenPriVars* pv = dmPriVarsGet(JgOm);
    JsDimTextBndl& text = work->text1;
    TermEnd e1, e2;
    if (TermEnds(attr, &e1, &e2) != 0) return 1;
    const double d = Dist(*p1, *p2), w = text.width, h = text.height;
    const double a = dmAngNorm(angle);
    const bool lifted = attr->txtOffset != 0, atGiven = attr->txtPosFlag != 0, beside = attr->lnrAux != 0;
    const JsPoint2 across = {std::sin(a), -std::cos(a)};  // from the text to a line below it
    const double off = (std::fabs(attr->aboveDimln) * attr->scale + h / 2.0) * (attr->aboveDimln < 0.0 ? -1.0 : 1.0);

    // The line from p1 towards the text; a lifted text has its line below.
    const JsPoint2 t0 = place->isMoved ? place->moved : place->given;
    JsPoint2 anchor = lifted ? Add(t0, Mul(off, across)) : t0;
    const bool toward = std::fabs(anchor.u - p1->u) > kSame || std::fabs(anchor.v - p1->v) > kSame;
    const double la = toward ? Angle(*p1, anchor) : 0.0, lo = dmAngNorm(la + kPi);
    const JsPoint2 dir = Dir(la);
    if (!atGiven)
      anchor = beside ? Add(*p1, Mul(d / 2.0, dir)) : Add(*p2, Mul(e2.shorten + e2.extension + w / 2.0, dir));
    JsPoint2 centre = atGiven ? place->given : lifted ? Sub(anchor, Mul(off, across)) : anchor;

    int n = 0;
    JsPoint2 cut[2]{};
    double par[2]{};
    const JsPoint2 far = Add(*p1, dir);  // the line's direction, whatever the anchor
    if (toward && dmLnTxtBoxIsect(&centre, w, h, a, p1, &far, &n, cut, par) != 0) return 1;

    lines[kDmSlotDimLn].words[kDmLineFlag] = kDmElemEmpty;
    if (attr->suppOdLine == 1) {
      lines[kDmSlotDimLn1] = lines[kDmSlotDimLn2] = JsDmLine{};
      place->isMoved = 0;
    } else {
      const JsPoint2 s1 = OutOfBox(*p1, far, Sub(*p1, Mul(e1.shorten, dir)), n, cut, par, 0);
      const JsPoint2 f1 = OutOfBox(*p1, far, Sub(*p1, Mul(e1.shorten + e1.extension, dir)), n, cut, par, 0);
      const JsPoint2 s2 = OutOfBox(*p1, far, Add(*p2, Mul(e2.shorten, dir)), n, cut, par, 1);
      const JsPoint2 f2 = OutOfBox(*p1, far, Add(*p2, Mul(e2.shorten + e2.extension, dir)), n, cut, par, 1);
      lines[kDmSlotDimLn1] = LineOf(s1, f1, e1.suppressed ? kDmElemEmpty : kDmElemShown);
      lines[kDmSlotDimLn2] = LineOf(s2, f2, e2.suppressed ? kDmElemEmpty : kDmElemShown);
      place->anchor = f2;
      place->isMoved = 1;
    }

    // The terminators point into the two points from outside.
    if (dmTermGeomMk(attr, 1, p1, la, &terms[0]) != 0 || dmTermGeomMk(attr, 2, p2, lo, &terms[1]) != 0) return 1;
    if (e1.suppressed) terms[0].visible = kDmElemEmpty;
    if (e2.suppressed) terms[1].visible = kDmElemEmpty;

    if (!atGiven && !lifted && pv->leaderAlignOff == 0 &&
        (attr->txtAlign == kAlignAbove || attr->txtAlign == kAlignBelow) &&
        dmTxtOffsetAlign(&centre, attr, &text, a) != 0)
      return 1;
    if (place->isMoved) place->moved = centre;
    place->text = centre;
    const double c = std::cos(a), s = std::sin(a);
    text.x = centre.u - (w / 2.0 * c - h / 2.0 * s);
    text.y = centre.v - (w / 2.0 * s + h / 2.0 * c);
    text.angle = a;
    return 0;
  } catch (...) {
    return DimenErrCaught(kOp);
  }
}
