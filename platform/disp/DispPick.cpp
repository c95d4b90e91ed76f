// Picking: colour-pick identifiers, closest points and the pick region,
// answered from the display state and the values tests set.
#include "disp/DispPick.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "core/JkMem.h"
#include "disp/DispColorBufInt.h"
#include "disp/DispInt.h"

namespace {

// The caller receives a block of its own. Nothing picked is a success with a count of 0 and a null
// pointer; a failed allocation leaves the same two values but returns 1.
int HandOut(const std::vector<int>& v, int* n, int** ids) {
  *n = 0;
  *ids = nullptr;
  if (v.empty()) return 0;
  int* block = nullptr;
  if (JkMemAlloc(v.size() * sizeof(int), &block) != 0) return 1;  // logged by the core memory
  std::memcpy(block, v.data(), v.size() * sizeof(int));
  *n = static_cast<int>(v.size());
  *ids = block;
  return 0;
}

// The identifiers a test set, else those the colour-pick buffer holds in the
// window, else (nothing kept in the buffer) every identifier set.
std::vector<int> Picked(int x, int y, int w, int h, bool nearestFirst) {
  const DiState& s = DiSt();
  // A set answer counts even when its list is empty, which is how a pick that hits nothing can be
  // given.
  if (s.pickedSet) return s.picked;
  std::vector<int> drawn;
  if (DiColorBufRead(x, y, w, h, nearestFirst, &drawn)) return drawn;
  // This fallback ignores the window and nearestFirst. The set sorts and removes repeats, and 0
  // goes because it stands for no identifier: 7, 3, 7, 0 gives 3, 7.
  std::set<int> distinct(s.pickIds.begin(), s.pickIds.end());
  distinct.erase(0);
  return {distinct.begin(), distinct.end()};
}

int Inq(const char* call, bool nearestFirst, int x, int y, int w, int h, int mode, int* n, int** ids) {
  if (!n || !ids) {
    DiErrLog(kDispErrNullArg, call);
    return Rec(call).done(1);
  }
  // A window of size 0 is allowed. For a negative one the outputs are emptied, so the caller does
  // not read old values.
  if (w < 0 || h < 0) {
    DiErrLog(kDispErrBadCount, call, w < 0 ? w : h);
    *n = 0;
    *ids = nullptr;
    return Rec(call).done(1);
  }
  return DiGuard(call, [&] {
    // Kept as its own statement because the record below reads *n, which HandOut sets.
    const int st = HandOut(Picked(x, y, w, h, nearestFirst), n, ids);
    return Rec(call).i(x).i(y).i(w).i(h).i(mode).i(*n).done(st);
  });
}

// Squared distance in x and y only; the depth d[2] plays no part. Limits compared with it must be
// squared too.
float Dist2(const float cursor[2], const double d[3]) {
  const double dx = d[0] - cursor[0], dy = d[1] - cursor[1];
  return static_cast<float>(dx * dx + dy * dy);
}

// Returns the index of the point whose device position is nearest the cursor, or kDiNoPoint.
// Points that are not finite are passed over, and the code relies on kDiNoPoint being negative.
template <class T>
int Closest(const char* call, const float cursor[2], const T* pts, int dim, int count, double limit2) {
  if (!cursor) {
    DiErrLog(kDispErrNullArg, call);
    return kDiNoPoint;
  }
  if (dim != 2 && dim != 3) {
    DiErrLog(kDispErrRange, call, dim, 3);
    return kDiNoPoint;
  }
  if (DiBadPoints(call, count, pts, dim)) return kDiNoPoint;
  // The preset answer comes after the argument checks, so bad arguments still fail. It is held
  // below count because callers use the index to read pts.
  const int a = DiSt().answers.closestPoint;
  if (a >= 0) return a < count ? a : kDiNoPoint;
  const DiDevMap map(DiCurView());
  int best = kDiNoPoint;
  double bestD = 0;
  for (int i = 0; i < count; ++i) {
    const double o[3] = {static_cast<double>(pts[i * dim]), static_cast<double>(pts[i * dim + 1]),
                         dim == 3 ? static_cast<double>(pts[i * dim + 2]) : 0.0};
    if (!DiFinite(o, 3)) continue;
    double d[3];
    map.object(o, d);
    const double dd = Dist2(cursor, d);
    // A point exactly at the limit still counts: with an aperture of 5 the limit is 25, and a
    // point 3 and 4 pixels away gives 25.
    if (dd > limit2) continue;
    // The strict comparison lets the first of several equally near points win.
    if (best < 0 || dd < bestD) {
      best = i;
      bestD = dd;
    }
  }
  return best;
}

}  // namespace

// Starting again during a pick is no error: it drops the identifiers and buffer of the earlier
// one. The pick state is marked in three places, which diColorPickEnd has to clear again.
int diColorPickStart(int mode) {
  DiState& s = DiSt();
  s.colorPick = true;
  s.pickIds.clear();
  s.entryCalls = 0;
  DiColorBufReset();
  GlRecStateGet()->pickId = 0;
  GlRecStateGet()->pickPass = 1;
  YeDispPubVars::get(nullptr)->colorPick = 1;
  return Rec("diColorPickStart").i(mode).done(0);
}

int diColorPickSetID(int mode, int id) {
  DiState& s = DiSt();
  if (!s.colorPick) {
    DiErrLog(kDispErrPickState, "diColorPickSetID");
    return Rec("diColorPickSetID").i(mode).i(id).done(1);
  }
  return DiGuard("diColorPickSetID", [&] {
    // Repeats are kept here and removed when picked identifiers are read. The identifier then
    // stays in force for drawing until the next call or the end.
    s.pickIds.push_back(id);
    GlRecStateGet()->pickId = id;
    return Rec("diColorPickSetID").i(mode).i(id).done(0);
  });
}

int diColorPickEnd() {
  DiState& s = DiSt();
  // An end without a start is logged and returns 1, but the marks are cleared all the same. The
  // identifiers stay, so they can be asked for after the end.
  const int st = s.colorPick ? 0 : 1;
  if (st) DiErrLog(kDispErrPickState, "diColorPickEnd");
  s.colorPick = false;
  GlRecStateGet()->pickId = 0;
  GlRecStateGet()->pickPass = 0;
  YeDispPubVars::get(nullptr)->colorPick = 0;
  return Rec("diColorPickEnd").done(st);
}

int diColorPickInqPickedIDs(int cx, int cy, int w, int h, int mode, int* n, int** ids) {
  return Inq("diColorPickInqPickedIDs", false, cx, cy, w, h, mode, n, ids);
}

int diColorPickInqClosestPickedIDs(int x, int y, int w, int h, int mode, int* n, int** ids) {
  return Inq("diColorPickInqClosestPickedIDs", true, x, y, w, h, mode, n, ids);
}

namespace {
template <class T>
int ClosestPoint(const float cursor[2], const T* pts, int dim, int mode, int count, T* best) {
  // The limit of 1e300 in effect accepts a point at whatever distance.
  const int i = Closest("diInqClosestPoint", cursor, pts, dim, count, 1e300);
  // best needs room for dim values and gets the point as passed in, not its device position. It is
  // left unchanged when no point is found.
  if (i >= 0 && best && pts)
    for (int k = 0; k < dim; ++k) best[k] = pts[i * dim + k];
  Rec("diInqClosestPoint").i(dim).i(mode).i(count).done(i);
  return i;
}
}  // namespace

int diInqClosestPoint(const float cursor[2], const double* pts, int dim, int mode, int count, double* best) {
  return ClosestPoint(cursor, pts, dim, mode, count, best);
}

int diInqClosestPoint(const float cursor[2], const float* pts, int dim, int mode, int count, float* best) {
  return ClosestPoint(cursor, pts, dim, mode, count, best);
}

int diInqClosestIpt(const float cursor[2], const double* pts, int count) {
  const int i = Closest("diInqClosestIpt", cursor, pts, 3, count, 1e300);
  Rec("diInqClosestIpt").i(count).done(i);
  return i;
}

int diInqClosestPt3Z(const float cursor[2], const float* pts, int count, float* best) {
  const double ap = YeDispPubVars::get(nullptr)->aperture;
  // The aperture is squared to match the squared distances, so only points within that radius of
  // the cursor qualify.
  const int i = Closest("diInqClosestPt3Z", cursor, pts, 3, count, ap * ap);
  if (i >= 0 && best)
    for (int k = 0; k < 3; ++k) best[k] = pts[i * 3 + k];
  Rec("diInqClosestPt3Z").i(count).done(i);
  return i;
}

int diSetPickCenter(const double p[3]) {
  if (!p) {
    DiErrLog(kDispErrNullArg, "diSetPickCenter");
    return Rec("diSetPickCenter").done(1);
  }
  if (!DiFinite(p, 3)) {
    DiErrLog(kDispErrNotFinite, "diSetPickCenter");
    return Rec("diSetPickCenter").done(1);
  }
  double d[3];
  // The point is taken in world coordinates, so the current matrix is not applied.
  DiWorldToDev(DiCurView(), p, d);
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  for (int k = 0; k < 3; ++k) pv->pickCenter[k] = static_cast<float>(d[k]);
  // pickRect is ordered x low, x high, y low, y high. Here it shrinks to a single point;
  // diTestPoint adds the aperture itself.
  pv->pickRect[0] = pv->pickRect[1] = static_cast<float>(d[0]);
  pv->pickRect[2] = pv->pickRect[3] = static_cast<float>(d[1]);
  return Rec("diSetPickCenter").pts(3, p, 1).done(0);
}

int diPickActVu() { return Rec("diPickActVu").i(YeDispPubVars::get(nullptr)->activeVport).done(0); }

int diPntVuAct() {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const float* c = pv->pickCenter;
  int found = pv->activeVport;
  // At most 12 viewports are looked at. Borders belong to a viewport and the first match wins;
  // devRect is ordered x low, y low, x high, y high, unlike pickRect.
  for (int i = 0; i < pv->nVports && i < 12; ++i) {
    const int32_t* r = pv->vports[i].view.devRect;
    if (c[0] >= r[0] && c[0] <= r[2] && c[1] >= r[1] && c[1] <= r[3]) {
      found = i;
      break;
    }
  }
  // When the pick centre lies in no viewport, the one already active stays active.
  pv->activeVport = found;
  Rec("diPntVuAct").i(found).done(0);
  return found;
}

int diTestPoint(const float dev[3]) {
  const int a = DiSt().answers.testPoint;
  if (a >= 0) return a;
  if (!dev) {
    DiErrLog(kDispErrNullArg, "diTestPoint");
    return 0;
  }
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const float ap = pv->aperture;
  // The region grows by the aperture on all sides, borders included: a centre at x = 100 with an
  // aperture of 5 accepts 95 to 105.
  return dev[0] >= pv->pickRect[0] - ap && dev[0] <= pv->pickRect[1] + ap && dev[1] >= pv->pickRect[2] - ap &&
                 dev[1] <= pv->pickRect[3] + ap
             ? 1
             : 0;
}

namespace {
int TestRect2(float x, float y, float w, float h) {
  const int a = DiSt().answers.testRect2;
  if (a >= 0) return a;
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  // A negative width or height is allowed: x = 10 with w = -4 covers 6 to 10.
  const float x0 = std::min(x, x + w), x1 = std::max(x, x + w), y0 = std::min(y, y + h), y1 = std::max(y, y + h);
  const float* r = pv->pickRect;
  // No aperture is added here. Rectangles that just touch the region are not apart, and one equal
  // to it counts as holding it; one lying inside it only overlaps.
  if (x1 < r[0] || x0 > r[1] || y1 < r[2] || y0 > r[3]) return kDiRectApart;
  if (x0 <= r[0] && x1 >= r[1] && y0 <= r[2] && y1 >= r[3]) return kDiRectHoldsRegion;
  return kDiRectOverlaps;
}
}  // namespace

int diTestRect2(float x, float y, float w, float h) {
  const int st = TestRect2(x, y, w, h);
  Rec("diTestRect2").r(x).r(y).r(w).r(h).done(st);  // the log's entry; the answer is the test's
  return st;
}

int diStencilEnd() { return Rec("diStencilEnd").done(0); }

int diStencilMode(int mode) {
  // The range test relies on the modes being numbered without gaps from kDiStencilWrite to
  // kDiStencilExclude.
  if (mode < kDiStencilWrite || mode > kDiStencilExclude) {
    DiErrLog(kDispErrRange, "diStencilMode", mode, kDiStencilExclude);
    return Rec("diStencilMode").i(mode).done(1);
  }
  return Rec("diStencilMode").i(mode).done(0);
}

int diFillRect2(const double lim[4]) {
  if (!lim) return DiErrLog(kDispErrNullArg, "diFillRect2");
  // lim is x low, x high, y low, y high, and the corners run round the outline: {0, 4, 0, 2} gives
  // (0,0), (4,0), (4,2), (0,2).
  const double p[8] = {lim[0], lim[2], lim[1], lim[2], lim[1], lim[3], lim[0], lim[3]};
  return Rec("diFillRect2").pts(2, p, 4).done(0);
}

int diFillCircle2(double cx, double cy, double radius) {
  // Written as a negated test so that a radius that is not a number is refused along with negative
  // ones; 0 is accepted.
  if (!(radius >= 0)) return DiErrLog(kDispErrNotFinite, "diFillCircle2");
  return Rec("diFillCircle2").r(cx).r(cy).r(radius).done(0);
}

int diFillTris2(const double* xy, int count) {
  if (count < 0) return DiErrLog(kDispErrBadCount, "diFillTris2", count);
  if (!xy) return DiErrLog(kDispErrNullPoints, "diFillTris2");
  // count is in triangles, so xy must hold 6 * count values: 2 triangles are 6 points, or 12
  // numbers. A null xy is refused even for a count of 0.
  return Rec("diFillTris2").i(count).pts(2, xy, 3 * count).done(0);
}
