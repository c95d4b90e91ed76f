// Ear clipping of a simple polygon: the corners are projected on the
// coordinate plane nearest the polygon's plane, turned counter-clockwise,
// and the first convex corner whose triangle holds no other corner is cut
// off until three remain.
#include "pin/JkPolyToTri.h"

#include <cmath>
#include <vector>

namespace {

constexpr double kTol = 1e-12;

struct P2 {
  double x, y;
};

double Cross(const P2& a, const P2& b, const P2& c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

bool Inside(const P2& p, const P2& a, const P2& b, const P2& c) {
  return Cross(a, b, p) >= -kTol && Cross(b, c, p) >= -kTol && Cross(c, a, p) >= -kTol;
}

}  // namespace

int JkPolyToTri(const JsPoint* pts, int n, int* tris) {
  if (!pts || !tris) return -1;
  if (n >= 2 && pts[0].x == pts[n - 1].x && pts[0].y == pts[n - 1].y && pts[0].z == pts[n - 1].z) --n;
  if (n < 3) return -1;
  // Newell's normal picks the plane to work on.
  double nx = 0, ny = 0, nz = 0;
  for (int i = 0; i < n; ++i) {
    const JsPoint& a = pts[i];
    const JsPoint& b = pts[(i + 1) % n];
    nx += (a.y - b.y) * (a.z + b.z);
    ny += (a.z - b.z) * (a.x + b.x);
    nz += (a.x - b.x) * (a.y + b.y);
  }
  const double ax = std::fabs(nx), ay = std::fabs(ny), az = std::fabs(nz);
  if (ax < kTol && ay < kTol && az < kTol) return -1;
  std::vector<P2> q(n);
  for (int i = 0; i < n; ++i) {
    if (az >= ax && az >= ay)
      q[i] = {pts[i].x, pts[i].y};
    else if (ax >= ay)
      q[i] = {pts[i].y, pts[i].z};
    else
      q[i] = {pts[i].z, pts[i].x};
  }
  double area = 0;
  for (int i = 0; i < n; ++i) area += q[i].x * q[(i + 1) % n].y - q[(i + 1) % n].x * q[i].y;
  std::vector<int> idx(n);
  for (int i = 0; i < n; ++i) idx[i] = area >= 0 ? i : n - 1 - i;
  int count = 0;
  while (idx.size() > 3) {
    const int m = static_cast<int>(idx.size());
    int ear = -1;
    for (int k = 0; k < m && ear < 0; ++k) {
      const P2& a = q[idx[(k + m - 1) % m]];
      const P2& b = q[idx[k]];
      const P2& c = q[idx[(k + 1) % m]];
      if (Cross(a, b, c) <= kTol) continue;  // reflex or flat corner
      bool empty = true;
      for (int j = 0; j < m && empty; ++j) {
        if (j == k || j == (k + m - 1) % m || j == (k + 1) % m) continue;
        empty = !Inside(q[idx[j]], a, b, c);
      }
      if (empty) ear = k;
    }
    if (ear < 0) ear = 0;  // not simple or flat run: cut on so that every corner is used
    tris[3 * count] = idx[(ear + m - 1) % m];
    tris[3 * count + 1] = idx[ear];
    tris[3 * count + 2] = idx[(ear + 1) % m];
    ++count;
    idx.erase(idx.begin() + ear);
  }
  tris[3 * count] = idx[0];
  tris[3 * count + 1] = idx[1];
  tris[3 * count + 2] = idx[2];
  return count + 1;
}
