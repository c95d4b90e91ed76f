#pragma once
// The view's reference point set from a point in the target's coordinates,
// with the host told of the change.
#include "DbApi.h"

// Null clears the view's reference point; otherwise the point, taken from
// the target's coordinates to the document's by the target's placement
// (none while no target is set), becomes the reference point (as floats).
// Then the host's function 60 is called when it has one: its answer, else
// 0. 1 when the target's placement cannot be read (nothing set).
TARVO_DB_API int CdVuPntSet(const double* point);
