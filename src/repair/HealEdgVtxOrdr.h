#pragma once
// Edge vertex order healing: an edge's start and end vertices put at the
// start and end of its 3D curve, swapped back or made new where they sit
// away from the curve ends; a closed edge gets one vertex in both slots.
#include "DbApi.h"
#include "table/TopTable.h"

// Checks the edge and writes the right vertices into its two slots. A vertex
// sits at a curve end when it lies closer than min(tol, its own tolerance,
// the other vertex's) to it. Open edge: a slot keeps its vertex at its own
// end, takes the other vertex when that sits at this end only, else gets a
// vertex made at the end (JkVtxMk below feature version 1200, JkVtxMkShl in
// the edge's shell from 1200 on, both with V1's shape; the edge is added to
// it). Closed edge: both slots get the vertex that fits both ends (the closer
// one by the sum of the squared distances squared, a tie to the end vertex),
// else a vertex made at the midpoint of the curve's ends. A vertex a slot
// drops is dereferenced and deleted when left without edges.
// *changed is 0 first and 1 once a slot is rewritten (the edge then MODIFIED
// when it was UN_MODIFIED). 0, also for a DELETED or degenerate edge (left
// as it is); 1 for an edge without a 3D curve, a null table or output
// (logged); the status of a failed fetch, evaluation, shell lookup, vertex
// make, edge add or dereference, at once: the slots written before it stay
// written, a vertex made for a slot not yet written stays in the table.
TARVO_DB_API int HealEdgVtxOrdr(double tol, JsApplTopTable* tt, int edge, int* changed);
