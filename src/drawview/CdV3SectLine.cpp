// The section line's polylines, their ends at the view limits, squaring,
// arrow directions and the feature-face search in a label.
#include "drawview/CdV3SectLine.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "feature/CdLblWords.h"
#include "geom/GeomPntDir.h"
#include "geom/GeomTol.h"

namespace {

// Used here both as a length and as a parameter along a unit direction; vertices that must be
// visibly apart are tested with JgTolPoint instead.
constexpr double kTol = 1e-12;
constexpr double kFarParam = 1e20;  // the end parameter of a line without an end point

JsPoint At(const JsPoint& q, double s, const JsPoint& d) { return {q.x + s * d.x, q.y + s * d.y, 0.0}; }
// For a unit d this is the signed distance from b to a along d, negative when a lies behind b. z
// takes no part.
double Dot(const JsPoint& a, const JsPoint& b, const JsPoint& d) { return (a.x - b.x) * d.x + (a.y - b.y) * d.y; }
JsPoint Neg(const JsPoint& d) { return {-d.x, -d.y, 0.0}; }

// The main direction u and its left normal n; false when the points meet.
bool Frame(const JsPoint* first, const JsPoint* second, JsPoint* u, JsPoint* n) {
  const double dx = second->x - first->x, dy = second->y - first->y, len = std::hypot(dx, dy);
  // Written as a negated comparison so that a NaN length fails too, before anything is divided by
  // it.
  if (!(len >= kTol)) return false;
  *u = {dx / len, dy / len, 0.0};
  *n = {-u->y, u->x, 0.0};
  return true;
}

// The step records of the count smart points, sorted; *out a JkMemAlloc
// block of *nrec records (null when none). 1 when memory runs out.
int Records(const JsPoint& first, const JsPoint& u, int count, const JsSmrtpntData* pts, JsV3SectPtRec** out,
            int* nrec) {
  *out = nullptr;
  *nrec = count > 0 ? (count + 1) / 2 : 0;
  if (*nrec == 0) return 0;
  if (JkMemAlloc(sizeof(JsV3SectPtRec) * static_cast<size_t>(*nrec), out) != 0)
    return DbErrLog(kDbErrNoMemory, "section line: step records");
  for (int r = 0; r < *nrec; ++r) {
    JsV3SectPtRec& rec = (*out)[r];
    std::memset(&rec, 0, sizeof(rec));
    // The points come in pairs and a record stands for the even-indexed one: five points give
    // records 0, 2 and 4. idx keeps the place in pts, which sorting by t would otherwise lose.
    rec.idx = 2 * r;
    const JsPoint p{pts[rec.idx].p[0], pts[rec.idx].p[1], 0.0};
    rec.t = Dot(p, first, u);
  }
  std::qsort(*out, static_cast<size_t>(*nrec), sizeof(JsV3SectPtRec), CdV3SectPtsCmp);
  return 0;
}

// The foot Q of a record on the main line and the offset s of its leg.
void Leg(const JsPoint& first, const JsPoint& u, const JsPoint& n, int count, const JsSmrtpntData* pts,
         const JsV3SectPtRec& rec, JsPoint* q, double* s) {
  *q = At(first, rec.t, u);
  // The odd-indexed partner sets how far the line steps sideways. With an odd count the last point
  // has no partner and serves as its own, so its own distance from the main line is the offset.
  const int k = rec.idx + 1 < count ? rec.idx + 1 : rec.idx;
  const JsPoint partner{pts[k].p[0], pts[k].p[1], 0.0};
  *s = Dot(partner, *q, n);
}

// The end of the line from p along d: the given point's parameter when it
// lies ahead (ahead(t) true), else carried to the limits, 5.0 on no hit.
JsPoint LineEnd(const JsPoint& p, const JsPoint& d, const double lim[4], const JsPoint* given) {
  if (given) {
    // Only the given point's position along d counts: the end stays on the line through p even
    // when the point lies beside it. A point behind p is ignored and the limits decide.
    const double t = Dot(*given, p, d);
    if (t >= 0.0) return At(p, t, d);
  }
  int noHit = 1;
  JsPoint e{};
  SctnExtSgmnt2Lim(&p, &d, lim, &noHit, &e);
  return noHit ? At(p, kCdV3SectNoHitLen, d) : e;
}

// What both builders start from: the first point, the frame and the
// sorted step records (a JkMemAlloc block the builder frees).
struct Base {
  JsPoint f, u, n;
  JsV3SectPtRec* rec = nullptr;
  int nrec = 0;
};

// The arguments checked, the outputs cleared, the frame and the records
// made; 1 (with nothing held) when any of it fails.
int Begin(const char* op, const JsPoint* first, const JsPoint* second, const double* lim, int count,
          const JsSmrtpntData* pts, int* outCount, JsPoint** outPts, Base* b) {
  // Cleared before the arguments are checked, so a caller finds 0 and null after any failure.
  if (outCount) *outCount = 0;
  if (outPts) *outPts = nullptr;
  if (!first || !second || !lim || !outCount || !outPts || count < 0 || (count > 0 && !pts))
    return DbErrLog(kDbErrNullArg, op);
  if (!Frame(first, second, &b->u, &b->n)) return 1;
  b->f = {first->x, first->y, 0.0};
  return Records(b->f, b->u, count, pts, &b->rec, &b->nrec);
}

}  // namespace

// Sorts by ascending t. Parameters within kTol compare equal, and qsort then leaves their order
// open.
int CdV3SectPtsCmp(const void* a, const void* b) {
  const double ta = static_cast<const JsV3SectPtRec*>(a)->t, tb = static_cast<const JsV3SectPtRec*>(b)->t;
  if (std::fabs(ta - tb) <= kTol) return 0;
  return ta < tb ? -1 : 1;
}

// Projects the four corners of the widened limits onto the line and takes the farthest foot ahead
// of p. With limits 0..100 by 0..50 the box is -5..105 by -2.5..52.5, so from (50, 25) along (1,
// 0) the end is (105, 25). The return is 0 in every case; a miss shows only in *noHit, with *end
// left at p.
int SctnExtSgmnt2Lim(const JsPoint* p, const JsPoint* dir, const double lim[4], int* noHit, JsPoint* end) {
  if (noHit) *noHit = 1;
  if (!p || !dir || !lim || !noHit || !end) return 0;
  *end = {p->x, p->y, 0.0};
  const double wx = 0.05 * (lim[1] - lim[0]), wy = 0.05 * (lim[3] - lim[2]);
  const double x0 = lim[0] - wx, x1 = lim[1] + wx, y0 = lim[2] - wy, y1 = lim[3] + wy;
  const double corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  const double a[2] = {p->x, p->y}, d[2] = {dir->x, dir->y};
  double best = 0.0;
  for (const auto& c : corners) {
    double foot[2] = {0.0, 0.0}, t = 0.0;
    if (std::fabs(d[0]) + std::fabs(d[1]) < kTol) break;  // no direction: no hit
    // best starts at 0, so feet at or behind p are never taken; the negated tests also drop a NaN
    // parameter.
    if (Jk2DPrjPt2Ln(c, a, d, foot, &t) != 0 || !(t > 0.0) || !(t > best)) continue;
    best = t;
    *end = {foot[0], foot[1], 0.0};
    *noHit = 0;
  }
  return 0;
}

// Builds a stepped line running both ways from the first point: each record gives two vertices,
// its foot at the offset reached so far and at its own offset. For first (0, 0), second (10, 0)
// and the pair (4, 0), (4, 3) the inner vertices are (4, 0) and (4, 3), and the ends continue from
// these. The caller owns *outPts, a JkMemAlloc block.
int CdV3SectOrthPts(const JsPoint* first, const JsPoint* second, const double lim[4], const JsPoint* start,
                    const JsPoint* end, int count, const JsSmrtpntData* pts, int* outCount, JsPoint** outPts) {
  Base b;
  if (Begin("CdV3SectOrthPts", first, second, lim, count, pts, outCount, outPts, &b) != 0) return 1;
  const JsPoint &f = b.f, &u = b.u, &n = b.n;
  JsV3SectPtRec* rec = b.rec;
  const int nrec = b.nrec;
  JsPoint* out = nullptr;
  const int total = 2 * nrec + 2;
  if (JkMemAlloc(sizeof(JsPoint) * static_cast<size_t>(total), &out) != 0) {
    JkMemFree(&rec);
    return DbErrLog(kDbErrNoMemory, "CdV3SectOrthPts");
  }
  int k = 0;
  while (k < nrec && rec[k].t < 0.0) ++k;
  double prev = 0.0;
  // The k records behind the first point fill slots 2k down to 1, written backwards because each
  // offset builds on the one nearer the first point. Slot 0 stays free for the start.
  for (int r = k - 1, slot = 2 * k; r >= 0; --r, slot -= 2) {  // behind the first point, inward to outward
    JsPoint q{};
    double s = 0.0;
    Leg(f, u, n, count, pts, rec[r], &q, &s);
    out[slot] = At(q, prev, n);
    out[slot - 1] = At(q, s, n);
    prev = s;
  }
  // The offset restarts at 0, so slots 2k and 2k + 1 both lie on the main line when there are
  // records on both sides.
  prev = 0.0;
  for (int r = k, slot = 2 * k + 1; r < nrec; ++r, slot += 2) {
    JsPoint q{};
    double s = 0.0;
    Leg(f, u, n, count, pts, rec[r], &q, &s);
    out[slot] = At(q, prev, n);
    out[slot + 1] = At(q, s, n);
    prev = s;
  }
  JkMemFree(&rec);
  // The outermost vertex behind, or the first point when there are no steps. The start is measured
  // from here, so it counts only if it lies beyond that vertex.
  const JsPoint s0 = nrec > 0 ? out[1] : f;
  if (start && Dot(*start, s0, u) < 0.0)
    out[0] = At(s0, Dot(*start, s0, u), u);
  else
    out[0] = LineEnd(s0, Neg(u), lim, nullptr);
  const JsPoint e0 = nrec > 0 ? out[2 * nrec] : f;
  out[total - 1] = LineEnd(e0, u, lim, end);
  *outCount = total;
  *outPts = out;
  return 0;
}

// The one-sided form: the line starts at the first point and takes only the steps between it and
// the end. With first (0, 0), direction (1, 0), the pairs (4, 0), (4, 3) and (12, 0), (12, 5) and
// end (10, 1), the second step is dropped and the result is (0, 0), (4, 0), (4, 3), (10, 3).
int SctnOffPolyGt(const JsPoint* first, const JsPoint* second, const double lim[4], const JsPoint* end, int count,
                  const JsSmrtpntData* pts, int* outCount, JsPoint** outPts) {
  Base b;
  if (Begin("SctnOffPolyGt", first, second, lim, count, pts, outCount, outPts, &b) != 0) return 1;
  const JsPoint &f = b.f, &u = b.u, &n = b.n;
  JsV3SectPtRec* rec = b.rec;
  const int nrec = b.nrec;
  double endT = kFarParam;
  // An end that is not ahead of the first point does not limit the steps; endT then stays at
  // kFarParam.
  if (end && Dot(*end, f, u) >= kTol) endT = Dot(*end, f, u);
  int lo = 0, hi = 0;  // the records taken: [lo, hi)
  while (lo < nrec && !(rec[lo].t > -kTol)) ++lo;
  // The records are sorted by t, so those taken form one contiguous run and the block can be sized
  // before it is filled.
  hi = lo;
  while (hi < nrec && rec[hi].t < endT) ++hi;
  const int taken = hi - lo, total = 2 * taken + 2;
  JsPoint* out = nullptr;
  if (JkMemAlloc(sizeof(JsPoint) * static_cast<size_t>(total), &out) != 0) {
    JkMemFree(&rec);
    return DbErrLog(kDbErrNoMemory, "SctnOffPolyGt");
  }
  out[0] = f;
  double prev = 0.0;
  int w = 1;
  for (int r = lo; r < hi; ++r) {
    JsPoint q{};
    double s = 0.0;
    Leg(f, u, n, count, pts, rec[r], &q, &s);
    out[w++] = At(q, prev, n);
    out[w++] = At(q, s, n);
    prev = s;
  }
  JkMemFree(&rec);
  out[w] = LineEnd(out[w - 1], u, lim, end);
  *outCount = total;
  *outPts = out;
  return 0;
}

// Squares the polyline in place, each segment turned along the first real segment's direction u or
// its normal n by turns. (0, 0), (10, 0), (11, 4), (15, 5) becomes (0, 0), (10, 0), (10, 4), (15,
// 4). *pts must be a block JkMemResize can grow, and the caller must use *pts and *count afresh
// afterwards. 1 when no segment is longer than JgTolPoint.
int CdV3SectSquarePoly(const double lim[4], int* count, int extend, JsPoint** pts) {
  if (!lim || !count || !pts || (*count > 0 && !*pts)) return DbErrLog(kDbErrNullArg, "CdV3SectSquarePoly");
  if (*count < 2) return 0;
  JsPoint* p = *pts;
  int i = 0;
  while (i + 1 < *count && !(std::hypot(p[i + 1].x - p[i].x, p[i + 1].y - p[i].y) > JgTolPoint)) ++i;
  if (i + 1 >= *count) return 1;
  JsPoint u{}, n{};
  Frame(&p[i], &p[i + 1], &u, &n);
  bool alongN = true, lastAlongN = false;
  for (int j = i + 2; j < *count; ++j) {
    const JsPoint& d = alongN ? n : u;
    // Measured from the previous point as already squared, so the corrections carry forward.
    const double proj = Dot(p[j], p[j - 1], d);
    // A step along n may go either way, but one along u must advance. Otherwise the point
    // collapses onto its predecessor and the next one tries u again.
    if (!alongN && proj < kTol) {
      p[j] = p[j - 1];
      continue;
    }
    p[j] = {p[j - 1].x + proj * d.x, p[j - 1].y + proj * d.y, p[j - 1].z};
    lastAlongN = alongN;
    alongN = !alongN;
  }
  int noHit = 1;
  if (extend) {
    JsPoint e{};
    const JsPoint back = Neg(u);
    SctnExtSgmnt2Lim(&p[0], &back, lim, &noHit, &e);
    p[0] = e;
  }
  // The line has to finish along u, so a tail is added after a last step along n. Collapsed points
  // leave lastAlongN as it was.
  if (lastAlongN) {
    if (JkMemResize(sizeof(JsPoint) * static_cast<size_t>(*count + 1), pts) != 0)
      return DbErrLog(kDbErrNoMemory, "CdV3SectSquarePoly");
    // The resize may have moved the block, so the old p must not be used any more.
    p = *pts;
    p[*count] = At(p[*count - 1], kCdV3SectNoHitLen, u);
    ++*count;
  }
  // Runs after the tail is added, so it is the tail that reaches the limits. On a miss e equals
  // the point and nothing moves.
  if (extend) {
    JsPoint e{};
    SctnExtSgmnt2Lim(&p[*count - 1], &u, lim, &noHit, &e);
    p[*count - 1] = e;
  }
  return 0;
}

// Gives unit normals of the first and last segments longer than JgTolPoint, turned by the side of
// the last one on which the pick lies. For (0, 0), (10, 0) and pick (5, -2) the cross product is
// -20, so *side is 0 and both directions are (0, -1). 1 when no segment is long enough.
int CdSectGetArrowDir(int count, const JsPoint* pts, const JsPoint* pick, int* side, JsPoint dirs[2]) {
  if (!pts || !pick || !side || !dirs || count < 0) return DbErrLog(kDbErrNullArg, "CdSectGetArrowDir");
  auto longer = [&](int k) { return std::hypot(pts[k + 1].x - pts[k].x, pts[k + 1].y - pts[k].y) > JgTolPoint; };
  int a = 0;
  while (a + 1 < count && !longer(a)) ++a;
  if (a + 1 >= count) return 1;
  int b = count - 2;
  while (b > a && !longer(b)) --b;
  JsPoint d1{pts[a + 1].x - pts[a].x, pts[a + 1].y - pts[a].y, 0.0};
  JsPoint d2{pts[b + 1].x - pts[b].x, pts[b + 1].y - pts[b].y, 0.0};
  const JsPoint& last = pts[count - 1];
  const double wx = pick->x - last.x, wy = pick->y - last.y;
  *side = d2.x * wy - d2.y * wx > 0.0 ? 1 : 0;
  // Reversing the segments makes the left normals below point to the right. A pick exactly on the
  // line falls here too.
  if (*side == 0) d1 = Neg(d1), d2 = Neg(d2);
  const double l1 = std::hypot(d1.x, d1.y), l2 = std::hypot(d2.x, d2.y);
  dirs[0] = {-d1.y / l1, d1.x / l1, 0.0};
  dirs[1] = {-d2.y / l2, d2.x / l2, 0.0};
  return 0;
}

// Returns the position of the last but one face word belonging to the feature uid: matches at 2, 7
// and 12 give 7. 0 when there are fewer than two.
int CdV3SectFindFtrFace(const int* label, int len, const int32_t uid[3]) {
  if (!label || !uid) return 0;
  int last = 0, before = 0, matches = 0;
  for (int p = 0; p < len; ++p) {
    // The answer is given only at the terminating 0, since a later match would still shift it.
    if (label[p] == 0) return matches >= 2 ? before : 0;
    if (!IsFaceType(label[p])) continue;
    int32_t f[3] = {0, 0, 0};
    if (CdLblFtrUid(label + p, f) != 0 || f[0] != uid[0] || f[1] != uid[1] || f[2] != uid[2]) continue;
    before = last;
    last = p;
    ++matches;
  }
  return 0;  // no terminating 0 within the label's length
}
