// The display-upkeep requests every drawn object with one display index
// answers alike (CdDispRequest.h).
#include "feature/CdDispRequest.h"

#include <cstdint>
#include <cstring>

#include "access/CdDispIdx.h"
#include "common/DbMsg.h"
#include "feature/CdFixIdx.h"
#include "om/OmObj.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"

namespace {

constexpr int kMarkerPending = -9456789;  // the display object waits for processing
constexpr int kMarkerHead = -9456790;     // the owner is processed
constexpr int kMarkerDone = -9456791;     // the owner was processed
constexpr int kMarkerNet = -9456793;      // the display object's net is marked

int Get(const JsObjHandle* h, size_t at) {
  int32_t v = 0;
  std::memcpy(&v, static_cast<const uint8_t*>(h->obj->record) + at, sizeof v);
  return v;
}
void Put(JsObjHandle* h, size_t at, int32_t v) {
  std::memcpy(static_cast<uint8_t*>(h->obj->record) + at, &v, sizeof v);
}

// op on a copy of the index, written back to the record found again: op
// may mark the owner changed and so move its record.
template <class Op>
int OnDisp(JsObjHandle* h, size_t at, Op op) {
  int v = Get(h, at);
  const int st = op(&v);
  if (OmUpdHandle(h) != 0) return 1;
  Put(h, at, v);
  return st;
}

}  // namespace

int CdDispRequest(JsObjHandle* h, int code, size_t at, int placeholderKind) {
  if (!h || OmUpdHandle(h) != 0 || !h->obj || !h->obj->record || h->obj->size < static_cast<int>(at + sizeof(int32_t)))
    return DbErrLog(kDbErrNullArg, "CdDispRequest");
  int disp = Get(h, at);
  if (disp < 1 && !(code == kCdDispReqPlaceholder && disp < -1)) return 0;
  if (disp >= 1) {
    if (CdFixIdx(h, kCdFixDisplay2, &disp) != 0 || OmUpdHandle(h) != 0) return 1;
    if (disp != Get(h, at)) {
      if (OmDocObjTouch(JgOm, JgOm ? JgOm->activeBin : nullptr, h) != 0 || OmUpdHandle(h) != 0) return 1;
      Put(h, at, disp);
    }
  }
  switch (code) {
    case kCdDispReqMarkA:
    case kCdDispReqMarkB:
      if (h->obj->procIdx == kMarkerDone) return 0;
      h->obj->procIdx = kMarkerHead;
      return disp >= 1 ? OmNetSetProcIdx(disp, kMarkerPending) : 0;
    case kCdDispReqClear: return OnDisp(h, at, [h](int* v) { return CdDispIdxClear(h, v, nullptr); });
    case kCdDispReqPlaceholder:
      return OnDisp(h, at, [h, placeholderKind](int* v) { return CdDispPlaceholder(h, placeholderKind, v); });
    case kCdDispReqDelete: return OnDisp(h, at, [h](int* v) { return CdDispIdxDelete(h, v, nullptr); });
    case kCdDispReqNetMark: return disp >= 1 ? OmNetSetProcIdx(disp, kMarkerNet) : 0;
    default: return 0;
  }
}
