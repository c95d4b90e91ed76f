#pragma once
// Internal to the folder: the symbol class's display and pick handlers,
// which its registrar installs from their own source.
#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db::Sheet::Sym {

// Messages 6, 115, 116, 117: the display passes.
int DispMsg(JsObjHandle* h, JsObjMsg* msg);
// Message 25: the pick.
int PickMsg(JsObjHandle* h, JsObjMsg* msg);
// Message 40: the pick-name pass.
int PickNameMsg(JsObjHandle* h, JsObjMsg* msg);
// Whether the display-data object of index must be (re)built: a null
// placeholder (class 14) or an emptied record.
bool NeedsBuild(int index);

}  // namespace Halvern::Tarvo::Db::Sheet::Sym
