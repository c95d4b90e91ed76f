#pragma once
// Internal to the folder: the walk into the drawing views of a view group
// that the sheet's and the drawing's traversals share.
#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db::SheetWalk {

// Sends a traversal (method 11) over the view group whose context is the
// caller's message and whose callback is cb (a CdSheetView*Cb form, which
// runs a copy of the caller's message over each drawing view's lists); the
// first non-zero answer, 0 for a group below 1.
int IntoViews(int32_t viewGroup, JfOmTravCb cb, const JsObjMsg* caller);

}  // namespace Halvern::Tarvo::Db::SheetWalk
