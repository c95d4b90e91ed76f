// The cached limits of one view.
#include "drawview/CdV3VuLim.h"

#include <cstring>

#include "common/DbMsg.h"
#include "core/JkStr.h"

namespace {
struct Cache {
  bool set;  // limits were kept since the last reset
  char name1[kCdV3VuLimNameBytes];
  char name2[kCdV3VuLimNameBytes];
  int key;
  double box[6];
};
Cache gCache{};
}  // namespace

int CdV3VuLimSet(const char* name1, const char* name2, int key, const double box[6]) {
  if (!name1 || !name2 || !box) return DbErrLog(kDbErrNullArg, "CdV3VuLimSet");
  JkStrCpy(gCache.name1, name1, kCdV3VuLimNameBytes);
  JkStrCpy(gCache.name2, name2, kCdV3VuLimNameBytes);
  gCache.key = key;
  gCache.set = true;
  std::memcpy(gCache.box, box, sizeof(gCache.box));
  return 0;
}

int CdV3VuLimGet(double box[6]) {
  if (!box) return DbErrLog(kDbErrNullArg, "CdV3VuLimGet");
  std::memcpy(box, gCache.box, sizeof(gCache.box));
  return 0;
}

int CdV3VuLimTest(const char* name1, const char* name2, int key) {
  if (!name1 || !name2) return 0;
  return gCache.set && key == gCache.key && JkStrSame(name1, gCache.name1) && JkStrSame(name2, gCache.name2) ? 1 : 0;
}

int CdV3VuLimReset() {
  gCache = Cache{};
  return 0;
}
