// Keeping a drawn colour apart from the view's background by moving its
// lightness (in the display library's hue, saturation and lightness form).
#include "display/CdColorAdjust.h"

#include <algorithm>
#include <cstdlib>

#include "common/DbMsg.h"
#include "disp/DispVisible.h"

namespace {

// Channels closer than this to the background's all count as too close.
constexpr int kTooClose = 48;

}  // namespace

int CdColorAdjust(uint32_t background, uint8_t* r, uint8_t* g, uint8_t* b) {
  if (!r || !g || !b) return DbErrLog(kDbErrNullArg, "CdColorAdjust");
  const int br = static_cast<int>(background & 0xff), bg = static_cast<int>((background >> 8) & 0xff),
            bb = static_cast<int>((background >> 16) & 0xff);
  if (std::abs(*r - br) >= kTooClose || std::abs(*g - bg) >= kTooClose || std::abs(*b - bb) >= kTooClose) return 0;
  double h = 0.0, s = 0.0, l = 0.0;
  if (diColorIntRGB2HSL(*r, *g, *b, &h, &s, &l) != 0) return 1;
  l = l >= 0.5 ? l * 0.5 + 0.2 : std::min(1.0, 1.1 - l * 0.5);
  if (s == 0.0) s = 1.0;
  return diColorHSL2UcharRGB(h, s, l, r, g, b) != 0 ? 1 : 0;
}
