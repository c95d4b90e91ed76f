#pragma once
// The few Windows calls the font code makes, under their Windows names and
// records: the system and Windows folders, the screen's device context,
// logical fonts, the enumeration of the installed faces, their Unicode
// ranges, glyph outlines in the native (TrueType) form and outline metrics.
// The installed faces are those fontconfig finds; outlines and metrics come
// from FreeType, scaled as the logical font's height asks.
#include <cstdint>

#include "win/WinApi.h"

using BOOL = int;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = unsigned int;
using LONG = int32_t;
using USHORT = uint16_t;
using WCHAR = char16_t;
using LPARAM = intptr_t;

struct WinDc;
struct WinGdiObj;
using HDC = WinDc*;
using HGDIOBJ = WinGdiObj*;
using HFONT = WinGdiObj*;
using HWND = void*;

// The error answers of SelectObject and of GetGlyphOutline and the sizes.
inline const HGDIOBJ HGDI_ERROR = reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(-1));
constexpr DWORD GDI_ERROR = 0xFFFFFFFFu;

constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE OUT_OUTLINE_PRECIS = 8;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;
constexpr DWORD TRUETYPE_FONTTYPE = 4;  // the font-type bit of a TrueType (or OpenType) face
constexpr UINT GGO_METRICS = 0;         // GetGlyphOutline: metrics only
constexpr UINT GGO_NATIVE = 2;          // GetGlyphOutline: the native outline
constexpr DWORD TT_POLYGON_TYPE = 24;   // the type of every contour header
constexpr WORD TT_PRIM_LINE = 1;        // straight segments
constexpr WORD TT_PRIM_QSPLINE = 2;     // a quadratic B-spline (TrueType points)
constexpr WORD TT_PRIM_CSPLINE = 3;     // cubic Bezier pieces (outline fonts that are not TrueType)
constexpr int LF_FACESIZE = 32;
constexpr UINT MAX_PATH = 260;

// A logical font: what CreateFontIndirectA is asked for (60 bytes). A
// positive height is the character cell (ascent and descent), a negative
// one the em height, both in logical units; 0 a default of 12.
struct LOGFONTA {
  LONG lfHeight;
  LONG lfWidth;                  // kept; the faces keep their own width
  LONG lfEscapement;             // kept
  LONG lfOrientation;            // kept
  LONG lfWeight;                 // FW_NORMAL or FW_BOLD (700 and above: bold)
  BYTE lfItalic;                 // non-zero: italic
  BYTE lfUnderline;              // kept
  BYTE lfStrikeOut;              // kept
  BYTE lfCharSet;                // DEFAULT_CHARSET
  BYTE lfOutPrecision;           // kept
  BYTE lfClipPrecision;          // kept
  BYTE lfQuality;                // kept
  BYTE lfPitchAndFamily;         // kept
  char lfFaceName[LF_FACESIZE];  // face name, compared without regard to case
};
static_assert(sizeof(LOGFONTA) == 60, "LOGFONTA is 60 bytes");

// The text metrics handed to an enumeration callback and held in the
// outline metrics: what the layer fills of them.
struct TEXTMETRICA {
  LONG tmHeight;   // the cell height, logical units
  LONG tmAscent;   // above the baseline
  LONG tmDescent;  // below it
  LONG tmWeight;   // 400 or 700
  BYTE tmItalic;   // non-zero for an italic face
};

// The outline metrics of the selected font (the fields filled here).
struct OUTLINETEXTMETRICA {
  UINT otmSize;                // the size of this record
  TEXTMETRICA otmTextMetrics;  // as above
  int otmAscent;               // the typographic ascent, logical units
  int otmDescent;              // the typographic descent (below 0)
  UINT otmEMSquare;            // font units per em
  int otmsCapEmHeight;         // the height of the capitals, logical units (0 unknown)
};

using FONTENUMPROCA = int (*)(const LOGFONTA* lf, const TEXTMETRICA* tm, DWORD fontType, LPARAM lp);

// 16.16 fixed point: value + fract / 65536.
struct FIXED {
  WORD fract;
  short value;
};
struct MAT2 {
  FIXED eM11, eM12, eM21, eM22;
};
struct POINTFX {
  FIXED x, y;
};
struct POINT {
  LONG x, y;
};
// A glyph's metrics in logical units: its black box, the box's upper left
// corner relative to the character origin (y up), and the advance.
struct GLYPHMETRICS {
  UINT gmBlackBoxX;
  UINT gmBlackBoxY;
  POINT gmptGlyphOrigin;
  short gmCellIncX;
  short gmCellIncY;
};
// The native outline: per contour a header, then curve records up to cb
// bytes from the header; a record's first point is the last one before it
// (or the start point); the contour closes back to its start point.
struct TTPOLYGONHEADER {
  DWORD cb;      // bytes of the contour, this header included
  DWORD dwType;  // TT_POLYGON_TYPE
  POINTFX pfxStart;
};
struct TTPOLYCURVE {
  WORD wType;  // TT_PRIM_LINE, TT_PRIM_QSPLINE or TT_PRIM_CSPLINE
  WORD cpfx;   // points that follow
  POINTFX apfx[1];
};
static_assert(sizeof(TTPOLYGONHEADER) == 16 && sizeof(TTPOLYCURVE) == 12, "native outline records");

struct WCRANGE {
  WCHAR wcLow;
  USHORT cGlyphs;
};
struct GLYPHSET {
  DWORD cbThis;            // bytes of the whole record
  DWORD flAccel;           // 0
  DWORD cGlyphsSupported;  // codes of every range
  DWORD cRanges;
  WCRANGE ranges[1];  // cRanges ranges, rising
};

// The folders: Windows is $TARVO_WINDOWS_DIR, else the user's files folder
// (JkPathUserFiles); its system folder is "<Windows>/System32". The length
// written, without the terminator; the size needed, terminator included,
// when buf is too small (nothing written); 0 on failure.
TARVO_WIN_API UINT GetWindowsDirectoryA(char* buf, UINT size);
TARVO_WIN_API UINT GetSystemDirectoryA(char* buf, UINT size);

// The screen's device context (of no window: hwnd null), holding the
// system font until another is selected; null when none is free (16 are
// kept, as the system keeps a few: none costs an allocation).
TARVO_WIN_API HDC GetDC(HWND hwnd);
// 1, the context released; 0 for a null one or one not in use.
TARVO_WIN_API int ReleaseDC(HWND hwnd, HDC dc);
// A logical font: the installed face of that name whose weight and slant
// come nearest (the first installed face when none has the name, as the
// system substitutes); null when it cannot be made.
TARVO_WIN_API HFONT CreateFontIndirectA(const LOGFONTA* lf);
// Selects a font into the context: the font it held before; HGDI_ERROR for
// a null context or object.
TARVO_WIN_API HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj);
// Deletes a font. Non-zero; 0 for a null one.
TARVO_WIN_API BOOL DeleteObject(HGDIOBJ obj);

// Calls proc for each installed face (each family and style once, the face
// name in lfFaceName, its type TRUETYPE_FONTTYPE for TrueType and OpenType
// outlines, else 0) until it answers 0. lf names a family to list alone, or
// none (""). The last answer of proc, or 1 when there was no face; 0 when
// the faces cannot be listed.
TARVO_WIN_API int EnumFontFamiliesExA(HDC dc, LOGFONTA* lf, FONTENUMPROCA proc, LPARAM lp, DWORD flags);
// The Unicode ranges of the selected font's characters (codes up to
// U+FFFF). Without a set: the bytes it needs; with one: those bytes
// written. 0 on failure.
TARVO_WIN_API DWORD GetFontUnicodeRanges(HDC dc, GLYPHSET* set);
// The glyph of a character of the selected font (GetGlyphOutlineA: a byte
// code read as Latin-1, a larger code as UTF-16; GetGlyphOutlineW: UTF-16)
// in format GGO_METRICS or GGO_NATIVE, through the 2 by 2 transform mat.
// Without a buffer: the bytes the outline needs (0 for a character without
// outline, a blank); with one of size bytes: the bytes written. The metrics
// are filled in both cases. GDI_ERROR for another format, no font, a
// character the face lacks (the face's missing glyph is drawn then, as the
// system does) that cannot be loaded, or a buffer too small.
TARVO_WIN_API DWORD GetGlyphOutlineA(HDC dc, UINT ch, UINT format, GLYPHMETRICS* gm, DWORD size, void* buf,
                                     const MAT2* mat);
TARVO_WIN_API DWORD GetGlyphOutlineW(HDC dc, UINT ch, UINT format, GLYPHMETRICS* gm, DWORD size, void* buf,
                                     const MAT2* mat);
// The outline metrics of the selected font into om (size bytes, at least
// sizeof(OUTLINETEXTMETRICA)); with a null om the size needed. 0 on
// failure.
TARVO_WIN_API UINT GetOutlineTextMetricsA(HDC dc, UINT size, OUTLINETEXTMETRICA* om);

#ifdef TARVO_TEST_HOOKS
// Test hooks: the n-th call from now (1 the next) of the named call
// ("GetDC", "CreateFontIndirectA", "SelectObject", "GetFontUnicodeRanges",
// "GetGlyphOutline", "GetOutlineTextMetricsA", "GetWindowsDirectoryA",
// "GetSystemDirectoryA") fails; 0 clears every planned failure.
TARVO_WIN_API void WinTestFailAt(const char* call, int n);
// The device contexts and fonts alive now.
TARVO_WIN_API int WinTestLiveObjects();
#endif  // TARVO_TEST_HOOKS
