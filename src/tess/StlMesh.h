#pragma once
// Internal: the facet repair's mesh, the repair library's in-memory mesh
// loaded from a facet array, and the removal of duplicate facets that
// corrects a one-sided set.
#include <admesh/stl.h>

#include "tess/StlFile.h"

// Clears the mesh's statistics (volume -1), sets its counts to *count and
// allocates its facets and neighbour records for 1.5 * *count facets (at
// least one), then loads every facet (STLLoadFacets from 0, first flag set).
// 0; 1 (logged) when the memory cannot be had, the mesh then empty.
int STLOpenFromFacets(stl_file* mesh, int* count, JsStlFacet** facets);
// Converts facets first .. *count - 1 into the mesh (narrowed to floats, the
// normal from the record's last three values, the extra bytes 0). With
// firstFlag the first facet loaded sets the box to its first vertex and the
// shortest edge to the largest coordinate difference of its first two
// vertices; every vertex widens the box, and the size and the bounding
// diameter are set from it at the end.
void STLLoadFacets(stl_file* mesh, int first, int firstFlag, int* count, JsStlFacet** facets);
// Removes every facet whose three vertices repeat an earlier facet's (in
// any order), then matches the edges exactly again and verifies the
// neighbours. 0, or 1 when the mesh reports an error (logged).
int STLFixBackwardsEdges(stl_file* mesh);
