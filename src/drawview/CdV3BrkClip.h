#pragma once
// Clipping the geometry of a broken view at its breaks: the clip object of
// a view (one boundary per break), the clip of curves and groups by it or
// by a rectangle, the limits a view keeps after one break, the point list
// of a break-line group, and the curve crossings the break operations use.
// Positions are sheet coordinates unless said otherwise.
#include "DbApi.h"
#include "core/JkList.h"
#include "drawview/JsClipCtx.h"
#include "om/OmTypes.h"

struct JsNurbCurv;
struct JsMat3;

// Limits modes of CdV3GetBrkClipObj.
constexpr int kCdV3BrkLimNone = 0;        // each break in its own stored limits box
constexpr int kCdV3BrkLimOrg = 1;         // running limits from the unbroken limits, merged with a box sticking out
constexpr int kCdV3BrkLimUndo = 2;        // from the box carried back over all breaks
constexpr int kCdV3BrkLimGiven = 3;       // from the box
constexpr double kCdV3BrkBoxSlack = 5.0;  // how far a box may stick out of the unbroken limits unmerged

// Fills *clip (zeroed first; the caller purges it with CdClipPurge) with a
// first-list boundary per break, in break order, prepared (CdClipBndsGet):
// a strip (kind 4, or 5 for a curved break) of the break's points with its
// gap; with isects a crossing list (JsV3BrkIsect) attached to each. mode,
// bin: the clip object's identity mode and bin slot; its view word is the
// view's index. An older-form broken view (CdV3OldBrk) takes the breaks of
// its base chain, last first. box (4 values or null) is used by the limits
// modes 1 to 3. The active bin is the view's for the call. 1 (nothing
// kept) when the view has no break, its breaks cannot be read or a boundary
// fails (logged).
TARVO_DB_API int CdV3GetBrkClipObj(JsObjHandle* view, int isects, int bin, int mode, int limMode, const double* box,
                                   JsClipCtx* clip);
// Clips every curve of the list (JsNurbCurv* elements; made when null) by
// the view's clip object in limits mode 1 with the box: the pieces replace
// the curves, which are freed. 1 with the list as it was when it is empty,
// the view has no breaks or a clip fails.
TARVO_DB_API int CdV3BrkClipCrvs(JsObjHandle* view, JsListObj** list, const double* box);
// The limits {xmin, xmax, ymin, ymax} a view keeps after one break (the
// line st-ed, its offset point off, the gap, at least 1.0, closing it) of
// the box enlarged by margin: the box's corners before the break kept,
// beyond it moved by the shift, in the strip dropped; the crossings of the
// line with the box kept (moved when beyond), those of the moved line moved.
// 1 when off and st coincide within 1e-12 (lim untouched).
TARVO_DB_API int CdV3BrkLnGetClipLim(const double st[2], const double ed[2], const double off[2], double gap,
                                     double margin, double xmin, double xmax, double ymin, double ymax, double lim[4]);
// The point list of a break-line geometry group (the active bin), in
// member order: 2D lines their ends, NURBS and interpolated curves their
// polylines within the point tolerance, points repeating the one before
// within the point tolerance merged; with offset, the first point plus it
// appended as the offset point. *pts a new array (JkMemFree). 1 (nothing
// handed out) for a group without points or a curve that cannot be read.
TARVO_DB_API int CdV3BrkLnGetBrkLnPnts(int group, const double* offset, int* count, double** pts);
// The polyline of the S-curve from st to ed within the point tolerance, then
// the offset point (a new array). 1 when st and ed coincide.
TARVO_DB_API int CdV3BrkCrvGetProxPnts(const double st[2], const double ed[2], const double off[2], int* count,
                                       double** pts);
// The crossings of crv with n other curves: their parameters on crv (which
// 0) or on the other curve (which 1), coinciding points merged (within tol,
// the point tolerance when not above 0), ascending, in a new array (null
// when none). 1 for a failed intersection.
TARVO_DB_API int CdV3CrvIsectPrms(const JsNurbCurv* crv, double tol, int which, int n, const JsNurbCurv* const* others,
                                  int* count, double** params);
// The parameters (0 to 1) on the segment a-b where it crosses the curve.
TARVO_DB_API int CdV3BrkLnGetIsectPts(const double a[2], const double b[2], const JsNurbCurv* crv, int* count,
                                      double** params);
// The parameters on the segment a-b where it crosses the segment c-d.
TARVO_DB_API int CdV3Get2LnIsectPts(const double a[2], const double b[2], const double c[2], const double d[2],
                                    int* count, double** params);
// The objects of the group (*grp, the active bin) clipped by the rectangle:
// the pieces, moved by nothing, form a new group that replaces it, the old
// group deleted with its members. On failure the new group is deleted and
// *grp kept.
TARVO_DB_API int CdV3BrkLnClipByBond(JsObjHandle* view, double xmin, double xmax, double ymin, double ymax, int* grp);
// Puts the n objects into the group *grp (created when below 1) and, unless
// mat is null or its identity flag is set, transforms each by it (message
// 77). 1 on the first failure (the objects put in before stay).
TARVO_DB_API int CdV3BrkGrpCopyXform(int* grp, int n, const int* objs, const JsMat3* mat);
// The three groups of break i of the list (sheet units; the active bin) cut
// by the following breaks in order, each a strip of its points in its own
// limits box: for each break j the groups' objects clipped (CdClipChkObj)
// into new groups that replace them, the old ones deleted. With isects
// (one slot per break), the crossings of the first two groups' curves with
// break j's lines (a JsV3BrkIsect each: line 2 x segment, + 1 on the second
// line; the parameter on that segment; the point) are listed in isects[j],
// a new list the caller deletes. 1 on the first failure: the groups
// replaced before it stay replaced, the slots filled stay filled.
TARVO_DB_API int CdV3BrkLnClipNext(JsObjHandle* view, JsListObj* list, int i, int grps[3], JsListObj** isects);
// The region of the breaks before break i of the list (sheet units): a
// second-list outline (kind 6) per earlier break j in *clip (zeroed first,
// prepared; the caller purges it), closed by j's first line, the same line
// moved by j's gap vector and the two segments joining their ends (a curved
// line as its polyline). 1 (nothing kept) when i is below 1 or past the
// list, or a break's points or outline cannot be made.
TARVO_DB_API int CdV3BrkPrevBnd(JsListObj* list, int i, JsClipCtx* clip);
// The first and second lines' groups of break i (the active bin) cut where
// they lie in the gap strips of the earlier breaks (CdV3BrkPrevBnd), each
// replaced by a new group of the pieces, the old one deleted. 0 with the
// groups kept when no region can be built; 1 on a failed clip (a group
// replaced before it stays replaced).
TARVO_DB_API int CdV3BrkLnClipPrev(JsObjHandle* view, JsListObj* list, int i, int* grp1, int* grp2);
