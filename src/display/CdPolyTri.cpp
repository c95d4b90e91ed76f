// Convex polygons into triangle index lists: a fan from the first point.
#include "display/CdPolyTri.h"

#include <climits>

#include "common/DbMsg.h"
#include "core/JkMem.h"

int CdPolyConvexToTri(const JsPoint* pts, int n, int** tris, int* count) {
  constexpr char kOp[] = "CdPolyConvexToTri";
  if (!pts || !tris || !count) return DbErrLog(kDbErrNullArg, kOp);
  // Fewer than three points give no triangle; more than INT_MAX / 3 + 2
  // give an index count an int cannot hold.
  if (n < 3 || n - 2 > INT_MAX / 3) return DbErrLog(kDbErrBadArg, kOp);
  const int m = 3 * (n - 2);
  *count = m;
  int* out = nullptr;
  if (JkMemAlloc(sizeof(int) * static_cast<size_t>(m), &out) != 0) {
    *tris = nullptr;
    return 1;
  }
  for (int t = 0; t < n - 2; ++t) {
    out[3 * t] = 0;
    out[3 * t + 1] = t + 1;
    out[3 * t + 2] = t + 2;
  }
  *tris = out;
  return 0;
}
