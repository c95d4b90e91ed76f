#pragma once
// The queries of a sheet built on its traversals: its equations, its one
// view, whether a view needs regeneration, the part it shows, whether it
// holds shaded content, its curves, its content groups and page data, the
// move of its content into a first drawing, and the refresh of its
// dimensions' values.
#include <cstdint>

#include "DbApi.h"
#include "curve/CdCrvRec.h"
#include "om/OmTypes.h"

// The content groups of a sheet in the order a drawing takes them over
// (CdDrawingGeomSet): the slot of the equations stays -1, since the
// equations stay with the sheet.
struct JsSheetGrps {
  int32_t geom;   // geometry
  int32_t dim;    // dimensions
  int32_t text;   // texts
  int32_t hatch;  // hatches
  int32_t sym;    // symbols
  int32_t view;   // drawing views
  int32_t grp;    // group objects
  int32_t none;   // -1
  int32_t tbl;    // tables
  int32_t tenth;  // tenth content group
};
static_assert(sizeof(JsSheetGrps) == 40, "ten group indices");

// The equation objects (class 120) of the sheet's equation group, then of
// every drawing's, in an array the caller frees (JkMemFree); each object
// once. 1 for a handle that is no sheet or a failed walk (count 0, no
// array).
TARVO_DB_API int CdSheetGetAllEq(JsObjHandle* sheet, int* outCount, int** outArray);
// For the active target when it is a sheet (else 0): the index of the one
// view of its drawing-view group (variable 66, the active drawing's when it
// has one); with two or more the first one's index negated; none: 0.
TARVO_DB_API int CdSheetOneView();
// 1 when some drawing view of the sheet (CdSheetTravView) is out of date
// (CdSheetV3IsModCb), else 0 (also for a handle that is no sheet).
TARVO_DB_API int CdSheetV3IsMod(JsObjHandle* sheet);
// Traversal callback over drawing views (msg->arg1 an int32_t result
// flag): a view whose option byte 582 is 1 is skipped; else message 51 asks
// it whether it is out of date (its flag word in arg2); a failing send stops
// with 1; an out-of-date view that is no dependent view (types 21, 22, 23,
// 25, 26, 27, 35) and whose bytes 650 and 582 are clear sets the flag and
// stops the walk (-1). Other objects answer 0.
TARVO_DB_API int CdSheetV3IsModCb(JsObjHandle* obj, JsObjMsg* msg);
// The part shown by the sheet's current view: the active drawing's active
// view (the first view when none is stored), else the first view of the
// sheet's view group, else the active view of the first other drawing of
// the folder that has one. Each output (may be null) -1 first; no view or a
// view without a component: 0 with the outputs at -1. *outShell the shell
// the view shows; *outPart the part the component's file and part names
// locate (with its part state id); *outComponent that state id. 1 for a
// handle that is no sheet or a component that cannot be read.
TARVO_DB_API int CdSheetInqPart(JsObjHandle* sheet, int* outPart, int* outComponent, int* outShell);
// 1 when the active target is a sheet whose views (display mode 2 or 3),
// symbols (variable 183 = 3), texts or tables hold a shown object drawn
// shaded, or whose net holds a balloon (class 168); else 0. Run in the root
// bin, which is put back.
TARVO_DB_API int CdSheetIsShaded();
// The NURBS curves of the sheet's geometry: the active drawing's (above
// index 1, CdDrawingGetCurves), else those of the sheet's geometry group as
// CdDrawingGetCurves gathers them. No curve (no group either): error 34
// with the sheet's name, 1. *count 0 and *curves null first; on failure
// everything made is freed.
TARVO_DB_API int CdSheetGetCurves(JsObjHandle* sheet, int all, int* count, JsCdCrvRec** curves);
// The content groups and the page data of the sheet (name, size name,
// scale, limits, view point, extents, origin; the default background and
// shadow); either output may be null. 1 for a handle that is no sheet.
struct JsDrawingData;
TARVO_DB_API int CdSheetGeomDataGet(JsObjHandle* sheet, JsSheetGrps* outGroups, JsDrawingData* outData);
// Moves the content of a sheet without drawings into a new first drawing:
// the drawing is made from the sheet's page data, put into the drawing
// folder and made active, takes the sheet as its owner and the content
// groups (the sheet's are cleared only once the drawing holds them), its
// views not dependent on another numbered 1, 2, 3 ... in group order, every
// object whose parent was the sheet the drawing as parent; the sheet's
// default name renamed (CdSheetDefNameRename) and the host told (function
// 164). *outDrawing the drawing ({-1} first). 1 when the sheet has an
// active drawing or a drawing folder (nothing made), or a step fails: up to
// the hand-over the drawing made is deleted and the sheet is as it was;
// after it the content stays with the drawing.
TARVO_DB_API int CdSheetTransferToDrawing(JsObjHandle* sheet, JsObjHandle* outDrawing);
// A sheet whose name starts with the default drawing name (message 1798)
// takes the default document name (message 265) followed by the rest; its
// root entry follows and the host is told (function 135, old and new name).
// Other names are left (0). 1 when the sheet cannot be renamed.
TARVO_DB_API int CdSheetDefNameRename(JsObjHandle* sheet);
// Refreshes the values of the sheet's dimensions (CdSheetTravDim): each
// dimension's information is read, offered to the host (function 165) and
// stored back when the host answers 0.
TARVO_DB_API int CdSheetUpdateDimVal(JsObjHandle* sheet);
