// The rich-text control codes on arbitrary text (UTF-16 units from byte
// pairs, in an array of exactly the text and its terminator), parsed
// character by character as a layout does, drawing (first byte odd) or
// measuring, in fonts compiled for the target. Every call answers 0 or 1;
// the position moves on and stays inside the text; a failure leaves no
// items; the font of one character and the aspect of a special character
// come back (the text font changes only at "[JkF" or 18, the aspect only at
// "[JkASP"). The line layout of the same text, wrapping in a small box,
// answers 0 or 1, leaves the caller's attributes and font, hands out lines
// of at least one run each (as many as its run total) or none; nothing is
// left allocated.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzFonts.h"
#include "core/JkFnDef.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "font/FontLoad.h"
#include "font/FontTT.h"
#include "font/FontTextCodes.h"
#include "font/FontTextLines.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "text_codes_fuzz: %s\n", what.c_str());
  std::abort();
}

bool Holds(const std::vector<char16_t>& t, int from, int to, const char* code) {
  const size_t n = std::strlen(code);
  for (int i = from; i <= to && i + n <= t.size(); ++i) {
    size_t k = 0;
    while (k < n && t[i + k] == static_cast<char16_t>(code[k])) ++k;
    if (k == n) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzFontsSetup("text_codes_fuzz");
  if (size < 1) return 0;
  const int build = data[0] & 1;
  const char* fontName = (data[0] & 2) ? "Tarvo Test Uni" : "Tarvo Test Codes";
  std::vector<char16_t> text;
  for (size_t i = 1; i + 1 < size && text.size() < 4096; i += 2) text.push_back(char16_t(data[i] | data[i + 1] << 8));
  const int n = static_cast<int>(text.size());
  text.push_back(0);
  const long live = JkMemTestLiveBlocks();
  {
    JsFnTextAttr at{};
    at.height = 5;
    at.aspect = 0.8f;
    at.scale = 1;
    at.taper = 1;
    std::strcpy(at.font2, "Tarvo Test Codes");
    FnFontSlot* font = nullptr;
    if (fnFontLoadName(fontName, &font) != 0) Fail("the text font does not load");
    for (int pos = 0; pos <= n;) {
      const std::string before = font->fontName;
      const float aspect = at.aspect;
      JsFnTextLayout lay{};
      int count = 0;
      JsFnTextItem* items = nullptr;
      int32_t p = pos, sur = 0, changed = 0;
      float adv = 0, h = 0, d = 0;
      const int st = fnTextCodesParse(text.data(), &p, font, at.font2, nullptr, build, &count, &items, &adv, &h, &d,
                                      &sur, &changed, &at, &lay, 1);
      if (st != 0 && st != 1) Fail("an unknown status");
      if (p < pos || p > n) Fail("the position left the text");
      if (st == 1 && (count != 0 || items)) Fail("a failure kept items");
      fnTextItemsFree(count, items);
      JkMemFree(&items);
      if (st == 1) break;
      if (at.aspect != aspect && !Holds(text, pos, p, "[JkASP")) Fail("the aspect changed without its code");
      if (before != font->fontName && !Holds(text, pos, p, "[JkF")) {
        bool byNumber = false;
        for (int i = pos; i <= p && !byNumber; ++i) byNumber = text[i] == 18;
        if (!byNumber) Fail("the font changed without its code");
      }
      if (p >= n || text[p] == 0) break;
      pos = p + 1 + sur;
    }
    // The same text measured into lines and runs, wrapping in a box of the
    // second byte's width.
    JsFnTextAttr wrap{};
    wrap.height = 5;
    wrap.aspect = 0.8f;
    wrap.scale = 1;
    wrap.taper = 1;
    wrap.fitMode = 1;
    wrap.boxWidth = size > 1 ? data[1] % 64 : 0;
    const JsFnTextAttr kept = wrap;
    if (fnFontLoadName(fontName, &font) != 0) Fail("the text font does not load");
    JsFnTextLayout lay{};
    JsFnTextLine* lines = nullptr;
    int nLines = 0;
    const int st = fnTextLinesBuild(&wrap, font, text.data(), &lay, data[0] & 4 ? 1 : 0, &lines, &nLines);
    if (st != 0 && st != 1) Fail("an unknown status of the line layout");
    if (std::memcmp(&wrap, &kept, sizeof wrap) != 0) Fail("the line layout changed the attributes");
    if (st == 0 && std::strcmp(font->fontName, fontName) != 0) Fail("the line layout left another font");
    if (st == 1 && (lines || nLines)) Fail("a failed layout handed out lines");
    int runs = 0;
    for (int i = 0; i < nLines; ++i) {
      if (lines[i].nRuns < 1) Fail("a line without a run");
      for (int k = 0; k < lines[i].nRuns; ++k, ++runs)
        if (!lines[i].runs[k].text) Fail("a run without its text");
    }
    if (st == 0 && runs != lay.runTotal) Fail("the run total is not the runs'");
    fnTextLinesFree(lines, nLines);
    JkMemFree(&lines);
  }
  FuzzFontsRelease();  // the caches: loaded fonts, the TrueType coverage and glyphs
  if (JkMemTestLiveBlocks() != live) Fail("blocks left allocated: " + std::to_string(JkMemTestLiveBlocks() - live));
  return 0;
}
