#pragma once
// Tiny open edges joined with the neighbour edge of their loop that
// continues them most smoothly, so that sewing finds one edge where the
// other side has one.
#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// Join tolerances handed to JkEdgConcat: from feature version 1401, and a
// tenth of a degree in radians before.
constexpr double kTinyEdgJoinTol = 0.1;
constexpr double kTinyEdgJoinTolOld = 0.0017453292519943296;

// For each edge of edges (int32, in list order) that is tiny (live, neither
// SEAM nor DEGEN, at most one pre-image, from feature version 1910 not
// closed, 3D length at most tol, and with a pre-image), the loop tangents
// at its two joints are compared with its neighbours' (uv tangents, unit,
// along the loop): it is joined (JkEdgConcat) with the previous edge when
// that joint is the smoother and its dot product exceeds 0.995, else with
// the next edge under the same rule; equal joints join neither. A
// neighbour edge shared with another face is first given an edge of its own
// (JkPEdgExplode). 0 for a null or empty list; else the first failing
// status (joins before it stay).
TARVO_DB_API int JkConcatTinyEdgs(JsApplTopTable* tt, double tol, JsListObj* edges);
