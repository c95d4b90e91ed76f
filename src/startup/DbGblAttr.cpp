// The default attribute records of new objects that start-up keeps.
#include "startup/DbGblAttr.h"

#include <cstring>

#include "common/DbMsg.h"
#include "om/OmGlobals.h"
#include "om/OmName.h"

int JkCdGblMtAt(JsMtAt* attr) {
  if (!attr) return DbErrLog(kDbErrNullArg, "JkCdGblMtAt");
  // The name lives in the active bin of the current document, or of the
  // global document while none is current (as at start-up).
  const int st = OmNameModify(JgOm ? JgOm : JgOg, nullptr, &attr->name, "Aluminum");
  attr->density = 2643.0;
  return st;
}

int JkCdGblCgAt(JsCdCgAt* attr) {
  if (!attr) return DbErrLog(kDbErrNullArg, "JkCdGblCgAt");
  *attr = JsCdCgAt{};
  attr->word608 = 400;
  attr->word612 = 500;
  constexpr uint8_t k648[4] = {1, 0, 0, 2}, k652[4] = {1, 8, 1, 2}, kRgb[3] = {207, 198, 227};
  std::memcpy(attr->bytes648, k648, sizeof(k648));
  std::memcpy(attr->bytes652, k652, sizeof(k652));
  std::memcpy(attr->rgb, kRgb, sizeof(kRgb));
  attr->word674 = 256;
  return 0;
}
