// The Windows calls of the font code over the fixture fonts: folders, the
// installed faces, logical fonts, Unicode ranges, native outlines, metrics.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "win/WinGdi.h"

namespace {

const MAT2 kIdentity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};

double Fx(const FIXED& f) { return f.value + f.fract / 65536.0; }

// A font of the fixture faces selected into a fresh context; released at
// the end.
struct Selected {
  HDC dc = nullptr;
  HFONT font = nullptr;
  HGDIOBJ old = nullptr;
  Selected(const char* face, int height, int weight = FW_NORMAL, int italic = 0) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = static_cast<BYTE>(italic);
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_OUTLINE_PRECIS;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    dc = GetDC(nullptr);
    font = CreateFontIndirectA(&lf);
    old = SelectObject(dc, font);
  }
  ~Selected() {
    SelectObject(dc, old);
    DeleteObject(font);
    ReleaseDC(nullptr, dc);
  }
};

int Collect(const LOGFONTA* lf, const TEXTMETRICA*, DWORD type, LPARAM lp) {
  auto* out = reinterpret_cast<std::vector<std::string>*>(lp);
  out->push_back(std::string(lf->lfFaceName) + (type == TRUETYPE_FONTTYPE ? "" : " (not TrueType)"));
  return 1;
}

TEST(WinFolders, TheWindowsFolderIsTheSettingAndTheSystemFolderBelowIt) {
  setenv("TARVO_WINDOWS_DIR", "/opt/win/", 1);
  char buf[MAX_PATH];
  EXPECT_EQ(GetWindowsDirectoryA(buf, sizeof buf), 8u);
  EXPECT_STREQ(buf, "/opt/win");
  EXPECT_EQ(GetSystemDirectoryA(buf, sizeof buf), 17u);
  EXPECT_STREQ(buf, "/opt/win/System32");
  // Too small a buffer: the size needed, nothing written.
  char small[4] = "abc";
  EXPECT_EQ(GetSystemDirectoryA(small, sizeof small), 18u);
  EXPECT_STREQ(small, "abc");
  WinTestFailAt("GetWindowsDirectoryA", 1);
  EXPECT_EQ(GetWindowsDirectoryA(buf, sizeof buf), 0u);
  unsetenv("TARVO_WINDOWS_DIR");
  EXPECT_GT(GetWindowsDirectoryA(buf, sizeof buf), 0u);  // the user's files folder
}

TEST(WinFaces, TheFixtureFolderIsEnumeratedOnceAFamilyInNameOrder) {
  HDC dc = GetDC(nullptr);
  ASSERT_NE(dc, nullptr);
  LOGFONTA lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  std::vector<std::string> faces;
  EXPECT_EQ(EnumFontFamiliesExA(dc, &lf, Collect, reinterpret_cast<LPARAM>(&faces), 0), 1);
  EXPECT_EQ(faces, (std::vector<std::string>{"@Tarvo Test Vertical", "Arial Unicode MS", "Tarvo Test Mincho",
                                             "Tarvo Test Sans"}));
  // A family by name, in any case.
  faces.clear();
  std::strcpy(lf.lfFaceName, "tarvo test sans");
  EnumFontFamiliesExA(dc, &lf, Collect, reinterpret_cast<LPARAM>(&faces), 0);
  EXPECT_EQ(faces, std::vector<std::string>{"Tarvo Test Sans"});
  ReleaseDC(nullptr, dc);
  EXPECT_EQ(WinTestLiveObjects(), 0);
}

TEST(WinGlyphs, MetricsAreInTheUnitsOfTheCellHeight) {
  Selected s("Tarvo Test Sans", 100);  // a 1000-unit cell: a tenth of a unit each
  GLYPHMETRICS gm{};
  // "M" is the box (100, 0) to (700, 700), 800 wide.
  EXPECT_GT(GetGlyphOutlineW(s.dc, 'M', GGO_NATIVE, &gm, 0, nullptr, &kIdentity), 0u);
  EXPECT_EQ(gm.gmBlackBoxX, 60u);
  EXPECT_EQ(gm.gmBlackBoxY, 70u);
  EXPECT_EQ(gm.gmptGlyphOrigin.x, 10);
  EXPECT_EQ(gm.gmptGlyphOrigin.y, 70);
  EXPECT_EQ(gm.gmCellIncX, 80);
  // A blank: no outline, its advance still given.
  EXPECT_EQ(GetGlyphOutlineW(s.dc, ' ', GGO_NATIVE, &gm, 0, nullptr, &kIdentity), 0u);
  EXPECT_EQ(gm.gmCellIncX, 50);
  // A transform that doubles x doubles the advance.
  const MAT2 wide{{0, 2}, {0, 0}, {0, 0}, {0, 1}};
  GetGlyphOutlineA(s.dc, 'M', GGO_NATIVE, &gm, 0, nullptr, &wide);
  EXPECT_EQ(gm.gmCellIncX, 160);
  EXPECT_EQ(gm.gmBlackBoxX, 120u);
  OUTLINETEXTMETRICA om{};
  ASSERT_EQ(GetOutlineTextMetricsA(s.dc, sizeof om, &om), sizeof om);
  EXPECT_EQ(om.otmAscent, 80);
  EXPECT_EQ(om.otmDescent, -20);
  EXPECT_EQ(om.otmEMSquare, 1000u);
  // Another format, and a buffer too small, are refused.
  EXPECT_EQ(GetGlyphOutlineW(s.dc, 'M', 1, &gm, 0, nullptr, &kIdentity), GDI_ERROR);
  std::vector<uint8_t> tiny(8);
  EXPECT_EQ(GetGlyphOutlineW(s.dc, 'M', GGO_NATIVE, &gm, 8, tiny.data(), &kIdentity), GDI_ERROR);
}

TEST(WinGlyphs, TheNativeOutlineOfOHasTwoSplineContoursOnItsCircles) {
  Selected s("Tarvo Test Sans", 100);
  GLYPHMETRICS gm{};
  const DWORD n = GetGlyphOutlineW(s.dc, 'O', GGO_NATIVE, &gm, 0, nullptr, &kIdentity);
  ASSERT_GT(n, 0u);
  std::vector<uint8_t> buf(n);
  ASSERT_EQ(GetGlyphOutlineW(s.dc, 'O', GGO_NATIVE, &gm, n, buf.data(), &kIdentity), n);
  std::vector<int> contourPoints;
  size_t at = 0;
  while (at < n) {
    TTPOLYGONHEADER h;
    std::memcpy(&h, buf.data() + at, sizeof h);
    EXPECT_EQ(h.dwType, TT_POLYGON_TYPE);
    size_t r = at + sizeof h;
    int points = 0;
    while (r < at + h.cb) {
      WORD head[2];
      std::memcpy(head, buf.data() + r, sizeof head);
      EXPECT_EQ(head[0], TT_PRIM_QSPLINE);
      const auto* p = reinterpret_cast<const POINTFX*>(buf.data() + r + 4);
      // The last point of the spline is its end, back at the start point.
      POINTFX last;
      std::memcpy(&last, p + head[1] - 1, sizeof last);
      EXPECT_NEAR(Fx(last.x), Fx(h.pfxStart.x), 1e-4);
      EXPECT_NEAR(Fx(last.y), Fx(h.pfxStart.y), 1e-4);
      points += head[1];
      r += 4 + 8u * head[1];
    }
    // The start is the midpoint of two control points of the circle of
    // radius 30 (outer) or 20 (inner) about (35, 35), on the circle.
    const double dx = Fx(h.pfxStart.x) - 35, dy = Fx(h.pfxStart.y) - 35;
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), contourPoints.empty() ? 30.0 : 20.0,
                0.05);  // control points on whole font units
    contourPoints.push_back(points);
    at += h.cb;
  }
  EXPECT_EQ(contourPoints, (std::vector<int>{9, 9}));
}

TEST(WinGlyphs, UnicodeRangesListTheCodesOfTheSelectedFace) {
  {
    Selected s("Tarvo Test Sans", 100);
    const DWORD need = GetFontUnicodeRanges(s.dc, nullptr);
    std::vector<uint8_t> buf(need);
    auto* set = reinterpret_cast<GLYPHSET*>(buf.data());
    ASSERT_EQ(GetFontUnicodeRanges(s.dc, set), need);
    ASSERT_EQ(set->cRanges, 1u);
    EXPECT_EQ(set->ranges[0].wcLow, u' ');
    EXPECT_EQ(set->ranges[0].cGlyphs, 95);
    EXPECT_EQ(set->cGlyphsSupported, 95u);
  }
  Selected u("Arial Unicode MS", 100);
  const DWORD need = GetFontUnicodeRanges(u.dc, nullptr);
  std::vector<uint8_t> buf(need);
  auto* set = reinterpret_cast<GLYPHSET*>(buf.data());
  ASSERT_EQ(GetFontUnicodeRanges(u.dc, set), need);
  ASSERT_EQ(set->cRanges, 3u);
  EXPECT_EQ(set->ranges[1].wcLow, 0x4E00);
  EXPECT_EQ(set->ranges[2].wcLow, 0xAC00);
}

TEST(WinFonts, AnUnknownFaceIsAnsweredByTheFirstInstalledOne) {
  Selected s("No Such Face", 100);
  GLYPHMETRICS gm{};
  // The first face, "@Tarvo Test Vertical", has U+4E00 with a 1000 advance.
  GetGlyphOutlineW(s.dc, 0x4E00, GGO_NATIVE, &gm, 0, nullptr, &kIdentity);
  EXPECT_EQ(gm.gmCellIncX, 100);
}

TEST(WinFonts, PlannedFailuresAndNullArgumentsAnswerAsTheSystemDoes) {
  WinTestFailAt("GetDC", 1);
  EXPECT_EQ(GetDC(nullptr), nullptr);
  WinTestFailAt("CreateFontIndirectA", 1);
  LOGFONTA lf{};
  EXPECT_EQ(CreateFontIndirectA(&lf), nullptr);
  EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);
  HDC dc = GetDC(nullptr);
  EXPECT_EQ(SelectObject(dc, nullptr), HGDI_ERROR);
  // The system font of a fresh context has no outlines.
  GLYPHMETRICS gm{};
  EXPECT_EQ(GetGlyphOutlineW(dc, 'M', GGO_NATIVE, &gm, 0, nullptr, &kIdentity), GDI_ERROR);
  EXPECT_EQ(GetFontUnicodeRanges(dc, nullptr), 0u);
  WinTestFailAt("SelectObject", 1);
  HFONT f = CreateFontIndirectA(&lf);
  EXPECT_EQ(SelectObject(dc, f), HGDI_ERROR);
  EXPECT_EQ(DeleteObject(f), 1);
  EXPECT_EQ(ReleaseDC(nullptr, dc), 1);
  EXPECT_EQ(WinTestLiveObjects(), 0);
}

}  // namespace
