// Record memory: blocks the manager owns once they are part of an object,
// and the record swap of revise handlers.
#include "om/OmMem.h"

#include <algorithm>
#include <cstring>

#include "core/JkMem.h"
#include "om/OmGlobals.h"
#include "om/OmStore.h"

namespace {
long gHandedOver = 0;
}

int OmMemAlloc(int size, void** p) {
  if (!p || size < 0) return OmStoreErr(kOmErrBadArg, "OmMemAlloc");
  void* b = nullptr;
  if (JkMemAlloc(static_cast<size_t>(size > 0 ? size : 1), &b) != 0) return 1;
  std::memset(b, 0, static_cast<size_t>(size > 0 ? size : 1));
  *p = b;
  return 0;
}

int OmMemFree(int, void** p) {
  if (!p) return OmStoreErr(kOmErrBadArg, "OmMemFree");
  OmStoreBlockFree(p);
  return 0;
}

int OmMemResize(int size, void** p) {
  if (!p || size < 0) return OmStoreErr(kOmErrBadArg, "OmMemResize");
  const size_t n = static_cast<size_t>(size > 0 ? size : 1);
  // A record of a loaded bin sits in its slab: it moves to a block of its own.
  const long had = OmSlabRecordSize(*p);
  if (had < 0) return JkMemResize(n, p);
  void* b = nullptr;
  if (JkMemAlloc(n, &b) != 0) return 1;
  std::memcpy(b, *p, std::min(n, static_cast<size_t>(had)));
  OmStoreBlockFree(p);
  *p = b;
  return 0;
}

int OmMemInc(int bytes) {
  gHandedOver += bytes;
  return 0;
}

long OmMemCount() { return gHandedOver; }

int OmLblRevise(JsOmObj* head, int oldSize, int newSize, int* outSize, void** outRec) {
  if (!head || !outSize || !outRec || newSize < 0 || oldSize < 0) return OmStoreErr(kOmErrBadArg, "OmLblRevise");
  void* r = nullptr;
  if (OmMemAlloc(newSize, &r) != 0) return 1;
  *outRec = r;
  *outSize = newSize;
  return 0;
}

int OmLblRevise(JsOmObj* head, int oldSize, int newSize, void** outRec, int* outSize) {
  return OmLblRevise(head, oldSize, newSize, outSize, outRec);
}
