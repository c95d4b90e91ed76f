// TrueType glyphs: native outlines and metrics through the system's calls,
// and their conversion into text items.
#include "font/FontTTGlyph.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "common/DbMsg.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "font/FontErr.h"
#include "font/FontTT.h"
#include "geom/GeomCopy.h"
#include "geom/GeomCpts.h"
#include "geom/GeomLength.h"

namespace {

// The screen's context with a logical font of a face, style and height
// selected; put back and released at the end of the scope.
struct GlyphDc {
  HDC dc = nullptr;
  HFONT font = nullptr;
  HGDIOBJ old = nullptr;
  // True only once the font has been selected without HGDI_ERROR. Get and fnTTGlyphMetrics leave
  // before any outline query while it is false.
  bool ok = false;
  GlyphDc(const char* face, int style, int height) {
    dc = GetDC(nullptr);
    if (!dc) return;
    LOGFONTA lf{};
    // A positive height asks the font mapper for a cell height, a negative one for a character
    // height, so the sign of the caller's value matters.
    lf.lfHeight = height;
    // A style outside the four known values gives the regular face: normal weight, not italic.
    lf.lfWeight = style == kFnTTBold || style == kFnTTBoldItalic ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = style == kFnTTItalic || style == kFnTTBoldItalic ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_OUTLINE_PRECIS;
    // The structure starts zeroed and one byte is held back, so a name longer than 31 characters
    // is cut but stays terminated.
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    // An unknown face name does not fail here: the font mapper picks the nearest face, and the
    // outlines then come from that one.
    font = CreateFontIndirectA(&lf);
    if (!font) return;
    old = SelectObject(dc, font);
    ok = old != HGDI_ERROR;
  }
  ~GlyphDc() {
    // The old font goes back first, because a font still selected into a context cannot be deleted
    // properly. The context is released last.
    if (dc && old && old != HGDI_ERROR) SelectObject(dc, old);
    if (font) DeleteObject(font);
    if (dc) ReleaseDC(nullptr, dc);
  }
  // A copy would release the same context and font a second time.
  GlyphDc(const GlyphDc&) = delete;
  GlyphDc& operator=(const GlyphDc&) = delete;
};

// Shared body of the 8-bit and UTF-16 entry points; wide picks the system call and the name
// logged. The size and buffer are cleared before the argument check, so a caller sees no outline
// on any early return, while *cap and *adv may then keep the caller's values.
void Get(const char* face, unsigned code, int style, int height, int* cap, int* adv, int* size, uint8_t** buf,
         bool wide) {
  if (size) *size = 0;
  if (buf) *buf = nullptr;
  if (!face || !cap || !adv || !size || !buf) {
    FnErrLog(kFnErrNullArg, wide ? "fnTTGlyphGetW" : "fnTTGlyphGetA");
    return;
  }
  GlyphDc g(face, style, height);
  if (!g.ok) return;
  MAT2 id;
  fnMat2Identity(&id);
  OUTLINETEXTMETRICA om{};
  // The ascent is stored first as the fallback; the "M" query below replaces it when it succeeds.
  if (GetOutlineTextMetricsA(g.dc, sizeof om, &om) != 0) *cap = om.otmAscent;
  GLYPHMETRICS gm{};
  if (GetGlyphOutlineA(g.dc, 'M', GGO_NATIVE, &gm, 0, nullptr, &id) != GDI_ERROR)
    *cap = static_cast<int>(gm.gmBlackBoxY);
  // Each call refills gm, which the "M" query has used, so the advance read at the end belongs to
  // the requested character.
  auto outline = [&](DWORD n, void* to) {
    return wide ? GetGlyphOutlineW(g.dc, code, GGO_NATIVE, &gm, n, to, &id)
                : GetGlyphOutlineA(g.dc, code, GGO_NATIVE, &gm, n, to, &id);
  };
  // With no buffer the call answers the bytes needed. A blank answers 0 and returns here, before
  // its advance is stored.
  const DWORD need = outline(0, nullptr);
  if (need == 0 || need == GDI_ERROR) return;
  uint8_t* b = nullptr;
  if (JkMemAlloc(need, &b) != 0 || !b) return;
  if (outline(need, b) == GDI_ERROR) {
    JkMemFree(&b);
    return;
  }
  *adv = gm.gmCellIncX;
  *size = static_cast<int>(need);
  *buf = b;
}

// The items made so far; released unless handed over.
struct Items {
  int count = 0;
  int room = 0;
  JsFnTextItem* items = nullptr;
  ~Items() {
    fnTextItemsFree(count, items);
    JkMemFree(&items);
  }
  // Room for n more (grown by half again at least).
  bool reserve(int n) {
    // Example: with 11 of 12 places used and 9 more wanted, half again gives 18, which is too few,
    // so the array grows to 20.
    if (count + n <= room) return true;
    int want = room < 8 ? 8 : room + room / 2;
    if (want < count + n) want = count + n;
    void* block = items;
    const size_t bytes = sizeof(JsFnTextItem) * static_cast<size_t>(want);
    if (block ? JkMemResize(bytes, &block) != 0 : JkMemAlloc(bytes, &block) != 0) return false;
    items = static_cast<JsFnTextItem*>(block);
    room = want;
    return true;
  }
  bool polyline(const std::vector<float>& xy) {
    const long n = static_cast<long>(xy.size() / 2);
    // A single point makes no segment, so it counts as success and adds nothing.
    if (n < 2) return true;
    const int pieces = fnTextPolylineItems(n);
    if (!reserve(pieces)) return false;
    int made = 0;
    if (fnTextPolylineSplit(kFnItemPolyline2, xy.data(), n, items + count, &made) != 0) return false;
    count += made;
    return true;
  }
  bool line(float x1, float y1, float x2, float y2) {
    if (!reserve(1)) return false;
    JsFnTextItem& it = items[count++];
    std::memset(&it, 0, sizeof it);
    it.itemType = kFnItemLine2;
    it.line = {x1, y1, x2, y2};
    return true;
  }
};

// The flattened points of a quadratic spline record (control points as
// doubles, x and y) within tol.
bool Spline(const std::vector<double>& ctrl, double tol, std::vector<float>* xy) {
  // The control points are x, y pairs, and the first is the point where the previous record ended.
  const int n = static_cast<int>(ctrl.size() / 2);
  const JsCptsParm parm{tol / 100};
  JsNurbCurv* crv = nullptr;
  if (JkCptsMkCrv(n, 2, 2, ctrl.data(), &parm, &crv) != 0) return false;
  int na = 0, nb = 0;
  float *a1 = nullptr, *a2 = nullptr;
  // The box starts inverted, low above high, so it holds no point yet.
  float lo[3] = {1e20f, 1e20f, 1e20f}, hi[3] = {-1e20f, -1e20f, -1e20f};
  JsListObj* list = nullptr;
  JsPoint* pts = nullptr;
  int np = 0;
  // The steps stop at the first failure, and the releases below run on both outcomes. The points
  // are copied into xy before their array is freed.
  bool ok = JkCrvAproxHPoly(static_cast<float>(tol), 4, crv, &na, &a1, &nb, &a2, lo, hi) == 0 &&
            JkListMk(2, sizeof(JsPoint), 30, 30, 0, &list) == 0 &&
            JkHPolyCollectPline(tol, 4, na, a1, nb, a2, list) == 0 && JkListCnvrtArr(list, &np, &pts) == 0;
  if (ok) {
    xy->clear();
    for (int i = 0; i < np; ++i) {
      xy->push_back(static_cast<float>(pts[i].x));
      xy->push_back(static_cast<float>(pts[i].y));
    }
  }
  JkMemFree(&pts);
  if (list) JkListDel(&list);
  JkMemFree(&a1);
  JkMemFree(&a2);
  JkCrvFree(&crv);
  return ok;
}

// Reads the 16.16 point at p.
void ReadPoint(const uint8_t* p, double* x, double* y) {
  POINTFX f;
  // Copied rather than cast, since the byte pointer carries no promise of alignment.
  std::memcpy(&f, p, sizeof f);
  *x = fnFixedToDbl(f.x);
  *y = fnFixedToDbl(f.y);
}

// Two nested walks: contours by the size in their header, and within each the records by their
// point count. Every size is compared with the bytes left before it is used. On false, the items
// made so far stay in out for its destructor to release.
bool Convert(const uint8_t* buf, size_t size, double tol, Items* out) {
  size_t at = 0;
  while (at + sizeof(TTPOLYGONHEADER) <= size) {
    TTPOLYGONHEADER h;
    std::memcpy(&h, buf + at, sizeof h);
    // A contour smaller than its header or past the outline ends the walk.
    if (h.cb < sizeof h || h.cb > size - at) break;
    const size_t end = at + h.cb;
    if (h.dwType != TT_POLYGON_TYPE) {
      at = end;
      continue;
    }
    double sx, sy;
    ReadPoint(buf + at + offsetof(TTPOLYGONHEADER, pfxStart), &sx, &sy);
    double lx = sx, ly = sy;
    bool any = false;
    size_t r = at + sizeof h;
    while (r + 4 <= end) {
      WORD head[2];
      std::memcpy(head, buf + r, sizeof head);
      // Four bytes of kind and count, then eight per point: a record of 3 points takes 28 bytes.
      const size_t bytes = 4 + 8 * static_cast<size_t>(head[1]);
      if (bytes > end - r) break;
      const uint8_t* pts = buf + r + 4;
      r += bytes;
      // A skipped record leaves lx and ly alone, so the next one starts from the last point used.
      if (head[1] == 0 || (head[0] != TT_PRIM_LINE && head[0] != TT_PRIM_QSPLINE)) continue;
      // A record does not repeat its starting point, so the current point is put in front; a line
      // record of 1 point thus gives a segment of 2.
      std::vector<double> ctrl{lx, ly};
      for (WORD k = 0; k < head[1]; ++k) {
        double x, y;
        ReadPoint(pts + 8 * k, &x, &y);
        ctrl.push_back(x);
        ctrl.push_back(y);
      }
      std::vector<float> xy;
      if (head[0] == TT_PRIM_LINE) {
        for (double v : ctrl) xy.push_back(static_cast<float>(v));
      } else if (!Spline(ctrl, tol, &xy)) {
        return false;
      }
      if (!out->polyline(xy)) return false;
      // The next record starts from the outline's own last point, not from the flattened and
      // rounded copy.
      lx = ctrl[ctrl.size() - 2];
      ly = ctrl.back();
      any = true;
    }
    // A contour without a usable record gets no closing line. Otherwise the line is added even
    // when the last point already equals the start.
    if (any &&
        !out->line(static_cast<float>(lx), static_cast<float>(ly), static_cast<float>(sx), static_cast<float>(sy)))
      return false;
    at = end;
  }
  return true;
}

}  // namespace

void fnMat2Identity(MAT2* m) {
  if (!m) return;
  m->eM11 = fnDblToFixed(1.0);
  m->eM12 = fnDblToFixed(0.0);
  m->eM21 = fnDblToFixed(0.0);
  m->eM22 = fnDblToFixed(1.0);
}

FIXED fnDblToFixed(double v) {
  // The product is cut toward zero, and the whole part must fit a signed 16-bit value. Example:
  // -0.5 becomes -32768, split into value -1 and fraction 0x8000, which fnFixedToDbl turns back
  // into -1 + 0.5.
  const long f = static_cast<long>(v * 65536.0);
  FIXED out;
  out.fract = static_cast<WORD>(f & 0xFFFF);
  out.value = static_cast<short>(f >> 16);
  return out;
}

double fnFixedToDbl(FIXED f) { return f.value + f.fract / 65536.0; }

void fnTTGlyphGetA(const char* face, unsigned code, int style, int height, int* cap, int* adv, int* size,
                   uint8_t** buf) {
  Get(face, code, style, height, cap, adv, size, buf, false);
}

void fnTTGlyphGetW(const char* face, unsigned code, int style, int height, int* cap, int* adv, int* size,
                   uint8_t** buf) {
  Get(face, code, style, height, cap, adv, size, buf, true);
}

int fnTTGlyphMetrics(const char* face, unsigned code, int style, int height, int box[4], int* adv) {
  if (!face || !box) return FnErrLog(kFnErrNullArg, "fnTTGlyphMetrics");
  box[0] = box[1] = box[2] = box[3] = 0;
  GlyphDc g(face, style, height);
  if (!g.ok) return 1;
  MAT2 id;
  fnMat2Identity(&id);
  GLYPHMETRICS gm{};
  // Only GDI_ERROR is a failure; a blank answers 0 bytes and still has metrics.
  if (GetGlyphOutlineW(g.dc, code, GGO_NATIVE, &gm, 0, nullptr, &id) == GDI_ERROR) return 1;
  box[0] = gm.gmptGlyphOrigin.x;
  // The glyph origin is the box's upper left corner, so the bottom is the top less the height: a
  // top of 70 and a height of 90 give -20, below the baseline.
  box[1] = gm.gmptGlyphOrigin.y - static_cast<int>(gm.gmBlackBoxY);
  box[2] = gm.gmptGlyphOrigin.x + static_cast<int>(gm.gmBlackBoxX);
  box[3] = gm.gmptGlyphOrigin.y;
  if (adv) *adv = gm.gmCellIncX;
  return 0;
}

int fnTTCharGet(unsigned code, const char* face, uint8_t bold, uint8_t italic, uint8_t blackBox, int wantItems,
                int* count, JsFnTextItem** items, float* width) {
  if (!face || !width || (wantItems && (!count || !items))) return FnErrLog(kFnErrNullArg, "fnTTCharGet");
  const int style = bold && italic ? kFnTTBoldItalic : bold ? kFnTTBold : italic ? kFnTTItalic : kFnTTRegular;
  int box[4];
  int adv = 0;
  if (fnTTGlyphMetrics(face, code, style, 100, box, &adv) != 0) return 1;
  *width = static_cast<float>(blackBox ? box[2] - box[0] : adv);
  if (!wantItems) return 0;
  // The width is already stored, so it stays valid when the append fails.
  return fnTTGlyphItemsAppend(face, code, style, 100, count, items) == 0 ? 0 : kFnGlyphNoMem;
}

void fnTTGlyphToItems(const char* face, unsigned code, int style, int height, int* count, JsFnTextItem** items) {
  if (count) *count = 0;
  if (items) *items = nullptr;
  if (!face || !count || !items) {
    FnErrLog(kFnErrNullArg, "fnTTGlyphToItems");
    return;
  }
  int cap = 0, adv = 0, size = 0;
  uint8_t* buf = nullptr;
  fnTTGlyphGetW(face, code, style, height, &cap, &adv, &size, &buf);
  if (size <= 0 || !buf) return;
  // At height 100 this is 0.2. A zero or negative height gives no positive tolerance, so 0.002
  // stands in, as fnTTOutlineToItems refuses anything else.
  const double tol = height / 500.0;
  fnTTOutlineToItems(buf, size, tol > 0 ? tol : 0.002, count, items);
  JkMemFree(&buf);
}

int fnTTOutlineToItems(const uint8_t* buf, int size, double tol, int* count, JsFnTextItem** items) {
  if (count) *count = 0;
  if (items) *items = nullptr;
  // Written as a negation so that a NaN tolerance is refused too. A null buffer is accepted when
  // size is not positive, and gives no items.
  if (!count || !items || (size > 0 && !buf) || !(tol > 0)) return FnErrLog(kFnErrNullArg, "fnTTOutlineToItems");
  try {
    Items out;
    if (!Convert(buf, size > 0 ? static_cast<size_t>(size) : 0, tol, &out)) return 1;
    *count = out.count;
    *items = out.count > 0 ? out.items : nullptr;
    // Ownership passes to the caller: with the pointer and count cleared, the destructor finds
    // nothing to free. An array that was reserved but holds no items stays behind and is freed
    // there.
    if (out.count > 0) out.items = nullptr;
    out.count = 0;
    return 0;
  } catch (...) {
    return DbErrCaught("fnTTOutlineToItems");
  }
}
