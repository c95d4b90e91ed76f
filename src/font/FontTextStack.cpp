// Stacked text, special characters inside a stack and images in a text:
// the stack measured part by part, drawn character by character about its
// own pen, then lined up by its alignment; an image carried as one item.
#include "font/FontTextStack.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/JkMem.h"
#include "core/JkNumeric.h"
#include "core/JkStr.h"
#include "font/FontErr.h"
#include "font/FontGlyph.h"
#include "font/FontStroke.h"
#include "font/FontTextCodes.h"

namespace {

bool LineEnd(char16_t c) { return c == 0 || c == 10 || c == 13; }

bool NumUnit(char16_t c) { return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+'; }

bool Starts(const char16_t* t, const char* code) {
  // The terminator of t matches no character of the code, so the comparison stops there and never
  // reads past the end of a short text.
  for (; *code; ++t, ++code)
    if (*t != static_cast<char16_t>(*code)) return false;
  return true;
}

// The items of a stack, its own until they are handed to the caller.
using Items = FnTextItemsOwned;

// Moves the items of one array behind the caller's: 0, or 1 when memory
// runs out (both released).
int Hand(Items& from, int* count, JsFnTextItem** items) {
  if (from.count == 0) return 0;
  // On failure the new items are still owned by from and go with it; the caller's own items are
  // left for fnCodeStkParse to release.
  if (fnTextItemsReserve(*count, from.count, items) != 0) return 1;
  std::memcpy(*items + *count, from.items, sizeof(JsFnTextItem) * static_cast<size_t>(from.count));
  *count += from.count;
  // Only the array is released, not what its items own: the copy was by bytes, so the point arrays
  // now belong to the caller's items. The zero count keeps the owner from releasing them too.
  JkMemFree(&from.items);
  from.count = 0;
  return 0;
}

// The metrics of the text font, kept while fallback fonts come and go.
struct TextFont {
  char name[37];
  float up, down, width;
};

// One stack being drawn.
struct Stack {
  const char16_t* text;
  // A pointer to the caller's pointer, since loading a fallback font may replace it.
  FnFontSlot** font;
  const JsFnTextAttr* at;
  JsFnTextLayout* lay;
  TextFont tf;
  float f = 1;   // scale of the parts
  // Already multiplied by f, so it can be added directly to the scaled advances.
  float sp = 0;  // spacing between characters, font units
};

// Draws the character (or "[JkX]" code) at text[i] into its items at the
// pen: its advance (scaled, with the spacing) added to *adv, its height to
// the part's *tallest; *i moves to its last unit. 0; 1 on a failure.
int StackChar(Stack& s, int* i, Items& its, float pen[2], float* adv, float* tallest) {
  FnFontSlot*& font = *s.font;
  float a = 0, h = 0;
  if (Starts(s.text + *i, "[JkX]")) {
    int32_t used = 0;
    if (fnSpecCharDraw(s.text + *i, font, s.at, s.lay, s.f, 1, &its.count, &its.items, pen, &a, &h, &used) != 0)
      return 1;
    // The height of a special character is that of its items' box.
    *i += used - 1;
    *adv += a + s.sp;
    return 0;
  }
  int32_t pair = 0, cluster = 0, changed = 0;
  uint32_t code = 0;
  fnCharCodeGet(s.text + *i, font, &pair, &code, &cluster);
  FnFontKeep keep{};
  if ((font->byteKind == kFnUnicode || font->byteKind == kFnTrueType) &&
      fnCharFontLoad(&font, s.at->font2, code, &keep, s.at, s.lay, &changed) != 0)
    return 1;
  // Character codes depend on the font, so the code read for the text font is read again once a
  // fallback has been loaded.
  if (keep.kept) fnCharCodeGet(s.text + *i, font, &pair, &code, &cluster);
  // The ratios bring a fallback glyph to the size of the text font: with a width scale of 1000 in
  // the text font and 2000 in the fallback, xr is 0.5. A zero metric leaves the ratio at 1.
  const float xr = keep.kept && font->widthScale ? s.tf.width / font->widthScale : 1;
  const float yr = keep.kept && font->heightUp ? s.tf.up / font->heightUp : 1;
  // The two fonts may differ in their height below the baseline. With 300 in the fallback, 200 in
  // the text font and f 0.5, the glyph is drawn 50 lower so that the baselines meet; the pen is
  // raised again afterwards.
  const float drop = keep.kept ? (font->heightDown - s.tf.down) * s.f : 0;
  pen[1] -= drop;
  // Items from here on belong to this character; only they are scaled and moved, as the earlier
  // ones are already in place.
  const int first = its.count;
  int j = *i;
  int st = 0;
  const int got = fnClusterItemsGet(s.text, &j, font, s.at, s.lay, code, cluster, 1, &its.count, &its.items, &a);
  // A glyph the font lacks is replaced by "*", but not when memory ran out: that has to reach the
  // caller as a failure.
  const int star = got != 0 && got != kFnGlyphNoMem ? fnGlyphItemsGet('*', font, s.at->bold & 1, s.at->italic & 1,
                                                                      s.at->pitchMode, 1, &its.count, &its.items, &a)
                                                    : got;
  if (got == kFnGlyphNoMem || star == kFnGlyphNoMem) {
    st = 1;
  } else if (got == 0) {
    st = fnStackItemsPlace(s.at, font, first, &its.count, &its.items, &a, s.f, xr, yr, &h, pen);
  } else if (star == 0) {
    st = fnStackItemsPlace(s.at, font, first, &its.count, &its.items, &a, s.f, 1, 1, &h, pen);
  } else {
    // Neither the glyph nor "*" could be drawn, so a blank as wide as the font's width scale is
    // left. The pen is moved here because fnStackItemsPlace, which does so otherwise, is not
    // called.
    a = font->widthScale * s.f;
    pen[0] += a + s.sp;
  }
  pen[1] += drop;
  // The text font comes back before st is looked at, so a failed placement does not leave the
  // fallback loaded.
  if (keep.kept && fnFontLoadName(keep.name, &font) != 0) return 1;
  if (st != 0) return 1;
  *i = j + pair;
  *adv += a + s.sp;
  *tallest = std::max(*tallest, h);
  return 0;
}

// The width of the part [from, to): its characters drawn aside and their
// advances summed, one spacing off a part that is not empty.
int PartWidth(Stack& s, int from, int to, float* width) {
  float pen[2] = {0, 0}, tall = 0;
  *width = 0;
  for (int i = from; i < to; ++i) {
    // Items are needed only to find the advance and are released after each character.
    Items aside;
    if (StackChar(s, &i, aside, pen, width, &tall) != 0) return 1;
  }
  // StackChar adds a spacing after each character, the last included: three advances of 10 with
  // spacing 2 sum to 36, and the part is 34 wide.
  if (to > from) *width -= s.sp;
  return 0;
}

// The option block after "[JkSTK" at text[*q]: alignment and scale, *q
// moved to the content.
void StackOptions(const char16_t* text, int* q, char16_t* align, float* f) {
  // Without a quote there is no option block: the content starts right here and the alignment and
  // scale keep their defaults.
  if (text[*q] != '"') return;
  int e = *q + 1;
  while (!LineEnd(text[e]) && text[e] != '"' && text[e] != ']' && text[e] != ',') ++e;
  // An empty block, or one not closed by a quote and a comma, sets nothing. It is skipped along
  // with the character that stopped the scan, but a line end is never stepped over.
  if (text[e] != '"' || text[e + 1] != ',' || e == *q + 1) {
    *q = LineEnd(text[e]) ? e : e + 1;
    return;
  }
  int k = *q + 1;
  // The letter is optional and comes first: "T0.7" sets top alignment and scale 0.7, "0.7" the
  // scale alone.
  if (text[k] == 'T' || text[k] == 'H' || text[k] == 'B') *align = text[k++];
  // One unit more than the longest number, so the zeroed buffer stays terminated.
  char16_t num[kFnNumberMax + 1] = {};
  int n = 0;
  while (k + n < e && n < kFnNumberMax && NumUnit(text[k + n])) {
    num[n] = text[k + n];
    ++n;
  }
  if (n > 0) {
    const float v = static_cast<float>(JkWtof(num));
    // A scale outside 0.1 to 1.25 is ignored and the earlier value stays: 1.3 leaves 1.
    if (JkFloatGreaterThanEq(v, 0.1f) && JkFloatLessThanEq(v, 1.25f)) *f = v;
  }
  *q = e + 2;
}

}  // namespace

int fnItemsScaleMove(const float offset[2], float f, float xRatio, float yRatio, int first, int end,
                     JsFnTextItem* items) {
  if (!offset || (end > first && !items)) return FnErrLog(kFnErrNullArg, "fnItemsScaleMove");
  // Points are scaled about (0, 0) first and moved afterwards. Only line, polyline and polygon
  // items are visited, so arcs and curves have to be flattened before this is called.
  fnTextItemsEachPoint(items, first, end, [&](float* x, float* y) {
    *x = *x * f * xRatio + offset[0];
    *y = *y * f * yRatio + offset[1];
  });
  return 0;
}

int fnStackItemsPlace(const JsFnTextAttr* at, const FnFontSlot* font, int first, int* count, JsFnTextItem** items,
                      float* advance, float f, float xRatio, float yRatio, float* height, float pen[2]) {
  if (!at || !font || !count || !items || !advance || !pen || first < 0 || first > *count)
    return FnErrLog(kFnErrNullArg, "fnStackItemsPlace");
  // The whole array is released, also the items before first, so a caller must not use any of them
  // after a 1.
  auto fail = [&]() {
    fnTextItemsFree(*count, *items);
    JkMemFree(items);
    *count = 0;
    return 1;
  };
  // Spacing is a fraction of the character height, while the items are still in font units across.
  // With spacing 0.1, aspect 0.5 and width scale 1000 this is 200 units, which the x scale (height
  // x aspect / width scale) turns into 0.1 of the height.
  const float sp = at->aspect > 0 ? at->spacing / at->aspect * font->widthScale : 0;
  float box[4] = {0, 0, 0, 0};
  if (fnItemsFlatten(first, *count, *count, *items, at->arcQuality, box) != 0) return fail();
  const float a = at->pitchMode == 2 ? font->widthScale : *advance;
  // Decoration lines are added before scaling, so they shrink and move with the glyph. A character
  // that made no items gets none.
  if (*count > first && fnTextDecorAdd(count, items, at->arcQuality, box, at, font, a) != 0) return fail();
  if (height) *height = (box[3] - box[1]) * f * yRatio;
  float w = a;
  // In glyph box pitch the glyph is shifted so that its box starts at 0, and the pen moves by the
  // box width: a box from 100 to 500 moves left by 100 and takes 400. A box of almost no width
  // keeps the advance.
  if (at->pitchMode == 1) {
    const float bw = box[2] - box[0];
    w = bw < 1e-6f ? a : bw;
    const float left[2] = {-box[0], 0};
    fnItemsScaleMove(left, 1, 1, 1, first, *count, *items);
  }
  fnItemsScaleMove(pen, f, xRatio, yRatio, first, *count, *items);
  // The pen moves only after the items were placed at its old position, and only across; its
  // height is left to the caller.
  pen[0] += (w + sp) * f * xRatio;
  *advance = a * f * xRatio;
  return 0;
}

int fnSpecCharDraw(const char16_t* text, FnFontSlot* font, const JsFnTextAttr* at, JsFnTextLayout* lay, float f,
                   int build, int* count, JsFnTextItem** items, float pen[2], float* advance, float* height,
                   int32_t* consumed) {
  if (!text || !font || !at || !lay || !pen || !advance || !consumed || (build && (!count || !items)))
    return FnErrLog(kFnErrNullArg, "fnSpecCharDraw");
  char saved[37];
  // The name and the height below the baseline are noted before the special font replaces them:
  // one to load the font again, the other to line up the baselines.
  JkStrCpy(saved, font->fontName, sizeof saved);
  const float savedDown = font->heightDown;
  if (fnFontLoadName(kFnSpecialFont, &font) != 0) return 1;
  int32_t pair = 0, cluster = 0;
  uint32_t code = 0;
  // The character stands right behind the five units of "[JkX]"; with its own unit, and one more
  // for a surrogate pair, that makes the 6 + pair units consumed.
  fnCharCodeGet(text + 5, font, &pair, &code, &cluster);
  *consumed = 6 + pair;
  *height = 0;
  float a = 0;
  int32_t p = 5;
  int st = 0;
  // When only measuring, count may be null and is not read.
  const int first = build ? *count : 0;
  const int got = fnClusterItemsGet(text, &p, font, at, lay, code, 0, build, count, items, &a);
  // A glyph the special font lacks takes no width and is no failure; only running out of memory is
  // one.
  if (got != 0) a = 0;
  *advance = a * f;
  if (got == kFnGlyphNoMem) {
    st = 1;
  } else if (build) {
    const float drop = (font->heightDown - savedDown) * f;
    pen[1] -= drop;
    st = fnStackItemsPlace(at, font, first, count, items, &a, f, 1, 1, nullptr, pen);
    pen[1] += drop;
  }
  // The text font is loaded again on the failing path too, before st is returned.
  if (fnFontLoadName(saved, &font) != 0) return 1;
  return st;
}

int fnCodeImgParse(const char16_t* text, int32_t* width, int32_t* height, int32_t* consumed, JsFnTextLayout* lay,
                   int build, int* count, JsFnTextItem** items) {
  if (!text || !width || !height || !consumed || !lay || (build && (!count || !items)))
    return FnErrLog(kFnErrNullArg, "fnCodeImgParse");
  // 0 means that the text is no valid image code, 1 that it was read and -1 that memory ran out.
  // The size and *consumed are written only after all checks, so a 0 leaves them untouched.
  if (!Starts(text, "[JkIMG\"")) return 0;
  int e = 7;
  while (!LineEnd(text[e]) && text[e] != '"' && text[e] != ']' && text[e] != ',') ++e;
  // An empty path is refused. In [JkIMG"a.png",40,20] the path takes units 7 to 11, the width
  // starts at 14, the height at 17, and 20 units are consumed.
  if (text[e] != '"' || e == 7 || text[e + 1] != ',') return 0;
  const int pathEnd = e;
  // Width to ",", height to "]": digits and signs only.
  int32_t w = 0, h = 0;
  int over = 0;
  int k = e + 2;
  int n = 0;
  while (n <= kFnNumberMax && NumUnit(text[k + n]) && text[k + n] != '.') ++n;
  // The scan goes one unit past the longest number allowed, so a longer one is refused here
  // instead of being cut short.
  if (n > kFnNumberMax || text[k + n] != ',') return 0;
  const int wv = JkWtoi(text + k, &over);
  if (over) return 0;
  if (wv >= 0) w = wv;
  k += n + 1;
  n = 0;
  while (n <= kFnNumberMax && NumUnit(text[k + n]) && text[k + n] != '.') ++n;
  if (n > kFnNumberMax || text[k + n] != ']') return 0;
  const int hv = JkWtoi(text + k, &over);
  if (over) return 0;
  if (hv > 0) h = hv;
  if (w < 1 || h < 1) return 0;
  const double sx = static_cast<double>(lay->xScale) * lay->commonScale;
  const double sy = static_cast<double>(lay->yScale) * lay->commonScale;
  // The size is divided by these scales below; a zero or a value that is not finite would give an
  // unusable box.
  if (!std::isfinite(sx) || !std::isfinite(sy) || sx == 0 || sy == 0) return 0;
  *width = w;
  *height = h;
  *consumed = k + n + 1;
  if (!build) return 1;
  char* path = JkStrFromUTF16(text + 7, pathEnd - 7);
  if (!path) return -1;
  if (fnTextItemsReserve(*count, 1, items) != 0) {
    // The path is not yet part of an item, so nothing else would release it.
    JkMemFree(&path);
    return -1;
  }
  JsFnTextItem& it = (*items)[(*count)++];
  it = JsFnTextItem{};
  it.itemType = kFnItemImage;
  it.image.path = path;
  it.image.x = 0;
  it.image.y = lay->baseShift;
  // Dividing by the scales gives font units, like the glyphs: width 40 at a scale of 0.02 becomes
  // 2000, and applying the same scale makes it 40 again.
  it.image.width = static_cast<float>(w / sx);
  it.image.height = static_cast<float>(h / sy);
  return 1;
}

int fnCodeStkParse(const char16_t* text, FnFontSlot* font, JsFnTextAttr* at, JsFnTextLayout* lay, int build, int* count,
                   JsFnTextItem** items, float* advance, float* height, float* depth, int32_t* consumed) {
  if (!text || !font || !at || !lay || !advance || !consumed || (build && (!count || !items)))
    return FnErrLog(kFnErrNullArg, "fnCodeStkParse");
  if (!Starts(text, "[JkSTK")) return 0;
  // Failures from here on also release the caller's items, those from before the stack included;
  // when only measuring, count and items may be null and are left alone.
  auto failed = [&]() {
    if (build) {
      fnTextItemsFree(*count, *items);
      JkMemFree(items);
      *count = 0;
    }
    return -1;
  };
  Stack s{text, &font, at, lay, {}, 1, 0};
  JkStrCpy(s.tf.name, font->fontName, sizeof s.tf.name);
  s.tf.up = font->heightUp;
  s.tf.down = font->heightDown;
  s.tf.width = font->widthScale;
  char16_t align = 'B';
  int q = 6;
  StackOptions(text, &q, &align, &s.f);
  const float f = s.f;
  // The content, to the "]" that closes no "[JkX]" inside it.
  const int c0 = q;
  int e = c0;
  int sep = -1, kind = 0;
  while (!LineEnd(text[e])) {
    // The "]" that ends a "[JkX]" does not close the stack. The test against c0 keeps the look
    // back from reaching in front of the content.
    if (text[e] == ']' && !(e - 4 >= c0 && Starts(text + e - 4, "[JkX"))) break;
    // The character behind the code is skipped with it, so a "/" or "]" drawn as a special
    // character neither separates nor closes.
    if (Starts(text + e, "[JkX]") && !LineEnd(text[e + 5])) {
      e += 6;
      continue;
    }
    // Only the first separator counts: "1/2/3" has "1" above and "2/3" below.
    if (sep < 0 && (text[e] == '/' || text[e] == '#' || text[e] == '^')) {
      sep = e;
      kind = text[e] == '/' ? 1 : text[e] == '#' ? 2 : 3;
    }
    ++e;
  }
  *consumed = e + (text[e] == ']' ? 1 : 0);
  // Without a separator the whole content is the upper part and the lower one is empty.
  const int upperEnd = sep < 0 ? e : sep;
  const int lowerFrom = sep < 0 ? e : sep + 1;
  const float up = s.tf.up, down = s.tf.down;
  const double cs = std::cos(kFnStackSlash), sn = std::sin(kFnStackSlash);
  if (depth) *depth = 0;
  if (upperEnd == c0 && lowerFrom >= e) {
    *advance = 0;
    if (height) *height = 0;
    // An empty stack takes no room, except with "#", whose slash is drawn even with nothing on
    // either side.
    if (kind != 2) return 1;
    *advance = static_cast<float>(2 * up * cs);
    if (height) *height = static_cast<float>(2 * up * sn * lay->yScale);
    // JkArr28Grow has already released the caller's items when it fails, so this returns directly
    // instead of through failed.
    if (build && JkArr28Grow(0, static_cast<float>(down - up * sn * f), static_cast<float>(2 * up * cs * f),
                             static_cast<float>(down + up * sn * f), count, items) != 0)
      return -1;
    return 1;
  }
  s.sp = at->aspect > 0 ? at->spacing / at->aspect * s.tf.width * f : 0;
  float wu = 0, wl = 0, indentU = 0, indentL = 0;
  // Parts set one above the other are measured before drawing, since centring needs both widths.
  // With "#" they stand side by side and the width comes from the advances.
  if (kind != 2) {
    if (PartWidth(s, c0, upperEnd, &wu) != 0 || PartWidth(s, lowerFrom, e, &wl) != 0) return failed();
    // With "/" the narrower part is centred over or under the other: widths 30 and 50 indent the
    // upper part by 10. With "^" both start at the left.
    if (kind == 1) (wu < wl ? indentU : indentL) = std::fabs(wu - wl) / 2;
  }
  const float width = std::max(wu, wl);
  // The stack is built in its own array, so the moves below can run from index 0 without touching
  // items the caller already had.
  Items its;
  float pen[2] = {kind == 2 ? 0 : indentU, 0};
  float adv = 0, hu = 0, hl = 0;
  int lowerFirst = -1, lineAt = -1;
  const bool empty = upperEnd == c0 || lowerFrom >= e;
  for (int i = c0; i < e; ++i) {
    if (i == sep) {
      // Marks where the items of the lower part begin, because the two parts are moved separately
      // once their heights are known.
      lowerFirst = its.count;
      if (kind == 2) {
        // The slash is centred on the pen and reaches back over the end of the upper part; without
        // an upper part it starts at the pen, so nothing sticks out to the left.
        const float x0 = empty && upperEnd == c0 ? pen[0] : static_cast<float>(pen[0] - up * cs * f);
        const float x1 = static_cast<float>(pen[0] + (empty && upperEnd == c0 ? 2 : 1) * up * cs * f);
        if (JkArr28Grow(x0, static_cast<float>(pen[1] - up * sn * f), x1, static_cast<float>(pen[1] + up * sn * f),
                        &its.count, &its.items) != 0)
          return failed();
        lineAt = its.count - 1;
        lowerFirst = its.count;
        pen[1] = 0;
        pen[0] += static_cast<float>(empty ? up * 0.125 + up * cs : up * 0.125 * f);
        adv += static_cast<float>(empty ? up * 0.125 + up * cs : up * 0.125);
      } else {
        pen[0] = indentL;
        pen[1] = 0;
        if (kind == 1) {
          // The fraction line is drawn at height 0 for now; its place depends on the height of the
          // lower part, which is not drawn yet.
          if (JkArr28Grow(0, 0, width, 0, &its.count, &its.items) != 0) return failed();
          lineAt = its.count - 1;
          lowerFirst = its.count;
        }
      }
      continue;
    }
    if (StackChar(s, &i, its, pen, &adv, i < upperEnd ? &hu : &hl) != 0) return failed();
  }
  adv -= s.sp;
  // What the upper part lost in height by scaling: hu 350 at f 0.5 was 700, so d is 350.
  const float d = JkFloatEq(f, 1) ? 0 : hu / f * (1 - f);
  const float g = kind == 1 || kind == 3 ? up / 3 * f : 0;
  const float top = -d + hl + g;
  // How far the stack is lowered: fully for T, half for H, not at all for B. With hu and hl 350, a
  // gap of 150 and d 350, top is 150, so T lowers by 150 and H by 75.
  const float y0 = align == 'T' ? top : align == 'H' ? top / 2 : 0;
  if (height) *height = (hu + hl + g - y0) * lay->yScale;
  if (depth) *depth = y0 * lay->yScale;
  *advance = kind == 2 ? adv : width;
  if (!build) return 1;
  // The upper part ends at the line if there is one, else at the first lower item; without a
  // separator it holds all items.
  const int upperItems = lowerFirst < 0 ? its.count : (lineAt >= 0 ? lineAt : lowerFirst);
  // Both parts were drawn from height 0, so the upper one is lifted over the lower one and the
  // gap; "#" has no gap.
  const float upMove[2] = {0, kind == 2 ? hl : g + hl};
  fnItemsScaleMove(upMove, 1, 1, 1, 0, upperItems, its.items);
  if (lineAt >= 0) {
    // The fraction line goes to the middle of the gap, which is up / 3 high before scaling, hence
    // the further half.
    const float lineMove[2] = {0, kind == 1 ? (up / 3 / 2 + down) * f + hl : down * f + hl};
    fnItemsScaleMove(lineMove, 1, 1, 1, lineAt, lineAt + 1, its.items);
  }
  // Scaling also shrank the height below the baseline: 200 at f 0.5 became 100, and the missing
  // 100 is added back here before the alignment is taken off.
  const float all[2] = {0, down * (1 - f) - y0};
  fnItemsScaleMove(all, 1, 1, 1, 0, its.count, its.items);
  // The caller's array receives the stack only when it is complete and in place.
  if (Hand(its, count, items) != 0) return failed();
  return 1;
}
