#pragma once
// A table loop as the geometry layer's profile-loop record.
#include "DbApi.h"
#include "geom/GeomProfile.h"
#include "table/TopTable.h"

// Fills prf (the caller's record) from the loop: one element per pre-edge in
// loop order {an owned copy of its 2D curve in loop direction, the start of
// its interval, its mod and next, its start and end vertex in loop direction
// (-1 when the pre-edge has no edge or no known edge direction)}; orient 1
// unless the chain runs counter-clockwise; the boundary polygon built last,
// whose status is answered. 1 for a loop without pre-edges or a failed
// fetch; the copies made are then released and prf holds no elements.
TARVO_DB_API int JkTTLpToPrfLp(JsApplTopTable* tt, int loop, JsPrfLoop* prf);
