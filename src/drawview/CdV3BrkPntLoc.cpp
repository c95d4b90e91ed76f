// Points in broken views: the conversions between where a point is drawn
// in a broken view and where it lies in the unbroken view, built from the
// break list, the break clip object and the carries over one break.
#include "drawview/CdV3BrkPntLoc.h"

#include <array>
#include <cmath>
#include <vector>

#include "access/CdObjClass.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "curve/CdPnt3.h"
#include "drawview/CdV3BrkData.h"
#include "drawview/CdV3BrkInt.h"
#include "drawview/CdV3BrkLim.h"
#include "drawview/CdV3BrkPnts.h"
#include "drawview/CdV3Names.h"
#include "drawview/CdView3Query.h"
#include "drawview/JsView3.h"
#include "feature/CdLblPath.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmObj.h"
#include "sketch/CdSmrtpnt.h"

namespace {

using P2 = std::array<double, 2>;
// Serves two checks: a view scale this close to 0 is refused as a divisor, and a break whose strip
// is narrower than this is skipped because its direction would come from a division by nearly 0.
constexpr double kTol = 1e-12;

// Nearly all the public operations ask this first and answer 0 when neither style has a break, so
// an unbroken view costs no conversion and its points stay exactly as given.
bool Broken(JsObjHandle* view) { return CdV3OldBrk(view) == 1 || CdV3HasBrk(view) == 1; }

// The view's scale and origin; false when the view cannot be read.
struct Frame {
  // ToSheet multiplies by s and adds the origin; ToView undoes it and divides by s. With s = 2 and
  // origin (10, 20) the view point (3, 4) is (16, 28) on the sheet. ToView has no check of its
  // own: FrameFor must have accepted the scale first.
  double s = 1.0;
  double ox = 0.0, oy = 0.0;
  P2 ToSheet(const P2& p) const { return {p[0] * s + ox, p[1] * s + oy}; }
  P2 ToView(const P2& q) const { return {(q[0] - ox) / s, (q[1] - oy) / s}; }
};
// Copies the scale and origin out of the record, so a Frame does not depend on the record
// afterwards. On failure f keeps its defaults.
bool FrameOf(JsObjHandle* view, Frame* f) {
  const JsView3* r = CdView3Rec(view, 1);
  if (!r) return false;
  f->s = r->scale;
  f->ox = r->origin[0];
  f->oy = r->origin[1];
  return true;
}

// The frame a conversion in the coordinates of scaled needs: 1 when the
// view cannot be read or has no scale to divide by.
int FrameFor(JsObjHandle* view, int scaled, Frame* f, const char* op) {
  // The view must be readable even for sheet coordinates, though no scale is needed there.
  if (!FrameOf(view, f)) return 1;
  // Written as a negated comparison so that a NaN scale is refused along with one near 0. With
  // scaled 0 nothing is divided, so any scale passes.
  if (scaled == 1 && !(std::fabs(f->s) > kTol)) return DbErrLog(kDbErrBadArg, op);
  return 0;
}

using cdv3brk::Run;

// Makes the working copy the conversions run on. Callers write it back after full success, which
// is what keeps the caller's points intact when a conversion fails halfway.
std::vector<P2> Copy(int count, const double* pts) {
  std::vector<P2> v(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) v[k] = {pts[2 * k], pts[2 * k + 1]};
  return v;
}
void Put(const std::vector<P2>& v, double* pts) {
  for (size_t k = 0; k < v.size(); ++k) pts[2 * k] = v[k][0], pts[2 * k + 1] = v[k][1];
}

// The older style: the points carried back through the view's break
// boundary chain, in sheet coordinates.
int OldOrgLoc(JsObjHandle* view, int scaled, const Frame& f, std::vector<P2>* w) {
  // The chain works on sheet coordinates in a flat x, y array, so view coordinates are turned into
  // sheet ones on the way in and back on the way out.
  std::vector<double> in;
  for (const P2& p : *w) {
    const P2 q = scaled == 1 ? f.ToSheet(p) : p;
    in.push_back(q[0]);
    in.push_back(q[1]);
  }
  std::vector<double> out(in);
  const int st = CdView3BrkLnRestorePts(view, static_cast<int>(w->size()), in.data(), out.data());
  // Leaves before w is written, so the points are still the given ones on failure.
  if (st != 0) return st;
  for (size_t k = 0; k < w->size(); ++k) {
    const P2 q{out[2 * k], out[2 * k + 1]};
    (*w)[k] = scaled == 1 ? f.ToView(q) : q;
  }
  return 0;
}

// The current style: every point carried back over each break, last first,
// in the units of scaled. A break without points (fewer than 3) or whose
// shift cannot be had is passed over; a point whose carry fails stays.
int CurOrgLoc(JsObjHandle* view, int scaled, std::vector<P2>* w) {
  // The list and each break's point array are released by small guard objects, because the loop
  // below leaves through both continue and return.
  JsListObj* list = nullptr;
  if (CdV3BrkLnList(view, scaled == 1 ? kCdV3BrkView : kCdV3BrkSheet, &list) != 0) return 1;
  struct ListDel {
    JsListObj** l;
    ~ListDel() { JkListDel(l); }
  } del{&list};
  const auto* recs = static_cast<const JsV3BrkRec*>(list->data);
  // The order matters: each carry starts from the place the previous one produced, so going
  // through the list forwards could give another result.
  for (int i = list->count - 1; i >= 0; --i) {
    const JsBreakLineInfo& in = recs[i].info;
    int n = 0;
    double* pts = nullptr;
    // The box is handed on as xmin, xmax, ymin, ymax. A failure here can come after some breaks
    // were already carried, so w may then be half converted and must be thrown away.
    if (CdV3BrkLnPnts(in, in.box[0], in.box[1], in.box[2], in.box[3], &n, &pts) != 0) return 1;
    struct MemDel {
      double** p;
      ~MemDel() { JkMemFree(p); }
    } mem{&pts};
    // A usable array holds at least the start and end of the break line and, last, the start point
    // carried to the other side of the strip.
    if (n < 3) continue;
    JsObjHandle brk{static_cast<int>(recs[i].brk), nullptr, 0};
    // The gap has to be in the same units as the break's points, so the list and this call choose
    // between view and sheet by the same test on scaled.
    double gap[2], shift[2];
    if (CdV3BrkLnShiftGet(&brk, scaled == 1 ? kCdV3BrkView : kCdV3BrkSheet, kCdV3BrkOpDelete, 0.0, gap, shift) != 0)
      continue;
    const int curved = in.style == kBrkStyleCurved ? 1 : 0;
    for (P2& p : *w) {
      // The carry works on a copy, so a failed one cannot leave a half-moved point in w.
      P2 q = p;
      if (CdV3BrkPntFromBroken(curved, n, pts, gap, q.data()) == 0) p = q;
    }
  }
  return 0;
}

// Picks the style. The older one wins when a view answers to both tests, and it alone uses the
// frame here, since the current style asks for its breaks in the wanted units directly.
int CalOrgLoc(JsObjHandle* view, int scaled, std::vector<P2>* w) {
  Frame f;
  if (FrameFor(view, scaled, &f, "CdV3PntCalOrgLoc: no view scale") != 0) return 1;
  if (CdV3OldBrk(view) == 1) return OldOrgLoc(view, scaled, f, w);
  return CurOrgLoc(view, scaled, w);
}

// The reference of a group: the first point or the mean of all.
P2 Reference(const std::vector<P2>& w, int firstIsRef) {
  // Both forms need at least one point: front() of an empty vector is undefined and the mean would
  // divide by 0. The callers check the count beforehand.
  if (firstIsRef == 1) return w.front();
  P2 m{0.0, 0.0};
  for (const P2& p : w) m[0] += p[0], m[1] += p[1];
  return {m[0] / static_cast<double>(w.size()), m[1] / static_cast<double>(w.size())};
}

// Moves a group without changing its shape. With points (0, 0) and (4, 2) the mean is (2, 1); if
// that converts to (2, 9), both points move by (0, 8). A single point gives the same result either
// way, so it takes the direct path.
int Pnt2OrgLoc(JsObjHandle* view, int individual, int firstIsRef, int scaled, std::vector<P2>* w) {
  if (individual == 0 && w->size() != 1) {
    const P2 ref = Reference(*w, firstIsRef);
    // The reference is converted in a vector of its own, because the unconverted ref is still
    // needed to work out the move.
    std::vector<P2> r{ref};
    if (CalOrgLoc(view, scaled, &r) != 0) return 1;
    for (P2& p : *w) p[0] += r[0][0] - ref[0], p[1] += r[0][1] - ref[1];
    return 0;
  }
  return CalOrgLoc(view, scaled, w) != 0 ? 1 : 0;
}

// The relative location of one point in sheet coordinates.
int RelatSheet(JsClipCtx* clip, int mode, const P2& p, P2* out, int* removed) {
  // The clip test may move the point it is given, so it gets a copy; p is still needed unmoved
  // below.
  P2 q = p;
  int res = 0;
  if (CdClipPntTest(q.data(), clip, &res) != 0) return 1;
  if (res != -1) {
    *out = q;  // in a visible piece: where the test carried it
    return 0;
  }
  *out = p;
  // In this mode the flag is the whole answer: the breaks are not walked and the point comes back
  // as given.
  if (mode == kCdV3RelatTest) {
    *removed = 1;
    return 0;
  }
  // w travels from break to break, each carry starting where the last one ended. Without a
  // boundary list the loop does not run and the point comes back as it was.
  P2 w = p;
  const int nb = clip->first ? clip->first->count : 0;
  for (int i = 0; i < nb; ++i) {
    const JsClipBnd& b = static_cast<const JsClipBnd*>(clip->first->data)[i];
    const int n = b.npts;
    const double* pts = b.pts;
    const double g = b.size;
    if (n < 3 || !pts) continue;
    // The last point of a boundary is its first one carried across the strip, so their difference
    // gives the strip's direction and len its width.
    const double dx = pts[2 * (n - 1)] - pts[0], dy = pts[2 * (n - 1) + 1] - pts[1], len = std::hypot(dx, dy);
    if (len < kTol) continue;
    // gv is the gap left in the broken view and sh the move that closes the strip down to it. For
    // a strip from (0, 0) to (0, 10) with a gap of 2, gv is (0, 2) and sh is (0, -8).
    const double gv[2] = {dx * g / len, dy * g / len};
    const double sh[2] = {dx * (g - len) / len, dy * (g - len) / len};
    int in = 0;
    // The sixth argument asks for snapping onto the break and is off in keep mode, where a point
    // found in a strip is given back as p anyway.
    if (CdV3BrkPntToBroken(b.kind == kCdClipBrkCurve ? 1 : 0, n, pts, gv, sh, mode != kCdV3RelatKeep ? 1 : 0, w.data(),
                           &in) != 0)
      return 1;
    if (in == 1) {
      *removed = 1;
      // Keep mode can stop at the first strip that holds the point, since the carried place is
      // then dropped.
      if (mode != kCdV3RelatAll) break;
    }
  }
  *out = mode == kCdV3RelatKeep && *removed == 1 ? p : w;
  return 0;
}

// The relative location of each point of w in the coordinates of scaled:
// one clip object for all; removed[k] set for a point in a removed strip.
int Relat(JsObjHandle* view, int scaled, int mode, std::vector<P2>* w, std::vector<int>* removed) {
  // Like the conversion the other way, this can fail after some points were replaced, so w has to
  // be a copy the caller is ready to discard.
  Frame f;
  if (FrameFor(view, scaled, &f, "CdV3CalPntRelatLoc: no view scale") != 0) return 1;
  cdv3brk::BrkClip clip;
  // The status of building the clip object is passed on unchanged; CdV3CalPntRelatLoc hands it to
  // its own caller, while the many-point path turns it into 1.
  if (const int st = clip.Make(view); st != 0) return st;
  removed->assign(w->size(), 0);
  for (size_t k = 0; k < w->size(); ++k) {
    const P2 p = scaled == 1 ? f.ToSheet((*w)[k]) : (*w)[k];
    P2 q{};
    if (RelatSheet(&clip.c, mode, p, &q, &(*removed)[k]) != 0) return 1;
    // Skipping the write avoids the trip to the sheet and back, whose rounding could alter the
    // last digits of a point that must come back unchanged.
    if (mode == kCdV3RelatKeep && (*removed)[k] == 1) continue;  // kept as given
    (*w)[k] = scaled == 1 ? f.ToView(q) : q;
  }
  return 0;
}

int Pnt2Relat(JsObjHandle* view, int individual, int firstIsRef, int mode, int scaled, std::vector<P2>* w,
              JsListObj** list) {
  // The list is made before the conversion, so it can exist, empty, even when a later step fails.
  // A list the caller already holds is kept and added to.
  if (list && !*list && JkListMk(0, sizeof(int32_t), 10, 10, 0, list) != 0) return 1;
  std::vector<int> removed;
  // Here any value of individual other than 1 sends several points down the group path, whereas
  // Pnt2OrgLoc groups only for 0.
  if (individual == 1 || w->size() == 1) {
    if (Relat(view, scaled, mode, w, &removed) != 0) return 1;
  } else {
    const P2 ref = Reference(*w, firstIsRef);
    std::vector<P2> r{ref};
    // The group path does not use the caller's mode: the reference is carried over all breaks, and
    // its move is then applied to each point.
    if (Relat(view, scaled, kCdV3RelatAll, &r, &removed) != 0) return 1;
    for (P2& p : *w) p[0] += r[0][0] - ref[0], p[1] += r[0][1] - ref[1];
    // Until here removed held one flag, that of the reference, which says nothing about the single
    // points. It is cleared, so a group adds no index to the list.
    removed.assign(w->size(), 0);
  }
  if (list)
    for (size_t k = 0; k < removed.size(); ++k) {
      // Indices count from 0 in the caller's order and go behind what the list already holds. If
      // adding one fails, those already added remain, though the points are not written back.
      const int32_t idx = static_cast<int32_t>(k);
      if (removed[k] == 1 && JkListSet(*list, (*list)->count, &idx) != 0) return 1;
    }
  return 0;
}

std::vector<P2> XyOf(int count, const JsPoint* pts) {
  std::vector<P2> v(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) v[k] = {pts[k].x, pts[k].y};
  return v;
}
void PutXy(const std::vector<P2>& v, JsPoint* pts) {
  for (size_t k = 0; k < v.size(); ++k) pts[k].x = v[k][0], pts[k].y = v[k][1];
}
std::vector<P2> XyOf(int count, const JsSmrtpntData* recs) {
  std::vector<P2> v(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) v[k] = {recs[k].p[0], recs[k].p[1]};
  return v;
}

// The centre of an arc or circle (class 63) a smart point or a picked
// object stands on; false for another object or one without a centre.
bool ArcCentre(int obj, P2* c) {
  // The class is tested first, so the centre is asked for only on an arc or circle. c is written
  // on success alone.
  if (obj < 1 || OmBinObjClassIdx(JgOm->activeBin, obj) != kCdClsArc2) return false;
  JsObjHandle h{obj, nullptr, 0};
  double q[3];
  if (CdObjPntCrit(&h, 1, q) != 0) return false;
  *c = {q[0], q[1]};
  return true;
}

}  // namespace

int CdV3PntCalOrgLoc(JsObjHandle* view, int scaled, int count, double* pts) {
  if (!view) return DbErrLog(kDbErrNullArg, "CdV3PntCalOrgLoc");
  return Run("CdV3PntCalOrgLoc", [&] {
    // Tested before the arguments, so an unbroken view answers 0 even with no points. OrgForm
    // checks its points first and refuses them on an unbroken view as well.
    if (!Broken(view)) return 0;
    if (count < 1 || !pts) return DbErrLog(kDbErrBadArg, "CdV3PntCalOrgLoc: no points");
    std::vector<P2> w = Copy(count, pts);
    if (CalOrgLoc(view, scaled, &w) != 0) return 1;
    Put(w, pts);
    return 0;
  });
}

namespace {

// A group-or-individual original form: the points read (get), converted
// and, on success only, written back (put).
template <class Get, class Put>
int OrgForm(const char* op, JsObjHandle* view, int individual, int firstIsRef, int scaled, int count, bool have,
            Get get, Put put) {
  // get and put hide the point type, so the 2D and 3D forms share one order of steps. Both run
  // inside Run, and put is reached only once every point has been converted.
  if (!view) return DbErrLog(kDbErrNullArg, op);
  if (count < 1 || !have) return DbErrLog(kDbErrBadArg, op);
  return Run(op, [&] {
    if (!Broken(view)) return 0;
    std::vector<P2> w = get();
    if (Pnt2OrgLoc(view, individual, firstIsRef, scaled, &w) != 0) return 1;
    put(w);
    return 0;
  });
}

}  // namespace

int CdV3Pnt2OrgLoc(JsObjHandle* view, int individual, int firstIsRef, int scaled, int count, double* pts) {
  return OrgForm(
      "CdV3Pnt2OrgLoc", view, individual, firstIsRef, scaled, count, pts != nullptr, [&] { return Copy(count, pts); },
      [&](const std::vector<P2>& w) { Put(w, pts); });
}

int CdV3Pnt3OrgLoc(JsObjHandle* view, int individual, int firstIsRef, int scaled, int count, JsPoint* pts) {
  return OrgForm(
      "CdV3Pnt3OrgLoc", view, individual, firstIsRef, scaled, count, pts != nullptr, [&] { return XyOf(count, pts); },
      [&](const std::vector<P2>& w) { PutXy(w, pts); });
}

int CdV3PntSmtOrgLoc(JsObjHandle* view, int individual, int firstIsRef, int scaled, int count, JsSmrtpntData* recs) {
  if (!view) return DbErrLog(kDbErrNullArg, "CdV3PntSmtOrgLoc");
  if (count < 1 || !recs || scaled != 0) return DbErrLog(kDbErrBadArg, "CdV3PntSmtOrgLoc: no points");
  return Run("CdV3PntSmtOrgLoc", [&] {
    if (!Broken(view)) return 0;
    // w holds what is converted and off what is added back afterwards; off stays (0, 0) for a
    // point that is not on an arc or circle.
    std::vector<P2> w = XyOf(count, recs), off(static_cast<size_t>(count), P2{0.0, 0.0});
    for (int k = 0; k < count; ++k) {
      P2 c{};
      const JsSmrtcnsData& a = recs[k].cns[0];
      // A point at (13, 9) on a circle centred at (10, 5) keeps the offset (3, 4). If the centre
      // converts to (10, 25), the point becomes (13, 29). Converting the point itself could put it
      // in another piece than its circle.
      if (a.kind == kCdV3SmtOnObj && a.entity > 0 && ArcCentre(a.entity, &c)) {
        off[k] = {w[k][0] - c[0], w[k][1] - c[1]};
        w[k] = c;
      }
    }
    // For a group the reference is taken from w as it now stands, so circle centres and not the
    // points on them enter the mean.
    if (Pnt2OrgLoc(view, individual, firstIsRef, 0, &w) != 0) return 1;
    for (int k = 0; k < count; ++k) recs[k].p[0] = w[k][0] + off[k][0], recs[k].p[1] = w[k][1] + off[k][1];
    return 0;
  });
}

namespace {

// The object a picked object stands for: a labelled 3D point the last
// entity of its label's path.
int PickedObj(JsObjHandle* obj) {
  if (OmBinObjClassIdx(JgOm->activeBin, obj->idx) != kCdClsPnt3) return obj->idx;
  int* words = nullptr;
  int len = 0;
  JsObjHandle h{obj->idx, nullptr, 0};
  // Without a usable label the picked object stands for itself; this is an answer, not an error.
  if (OmLblGet(&h, &words, &len) != 0 || !words || len < 2 || words[0] == -1) {
    JkMemFree(&words);
    return obj->idx;
  }
  int n = 0;
  int path[kLblPathMax];
  const int st = CdLblToPath(words, &n, path);
  JkMemFree(&words);
  return st == 0 && n > 0 ? path[n - 1] : obj->idx;
}

// Where the detail centre c (sheet) of a detail view lies in its broken
// base view, by the boundary kind.
int DtlCentreInBase(const JsView3& d, JsObjHandle* base, const Frame& bf, const P2& c, P2* out) {
  switch (d.bndKind) {
    // The circle's centre is used as stored, in the base view's own coordinates, and only brought
    // to the sheet.
    case 2: *out = bf.ToSheet({d.circCenter[0], d.circCenter[1]}); return 0;
    case 1: {
      // The rectangle holds both x values, then both y values: {0, 10, 4, 8} has its middle at (5,
      // 6). That middle is carried into the broken view before it goes to the sheet.
      const P2 m{(d.rect[0] + d.rect[1]) / 2.0, (d.rect[2] + d.rect[3]) / 2.0};
      std::vector<P2> w{m};
      std::vector<int> removed;
      if (Relat(base, 1, kCdV3RelatAll, &w, &removed) != 0) return 1;
      *out = bf.ToSheet(w[0]);
      return 0;
    }
    case 3: {
      std::vector<P2> w;
      // The members are copied out and the array freed before the loop starts, so the return
      // inside the loop cannot leak it. The group's own index is left out.
      for (int m : [&] {
             std::vector<int> v;
             int n = 0;
             int* mm = nullptr;
             if (d.defGrp >= 1 && OmDocGrpList(JgOm, JgOm->activeBin, d.defGrp, &n, &mm) == 0 && mm)
               for (int k = 0; k < n; ++k)
                 if (mm[k] != d.defGrp) v.push_back(mm[k]);
             JkMemFree(&mm);
             return v;
           }()) {
        JsObjHandle h{m, nullptr, 0};
        double xy[2];
        if (CdPnt3InqXy(&h, xy) != 0) return 1;
        w.push_back({xy[0], xy[1]});
      }
      // An empty boundary has to stop here: the reference and the mean below both divide by the
      // number of points.
      if (w.empty()) return 1;
      // The points move as one rigid group by their mean, so the boundary keeps its shape even if
      // a break runs through it.
      if (Pnt2Relat(base, 0, 0, kCdV3RelatAll, 1, &w, nullptr) != 0) return 1;
      P2 m{0.0, 0.0};
      for (const P2& p : w) {
        const P2 q = bf.ToSheet(p);
        m[0] += q[0], m[1] += q[1];
      }
      *out = {m[0] / static_cast<double>(w.size()), m[1] / static_cast<double>(w.size())};
      return 0;
    }
    default: *out = c; return 0;
  }
}

int ObjOrgLoc(JsObjHandle* view, JsObjHandle* obj, const double p[2], double out[2]) {
  // out is set first because several exits below answer 0 without converting, and the point must
  // then come back unchanged.
  out[0] = p[0], out[1] = p[1];
  P2 q{p[0], p[1]}, off{0.0, 0.0}, c{};
  // The centre is looked for on the object the pick stands for, so a labelled point leading to a
  // circle is treated like a pick on that circle.
  const int src = PickedObj(obj);
  if (src >= 1 && OmBinObjClassIdx(JgOm->activeBin, src) == kCdClsArc2) {
    JsObjHandle h{src, nullptr, 0};
    double crit[2];
    if (CdObjPntCrit2(&h, 1, crit) == 0) {
      c = {crit[0], crit[1]};
      off = {q[0] - c[0], q[1] - c[1]};
      q = c;
    }
  }
  // A view with breaks of its own is converted directly; the way through a base view is for a
  // detail view without any.
  if (Broken(view)) {
    std::vector<P2> w{q};
    if (CalOrgLoc(view, 0, &w) != 0) return 1;
    out[0] = w[0][0] + off[0], out[1] = w[0][1] + off[1];
    return 0;
  }
  const JsView3* r = CdView3Rec(view, 1);
  if (!r) return 1;
  // A copy of the record, so the values stay at hand whatever the calls for the base view do with
  // theirs.
  const JsView3 d = *r;
  if (d.type != kCdV3TypeDetail || d.bndKind == 4 || d.base < 1) return 0;
  JsObjHandle base{d.base, nullptr, 0};
  if (!Broken(&base)) return 0;
  Frame bf;
  // The base scale is demanded as for view coordinates, although the conversion runs on the sheet,
  // because the distance to the centre is divided by it below.
  if (FrameFor(&base, 1, &bf, "CdV3PntObjCalOrgLoc: no base view scale") != 0) return 1;
  JsPoint ctr{};
  if (CdView3DtlCtr(view, &ctr) != 0) return 1;
  const P2 cs = bf.ToSheet({ctr.x, ctr.y});
  P2 inBase{};
  if (DtlCentreInBase(d, &base, bf, cs, &inBase) != 0) return 1;
  // Into the base view about the detail centre, converted there, and back.
  std::vector<P2> w{{cs[0] + (q[0] - cs[0]) / bf.s, cs[1] + (q[1] - cs[1]) / bf.s}};
  if (CalOrgLoc(&base, 0, &w) != 0) return 1;
  // With centre (10, 10) and base scale 2, the point (16, 10) is converted as (13, 10). If that
  // gives (13, 14), back is (16, 18); with inBase at (10, 7) the result is (16, 15), plus the
  // offset kept from an arc centre.
  const P2 back{cs[0] + (w[0][0] - cs[0]) * bf.s, cs[1] + (w[0][1] - cs[1]) * bf.s};
  out[0] = back[0] + inBase[0] - cs[0] + off[0];
  out[1] = back[1] + inBase[1] - cs[1] + off[1];
  return 0;
}

}  // namespace

int CdV3PntObjCalOrgLoc(JsObjHandle* view, JsObjHandle* obj, const double p[2], double out[2]) {
  if (!view || !obj || !p || !out) return DbErrLog(kDbErrNullArg, "CdV3PntObjCalOrgLoc");
  return Run("CdV3PntObjCalOrgLoc", [&] {
    // The result is built in a local array, so out never shows a half-finished value, and p and
    // out may be the same array.
    double o[2];
    const int st = ObjOrgLoc(view, obj, p, o);
    out[0] = st == 0 ? o[0] : p[0];
    out[1] = st == 0 ? o[1] : p[1];
    return st;
  });
}

int CdV3PntObjIdxCalOrgLoc(JsObjHandle* view, int obj, const double p[2], double out[2]) {
  JsObjHandle h{obj, nullptr, 0};
  return CdV3PntObjCalOrgLoc(view, &h, p, out);
}

int CdV3CalPntRelatLoc(JsObjHandle* view, int scaled, int mode, const double p[2], double out[2], int* removed) {
  // Cleared before the null checks, so the flag is defined on every way out.
  if (removed) *removed = 0;
  if (!view || !p || !out) return DbErrLog(kDbErrNullArg, "CdV3CalPntRelatLoc");
  out[0] = p[0], out[1] = p[1];
  return Run("CdV3CalPntRelatLoc", [&] {
    if (!Broken(view)) return 0;
    std::vector<P2> w{{p[0], p[1]}};
    std::vector<int> rem;
    if (const int st = Relat(view, scaled, mode, &w, &rem); st != 0) return st;
    out[0] = w[0][0], out[1] = w[0][1];
    if (removed) *removed = rem[0];
    return 0;
  });
}

namespace {

// A many-point relative form: the points read (get), converted and, on
// success only, written back (put).
template <class Get, class Put>
int RelatForm(const char* op, JsObjHandle* view, int individual, int firstIsRef, int mode, int scaled, int count,
              bool have, JsListObj** list, Get get, Put put) {
  if (!view) return DbErrLog(kDbErrNullArg, op);
  return Run(op, [&] {
    // On an unbroken view this answers 0 before the points are looked at, and a list that was
    // asked for is not made.
    if (!Broken(view)) return 0;
    if (count < 1 || !have) return DbErrLog(kDbErrBadArg, op);
    std::vector<P2> w = get();
    if (Pnt2Relat(view, individual, firstIsRef, mode, scaled, &w, list) != 0) return 1;
    put(w);
    return 0;
  });
}

}  // namespace

int CdV3Pnt2RelatLoc(JsObjHandle* view, int individual, int firstIsRef, int mode, int scaled, int count, double* pts,
                     JsListObj** list) {
  return RelatForm(
      "CdV3Pnt2RelatLoc", view, individual, firstIsRef, mode, scaled, count, pts != nullptr, list,
      [&] { return Copy(count, pts); }, [&](const std::vector<P2>& w) { Put(w, pts); });
}

int CdV3Pnt3RelatLoc(JsObjHandle* view, int individual, int firstIsRef, int mode, int scaled, int count, JsPoint* pts,
                     JsListObj** list) {
  return RelatForm(
      "CdV3Pnt3RelatLoc", view, individual, firstIsRef, mode, scaled, count, pts != nullptr, list,
      [&] { return XyOf(count, pts); }, [&](const std::vector<P2>& w) { PutXy(w, pts); });
}

// Works on the points' own locations. Unlike CdV3PntSmtOrgLoc it does not swap in the centre of a
// circle the point stands on.
int CdV3PntSmtRelatLoc(JsObjHandle* view, int individual, int firstIsRef, int mode, int scaled, int count,
                       JsSmrtpntData* recs, JsListObj** list) {
  return RelatForm(
      "CdV3PntSmtRelatLoc", view, individual, firstIsRef, mode, scaled, count, recs != nullptr, list,
      [&] { return XyOf(count, recs); },
      [&](const std::vector<P2>& w) {
        for (int k = 0; k < count; ++k) recs[k].p[0] = w[k][0], recs[k].p[1] = w[k][1];
      });
}

int CdV3BrkSmtPntOrgLoc(JsObjHandle* view, JsObjHandle* pnt) {
  if (!view || !pnt) return DbErrLog(kDbErrNullArg, "CdV3BrkSmtPntOrgLoc");
  return Run("CdV3BrkSmtPntOrgLoc", [&] {
    if (!Broken(view)) return 0;
    JsSmrtpntData d{};
    double frame[3] = {0, 0, 0};
    if (CdSmrtpntGetSmtPt(pnt, 0, 1, frame, &d) != 0) return 1;
    const bool onObj = d.cns[0].kind == kCdV3SmtOnObj && d.cns[0].entity > 0;
    // A point on an object skips the strip test: it follows its object, so its own place does not
    // decide whether it moves.
    if (!onObj) {
      cdv3brk::BrkClip clip;
      if (const int st = clip.Make(view); st != 0) return st;
      // The test gets a copy because it may move the point, while d must keep the drawn place for
      // the conversion below.
      double q[2] = {d.p[0], d.p[1]};
      int res = 0;
      if (CdClipPntTest(q, &clip.c, &res) != 0) return 1;
      if (res != 1) return 0;  // in a removed strip: it stays
    }
    // The record is converted alone in sheet coordinates, which also applies the centre rule for
    // circles. The point itself is written only after this succeeds.
    if (CdV3PntSmtOrgLoc(view, 1, 0, 0, 1, &d) != 0) return 1;
    return CdSmrtpntSetXyz(pnt, 1, d.p) != 0 ? 1 : 0;
  });
}
