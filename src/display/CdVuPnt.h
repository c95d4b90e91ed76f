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

// The view's rotation axis from axis (a point and a direction in the
// target's coordinates, six doubles): the direction normalised ((0, 0, 1)
// when it is zero), the point taken to the document, both handed as floats
// to the host's function 193: its answer, 0 when it has none. 1 for a null
// axis or an unreadable placement (nothing handed then).
TARVO_DB_API int CdVuAxisSet(const double axis[6]);
// The view's reference point in the target's coordinates: 0, or the
// display's answer (1 when none is set; point untouched then).
TARVO_DB_API int CdVuPntGet(double point[3]);
