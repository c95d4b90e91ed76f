// Letting one message reach an inactive object, the inactive bit restored on
// every way out.
#include "access/InactiveReadScope.h"

#include "om/OmGlobals.h"
#include "om/OmHandle.h"

namespace Halvern::Tarvo::Db {

InactiveReadScope::InactiveReadScope(JsObjBin* bin, JsObjHandle* h) {
  if (!h) return;
  JsObjBin* b = bin ? bin : (JgOm ? JgOm->activeBin : nullptr);
  if (!b || !OmBinObjInactive(b, h) || !h->obj) return;
  h->obj->flags = static_cast<uint8_t>(h->obj->flags & ~0x10u);
  bin_ = b;
  idx_ = h->idx;
}

// The header is looked up again rather than kept: the handler may add
// objects (which can move headers) or delete this one while the scope runs.
InactiveReadScope::~InactiveReadScope() {
  if (!bin_) return;
  JsObjHandle h{idx_, nullptr, 0};
  if (OmUpdHandle_Bin(bin_, &h) == 0 && h.obj) h.obj->flags = static_cast<uint8_t>(h.obj->flags | 0x10u);
}

}  // namespace Halvern::Tarvo::Db
