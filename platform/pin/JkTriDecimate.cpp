// One level of detail of a face's triangles, as loose triangles.
#include "pin/JkTriDecimate.h"

#include <cmath>

#include "core/JkMem.h"

// Checks a face's triangles and copies them unchanged into one block of level words, headed by a
// code for the first tolerance in steps of 3/100000: 0.003 gives 100. A tolerance that is zero,
// negative or not finite gives 0, and a code too large for 32 bits stops at the maximum.
int32_t JkTriTolCode(double tol) {
  if (!(tol > 0) || !std::isfinite(tol)) return 0;
  const double code = std::round(tol * 100000.0 / 3.0);
  return code > 2147483647.0 ? 2147483647 : static_cast<int32_t>(code);
}

int JkTriDecimate(int nNodes, const void* /*nodes*/, int nTris, const int32_t (*tris)[4], int* levels,
                  const double* tols, int* nWords, int32_t** words) {
  if (nWords) *nWords = 0;
  if (words) *words = nullptr;
  if (!levels || !tols || !nWords || !words || nNodes < 0 || nTris < 0 || (nTris > 0 && !tris)) return 1;
  for (int k = 0; k < nTris; ++k)
    for (int c = 0; c < 3; ++c)
      if (tris[k][c] < 0 || tris[k][c] >= nNodes) return 1;
  // Counted in 64 bits so the int limit can be tested before narrowing; two triangles take 3 + 6 =
  // 9 words.
  const long long n = kJkTriLevelHead + 3LL * nTris;
  if (n > 2147483647LL) return 1;
  int32_t* w = nullptr;
  if (JkMemAlloc(sizeof(int32_t) * static_cast<size_t>(n), &w) != 0) return 1;
  w[0] = JkTriTolCode(tols[0]);
  w[1] = static_cast<int32_t>(n);
  w[2] = nTris;
  for (int k = 0; k < nTris; ++k)
    for (int c = 0; c < 3; ++c) w[kJkTriLevelHead + 3 * k + c] = tris[k][c];
  *words = w;
  *nWords = static_cast<int>(n);
  *levels = 1;
  return 0;
}
