#pragma once
// The traversals of a sheet (class 90): a message sent to one kind of its
// content wherever it lives (the sheet's own groups for a sheet without
// drawings, the active drawing, or every drawing of the sheet), to its
// drawings, sketches and markup comments, and the walks other subsystems
// hand a sheet target's requests to.
#include "DbApi.h"
#include "om/OmTypes.h"

// Single traversals. Each checks the class (reported; 1 otherwise); with an
// active drawing (index 1 or more) the drawing's traversal of the same kind
// runs on it (CdDrawingTrav*), else msg goes to the sheet's own group (none:
// 0). The first non-zero answer is returned unchanged, else 0.
TARVO_DB_API int CdSheetTravGeom(JsObjHandle* sheet, JsObjMsg* msg);
// The dimensions; with msg's flag byte set, then the associated dimensions
// of each drawing view of the view group (own groups only; the drawing does
// the same for its own).
TARVO_DB_API int CdSheetTravDim(JsObjHandle* sheet, JsObjMsg* msg);
TARVO_DB_API int CdSheetTravText(JsObjHandle* sheet, JsObjMsg* msg);
TARVO_DB_API int CdSheetTravHat(JsObjHandle* sheet, JsObjMsg* msg);
TARVO_DB_API int CdSheetTravSym(JsObjHandle* sheet, JsObjMsg* msg);
TARVO_DB_API int CdSheetTravView(JsObjHandle* sheet, JsObjMsg* msg);
TARVO_DB_API int CdSheetTravGrp(JsObjHandle* sheet, JsObjMsg* msg);
TARVO_DB_API int CdSheetTravTbl(JsObjHandle* sheet, JsObjMsg* msg);
// The layer and equation groups are always the sheet's own.
TARVO_DB_API int CdSheetTravLyr(JsObjHandle* sheet, JsObjMsg* msg);
TARVO_DB_API int CdSheetTravEq(JsObjHandle* sheet, JsObjMsg* msg);
// Into the views' lists (CdSheetViewGeomCb, CdSheetViewDimCb over the own
// view group; the drawing's CdDrawingTravViewGeom, CdDrawingTravViewDim).
TARVO_DB_API int CdSheetTravViewGeom(JsObjHandle* sheet, JsObjMsg* msg);
TARVO_DB_API int CdSheetTravViewDim(JsObjHandle* sheet, JsObjMsg* msg);
// The views, then the geometry (own groups), or the drawing's drag walk.
TARVO_DB_API int CdSheetTravDrag(JsObjHandle* sheet, JsObjMsg* msg);
// The view references below the active drawing's views
// (CdDrawingTravSubRef); a sheet without drawings has none (0).
TARVO_DB_API int CdClass90SubInq(JsObjHandle* sheet, JsObjMsg* msg);

// A drawing traversal (CdDrawingTrav* form) that the all-drawings forms run.
using JfCdDrawingTrav = int (*)(JsObjHandle* drawing, JsObjMsg* msg);
// Runs trav on every drawing of the sheet record: the active one first, then
// the others of the drawing folder (folders descended) in their order; the
// first non-zero status ends the walk. Answers 1 (handled) with the status
// in *status, or 0 (not handled: *status untouched, the caller sends to the
// sheet's own group) when the active drawing or the folder index is below
// 2. A folder that cannot be listed ends the walk with *status 1.
struct JsSheet;
TARVO_DB_API int CdSheetTravAllDrawings(const JsSheet* sheet, JsObjMsg* msg, JfCdDrawingTrav trav, int* status);

// All-drawings traversals: every drawing (CdSheetTravAllDrawings), or the
// sheet's own group as the single forms when that walk is not taken; the
// class checked first (1).
TARVO_DB_API int CdSheetTravAllDim(JsObjHandle* sheet, JsObjMsg* msg);
TARVO_DB_API int CdSheetTravAllEq(JsObjHandle* sheet, JsObjMsg* msg);
TARVO_DB_API int CdSheetTravAllGeom(JsObjHandle* sheet, JsObjMsg* msg);
TARVO_DB_API int CdClass90GrpMsg(JsObjHandle* sheet, JsObjMsg* msg);  // the 2D groups
TARVO_DB_API int CdSheetTravAllHat(JsObjHandle* sheet, JsObjMsg* msg);
TARVO_DB_API int CdSheetTravAllSym(JsObjHandle* sheet, JsObjMsg* msg);
TARVO_DB_API int CdSheetTravAllTbl(JsObjHandle* sheet, JsObjMsg* msg);
TARVO_DB_API int CdSheetTravAllText(JsObjHandle* sheet, JsObjMsg* msg);
TARVO_DB_API int CdSheetTravAllView(JsObjHandle* sheet, JsObjMsg* msg);
TARVO_DB_API int CdSheetTravAllViewGeom(JsObjHandle* sheet, JsObjMsg* msg);
TARVO_DB_API int CdSheetTravAllViewDim(JsObjHandle* sheet, JsObjMsg* msg);
// The view references below the views of every drawing; 1 when the walk
// over the drawings is not taken (a sheet without drawings has none).
TARVO_DB_API int CdSheetTravAllSubRef(JsObjHandle* sheet, JsObjMsg* msg);

// Without an active drawing msg goes to the sheet object itself, else to
// the drawing folder group (each of its members).
TARVO_DB_API int CdSheetTravDrawing(JsObjHandle* sheet, JsObjMsg* msg);
// The sketches: a traversal whose callback CdSheetProfCb hands data (the
// caller's message) to each drawing view's sketch walk (CdView3TravProf) or
// drawing's (CdDrawingTravProf). With views set first through
// CdSheetTravView (its failure is returned); then, with drawings set, to the
// active drawing object only, else through CdSheetTravDrawing. The sheet
// handle is refreshed first (its failure returned).
TARVO_DB_API int CdSheetTravProf(JsObjHandle* sheet, JsObjMsg* data, int views, int drawings);
TARVO_DB_API int CdSheetProfCb(JsObjHandle* obj, JsObjMsg* msg);
// The markup comments of the drawings (CdDrawingTravExtraEnt): with
// activeOnly set of the active drawing only, else of every drawing; a sheet
// without drawings has none (0).
TARVO_DB_API int CdSheetTravExtraEnt(JsObjHandle* sheet, JsObjMsg* msg, int activeOnly);
// A pick inside the sheet: its geometry, then its views.
TARVO_DB_API int CdSheetChnPick(JsObjHandle* sheet, JsObjMsg* msg);
// A blank request (message 65) through a sheet target: with whole the
// whole-sheet forms (geometry, dimensions, texts, hatches, symbols, 2D
// groups, views, tables of every drawing), else the single forms (the same
// kinds where the sheet's content lives); then in both cases the sketches
// (of the views and of the active drawing, or every drawing with whole) and
// the markup comments (the active drawing's, or every drawing's with
// whole). The first failure ends it.
TARVO_DB_API int CdSheetBlankTrav(JsObjHandle* sheet, JsObjMsg* msg, int whole);

// Traversal callback (method 11): a component (class 88) appended to the
// JsOmList msg->arg1 names (none: nothing); 0, or 1 when memory runs out.
TARVO_DB_API int CdCompCollectCb(JsObjHandle* obj, JsObjMsg* msg);
