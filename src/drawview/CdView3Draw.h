#pragma once
// Drawing a drawing view: whether it is drawn at all and in which render
// mode, its geometry lists in their fixed order with the line attribute of
// each category, the stencil areas of crops and broken-out views, the echo
// frame, and the display state kept while a view is drawn.
#include "DbApi.h"
#include "om/OmTypes.h"

// Composite render modes of the view being drawn.
enum JeCdV3Render : int {
  kCdV3RenderNone = 0,
  kCdV3RenderWire = 1,
  kCdV3RenderShaded = 2,
  kCdV3RenderShadedEdges = 3,
};
// The composite render mode while a view's geometry is drawn, none outside.
TARVO_DB_API extern int JgCdV3RenderMode;
// The views being drawn (pushed on entry, popped on every exit): their
// count and the innermost one (-1 none).
TARVO_DB_API int CdView3DrawDepth();
TARVO_DB_API int CdView3DrawTop();

// The geometry of a view for a display message (6, 114, 115, 117), after
// the caller put the view on the view-curve path and drew its sketches.
// 0, also when the view is not drawn (frozen or hidden layer, hidden
// dependent or shaded view, echo flag 3, a render style that cannot show
// its mode); kCdV3DispInterrupted when a group's drawing was interrupted,
// the rest left undrawn. Other failures of a group are not passed on.
// The record bytes a live regeneration changes for its pass, the stencil,
// the composite render mode and the view stack are put back on every exit.
TARVO_DB_API int CdView3Draw(JsObjHandle* view, JsObjMsg* msg);
// The boundary lines of a dependent or type-26 view (category 7 for type
// 26, else 3, on its layer): list kinds 18, 16 and 1; for other types than
// 26 list 16 with the width doubled (at most 255) unless the arrow format
// is 1 or 2. Highlighted in pick-echo mode 3 or while the view is
// highlighted. Nothing on a frozen or hidden layer. true when a draw was
// interrupted.
TARVO_DB_API bool CdView3DrawBndLines(JsObjHandle* view, JsObjMsg* msg);
// The echo frame of an echoed (flag 2) projected or standard view (types 1
// to 9, 28 to 34, 39): the stencil in write mode, the view limits grown by
// 6.0 on every side filled, the stencil in test mode; *stencil := 1 then
// (the caller ends the stencil). 0; 1 (logged) for a null argument.
TARVO_DB_API int CdView3DrawEcho(JsObjHandle* view, int* stencil);
// The stencil areas of a view with broken-out views or a crop: each
// broken-out view's boundary filled in this view's sheet coordinates
// (circle, rectangle or the triangles of its profile polygon), the stencil
// then excluding them; the crop boundary likewise from the view's own
// definition points, the stencil then drawing only inside it. *stencil :=
// 1 when the stencil was started, also when a boundary could not be read
// (that boundary is left out). 0; 1 (logged) for a null argument.
TARVO_DB_API int CdView3DrawStencil(JsObjHandle* view, int* stencil);
// A shaded view (display mode 2 or 3) is empty when its limits have zero
// width and height (within 1e-12); another view when none of its geometry
// lists holds a member. true also for a view that cannot be read.
TARVO_DB_API bool CdView3IsEmpty(JsObjHandle* view);
