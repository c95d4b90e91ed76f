#pragma once
// The clipping at breaks and the single-break carries the point
// conversions and break checks of broken views call, built alongside them
// and reached here until they are joined (src/README.md, Hooks).
#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "om/OmTypes.h"

// The break operations these call. pntFromBroken: p carried from the
// broken view back over one break (n points, the offset point last; curved
// for an S-curve break). pntToBroken: p carried over one break into the
// broken view (gap vector, shift), *inStrip 1 when it lies in the removed
// strip, moved onto the break only with snap; 1 when the break has fewer
// than three points or the projection fails. brkClip: the view's break
// clip object (no intersections, the drawing bin, no running limits),
// freed by clipPurge; clipPntTest: p tested against it (result 1 kept, -1
// cut away; p moved across the breaks it lies beyond); clipBrk: break i of
// its list (kind 4 straight, 5 curved; its points, the offset point last,
// and its gap), 1 past the last. edgePnts: the outline points of a broken
// view (n points, a JkMemAlloc block the caller frees). clipLim: the limits
// a view keeps after one break (the line start, end and offset point, the
// gap, the margin, the box; out xmin, xmax, ymin, ymax). lineKept: whether
// line which (1 first, 2 second) of break i of a list (sheet units) keeps a
// piece once cut by the region of the earlier breaks and the boundaries of
// the later ones (*kept 1) or vanishes (0). clipCrv: a curve cut by the
// clip object into *n pieces (the caller frees each with JkCrvFree and the
// array with JkMemFree). Each answers 0 on
// success. While one is null its caller logs kDbErrNoService and fails with
// 1, its inputs unchanged.
struct JsCdV3BrkPendCalls {
  int (*pntFromBroken)(int curved, int n, const double* pts, const double gap[2], double p[2]);
  int (*pntToBroken)(int curved, int n, const double* pts, const double gap[2], const double shift[2], double p[2],
                     int* inStrip, int snap);
  int (*brkClip)(JsObjHandle* view, void** clip);
  int (*clipPntTest)(double p[2], void* clip, int* result);
  int (*clipBrk)(void* clip, int i, int* kind, int* n, const double** pts, double* gap);
  int (*clipPurge)(void* clip);
  int (*edgePnts)(JsObjHandle* view, int* n, double** pts);
  int (*clipLim)(const double st[2], const double ed[2], const double off[2], double gap, double margin, double xmin,
                 double xmax, double ymin, double ymax, double out[4]);
  int (*lineKept)(JsObjHandle* view, JsListObj* list, int i, int which, int* kept);
  int (*clipCrv)(JsNurbCurv* crv, void* clip, int* n, JsNurbCurv*** pieces);
};
TARVO_DB_API extern JsCdV3BrkPendCalls JgCdV3BrkPendCalls;
