#pragma once
// Points in broken views: 2D, 3D and smart points and a point of an object
// converted between where they are drawn in the broken view (the relative
// location) and where they lie in the unbroken view (the original
// location), for both break styles.
#include "DbApi.h"
#include "core/JkList.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"
#include "sketch/CdSmrtpnt.h"

// Modes of the relative location (CdV3CalPntRelatLoc).
constexpr int kCdV3RelatTest = -1;  // only tell whether the point lies in a removed strip
constexpr int kCdV3RelatKeep = 0;   // a point in a removed strip stays where it is
constexpr int kCdV3RelatAll = 1;    // snapped onto every break it lies in
// The attachment kind of a smart point on an object.
constexpr int kCdV3SmtOnObj = 2;

// Every operation: the view first; scaled 0 sheet coordinates, 1 the
// view's own ((q - origin) / scale back; a scale within 1e-12 of 0 is
// refused, 1). A view with no break of either style answers 0 at once and
// leaves the points alone. The drawing bin (slot 4) is current for the
// call and put back; on any failure (1 or the failing call's status) the
// points are as they were. 2D points are count (x, y) pairs; 3D points keep
// their z.

// Each point from its relative to its original location: the older style
// through CdView3BrkLnRestorePts, the current one carried back over every
// break, last first. 1 for no points or count below 1.
TARVO_DB_API int CdV3PntCalOrgLoc(JsObjHandle* view, int scaled, int count, double* pts);
// As CdV3PntCalOrgLoc, or with individual 0 and more than one point as a
// rigid group: the reference (the first point with firstIsRef 1, else the
// mean) alone is converted and every point moved as it moved.
TARVO_DB_API int CdV3Pnt2OrgLoc(JsObjHandle* view, int individual, int firstIsRef, int scaled, int count, double* pts);
TARVO_DB_API int CdV3Pnt3OrgLoc(JsObjHandle* view, int individual, int firstIsRef, int scaled, int count, JsPoint* pts);
// Smart points (their location, p): one on a 2D arc or circle (attached,
// kind 2, to an object of class 63 with a centre) keeps its offset from
// the centre, which is converted in its place. scaled must be 0 (else 1).
TARVO_DB_API int CdV3PntSmtOrgLoc(JsObjHandle* view, int individual, int firstIsRef, int scaled, int count,
                                  JsSmrtpntData* recs);
// The original location of a point picked on an object (sheet
// coordinates): a labelled 3D point stands for the object its label leads
// to, an arc or circle is converted at its centre with the offset kept; a
// view without breaks that is a detail view (type 19, boundary kind 1 to 3)
// of a broken base view converts through its base. out starts as the point.
TARVO_DB_API int CdV3PntObjCalOrgLoc(JsObjHandle* view, JsObjHandle* obj, const double p[2], double out[2]);
TARVO_DB_API int CdV3PntObjIdxCalOrgLoc(JsObjHandle* view, int obj, const double p[2], double out[2]);
// The relative location of one point: tested against the view's break clip
// object (a point in a visible piece comes back moved as the test moved
// it); a point in no visible piece is, but for mode -1, carried over each
// break into the broken view (snapped onto it unless mode 0) until a break
// finds it in its strip (mode 1 walks on over every break). *removed (may
// be null) 1 when the point lies in a removed strip; in mode 0 such a
// point is given back unchanged.
TARVO_DB_API int CdV3CalPntRelatLoc(JsObjHandle* view, int scaled, int mode, const double p[2], double out[2],
                                    int* removed);
// Many points by CdV3CalPntRelatLoc (individual 1 or one point), or as a
// rigid group by the reference in mode 1. list (may be null): made (4-byte
// indices) when *list is null; the index of every point found in a removed
// strip appended. 1 for no points or count below 1 on a broken view.
TARVO_DB_API int CdV3Pnt2RelatLoc(JsObjHandle* view, int individual, int firstIsRef, int mode, int scaled, int count,
                                  double* pts, JsListObj** list);
TARVO_DB_API int CdV3Pnt3RelatLoc(JsObjHandle* view, int individual, int firstIsRef, int mode, int scaled, int count,
                                  JsPoint* pts, JsListObj** list);
TARVO_DB_API int CdV3PntSmtRelatLoc(JsObjHandle* view, int individual, int firstIsRef, int mode, int scaled, int count,
                                    JsSmrtpntData* recs, JsListObj** list);
// A smart point of a broken view (its world place on the sheet) set to its
// place in the unbroken view when it lies in a visible piece or on an
// object (a circle's keeping its offset); one in a removed strip stays.
// 0 without breaks; 1 when it cannot be read, tested or written (the point
// as it was).
TARVO_DB_API int CdV3BrkSmtPntOrgLoc(JsObjHandle* view, JsObjHandle* pnt);
