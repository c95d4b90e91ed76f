// The dimension line between two feet and the leader to a moved text.
#include "dimcalc/DmDimLn.h"

#include <cmath>
#include <cstring>

#include "common/DbVec3.h"
#include "dimcalc/DmDimLnPlace.h"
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
constexpr double kCoincident = 1e-6;  // feet this close give one point
constexpr double kOpenLength = 1e20;  // the length of an open-ended line
constexpr double kParallel = 1e-12;
constexpr double kLeaderLen = 10.0;       // the construction of the sloped segment
constexpr double kLeaderSlope = kPi / 6;  // its angle against the line
constexpr int kLeaderStraight = 2;        // leader types
constexpr int kLeaderSloped = 3;
constexpr int kLeaderSlopedEnd = 4;

int Flag(bool shown) { return shown ? kDmElemShown : kDmElemEmpty; }

// Where the ray from b along d meets the line through p along q; false
// for parallels or a meeting behind b.
bool RayMeet(const JsPoint2& b, const JsPoint2& d, const JsPoint2& p, const JsPoint2& q, JsPoint2* out) {
  const double det = Cross(d, q);
  if (std::fabs(det) <= kParallel) return false;
  const double s = Cross(Sub(p, b), q) / det;
  if (!(s > 0.0)) return false;
  *out = Add(b, Mul(s, d));
  return true;
}

}  // namespace

int dmDimLeaderMk(const JsDimAttr* attr, const JsPoint2* foot1, const JsPoint2* foot2, double angle, int choice,
                  const JsPoint2* text, JsDimWork* work) {
  constexpr const char* kOp = "dmDimLeaderMk";
  if (!attr || !foot1 || !foot2 || !text || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  if (choice != kLeaderStraight && choice != kLeaderSloped && choice != kLeaderSlopedEnd) return 0;
  auto* leaders = Slots<JsDmPline>(work->leaders, kDmVLPolyline, 1);
  if (!leaders) return DimenErrLog(kDimenErrInternal, kOp);
  JsDmPline& leader = leaders[0];

  const JsPoint2 u = Dir(Angle(*foot1, *foot2));
  JsPoint2 from = Mid(*foot1, *foot2);
  if (choice == kLeaderSlopedEnd) from = Dist(*text, *foot1) <= Dist(*text, *foot2) ? *foot1 : *foot2;
  JsPoint2 pts[3] = {from, *text, *text};
  int n = 2;
  if (choice != kLeaderStraight) {
    // Sloped 30 degrees off the line, towards the text, until it meets the
    // line through the text along the text angle.
    const JsPoint2 rel = Sub(*text, from);
    const double along = Dot(rel, u) < 0.0 ? -1.0 : 1.0, side = Cross(u, rel) < 0.0 ? -1.0 : 1.0;
    const JsPoint2 slope = Rot(Mul(along, u), JsPoint2{0.0, 0.0}, along * side * kLeaderSlope);
    const JsPoint2 tip = Add(from, Mul(kLeaderLen, slope));
    JsPoint2 knee{};
    // A knee past the text along the line would turn the leader back: a
    // straight leader then.
    if (RayMeet(from, Sub(tip, from), *text, Dir(angle), &knee) && Dot(Sub(knee, *text), Mul(along, u)) <= 0.0) {
      pts[1] = knee;
      n = 3;
    }
  }
  if (leader.points.data && leader.points.owned) dmVLFree(&leader.points);
  leader.points = JsDimVList{};
  if (dmVLAlloc(kDmVLPoint2, n + 3, &leader.points) != 0) return DimenErrLog(kDimenErrNoMemory, kOp);
  std::memcpy(leader.points.data, pts, sizeof(JsPoint2) * n);
  leader.points.count = n;
  leader.visible = kDmElemShown;
  leader.filled = 0;
  leader.closed = 0;
  return 0;
}

int dmDimLnGeomMk(const JsDimAttr* attr, const JsPoint2* foot1, const JsPoint2* foot2, const JsPoint2* loc,
                  const JsPoint2* landEnd, double angle, int openEnd, JsDimWork* work) {
  constexpr const char* kOp = "dmDimLnGeomMk";
  if (!attr || !foot1 || !foot2 || !loc || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  auto* lines = Slots<JsDmLine>(work->lines, kDmVLLine, 3);
  auto* terms = Slots<JsDmTerm>(work->terms, kDmVLTerminator, 2);
  if (!lines || !terms) return DimenErrLog(kDimenErrInternal, kOp);
  const bool landed =
      landEnd && work->lines.count > kDmSlotLanding && lines[kDmSlotLanding].words[kDmLineFlag] != kDmElemEmpty;
  const JsPoint2 tp = landed ? *landEnd : *loc;  // the text point

  double len = Dist(*foot1, *foot2);
  if (len < kCoincident) {
    JsDmLnText place{};
    place.given = tp;
    return dmDimLnTextPlace(attr, foot1, foot2, &place, angle, work);
  }
  try {
    const YeDimenPriVars* pv = dmPriVarsGet(JgOm);
    const bool leaderFree = attr->leaderType == 0;
    const bool above = leaderFree && attr->txtOffset != 0, kept = leaderFree && attr->txtPosFlag != 0;
    if (openEnd != 0) len = kOpenLength;
    if (dmDimLeaderMk(attr, foot1, foot2, angle, attr->leaderType, &tp, work) != 0) return 1;

    const double a = Angle(*foot1, *foot2), a1 = dmAngNorm(a + kPi), t = dmAngNorm(angle);
    const JsPoint2 u = Dir(a);
    JsDimTextBndl& text = work->text1;
    const double w = text.width, h = text.height, ext = attr->dimlnLen * attr->scale;
    TermEnd e1, e2;
    if (TermEnds(attr, &e1, &e2) != 0) return 1;
    double par = 0.0;
    if (Tval(*foot1, *foot2, tp, &par) != 0) return 1;
    const JsPoint2 mid = Mid(*foot1, *foot2);

    // Whether the terminators go outside: a line too short for them (and,
    // with the text in the line, for the text's chord at the middle), or
    // the flip.
    double need = e1.size + e2.size + ext;
    if (!above) {
      int n = 0;
      JsPoint2 c[2]{};
      if (dmLnTxtBoxIsect(&mid, w, h, t, foot1, foot2, &n, c, nullptr) != 0) return 1;
      if (n == 2) need += Dist(c[0], c[1]);
    }
    const bool outside = len < need || attr->dimlnFlip != 0;

    // The text centre: kept, carried by a leader, or at the middle (beyond
    // the nearer foot when the terminators go outside).
    JsPoint2 centre = mid;
    if (kept || landed || !leaderFree) {
      centre = tp;
    } else if (outside && attr->lnrAux == 0) {
      const bool second = par >= 0.5;
      const TermEnd& e = second ? e2 : e1;
      centre = Add(second ? *foot2 : *foot1, Mul((second ? 1.0 : -1.0) * (e.size + e.extension + w / 2.0), u));
    }
    if (above) {
      const double lift = std::fabs(attr->aboveDimln) * attr->scale + h / 2.0 - text.groupOffset;
      centre = Add(centre, Mul((attr->aboveDimln < 0.0 ? -1.0 : 1.0) * lift, JsPoint2{-std::sin(t), std::cos(t)}));
    }

    // The text box cuts the line it stands in.
    int n = 0;
    JsPoint2 cut[2]{};
    double cp[2]{};
    if (!above && dmLnTxtBoxIsect(&centre, w, h, t, foot1, foot2, &n, cut, cp) != 0) return 1;
    const bool cuts = n == 2;
    const bool cutInside = cuts && cp[1] > 0.0 && cp[0] < 1.0;  // the box stands over the line itself
    const bool both = !e1.suppressed && !e2.suppressed;

    JsPoint2 piece1[2]{}, piece2[2]{};
    bool has1 = true, has2 = true;
    if (!outside) {
      // Inside: the line from each terminator's base towards the text.
      const JsPoint2 b1 = Add(*foot1, Mul(e1.shorten, u)), b2 = Sub(*foot2, Mul(e2.shorten, u));
      lines[kDmSlotDimLn] = LineOf(b1, b2, Flag(both && !cutInside));
      piece1[0] = b1;
      piece2[0] = b2;
      piece1[1] = cutInside ? cut[0] : mid;
      piece2[1] = cutInside ? cut[1] : mid;
      if (cuts && cp[0] >= 1.0) piece2[1] = cut[0];  // a text beyond foot 2: the line runs on to it
      if (cuts && cp[1] <= 0.0) piece1[1] = cut[1];
      has1 = !e1.suppressed && (cutInside || !both || (cuts && cp[1] <= 0.0));
      has2 = !e2.suppressed && (cutInside || !both || (cuts && cp[0] >= 1.0));
    } else {
      // Outside: the line between the feet, the pieces outward past the
      // terminators and on to a text standing beyond them.
      lines[kDmSlotDimLn] = LineOf(*foot1, *foot2, Flag(both && (!cutInside || attr->dimlnForce != 0)));
      piece1[0] = Sub(*foot1, Mul(e1.shorten, u));
      piece1[1] = Sub(*foot1, Mul(e1.shorten + e1.extension, u));
      piece2[0] = Add(*foot2, Mul(e2.shorten, u));
      piece2[1] = Add(*foot2, Mul(e2.shorten + e2.extension, u));
      if (cuts && cp[1] < 0.0 && Dist(*foot1, cut[1]) > Dist(*foot1, piece1[1])) piece1[1] = cut[1];
      if (cuts && cp[0] > 1.0 && Dist(*foot2, cut[0]) > Dist(*foot2, piece2[1])) piece2[1] = cut[0];
      has1 = !e1.suppressed && attr->suppOdLine != 1;
      has2 = !e2.suppressed && attr->suppOdLine != 1;
    }
    lines[kDmSlotDimLn1] = LineOf(piece1[0], piece1[1], Flag(has1));
    lines[kDmSlotDimLn2] = LineOf(piece2[0], piece2[1], Flag(has2));

    // Terminators point outward from inside, inward from outside.
    if (dmTermGeomMk(attr, 1, foot1, outside ? a : a1, &terms[0]) != 0 ||
        dmTermGeomMk(attr, 2, foot2, outside ? a1 : a, &terms[1]) != 0)
      return 1;
    if (e1.suppressed) terms[0].visible = kDmElemEmpty;
    if (e2.suppressed) terms[1].visible = kDmElemEmpty;

    if (leaderFree && !above && pv->chainFlag == 0 && dmTxtOffsetAlign(&centre, attr, &text, t) != 0) return 1;
    const double c = std::cos(t), s = std::sin(t);
    text.x = centre.u - (w / 2.0 * c - h / 2.0 * s);
    text.y = centre.v - (w / 2.0 * s + h / 2.0 * c);
    text.angle = t;

    // The cut points as grips; without a cut their slots stay empty.
    auto* crit = Slots<JsDmCritPnt>(work->crits, kDmVLCritPoint, kDmCritCut2 + 1);
    if (crit) {
      const int slot[2] = {kDmCritCut1, kDmCritCut2};
      const uint8_t code[2] = {kDmCritCodeCut1, kDmCritCodeCut2};
      for (int k = 0; k < 2; ++k) {
        JsDmCritPnt& p = crit[slot[k]];
        std::memset(static_cast<void*>(&p), 0, sizeof p);
        if (!cuts) continue;
        p.visible = kDmElemShown;
        p.code = code[k];
        p.x = cut[k].u;
        p.y = cut[k].v;
      }
    }
    return 0;
  } catch (...) {
    return DimenErrCaught(kOp);
  }
}
