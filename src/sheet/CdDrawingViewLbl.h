#pragma once
// The drawing-level rules of drawing views: whether a view label is used in
// a drawing and which label comes next, the view references below one of a
// view, the sequence numbers of views, and a drawing's scale handed to its
// views and dimensions.
#include "DbApi.h"
#include "om/OmTypes.h"

constexpr int kCdViewLabelBytes = 32;       // a view label: 31 characters and the terminator
constexpr int kCdViewScaleChainMax = 1000;  // the deepest chain of views that follow a view's scale

// Scale kinds of a view (its variable 258).
constexpr int kCdViewScaleOfDrawing = 1;  // the view follows the drawing's scale
constexpr int kCdViewScaleOfParent = 2;   // the view follows its parent view's scale

// Whether the view takes part in sequence numbering (every type but the
// dependent types 21, 22, 23, 25, 26, 27 and 35).
TARVO_DB_API bool CdView3TypeNumbered(int type);
// Whether a view of type other carries labels of the family of a view of
// type given being labelled: 21 against type 19 whose boundary kind (202)
// is not 4; 18, 22, 23, 25, 26, 27, 35, 36, 38 against 20, 26 and 38; any
// other type against its own. boundaryKind is only read for 21 against 19.
TARVO_DB_API bool CdView3LabelFamily(int given, int other, int boundaryKind);

// Whether another view of the family of type carries label in the drawing
// (null: the active target's sheet's active drawing; a sheet: its active
// drawing, the sheet itself without drawings; any other object as the
// drawing). The view given (null or index below 1: none) and its associated
// view are not compared. In the root bin. *outInUse 0 first, 1 on a match.
// 1 when the label is blank, holds a reserved character or is longer than
// 31 characters, when the drawing or its view list cannot be read or when a
// type-19 view's boundary kind cannot be read; with report set, error 84
// with the label is raised when the answer is 1 or the label is in use.
TARVO_DB_API int CdView3LabelInUse(JsObjHandle* view, JsObjHandle* sheetOrDrawing, const char* label, int type,
                                   int report, int* outInUse);
// Replaces label (32 bytes) by the first label from it on that no view of
// the family of type uses, advancing it by the section-label step. Each
// round lists the views afresh in the root bin. 1 for a blank or invalid
// label, when the views cannot be read, when the label cannot be advanced
// (the step is not installed, kDbErrNoService) or when more rounds than the
// family's views and one pass without a free label (the label as reached).
TARVO_DB_API int CdView3NextLabel(JsObjHandle* sheetOrDrawing, int type, char* label);

// Appends to list the view references of the view (class 87) that lie
// below reference: a shell reference alone; otherwise reference and the
// references deeper than it that follow it in the view's component
// directory (and, for depth 0, its shell directory), up to the next one of
// its depth. 1 when the view is no drawing view, the reference's depth
// cannot be read or an entry cannot be added.
TARVO_DB_API int CdView3SubRefListGet(JsObjHandle* view, JsObjHandle* reference, JsOmList* outList);
// The traversal callback of CdView3SubRefListGet; msg->arg1 a JsCdSubRefCtx.
struct JsCdSubRefCtx {
  int32_t ref;     // the reference whose sub-references are listed
  int32_t depth;   // its depth
  JsOmList* list;  // where the references go
  int32_t failed;  // 1 when an entry could not be added
};
TARVO_DB_API int CdView3SubRefCb(JsObjHandle* h, JsObjMsg* msg);

// The highest sequence number (variable 249) among the drawing's views; for
// a sheet (a document without drawings) the count of its numbered views.
// *outValue 0 first. 1 when the view list cannot be read.
TARVO_DB_API int CdDrawingMaxView3SequenceGet(JsObjHandle* sheetOrDrawing, int* outValue);
// The sequence number of a view of the active target's sheet: without
// drawings its place (from 1) among the sheet's numbered views in group
// order (the count of them all when the view is not among them); with
// drawings its variable 249. 1 without a sheet target, or when the active
// drawing or the view list cannot be read.
TARVO_DB_API int CdDrawingView3SequenceGet(JsObjHandle* view, int* outValue);

// The views of a traversal of views with the scale kind and, for a parent
// of 1 or more, the parent view (variable 42); msg->arg1 a JsCdViewsByParent.
struct JsCdViewsByParent {
  int32_t parent;  // the parent view, below 1 any
  int32_t kind;    // the scale kind wanted
  JsOmList list;   // the views taken (the caller frees list.array)
};
TARVO_DB_API int CdViewByParentCb(JsObjHandle* h, JsObjMsg* msg);
// The views of a drawing's (of a sheet's) views of the scale kind and
// parent, in a list the caller frees (ctx->list.array); 1 when the
// traversal fails.
TARVO_DB_API int CdDrawingViewsByParent(JsObjHandle* drawing, JsCdViewsByParent* ctx);
TARVO_DB_API int CdSheetViewsByParent(JsObjHandle* sheet, JsCdViewsByParent* ctx);

// A drawing's new scale handed on: every view that follows the drawing
// (scale kind 1) takes it (variable 2), passes it to the views that follow
// it (CdView3ChildScaleSet) and is regenerated (CdV3Regen, modes 1 and 3);
// then every dimension of the drawing that follows the sheet's scale is
// refreshed (CdDrawingDimScaleCb). 1 at the first failure (the views done
// stay done).
TARVO_DB_API int CdDrawingScaleApply(JsObjHandle* drawing, double scale);
// The dimension callback of CdDrawingScaleApply: a dimension (class 77)
// whose variable 152 is 0 or less, whose scale switch (byte variable 324,
// a datum's parent's for a datum of class 84) is not 2 and whose type is
// one of 1 to 91 other than 48 to 74, 77, 78, 79, 81, 82, 84, 85, 86, 89
// and 91 is read (CdDimGet, mode 1), offered to the host (function 165 with
// 0, 1 and the record) and stored back when the host answers 0. Other
// objects and skipped dimensions: 0. 1 when the read or the store fails.
TARVO_DB_API int CdDrawingDimScaleCb(JsObjHandle* h, JsObjMsg* msg);
// The views whose parent is view and whose scale kind is 2 take scale
// (variable 2), pass it on to their own followers and are regenerated; a
// detail view (type 21) is left alone. sheetOrDrawing: a sheet walks its
// own views, anything else is taken as a drawing. 1 at the first failure
// and for a chain deeper than kCdViewScaleChainMax (a ring of views that
// follow each other, logged).
TARVO_DB_API int CdView3ChildScaleSet(JsObjHandle* sheetOrDrawing, JsObjHandle* view, double scale);
