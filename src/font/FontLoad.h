#pragma once
// Fonts loaded on demand into a small cache, most recently used first, the
// reference callers hold (always slot 0: each load changes the font every
// reference designates), the module's shut-down, and the scales, angles and
// arc a loaded font's metrics give a text's layout.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "font/FontTextRec.h"

// One loaded font. A TrueType slot has no ranges, index or image.
struct FnFontSlot {
  char fontName[37];     // the font's name
  uint16_t byteKind;     // 1, 2 or 3 (a stroke font's header), 4 TrueType
  uint16_t fontType;     // from the header, carried
  uint16_t heightUp;     // height scale up; TrueType: the height of "M" at 100
  uint16_t heightDown;   // height scale down
  uint16_t widthScale;   // width scale; TrueType: as heightUp
  uint16_t symbolCount;  // number of symbols
  uint16_t rangeCount;   // number of ranges
  uint16_t* rangeFirst;  // first code of each range (host order, JkMemAlloc)
  uint16_t* rangeLast;   // last code of each range
  int32_t codeTotal;     // codes of all ranges
  uint32_t* symIndex;    // the index table, codeTotal entries (host order)
  uint8_t* image;        // the whole file and one zero byte after it; records are read from it
  size_t imageSize;      // the file's bytes (the zero byte not counted): what a reader may read
};

// Loads the font of a name (name: the caller's buffer of size bytes) and
// sets *ref to slot 0 holding it. The name is translated first; the font
// the reference holds is kept as it is; one in the cache moves to slot 0;
// any other is looked up in the table without regard to case (the table's
// first font when none has the name), its name written back into name, and
// read: a stroke font's file whole (found in "supp", under its translated
// name second; an outline font's converted file "_font<number>.fnt"), or a
// TrueType face's metrics. 0. 1 with *ref null: the table cannot be loaded,
// holds no font (alert 118), no cache (119), no file (120), its size (122),
// no memory for it (123), it cannot be opened (114) or is short (115), its
// tables lie outside it (logged as a damaged font) or give a height or
// width scale of 0; the cache is then released (but for 118 and 119).
TARVO_DB_API int fnFontLoad(char* name, int size, FnFontSlot** ref);
// Reads the header, ranges and index of a slot's image (imageSize bytes)
// into the slot, its name translated. 0; 1 when the tables lie outside the
// image or disagree (logged as a damaged font), a height or width scale is
// 0, or memory runs out (the slot's arrays then left null).
TARVO_DB_API int fnFontSlotImage(FnFontSlot* slot);
// Releases every slot and the cache.
TARVO_DB_API void fnFontCacheFree();
// Releases what a slot owns and zeroes it.
TARVO_DB_API void fnFontCacheSlotFree(FnFontSlot* slot);
// The module's shut-down: the cache, the table, the face map and the glyph
// ranges released. 0.
TARVO_DB_API int JkDbExitFonts();
// The fonts in the cache now, slot 0 first (for tests and diagnostics).
TARVO_DB_API int fnFontCacheCount();
TARVO_DB_API const FnFontSlot* fnFontCacheSlot(int i);

// xScale = height x aspect / widthScale, yScale = height / heightUp.
TARVO_DB_API void fnTextScalesSet(const JsFnTextAttr* at, const FnFontSlot* font, JsFnTextLayout* lay);
// The scales, the common scale, the base shift while a run is drawn, the
// sines and cosines of the angles and the arc's start and centre. 0.
TARVO_DB_API int fnTextMetricsSet(const JsFnTextAttr* at, const FnFontSlot* font, JsFnTextLayout* lay);
// Sets the base shift and moves the origin, line start, pen and next pen
// down by it.
TARVO_DB_API void fnTextBaseShiftSet(float shift, JsFnTextLayout* lay);
