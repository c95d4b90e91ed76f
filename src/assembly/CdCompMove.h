#pragma once
// The check that runs after a component has been moved (message 77): the
// placement handed on to its start data or its instance feature, and the
// commands of older documents that may move a component.
#include "DbApi.h"
#include "om/OmTypes.h"

// The error of a move the document's version does not allow.
constexpr int kCdCompMoveRefused = 670;
// The feature version from which every move is accepted.
constexpr int kCdCompMoveFreeVersion = 2300;
// The application function that names the running command.
constexpr int kCdAppCmdName = 80;
// Only in assembly mode outside exploded views, for a component whose
// feature is found: start data with a matching object takes the new
// placement; an instance-component feature's data gets its translation
// point (entry 8) and matrix (entry 20) updated or made; otherwise 0 from
// version 2300; older documents: "AsmPtnAll" 0, "CdAsmMove", "AsAlnDrag"
// and "AsAlnDragRot" kCdCompMoveRefused (with messages 2305 to 2307), any
// other command 1. Outside these conditions 0.
TARVO_DB_API int CdCompMoveCheck(JsObjHandle* h);
