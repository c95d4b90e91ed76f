#pragma once
// Putting an object's wire attribute in force in the display: drawing
// handlers hand their four attribute bytes and layer to CdSetWireAt, which
// fills the active wire attribute JgActiveWireAt and gives it to the
// display's wire entry; the wire-attribute override stack; shaded-edge and
// behind-the-eye line attributes.
#include <cstdint>

#include "DbApi.h"
#include "common/JsAttr.h"

// The hook the drawing handlers call: (attribute, layer) -> status. It
// points at CdSetWireAt_Xor unless the host installs its own; a host that
// sets it to null leaves the pen as it is.
TARVO_DB_API extern int (*CdSetWireAt)(const JsWireAt* at, int layer);
// JgActiveWireAt := {0, the colour of the code, line type, width}, from the
// attribute (the construction attribute JgCdConAt while the display lock
// counter is positive) with the top wire override applied (kind 0 the whole
// attribute, 1 its colour, 2 and 3 its width) and the layer's colour, type
// and width for the "by layer" values: codes below 20 and from 253 on are
// palette colours, a code carrying a status is drawn in its status colour
// when the status has one, else in its base colour. Highlighted (inside a
// highlight nesting its kept value, else the display's answer; never while
// colour picking): the highlight colour kept apart from the object's colour
// and the background, width 1 first under the thick-highlight mode without
// its keep-width flag, and a width below 3 grows by one. Echoes alone: the
// colour kept apart from the background. Inactive entities take the frozen
// colour. Nothing changes for a code of 0 without an override or in the
// display's forced-wireframe pass (draw kind 5): 0. 1 (logged) for a null
// attribute.
TARVO_DB_API int CdSetWireAt_Xor(const JsWireAt* at, int layer);
// The same for an RGB attribute (red, green, blue, line style, width): with
// an override the override's style and width; highlighted the highlight
// colour, at's style and a width of at least 3; with an override that
// carries a colour code that code's colour, else at's colour; inactive
// entities the frozen colour. The highlighted flag (1 or 0); 0, logged,
// for a null attribute.
TARVO_DB_API int CdSetWireAt_RGB(const unsigned char rgbAt[5]);
// Pushes (at given) a wire override of a kind (0 the whole attribute, 1 its
// colour, 2 and 3 its width) or pops (null) the top one, telling the
// display (diOrWireAt). The first push raises the colour-kind flag of
// JgCdHiAt[0]; the last pop clears it. Popping an empty stack only tells the
// display. 0.
TARVO_DB_API int CdWireAtOverride(const JsWireAt* at, int kind);
// The wire overrides pushed.
TARVO_DB_API int CdWireAtOverrideCount();
// The shaded-edge colour (the low byte of JgShEdgColor when it is not 0)
// and width (JgEdgeThickness) into at: always while shaded edges are shown;
// else while the dynamic section is on with section edge mode 1 or 3, render
// mode 3 is in force or the display's edge switch is set; otherwise at is
// left. 1 when set, 0 when left; 0, logged, for a null at.
TARVO_DB_API int CdShadeEdgeAt(JsWireAt* at);
// For one or two points (pts holds count times three): when every point
// lies more than 1e-12 behind the projected origin and the active line
// style is not 1, the active wire attribute goes to the display with style
// 1. 1 when it did, else 0; 0, logged, for a count outside 1 and 2 or no
// points.
TARVO_DB_API int CdDispPntsBehindNotify(int count, const double pts[6]);
