// Taking a surface display attribute over another while keeping the masked
// parts of the old one.
#include "display/CdSurfAtMask.h"

#include <cstring>

void CdSurfAtSetByMask(const JsSurfAt* from, uint8_t mask, JsSurfAt* to) {
  if (!from || !to) return;
  JsSurfAt old = *to;
  *to = *from;
  auto* n = reinterpret_cast<uint8_t*>(to);
  const auto* o = reinterpret_cast<const uint8_t*>(&old);
  if (mask & kCdSurfAtKeepColour) std::memcpy(n + 40, o + 40, 3);
  if (mask & kCdSurfAtKeepTransp) n[35] = o[35];
  if (mask & kCdSurfAtKeep38) n[38] = o[38];
  if (mask & kCdSurfAtKeep34) n[34] = o[34];
}
