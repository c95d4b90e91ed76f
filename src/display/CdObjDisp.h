#pragma once
// An object's colour and the display operations on one object: draw,
// display at a level, highlight, zero and clear its display data, permanent
// blanking and the whole-shell display switch.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// Raised by CdObjSetDispAll for a shell, a feature or a face with a shell:
// the sub-objects are drawn too.
extern TARVO_DB_API int JgCdDispAllSubObj;
// The depth a highlighted object (a pick, the pick list, a reference) is
// drawn at.
extern TARVO_DB_API int JgCdHiDepth;

// The colour index 0..31: the object's own (masked with 31), the default
// wire colour when it reports none or 0, its layer's colour for 253 when the
// layer can be read (else 253 & 31 = 29).
TARVO_DB_API int CdObjGetColor(JsObjHandle* h);
// Sets the colour to the byte word 2 of args points to, with the colour
// triple of the colour environment: the object is erased, written and drawn
// again (also when the write fails). 1 when the read or the write fails.
TARVO_DB_API int CdObjSetColor(JsObjHandle* h, JsObjMsg* args);

// The display message at level (below 1 or above 250: 250), with
// JgDisplayIsActive raised for the delivery; the status.
TARVO_DB_API int CdObjDisp(JsObjHandle* h, int level);
TARVO_DB_API int CdObjDispIdx(int index, int level);
// Draws by the document's display mode: 2 and 4 one pass 1, 3 passes 1 and
// 2 of the hidden-line set-up, others a plain draw; redraw set redraws the
// whole display in modes 2 to 4.
TARVO_DB_API int CdObjDraw(JsObjHandle* h, int redraw);
// Draws the object as picked in the highlight mode colour (-3, -4 as 3, 4;
// CdPickDisp of the path {-1, index}); nothing while JgDispUpdOff is set,
// for an inactive object, for a marked one with skipMarked, or while the
// active bin is slot 0's.
TARVO_DB_API int CdObjHi(JsObjHandle* h, int colour, int skipMarked);
TARVO_DB_API int CdObjHiList(int count, const int* indices, int colour, int skipMarked, int skipIndex);
// Clears the display data: the object manager's display-update hook with the
// index, then method 101 (no arguments). The status.
TARVO_DB_API int CdObjZeroDisp(JsObjHandle* h);
// Method 101 with word 1 -> option; the hook is not called.
TARVO_DB_API int CdObjZeroDispOpt(JsObjHandle* h, int option);
// 1 for a null or missing object or a display state word above -2 or -5;
// else 0.
TARVO_DB_API int CdObjZeroDispOkay(JsObjHandle* h);
// The display-update hook, then method 96 with word 1 -> option.
TARVO_DB_API int CdObjClearDisp(JsObjHandle* h, int option);
// A face by its own rule; any other object: mode 253.
TARVO_DB_API int CdObjIsPermaBlanked(JsObjHandle* h);
// A shell or a feature (or a face with a shell, after its shell's settings)
// raises JgCdDispAllSubObj; other objects nothing.
TARVO_DB_API void CdObjSetDispAll(JsObjHandle* h);
