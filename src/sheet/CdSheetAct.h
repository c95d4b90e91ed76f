#pragma once
// A sheet's activation and deactivation (message 34): while its drawing
// document is the active target the sheet's settings are the library's
// current ones; and the upgrade of older content, level by level.
#include "DbApi.h"
#include "om/OmTypes.h"

// The app functions the activation calls, each only when the host has it.
constexpr int kCdAppViewsModified = 58;  // int(int): the views need a regeneration (1) or not (0)
constexpr int kCdAppSheetActive = 61;    // int(): a sheet became active
constexpr int kCdAppSheetLeave1 = 119;   // int(): a sheet is being left (the third call)
constexpr int kCdAppSheetLeave2 = 120;   // int(): the first call
constexpr int kCdAppSheetLeave3 = 122;   // int(): the second call
constexpr int kCdAppSheetDone = 159;     // int(): the switch is done

// Message 34 of class 90: arg1 points at an int32 (0 activates, non-zero
// deactivates); arg5 non-zero keeps the active flag on deactivation.
// Deactivation stores the units, the wire attribute and (outside a display
// pass) the styles and the current attributes into the sheet and its
// attribute objects, and tells the active drawing; activation makes the
// sheet's settings current: the attribute objects (a missing or deleted
// one made again and its index stored), the styles reconciled (a current
// record that differs from its object after the load is written back), the
// units with the scale (a unit the table rejects becomes 0), the layer, and
// (outside a display pass) the content upgrade. The bin's change counter is
// put back on every path. 1 for a handle that is no sheet, a refused touch
// or the first failing step (the settings loaded until then stay loaded).
TARVO_DB_API int CdSheetActivateMsg(JsObjHandle* sheet, JsObjMsg* msg);

// Runs the content upgrade passes the sheet's level (byte 487) is below,
// in order, each over the traversal its level names. The level is stored
// after each pass that succeeds, so a pass that fails stops the upgrade at
// its own level and the next activation resumes there (no pass runs twice
// over the same content). The undo recording switch and the bin's change
// counter are put back. Nothing for another class or a level of 18 or more.
TARVO_DB_API void CdSheetContentUpgrade(JsObjHandle* sheet);
