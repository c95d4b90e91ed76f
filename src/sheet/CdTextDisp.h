#pragma once
// The text object's drawing and picking: the rebuild of its display object
// from the laid-out text and the handlers of its display, placement and pick
// messages.
#include "DbApi.h"
#include "disp/DispTypes.h"
#include "om/OmTypes.h"
#include "sheet/CdText.h"

// Rebuilds a text's display object in place from its layout: the string's
// font numbers first turned into names when the first font number is
// negative (the string object replaced, the number made positive); the
// layout's box written back as the frame of a text placed by point or two
// points (the location of frame texts is kept). 0; 1 when the string, the
// layout or the display object fails (the record as it was, but for the
// font names).
TARVO_DB_API int CdTextDispBuild(JsObjHandle* text);
// The colour the export pass hands on: the text's colour code with the
// layer's value for "by layer", a status code's base colour, from the
// palette. 0; 1 (logged) for a null argument.
TARVO_DB_API int CdTextExportColor(const JsCdText* rec, DiColor* out);
// 1 when a text is drawn in the library's stroke font: its first font name
// holds "Tarvo" and its line width is 4, 5 or 6.
TARVO_DB_API int CdTextIsStrokeFont(const JsCdTextAt* at);

// Messages 6, 115 and 117: nothing while the limits frame is drawn (unless
// the highlight mode is 3) or for a blanked text; the display object
// rebuilt when it is a placeholder or the string holds font numbers (a
// failure reported, nothing drawn); in the export pass the text goes to the
// display record's text entry, whose 0 ends the pass; then, under the
// text's matrix and wire attribute, the linked object and the display
// object get the message, the highlight word of JgCdHiAt at 1 (3 for a
// highlighted text in highlight mode 2) for the call.
TARVO_DB_API int CdTextDispMsg(JsObjHandle* text, JsObjMsg* msg);
// Message 118: skipped as diDispSkip says or while the limits frame is
// drawn; the rebuild, the linked object, the display object.
TARVO_DB_API int CdTextVboMsg(JsObjHandle* text, JsObjMsg* msg);
// Message 104 (arg1 the pass block of CdMatPush.h): the block's placement
// times the text's matrix and the text's attribute word in word 26 for the
// display object; on a sheet the text is laid out without filled characters
// for the pass (its display cleared and rebuilt, and cleared again after).
// The display object gets a copy of the block (large enough to be read as
// a wire template), the caller's block is not changed. The display
// object's status.
TARVO_DB_API int CdTextPassMatMsg(JsObjHandle* text, JsObjMsg* msg);
// Message 25: a blanked text is skipped while external references show,
// unless blanked objects are picked, and always with blank byte 254; the
// pickable table must hold class 76. The text on the path, its matrix
// pushed, the display object asked; a counting window pick takes equal
// moves of both counters for a hit. A hit with features pickable, an
// associated object and the layer shown reports the associated object in
// the text's place; the pick record's test answers (99999 without one).
TARVO_DB_API int CdTextPickMsg(JsObjHandle* text, JsObjMsg* msg);
