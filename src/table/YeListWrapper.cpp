// The out-of-line parts of the typed list wrapper: its exception and the
// element-size-checked accesses it makes.
#include "table/YeListWrapper.h"

#include "common/JkException.h"
#include "table/TopTable.h"

void YeListWrapperThrow(int line) { throw JK::JkException("tools/inc/YeListWrapper", line); }

// The table's element-size test is the wrapper's too.
int YeListWrapperGet(JsListObj* list, int elemSize, int i, void** p) { return JkTtListGetPtr(list, elemSize, i, p); }

int YeListWrapperAppend(JsListObj* list, int elemSize, const void* elem) {
  return JkTtListSet(list, elemSize, list ? list->count : 0, elem);
}

int YeListWrapperPosition(JsListObj* list, int i) {
  JsListItr itr{};
  return JkListItrInit2(list, i, &itr);
}
