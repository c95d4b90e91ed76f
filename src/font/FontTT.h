#pragma once
// The registry of the TrueType faces installed on the system, and the face
// list the font table and the default attributes read from it.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <utility>

#include "DbApi.h"
#include "core/JkList.h"

namespace JK::TTFont {

// Face name -> coverage (65536 flags by UTF-16 code, null until computed).
class TARVO_DB_API FontGlyphRange : public std::map<std::string, bool*> {
 public:
  FontGlyphRange() = default;
  FontGlyphRange(const FontGlyphRange&) = delete;
  FontGlyphRange& operator=(const FontGlyphRange&) = delete;
  virtual ~FontGlyphRange();
  // Empties the recent list, frees every coverage array, forgets the
  // enumeration and empties the map.
  virtual void clear();

  bool enumerated = false;
  uint16_t maxCode = 65535;
  std::list<std::pair<std::string, bool*>> recent;  // newest first, at most 5
};

}  // namespace JK::TTFont

// The process-wide registry (constructed at load).
extern TARVO_DB_API JK::TTFont::FontGlyphRange YgTTFontRanges;

// Enumerates the installed faces once. Enumeration needs the screen's
// device context of the Windows-call layer; without one the registry stays
// as it is and the next call tries again.
TARVO_DB_API void fnTTFontsEnum(JK::TTFont::FontGlyphRange& registry);
// A new core list of 64-byte texts, the registry's face names in map order
// (at most 63 characters each); the handle stays null when the list cannot
// be made, and a failing append deletes the list. The caller deletes it.
TARVO_DB_API void fnTTFontGet(JsListObj** list);
// Empties the registry (font shut-down); it starts again on its next use.
TARVO_DB_API void fnGlyphRangesRelease();
