#pragma once
// The face attributes objects hand to the display: the override stack of
// surface attributes and the display face attribute built from one.
#include <cstdint>

#include "DbApi.h"

struct JsSurfAt;

// Set while inactive entities are drawn: they take the frozen colour and
// surface attribute (JgCdFreezeColor, JgCdFreezeSurfAt of CdDispAttr.h).
extern TARVO_DB_API int JgCdDrawInActEnt;
// The transparent shell's surface attribute, whose transparency render
// mode 9 draws with, and whether one is configured.
extern TARVO_DB_API JsSurfAt JgCdTransShellSurfAt;
extern TARVO_DB_API int JgCdTransShellSurfAtSet;

// Pushes (at given) or pops (null) a face-attribute override. A push sets
// the display face attribute from at first; under the display's attribute
// lock it only opens a level; otherwise the override in force becomes at
// (for inactive entities with the display's inactive-face flag, the frozen
// surface attribute), its transparency and colour become the display's
// current ones, and a level is opened. A pop closes a level and drops the
// override its push made (none under the lock); the one below comes back
// in force. Popping with no level open changes nothing. 0.
TARVO_DB_API int CdDispAttrSet(const JsSurfAt* at);
// Builds the 22-byte display face attribute from the override in force (at
// while none is) and hands it to the display's face-attribute entry: the
// highlight face attribute instead when highlighted (not while colour
// picking), the inactive-entity bytes over it for inactive entities.
// *transparent (may be null) := the transparency byte is non-zero, which
// also raises JgCdTransShell. The highlighted flag (1 or 0); 0 for a null
// at with no override in force.
TARVO_DB_API int CdDispAtFromObj(const JsSurfAt* at, int* transparent);
// The override levels open (the display's attribute nesting count).
TARVO_DB_API int CdDispStateFlagGet();
