#pragma once
// The registries of the TrueType faces installed on the system: the glyph
// ranges (which faces exist and which characters each has glyphs for, the
// face list the font table appends, the substitute face for a character a
// face lacks) and the face map (the glyphs of each face, height and style
// turned into text items once and then copied from the cache).
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <utility>

#include "DbApi.h"
#include "core/JkList.h"
#include "font/FontTextItem.h"

namespace JK::TTFont {

// Face name -> coverage (maxCode + 1 flags by UTF-16 code, from new[],
// null until computed).
class TARVO_DB_API FontGlyphRange : public std::map<std::string, bool*> {
 public:
  FontGlyphRange() = default;
  FontGlyphRange(const FontGlyphRange&) = delete;
  FontGlyphRange& operator=(const FontGlyphRange&) = delete;
  virtual ~FontGlyphRange();
  // Empties the recent list, frees every coverage array, forgets the
  // enumeration and empties the map.
  virtual void clear();

  bool enumerated = false;                          // the installed faces have been enumerated
  uint16_t maxCode = 65535;                         // the highest character code handled
  std::list<std::pair<std::string, bool*>> recent;  // the last faces asked about, newest first, at most 5
};

// The key of a face of the face map: ordered by name (bytewise), height,
// style.
struct TARVO_DB_API Key {
  std::string name;  // face name
  int height = 0;    // character height, logical units
  int style = 1;     // 1 regular, 2 italic, 3 bold, 4 bold italic
  bool operator<(const Key& o) const;
};

// One converted glyph: its items (from JkMemAlloc, owned by the face).
struct Glyph {
  int count = 0;
  JsFnTextItem* items = nullptr;
};

// The converted glyphs of one face, height and style.
class TARVO_DB_API Face {
 public:
  explicit Face(const Key& key);
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
  // Releases every glyph's items and their arrays.
  ~Face();
  // The glyph of a character code, converted on first use (an empty
  // conversion, a failed one included, is cached as it is).
  const Glyph& glyph(unsigned code);

  std::string name;
  int height;
  int style;
  std::map<unsigned, Glyph> glyphs;
};

// Key -> face, owning the faces.
class TARVO_DB_API FaceMap : public std::map<Key, Face*> {
 public:
  FaceMap() = default;
  FaceMap(const FaceMap&) = delete;
  FaceMap& operator=(const FaceMap&) = delete;
  virtual ~FaceMap();
  // Deletes every face and empties the map.
  virtual void clear();
  // The face of the key, made and stored on first use.
  Face* face(const Key& key);
};

}  // namespace JK::TTFont

// The two process-wide registries (constructed at load).
extern TARVO_DB_API JK::TTFont::FontGlyphRange YgTTFontRanges;
extern TARVO_DB_API JK::TTFont::FaceMap YgTTFaceMap;

// Enumerates the installed TrueType faces into the registry once: each
// face name with a null coverage (faces of another type are left out, the
// names of the hidden icon faces removed). Without the screen's device
// context nothing changes and the next call tries again.
TARVO_DB_API void fnTTFontsEnum(JK::TTFont::FontGlyphRange& registry);
// The coverage of a registered face, computed on first use from the face's
// Unicode ranges (codes above maxCode left out); null for a face not in the
// registry or when it cannot be computed (logged: "Unexpected failure of
// GetDC", "... of CreateFontIndirect", "... of SelectObject", "... of
// JkMemAlloc.", "... of GetFontUnicodeRanges."; the face is then asked
// again next time).
TARVO_DB_API bool* fnTTGlyphRangesGet(JK::TTFont::FontGlyphRange& registry, const char* name);
// True when the face has a glyph for the code (codes above maxCode and
// faces not registered have none). The face found moves to the front of
// the recent list unless it was in it already (first in, first out: a
// sixth face drops the oldest).
TARVO_DB_API bool fnTTFontHasGlyph(JK::TTFont::FontGlyphRange& registry, const char* name, unsigned code);
// When the face named in name (size bytes) lacks the code: the first of the
// preferred substitutes ("Arial Unicode MS", "Microsoft JhengHei",
// "SimSun", "Arial", "PMingLiU", "Gulim", "MS UI Gothic", those registered
// at the first call) that has it, else the first registered face in name
// order not beginning with '@' that has it, is copied into name: 1. 0 when
// the face has the glyph, the code is above maxCode or no face has it
// (name unchanged).
TARVO_DB_API int fnTTFontForChar(char* name, int size, unsigned code);
// A new core list of 64-byte texts, the registry's face names in map order
// (at most 63 characters each), the faces enumerated first when they were
// not; the handle stays null when the faces cannot be listed or the list
// cannot be made, and a failing append deletes the list. The caller
// deletes it.
TARVO_DB_API void fnTTFontGet(JsListObj** list);
// Appends copies of the cached items of a character of a face, style and
// height behind the caller's *count items of *items (the array allocated,
// or resized, to hold them and four more). 0, also when the glyph has no
// items (nothing appended); 1 when memory runs out (logged), the caller's
// items as they were.
TARVO_DB_API int fnTTGlyphItemsAppend(const char* name, unsigned code, int style, int height, int* count,
                                      JsFnTextItem** items);
// Empty the glyph-range registry and the face map (font shut-down); each
// starts again on its next use. Exceptions are swallowed (logged).
TARVO_DB_API void fnGlyphRangesRelease();
TARVO_DB_API void fnFaceMapRelease();
