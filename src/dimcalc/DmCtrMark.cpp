// The centre-mark cross, its extension lines and dashes, and the count of
// lines they take.
#include "dimcalc/DmCtrMark.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "dimcalc/DmEvalWrap.h"
#include "dimcalc/DmLnGeom.h"
#include "dimeval/DimenErr.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 2 * kPi;
constexpr int kCtrCross = 1;   // centre-mark type: the cross alone
constexpr int kCtrArms = 2;    // the cross with one extension line per arm
constexpr int kCtrDashes = 3;  // the cross with broken extension lines
constexpr int kCtrMarkType = 66;
constexpr uint8_t kCritArmA = 25;       // critical point code: an arm along the angle
constexpr uint8_t kCritArmAcross = 26;  // an arm across it

// Brings an angle into [0, 2 pi). fmod keeps the sign of its argument, so a negative result is
// moved up one turn (-pi/2 gives 3 pi/2), and values within 1e-8 of a full turn become exactly 0.
double Norm(double a) {
  double v = std::fmod(a, kTwoPi);
  if (v < 0) v += kTwoPi;
  if (v < 1e-8 || kTwoPi - v < 1e-8) v = 0.0;
  return v;
}

// The sizes of a mark: half the size, the gap, the extension length and
// the factor they all carry.
struct Sizes {
  double f;  // scale x view scale
  double h;
  double g;
  double x;
};

// A null tp is allowed and means view scale 1. With size 4, scale 2 and a view factor of 0.5, f is
// 1 and h is 2.
Sizes SizesOf(const JsDimAttr& attr, const JsDimTextPlace* tp) {
  const double vs = tp && tp->cenMark ? tp->sizeFactor : 1.0;
  const double f = attr.scale * vs;
  return {f, attr.cenMarkSize * f / 2.0, attr.gapLen * f, attr.overrun * f};
}

JsDmLine Line(JsPoint2 a, JsPoint2 b) { return dmpt2::LineOf(a, b, kDmElemShown); }

JsPoint2 Along(JsPoint2 p, JsPoint2 d, double t) { return {p.u + t * d.u, p.v + t * d.v}; }

}  // namespace

int dmCtrMarkLines(const JsDimAttr* attr, const JsDimTextPlace* tp, JsPoint2 centre, double r, double a,
                   JsDimWork* work) {
  constexpr const char* kOp = "dmCtrMarkLines";
  if (!attr || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  JsDimVList& list = work->ctrLines;
  // The cross is written below without a further room test, so two slots must exist beforehand;
  // the list is filled in place and not grown here.
  if (list.kind != kDmVLLine || !list.data || list.capacity < 2 || list.count < 0)
    return DimenErrLog(kDimenErrInternal, kOp);
  auto* lines = static_cast<JsDmLine*>(list.data);
  const int room = list.capacity;
  const Sizes s = SizesOf(*attr, tp);
  const double a2 = Norm(a + kPi / 2);
  const JsPoint2 u{std::cos(a), std::sin(a)};
  const JsPoint2 v{std::cos(a2), std::sin(a2)};
  lines[0] = Line(Along(centre, u, -s.h), Along(centre, u, s.h));
  lines[1] = Line(Along(centre, v, -s.h), Along(centre, v, s.h));
  int written = 2;
  // The arms -a, +a, -a', +a': direction, the cross line they start from.
  const JsPoint2 dirs[4] = {{-u.u, -u.v}, u, {-v.u, -v.v}, v};
  const int cross[4] = {0, 0, 1, 1};
  JsPoint2 ends[4];
  // Index of the last line drawn for each arm. It starts as the arm's cross line, so an arm
  // without extension still gives its critical point a valid line.
  int last[4];
  const int type = attr->cenMarkType;
  for (int k = 0; k < 4; ++k) {
    JsPoint2 p = Along(centre, dirs[k], s.h);
    last[k] = cross[k];
    if (type == kCtrArms || type == kCtrDashes) {
      double len = s.x;
      // With bit 0 of objFlags each arm has its own length, in the order of dirs.
      if ((attr->objFlags & 1) && tp) len = tp->reals[k] * s.f;
      // An extension starts at h + g from the centre, so this makes it end its own length beyond
      // the circle. With r 10, h 2, g 1 and length 3, len becomes 10 and the arm runs from 3 to
      // 13.
      if (r >= s.g + s.h) len += r - s.h - s.g;
      const double dashes[2] = {type == kCtrArms ? len : 6.0 * s.h, 2.0 * s.h};
      // Dashes of 6h and 2h alternate, and each uses up its length and one gap. With h 1, g 1 and
      // len 10, they run from 2 to 8 and from 9 to 11, which leaves len 0. A full list also ends
      // the arm.
      for (int i = 0; len > 0 && written < room; ++i) {
        const double want = type == kCtrArms ? dashes[0] : dashes[i % 2];
        if (!(want > 0)) break;  // a pattern without length draws no dash
        const double dash = std::min(len, want);
        const JsPoint2 end = Along(p, dirs[k], s.g + dash);
        lines[written] = Line(Along(p, dirs[k], s.g), end);
        last[k] = written++;
        len -= dash + s.g;
        p = end;
      }
    }
    ends[k] = p;
  }
  // The count is only ever raised, so a list already counted longer keeps its count.
  list.count = std::max(list.count, written);
  JsDimVList& cl = work->crits;
  // The arm ends go into the last four critical points already counted in the list; without four
  // such slots they are left out and the result is still 0.
  if (cl.kind == kDmVLCritPoint && cl.data && cl.count >= 4 && cl.count <= cl.capacity) {
    auto* c = static_cast<JsDmCritPnt*>(cl.data) + (cl.count - 4);
    for (int k = 0; k < 4; ++k) {
      std::memset(static_cast<void*>(&c[k]), 0, sizeof c[k]);
      c[k].visible = kDmElemShown;
      c[k].code = k < 2 ? kCritArmA : kCritArmAcross;
      c[k].flag = k % 2;
      c[k].index = last[k];
      c[k].x = ends[k].u;
      c[k].y = ends[k].v;
    }
  }
  return 0;
}

// Gives the room to reserve before dmCtrMarkLines runs; for dashes it is an estimate by whole
// patterns, which may exceed the lines drawn.
int dmCtrMarkLineCount(const JsDimTextPlace* tp, const JsDimAttr* attr) {
  if (!attr) {
    DimenErrLog(kDimenErrNullArg, "dmCtrMarkLineCount");
    return 1;
  }
  switch (attr->cenMarkType) {
    case kCtrCross: return 2;
    case kCtrArms: return 6;
    case kCtrDashes: break;
    default: return 1;
  }
  const Sizes s = SizesOf(*attr, tp);
  const double r = tp ? tp->ang[0] : 0.0;
  const double l0 = std::max(s.g + s.h, std::fabs(r));
  // One pattern is a long dash, a short dash and their two gaps: 6h + 2h + 2g. Each pattern
  // started costs two lines per arm, hence 8 for four equal arms. With h 1, g 1, r 5 and x 3, d is
  // 7 and div 10, giving 8 + 2 = 10.
  const double div = 2.0 * s.g + 4.0 * (2.0 * s.h);
  if (!(div > 0)) return 2;  // no dash pattern: the cross alone
  double n = 0.0;
  if (tp && tp->type == kCtrMarkType && (attr->objFlags & 1)) {
    n = 1.0;
    for (double l : tp->reals) {
      const double d = l * s.f + l0 - s.h;
      if (d > 0) n += 2.0 * std::ceil(d / div);
    }
    n += 2.0;
  } else {
    const double d = l0 + s.x - s.h;
    if (!(d > 0)) return 2;  // the cross alone
    n = 8.0 * std::ceil(d / div) + 2.0;
  }
  // The negated test also catches NaN, and the cap is applied while n is still a double, so the
  // cast to int stays in range.
  if (!(n <= kDmCtrMarkMaxLines)) return kDmCtrMarkMaxLines;
  return static_cast<int>(n);
}

int dmEvalCtrMark(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work) {
  if (!info || !attr || !work) return DimenErrLog(kDimenErrNullArg, "dmEvalCtrMark");
  JsDimTextPlace tp{};
  int before = 0;
  if (dmEvalBodyInfo(info, attr, &tp, work, &before) != 0) return 1;
  if (tp.points.kind != kDmVLPoint2 || !tp.points.data || tp.points.count < 1) {
    dmFreeDimVLists(&tp);
    return DimenErrLog(kDimenErrInternal, "dmEvalCtrMark: no centre");
  }
  // An unknown mark type counts as 1 line, but dmCtrMarkLines needs room for the cross, hence at
  // least 2. The lists must be made before it is called, as it writes into their slots.
  const JsDmEvalSizes sizes{0, 0, 0, 0, std::max(dmCtrMarkLineCount(&tp, attr), 2), 0, 4};
  if (dmEvalBodyLists(&sizes, before, &tp, work) != 0) return 1;
  const JsPoint2 c = static_cast<const JsPoint2*>(tp.points.data)[0];
  if (dmCtrMarkLines(attr, &tp, c, std::fabs(tp.ang[0]), tp.ang[1], work) != 0) {
    dmFreeDimVLists(&tp);
    return 1;
  }
  return dmEvalBodyEnd(info, attr, before, nullptr, &tp, work);
}

// Counts on a copy whose gap is half the mark size, the same gap dmCtrMarkShown draws with, so
// that room and drawing agree.
int dmCtrMarkShownCount(const JsDimTextPlace* tp, const JsDimAttr* attr) {
  if (!attr) return 1;
  JsDimAttr half = *attr;
  half.gapLen = attr->cenMarkSize / 2.0;
  return std::max(dmCtrMarkLineCount(tp, &half), attr->showCenMark != 0 ? 2 : 1);
}

int dmCtrMarkShown(JsDimAttr* attr, const JsDimTextPlace* tp, JsPoint2 c, double r, JsDimWork* work) {
  constexpr const char* kOp = "dmCtrMarkShown";
  if (!attr || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  if (attr->showCenMark != 0) {
    const double gap = attr->gapLen;
    // The gap is replaced in the caller's record just for this call and put back before the status
    // is returned, on failure too.
    attr->gapLen = attr->cenMarkSize / 2.0;
    const int st = dmCtrMarkLines(attr, tp, c, r, 0.0, work);
    attr->gapLen = gap;
    return st;
  }
  JsDmLine* line = dmpt2::Slots<JsDmLine>(work->ctrLines, kDmVLLine, 1);
  if (!line) return DimenErrLog(kDimenErrInternal, kOp);
  // Without the flag the mark is a single horizontal line: scale 2 and size 3 give a half length
  // of 3.
  const double half = attr->scale * attr->cenMarkSize / 2.0;
  line[0] = Line(JsPoint2{c.u - half, c.v}, JsPoint2{c.u + half, c.v});
  return 0;
}
