#pragma once
// The face-curve handlers that draw, pick and exchange attributes, shared
// by the class's two files. Internal to the folder.
#include "om/OmTypes.h"
#include "part/CdFcurv.h"

namespace Halvern::Tarvo::Db::Fcurv {

using R = JsCdFcurv;

// Methods 6 and 117: skipped when the display skips the mode; the highlight
// level raised while the object is on the pick list and the display
// highlights; the pen set from the wire bytes and the layer; the message to
// the attached object, then to the curve.
int Draw(JsObjHandle* h, JsObjMsg* msg);
// Method 25: the curve's pick under the face curve's path entry, with the
// pick filter's curve entries cleared for the call; a hit offers the face
// curve (or its feature).
int Pick(JsObjHandle* h, JsObjMsg* msg);
// Method 35: colour, layer and attribute byte.
int Attributes(JsObjHandle* h, JsObjMsg* msg);
// Method 64: the curve's descriptor with the face curve's colour, layer and
// attribute byte.
int Descriptor(JsObjHandle* h, JsObjMsg* msg);
// Method 73: the curve's box, unless the face curve is hidden and the
// request is not for every object.
int Box(JsObjHandle* h, JsObjMsg* msg);

}  // namespace Halvern::Tarvo::Db::Fcurv
