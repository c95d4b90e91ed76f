#pragma once
// A uv gap at a surface pole: two pre-edges meet at one vertex while their
// uv curves end at different points of the collapsed parameter line.
#include "DbApi.h"
#include "table/TopTable.h"

// Closes the uv gap of the corner (prev, cur) of the loop when both
// pre-edges meet at one vertex, their uv ends differ on the surface
// (HealLpChkUvEnd within tol) and both ends and their middle lie at a pole
// (JkSrfChkPntNearPole): a pre-edge on a degenerate edge of the vertex (the
// first live one there, else a new one) with the straight uv segment
// between the ends goes between them. *healed (0 first) 1 when it was
// inserted. 0, also for a corner that does not qualify (nothing changed);
// 1 (logged) for a null table or flag; else the failing step's status, with
// a degenerate edge made for it left in the table.
TARVO_DB_API int YeHealGapAtPole(JsApplTopTable* tt, int loop, int prev, int cur, double tol, int* healed);
