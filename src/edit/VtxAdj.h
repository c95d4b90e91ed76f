#pragma once
// A vertex's list of the edges that meet at it: removing or replacing one.
#include "DbApi.h"
#include "table/TopTable.h"

// Removes the first occurrence of edge from the vertex's edge list (clearing
// the vertex tolerance); with deleteWhenEmpty a vertex left without edges (or
// that had none) is deleted. A DELETED vertex is left alone.
TARVO_DB_API int JkVtxDrefEdg(JsApplTopTable* tt, int vtx, int edge, int deleteWhenEmpty);
// Replaces the first occurrence of oldEdge in the vertex's edge list by
// newEdge, or removes it when newEdge is listed already, so that no edge is
// listed twice; a change clears the vertex tolerance and moves the vertex
// from UN_MODIFIED to MODIFIED. A vertex without edges, an oldEdge it does
// not list and oldEdge == newEdge change nothing and answer 0. A failed fetch
// or removal answers its status with the vertex unchanged.
TARVO_DB_API int JkVtxEdgRplc(JsApplTopTable* tt, int vtx, int oldEdge, int newEdge);
