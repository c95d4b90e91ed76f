#pragma once
// The call through one slot of the folder's call tables: the slot's answer,
// or 1 with the missing operation logged (Db 9012) while it is unset.
// Internal to the folder.
#include "common/DbMsg.h"

namespace Halvern::Tarvo::Db {

template <class F, class... A>
int SlotCall(F f, const char* name, A... args) {
  if (!f) return DbErrLog(kDbErrNoService, name);
  return f(args...);
}

}  // namespace Halvern::Tarvo::Db
