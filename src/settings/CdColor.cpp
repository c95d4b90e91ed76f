// Base colours and line types.
#include "settings/CdColor.h"

#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "disp/DispGlobals.h"

namespace {
// Converts base colours to and from red, green and blue through the palette JgColorEnv, and turns
// colour codes and line types into keywords or message texts. The palette is read at each call, so
// the answers follow its present contents. Keywords come from the table here, indexed by colour,
// while the texts come from JkMsg by number.
constexpr const char* kNames[20] = {"ignore",      "green",        "red",       "brown",         "goldenrod",
                                    "med-blue",    "dark-magenta", "dark-grey", "dark-blue",     "violet",
                                    "light-green", "light-blue",   "rose",      "light-magenta", "light-grey",
                                    "white",       "black",        "yellow",    "med-grey",      "by layer"};
constexpr int kMsgNone = 462;
}  // namespace

int CdColorIdxToRgb(unsigned index, int* red, int* green, int* blue) {
  if (!red || !green || !blue) return DbErrLog(kDbErrNullArg, "CdColorIdxToRgb");
  *red = *green = *blue = 0;
  if (index > 19) return 1;
  const DiColor& c = JgColorEnv.color[index];
  *red = c.r;
  *green = c.g;
  *blue = c.b;
  return 0;
}

void CdColorRgbToIdx(int red, int green, int blue, unsigned char* index) {
  if (!index) {
    DbErrLog(kDbErrNullArg, "CdColorRgbToIdx");
    return;
  }
  // The short cuts look at the values as given; the search at their low
  // bytes only.
  if (red == 255 && green == 255 && blue == 255) {
    *index = 15;
    return;
  }
  if (red == 0 && green == 0 && blue == 0) {
    *index = 16;
    return;
  }
  // 256 counts as 0 and -1 as 255, so (256, 0, 0) misses the black short cut and is searched as
  // (0, 0, 0).
  const int r = red & 0xFF, g = green & 0xFF, b = blue & 0xFF;
  unsigned char best = 15;
  double bestDist = 1e20;
  // Starts at 1 so that index 0, "ignore", is never the answer.
  for (int i = 1; i <= 19; ++i) {
    const DiColor& c = JgColorEnv.color[i];
    const double dr = r - c.r, dg = g - c.g, db = b - c.b;
    const double d = dr * dr + dg * dg + db * db;
    if (d < bestDist) {
      bestDist = d;
      best = static_cast<unsigned char>(i);
    }
  }
  *index = best;
}

const char* CdColorToName(int code) {
  if (code >= 1 && code <= 18) return kNames[code];
  // Code 253 has its name in slot 19; code 19 itself gives "ignore".
  if (code == 253) return kNames[19];
  return kNames[0];
}

// Colour 1 reads message 797 and colour 18 message 814.
const char* CdColorToName2(int code) { return JkMsg(JkDbMsgID(), code >= 1 && code <= 18 ? 796 + code : kMsgNone); }

const char* CdLineTypeToName(int type) { return JkMsg(JkDbMsgID(), type >= 1 && type <= 16 ? 2537 + type : kMsgNone); }
