// Checking and dragging breaks: the validity of a modified break against
// the view and the other breaks, the parallel breaks of a direction, the
// outline of a view against a line, and the room a break line has to move.
#include "drawview/CdV3BrkChk.h"

#include <array>
#include <cmath>
#include <vector>

#include "access/CdObjLink.h"
#include "access/CdObjVar.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "drawview/CdV3BBox.h"
#include "drawview/CdV3BrkData.h"
#include "drawview/CdV3BrkInt.h"
#include "drawview/CdV3BrkClip.h"
#include "drawview/CdV3BrkLim.h"
#include "drawview/CdViewClip.h"
#include "annotobj/CdBreakLine.h"
#include "drawview/CdV3BrkPnts.h"
#include "access/CdXform.h"
#include "base/ApBase.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"
#include "drawview/CdV3Names.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmObj.h"
#include "style/CdStyQuery.h"
#include "drawview/JsView3.h"
#include "geom/GeomBrkStrip.h"
#include "geom/GeomPntDir.h"

namespace {

using P2 = std::array<double, 2>;
// One tolerance for different quantities: lengths and distances, the sine between two directions,
// and the position of a crossing along a segment.
constexpr double kTol = 1e-12;

using cdv3brk::Run;

// Holds the address of the list pointer, not its value, so it can be declared while the pointer is
// still null and deletes whatever is assigned later.
struct ListDel {
  JsListObj** l;
  ~ListDel() { JkListDel(l); }
};

// Checks neither the index nor the element size; the functions that take a list from outside
// compare elemSize with kCdV3BrkRecSize first, because this cast depends on it.
JsV3BrkRec* At(JsListObj* list, int i) { return static_cast<JsV3BrkRec*>(list->data) + i; }

// The strip vector of a break and its length.
P2 Strip(const JsBreakLineInfo& in, double* len) {
  // Runs from the first line to the second. The length can be zero, so callers compare it with
  // kTol before dividing.
  const P2 d{in.p2[0] - in.p1[0], in.p2[1] - in.p1[1]};
  *len = std::hypot(d[0], d[1]);
  return d;
}

// The gap vector of a break: the strip direction times its gap.
bool GapVec(const JsBreakLineInfo& in, P2* gv) {
  double len = 0.0;
  const P2 d = Strip(in, &len);
  // A strip from (0, 0) to (30, 40) with gap 5 has length 50 and gives the gap vector (3, 4).
  if (len < kTol) return false;
  *gv = {d[0] * in.gap / len, d[1] * in.gap / len};
  return true;
}

// The shift that closes a break for good (its deletion).
bool DeleteShift(const JsBreakLineInfo& in, P2* s) {
  double len = 0.0;
  const P2 d = Strip(in, &len);
  if (len < kTol) return false;
  // The result has the strip's length less its gap and points from the second line back to the
  // first. A strip from (0, 0) to (40, 0) with gap 10 gives k = -0.75 and the shift (-30, 0).
  const double k = (in.gap - len) / len;
  *s = {d[0] * k, d[1] * k};
  return true;
}

// Compares the direction with the strip, not with the break line itself. The test is the cross
// product of the two unit vectors, so opposite directions count as parallel, while a zero vector
// is parallel to nothing.
bool Parallel(const JsBreakLineInfo& in, double dx, double dy) {
  double len = 0.0;
  const P2 d = Strip(in, &len);
  const double l2 = std::hypot(dx, dy);
  if (len < kTol || l2 < kTol) return false;
  return std::fabs(d[0] / len * dy / l2 - d[1] / len * dx / l2) < kTol;
}

// The points of a break in its box (JkMemFree).
struct Pnts {
  // The points are those of the first line followed by one point of the second, which is why users
  // of this ask for at least three. Make may be called again: it drops the earlier points first.
  int n = 0;
  double* p = nullptr;
  ~Pnts() { JkMemFree(&p); }
  int Make(const JsBreakLineInfo& in) {
    JkMemFree(&p);
    n = 0;
    return CdV3BrkLnPnts(in, in.box[0], in.box[1], in.box[2], in.box[3], &n, &p);
  }
};

int Parallels(JsListObj* list, int closeOthers, double dx, double dy, JsListObj** out) {
  // A list without breaks is a failure here, whereas a list in which no break is parallel succeeds
  // with an empty result.
  if (!list || list->count == 0 || list->elemSize != kCdV3BrkRecSize) return 1;
  JsListObj* work = nullptr;
  // The closing below moves records, so it works on a copy and the caller's list keeps its
  // positions.
  if (JkListCopy(list, &work) != 0 || !work) return 1;
  ListDel del{&work};
  if (closeOthers)
    for (int k = 0; k < work->count; ++k) {
      // Goes upwards because closing a break moves the ones after it; each shift is then taken
      // from a record that already reflects the earlier closings. A break without a strip is
      // skipped, having no direction to close along.
      P2 s{};
      if (Parallel(At(work, k)->info, dx, dy) || !DeleteShift(At(work, k)->info, &s)) continue;
      if (CdV3BrkLnShiftNext(k + 1, kCdV3BrkOpDelete, s[0], s[1], work) != 0) return 1;
    }
  // A list passed in by the caller is appended to and survives a failure, with whatever was added
  // by then. A list made here is deleted again.
  const bool made = !*out;
  if (made && JkListMk(2, kCdV3BrkRecSize, 8, 8, 0, out) != 0) return 1;
  for (int k = 0; k < work->count; ++k)
    if (Parallel(At(work, k)->info, dx, dy) && JkListSet(*out, (*out)->count, At(work, k)) != 0) {
      if (made) JkListDel(out);
      return 1;
    }
  return 0;
}

// The view's outline points on the sheet.
int Outline(JsObjHandle* view, std::vector<P2>* pts) {
  const JsView3* r = CdView3Rec(view, 1);
  if (!r) return 1;
  // The limits are copied out before the other calls on the view, and the copy can be replaced by
  // a computed box without touching the record.
  double lim[4] = {r->lim[0], r->lim[1], r->lim[2], r->lim[3]};
  JsListObj* edge = nullptr;
  ListDel edel{&edge};
  if (CdV3BrkEdgePnts(view, &edge) != 0) return 1;
  const auto* e = static_cast<const double*>(edge->data);
  for (int k = 0; k < edge->count; ++k) pts->push_back({e[2 * k], e[2 * k + 1]});
  // Written as a negation so that limits which are not numbers also lead to the computed box.
  if (!(lim[0] <= lim[1] && lim[2] <= lim[3])) {
    double box[6];
    if (CdV3CalcVuBBox2(view, box) != 0) return 1;
    for (int k = 0; k < 4; ++k) lim[k] = box[k];
  }
  // If even the computed box is inverted, the outline consists of the edge points alone and may be
  // empty.
  if (lim[0] <= lim[1] && lim[2] <= lim[3])
    for (const P2& c : {P2{lim[0], lim[2]}, P2{lim[1], lim[2]}, P2{lim[1], lim[3]}, P2{lim[0], lim[3]}})
      pts->push_back(c);
  return 0;
}

int PntDist(JsObjHandle* view, int viewUnits, const double p[2], const double dir[2], const double* ref,
            double out[4]) {
  const JsView3* r = CdView3Rec(view, 1);
  if (!r) return 1;
  const double s = r->scale, ox = r->origin[0], oy = r->origin[1];
  if (viewUnits && !(std::fabs(s) > kTol)) return DbErrLog(kDbErrBadArg, "CdV3BrkPntDist: no view scale");
  std::vector<P2> pts;
  if (Outline(view, &pts) != 0) return 1;
  // The work is done on the sheet: with scale 2 and origin x 10, a view x of 3 becomes 16.
  const double q[2] = {viewUnits ? p[0] * s + ox : p[0], viewUnits ? p[1] * s + oy : p[1]};
  double rq[2] = {0, 0};
  if (ref) rq[0] = viewUnits ? ref[0] * s + ox : ref[0], rq[1] = viewUnits ? ref[1] * s + oy : ref[1];
  // Slots 0 and 1 hold the farthest distance on the negative and positive side, slots 2 and 3 the
  // nearest, with -1 for a side without points. Points at 2 and 5 on the positive side alone give
  // 0, 5, -1, 2.
  double d[4] = {0.0, 0.0, -1.0, -1.0};
  for (const P2& o : pts) {
    double dist = 0.0;
    const int side = CdV3BrkPntSide(q, dir, ref ? rq : nullptr, o.data(), &dist);
    // A point on the line belongs to neither side and leaves the distances alone.
    if (side == 0) continue;
    const int k = side > 0 ? 1 : 0;
    d[k] = std::max(d[k], dist);
    d[k + 2] = d[k + 2] < 0.0 ? dist : std::min(d[k + 2], dist);
  }
  // Distances go back to view units through the scale's magnitude; the -1 marks must not be
  // scaled, or they would no longer read as -1.
  for (int k = 0; k < 4; ++k) out[k] = viewUnits && d[k] >= 0.0 ? d[k] / std::fabs(s) : d[k];
  return 0;
}

// The line a break's first line runs along from its first position.
P2 LineDir(const JsBreakLineInfo& in) {
  // The stored direction need not have unit length, so callers that need one divide by its length.
  if (in.orient == kBrkOrientVertical) return {0.0, 1.0};
  if (in.orient == kBrkOrientHorizontal) return {1.0, 0.0};
  return {in.dir[0], in.dir[1]};
}

// The pieces of a curve cut by a clip object, freed at scope exit.
struct Pieces {
  int n = 0;
  JsNurbCurv** c = nullptr;
  Pieces() = default;
  // Copying is ruled out because two owners would free the same curves twice.
  Pieces(const Pieces&) = delete;
  Pieces& operator=(const Pieces&) = delete;
  ~Pieces() {
    for (int k = 0; k < n && c; ++k) JkCrvFree(&c[k]);
    JkMemFree(&c);
  }
};

// Whether line which (1 first, 2 second) of break i of the list (sheet
// units) keeps a piece once cut by the region of the earlier breaks and
// the strips of the later ones (*kept 1) or vanishes (0).
int LineKept(JsListObj* list, int i, int which, int* kept) {
  *kept = 0;
  const JsBreakLineInfo& in = At(list, i)->info;
  std::vector<double> pts;
  if (cdv3brk::BrkPts(in, in.box, &pts) != 0) return 1;
  JsClipBnd line{};
  struct BndDel {
    JsClipBnd* b;
    ~BndDel() { CdClipBndPurge(b); }
  } bdel{&line};
  // The line is built as a clip boundary of its own so that its curves come from the same
  // construction as the strips it is tested against.
  line.kind = in.style == kBrkStyleCurved ? kCdClipBrkCurve : kCdClipBrkStrip;
  line.size = in.gap;
  line.npts = static_cast<int>(pts.size() / 2);
  // The boundary gets its own copy of the points, as the vector is local to this function.
  if (JkMemDup(sizeof(double) * pts.size(), pts.data(), &line.pts) != 0 || CdClipBndMk(&line) != 0) return 1;
  cdv3brk::BrkClip clip;
  // For the first break there is no earlier region, and the clip object stays as constructed.
  if (i > 0 && CdV3BrkPrevBnd(list, i, &clip.c) != 0) return 1;
  clip.c.noOwn = 1;
  clip.c.bin = JgOm ? JgOm->activeSlot : 0;
  for (int j = i + 1; j < list->count; ++j) {
    // Each later strip is laid out in that break's own box, not in the box of the break under
    // test.
    const JsBreakLineInfo& bj = At(list, j)->info;
    std::vector<double> pj;
    if (cdv3brk::BrkPts(bj, bj.box, &pj) != 0 ||
        cdv3brk::AddStrip(&clip.c, pj, bj.style == kBrkStyleCurved, bj.gap, 0) != 0)
      return 1;
  }
  // The boundaries are worked out after the last strip has been added, and the call is skipped
  // when there was none to add.
  if (i + 1 < list->count && CdClipBndsGet(&clip.c) != 0) return 1;
  // The boundary's curves: the line's at even places, its moved copy's at odd.
  for (int k = which - 1; k < line.ncrv; k += 2) {
    Pieces p;
    if (CdClipCrv(line.crvs[k], &clip.c, &p.n, &p.c) != 0) return 1;
    // One surviving piece is enough; a partly covered line still counts as kept.
    if (p.n > 0) {
      *kept = 1;
      return 0;
    }
  }
  return 0;
}

// The answer 1 stands for a line that vanishes as well as for a check that failed, so callers
// cannot tell the two apart. An empty list gives 0.
int Overlap(JsObjHandle* /*view*/, JsListObj* list) {
  for (int i = 0; i < list->count; ++i)
    for (int which = 1; which <= 2; ++which) {
      int kept = 0;
      if (LineKept(list, i, which, &kept) != 0 || kept == 0) return 1;
    }
  return 0;
}

// The parallel breaks of a direction, all straight, checked together.
int DirOverlap(JsObjHandle* view, JsListObj* list, double dx, double dy) {
  JsListObj* par = nullptr;
  ListDel del{&par};
  if (Parallels(list, 1, dx, dy, &par) != 0) return 1;
  // The records in this list are copies, so forcing them straight does not alter the styles in the
  // caller's list, which ChkMod checks once more as they are.
  for (int k = 0; k < par->count; ++k) At(par, k)->info.style = kBrkStyleStraight;
  return Overlap(view, par);
}

// The break's view, the view's break list in the units and the break's
// place in it; 1 (logged as op's) when one of them cannot be had, *list
// deleted.
int BrkInView(JsObjHandle* brk, int units, const char* op, JsObjHandle* view, JsListObj** list, int* k) {
  // An owner index below 1 counts as no view at all.
  if (CdObjGetPar(brk, view) != 0 || view->idx < 1) return DbErrLog(kDbErrBadArg, op);
  if (CdV3BrkLnList(view, units, list) != 0) return 1;
  // The index left in k is the break's place in the list, and on success the list passes to the
  // caller, who deletes it.
  for (*k = 0; *k < (*list)->count; ++*k)
    if (static_cast<int>(At(*list, *k)->brk) == brk->idx) return 0;
  JkListDel(list);
  return DbErrLog(kDbErrBadArg, op);
}

int ChkMod(JsObjHandle* brk, int op, double value) {
  // Other operations are not checked and count as valid.
  if (op < 1 || op > 3) return 0;
  JsObjHandle view{};
  JsListObj* list = nullptr;
  int k = 0;
  if (BrkInView(brk, kCdV3BrkSheet, "CdV3BrkChkMod: the break in its view", &view, &list, &k) != 0) return 1;
  ListDel del{&list};
  // A single break has no other to conflict with.
  if (list->count < 2) return 0;
  const JsView3* r = CdView3Rec(&view, 1);
  if (!r) return 1;
  const double scale = r->scale;
  double gap[2], shift[2];
  if (CdV3BrkLnShiftGet(brk, kCdV3BrkSheet, op, value, gap, shift) != 0) return 1;
  // The later breaks are shifted while this break's record still holds its old positions; its own
  // lines are moved further down.
  if (CdV3BrkLnShiftNext(k + 1, op, shift[0], shift[1], list) != 0) return 1;
  JsBreakLineInfo& in = At(list, k)->info;
  double len = 0.0;
  const P2 d = Strip(in, &len);
  if (len < kTol) return DbErrLog(kDbErrBadArg, "CdV3BrkChkMod: a break without a strip");
  // The value is in view units and the list in sheet units, hence the scale. With scale 2, value 3
  // and a strip from (0, 0) to (40, 0), the move is (6, 0).
  const P2 m{scale * value * d[0] / len, scale * value * d[1] / len};
  // Operation 1 moves the first line, 2 the second and 3 both. With the move (6, 0), operation 1
  // turns the strip from (0, 0) to (40, 0) into one from (6, 0) to (40, 0).
  for (double* p : {in.p1, in.p2})
    if ((p == in.p1 && op != 2) || (p == in.p2 && op != 1)) p[0] += m[0], p[1] += m[1];
  // Each break's box follows from the strip before it, so a change in this break runs down the
  // list. Going upwards matters: the limits of one step use the box written by the previous step.
  for (int j = k; j + 1 < list->count; ++j) {
    const JsBreakLineInfo& a = At(list, j)->info;
    const P2 ld = LineDir(a);
    const double ed[2] = {a.p1[0] + ld[0], a.p1[1] + ld[1]};
    double out[4];
    if (CdV3BrkLnGetClipLim(a.p1, ed, a.p2, a.gap, 0.0, a.box[0], a.box[1], a.box[2], a.box[3], out) != 0) return 1;
    for (int c = 0; c < 4; ++c) At(list, j + 1)->info.box[c] = out[c];
  }
  // The vector from before the move still serves, as the lines slid along it and its direction
  // stayed the same.
  const P2 own{d[0], d[1]};
  // Collects the directions already dealt with, so that several parallel breaks lead to one check.
  // The break's own direction is entered at the start and is checked after the loop.
  std::vector<P2> seen{own};
  for (int j = k + 1; j < list->count; ++j) {
    double l = 0.0;
    const P2 dj = Strip(At(list, j)->info, &l);
    if (l < kTol) continue;
    bool met = false;
    for (const P2& s : seen) met = met || std::fabs(dj[0] * s[1] - dj[1] * s[0]) / (l * std::hypot(s[0], s[1])) < kTol;
    if (met) continue;
    seen.push_back(dj);
    if (const int st = DirOverlap(&view, list, dj[0], dj[1]); st != 0) return st;
  }
  if (const int st = DirOverlap(&view, list, own[0], own[1]); st != 0) return st;
  // The last pass takes the breaks of all directions together, in their real styles.
  return Overlap(&view, list);
}

int DrgIn(JsObjHandle* brk, int units, int* code, double* back, double* fwd, double* xback, double* xfwd) {
  JsObjHandle view{};
  JsListObj* list = nullptr;
  int k = 0;
  if (BrkInView(brk, units, "CdV3BrkDrgInMaxDist: the break in its view", &view, &list, &k) != 0) return 1;
  ListDel del{&list};
  // The breaks before this one are closed first, in list order, so that the distances are measured
  // where this break stands without them.
  for (int j = 0; j < k; ++j) {
    P2 s{};
    if (DeleteShift(At(list, j)->info, &s) && CdV3BrkLnShiftNext(j + 1, kCdV3BrkOpDelete, s[0], s[1], list) != 0)
      return 1;
  }
  // Taken after the closings, since those move this record too.
  const JsBreakLineInfo in = At(list, k)->info;
  double len = 0.0;
  const P2 d = Strip(in, &len);
  const P2 ld = LineDir(in);
  const double ll = std::hypot(ld[0], ld[1]);
  if (len < kTol || ll < kTol) return DbErrLog(kDbErrBadArg, "CdV3BrkDrgInMaxDist: a break without a strip");
  // This is the cosine between the strip and the normal of the line. It turns a distance square to
  // the line into travel along the strip: for a vertical line and the strip (3, 4) it is 0.6, so a
  // distance of 6 means a travel of 10.
  const double cosine = std::fabs((-ld[1] * d[0] + ld[0] * d[1]) / (ll * len));
  if (cosine < kTol) return DbErrLog(kDbErrBadArg, "CdV3BrkDrgInMaxDist: the strip runs along the line");
  Pnts p;
  if (p.Make(in) != 0 || p.n < 3) return 1;
  // The last point lies on the second line, so the first line ends at the point before it. For a
  // curved line, distances are taken from the chord between these ends.
  const double a[2] = {p.p[0], p.p[1]}, b[2] = {p.p[2 * (p.n - 2)], p.p[2 * (p.n - 2) + 1]};
  const double a2[2] = {a[0] + d[0], a[1] + d[1]}, b2[2] = {b[0] + d[0], b[1] + d[1]};
  double best[3] = {-1.0, -1.0, -1.0}, inFar = -1.0;  // before, in, beyond; in measured from the second line
  for (const P2& c :
       {P2{in.box[0], in.box[2]}, P2{in.box[1], in.box[2]}, P2{in.box[1], in.box[3]}, P2{in.box[0], in.box[3]}}) {
    const int w = JkBrkLnInPtCk(p.n, p.p, c.data());
    // Answers outside these three places would fall outside the array and are dropped.
    if (w < kJkBrkBefore || w > kJkBrkBeyond) continue;
    double foot[2], dist = 0.0, dist2 = 0.0;
    if (PrjPt2Line2D(a, b, c.data(), foot, nullptr, &dist) != 0) return 1;
    best[w + 1] = std::max(best[w + 1], dist);
    // A corner inside the strip is measured from both lines: from the first for xback and from the
    // second for xfwd.
    if (w == kJkBrkInStrip && PrjPt2Line2D(a2, b2, c.data(), foot, nullptr, &dist2) == 0)
      inFar = std::max(inFar, dist2);
  }
  // A negative value means that no corner lay there and is passed on undivided.
  auto over = [cosine](double v) { return v < 0.0 ? v : v / cosine; };
  *code = best[0] < 0.0 && best[2] < 0.0 ? kCdV3BrkDrgFree : kCdV3BrkDrgLimited;
  *back = over(best[0]);
  *fwd = over(best[2]);
  if (xback) *xback = over(best[1]);
  if (xfwd) *xfwd = over(inFar);
  return 0;
}

// The drawn line of a break (variable 326 or 327) as points.
int DrawnLine(int brk, int which, std::vector<P2>* pts) {
  int32_t grp = -1;
  if (CdObjVarGetIdx(brk, which == 2 ? kCdBrkVarGrp2 : kCdBrkVarGrp1, &grp) != 0) return 1;
  int n = 0;
  double* p = nullptr;
  if (CdV3BrkLnGetBrkLnPnts(grp, nullptr, &n, &p) != 0) return 1;
  // Appends to the vector, which lets DrawnPoints gather both lines in one.
  for (int k = 0; k < n; ++k) pts->push_back({p[2 * k], p[2 * k + 1]});
  JkMemFree(&p);
  return 0;
}

// Where the line through o along w crosses the polyline: the parameters t
// of o + t w at each crossing of a segment.
std::vector<double> Crossings(const P2& o, const P2& w, const std::vector<P2>& line) {
  std::vector<double> ts;
  for (size_t k = 0; k + 1 < line.size(); ++k) {
    const P2 a = line[k], e{line[k + 1][0] - a[0], line[k + 1][1] - a[1]};
    const double den = w[0] * e[1] - w[1] * e[0];
    // A segment parallel to w has no single crossing and is skipped.
    if (std::fabs(den) < kTol) continue;
    const double ax = a[0] - o[0], ay = a[1] - o[1];
    // Solves o + t w = a + u e. For o (0, 0), w (1, 0) and a segment from (5, -1) to (5, 1), den
    // is 2, t is 5 and u is 0.5.
    const double t = (ax * e[1] - ay * e[0]) / den, u = (ax * w[1] - ay * w[0]) / den;
    // The tolerance lets the segment's ends count, so a crossing at a shared corner may be listed
    // twice; DrgMax takes maxima, which this does not change.
    if (u >= -kTol && u <= 1.0 + kTol) ts.push_back(t);
  }
  return ts;
}

int DrgMax(JsObjHandle* brk, int which, double* back, double* fwd) {
  JsObjHandle view{};
  JsListObj* list = nullptr;
  int k = 0;
  if (BrkInView(brk, kCdV3BrkSheet, "CdV3BrkDrgMaxDist: the break in its view", &view, &list, &k) != 0) return 1;
  ListDel del{&list};
  const JsBreakLineInfo in = At(list, k)->info;
  const P2 ld = LineDir(in);
  const double ll = std::hypot(ld[0], ld[1]);
  if (ll < kTol) return DbErrLog(kDbErrBadArg, "CdV3BrkDrgMaxDist: a break without a direction");
  // A unit vector square to the line, turned below to point from the first line to the second.
  // Forward means along it, and the crossing parameters are true distances.
  P2 w{-ld[1] / ll, ld[0] / ll};
  if ((in.p2[0] - in.p1[0]) * w[0] + (in.p2[1] - in.p1[1]) * w[1] < 0.0) w = {-w[0], -w[1]};
  std::vector<P2> outline, line;
  if (Outline(&view, &outline) != 0 || DrawnLine(brk->idx, which, &line) != 0) return 1;
  if (line.size() < 2) return DbErrLog(kDbErrBadArg, "CdV3BrkDrgMaxDist: no drawn line");
  double b = 0.0, f = 0.0;
  // The farthest outline points set the room. With w (1, 0), a vertical line at x = 30 and outline
  // points at 0 and 100, the crossings are at 30 and -70, so b is 30 and f is 70.
  for (const P2& o : outline)
    for (double t : Crossings(o, w, line)) {
      if (t < 0.0) f = std::max(f, -t);  // the line lies behind the point: it may come forward so far
      if (t > 0.0) b = std::max(b, t);
    }
  // The second line is drawn a gap away from the first, and this takes that offset out. With gap 5
  // and the second line at x = 35 in the same outline, 35 and 65 become 30 and 70, the same as for
  // the first line.
  if (which == 2) b -= in.gap, f += in.gap;
  // Parallel breaks stop the line at their nearest drawn line.
  for (int j = 0; j < list->count; ++j) {
    if (j == k) continue;
    const JsBreakLineInfo& o = At(list, j)->info;
    const P2 od = LineDir(o);
    const double ol = std::hypot(od[0], od[1]);
    if (ol < kTol || std::fabs(od[0] * ld[0] + od[1] * ld[1]) / (ol * ll) < kTol) continue;  // perpendicular
    if (std::fabs(od[0] * ld[1] - od[1] * ld[0]) / (ol * ll) >= kTol) continue;              // not parallel
    for (int l = 1; l <= 2; ++l) {
      std::vector<P2> other;
      // Both drawn lines of the other break are looked at, as either may be the nearer one.
      if (DrawnLine(static_cast<int>(At(list, j)->brk), l, &other) != 0) return 1;
      for (const P2& q : other) {
        const double d = (q[0] - line[0][0]) * w[0] + (q[1] - line[0][1]) * w[1];
        if (std::fabs(d) < kTol) b = f = 0.0;  // blocked on both sides
        // The distance is measured along w from the first point of the dragged line, and the
        // nearest point ahead or behind wins.
        if (d >= kTol) f = std::min(f, d);
        if (d <= -kTol) b = std::min(b, -d);
      }
    }
  }
  *back = std::max(0.0, b);
  *fwd = std::max(0.0, f);
  return 0;
}

}  // namespace

int CdV3BrkPntSide(const double p[2], const double dir[2], const double* ref, const double q[2], double* dist) {
  if (dist) *dist = 0.0;
  if (!p || !dir || !q) return 0;
  const double l = std::hypot(dir[0], dir[1]);
  if (l < kTol) return 0;
  // The normal lies to the left of the direction, so without a reference point the answer 1 means
  // left.
  const double n[2] = {-dir[1] / l, dir[0] / l};
  double sign = 1.0;
  if (ref) {
    const double r = (ref[0] - p[0]) * n[0] + (ref[1] - p[1]) * n[1];
    // A reference point on the line picks no side, so the answer is 0 and the distance stays 0.
    if (std::fabs(r) < kTol) return 0;
    sign = r > 0.0 ? 1.0 : -1.0;
  }
  // For p (0, 0), direction (1, 0) and q (0, 3) the value is 3 and the answer 1. With a reference
  // at (0, -1) the sign flips and the answer is -1, at the same distance.
  const double v = ((q[0] - p[0]) * n[0] + (q[1] - p[1]) * n[1]) * sign;
  if (dist) *dist = std::fabs(v);
  if (std::fabs(v) < kTol) return 0;
  return v > 0.0 ? 1 : -1;
}

int CdV3BrkParallelList(JsListObj* list, int /*units*/, int closeOthers, double dx, double dy, JsListObj** out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdV3BrkParallelList");
  try {
    // The units argument plays no part: the result is in whatever units the list is in. A null or
    // empty list comes back as 1.
    return Parallels(list, closeOthers, dx, dy, out);
  } catch (...) {
    return DbErrCaught("CdV3BrkParallelList");
  }
}

namespace {

// The view's own parallel breaks in the units, the others closed.
int Parallels(JsObjHandle* view, int units, double dx, double dy, JsListObj** out) {
  JsListObj* list = nullptr;
  if (CdV3BrkLnList(view, units, &list) != 0) return 1;
  ListDel del{&list};
  return Parallels(list, 1, dx, dy, out);
}

}  // namespace

int CdV3BrkParallelOfView(JsObjHandle* view, int units, int closeOthers, double dx, double dy, JsListObj** out) {
  if (!view || !out) return DbErrLog(kDbErrNullArg, "CdV3BrkParallelOfView");
  return Run("CdV3BrkParallelOfView", [&] {
    JsListObj* list = nullptr;
    if (CdV3BrkLnList(view, units, &list) != 0) return 1;
    ListDel del{&list};
    return Parallels(list, closeOthers, dx, dy, out);
  });
}

int CdV3BrkPntDist(JsObjHandle* view, int viewUnits, const double p[2], const double dir[2], const double* ref,
                   double out[4]) {
  if (!view || !p || !dir || !out) return DbErrLog(kDbErrNullArg, "CdV3BrkPntDist");
  return Run("CdV3BrkPntDist", [&] { return PntDist(view, viewUnits, p, dir, ref, out); });
}

int CdV3BrkChkPoint(JsObjHandle* view, int viewUnits, double p[2], const double dir[2], int* moved, double off[2]) {
  if (!view || !p || !dir || !moved || !off) return DbErrLog(kDbErrNullArg, "CdV3BrkChkPoint");
  *moved = 0;
  off[0] = off[1] = 0.0;
  return Run("CdV3BrkChkPoint", [&] {
    double d[4];
    if (PntDist(view, viewUnits, p, dir, nullptr, d) != 0) return 1;
    // The farthest distances decide this: both are above the tolerance when the outline has points
    // on either side, and the point then stays put.
    if (d[0] >= kTol && d[1] >= kTol) return 0;  // the line crosses the outline
    const double l = std::hypot(dir[0], dir[1]);
    if (l < kTol) return DbErrLog(kDbErrBadArg, "CdV3BrkChkPoint: no direction");
    const double w[2] = {-dir[1] / l, dir[0] / l};
    double k = 0.0;
    // The outline lies wholly to one side, and the line is moved to its nearest point. For
    // direction (0, 1), p (-5, 0) and an outline from x 0 to 100, d[2] is 5, k is -5 and w is (-1,
    // 0), so the offset is (5, 0). An outline without points on either side ends in the 1 below.
    if (d[2] < 0.0 && d[3] > kTol)
      k = d[3];
    else if (d[3] < 0.0 && d[2] > kTol)
      k = -d[2];
    else
      return 1;
    // The distances came back in the units of p, so the offset can be added without scaling.
    off[0] = w[0] * k, off[1] = w[1] * k;
    p[0] += off[0], p[1] += off[1];
    *moved = 1;
    return 0;
  });
}

int CdV3BrkLnsOverlap(JsObjHandle* view, JsListObj* list) {
  // The list is read as records in sheet units, and a list with another element size is refused
  // before At can misread it.
  if (!view || !list || list->elemSize != kCdV3BrkRecSize) return DbErrLog(kDbErrNullArg, "CdV3BrkLnsOverlap");
  return Run("CdV3BrkLnsOverlap", [&] { return Overlap(view, list); });
}

int CdV3BrkChkMod(JsObjHandle* brk, int op, double value) {
  if (!brk) return DbErrLog(kDbErrNullArg, "CdV3BrkChkMod");
  return Run("CdV3BrkChkMod", [&] { return ChkMod(brk, op, value); });
}

int CdV3BrkDrgInMaxDist(JsObjHandle* brk, int units, int* code, double* back, double* fwd, double* xback,
                        double* xfwd) {
  if (!brk || !code || !back || !fwd) return DbErrLog(kDbErrNullArg, "CdV3BrkDrgInMaxDist");
  *code = 0;
  *back = *fwd = 0.0;
  if (xback) *xback = 0.0;
  if (xfwd) *xfwd = 0.0;
  return Run("CdV3BrkDrgInMaxDist", [&] {
    // Results are gathered in locals, so a failure leaves the caller's values at the zeros set
    // above.
    int c = 0;
    double b = 0, f = 0, xb = 0, xf = 0;
    if (DrgIn(brk, units, &c, &b, &f, &xb, &xf) != 0) return 1;
    *code = c, *back = b, *fwd = f;
    if (xback) *xback = xb;
    if (xfwd) *xfwd = xf;
    return 0;
  });
}

int CdV3BrkLnTestPnt(int from, int to, double p[2], JsListObj* list) {
  if (!p || !list || list->elemSize != kCdV3BrkRecSize) return DbErrLog(kDbErrNullArg, "CdV3BrkLnTestPnt");
  try {
    // Both ends are excluded: with from 0, to 4 and three breaks in the list, the loop covers
    // indices 2 and 1. An empty range leaves the point as it is and answers 0.
    const int hi = std::min(to - 1, list->count - 1), lo = std::max(from + 1, 0);
    if (hi < lo) return 0;
    // Works on a copy, so the point changes when the whole chain has succeeded and not before.
    double q[2] = {p[0], p[1]};
    // Each step feeds the next through q, so the order counts: the later break is handled before
    // the earlier one.
    for (int j = hi; j >= lo; --j) {
      const JsBreakLineInfo& in = At(list, j)->info;
      P2 gv{};
      if (!GapVec(in, &gv)) continue;
      Pnts b;
      if (b.Make(in) != 0 || b.n < 3) return 1;
      if (CdV3BrkPntFromBroken(in.style == kBrkStyleCurved ? 1 : 0, b.n, b.p, gv.data(), q) != 0) return 1;
    }
    p[0] = q[0], p[1] = q[1];
    return 0;
  } catch (...) {
    return DbErrCaught("CdV3BrkLnTestPnt");
  }
}

int CdV3BrkDrgMaxDist(JsObjHandle* brk, int which, int /*word*/, double* back, double* fwd) {
  if (!brk || !back || !fwd) return DbErrLog(kDbErrNullArg, "CdV3BrkDrgMaxDist");
  *back = *fwd = 0.0;
  // Checked after the outputs were zeroed, so a wrong line number also leaves them at 0.
  if (which != 1 && which != 2) return DbErrLog(kDbErrBadArg, "CdV3BrkDrgMaxDist: line 1 or 2");
  return Run("CdV3BrkDrgMaxDist", [&] {
    double b = 0, f = 0;
    if (DrgMax(brk, which, &b, &f) != 0) return 1;
    *back = b, *fwd = f;
    return 0;
  });
}

int CdV3BrkLnCreatParllBrk(JsObjHandle* view, double dx, double dy, int* group) {
  if (!view || !group) return DbErrLog(kDbErrNullArg, "CdV3BrkLnCreatParllBrk");
  *group = -1;
  return Run("CdV3BrkLnCreatParllBrk", [&] {
    const JsView3* r = CdView3Rec(view, 1);
    if (!r) return 1;
    const double scale = r->scale;
    JsListObj* par = nullptr;
    ListDel del{&par};
    if (Parallels(view, kCdV3BrkView, dx, dy, &par) != 0) return 1;
    // No parallel break is a success with the group left at -1. A view without breaks has already
    // failed in Parallels.
    if (par->count == 0) return 0;
    int head = -1;
    // The group is created first, because each new break line is added to it right after it is
    // made.
    if (OmDocHeadCreate(JgOm, JgOm->activeBin, 0, 0, &head) != 0) return 1;
    JsObjHandle hh{head, nullptr, 0};
    int st = OmBinGrpCreate(JgOm->activeBin, &hh);
    for (int k = 0; st == 0 && k < par->count; ++k) {
      JsBreakLineInfo in = At(par, k)->info;
      // The list is in view units while the gap goes to the new object scaled: gap 5 at scale 2
      // becomes 10.
      in.gap *= scale;
      // The style has to be the class default before the creation that follows. A negative id
      // means that the break names no style, and the default stays as it is.
      if (in.styleId >= 0 && CdStyleSetDefault(kCdBrkLnClass, 0, in.styleId) != 0) st = 1;
      int idx = -1;
      if (st == 0 && CdBreakLineCreate(&in, &idx) != 0) st = 1;
      JsObjHandle made{idx, nullptr, 0};
      if (st == 0 && CdObjSetParIdx(&made, view->idx) != 0) st = 1;
      // A break line that failed before joining the group is deleted by itself, since deleting the
      // group would not reach it.
      if (st != 0 && idx > 0) OmDocNetDelIdx(JgOm, JgOm->activeBin, idx, 0);
      if (st == 0 && OmGrpAdd(head, idx) != 0) {
        OmDocNetDelIdx(JgOm, JgOm->activeBin, idx, 0);
        st = 1;
      }
    }
    if (st != 0) {
      OmDocNetDelIdx(JgOm, JgOm->activeBin, head, 0);  // the group with the break lines made
      return 1;
    }
    *group = head;
    return 0;
  });
}

namespace {

// The points of a break's drawn lines (variables 326, 327).
int DrawnPoints(int brk, std::vector<P2>* pts) {
  for (int l = 1; l <= 2; ++l)
    if (DrawnLine(brk, l, pts) != 0) return 1;
  return 0;
}

int ChkWithBrk(JsObjHandle* view, int viewFrame, const double p[2], const double dir[2], const double* p2) {
  const JsView3* r = CdView3Rec(view, 1);
  if (!r) return 1;
  // A copy of the record, so that limits, origin and scale do not depend on the pointer through
  // the calls that follow.
  const JsView3 v = *r;
  if (CdV3HasBrk(view) != 1) return 0;
  const double s = v.scale;
  auto sheet = [&](const double* q) {
    return viewFrame ? P2{q[0] * s + v.origin[0], q[1] * s + v.origin[1]} : P2{q[0], q[1]};
  };
  const P2 a = sheet(p);
  // Without a second point the strip has no width: the offset is zero and the test of drawn points
  // against the strip is skipped.
  const P2 b = p2 ? sheet(p2) : a;
  const P2 off{b[0] - a[0], b[1] - a[1]};
  double st[2], ed[2];
  if (CdV3BrkLnNewStEdPnt(v.lim[0], v.lim[1], v.lim[2], v.lim[3], kCdV3BrkMargin, a[0], a[1], a[0] + dir[0],
                          a[1] + dir[1], off[0], off[1], st, ed) != 0)
    return 1;
  // Three points describe the new strip: the two ends of the first line and one point of the
  // second, the same form that Pnts delivers.
  const double strip[6] = {st[0], st[1], ed[0], ed[1], st[0] + off[0], st[1] + off[1]};
  const bool wide = std::hypot(off[0], off[1]) >= kTol;
  JsListObj* list = nullptr;
  if (CdV3BrkLnList(view, kCdV3BrkSheet, &list) != 0) return 1;
  ListDel del{&list};
  for (int j = 0; j < list->count; ++j) {
    const JsBreakLineInfo& in = At(list, j)->info;
    // The breaks compared here are those whose strip runs square to the new line; the rest are
    // left to the Overlap call at the end.
    if (!Parallel(in, -dir[1], dir[0])) continue;  // its strip across the new line's direction
    Pnts e;
    if (e.Make(in) != 0 || e.n < 3) return 1;
    const int w1 = JkBrkLnInPtCk(e.n, e.p, a.data());
    if (w1 == kJkBrkInStrip) return 1;  // the new line inside this strip
    // Both lines of the new break must lie on the same side of the existing strip, or the new one
    // would enclose it.
    if (p2 && JkBrkLnInPtCk(e.n, e.p, b.data()) != w1) return 1;
    if (!wide) continue;
    std::vector<P2> drawn;
    if (DrawnPoints(static_cast<int>(At(list, j)->brk), &drawn) != 0) return 1;
    for (size_t k = 0; k < drawn.size(); ++k) {
      const int w = JkBrkLnInPtCk(3, strip, drawn[k].data());
      // The same test the other way round: the drawn points of the existing break must all lie on
      // one side of the new strip, judged by the first of them, and none inside it.
      if (w == kJkBrkInStrip || (k > 0 && w != JkBrkLnInPtCk(3, strip, drawn[0].data()))) return 1;
    }
  }
  // The new break joins the local list as its last record, with the whole view as its box, so
  // Overlap cuts it by the breaks before it. The view's own breaks are not changed.
  JsV3BrkRec rec{};
  rec.info.p1[0] = a[0], rec.info.p1[1] = a[1];
  rec.info.p2[0] = b[0], rec.info.p2[1] = b[1];
  rec.info.dir[0] = dir[0], rec.info.dir[1] = dir[1];
  rec.info.gap = std::hypot(off[0], off[1]);
  for (int c = 0; c < 4; ++c) rec.info.box[c] = v.lim[c];
  rec.info.orient = 2;  // along the direction
  rec.info.style = kBrkStyleStraight;
  if (JkListSet(list, list->count, &rec) != 0) return 1;
  return Overlap(view, list);
}

}  // namespace

int CdV3BrkChkWithBrk(JsObjHandle* view, int viewFrame, const double p[2], const double dir[2], const double* p2) {
  if (!view || !p || !dir) return DbErrLog(kDbErrNullArg, "CdV3BrkChkWithBrk");
  if (std::hypot(dir[0], dir[1]) < kTol) return DbErrLog(kDbErrBadArg, "CdV3BrkChkWithBrk: no direction");
  return Run("CdV3BrkChkWithBrk", [&] { return ChkWithBrk(view, viewFrame, p, dir, p2); });
}

namespace {

int HoleEnd(JsClipCtx* clip, const double q[3], double radius, int* visible, double* out) {
  // The hole end is tested as a circle and not as a point, so an end whose centre is cut away
  // still counts while part of its rim remains.
  const double circle[3] = {q[0], q[1], radius};
  JsNurbCurv* crv = nullptr;
  if (JkNrbMkCrv(22, 2, circle, JgTolPoint, &crv) != 0 || !crv) return 1;
  Pieces p;
  const int st = CdClipCrv(crv, clip, &p.n, &p.c);
  JkCrvFree(&crv);
  if (st != 0) return 1;
  // Nothing left of the circle is a valid answer: the status is 0 and visible keeps the 0 set by
  // the caller.
  if (p.n < 1) return 0;
  *visible = 1;
  JsCrvPrim prim{};
  // The first remaining piece gives the centre back if it is still an arc or circle. Otherwise out
  // keeps the end point that the caller stored before this call.
  if (out && JkNrb2CrvPrim(p.c[0], &prim) == 0 && (prim.kind == JK_CPRIM_ARC || prim.kind == JK_CPRIM_CIRCLE))
    out[0] = prim.centre.x, out[1] = prim.centre.y, out[2] = 0.0;
  return 0;
}

}  // namespace

int CdV3BrkLnChkHoleEndPnts(JsObjHandle* view, int inView, const double* end1, const double* end2, double radius,
                            int* visible, double* out) {
  if (!view || !visible) return DbErrLog(kDbErrNullArg, "CdV3BrkLnChkHoleEndPnts");
  *visible = 0;
  if (!end1 && !end2) return DbErrLog(kDbErrBadArg, "CdV3BrkLnChkHoleEndPnts: no end point");
  return Run("CdV3BrkLnChkHoleEndPnts", [&] {
    if (!CdView3Rec(view, 1)) return 1;
    // If the host has not registered a matrix function, the identity stays and the points are used
    // as given.
    JsMat3 mat = JgIdentMat3;
    using Fn = int(int, JsMat3*);
    if (Fn* f = ApBaseCast<Fn>(ApBaseGetFunction(ApBase(kCdV3HostViewMat))))
      if (const int st = f(view->idx, &mat); st != 0) return st;
    cdv3brk::BrkClip clip;
    if (const int st = clip.Make(view); st != 0) return st;
    int st = 0;
    for (const double* e : {end1, end2}) {
      if (!e) continue;
      double q[3] = {e[0], e[1], e[2]};
      // Points already in the view must not be transformed a second time.
      if (!inView) CdXformPnt(&mat, q);
      if (out) out[0] = q[0], out[1] = q[1], out[2] = q[2];
      // The first visible end wins and the second is then not tested. If neither is visible, out
      // holds the last end tried.
      if ((st = HoleEnd(&clip.c, q, radius, visible, out)) != 0 || *visible) break;
    }
    return st;
  });
}
