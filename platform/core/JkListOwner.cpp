// Scope guards over lists.
#include "core/JkListOwner.h"

#include "core/JkCoreAlert.h"
#include "core/JkListImpl.h"

JkListOwnerFree::~JkListOwnerFree() {
  if (!slot_ || !*slot_) return;
  JsListObj* l = *slot_;
  if (call_ && JkListImpl::HeaderOk(l, "JkListOwnerFree")) {
    for (int32_t s = 0; s < l->count; ++s) {
      if (l->elemSize != elemSize_) {
        JkListSizeError();
        break;
      }
      try {
        call_(fn_, JkListImpl::ElemAt(l, s));
      } catch (...) {
        // A clean-up that throws must not end the program from a destructor;
        // it is logged and the rest of the list is still released.
        JkCoreCaught("JkListOwnerFree");
      }
    }
  }
  if (keep_)
    JkListReset(l);
  else
    JkListDel(slot_);
}
