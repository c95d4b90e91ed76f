#pragma once
// The closing of a table's facet list: the faces' facets made one closed
// surface where their shared edges' points disagree by less than the
// facetting resolves (near points welded, T-junctions split, slivers,
// repeated facets and fins taken out), each facet with its own normal.
#include "DbApi.h"
#include "core/JkList.h"

// Closes the list of JsStlFacet records (*facets, a core list) in place of
// the cracks the faces' own boundary points leave: points nearer than the
// weld distance (the point tolerance, at least eight float steps of the
// largest coordinate, so that the points stay apart in a binary STL) become
// one; a facet whose corners then repeat, or that is thinner than the weld
// distance, is taken out; of facets on the same three points, a pair facing
// apart (a fin) goes and a repeat facing the same way goes; an edge used
// one way only is split at each point of another such edge that lies on it
// within reach (tol, at most eight point tolerances), so that both sides
// run through the same points. Every facet written gets its triangle's unit
// normal. The list is replaced by a new one (same kind and element) only
// when all went well. 0; 1 (logged) for a null argument, a list of another
// element size, or memory that runs out (the new list not made); the list
// is then left as it was.
TARVO_DB_API int FacetListClose(JsListObj** facets, double tol);
