// Keeping a drawn colour apart from a reference colour by moving its
// lightness (in the display library's hue, saturation and lightness form).
#include "display/CdColorAdjust.h"

#include <algorithm>
#include <cmath>

#include "common/DbMsg.h"
#include "disp/DispVisible.h"

namespace {

constexpr double kHueAlike = 7.0;
constexpr double kSatAlike = 0.1;
constexpr double kLightAlike = 0.2;
constexpr double kFullCircle = 360.0;

// The distance of two hues around the colour circle.
double HueGap(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), kFullCircle);
  return std::min(d, kFullCircle - d);
}

}  // namespace

int CdColorAdjust(uint32_t reference, uint8_t* r, uint8_t* g, uint8_t* b) {
  if (!r || !g || !b) {
    DbErrLog(kDbErrNullArg, "CdColorAdjust");
    return 0;
  }
  double rh = 0.0, rs = 0.0, rl = 0.0;
  double h = 0.0, s = 0.0, l = 0.0;
  if (diColorIntRGB2HSL(static_cast<int>(reference & 0xff), static_cast<int>((reference >> 8) & 0xff),
                        static_cast<int>((reference >> 16) & 0xff), &rh, &rs, &rl) != 0 ||
      diColorIntRGB2HSL(*r, *g, *b, &h, &s, &l) != 0) {
    return 0;
  }
  if (HueGap(h, rh) >= kHueAlike || std::fabs(s - rs) >= kSatAlike || std::fabs(l - rl) >= kLightAlike) return 0;
  l = l >= 0.5 ? 0.5 * l + 0.2 : std::min(1.0, 1.1 - 0.5 * l);
  if (s != 0.0) s = 1.0;
  uint8_t nr = 0, ng = 0, nb = 0;
  if (diColorHSL2UcharRGB(h, s, l, &nr, &ng, &nb) != 0) return 0;
  *r = nr;
  *g = ng;
  *b = nb;
  return 1;
}
