// The fixed-pitch text layout and its box.
#include "font/FontText.h"

#include <algorithm>

#include "common/DbMsg.h"
#include "core/JkMem.h"

namespace {

double Advance(const JsFnTextAttr& at) { return at.height * at.aspect + at.height * at.spacing; }

double LineStep(const JsFnTextAttr& at) { return at.height * at.lineSpacing; }

}  // namespace

int fnCreateTextA(const JsFnTextAttr* at, const char* text, int, int, float** list) {
  try {
    if (list) *list = nullptr;
    if (!at || !text || !list) return DbErrLog(kDbErrNullArg, "fnCreateTextA");
    JsFnTextBuf buf{};
    // An empty text is an empty buffer.
    if (fnTextBufAdd(&buf, 0, nullptr) != 0) return 1;
    int line = 0, col = 0;
    const float w = at->height * at->aspect, h = at->height;
    for (const char* p = text; *p; ++p) {
      if (*p == '\n') {
        ++line;
        col = 0;
        continue;
      }
      const float x = static_cast<float>(col++ * Advance(*at));
      const float y = static_cast<float>(-line * LineStep(*at));
      if (*p == ' ') continue;
      float cell[10] = {x, y, x + w, y, x + w, y + h, x, y + h, x, y};
      JsFnTextItem item{};
      item.itemType = kFnItemPolyline;
      item.poly.count = 5;
      item.poly.points = cell;
      if (fnTextBufAdd(&buf, 1, &item) != 0) {
        JkMemFree(&buf.data);
        return 1;
      }
    }
    *list = buf.data;
    return 0;
  } catch (...) {
    return DbErrCaught("fnCreateTextA");
  }
}

int fnTextBboxGetA(const JsFnTextAttr* at, const char* text, int, double box[4]) {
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
    box[3] = at->height;
    return 0;
  } catch (...) {
    return DbErrCaught("fnTextBboxGetA");
  }
}
