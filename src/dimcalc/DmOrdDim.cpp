// Ordinate dimensions: the entry, the evaluator of one instance, the
// leader and text of each axis, the registry of the instances' positions
// and the after-pass.
#include "dimcalc/DmOrdDim.h"

#include <cmath>
#include <vector>

#include "common/DbVec3.h"
#include "dimcalc/DmEvalVal.h"
#include "dimcalc/DmEvalWrap.h"
#include "dimcalc/DmTerm.h"
#include "dimcalc/DmTextFmt.h"
#include "dimcalc/DmTxtOffset.h"
#include "dimeval/DimenErr.h"
#include "dimeval/DmAngGeom.h"
#include "dimeval/YeDimenVars.h"
#include "om/OmGlobals.h"

using dbvec::kHalfPi;
using dbvec::kPi;

namespace {

constexpr double kRadPerDeg = kPi / 180.0;
// In radians. The comparison is absolute and does not wrap, so a test for the x axis has to name
// 0, pi and 2 pi separately.
constexpr double kAngTol = 1e-8;
constexpr int kRegGrow = 10;
constexpr int kTermCircle = 11;
constexpr int kTermDot = 12;

// Entry i of an axis belongs to instance i + 1 of the dimension; both dmOrdRegAdd and the
// after-pass find an instance's entry by that index.
struct RegEntry {
  double d, x, y;  // distance along the leader's normal from the origin; the point
};
// The state of the ordinate evaluation, kept between the instances of one
// dimension: per axis the entries, the origin; the second text's size.
struct OrdState {
  std::vector<RegEntry> axis[2];
  JsPoint2 origin[2]{};
  double text2[2]{};
};
// A single state for all calls, so the instances of one dimension have to be evaluated in order,
// the first one before the others: it empties the registry and sets the origin that the later ones
// read.
OrdState gOrd;

bool Near(double a, double b) { return std::fabs(a - b) <= kAngTol; }

YeDimenPriVars* Pv() { return dmPriVarsGet(JgOm); }

// Checks the kind and the data pointer but not the count; callers compare the count themselves
// before they index.
template <class T>
T* Elems(JsDimVList& l, int kind) {
  return l.kind == kind && l.data ? static_cast<T*>(l.data) : nullptr;
}

}  // namespace

bool dmOrdIsType(int type) { return type == 4 || type == 8 || type == 12 || type == 16 || type == 20 || type == 88; }

// Swapping with an empty vector also gives the memory back, which clear() would not. The origins
// and the second text's size are left as they are.
void dmOrdRegReset() {
  for (auto& a : gOrd.axis) std::vector<RegEntry>().swap(a);
}

int dmOrdOriginGet(int axis, JsPoint2* origin) {
  if ((axis != 0 && axis != 1) || !origin) return DimenErrLog(kDimenErrBadArg, "dmOrdOriginGet");
  *origin = gOrd.origin[axis];
  return 0;
}

int dmOrdOriginSet(int axis, const JsPoint2* origin) {
  if ((axis != 0 && axis != 1) || !origin) return DimenErrLog(kDimenErrBadArg, "dmOrdOriginSet");
  gOrd.origin[axis] = *origin;
  return 0;
}

// Enters the point under the current member count and answers the entry next to it on the way back
// to the origin. With distances 0, 10, 25 and -5, the point at 25 gets 10 with side 1, and the one
// at -5 gets 0 with side -1. Returns 1 when no entry qualifies.
int dmOrdRegAdd(double phi, const JsPoint2* p, int axis, int* side, JsPoint2* neighbour) {
  constexpr const char* kOp = "dmOrdRegAdd";
  if (!p || !side || !neighbour || (axis != 0 && axis != 1)) return DimenErrLog(kDimenErrBadArg, kOp);
  try {
    YeDimenPriVars* pv = Pv();
    if (!pv || pv->members < 1) return DimenErrLog(kDimenErrBadArg, kOp);
    const double a = dmAngNorm(phi);
    std::vector<RegEntry>& e = gOrd.axis[axis];
    size_t self = static_cast<size_t>(pv->members - 1);
    const JsPoint2& o = gOrd.origin[axis];
    // The component along phi, measured from the origin. Axis passes the leader direction less pi
    // / 2, so the length of a leader drops out and only its sideways offset counts. For leader
    // direction 0 this is the negated y offset.
    const double d = (p->u - o.u) * std::cos(a) + (p->v - o.v) * std::sin(a);
    // A member count beyond the list appends at the end, so the index never leaves a gap. For an
    // instance already entered nothing is stored, and its old distance stays in force.
    if (self >= e.size()) {
      if (e.size() == e.capacity()) e.reserve(e.size() + kRegGrow);
      e.push_back(RegEntry{d, p->u, p->v});
      self = e.size() - 1;
    }
    // An instance evaluated again measures from its own entry.
    const double dd = e[self].d;
    if (e.size() == 1) {
      *side = 1;
      *neighbour = JsPoint2{e[0].x, e[0].y};
      return 0;
    }
    int best = -1;
    for (size_t k = 0; k < e.size(); ++k) {
      // On the positive side the largest distance below dd wins, on the negative side the smallest
      // above it. The strict comparison keeps the entry itself and any duplicate at the same
      // distance out, and distances at or past the bound are ignored.
      const double x = e[k].d;
      if (dd >= 0.0 ? (x < dd && x > -kDmOrdRegBound && (best < 0 || x > e[best].d))
                    : (x > dd && x < kDmOrdRegBound && (best < 0 || x < e[best].d)))
        best = static_cast<int>(k);
    }
    if (best < 0) return 1;
    *side = dd >= 0.0 ? 1 : -1;
    *neighbour = JsPoint2{e[static_cast<size_t>(best)].x, e[static_cast<size_t>(best)].y};
    return 0;
  } catch (...) {
    return DimenErrCaught(kOp);
  }
}

// Type 4 has a vertical leader, type 8 a horizontal one, and the others a leader at right angles
// to the given direction. At 30 degrees the leader runs at 120 and the text at 300; at 120 degrees
// they are 210 and 30.
int dmOrdLeaderDir(int type, double degrees, JsDimAttr* attr, double* leader, double* text) {
  if (!attr || !leader || !text) return DimenErrLog(kDimenErrNullArg, "dmOrdLeaderDir");
  const double a = dmAngNorm(degrees * kRadPerDeg);
  const int o = attr->txtPosMode;
  // The test against 2 pi catches an angle just short of a full turn. An angle near pi also yields
  // pi / 2, not 3 pi / 2, so that opposite directions share one leader direction.
  const bool vertical = type == 4 || (type != 8 && (Near(a, 0.0) || Near(a, kPi) || Near(a, 2 * kPi)));
  if (vertical) {
    *leader = kHalfPi;
    *text = o == 2 ? kHalfPi : o == 3 ? 3 * kHalfPi : 0.0;
    // This changes the caller's attribute record, so the text placement in Axis, which runs after
    // this call, no longer lifts the text above the line.
    if (o == 1) attr->txtOffset = 0;
    return 0;
  }
  if (type == 8) {
    *leader = 0.0;
    *text = 0.0;
    return 0;
  }
  *leader = dmAngNorm(a + kHalfPi);
  if (o == 1) {
    attr->txtOffset = 0;
    *text = 0.0;
  } else if (Near(a, kHalfPi) || Near(a, 3 * kHalfPi)) {
    *text = 0.0;
  } else {
    *text = dmAngNorm(a > 0.0 && a < kPi ? a - kHalfPi : a + kHalfPi);
  }
  return 0;
}

namespace {

// Where an axis writes in the work lists.
struct Slots {
  int dirType;  // the type whose leader direction the axis takes
  int line0, term0, crit0;
  int breaks, firstBreak;  // its break points and where they start in the point list
  JsDimTextBndl* text;
};

// Builds the leader, text position, terminators and critical points of one instance on one axis.
// The order matters: the first instance sets the origin before the registry measures against it,
// and the leader direction is settled before txtOffset is read.
int Axis(JsDimAttr* attr, JsDimTextPlace* tp, const Slots& s, int axis, JsDimWork* work) {
  YeDimenPriVars* pv = Pv();
  if (!pv) return 1;
  auto* pts = Elems<const JsPoint2>(tp->points, kDmVLPoint2);
  auto* lines = Elems<JsDmLine>(work->lines, kDmVLLine);
  auto* terms = Elems<JsDmTerm>(work->terms, kDmVLTerminator);
  auto* crits = Elems<JsDmCritPnt>(work->crits, kDmVLCritPoint);
  // The leader takes breaks + 1 pieces after one spare line slot, hence breaks + 2 lines. All the
  // lists are checked before the first write.
  if (!pts || !lines || !terms || !crits || tp->points.count < s.firstBreak + s.breaks ||
      work->lines.count < s.line0 + s.breaks + 2 || work->terms.count < s.term0 + 2 ||
      work->crits.count < s.crit0 + s.breaks + 4)
    return DimenErrLog(kDimenErrInternal, "dmOrdDimGeomMk: lists");
  double L = 0.0, t = 0.0;
  if (dmOrdLeaderDir(s.dirType, tp->ang[0], attr, &L, &t) != 0) return 1;
  const int flags = attr->ordFlags;
  const bool first = pv->members <= 1;
  const double ux = std::cos(L), uy = std::sin(L);
  const JsPoint2 f = pts[1], loc = pts[2];
  JsPoint2& origin = gOrd.origin[axis];
  double along = (loc.u - f.u) * ux + (loc.v - f.v) * uy;
  // Later instances end level with the first one unless they have their own text position or line.
  // With a vertical leader and the origin at y = 20, a feature at (10, 5) gets along = 15 and its
  // foot at (10, 20), whatever its location says.
  if (!first && !attr->txtPosFlag && !(flags & kDmOrdOwnLine)) along = (origin.u - f.u) * ux + (origin.v - f.v) * uy;
  const double sg = along >= 0.0 ? 1.0 : -1.0;
  const JsPoint2 foot{f.u + along * ux, f.v + along * uy};
  // The sign makes the overrun lengthen the leader on whichever side of the feature it runs; the
  // gap at the start uses the same sign.
  const double over = along + sg * attr->overrun * attr->scale;
  const JsPoint2 end{f.u + over * ux, f.v + over * uy};
  // The origin is the foot without the overrun. It has to be set here, ahead of dmOrdRegAdd, which
  // puts the first instance at distance 0 up to rounding.
  if (first) origin = foot;
  JsPoint2 start{f.u + sg * attr->gapLen * attr->scale * ux, f.v + sg * attr->gapLen * attr->scale * uy};
  if (!first && std::fabs(loc.u - f.u) <= 1e-12 && std::fabs(loc.v - f.v) <= 1e-12) start = origin;
  // The text at the leader's end, across it by half its height, set off
  // by the gap when above the line.
  JsDimTextBndl* b = s.text;
  const double h = b->height, m = b->lowerMargin;
  // The offset runs along the text's own upward normal. With height 4 and no lift it is -2,
  // centring the text on the line. With a gap of 1 and margin 0 it becomes 1, so the text spans 1
  // to 5 above; a gap of -1 gives -5, so it spans -5 to -1.
  double off = -h / 2.0;
  if (attr->txtOffset) {
    const double g = std::fabs(attr->aboveDimln) * attr->scale + h / 2.0 - m;
    off += attr->aboveDimln < 0.0 ? -g : g;
  }
  b->x = end.u - off * std::sin(t);
  b->y = end.v + off * std::cos(t);
  b->angle = t;
  if ((flags & kDmOrdArrows) && !(flags & kDmOrdOwnLine)) {
    int side = 0;
    JsPoint2 nb{};
    // The call is made for the entry it leaves behind, which dmOrdAfterPass reads; the side and
    // neighbour are not used further. A failure here fails the instance.
    if (dmOrdRegAdd(L - kHalfPi, &end, axis, &side, &nb) != 0) return 1;
  }
  // The leader's pieces: from its start through the break points to its end.
  std::vector<JsPoint2> run{start};
  for (int k = 0; k < s.breaks; ++k) run.push_back(pts[s.firstBreak + k]);
  run.push_back(end);
  // A hidden origin leader still gets its coordinates, because the after-pass takes the leader
  // direction from the first instance's line.
  const int drawn = first && (flags & kDmOrdNoOrigin) ? 0 : 1;
  // The spare slot ahead of the pieces is marked as not drawn; the pieces start one slot later, an
  // offset the after-pass counts on.
  lines[s.line0].words[kDmLineFlag] = 0;
  for (size_t k = 0; k + 1 < run.size(); ++k) {
    JsDmLine& l = lines[s.line0 + 1 + static_cast<int>(k)];
    l.x1 = run[k].u;
    l.y1 = run[k].v;
    l.x2 = run[k + 1].u;
    l.y2 = run[k + 1].v;
    l.words[kDmLineFlag] = drawn;
  }
  // The feature's terminator (the origin's circle or dot) and the end's.
  const int keep = attr->trmType1;
  if (first) attr->trmType1 = (flags & kDmOrdOriginDot) ? kTermDot : kTermCircle;
  int st = dmTermGeomMk(attr, 1, &f, dmAngNorm(L + kPi), &terms[s.term0]);
  attr->trmType1 = keep;
  if (!first && !(flags & kDmOrdArrows)) terms[s.term0].visible = 0;
  if (st == 0) st = dmTermGeomMk(attr, 2, &end, L, &terms[s.term0 + 1]);
  if (st != 0) return 1;
  for (size_t k = 0; k < run.size(); ++k) {
    JsDmCritPnt& c = crits[s.crit0 + static_cast<int>(k)];
    c.visible = 1;
    c.code = kDmOrdCritCode;
    c.index = static_cast<int32_t>(k);
    c.x = run[k].u;
    c.y = run[k].v;
  }
  return 0;
}

Slots SlotsOf(const JsDimTextPlace& tp, int axis, JsDimWork* work) {
  const int a = tp.breakA, b = tp.breakB;
  if (tp.type != 88) return Slots{tp.type, 0, 0, 0, a, 3, &work->text1};
  if (axis == 0) return Slots{4, 0, 0, 0, a, 3, &work->text1};
  return Slots{8, a + 2, 2, a + 4, b, 3 + a, &work->text2};
}

// Negating a zero gives a negative zero, which could print with a minus sign; this turns it and
// rounding residue into plain 0.
double Clean(double v) { return std::fabs(v) < 1e-12 ? 0.0 : v; }

// The second text of type 88: value 2 standing in for value 1.
int SecondText(JsDimInfo* info, JsDimAttr* attr, JsDimTextPlace* tp, JsDimWork* work) {
  // Dragging formats no text: it reuses the size that the last interactive evaluation stored
  // below.
  if (info->evalMode == kDmEvalDrag) {
    work->text2.width = gOrd.text2[0];
    work->text2.height = gOrd.text2[1];
    work->text2.visible = kDmElemShown;
    work->text2.frameType = 1;
    return 0;
  }
  // The formatter is given the whole record, so the second value is put in the first one's place
  // for the call and the first is put back before the status is tested.
  const double v1 = tp->value;
  tp->value = tp->value2;
  const int st = dmDimTextFmt(tp, attr, &work->text2);
  tp->value = v1;
  if (st != 0) return 1;
  if (info->evalMode == kDmEvalInteractive) {
    gOrd.text2[0] = work->text2.width;
    gOrd.text2[1] = work->text2.height;
    dmTextBndlFree(&work->text2);
    work->text2.frameType = 1;
  }
  return 0;
}

}  // namespace

int dmOrdDimGeomMk(JsDimAttr* attr, JsDimTextPlace* tp, JsDimWork* work) {
  if (!attr || !tp || !work) return DimenErrLog(kDimenErrNullArg, "dmOrdDimGeomMk");
  return Axis(attr, tp, SlotsOf(*tp, 0, work), 0, work);
}

int dmOrd2DimGeomMk(JsDimAttr* attr, JsDimTextPlace* tp, int axis, JsDimWork* work) {
  if (!attr || !tp || !work || (axis != 0 && axis != 1)) return DimenErrLog(kDimenErrNullArg, "dmOrd2DimGeomMk");
  return Axis(attr, tp, SlotsOf(*tp, axis, work), axis, work);
}

// Evaluates one instance: the registry is readied, the value measured and its sign settled, then
// the texts are made, since they show the value, and last the geometry, which needs the text
// heights.
int dmOrdDimEval(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work) {
  if (!info || !attr || !work) return DimenErrLog(kDimenErrNullArg, "dmOrdDimEval");
  JsDimTextPlace tp{};
  int before = 0;
  if (dmEvalBodyInfo(info, attr, &tp, work, &before) != 0) return 1;
  auto fail = [&tp] {
    dmFreeDimVLists(&tp);
    return 1;
  };
  YeDimenPriVars* pv = Pv();
  if (!pv) return fail();
  // Has to follow dmEvalBodyInfo, which sets the member count. Entries left from an earlier
  // dimension would otherwise be taken for this one's.
  if (pv->members <= 1) dmOrdRegReset();
  // Break count b belongs to the second axis and is ignored for the single-axis types.
  const int a = tp.breakA, b = tp.type == 88 ? tp.breakB : 0;
  if (a < 0 || b < 0 || tp.points.count < 3 + a + b) return fail();
  const JsDmEvalSizes sizes =
      tp.type == 88 ? JsDmEvalSizes{a + b + 4, 0, 0, 0, 0, 4, a + b + 8} : JsDmEvalSizes{a + 2, 0, 0, 0, 0, 2, a + 4};
  if (dmEvalBodyLists(&sizes, before, &tp, work) != 0) return 1;
  const int flags = attr->ordFlags;
  if (tp.fixed == 0 && tp.fixed2 == 0) {
    const auto* p = static_cast<const JsPoint2*>(tp.points.data);
    const double xy[4] = {p[0].u, p[0].v, p[1].u, p[1].v};
    double v2 = 0.0;
    if (dmEvalLinDimVal(tp.type, xy, &tp.ang[0], &tp.value, &v2) != 0) return fail();
    if (tp.type == 88) tp.value2 = v2;
  }
  // The sign flags apply to fixed values too. The positive flag comes last and so overrides both
  // negations.
  if (flags & kDmOrdNegate1) tp.value = Clean(-tp.value);
  if (flags & kDmOrdNegate2) tp.value2 = Clean(-tp.value2);
  if (flags & kDmOrdPositive) {
    tp.value = std::fabs(tp.value);
    tp.value2 = std::fabs(tp.value2);
  }
  if (dmEvalBodyText(info, attr, &tp, work) != 0) return 1;
  if (tp.type == 88 && SecondText(info, attr, &tp, work) != 0) return fail();
  for (JsDimTextBndl* t : {&work->text1, &work->text2})
    if (t->lines.count > 0 && dmTxtLinesShift(attr, t) != 0) return fail();
  if (tp.type == 88) {
    if (dmOrd2DimGeomMk(attr, &tp, 0, work) != 0 || dmOrd2DimGeomMk(attr, &tp, 1, work) != 0) return fail();
  } else if (dmOrdDimGeomMk(attr, &tp, work) != 0) {
    return fail();
  }
  if (flags & kDmOrdPositive) {
    // The record of the instance being evaluated (the member count the
    // text information set), checked against the list.
    const int i = pv->members - 1;
    if (i >= 0 && i < info->members.count && info->members.kind == kDmVLMember && info->members.data) {
      JsPerDmAttr& m = static_cast<JsPerDmAttr*>(info->members.data)[i];
      m.value = tp.value;
      if (tp.type == 88) m.value2 = tp.value2;
    }
  }
  return dmEvalBodyEnd(info, attr, before, nullptr, &tp, work);
}

// Straightens the last leader piece of each instance that has an earlier one nearer the origin on
// the same side. It relies on the registry the evaluation has just filled and on the line order
// laid down by Axis.
void dmOrdAfterPass(const JsDimInfo* info, const JsDimAttr* attr, JsDimOut* out) {
  if (!info || !attr || !out || !(attr->ordFlags & kDmOrdArrows) || (attr->ordFlags & kDmOrdOwnLine)) return;
  auto* lines = Elems<JsDmLine>(out->lines, kDmVLLine);
  auto* terms = Elems<const JsDmTerm>(out->terms, kDmVLTerminator);
  if (!lines || !terms || out->lines.count < 2) return;
  const bool two = info->type == 88;
  const int nAxes = two ? 2 : 1;
  double dir[2] = {0.0, 0.0};
  for (int k = 0; k < nAxes; ++k) {
    const int a = info->members.count > 0 ? static_cast<const JsPerDmAttr*>(info->members.data)[0].extLines1 : 0;
    // The first drawn piece of each axis: slot 1, and for axis 1 slot a + 3, behind the a + 2
    // lines of axis 0 and its own spare slot.
    const int idx = k == 0 ? 1 : a + 3;
    if (idx >= out->lines.count) return;
    const JsDmLine& l = lines[idx];
    JsPoint p{l.x1, l.y1, 0.0}, q{l.x2, l.y2, 0.0};
    dmAngLnXAxis(&p, &q, &dir[k]);
    dir[k] = dmAngNorm(dir[k]);
  }
  const auto* members = static_cast<const JsPerDmAttr*>(info->members.data);
  int line = 0, term = 0;
  for (int i = 0; i < info->members.count && line < out->lines.count; ++i) {
    const int a = members[i].extLines1, b = two ? members[i].extLines2 : 0;
    // The finished lists are stepped with one line and one terminator per instance more than
    // dmOrdDimEval sizes its lists for.
    const int stride = two ? a + b + 5 : a + 3;
    const int tstride = two ? 5 : 3;
    for (int k = 0; i > 0 && k < nAxes; ++k) {
      const std::vector<RegEntry>& e = gOrd.axis[k];
      if (static_cast<size_t>(i) >= e.size()) continue;
      bool between = false;
      for (int j = 0; j < i; ++j)
        if ((e[j].d >= 0.0) == (e[i].d >= 0.0) && std::fabs(e[j].d) < std::fabs(e[i].d)) between = true;
      if (!between) continue;
      const int li = line + (k == 0 ? a + 1 : a + b + 3);
      const int ti = term + 2 * k;
      if (li >= out->lines.count || ti >= out->terms.count) break;
      const JsDmTerm& tm = terms[ti];
      const JsPoint2 tp = tm.type == 10 ? tm.pts[0] : tm.pts[tm.type == kTermCircle || tm.type == kTermDot ? 0 : 2];
      const double ux = std::cos(dir[k]), uy = std::sin(dir[k]);
      JsDmLine& l = lines[li];
      // The end keeps its distance along the leader and loses its sideways offset: with a vertical
      // leader, a terminator point (10, 5) and an end (10.2, 20) give (10, 20). A reversed
      // direction gives the same point, as both factors change sign.
      const double s = (l.x2 - tp.u) * ux + (l.y2 - tp.v) * uy;
      l.x2 = tp.u + s * ux;
      l.y2 = tp.v + s * uy;
    }
    line += stride;
    term += tstride;
  }
}

int dmOrdDimEntry(JsDimInfo* info, JsDimAttr* attr, JsDimOut* out) {
  if (!info || !attr || !out) return DimenErrLog(kDimenErrNullArg, "dmOrdDimEntry");
  // Interactive and drag runs keep the origins from the run before or from dmOrdOriginSet, so a
  // later instance can still line up with the first.
  if (info->evalMode != kDmEvalInteractive && info->evalMode != kDmEvalDrag)
    gOrd.origin[0] = gOrd.origin[1] = JsPoint2{0.0, 0.0};
  if (dmEvalWrapRun(dmOrdDimEval, info, attr, out) != 0) return 1;
  dmOrdAfterPass(info, attr, out);
  return 0;
}
