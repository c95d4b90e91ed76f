// The 8-bit forms of text creation and of the box of a text.
#include "font/FontText.h"

#include <vector>

#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "font/FontErr.h"

namespace {

// The text's UTF-16 units, terminated; a byte that starts no character is
// U+FFFD and the rest is still converted (the converter's own rule).
std::vector<char16_t> Wide(const char* text) {
  std::vector<char16_t> w;
  JkMultiByteToWideChar(text, JkStrByteLen(text), w);
  w.push_back(u'\0');
  return w;
}

}  // namespace

int fnCreateTextA(JsFnTextAttr* at, const char* text, int fill, int* kind, float** buf) {
  try {
    if (buf) *buf = nullptr;
    if (!at || !text || !buf) return FnErrLog(kFnErrNullArg, "fnCreateTextA");
    return fnCreateTextW(at, Wide(text).data(), fill, kind, buf, 0);
  } catch (...) {
    return DbErrCaught("fnCreateTextA");
  }
}

int fnTextBboxGetA(JsFnTextAttr* at, const char* text, int unused, float box[4]) {
  try {
    if (!at || !text || !box) return FnErrLog(kFnErrNullArg, "fnTextBboxGetA");
    return fnTextBboxGetW(at, Wide(text).data(), unused, box);
  } catch (...) {
    return DbErrCaught("fnTextBboxGetA");
  }
}
