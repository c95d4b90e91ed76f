#pragma once
// Picking: colour picks (identifiers drawn in place of colours), closest
// points, the pick centre and region tests. Which identifiers lie under a
// region is the test's to say (DiTestSetPickedIds); by default every
// identifier drawn during the colour pick is under it.
#include "disp/DispApi.h"

TARVO_DISP_API int diColorPickStart(int mode);
// The identifier of what is drawn next (recorded with each drawing).
TARVO_DISP_API int diColorPickSetID(int mode, int id);
TARVO_DISP_API int diColorPickEnd();
// The identifiers under the w x h region centred at (cx, cy): *n of them in
// *ids, a block from JkMemAlloc the caller frees (null when n is 0).
TARVO_DISP_API int diColorPickInqPickedIDs(int cx, int cy, int w, int h, int mode, int* n, int** ids);
// The same for a small window, nearest first.
TARVO_DISP_API int diColorPickInqClosestPickedIDs(int x, int y, int w, int h, int mode, int* n, int** ids);
// The answer of the closest-point inquiries when no point qualifies (and,
// logged, when the arguments are refused).
constexpr int kDiNoPoint = -1;

// Index of the point (count points of dim 2 or 3 coordinates) whose device
// position lies nearest the cursor; kDiNoPoint for none. best receives its
// coordinates.
TARVO_DISP_API int diInqClosestPoint(const float cursor[2], const double* pts, int dim, int mode, int count,
                                     double* best);
TARVO_DISP_API int diInqClosestPoint(const float cursor[2], const float* pts, int dim, int mode, int count,
                                     float* best);
// The same over interpolation points.
TARVO_DISP_API int diInqClosestIpt(const float cursor[2], const double* pts, int count);
// Nearest of count 3D float points within the aperture, kDiNoPoint when none is.
TARVO_DISP_API int diInqClosestPt3Z(const float cursor[2], const float* pts, int count, float* best);
// The pick centre: a world point, kept as its device position.
TARVO_DISP_API int diSetPickCenter(const double p[3]);
TARVO_DISP_API int diPickActVu();
// The viewport under the pick centre (the active one when none holds it).
TARVO_DISP_API int diPntVuAct();
// 1 when the device point lies within the aperture of the pick region (a
// null point: 0, logged).
TARVO_DISP_API int diTestPoint(const float dev[3]);
// The rectangle (x, y, w, h in device pixels) against the pick region;
// logged with its four arguments as reals.
enum DiRectTest : int { kDiRectApart = 0, kDiRectOverlaps = 1, kDiRectHoldsRegion = 2 };
TARVO_DISP_API int diTestRect2(float x, float y, float w, float h);
TARVO_DISP_API int diStencilEnd();
// Stencil modes: what drawing does to the stencil buffer, or what the
// stencil lets through, until the next mode or diStencilEnd.
enum DiStencilMode : int {
  kDiStencilWrite = 1,    // filled shapes are written into the stencil
  kDiStencilTest = 2,     // only what lies inside the written areas is drawn
  kDiStencilExclude = 3,  // only what lies outside the written areas is drawn
};
// 0; 1 (logged) for another mode.
TARVO_DISP_API int diStencilMode(int mode);
// Filled shapes of the stencil areas, in the current matrix: the rectangle
// of 2D limits {x min, x max, y min, y max}, the circle about (cx, cy) and
// count triangles of 2D points (six doubles each). 0; 1 (logged) for a
// null array, a negative count or a negative radius.
TARVO_DISP_API int diFillRect2(const double lim[4]);
TARVO_DISP_API int diFillCircle2(double cx, double cy, double radius);
TARVO_DISP_API int diFillTris2(const double* xy, int count);
