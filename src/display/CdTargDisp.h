#pragma once
// The display of the active target: deleting its temporary objects,
// zeroing its display data (or that of a sheet's active drawing) and
// deleting its lights, each followed by a redraw.
#include "DbApi.h"

// Message 59 to the target, then a redraw; 0 when the target cannot be
// made ready (no target is no error here), 1 when the message fails.
TARVO_DB_API int CdTargDelTemp();
// Net message 101 to the target (undo recording off), then the active
// bin's vertex buffers cleared and a redraw.
TARVO_DB_API void CdTargZeroDisp();
// The same for a sheet target's active drawing.
TARVO_DB_API void CdShtActRegen();
// Erases and deletes the target's light group (variable 190) and writes
// the variable back as the deletion left it; the deletion's status.
TARVO_DB_API int CdTargDelLites();
