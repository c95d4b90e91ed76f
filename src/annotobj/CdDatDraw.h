#pragma once
// The datum's drawing: its display objects built from its member on
// demand, and the handlers of its display passes.
#include "DbApi.h"
#include "om/OmTypes.h"

// While the datum's display object is a placeholder: its member evaluated
// (the undo-recording switch off for the call), a failure or an empty
// stream reported, the display object made from the display stream (with
// the extent prefix; empty when the member gave nothing), the critical-point
// display from the pick stream when it is a placeholder too. 0, or the
// status of the display objects' creation; 1 (logged) for a null handle.
TARVO_DB_API int CdDatBuildOnDemand(JsObjHandle* dat);
// Messages 6, 115, 116, 117: nothing for a hidden datum; the display object
// opened (1 when it cannot be), the datum's colour code refreshed from the
// dimension's line colour; in the export pass the member's streams go to
// the display record's stream entry (the display stream with JgCdHiAt, each
// shown text line in the text colour); otherwise built on demand and, unless
// display updates are off, drawn: the current wire attributes from the
// datum and the dimension's layer, the highlight word of JgCdHiAt at 1 in
// highlight mode 3, highlighted or with inactive entities dimmed; the value
// label where it is shown (not while printing, nor with the label off or
// without points), which ends the pass when drawn; nothing more while
// printing outside a sheet (unless in the wireframe pass); the display
// object; on a sheet the critical points of a highlighted datum, the
// highlight word cleared. JgCdHiAt and the undo switch restored on every
// path. The display object's status.
TARVO_DB_API int CdDatDrawMsg(JsObjHandle* dat, JsObjMsg* msg);
// Message 118: skipped as diDispSkip says or while the limits frame is
// drawn; the undo switch off for the pass, the colour refreshed, built on
// demand, the wire attributes set and the message passed to the display
// object. 0.
TARVO_DB_API int CdDatWireMsg(JsObjHandle* dat, JsObjMsg* msg);
