#pragma once
// The limits of a broken view before and after its breaks, the carry of a
// point over one break either way, the outline points of a broken view,
// the location offset of an older-form broken view and the direction point
// of a break-section view. Positions are sheet coordinates.
#include "DbApi.h"
#include "core/JkList.h"
#include "sketch/CdSmrtpnt.h"
#include "om/OmTypes.h"

constexpr int kCdV3LocOffVersion = 1705;  // older-form views from this version on have no location offset
constexpr double kCdV3BrkEdgeOut = 20.0;  // how far the outline's edges lie outside the unbroken limits

// The view's unbroken limits {xmin, xmax, ymin, ymax} in box: the limits
// box of the first break, or the view's own (variable 16) without breaks;
// an older-form broken view's from the first view up its base chain that is
// none, brought into this view's frame less its location offset. box starts
// as the given limits and keeps them on failure (1: a view or its breaks
// that cannot be read, a scale within 1e-12 of 0).
TARVO_DB_API int CdV3GetOrgLim(JsObjHandle* view, double xmin, double xmax, double ymin, double ymax, double box[4]);
// Stores in every break (variable 16 of its break line) the limits in force
// before it: the first the given box, each next the limits after the one
// before (CdV3BrkLnGetClipLim, margin 0). 0 for a view without breaks; the
// first failure otherwise (the breaks before it written).
TARVO_DB_API int CdV3UpdBrkLim(JsObjHandle* view, double xmin, double xmax, double ymin, double ymax);
// The limits of the view after all its breaks, of the unbroken limits
// given: empty (JkBndBoxInit) when it has no breaks or they cannot be read
// (then 1).
TARVO_DB_API int CdV3CalViewLim(JsObjHandle* view, double xmin, double xmax, double ymin, double ymax, double box[4]);
// The location offset of an older-form broken view made before version
// 1705: the mean of the points of its boundary group (variable 206); (0, 0)
// for any other view (0). 1 when a point cannot be read (off (0, 0)).
TARVO_DB_API int CdV3LocOffSet(JsObjHandle* view, double off[2]);
// The box carried back over one break of n points (offset point last) with
// the gap: the break closed (its offset point at start + gap vector), the
// corners of box beyond or inside it moved back by its shift; out the box
// of the corners. 1 for fewer than three points or a break without offset.
TARVO_DB_API int CdV3BrkUndoLim(int n, const double* pts, double gap, const double box[4], double out[4]);
// Carries p from the unbroken view over one break into the broken view:
// beyond it by shift, before it unmoved; inside the strip *inStrip is set
// when it lies past the closed second line (S-E, the points 0 and n - 2
// moved by the gap vector) and, with snap, p is put on that line. 1 (p
// unmoved) for fewer than three points or a failed test.
TARVO_DB_API int CdV3BrkPntToBroken(int curved, int n, const double* pts, const double gapVec[2], const double shift[2],
                                    int snap, double p[2], int* inStrip);
// The reverse: p of the broken view back over one break (points as above)
// to the unbroken view: past the closed strip (its offset point at start +
// gap vector) it moves by d - gap vector (d the removed vector).
TARVO_DB_API int CdV3BrkPntFromBroken(int curved, int n, const double* pts, const double gapVec[2], double p[2]);
// The crossings of the probe a-b with the break line of n points (its
// segments, or the curve through them when curved): *count parameters on
// the probe ascending and their points (new arrays, null when none).
TARVO_DB_API int CdV3BrkRayIsect(const double a[2], const double b[2], int curved, int n, const double* pts, int* count,
                                 double** params, double** points);
// The outline points of a broken view (a list of 16-byte points, made when
// null): the edges of its break-section base's unbroken limits moved 20.0
// outward, clipped by the view's clip object, their pieces' end points;
// without breaks the four corners of those limits enlarged by 20.0.
TARVO_DB_API int CdV3BrkEdgePnts(JsObjHandle* view, JsListObj** list);
// The direction point of a break-section view: each object evaluated to a
// matrix by the host's input service (function 161), the z axis carried by
// both, flattened and made unit (x, y); *out (cleared) gets the point +
// (-y, x) as its point, z kept. 1 without the service,
// when an evaluation fails or the axis has no length in the plane.
TARVO_DB_API int CdV3BrkSectDirPtSect(JsObjHandle* first, JsObjHandle* second, const double point[3],
                                      JsSmrtpntData* out);
