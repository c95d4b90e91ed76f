#pragma once
// The regeneration driver of drawing views: which views are regenerated,
// in which order and under which active drawing, the requests queued while
// a pass runs, the tables of the regenerated views and the dependency
// queries of a view.
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"
#include "om/OmTypes.h"

constexpr int kCdV3RegenRecBytes = 288;  // the data of message 39
constexpr int kCdV3RegenKindAlone = 6;   // the view alone: no dependents, no tables
constexpr int kCdV3RegenKindRef = 5;     // a pushed request names a view by its referenced view
constexpr int kCdV3ErrNoTarget = 129;    // no target to regenerate

// The record of message 39; this driver fills the source object and kind.
struct JsV3RegenRec {
  int32_t words[64];  // zero
  int32_t src;        // the source object (-1 none)
  int32_t kind;       // the regeneration kind
  int32_t rest[6];    // zero
};
static_assert(sizeof(JsV3RegenRec) == kCdV3RegenRecBytes, "the regeneration record is 288 bytes");

// -1 for the length of a regeneration (the caller's value restored).
TARVO_DB_API extern int JgLblLimitRecursion;

// Regenerates the view with its dependents and their tables (view null:
// every view of the active sheet, in dependency order when a view depends
// on one of another drawing), then the requests pushed meanwhile, then the
// text update and (whole sheet) the host's redraw. time: the pass's start
// (a negative value takes the present time); mode 0 leaves the views'
// stamps, 1 and 3 clear them, 2 also skips a view already regenerated in
// the pass. Status 1 for a failed step; 0 without a reachable target
// (error 129) or when the view list cannot be built.
TARVO_DB_API int CdV3Regen(JsObjHandle* view, int32_t* time, int mode, int kind);
// A request: queued while a pass runs, else at once (CdV3RegenTrav). 1 on
// failure.
TARVO_DB_API int CdV3RegenPush(const JsV3RegenRec* rec);
// Message 39 with the record to every view of the active sheet, with the
// source's drawing active for the length of it. 1 without a target.
TARVO_DB_API int CdV3RegenTrav(const JsV3RegenRec* rec);
// Ascending by the 32-bit index at each element.
TARVO_DB_API int CdV3RegenDepIdxCmp(const void* a, const void* b);
// Appends to *list (made when null) every view, dimension, table and
// symbol (views only: the views) whose owner or base is the view, or
// (transitive) an object already listed; each index once. 1 when the
// view's parent cannot be read or the list cannot be made.
TARVO_DB_API int CdV3GetDepInfo(JsObjHandle* view, int cross, int viewsOnly, int transitive, int dropBalloons,
                                JsListObj** list);
// 1 when the view's base or referenced view lies in another drawing.
TARVO_DB_API int CdV3CrossDrawing(JsObjHandle* view);
// The views of the active sheet in regeneration order (a new list). 1 on
// failure.
TARVO_DB_API int CdV3SheetRegenList(JsListObj** list);
// The root views of the active sheet, each once, in the order their first
// descendant is met. 1 on failure.
TARVO_DB_API int CdV3RootViewList(JsListObj* list);
// The tables of kind 2 or more the view owns, regenerated under its
// drawing. 1 on failure.
TARVO_DB_API int CdV3RegenViewTables(JsObjHandle* view);
// Re-attaches the dependents of every view of the active sheet (all 0:
// only the views whose view-entry flags carry 4): each view's association
// table built and handed to CdV3UpdDpndGeom with the mode and redraw at
// ratio 1.0, the table freed in every case. 0 when the target is not a
// sheet; 0 with error 129 without a target bin; 1 when a view's update
// fails (the views before it stay updated). The current document is put
// back on every path.
TARVO_DB_API int CdV3UpdDimAll(int all, int redraw, int mode);
