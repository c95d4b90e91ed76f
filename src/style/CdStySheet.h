#pragma once
// The style block of a drawing sheet: the working styles and standards
// written as XML into a byte array that variable 250 of the sheet names, and
// the working set rebuilt from it (or from the defaults) when the sheet
// becomes active.
#include "DbApi.h"
#include "om/OmTypes.h"

// The sheet's variable that names its style block (below 1: none).
constexpr int kStySheetVarBlock = 250;
// The root element's child with the document's default style of each type.
constexpr const char* kStySheetDefaults = "Default_Style";

// Writes YgStyMgr into the sheet's block: the root "Tarvo_Standard_Style"
// ("app_version" JgFtrVersion, "version" of YgDefStdSty, "active"), the used
// styles and standards in full form, "Default_Style" with the 34 default
// ids. The last-saved memory is reset first. Without force nothing is
// written (0) while undo recording is off and no new file is being made
// (JgCdGuiFileNew), or while the feature module's flag is set. A new byte
// array is made and variable 250 set to it (the sheet deletes the block it
// named before, recorded for undo, once the variable names the new). Then the
// memory names this sheet and the target's file; 0. A failure is logged
// ("Save styles to sheet failed[posId=%d]!", level 5), the host's function
// 102 called and its status answered: 1 not a sheet, 2 the print fails (1),
// 3 an empty print (1), 4 the array cannot be made, 5 the variable cannot
// be set (the new array is deleted again), 6 the variable cannot be read
// (nothing stored, 0, the memory stays -1). The sheet's old block stays on
// every failure.
TARVO_DB_API int CdStySaveToSheet(JsObjHandle* sheet, int force);

// Rebuilds YgStyMgr from the sheet's block: the root's three values
// ("active" outside 1 to 64 and defaults outside 1 to 128 read as 0), the
// styles and standards with their ids, every record marked used, then the
// library's missing styles and standards and the point and line defaults.
// A failed configuration read is logged (level 3) and the load goes on. A
// sheet without block, or with an unreadable block (no byte array, no root
// element, malformed XML), gets the configured standard on a copy of the
// library, local styles from the current attributes, the point and line
// defaults and a block saved back; an unreadable block of the sheet saved
// last under the same target instead keeps the styles in memory (warning
// "Load styles from sheet failed[posId=3], use the original one!") and
// saves them back. Failures: logged "Load styles from sheet failed[posId=%d]!"
// (level 5) with the position of the table below, their status answered;
// the host's function 102 is called on every path. Positions: 1 not a
// sheet; 3 no memory for the copy of YgStyMgr (unchanged); with a readable
// block 4 the point and line defaults; an unreadable block of the sheet
// saved last: 4 the save back; no block: 3 the defaults, 4 the save; an
// unreadable block of another sheet: 4 the defaults, 5 the save.
TARVO_DB_API int CdStyLoadFromSheet(JsObjHandle* sheet);
