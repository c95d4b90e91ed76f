// The stroke font readers on arbitrary bytes, as a binary font and as a text
// font. Every answer is 0 or one of their statuses. A binary font that reads
// writes to bytes that read to the same font and write to the same bytes;
// each of its codes' symbols reads from the bytes alone as it read whole. A
// text font that reads writes in the extractor's form to a text that reads
// and writes the same from there on; its optimised form reads to the same
// codes and advances. Nothing is left allocated.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "font/FontStroke.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "stroke_font_fuzz: %s\n", what.c_str());
  std::abort();
}

bool Known(int st) { return st == 0 || st == kFnStrokeBad || st == kFnStrokeShort || st == kFnStrokeNoMemory; }

void Binary(const uint8_t* data, size_t size) {
  JsFnStrokeFont font;
  const int st = fnStrokeFontFromFnt(data, size, &font);
  if (!Known(st)) Fail("an unknown status reading a binary font: " + std::to_string(st));
  if (st != 0) return;
  std::vector<uint8_t> bytes;
  if (fnStrokeFontToFnt(font, &bytes) != 0) Fail("a font read from bytes does not write");
  JsFnStrokeFont again;
  if (fnStrokeFontFromFnt(bytes.data(), bytes.size(), &again) != 0) Fail("written bytes do not read");
  // A code given twice keeps the last record it was written with; from
  // there on the font is stable.
  std::vector<uint8_t> twice;
  if (fnStrokeFontToFnt(again, &twice) != 0) Fail("a font read back does not write");
  JsFnStrokeFont third;
  if (fnStrokeFontFromFnt(twice.data(), twice.size(), &third) != 0 || !(third == again) || twice != bytes)
    Fail("a font written and read back reads otherwise");
  JsFnStrokeFile file;
  if (fnStrokeFileOpen(data, size, &file) != 0) Fail("a font that reads does not open");
  for (const JsFnStrokeSymbol& s : font.symbols) {
    JsFnStrokeSymbol one;
    if (fnStrokeSymbolGet(file, s.code, &one) != 0 || !(one == s)) Fail("a symbol reads otherwise on its own");
  }
}

void Text(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  JsFnStrokeFont font;
  const int st = fnStrokeFontFromAsc(text, size, &font);
  if (!Known(st)) Fail("an unknown status reading a text font: " + std::to_string(st));
  if (st != 0) return;
  std::string first, second;
  if (fnStrokeFontToAsc(font, kFnAscExtract, &first) != 0) Fail("a text font does not write");
  JsFnStrokeFont again;
  if (fnStrokeFontFromAsc(first.data(), first.size(), &again) != 0) Fail("a written text font does not read");
  if (fnStrokeFontToAsc(again, kFnAscExtract, &second) != 0 || second != first)
    Fail("a written text font writes otherwise: \"" + first + "\" then \"" + second + "\"");
  std::string folded;
  if (fnStrokeFontToAsc(font, kFnAscOptimize, &folded) != 0) Fail("a text font does not write optimised");
  JsFnStrokeFont opt;
  if (fnStrokeFontFromAsc(folded.data(), folded.size(), &opt) != 0 || opt.symbols.size() != again.symbols.size())
    Fail("an optimised text font does not read to its symbols");
  for (size_t i = 0; i < opt.symbols.size(); ++i)
    if (opt.symbols[i].code != again.symbols[i].code || opt.symbols[i].advance != again.symbols[i].advance)
      Fail("an optimised symbol reads with another code or advance");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  JkErrDisable();  // refusals are expected; the log would only grow
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const long live = JkMemTestLiveBlocks();
  // An exact copy, so that a read past the input shows.
  std::vector<uint8_t> bytes(data, data + size);
  Binary(bytes.data(), bytes.size());
  Text(bytes.data(), bytes.size());
  if (JkMemTestLiveBlocks() != live) Fail("blocks left behind");
  JkErrTestClear();
  return 0;
}
