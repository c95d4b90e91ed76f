// Checks and repairs of a cell polygon before triangulation, and the
// least-squares normal of a point set.
#include "tess/CellPolyCheck.h"

#include <cmath>
#include <vector>

#include "core/JkMem.h"
#include "core/JkNumeric.h"
#include "geom/GeomBox.h"
#include "geom/GeomSegIsect.h"
#include "query/EdgEval.h"
#include "tess/TessErr.h"

namespace {

// A dropped point whose node lies inside a pre-edge polyline frees its
// boundary point for another cell.
void ClearBndFlag(const JsPreEdgEvent* nodes, JsBndPnt* bnd, const JsCellPnt& p) {
  // A negative index means the point has no node to look up.
  if (p.node < 0) return;
  const JsPreEdgEvent& n = nodes[p.node];
  // Only nodes of kind kNodeBndPnt hold an index into bnd in prevB; bnd may be null, and then no
  // flag is touched.
  if (bnd && n.kind == kNodeBndPnt && n.prevB >= 0) bnd[n.prevB].flag = 0;
}

// The flags are cleared while count still covers the points. The block and its capacity stay with
// the polygon, and a count of 0 tells the caller that there is nothing to triangulate.
void Empty(const JsPreEdgEvent* nodes, JsBndPnt* bnd, JsCellPoly* poly) {
  for (int k = 0; k < poly->count; ++k) ClearBndFlag(nodes, bnd, poly->points[k]);
  poly->count = 0;
}

// Keeps the points marked in keep, clearing the flags of the others.
void Compact(const JsPreEdgEvent* nodes, JsBndPnt* bnd, JsCellPoly* poly, const std::vector<char>& keep) {
  // The write index never passes the read index, so points move down in place without overwriting
  // one not yet read, and their order is kept.
  int w = 0;
  for (int k = 0; k < poly->count; ++k) {
    if (keep[k])
      poly->points[w++] = poly->points[k];
    else
      ClearBndFlag(nodes, bnd, poly->points[k]);
  }
  poly->count = w;
}

// Expansion along the first row (a, b, c); the arguments are given row by row.
double Det3(double a, double b, double c, double d, double e, double f, double g, double h, double i) {
  return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}

JsPoint2 Uv(const JsCellPnt& p) { return JsPoint2{p.pnt.u, p.pnt.v}; }

double DistSq(const JsCellPnt& a, const JsCellPnt& b) {
  const double p[3] = {a.pnt.x, a.pnt.y, a.pnt.z}, q[3] = {b.pnt.x, b.pnt.y, b.pnt.z};
  return JkPt3Dist2PntSqr(p, q);
}

}  // namespace

// Fits a plane by least squares in three forms, each solved for another coordinate, and uses the
// one with the largest determinant. A single form would fail for some directions: for the unit
// square in the plane x = 5 the determinants d1 and d3 are 0 while d2 is 4, so x is fitted and the
// normal is (-1, 0, 0). The sign follows from the form chosen, not from the order of the points.
int EstNormalAxis(int count, const double* points, double normal[3]) {
  if (count < 0 || (count > 0 && !points) || !normal) return 1;
  double sx = 0, sy = 0, sz = 0, sxx = 0, syy = 0, szz = 0, sxy = 0, syz = 0, sxz = 0;
  for (int k = 0; k < count; ++k) {
    const double x = points[3 * k], y = points[3 * k + 1], z = points[3 * k + 2];
    sx += x;
    sy += y;
    sz += z;
    sxx += x * x;
    syy += y * y;
    szz += z * z;
    sxy += x * y;
    syz += y * z;
    sxz += x * z;
  }
  const double n = count;
  // The normal equations of z = a x + b y + k, x = a y + b z + k and
  // y = a x + b z + k.
  const double d1 = Det3(sxx, sxy, sx, sxy, syy, sy, sx, sy, n);
  const double d2 = Det3(syy, syz, sy, syz, szz, sz, sy, sz, n);
  const double d3 = Det3(sxx, sxz, sx, sxz, szz, sz, sx, sz, n);
  int fit;
  double d;
  if (std::fabs(d1) >= std::fabs(d2) && std::fabs(d1) >= std::fabs(d3)) {
    fit = 1;
    d = d1;
  } else if (std::fabs(d2) >= std::fabs(d3)) {
    fit = 2;
    d = d2;
  } else {
    fit = 3;
    d = d3;
  }
  // Written as a negated comparison so that a NaN determinant is refused as well. No points, or
  // points on one line, leave no usable determinant and end here.
  if (!(std::fabs(d) >= 1e-10)) return 1;
  // Cramer's rule on the chosen system [[p, r, s1], [r, q, s2], [s1, s2, n]]
  // with the right side (t1, t2, t3).
  auto solve = [&](double p, double r, double s1, double q, double s2, double t1, double t2, double t3, double* a,
                   double* b) {
    *a = Det3(t1, r, s1, t2, q, s2, t3, s2, n) / d;
    *b = Det3(p, t1, s1, r, t2, s2, s1, t3, n) / d;
  };
  double a = 0, b = 0;
  if (fit == 1) solve(sxx, sxy, sx, syy, sy, sxz, syz, sz, &a, &b);
  if (fit == 2) solve(syy, syz, sy, szz, sz, sxy, sxz, sx, &a, &b);
  if (fit == 3) solve(sxx, sxz, sx, szz, sz, sxy, syz, sy, &a, &b);
  const double len = std::sqrt(a * a + b * b + 1.0);
  // Each row is the gradient of its fitted form, for example (a, b, -1) for z = a x + b y + k. The
  // constant component keeps the length at 1 or more, so the division is always defined.
  const double v[3][3] = {{a, b, -1.0}, {-1.0, a, b}, {a, -1.0, b}};
  for (int k = 0; k < 3; ++k) normal[k] = v[fit - 1][k] / len;
  return 0;
}

int CellPolyIsFlat(int count, const JsCellPnt* points, double tol) {
  return CellPolyFlatTest(count, points, tol, true);
}

int CellPolyFlatTest(int count, const JsCellPnt* points, double tol, bool boxTest) try {
  if (count < 3 || !points) return 1;
  std::vector<JsPoint> space(count);
  std::vector<double> xyz(3 * static_cast<size_t>(count));
  double box[4];
  JkBndBoxInit(2, box);
  for (int k = 0; k < count; ++k) {
    space[k] = JsPoint{points[k].pnt.x, points[k].pnt.y, points[k].pnt.z};
    xyz[3 * k] = points[k].pnt.x;
    xyz[3 * k + 1] = points[k].pnt.y;
    xyz[3 * k + 2] = points[k].pnt.z;
    const double uv[2] = {points[k].pnt.u, points[k].pnt.v};
    JkBndBoxGrowPnt(2, box, uv);
  }
  int distinct = 0;
  // When the points cannot be counted or no normal can be fitted, the answer is 0, so a doubtful
  // polygon is kept rather than dropped.
  if (JkCkPtList(count, space.data(), tol, &distinct) != 0) return 0;
  if (distinct < 3) return 1;
  // A polygon that is a mere sliver along u or v counts as flat, whatever its extent in space.
  if (boxTest && (box[1] - box[0] < tol || box[3] - box[2] < tol)) return 1;
  double nrm[3];
  if (EstNormalAxis(count, xyz.data(), nrm) != 0) return 0;
  // Sums the cross products of successive points around the closed ring. Half its component along
  // the normal is the signed area: the unit square in z = 0 gives a sum of (0, 0, 2) and, with the
  // normal (0, 0, -1), an area of -1. The sign carries no meaning here, only the distance from
  // zero.
  double sum[3] = {0, 0, 0};
  for (int k = 0; k < count; ++k) {
    const JsPoint& p = space[k];
    const JsPoint& q = space[(k + 1) % count];
    sum[0] += p.y * q.z - p.z * q.y;
    sum[1] += p.z * q.x - p.x * q.z;
    sum[2] += p.x * q.y - p.y * q.x;
  }
  const double area = 0.5 * (nrm[0] * sum[0] + nrm[1] * sum[1] + nrm[2] * sum[2]);
  return JkDoubleEqTol(area, 0.0, tol) ? 1 : 0;
} catch (...) {
  // The check could not be made: the polygon is kept.
  TessErrCaught("CellPolyIsFlat");
  return 0;
}

// Removes places where the walk goes to a node and straight back, recognised by equal node indices
// two points apart. Polygons of fewer than six points are left alone.
int CellPolySpikesRemove(JsPreEdgEvent* nodes, JsBndPnt* bnd, JsCellPoly* poly) try {
  if (!nodes || !poly) return TessErrLog(TESS_ERR_BAD_ARG, "CellPolySpikesRemove");
  const int n = poly->count;
  if (n < 6) return 0;
  const JsCellPnt* P = poly->points;
  std::vector<char> keep(n, 0);
  int s = 0, e = n;
  // The polygon runs out to its first point and back.
  if (P[n - 1].node == P[1].node) {
    // With nodes 9 4 5 6 7 4 the tip 9 and the second 4 fall away, leaving 4 5 6 7.
    s = 1;
    e = n - 1;
  }
  int k = s, first = -1;
  while (k + 2 < e) {
    if (P[k].node == P[k + 2].node) {
      // Skips the base and the tip and goes on at the second visit to the base: 1 2 3 2 4 5 6
      // becomes 1 2 4 5 6.
      k += 2;
      continue;
    }
    keep[k] = 1;
    if (first < 0) first = k;
    ++k;
  }
  // The tail closes on the first point kept: when it starts at that point's
  // node, it is the way out and back.
  if (first < 0 || P[k].node != P[first].node)
    for (; k < e; ++k) keep[k] = 1;
  int kept = 0;
  for (int i = 0; i < n; ++i) kept += keep[i];
  // Returns before anything is removed, so the caller's Empty still sees every point and can clear
  // all the flags.
  if (kept < 3) return 1;
  if (kept < n) Compact(nodes, bnd, poly, keep);
  return 0;
} catch (...) {
  return TessErrCaught("CellPolySpikesRemove");
}

int CellPolyNearPointsRemove(JsPreEdgEvent* nodes, JsBndPnt* bnd, JsCellPoly* poly, double tol) try {
  if (!nodes || !poly) return TessErrLog(TESS_ERR_BAD_ARG, "CellPolyNearPointsRemove");
  const int n = poly->count;
  const JsCellPnt* P = poly->points;
  // Squared distances are compared, and the cap of 1e-10 means that points more than 1e-5 apart
  // are never merged, however large tol is.
  const double limit = std::fmin(tol * tol, 1e-10);
  std::vector<char> keep(n, 1);
  // q is the last point kept, i the point under test and k the one after it.
  int i = 1, k = 2, q = 0;
  while (k < n) {
    if (DistSq(P[q], P[i]) < limit) {
      keep[i] = 0;
      i = k;
    } else {
      // Of two close points the later one stays. It becomes the new reference q, so the walk moves
      // on by two points.
      if (DistSq(P[k], P[i]) < limit) keep[i] = 0;
      q = k;
      i = k + 1;
    }
    k = i + 1;
  }
  // With k equal to n the last point has not been compared with its forerunner yet; if they are
  // close, the last one stays.
  if (k == n && n >= 2 && DistSq(P[n - 2], P[n - 1]) < limit) keep[n - 2] = 0;
  int kept = 0;
  for (int j = 0; j < n; ++j) kept += keep[j];
  if (kept <= 2) return 1;
  if (kept < n) Compact(nodes, bnd, poly, keep);
  return 0;
} catch (...) {
  return TessErrCaught("CellPolyNearPointsRemove");
}

int CellPolyPrepare(JsApplTopTable* tt, const JsXRef2* face, int mode, JsCellPoly* poly, JsPreEdgEvent* nodes,
                    JsBndPnt* bnd, double tol, int* first, int* second) {
  if (!tt || !face) return TessErrLog(TESS_ERR_BAD_ARG, "CellPolyPrepare");
  // Binds the face evaluation to the rules and turns the uv box test on; the lambda holds the two
  // pointers only for the length of the call below.
  const CellPolyRules rules{true, [tt, face](double u, double v, double pnt[3], double nrm[3]) {
                              return JkFaceEval(tt, face->b, face->a, u, v, 1, pnt, nrm, nullptr, nullptr, nullptr);
                            }};
  return CellPolyPrepareBy(rules, mode, poly, nodes, bnd, tol, first, second);
}

// The order matters: flat polygons go first, then close points and spikes, and the crossing search
// runs on what is left. A dropped polygon is reported as 0 with a count of 0, not as an error;
// first and second stay -1 when no crossing is found.
int CellPolyPrepareBy(const CellPolyRules& rules, int mode, JsCellPoly* poly, JsPreEdgEvent* nodes, JsBndPnt* bnd,
                      double tol, int* first, int* second) {
  if (!rules.eval || !poly || !nodes || !first || !second || poly->count < 0 || (poly->count > 0 && !poly->points))
    return TessErrLog(TESS_ERR_BAD_ARG, "CellPolyPrepare");
  *first = *second = -1;
  if (mode == kCellModeV) return 0;
  // The crossing search below compares pairs of segments, so its cost grows with the square of the
  // count.
  if (mode == kCellModeBoundary && poly->count > 100) return 0;
  if (poly->count < 7 && CellPolyFlatTest(poly->count, poly->points, 1e-9, rules.uvBoxTest)) {
    Empty(nodes, bnd, poly);
    return 0;
  }
  // Polygons that follow the face boundary keep their close points; as mode V has already
  // returned, this concerns mode U.
  if (mode != kCellModeBoundary && CellPolyNearPointsRemove(nodes, bnd, poly, tol)) {
    Empty(nodes, bnd, poly);
    return 0;
  }
  if (CellPolySpikesRemove(nodes, bnd, poly)) {
    Empty(nodes, bnd, poly);
    return 0;
  }
  // The first crossing of two segments that are not neighbours.
  const int n = poly->count;
  JsCellPnt* P = poly->points;
  int code = kSegMiss, si = -1, sj = -1;
  JsPoint2 x{};
  for (int i = 0; i + 1 < n && si < 0; ++i) {
    const JsPoint2 a0 = Uv(P[i]), a1 = Uv(P[i + 1]);
    for (int j = i + 2; j + 1 < n; ++j) {
      const JsPoint2 b0 = Uv(P[j]), b1 = Uv(P[j + 1]);
      const int c = Isect2dLineSeg(&a0, &a1, &b0, &b1, 1e-12, &x);
      if (c == kSegMiss || c == kSegOverlap) continue;
      // The first and the last segment meet where the polygon closes.
      if (i == 0 && j == n - 2 && (c == kSegEndToEnd || c == kSegAtA1)) continue;
      code = c;
      si = i;
      sj = j;
      break;
    }
  }
  if (si < 0) return 0;
  *first = si;
  *second = sj;
  // A mere touch adds no vertex: first and second then name the starting points of the two
  // segments.
  if (code != kSegCross) return 0;
  auto near = [&](const JsCellPnt& p) { return std::fabs(p.pnt.u - x.u) + std::fabs(p.pnt.v - x.v) < 1e-12; };
  // The crossing lies on an existing vertex and one of the two loops would be very short, so no
  // points are added. With 6 points and segments 0 and 4, the way round the end is 0 - 4 + 6 = 2,
  // below 3.
  if ((near(P[si]) || near(P[si + 1]) || near(P[sj]) || near(P[sj + 1])) && (sj - si < 3 || si - sj + n < 3)) return 0;
  // The crossing made a vertex of both segments.
  double pnt[3], nrm[3];
  // Evaluated before any point moves, so a failure here inserts nothing.
  if (const int st = rules.eval(x.u, x.v, pnt, nrm)) return st;
  if (n + 2 > poly->capacity) {
    void* p = poly->points;
    if (const int st = JkMemResize(sizeof(JsCellPnt) * (n + 2), &p)) return st;
    poly->points = static_cast<JsCellPnt*>(p);
    poly->capacity = n + 2;
    // The resize may move the block, so the local pointer is taken anew.
    P = poly->points;
  }
  // The new vertex takes the node, mark and boundary index of the point that follows it; only
  // position and normal are its own.
  auto crossing = [&](const JsCellPnt& next) {
    JsCellPnt c = next;
    c.pnt = JsPreEdgPolyPnt{x.u, x.v, pnt[0], pnt[1], pnt[2], nrm[0], nrm[1], nrm[2]};
    return c;
  };
  // Both vertices are built before the shifts, which overwrite the points they copy from.
  const JsCellPnt xi = crossing(P[si + 1]), xj = crossing(P[sj + 1]);
  // Moves from the back so that no point is overwritten before it is copied. With 6 points, si = 1
  // and sj = 4, the order becomes 0 1 X 2 3 4 X 5, and first and second are 2 and 6, the two
  // places of the crossing X.
  for (int k = n - 1; k > sj; --k) P[k + 2] = P[k];
  P[sj + 2] = xj;
  for (int k = sj; k > si; --k) P[k + 1] = P[k];
  P[si + 1] = xi;
  poly->count = n + 2;
  *first = si + 1;
  *second = sj + 2;
  return 0;
}
