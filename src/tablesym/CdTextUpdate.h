#pragma once
// The text display update: after a view regeneration or a template
// replacement the texts, the dimensions with list data and the block
// symbols of the active target drop their display data, so that the next
// redraw rebuilds them.
#include "DbApi.h"
#include "om/OmTypes.h"

// The symbol variable whose byte is the symbol's kind (0 a block symbol).
constexpr int kCdTextUpdSymKindVar = 183;

// Activates the target (its failure is returned at once, nothing cleared).
// A sheet: its texts are sent the zero-display message (101), its
// dimensions and symbols visited by CdTextUpdateVisit, its drawing format
// regenerated; a 2D sketch: its texts are sent message 101. Then the
// display's buffers of the active file are dropped, whose status is the
// answer; the statuses of the sheet's and sketch's steps are not looked at.
TARVO_DB_API int CdTextUpdate();

// The visit of one sheet object (the traversal callback of message 11): a
// dimension (class 77) one of whose members holds text list data is sent
// message 101 (its status; CdDimGet's failure returned); a block symbol
// (class 123, variable 183 at 0) passes message 101 to its entities
// (CdSymbolTravObj's status; a failed read of the variable 1); any other
// object 0.
TARVO_DB_API int CdTextUpdateVisit(JsObjHandle* h, JsObjMsg* msg);
