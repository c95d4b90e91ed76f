#pragma once
// The printable name of a view type, the grouping of section methods and
// the predicates on a view's type that the view's handlers ask.
#include "DbApi.h"
#include "om/OmTypes.h"

constexpr int kCdV3NameBytes = 32;  // a view-type name with its end

// The name of the view type from the library's message file, at most 31
// characters; empty for a type without one (8, 9, 24, outside 1 to 39). 0.
TARVO_DB_API int CdV3PrintVuName(int type, char name[kCdV3NameBytes]);
// The group of a section method code: 1, 5, 7, 11 -> 1; 2, 6, 8, 12 -> 2;
// 9, 10, 13, 14 -> 3; any other -> 0.
TARVO_DB_API int CdV3GetSectMeth(int method);
// 1 when the view (variable 13) is of a dependent type (21, 22, 23, 25, 26,
// 27, 35); 0 otherwise and when the type cannot be read.
TARVO_DB_API int CdV3IsDefn(JsObjHandle* view);
// 1 for a detail view (type 19) whose boundary (variable 202) is of kind
// 4, the old-style break; 0 otherwise and when a read fails.
TARVO_DB_API int CdV3OldBrk(JsObjHandle* view);

// The next section label, in place: from the end, a 'Z' becomes 'A' and
// carries to the left ("A" is put in front when the carry passes the first
// character: Z -> AA, AZZ -> BAA); the first character that is not a 'Z'
// is raised by one, and once more when it became 'I', 'O' or 'Q'. Any
// character is raised so, not only letters; an empty label stays empty.
// The result is cut to 31 characters. The copy's status: 0, or 1 when the
// result was cut (31 'Z' -> 31 'A') or the label is null.
TARVO_DB_API int CdV3IncSectLbl(char label[kCdV3NameBytes]);
// 1 when the view that owns the view's breaks (CdV3BrkSectBase) has a
// non-empty break group; 0 otherwise and when a read fails.
TARVO_DB_API int CdV3HasBrk(JsObjHandle* view);
// 1 when the view is neither dependent nor of type 19, has no breaks, its
// break owner can be found and that owner's boundary point group (variable
// 206) is set; 0 otherwise.
TARVO_DB_API int CdV3HasCrop(JsObjHandle* view);
// The centre of a polygon boundary (boundary kind 3): the mean of the
// points of the group's members from the second on, and its extents {x min
// - cx, x max - cx, y min - cy, y max - cy}. Zeroes first; 1 (logged) for a
// null argument, a group that cannot be listed, fewer than two members or a
// point that cannot be read.
TARVO_DB_API int CdV3DtlBndCentre(int group, double centre[2], double extents[4]);
// The same for the older boundary (kind 4): with d the last point minus the
// first, the samples are the first point and each point strictly between
// the first and the last together with it moved by d; the centre is their
// sum over 2 x points - 2 (as older views were placed), the extents over
// the samples. At least two points.
TARVO_DB_API int CdV3DtlBndCentreOld(int group, double centre[2], double extents[4]);
// Sends the message to every member of the group except the first whose
// source object (id kind 3) carries the word 8 in its label. The first
// failing member's status; 1 for a null message.
TARVO_DB_API int CdV3GrpMsgHoldOne(int group, JsObjMsg* msg);
// Post-load step of sheets below data level 10 (a traversal callback: 0
// goes on): a view of type 19 with boundary kind 3 gets its own copy of its
// boundary point group (variable 206). 1 when the copy or the store fails.
TARVO_DB_API int CdV3UpgDtlPolyCopy(JsObjHandle* view, JsObjMsg* msg);
// Post-load step of sheets below data level 5 (a traversal callback): each
// 3D point (class 78) the dimension's label names, whose own label names a
// drawing view in its second word, gets that view as its owning view
// (variable 66). The current document is put back and the label copy
// freed; 1 when a set fails.
TARVO_DB_API int CdV3UpgDimPntOwner(JsObjHandle* dim, JsObjMsg* msg);
// Traversal callbacks over the 2D lines (class 58) of a section arrow's
// groups; other objects pass. CdV3ArrowHiddenCb answers 1 (the walk stops)
// at the first 2D line that is drawn (line type below 255), so a walk
// answering 0 found every line hidden. CdV3ArrowShowCb gives every hidden
// 2D line the line type arg1 points to (an int); 1 when a write fails.
TARVO_DB_API int CdV3ArrowHiddenCb(JsObjHandle* obj, JsObjMsg* msg);
TARVO_DB_API int CdV3ArrowShowCb(JsObjHandle* obj, JsObjMsg* msg);
// The curve projected into the plane of the view (a drawing view's index):
// the host's view matrix (application function 161, int(int view, JsMat3*
// matrix), when the host has it; else the identity) gives the plane
// through its translation with its orientation. *out a new 2D curve in the
// plane's own coordinates (JkCrvFree). 1 when the index names no drawing view or an argument is
// null; else the host's or the projection's status (*out null).
struct JsNurbCurv;
constexpr int kCdV3HostViewMat = 161;
TARVO_DB_API int CdV3CrvTo2D(int view, const JsNurbCurv* crv, JsNurbCurv** out);
