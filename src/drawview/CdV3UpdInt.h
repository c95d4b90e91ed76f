#pragma once
// What the updates of a view's dependents share (internal): an object's
// label words and a 3D point evaluated again from its input data.
#include <vector>

#include "om/OmTypes.h"

// The label words of an object as indices, up to the 0 that ends them
// (none without a label); *st 1 when the label cannot be read.
std::vector<int> CdV3UpdRefs(JsObjHandle* h, int* st);

// The point's input data evaluated again (between the host's quiet calls),
// the evaluated point's place set into the point (xyz) and the evaluated
// copies deleted. 0, or 1 when a step fails (the point is then unchanged
// unless its new place was already set).
int CdV3UpdPnt3Reeval(JsObjHandle* pnt, double xyz[3]);
