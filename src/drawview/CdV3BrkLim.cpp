// The limits of a broken view before and after its breaks, the carries of
// a point over one break, the outline points of a broken view, the
// location offset of an older-form broken view and the direction point of
// a break-section view.
#include "drawview/CdV3BrkLim.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "access/CdObjVar.h"
#include "common/DbCallbacks.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "curve/CdPnt3.h"
#include "drawview/CdV3BrkClip.h"
#include "drawview/CdV3BrkData.h"
#include "drawview/CdV3BrkInt.h"
#include "drawview/CdV3BrkPnts.h"
#include "drawview/CdV3Names.h"
#include "drawview/CdViewClip.h"
#include "drawview/JsView3.h"
#include "access/CdXform.h"
#include "geom/GeomBox.h"
#include "geom/GeomBrkStrip.h"
#include "geom/GeomCopy.h"
#include "geom/GeomCpts.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "geom/GeomPntDir.h"
#include "geom/GeomTol.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "base/ApBase.h"

namespace {

using cdv3brk::BrkPts;
using cdv3brk::LineDir;
using cdv3brk::Run;
using P2 = std::array<double, 2>;
// Smallest length, distance or view scale still told apart from zero. The divisions by a break's
// length or a view's scale are guarded with it.
constexpr double kTol = 1e-12;
// Length of the probe as a multiple of the shift vector: with a shift of (-8, 0) a probe from (5,
// 3) ends at (-7, 3).
constexpr double kProbeLen = 1.5;
constexpr int kIsectSize = 40;

// Read at each call and not kept, since Run switches the active slot around the work.
JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// The break list in sheet units; an empty list (0) for a view without breaks.
int Breaks(JsObjHandle* view, std::vector<JsV3BrkRec>* out) {
  // Cleared first, so a view without breaks gives an empty list with 0, and a failed read gives an
  // empty list with 1. Callers must test the status before taking empty to mean unbroken.
  out->clear();
  if (!CdV3HasBrk(view)) return 0;
  JsListObj* list = nullptr;
  if (CdV3BrkLnList(view, kCdV3BrkSheet, &list) != 0) return 1;
  const auto* r = static_cast<const JsV3BrkRec*>(list->data);
  // The records are copied out by value because the list that holds them is deleted right after.
  out->assign(r, r + list->count);
  JkListDel(&list);
  return 0;
}

// Boxes here run {xmin, xmax, ymin, ymax}, not corner by corner. The first point only sets the box
// properly when it starts out empty, as JkBndBoxInit leaves it.
void Grow(double box[4], const double p[2]) {
  box[0] = std::min(box[0], p[0]);
  box[1] = std::max(box[1], p[0]);
  box[2] = std::min(box[2], p[1]);
  box[3] = std::max(box[3], p[1]);
}

// The corners go round the box from (xmin, ymin), so that neighbours in c share an edge. ClipEdges
// relies on this order when it joins corner e to corner (e + 1) % 4.
void Corners(const double box[4], double c[4][2]) {
  const double k[4][2] = {{box[0], box[2]}, {box[1], box[2]}, {box[1], box[3]}, {box[0], box[3]}};
  std::copy(&k[0][0], &k[0][0] + 8, &c[0][0]);
}

double Dot(const double a[2], const double b[2]) { return a[0] * b[0] + a[1] * b[1]; }

// The ends of the pieces of the box's four edges that one clip object keeps.
int ClipEdges(const double box[4], JsClipCtx* clip, const std::function<void(const double*)>& add) {
  double c[4][2];
  Corners(box, c);
  for (int e = 0; e < 4; ++e) {
    const double ends[6] = {c[e][0], c[e][1], 0.0, c[(e + 1) % 4][0], c[(e + 1) % 4][1], 0.0};
    JsNurbCurv* line = nullptr;
    if (JkNrbMkCrv(1, 2, ends, JgTolPoint, &line) != 0) return 1;
    int k = 0;
    JsNurbCurv** pieces = nullptr;
    int st = CdClipCrv(line, clip, &k, &pieces);
    // Both ends of each kept piece are passed on, so a corner that survives on its two edges is
    // added twice. That does not matter to Grow, but a caller that collects the points gets
    // duplicates.
    for (int i = 0; st == 0 && i < k; ++i) {
      JsPoint a{}, b{};
      if (JkCrvEvalPnt(pieces[i], pieces[i]->kv.t0, &a) != 0 || JkCrvEvalPnt(pieces[i], pieces[i]->kv.t1, &b) != 0) {
        st = 1;
        break;
      }
      const double pa[2] = {a.x, a.y}, pb[2] = {b.x, b.y};
      add(pa);
      add(pb);
    }
    // Reached after a failure too: the pieces, their array and the edge are released before the
    // status is looked at.
    for (int i = 0; pieces && i < k; ++i) JkCrvFree(&pieces[i]);
    JkMemFree(&pieces);
    JkCrvFree(&line);
    if (st != 0) return 1;
  }
  return 0;
}

}  // namespace

int CdV3GetOrgLim(JsObjHandle* view, double xmin, double xmax, double ymin, double ymax, double box[4]) {
  if (!view || !box) return DbErrLog(kDbErrNullArg, "CdV3GetOrgLim");
  // Set before anything can fail, so a caller that goes on after an error still has the limits it
  // gave. The results are written only once nothing more can fail.
  box[0] = xmin, box[1] = xmax, box[2] = ymin, box[3] = ymax;
  return Run("CdV3GetOrgLim", [&] {
    const JsView3* r = CdView3Rec(view, 1);
    if (!r) return 1;
    const JsView3 rec = *r;
    if (!CdV3OldBrk(view)) {
      std::vector<JsV3BrkRec> brks;
      if (Breaks(view, &brks) != 0) return 1;
      // The first break's box holds the limits from before any break took effect. The view's own
      // limits serve only when the break list is empty.
      const double* lim = brks.empty() ? rec.lim : brks[0].info.box;
      std::copy(lim, lim + 4, box);
      return 0;
    }
    int first = -1;
    if (CdV3BrkLnOldFistNotBrkView(view, &first) != 0 || first < 1)
      return DbErrLog(kDbErrBadArg, "CdV3GetOrgLim: no unbroken view up the chain");
    JsObjHandle fh{first, nullptr, 0};
    const JsView3* f = CdView3Rec(&fh, 1);
    if (!f) return 1;
    // Written as a negated comparison so that a scale that is not a number is refused as well,
    // before the division below.
    if (!(std::fabs(f->scale) > kTol)) return DbErrLog(kDbErrBadArg, "CdV3GetOrgLim: no view scale");
    double off[2] = {0.0, 0.0};
    // A location offset that cannot be read is taken as none and does not fail the call.
    if (CdV3LocOffSet(view, off) != 0) off[0] = off[1] = 0.0;
    // The ratio of the two scales carries lengths from the first view's frame to this one. With
    // scales 1 and 2, origins at x = 30 and x = 100 and an offset of 5, a limit at x = 10 becomes
    // (10 - 30) * 2 + 100 - 5 = 55.
    const double k = rec.scale / f->scale;
    box[0] = (f->lim[0] - f->origin[0]) * k + rec.origin[0] - off[0];
    box[1] = (f->lim[1] - f->origin[0]) * k + rec.origin[0] - off[0];
    box[2] = (f->lim[2] - f->origin[1]) * k + rec.origin[1] - off[1];
    box[3] = (f->lim[3] - f->origin[1]) * k + rec.origin[1] - off[1];
    return 0;
  });
}

int CdV3UpdBrkLim(JsObjHandle* view, double xmin, double xmax, double ymin, double ymax) {
  if (!view) return DbErrLog(kDbErrNullArg, "CdV3UpdBrkLim");
  return Run("CdV3UpdBrkLim", [&] {
    std::vector<JsV3BrkRec> brks;
    if (Breaks(view, &brks) != 0) return 1;
    double box[4] = {xmin, xmax, ymin, ymax};
    // List order matters: box is the running result, and every break narrows it for the ones after
    // it.
    for (const JsV3BrkRec& b : brks) {
      JsObjHandle h{static_cast<int>(b.brk), nullptr, 0};
      // Stored before this break is applied, since a break keeps the limits that hold ahead of it,
      // not those it produces.
      if (CdObjVarSet(&h, kCdBrkVarBox, box) != 0) return 1;
      const JsBreakLineInfo& in = b.info;
      const P2 u = LineDir(in);
      // A second point on the break line, one unit along it: a horizontal break through (5, 3)
      // gives (6, 3). Where LineDir finds no direction it equals p1.
      const double ed[2] = {in.p1[0] + u[0], in.p1[1] + u[1]};
      double next[4];
      // When no limits come back for this break, box stays as it was and the next break is given
      // the same one.
      if (CdV3BrkLnGetClipLim(in.p1, ed, in.p2, in.gap, 0.0, box[0], box[1], box[2], box[3], next) == 0)
        std::copy(next, next + 4, box);
    }
    return 0;
  });
}

int CdV3CalViewLim(JsObjHandle* view, double xmin, double xmax, double ymin, double ymax, double box[4]) {
  if (!view || !box) return DbErrLog(kDbErrNullArg, "CdV3CalViewLim");
  // Emptied first and filled only after the last break, so a failure halfway leaves an empty box
  // and no half-carried limits.
  JkBndBoxInit(2, box);
  return Run("CdV3CalViewLim", [&] {
    std::vector<JsV3BrkRec> brks;
    if (Breaks(view, &brks) != 0) return 1;
    if (brks.empty()) return 0;
    double work[4] = {xmin, xmax, ymin, ymax};
    // Each break turns work into the limits behind it, from two sources: the four corners carried
    // over the break, and the ends of what the break leaves of the four edges. The corners alone
    // would miss places where the break line cuts an edge.
    for (const JsV3BrkRec& b : brks) {
      const JsBreakLineInfo& in = b.info;
      std::vector<double> pts;
      // The break's points are made in its own stored box, while the corners and edges come from
      // work.
      if (BrkPts(in, in.box, &pts) != 0) return 1;
      const int n = static_cast<int>(pts.size() / 2);
      const bool curved = in.style == kBrkStyleCurved;
      // From the line's first point to the offset point, which is last: the vector the break
      // removes, with the gap still included.
      const double d[2] = {pts[2 * (n - 1)] - pts[0], pts[2 * (n - 1) + 1] - pts[1]};
      const double len = std::hypot(d[0], d[1]);
      double next[4];
      JkBndBoxInit(2, next);
      double c[4][2];
      Corners(work, c);
      for (double* p : c) {
        // Without a removed length there is no direction to scale, and the divisions below would
        // be by zero, so the corner counts where it is.
        if (len < kTol) {
          Grow(next, p);
          continue;
        }
        // The gap vector, and the shift that closes the break down to the gap. For d = (10, 0) and
        // a gap of 2 they are (2, 0) and (-8, 0).
        const double gv[2] = {d[0] * in.gap / len, d[1] * in.gap / len};
        const double s[2] = {d[0] * (in.gap - len) / len, d[1] * (in.gap - len) / len};
        int inStrip = 0;
        // Snap is on, so a corner in the removed part counts where it lands on the closed break. A
        // corner that cannot be carried is left out.
        if (CdV3BrkPntToBroken(curved, n, pts.data(), gv, s, 1, p, &inStrip) == 0) Grow(next, p);
      }
      JsClipCtx clip{};
      clip.noOwn = 1;
      JsClipBnd bnd{};
      bnd.kind = curved ? kCdClipBrkCurve : kCdClipBrkStrip;
      bnd.size = in.gap;
      bnd.npts = n;
      int st = JkMemDup(sizeof(double) * pts.size(), pts.data(), &bnd.pts) != 0 ||
                       JkListMk(2, kIsectSize, 4, 4, 0, &bnd.isects) != 0
                   ? 1
                   : 0;
      // The boundary is not in clip yet, so purging clip would not release its points and crossing
      // list.
      if (st != 0) {
        CdClipBndPurge(&bnd);
        return 1;
      }
      st = CdClipBndAdd(&clip, kCdClipFirst, &bnd) != 0 || CdClipBndsGet(&clip) != 0 ||
                   ClipEdges(work, &clip, [&](const double* p) { Grow(next, p); }) != 0
               ? 1
               : 0;
      CdClipPurge(&clip);
      if (st != 0) return 1;
      // These limits are the input of the next break.
      std::copy(next, next + 4, work);
    }
    std::copy(work, work + 4, box);
    return 0;
  });
}

int CdV3LocOffSet(JsObjHandle* view, double off[2]) {
  if (!view || !off) return DbErrLog(kDbErrNullArg, "CdV3LocOffSet");
  off[0] = off[1] = 0.0;
  return Run("CdV3LocOffSet", [&] {
    const JsView3* r = CdView3Rec(view, 1);
    if (!r) return 1;
    if (!CdV3OldBrk(view) || r->version >= kCdV3LocOffVersion) return 0;
    // Summed in locals, so off stays (0, 0) when a point cannot be read. Points at (2, 4) and (4,
    // 8) give (3, 6); a group without points leaves (0, 0).
    double sum[2] = {0.0, 0.0};
    int n = 0;
    for (int m : cdv3brk::Members(r->defGrp)) {
      if (OmBinObjClassIdx(Bin(), m) != kCdClsPnt3) continue;
      JsObjHandle h{m, nullptr, 0};
      double xy[2];
      if (CdPnt3InqXy(&h, xy) != 0) return 1;
      sum[0] += xy[0];
      sum[1] += xy[1];
      ++n;
    }
    if (n > 0) off[0] = sum[0] / n, off[1] = sum[1] / n;
    return 0;
  });
}

int CdV3BrkUndoLim(int n, const double* pts, double gap, const double box[4], double out[4]) {
  // Three points are the least a break can have: two on its line and the offset point.
  if (!pts || !box || !out || n < 3) return DbErrLog(kDbErrBadArg, "CdV3BrkUndoLim");
  const double d[2] = {pts[2 * (n - 1)] - pts[0], pts[2 * (n - 1) + 1] - pts[1]};
  const double len = std::hypot(d[0], d[1]);
  if (len < kTol) return DbErrLog(kDbErrBadArg, "CdV3BrkUndoLim: a break without offset");
  std::vector<double> closed(pts, pts + 2 * n);
  // The test must run on the break as it looks once closed, because box is in broken coordinates.
  // For a start at (0, 0), an offset point at (10, 0) and a gap of 2 the closed offset point is
  // (2, 0) and the way back (8, 0), so a corner at x = 5 returns to x = 13.
  closed[2 * (n - 1)] = pts[0] + d[0] * gap / len;
  closed[2 * (n - 1) + 1] = pts[1] + d[1] * gap / len;
  const double back[2] = {d[0] * (len - gap) / len, d[1] * (len - gap) / len};
  double res[4];
  JkBndBoxInit(2, res);
  double c[4][2];
  Corners(box, c);
  for (double* p : c) {
    const int where = JkBrkLnInPtCk(n, closed.data(), p);
    if (where == kJkBrkBad) return 1;
    // Corners inside the closed strip move too, unlike in CdV3BrkPntFromBroken, where only points
    // beyond it do.
    if (where == kJkBrkBeyond || where == kJkBrkInStrip) p[0] += back[0], p[1] += back[1];
    Grow(res, p);
  }
  // Written last, so out is untouched on failure and may be the same array as box.
  std::copy(res, res + 4, out);
  return 0;
}

int CdV3BrkPntToBroken(int curved, int n, const double* pts, const double gapVec[2], const double shift[2], int snap,
                       double p[2], int* inStrip) {
  // Cleared before the arguments are checked, so the flag is defined on every return; a null
  // inStrip is allowed.
  if (inStrip) *inStrip = 0;
  if (!pts || !gapVec || !shift || !p || n < 3) return DbErrLog(kDbErrBadArg, "CdV3BrkPntToBroken");
  // Tested against the break with its full width, since p is still in unbroken coordinates.
  const int where = JkBrkInPtCk(curved, n, pts, p);
  if (where == kJkBrkBad) return 1;
  if (where == kJkBrkBeyond) {
    p[0] += shift[0];
    p[1] += shift[1];
    return 0;
  }
  if (where == kJkBrkBefore) return 0;
  // S and E, the ends of the second line after closing: the offset point at n - 1 is no line
  // point, so the last one is n - 2.
  const double s[2] = {pts[0] + gapVec[0], pts[1] + gapVec[1]};
  const double e[2] = {pts[2 * (n - 2)] + gapVec[0], pts[2 * (n - 2) + 1] + gapVec[1]};
  double foot[2], t = 0.0, h = 0.0;
  if (PrjPt2Line2D(s, e, p, foot, &t, &h) != 0) return 1;
  // With three points the break line is the single segment S-E, so the projection settles the
  // matter. With more points it does so only past the ends of S-E.
  if ((t < 0.0 || t > 1.0 || n == 3) && h > kTol) {
    const double v[2] = {p[0] - foot[0], p[1] - foot[1]};
    // A positive product puts p past S-E on the offset's side, in the part taken out. Otherwise p
    // lies in the gap that stays, and neither p nor the flag changes.
    if (Dot(v, gapVec) > kTol) {
      if (inStrip) *inStrip = 1;
      if (snap) {
        // Along the gap vector onto the line S-E.
        const double l[2] = {e[0] - s[0], e[1] - s[1]};
        const double den = gapVec[0] * l[1] - gapVec[1] * l[0];
        // Solves p + k * gapVec on S-E. With S (2, 0), E (2, 10), gap vector (2, 0) and p (5, 3),
        // den is 20 and k is -1.5, which gives (2, 3). A gap vector parallel to S-E has no such
        // point, and p stays while the flag is set.
        if (std::fabs(den) > kTol) {
          const double w[2] = {s[0] - p[0], s[1] - p[1]};
          const double k = (w[0] * l[1] - w[1] * l[0]) / den;
          p[0] += k * gapVec[0];
          p[1] += k * gapVec[1];
        }
      }
    }
    return 0;
  }
  const double b[2] = {p[0] + kProbeLen * shift[0], p[1] + kProbeLen * shift[1]};
  int k = 0;
  double *ts = nullptr, *ms = nullptr;
  // On failure the arrays are already released by the call, so returning at once leaks nothing.
  if (CdV3BrkRayIsect(p, b, curved, n, pts, &k, &ts, &ms) != 0) return 1;
  if (k > 0) {
    const double v[2] = {p[0] - ms[0], p[1] - ms[1]};
    if (Dot(v, gapVec) > kTol) {
      if (inStrip) *inStrip = 1;
      if (snap) p[0] = ms[0], p[1] = ms[1];
    }
  }
  JkMemFree(&ts);
  JkMemFree(&ms);
  return 0;
}

int CdV3BrkPntFromBroken(int curved, int n, const double* pts, const double gapVec[2], double p[2]) {
  if (!pts || !gapVec || !p || n < 3) return DbErrLog(kDbErrBadArg, "CdV3BrkPntFromBroken");
  std::vector<double> closed(pts, pts + 2 * n);
  const double d[2] = {pts[2 * (n - 1)] - pts[0], pts[2 * (n - 1) + 1] - pts[1]};
  // p is in broken coordinates, so the strip it is tested against is only as wide as the gap.
  closed[2 * (n - 1)] = pts[0] + gapVec[0];
  closed[2 * (n - 1) + 1] = pts[1] + gapVec[1];
  const int where = JkBrkInPtCk(curved, n, closed.data(), p);
  if (where == kJkBrkBad) return 1;
  // Undoes the shift of CdV3BrkPntToBroken: with d = (10, 0) and a gap vector of (2, 0), x = 5
  // goes back to 13. A point before or inside the closed strip keeps its place.
  if (where == kJkBrkBeyond) {
    p[0] += d[0] - gapVec[0];
    p[1] += d[1] - gapVec[1];
  }
  return 0;
}

int CdV3BrkRayIsect(const double a[2], const double b[2], int curved, int n, const double* pts, int* count,
                    double** params, double** points) {
  if (!a || !b || !pts || !count || !params || !points || n < 3) return DbErrLog(kDbErrBadArg, "CdV3BrkRayIsect");
  *count = 0;
  *params = *points = nullptr;
  std::vector<JsNurbCurv*> crvs;
  int st = 0;
  if (curved) {
    const JsCptsParm parm{JgTolPoint};
    JsNurbCurv* c = nullptr;
    // Only the n - 1 line points go in; the offset point would bend the curve away from the break.
    st = JkCptsMkCrv(n - 1, 2, 2, pts, &parm, &c);
    if (st == 0) crvs.push_back(c);
  } else {
    // Stops two short of n for the same reason: five points give three segments, through points 0
    // to 3.
    for (int i = 0; st == 0 && i + 2 < n; ++i) {
      const double e[6] = {pts[2 * i], pts[2 * i + 1], 0.0, pts[2 * i + 2], pts[2 * i + 3], 0.0};
      JsNurbCurv* c = nullptr;
      st = JkNrbMkCrv(1, 2, e, JgTolPoint, &c);
      if (st == 0) crvs.push_back(c);
    }
  }
  const double e[6] = {a[0], a[1], 0.0, b[0], b[1], 0.0};
  JsNurbCurv* probe = nullptr;
  if (st == 0) st = JkNrbMkCrv(1, 2, e, JgTolPoint, &probe);
  if (st == 0) st = CdV3CrvIsectPrms(probe, JgTolPoint, 0, static_cast<int>(crvs.size()), crvs.data(), count, params);
  if (st == 0 && *count > 0) {
    st = JkMemAlloc(sizeof(double) * 2 * static_cast<size_t>(*count), points);
    for (int i = 0; st == 0 && i < *count; ++i) {
      // The parameters belong to the probe, not to the break's curves, so the probe is what gets
      // evaluated.
      JsPoint q{};
      st = JkCrvEvalPnt(probe, (*params)[i], &q);
      (*points)[2 * i] = q.x;
      (*points)[2 * i + 1] = q.y;
    }
  }
  // The curves and the probe are released on success and failure alike; the result arrays go only
  // on failure, so the caller never gets one without the other.
  for (JsNurbCurv*& c : crvs) JkCrvFree(&c);
  JkCrvFree(&probe);
  if (st != 0) {
    JkMemFree(params);
    JkMemFree(points);
    *count = 0;
    return 1;
  }
  return 0;
}

int CdV3BrkEdgePnts(JsObjHandle* view, JsListObj** list) {
  if (!view || !list) return DbErrLog(kDbErrNullArg, "CdV3BrkEdgePnts");
  return Run("CdV3BrkEdgePnts", [&] {
    JsObjHandle base{};
    if (CdV3BrkSectBase(view, &base) != 0) return 1;
    const JsView3* r = CdView3Rec(&base, 1);
    if (!r) return 1;
    const JsView3 rec = *r;
    double org[4];
    // The limits are those of the break-section base, while the clip object below is made for the
    // view itself.
    if (CdV3GetOrgLim(&base, rec.lim[0], rec.lim[1], rec.lim[2], rec.lim[3], org) != 0) return 1;
    // Moved outward on all four sides: {0, 100, 0, 50} becomes {-20, 120, -20, 70}.
    const double out[4] = {org[0] - kCdV3BrkEdgeOut, org[1] + kCdV3BrkEdgeOut, org[2] - kCdV3BrkEdgeOut,
                           org[3] + kCdV3BrkEdgeOut};
    // A list passed in is added to, not emptied. The element size must match the two doubles that
    // add hands over.
    if (!*list && JkListMk(2, 2 * sizeof(double), 8, 8, 0, list) != 0) return 1;
    int st = 0;
    const auto add = [&](const double* p) {
      // The first failed append stops the rest, and its status is kept in st.
      if (st == 0) st = JkListSet(*list, (*list)->count, p);
    };
    JsClipCtx clip{};
    // A clip object that cannot be made is not an error here: the whole enlarged rectangle is the
    // outline.
    if (CdV3GetBrkClipObj(view, 0, JgOm->activeSlot, 0, kCdV3BrkLimNone, nullptr, &clip) != 0) {
      double c[4][2];
      Corners(out, c);
      for (double* p : c) add(p);
      return st;
    }
    if (ClipEdges(out, &clip, add) != 0) st = 1;
    CdClipPurge(&clip);
    return st;
  });
}

int CdV3BrkSectDirPtSect(JsObjHandle* first, JsObjHandle* second, const double point[3], JsSmrtpntData* out) {
  if (!first || !second || !point || !out) return DbErrLog(kDbErrNullArg, "CdV3BrkSectDirPtSect");
  using Fn = int(int, JsMat3*);
  Fn* f = ApBaseCast<Fn>(ApBaseGetFunction(ApBase(kCdV3HostViewMat)));
  if (!f) return DbErrLog(kDbErrNoService, "CdV3BrkSectDirPtSect: the host's input service");
  JsMat3 m1 = JgIdentMat3, m2 = JgIdentMat3;
  if (f(first->idx, &m1) != 0 || f(second->idx, &m2) != 0) return 1;
  double z[3] = {0.0, 0.0, 1.0};
  // The second matrix acts on the result of the first, so swapping first and second can change the
  // direction.
  CdXformDirection(&m1.m[0][0], z);
  CdXformDirection(&m2.m[0][0], z);
  const double len = std::hypot(z[0], z[1]);
  // An axis that still points straight out of the sheet has nothing left after flattening, and
  // dividing by len would fail.
  if (!(len > kTol)) return DbErrLog(kDbErrBadArg, "CdV3BrkSectDirPtSect: no direction in the plane");
  const double x = z[0] / len, y = z[1] / len;
  *out = JsSmrtpntData{};
  // The unit direction turned a quarter turn to the left and added to the point: direction (1, 0)
  // at (10, 5) gives (10, 6). Since out is cleared only after the last check, a failed call leaves
  // it as it was.
  out->p[0] = point[0] - y;
  out->p[1] = point[1] + x;
  out->p[2] = point[2];
  return 0;
}
