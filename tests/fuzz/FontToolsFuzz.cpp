// The font files read from outside, on arbitrary bytes; the first byte
// chooses the reader: a binary stroke font loaded as the font loader keeps
// it and every glyph of its ranges drawn and placed (0); a text stroke font
// compiled, its binary font extracted, the text verified and optimised (1);
// an outline font converted (2, in status mode when the second byte is
// odd); a native TrueType outline walked into text items (3). Every answer
// is a status of the reader; nothing is read outside its bytes and nothing
// is left allocated.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "font/FontGlyph.h"
#include "font/FontLoad.h"
#include "font/FontTTGlyph.h"
#include "font/FontTool.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "font_tools_fuzz: %s\n", what.c_str());
  std::abort();
}

// A folder of this process for the files, under /dev/shm where there is one.
const fs::path& Dir() {
  static const fs::path dir = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path d = base / ("font_tools_fuzz-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

void Put(const fs::path& p, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(p.c_str(), "wb");
  if (!f) Fail("no scratch file");
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

void Binary(const uint8_t* data, size_t size) {
  FnFontSlot s{};
  if (JkMemAlloc(size + 1, &s.image) != 0) return;
  if (size) std::memcpy(s.image, data, size);
  s.image[size] = 0;
  s.imageSize = size;
  const int st = fnFontSlotImage(&s);
  if (st != 0 && st != 1) Fail("an unknown status opening an image");
  if (st == 0) {
    JsFnTextAttr at{};
    at.height = 10;
    at.aspect = 1;
    at.scale = 1;
    at.taper = 1;
    at.lineFlags = 7;
    at.pitchMode = static_cast<uint8_t>(size % 3);
    JsFnTextLayout lay{};
    if (fnTextMetricsSet(&at, &s, &lay) != 0) Fail("no metrics for a font that opened");
    int pos = 0;
    for (int r = 0; r < s.rangeCount; ++r) {
      for (long code = s.rangeFirst[r]; code <= s.rangeLast[r] && pos < 512; ++code, ++pos) {
        int count = 0;
        JsFnTextItem* items = nullptr;
        float adv = 0;
        const int g = fnGlyphItemsGet(static_cast<uint32_t>(code), &s, 0, 0, 0, 1, &count, &items, &adv);
        if (g != 0 && g != 1) Fail("an unknown status drawing a glyph");
        if (g == 0 && fnCharItemsPlace(pos, &at, &count, &items, adv, &lay, &s) > 1) Fail("placement status");
        fnTextItemsFree(count, items);
        JkMemFree(&items);
      }
    }
  }
  fnFontCacheSlotFree(&s);
}

void Text(const uint8_t* data, size_t size) {
  const fs::path asc = Dir() / "f.asc";
  Put(asc, data, size);
  const int st = fnFontCompile(asc.c_str());
  if (st < 0 || st > 2) Fail("an unknown compile status");
  if (st == 0) {
    const fs::path fnt = Dir() / "f.fnt";
    const int ex = fnFontExtract(fnt.c_str());
    if (ex != 0) Fail("a compiled font does not extract: " + std::to_string(ex));
  }
  if (fnFontVerify(asc.c_str()) > 1) Fail("an unknown verify status");
  if (fnFontOptimize(asc.c_str()) > 2) Fail("an unknown optimise status");
}

void Outline(const uint8_t* data, size_t size) {
  if (size < 1) return;
  const fs::path src = Dir() / "f.ttf";
  Put(src, data + 1, size - 1);
  char dst[256];
  JkStrCpy(dst, (Dir() / "jkfuzz.fnt").c_str(), sizeof dst);
  const int flags = 3 + (data[0] & 1 ? kFnConvStatus : 0);
  const int st = fnFontConvert(src.c_str(), dst, sizeof dst, flags);
  if (st != 0 && st != 1) Fail("an unknown convert status");
  fs::remove(dst);
}

void Native(const uint8_t* data, size_t size) {
  int count = 0;
  JsFnTextItem* items = nullptr;
  const int st = fnTTOutlineToItems(data, static_cast<int>(size), 0.2, &count, &items);
  if (st != 0 && st != 1) Fail("an unknown outline status");
  if (st != 0 && (count != 0 || items)) Fail("a failed walk left items");
  fnTextItemsFree(count, items);
  JkMemFree(&items);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const long live = JkMemTestLiveBlocks();
  JkPrintTestCapture(1);
  switch (data[0] % 4) {
    case 0: Binary(data + 1, size - 1); break;
    case 1: Text(data + 1, size - 1); break;
    case 2: Outline(data + 1, size - 1); break;
    default: Native(data + 1, size - 1); break;
  }
  JkPrintTestCapture(0);
  JkErrTestClear();
  if (JkMemTestLiveBlocks() != live) Fail("blocks left allocated");
  return 0;
}
