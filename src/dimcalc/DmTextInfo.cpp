// The text information of a dimension member: the common copy, the
// placement of the later members of baseline, chain and ordinate sets, the
// value markers of label, coordinate-label and datum-feature texts, and
// the host's hole-callout texts and balloon numbers.
#include "dimcalc/DmTextInfo.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/DbVec3.h"
#include "core/JkMem.h"
#include "dimcalc/DmHostFn.h"
#include "dimeval/DimenErr.h"
#include "dimeval/DmAngGeom.h"
#include "dimeval/YeDimenVars.h"
#include "om/OmGlobals.h"

namespace {

using dbvec::kPi;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kFar = -9999999.0;  // the previous location of a first member
constexpr double kTiny = 1e-12;
constexpr double kHuge = 1e20;
constexpr const char* kBox = "[Box]";

// Placement state of baseline, chain and ordinate sets, kept from the first
// member of a set to its last (one evaluation at a time).
struct SetState {
  double stackAng;   // the stacking direction
  double chainPar;   // the chain parameter along P0 P1
  JsPoint2 base;     // the base point
  JsPoint2 cur;      // the current point
  JsPoint2 ordOrg;   // the ordinate origin
  JsPoint2 ordOrg2;  // the second origin of type 88
  double firstDeg;   // the direction of the first member's P0 P1, in degrees
};
SetState gSet{};

bool In(int t, int lo, int hi) { return t >= lo && t <= hi; }
template <class... T>
bool OneOf(int t, T... v) {
  return ((t == v) || ...);
}

bool IsBaseline(int t) { return OneOf(t, 2, 6, 10, 14, 18); }
bool IsChain(int t) { return OneOf(t, 3, 7, 11, 15, 19); }
bool IsOrdinate(int t) { return OneOf(t, 4, 8, 12, 16, 20, 88); }
bool IsChamfer(int t) { return In(t, 26, 30) || OneOf(t, 75, 80, 83); }
// The types of the plain copy (with the numbered values).
bool IsPlain(int t) {
  return t == 1 || t == 5 || t == 9 || t == 13 || t == 17 || t == 21 || t == 25 || In(t, 27, 31) || t == 35 ||
         t == 39 || t == 43 || t == 44 || t == 48 || t == 52 || t == 56 || t == 60 || In(t, 64, 78) || In(t, 80, 87) ||
         In(t, 89, 91);
}
bool IsCenterMark(int t) { return OneOf(t, 66, 79, 86); }

JsPoint To3D(const JsPoint2& p) { return JsPoint{p.u, p.v, 0.0}; }

double AngOf(const JsPoint2& a, const JsPoint2& b) {
  const JsPoint pa = To3D(a), pb = To3D(b);
  double ang = 0.0;
  dmAngLnXAxis(&pa, &pb, &ang);
  return ang;
}

// The characters of a text list as a string (up to an end byte).
std::string TextOf(const JsDimVList& l) {
  if (!l.data || l.count <= 0) return {};
  const auto* c = static_cast<const char*>(l.data);
  return std::string(c, strnlen(c, static_cast<size_t>(l.count)));
}

// A new owned character list of the text (count and capacity its length,
// an end byte after it); false when it cannot be made.
bool MakeText(const std::string& text, int kind, JsDimVList* out) {
  void* mem = nullptr;
  if (JkMemAlloc(text.size() + 1, &mem) != 0 || !mem) return false;
  std::memcpy(mem, text.c_str(), text.size() + 1);
  const int n = static_cast<int>(text.size());
  *out = JsDimVList{1, kind, n, n, mem};
  return true;
}

// Every occurrence of name in text replaced by marker, the search going on
// after each inserted marker; the replacements made.
int ReplaceAll(std::string* text, const std::string& name, const std::string& marker) {
  if (name.empty()) return 0;
  int n = 0;
  for (size_t at = text->find(name); at != std::string::npos; at = text->find(name, at + marker.size())) {
    text->replace(at, name.size(), marker);
    ++n;
  }
  return n;
}

std::string Marker(int number) {
  char buf[256];
  std::snprintf(buf, sizeof buf, "[Val=%d]", number);
  return buf;
}

// The text list of tp: the rewritten text as a new owned list when any
// replacement was made, else (or when it cannot be made) the source's.
void TakeRewritten(const JsDimVList& src, const std::string& text, int replaced, JsDimTextPlace* tp) {
  tp->text = src;
  if (replaced == 0) return;
  JsDimVList made{};
  if (!MakeText(text, src.kind != 0 ? src.kind : kDmVLByte, &made)) return;
  tp->text = made;
  tp->owned |= kDmTextOwned;
}

void NumberedRewrite(const JsDimVList& src, const JsDimVList& nums, JsDimTextPlace* tp) {
  std::string text = TextOf(src);
  int replaced = 0;
  const auto* vals = static_cast<const JsDmNumVal*>(nums.data);
  for (int i = 0; vals && nums.kind == kDmVLInfoObj && i < nums.count; ++i) {
    const std::string name(vals[i].name, strnlen(vals[i].name, sizeof vals[i].name));
    replaced += ReplaceAll(&text, name, Marker(vals[i].number));
  }
  TakeRewritten(src, text, replaced, tp);
}

void CoordRewrite(const JsDimVList& src, JsDimTextPlace* tp) {
  std::string text = TextOf(src);
  int replaced = ReplaceAll(&text, "<C_X>", Marker(1));
  replaced += ReplaceAll(&text, "<C_Y>", Marker(2));
  replaced += ReplaceAll(&text, "<C_Z>", Marker(3));
  TakeRewritten(src, text, replaced, tp);
}

// The datum frame of a datum feature's letter by its form: 0 dashed, 1 to
// 4 framed, 5 and above without a frame (the marker then goes from the
// member's stored text itself).
void DatumRewrite(JsDimVList* src, int form, JsDimTextPlace* tp) {
  tp->text = *src;
  if (src->count <= 0 || !src->data) return;
  const std::string text = TextOf(*src);
  const bool boxed = text.find(kBox) != std::string::npos;
  std::string out;
  if (!boxed && form == 0) {
    out = std::string(kBox) + "-" + text + "-";
  } else if (!boxed && form >= 1 && form <= 4) {
    out = std::string(kBox) + text;
  } else if (boxed && form >= 5) {
    out = text;
    ReplaceAll(&out, kBox, "");
    // The member's own text loses the marker, within its storage.
    auto* c = static_cast<char*>(src->data);
    std::memcpy(c, out.c_str(), out.size());
    std::memset(c + out.size(), 0, static_cast<size_t>(src->count) - out.size());
    src->count = static_cast<int>(out.size());
    tp->text = *src;
  } else {
    return;
  }
  JsDimVList made{};
  if (!MakeText(out, src->kind != 0 ? src->kind : kDmVLByte, &made)) return;
  tp->text = made;
  tp->owned |= kDmTextOwned;
}

JsPoint2* Points(JsDimTextPlace* tp, int need) {
  if (!tp->points.data || tp->points.kind != kDmVLPoint2 || tp->points.count < need) return nullptr;
  return static_cast<JsPoint2*>(tp->points.data);
}

// The stacking direction of the first member of a baseline or chain set;
// *foot the parameter of P2's foot on P0 P1 (types 10 and 11).
double StackAngle(int type, const JsDimTextPlace* tp, const JsPoint2* p, double* foot) {
  switch (type) {
    case 2:
    case 3: return p[2].v > p[0].v ? kPi / 2 : 3 * kPi / 2;
    case 6:
    case 7: return p[2].u > p[0].u ? 0.0 : kPi;
    case 10:
    case 11: {
      const JsPoint p0 = To3D(p[0]), p1 = To3D(p[1]), p2 = To3D(p[2]);
      double t = 0.0;
      dmGetTval(&p0, &p1, &p2, &t);
      *foot = t;
      const JsPoint2 f{p[0].u + t * (p[1].u - p[0].u), p[0].v + t * (p[1].v - p[0].v)};
      return AngOf(f, p[2]);
    }
    default: return tp->ang[0] * kDegToRad + kPi / 2;
  }
}

void Project(JsPoint2* p, const JsPoint2& onto, double ang) {
  const double dx = std::cos(ang), dy = std::sin(ang);
  const double d = (p->u - onto.u) * dx + (p->v - onto.v) * dy;
  p->u -= d * dx;
  p->v -= d * dy;
}

bool Same(const JsPoint2& a, const JsPoint2& b) { return std::fabs(a.u - b.u) < kTiny && std::fabs(a.v - b.v) < kTiny; }

void LeaderFollows(JsPoint2* p, const JsPoint2& prev, bool byLeaderType, int leaderType) {
  const bool unset = std::fabs(p[3].u) < kTiny && std::fabs(p[3].v) < kTiny;
  if ((byLeaderType && leaderType == 0) || unset || Same(p[3], prev)) p[3] = p[2];
}

// The start of a baseline or chain member: its points (null when it has
// too few), the set state reset for a new set, the base moved on for a new
// member.
JsPoint2* SetMember(int n, int counter, JsDimTextPlace* tp) {
  JsPoint2* p = Points(tp, 4);
  if (!p) return nullptr;
  if (counter == 0) gSet = SetState{};
  if (n > counter) gSet.base = gSet.cur;
  return p;
}

// A later member of an aligned set goes on as an angled one along P0 P1.
void AsAngled(int from, int to, const JsPoint2* p, JsDimTextPlace* tp) {
  if (tp->type != from) return;
  tp->type = to;
  tp->ang[0] = AngOf(p[0], p[1]) / kDegToRad;
}

void Baseline(int n, int counter, bool locKept, const JsDimAttr* attr, JsDimTextPlace* tp) {
  JsPoint2* p = SetMember(n, counter, tp);
  if (!p) return;
  JsPoint2 prev{kFar, kFar};
  if (n < 2) {
    double foot = 0.0;
    gSet.stackAng = StackAngle(tp->type, tp, p, &foot);
    gSet.base = gSet.cur = p[2];
    gSet.firstDeg = AngOf(p[0], p[1]) / kDegToRad;
  } else {
    const double spacing = attr->baselnSpacing * attr->scale;
    // Later members of an aligned set run along the first one.
    if (tp->type == 10) {
      tp->type = 14;
      tp->ang[0] = gSet.firstDeg;
    }
    gSet.cur =
        JsPoint2{gSet.base.u + spacing * std::cos(gSet.stackAng), gSet.base.v + spacing * std::sin(gSet.stackAng)};
    prev = p[2];
    if (!locKept) {
      p[2] = gSet.cur;
    } else {
      Project(&p[2], gSet.cur, gSet.stackAng);
    }
  }
  LeaderFollows(p, prev, true, attr->leaderType);
}

void Chain(int n, int counter, bool locKept, JsDimTextPlace* tp) {
  JsPoint2* p = SetMember(n, counter, tp);
  if (!p) return;
  JsPoint2 prev{kFar, kFar};
  if (n < 2) {
    double foot = 0.0;
    gSet.stackAng = StackAngle(tp->type, tp, p, &foot);
    if (tp->type == 11) {
      gSet.chainPar = foot;
    } else {
      // Where the line through P0 along P0 P1 meets the line through P2
      // along the stacking direction.
      const double a = AngOf(p[0], p[1]);
      const double s = std::sin(gSet.stackAng - a);
      JsPoint2 f = p[0];
      if (std::fabs(s) > kTiny) {
        const double dx = p[2].u - p[0].u, dy = p[2].v - p[0].v;
        const double k = (dx * std::sin(gSet.stackAng) - dy * std::cos(gSet.stackAng)) / s;
        f = JsPoint2{p[0].u + k * std::cos(a), p[0].v + k * std::sin(a)};
      }
      const JsPoint p0 = To3D(p[0]), p1 = To3D(p[1]), pf = To3D(f);
      double t = 0.0;
      dmGetTval(&p0, &p1, &pf, &t);
      gSet.chainPar = t;
    }
    gSet.base = gSet.cur = p[2];
  } else {
    AsAngled(11, 15, p, tp);
    const JsPoint2 f{p[0].u + gSet.chainPar * (p[1].u - p[0].u), p[0].v + gSet.chainPar * (p[1].v - p[0].v)};
    JsPoint2 cur = f;
    Project(&cur, gSet.base, gSet.stackAng);
    gSet.cur = cur;
    prev = p[2];
    if (!locKept) {
      p[2] = gSet.cur;
    } else {
      Project(&p[2], gSet.base, gSet.stackAng);
    }
  }
  LeaderFollows(p, prev, false, 0);
}

void Ordinate(int n, int counter, bool locKept, JsDimAttr* attr, JsDimTextPlace* tp) {
  const bool two = tp->type == 88;
  JsPoint2* p = Points(tp, two ? 6 : 3);
  if (!p) return;
  if (counter == 0) gSet.ordOrg = gSet.ordOrg2 = JsPoint2{0.0, 0.0};
  if (n < 2) {
    gSet.ordOrg = p[2];
    if (two) gSet.ordOrg2 = p[5];
    return;
  }
  const bool freePlace = (attr->ordFlags & kDmOrdFree) != 0;
  bool take = !locKept && !freePlace;
  if (locKept && !(p[2].u >= -kHuge && p[2].u <= kHuge)) {
    attr->txtPosFlag = 0;
    take = true;
  }
  if (!take) return;
  p[2] = gSet.ordOrg;
  if (two) p[5] = gSet.ordOrg2;
}

// The common copy from one member.
void CommonCopy(const JsDimInfo* info, const JsPerDmAttr& m, JsDimTextPlace* tp) {
  tp->mode = info->evalMode;
  tp->type = info->type;
  tp->breakA = m.extLines1;
  tp->breakB = m.extLines2;
  tp->value = m.value;
  tp->ang[0] = m.radius;
  tp->ang[1] = m.startAngle;
  tp->ang[2] = m.endAngle;
  for (int k = 0; k < 4; ++k) tp->reals[k] = m.reals[k];
  tp->text = m.text;
  tp->points = m.points;
}

}  // namespace

int dmDimTextInfoGet(JsDimInfo* info, JsDimAttr* attr, JsDimTextPlace* tp) {
  constexpr const char* kOp = "dmDimTextInfoGet";
  if (!info || !attr || !tp) return DimenErrLog(kDimenErrNullArg, kOp);
  try {
    YeDimenPriVars* pv = dmPriVarsGet(JgOm);
    *tp = JsDimTextPlace{};
    const int t = info->type;
    tp->sizeFactor = 1.0;
    if (IsCenterMark(t)) {
      tp->cenMark = info->flags[kDmInfoCenMark] != 0 ? 1 : 0;
      tp->sizeFactor = info->viewScale;
    }
    const int n = info->members.count;
    auto* members = static_cast<JsPerDmAttr*>(info->members.data);
    const bool named = IsPlain(t) || IsBaseline(t) || IsChain(t) || IsOrdinate(t) || t == 26 || t == 79;
    if (!named || t < 1 || t > 91) return 0;
    if (n < 1 || !members || info->members.kind != kDmVLMember || n > info->members.capacity) return 0;
    const bool set = IsBaseline(t) || IsChain(t) || IsOrdinate(t);
    JsPerDmAttr& m = members[set || IsChamfer(t) || t == 79 || t == 91 ? n - 1 : 0];
    CommonCopy(info, m, tp);
    const uint8_t infoFixed = info->flags[kDmInfoFixed];
    if (t != 79) {
      tp->fixed = infoFixed != 0 ? 1 : 0;
      attr->txtPosFlag = m.locKept;
    }
    tp->fixed2 = m.fixed != 0 || set ? m.fixed : info->flags[kDmInfoFixed2];
    const int counter = pv->members;
    const bool locKept = m.locKept != 0;
    if (IsPlain(t)) {
      tp->numVals = info->infoObjs;
      if (t == 91) {
        tp->value2 = m.value2;
        tp->value3 = m.value3;
      }
      if (infoFixed == 2) {
        tp->points = m.altPoints;
        if (In(t, 31, 47) || t == 76) {
          tp->ang[0] = m.altRadius;
          tp->ang[1] = m.altStartAngle;
          tp->ang[2] = m.altEndAngle;
        }
      }
      if (t == 76 && info->appEntity > 0) {
        if (DmHostHoleTextFn* host = dmHostHoleText()) {
          tp->text = JsDimVList{};
          host(info, attr, &tp->value, &tp->text);
          tp->owned = kDmTextOwned;
        }
      } else if (t == 65 && info->flags[kDmInfoBlnHost] > 0) {
        int number = 1;
        if (DmHostBlnNumberFn* host = dmHostBlnNumber()) {
          host(info, attr, &number, &tp->text);
          tp->ang[1] = m.startAngle;
          if (tp->text.owned == 1 && tp->text.data && tp->text.data != m.text.data) tp->owned |= kDmTextOwned;
        }
        tp->value = number;
      } else if (OneOf(t, 70, 71, 77, 78, 81, 82)) {
        DatumRewrite(&m.text, attr->dtmSymType, tp);
      } else if (t == 64 && info->flags[kDmInfoNumVals] == 1) {
        NumberedRewrite(m.text, info->infoObjs, tp);
      } else if (t == 91) {
        CoordRewrite(m.text, tp);
      }
    } else if (IsBaseline(t)) {
      Baseline(n, counter, locKept, attr, tp);
    } else if (IsChain(t)) {
      Chain(n, counter, locKept, tp);
    } else if (IsOrdinate(t)) {
      Ordinate(n, counter, locKept, attr, tp);
    } else if (t == 26) {
      tp->type = n < 2 ? 27 : 28;
    }
    pv->members = n;
    return 0;
  } catch (...) {
    return DimenErrCaught(kOp);
  }
}

int dmFreeDimVLists(JsDimTextPlace* tp) {
  if (!tp) return 0;
  if (tp->owned & kDmTextOwned) dmVLFree(&tp->text);
  if (tp->owned & kDmPointsOwned) dmVLFree(&tp->points);
  tp->owned = 0;
  return 0;
}
