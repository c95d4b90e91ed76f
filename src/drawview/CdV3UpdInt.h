#pragma once
// What the updates of a view's dependents share (internal): a 3D point
// evaluated again from its input data.
#include "om/OmTypes.h"

// The point's input data evaluated again (between the host's quiet calls),
// the evaluated point's place set into the point (xyz) and the evaluated
// copies deleted. 0, or 1 when a step fails (the point is then unchanged
// unless its new place was already set).
int CdV3UpdPnt3Reeval(JsObjHandle* pnt, double xyz[3]);
