// The keys of a keyed list copied into a plain list.
#include "core/JkKeyList.h"

#include <cstdint>

int JkKeyListCnvrt(const JsListObj* keyed, JsListObj* out) {
  if (!out || out->elemSize != static_cast<int>(sizeof(int32_t)) || (keyed && keyed->kind != 0)) {
    return JkListSizeError();
  }
  if (!keyed) return 0;
  for (int i = 0; i < keyed->count; ++i) {
    const int32_t key = keyed->keys[i];
    if (JkListSet(out, out->count, &key) != 0) return 1;
  }
  return 0;
}
