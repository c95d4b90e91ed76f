#pragma once
// Putting an object's wire attribute in force in the display: drawing
// handlers hand their four attribute bytes and layer to CdSetWireAt, which
// fills the active wire attribute JgActiveWireAt and gives it to the
// display's wire entry.
#include "DbApi.h"
#include "common/JsAttr.h"

// The hook the drawing handlers call: (attribute, layer) -> status. It
// points at CdSetWireAt_Xor unless the host installs its own; a host that
// sets it to null leaves the pen as it is.
TARVO_DB_API extern int (*CdSetWireAt)(const JsWireAt* at, int layer);

// JgActiveWireAt := {0, the colour of the code, line type, width}: codes
// below 20 and from 253 on are palette colours, a code carrying a status is
// drawn in its status colour when the status has one, else in its base
// colour. While the display highlights, the colour is the highlight colour
// and a width below 3 grows by one. Nothing changes for a code of 0 or in
// the display's forced-wireframe pass (draw kind 5): 0. 1 (logged) for a
// null attribute.
TARVO_DB_API int CdSetWireAt_Xor(const JsWireAt* at, int layer);
