// The device contexts, logical fonts, face enumeration, Unicode ranges,
// native outlines and outline metrics over FreeType.
#include "win/WinGdi.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/JkPath.h"
#include "core/JkStr.h"
#include "win/WinErr.h"
#include "win/WinFonts.h"

// A logical font: what was asked for and the face that answers it.
struct WinGdiObj {
  // The request is copied as given, so the caller's record may go away after creation. Matching
  // reads its name, weight and slant, and scaling reads its height.
  LOGFONTA lf{};
  bool stock = false;    // the system font every context starts with (no face)
  WinFace face;          // the installed face chosen
  FT_Face ft = nullptr;  // its FreeType face (kept by WinFonts)
  double scale = 0.0;    // logical units per font unit
};

// Holds a bare pointer and does not own the font: releasing the context deletes nothing, and a
// font must be selected out of each context before it is deleted.
struct WinDc {
  WinGdiObj* font = nullptr;  // the selected font
};

namespace {

// Raised by GetDC and CreateFontIndirectA, lowered by ReleaseDC and DeleteObject. The stock system
// font is not counted.
int gLive = 0;  // contexts and fonts alive
// It has no FreeType face, so on a fresh context the glyph, range and outline metric calls fail
// until a created font is selected.
WinGdiObj gSystemFont{{}, true, {}, nullptr, 0.0};

// Shared body of the two folder calls; tail is what follows the Windows folder. A result below
// size is a length written, a larger one the room needed, so the caller tells them apart by
// comparing with size.
UINT Folder(const char* call, const char* tail, char* buf, UINT size) {
  if (!buf) {
    WinErrLog(kWinErrNullArg, call);
    return 0;
  }
  if (WinFailNow(call)) return 0;
  std::string dir;
  const char* env = std::getenv("TARVO_WINDOWS_DIR");
  if (env && *env) {
    dir = env;
  } else {
    char user[1024] = {};
    if (JkPathUserFiles(user, sizeof user) != 0) return 0;
    dir = user;
  }
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  // Trailing slashes are gone by now, so "/w/" with "/System32" gives "/w/System32", 11
  // characters. A buffer of 12 takes it and the answer is 11; a buffer of 11 stays untouched and
  // the answer is 12.
  dir += tail;
  if (dir.size() + 1 > size) return static_cast<UINT>(dir.size() + 1);
  std::memcpy(buf, dir.c_str(), dir.size() + 1);
  return static_cast<UINT>(dir.size());
}

// Case-insensitive equality of two face names.
bool SameName(const std::string& a, const char* b) { return JkStrcasecmp(a.c_str(), b) != 0; }

// The face nearest to the logical font: of its name when installed (weight
// and slant nearest), else the first installed face.
const WinFace* Choose(const std::vector<WinFace>& faces, const LOGFONTA& lf) {
  // One byte more than the record's field, so a name that fills all 32 bytes still ends in a zero.
  char name[LF_FACESIZE + 1] = {};
  std::memcpy(name, lf.lfFaceName, LF_FACESIZE);
  // Requests collapse to two weights: 600 looks for 400, 900 looks for 700.
  const int weight = lf.lfWeight >= FW_BOLD ? 700 : 400;
  const bool italic = lf.lfItalic != 0;
  const WinFace* best = nullptr;
  int bestScore = 0;
  for (const WinFace& f : faces) {
    if (!SameName(f.family, name)) continue;
    // A wrong slant costs 1000, more than the usual weight gaps. For a bold italic request, a 700
    // italic scores 0, a 400 italic 300 and a 700 upright 1000, so the lighter italic beats the
    // upright bold.
    const int score = std::abs(f.weight - weight) + (f.italic != italic ? 1000 : 0);
    // The strict comparison keeps the earlier face on a tie, so the order of the list decides.
    if (!best || score < bestScore) {
      best = &f;
      bestScore = score;
    }
  }
  if (!best && !faces.empty()) best = &faces.front();
  return best;
}

double Fixed(const FIXED& f) { return f.value + f.fract / 65536.0; }
// The fraction is unsigned and adds upwards from value, also below zero: -0.25 becomes q = -16384,
// stored as value -1 and fract 49152, which Fixed reads back as -1 + 0.75.
FIXED ToFixed(double v) {
  const long long q = std::llround(v * 65536.0);
  FIXED f;
  f.fract = static_cast<WORD>(q & 0xFFFF);
  f.value = static_cast<short>(q >> 16);
  return f;
}

// The native outline of a loaded glyph, points already in logical units.
struct Pt {
  double x, y;
};
// A curve record being gathered. Type 0 matches no real record type, so the first point pushed
// sets the type.
struct Rec {
  WORD type = 0;
  std::vector<Pt> pts;
};

// Appends one contour to out. The size is summed first because the header, which comes first,
// carries it: a triangle has one line record of two points, so 16 + 4 + 2 * 8 = 36 bytes.
void PutContour(std::vector<uint8_t>* out, const Pt& start, const std::vector<Rec>& recs) {
  size_t cb = sizeof(TTPOLYGONHEADER);
  for (const Rec& r : recs) cb += 4 + 8 * r.pts.size();
  const size_t at = out->size();
  out->resize(at + cb);
  uint8_t* p = out->data() + at;
  TTPOLYGONHEADER h{};
  h.cb = static_cast<DWORD>(cb);
  h.dwType = TT_POLYGON_TYPE;
  h.pfxStart.x = ToFixed(start.x);
  h.pfxStart.y = ToFixed(start.y);
  std::memcpy(p, &h, sizeof h);
  p += sizeof h;
  for (const Rec& r : recs) {
    const WORD head[2] = {r.type, static_cast<WORD>(r.pts.size())};
    std::memcpy(p, head, sizeof head);
    p += sizeof head;
    for (const Pt& q : r.pts) {
      const POINTFX fx{ToFixed(q.x), ToFixed(q.y)};
      std::memcpy(p, &fx, sizeof fx);
      p += sizeof fx;
    }
  }
}

// One contour of points [first, last] with their tags into records: runs of
// points on the curve make line records, conic control points quadratic
// spline records (ending at the next point on the curve), cubic ones cubic
// records; the closing line back to the start is left implied.
void Contour(const std::vector<Pt>& pts, const char* tags, int first, int last, std::vector<uint8_t>* out) {
  const int n = last - first + 1;
  // A single point encloses nothing and adds no bytes.
  if (n < 2) return;
  auto on = [&](int i) { return FT_CURVE_TAG(tags[i]) == FT_CURVE_TAG_ON; };
  auto cubic = [&](int i) { return FT_CURVE_TAG(tags[i]) == FT_CURVE_TAG_CUBIC; };
  Pt start;
  std::vector<int> order;
  // The start point goes into the header, so order leaves it out; otherwise it would appear twice.
  // If the first point is a control point but the last is on the curve, the walk starts from the
  // last.
  if (on(first)) {
    start = pts[first];
    for (int i = first + 1; i <= last; ++i) order.push_back(i);
  } else if (on(last)) {
    start = pts[last];
    for (int i = first; i < last; ++i) order.push_back(i);
  } else {
    // With control points at both ends the curve passes through their midpoint, as TrueType
    // implies between neighbouring conic points: (0,0) and (10,4) start the contour at (5,2). Both
    // remain in order as control points.
    start = {(pts[first].x + pts[last].x) / 2, (pts[first].y + pts[last].y) / 2};
    for (int i = first; i <= last; ++i) order.push_back(i);
  }
  std::vector<Rec> recs;
  Rec cur;
  // Resetting the type to 0 matters as much as storing the record: the next point on the curve
  // then starts a line instead of being added to the finished spline.
  auto flush = [&] {
    if (!cur.pts.empty()) recs.push_back(cur);
    cur = Rec{};
  };
  auto push = [&](WORD type, const Pt& q) {
    if (cur.type != type) flush();
    cur.type = type;
    cur.pts.push_back(q);
    // The record's point count is a 16-bit word, so a run is cut before it could overflow.
    if (cur.pts.size() == 65535) flush();
  };
  for (int i : order) {
    const Pt& q = pts[i];
    if (on(i)) {
      // A point on the curve closes the open spline. Tags on, conic, conic, on, on give a
      // quadratic record of three points, then a line record of one.
      if (cur.type == TT_PRIM_QSPLINE || cur.type == TT_PRIM_CSPLINE) {
        cur.pts.push_back(q);
        flush();
      } else {
        push(TT_PRIM_LINE, q);
      }
    } else {
      push(cubic(i) ? TT_PRIM_CSPLINE : TT_PRIM_QSPLINE, q);
    }
  }
  // Back to the start: a spline ends there; a line to it is implied.
  if (cur.type == TT_PRIM_QSPLINE || cur.type == TT_PRIM_CSPLINE) cur.pts.push_back(start);
  flush();
  PutContour(out, start, recs);
}

// Both glyph calls end here. The metrics are filled before the format and buffer are looked at, so
// a size query, and even a buffer that is too small, still leaves valid metrics in gm.
DWORD Glyph(const char* call, HDC dc, UINT ch, UINT format, GLYPHMETRICS* gm, DWORD size, void* buf, const MAT2* mat) {
  if (!dc || !gm || !mat) {
    WinErrLog(kWinErrNullArg, call);
    return GDI_ERROR;
  }
  // The A and W calls share this one name for planned failures, unlike call, which names the real
  // entry point in the log.
  if (WinFailNow("GetGlyphOutline")) return GDI_ERROR;
  if (format != GGO_METRICS && format != GGO_NATIVE) return GDI_ERROR;
  WinGdiObj* f = dc->font;
  if (!f || !f->ft) return GDI_ERROR;
  try {
    FT_Face ft = f->ft;
    const FT_UInt gid = FT_Get_Char_Index(ft, ch);
    // Unscaled loading yields font units, which the font's scale converts below. A character the
    // face lacks has index 0, the missing glyph. The slot belongs to the face and the next load
    // overwrites it, so nothing may load another glyph before the contours are read.
    if (FT_Load_Glyph(ft, gid, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) return GDI_ERROR;
    const FT_GlyphSlot slot = ft->glyph;
    const double m11 = Fixed(mat->eM11), m12 = Fixed(mat->eM12), m21 = Fixed(mat->eM21), m22 = Fixed(mat->eM22);
    std::vector<Pt> pts;
    const bool outline = slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_points > 0;
    if (outline) {
      pts.reserve(static_cast<size_t>(slot->outline.n_points));
      for (int i = 0; i < slot->outline.n_points; ++i) {
        const double x = slot->outline.points[i].x * f->scale, y = slot->outline.points[i].y * f->scale;
        // The transform is applied after scaling. With eM21 = 0.25 and ones on the diagonal, a
        // point at height 8 moves right by 2, a slant.
        pts.push_back({m11 * x + m21 * y, m12 * x + m22 * y});
      }
    }
    *gm = GLYPHMETRICS{};
    const double adv = slot->metrics.horiAdvance * f->scale;
    // The advance is a vector along x only, so eM21 and eM22 have no part in it.
    gm->gmCellIncX = static_cast<short>(std::lround(m11 * adv));
    gm->gmCellIncY = static_cast<short>(std::lround(m12 * adv));
    if (pts.empty()) {
      // A blank gets a 1 by 1 box at the origin, while its advance stays real.
      gm->gmBlackBoxX = gm->gmBlackBoxY = 1;
    } else {
      double x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
      for (const Pt& p : pts) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
      }
      // The box grows outwards to whole units: x from 0.3 to 6.2 gives 0 to 7. The tiny margin
      // keeps rounding noise, such as 7.0000000000001, from adding a unit. Control points count
      // too, so the box can exceed the visible curve.
      const double l = std::floor(x0 + 1e-9), r = std::ceil(x1 - 1e-9), b = std::floor(y0 + 1e-9),
                   t = std::ceil(y1 - 1e-9);
      gm->gmBlackBoxX = static_cast<UINT>(std::max(1.0, r - l));
      gm->gmBlackBoxY = static_cast<UINT>(std::max(1.0, t - b));
      gm->gmptGlyphOrigin = {static_cast<LONG>(l), static_cast<LONG>(t)};
    }
    if (format == GGO_METRICS) return 1;
    std::vector<uint8_t> native;
    int first = 0;
    for (int c = 0; outline && c < slot->outline.n_contours; ++c) {
      const int last = slot->outline.contours[c];
      // Contour indexes pts with these bounds, so an end point out of order or past the last point
      // stops the walk; contours already written are kept.
      if (last < first || last >= slot->outline.n_points) break;
      Contour(pts, slot->outline.tags, first, last, &native);
      first = last + 1;
    }
    // The outline is built in full even for a size query, so the size reported is the size later
    // copied. A blank answers 0, which is not an error.
    if (!buf || size == 0) return static_cast<DWORD>(native.size());
    if (size < native.size()) return GDI_ERROR;
    if (!native.empty()) std::memcpy(buf, native.data(), native.size());
    return static_cast<DWORD>(native.size());
  } catch (...) {
    WinErrCaught(call);
    return GDI_ERROR;
  }
}

}  // namespace

UINT GetWindowsDirectoryA(char* buf, UINT size) { return Folder("GetWindowsDirectoryA", "", buf, size); }
UINT GetSystemDirectoryA(char* buf, UINT size) { return Folder("GetSystemDirectoryA", "/System32", buf, size); }

// The contexts: a fixed pool, as the system keeps a few (a context never
// costs an allocation).
constexpr int kDcs = 16;
WinDc gDcs[kDcs];
// Runs parallel to gDcs; static storage starts with every slot free.
bool gDcUsed[kDcs];

HDC GetDC(HWND) {
  if (WinFailNow("GetDC")) return nullptr;
  for (int i = 0; i < kDcs; ++i) {
    if (gDcUsed[i]) continue;
    gDcUsed[i] = true;
    gDcs[i].font = &gSystemFont;
    ++gLive;
    return &gDcs[i];
  }
  return nullptr;
}

int ReleaseDC(HWND, HDC dc) {
  // The range test comes before the subtraction that turns the pointer into a slot number, so a
  // foreign pointer is refused. A second release of a free slot answers 0 and leaves the count
  // alone.
  if (!dc || dc < gDcs || dc >= gDcs + kDcs || !gDcUsed[dc - gDcs]) return 0;
  gDcUsed[dc - gDcs] = false;
  dc->font = nullptr;
  --gLive;
  return 1;
}

HFONT CreateFontIndirectA(const LOGFONTA* lf) {
  if (!lf) {
    WinErrLog(kWinErrNullArg, "CreateFontIndirectA");
    return nullptr;
  }
  if (WinFailNow("CreateFontIndirectA")) return nullptr;
  try {
    auto* f = new WinGdiObj;
    f->lf = *lf;
    ++gLive;
    const std::vector<WinFace>* faces = WinFacesGet();
    const WinFace* face = faces ? Choose(*faces, *lf) : nullptr;
    if (face) {
      // The face is copied, so the font does not depend on the list staying as it is.
      f->face = *face;
      f->ft = WinFaceOpen(*face);
    }
    if (f->ft) {
      // The cell is the face's ascender less its negative descender, replaced by the OS/2 Windows
      // ascent and descent when present; FreeType marks a missing table with version 0xFFFF. With
      // 1600 and 400, height 20 gives 20 / 2000 = 0.01 per font unit, while height -20 with an em
      // of 1000 gives 0.02.
      double cell = static_cast<double>(f->ft->ascender) - f->ft->descender;
      const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(f->ft, FT_SFNT_OS2));
      if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0)
        cell = static_cast<double>(os2->usWinAscent) + os2->usWinDescent;
      if (cell <= 0) cell = f->ft->units_per_EM;
      if (lf->lfHeight > 0)
        f->scale = lf->lfHeight / cell;
      else if (lf->lfHeight < 0)
        f->scale = -static_cast<double>(lf->lfHeight) / f->ft->units_per_EM;
      else
        f->scale = 12.0 / cell;
    }
    return f;
  } catch (...) {
    WinErrCaught("CreateFontIndirectA");
    return nullptr;
  }
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj) {
  if (!dc || !obj) return HGDI_ERROR;
  if (WinFailNow("SelectObject")) return HGDI_ERROR;
  // The caller keeps the returned font to select it back later; it may be the stock system font.
  WinGdiObj* old = dc->font;
  dc->font = obj;
  return old;
}

BOOL DeleteObject(HGDIOBJ obj) {
  // The stock font has static storage and must never reach delete. The FreeType face is not closed
  // here, since WinFonts keeps it.
  if (!obj || obj->stock) return 0;
  delete obj;
  --gLive;
  return 1;
}

int EnumFontFamiliesExA(HDC dc, LOGFONTA* lf, FONTENUMPROCA proc, LPARAM lp, DWORD) {
  if (!dc || !lf || !proc) {
    WinErrLog(kWinErrNullArg, "EnumFontFamiliesExA");
    return 0;
  }
  const std::vector<WinFace>* faces = WinFacesGet();
  if (!faces) return 0;
  char want[LF_FACESIZE + 1] = {};
  std::memcpy(want, lf->lfFaceName, LF_FACESIZE);
  int answer = 1;
  const std::string* lastFamily = nullptr;
  for (const WinFace& f : *faces) {
    // With a name, each face of that family is reported. Without one, only the first face of each
    // family is, which relies on the list being ordered by family so that equal names are
    // neighbours.
    if (want[0] ? !SameName(f.family, want) : (lastFamily && *lastFamily == f.family)) continue;
    lastFamily = &f.family;
    LOGFONTA out{};
    // Nominal figures, the same for each face: 13 above and 3 below the baseline make the cell of
    // 16.
    out.lfHeight = 16;
    out.lfWeight = f.weight;
    out.lfItalic = f.italic ? 1 : 0;
    out.lfCharSet = DEFAULT_CHARSET;
    out.lfOutPrecision = OUT_OUTLINE_PRECIS;
    JkStrCpy(out.lfFaceName, f.family.c_str(), LF_FACESIZE);
    TEXTMETRICA tm{16, 13, 3, f.weight, static_cast<BYTE>(f.italic ? 1 : 0)};
    // Both records live on this stack frame, so proc must copy what it wants to keep.
    answer = proc(&out, &tm, f.trueType ? TRUETYPE_FONTTYPE : 0, lp);
    if (answer == 0) break;
  }
  return answer;
}

DWORD GetFontUnicodeRanges(HDC dc, GLYPHSET* set) {
  if (!dc) {
    WinErrLog(kWinErrNullArg, "GetFontUnicodeRanges");
    return 0;
  }
  if (WinFailNow("GetFontUnicodeRanges")) return 0;
  WinGdiObj* f = dc->font;
  if (!f || !f->ft) return 0;
  try {
    FT_Face ft = f->ft;
    // A face without a Unicode map falls back to its first one, and the codes listed are then that
    // map's own. The choice stays set on the face afterwards.
    if (FT_Select_Charmap(ft, FT_ENCODING_UNICODE) != 0 && ft->num_charmaps > 0) FT_Set_Charmap(ft, ft->charmaps[0]);
    std::vector<WCRANGE> ranges;
    DWORD total = 0;
    FT_UInt gid = 0;
    for (FT_ULong c = FT_Get_First_Char(ft, &gid); gid != 0 && c <= 0xFFFF; c = FT_Get_Next_Char(ft, c, &gid)) {
      // Codes arrive in rising order, so one that follows the last range directly extends it: 0x20
      // to 0x7E become one range of 95. The cap keeps the 16-bit count from wrapping.
      if (!ranges.empty() && ranges.back().wcLow + ranges.back().cGlyphs == c && ranges.back().cGlyphs < 0xFFFF)
        ++ranges.back().cGlyphs;
      else
        ranges.push_back({static_cast<WCHAR>(c), 1});
      ++total;
    }
    // Room for at least one range is counted, as the record declares one: no range or one takes 20
    // bytes, two take 24. The caller must provide this much, because the call receives no buffer
    // size.
    const size_t bytes = offsetof(GLYPHSET, ranges) + sizeof(WCRANGE) * std::max<size_t>(ranges.size(), 1);
    if (!set) return static_cast<DWORD>(bytes);
    set->cbThis = static_cast<DWORD>(bytes);
    set->flAccel = 0;
    set->cGlyphsSupported = total;
    set->cRanges = static_cast<DWORD>(ranges.size());
    if (!ranges.empty()) std::memcpy(set->ranges, ranges.data(), sizeof(WCRANGE) * ranges.size());
    return static_cast<DWORD>(bytes);
  } catch (...) {
    WinErrCaught("GetFontUnicodeRanges");
    return 0;
  }
}

DWORD GetGlyphOutlineA(HDC dc, UINT ch, UINT format, GLYPHMETRICS* gm, DWORD size, void* buf, const MAT2* mat) {
  return Glyph("GetGlyphOutlineA", dc, ch, format, gm, size, buf, mat);
}
DWORD GetGlyphOutlineW(HDC dc, UINT ch, UINT format, GLYPHMETRICS* gm, DWORD size, void* buf, const MAT2* mat) {
  return Glyph("GetGlyphOutlineW", dc, ch, format, gm, size, buf, mat);
}

UINT GetOutlineTextMetricsA(HDC dc, UINT size, OUTLINETEXTMETRICA* om) {
  if (!dc) {
    WinErrLog(kWinErrNullArg, "GetOutlineTextMetricsA");
    return 0;
  }
  if (WinFailNow("GetOutlineTextMetricsA")) return 0;
  WinGdiObj* f = dc->font;
  if (!f || !f->ft) return 0;
  if (!om) return sizeof(OUTLINETEXTMETRICA);
  if (size < sizeof(OUTLINETEXTMETRICA)) return 0;
  FT_Face ft = f->ft;
  // Typographic values replace the face's own when an OS/2 table exists. CreateFontIndirectA
  // scales by the Windows ascent and descent instead, so tmHeight can differ from the height asked
  // for.
  double asc = ft->ascender, desc = ft->descender, cap = 0;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
  if (os2 && os2->version != 0xFFFF) {
    asc = os2->sTypoAscender;
    desc = os2->sTypoDescender;
    // The capital height exists only from table version 2 on; otherwise it stays 0, meaning
    // unknown.
    if (os2->version >= 2) cap = os2->sCapHeight;
  }
  *om = OUTLINETEXTMETRICA{};
  om->otmSize = sizeof(OUTLINETEXTMETRICA);
  om->otmAscent = static_cast<int>(std::lround(asc * f->scale));
  om->otmDescent = static_cast<int>(std::lround(desc * f->scale));
  om->otmEMSquare = ft->units_per_EM;
  om->otmsCapEmHeight = static_cast<int>(std::lround(cap * f->scale));
  om->otmTextMetrics.tmAscent = om->otmAscent;
  // The sign turns here: an otmDescent of -4 becomes a tmDescent of 4, and with an ascent of 16
  // the height is 20.
  om->otmTextMetrics.tmDescent = -om->otmDescent;
  om->otmTextMetrics.tmHeight = om->otmAscent - om->otmDescent;
  om->otmTextMetrics.tmWeight = f->face.weight;
  om->otmTextMetrics.tmItalic = f->face.italic ? 1 : 0;
  return sizeof(OUTLINETEXTMETRICA);
}

#ifdef TARVO_TEST_HOOKS
int WinTestLiveObjects() { return gLive; }
#endif  // TARVO_TEST_HOOKS
