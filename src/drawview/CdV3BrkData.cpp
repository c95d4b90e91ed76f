// The break data of a broken view: the break list read from the view's
// break-line objects, the base of a break-section view, and the shifts
// that keep the later breaks in place when a break is modified, deleted or
// the view rescaled.
#include "drawview/CdV3BrkData.h"

#include <array>
#include <cmath>
#include <vector>

#include "access/CdObjLink.h"
#include "annotobj/CdBreakLine.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "drawview/CdV3BrkChk.h"
#include "drawview/CdV3BrkInt.h"
#include "drawview/CdV3BrkPnts.h"
#include "drawview/CdV3Names.h"
#include "drawview/JsView3.h"
#include "geom/GeomBrkStrip.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmObj.h"

namespace {

using R = JsView3;
using P2 = std::array<double, 2>;
// Used both for lengths and for scales: a break vector shorter than this has no direction, and a
// scale this near 0 cannot be divided by.
constexpr double kTol = 1e-12;

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

using cdv3brk::Members;
using cdv3brk::Run;

// The scale, origin and break-line group the breaks of a view are read in.
struct Frame {
  // The scale and origin map view coordinates to the sheet as sheet = view * scale + origin;
  // dividing by the scale after taking the origin off goes back.
  int group = -1;
  double scale = 1.0;
  double ox = 0.0, oy = 0.0;
};

// The values are copied out of the record, so an operation keeps one scale and origin from reading
// the list to writing it back.
Frame FrameOf(const R& r) {
  Frame f;
  f.group = r.brkGrp;
  f.scale = r.scale;
  f.ox = r.origin[0];
  f.oy = r.origin[1];
  return f;
}

// The frame of a view, a break-section view's from its base (one step).
int ViewFrame(JsObjHandle* view, Frame* f) {
  const R* r = CdView3Rec(view, 1);
  if (!r) return 1;
  if (r->type == kCdV3TypeBrkOut) {
    JsObjHandle b{r->base, nullptr, 0};
    // The condition reassigns r, so the frame below is taken from the base's record, not from the
    // break-section view's.
    if (r->base < 1 || !(r = CdView3Rec(&b, 1))) return 1;
  }
  *f = FrameOf(*r);
  return 0;
}

// Written as a negated comparison so that a NaN scale also counts as no scale.
bool NoScale(double s) { return !(std::fabs(s) > kTol); }

// The records of a group's break lines appended to a list in the units of
// the mode.
int Append(const Frame& f, int group, int mode, JsListObj* list) {
  // Only view units divide by the scale, so a list in sheet units is still made when the scale is
  // 0.
  if (mode == kCdV3BrkView && NoScale(f.scale)) return DbErrLog(kDbErrBadArg, "CdV3BrkLnList: no view scale");
  const std::vector<int> m = Members(group);
  for (int idx : m) {
    JsV3BrkRec rec{};
    rec.brk = static_cast<uint32_t>(idx);
    JsObjHandle h{idx, nullptr, 0};
    if (CdBreakLineGetInfo(&h, &rec.info) != 0) continue;  // an unreadable break line is skipped
    JsBreakLineInfo& in = rec.info;
    if (mode == kCdV3BrkView) {
      // A break line stores its box and gap in sheet units but p1 and p2 in view units, so each
      // mode converts only the half that is in the other units. With scale 2 and origin x 10, a
      // box x of 30 becomes (30 - 10) / 2 = 10. The gap is a length and takes no origin.
      in.box[0] = (in.box[0] - f.ox) / f.scale;
      in.box[1] = (in.box[1] - f.ox) / f.scale;
      in.box[2] = (in.box[2] - f.oy) / f.scale;
      in.box[3] = (in.box[3] - f.oy) / f.scale;
      in.gap /= f.scale;
    } else {
      // The opposite half: here the points go to the sheet, a view x of 10 becoming 10 * 2 + 10 =
      // 30 with the same scale and origin, while box and gap already are in sheet units.
      for (double* p : {in.p1, in.p2}) {
        p[0] = p[0] * f.scale + f.ox;
        p[1] = p[1] * f.scale + f.oy;
      }
    }
    if (JkListSet(list, list->count, &rec) != 0) return 1;
  }
  return 0;
}

int ListOf(const Frame& f, int group, int mode, JsListObj** list) {
  // A list passed in is appended to, not emptied. On any failure it is deleted and nulled even
  // when the caller made it, a wrong element size included.
  if (!*list && JkListMk(2, kCdV3BrkRecSize, 8, 8, 0, list) != 0) return 1;
  if ((*list)->elemSize != kCdV3BrkRecSize || Append(f, group, mode, *list) != 0) {
    JkListDel(list);
    *list = nullptr;
    return 1;
  }
  return 0;
}

// Does no range check, and the pointer goes straight into the list's data, so changes through it
// change the list.
JsV3BrkRec* At(JsListObj* list, int i) { return static_cast<JsV3BrkRec*>(list->data) + i; }

// The gap vector and shift of an operation on a break whose gap g is in
// view units (value of operation 4 in sheet units).
void Shift(const JsBreakLineInfo& in, double g, int op, double value, double scale, P2* gv, P2* s) {
  *gv = {0.0, 0.0};
  *s = {0.0, 0.0};
  // The vector p1 to p2 is the removed length; the gap vector has the same direction but length g.
  // The shift is later subtracted from the following breaks, so a negative k moves them forward
  // along the vector.
  const P2 d{in.p2[0] - in.p1[0], in.p2[1] - in.p1[1]};
  const double len = std::hypot(d[0], d[1]);
  if (len < kTol) return;
  *gv = {d[0] * g / len, d[1] * g / len};
  double k = 0.0;
  // With p1 (0,0), p2 (10,0) and g = 2, delete gives k = (2 - 10) / 10 = -0.8 and the shift
  // (-8,0), so later breaks move by +8 in x; reinsert gives the reverse, (8,0). A new gap of 6 on
  // the sheet at scale 2 is 3 in the view: k = (2 - 3) / 10, shift (-1,0).
  switch (op) {
    case kCdV3BrkOpDelete: k = (g - len) / len; break;
    case kCdV3BrkOpShrink: k = -value / len; break;
    case kCdV3BrkOpGrow: k = value / len; break;
    case kCdV3BrkOpNewGap: k = (g - value / scale) / len; break;
    case kCdV3BrkOpReinsert: k = (len - g) / len; break;
    default: break;
  }
  *s = {d[0] * k, d[1] * k};
}

// The break line's parent view and that view's frame.
int Parent(JsObjHandle* brk, JsObjHandle* view, Frame* f) {
  // The frame comes from the parent view itself; unlike ViewFrame there is no step to a base view.
  if (CdObjGetPar(brk, view) != 0 || view->idx < 1) return DbErrLog(kDbErrBadArg, "break line without its view");
  const R* r = CdView3Rec(view, 1);
  if (!r) return 1;
  *f = FrameOf(*r);
  return 0;
}

// Writes the breaks from k on back to their break lines in sheet units.
int WriteFrom(int k, const Frame& f, JsListObj* list) {
  for (int j = k; j < list->count; ++j) {
    // Works on a copy, so the list stays in view units. Box and gap are taken back to the sheet,
    // undoing what Append did in view mode; p1 and p2 are stored in view units and go back as they
    // are.
    JsBreakLineInfo in = At(list, j)->info;
    in.gap *= f.scale;
    in.box[0] = in.box[0] * f.scale + f.ox;
    in.box[1] = in.box[1] * f.scale + f.ox;
    in.box[2] = in.box[2] * f.scale + f.oy;
    in.box[3] = in.box[3] * f.scale + f.oy;
    JsObjHandle h{static_cast<int>(At(list, j)->brk), nullptr, 0};
    if (CdBreakLineSetInfo(&h, &in, 0) != 0) return 1;
  }
  return 0;
}

// Kept apart from 0 and 1 because the callers differ: CdV3BrkSectBase makes it an error,
// CdV3BrkLnOldFistNotBrkView a success with -1.
constexpr int kChainEnds = 2;

// The first view up the base chain (the view itself first, at most 1000
// steps) for which is(record, handle) holds: 0 with *found its index;
// kChainEnds when a base below 1 ends the chain first (*found -1); 1 when a
// view cannot be read or the chain does not end (logged).
template <class Is>
int FirstUp(JsObjHandle* view, Is is, int* found, const char* op) {
  *found = -1;
  JsObjHandle cur{view->idx, nullptr, 0};
  // The bound also stops a chain of bases that loops back on itself.
  for (int step = 0; step <= kCdV3BrkMaxSteps; ++step) {
    const R* r = CdView3Rec(&cur, 1);
    if (!r) return 1;
    if (is(*r, &cur)) {
      *found = cur.idx;
      return 0;
    }
    if (r->base < 1) return kChainEnds;
    cur = JsObjHandle{r->base, nullptr, 0};
  }
  return DbErrLog(kDbErrBadArg, op);
}

// Element k - 1 is the break operated on and is only read; the elements from k on are moved in
// place. The operation matters here only when it is none, since the shift s already holds its
// effect.
int ShiftNext(int k, int op, const P2& s, JsListObj* list) {
  if (!list || list->count < 2 || k < 1 || k >= list->count || op == kCdV3BrkOpNone) return 0;
  const JsBreakLineInfo& prev = At(list, k - 1)->info;
  P2 gv{}, none{};
  // Operation none leaves the shift at zero; only the gap vector is wanted from this call.
  Shift(prev, prev.gap, kCdV3BrkOpNone, 0.0, 1.0, &gv, &none);
  if (gv[0] == 0.0 && gv[1] == 0.0) return 0;  // a break without a strip moves nothing
  int n = 0;
  double* pts = nullptr;
  if (CdV3BrkLnPnts(prev, prev.box[0], prev.box[1], prev.box[2], prev.box[3], &n, &pts) != 0) return 1;
  // The break after its strip is closed.
  pts[2 * (n - 1)] = pts[0] + gv[0];
  // The last point is the offset point that sets the strip's width. Putting it at the first point
  // plus the gap vector makes the test below see a strip as wide as the gap: first point (0,0) and
  // gap vector (2,0) give (2,0).
  pts[2 * (n - 1) + 1] = pts[1] + gv[1];
  int st = 0;
  for (int j = k; st == 0 && j < list->count; ++j) {
    JsBreakLineInfo& in = At(list, j)->info;
    // A copy, because the carry changes the point while the break's own position must stay intact
    // for the move below.
    double p[2] = {in.p1[0], in.p1[1]};
    // Break k directly follows break k - 1 and needs no carry. For a later j, the breaks from k to
    // j - 1 already hold their moved positions in the list when the carry runs.
    if (j > k) {
      if ((st = CdV3BrkLnTestPnt(k - 1, j, p, list)) != 0) break;
    }
    const int where = JkBrkLnInPtCk(n, pts, p);
    // A break lying before the strip is not affected by it and keeps its position.
    if (where != kJkBrkInStrip && where != kJkBrkBeyond) continue;
    // The removed vector is taken before p1 moves, and p2 is rebuilt from it, so the break keeps
    // its length and direction.
    const P2 d{in.p2[0] - in.p1[0], in.p2[1] - in.p1[1]};
    in.p1[0] -= s[0];
    in.p1[1] -= s[1];
    in.p2[0] = in.p1[0] + d[0];
    in.p2[1] = in.p1[1] + d[1];
  }
  // A failed carry leaves the loop instead of returning, so the points are freed on that path too.
  JkMemFree(&pts);
  return st != 0 ? 1 : 0;
}

// The shift is worked out from the gap now stored in the break line, so for a new gap this has to
// run before that gap is stored; afterwards the two would be equal and nothing would move. The
// break itself is neither changed nor written, only those after it.
int Mod(JsObjHandle* brk, int op, double value) {
  if (op == kCdV3BrkOpNone) return 0;
  JsObjHandle view{};
  Frame f;
  if (Parent(brk, &view, &f) != 0) return 1;
  JsListObj* list = nullptr;
  if (ListOf(f, f.group, kCdV3BrkView, &list) != 0) return 1;
  int i = 0;
  while (i < list->count && static_cast<int>(At(list, i)->brk) != brk->idx) ++i;
  int st = 0;
  if (i == list->count) {
    st = DbErrLog(kDbErrBadArg, "CdV3BrkLnMod: the break is not in its view's list");
  } else {
    P2 gv{}, s{};
    const JsBreakLineInfo& in = At(list, i)->info;
    Shift(in, in.gap, op, value, f.scale, &gv, &s);
    st = ShiftNext(i + 1, op, s, list);
    // Every later break is written back, including those the shift left in place.
    if (st == 0) st = WriteFrom(i + 1, f, list);
  }
  JkListDel(&list);
  return st != 0 ? 1 : 0;
}

}  // namespace

int CdV3BrkLnList(JsObjHandle* view, int mode, JsListObj** list) {
  if (!view || !list) return DbErrLog(kDbErrNullArg, "CdV3BrkLnList");
  return Run("CdV3BrkLnList", [&] {
    Frame f;
    if (ViewFrame(view, &f) != 0) {
      JkListDel(list);
      *list = nullptr;
      return 1;
    }
    return ListOf(f, f.group, mode, list);
  });
}

int CdV3BrkSectBase(JsObjHandle* view, JsObjHandle* out) {
  if (!view || !out) return DbErrLog(kDbErrNullArg, "CdV3BrkSectBase");
  return Run("CdV3BrkSectBase", [&] {
    int found = -1;
    const auto owner = [](const R& r, JsObjHandle*) { return r.type != kCdV3TypeBrkOut; };
    const int st = FirstUp(view, owner, &found, "CdV3BrkSectBase");
    if (st == kChainEnds) return DbErrLog(kDbErrBadArg, "CdV3BrkSectBase: no base view");
    if (st == 0) *out = JsObjHandle{found, nullptr, 0};
    return st;
  });
}

int CdV3BrkLnOldFistNotBrkView(JsObjHandle* view, int* out) {
  if (!view || !out) return DbErrLog(kDbErrNullArg, "CdV3BrkLnOldFistNotBrkView");
  *out = -1;
  return Run("CdV3BrkLnOldFistNotBrkView", [&] {
    const auto current = [](const R&, JsObjHandle* h) { return CdV3OldBrk(h) == 0; };
    const int st = FirstUp(view, current, out, "CdV3BrkLnOldFistNotBrkView");
    return st == kChainEnds ? 0 : st;
  });
}

int CdV3BrkLnUpdPar(JsObjHandle* view) {
  if (!view) return DbErrLog(kDbErrNullArg, "CdV3BrkLnUpdPar");
  return Run("CdV3BrkLnUpdPar", [&] {
    const R* r = CdView3Rec(view, 1);
    if (!r) return 1;
    JsObjHandle self{view->idx, nullptr, 0};
    for (int m : Members(r->brkGrp)) {
      JsObjHandle h{m, nullptr, 0};
      if (CdObjSetPar(&h, &self) != 0) return 1;
    }
    return 0;
  });
}

int CdV3BrkLnShiftGet(JsObjHandle* brk, int mode, int op, double value, double gap[2], double shift[2]) {
  if (!brk || !gap || !shift) return DbErrLog(kDbErrNullArg, "CdV3BrkLnShiftGet");
  gap[0] = gap[1] = shift[0] = shift[1] = 0.0;
  return Run("CdV3BrkLnShiftGet", [&] {
    JsObjHandle view{};
    Frame f;
    if (Parent(brk, &view, &f) != 0) return 1;
    if (NoScale(f.scale)) return DbErrLog(kDbErrBadArg, "CdV3BrkLnShiftGet: no view scale");
    JsBreakLineInfo in{};
    if (CdBreakLineGetInfo(brk, &in) != 0) return 1;
    P2 gv{}, s{};
    Shift(in, in.gap / f.scale, op, value, f.scale, &gv, &s);
    // The vectors were computed in view units, the sheet gap having been divided by the scale. At
    // scale 2 a sheet gap of 6 is 3 in the view, and mode 0 turns it back into 6.
    const double k = mode == kCdV3BrkView ? 1.0 : f.scale;
    gap[0] = gv[0] * k;
    gap[1] = gv[1] * k;
    shift[0] = s[0] * k;
    shift[1] = s[1] * k;
    return 0;
  });
}

int CdV3BrkLnShiftNext(int k, int op, double sx, double sy, JsListObj* list) {
  // The records are reached by a plain cast, so another element size must be refused first. A null
  // list passes and does nothing.
  if (list && list->elemSize != kCdV3BrkRecSize) return DbErrLog(kDbErrBadArg, "CdV3BrkLnShiftNext");
  try {
    return ShiftNext(k, op, {sx, sy}, list);
  } catch (...) {
    return DbErrCaught("CdV3BrkLnShiftNext");
  }
}

int CdV3BrkLnMod(JsObjHandle* brk, int op, double value) {
  if (!brk) return DbErrLog(kDbErrNullArg, "CdV3BrkLnMod");
  return Run("CdV3BrkLnMod", [&] { return Mod(brk, op, value); });
}

int CdV3BrkLnDel(JsObjHandle* brk) {
  if (!brk) return DbErrLog(kDbErrNullArg, "CdV3BrkLnDel");
  return Run("CdV3BrkLnDel", [&] {
    // The later breaks are moved first, while the break can still be read and found in its view's
    // list; once deleted, its shift could not be computed.
    if (Mod(brk, kCdV3BrkOpDelete, 0.0) != 0) return 1;
    return OmDocNetDelIdx(JgOm, Bin(), brk->idx) != 0 ? 1 : 0;
  });
}

int CdV3ModScl(JsObjHandle* view, int group, double scale) {
  if (!view) return DbErrLog(kDbErrNullArg, "CdV3ModScl");
  return Run("CdV3ModScl", [&] {
    const R* r = CdView3Rec(view, 1);
    if (!r) return 1;
    // The old scale is read from the view record, so this has to run before the new scale is
    // stored there; with both equal every shift would be zero.
    Frame f = FrameOf(*r);
    if (group >= 1) f.group = group;
    if (NoScale(f.scale) || NoScale(scale)) return DbErrLog(kDbErrBadArg, "CdV3ModScl: no scale");
    const int n = static_cast<int>(Members(f.group).size());
    // The last break is left out because no break follows it.
    for (int i = 0; i + 1 < n; ++i) {
      JsListObj* list = nullptr;
      // The list is read afresh in each pass, since the pass before has written moved positions to
      // the break lines and the next shift must start from those.
      if (ListOf(f, f.group, kCdV3BrkView, &list) != 0) return 1;
      int st = 0;
      // The list can be shorter than the group, as unreadable break lines are skipped, so the
      // index is checked against the list itself.
      if (i + 1 < list->count) {
        const JsBreakLineInfo& in = At(list, i)->info;
        const double g = in.gap * f.scale;  // the gap on the sheet
        const P2 d{in.p2[0] - in.p1[0], in.p2[1] - in.p1[1]};
        const double len = std::hypot(d[0], d[1]);
        if (len >= kTol) {
          // A sheet gap of 10 going from scale 1 to 2 shrinks in the view from 10 to 5. With a
          // removed length of 20, k = (10 - 5) / 20 = 0.25, a shift of 5, and the later breaks
          // move back by 5 along the vector.
          const double k = (g / f.scale - g / scale) / len;
          st = ShiftNext(i + 1, kCdV3BrkOpNewGap, {d[0] * k, d[1] * k}, list);
          if (st == 0) st = WriteFrom(i + 1, f, list);
        }
      }
      JkListDel(&list);
      if (st != 0) return 1;
    }
    return 0;
  });
}
