#pragma once
// An object's display attributes through the generic attribute record of
// method 35 (colour, layer, mode, wire attributes), the display mode of
// method 91, visibility, and the copying of attributes and labels.
#include <cstdint>

#include "DbApi.h"
#include "access/JsObjGenAt.h"
#include "om/OmTypes.h"

// Raised to 1 after every attribute write sent through these accessors (the
// vertex buffers then need clearing); never lowered here.
extern TARVO_DB_API int JgInClearVBO;

// The display mode every read presets: 'd', the default. A mode of 99 or
// less is visible; 253 is permanently blanked.
constexpr uint8_t kCdObjModeDefault = 'd';
constexpr uint8_t kCdObjModeVisibleMax = 99;
constexpr uint8_t kCdObjModePermaBlanked = 253;

// Method 35 with word 1 -> at; with noUndo set undo recording is off for the
// message (the switch restored). JgInClearVBO := 1 for a write. The status.
TARVO_DB_API int CdObjGenAt(JsObjHandle* h, int noUndo, JsObjGenAt* at);
// Reads the source's record and writes it to the target; 1 when either fails.
TARVO_DB_API int CdObjCpAt(JsObjHandle* source, JsObjHandle* target);
// layer := 0; 1 when the read fails or gives no layer, else the layer and 0.
TARVO_DB_API int CdObjGetLyrId(JsObjHandle* h, uint8_t* layer);
// Writes the layer (undo on); the status.
TARVO_DB_API int CdObjSetLyrId(JsObjHandle* h, uint8_t layer);
// Writes the colour index of the wire attribute's first byte; the status.
TARVO_DB_API int CdObjSetWireAt(JsObjHandle* h, const JsWireAt* at);
// mode := 'd'; 1 when the read fails; the mode byte when the object gave its
// wire attributes (a shell is asked for them); else 'd' stays; 0.
TARVO_DB_API int CdObjGetMode(JsObjHandle* h, uint8_t* mode);
// The mode, 0 when the read fails or gives 'd'.
TARVO_DB_API uint8_t CdObjMode(JsObjHandle* h);
TARVO_DB_API uint8_t CdObjModeIdx(int index);  // an index below 1: 0
// Method 91 (word 1 -> the mode, recorded for undo by the handler); status.
TARVO_DB_API int CdObjSetMode(JsObjHandle* h, uint8_t mode);
TARVO_DB_API int CdObjSetModeIdx(int index, int mode);  // an index below 1: 0
// 0 for an inactive object; else 1 when the object reports a visible mode.
// A failure reads as no: the answer is fixed as yes/no (a null handle and
// an exception are logged).
TARVO_DB_API int CdObjIsVisible(JsObjHandle* h);
// Copies the source's label to the target: 1 when it cannot be read, 0 when
// there is none, else the set's status. _NoUr with undo recording off.
TARVO_DB_API int CdObjCpLbl(JsObjHandle* source, JsObjHandle* target);
TARVO_DB_API int CdObjCpLbl_NoUr(JsObjHandle* source, JsObjHandle* target);
