#pragma once
// Section-line geometry on the sheet (z = 0): the stepped line through a
// section's definition points, its ends carried to the parent view's limits,
// a free polyline squared into alternate legs, the two arrow directions and
// the search of a feature's face in a face label.
#include <cstdint>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "sketch/CdSmrtpnt.h"

constexpr double kCdV3SectNoHitLen = 5.0;  // how far a line runs when the limits lie behind it

// One step point of a section line: its index among the smart points and
// its parameter along the main direction. In memory only, sorted by t.
struct JsV3SectPtRec {
  int32_t idx;      // index of the step point among the smart points
  uint8_t pad4[4];  // unused
  double t;         // (P - first) . u
};
static_assert(sizeof(JsV3SectPtRec) == 16, "a step record is 16 bytes");

// The order of step records (qsort): parameters within 1e-12 compare
// equal, otherwise ascending.
TARVO_DB_API int CdV3SectPtsCmp(const void* a, const void* b);

// The ray from p along dir (a unit vector) carried to the limits
// {xmin, xmax, ymin, ymax} widened by 5% on each side: the farthest
// projection of their corners ahead of p. With none ahead *noHit is 1 and
// *end is p. Always 0.
TARVO_DB_API int SctnExtSgmnt2Lim(const JsPoint* p, const JsPoint* dir, const double lim[4], int* noHit, JsPoint* end);

// The stepped section line through first and second: the even-numbered of
// the count smart points mark the steps, each with the following one (or
// itself, the last of an odd count) giving the leg's offset. The steps
// behind first come before it, outward to inward. The ends: the start point
// when it lies behind the first point of the line, the end point when it
// lies ahead of its last, else the line carried to the limits (5.0 beyond
// when they lie behind). *outPts is a JkMemAlloc block of
// (count + 1) / 2 * 2 + 2 points the caller frees; *outCount its points.
// 1 when first and second coincide (within 1e-12), an argument is missing
// or memory runs out; then *outCount is 0 and *outPts null.
TARVO_DB_API int CdV3SectOrthPts(const JsPoint* first, const JsPoint* second, const double lim[4], const JsPoint* start,
                                 const JsPoint* end, int count, const JsSmrtpntData* pts, int* outCount,
                                 JsPoint** outPts);
// The same line from the first point forward only: the steps ahead of it
// (and, with an end point, before it), then the last point at the end
// point's parameter or carried to the limits. As CdV3SectOrthPts otherwise.
TARVO_DB_API int SctnOffPolyGt(const JsPoint* first, const JsPoint* second, const double lim[4], const JsPoint* end,
                               int count, const JsSmrtpntData* pts, int* outCount, JsPoint** outPts);
// Squares the *count points of the JkMemAlloc block *pts in place: after the
// first leg longer than JgTolPoint (direction u) the legs run across it and
// along it in turn; a leg along u that would run backward collapses onto
// its point. A polyline ending across u gets a point 5.0 along u (the block
// is resized). With extend set both ends are carried to the limits.
// Fewer than 2 points: 0, unchanged. 1 when no leg is long enough or the
// resize fails (the points squared so far stay, the block and count valid).
TARVO_DB_API int CdV3SectSquarePoly(const double lim[4], int* count, int extend, JsPoint** pts);
// The arrow directions of a section line: side 1 when the pick point lies
// left of the last leg, else 0 with both legs reversed; dirs the unit left
// normals of the first and the last leg. 1 when no leg is longer than
// JgTolPoint (outputs untouched) or an argument is missing.
TARVO_DB_API int CdSectGetArrowDir(int count, const JsPoint* pts, const JsPoint* pick, int* side, JsPoint dirs[2]);
// The word position of the next-to-last face word of the label whose
// feature is uid; 0 when fewer than two match, and when the label has no
// terminating 0 within its len words.
TARVO_DB_API int CdV3SectFindFtrFace(const int* label, int len, const int32_t uid[3]);
