#pragma once
// The update of the objects that depend on a drawing view after it is
// regenerated or rescaled: the dimensions, symbols, hatches and broken-out
// views of the sheet follow the view's new geometry (found through the
// association table built before the change) or are marked lost or changed.
#include "DbApi.h"
#include "core/JkList.h"
#include "om/OmTypes.h"

struct JsV3AssTbl;

// Result codes of the per-reference updates.
enum : int {
  kCdV3UpdOk = 0,        // updated or unchanged
  kCdV3UpdFail = 1,      // hard failure: the whole update fails
  kCdV3UpdGone = 2,      // the reference is gone
  kCdV3UpdLost = 3,      // the reference could not be re-evaluated: the dependent is lost
  kCdV3UpdOtherView = 4  // the point belongs to another view: left alone
};

// What the update does with its lost and changed dependents at the end.
enum : int {
  kCdV3UpdMark = 0,    // lost ones marked (dimension state -1, symbol flag, dangling colour)
  kCdV3UpdDelete = 1,  // lost ones deleted, a dimension's 3D points first
  kCdV3UpdMarkAll = 2  // lost ones marked, changed ones too (state -2, modified colour)
};
constexpr int kCdV3UpdPhaseAssoc = 2;  // the view's associative entities are walked

// Suspends (on non-zero) or resumes the update of dependents. The calls
// nest: the update stays suspended while more suspensions than
// resumptions were made, so that a nested regeneration cannot resume it
// for its caller; a resumption without a suspension does nothing.
TARVO_DB_API void CdV3UpdDpndSuspend(int on);
// 1 while the update of dependents is suspended.
TARVO_DB_API int CdV3UpdDpndSuspended();
// Updates the dependents of the table's view on the active sheet: every
// dimension of the target, the view's associative dimensions and entities,
// then (phase other than 2) the sheet's hatches, views and symbols; the
// lost and changed ones are then settled by mode. A null table flips the
// host's own suspension (while no regeneration holds one) and returns 0;
// while suspended every call returns 0 at once; a target that is not a
// sheet: 0, nothing done. 1 when a step fails: the dependents already
// changed stay changed, the lists are freed.
TARVO_DB_API int CdV3UpdDpndGeom(JsV3AssTbl* tbl, int mode, int redraw, double ratio, int phase);
// The update of a symbol that hangs on the view (or on the view index when
// no view is given): a result code; 1 while the symbol operations are not
// installed.
TARVO_DB_API int CdV3UpdDpndSymbol(JsObjHandle* sym, JsObjHandle* view, int viewIdx);
// The update of a dimension's 3D point reference: with a view given, a
// point owned by another view (variable 66) is left alone (4), an
// unreadable owner gives 3. Points of types 11 and 4 are evaluated again
// from their input data (the evaluated copy's place set into the point,
// the copies deleted; with updFeature also into variable 213 of the
// dimension's owner; with repick *slot takes a new copy of the evaluated
// point). A point without a label keeps its place (types 0 and 12) or is
// lost. A labelled point is resolved to the last object of its label's
// path (*slot): type 2 (with pointType also 9) counts as type 1 unless the
// point is a pick copy, whose types 2 and 9 are evaluated again; a 2D
// point or dimension is taken as it is, another object must be a curve
// whose link the point has not lost (with repick the host's function 168
// picks it again instead). A result code: 0, 3 (nothing of the point
// changed but a place already set), 4; 3 with report set logs error 575
// once with the dangling colour's name and tells the host (73). out1 and
// out2 are kept for the callers and set to 0.
TARVO_DB_API int CdV3UpdPnt3Dim(JsObjHandle* dim, JsObjHandle* pnt, JsObjHandle* view, int pointType, int repick,
                                int updFeature, int report, int* slot, int* out1, int* out2);
// Reports a dependent that lost its geometry: error 575 with the dangling
// colour's name, once per operation, and the host told (its function 73).
TARVO_DB_API void CdV3UpdReportLost();
// Updates the dimensions of a sheet that no view owns (variable 152 not
// positive): their 3D point references re-evaluated without a view, and a
// dimension regenerated (redraw 1, factor 1.0) when one of its points
// carries flag 4 in its record (an instance point). Any other object: 0. 1 when a step fails (the
// dimensions before stay updated).
TARVO_DB_API int CdV3UpdNormalDim(JsObjHandle* sheet);
// Appends to *list (made when null; the caller frees it) every view of
// type 37 of the active sheet whose base view is the view or a view
// already listed, each once. 1 without a sheet target or on a failed
// list step.
TARVO_DB_API int CdV3BrkSects(JsObjHandle* view, JsListObj** list);
// Re-picks a broken-out view (type 37; other types 0 at once) on its base
// (base -1: the view's own base view; none: 0). On its own base: the smart
// points of its definition group take the base view's frame and the group
// is regenerated in a smart region (on tbl when it is the base view's,
// else on a table built for the base view; no group, no region). Option
// 0: its section input is evaluated again and, when the evaluated object
// belongs to the view, its copy in the drawing bin becomes the section
// input (the former one is left as it is). An option other
// than 1: the smart points of its variable 77 take the view's frame.
// Option 1 on a section base (variable 255) of base: the section
// definition points are regenerated and the direction point recomputed.
// 1 when a step fails or an operation it needs is not installed (logged
// kDbErrNoService): the points already moved stay moved.
TARVO_DB_API int CdV3BrkSectRegenPicks(JsObjHandle* view, int base, JsV3AssTbl* tbl);
// Regenerates a view's section definition points (a group of at least 4
// members, its head the first, else 1): in a smart region (on tbl when it
// is the view's, else one built for it) every smart point but the third
// and fourth member takes the view's
// frame, in a broken view is carried to its place in the unbroken view,
// and is regenerated; those hanging on another smart object are
// regenerated once more at the end. 1 on a failed step (the points before
// stay regenerated) or a needed operation not installed.
TARVO_DB_API int CdV3RegenSectDefPts(int view, int group, JsV3AssTbl* tbl);
// A cropped view's crop points (its definition group): each smart point
// takes the view's frame and is regenerated. 0 without a crop; 1 on a
// failed step or while the crop test is not installed.
TARVO_DB_API int CdV3RegenCropPts(JsObjHandle* view);
