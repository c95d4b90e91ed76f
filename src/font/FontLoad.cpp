// Font loading into the most-recently-used cache, the module's shut-down,
// and the layout scales of a loaded font.
#include "font/FontLoad.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/DbMsg.h"
#include "core/JkFile.h"
#include "core/JkMem.h"
#include "core/JkPath.h"
#include "core/JkStr.h"
#include "font/FontErr.h"
#include "font/FontFiles.h"
#include "font/FontStroke.h"
#include "font/FontTT.h"
#include "font/FontTTGlyph.h"
#include "font/FontTable.h"

namespace {

// Keeps loaded fonts in one array ordered by latest use and turns a font's metrics into layout
// scales, angles and arc values. fnFontLoad guards Load, which translates the name, tries the
// caller's reference, the font table and the cache in that order, then reads the file and has
// fnFontSlotImage decode it. Slots are moved as raw bytes, so a pointer to slot 0 keeps its
// address while the font behind it changes. A failure while a slot is being filled releases the
// whole cache, which ends every pointer into it.
FnFontSlot* gSlots = nullptr;  // the cache, gCap slots
int gCount = 0;                // slots in use, slot 0 the latest
int gCap = 0;

constexpr double kPi = 3.14159265359;

// Returns 1 in every case, so a caller can leave with it directly. With release left true, slot
// references held by the caller are dead afterwards.
int Failed(FnFontSlot** ref, int alert, const char* detail = "", bool release = true) {
  if (release) fnFontCacheFree();
  if (ref) *ref = nullptr;
  if (alert) FnErrLog(alert, detail);
  return 1;
}

// A stroke font file in supp (path holds its name; the translated name is
// tried second): true and the full path in path when found.
bool Find(char* path, int size, const char* file) {
  JkStrCpy(path, file, size);
  if (JkPathFindIn(path, size, "supp", 1)) return true;
  JkStrCpy(path, fnNameXlate(file), size);
  return JkPathFindIn(path, size, "supp", 1) != 0;
}

// The file an outline font of the table was converted into by the entry
// check: "_font<number>.fnt" in "supp" here, here, or in "supp" of the
// search path.
bool FindConverted(char* path, int size, int number) {
  char name[64];
  std::snprintf(name, sizeof name, "_font%d.fnt", number);
  const std::string here[] = {std::string("supp/") + name, name};
  // "supp" wins over the current directory, and both win over the search path; record 7 is looked
  // for as "supp/_font7.fnt", then "_font7.fnt".
  for (const std::string& p : here) {
    struct stat st {};
    if (jkstat(p.c_str(), &st) == 0) return JkStrCpy(path, p.c_str(), size) == 0;
  }
  JkStrCpy(path, name, size);
  return JkPathFindIn(path, size, "supp", 1) != 0;
}

}  // namespace

// The slot must own no range or index arrays on entry, since the pointers are overwritten without
// being freed; Load passes a slot it has just zeroed.
int fnFontSlotImage(FnFontSlot* slot) {
  if (!slot || (!slot->image && slot->imageSize > 0)) return FnErrLog(kFnErrNullArg, "fnFontSlotImage");
  FnFontSlot& s = *slot;
  JsFnStrokeFile f;
  if (fnStrokeFileOpen(s.image, s.imageSize, &f) != 0) return 1;
  // fnTextScalesSet divides by both values, so a font with either at 0 is refused before the slot
  // is changed.
  if (f.header.heightUp == 0 || f.header.widthScale == 0) {
    FnErrLog(kFnErrBadFont, (std::string("fnFontLoad: a scale of 0 in ") + s.fontName).c_str());
    return 1;
  }
  // The name fills its 36 bytes without a terminator; the extra zeroed byte ends the string.
  char name[kFnNameSize + 1] = {};
  std::memcpy(name, s.image, kFnNameSize);
  JkStrRem(name);
  JkStrCpy(s.fontName, fnNameXlate(name), sizeof s.fontName);
  s.byteKind = f.header.byteKind;
  s.fontType = f.header.fontType;
  s.heightUp = f.header.heightUp;
  s.heightDown = f.header.heightDown;
  s.widthScale = f.header.widthScale;
  s.symbolCount = f.header.symbolCount;
  s.rangeCount = static_cast<uint16_t>(f.first.size());
  s.codeTotal = static_cast<int32_t>(f.index.size());
  // Empty tables still ask for one element, so the arrays exist even for a font without ranges.
  const size_t r = f.first.size() ? f.first.size() : 1, n = f.index.size() ? f.index.size() : 1;
  // The first failure skips the later allocations, whose pointers then keep their entry value;
  // they must be null for the frees below.
  if (JkMemAlloc(sizeof(uint16_t) * r, &s.rangeFirst) != 0 || JkMemAlloc(sizeof(uint16_t) * r, &s.rangeLast) != 0 ||
      JkMemAlloc(sizeof(uint32_t) * n, &s.symIndex) != 0) {
    JkMemFree(&s.rangeFirst);
    JkMemFree(&s.rangeLast);
    JkMemFree(&s.symIndex);
    return 1;
  }
  // A font of no ranges has empty tables (whose data may be null).
  if (!f.first.empty()) {
    std::memcpy(s.rangeFirst, f.first.data(), sizeof(uint16_t) * f.first.size());
    std::memcpy(s.rangeLast, f.last.data(), sizeof(uint16_t) * f.last.size());
  }
  if (!f.index.empty()) std::memcpy(s.symIndex, f.index.data(), sizeof(uint32_t) * f.index.size());
  return 0;
}

namespace {

// The cached slot of a font name moved to the front and referenced; false
// when no slot holds it.
bool Cached(const char* key, FnFontSlot** ref) {
  for (int i = 0; i < gCount; ++i) {
    if (std::strcmp(gSlots[i].fontName, key) != 0) continue;
    // The slot is copied out first because the move overwrites it: with a hit at 2, A B C becomes
    // C A B. Its buffers change place with it and keep a single owner.
    const FnFontSlot hit = gSlots[i];
    std::memmove(gSlots + 1, gSlots, sizeof(FnFontSlot) * static_cast<size_t>(i));
    gSlots[0] = hit;
    *ref = &gSlots[0];
    return true;
  }
  return false;
}

int Load(char* name, int size, FnFontSlot** ref) {
  char want[37] = {};
  JkStrCpy(want, fnNameXlate(name), sizeof want);
  // *ref must be null or point to a live slot, as it is read here before anything is loaded.
  if (*ref && std::strcmp((*ref)->fontName, want) == 0) return 0;
  if (fnFontTableLoad("load") != 0) return Failed(ref, 0);
  if (JgFnTable.count == 0) return Failed(ref, kFnErrNoFonts, "", false);
  if (!gSlots) {
    // A cache of at least one slot is needed because the new font is written to slot 0
    // unconditionally.
    const int cap = JgFnTable.cacheSize > 0 ? JgFnTable.cacheSize : 1;
    if (JkMemAlloc(sizeof(FnFontSlot) * static_cast<size_t>(cap), &gSlots) != 0 || !gSlots)
      return Failed(ref, kFnErrCache, "", false);
    // Zeroed slots let fnFontCacheFree walk the full capacity, slots not yet filled included.
    std::memset(gSlots, 0, sizeof(FnFontSlot) * static_cast<size_t>(cap));
    gCap = cap;
    gCount = 0;
  }
  if (Cached(want, ref)) return 0;
  // A name the table lacks loads the first record's font: once, the slot
  // of that font reused (it is cached under its own name, which a later
  // look-up of the unknown name never meets).
  int rec = fnName2Num(want) - 1;
  if (rec < 0) {
    const JsFontEnt& first = JgFnTable.ents[0];
    // A TrueType slot is cached under its file, not its table name, so the key depends on the
    // record's type.
    if (Cached(std::strcmp(first.type, "TTF") == 0 ? first.file : first.name, ref)) {
      if (size > 0) JkStrCpy(name, first.name, size);
      return 0;
    }
  }
  // A full cache gives up its last, least recently used slot; without this the shift below would
  // write past the array. With one slot, gCount goes to 0 and nothing is shifted.
  if (gCount == gCap) fnFontCacheSlotFree(&gSlots[--gCount]);
  std::memmove(gSlots + 1, gSlots, sizeof(FnFontSlot) * static_cast<size_t>(gCount));
  ++gCount;
  FnFontSlot& s = gSlots[0];
  // After the shift slot 0 still holds the pointers now owned by slot 1. Clearing it keeps a later
  // release from freeing them twice.
  std::memset(&s, 0, sizeof s);
  if (rec < 0) rec = 0;
  const JsFontEnt& e = JgFnTable.ents[rec];
  JkStrCpy(s.fontName, e.name, sizeof s.fontName);
  if (size > 0) JkStrCpy(name, e.name, size);
  char path[256] = {};
  JkStrCpy(path, e.file, sizeof path);
  if (std::strcmp(e.type, "TTF") == 0) {
    // This is the key that the first-record look-up above compares with.
    JkStrCpy(s.fontName, path, sizeof s.fontName);
    s.byteKind = kFnTrueType;
    int box[4] = {};
    fnTTGlyphMetrics(path, 'M', kFnTTRegular, 100, box, nullptr);
    // A face without "M" (or without metrics) gets 100, the height asked.
    const int h = box[3] - box[1] > 0 ? box[3] - box[1] : 100;
    // Both scales take the same height: if "M" is 72 high, a text height of 144 gives a yScale of
    // 2.
    s.heightUp = s.widthScale = static_cast<uint16_t>(h);
    *ref = &s;
    return 0;
  }
  // Converted files are numbered from 1, records from 0, hence rec + 1.
  const bool found = FnNativeFile(e.file) ? Find(path, sizeof path, e.file) : FindConverted(path, sizeof path, rec + 1);
  if (!found) return Failed(ref, kFnErrFontFile, e.file);
  struct stat st {};
  if (jkstat(path, &st) != 0) return Failed(ref, kFnErrFontSize, path);
  const size_t bytes = static_cast<size_t>(st.st_size);
  // The added bytes hold the closing zero and keep the request above 0 for an empty file.
  if (JkMemAlloc(bytes + 2, &s.image) != 0 || !s.image) return Failed(ref, kFnErrFontImage, path);
  FILE* f = nullptr;
  if (JkFileOpen(&f, path, "rb") != 0 || !f) return Failed(ref, kFnErrFontOpen, path);
  const size_t got = std::fread(s.image, 1, bytes, f);
  std::fclose(f);
  if (got < bytes) return Failed(ref, kFnErrFontShort, path);
  s.image[bytes] = 0;
  // Set before decoding, because fnFontSlotImage takes the image's length from the slot.
  s.imageSize = bytes;
  // Alert 0 adds no second message here. The slot s is gone once Failed returns, so *ref is set
  // only after this test.
  if (fnFontSlotImage(&s) != 0) return Failed(ref, 0);
  *ref = &s;
  return 0;
}

}  // namespace

int fnFontLoad(char* name, int size, FnFontSlot** ref) {
  if (!name || !ref) return FnErrLog(kFnErrNullArg, "fnFontLoad");
  try {
    return Load(name, size, ref);
  } catch (...) {
    // An exception bypasses Failed, so the half-filled slot and the reference are dropped here.
    fnFontCacheFree();
    *ref = nullptr;
    return DbErrCaught("fnFontLoad");
  }
}

void fnFontCacheSlotFree(FnFontSlot* slot) {
  if (!slot) return;
  JkMemFree(&slot->rangeFirst);
  JkMemFree(&slot->rangeLast);
  JkMemFree(&slot->symIndex);
  JkMemFree(&slot->image);
  // Zeroing leaves no stale pointers, so the slot can be reused or released again; the slot itself
  // belongs to the array.
  std::memset(slot, 0, sizeof *slot);
}

void fnFontCacheFree() {
  // Runs to gCap rather than gCount, since eviction lowers the count before the slot is filled
  // again.
  for (int i = 0; gSlots && i < gCap; ++i) fnFontCacheSlotFree(&gSlots[i]);
  JkMemFree(&gSlots);
  gCap = gCount = 0;
}

int fnFontCacheCount() { return gCount; }
// The pointer designates a position, not a font: the next load may put another font there or
// release the array.
const FnFontSlot* fnFontCacheSlot(int i) { return i >= 0 && i < gCount ? &gSlots[i] : nullptr; }

int JkDbExitFonts() {
  fnFontCacheFree();
  fnFontTableLoad("free");
  fnFaceMapRelease();
  fnGlyphRangesRelease();
  return 0;
}

void fnTextScalesSet(const JsFnTextAttr* at, const FnFontSlot* font, JsFnTextLayout* lay) {
  // With a missing argument or a scale of 0 the layout keeps its earlier scales and nothing is
  // reported.
  if (!at || !font || !lay || font->widthScale == 0 || font->heightUp == 0) return;
  lay->xScale = at->height * at->aspect / font->widthScale;
  lay->yScale = at->height / font->heightUp;
}

int fnTextMetricsSet(const JsFnTextAttr* at, const FnFontSlot* font, JsFnTextLayout* lay) {
  if (!at || !font || !lay) return FnErrLog(kFnErrNullArg, "fnTextMetricsSet");
  // Comes first because the base shift below uses the new yScale.
  fnTextScalesSet(at, font, lay);
  lay->commonScale = at->scale;
  if (lay->inRun) {
    const float shift = font->heightDown * lay->yScale * lay->commonScale;
    // Only the difference is passed, as the positions already include the old shift. From 2 to 5
    // they move by 3; the call stores 3 in baseShift, and the next line restores the total, 5.
    fnTextBaseShiftSet(shift - lay->baseShift, lay);
    lay->baseShift = shift;
  }
  const double rad = kPi / 180.0;
  lay->angleSin = static_cast<float>(std::sin(at->angle * rad));
  lay->angleCos = static_cast<float>(std::cos(at->angle * rad));
  lay->charSin = static_cast<float>(std::sin(at->charAngle * rad));
  lay->charCos = static_cast<float>(std::cos(at->charAngle * rad));
  lay->slantSin = static_cast<float>(std::sin(at->slant * rad));
  lay->slantCos = static_cast<float>(std::cos(at->slant * rad));
  lay->arcRadiusNow = at->arcRadius * lay->commonScale;
  lay->arcStart = 0;
  // A radius this close to 0 counts as no arc and leaves arcStart at 0; fabs lets negative radii
  // through.
  if (std::fabs(lay->arcRadiusNow) >= 0.001f) {
    // Here arcValue is in degrees and a quarter turn is added: 90 gives about 3.1416 radians.
    if (lay->arcMode == 2)
      lay->arcStart = static_cast<float>(lay->arcValue * kPi / 180.0 + 1.570796326795);
    else
      lay->arcStart =
          static_cast<float>(kPi / lay->arcRadiusNow - lay->textWidth / (2.0 * lay->arcRadiusNow) + 1.570796326795);
  }
  // lineStart already carries the base shift applied above, so the centre must be computed after
  // it.
  double cx = lay->lineStart[0] + std::cos(lay->arcStart) * lay->arcRadiusNow;
  double cy = lay->lineStart[1] - std::sin(lay->arcStart) * lay->arcRadiusNow;
  const double dx = cx - lay->xformOrigin[0], dy = cy - lay->xformOrigin[1];
  // Turns the centre about xformOrigin by the text angle; at 90 degrees an offset of (1, 0)
  // becomes (0, 1).
  cx = lay->xformOrigin[0] + (dx * lay->angleCos - dy * lay->angleSin);
  cy = lay->xformOrigin[1] + (dy * lay->angleCos + dx * lay->angleSin);
  lay->arcCentre[0] = static_cast<float>(cx);
  lay->arcCentre[1] = static_cast<float>(cy);
  return 0;
}

void fnTextBaseShiftSet(float shift, JsFnTextLayout* lay) {
  if (!lay) return;
  lay->baseShift = shift;
  // The positions move relative to where they are, so a repeated call with the same shift moves
  // them again.
  lay->origin[1] -= shift;
  lay->lineStart[1] -= shift;
  lay->pen[1] -= shift;
  lay->nextPen[1] -= shift;
}
