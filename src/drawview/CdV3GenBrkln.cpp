// The break lines of a broken view generated break by break into new
// geometry groups of each break-line object.
#include "drawview/CdV3GenBrkln.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cmath>
#include <vector>

#include "access/ActiveSlotScope.h"
#include "access/CdObjMat.h"
#include "access/CdObjVar.h"
#include "annotobj/CdBreakLine.h"
#include "block/CdBlank.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "curve/CdLine2.h"
#include "curve/CdNcurv.h"
#include "drawview/CdV3BrkData.h"
#include "drawview/CdV3BrkClip.h"
#include "drawview/CdV3BrkChk.h"
#include "drawview/CdV3BrkInt.h"
#include "drawview/CdV3BrkPnts.h"
#include "drawview/CdV3DefnBorder.h"
#include "drawview/CdV3ref.h"
#include "drawview/JsView3.h"
#include "edit/PntOnFace.h"
#include "geom/GeomCopy.h"
#include "geom/GeomCpts.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

using Halvern::Tarvo::Db::ActiveSlotScope;

namespace {

using R = JsView3;
using P2 = std::array<double, 2>;
constexpr int kRootSlot = 4;
constexpr int kDefnKindBrk = 8;  // the definition-border kind of break lines
// Serves as a length on the sheet, as a bound for a vanishing determinant and as slack on a 0 to 1
// segment parameter.
constexpr double kTol = 1e-12;
constexpr int kCurveDegree = 3;

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

using cdv3brk::Members;

// The head object is made first and the group is then built on it; if that second step fails the
// head is deleted again, so a failure leaves nothing behind. The output is written on success
// alone, and a caller's -1 survives a failure.
int NewGroup(int* out) {
  JsObjHandle head{-1, nullptr, 0};
  if (OmDocHeadCreate(JgOm, Bin(), 0, 0, &head) != 0) return 1;
  if (OmBinGrpCreate(Bin(), &head) != 0) {
    OmDocObjDel(JgOm, Bin(), &head);
    return 1;
  }
  *out = head.idx;
  return 0;
}

// The view's first view reference (class 139) of its component directory.
JsObjHandle FirstRef(const R& r) {
  for (int m : Members(r.compDir))
    if (OmBinObjClassIdx(Bin(), m) == kCdV3refClass) return JsObjHandle{m, nullptr, 0};
  return JsObjHandle{-1, nullptr, 0};
}

int AddLine(const P2& a, const P2& b, const P2& off, const JsWireAt& at, int group) {
  const double pts[4] = {a[0] + off[0], a[1] + off[1], b[0] + off[0], b[1] + off[1]};
  int idx = -1;
  if (CdLine2Create(pts, &at, 0, &idx) != 0) return 1;
  return OmGrpAdd(group, idx) != 0 ? 1 : 0;
}

// The curve through the S-curve points moved by off, cut to range {t0, t1}
// when one is given.
int AddCurve(const double* s, const P2& off, const JsWireAt& at, int group, const double* range = nullptr) {
  // Five points as x, y pairs, so callers must pass at least ten doubles in s.
  double ctl[10];
  for (int k = 0; k < 5; ++k) {
    ctl[2 * k] = s[2 * k] + off[0];
    ctl[2 * k + 1] = s[2 * k + 1] + off[1];
  }
  JsCptsParm parm{JgTolPoint};
  JsNurbCurv* crv = nullptr;
  if (JkCptsMkCrv(5, 2, kCurveDegree, ctl, &parm, &crv) != 0) return 1;
  int st = 0;
  if (range) {
    JsExtrctOpt opt{0, kTol, 0};
    int pieces = 0;
    JsNurbCurv* cut = nullptr;
    st = JkNrbExtrct(&opt, 0, crv, range, &pieces, &cut) != 0 || pieces < 1 ? 1 : 0;
    // The swap puts the first extracted piece into crv and the uncut curve into cut[0], so the
    // purge below releases the uncut curve together with any further pieces. crv itself is freed
    // once, after the curve object is made.
    if (st == 0) std::swap(*crv, cut[0]);
    for (int k = 0; k < pieces; ++k) JkCrvPurge(&cut[k]);
    JkMemFree(&cut);
  }
  int idx = -1;
  if (st == 0) st = CdNcurvCreate(crv, &at, &idx);
  JkCrvFree(&crv);
  if (st != 0) return 1;
  return OmGrpAdd(group, idx) != 0 ? 1 : 0;
}

// A plain shift of every member, written as an identity matrix with the translation in its last
// column. A shift within the tolerance on both axes returns early and leaves the members
// untouched.
int Move(int group, const P2& t) {
  if (std::fabs(t[0]) <= kTol && std::fabs(t[1]) <= kTol) return 0;
  JsMat3 m{};
  for (int k = 0; k < 3; ++k) m.m[k][k] = 1.0;
  m.m[0][3] = t[0];
  m.m[1][3] = t[1];
  for (int idx : Members(group)) {
    JsObjHandle h{idx, nullptr, 0};
    if (CdObjXform(&h, &m) != 0) return 1;
  }
  return 0;
}

// The direction the break's lines run along, unit length; zero when none.
P2 LineDir(const JsBreakLineInfo& in) {
  // The two fixed orientations ignore in.dir; any other one normalises it, so a stored direction
  // of (3, 4) gives (0.6, 0.8).
  if (in.orient == kBrkOrientVertical) return {0.0, 1.0};
  if (in.orient == kBrkOrientHorizontal) return {1.0, 0.0};
  const double l = std::hypot(in.dir[0], in.dir[1]);
  return l >= kTol ? P2{in.dir[0] / l, in.dir[1] / l} : P2{0.0, 0.0};
}

// What the breaks of one call share. The list, trims, matrix and faces are borrowed from the
// caller and not freed here; box holds xmin, xmax, ymin, ymax in that order.
struct Run {
  JsObjHandle view;
  JsListObj* list;  // sheet units
  double box[4];    // the view's limits on the sheet
  int layer;
  JsObjHandle ref;
  JsListObj* trims;  // one trim record per break, or null
  const JsMat3* mat;
  JsApplTopTable* faces;

  // The clip by the following breaks; their crossings update their trims.
  int ClipNext(int i, int g[3]) {
    if (!trims) return CdV3BrkLnClipNext(&view, list, i, g, nullptr);
    // One slot for each break, so that slot j can receive the crossings with break j. The lists
    // put there belong to this method and are deleted below even when the clip or an update fails.
    std::vector<JsListObj*> isects(static_cast<size_t>(list->count), nullptr);
    int st = CdV3BrkLnClipNext(&view, list, i, g, isects.data());
    auto* rec = static_cast<JsV3BrkTrim*>(trims->data);
    // Updates go to the records of later breaks, which Make has not read yet. This is why the
    // breaks must be generated in ascending order.
    for (int j = i + 1; st == 0 && j < list->count; ++j)
      if (isects[j]) st = CdV3BrkLnTrimUpd(list, j, isects[j], mat, faces, &rec[j]);
    for (JsListObj*& l : isects) JkListDel(&l);
    return st != 0 ? 1 : 0;
  }

  // Steps 2 to 11 of break i into the new groups g; 0 on success.
  int Make(int i, int g[3]) {
    const JsV3BrkRec& rec = static_cast<JsV3BrkRec*>(list->data)[i];
    // A copy, because the layer is resolved below and the record in the list must keep its own
    // value.
    JsBreakLineInfo in = rec.info;
    JsObjHandle brk{static_cast<int>(rec.brk), nullptr, 0};
    // d spans the strip taken out of the view and v is the gap left in its place, along the same
    // direction. With p1 = (10, 0), p2 = (50, 0) and gap 4, d is (40, 0), v is (4, 0) and trans is
    // (-36, 0), which carries a second line drawn at x = 50 to x = 14.
    const P2 d{in.p2[0] - in.p1[0], in.p2[1] - in.p1[1]};
    const double len = std::hypot(d[0], d[1]);
    if (len < kTol) return DbErrLog(kDbErrBadArg, "CdV3GenBrkln: a break without a strip");
    const P2 v{d[0] * in.gap / len, d[1] * in.gap / len};
    const P2 trans{v[0] - d[0], v[1] - d[1]};
    int lay = in.layer;
    // A break that follows the view takes the layer passed in, and that number is also stored in
    // the break-line object.
    if (in.layer == kBrkLayerFollowView) {
      lay = layer;
      const uint8_t b = static_cast<uint8_t>(layer);
      if (CdObjVarSet(&brk, kCdBrkVarLayer, &b) != 0) return 1;
    }
    in.layer = lay;
    // The limits are widened by the point tolerance before the line points are computed.
    const double t = JgTolPoint;
    int n = 0;
    double* pts = nullptr;
    if (CdV3BrkLnPnts(in, box[0] - t, box[1] + t, box[2] - t, box[3] + t, &n, &pts) != 0) return 1;
    JsV3BrkTrim trim{};
    const JsV3BrkTrim* tr = nullptr;
    if (trims) {
      // The record is copied because the next call moves its ends onto the line points; the
      // caller's trims stay as the earlier breaks left them.
      trim = static_cast<const JsV3BrkTrim*>(trims->data)[i];
      tr = CdV3BrkLnTrimPnts(n, pts, in.style == kBrkStyleCurved, d.data(), &trim) == 0 ? &trim : nullptr;
    }
    // A null tr is normal when there are no trims at all, but with trims it means that fitting the
    // ends failed, and then no lines are drawn.
    const int st = tr || !trims ? Lines(i, in, pts, n, v, d, tr, g) : 1;
    JkMemFree(&pts);
    if (st != 0) return 1;
    // The second line of a later break is still at the far side of the strip here, so it is
    // clipped against the earlier breaks in that place and shifted to the gap afterwards. The
    // first break draws its second line at the gap straight away and needs neither step.
    if (i > 0) {
      if (CdV3BrkLnClipPrev(&view, list, i, &g[0], &g[1]) != 0) return 1;
      if (Move(g[1], trans) != 0) return 1;
    }
    if (i + 1 < list->count && ClipNext(i, g) != 0) return 1;
    if (ClipBox(in, v, tr && tr->kind == kCdV3BrkTrimBox, g) != 0) return 1;
    // Labels come last because they number the members by position, and the clips before may have
    // changed what the groups hold.
    return Label(g, lay);
  }

  // The segments (or the curve) of the three lines; a trimmed line leaves
  // out what lies beyond its ends.
  int Lines(int i, const JsBreakLineInfo& in, const double* pts, int n, const P2& v, const P2& d, const JsV3BrkTrim* tr,
            int g[3]) {
    // The first line is drawn at the points themselves, the second at v for the first break and at
    // d for the others, and the third halfway across the gap.
    const P2 second = i == 0 ? v : d;
    const P2 centre{v[0] / 2.0, v[1] / 2.0};
    const P2 zero{0.0, 0.0};
    const bool t1 = tr && tr->trim1, t2 = tr && tr->trim2;
    if (in.style == kBrkStyleCurved) {
      const double r1[2] = {t1 ? tr->ends[0].t : 0.0, t1 ? tr->ends[1].t : 0.0};
      const double r2[2] = {t2 ? tr->ends[2].t : 0.0, t2 ? tr->ends[3].t : 0.0};
      // The curve counts as one segment, so its second copy has line number 1; with another number
      // in the record the copy is drawn whole.
      const bool cut2 = t2 && tr->ends[2].line == 1;
      return AddCurve(pts, zero, in.wire, g[0], t1 ? r1 : nullptr) != 0 ||
                     AddCurve(pts, second, in.wire, g[1], cut2 ? r2 : nullptr) != 0 ||
                     AddCurve(pts, centre, in.wire, g[2]) != 0
                 ? 1
                 : 0;
    }
    // The first break's second line is drawn at its final place: its trim
    // points, recorded on the line at the removed vector, follow it.
    const P2 at2 = i == 0 ? P2{v[0] - d[0], v[1] - d[1]} : zero;
    // The last of the n points bounds no segment: n = 6 gives k = 0 to 3, four segments. TrimEnd
    // counts them the same way, as n - 2.
    for (int k = 0; k + 2 < n; ++k) {
      const P2 a{pts[2 * k], pts[2 * k + 1]}, b{pts[2 * k + 2], pts[2 * k + 3]};
      P2 a1 = a, b1 = b, a2{a[0] + second[0], a[1] + second[1]}, b2{b[0] + second[0], b[1] + second[1]};
      bool in1 = true, in2 = true;
      // Both lines share one numbering, 2k for segment k of the first and 2k + 1 for the same
      // segment of the second. The centre line is not trimmed.
      if (t1) in1 = Cut(2 * k, tr->ends[0], tr->ends[1], zero, &a1, &b1);
      if (t2) in2 = Cut(2 * k + 1, tr->ends[2], tr->ends[3], at2, &a2, &b2);
      if ((in1 && AddLine(a1, b1, zero, in.wire, g[0]) != 0) || (in2 && AddLine(a2, b2, zero, in.wire, g[1]) != 0) ||
          AddLine(a, b, centre, in.wire, g[2]) != 0)
        return 1;
    }
    return 0;
  }

  // Whether segment `line` lies within the trimmed ends s and e (moved by
  // off); the segment at an end starts or stops at it.
  static bool Cut(int line, const JsV3BrkIsect& s, const JsV3BrkIsect& e, const P2& off, P2* a, P2* b) {
    // Both ends lie on the same line, so the numbers compare in steps of two. With s on 2 and e on
    // 6, segments 2, 4 and 6 stay, 2 starting at s and 6 stopping at e; when s and e share a
    // segment, both of its points are replaced.
    if (line < s.line || line > e.line) return false;
    if (line == s.line) *a = {s.p[0] + off[0], s.p[1] + off[1]};
    if (line == e.line) *b = {e.p[0] + off[0], e.p[1] + off[1]};
    return true;
  }

  // The three groups cut by the box enlarged around the lines, when the
  // drawn first line crosses the box.
  int ClipBox(const JsBreakLineInfo& in, const P2& v, bool always, int g[3]) {
    const double t = JgTolPoint;
    // Limits with no extent in x or y give no box to cut by, so the groups stay as they are, even
    // when always is set.
    if (!(box[1] - box[0] > t && box[3] - box[2] > t)) return 0;
    int n = 0;
    double* pts = nullptr;
    if (CdV3BrkLnGetBrkLnPnts(g[0], v.data(), &n, &pts) != 0) return 1;
    const bool crosses = n > 2 && CdV3ChkLim(n, pts, box[0], box[1], box[2], box[3]) == 0;
    JkMemFree(&pts);
    if (!crosses && !always) return 0;
    const P2 u = LineDir(in);
    // The box grows across the lines by the gap plus 1, so that lines set off by up to the gap
    // still fit. For vertical lines with gap 4, ex is at least 5 while ey needs only 1; the margin
    // is the lower bound of both.
    const double ex = std::max(kCdV3BrkMargin, std::fabs(u[1]) * in.gap + 1.0);
    const double ey = std::max(kCdV3BrkMargin, std::fabs(u[0]) * in.gap + 1.0);
    for (int k = 0; k < 3; ++k)
      if (CdV3BrkLnClipByBond(&view, box[0] - ex, box[1] + ex, box[2] - ey, box[3] + ey, &g[k]) != 0) return 1;
    return 0;
  }

  // Marks the members of the first two groups as definition borders, numbered from 1 in each
  // group, so the third member of either gets the words 8 and 3. The third group gets no label.
  int Label(const int g[3], int lay) {
    for (int k = 0; k < 2; ++k) {
      const std::vector<int> m = Members(g[k]);
      for (size_t p = 0; p < m.size(); ++p) {
        JsObjHandle h{m[p], nullptr, 0};
        if (CdV3CrDefnBorder(h.idx, ref.idx, kDefnKindBrk, static_cast<int>(p) + 1, nullptr, static_cast<uint8_t>(lay),
                             nullptr) != 0)
          return 1;
        int blanked = 0;
        if (CdBlankIfLayerOff(&h, &blanked) != 0) return 1;
      }
    }
    return 0;
  }

  // One break, steps 1 to 12; its status.
  int Break(int i) {
    // Builds the new groups completely before the break-line object is pointed at them, and
    // removes the old ones after that. Returns -1 for a break whose group variables cannot be
    // read, which the caller does not count as a failure.
    const JsV3BrkRec& rec = static_cast<JsV3BrkRec*>(list->data)[i];
    JsObjHandle brk{static_cast<int>(rec.brk), nullptr, 0};
    static constexpr int kVars[3] = {kCdBrkVarGrp1, kCdBrkVarGrp2, kCdBrkVarGrp3};
    int32_t old[3] = {-1, -1, -1};
    for (int k = 0; k < 3; ++k)
      if (CdObjVarGet(&brk, kVars[k], &old[k]) != 0) return -1;  // unreadable: skipped
    int g[3] = {-1, -1, -1};
    int st = 0;
    for (int k = 0; st == 0 && k < 3; ++k) st = NewGroup(&g[k]);
    if (st == 0) st = Make(i, g);
    if (st != 0) {
      // A failed break gives up all its new groups, including those already filled.
      for (int& k : g) OmDocNetDelIdx(JgOm, Bin(), &k, 0);
    }
    int set = 0;
    // The results are gathered with or, so a failed write does not keep the other variables from
    // being written.
    for (int k = 0; k < 3; ++k) set |= CdObjVarSet(&brk, kVars[k], &g[k]);
    // This runs after a failure too, so a break that could not be generated does not keep its
    // outdated lines. An index equal to one in g is spared.
    for (int32_t& k : old)
      if (k >= 1 && k != g[0] && k != g[1] && k != g[2]) OmDocNetDelIdx(JgOm, Bin(), &k, 0);
    if (st == 0 && set != 0) st = 1;
    if (st == 0 && CdBreakLineUpGeomAttr(&brk) != 0) st = 1;
    return st != 0 ? 1 : 0;
  }
};

// Where the perpendicular probe through q crosses the polyline: the
// nearest crossing's segment and parameter; false when none does.
bool Probe(int n, const double* pts, const P2& q, const P2& dir, int* seg, double* t, P2* at) {
  // dir must be of unit length, as r is then the distance from q along the normal and can be
  // compared between segments.
  const P2 nrm{-dir[1], dir[0]};
  // A negative value stands for no crossing yet; the outputs stay unset in that case.
  double best = -1.0;
  for (int k = 0; k + 2 < n; ++k) {
    const P2 a{pts[2 * k], pts[2 * k + 1]}, b{pts[2 * k + 2], pts[2 * k + 3]};
    const P2 e{b[0] - a[0], b[1] - a[1]};
    const double den = e[0] * nrm[1] - e[1] * nrm[0];
    // A segment parallel to the probe, or one without length, has no single crossing.
    if (std::fabs(den) < kTol) continue;
    // a + s e = q + r nrm
    const double s = ((q[0] - a[0]) * nrm[1] - (q[1] - a[1]) * nrm[0]) / den;
    const double r = ((q[0] - a[0]) * e[1] - (q[1] - a[1]) * e[0]) / den;
    if (s < -kTol || s > 1.0 + kTol) continue;
    // The strict comparison keeps the earlier segment when two are equally near, as at a shared
    // corner.
    if (best < 0.0 || std::fabs(r) < best) {
      best = std::fabs(r);
      *seg = k;
      *t = std::clamp(s, 0.0, 1.0);
      *at = {a[0] + *t * e[0], a[1] + *t * e[1]};
    }
  }
  return best >= 0.0;
}

// Moves one trim end outward along its segment by the margin, backwards for a start and forwards
// for an end, and then finds the place on the polyline again, since the shift may lead onto a
// neighbouring segment. back is the offset of the line from pts, taken off before the probe and
// added again at the end.
void TrimEnd(int n, const double* pts, const P2& back, int side, bool start, JsV3BrkIsect* e) {
  const int segs = n - 2;
  const int seg = std::clamp(e->line / 2, 0, segs - 1);
  const P2 a{pts[2 * seg], pts[2 * seg + 1]}, b{pts[2 * seg + 2], pts[2 * seg + 3]};
  const double len = std::hypot(b[0] - a[0], b[1] - a[1]);
  // Without a direction the end stays as recorded.
  if (len < kTol) return;
  const P2 u{(b[0] - a[0]) / len, (b[1] - a[1]) / len};
  const double k = start ? -kCdV3BrkMargin : kCdV3BrkMargin;
  const P2 q{e->p[0] - back[0] + k * u[0], e->p[1] - back[1] + k * u[1]};
  int s = 0;
  double t = 0.0;
  P2 at{};
  if (!Probe(n, pts, q, u, &s, &t, &at)) {  // past the line's end
    s = start ? 0 : segs - 1;
    t = start ? 0.0 : 1.0;
    at = {pts[2 * (s + (start ? 0 : 1))], pts[2 * (s + (start ? 0 : 1)) + 1]};
  }
  e->line = 2 * s + side;
  e->t = t;
  e->p[0] = at[0] + back[0];
  e->p[1] = at[1] + back[1];
}

}  // namespace

int CdV3BrkLnTrimPnts(int n, const double* pts, int curved, const double d[2], JsV3BrkTrim* trim) {
  if (!pts || !d || !trim || n < 3) return DbErrLog(kDbErrBadArg, "CdV3BrkLnTrimPnts");
  // A curve keeps its ends, since it is cut by their parameters and not by segment points.
  if (curved) return 0;
  // The second line's ends are recorded at the removed vector d, not at the gap, so d is what has
  // to be taken off to compare them with pts.
  const P2 none{0.0, 0.0}, off{d[0], d[1]};
  if (trim->trim1) {
    TrimEnd(n, pts, none, 0, true, &trim->ends[0]);
    TrimEnd(n, pts, none, 0, false, &trim->ends[1]);
  }
  if (trim->trim2) {
    TrimEnd(n, pts, off, 1, true, &trim->ends[2]);
    TrimEnd(n, pts, off, 1, false, &trim->ends[3]);
  }
  return 0;
}

// Orders crossings along a line, by segment number and then by parameter. The order is meaningful
// between numbers of equal parity, since even and odd ones belong to different lines.
int CdV3BrkIsectCmp(const void* a, const void* b) {
  const auto* x = static_cast<const JsV3BrkIsect*>(a);
  const auto* y = static_cast<const JsV3BrkIsect*>(b);
  if (x->line != y->line) return x->line < y->line ? -1 : 1;
  return x->t < y->t ? -1 : (x->t > y->t ? 1 : 0);
}

// The answer is yes or no, not a status: bad arguments and exceptions give 0, the same as a point
// off the part.
int CdV3BrkPntOnPart(JsListObj* list, int j, const double p[2], const JsMat3* mat, JsApplTopTable* faces) {
  if (!list || !p || !mat || !faces || j < 0 || j >= list->count) return 0;
  try {
    double q[2] = {p[0], p[1]};
    // From the second break on the point must first pass the test against the break list. It works
    // on the copy q, which is what the projection below uses.
    if (j > 0 && CdV3BrkLnTestPnt(-1, j, q, list) != 0) return 0;
    double pt[3] = {q[0], q[1], 0.0}, dir[3] = {0.0, 0.0, 1.0};
    // The sheet point is taken with z = 0 and looks along the sheet normal. Under a matrix that
    // normal becomes the third column, a direction without the translation.
    if (!mat->ident) {
      for (int k = 0; k < 3; ++k) {
        pt[k] = mat->m[k][0] * q[0] + mat->m[k][1] * q[1] + mat->m[k][3];
        dir[k] = mat->m[k][2];
      }
    }
    return JkPntOnFaces(pt, dir, faces, JgTolPoint, nullptr, 1, 0, 0, 0, 1, nullptr, nullptr, nullptr, nullptr) == 0
               ? 1
               : 0;
  } catch (...) {
    DbErrCaught("CdV3BrkPntOnPart");
    return 0;
  }
}

int CdV3BrkLnTrimUpd(JsListObj* list, int j, JsListObj* isects, const JsMat3* mat, JsApplTopTable* faces,
                     JsV3BrkTrim* trim) {
  if (!trim) return DbErrLog(kDbErrNullArg, "CdV3BrkLnTrimUpd");
  if (!isects || isects->count == 0) return 0;
  if (isects->elemSize != static_cast<int>(sizeof(JsV3BrkIsect))) return DbErrLog(kDbErrBadArg, "CdV3BrkLnTrimUpd");
  auto* x = static_cast<JsV3BrkIsect*>(isects->data);
  // Sorts the caller's list in place.
  std::qsort(x, static_cast<size_t>(isects->count), sizeof(JsV3BrkIsect), CdV3BrkIsectCmp);
  for (int k = 0; k < isects->count; ++k) {
    const JsV3BrkIsect& c = x[k];
    if (!CdV3BrkPntOnPart(list, j, c.p, mat, faces)) continue;
    const bool second = (c.line & 1) != 0;
    JsV3BrkIsect* ends = trim->ends + (second ? 2 : 0);
    const bool trimmed = second ? trim->trim2 != 0 : trim->trim1 != 0;
    if (!trimmed) {
      ends[0] = ends[1] = c;
      if (second)
        trim->trim2 = 1;
      else
        trim->trim1 = 1;
      continue;
    }
    if (CdV3BrkIsectCmp(&c, &ends[0]) < 0) ends[0] = c;
    if (CdV3BrkIsectCmp(&c, &ends[1]) > 0) ends[1] = c;
  }
  return 0;
}

int CdV3GenBrkln(JsObjHandle* view, int full, JsListObj* trims, double xmin, double xmax, double ymin, double ymax,
                 const JsMat3* mat, JsApplTopTable* faces, int layer) {
  if (!view) return DbErrLog(kDbErrNullArg, "CdV3GenBrkln");
  JsListObj* list = nullptr;
  int st = 0;
  try {
    ActiveSlotScope root(kRootSlot);
    if (root.status() != 0) return DbErrLog(kDbErrBadArg, "CdV3GenBrkln");
    // The returns inside leave just this lambda, so the list is still deleted at the end.
    st = [&]() -> int {
      const R* r = CdView3Rec(view, 1);
      if (!r) return 1;
      if (CdV3BrkLnList(view, kCdV3BrkSheet, &list) != 0) return 1;
      if (list->count == 0) return 0;
      // The trims, when there is one per break.
      JsListObj* used =
          !full && trims && trims->elemSize == static_cast<int>(sizeof(JsV3BrkTrim)) && trims->count == list->count
              ? trims
              : nullptr;
      Run run{{view->idx, nullptr, 0}, list, {xmin, xmax, ymin, ymax}, layer, FirstRef(*r), used, mat, faces};
      int first = 0;
      // A failed break does not stop the ones after it; the first failure becomes the result, and
      // skipped breaks, being negative, do not count.
      for (int i = 0; i < list->count; ++i) {
        const int b = run.Break(i);
        if (b > 0 && first == 0) first = b;
      }
      return first;
    }();
  } catch (...) {
    st = DbErrCaught("CdV3GenBrkln");
  }
  // Placed after the handler so that an exception frees the list as well.
  JkListDel(&list);
  return st;
}
