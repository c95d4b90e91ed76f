#pragma once
// Activating a pick path (binding the bins it runs through and entering each
// of its levels) and the positions of its first object and component.
#include "DbApi.h"
#include "pick/JsPickPath.h"

// Index (count word = 0) of the path's first object: -1 for fewer than 2
// words; 2 without a name block (w[1] != -12); N + 4 with a block of N
// words, -1 when that lies beyond the count.
TARVO_DB_API int CdPathFirstObj(const JsPickPath* path);
TARVO_DB_API int CdPathFirstObj2(int count, const int* words);
// Index of the path's first component word: -1 for fewer than 2 words; with
// a name block N + 5 (-1 beyond the count); for the kinds -2 and -4 3, or 4
// when an animation is the target and w[2] is its object; for the others 2,
// or 3 when an animation is the target and w[1] is its object.
TARVO_DB_API int CdPathFirstComp(const JsPickPath* path);
// Activates the path: an absolute path (w[0] -2) without a name block binds
// the target's file as the bin of slot 1 and makes the display matrix the
// identity; a target path (w[0] -1) needs a target object, makes the
// target's bin (slot 4) the bin of slot 1 and its placement the current
// matrix. Then the update-path message (JgCdUpdPathMsg) goes to every object
// word in turn in the active bin. 0 when every level was entered.
// A count below 1 or no words start an empty absolute path. Other kinds and
// named paths fail with 1 (logged).
TARVO_DB_API int CdPickPathAct(int count, const int* words);
