#pragma once
// The watertightness check of a facet set before STL output: facets that do
// not share an edge with three others, exactly and within 0.01.
#include "DbApi.h"
#include "tess/StlFile.h"

// Counts the facets of facets[0 .. n - 1] that have fewer than three
// neighbours (facets sharing exactly two vertices with them, coordinate by
// coordinate within the core tolerance) into *unmatched, draws each one's
// edges as temporary display lines (colour 2; without them its index and
// vertices are printed), then counts into *unmatchedTol those of them that
// still have fewer than three neighbours among themselves at 0.01 per
// coordinate. 0; 1 for a null argument or a negative count (logged); the
// status of a failed allocation. Every facet is checked.
TARVO_DB_API int STLVerifyFacets(int n, const JsStlFacet* facets, int* unmatched, int* unmatchedTol);
