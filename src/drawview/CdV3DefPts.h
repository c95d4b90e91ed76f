#pragma once
// The definition points of derived views read from their definition groups
// on the parent view: section, aligned-section, bend-section and detail
// points, the arrow of an auxiliary view and the default drag points.
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

constexpr int kCdV3SectDefMin = 4;       // members of a section or bend-section definition group
constexpr int kCdV3PrjArwMin = 5;        // members of an auxiliary view's definition group
constexpr double kCdV3ScaleMin = 1e-12;  // a scale at or below this counts as 1 for view coordinates

// What a bend section hands back besides its points.
struct JsV3BendSect {
  JsPoint dir;  // the direction of the first segment
};

// The drag points of a detail view (type 21) with a base view and a
// boundary of kind 1, 2 or 3: the boundary's centre, then the rectangle's
// four corners, the circle's centre or the boundary polygon's points; where
// the broken base view draws them (the rectangle as a group); in its view
// coordinates with viewCoords set, else on the sheet. 1 for another view,
// kind or unreadable point (nothing given out).
TARVO_DB_API int CdView3DtlDragPts(JsObjHandle* view, int viewCoords, int* count, JsPoint** pts);

// The failures of these operations: 1 or the failing call's status, the
// outputs cleared (counts 0, arrays null), every work array freed and the
// active bin put back. Point arrays are JkMemAlloc blocks the caller frees.

// The stepped section line of the group (members 0, 1 the first and second
// points, 2, 3 start and end point objects or class 14 for none, 4 on the
// step points) on the parent with its origin, scale and unbroken limits:
// *base the first point, *dir the unit direction to the second, both z 0;
// in view coordinates ((s - origin) / scale, an older-form broken parent's
// location offset added) when viewCoords is set. An older-form broken
// parent's points are first carried back to the unbroken view unless
// skipBrk is set. 1 when the group has fewer than 4 members or a member
// cannot be read.
TARVO_DB_API int GetSectDefPtsUtil(int skipBrk, JsObjHandle* parent, const double origin[3], double scale, double x0,
                                   double x1, double y0, double y1, int group, int viewCoords, JsPoint* base,
                                   JsPoint* dir, int* count, JsPoint** pts);
// The same for the parent view's index, in its drawing bin (slot 4, put
// back), with its limits carried to the unbroken view.
TARVO_DB_API int GetSectDefPts(int skipBrk, int parent, int group, int viewCoords, JsPoint* base, JsPoint* dir,
                               int* count, JsPoint** pts);
// An aligned section (more than 4 members: 0 pivot, 1 and 4 the arms'
// ends, 5 on the intermediate points, split at the first within 1e-12 of
// the pivot): the first arm's points reversed, then the second's; *n1 the
// first arm's count; the pivot and both arm directions (not unit).
TARVO_DB_API int GetAlnSectDefPts(int parent, int group, int viewCoords, JsPoint* pivot, JsPoint* dir1, JsPoint* dir2,
                                  int* n1, int* count, JsPoint** pts);
// A bend section (at least 4 members: 0 the first point, 4 on the bend
// points): the offset polygon segment by segment; the start point, the
// direction of the first segment and the record. work, when given, is a
// list (elements JsPoint) the points are also appended to.
TARVO_DB_API int GetBendSecDefPts(int parent, int group, int viewCoords, JsPoint* start, JsPoint* dir,
                                  JsV3BendSect* rec, int* count, JsPoint** pts, JsListObj* work);
// The bend section of a view of type 27 (others: 1) on its parent, in
// sheet coordinates; the outputs zeroed first.
TARVO_DB_API int CdView3GetBendSecDefPts(JsObjHandle* view, JsPoint* start, JsPoint* dir, JsV3BendSect* rec, int* count,
                                         JsPoint** pts);
// Every member of the group as a smart point: its stored location (frame
// units) or, with raw set, the evaluated point; *hasRef 1 when the second
// member's point carries a reference. 1 when the parent is no view, the
// group is empty or a member is no smart point.
TARVO_DB_API int GetDetDefPts(int parent, int group, int raw, int* count, JsPoint** pts, int* hasRef);
// The arrow of an auxiliary view (type 26, group at 820 of at least 5
// members, a parent): the three arrow points, the two directions and the
// two reference points (members 3 and 4 projected). 1 otherwise.
TARVO_DB_API int CdView3GetPrjArwPts(JsObjHandle* view, int sideFlag, JsPoint arrow[3], JsPoint dirs[2],
                                     JsPoint refs[2]);
// The default drag points of a derived view: the definition points with the
// two arrow points appended (an auxiliary view: its three arrow points), the
// drag point (the first arrow point), *n1 the points of the first part
// (an aligned section's first arm), *flag 1; idx (4-byte indices), when
// given, emptied first and gets the arrow points' indices for those of the
// first and last point it held. A detail view's (type 21) are its
// CdView3DtlDragPts on the sheet.
TARVO_DB_API int CdView3GetDefDragPts(JsObjHandle* view, JsPoint* drag, int* count, int* n1, JsPoint** pts, int* flag,
                                      JsListObj* idx);
