#pragma once
// Small operations on one drawing view: its object mode, shell and detail
// label settings, the text of its method, whether an object lies in one of
// its dimension-bound lists, the layer of its break lines, its broken-out
// views moved with it, and the collection of the attributes of its 2D
// objects.
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

constexpr int kCdV3MethodStrBytes = 32;  // the method text and the third name handed out

// Each writer checks the class (reported) and marks the view changed
// before it writes: 1 for another class, a null handle or a failed mark
// (the view as it was).
// Stores the object mode; nothing, and no mark, when it is already so.
TARVO_DB_API int CdView3SetObjMode(JsObjHandle* view, int mode);
// Sets (on not 0) or clears the show-shell bit (bit 0 of the flag byte);
// nothing when it is already so.
TARVO_DB_API int CdView3SetShellFlag(JsObjHandle* view, int on);
// Stores the detail label type of a view of type 21; another view type:
// 0, nothing done. Nothing when it is already so.
TARVO_DB_API int CdView3SetDetLabelType(JsObjHandle* view, int type);
// The show-shell bit (0 or 1); 0 for another class, with no report.
TARVO_DB_API int CdView3IsShowShell(JsObjHandle* view);
// The show-dimensions byte as a signed value; 0 for another class, with no
// report.
TARVO_DB_API int CdView3ShowDimGet(JsObjHandle* view);
// The message number of a view type's method text: 1 817, 2 818, 3 821,
// 4 1013, 5 1014, 6 819, 7 and 28 to 34 820, 19 766, 20 767, 21 1019, 22,
// 23, 25, 27 and 35 1202, 37 2043, 38 2023, 39 2723, any other 1092.
TARVO_DB_API int CdView3MethodMsg(int type);
// The text of the view's method (the message of its type, at most 31
// characters) and the view's third name, each into 32
// bytes; both are cleared first, either may be null (with both null only
// the class is checked). 1 for another class.
TARVO_DB_API int CdView3GetMethodStr(JsObjHandle* view, char* method, char* third);
// 1 when the group holding the object is one of the view's lists of
// dimensions, centre marks, centre lines (each with its hidden form), bend
// notes (both), manufacturing dimensions or symbols; 0 otherwise, also for
// another class, an object in no group or a group that cannot be read (no
// report).
TARVO_DB_API int CdView3DimFromPart(JsObjHandle* view, int object);

// Traversal callback (method 11, arg1 a uint8_t layer): a break-line object
// (class 182) whose attribute record has the layer -3 (it follows its view)
// gets the layer as its variable 230 and its geometry the break line's
// attributes. Always 0, so the walk goes on; a step that fails or is not
// installed is logged.
TARVO_DB_API int CdView3UpdBrkLyr(JsObjHandle* obj, JsObjMsg* msg);

// Moves the broken-out views (type 37) of a view with it, in the drawing
// bin only (another current bin: 0): every broken-out view of the target
// sheet re-picks its definition on the moved view, then, unless the moved
// view is itself broken out or a move of broken-out views is already under
// way, each broken-out view of the view is transformed by the matrix. 1
// without a sheet target, for a null argument, or when the walk, the list
// or a transform fails (those before stay moved).
TARVO_DB_API int CdView3XformBrkSect(JsObjHandle* view, const JsMat3* mat);

// The lists of an attribute collection (method 11, arg1): generic
// attributes (JsObjGenAt, 92 bytes) of the 2D lines, polylines and 2D
// circles (classes 58, 59, 61); text attributes (JsCdTextAt, 148 bytes) of the texts
// (class 76) with the texts' indices (4 bytes) beside them.
struct JsCdV3TravAttr {
  JsListObj* genAt;   // JsObjGenAt elements
  JsListObj* textAt;  // JsCdTextAt elements
  JsListObj* texts;   // int32_t: the text of each textAt element
};
// Traversal callback of the collection: appends the object's attributes to
// its list. 0 to go on (other classes too); 1 when a read or an insertion
// fails, or a list is missing or holds elements of another size (logged).
TARVO_DB_API int CdView3TravAttr(JsObjHandle* obj, JsObjMsg* msg);
