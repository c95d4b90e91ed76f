#pragma once
// Activating a pick path given as words (binding the bins it runs through and
// entering each of its levels) and the position of its first object: what
// the active target does when it enters its own path.
#include "DbApi.h"
#include "om/OmTypes.h"

// The message that activating a path sends to each of its objects (method
// 24); its second word points at the update argument while one is given.
extern TARVO_DB_API JsObjMsg JgCdUpdPathMsg;

// Index (count word = 0) of the path's first object: -1 for fewer than 2
// words or no words; 2 without a name block (w[1] != -12); N + 4 with a
// block of N words, -1 when that lies beyond the count.
TARVO_DB_API int CdPathFirstObj2(int count, const int* words);
// Activates the path: an absolute path (w[0] -2) without a name block binds
// the target's file as the bin of slot 1 and makes the display matrix the
// identity; a target path (w[0] -1) needs a target object, makes the
// target's bin (slot 4) the bin of slot 1 and its placement the current
// matrix. Then the update-path message (JgCdUpdPathMsg) goes to every object
// word in turn in the active bin. 0 when every level was entered.
// A count below 1 or no words start an empty absolute path. Other kinds and
// named paths fail with 1 (logged).
TARVO_DB_API int CdPickPathAct(int count, const int* words);
// The same for a drawing: the path's objects are entered while the
// for-display switch is on (CdPickPathActIsForDisplay answers 1 then), and
// the switch is put back afterwards.
TARVO_DB_API int CdPickPathActForDisplay(int count, const int* words);
TARVO_DB_API int CdPickPathActIsForDisplay();
