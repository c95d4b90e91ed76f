#pragma once
// Internal to the hatch: the handlers of its drawing, picking and plot
// messages, registered by the class set-up.
#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db::HatchInt {

// Messages 6 and 117: the hatch lines drawn (rebuilt first from a placeholder).
int HatchDraw(JsObjHandle* h, JsObjMsg* msg);
// Message 25: the pick traversal.
int HatchPick(JsObjHandle* h, JsObjMsg* msg);
// Message 118: the plot output; always 0.
int HatchPlot(JsObjHandle* h, JsObjMsg* msg);

}  // namespace Halvern::Tarvo::Db::HatchInt
