// The extension lines of a linear dimension and the landing of a bent
// leader.
#include "dimcalc/DmExtLn.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/DbVec3.h"
#include "dimcalc/DmLnGeom.h"
#include "dimcalc/DmTerm.h"
#include "dimeval/DimenErr.h"
#include "dimeval/YeDimenVars.h"
#include "om/OmGlobals.h"

namespace {

using namespace dmpt2;
using dbvec::kPi;
constexpr double kOblique = 1e-12;  // an oblique direction closer to parallel meets nothing
constexpr double kAngSame = 1e-6;   // the rotation taken as 3 pi / 2
constexpr int kAlignAbove = 1;      // leader alignment: the line at the text's top
constexpr int kAlignBelow = 3;      // at its bottom

double Sign(double x) { return x < 0.0 ? -1.0 : 1.0; }

// How far the line lies from a text set above it: |offset| x scale plus
// half the text height less the text's lift.
double AboveGap(const JsDimAttr& a, const JsDimTextBndl& t) {
  return std::fabs(a.aboveDimln) * a.scale + t.height / 2.0 - t.groupOffset;
}

// The shift of the line by the leader alignment (1 up by half the height
// less the first line's offset, 3 down by half the height less the last's).
double AlignShift(const JsDimAttr& a, const JsDimTextBndl& t) {
  if (a.txtAlign == kAlignAbove) return t.height / 2.0 - t.lowerMargin;
  if (a.txtAlign == kAlignBelow) return -(t.height / 2.0 - t.upperMargin);
  return 0.0;
}

// A break pair of the line, where it crosses the (oblique) line from f
// along u, and its parameter along f -> end.
struct Cut {
  double t;
  JsPoint2 stop;
  JsPoint2 start;
};

// The break point moved along the dimension line onto the line from f
// along u (e turned by the oblique angle; e the unturned direction); false
// when u is within 1e-12 of parallel to the dimension line.
bool OntoLine(const JsPoint2& b, const JsPoint2& f, const JsPoint2& u, const JsPoint2& e, JsPoint2* out) {
  const double ue = Dot(u, e);
  if (std::fabs(ue) <= kOblique) return false;
  *out = Add(f, Mul(Dot(Sub(b, f), e) / ue, u));
  return true;
}

}  // namespace

int dmExtLnMk(const JsDimAttr* attr, int line, const JsPoint2* fp, const JsPoint2* loc, const JsDmBreaks* breaks,
              double dir, JsDimWork* work, JsPoint2* foot) {
  constexpr const char* kOp = "dmExtLnMk";
  if (!attr || !fp || !loc || !work || !foot || (line != 1 && line != 2)) return DimenErrLog(kDimenErrNullArg, kOp);
  const int na = breaks ? std::max(0, breaks->a) : 0, nb = breaks ? std::max(0, breaks->b) : 0;
  if (na > work->lines.count || nb > work->lines.count) return DimenErrLog(kDimenErrInternal, kOp);
  const int own = line == 1 ? na : nb;                                   // this line's break pairs
  const int first = line == 1 ? kDmSlotExtLn1 : na + kDmSlotExtLn1 + 1;  // its first line slot
  JsDmLine* lines = Slots<JsDmLine>(work->lines, kDmVLLine, first + own + 1);
  if (!lines) return DimenErrLog(kDimenErrInternal, kOp);
  const JsPoint2* bp = breaks && breaks->pts ? breaks->pts + (line == 1 ? 0 : 2 * na) : nullptr;

  // The line across the measuring direction, towards the location.
  const JsPoint2 e0 = {-std::sin(dir), std::cos(dir)};
  const double along = Dot(Sub(*loc, *fp), e0);
  const JsPoint2 e = along < 0.0 ? Mul(-1.0, e0) : e0;
  const double len = std::fabs(along);
  JsPoint2 u = e, end = Add(*fp, Mul(len, e));
  const double oblique = attr->extLnAngle * kPi / 180.0;
  if (oblique != 0.0 && std::fabs(std::cos(oblique)) > kOblique) {
    // Turned about the feature point; the foot slides along the dimension
    // line by the length times the tangent, to the side the turn gives.
    u = Rot(e, JsPoint2{0.0, 0.0}, oblique);
    end = Add(*fp, Mul(len / std::cos(oblique), u));
  }
  const double gap = attr->gapLen * attr->scale, over = attr->overrun * attr->scale;
  const int flag = (line == 1 ? attr->suppLn1 : attr->suppLn2) == 1 ? kDmElemEmpty : kDmElemShown;

  std::vector<Cut> cuts;
  for (int i = 0; bp && i < own; ++i) {
    Cut c{};
    if (!OntoLine(bp[2 * i], *fp, u, e, &c.stop) || !OntoLine(bp[2 * i + 1], *fp, u, e, &c.start)) continue;
    if (Tval(*fp, end, c.stop, &c.t) != 0 || !(c.t > 0.0 && c.t < 1.0)) continue;
    cuts.push_back(c);
  }
  std::stable_sort(cuts.begin(), cuts.end(), [](const Cut& a, const Cut& b) { return a.t < b.t; });

  JsPoint2 start = Add(*fp, Mul(gap, u));
  const JsPoint2 last = Add(end, Mul(over, u));
  std::vector<JsPoint2> ends{start};
  for (int i = 0; i <= own; ++i) {
    if (i < static_cast<int>(cuts.size())) {
      lines[first + i] = LineOf(start, cuts[i].stop, flag);
      start = cuts[i].start;
      ends.push_back(start);
    } else if (i == static_cast<int>(cuts.size())) {
      lines[first + i] = LineOf(start, last, flag);
      ends.push_back(last);
    } else {
      lines[first + i] = JsDmLine{};  // a break that missed the line leaves its slot empty
    }
  }
  // The points of the pieces (their starts and the last end) as grips.
  PieceEndCrits(work, line == 1 ? kDmCritExtLn1 : na + kDmCritExtLn1 + 2, own, first, static_cast<int>(cuts.size()),
                ends, flag);
  *foot = end;
  return 0;
}

int dmExtLnPairMk(const JsDimAttr* attr, const JsPoint2* p1, const JsPoint2* p2, const JsPoint2* loc,
                  const JsDmBreaks* breaks, double dir, double rot, JsDimWork* work, JsPoint2* foot1, JsPoint2* foot2) {
  constexpr const char* kOp = "dmExtLnPairMk";
  if (!attr || !p1 || !p2 || !loc || !work || !foot1 || !foot2) return DimenErrLog(kDimenErrNullArg, kOp);
  try {
    const YeDimenPriVars* pv = dmPriVarsGet(JgOm);
    const JsDimTextBndl& text = work->text1;
    const JsPoint2 q2 = Rot(*p2, *p1, rot);
    JsPoint2 l = Rot(*loc, *p1, rot);
    const double grid = attr->baselnSpacing * attr->scale;
    if (attr->txtPosFlag == 0 && attr->defSpaceFlag == 1 && grid > 0.0) {
      const double base = std::min(p1->v, q2.v), n = std::ceil(std::fabs(l.v - base) / grid);
      l.v = l.v >= base ? base + n * grid : base - n * grid;
    }
    if (attr->txtOffset != 0)
      l.v -= Sign(attr->aboveDimln) * AboveGap(*attr, text);
    else if (attr->txtAlign >= 1 && attr->bentLeader == 0 && pv->chainFlag == 0)
      l.v += AlignShift(*attr, text);
    const JsPoint2 line = Rot(l, *p1, -rot);
    JsPoint2 f1{}, f2{};
    if (dmExtLnMk(attr, 1, p1, &line, breaks, dir, work, &f1) != 0) return 1;
    if (dmExtLnMk(attr, 2, p2, &line, breaks, dir, work, &f2) != 0) return 1;
    *foot1 = f1;
    *foot2 = f2;
    return 0;
  } catch (...) {
    return DimenErrCaught(kOp);
  }
}

int dmBentLeaderMk(int side, const JsDimAttr* attr, const JsPoint2* p0, const JsPoint2* p1, const JsPoint2* loc,
                   double dir, double rot, const JsPoint2* foot1, const JsPoint2* foot2, int sym, JsPoint2* landEnd,
                   JsDimWork* work) {
  constexpr const char* kOp = "dmBentLeaderMk";
  if (!attr || !p0 || !p1 || !loc || !foot1 || !foot2 || !landEnd || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  (void)dir;  // the landing is horizontal whatever the measuring direction
  *landEnd = *loc;
  JsDmLine* lines = Slots<JsDmLine>(work->lines, kDmVLLine, kDmSlotLanding + 1);
  if (lines) lines[kDmSlotLanding] = JsDmLine{};  // no landing from an earlier member stays
  if (attr->bentLeader == 0) return 0;
  if (!lines) return DimenErrLog(kDimenErrInternal, kOp);
  // A text on the line between its ends, or an open-ended line, needs none.
  double t = 0.0;
  if (Tval(*foot1, *foot2, *loc, &t) != 0) return 1;
  if (t >= 0.0 && t <= 1.0) return 0;
  if (sym != 0) return 0;
  const JsDimTextBndl& text = work->text1;
  const double w = text.width, h = text.height;
  int n = 0;
  JsPoint2 cut[2]{};
  if (dmLnTxtBoxIsect(loc, w, h, 0.0, foot1, foot2, &n, cut, nullptr) != 0) return 1;
  const double chord = n == 2 ? Dist(cut[0], cut[1]) : 0.0;
  const double need = chord + (attr->trmSize1 + attr->trmSize2) * attr->scale;
  if (Dist(*foot1, *foot2) >= need) return 0;

  const JsPoint2 mid = std::fabs(rot - 3.0 * kPi / 2.0) <= kAngSame ? Mid(*p0, *p1) : Mid(*foot1, *foot2);
  const double out = loc->u >= mid.u ? 1.0 : -1.0;  // away from the middle
  const double x0 = loc->u + out * w / 2.0, x1 = x0 + out * attr->bentLen * attr->scale;
  double y = loc->v;
  if (side != 0)
    y -= AboveGap(*attr, text);
  else
    y += AlignShift(*attr, text);
  lines[kDmSlotLanding] = LineOf(JsPoint2{x0, y}, JsPoint2{x1, y}, kDmElemShown);
  *landEnd = JsPoint2{x1 + out * w / 2.0, loc->v};
  return 0;
}
