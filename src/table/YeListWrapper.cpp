#include "table/YeListWrapper.h"

#include "startup/JkException.h"

void YeListWrapperThrow(int line) { throw JK::JkException("tools/inc/YeListWrapper", line); }

int YeListWrapperGet(JsListObj* list, int elemSize, int i, void** p) {
  if (list && list->elemSize != elemSize) return JkListSizeError();
  return JkListGetPtr(list, i, p);
}

int YeListWrapperAppend(JsListObj* list, int elemSize, const void* elem) {
  if (list && list->elemSize != elemSize) return JkListSizeError();
  return JkListSet(list, list ? list->count : 0, elem);
}

int YeListWrapperPosition(JsListObj* list, int i) {
  JsListItr itr{};
  return JkListItrInit2(list, i, &itr);
}
