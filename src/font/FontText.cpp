// The fixed-pitch text layout and its box.
#include "font/FontText.h"

#include <algorithm>
#include <vector>

#include "common/DbMsg.h"
#include "core/JkMem.h"

namespace {

double Advance(const JsFnTextAt& at) {
  return at.charHeight * at.charAspect * at.txtExpansion + at.charHeight * at.charSpace;
}

double LineStep(const JsFnTextAt& at) { return at.charHeight * at.lineSpace; }

}  // namespace

int fnCreateTextA(const JsFnTextAt* at, const char* text, int, int, float** list) {
  try {
    if (list) *list = nullptr;
    if (!at || !text || !list) return DbErrLog(kDbErrNullArg, "fnCreateTextA");
    std::vector<float> items;
    int count = 0;
    int line = 0;
    bool lineOpen = false;
    const double step = LineStep(*at);
    for (const char* p = text; *p; ++p) {
      const auto c = static_cast<unsigned char>(*p);
      if (c == '\n') {
        ++line;
        lineOpen = false;
        continue;
      }
      if (!lineOpen) {
        items.insert(items.end(), {float(kFnOpLine), 0.0f, static_cast<float>(-line * step)});
        ++count;
        lineOpen = true;
      }
      items.insert(items.end(), {float(kFnOpChar), static_cast<float>(c)});
      ++count;
    }
    const size_t total = items.size() + kFnListHeader;
    float* out = nullptr;
    if (JkMemAlloc(total * sizeof(float), &out) != 0 || !out) return 1;
    out[0] = static_cast<float>(total - 1);
    out[1] = static_cast<float>(count);
    std::copy(items.begin(), items.end(), out + kFnListHeader);
    *list = out;
    return 0;
  } catch (...) {
    return DbErrCaught("fnCreateTextA");
  }
}

int fnTextBboxGetA(const JsFnTextAt* at, const char* text, int, double box[4]) {
  try {
    if (!at || !text || !box) return DbErrLog(kDbErrNullArg, "fnTextBboxGetA");
    box[0] = box[1] = box[2] = box[3] = 0.0;
    int lines = 1, widest = 0, col = 0;
    for (const char* p = text; *p; ++p) {
      if (*p == '\n') {
        ++lines;
        col = 0;
      } else {
        widest = std::max(widest, ++col);
      }
    }
    if (widest == 0) return 0;
    box[1] = widest * Advance(*at);
    box[2] = -(lines - 1) * LineStep(*at);
    box[3] = at->charHeight;
    return 0;
  } catch (...) {
    return DbErrCaught("fnTextBboxGetA");
  }
}
