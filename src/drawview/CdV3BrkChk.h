#pragma once
// Checking and dragging breaks: whether a modified break keeps the view
// valid, the breaks of one direction, the view's outline against a line
// through a point, a break line moved onto the view, the room a break has
// in the limits before it, and a point carried back over the breaks
// between two of them.
#include "DbApi.h"
#include "core/JkList.h"
#include "om/OmTypes.h"

// Case codes of CdV3BrkDrgInMaxDist.
constexpr int kCdV3BrkDrgFree = 2;     // no corner limits the break
constexpr int kCdV3BrkDrgLimited = 1;  // a corner before or beyond the break limits it

// The side of q against the line through p along dir: 1 on the positive
// side (that of ref when given, else that of (-dir y, dir x)), -1 on the
// other, 0 within 1e-12 of the line; *dist (may be null) the distance.
// 0 for a direction (or a reference on the line) that fixes no side.
TARVO_DB_API int CdV3BrkPntSide(const double p[2], const double dir[2], const double* ref, const double q[2],
                                double* dist);
// The breaks of a list (120-byte records, units as the list's, units
// mode kept for the caller's form) whose strip direction (second less first
// position) is parallel to dir (cross product of the unit vectors below
// 1e-12), in order, into *out (made when null). With closeOthers every
// other break is closed first on a working copy (the breaks after it
// shifted as by its deletion), so the parallel ones keep the places they
// would have without the others. 1 for an empty or null list (nothing
// made), or a shift that fails (*out deleted).
TARVO_DB_API int CdV3BrkParallelList(JsListObj* list, int units, int closeOthers, double dx, double dy,
                                     JsListObj** out);
// The same for the view's own break list in the units (0 sheet, 1 view).
TARVO_DB_API int CdV3BrkParallelOfView(JsObjHandle* view, int units, int closeOthers, double dx, double dy,
                                       JsListObj** out);
// The view's outline points (those of the broken view and the corners of
// its limits box, or of its geometry's box when that is empty) measured
// against the line through p along dir: out[0] the largest distance on the
// negative side, out[1] on the positive, out[2] the smallest on the
// negative, out[3] on the positive (smallest -1.0 for a side without a
// point, largest 0). viewUnits: p in view coordinates, the distances too.
// 1 when the view or its outline cannot be read; out untouched.
TARVO_DB_API int CdV3BrkPntDist(JsObjHandle* view, int viewUnits, const double p[2], const double dir[2],
                                const double* ref, double out[4]);
// Moves p so that the line through it along dir meets the view's outline:
// with the whole outline on one side, across to its nearest point (offset
// w times that distance, w the unit (-dir y, dir x) towards the outline).
// *moved 1 and off the offset when it moved; 0 with nothing done when the
// outline lies on both sides; 1 when it cannot be moved (nothing changed).
TARVO_DB_API int CdV3BrkChkPoint(JsObjHandle* view, int viewUnits, double p[2], const double dir[2], int* moved,
                                 double off[2]);
// 0 when a new break through p along dir (its second line through p2 when
// given; both in view coordinates with viewFrame set) is valid with the
// view's breaks: the new line, stretched over the view's limits, lies in
// no strip of a break whose lines run along it, p2 on the same side as p,
// no drawn line of such a break lies in the new strip or on both sides of
// it, and the breaks with the new one appended pass CdV3BrkLnsOverlap. A
// view without breaks: 0. Non-zero otherwise or when it cannot be checked.
TARVO_DB_API int CdV3BrkChkWithBrk(JsObjHandle* view, int viewFrame, const double p[2], const double dir[2],
                                   const double* p2);
// Whether a hole is still seen in the broken view: each given end point
// (3D; taken into the view by the host's view matrix unless inView) in
// turn, a circle of the radius about it cut by the view's break clip
// object; the first whose circle keeps a piece sets *visible 1 and *out
// (may be null; the last end tried) to the centre of that piece when it is
// an arc or circle. *visible 0 when none does. 1 without an end point or
// when the clip cannot be had.
TARVO_DB_API int CdV3BrkLnChkHoleEndPnts(JsObjHandle* view, int inView, const double* end1, const double* end2,
                                         double radius, int* visible, double* out);
// New break lines copying the view's breaks parallel to (dx, dy), the
// others closed, each with its gap on the sheet and its style made the
// break lines' default (a style id of 0 or more), all in one new group
// (*group; -1 when there is no parallel break). 1 when the view cannot be
// read or a break line cannot be made: the group with what it held is
// deleted, *group -1.
TARVO_DB_API int CdV3BrkLnCreatParllBrk(JsObjHandle* view, double dx, double dy, int* group);
// 1 when some break line of the list (records as a break list, sheet
// units) vanishes in the removed strips of the other breaks: its first or
// second line keeps no piece after the earlier breaks' region and the later
// breaks' boundaries cut it. 0 otherwise; 1 when a clip cannot be made.
TARVO_DB_API int CdV3BrkLnsOverlap(JsObjHandle* view, JsListObj* list);
// 0 when the operation (1 the first line, 2 the second, 3 both moved by
// value view units along the strip direction) leaves the view's breaks
// valid; non-zero when it does not or cannot be checked. Any other
// operation, and a view with fewer than two breaks, 0. Nothing is written.
TARVO_DB_API int CdV3BrkChkMod(JsObjHandle* brk, int op, double value);
// How far line which (1 first, 2 second) of the break may be dragged
// across the break direction (along the unit normal towards its second
// position), back and forward: until the line passes the last of the
// view's outline points (its drawn points probed along the normal; the
// second line's limits widened by the gap), stopped at the drawn lines of
// the parallel breaks (a line met on the dragged one blocks both sides).
// Both start at 0; 1 when the break, its view, its outline or a drawn line
// cannot be read.
TARVO_DB_API int CdV3BrkDrgMaxDist(JsObjHandle* brk, int which, int word, double* back, double* fwd);
// The room of a break's lines inside the limits box before it, the
// earlier breaks closed: per state of the box's corners (before, in,
// beyond the break) the largest distance of their feet on the first line,
// over the cosine between the break's line normal and strip direction; *code
// kCdV3BrkDrgFree when no corner lies before or beyond it, else
// kCdV3BrkDrgLimited. The outputs start at 0; back and fwd the room before
// and beyond, xback and xfwd (may be null) that of the corners in the
// strip. 1 when the break or its view cannot be read or the cosine is
// below 1e-12 (nothing changed).
TARVO_DB_API int CdV3BrkDrgInMaxDist(JsObjHandle* brk, int units, int* code, double* back, double* fwd, double* xback,
                                     double* xfwd);
// Carries p, a point of break `to` of the list (break records, the list's
// units), back over the breaks before it down to the one after `from`:
// each break's points generated in its box, its offset point closed to
// start + gap vector. 0, p untouched, when the indices leave nothing to
// do; 1 when a break's points cannot be made or a carry fails (p as it
// was).
TARVO_DB_API int CdV3BrkLnTestPnt(int from, int to, double p[2], JsListObj* list);
