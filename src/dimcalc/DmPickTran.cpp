// The parts of an evaluated dimension a pick names: line layouts, the
// datum pick filter, elements by group and index, the translation of hits
// into item codes and back by type family, and the nearest extension line.
#include "dimcalc/DmPickTran.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>
#include <initializer_list>

#include "common/DbFtrVersion.h"
#include "dimcalc/DmCopious.h"
#include "dimcalc/DmEvalDim.h"
#include "dimcalc/DmTextInfo.h"
#include "dimeval/DimenErr.h"
#include "dimeval/DmAngGeom.h"
#include "dimeval/YeDimenVars.h"
#include "om/OmGlobals.h"

namespace {

constexpr double kTwoPi = 6.28318530717958647692;

bool In(int t, std::initializer_list<int> set) {
  for (int v : set)
    if (v == t) return true;
  return false;
}

// The list of an element kind, or null.
JsDimVList* ListOf(JsDimOut* out, int kind) {
  switch (kind) {
    case kDmHitCrit: return &out->crits;
    case kDmHitLine: return &out->lines;
    case kDmHitPline: return &out->leaders;
    case kDmHitCircle: return &out->shapes;
    case kDmHitArc: return &out->arcs;
    case kDmHitLine2: return &out->ctrLines;
    case kDmHitTerm: return &out->terms;
    case kDmHitText: return &out->texts;
    default: return nullptr;
  }
}

enum class Family {
  None,
  Linear,
  Radial,
  Angular,
  Ordinate,
  Ordinate2,
  Leader,
  Balloon,
  Frame,
  Datum,
  Target,
  Cross,
  CtrMark,
  CtrLine
};

Family FamilyOf(int t) {
  if (In(t, {1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 15, 17, 18, 19, 21, 25, 27, 28, 29, 90})) return Family::Linear;
  if (In(t, {30, 31, 35, 39, 43, 44, 76, 80, 83})) return Family::Radial;
  if (In(t, {48, 52, 56, 60, 74, 87})) return Family::Angular;
  if (In(t, {4, 8, 12, 16, 20})) return Family::Ordinate;
  if (t == 88) return Family::Ordinate2;
  if (t == 64) return Family::Leader;
  if (t == 65) return Family::Balloon;
  if (In(t, {67, 68, 69})) return Family::Frame;
  if (In(t, {70, 71, 77, 78, 81, 82})) return Family::Datum;
  if (In(t, {72, 73, 84, 85})) return Family::Target;
  if (t == 89) return Family::Cross;
  if (t == 66) return Family::CtrMark;
  if (t == 79 || t == 86) return Family::CtrLine;
  return Family::None;  // 26 and 75
}

struct Ctx {
  int base;     // line base, -1 none
  int special;  // special line, -1 none
  int r1, r2;   // extension-line index ranges of sides 1 and 2
};

// Direction 1: the item of a raw hit (kind, index) of a family; false keeps the raw kind.
bool ToItem(Family f, const Ctx& c, int kind, int i, int* code, int* index) {
  const int b = c.base, s = c.special;
  auto set = [&](int k, int j) {
    *code = k;
    *index = j;
    return true;
  };
  switch (f) {
    case Family::Linear:
    case Family::Angular:
      if (kind == kDmHitArc && f == Family::Angular && i >= 0 && i <= 2) return set(kDmItemDimArc1 + i, i);
      if (kind != kDmHitLine) return false;
      if (b >= 0 && i >= b && i <= b + c.r1) return set(kDmItemExtLn1, i - b);
      if (b >= 0 && i > b + c.r1 && i <= b + c.r1 + c.r2 + 1) return set(kDmItemExtLn2, i - b - c.r1 - 1);
      if (f == Family::Angular) return false;
      if (i == s) return set(kDmItemSpecial, i);
      // Only the three pieces of the dimension line have codes.
      if ((s < 0 || s > i) && i >= 0 && i <= 2) return set(kDmItemDimLn1 + i, i);
      return false;
    case Family::Radial:
      if (kind == kDmHitArc && (i == 0 || i == 1)) return set(kDmItemRadArc1 + i, i);
      if (kind != kDmHitLine) return false;
      if (i == s) return set(kDmItemSpecial, i);
      if (i >= 0 && i <= 2) return set(kDmItemDimLn1 + i, i);
      return false;
    case Family::Ordinate:
      if (kind != kDmHitLine) return false;
      if (i == 1) return set(kDmItemDimLn1, 0);
      if (i == 0) return set(kDmItemExtLn2, 0);
      if (i == 2 || i == 3) return set(kDmItemExtLn2, i - 1);
      return false;
    case Family::Ordinate2:
      if (kind != kDmHitLine) return false;
      if (i == 2 || i == 3) return set(kDmItemDimLn1, i - 2);
      return set(kDmItemExtLn2, i > 1 ? i - 1 : i);
    case Family::Leader:
    case Family::Balloon:
    case Family::Frame:
      if (kind == kDmHitPline) {
        if (i == 0 || i == 1) return set(kDmItemLeader1 + i, 0);
        return set(kDmItemLeaderSeg, i - 2);
      }
      if (kind != kDmHitLine) return false;
      if (f == Family::Balloon && i >= 5) return set(kDmItemLeaderSeg, i - 5);
      if (i == s) return set(kDmItemSpecial, i);
      if (f == Family::Balloon) return false;
      return set(kDmItemLeaderSeg, i - 1);
    case Family::Datum:
      if (kind != kDmHitLine) return false;
      if (i == s) return set(kDmItemSpecial, i);
      if (b >= 0 && i == b) return set(kDmItemExtLn1, 0);
      return false;
    case Family::Target:
      if (kind == kDmHitPline && (i == 0 || i == 1)) return set(kDmItemLeader1 + i, 0);
      if (kind == kDmHitCircle && i == 0) return set(kDmItemFrameCir, 0);
      if (kind != kDmHitLine) return false;
      if (i == s) return set(kDmItemSpecial, i);
      if (i == 2) return set(kDmItemLeaderSeg, 0);
      return set(kDmItemTargetLn, i);
    default: return false;
  }
}

// Direction 0: the element kind and index an item names in a family; false when it names none.
bool ToElem(Family f, const Ctx& c, int code, int j, int* kind, int* index) {
  const int b = c.base, s = c.special;
  auto set = [&](int k, int i) {
    *kind = k;
    *index = i;
    return i >= 0;
  };
  if (code >= kDmHitCrit && code <= kDmHitText) return set(code, j);
  if (code == kDmItemSpecial && s >= 0) return set(kDmHitLine, s);
  switch (f) {
    case Family::Linear:
    case Family::Angular:
    case Family::Radial:
      if (code >= kDmItemDimLn1 && code <= kDmItemDimLn1 + 2 && f != Family::Angular)
        return set(kDmHitLine, code - kDmItemDimLn1);
      if (code >= kDmItemDimArc1 && code <= kDmItemDimArc1 + 2 && f == Family::Angular)
        return set(kDmHitArc, code - kDmItemDimArc1);
      if ((code == kDmItemRadArc1 || code == kDmItemRadArc1 + 1) && f == Family::Radial)
        return set(kDmHitArc, code - kDmItemRadArc1);
      if (b < 0) return false;
      if (code == kDmItemExtLn1) return set(kDmHitLine, b + (c.r1 >= 1 ? j : 0));
      if (code == kDmItemExtLn2) return set(kDmHitLine, b + 1 + c.r1 + (c.r2 >= 1 ? j : 0));
      return false;
    case Family::Ordinate:
      if (code == kDmItemDimLn1) return set(kDmHitLine, 1);
      if (code == kDmItemExtLn2) return set(kDmHitLine, j == 0 ? 0 : j + 1);
      return false;
    case Family::Ordinate2:
      if (code >= kDmItemDimLn1 && code <= kDmItemDimLn1 + 1) return set(kDmHitLine, 2 + j);
      if (code == kDmItemExtLn2) return set(kDmHitLine, j > 0 ? j + 1 : j);
      return false;
    case Family::Leader:
    case Family::Balloon:
    case Family::Frame:
    case Family::Target:
      if (code == kDmItemLeader1 || code == kDmItemLeader2) return set(kDmHitPline, code - kDmItemLeader1);
      if (code == kDmItemFrameCir && f == Family::Target) return set(kDmHitCircle, 0);
      if (code == kDmItemTargetLn && f == Family::Target) return set(kDmHitLine, j);
      if (code == kDmItemLeaderSeg) {
        if (f == Family::Target) return set(kDmHitLine, 2);
        if (f == Family::Balloon) return set(kDmHitLine, j + 5);
        return set(kDmHitPline, j + 2);
      }
      return false;
    case Family::Datum:
      if (code == kDmItemExtLn1 && b >= 0) return set(kDmHitLine, b);
      return false;
    case Family::Cross: return set(kDmHitCrit, 0);
    default: return false;
  }
}

// The point at parameter t on an element; a polyline's parameter is its
// segment and the fraction along it (moved to the last segment's end past it).
void PointOn(int kind, void* e, float* param, double p[2]) {
  const double t = *param;
  switch (kind) {
    case kDmHitLine:
    case kDmHitLine2: {
      const auto* l = static_cast<const JsDmLine*>(e);
      p[0] = l->x1 + t * (l->x2 - l->x1);
      p[1] = l->y1 + t * (l->y2 - l->y1);
      return;
    }
    case kDmHitArc: {
      const auto* a = static_cast<const JsDmArc*>(e);
      const double ang = a->start + t * (a->end - a->start);
      p[0] = a->cx + a->radius * std::cos(ang);
      p[1] = a->cy + a->radius * std::sin(ang);
      return;
    }
    case kDmHitCircle: {
      const auto* c = static_cast<const JsDmCircle*>(e);
      p[0] = c->cx + c->radius * std::cos(kTwoPi * t);
      p[1] = c->cy + c->radius * std::sin(kTwoPi * t);
      return;
    }
    case kDmHitPline: {
      const auto* pl = static_cast<const JsDmPline*>(e);
      const int n = pl->points.count < pl->points.capacity ? pl->points.count : pl->points.capacity;
      const auto* pts = static_cast<const JsPoint2*>(pl->points.data);
      if (!pts || n < 1) return;
      if (n == 1) {
        p[0] = pts[0].u;
        p[1] = pts[0].v;
        return;
      }
      int k = t > 0 ? static_cast<int>(std::floor(t)) : 0;
      double frac = t - k;
      if (k > n - 2) {
        k = n - 2;
        frac = 1.0;
        *param = static_cast<float>(k + 1);
      }
      p[0] = pts[k].u + frac * (pts[k + 1].u - pts[k].u);
      p[1] = pts[k].v + frac * (pts[k + 1].v - pts[k].v);
      return;
    }
    case kDmHitText: {
      const auto* tb = static_cast<const JsDimTextBndl*>(e);
      p[0] = tb->x + tb->width / 2;
      p[1] = tb->y + tb->height / 2;
      return;
    }
    case kDmHitCrit: {
      const auto* cp = static_cast<const JsDmCritPnt*>(e);
      p[0] = cp->x;
      p[1] = cp->y;
      return;
    }
    default: return;
  }
}

// The arm of a centre mark with the code (25 or 26): the line between the
// group's two critical points of that code; false when the group lacks them.
bool ArmEnds(JsDimOut* out, int group, int code, JsPoint2 e[2]) {
  int n = 0;
  for (int k = 0; n < 2; ++k) {
    void* p = nullptr;
    if (dmGetCopious(group, k, kDmHitCrit, out, &p) != 0 || !p) return false;
    const auto* c = static_cast<const JsDmCritPnt*>(p);
    if (c->code == code) e[n++] = JsPoint2{c->x, c->y};
  }
  return true;
}

// The parameter of the point's projection onto a to b, within 0 .. 1, and
// its distance.
double ArmParam(const JsPoint2 e[2], const double p[2], double* dist) {
  const double dx = e[1].u - e[0].u, dy = e[1].v - e[0].v, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p[0] - e[0].u) * dx + (p[1] - e[0].v) * dy) / len2 : 0.0;
  t = t < 0 ? 0.0 : t > 1 ? 1.0 : t;
  *dist = std::hypot(e[0].u + t * dx - p[0], e[0].v + t * dy - p[1]);
  return t;
}

// Direction 1 of a centre mark's line: the nearer arm (25 first on a tie)
// with the parameter of the projection onto it; false (the raw hit kept)
// when the group has no arms.
bool ArmItem(JsDimOut* out, int group, const double p[2], int* code, int* index, float* param) {
  JsPoint2 a[2], b[2];
  if (!ArmEnds(out, group, kDmItemCtrArm1, a) || !ArmEnds(out, group, kDmItemCtrArm1 + 1, b)) return false;
  double da = 0, db = 0;
  const double ta = ArmParam(a, p, &da), tb = ArmParam(b, p, &db);
  const bool first = da <= db;
  *code = first ? kDmItemCtrArm1 : kDmItemCtrArm1 + 1;
  *index = 0;
  *param = static_cast<float>(first ? ta : tb);
  return true;
}

// Direction 0 of an arm: the point at the parameter between its critical
// points; the element is the cross line of the arm (line 2 of index 0 or
// 1). 1 when the group has no such arm.
int ArmPoint(JsDimOut* out, int group, int* code, int* index, const float* param, double p[2]) {
  JsPoint2 e[2];
  if (!ArmEnds(out, group, *code, e)) return 1;
  const double t = *param;
  p[0] = e[0].u + t * (e[1].u - e[0].u);
  p[1] = e[0].v + t * (e[1].v - e[0].v);
  *index = *code - kDmItemCtrArm1;
  *code = kDmHitLine2;
  return 0;
}

// The elements of a group of one kind, in order.
template <class T>
std::vector<const T*> GroupElems(JsDimOut* out, int group, int kind) {
  std::vector<const T*> v;
  for (int k = 0;; ++k) {
    void* p = nullptr;
    if (dmGetCopious(group, k, kind, out, &p) != 0 || !p) return v;
    v.push_back(static_cast<const T*>(p));
  }
}

// The angular range of a centre line's arcs: from the first's start to the
// last's end, unwrapped; false without arcs.
bool ArcRange(const std::vector<const JsDmArc*>& arcs, double* lo, double* hi) {
  if (arcs.empty()) return false;
  *lo = arcs.front()->start;
  *hi = arcs.back()->end;
  while (*hi <= *lo) *hi += kTwoPi;
  return true;
}

// A centre line's hit, direction 1: a line names the critical-point pair
// (0 and 1, or 2 and 3) nearest the point, with its code and the
// parameter of the projection onto the pair; an arc the code 28 and the
// parameter of the pick's angle over the arcs' range. Other kinds, or a
// group without the points or arcs, keep the raw hit.
void CtrLnItem(JsDimOut* out, int group, const double p[2], int* code, int* index, float* param) {
  if (*code == kDmHitLine) {
    const auto crits = GroupElems<JsDmCritPnt>(out, group, kDmHitCrit);
    double best = 0.0, bestT = 0.0;
    int pair = -1;
    for (int k = 0; 2 * k + 1 < static_cast<int>(crits.size()) && k < 2; ++k) {
      const JsDmCritPnt* a = crits[2 * k];
      const JsDmCritPnt* b = crits[2 * k + 1];
      if (a->code < kDmItemCtrArm1 || a->code > kDmItemCtrLn1 || b->code != a->code) continue;
      const JsPoint2 e[2] = {{a->x, a->y}, {b->x, b->y}};
      double d = 0.0;
      const double t = ArmParam(e, p, &d);
      if (pair < 0 || d < best) {
        pair = k;
        best = d;
        bestT = t;
      }
    }
    if (pair < 0) return;
    *code = crits[2 * pair]->code;
    *index = pair;
    *param = static_cast<float>(bestT);
  } else if (*code == kDmHitArc) {
    const auto arcs = GroupElems<JsDmArc>(out, group, kDmHitArc);
    double lo = 0.0, hi = 0.0;
    if (!ArcRange(arcs, &lo, &hi)) return;
    double a = std::atan2(p[1] - arcs.front()->cy, p[0] - arcs.front()->cx);
    while (a < lo) a += kTwoPi;
    while (a >= lo + kTwoPi) a -= kTwoPi;
    const double t = std::min(1.0, (a - lo) / (hi - lo));
    *code = kDmItemCtrLn1 + 1;
    *index = 0;
    *param = static_cast<float>(t);
  }
}

// Direction 0 of a centre line's item: 25 to 27 the point at the
// parameter between its pair of critical points, the element the nearest
// line; 28 the point at the parameter over the arcs' range, the element
// the arc holding its angle. 1 when the group lacks them.
int CtrLnPoint(JsDimOut* out, int group, int* code, int* index, const float* param, double p[2]) {
  const double t = *param;
  if (*code == kDmItemCtrLn1 + 1) {
    const auto arcs = GroupElems<JsDmArc>(out, group, kDmHitArc);
    double lo = 0.0, hi = 0.0;
    if (!ArcRange(arcs, &lo, &hi)) return 1;
    const double ang = lo + t * (hi - lo);
    p[0] = arcs.front()->cx + arcs.front()->radius * std::cos(ang);
    p[1] = arcs.front()->cy + arcs.front()->radius * std::sin(ang);
    int at = 0;
    for (size_t i = 0; i < arcs.size(); ++i) {
      double s = arcs[i]->start, e = arcs[i]->end, a = ang;
      while (e < s) e += kTwoPi;
      while (a < s) a += kTwoPi;
      if (a <= e) {
        at = static_cast<int>(i);
        break;
      }
    }
    *code = kDmHitArc;
    *index = at;
    return 0;
  }
  const auto crits = GroupElems<JsDmCritPnt>(out, group, kDmHitCrit);
  const int k = *index;
  if (k < 0 || k > 1 || 2 * k + 1 >= static_cast<int>(crits.size())) return 1;
  const JsDmCritPnt* a = crits[2 * k];
  const JsDmCritPnt* b = crits[2 * k + 1];
  p[0] = a->x + t * (b->x - a->x);
  p[1] = a->y + t * (b->y - a->y);
  const auto lines = GroupElems<JsDmLine>(out, group, kDmHitLine);
  if (lines.empty()) return 1;
  int at = 0;
  double best = 0.0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const JsPoint2 e[2] = {{lines[i]->x1, lines[i]->y1}, {lines[i]->x2, lines[i]->y2}};
    double d = 0.0;
    ArmParam(e, p, &d);
    if (i == 0 || d < best) {
      best = d;
      at = static_cast<int>(i);
    }
  }
  *code = kDmHitLine;
  *index = at;
  return 0;
}

}  // namespace

int dmGetExtElems(int, int type, int* lineBase, int* special) {
  int b = -1, s = -1;
  const int t = type;
  if (In(t, {1, 2, 3, 5, 6, 7, 26, 27, 28})) {
    b = 4;
  } else if (In(t, {9, 10, 11, 13, 14, 15, 17, 18, 19, 21, 25, 29, 90})) {
    b = 4;
    s = 3;
  } else if (In(t, {4, 8, 12, 16, 20, 88, 70, 71})) {
    b = 0;
  } else if (t == 77 || t == 78) {
    b = 0;
    s = 2;
  } else if (t == 81) {
    s = 1;
  } else if (t == 82) {
    b = 2;
    s = 1;
  } else if (In(t, {48, 52, 56, 60, 74, 87})) {
    b = 2;
  } else if (In(t, {30, 31, 35, 39, 43, 44, 76, 80, 83})) {
    s = 3;
  } else if (In(t, {64, 65, 67, 68, 69})) {
    s = 0;
  } else if (In(t, {72, 73, 84, 85})) {
    if (FtrBefore(1700)) return 1;
    s = 9;
  } else {
    return 1;
  }
  if (lineBase) *lineBase = b;
  if (special) *special = s;
  return 0;
}

int dmDatPickCop2Filt(int code, int filter) {
  if (filter == 0) return 0;
  if (filter == 255) return 1;
  auto bit = [](int f, int n) { return (f >> n) & 1; };
  if (filter < 0) {
    const int f = filter == INT32_MIN ? INT32_MAX : -filter;
    if (code == 1) return bit(f, 0);
    if (In(code, {2, 14, 15, 16, 20, 21, 22})) return bit(f, 1);
    if (In(code, {3, 29, 30})) return bit(f, 2);
    if (code == 4) return bit(f, 3);
    if (In(code, {5, 17, 18, 19, 23, 24})) return bit(f, 4);
    if (In(code, {6, 25, 26})) return bit(f, 5);
    if (code == 7) return bit(f, 6);
    if (code == 8) return bit(f, 7);
    return 0;
  }
  if (code >= 14 && code <= 16) return bit(filter, 0);
  if (code >= 17 && code <= 19) return bit(filter, 1);
  if (code == 20 || code == 21) return bit(filter, 2);
  if (code == 23 || code == 24) return bit(filter, 3);
  if (code >= 25 && code <= 27) return bit(filter, 4);
  if (code == 28) return bit(filter, 5);
  if (code == 29) return bit(filter, 6);
  if (code == 31) return bit(filter, 7);
  if (code == 22) return bit(filter, 8);
  if (code == 30) return bit(filter, 9);
  return 0;
}

int dmGetCopious(int group, int index, int kind, JsDimOut* out, void** elem) {
  if (kind < kDmHitCrit || kind > kDmHitText || !out || !elem || group < 1) return 1;
  const JsDimVList* l = ListOf(out, kind);
  const int size = dmVLElemSize(l->kind);
  if (!l->data || size <= 0) return 0;
  const int n = l->count < l->capacity ? l->count : l->capacity;
  int g = 1;
  for (int i = 0; i < n; ++i) {
    if (dmVLElemFlag(l, i) == kDmElemGroupEnd) {
      if (++g > group) break;
      continue;
    }
    if (g != group) continue;
    // The wanted element must lie in the group.
    const int at = i + (index < 0 ? 0 : index);
    for (int k = i; k <= at; ++k)
      if (k >= n || dmVLElemFlag(l, k) == kDmElemGroupEnd) return 1;
    *elem = static_cast<char*>(l->data) + static_cast<size_t>(at) * size;
    return 0;
  }
  return 0;
}

int dmPickCopiousTran(int direction, JsDimInfo* info, JsDimAttr* attr, JsDimOut* out, int* code, int* group, int* index,
                      int, double point[2], float* param) {
  constexpr const char* kOp = "dmPickCopiousTran";
  if (!info || !attr || !out || !code || !group || !index || !point || !param)
    return DimenErrLog(kDimenErrNullArg, kOp);
  if (*code > kDmItemMax || *group < 1 || *group > info->members.count) return 1;
  const Family f = FamilyOf(info->type);
  if (f == Family::None) return 0;
  YeDimenPriVars* pv = nullptr;
  try {
    pv = dmPriVarsGet(JgOm);
  } catch (...) {
    return DimenErrLog(kDimenErrInternal, kOp);
  }
  const int savedEval = pv->members;
  const int savedCount = info->members.count;
  info->members.count = *group;
  JsDimTextPlace tp{};
  int rc = dmDimTextInfoGet(info, attr, &tp);
  // The families that read the side ranges need the member's record.
  const bool sides = f == Family::Linear || f == Family::Angular;
  if (rc != 0 || (sides && tp.type == 0)) rc = 1;
  if (rc == 0) {
    Ctx c{-1, -1, tp.breakA, tp.breakB};
    dmGetExtElems(0, info->type, &c.base, &c.special);
    // The centre mark, also the one a radial dimension draws in its lines 2.
    const bool arms = f == Family::CtrMark || f == Family::Radial;
    const bool arm = *code == kDmItemCtrArm1 || *code == kDmItemCtrArm1 + 1;
    if (f == Family::CtrLine) {
      if (direction == 1)
        CtrLnItem(out, *group, point, code, index, param);
      else if (*code >= kDmItemCtrArm1 && *code <= kDmItemCtrLn1 + 1)
        rc = CtrLnPoint(out, *group, code, index, param, point);
    } else if (direction == 1 && arms && *code == kDmHitLine2) {
      ArmItem(out, *group, point, code, index, param);
    } else if (direction == 0 && arms && arm) {
      rc = ArmPoint(out, *group, code, index, param, point);
    } else if (direction == 1) {
      int k = *code, j = *index;
      if (ToItem(f, c, *code, *index, &k, &j)) {
        *code = k;
        *index = j;
      }
    } else {
      int kind = 0, i = 0;
      void* e = nullptr;
      if (!ToElem(f, c, *code, *index, &kind, &i) || dmGetCopious(*group, i, kind, out, &e) != 0 || !e) {
        rc = 1;
      } else {
        PointOn(kind, e, param, point);
        *code = kind;
        *index = i;
      }
    }
  }
  dmFreeDimVLists(&tp);
  info->members.count = savedCount;
  pv->members = savedEval;
  return rc;
}

int dmGetExtLn(int sideMode, JsDimInfo* info, JsDimAttr* attr, const double point[2], int* member, int* side) {
  constexpr const char* kOp = "dmGetExtLn";
  if (!info || !attr || !point || !member || !side) return DimenErrLog(kDimenErrNullArg, kOp);
  if (sideMode < 1 || sideMode > 3) return 1;
  const int base = sideMode == 1 ? 4 : sideMode == 2 ? 2 : 0;
  const int savedMode = info->outMode;
  info->outMode = 2;
  JsDimOut out{};
  const int rc = dmEvalDim(info, attr, &out);
  info->outMode = savedMode;
  if (rc != 0) {
    dmFreeDimOut(&out);
    return rc;
  }
  const JsDimVList& l = out.lines;
  const int n = l.kind == kDmVLLine && l.data ? (l.count < l.capacity ? l.count : l.capacity) : 0;
  const auto* lines = static_cast<const JsDmLine*>(l.data);
  const auto* members = static_cast<const JsPerDmAttr*>(info->members.data);
  const int count = members ? info->members.count : 0;
  const JsPoint p{point[0], point[1], 0.0};
  // The smallest distance to the visible lines first .. first + k - 1 of the group's run ending at end.
  auto nearest = [&](int first, int k, int end) {
    double best = 1e20;
    for (int i = first; i < first + k && i < end; ++i) {
      if (lines[i].words[kDmLineFlag] != kDmElemShown) continue;
      const JsPoint a{lines[i].x1, lines[i].y1, 0.0}, b{lines[i].x2, lines[i].y2, 0.0};
      double t = 0;
      if (dmGetTval(&a, &b, &p, &t) != 0) continue;
      const double dx = a.x + t * (b.x - a.x) - p.x, dy = a.y + t * (b.y - a.y) - p.y;
      best = std::fmin(best, std::sqrt(dx * dx + dy * dy));
    }
    return best;
  };
  // The side of member m nearer the point (0 when neither has a line), its distance.
  auto trySide = [&](int m, double* dist) {
    int start = -1, g = 1, end = n;
    for (int i = 0; i < n; ++i) {
      if (lines[i].words[kDmLineFlag] == kDmElemGroupEnd) {
        if (g == m) {
          end = i;
          break;
        }
        ++g;
        continue;
      }
      if (g == m && start < 0) start = i;
    }
    *dist = 1e20;
    if (start < 0) return 0;
    const JsPerDmAttr& mb = members[m - 1];
    const int k1 = mb.extLines1 + 1;
    const double d1 = nearest(start + base, k1, end);
    const double d2 = sideMode == 3 ? 1e20 : nearest(start + base + k1, mb.extLines2 + 1, end);
    *dist = d1 < d2 ? d1 : d2;
    return d1 < d2 ? 1 : 2;
  };
  double d = 0;
  if (*member >= 1 && *member <= count) {
    *side = trySide(*member, &d);
  } else {
    *member = 0;
    *side = 0;
    for (int m = 1; m <= count; ++m) {
      const int s = trySide(m, &d);
      if (d < 1e20) {
        *member = m;
        *side = s;
      }
    }
  }
  dmFreeDimOut(&out);
  return 0;
}
