// Placement inverse and comparison, box corners and edges, and the frozen
// matrix stack over the display's.
#include "access/CdMatrix.h"

#include <cmath>

#include "common/DbMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispMatrix.h"
#include "disp/DispView.h"
#include "disp/DispVisible.h"

int JgCdFreezeActMat = 0;
int JgCdModActMat = 0;

namespace {

constexpr double kZeroed = 1e-12;
constexpr double kDefaultDrawSize = 15.0;  // pixels

// The minimum of an axis stands at 2 * axis and its maximum at 2 * axis + 1; CdBoxBelowDrawSize
// relies on this when it takes the extents.
enum Box : int { kXmin, kXmax, kYmin, kYmax, kZmin, kZmax };

// The corner order of a box face: (xmin, ymin), (xmax, ymin), (xmax, ymax), (xmin, ymax).
constexpr int kCornerX[4] = {kXmin, kXmax, kXmax, kXmin};
constexpr int kCornerY[4] = {kYmin, kYmin, kYmax, kYmax};

void Put(double* out, double x, double y, double z) {
  out[0] = x;
  out[1] = y;
  out[2] = z;
}

}  // namespace

int CdInvMat(const JsMat3* in, JsMat3* out) {
  if (!in || !out) return DbErrLog(kDbErrNullArg, "CdInvMat");
  if (in->ident) {
    *out = *in;
    return 0;
  }
  const JsMat3 a = *in;  // out may be in
  JsMat3 r{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) r.m[i][j] = a.m[j][i];
  }
  for (int i = 0; i < 3; ++i) {
    // For a quarter turn about z (x axis to y axis) with origin (5, 0, 0), the inverse origin is
    // (0, 5, 0): for i = 1 the sum is -1 * 5, negated to 5.
    r.m[i][3] = -(a.m[0][i] * a.m[0][3] + a.m[1][i] * a.m[1][3] + a.m[2][i] * a.m[2][3]);
  }
  r.ident = 0;
  *out = r;
  return 0;
}

int CdCmpMat(const JsMat3* a, const JsMat3* b) { return diMatCmp(a, b); }

int CdPushMat(const JsMat3* m) {
  // Traced from 1: the outer push makes it 2 without the display, a nested push reaches the
  // display and makes it 3, its pop makes it 2 and pops the display, and the outer pop makes it 1
  // and is absorbed. The counter then stays 1 until the caller clears it.
  if (JgCdFreezeActMat == 1) {
    JgCdFreezeActMat = 2;
    return JgCdFreezeActMat;
  }
  const int st = diMatPush(m);
  ++JgCdModActMat;
  if (JgCdFreezeActMat <= 0) return st;
  return ++JgCdFreezeActMat;
}

int CdPopMat() {
  // The test for a positive counter comes first, so an unfrozen pop leaves the counter at 0
  // instead of taking it below.
  if (JgCdFreezeActMat > 0 && --JgCdFreezeActMat == 1) return kCdPopMatAbsorbed;
  const int st = diMatPop();
  ++JgCdModActMat;
  return st;
}

int CdDispMatZero() {
  const int st = diMatZero();
  ++JgCdModActMat;
  return st;
}

int CdBoxPnt(const double box[6], double out[24]) {
  if (!box || !out) return DbErrLog(kDbErrNullArg, "CdBoxPnt");
  for (int face = 0; face < 2; ++face) {
    const double z = box[face == 0 ? kZmin : kZmax];
    // Each corner takes three doubles: face 1, corner 2 starts at 3 * (4 + 2) = 18 and holds
    // (xmax, ymax, zmax).
    for (int c = 0; c < 4; ++c) Put(out + 3 * (4 * face + c), box[kCornerX[c]], box[kCornerY[c]], z);
  }
  return 0;
}

int CdBox2Corners(const double box2[4], double out[8]) {
  if (!box2 || !out) return DbErrLog(kDbErrNullArg, "CdBox2Corners");
  for (int c = 0; c < 4; ++c) {
    out[2 * c] = box2[kCornerX[c]];
    out[2 * c + 1] = box2[kCornerY[c]];
  }
  return 0;
}

int CdBoxEdges(const double box[6], double out[72]) {
  if (!box || !out) return DbErrLog(kDbErrNullArg, "CdBoxEdges");
  double* p = out;
  for (int face = 0; face < 2; ++face) {
    const double z = box[face == 0 ? kZmin : kZmax];
    for (int c = 0; c < 4; ++c) {
      // The remainder closes the ring, joining corner 3 back to corner 0.
      const int d = (c + 1) % 4;
      Put(p, box[kCornerX[c]], box[kCornerY[c]], z);
      Put(p + 3, box[kCornerX[d]], box[kCornerY[d]], z);
      p += 6;
    }
  }
  // The vertical edges, from the corner (xmax, ymax) backwards round the face.
  constexpr int kVerticalOrder[4] = {2, 3, 0, 1};
  for (int c : kVerticalOrder) {
    Put(p, box[kCornerX[c]], box[kCornerY[c]], box[kZmin]);
    Put(p + 3, box[kCornerX[c]], box[kCornerY[c]], box[kZmax]);
    p += 6;
  }
  return 0;
}

int CdBoxIsZeroed(const double box[6]) {
  if (!box) {
    DbErrLog(kDbErrNullArg, "CdBoxIsZeroed");
    return 0;
  }
  for (int i = 0; i < 6; ++i) {
    // Written as a negated range test so that a NaN, which fails both comparisons, counts as not
    // zeroed.
    if (!(box[i] >= -kZeroed && box[i] <= kZeroed)) return 0;
  }
  return 1;
}

int CdBoxBelowDrawSize(double size, const double box[6]) {
  if (!box) {
    DbErrLog(kDbErrNullArg, "CdBoxBelowDrawSize");
    return 0;
  }
  if (!JgDispSmallObj || JgPrintActive) return 0;
  const double scale = diCurVuScale();
  // Keeps the division below from a zero scale, and turns away a NaN scale too.
  if (!(scale > 0)) return 0;
  // With size -1, scale 3 and a draw-time factor of 1 the threshold is 15 / 3 = 5: extents 4, 4, 4
  // answer 1, while 4, 4, 5 answer 0 because the comparison is strict.
  const double threshold = (size < 0 ? kDefaultDrawSize : size) / scale * diDrawTimeFact();
  for (int axis = 0; axis < 3; ++axis) {
    if (!(box[2 * axis + 1] - box[2 * axis] < threshold)) return 0;
  }
  return 1;
}
