// The points of a break: the three points of its orientation, stretched
// over the view's box, shaped into zig-zags or an S-curve, and the test
// whether a break line crosses a box.
#include "drawview/CdV3BrkPnts.h"

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "geom/GeomBrkStrip.h"
#include "geom/GeomPntDir.h"
#include "geom/GeomTol.h"

namespace {

using P2 = std::array<double, 2>;
// Used for lengths and for single coordinates alike: shorter vectors count as having no direction,
// and closer points as the same.
constexpr double kTol = 1e-12;

P2 Add(const P2& a, const P2& b, double k = 1.0) { return {a[0] + k * b[0], a[1] + k * b[1]}; }
P2 Sub(const P2& a, const P2& b) { return {a[0] - b[0], a[1] - b[1]}; }
double Len(const P2& a) { return std::hypot(a[0], a[1]); }
// Compares each coordinate by itself, so the tolerance is a small square around the point and not
// a circle.
bool Same(const P2& a, const P2& b) { return std::fabs(a[0] - b[0]) <= kTol && std::fabs(a[1] - b[1]) <= kTol; }

// The points handed out in a new array; 1 when memory runs out.
int Hand(const std::vector<P2>& v, int* count, double** pts) {
  // The points lie one after another as x, y pairs, so one block copy is enough. count and pts are
  // set only once the memory is there; the array then belongs to the caller, who releases it with
  // JkMemFree.
  double* out = nullptr;
  if (JkMemAlloc(v.size() * sizeof(P2), &out) != 0 || !out) return 1;
  std::memcpy(out, v.data(), v.size() * sizeof(P2));
  *count = static_cast<int>(v.size());
  *pts = out;
  return 0;
}

// Swings by a twentieth of the length to either side at a quarter and three quarters of the way.
// From (0, 0) to (100, 0) the points are (0, 0), (25, -5), (50, 0), (75, 5), (100, 0). The callers
// rule out a zero length, which would be a divisor here.
std::vector<P2> SCurve(const P2& s, const P2& e) {
  const P2 d = Sub(e, s);
  const double len = Len(d);
  const P2 u{d[0] / len, d[1] / len};
  const P2 w{u[1], -u[0]};
  return {s, Add(Add(s, u, 0.25 * len), w, 0.05 * len), Add(s, d, 0.5), Add(Add(s, u, 0.75 * len), w, -0.05 * len), e};
}

// The zig-zag line from A to B of the size; A and B alone when the style
// makes none or the line has no length.
std::vector<P2> ZigZag(int style, double s, const P2& a, const P2& b) {
  const P2 d = Sub(b, a);
  const double len = Len(d);
  if ((style != kBrkStyleZigZag1 && style != kBrkStyleZigZag2) || len < kTol) return {a, b};
  const P2 u{d[0] / len, d[1] / len};
  const P2 n{-u[1], u[0]};
  const double q = s / 4.0;
  std::vector<P2> out{a};
  // One zig-zag of length s starting at p1: for s = 4 at (3, 0) along x it gives (3, 0), (4, 1),
  // (6, -1), (7, 0), back on the line where the next part starts.
  const auto one = [&](const P2& p1) {
    out.push_back(p1);
    out.push_back(Add(Add(p1, u, q), n, q));
    out.push_back(Add(Add(p1, u, 3.0 * q), n, -q));
    out.push_back(Add(p1, u, s));
  };
  // Two zig-zags split the rest of the line into three equal parts. With length 20 and s = 4 each
  // part is 4, so they run from 4 to 8 and from 12 to 16. A line too short for two falls through
  // to the single form.
  if (style == kBrkStyleZigZag2 && len > 2.0 * s) {
    const double t = (len - 2.0 * s) / 3.0;
    const P2 p1 = Add(a, u, t);
    one(p1);
    one(Add(p1, u, t + s));
  } else if (len > s) {
    one(Add(a, u, (len - s) / 2.0));
  } else {
    // Too short for a full zig-zag: the two peaks move to the quarter points of the line but keep
    // their height, so length 4 with s = 8 gives (1, 2) and (3, -2).
    const double r = len / 4.0;
    out.push_back(Add(Add(a, u, r), n, q));
    out.push_back(Add(Add(a, u, 3.0 * r), n, -q));
  }
  out.push_back(b);
  return out;
}

// The crossing of the line a + t d with the horizontal line y (dy not 0) or
// the vertical line x (dx not 0).
P2 AtY(const P2& a, const P2& d, double y) { return {a[0] + (y - a[1]) * d[0] / d[1], y}; }
P2 AtX(const P2& a, const P2& d, double x) { return {x, a[1] + (x - a[0]) * d[1] / d[0]}; }

}  // namespace

int CdV3BrkPntOnSeg(const double p[2], const double a[2], const double b[2]) {
  if (!p || !a || !b) return 0;
  const P2 pp{p[0], p[1]}, aa{a[0], a[1]}, bb{b[0], b[1]};
  // The ends are compared first, so they count as on the segment without relying on the
  // projection.
  if (Same(pp, aa) || Same(pp, bb)) return 1;
  double foot[2], t = 0, dist = 0;
  if (PrjPt2Line2D(a, b, p, foot, &t, &dist) != 0) return 0;
  return dist <= kTol && t >= kTol && t <= 1.0 + kTol ? 1 : 0;
}

int CdV3BrkLnIsctLine(double xmin, double xmax, double ymin, double ymax, double m, const double a[2],
                      const double b[2], double first[2], double second[2]) {
  if (!a || !b || !first || !second) return DbErrLog(kDbErrNullArg, "CdV3BrkLnIsctLine");
  const P2 pa{a[0], a[1]};
  const P2 d{b[0] - a[0], b[1] - a[1]};
  // Two equal points give no line to intersect.
  if (std::fabs(d[0]) <= kTol && std::fabs(d[1]) <= kTol) return 1;
  const double x0 = xmin - m, x1 = xmax + m, y0 = ymin - m, y1 = ymax + m;
  P2 c1{}, c2{};
  // An upright line is answered from top to bottom and a level one from left to right, whichever
  // way a and b run.
  if (std::fabs(d[0]) <= kTol) {  // along the left edge: d x (0, 1) = dx
    c1 = AtY(pa, d, y1);
    c2 = AtY(pa, d, y0);
    if (c1[0] < x0 - kTol || c1[0] > x1 + kTol) return 1;
  } else if (std::fabs(d[1]) <= kTol) {  // along the top edge: d x (1, 0) = -dy
    c1 = AtX(pa, d, x0);
    c2 = AtX(pa, d, x1);
    if (c1[1] < y0 - kTol || c1[1] > y1 + kTol) return 1;
  } else {
    const P2 tl{x0, y1}, tr{x1, y1}, bl{x0, y0}, br{x1, y0};
    // For a slanted line the order of this table decides which crossing is first, not the
    // direction from a to b. The diagonal of a box from (0, 0) to (10, 10) gives (10, 10) first,
    // found on the top edge, then (0, 0).
    const std::array<std::array<P2, 3>, 4> edges{{
        {AtY(pa, d, y1), tl, tr},  // top
        {AtY(pa, d, y0), bl, br},  // bottom
        {AtX(pa, d, x0), tl, bl},  // left
        {AtX(pa, d, x1), tr, br},  // right
    }};
    int found = 0;
    for (const auto& e : edges) {
      if (!CdV3BrkPntOnSeg(e[0].data(), e[1].data(), e[2].data())) continue;
      if (found == 0) {
        // Both results start as the same point, so a line that only touches a corner succeeds with
        // first equal to second.
        c1 = c2 = e[0];
        found = 1;
      } else if (!Same(e[0], c1)) {  // a corner meets two edges: taken once
        c2 = e[0];
        found = 2;
        break;
      }
    }
    if (found == 0) return 1;
  }
  first[0] = c1[0];
  first[1] = c1[1];
  second[0] = c2[0];
  second[1] = c2[1];
  return 0;
}

int CdV3BrkLnNewStEdPnt(double xmin, double xmax, double ymin, double ymax, double margin, double sx, double sy,
                        double ex, double ey, double ox, double oy, double st[2], double ed[2]) {
  if (!st || !ed) return DbErrLog(kDbErrNullArg, "CdV3BrkLnNewStEdPnt");
  const double a[2] = {sx, sy}, b[2] = {ex, ey};
  double s[2], e[2];
  // The line itself must meet the box. If only the offset line misses it, these crossings are the
  // answer.
  if (CdV3BrkLnIsctLine(xmin, xmax, ymin, ymax, margin, a, b, s, e) != 0) return 1;
  // The offset line's crossings, carried back onto the line.
  const double a2[2] = {sx + ox, sy + oy}, b2[2] = {ex + ox, ey + oy};
  double c[2][2];
  if (CdV3BrkLnIsctLine(xmin, xmax, ymin, ymax, margin, a2, b2, c[0], c[1]) == 0) {
    // Kept apart from s and e, which the loop may change, so both crossings are measured against
    // the original line.
    const P2 s0{s[0], s[1]}, e0{e[0], e[1]};
    double* slot[2] = {s, e};
    for (int k = 0; k < 2; ++k) {
      const P2 q{c[k][0] - ox, c[k][1] - oy};
      if (Same(q, s0) || Same(q, e0)) continue;
      double foot[2], t = 0;
      if (PrjPt2Line2D(s0.data(), e0.data(), q.data(), foot, &t, nullptr) != 0) continue;  // keep the first crossing
      // The line is only ever lengthened. In a box from 0 to 10 without margin, the line (0, 5) to
      // (10, 7) with offset (3, 0) gets its start moved to (-3, 4.4), while (7, 6.4) lies inside
      // and is dropped. That way the offset side reaches the edges as well.
      if (t < 0.0 || t > 1.0) {
        slot[k][0] = q[0];
        slot[k][1] = q[1];
      }
    }
  }
  std::memcpy(st, s, sizeof(s));
  std::memcpy(ed, e, sizeof(e));
  return 0;
}

int CdV3BrkAddZigZagPts(int style, double size, int* count, double** pts) {
  if (!count || !pts || !*pts || *count < 3) return DbErrLog(kDbErrBadArg, "CdV3BrkAddZigZagPts");
  const double* in = *pts;
  const int n = *count;
  // Expects the layout of CdV3BrkLnPnts: line start first, line end second to last, offset point
  // last. Points in between are not carried over; the shape is built anew from the two ends.
  const P2 a{in[0], in[1]}, b{in[2 * (n - 2)], in[2 * (n - 2) + 1]}, off{in[2 * (n - 1)], in[2 * (n - 1) + 1]};
  std::vector<P2> v = ZigZag(style, size, a, b);
  v.push_back(off);
  double* out = nullptr;
  int m = 0;
  if (Hand(v, &m, &out) != 0) return 1;
  // The old array goes only after the new one exists, so a failed allocation leaves the caller's
  // points and count as they were.
  JkMemFree(pts);
  *pts = out;
  *count = m;
  return 0;
}

int CdV3BrkCrvPnts(const double start[2], const double end[2], int* count, double** pts) {
  if (!start || !end || !count || !pts) return DbErrLog(kDbErrNullArg, "CdV3BrkCrvPnts");
  *count = 0;
  *pts = nullptr;
  const P2 s{start[0], start[1]}, e{end[0], end[1]};
  // SCurve divides by this length. The result here is the five curve points alone, without the
  // offset point that CdV3BrkLnPnts adds.
  if (Len(Sub(e, s)) < kTol) return 1;
  return Hand(SCurve(s, e), count, pts);
}

int CdV3BrkCrvGetCtrPnt(const double start[2], const double end[2], JsV3BrkCtrPnts* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdV3BrkCrvGetCtrPnt");
  *out = JsV3BrkCtrPnts{0, 2, nullptr};
  int n = 0;
  // out was reset beforehand, so a failure leaves a count of 0 and no array. On success the new
  // array belongs to the holder of out.
  if (CdV3BrkCrvPnts(start, end, &n, &out->pts) != 0) return 1;
  out->count = n;
  return 0;
}

int CdV3BrkLnPnts(JsBreakLineInfo info, double xmin, double xmax, double ymin, double ymax, int* count, double** pts) {
  if (!count || !pts) return DbErrLog(kDbErrNullArg, "CdV3BrkLnPnts");
  *count = 0;
  *pts = nullptr;
  const P2 p1{info.p1[0], info.p1[1]}, p2{info.p2[0], info.p2[1]};
  const double m = kCdV3BrkMargin;
  P2 s{}, e{}, off{};
  // A level break runs from left to right at the height of p1, past the box by the margin at both
  // ends. With p1 at y = 4 and p2 at y = 6 the offset point is the start raised from 4 to 6.
  if (info.orient == kBrkOrientHorizontal) {
    s = {xmin - m, p1[1]};
    e = {xmax + m, p1[1]};
    off = {xmin - m, p2[1]};
  } else if (info.orient == kBrkOrientVertical) {
    s = {p1[0], ymax + m};
    e = {p1[0], ymin - m};
    off = {p2[0], ymax + m};
  } else {
    const P2 dir{info.dir[0], info.dir[1]};
    const double dl = Len(dir);
    // The negated test also turns away a NaN direction.
    if (!(dl >= kTol)) return 1;  // no direction to run along
    const P2 u{dir[0] / dl, dir[1] / dl};
    // A first length for the line, taken from the box height when the direction rises more than it
    // runs, else from the width. It stays in use when the line misses the box and the call below
    // fails.
    const double len = u[1] > u[0] ? ymax - ymin : xmax - xmin;
    const P2 d = Sub(p2, p1);
    s = p1;
    e = Add(p1, u, len);
    double st[2], ed[2];
    if (CdV3BrkLnNewStEdPnt(xmin, xmax, ymin, ymax, m, s[0], s[1], e[0], e[1], d[0], d[1], st, ed) == 0) {
      s = {st[0], st[1]};
      e = {ed[0], ed[1]};
    }
    // Has to follow the adjustment of s, since readers of the array take last point minus first as
    // the vector across the strip.
    off = Add(s, d);
  }
  std::vector<P2> v;
  if (info.style == kBrkStyleCurved) {
    if (Len(Sub(e, s)) < kTol) return 1;
    v = SCurve(s, e);
  } else {
    v = ZigZag(info.style, info.gap, s, e);
  }
  // The offset point must stay last, for every style. The array then has 3 points for a plain
  // line, 6 for a curve, 7 for one zig-zag and 11 for two.
  v.push_back(off);
  return Hand(v, count, pts);
}

int CdV3ChkLim(int n, const double* pts, double xmin, double xmax, double ymin, double ymax) {
  if (!pts || n < 3) return DbErrLog(kDbErrBadArg, "CdV3ChkLim");
  const double t = JgTolPoint;
  // The corners are pulled inwards by the point tolerance, so a break that merely touches the edge
  // of the box does not count as reaching in.
  const double corners[4][2] = {{xmin + t, ymin + t}, {xmax - t, ymin + t}, {xmax - t, ymax - t}, {xmin + t, ymax - t}};
  // The answer is 1 when all four corners get the same result and it is not the strip. Corners
  // with different results, or all inside the strip, give 0.
  const int first = JkBrkLnInPtCk(n, pts, corners[0]);
  for (int k = 1; k < 4; ++k)
    if (JkBrkLnInPtCk(n, pts, corners[k]) != first) return 0;
  return first != kJkBrkInStrip ? 1 : 0;
}
