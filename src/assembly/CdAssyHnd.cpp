// The guard the message handlers of the assembly record classes run under:
// the arguments and the record's size checked, nothing thrown let out.
#include "assembly/CdAssyHnd.h"

#include <cstdio>

namespace Halvern::Tarvo::Db::Assy {

int GuardedRun(JsObjHandle* h, JsObjMsg* msg, int size, const char* who, JfOmMethodFn f) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, who);
  if (h->obj->size < size) {
    char detail[96];
    std::snprintf(detail, sizeof(detail), "%s: short record", who);
    return DbErrLog(kDbErrBadArg, detail);
  }
  try {
    return f(h, msg);
  } catch (...) {
    return DbErrCaught(who);
  }
}

}  // namespace Halvern::Tarvo::Db::Assy
