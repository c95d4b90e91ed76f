// The font file converter: an outline font read through FreeType, one
// character map's glyphs shifted into a non-negative frame, written as a
// text stroke font, optimised and compiled.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <strings.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/JkFile.h"
#include "core/JkStr.h"
#include "font/FontFiles.h"
#include "font/FontStroke.h"
#include "font/FontTool.h"

namespace {

// Turns an outline font into a text stroke font in two passes over one character map.
// fnFontKeyword packs a map name and a mode into the flags number that fnFontConvert takes apart
// again. The first pass sends the kept glyphs through the Measure callbacks, which gather boxes in
// a Conv, and lists the code ranges. The second sends the same glyphs through the Write callbacks,
// which append shifted lines and curves to Conv's text. Kept must run before each decomposition,
// since it loads the glyph. The finished text goes to disk, then through fnFontOptimize and
// fnFontCompile.
struct Keyword {
  const char* word;
  int code;
};
constexpr Keyword kTypes[] = {{"single", 0},       {"default", 0},      {"SYMBOL", 2},     {"UNICODE", 3},
                              {"LATIN1", 4},       {"LATIN2", 5},       {"SJIS", 6},       {"GB2312", 7},
                              {"BIG5", 8},         {"WANSUNG", 9},      {"JOHAB", 10},     {"ADOBESTANDARD", 11},
                              {"ADOBEEXPERT", 12}, {"ADOBECUSTOM", 13}, {"APPLEROMAN", 14}};

struct Map {
  int code;
  FT_Encoding enc;
  const char* name;
  int byteKind;
};
constexpr Map kMaps[] = {
    {0, FT_ENCODING_UNICODE, "UNICODE", kFnUnicode},
    {2, FT_ENCODING_MS_SYMBOL, "SYMBOL", kFnSingleByte},
    {3, FT_ENCODING_UNICODE, "UNICODE", kFnUnicode},
    {4, FT_ENCODING_ADOBE_LATIN_1, "LATIN 1", kFnSingleByte},
    {5, FT_ENCODING_OLD_LATIN_2, "LATIN 2", kFnSingleByte},
    {6, FT_ENCODING_SJIS, "SJIS", kFnDoubleByte},
    {7, FT_ENCODING_PRC, "GB2312", kFnDoubleByte},
    {8, FT_ENCODING_BIG5, "BIG5", kFnDoubleByte},
    {9, FT_ENCODING_WANSUNG, "WANSUNG", kFnDoubleByte},
    {10, FT_ENCODING_JOHAB, "JOHAB", kFnSingleByte},
    {11, FT_ENCODING_ADOBE_STANDARD, "ADOBE STANDARD", kFnSingleByte},
    {12, FT_ENCODING_ADOBE_EXPERT, "ADOBE EXPERT", kFnSingleByte},
    {13, FT_ENCODING_ADOBE_CUSTOM, "ADOBE CUSTOM", kFnSingleByte},
    {14, FT_ENCODING_APPLE_ROMAN, "APPLE ROMAN", kFnSingleByte},
};

// Null for a code without a row, such as 1; fnFontConvert then takes code 3.
const Map* MapOf(int code) {
  for (const Map& m : kMaps)
    if (m.code == code) return &m;
  return nullptr;
}
// Unicode has two rows, for codes 0 and 3; the first one found serves, as both carry the same
// name.
const char* EncodingName(FT_Encoding e) {
  if (e == FT_ENCODING_NONE) return "NONE";
  for (const Map& m : kMaps)
    if (m.enc == e) return m.name;
  return "UNKNOWN";
}

// The boxes and the text of one conversion.
struct Conv {
  // The box starts inside out, so the first point taken sets both corners; fx0 still above fx1
  // after the measuring pass means that no point was seen.
  long fx0 = INT_MAX, fy0 = INT_MAX, fx1 = -INT_MAX, fy1 = -INT_MAX;  // the font box
  long rx0 = INT_MAX, ry0 = INT_MAX, rx1 = -INT_MAX, ry1 = -INT_MAX;  // the running box
  long cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;                            // the capitals box
  std::string text;                                                   // the text font written so far
  long x = 0, y = 0;                                                  // the current point
  long sx = 0, sy = 0;                                                // the shift
  bool over = false;                                                  // a shifted coordinate above 65535

  // Control points widen the boxes just as end points do. The box therefore encloses the control
  // polygon, and the shift by its lower corner keeps control points from going negative too.
  void take(const FT_Vector* v) {
    fx0 = std::min<long>(fx0, v->x), fy0 = std::min<long>(fy0, v->y);
    fx1 = std::max<long>(fx1, v->x), fy1 = std::max<long>(fy1, v->y);
    rx0 = std::min<long>(rx0, v->x), ry0 = std::min<long>(ry0, v->y);
    rx1 = std::max<long>(rx1, v->x), ry1 = std::max<long>(ry1, v->y);
  }
  void restartRunning() { rx0 = ry0 = INT_MAX, rx1 = ry1 = -INT_MAX; }
  long X(const FT_Vector* v) { return check(v->x + sx); }
  long Y(const FT_Vector* v) { return check(v->y + sy); }
  // Returns the value unchanged and only remembers that one fell outside 0 to 65535; fnFontConvert
  // looks at the flag once, after the writing pass.
  long check(long v) {
    if (v < 0 || v > 65535) over = true;
    return v;
  }
  void add(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
    // Text beyond 255 characters would be cut. The longest line, CURVE 4 with eight numbers of up
    // to 20 characters, takes at most 176. The font name does not come through here, so its length
    // does not matter.
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    const int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    if (n > 0) text.append(buf, static_cast<size_t>(std::min(n, static_cast<int>(sizeof buf) - 1)));
  }
};

// The start point needs no measuring: FreeType closes each contour, so the last segment ends on
// that point and brings it to one of the other callbacks.
int MeasureMove(const FT_Vector*, void*) { return 0; }
int MeasureLine(const FT_Vector* to, void* u) {
  static_cast<Conv*>(u)->take(to);
  return 0;
}
int MeasureConic(const FT_Vector* c, const FT_Vector* to, void* u) {
  static_cast<Conv*>(u)->take(c);
  static_cast<Conv*>(u)->take(to);
  return 0;
}
int MeasureCubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* u) {
  static_cast<Conv*>(u)->take(c1);
  static_cast<Conv*>(u)->take(c2);
  static_cast<Conv*>(u)->take(to);
  return 0;
}

// Writes nothing. It sets the current point, from which the next LINE or CURVE line takes its
// first pair of coordinates.
int WriteMove(const FT_Vector* to, void* u) {
  auto* c = static_cast<Conv*>(u);
  c->x = c->X(to);
  c->y = c->Y(to);
  return 0;
}
int WriteLine(const FT_Vector* to, void* u) {
  auto* c = static_cast<Conv*>(u);
  const long x = c->X(to), y = c->Y(to);
  c->add("LINE %ld,%ld,%ld,%ld\n", c->x, c->y, x, y);
  c->x = x, c->y = y;
  return 0;
}
// The number after CURVE counts the points, with the current point included: 3 here for start,
// control and end, 4 for a cubic.
int WriteConic(const FT_Vector* k, const FT_Vector* to, void* u) {
  auto* c = static_cast<Conv*>(u);
  const long x = c->X(to), y = c->Y(to);
  c->add("CURVE 3,%ld,%ld,%ld,%ld,%ld,%ld\n", c->x, c->y, c->X(k), c->Y(k), x, y);
  c->x = x, c->y = y;
  return 0;
}
int WriteCubic(const FT_Vector* k1, const FT_Vector* k2, const FT_Vector* to, void* u) {
  auto* c = static_cast<Conv*>(u);
  const long x = c->X(to), y = c->Y(to);
  c->add("CURVE 4,%ld,%ld,%ld,%ld,%ld,%ld,%ld,%ld\n", c->x, c->y, c->X(k1), c->Y(k1), c->X(k2), c->Y(k2), x, y);
  c->x = x, c->y = y;
  return 0;
}

// A glyph is kept when it has an outline, or is the space.
bool Kept(FT_Face face, FT_ULong code) {
  // NO_SCALE keeps coordinates and metrics in font units, which the file stores as whole numbers.
  // The glyph stays in the face's slot, where the caller reads its outline and metrics next.
  if (FT_Load_Char(face, code, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0) return code == 32;
  const FT_GlyphSlot g = face->glyph;
  return g->format == FT_GLYPH_FORMAT_OUTLINE || g->outline.n_points > 0 || g->outline.n_contours > 0 || code == 32;
}

// The library and face of one conversion, done at the end.
struct Ft {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  // The face goes first, because FT_Done_FreeType also releases the faces still open in the
  // library.
  ~Ft() {
    if (face) FT_Done_Face(face);
    if (lib) FT_Done_FreeType(lib);
  }
};

}  // namespace

// A nonzero result of JkStrcasecmp counts as a match. An unknown type leaves *flags as the caller
// set it, and the mode is added on top, so *flags needs a starting value without a mode in it.
// "SJIS" with "double" gives 6 + kFnConvDouble.
void fnFontKeyword(const char* type, const char* mode, int* flags) {
  if (!flags) return;
  if (type) {
    for (const Keyword& k : kTypes) {
      if (JkStrcasecmp(type, k.word) != 0) {
        *flags = k.code;
        break;
      }
    }
  }
  if (mode) {
    if (JkStrcasecmp(mode, "double") != 0) *flags += kFnConvDouble;
    if (JkStrcasecmp(mode, "status") != 0) *flags += kFnConvStatus;
  }
}

int fnFontConvert(const char* src, char* dst, int size, int flags) {
  if (!src || !dst || size < 1) return 1;
  try {
    bool status = false, dbl = false;
    // Undoes the sums of fnFontKeyword, the status mode first and then the double mode; what
    // remains in flags is the code looked up in kMaps.
    if (flags >= kFnConvStatus) status = true, flags -= kFnConvStatus;
    if (flags >= kFnConvDouble) dbl = true, flags -= kFnConvDouble;
    std::string textName;
    if (!status) {
      if (FnExt(dst).empty()) {
        // ".fnt" is appended to the destination itself; no room refuses.
        if (std::strlen(dst) + 5 > static_cast<size_t>(size)) return 1;
        // Taken before strcat changes dst: "a" gives "a.asc" here and then "a.fnt". The 5 above
        // counts ".fnt" and the closing zero, so "a" needs a size of at least 6.
        textName = std::string(dst) + ".asc";
        std::strcat(dst, ".fnt");
      } else {
        textName = FnWithExt(dst, ".asc");
      }
      FnDbg("\nConverting font file %s to %s ...\n\n", src, dst);
    }
    Ft ft;
    if (FT_Init_FreeType(&ft.lib) != 0) {
      ft.lib = nullptr;
      FnDbg("\nError: Unable to initialize FT library.\n");
      return 1;
    }
    if (FT_New_Face(ft.lib, src, 0, &ft.face) != 0) {
      ft.face = nullptr;
      FnDbg("\nError: Invalid or unsupported font file (%s).\n", src);
      return 1;
    }
    FT_Face face = ft.face;
    const std::string family = face->family_name ? face->family_name : "";
    const std::string style = face->style_name ? face->style_name : "";
    if (!status) {
      FILE* f = nullptr;
      if (JkFileOpen(&f, dst, "rb") == 0 && f) {
        char head[40];
        const size_t got = std::fread(head, 1, sizeof head, f);
        std::fclose(f);
        if (got < sizeof head) {
          FnDbg("\nError: Unable read from font file %s.\n", dst);
          return 1;
        }
        // An existing destination is judged by its name alone: family and style, cut to 36
        // characters, are compared with the start of the file without regard to case. A match ends
        // the conversion with success and leaves the file untouched.
        std::string full = family + " " + style;
        if (full.size() > 36) full.resize(36);
        if (strncasecmp(head, full.c_str(), full.size()) == 0) {
          FnDbg("\nMessage: Font file %s already exists and is up-to-date.\n", dst);
          return 0;
        }
      }
    }
    const Map* want = MapOf(flags);
    if (!want) want = MapOf(3);
    const Map* used = want;
    if (FT_Select_Charmap(face, want->enc) != 0) {
      JkPrintf("\nWarning: Unable to select the requested character map (%s).\n", want->name);
      // Code 0, the default, insists on its Unicode map and gives up here. Other codes go on with
      // Unicode when the face has it, and list the face's maps either way.
      if (flags == 0) return 1;
      JkPrintf("           Using UNICODE character map instead.\n");
      used = MapOf(3);
      const bool unicode = FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0;
      if (!unicode) JkPrintf("\nWarning: Unable to select the requested character map (%s).\n", "UNICODE");
      JkPrintf("\nAvailable character maps in file %s:\n", src);
      for (int i = 0; i < face->num_charmaps; ++i)
        JkPrintf("Map %d: %s\n", i + 1, EncodingName(face->charmaps[i]->encoding));
      if (!unicode) return 1;
      dbl = false;
    }
    JkPrintf("\nUsing character map %s\n", used->name);
    int byteKind = used->byteKind;
    // The double mode overrides the byte kind of a non-Unicode map only. After a fallback to
    // Unicode dbl has been cleared, so the mode has no effect there.
    if (dbl && used->enc != FT_ENCODING_UNICODE) byteKind = kFnDoubleByte;
    FnDbg(byteKind == kFnDoubleByte ? "\nThis is a double byte font.\n"
          : byteKind == kFnUnicode  ? "\nThis is a UNICODE font.\n"
                                    : "\nThis is a single byte font.\n");

    // Measuring pass.
    Conv c;
    FT_Outline_Funcs measure{MeasureMove, MeasureLine, MeasureConic, MeasureCubic, 0, 0};
    std::vector<std::array<long, 2>> ranges;
    // With -2 as the previous code, even code 0 does not look like the successor of an earlier one
    // and opens a range of its own.
    long kept = 0, prev = -2;
    FT_UInt gid = 0;
    for (FT_ULong code = FT_Get_First_Char(face, &gid); gid != 0; code = FT_Get_Next_Char(face, code, &gid)) {
      if (code > 65535) break;  // the format holds 16-bit codes; the map rises
      if (!Kept(face, code)) continue;
      // Codes 65 to 72, 'A' to 'H', share one running box: 65 restarts it and 66 to 72 widen it.
      // The capitals box is copied after each of them, so it ends as the box of the whole group.
      if (code < 66 || code > 72) c.restartRunning();
      if (FT_Outline_Decompose(&face->glyph->outline, &measure, &c) != 0) {
        FnDbg("\nError: Unable to get outline for ASCII value %d.\n", static_cast<int>(code));
        return 1;
      }
      if (code >= 65 && code <= 72) c.cx0 = c.rx0, c.cy0 = c.ry0, c.cx1 = c.rx1, c.cy1 = c.ry1;
      ++kept;
      // Codes 32, 33, 34, 40 become the ranges 32-34 and 40-40. A glyph that is not kept breaks a
      // range, because the ranges must count exactly the glyphs written.
      if (static_cast<long>(code) == prev + 1 && !ranges.empty()) {
        ranges.back()[1] = static_cast<long>(code);
      } else {
        if (ranges.size() >= 65536) {
          FnDbg("\nError: Number of ranges exceeded available storage.\n");
          return 1;
        }
        ranges.push_back({static_cast<long>(code), static_cast<long>(code)});
      }
      prev = static_cast<long>(code);
    }
    if (kept < 2) {
      FnDbg("\nError: The font file %s does not contain any outline data.\n", src);
      return 1;
    }
    long total = 0;
    for (const auto& r : ranges) total += r[1] - r[0] + 1;
    if (total != kept) {
      JkPrintf("\nError: Number of symbols (%ld) does not match the index table size (%ld).\n", kept, total);
      return 1;
    }
    // The status report needs just the measuring pass; it returns before a file is written.
    if (status) {
      JkPrintf("\n");
      JkPrintf("Font name              : %s %s\n", family.c_str(), style.c_str());
      JkPrintf("Number of characters   : %ld\n", kept);
      JkPrintf("Number of code ranges  : %d\n", static_cast<int>(ranges.size()));
      JkPrintf("Smallest character code: %ld\n", ranges.front()[0]);
      JkPrintf("Largest character code : %ld\n", ranges.back()[1]);
      JkPrintf("\n");
      return 0;
    }
    // Stroke coordinates must fit in 16 bits, so the whole font's span is tested before its lower
    // corner is moved to 0,0.
    if (kept > 65535 || c.fx0 > c.fx1 || c.fx1 - c.fx0 > 65535 || c.fy1 - c.fy0 > 65535) {
      FnDbg("\nError: The font's box spans more than 65535 units.\n");
      return 1;
    }
    // The header.
    FnDbg("\nCreating the font file %s ...\n\n", textName.c_str());
    c.sx = -c.fx0;
    c.sy = -c.fy0;
    // These come from the unshifted boxes. With capitals from 0 to 1400 and a font box that starts
    // at -400, up is 1400 and down is 400; the shift then puts the baseline at y = 400.
    const long up = std::labs(c.cy1);
    const long down = std::labs(std::labs(c.cy0) - std::labs(c.fy0));
    const long width = std::labs(c.cx1 - c.cx0);
    c.text = family + " " + style + "\n";
    c.add("%d\n0\n", byteKind);
    c.add("%ld,%ld,%ld\n", up, down, width);
    c.add("%ld\n\n", kept);
    c.add("%d\n", static_cast<int>(ranges.size()));
    for (const auto& r : ranges) c.add("%ld,%ld\n", r[0], r[1]);
    c.add("\n");
    if (up > 65535 || down > 65535 || width > 65535) {
      FnDbg("\nError: The font's box spans more than 65535 units.\n");
      return 1;
    }
    // Writing pass.
    FT_Outline_Funcs write{WriteMove, WriteLine, WriteConic, WriteCubic, 0, 0};
    // Must keep the same glyphs in the same order as the measuring pass, because the count and the
    // ranges are already in the header.
    for (FT_ULong code = FT_Get_First_Char(face, &gid); gid != 0; code = FT_Get_Next_Char(face, code, &gid)) {
      if (code > 65535) break;
      if (!Kept(face, code)) continue;
      const long w = face->glyph->metrics.width;
      c.add("%d\n", static_cast<int>(code));
      // The space, and a glyph without measurable width, advance by the width of the capitals box,
      // so that they still move the pen.
      c.add("%ld\n", code == 32 || w < 1 ? width : w);
      c.x = c.y = 0;
      if (FT_Outline_Decompose(&face->glyph->outline, &write, &c) != 0) {
        FnDbg("\nError: Unable to get outline for ASCII value %d.\n", static_cast<int>(code));
        return 1;
      }
      c.add("END\n\n");
    }
    // Tested before the file is opened, so an out-of-range coordinate leaves no text file behind.
    if (c.over) {
      FnDbg("\nError: The font's box spans more than 65535 units.\n");
      return 1;
    }
    FILE* out = nullptr;
    if (JkFileOpen(&out, textName.c_str(), "wb") != 0 || !out) {
      FnDbg("\nError: Unable create font file %s.\n", textName.c_str());
      return 1;
    }
    const bool wrote = std::fwrite(c.text.data(), 1, c.text.size(), out) == c.text.size();
    // The close counts as part of the write, since buffered data may fail to reach the disk only
    // then. A partial file is removed.
    if (std::fclose(out) != 0 || !wrote) {
      std::remove(textName.c_str());
      FnDbg("\nError: Unable create font file %s.\n", textName.c_str());
      return 1;
    }
    if (fnFontOptimize(textName.c_str()) != 0) {
      FnDbg("\nError: Optimize of font file %s failed.\n", textName.c_str());
      return 1;
    }
    // Each step's input is removed once that step has succeeded, so a failed step leaves its input
    // on disk. The optimised text is looked for under the text name with a "2" added, such as
    // "a.asc2".
    std::remove(textName.c_str());
    const std::string text2 = textName + "2";
    if (fnFontCompile(text2.c_str()) != 0) {
      FnDbg("\nError: Compile of font file %s failed.\n", text2.c_str());
      return 1;
    }
    std::remove(text2.c_str());
    return 0;
  } catch (...) {
    FnDbg("\nError: Unable to allocate memory.\n");
    return 1;
  }
}
