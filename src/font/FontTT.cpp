// The TrueType face registry.
#include "font/FontTT.h"

#include <cstring>

#include "common/DbMsg.h"

JK::TTFont::FontGlyphRange YgTTFontRanges;

namespace JK::TTFont {

FontGlyphRange::~FontGlyphRange() { FontGlyphRange::clear(); }

void FontGlyphRange::clear() {
  recent.clear();
  for (auto& face : *this) {
    delete[] face.second;
    face.second = nullptr;
  }
  enumerated = false;
  std::map<std::string, bool*>::clear();
}

}  // namespace JK::TTFont

void fnTTFontsEnum(JK::TTFont::FontGlyphRange&) {}

void fnTTFontGet(JsListObj** list) {
  if (!list) {
    DbErrLog(kDbErrNullArg, "fnTTFontGet");
    return;
  }
  try {
    if (!YgTTFontRanges.enumerated) fnTTFontsEnum(YgTTFontRanges);
    const int n = static_cast<int>(YgTTFontRanges.size());
    JsListObj* out = nullptr;
    if (JkListMk(2, 64, n > 0 ? n : 1, 10, 0, &out) != 0) return;
    for (const auto& face : YgTTFontRanges) {
      char elem[64] = {};
      std::strncpy(elem, face.first.c_str(), sizeof(elem) - 1);
      if (JkListSet(out, out->count, elem) != 0) {
        JkListDel(&out);
        return;
      }
    }
    *list = out;
  } catch (...) {
    DbErrCaught("fnTTFontGet");
  }
}

void fnGlyphRangesRelease() {
  try {
    YgTTFontRanges.clear();
  } catch (...) {
    DbErrCaught("fnGlyphRangesRelease");
  }
}
