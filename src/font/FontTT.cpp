// The TrueType face registries: glyph ranges, coverage, substitutes, the
// face list, and the face map of converted glyphs.
#include "font/FontTT.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "font/FontErr.h"
#include "font/FontTTGlyph.h"
#include "win/WinGdi.h"

JK::TTFont::FontGlyphRange YgTTFontRanges;
JK::TTFont::FaceMap YgTTFaceMap;

namespace {

// The faces hidden from the registry: the plain and CID forms of one icon
// family that other software installs.
constexpr const char* kHiddenFaces[] = {"Tarvo Icon Glyphs", "Tarvo Icon Glyphs CID"};

// The substitutes tried first, in this order.
constexpr const char* kPreferred[] = {"Arial Unicode MS", "Microsoft JhengHei", "SimSun", "Arial", "PMingLiU", "Gulim",
                                      "MS UI Gothic"};

// A face can be reported more than once, for instance for several character sets; emplace leaves
// an existing entry alone, so the name is stored once and keeps its coverage. Returning 1 lets the
// listing go on.
int EnumProc(const LOGFONTA* lf, const TEXTMETRICA*, DWORD type, LPARAM lp) {
  auto* registry = reinterpret_cast<JK::TTFont::FontGlyphRange*>(lp);
  if (lf && (type & TRUETYPE_FONTTYPE)) {
    char name[LF_FACESIZE + 1] = {};
    std::memcpy(name, lf->lfFaceName, LF_FACESIZE);
    registry->emplace(name, nullptr);
  }
  return 1;
}

// The face name of a logical font, at most 31 characters.
void FaceName(char out[LF_FACESIZE], const char* name) {
  std::memset(out, 0, LF_FACESIZE);
  std::strncpy(out, name, LF_FACESIZE - 1);
}

// The screen's context, a font made for a face and selected into it, put
// back and released at the end of the scope.
struct DcFont {
  HDC dc = nullptr;
  HFONT font = nullptr;
  HGDIOBJ old = nullptr;
  ~DcFont() {
    // GDI does not delete a font that is still selected into a context, so the old one goes back
    // first. The members start null, so a throw halfway through Coverage undoes only the steps
    // that were done.
    if (dc && old && old != HGDI_ERROR) SelectObject(dc, old);
    if (font) DeleteObject(font);
    if (dc) ReleaseDC(nullptr, dc);
  }
};

// Computes the coverage of one face into cov (maxCode + 1 flags); throws
// the failure's text.
void Coverage(const std::string& face, uint16_t maxCode, bool* cov) {
  DcFont s;
  s.dc = GetDC(nullptr);
  if (!s.dc) throw std::runtime_error("Unexpected failure of GetDC");
  LOGFONTA lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  FaceName(lf.lfFaceName, face.c_str());
  s.font = CreateFontIndirectA(&lf);
  if (!s.font) throw std::runtime_error("Unexpected failure of CreateFontIndirect");
  s.old = SelectObject(s.dc, s.font);
  if (s.old == HGDI_ERROR) throw std::runtime_error("Unexpected failure of SelectObject");
  const DWORD size = GetFontUnicodeRanges(s.dc, nullptr);
  void* block = nullptr;
  if (size == 0 || JkMemAlloc(size, &block) != 0 || !block) {
    if (size == 0) throw std::runtime_error("Unexpected failure of GetFontUnicodeRanges.");
    throw std::runtime_error("Unexpected failure of JkMemAlloc.");
  }
  std::memset(block, 0, size);
  auto* set = static_cast<GLYPHSET*>(block);
  if (GetFontUnicodeRanges(s.dc, set) == 0) {
    JkMemFree(&block);
    throw std::runtime_error("Unexpected failure of GetFontUnicodeRanges.");
  }
  // This is how many ranges the block can hold: with a 16-byte head and 4 bytes a range, 56 bytes
  // give 10. The smaller of room and cRanges keeps the loop inside the block.
  const size_t room = (size - offsetof(GLYPHSET, ranges)) / sizeof(WCRANGE);
  const size_t n = set->cRanges < room ? set->cRanges : room;
  for (size_t r = 0; r < n; ++r) {
    // Kept as unsigned so that the end of a range cannot wrap at 16 bits: 0xFFF0 with 16 glyphs
    // ends at 0x10000. A range from 0x41 with 26 glyphs sets 0x41 to 0x5A.
    const unsigned lo = set->ranges[r].wcLow;
    for (unsigned c = lo; c < lo + set->ranges[r].cGlyphs && c <= maxCode; ++c) cov[c] = true;
  }
  JkMemFree(&block);
}

// The coverage of a registered face, computed when missing; throws.
bool* CoverageOf(JK::TTFont::FontGlyphRange& registry, JK::TTFont::FontGlyphRange::iterator it) {
  if (it->second) return it->second;
  // The parentheses clear all the flags, since Coverage only sets true ones. The array enters the
  // registry only when Coverage succeeds; until then it must be deleted here, and the entry left
  // null makes the next call try again.
  bool* cov = new bool[static_cast<size_t>(registry.maxCode) + 1]();
  try {
    Coverage(it->first, registry.maxCode, cov);
  } catch (...) {
    delete[] cov;
    throw;
  }
  it->second = cov;
  return cov;
}

// The glyph test; throws the coverage failures.
bool HasGlyph(JK::TTFont::FontGlyphRange& registry, const std::string& name, unsigned code) {
  // Tested first because each flag array has maxCode + 1 entries and code indexes it below.
  if (code > registry.maxCode) return false;
  if (!registry.enumerated) fnTTFontsEnum(registry);
  for (auto& r : registry.recent) {
    if (r.first != name) continue;
    if (!r.second) {
      auto it = registry.find(name);
      if (it == registry.end()) return false;
      r.second = CoverageOf(registry, it);
    }
    return r.second[code];
  }
  auto it = registry.find(name);
  if (it == registry.end()) return false;
  bool* cov = CoverageOf(registry, it);
  // The list borrows the arrays of the registry, so dropping its last entry frees nothing and the
  // coverage stays cached in the map.
  if (registry.recent.size() >= 5) registry.recent.pop_back();
  registry.recent.emplace_front(name, cov);
  return cov[code];
}

int LogFailure(const char* op, const std::exception& e) {
  const std::string detail = std::string(op) + ": " + e.what();
  return FnErrLog(kFnErrTTFace, detail.c_str());
}

}  // namespace

namespace JK::TTFont {

FontGlyphRange::~FontGlyphRange() { FontGlyphRange::clear(); }

// recent goes first because it points to the arrays deleted next. The base clear is named in full,
// as a plain clear() would call this method again. Coverage pointers handed out earlier are
// invalid afterwards.
void FontGlyphRange::clear() {
  recent.clear();
  for (auto& face : *this) {
    delete[] face.second;
    face.second = nullptr;
  }
  enumerated = false;
  std::map<std::string, bool*>::clear();
}

bool Key::operator<(const Key& o) const { return std::tie(name, height, style) < std::tie(o.name, o.height, o.style); }

Face::Face(const Key& key) : name(key.name), height(key.height), style(key.style) {}

Face::~Face() {
  for (auto& g : glyphs) {
    fnTextItemsFree(g.second.count, g.second.items);
    JkMemFree(&g.second.items);
  }
}

// The returned reference stays valid while more glyphs are added, since std::map does not move its
// nodes; it ends with the face.
const Glyph& Face::glyph(unsigned code) {
  auto it = glyphs.find(code);
  if (it != glyphs.end()) return it->second;
  Glyph g;
  fnTTGlyphToItems(name.c_str(), code, style, height, &g.count, &g.items);
  try {
    // The map gets a plain copy of g and with it the ownership of the items; Glyph has no
    // destructor, so nothing is freed twice. If the insertion throws, the items are still this
    // method's to release.
    return glyphs.emplace(code, g).first->second;
  } catch (...) {
    fnTextItemsFree(g.count, g.items);
    JkMemFree(&g.items);
    throw;
  }
}

FaceMap::~FaceMap() { FaceMap::clear(); }

void FaceMap::clear() {
  for (auto& f : *this) delete f.second;
  std::map<Key, Face*>::clear();
}

Face* FaceMap::face(const Key& key) {
  auto it = find(key);
  if (it != end()) return it->second;
  Face* f = new Face(key);
  try {
    emplace(key, f);
  } catch (...) {
    delete f;
    throw;
  }
  return f;
}

}  // namespace JK::TTFont

namespace {

// Enumerates the installed faces into the registry; false when they cannot
// be listed (logged). No device context is no failure: nothing changes and
// the next call tries again.
bool Enumerate(JK::TTFont::FontGlyphRange& registry) {
  try {
    HDC dc = GetDC(nullptr);
    if (!dc) return true;
    LOGFONTA lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    const int listed = EnumFontFamiliesExA(dc, &lf, EnumProc, reinterpret_cast<LPARAM>(&registry), 0);
    ReleaseDC(nullptr, dc);
    if (listed == 0) return false;  // EnumProc never stops the listing
    // A registry of a single face is left alone, even when that face is one of the hidden ones.
    if (registry.size() >= 2)
      for (const char* hidden : kHiddenFaces) registry.erase(hidden);
    registry.enumerated = true;
    return true;
  } catch (...) {
    DbErrCaught("fnTTFontsEnum");
    return false;
  }
}

}  // namespace

// Drops the result; fnTTFontGet calls Enumerate itself because it has to tell a failed listing
// from an empty one.
void fnTTFontsEnum(JK::TTFont::FontGlyphRange& registry) { Enumerate(registry); }

// The array stays the registry's: the caller may index it up to maxCode and must not delete it,
// and clear() ends it.
bool* fnTTGlyphRangesGet(JK::TTFont::FontGlyphRange& registry, const char* name) {
  if (!name) {
    FnErrLog(kFnErrNullArg, "fnTTGlyphRangesGet");
    return nullptr;
  }
  try {
    if (!registry.enumerated) fnTTFontsEnum(registry);
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : CoverageOf(registry, it);
  } catch (const std::runtime_error& e) {
    LogFailure("fnTTGlyphRangesGet", e);
  } catch (...) {
    DbErrCaught("fnTTGlyphRangesGet");
  }
  return nullptr;
}

bool fnTTFontHasGlyph(JK::TTFont::FontGlyphRange& registry, const char* name, unsigned code) {
  if (!name) {
    FnErrLog(kFnErrNullArg, "fnTTFontHasGlyph");
    return false;
  }
  try {
    return HasGlyph(registry, name, code);
  } catch (const std::runtime_error& e) {
    LogFailure("fnTTFontHasGlyph", e);
  } catch (...) {
    DbErrCaught("fnTTFontHasGlyph");
  }
  return false;
}

int fnTTFontForChar(char* name, int size, unsigned code) {
  if (!name || size < 1) {
    FnErrLog(kFnErrNullArg, "fnTTFontForChar");
    return 0;
  }
  try {
    JK::TTFont::FontGlyphRange& r = YgTTFontRanges;
    if (code > r.maxCode) return 0;
    // This call also enumerates the registry when needed, so it has to run before preferred is
    // built: a static list made from an empty registry would stay empty for the whole process.
    if (HasGlyph(r, name, code)) return 0;
    // Built once in the process, from the faces registered at that moment.
    static const std::vector<std::string> preferred = [] {
      std::vector<std::string> v;
      for (const char* p : kPreferred)
        if (YgTTFontRanges.count(p)) v.emplace_back(p);
      return v;
    }();
    for (const std::string& p : preferred) {
      if (HasGlyph(r, p, code)) {
        JkStrCpy(name, p.c_str(), size);
        return 1;
      }
    }
    for (auto it = r.begin(); it != r.end(); ++it) {
      // Windows gives the vertical-writing form of a font a name that starts with '@'.
      if (!it->first.empty() && it->first[0] == '@') continue;
      // CoverageOf is used directly here; going through HasGlyph would push the recently used
      // faces out of the recent list. The code fits the array because it was checked against
      // maxCode above.
      if (CoverageOf(r, it)[code]) {
        JkStrCpy(name, it->first.c_str(), size);
        return 1;
      }
    }
    return 0;
  } catch (const std::runtime_error& e) {
    LogFailure("fnTTFontForChar", e);
  } catch (...) {
    DbErrCaught("fnTTFontForChar");
  }
  return 0;
}

void fnTTFontGet(JsListObj** list) {
  if (!list) {
    DbErrLog(kDbErrNullArg, "fnTTFontGet");
    return;
  }
  try {
    if (!YgTTFontRanges.enumerated && !Enumerate(YgTTFontRanges)) return;
    const int n = static_cast<int>(YgTTFontRanges.size());
    // The list is built in out and handed over only when complete, so *list never shows a partial
    // one.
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

int fnTTGlyphItemsAppend(const char* name, unsigned code, int style, int height, int* count, JsFnTextItem** items) {
  if (!name || !count || !items || *count < 0) return FnErrLog(kFnErrNullArg, "fnTTGlyphItemsAppend");
  try {
    JK::TTFont::Face* face = YgTTFaceMap.face(JK::TTFont::Key{name, height, style});
    const JK::TTFont::Glyph& g = face->glyph(code);
    if (g.count < 1) return 0;
    // Room for the glyph and four more; an array the caller holds is
    // resized even when its count is 0, so that it is never lost.
    const size_t bytes = sizeof(JsFnTextItem) * (static_cast<size_t>(*count) + g.count + 4);
    // The work goes through block, so *items changes only after the memory was obtained. With 3
    // items held and 2 to add, the room is for 3 + 2 + 4 = 9.
    void* block = *items;
    if (block ? JkMemResize(bytes, &block) != 0 : JkMemAlloc(bytes, &block) != 0) return 1;
    *items = static_cast<JsFnTextItem*>(block);
    return fnTextItemsCopy(*items, count, g.items, g.count);
  } catch (...) {
    return DbErrCaught("fnTTGlyphItemsAppend");
  }
}

void fnGlyphRangesRelease() {
  try {
    YgTTFontRanges.clear();
  } catch (...) {
    DbErrCaught("fnGlyphRangesRelease");
  }
}

void fnFaceMapRelease() {
  try {
    // Neither clear() touches the other registry, so the two releases may run in either order.
    YgTTFaceMap.clear();
  } catch (...) {
    DbErrCaught("fnFaceMapRelease");
  }
}
