// Release of the list guards that ray picking keeps its candidate and
// intersection lists in.
#include "pick/CdPickListGuard.h"

#include "common/DbMsg.h"

namespace {
int Release(JsPickListGuard* guard, int elemSize, const char* who) {
  if (!guard) return DbErrLog(kDbErrNullArg, who);
  JsListObj* list = guard->list;
  if (!list) return 0;
  if (list->elemSize != elemSize) return DbErrLog(kDbErrBadArg, who);
  if (guard->clean) {
    auto* base = static_cast<char*>(list->data);
    for (int i = 0; i < list->count; ++i) guard->clean(base + static_cast<ptrdiff_t>(i) * elemSize);
  }
  if (guard->keep) return JkListReset(list) == 0 ? 0 : 1;
  JkListDel(&guard->list);
  return 0;
}
}  // namespace

int CdPickListFree(JsPickListGuard* guard) { return Release(guard, 16, "CdPickListFree"); }
int CdPickListFree2(JsPickListGuard* guard) { return Release(guard, 24, "CdPickListFree2"); }
