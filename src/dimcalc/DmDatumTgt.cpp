// The datum target symbols: the target marks with their hatch, the leader,
// the divided symbol circle with its texts, and the older layout.
#include "dimcalc/DmDatumTgt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/DbFtrVersion.h"
#include "core/JkMem.h"
#include "dimcalc/DmEvalWrap.h"
#include "dimcalc/DmLnGeom.h"
#include "dimcalc/DmRadGeom.h"
#include "dimcalc/DmTerm.h"
#include "dimcalc/DmTxtLayout.h"
#include "dimeval/DimUnit.h"
#include "dimeval/DimenErr.h"
#include "text/CdTxt.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;
constexpr double kMinSpacing = 0.1;
constexpr int kLinesKept = 10;  // the line slots before the hatch lines
constexpr int kTextLineKind = 2;

using P = JsPoint2;
using dmpt2::Add;
using dmpt2::CircleAt;
using dmpt2::Dir;
using dmpt2::Dist;
using dmpt2::LineOf;
using dmpt2::Mul;

// The lists the layouts write; false when one is short.
struct Lists {
  JsDmLine* lines;
  JsDmCircle* circles;
  JsDmTerm* term;
  JsDmPline* pline;
  JsDmCritPnt* crits;
};
bool ListsOf(JsDimWork* w, Lists* l) {
  l->lines = dmpt2::Slots<JsDmLine>(w->lines, kDmVLLine, kLinesKept);
  l->circles = dmpt2::Slots<JsDmCircle>(w->shapes, kDmVLCircle, 4);
  l->term = dmpt2::Slots<JsDmTerm>(w->terms, kDmVLTerminator, 1);
  l->pline = dmpt2::Slots<JsDmPline>(w->leaders, kDmVLPolyline, 1);
  l->crits = dmpt2::Slots<JsDmCritPnt>(w->crits, kDmVLCritPoint, 4);
  return l->lines && l->circles && l->term && l->pline && l->crits;
}

// The symbol circle of radius R about s with its horizontal diameter.
void SymbolAt(JsDmCircle* c, JsDmLine* diameter, const P& s, double R) {
  CircleAt(c, s, R);
  *diameter = LineOf({s.u - R, s.v}, {s.u + R, s.v}, kDmElemShown);
}

// The cross of half-size a about p as two lines.
void CrossAt(JsDmLine* l0, JsDmLine* l1, const P& p, double a) {
  *l0 = LineOf({p.u - a, p.v - a}, {p.u + a, p.v + a}, kDmElemShown);
  *l1 = LineOf({p.u - a, p.v + a}, {p.u + a, p.v - a}, kDmElemShown);
}

// The hatch lines of the area appended behind the first ten lines, the
// segments released on every path. 0; 1 when the hatch or the list fails.
int HatchAppend(const JsDimAttr* attr, int shape, double s1, double s2, const P& c, JsDimWork* work) {
  JsDmLine* seg = nullptr;
  int count = 0;
  const double spacing = std::max(kMinSpacing, attr->dtmtHatSpace);
  if (dmDatumAreaHatch(shape, s1, s2, &c, spacing, attr->dtmtHatAng, &seg, &count) != 0) return 1;
  struct Release {
    JsDmLine* p;
    ~Release() {
      if (p) JkMemFree(reinterpret_cast<void**>(&p));
    }
  } release{seg};
  if (count < 1) return 0;
  const int at = work->lines.count;
  if (dmVLAlloc(kDmVLLine, count, &work->lines) != 0) return 1;
  auto* lines = static_cast<JsDmLine*>(work->lines.data);
  for (int i = 0; i < count; ++i) {
    lines[at + i] = seg[i];
    lines[at + i].words[kDmLineFlag] = kDmElemShown;
  }
  work->lines.count = at + count;
  return 0;
}

// Where a w by h rectangle about its centre ends along the direction b.
double RectReach(double w, double h, double b) {
  b = dmAngNorm(b);
  const double k = std::atan2(h / 2, w / 2);
  if (b <= k || b >= kTwoPi - k) return w / 2 / std::cos(b);
  if (b <= kPi - k) return h / 2 / std::sin(b);
  if (b <= kPi + k) return -(w / 2 / std::cos(b));
  return -(h / 2 / std::sin(b));
}

// A number as the symbol writes it: its shortest form of up to ten digits.
std::string Number(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

// A value converted to the display unit; false when the conversion fails.
bool Display(int type, double v, std::string* out) {
  if (dmUnitConv(type, &v) != 0) return false;
  *out = Number(v);
  return true;
}

// The parts of the second text: the bytes after the first zero, within
// the count, split at the separator into at most three parts.
std::vector<std::string> SecondText(const JsDimVList& text) {
  std::vector<std::string> parts;
  if (text.kind != kDmVLByte || !text.data || text.count < 1) return parts;
  const char* c = static_cast<const char*>(text.data);
  const int n = text.count;
  int i = 0;
  while (i < n && c[i] != '\0') ++i;
  if (i >= n - 1) return parts;  // nothing after the value text
  std::string all;
  for (int j = i + 1; j < n && c[j] != '\0'; ++j) all.push_back(c[j]);
  size_t start = 0;
  while (parts.size() < 3) {
    const size_t sep = all.find(kDmTgtPartSep, start);
    if (sep == std::string::npos || parts.size() == 2) {
      parts.push_back(all.substr(start));
      break;
    }
    parts.push_back(all.substr(start, sep - start));
    start = sep + 1;
  }
  return parts;
}

// Whether the member's character list holds anything after its value text.
bool HasSecond(const JsDimVList& text) {
  const std::vector<std::string> p = SecondText(text);
  return std::any_of(p.begin(), p.end(), [](const std::string& s) { return !s.empty(); });
}

// The target's points when the list holds them all (the line target 85
// three, the others two), else null.
const P* TargetPoints(const JsDimTextPlace& tp) {
  const int need = tp.type == 85 ? 3 : 2;
  if (tp.points.kind != kDmVLPoint2 || tp.points.count < need || !tp.points.data) return nullptr;
  return static_cast<const P*>(tp.points.data);
}

// The symbol's centre: the third point of a line target, else the second.
P SymbolPoint(const JsDimTextPlace& tp, const P* pts) { return tp.type == 85 ? pts[2] : pts[1]; }

// A symbol text and where its box's middle goes.
struct Piece {
  std::string text;
  P centre;
};

}  // namespace

int dmDatumTargetTextMk(JsDimAttr* attr, JsDimTextPlace* tp, double R, JsPoint2* centre, JsDimWork* work, int* k) {
  constexpr const char* kOp = "dmDatumTargetTextMk";
  if (!attr || !tp || !centre || !work || !k) return DimenErrLog(kDimenErrNullArg, kOp);
  *k = 0;
  const std::vector<std::string> parts = SecondText(tp->text);
  const bool override = tp->fixed2 != 0;
  const bool sized = tp->type == 73 || tp->type == 84;
  // The first part of the second text: the size text.
  std::string size = parts.empty() ? std::string() : parts[0];
  if (sized && (!override || size.empty())) {
    std::string a, b;
    if (tp->type == 73) {
      if (!Display(tp->type, 2 * std::fabs(tp->ang[0]), &a)) return 1;
      size = "[JkX]c" + a;
    } else {
      if (!Display(tp->type, tp->ang[0], &a) || !Display(tp->type, tp->ang[1], &b)) return 1;
      size = a + "X" + b;
    }
  } else if (!sized && !override) {
    size.clear();
  }
  std::vector<std::string> refs;
  for (size_t i = 1; i < parts.size(); ++i)
    if (!parts[i].empty()) refs.push_back(parts[i]);
  *k = static_cast<int>(refs.size());
  const P S = *centre;
  if (size.empty() && refs.empty()) {
    centre->v -= R / 2;
    return 0;
  }
  const P* pts = static_cast<const P*>(tp->points.data);
  const double side = tp->points.count >= 2 && pts && S.u - pts[0].u < 0.0 ? -1.0 : 1.0;
  // The value text in the lower half; the size above; the references in
  // the circles beside, read from the left.
  std::vector<Piece> pieces;
  if (!size.empty()) pieces.push_back({size, {S.u + (side < 0 ? 2 * R * *k : 0.0), S.v + R / 2}});
  for (int j = 0; j < *k; ++j) pieces.push_back({refs[static_cast<size_t>(j)], {S.u + 2 * R * (j + 1), S.v - R / 2}});
  JsDimTextBndl& b = work->text1;
  const double W = b.width, H = b.height;
  if (b.lines.kind != kDmVLTextLine || !b.lines.data) return 0;  // the interactive modes keep only the size
  JsFnTextAttr style{};
  if (dmTxtFontOf(attr, &style) != 0) return 1;
  double wMax = W, hMax = H;
  struct Measured {
    double box[4];
  };
  std::vector<Measured> boxes(pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (CdTxtBboxGet(&style, pieces[i].text.c_str(), 0, boxes[i].box) != 0)
      return DimenErrLog(kDimenErrInternal, "dmDatumTargetTextMk: a text cannot be measured");
    wMax = std::max(wMax, boxes[i].box[1] - boxes[i].box[0]);
    hMax = std::max(hMax, boxes[i].box[3] - boxes[i].box[2]);
  }
  // The block: centred on S, R + the tallest line high.
  const double Wb = wMax, Hb = R + hMax;
  const P origin{S.u - Wb / 2, S.v - Hb / 2};
  // The value text's pieces move from their own block to the lower half.
  const P valueOrigin{S.u - W / 2, S.v - R / 2 - H / 2};
  const P shift = dmpt2::Sub(valueOrigin, origin);
  auto* lines = static_cast<JsDmTextLine*>(b.lines.data);
  for (int i = 0; i < b.lines.count; ++i) {
    lines[i].x += shift.u, lines[i].y += shift.v;
    lines[i].boxX += shift.u, lines[i].boxY += shift.v;
  }
  for (size_t i = 0; i < pieces.size(); ++i) {
    const double* box = boxes[i].box;
    const int at = b.lines.count;
    if (dmVLAlloc(kDmVLTextLine, 1, &b.lines) != 0) return 1;
    JsDmTextLine& l = static_cast<JsDmTextLine*>(b.lines.data)[at];
    l = JsDmTextLine{};
    b.lines.count = at + 1;
    l.kind = kTextLineKind;
    l.lineMode = 1;
    l.charHeight = attr->charHgt * attr->scale;
    l.width = box[1] - box[0];
    l.height = box[3] - box[2];
    l.advance = l.width;
    l.lineHeight = l.height;
    // The insertion point puts the box's middle on the piece's centre.
    l.x = pieces[i].centre.u - (box[0] + box[1]) / 2 - origin.u;
    l.y = pieces[i].centre.v - (box[2] + box[3]) / 2 - origin.v;
    l.boxX = l.x + box[0];
    l.boxY = l.y + box[2];
    const int n = static_cast<int>(pieces[i].text.size()) + 1;
    if (dmVLAlloc(kDmVLByte, n, &l.chars) != 0) return 1;
    std::memcpy(l.chars.data, pieces[i].text.c_str(), static_cast<size_t>(n));
    l.chars.count = n;
  }
  b.width = Wb;
  b.height = Hb;
  return 0;
}

int dmDatumTargetMk(JsDimAttr* attr, JsDimTextPlace* tp, JsDimWork* work) {
  constexpr const char* kOp = "dmDatumTargetMk";
  if (!attr || !tp || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  const int type = tp->type;
  const P* pts = TargetPoints(*tp);
  if (!pts) return DimenErrLog(kDimenErrBadArg, "dmDatumTargetMk: too few points");
  Lists l{};
  if (!ListsOf(work, &l)) return DimenErrLog(kDimenErrBadArg, "dmDatumTargetMk: lists too short");
  P T0 = pts[0];
  const P S = SymbolPoint(*tp, pts);
  const double R = attr->dtmtNoFit ? attr->symSize : 1.75 * attr->charHgt * attr->scale;
  const double a = attr->dtmPntSize, r = tp->ang[0], w = tp->ang[0], h = tp->ang[1];
  const bool bent = attr->bentLeader != 0;
  // 1. The landing from the circle's edge nearer the target, outwards.
  const double out = S.u > T0.u ? -1.0 : 1.0;
  const P near{S.u + out * R, S.v}, far{near.u + out * attr->bentLen, S.v};
  l.lines[9] = LineOf(near, far, 0);
  // 2. The target mark.
  double e = 0.0;
  P crit3 = {T0.u + a, T0.v + a};
  const bool rect = type == 84 && w > 0.0 && h > 0.0;
  if (type == 72 || type == 85) CrossAt(&l.lines[0], &l.lines[1], T0, a);
  if (type == 85) {
    const P T1 = pts[1];
    CrossAt(&l.lines[4], &l.lines[5], T1, a);
    l.lines[6] = LineOf(T0, T1, kDmElemShown);
    l.crits[2] = dmpt2::CritOf(kDmTgtCodeTarget, 2, T1, 0);
    T0 = dmpt2::Mid(T0, T1);
  } else if (type == 73) {
    crit3 = {T0.u + std::fabs(r), T0.v};
    if (r > 0.0) {
      CircleAt(&l.circles[0], T0, r);
      if (HatchAppend(attr, kDmDatumCircle, 2 * r, 2 * r, T0, work) != 0) return 1;
      l.lines = static_cast<JsDmLine*>(work->lines.data);
      e = r;
    }
  } else if (type == 84) {
    crit3 = {T0.u + w / 2, T0.v + h / 2};
    if (rect) {
      JsDmPline& p = *l.pline;
      dmVLFree(&p.points);
      if (dmVLAlloc(kDmVLPoint2, 4, &p.points) != 0) return 1;
      const P corners[4] = {{T0.u + w / 2, T0.v + h / 2},
                            {T0.u - w / 2, T0.v + h / 2},
                            {T0.u - w / 2, T0.v - h / 2},
                            {T0.u + w / 2, T0.v - h / 2}};
      std::copy(corners, corners + 4, static_cast<P*>(p.points.data));
      p.points.count = 4;
      p.visible = kDmElemShown;
      p.closed = 1;
      p.filled = 0;
      if (HatchAppend(attr, 1, w, h, T0, work) != 0) return 1;
      l.lines = static_cast<JsDmLine*>(work->lines.data);
    }
  }
  // 3. The leader from where the mark ends (the hatch may have moved the
  // lines).
  JsDmLine& landing = l.lines[9];
  const P aim = bent ? far : S;
  const double b = dmpt2::Angle(T0, aim);
  if (rect) e = RectReach(w, h, b);
  JsDmLine& leader = l.lines[2];
  const double dist = Dist(S, T0);
  if (dist > e + R) {
    const double L = bent ? Dist(far, T0) : dist - R;
    leader = LineOf(Add(T0, Mul(e, Dir(b))), Add(T0, Mul(L, Dir(b))), kDmElemShown);
    if (bent) landing.words[kDmLineFlag] = kDmElemShown;
  } else if (rect && bent && std::fabs(near.u - T0.u) > w / 2 && (near.u - T0.u) * (S.u - T0.u) > 0.0) {
    const double sideX = near.u > T0.u ? T0.u + w / 2 : T0.u - w / 2;
    leader = LineOf(near, {sideX, S.v}, kDmElemShown);
    landing.words[kDmLineFlag] = kDmElemShown;
  }
  // 4. The symbol.
  SymbolAt(&l.circles[1], &l.lines[3], S, R);
  // 5. The terminator at the leader's start, pointing back to the target.
  if (leader.words[kDmLineFlag] == kDmElemShown) {
    const P start{leader.x1, leader.y1};
    if (dmTermGeomMk(attr, 1, &start, dmAngNorm(b + kPi), l.term) != 0) return 1;
  }
  // 6. The texts.
  P centre = S;
  if (tp->fixed2 != 0 && !HasSecond(tp->text)) {
    centre.v -= R / 2;
  } else {
    int k = 0;
    if (dmDatumTargetTextMk(attr, tp, R, &centre, work, &k) != 0) return 1;
    const double side = S.u - pts[0].u >= 0.0 ? 1.0 : -1.0;
    for (int j = 1; j <= std::min(k, 2); ++j)
      SymbolAt(&l.circles[1 + j], &l.lines[6 + j], {S.u + 2 * R * j * side, S.v}, R);
    if (side < 0.0) centre.u -= 2 * R * k;
  }
  dmpt2::TextCentredAt(work, centre, 0.0);
  // 7. Critical points.
  if (landing.words[kDmLineFlag] == kDmElemShown) l.crits[0] = dmpt2::CritOf(kDmTgtCodeLanding, 9, far, 1);
  l.crits[1] = dmpt2::CritOf(kDmTgtCodeTarget, 1, T0, 0);
  l.crits[3] = dmpt2::CritOf(kDmTgtCodeTarget, 3, crit3, 0);
  return 0;
}

int dmDatumTargetOldMk(JsDimAttr* attr, const JsPoint2* t0, const JsPoint2* s, double size, JsDimWork* work) {
  constexpr const char* kOp = "dmDatumTargetOldMk";
  if (!attr || !t0 || !s || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  Lists l{};
  if (!ListsOf(work, &l)) return DimenErrLog(kDimenErrBadArg, "dmDatumTargetOldMk: lists too short");
  const double h = attr->charHgt * attr->scale, d = attr->gapLen * attr->scale;
  double start = d + size;
  if (!(size > 0.0)) {
    CrossAt(&l.lines[0], &l.lines[1], *t0, h);
    start = d + h;
  }
  const double R = 1.75 * h, dist = Dist(*s, *t0);
  if (dist > R + start) {
    const P dir = Dir(dmpt2::Angle(*t0, *s));
    l.lines[2] = LineOf(Add(*t0, Mul(start, dir)), Add(*t0, Mul(dist - R, dir)), kDmElemShown);
  }
  SymbolAt(&l.circles[1], &l.lines[3], *s, R);
  dmpt2::TextCentredAt(work, {s->u, s->v - 0.875 * h}, 0.0);
  return 0;
}

int dmEvalDatumTarget(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work) {
  if (!info || !attr || !work) return DimenErrLog(kDimenErrNullArg, "dmEvalDatumTarget");
  JsDimTextPlace tp{};
  int before = 0;
  if (dmEvalBodyInfo(info, attr, &tp, work, &before) != 0) return 1;
  const JsDmEvalSizes room{11, 2, 5, 0, 0, 2, 12};
  if (dmEvalBodyLists(&room, before, &tp, work) != 0) return 1;
  work->lines.count = kLinesKept;
  work->leaders.count = 1;
  work->shapes.count = 4;
  work->terms.count = 1;
  work->crits.count = 11;
  if (dmEvalBodyText(info, attr, &tp, work) != 0) return 1;
  int st = 0;
  if (FtrBefore(kDmTgtLayoutVersion)) {
    if (const P* p = TargetPoints(tp)) {
      const P s = SymbolPoint(tp, p);
      st = dmDatumTargetOldMk(attr, &p[0], &s, tp.ang[0], work);
    } else {
      st = DimenErrLog(kDimenErrBadArg, "dmEvalDatumTarget: too few points");
    }
  } else {
    st = dmDatumTargetMk(attr, &tp, work);
  }
  if (st != 0) {
    dmFreeDimVLists(&tp);
    return 1;
  }
  return dmEvalBodyEnd(info, attr, before, nullptr, &tp, work);
}
