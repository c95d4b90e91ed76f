#pragma once
// Internal: the seam rule both coincident-edge merges apply to two
// coincident edges of one face.
#include "table/TopTable.h"

// *keep false when edges e and g (records er, gr) have the same first face
// and their uv curves do not lie apart in its parameters: with byBoxes,
// apart when both u bounds (or both v bounds) of the two curves' boxes
// differ by more than a hundredth of the surface's range (at least 1e-9);
// otherwise apart unless both lie on sides of the parameter rectangle that
// are not opposite (JkUvCvOnSfEdg; a curve on no side keeps the pair). 1
// when the geometry cannot be read.
int CoinEdgSeamKeeps(JsApplTopTable* tt, int e, const JsEdge* er, int g, const JsEdge* gr, bool byBoxes, bool* keep);
