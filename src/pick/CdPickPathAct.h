#pragma once
// The positions of a pick path record's first object and first component.
// Activating a path (CdPickPathAct) and the first object of a path given as
// words (CdPathFirstObj2) moved to access/CdPathAct.h, where the active
// target calls them; this header includes it for one issue's time.
#include "DbApi.h"
#include "access/CdPathAct.h"
#include "pick/JsPickPath.h"

// Index (count word = 0) of the path's first object: CdPathFirstObj2 of its
// count and entries; -1 for a null path.
TARVO_DB_API int CdPathFirstObj(const JsPickPath* path);
// Index of the path's first component word: -1 for fewer than 2 words; with
// a name block N + 5 (-1 beyond the count); for the kinds -2 and -4 3, or 4
// when an animation is the target and w[2] is its object; for the others 2,
// or 3 when an animation is the target and w[1] is its object.
TARVO_DB_API int CdPathFirstComp(const JsPickPath* path);
