// Clipping the geometry of a broken view at its breaks.
#include "drawview/CdV3BrkClip.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "access/ActiveSlotScope.h"
#include "access/CdNrb.h"
#include "access/CdObjMat.h"
#include "common/DbCallbacks.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "curve/CdLine2.h"
#include "curve/CdPnt3.h"
#include "drawview/CdClipChk.h"
#include "drawview/CdV3BrkData.h"
#include "drawview/CdV3BrkInt.h"
#include "drawview/CdV3BrkLim.h"
#include "drawview/CdV3BrkPnts.h"
#include "drawview/CdV3GenBrkln.h"
#include "drawview/CdV3Names.h"
#include "drawview/CdViewClip.h"
#include "drawview/JsView3.h"
#include "geom/GeomBrkStrip.h"
#include "geom/GeomCopy.h"
#include "geom/GeomCpts.h"
#include "geom/GeomEval.h"
#include "geom/GeomIsect.h"
#include "geom/GeomLength.h"
#include "geom/GeomMake.h"
#include "geom/GeomPoint.h"
#include "geom/GeomTol.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

using Halvern::Tarvo::Db::ActiveSlotScope;

namespace {

using cdv3brk::BrkPts;
using cdv3brk::LineDir;
using P2 = std::array<double, 2>;
using Pts = std::vector<double>;
constexpr int kRootSlot = 4;
constexpr double kTol = 1e-12;
constexpr int kIsectSize = 40;
// Size handed to the strip when crossings are wanted; AddBoundary passes 0 instead when they are
// not.
constexpr int kTravMethod = 11;

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

bool Same(const double* a, const double* b) { return JkPntSame(2, a, b, JgTolPoint) != 0; }

// A stored and a running run of a shaped break joined: the shape where it
// was drawn, the ends reaching the running limits. *curved cleared when a
// curved break had to become its polyline.
int Join(const Pts& stored, const Pts& run, bool* curved, Pts* out) {
  // Both runs hold the points of the line followed by one offset point, so the line ends at index
  // n - 2 and the offset point sits at n - 1. At least two points are needed, or the index wraps
  // round.
  const size_t ns = stored.size() / 2, nr = run.size() / 2;
  const double* sLast = &stored[2 * (ns - 2)];
  const double* rLast = &run[2 * (nr - 2)];
  // With both ends equal within the point tolerance nothing needs extending, so the stored run is
  // taken whole and a curved break stays curved.
  if (Same(&stored[0], &run[0]) && Same(sLast, rLast)) return *out = stored, 0;
  Pts line(stored.begin(), stored.end() - 2);
  // A curve cannot simply take extra end points, so its polyline stands in for it. The returned
  // points also end with the offset point, hence n - 1.
  if (*curved) {
    int n = 0;
    double* p = nullptr;
    if (CdV3BrkCrvGetProxPnts(&stored[0], sLast, &stored[2 * (ns - 1)], &n, &p) != 0) return 1;
    line.assign(p, p + 2 * (n - 1));
    JkMemFree(&p);
    *curved = false;
  }
  out->clear();
  // Ends that differ are added around the stored line rather than replacing its own. A stored line
  // (2,0) to (8,0) in a run from (0,0) to (10,0) becomes (0,0), (2,0), (8,0), (10,0).
  if (!Same(&stored[0], &run[0])) out->insert(out->end(), {run[0], run[1]});
  out->insert(out->end(), line.begin(), line.end());
  if (!Same(sLast, rLast)) out->insert(out->end(), {rLast[0], rLast[1]});
  out->insert(out->end(), {stored[2 * (ns - 1)], stored[2 * (ns - 1) + 1]});
  return 0;
}

int AddBoundary(JsClipCtx* clip, const Pts& pts, bool curved, double gap, int isects) {
  return cdv3brk::AddStrip(clip, pts, curved, gap, isects ? kIsectSize : 0);
}

// The running limits a limits mode starts from; false for none.
int StartLimits(JsObjHandle* view, const JsView3& r, JsListObj* list, int mode, const double* box, double run[4],
                bool* have) {
  *have = false;
  // Without a box, or for a mode outside the known range, *have stays false and the caller
  // generates each break in its own stored box.
  if (!box || mode < kCdV3BrkLimOrg || mode > kCdV3BrkLimGiven) return 0;
  *have = true;
  // The order is xmin, xmax, ymin, ymax. The given mode uses this copy as it stands; the two other
  // modes go on from it.
  std::copy(box, box + 4, run);
  if (mode == kCdV3BrkLimOrg) {
    if (CdV3GetOrgLim(view, r.lim[0], r.lim[1], r.lim[2], r.lim[3], run) != 0) return 1;
    // A box that overshoots by no more than the slack leaves the original limits alone. Once one
    // side overshoots further, all four sides grow to the union of both boxes.
    const bool out = box[0] < run[0] - kCdV3BrkBoxSlack || box[1] > run[1] + kCdV3BrkBoxSlack ||
                     box[2] < run[2] - kCdV3BrkBoxSlack || box[3] > run[3] + kCdV3BrkBoxSlack;
    if (out) {
      run[0] = std::min(run[0], box[0]);
      run[1] = std::max(run[1], box[1]);
      run[2] = std::min(run[2], box[2]);
      run[3] = std::max(run[3], box[3]);
    }
  } else if (mode == kCdV3BrkLimUndo) {
    const auto* recs = static_cast<const JsV3BrkRec*>(list->data);
    // Each break shrinks the limits left by the one before it, so undoing has to start at the last
    // break and work back to the first.
    for (int k = list->count - 1; k >= 0; --k) {
      Pts pts;
      if (BrkPts(recs[k].info, recs[k].info.box, &pts) != 0) return 1;
      double back[4];
      if (CdV3BrkUndoLim(static_cast<int>(pts.size() / 2), pts.data(), recs[k].info.gap, run, back) != 0) return 1;
      std::copy(back, back + 4, run);
    }
  }
  return 0;
}

// Adds one boundary per break in list order. When running limits are in use they are narrowed
// after each break, so the next one is generated in the room that the closed breaks before it
// leave.
int CurrentForm(JsObjHandle* view, const JsView3& r, int isects, int limMode, const double* box, JsClipCtx* clip) {
  if (!CdV3HasBrk(view)) return 1;
  JsListObj* list = nullptr;
  if (CdV3BrkLnList(view, kCdV3BrkSheet, &list) != 0) return 1;
  // An empty list counts as a failure, since the clip would have no boundary at all.
  int st = list->count > 0 ? 0 : 1;
  double run[4] = {};
  bool have = false;
  if (st == 0) st = StartLimits(view, r, list, limMode, box, run, &have);
  const auto* recs = static_cast<const JsV3BrkRec*>(list->data);
  for (int k = 0; st == 0 && k < list->count; ++k) {
    const JsBreakLineInfo& in = recs[k].info;
    // Kept per break because Join may clear it, and AddBoundary must then treat the points as a
    // polyline although the style still says curved.
    bool curved = in.style == kBrkStyleCurved;
    Pts pts;
    if (!have) {
      st = BrkPts(in, in.box, &pts);
    } else if (in.style == kBrkStyleStraight) {
      st = BrkPts(in, run, &pts);
    } else {
      Pts stored, running;
      st =
          BrkPts(in, in.box, &stored) != 0 || BrkPts(in, run, &running) != 0 ? 1 : Join(stored, running, &curved, &pts);
    }
    if (st == 0) st = AddBoundary(clip, pts, curved, in.gap, isects);
    if (st == 0 && have) {
      const P2 u = LineDir(in);
      const double ed[2] = {in.p1[0] + u[0], in.p1[1] + u[1]};
      double next[4];
      // A failure here is no error: the limits stay as they were and the next break uses them
      // unchanged. The result goes to a separate array so that run is only replaced by complete
      // limits.
      if (CdV3BrkLnGetClipLim(in.p1, ed, in.p2, in.gap, 0.0, run[0], run[1], run[2], run[3], next) == 0)
        std::copy(next, next + 4, run);
    }
  }
  JkListDel(&list);
  return st;
}

// The break of an older-form view from its boundary group's points, in
// sheet coordinates.
int OldBreak(const JsView3& r, Pts* pts) {
  pts->clear();
  Pts raw;
  for (int m : cdv3brk::Members(r.defGrp)) {
    JsObjHandle h{m, nullptr, 0};
    double xy[2];
    // Members that are not points, or cannot be read, are passed over; only the number of points
    // left decides below how the break is built.
    if (OmBinObjClassIdx(Bin(), m) != kCdClsPnt3 || CdPnt3InqXy(&h, xy) != 0) continue;
    // Takes view coordinates to the sheet. With scale 2 and origin (10, 5) the point (3, 4)
    // becomes (16, 13).
    raw.insert(raw.end(), {xy[0] * r.scale + r.origin[0], xy[1] * r.scale + r.origin[1]});
  }
  const int n = static_cast<int>(raw.size() / 2);
  // With three or more points the last is the offset point and the one before it the end of the
  // line. Points in between are dropped, so the result is a straight break of exactly three
  // points.
  if (n >= 3) {
    // The line stretched over the view's box, the offset kept.
    double st[2], ed[2];
    const double* last = &raw[2 * (n - 2)];
    const double off[2] = {raw[2 * (n - 1)] - raw[0], raw[2 * (n - 1) + 1] - raw[1]};
    if (CdV3BrkLnNewStEdPnt(r.lim[0], r.lim[1], r.lim[2], r.lim[3], kCdV3BrkMargin, raw[0], raw[1], last[0], last[1],
                            off[0], off[1], st, ed) != 0)
      return 1;
    *pts = {st[0], st[1], ed[0], ed[1], st[0] + off[0], st[1] + off[1]};
    return 0;
  }
  if (n < 2) return DbErrLog(kDbErrBadArg, "CdV3BrkLnGetPnt: fewer than two points");
  // The two points lie across the strip, not along the line. (2, 5) and (6, 5) share their y, so
  // the break is crossed in x and its lines run vertically. Points that differ in both
  // coordinates, or in neither, are refused.
  const bool vertical = std::fabs(raw[0] - raw[2]) > kTol && std::fabs(raw[1] - raw[3]) <= kTol;
  const bool horizontal = std::fabs(raw[1] - raw[3]) > kTol && std::fabs(raw[0] - raw[2]) <= kTol;
  if (!vertical && !horizontal) return DbErrLog(kDbErrBadArg, "CdV3BrkLnGetPnt: the points share no x or y");
  JsBreakLineInfo in{};
  in.p1[0] = raw[0], in.p1[1] = raw[1];
  in.p2[0] = raw[2], in.p2[1] = raw[3];
  in.orient = vertical ? kBrkOrientVertical : kBrkOrientHorizontal;
  return BrkPts(in, r.lim, pts);
}

int OlderForm(JsObjHandle* view, int isects, JsClipCtx* clip) {
  std::vector<Pts> breaks;
  JsObjHandle cur{view->idx, nullptr, 0};
  // Follows the base views for as long as they are breaks of the older form. The step limit ends
  // the walk even if the bases form a ring.
  for (int step = 0; step <= kCdV3BrkMaxSteps && CdV3OldBrk(&cur); ++step) {
    const JsView3* r = CdView3Rec(&cur, 1);
    if (!r) return 1;
    // Copied by value, so that the calls that open other objects below do not depend on the record
    // pointer.
    const JsView3 rec = *r;
    Pts pts;
    if (OldBreak(rec, &pts) != 0) return 1;
    breaks.push_back(pts);
    if (rec.base < 1) break;
    cur = JsObjHandle{rec.base, nullptr, 0};
  }
  if (breaks.empty()) return 1;
  // The breaks were gathered from this view down to its base, so the reverse walk adds the break
  // nearest the base first.
  for (auto it = breaks.rbegin(); it != breaks.rend(); ++it) {
    const Pts& p = *it;
    const size_t n = p.size() / 2;
    if (n < 3) continue;
    // The gap is not stored in this form; it is the distance from the start to the offset point.
    // An offset of (3, 4) gives a gap of 5.
    const double gap = std::hypot(p[2 * (n - 1)] - p[0], p[2 * (n - 1) + 1] - p[1]);
    if (AddBoundary(clip, p, false, gap, isects) != 0) return 1;
  }
  return 0;
}

// The objects of the group clipped by the clip object into a new group
// that replaces it (the old one deleted with its members).
int ClipGroup(JsClipCtx* clip, int* grp) {
  // The message carries the clip object and the check function itself; the surviving objects are
  // collected in the array of the clip.
  JsObjMsg m{};
  JsObjMsgInit(&m, kTravMethod);
  m.arg1 = reinterpret_cast<uintptr_t>(clip);
  m.arg2 = reinterpret_cast<uintptr_t>(&CdClipChkObj);
  // The same clip serves several groups in turn, so results of an earlier call must be dropped or
  // they would end up in this group too.
  JkMemFree(&clip->array);
  clip->count = 0;
  int st = 0;
  for (int idx : cdv3brk::Members(*grp)) {
    JsObjHandle h{idx, nullptr, 0};
    // A failure does not stop the walk; it is remembered and everything collected is deleted
    // afterwards.
    if (CdClipChkObj(&h, &m) != 0) st = 1;
  }
  int fresh = -1;
  // Starting from -1 makes the call create a group even for no objects, so a group that is clipped
  // away entirely is replaced by an empty one.
  if (st == 0) st = CdV3BrkGrpCopyXform(&fresh, clip->array ? clip->count : 0, clip->array, nullptr);
  if (st == 0 && fresh < 1) st = CdV3BrkGrpCopyXform(&fresh, 0, nullptr, nullptr);
  if (st != 0) {
    // On failure the pieces and the new group go, and *grp still names the old group.
    for (int i = 0; clip->array && i < clip->count; ++i) OmDocNetDelIdx(JgOm, Bin(), &clip->array[i], 0);
    if (fresh >= 1) OmDocNetDelIdx(JgOm, Bin(), &fresh, 0);
  } else {
    // The old group is deleted only now that the new one holds all the pieces, so no failure above
    // can lose both.
    OmDocNetDelIdx(JgOm, Bin(), grp, 0);
    *grp = fresh;
  }
  JkMemFree(&clip->array);
  clip->count = 0;
  return st;
}

// The crossings of the group's curves with the boundary's lines appended
// to *out (made when null).
int Crossings(int grp, const JsClipBnd& b, JsListObj** out) {
  for (int idx : cdv3brk::Members(grp)) {
    JsObjHandle h{idx, nullptr, 0};
    JsGeomEnt g{};
    if (CdNrbGet(&h, 1, 0, 0, &g) != 0) return 1;
    int st = 0;
    for (int c = 0; st == 0 && g.crv && c < b.ncrv; ++c) {
      int n = 0;
      double* ts = nullptr;
      const JsNurbCurv* other = g.crv;
      // The boundary line is passed as the first curve with selector 0, so the parameters lie on
      // the boundary line and not on the curve of the group.
      st = CdV3CrvIsectPrms(b.crvs[c], JgTolPoint, 0, 1, &other, &n, &ts);
      for (int k = 0; st == 0 && k < n; ++k) {
        JsPoint p{};
        JsV3BrkIsect x{};
        x.line = c;
        x.t = ts[k];
        st = JkCrvEvalPnt(b.crvs[c], ts[k], &p);
        x.p[0] = p.x, x.p[1] = p.y;
        // The list is made at the first crossing, so *out stays null when there is none.
        if (st == 0 && !*out && JkListMk(2, sizeof(JsV3BrkIsect), 4, 4, 0, out) != 0) st = 1;
        if (st == 0) st = JkListSet(*out, (*out)->count, &x);
      }
      JkMemFree(&ts);
    }
    // The geometry is released before the status is looked at, so that a failed intersection does
    // not leak it.
    CdNrbFree(&h, &g);
    if (st != 0) return 1;
  }
  return 0;
}

}  // namespace

// Cuts the three groups of break i by the strip of each later break in turn; each pass works on
// the groups the pass before it left. isects, when given, is indexed by the break's place in the
// list and so needs a slot for every record. After a failure, groups already replaced stay
// replaced.
int CdV3BrkLnClipNext(JsObjHandle* view, JsListObj* list, int i, int grps[3], JsListObj** isects) {
  constexpr const char* kOp = "CdV3BrkLnClipNext";
  if (!view || !list || !grps || !JgOm || list->elemSize != kCdV3BrkRecSize) return DbErrLog(kDbErrNullArg, kOp);
  const auto* recs = static_cast<const JsV3BrkRec*>(list->data);
  try {
    for (int j = i + 1; j < list->count; ++j) {
      const JsBreakLineInfo& in = recs[j].info;
      Pts pts;
      if (BrkPts(in, in.box, &pts) != 0) return 1;
      // A fresh clip for each break holds a single boundary, which is why the first entry below is
      // the one just added.
      JsClipCtx clip{};
      clip.noOwn = 1;
      clip.bin = JgOm->activeSlot;
      int st = AddBoundary(&clip, pts, in.style == kBrkStyleCurved, in.gap, 0);
      if (st == 0) st = CdClipBndsGet(&clip);
      const auto* b = st == 0 ? static_cast<const JsClipBnd*>(clip.first->data) : nullptr;
      // Crossings must be taken before the clipping, which replaces the groups by their cut
      // pieces. Only the first two groups are measured; the third is just clipped.
      for (int k = 0; st == 0 && isects && k < 2; ++k) st = Crossings(grps[k], *b, &isects[j]);
      for (int k = 0; st == 0 && k < 3; ++k) st = ClipGroup(&clip, &grps[k]);
      CdClipPurge(&clip);
      if (st != 0) return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught(kOp);
  }
}

// Builds one closed outline for each break before i, as wide as its gap. On success the caller
// purges the clip; on failure it has been purged here or never held a boundary.
int CdV3BrkPrevBnd(JsListObj* list, int i, JsClipCtx* clip) {
  if (!list || !clip || list->elemSize != kCdV3BrkRecSize) return DbErrLog(kDbErrNullArg, "CdV3BrkPrevBnd");
  *clip = JsClipCtx{};
  clip->noOwn = 1;
  clip->bin = JgOm ? JgOm->activeSlot : 0;
  // The first break has none before it, so there is no region and the result is 1.
  // CdV3BrkLnClipPrev takes this as nothing to clip.
  if (i < 1 || i >= list->count) return 1;
  const auto* recs = static_cast<const JsV3BrkRec*>(list->data);
  int st = 0;
  for (int j = 0; st == 0 && j < i; ++j) {
    const JsBreakLineInfo& in = recs[j].info;
    Pts pts;
    if (BrkPts(in, in.box, &pts) != 0) {
      st = 1;
      break;
    }
    size_t n = pts.size() / 2;
    if (in.style == kBrkStyleCurved) {
      int m = 0;
      double* poly = nullptr;
      if (CdV3BrkCrvGetProxPnts(&pts[0], &pts[2 * (n - 2)], &pts[2 * (n - 1)], &m, &poly) != 0) {
        st = 1;
        break;
      }
      // The polyline also ends with the offset point, so the count keeps the same meaning for both
      // kinds of break below.
      pts.assign(poly, poly + 2 * m);
      JkMemFree(&poly);
      n = pts.size() / 2;
    }
    const double d[2] = {in.p2[0] - in.p1[0], in.p2[1] - in.p1[1]};
    const double len = std::hypot(d[0], d[1]);
    // Without a distance between the two positions the gap vector has no direction, and with fewer
    // than three points there is no line to outline.
    if (len < kTol || n < 3) {
      st = 1;
      break;
    }
    // The strip direction scaled to the gap. From (0, 0) to (0, 20) with a gap of 5 the vector is
    // (0, 5).
    const double gv[2] = {d[0] * in.gap / len, d[1] * in.gap / len};
    // The outline: the line, its moved copy and the two joining segments.
    std::vector<std::array<double, 4>> segs;
    // The bound leaves the offset point out. A straight break of three points gives one segment
    // and its copy, and the two joining segments make four in all.
    for (size_t k = 0; k + 2 < n; ++k) {
      const double* a = &pts[2 * k];
      const double* b = &pts[2 * k + 2];
      segs.push_back({a[0], a[1], b[0], b[1]});
      segs.push_back({a[0] + gv[0], a[1] + gv[1], b[0] + gv[0], b[1] + gv[1]});
    }
    for (const double* e : {&pts[0], &pts[2 * (n - 2)]}) segs.push_back({e[0], e[1], e[0] + gv[0], e[1] + gv[1]});
    JsClipBnd b{};
    b.kind = kCdClipOutline;
    if (JkMemAlloc(sizeof(JsNurbCurv*) * segs.size(), &b.crvs) != 0) {
      st = 1;
      break;
    }
    for (const auto& g : segs) {
      const double e[6] = {g[0], g[1], 0.0, g[2], g[3], 0.0};
      JsNurbCurv* c = nullptr;
      if (JkNrbMkCrv(1, 2, e, JgTolPoint, &c) != 0) {
        st = 1;
        break;
      }
      // ncrv counts only the curves really made, so after a failure in the middle the purge meets
      // no unset pointer.
      b.crvs[b.ncrv++] = c;
    }
    if (st != 0 || CdClipBndAdd(clip, kCdClipSecond, &b) != 0) {
      if (st != 0) CdClipBndPurge(&b);
      st = 1;
    }
  }
  if (st == 0) st = CdClipBndsGet(clip);
  if (st != 0) CdClipPurge(clip);
  return st != 0 ? 1 : 0;
}

int CdV3BrkLnClipPrev(JsObjHandle* view, JsListObj* list, int i, int* grp1, int* grp2) {
  constexpr const char* kOp = "CdV3BrkLnClipPrev";
  if (!view || !list || !grp1 || !grp2 || !JgOm) return DbErrLog(kDbErrNullArg, kOp);
  try {
    JsClipCtx clip{};
    if (CdV3BrkPrevBnd(list, i, &clip) != 0) return 0;  // no region: the lines stay as they are
    // Each group is replaced on its own: if the second clipping fails, *grp1 already names its new
    // group.
    int st = ClipGroup(&clip, grp1);
    if (st == 0) st = ClipGroup(&clip, grp2);
    CdClipPurge(&clip);
    return st;
  } catch (...) {
    return DbErrCaught(kOp);
  }
}

int CdV3GetBrkClipObj(JsObjHandle* view, int isects, int bin, int mode, int limMode, const double* box,
                      JsClipCtx* clip) {
  constexpr const char* kOp = "CdV3GetBrkClipObj";
  if (!view || !clip) return DbErrLog(kDbErrNullArg, kOp);
  *clip = JsClipCtx{};
  try {
    ActiveSlotScope root(kRootSlot);
    if (root.status() != 0) return DbErrLog(kDbErrBadArg, kOp);
    const JsView3* r = CdView3Rec(view, 1);
    if (!r) return 1;
    const JsView3 rec = *r;
    clip->mode = mode;
    clip->bin = bin;
    clip->viewWord = view->idx;
    // No shape of its own is set, so the region comes from the added boundaries alone;
    // CdV3BrkLnClipByBond does the opposite.
    clip->noOwn = 1;
    // The limits mode and the box matter only for the current form; the older form takes its
    // limits from the view records.
    int st = CdV3OldBrk(view) ? OlderForm(view, isects, clip) : CurrentForm(view, rec, isects, limMode, box, clip);
    if (st == 0 && CdClipBndsGet(clip) != 0) st = DbErrLog(kDbErrBadArg, "CdV3GetBrkClipObj: a break's boundary");
    // After a failure the clip is already purged, so the caller has to purge it only when 0 is
    // returned.
    if (st != 0) CdClipPurge(clip);
    return st != 0 ? 1 : 0;
  } catch (...) {
    CdClipPurge(clip);
    return DbErrCaught(kOp);
  }
}

int CdV3BrkClipCrvs(JsObjHandle* view, JsListObj** list, const double* box) {
  constexpr const char* kOp = "CdV3BrkClipCrvs";
  if (!view || !list) return DbErrLog(kDbErrNullArg, kOp);
  // A null list is made but still empty, so the call goes on to return 1 and leaves the caller
  // with an empty list.
  if (!*list && JkListMk(2, sizeof(JsNurbCurv*), 4, 4, 0, list) != 0) return 1;
  if ((*list)->count == 0) return 1;
  JsClipCtx clip{};
  if (CdV3GetBrkClipObj(view, 0, JgOm ? JgOm->activeSlot : 0, 0, kCdV3BrkLimOrg, box, &clip) != 0) return 1;
  std::vector<JsNurbCurv*> out;
  int st = 0;
  auto** in = static_cast<JsNurbCurv**>((*list)->data);
  for (int i = 0; st == 0 && i < (*list)->count; ++i) {
    int k = 0;
    JsNurbCurv** pieces = nullptr;
    st = CdClipCrv(in[i], &clip, &k, &pieces);
    // The pieces now belong to out; only the array that carried them is freed.
    if (st == 0) out.insert(out.end(), pieces, pieces + k);
    JkMemFree(&pieces);
  }
  JsListObj* fresh = nullptr;
  if (st == 0 && JkListMk(2, sizeof(JsNurbCurv*), static_cast<int>(out.size()) + 1, 4, 0, &fresh) != 0) st = 1;
  for (size_t i = 0; st == 0 && i < out.size(); ++i) st = JkListSet(fresh, static_cast<int>(i), &out[i]);
  CdClipPurge(&clip);
  // The given list and its curves are untouched up to here, so a failure only has to drop the new
  // pieces.
  if (st != 0) {
    for (JsNurbCurv*& c : out) JkCrvFree(&c);
    JkListDel(&fresh);
    return 1;
  }
  // The originals are freed only once the new list is complete, and then the caller's pointer is
  // switched to it.
  for (int i = 0; i < (*list)->count; ++i) JkCrvFree(&in[i]);
  JkListDel(list);
  *list = fresh;
  return 0;
}

// Finds the box of what remains once the strip is closed to its gap. For a box of 0 to 10 by 0 to
// 100, lines at y 40 and 60 and a gap of 5, the corners at 100 move to 85 and the second line to
// 45, so y runs from 0 to 85.
int CdV3BrkLnGetClipLim(const double st[2], const double ed[2], const double off[2], double gap, double margin,
                        double xmin, double xmax, double ymin, double ymax, double lim[4]) {
  if (!st || !ed || !off || !lim) return DbErrLog(kDbErrNullArg, "CdV3BrkLnGetClipLim");
  const P2 d{off[0] - st[0], off[1] - st[1]};
  const double len = std::hypot(d[0], d[1]);
  if (len < kTol) return 1;
  // The shift closes the strip from its width to the gap, taken as at least 1. A width of 20 and a
  // gap of 5 give k = -0.75, a move of 15 back along the strip direction.
  const double k = (std::max(1.0, gap) - len) / len;
  const P2 s{d[0] * k, d[1] * k};
  const double brk[6] = {st[0], st[1], ed[0], ed[1], off[0], off[1]};
  std::vector<P2> kept;
  const auto classify = [&](const P2& p, bool line, bool moved) {
    const int where = JkBrkLnInPtCk(3, brk, p.data());
    if (where == kJkBrkBad) return;
    // Points beyond the strip, and those of the second line, move with the far side. The flag
    // decides for line points, since the position test may see a point on the line either way.
    if (moved || where == kJkBrkBeyond) return kept.push_back({p[0] + s[0], p[1] + s[1]});
    // Points of the first line and corners before the strip stay put. A corner inside the strip
    // matches neither test and is dropped with the removed material.
    if (line || where == kJkBrkBefore) kept.push_back(p);
  };
  for (const P2& c : {P2{xmin, ymin}, P2{xmax, ymin}, P2{xmax, ymax}, P2{xmin, ymax}}) classify(c, false, false);
  for (int moved = 0; moved < 2; ++moved) {
    const double a[2] = {st[0] + moved * d[0], st[1] + moved * d[1]};
    const double b[2] = {ed[0] + moved * d[0], ed[1] + moved * d[1]};
    double c0[2], c1[2];
    // A line that misses the box adds no points; the corners alone then decide.
    if (CdV3BrkLnIsctLine(xmin, xmax, ymin, ymax, margin, a, b, c0, c1) != 0) continue;
    classify({c0[0], c0[1]}, true, moved == 1);
    classify({c1[0], c1[1]}, true, moved == 1);
  }
  if (kept.empty()) return 1;
  double box[4] = {kept[0][0], kept[0][0], kept[0][1], kept[0][1]};
  for (const P2& p : kept) {
    box[0] = std::min(box[0], p[0]);
    box[1] = std::max(box[1], p[0]);
    box[2] = std::min(box[2], p[1]);
    box[3] = std::max(box[3], p[1]);
  }
  std::copy(box, box + 4, lim);
  return 0;
}

// Chains the points of the group's lines and curves in member order; members of other classes are
// skipped. The array is allocated for the caller, who frees it.
int CdV3BrkLnGetBrkLnPnts(int group, const double* offset, int* count, double** pts) {
  constexpr const char* kOp = "CdV3BrkLnGetBrkLnPnts";
  if (!count || !pts) return DbErrLog(kDbErrNullArg, kOp);
  *count = 0;
  *pts = nullptr;
  Pts out;
  const auto add = [&](const double* p) {
    // Neighbouring members share an end, which should appear once: (0,0) to (5,0) and (5,0) to
    // (9,2) give three points.
    if (out.size() >= 2 && Same(&out[out.size() - 2], p)) return;
    out.insert(out.end(), {p[0], p[1]});
  };
  for (int m : cdv3brk::Members(group)) {
    JsObjHandle h{m, nullptr, 0};
    const int cls = OmBinObjClassIdx(Bin(), m);
    if (cls == kCdClsLine2) {
      if (OmUpdHandle(&h) != 0) return 1;
      const auto* r = static_cast<const JsCdLine2*>(h.obj->record);
      add(r->p0);
      add(r->p1);
    } else if (cls == kCdClsNurbCurve || cls == kCdClsIcurv) {
      JsGeomEnt g{};
      if (CdNrbGet(&h, 1, 0, 0, &g) != 0 || !g.crv) return 1;
      int dim = 0, n = 0;
      double* poly = nullptr;
      const int st = JkCrvAproxPoly(JgTolPoint, g.crv, &dim, &n, &poly);
      CdNrbFree(&h, &g);
      if (st != 0) return 1;
      // The polyline may have more than two coordinates per point, so the step is dim while only x
      // and y are taken.
      for (int k = 0; k < n; ++k) add(poly + dim * k);
      JkMemFree(&poly);
    }
  }
  if (out.empty()) return DbErrLog(kDbErrBadArg, "CdV3BrkLnGetBrkLnPnts: no points");
  // Added past the duplicate check, so the last point is the offset point even when the offset is
  // tiny.
  if (offset) out.insert(out.end(), {out[0] + offset[0], out[1] + offset[1]});
  if (JkMemDup(sizeof(double) * out.size(), out.data(), pts) != 0) return 1;
  *count = static_cast<int>(out.size() / 2);
  return 0;
}

int CdV3BrkCrvGetProxPnts(const double st[2], const double ed[2], const double off[2], int* count, double** pts) {
  if (!st || !ed || !off || !count || !pts) return DbErrLog(kDbErrNullArg, "CdV3BrkCrvGetProxPnts");
  *count = 0;
  *pts = nullptr;
  int n = 0;
  double* s = nullptr;
  if (CdV3BrkCrvPnts(st, ed, &n, &s) != 0) return 1;
  const JsCptsParm parm{JgTolPoint};
  JsNurbCurv* crv = nullptr;
  int dim = 0, m = 0;
  double* poly = nullptr;
  // The polyline is only tried when the curve was made; the points and the curve are released
  // below in either case.
  int rc = JkCptsMkCrv(n, 2, 2, s, &parm, &crv) != 0 || JkCrvAproxPoly(JgTolPoint, crv, &dim, &m, &poly) != 0 ? 1 : 0;
  JkMemFree(&s);
  JkCrvFree(&crv);
  Pts out;
  for (int k = 0; rc == 0 && k < m; ++k) out.insert(out.end(), {poly[dim * k], poly[dim * k + 1]});
  JkMemFree(&poly);
  if (rc != 0) return 1;
  // The offset point goes last, as in the runs of BrkPts, which is why callers that want the line
  // alone use count - 1.
  out.insert(out.end(), {off[0], off[1]});
  if (JkMemDup(sizeof(double) * out.size(), out.data(), pts) != 0) return 1;
  *count = static_cast<int>(out.size() / 2);
  return 0;
}

int CdV3CrvIsectPrms(const JsNurbCurv* crv, double tol, int which, int n, const JsNurbCurv* const* others, int* count,
                     double** params) {
  if (!crv || !count || !params || (n > 0 && !others)) return DbErrLog(kDbErrNullArg, "CdV3CrvIsectPrms");
  *count = 0;
  *params = nullptr;
  const double t = tol > 0 ? tol : JgTolPoint;
  std::vector<std::pair<double, P2>> hits;
  for (int i = 0; i < n; ++i) {
    if (!others[i]) continue;
    JsListObj* list = nullptr;
    if (JkListMk(2, sizeof(JsGenIsect), 8, 8, 0, &list) != 0) return 1;
    JsGeomEnt a{}, b{};
    a.kind = b.kind = JK_ENT_CURVE;
    a.crv = const_cast<JsNurbCurv*>(crv);
    b.crv = const_cast<JsNurbCurv*>(others[i]);
    a.id = b.id = a.id2 = b.id2 = -1;
    const int st = JkIsectGeomEnts(1, &a, 1, &b, 1, nullptr, list);
    for (int k = 0; k < list->count; ++k) {
      JsGenIsect* r = static_cast<JsGenIsect*>(list->data) + k;
      if (st == 0) {
        JsPoint p{};
        // which selects the curve whose parameter is returned, while the point used to find
        // duplicates is evaluated on crv with its own parameter.
        const double tp = r->side[which ? 1 : 0].par[0];
        if (JkCrvEvalPnt(crv, r->side[0].par[0], &p) == 0) hits.push_back({tp, P2{p.x, p.y}});
      }
      // Every record is purged, also after a failed intersection, before its list is deleted.
      JkGenIsectPurge(r);
    }
    JkListDel(&list);
    if (st != 0) return 1;
  }
  // Sorting first means that of several hits at one point the lowest parameter survives. A closed
  // curve met at its seam is thus reported once, at its start.
  std::sort(hits.begin(), hits.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<double> ts;
  std::vector<P2> seen;
  for (const auto& h : hits) {
    if (std::any_of(seen.begin(), seen.end(), [&](const P2& q) { return JkPntSame(2, q.data(), h.second.data(), t); }))
      continue;
    seen.push_back(h.second);
    ts.push_back(h.first);
  }
  // No crossing is a success, with *count 0 and *params null.
  if (ts.empty()) return 0;
  if (JkMemDup(sizeof(double) * ts.size(), ts.data(), params) != 0) return 1;
  *count = static_cast<int>(ts.size());
  return 0;
}

int CdV3BrkLnGetIsectPts(const double a[2], const double b[2], const JsNurbCurv* crv, int* count, double** params) {
  if (!a || !b || !crv || !count || !params) return DbErrLog(kDbErrNullArg, "CdV3BrkLnGetIsectPts");
  *count = 0;
  *params = nullptr;
  const double e[6] = {a[0], a[1], 0.0, b[0], b[1], 0.0};
  JsNurbCurv* seg = nullptr;
  if (JkNrbMkCrv(1, 2, e, JgTolPoint, &seg) != 0) return 1;
  // The segment is the first curve and the selector is 0, so the parameters lie on the line from a
  // to b.
  const int st = CdV3CrvIsectPrms(seg, JgTolPoint, 0, 1, &crv, count, params);
  JkCrvFree(&seg);
  return st;
}

int CdV3Get2LnIsectPts(const double a[2], const double b[2], const double c[2], const double d[2], int* count,
                       double** params) {
  // Only c and d are checked here because they are read at once; the other arguments are checked
  // in CdV3BrkLnGetIsectPts.
  if (!c || !d) return DbErrLog(kDbErrNullArg, "CdV3Get2LnIsectPts");
  const double e[6] = {c[0], c[1], 0.0, d[0], d[1], 0.0};
  JsNurbCurv* other = nullptr;
  if (JkNrbMkCrv(1, 2, e, JgTolPoint, &other) != 0) return 1;
  const int st = CdV3BrkLnGetIsectPts(a, b, other, count, params);
  JkCrvFree(&other);
  return st;
}

// Puts the given objects themselves into the group, without copying them, and transforms them in
// place. An index below 1 in *grp asks for a new group.
int CdV3BrkGrpCopyXform(int* grp, int n, const int* objs, const JsMat3* mat) {
  if (!grp || (n > 0 && !objs) || !JgOm) return DbErrLog(kDbErrNullArg, "CdV3BrkGrpCopyXform");
  if (*grp < 1) {
    JsObjHandle head{-1, nullptr, 0};
    if (OmDocHeadCreate(JgOm, Bin(), 0, 0, &head) != 0) return 1;
    if (OmBinGrpCreate(Bin(), &head) != 0) {
      // The head object is removed again, or an object that never became a group would stay in the
      // document.
      OmDocObjDel(JgOm, Bin(), &head);
      return 1;
    }
    *grp = head.idx;
  }
  for (int i = 0; i < n; ++i) {
    // A failure leaves the objects added so far in the group; *grp is set by then, so the caller
    // can delete it.
    if (OmGrpAdd(*grp, objs[i]) != 0) return 1;
    JsObjHandle h{objs[i], nullptr, 0};
    if (mat && !mat->ident && CdObjXform(&h, mat) != 0) return 1;
  }
  return 0;
}

int CdV3BrkLnClipByBond(JsObjHandle* view, double xmin, double xmax, double ymin, double ymax, int* grp) {
  constexpr const char* kOp = "CdV3BrkLnClipByBond";
  if (!view || !grp || !JgOm) return DbErrLog(kDbErrNullArg, kOp);
  JsClipCtx clip{};
  clip.bin = JgOm->activeSlot;
  clip.viewWord = 0;
  clip.own.kind = kCdClipRect;
  // The shape wants both minima first, unlike the limits arrays elsewhere here, which run xmin,
  // xmax, ymin, ymax.
  const double shape[4] = {xmin, ymin, xmax, ymax};
  std::copy(shape, shape + 4, clip.own.shape);
  try {
    if (CdClipBndsGet(&clip) != 0) {
      CdClipPurge(&clip);
      return 1;
    }
    const int st = ClipGroup(&clip, grp);
    CdClipPurge(&clip);
    return st;
  } catch (...) {
    CdClipPurge(&clip);
    return DbErrCaught(kOp);
  }
}
