// The symbol's display and picking.
#include "om/OmArray.h"
#include "sheet/CdSymbolInt.h"
#include "sheet/CdSymbolMsg.h"

namespace Halvern::Tarvo::Db::Sheet::Sym {

bool NeedsBuild(int index) {
  if (index < 1) return false;
  JsObjHandle h{index, nullptr, 0};
  if (OmUpdHandle(&h) != 0) return false;
  return h.obj->classId == 14 || h.obj->size == 0;
}
int DispMsg(JsObjHandle*, JsObjMsg*) { return 0; }
int PickMsg(JsObjHandle*, JsObjMsg*) { return 0; }
int PickNameMsg(JsObjHandle*, JsObjMsg*) { return 0; }

}  // namespace Halvern::Tarvo::Db::Sheet::Sym
