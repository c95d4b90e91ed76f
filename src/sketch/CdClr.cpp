// Keeping, stripping and decoding the constraint status of colour codes.
#include "sketch/CdClr.h"

#include "access/CdTarg.h"
#include "common/DbMsg.h"
#include "disp/DispGlobals.h"

namespace {

constexpr int kStatusFirst = 20;
constexpr int kStatusLast = 252;

bool HasStatus(uint8_t code) { return code >= kStatusFirst && code <= kStatusLast; }

}  // namespace

void CdClrDecode(uint8_t* colour, uint8_t* base, uint8_t code) {
  if (colour) *colour = DecodeClrTable[code / 32];
  if (base) *base = static_cast<uint8_t>(code % 32);
}

void CdClrStripStatus(const JsWireAt* from, JsWireAt* to) {
  if (!from || !to) {
    DbErrLog(kDbErrNullArg, "CdClrStripStatus");
    return;
  }
  const JsWireAt at = *from;
  *to = at;
  if (HasStatus(at.color)) to->color = static_cast<uint8_t>(at.color % 32);
}

void CdClrEncodeForProf(const JsWireAt* from, JsWireAt* to) {
  if (!from || !to) {
    DbErrLog(kDbErrNullArg, "CdClrEncodeForProf");
    return;
  }
  const uint8_t present = to->color;
  *to = *from;
  if (HasStatus(present) && (CdTargIsProf() || CdTargIsProf3())) {
    const int group = EncodeClrTable[DecodeClrTable[present / 32]];
    to->color = static_cast<uint8_t>(group * 32 + from->color % 32);
  }
}
