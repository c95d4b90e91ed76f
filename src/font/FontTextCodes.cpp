// The rich-text control codes: each code in front of a character changes
// the text's attributes for the rest of the text (or its font for one
// character), then the character is drawn or measured, with its fallback
// font, its cell box and its stand-in glyph when the font lacks it.
#include "font/FontTextCodes.h"

#include <cstring>

#include "core/JkFnDef.h"
#include "core/JkMem.h"
#include "core/JkNumeric.h"
#include "core/JkStr.h"
#include "font/FontErr.h"
#include "font/FontGlyph.h"
#include "font/FontNames.h"
#include "font/FontStroke.h"
#include "font/FontTT.h"
#include "font/FontTextStack.h"

namespace {

// These units end the text for the parser: the terminating zero, line feed and carriage return.
bool LineEnd(char16_t c) { return c == 0 || c == 10 || c == 13; }

// Judges single units, not the form of a number, so a run such as 1-2 is gathered whole and its
// value is left to JkWtof.
bool NumUnit(char16_t c) { return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+'; }

bool Digit(char16_t c) { return c >= '0' && c <= '9'; }

bool Starts(const char16_t* t, const char* code) {
  // Stops at the first difference. As no code contains a zero unit, a text that ends early differs
  // at its terminator and nothing behind it is read.
  for (; *code; ++t, ++code)
    if (*t != static_cast<char16_t>(*code)) return false;
  return true;
}

// A number inside a code: its units (at most kFnNumberMax), its value and
// the unit it stopped at (0xFFFF for a number too long).
struct Number {
  int len;
  char16_t stop;
  float value;
};

Number Scan(const char16_t* t) {
  // Zero-filled with one unit more than the longest number, so the digits are always terminated
  // for JkWtof.
  char16_t buf[kFnNumberMax + 1] = {};
  int n = 0;
  while (n < kFnNumberMax && NumUnit(t[n])) {
    buf[n] = t[n];
    ++n;
  }
  // A 32nd number unit yields 0xFFFF, which equals none of the closing units the callers test for,
  // so an overlong number is handled like an unclosed one. For "0.5]" the result is length 3 and
  // stop "]".
  const char16_t stop = NumUnit(t[n]) ? char16_t(0xFFFF) : t[n];
  return {n, stop, static_cast<float>(JkWtof(buf))};
}

// One call of the parser.
struct Parse {
  // The state of one fnTextCodesParse call. p runs ahead of the caller's position and is copied
  // back at the exits. The keep and aspect fields remember what must be undone once the character
  // is finished.
  char16_t* text;
  int p;
  FnFontSlot* font;
  JsFnTextAttr* at;
  JsFnTextLayout* lay;
  int32_t* changed;
  FnFontKeep keep{};
  bool aspectKept = false;
  float aspect = 0;

  void KeepAspect() {
    // Only the first value is kept. By a second special code the aspect is already the temporary
    // 1, which must not replace the saved value.
    if (aspectKept) return;
    aspectKept = true;
    aspect = at->aspect;
  }
  // The font of one character and the aspect of a special character put
  // back: 0, or 1 when the font cannot be loaded again.
  int Restore() {
    int st = 0;
    if (keep.kept) {
      // The mark is cleared before the load, so a second Restore, as when done() turns into
      // fail(), does not load again.
      keep.kept = 0;
      st = fnFontLoadName(keep.name, &font);
      *changed = 1;
    }
    // Runs also when the font could not be loaded, so the aspect does not depend on that result.
    if (aspectKept) at->aspect = aspect;
    aspectKept = false;
    return st;
  }
  int Load(const char* name) {
    *changed = 1;
    return fnFontLoadName(name, &font);
  }

  // A value code: name, a number, "]" (or "x]" for a factor when
  // factor). apply(v, x) sets the field. Consumed whole, or only its name
  // and digits when the number is not closed. False when the text does not
  // begin with the name.
  template <class F>
  bool Value(const char* name, bool factor, F apply) {
    // Returns true for any text that begins with the name, even when the number is not closed,
    // because p has moved and the caller must read on from there.
    if (!Starts(text + p, name)) return false;
    const int q = p + static_cast<int>(std::strlen(name));
    const Number n = Scan(text + q);
    // For "[JkHGT1.5x]" the number starts 6 units in and has length 3. The stop is "x" and "]"
    // follows, so apply gets 1.5 as a factor and p moves by 6 + 3 + 2 = 11 units.
    if (n.stop == ']') {
      apply(n.value, false);
      p = q + n.len + 1;
    } else if (factor && n.stop == 'x' && text[q + n.len + 1] == ']') {
      apply(n.value, true);
      p = q + n.len + 2;
    } else {
      // What follows the digits of an unclosed code is read as ordinary text: after "[JkP30abc"
      // the next character is "a".
      p = q + n.len;
    }
    return true;
  }
  // The arc code "[JkTAR" r ["," v] "]".
  bool ArcAngle() {
    if (!Starts(text + p, "[JkTAR")) return false;
    const int q = p + 6;
    const Number r = Scan(text + q);
    // Without a closing unit or a comma the radius and the arc mode keep their values, and the
    // name and digits are skipped.
    if (r.stop != ']' && r.stop != ',') {
      p = q + r.len;
      return true;
    }
    at->arcRadius = r.value;
    lay->arcMode = 2;
    lay->arcValue = 0;
    p = q + r.len + 1;
    // With the radius alone, arcValue keeps the 0 set above. "[JkTAR50,90]" gives arcRadius 50 and
    // arcValue 90, the first scan stopping at the comma and the second at the bracket.
    if (r.stop == ']') return true;
    const Number v = Scan(text + p);
    if (v.stop == ']' || v.stop == ',') {
      lay->arcValue = v.value;
      p += v.len + 1;
    } else {
      p += v.len;
    }
    return true;
  }
  // The toggles, value and alignment codes; true when one was consumed.
  bool Attribute(int build) {
    static const struct {
      const char* code;
      int field;  // 0 bold, 1 italic, 2 line flags
      uint8_t bit;
      bool built;  // only when items are built
    } toggles[] = {{"[JkB]", 0, 1, false},
                   {"[JkI]", 1, 1, false},
                   {"[JkU]", 2, 1, true},
                   {"[JkO]", 2, 2, true},
                   {"[JkK]", 2, 4, true}};
    for (const auto& t : toggles) {
      if ((t.built && !build) || !Starts(text + p, t.code)) continue;
      uint8_t& field = t.field == 0 ? at->bold : t.field == 1 ? at->italic : at->lineFlags;
      // A toggle flips its bit, so the same code switches on and off. Line flags of 1 become 3 at
      // "[JkO]" and 1 again at the next one, the other bits being untouched.
      field ^= t.bit;
      // Each code in the table is 5 units long; a longer one would need its own length here.
      p += 5;
      return true;
    }
    auto set = [](float* field) { return [field](float v, bool) { *field = v; }; };
    auto setPositive = [](float* field) {
      return [field](float v, bool) {
        // A negative value leaves the field as it was, but Value has still consumed the code.
        if (JkFloatGreaterThanEq(v, 0)) *field = v;
      };
    };
    // The chain ends at the first code that was consumed, so one call handles one code and the
    // caller's loop comes back for the next.
    if (Value("[JkP", false, set(&at->angle)) || Value("[JkASP", false, setPositive(&at->aspect)) ||
        Value("[JkSPC", false, setPositive(&at->spacing)) ||
        Value("[JkHGT", true,
              [this](float v, bool x) {
                // A factor applies to the current height, so factors multiply up: height 5 with
                // "[JkHGT2x]" becomes 10, and a second such code makes it 20.
                if (JkFloatGreaterThanEq(v, 0)) at->height = x ? at->height * v : v;
              }) ||
        Value("[JkANG", false, set(&at->charAngle)) || Value("[JkMLS", false, setPositive(&at->lineSpacing)) ||
        Value("[JkSLT", false, set(&at->slant)) || Value("[JkEXP", false, set(&at->taper)))
      return true;
    // The closing bracket belongs to each entry, so no code is the beginning of another and the
    // order of the table does not matter.
    static const struct {
      const char* code;
      bool vertical;
      uint8_t mode, align;
    } aligns[] = {
        {"[JkHPN]", false, 1, 0}, {"[JkHPL]", false, 1, 1}, {"[JkHPC]", false, 1, 2}, {"[JkHPR]", false, 1, 3},
        {"[JkHLN]", false, 0, 0}, {"[JkHLL]", false, 0, 1}, {"[JkHLC]", false, 0, 2}, {"[JkHLR]", false, 0, 3},
        {"[JkVPN]", true, 1, 0},  {"[JkVPT]", true, 1, 1},  {"[JkVPC]", true, 1, 2},  {"[JkVPH]", true, 1, 3},
        {"[JkVPBA]", true, 1, 4}, {"[JkVPBT]", true, 1, 5}, {"[JkVLN]", true, 0, 0},  {"[JkVLT]", true, 0, 1},
        {"[JkVLC]", true, 0, 2},  {"[JkVLH]", true, 0, 3},  {"[JkVLBA]", true, 0, 4}, {"[JkVLBT]", true, 0, 5}};
    for (const auto& a : aligns) {
      if (!Starts(text + p, a.code)) continue;
      (a.vertical ? at->verMode : at->horMode) = a.mode;
      (a.vertical ? at->verAlign : at->horAlign) = a.align;
      p += static_cast<int>(std::strlen(a.code));
      return true;
    }
    // This code has no effect on the attributes; it is consumed so that it does not appear as
    // text.
    if (Starts(text + p, "[JkMTHBOX]")) {
      p += 10;
      return true;
    }
    // The radius goes to the attributes and the mode to the layout, so both records must be
    // carried on to the next character.
    auto arc = [this](uint32_t mode) {
      return [this, mode](float v, bool) {
        at->arcRadius = v;
        lay->arcMode = mode;
      };
    };
    return Value("[JkTR", false, arc(0)) || Value("[JkTCR", false, arc(1)) || ArcAngle();
  }
};

// Draws a stand-in for a missing glyph: "*", else "0". 0 when one is drawn;
// kFnGlyphNoMem when memory ran out.
int StandIn(const FnFontSlot* font, const JsFnTextAttr* at, int build, int* count, JsFnTextItem** items,
            float* advance) {
  // "0" is tried when "*" cannot be drawn. Running out of memory ends the search at once, since
  // another glyph would not help.
  for (const uint32_t c : {uint32_t('*'), uint32_t('0')}) {
    const int st = fnGlyphItemsGet(c, font, at->bold & 1, at->italic & 1, at->pitchMode, build, count, items, advance);
    if (st == 0 || st == kFnGlyphNoMem) return st;
  }
  return 1;
}

}  // namespace

void fnFontKeep(const FnFontSlot* font, FnFontKeep* keep) {
  // The first name wins. After several font changes in one call, the font to return to is the one
  // before the first of them that called this function.
  if (!font || !keep || keep->kept) return;
  JkStrCpy(keep->name, font->fontName, sizeof keep->name);
  keep->kept = 1;
}

int fnFontLoadName(const char* name, FnFontSlot** font) {
  if (!name || !font) return FnErrLog(kFnErrNullArg, "fnFontLoadName");
  char buf[64];
  JkStrCpy(buf, name, sizeof buf);
  // Success needs both a zero status and a font pointer, so callers can use *font without a
  // further test.
  return fnFontLoad(buf, sizeof buf, font) == 0 && *font ? 0 : 1;
}

int fnCharFontLoad(FnFontSlot** font, const char* font2, uint32_t code, FnFontKeep* keep, const JsFnTextAttr* at,
                   JsFnTextLayout* lay, int32_t* changed) {
  if (!font || !*font || !keep || !at || !lay || !changed) return FnErrLog(kFnErrNullArg, "fnCharFontLoad");
  auto lacks = [&]() {
    int index = 0;
    // Read anew at each call, so the same test serves for the second font once load() has replaced
    // *font.
    const FnFontSlot* f = *font;
    // Codes above 0xFFFF count as missing without a lookup in the font's ranges.
    return code > 0xFFFF ||
           fnCode2Index(static_cast<int>(code), f->rangeCount, f->rangeFirst, f->rangeLast, &index) != 0;
  };
  auto load = [&](const char* name) {
    // The old name has to be kept before the load replaces the font. The scales follow the load,
    // because they depend on the font now in use.
    fnFontKeep(*font, keep);
    *changed = 1;
    return fnFontLoadName(name, font) != 0 || fnTextMetricsSet(at, *font, lay) != 0 ? 1 : 0;
  };
  bool search = false;
  if ((*font)->byteKind == kFnUnicode && lacks()) {
    // The second font is passed over when it could not help: it is the current one, there is none,
    // or the code is above 0xFFFF, which lacks() would report as missing again.
    if (code > 0xFFFF || !font2 || !font2[0] || std::strcmp(font2, (*font)->fontName) == 0) {
      search = true;
    } else {
      char name[64];
      JkStrCpy(name, font2, sizeof name);
      if (load(name) != 0) return 1;
      search = (*font)->byteKind == kFnUnicode && lacks();
    }
  }
  // A TrueType font goes to the lookup without testing for the glyph first. This also covers a
  // second font that turned out to be TrueType.
  if ((*font)->byteKind == kFnTrueType) search = true;
  if (!search) return 0;
  char name[64];
  JkStrCpy(name, (*font)->fontName, sizeof name);
  if (fnTTFontForChar(name, sizeof name, code) != 1) return 0;
  return load(name);
}

int fnTextCodesParse(char16_t* text, int32_t* pos, FnFontSlot* font, const char* font2, FnFontSlot* slot, int build,
                     int* count, JsFnTextItem** items, float* advance, float* height, float* depth, int32_t* surrogate,
                     int32_t* fontChanged, JsFnTextAttr* at, JsFnTextLayout* lay, int cellBox) {
  if (!text || !pos || *pos < 0 || !font || !count || !items || !advance || !surrogate || !fontChanged || !at || !lay)
    return FnErrLog(kFnErrNullArg, "fnTextCodesParse");
  *fontChanged = 0;
  *surrogate = 0;
  lay->isSpecial = 0;
  lay->isImage = 0;
  // The loop below consumes codes until none matches. The rest is then tried as stacked text, as
  // an image and last as a character. All exits go through done() or fail(), so that temporary
  // changes are undone.
  Parse s{text, *pos, font, at, lay, fontChanged};
  auto fail = [&]() {
    fnTextItemsFree(*count, *items);
    JkMemFree(items);
    *count = 0;
    s.Restore();  // the aspect back, the kept font tried again
    *pos = s.p;
    return 1;
  };
  // The end of the character: decoration room, the slot, the font and
  // aspect put back.
  auto done = [&](bool reserve) {
    // A blank has no items, yet with a line flag set its array is made here. The end of the text
    // passes false and gets none.
    if (reserve && build && (at->lineFlags & 7) && *count == 0 && fnTextItemsReserve(0, 0, items) != 0) return fail();
    // The slot is copied before Restore, which may load another font and so change what s.font
    // holds.
    if (slot) *slot = *s.font;
    if (s.Restore() != 0) return fail();
    *pos = s.p;
    return 0;
  };
  while (true) {
    char16_t* t = text + s.p;
    // The end unit is not consumed. Codes in front of it have taken effect by now, although no
    // character follows them.
    if (LineEnd(t[0])) {
      *advance = 0;
      if (height) *height = 0;
      if (depth) *depth = 0;
      return done(false);
    }
    if (Starts(t, "[JkC") || Starts(t, "[JkF")) {
      int e = 4;
      while (!LineEnd(t[e]) && t[e] != ']') ++e;
      // Without a closing bracket only the 4 units of the code's name are skipped, and the name
      // meant for the font is read as text.
      if (t[e] != ']') {
        s.p += 4;
        continue;
      }
      // "[JkC" lasts for one character, so the old font is kept for Restore. "[JkF" stays in force
      // and keeps nothing.
      if (t[3] == 'C') fnFontKeep(s.font, &s.keep);
      char name[37];
      char* mb = JkStrFromUTF16(t + 4, e - 4);
      // The default font name takes over when the conversion gives nothing or the copy into the 37
      // bytes reports a failure.
      if (!mb || JkStrCpy(name, mb, sizeof name) != 0) JkStrCpy(name, JgFnDefName, sizeof name);
      JkMemFree(&mb);
      if (s.Load(name) != 0) return fail();
      // e is the index of the bracket: for "[JkFabc]" it is 7, and p moves by 8.
      s.p += e + 1;
      continue;
    }
    // Unit 15 or 18 counts as a font code when three digits follow; "015" gives 0 * 100 + 1 * 10 +
    // 5 = 15. As with the bracket codes, 15 holds for one character and 18 stays.
    if ((t[0] == 15 || t[0] == 18) && Digit(t[1]) && Digit(t[2]) && Digit(t[3])) {
      if (t[0] == 15) fnFontKeep(s.font, &s.keep);
      char name[37];
      fnNum2Name((t[1] - '0') * 100 + (t[2] - '0') * 10 + (t[3] - '0'), name, sizeof name);
      if (s.Load(name) != 0) return fail();
      s.p += 4;
      continue;
    }
    if (s.Attribute(build)) continue;
    if (t[0] == 24 || Starts(t, "[JkX]")) {
      const int q = t[0] == 24 ? 1 : 5;
      s.KeepAspect();
      // A special character is drawn with aspect 1. KeepAspect must run first, or the text's own
      // value would be lost.
      at->aspect = 1;
      const char16_t c = t[q];
      char16_t sign = 0;
      // In a TrueType font these three signs come from the font itself, so no other font is
      // loaded. The sign is written into the text, where the character is read after the loop.
      if (q == 5 && s.font->byteKind == kFnTrueType) {
        if (c == 'b' || c == 0x00B0) sign = 0x00B0;
        if (c == 'c' || c == 0x2205) sign = 0x2205;
        if (c == 'd' || c == 0x00B1) sign = 0x00B1;
      }
      if (sign) {
        t[q] = sign;
      } else {
        fnFontKeep(s.font, &s.keep);
        if (s.Load(kFnSpecialFont) != 0) return fail();
      }
      lay->isSpecial = 1;
      s.p += q;
      continue;
    }
    if (Starts(t, "[JkWD]")) {
      fnFontKeep(s.font, &s.keep);
      if (s.Load(kFnWeldFont) != 0) return fail();
      lay->isSpecial = 1;
      s.p += 6;
      continue;
    }
    break;
  }
  // Taken again from s.p, which has moved past the codes.
  char16_t* t = text + s.p;
  // The codes may have changed the font, the height or the aspect, so the scales are set once more
  // before anything is measured.
  if (fnTextMetricsSet(at, s.font, lay) != 0) return fail();
  lay->isStacked = 0;
  int32_t used = 0;
  const int stack = fnCodeStkParse(t, s.font, at, lay, build, count, items, advance, height, depth, &used);
  if (stack < 0) return fail();
  if (stack == 1) {
    lay->isStacked = 1;
    // The position stays on the last unit of the stack, because the caller's loop adds one. A
    // stack of 7 units at 10 leaves 16, and the next character is read at 17.
    s.p += used - 1;
    return done(true);
  }
  int32_t w = 0, h = 0;
  const int image = fnCodeImgParse(t, &w, &h, &used, lay, build, count, items);
  if (image < 0) return fail();
  if (image == 1) {
    s.p += used - 1;
    *advance = static_cast<float>(w / (static_cast<double>(lay->xScale) * lay->commonScale));
    if (height) *height = static_cast<float>(h);
    if (depth) *depth = 0;
    lay->isImage = 1;
    return done(true);
  }
  uint32_t code = 0;
  int32_t cluster = 0;
  fnCharCodeGet(t, s.font, surrogate, &code, &cluster);
  if (s.font->byteKind == kFnUnicode || s.font->byteKind == kFnTrueType) {
    const int kept = s.keep.kept;
    if (fnCharFontLoad(&s.font, font2, code, &s.keep, at, lay, fontChanged) != 0) return fail();
    // The code of a character may depend on the kind of font, so it is read again after a font
    // change.
    if (s.keep.kept != kept || *fontChanged) fnCharCodeGet(t, s.font, surrogate, &code, &cluster);
  }
  const int missing = fnClusterItemsGet(text, &s.p, s.font, at, lay, code, cluster, build, count, items, advance);
  if (height) *height = at->height;
  if (depth) *depth = 0;
  // A blank without items gets a closed rectangle of its cell, five points with the last equal to
  // the first, so that it counts in a box of the text.
  if (missing == 0 && build && cellBox && *count == 0) {
    const float a = *advance, u = s.font->heightUp, d = s.font->heightDown;
    float* pts = nullptr;
    if (fnTextItemsReserve(0, 1, items) != 0 || JkMemAlloc(sizeof(float) * 10, &pts) != 0 || !pts) return fail();
    const float box[10] = {0, d, a, d, a, d + u, 0, d + u, 0, d};
    std::memcpy(pts, box, sizeof box);
    // The count rises after both allocations have succeeded, so a release in fail() meets complete
    // items only.
    JsFnTextItem& it = (*items)[(*count)++];
    it = JsFnTextItem{};
    it.itemType = kFnItemPolyline;
    it.poly.count = 5;
    it.poly.points = pts;
  }
  if (missing == kFnGlyphNoMem) return fail();
  const int in = missing != 0 ? StandIn(s.font, at, build, count, items, advance) : 0;
  if (in == kFnGlyphNoMem) return fail();
  if (in != 0) {
    // The name is copied first, because the load below replaces the font it is read from.
    char kept[37];
    JkStrCpy(kept, s.font->fontName, sizeof kept);
    if (s.Load(JgFnDefName) != 0) return fail();
    const int st = StandIn(s.font, at, build, count, items, advance);
    if (s.Load(kept) != 0 || st != 0) return fail();
  }
  return done(true);
}
