// Centre lines: the pitch circle of a hole pattern with the marks at its
// holes (79), the straight or arc-shaped centre line (86), their dashes and
// the body that writes them into the work lists.
#include "dimcalc/DmCtrLine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/DbVec3.h"
#include "dimcalc/DmBrkView.h"
#include "dimcalc/DmEvalWrap.h"
#include "dimcalc/DmLnGeom.h"
#include "dimeval/DimenErr.h"

namespace {

using namespace dmpt2;
using dbvec::kPi;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kOnPoint = 1e-6;                 // points this close are one
constexpr double kSameAng = 1e-8;                 // angles this close are one
constexpr double kSolveTol = 1e-12;               // a 2 x 2 determinant at most this is singular
constexpr double kMinHalf = 0.08726646259971647;  // 5 degrees: the least half of an arc-shaped line
constexpr int kMaxDashes = 100000;
constexpr int kMarkCross = 1;
constexpr int kMarkArcs = 2;
constexpr int kMarkBroken = 3;
constexpr int32_t kClExtended = 1;  // clFlags: the centre lines extend
constexpr int32_t kClNoMark = 2;    // clFlags: no centre marks
constexpr int32_t kOwnLengths = 1;  // objFlags: the member's own extension lengths
constexpr uint8_t kCodeArmA = 25;   // an arm along the radial direction with its extension
constexpr uint8_t kCodeArmT = 26;   // a tangential arm with its extension

double Norm(double a) {
  double v = std::fmod(a, kTwoPi);
  if (v < 0.0) v += kTwoPi;
  if (v < kSameAng || kTwoPi - v < kSameAng) v = 0.0;
  return v;
}

// The sizes of the centre lines: half the mark, the gap, the extension,
// the factor (scale x view scale).
struct Sizes {
  double f, h, g, x;
};
Sizes SizesOf(const JsDimAttr& a, const JsDimTextPlace& tp) {
  const double vs = tp.cenMark ? tp.sizeFactor : 1.0;
  const double f = a.scale * vs;
  return {f, a.cenMarkSize * f / 2.0, a.gapLen * f, a.overrun * f};
}
// The extension of side k (0 to 3): X, or the member's own length.
double ExtOf(const JsDimAttr& a, const JsDimTextPlace& tp, const Sizes& s, int k) {
  return (a.objFlags & kOwnLengths) ? tp.reals[k] * s.f : s.x;
}

// The angle a length takes on a circle of radius r (a ratio above 1 a
// half-turn).
double ArcAng(double l, double r) { return 2.0 * std::asin(std::min(1.0, l / (2.0 * r))); }

// The dashes of one side from `from` to `to` (from < to along the side):
// each after a gap, long and short in turn starting with `firstLong`, the
// last cut at the side's end. Intervals appended; false past the cap.
bool Dashes(double from, double to, double lng, double shrt, double gap, bool firstLong,
            std::vector<std::pair<double, double>>* out) {
  bool longNext = firstLong;
  double pos = from;
  while (true) {
    const double s = pos + gap;
    if (s >= to) return true;
    const double len = longNext ? lng : shrt;
    const double e = len > 0.0 ? std::min(s + len, to) : to;
    if (static_cast<int>(out->size()) >= kMaxDashes) return false;
    out->push_back({s, e});
    pos = e;
    longNext = !longNext;
    if (e >= to) return true;
  }
}

JsDmArc ArcOf(const JsPoint2& c, double r, double s, double e) {
  return JsDmArc{0, 0, 0, kDmElemShown, r, Norm(s), Norm(e), c.u, c.v};
}

// The member's points moved into the view's displayed coordinates.
int MovedPoints(const JsDimInfo* info, const JsDimVList& l, std::vector<JsPoint2>* out) {
  if (l.kind != kDmVLPoint2 || !l.data || l.count < 1) return 1;
  const auto* p = static_cast<const JsPoint2*>(l.data);
  out->assign(p, p + l.count);
  std::vector<double> xy(2 * out->size());
  for (size_t i = 0; i < out->size(); ++i) {
    xy[2 * i] = (*out)[i].u;
    xy[2 * i + 1] = (*out)[i].v;
  }
  if (DmOrgPntInV3(info, static_cast<int>(out->size()), xy.data()) != 0) return 1;
  for (size_t i = 0; i < out->size(); ++i) (*out)[i] = JsPoint2{xy[2 * i], xy[2 * i + 1]};
  return 0;
}

// Whether a point moved back into model coordinates still maps.
bool MapsBack(const JsDimInfo* info, const JsPoint2& p) {
  double xy[2] = {p.u, p.v};
  return DmRalePntInV3(info, 1, xy) == 0;
}

// The broken straight line through m along d: a short dash on the middle,
// then each side outwards to len[0] (towards -d) and len[1] (towards +d).
// Critical points 0 and 1 at the sides' ends.
bool BrokenLine(const JsPoint2& m, const JsPoint2& d, const double len[2], const Sizes& s, JsDmCtrLnGeom* g) {
  const double h = s.h;
  g->lines.push_back(LineOf(Sub(m, Mul(std::min(h, len[0]), d)), Add(m, Mul(std::min(h, len[1]), d)), kDmElemShown));
  for (int side = 0; side < 2; ++side) {
    const JsPoint2 dir = side == 0 ? Mul(-1.0, d) : d;
    std::vector<std::pair<double, double>> iv;
    if (!Dashes(h, len[side], 6.0 * h, 2.0 * h, s.g, true, &iv)) return false;
    for (const auto& [a, b] : iv) g->lines.push_back(LineOf(Add(m, Mul(a, dir)), Add(m, Mul(b, dir)), kDmElemShown));
    g->crits[side] = CritOf(kDmCtrLnCodeLine, static_cast<int>(g->lines.size()) - 1, Add(m, Mul(len[side], dir)), side);
  }
  return true;
}

// The broken arc about c of radius r from the middle angle mid outwards by
// half[0] (backwards) and half[1] (forwards), in angles.
bool BrokenArc(const JsPoint2& c, double r, double mid, const double half[2], const Sizes& s, bool ends,
               JsDmCtrLnGeom* g) {
  const double sh = ArcAng(2.0 * s.h, r), lg = ArcAng(6.0 * s.h, r), gap = ArcAng(s.g, r);
  g->arcs.push_back(ArcOf(c, r, mid - std::min(sh / 2.0, half[0]), mid + std::min(sh / 2.0, half[1])));
  for (int side = 0; side < 2; ++side) {
    std::vector<std::pair<double, double>> iv;
    if (!Dashes(sh / 2.0, half[side], lg, sh, gap, true, &iv)) return false;
    for (const auto& [a, b] : iv)
      g->arcs.push_back(side == 0 ? ArcOf(c, r, mid - b, mid - a) : ArcOf(c, r, mid + a, mid + b));
    if (ends) {
      const double at = side == 0 ? mid - half[0] : mid + half[1];
      g->crits[side] = CritOf(kDmCtrLnCodeArc, static_cast<int>(g->arcs.size()) - 1, Add(c, Mul(r, Dir(at))), side);
    }
  }
  return true;
}

// The holes of a first member about q: sorted by angle from the first, the
// ones on the centre or at the angle of the one before dropped.
std::vector<JsDmCtrLnHole> HolesOf(const std::vector<JsPoint2>& p, const JsPoint2& q, double r) {
  std::vector<JsDmCtrLnHole> h;
  if (p.size() < 2) return h;
  const double a0 = Angle(q, p[1]);
  for (size_t i = 1; i < p.size(); ++i) {
    JsDmCtrLnHole e{p[i], Norm(Angle(q, p[i]) - a0), 0, 0};
    if (Dist(p[i], q) < kOnPoint) continue;
    e.off = std::fabs(Dist(p[i], q) - r) > kOnPoint ? 1 : 0;
    h.push_back(e);
  }
  std::stable_sort(h.begin(), h.end(),
                   [](const JsDmCtrLnHole& a, const JsDmCtrLnHole& b) { return dmCtrLnAngCmp(&a, &b) < 0; });
  std::vector<JsDmCtrLnHole> kept;
  for (JsDmCtrLnHole e : h) {
    if (!kept.empty() && std::fabs(Norm(e.ang + a0) - kept.back().ang) <= kSameAng) continue;
    e.ang = Norm(e.ang + a0);
    kept.push_back(e);
  }
  return kept;
}

// A hole's mark ends seen from q: the ends of its tangential line, or with
// the no-mark flag its angle less and plus half a mark.
void MarkEnds(const JsDmCtrLnHole& e, const JsPoint2& q, double h, double gm, bool noMark, double* lo, double* hi) {
  if (noMark) {
    *lo = e.ang - gm;
    *hi = e.ang + gm;
    return;
  }
  const JsPoint2 t = Dir(e.ang + kPi / 2.0);
  *lo = Angle(q, Sub(e.c, Mul(h, t)));
  *hi = Angle(q, Add(e.c, Mul(h, t)));
  if (*hi < *lo) *hi += kTwoPi;
}

// The extension arcs before the first hole's mark and after the last's,
// their outer ends critical points 0 and 1 (code 28), hidden when they do
// not map back.
void ExtArcs(const JsDimInfo* info, const JsDimAttr& a, const JsDimTextPlace& tp, const Sizes& s, const JsPoint2& q,
             double r, double firstLo, double lastHi, double gA, JsDmCtrLnGeom* g) {
  const double before = std::max(0.0, ExtOf(a, tp, s, 0) / r), after = std::max(0.0, ExtOf(a, tp, s, 1) / r);
  const double e0 = firstLo - gA, s1 = lastHi + gA;
  g->arcs.push_back(ArcOf(q, r, e0 - before, e0));
  g->crits[0] = CritOf(kDmCtrLnCodeArc, static_cast<int>(g->arcs.size()) - 1, Add(q, Mul(r, Dir(e0 - before))), 0);
  g->arcs.push_back(ArcOf(q, r, s1, s1 + after));
  g->crits[1] = CritOf(kDmCtrLnCodeArc, static_cast<int>(g->arcs.size()) - 1, Add(q, Mul(r, Dir(s1 + after))), 1);
  for (int k = 0; k < 2; ++k)
    if (!MapsBack(info, JsPoint2{g->crits[k].x, g->crits[k].y})) g->crits[k].visible = kDmElemEmpty;
}

// The first member of 79: the pitch circle's arcs by the mark type.
int FirstMember(const JsDimInfo* info, const JsDimAttr& a, const JsDimTextPlace& tp, const std::vector<JsPoint2>& p,
                const JsPoint2& q, double r, JsDmCtrLnGeom* g) {
  const Sizes s = SizesOf(a, tp);
  const std::vector<JsDmCtrLnHole> holes = HolesOf(p, q, r);
  if (holes.empty()) return 0;
  const bool noMark = (a.clFlags & kClNoMark) != 0, ext = (a.clFlags & kClExtended) != 0;
  const bool full = tp.ang[1] != 0.0;
  const double gm = ArcAng(s.h, r), gA = ArcAng(s.g, r);
  const size_t n = holes.size();
  std::vector<double> lo(n), hi(n);
  for (size_t i = 0; i < n; ++i) MarkEnds(holes[i], q, s.h, gm, noMark, &lo[i], &hi[i]);
  if (a.cenMarkType == kMarkArcs) {
    for (size_t i = 0; i < n; ++i) {
      if (noMark) g->arcs.push_back(ArcOf(q, r, holes[i].ang - gm, holes[i].ang + gm));
      if (i + 1 == n && !full) break;
      const size_t j = (i + 1) % n;
      if (j == i) break;
      const double spacing = Norm(holes[j].ang - holes[i].ang);
      const double from = hi[i] + gA;
      double to = lo[j] - gA;
      while (to < from) to += kTwoPi;
      if (to - from < (spacing > 0.0 ? spacing : kTwoPi)) g->arcs.push_back(ArcOf(q, r, from, to));
    }
    if (!full && ext) ExtArcs(info, a, tp, s, q, r, lo[0], hi[n - 1], gA, g);
  } else if (a.cenMarkType == kMarkBroken) {
    const double start = lo[0];
    double end = full ? start + kTwoPi : hi[n - 1];
    while (end < start) end += kTwoPi;
    const double sh = ArcAng(2.0 * s.h, r), lg = ArcAng(6.0 * s.h, r);
    std::vector<std::pair<double, double>> iv;
    // The first dash is short and starts at the span's start.
    const double e0 = std::min(start + sh, end);
    iv.push_back({start, e0});
    if (e0 < end && !Dashes(e0, end, lg, sh, gA, true, &iv)) return 1;
    for (const auto& [x, y] : iv) g->arcs.push_back(ArcOf(q, r, x, y));
    if (!full && ext) ExtArcs(info, a, tp, s, q, r, lo[0], hi[n - 1], gA, g);
  }
  return 0;
}

// A later member of 79: the mark at its hole along the radial direction.
int LaterMember(const JsDimInfo* info, const JsDimAttr& a, const JsDimTextPlace& tp, JsPoint2 hole, const JsPoint2& q,
                double r, JsDmCtrLnGeom* g) {
  const Sizes s = SizesOf(a, tp);
  const int type = a.cenMarkType;
  if ((a.clFlags & kClNoMark) && type != kMarkCross) return 0;
  const double ang = Angle(q, hole);
  bool ext = (a.clFlags & kClExtended) != 0;
  if (std::fabs(Dist(hole, q) - r) > kOnPoint && type == kMarkBroken) {
    hole = Add(q, Mul(r, Dir(ang)));
    if (!MapsBack(info, hole)) return 0;
    ext = false;
  }
  const double hr = tp.ang[0];
  const JsPoint2 u = Dir(ang), t = Dir(ang + kPi / 2.0);
  g->lines.push_back(LineOf(Sub(hole, Mul(s.h, u)), Add(hole, Mul(s.h, u)), kDmElemShown));
  const bool radial = ext && hr > kOnPoint;
  JsPoint2 armEnd[2] = {Sub(hole, Mul(s.h, u)), Add(hole, Mul(s.h, u))};
  int armIdx[2] = {0, 0};
  if (radial) {
    for (int k = 0; k < 2; ++k) {
      const JsPoint2 dir = k == 0 ? Mul(-1.0, u) : u;
      double len = ExtOf(a, tp, s, k);
      if (hr > s.h + s.g) len += hr - s.h - s.g;
      std::vector<std::pair<double, double>> iv;
      if (type == kMarkBroken) {
        if (!Dashes(s.h, s.h + len, 6.0 * s.h, 2.0 * s.h, s.g, true, &iv)) return 1;
      } else if (len > 0.0) {
        iv.push_back({s.h + s.g, s.h + s.g + len});
      }
      for (const auto& [x, y] : iv) {
        g->lines.push_back(LineOf(Add(hole, Mul(x, dir)), Add(hole, Mul(y, dir)), kDmElemShown));
        armEnd[k] = Add(hole, Mul(y, dir));
        armIdx[k] = static_cast<int>(g->lines.size()) - 1;
      }
    }
  }
  g->crits[0] = CritOf(radial ? kCodeArmA : kDmCtrLnCodeLine, armIdx[0], armEnd[0], 0);
  g->crits[1] = CritOf(radial ? kCodeArmA : kDmCtrLnCodeLine, armIdx[1], armEnd[1], 1);
  if (type == kMarkBroken) return 0;
  g->lines.push_back(LineOf(Sub(hole, Mul(s.h, t)), Add(hole, Mul(s.h, t)), kDmElemShown));
  const int tIdx = static_cast<int>(g->lines.size()) - 1;
  JsPoint2 tEnd[2] = {Sub(hole, Mul(s.h, t)), Add(hole, Mul(s.h, t))};
  int tIx[2] = {tIdx, tIdx};
  const bool tangential = type == kMarkCross && ext && hr > kOnPoint;
  if (tangential) {
    for (int k = 0; k < 2; ++k) {
      const JsPoint2 dir = k == 0 ? Mul(-1.0, t) : t;
      const double from = s.h + s.g, to = std::max(s.h + s.g, hr) + ExtOf(a, tp, s, k + 2);
      g->lines.push_back(LineOf(Add(hole, Mul(from, dir)), Add(hole, Mul(to, dir)), kDmElemShown));
      tEnd[k] = Add(hole, Mul(to, dir));
      tIx[k] = static_cast<int>(g->lines.size()) - 1;
    }
  }
  g->crits[2] = CritOf(tangential ? kCodeArmT : kDmCtrLnCodeLine, tIx[0], tEnd[0], 0);
  g->crits[3] = CritOf(tangential ? kCodeArmT : kDmCtrLnCodeLine, tIx[1], tEnd[1], 1);
  return 0;
}

}  // namespace

int dmCtrLnAngCmp(const JsDmCtrLnHole* a, const JsDmCtrLnHole* b) {
  if (!a || !b) return 0;
  if (std::fabs(a->ang - b->ang) <= kSameAng) return 0;
  return b->ang > a->ang ? -1 : 1;
}

int dmCtrLnPitchCircle(const JsDimInfo* info, const JsPerDmAttr* first, JsPoint2* q, double* r) {
  constexpr const char* kOp = "dmCtrLnPitchCircle";
  if (!first || !q || !r) return DimenErrLog(kDimenErrNullArg, kOp);
  std::vector<JsPoint2> p;
  if (MovedPoints(info, first->points, &p) != 0) return DimenErrLog(kDimenErrInternal, kOp);
  const size_t holes = p.size() - 1;
  if (first->radius != 0.0) {
    *q = p[0];
  } else if (holes < 2) {
    return DimenErrLog(kDimenErrInternal, "dmCtrLnPitchCircle: fewer than two holes and no centre");
  } else if (holes == 2) {
    *q = Mid(p[1], p[2]);
  } else {
    // The perpendicular bisectors of holes 1-2 and 2-3.
    const JsPoint2 m1 = Mid(p[1], p[2]), m2 = Mid(p[2], p[3]);
    const JsPoint2 d1 = Sub(p[2], p[1]), d2 = Sub(p[3], p[2]);
    const JsDmLine b1 = LineOf(m1, Add(m1, JsPoint2{-d1.v, d1.u}), 0);
    const JsDmLine b2 = LineOf(m2, Add(m2, JsPoint2{-d2.v, d2.u}), 0);
    JsPoint x{};
    if (std::fabs(Cross(d1, d2)) <= kOnPoint || dmAngX2Ln(&b1, &b2, &x) != 0)
      return DimenErrLog(kDimenErrInternal, "dmCtrLnPitchCircle: the holes lie on a line");
    *q = JsPoint2{x.x, x.y};
  }
  if (p.size() < 2) return DimenErrLog(kDimenErrInternal, "dmCtrLnPitchCircle: no hole");
  *r = Dist(p[1], *q);
  if (!(*r >= kOnPoint)) return DimenErrLog(kDimenErrInternal, "dmCtrLnPitchCircle: no radius");
  return 0;
}

int dmBoltCircleCtrLn(const JsDimInfo* info, const JsDimAttr* attr, const JsDimTextPlace* tp, JsDmCtrLnGeom* geom) {
  constexpr const char* kOp = "dmBoltCircleCtrLn";
  if (!info || !attr || !tp || !geom) return DimenErrLog(kDimenErrNullArg, kOp);
  const int n = info->members.count;
  const auto* m = static_cast<const JsPerDmAttr*>(info->members.data);
  if (info->members.kind != kDmVLMember || !m || n < 1) return DimenErrLog(kDimenErrInternal, kOp);
  // The pitch circle is the first member's, found again for each member.
  JsPoint2 q{};
  double r = 0.0;
  if (dmCtrLnPitchCircle(info, &m[0], &q, &r) != 0) return 1;
  std::vector<JsPoint2> p;
  if (MovedPoints(info, tp->points, &p) != 0) return DimenErrLog(kDimenErrInternal, kOp);
  if (n == 1) {
    if (FirstMember(info, *attr, *tp, p, q, r, geom) != 0) return 1;
    return 0;
  }
  return LaterMember(info, *attr, *tp, p[0], q, r, geom);
}

int dmCtrLnGeom(const JsDimInfo* info, const JsDimAttr* attr, const JsDimTextPlace* tp, JsDmCtrLnGeom* geom) {
  constexpr const char* kOp = "dmCtrLnGeom";
  if (!info || !attr || !tp || !geom) return DimenErrLog(kDimenErrNullArg, kOp);
  std::vector<JsPoint2> p;
  if (MovedPoints(info, tp->points, &p) != 0 || p.size() < 2)
    return DimenErrLog(kDimenErrInternal, "dmCtrLnGeom: fewer than two points");
  const Sizes s = SizesOf(*attr, *tp);
  const double p1 = tp->ang[0];
  double ext[2] = {ExtOf(*attr, *tp, s, 0), ExtOf(*attr, *tp, s, 1)};
  // A clipped piece's cut ends: bit 0 its end (point 1), bit 1 its start.
  const int endFlag = info->endFlags;
  bool shown[2] = {true, true};
  JsPoint2 mid{}, dir{};
  double half = 0.0;
  if (p1 == -1.0) {
    mid = Mid(p[0], p[1]);
    half = Dist(p[0], p[1]) / 2.0;
    dir = Dir(Angle(p[0], p[1]));
    for (int k = 0; k < 2; ++k)
      if (endFlag & (k == 0 ? 2 : 1)) {
        ext[k] = 0.0;
        shown[k] = false;
      }
  } else if (p.size() < 4 && Dist(p[0], p[1]) < kOnPoint) {
    // The arc-shaped line about point 0.
    const double r = std::fabs(p1);
    if (r < kOnPoint) return DimenErrLog(kDimenErrInternal, "dmCtrLnGeom: an arc without radius");
    const double st = tp->ang[1], en = tp->ang[2];
    const bool circle = std::fabs(en - st - kTwoPi) <= kOnPoint;
    const double minHalf = std::min(ArcAng(2.0 * s.h, r) / 2.0, kMinHalf);
    double h[2] = {std::max((en - st) / 2.0 + ext[0] / r, minHalf), std::max((en - st) / 2.0 + ext[1] / r, minHalf)};
    const double over = h[0] + h[1] - kTwoPi;
    if (over > 0.0) {
      h[0] -= over / 2.0;
      h[1] -= over / 2.0;
    }
    if (!BrokenArc(p[0], r, (st + en) / 2.0, h, s, !circle, geom))
      return DimenErrLog(kDimenErrInternal, "dmCtrLnGeom: too many dashes");
    return 0;
  } else if (p.size() < 4) {
    mid = Mid(p[0], p[1]);
    half = std::min(p1, std::fabs(tp->ang[2] - tp->ang[1]) * p1 * kPi / 2.0);
    double a = Angle(p[0], p[1]) + kPi / 2.0;
    if (a > kPi) a -= kPi;
    dir = Dir(a);
  } else {
    const double d1 = Angle(p[0], p[1]), d2 = Angle(p[2], p[3]);
    const double dd = std::fabs(d1 - d2);
    JsPoint2 a{}, b{};
    if (dd < kOnPoint || std::fabs(dd - kTwoPi) < kOnPoint) {
      a = Mid(p[0], p[2]);
      b = Mid(p[1], p[3]);
    } else if (std::fabs(dd - kPi) < kOnPoint) {
      a = Mid(p[0], p[3]);
      b = Mid(p[1], p[2]);
    } else {
      // The crossing of the two lines, then the bisector over the span of
      // their projections.
      const JsPoint2 u1 = Sub(p[1], p[0]), u2 = Sub(p[3], p[2]);
      const double det = Cross(u1, u2);
      if (std::fabs(det) <= kSolveTol) return DimenErrLog(kDimenErrInternal, "dmCtrLnGeom: the lines do not cross");
      const double t = Cross(Sub(p[2], p[0]), u2) / det;
      const JsPoint2 x = Add(p[0], Mul(t, u1));
      JsPoint2 e1 = Mul(1.0 / std::hypot(u1.u, u1.v), u1), e2 = Mul(1.0 / std::hypot(u2.u, u2.v), u2);
      if (Dot(e1, e2) < 0.0) e2 = Mul(-1.0, e2);
      JsPoint2 bis = Add(e1, e2);
      bis = Mul(1.0 / std::hypot(bis.u, bis.v), bis);
      double lo = 0.0, hi = 0.0;
      for (int i = 0; i < 4; ++i) {
        const double v = Dot(Sub(p[i], x), bis);
        lo = i == 0 ? v : std::min(lo, v);
        hi = i == 0 ? v : std::max(hi, v);
      }
      a = Add(x, Mul(lo, bis));
      b = Add(x, Mul(hi, bis));
    }
    mid = Mid(a, b);
    half = Dist(a, b) / 2.0;
    dir = Dir(Angle(a, b));
  }
  const double len[2] = {half + ext[0], half + ext[1]};
  if (!BrokenLine(mid, dir, len, s, geom)) return DimenErrLog(kDimenErrInternal, "dmCtrLnGeom: too many dashes");
  for (int k = 0; k < 2; ++k)
    if (!shown[k]) geom->crits[k].visible = kDmElemEmpty;
  return 0;
}

int dmEvalCtrLine(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work) {
  if (!info || !attr || !work) return DimenErrLog(kDimenErrNullArg, "dmEvalCtrLine");
  JsDimTextPlace tp{};
  int before = 0;
  if (dmEvalBodyInfo(info, attr, &tp, work, &before) != 0) return 1;
  auto fail = [&tp]() {
    dmFreeDimVLists(&tp);
    return 1;
  };
  JsDmCtrLnGeom g{};
  const bool bolt = tp.type == 79;
  if (bolt ? dmBoltCircleCtrLn(info, attr, &tp, &g) != 0 : dmCtrLnGeom(info, attr, &tp, &g) != 0) return fail();
  const JsDmEvalSizes sizes{
      std::max(1, static_cast<int>(g.lines.size())), 0, 0, std::max(1, static_cast<int>(g.arcs.size())), 0, 0, 4};
  if (dmEvalBodyLists(&sizes, before, &tp, work) != 0) return 1;
  std::copy(g.lines.begin(), g.lines.end(), static_cast<JsDmLine*>(work->lines.data));
  std::copy(g.arcs.begin(), g.arcs.end(), static_cast<JsDmArc*>(work->arcs.data));
  std::copy(g.crits, g.crits + 4, static_cast<JsDmCritPnt*>(work->crits.data));
  // The pitch circle's arcs are cut at the breaks (not a hole's mark); the
  // straight line whole with its ends followed.
  int st = 0;
  if (bolt && info->members.count == 1 && (attr->cenMarkType == kMarkArcs || attr->cenMarkType == kMarkBroken))
    st = DmClip(info, &work->arcs, &work->crits, 0);
  else if (!bolt)
    st = DmClip(info, g.lines.empty() ? &work->arcs : &work->lines, &work->crits, 1);
  if (st != 0) return fail();
  return dmEvalBodyEnd(info, attr, before, nullptr, &tp, work);
}
