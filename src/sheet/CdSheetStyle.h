#pragma once
// Whether drawing-sheet styles follow changes: switched off around a target
// update, so that a sheet's styles are not rebuilt while the target moves.
#include "DbApi.h"

// 1 while sheet styles are updated (the start), 0 while they are not.
extern TARVO_DB_API int JgCdSheetStyleUpd;

// on 0 switches the updating of sheet styles off, 1 on; 0, or 1 (logged)
// for another value (nothing changes).
TARVO_DB_API int CdSheetStyleUpdate(int on);
