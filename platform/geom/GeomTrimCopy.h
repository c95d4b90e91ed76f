#pragma once
// The trimming loops of one surface copied onto another: the trim-boundary
// tree with its parameter curves as owned copies.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// Replaces to's trim-boundary tree (released first) by a deep copy of
// from's. 0, or 1 (logged) for a null argument or an allocation failure
// (to then keeps its old tree).
TARVO_GEOM_API int JkSrfCpyTrmLps(const JsNurbSurf* from, JsNurbSurf* to);
