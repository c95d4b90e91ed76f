#pragma once
// The empty state of a cut pre-image record.
#include "DbApi.h"
#include "isect/IsectTab.h"

// Resets rec to the empty state: geom zeroed (the curve's storage is not
// released: the caller owns what it held), face, end records and boundary
// pre-edges -1, counts 0, same_dir and the two spare flags 1, loc and
// cut_edge_indx -1, list_isect null, on_bound 0, both joins -1. t_range, end_uv and
// more_isect stay as they were. A null record is ignored.
TARVO_DB_API void CutPreImgInit(JsCutPreImg* rec);
