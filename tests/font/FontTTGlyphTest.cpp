// TrueType glyphs of the fixture faces: outlines, metrics and their text
// items, checked against FreeType's own decomposition of the same face.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/JkMem.h"
#include "font/FontTT.h"
#include "font/FontTTGlyph.h"

namespace {

constexpr const char* kSans = "Tarvo Test Sans";

struct Pt {
  double x, y;
};

// The contours of a glyph as FreeType decomposes it, in font units: per
// contour its start and every segment's end.
std::vector<std::vector<Pt>> Decompose(unsigned code) {
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  std::vector<std::vector<Pt>> out;
  EXPECT_EQ(FT_Init_FreeType(&lib), 0);
  EXPECT_EQ(FT_New_Face(lib, TARVO_TEST_FIXTURES "/fonts/TarvoTestSans.ttf", 0, &face), 0);
  EXPECT_EQ(FT_Load_Char(face, code, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP), 0);
  FT_Outline_Funcs f{};
  f.move_to = [](const FT_Vector* to, void* u) {
    static_cast<std::vector<std::vector<Pt>>*>(u)->push_back({{double(to->x), double(to->y)}});
    return 0;
  };
  f.line_to = [](const FT_Vector* to, void* u) {
    static_cast<std::vector<std::vector<Pt>>*>(u)->back().push_back({double(to->x), double(to->y)});
    return 0;
  };
  f.conic_to = [](const FT_Vector*, const FT_Vector* to, void* u) {
    static_cast<std::vector<std::vector<Pt>>*>(u)->back().push_back({double(to->x), double(to->y)});
    return 0;
  };
  EXPECT_EQ(FT_Outline_Decompose(&face->glyph->outline, &f, &out), 0);
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
  return out;
}

struct ItemsScope {
  int count = 0;
  JsFnTextItem* items = nullptr;
  ~ItemsScope() {
    fnTextItemsFree(count, items);
    JkMemFree(&items);
  }
};

// Distance from p to the circle of radius r about (35, 35) at height 100
// scaled by s.
double OffCircle(float x, float y, double r, double s) { return std::fabs(std::hypot(x - 35 * s, y - 35 * s) - r * s); }

TEST(TTGlyph, OGivesAPolylinePerRecordAndAClosingLinePerContour) {
  ItemsScope o;
  fnTTGlyphToItems(kSans, 'O', kFnTTRegular, 100, &o.count, &o.items);
  ASSERT_EQ(o.count, 4);
  const uint16_t types[] = {kFnItemPolyline2, kFnItemLine2, kFnItemPolyline2, kFnItemLine2};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(o.items[i].itemType, types[i]) << i;
  // Each closing line runs from the polyline's last point to its first
  // (the contour's start), and both contours start where FreeType's do
  // (FreeType halves in whole font units: within 0.05 each way here).
  const auto ft = Decompose('O');
  ASSERT_EQ(ft.size(), 2u);
  for (int c = 0; c < 2; ++c) {
    const JsFnTextItem& pl = o.items[2 * c];
    const JsFnTextItem& ln = o.items[2 * c + 1];
    EXPECT_FLOAT_EQ(ln.line.x1, pl.poly.points[2 * (pl.poly.count - 1)]);
    EXPECT_FLOAT_EQ(ln.line.y1, pl.poly.points[2 * (pl.poly.count - 1) + 1]);
    EXPECT_NEAR(ln.line.x2, ft[c][0].x * 0.1, 0.051);
    EXPECT_NEAR(ln.line.y2, ft[c][0].y * 0.1, 0.051);
    EXPECT_NEAR(pl.poly.points[0], ft[c][0].x * 0.1, 0.051);
    // Every end FreeType gives lies on the polyline's points.
    for (const Pt& e : ft[c]) {
      double best = 1e9;
      for (int k = 0; k < pl.poly.count; ++k)
        best = std::min(best, std::hypot(pl.poly.points[2 * k] - e.x * 0.1, pl.poly.points[2 * k + 1] - e.y * 0.1));
      EXPECT_LT(best, 0.075);
    }
  }
}

// The spline of "O" is near a circle (the font's own control points round
// it within 1% of the radius), so the flattening error shows as the chord
// midpoints' distance from the polyline's own points' circle fit: within
// the tolerance of the height, and never far from the circle.
void CheckFlattening(int height, double tol) {
  ItemsScope o;
  fnTTGlyphToItems(kSans, 'O', kFnTTRegular, height, &o.count, &o.items);
  ASSERT_EQ(o.count, 4);
  const double s = height / 100.0;
  for (int c = 0; c < 2; ++c) {
    const JsFnTextItem& pl = o.items[2 * c];
    const double r = c == 0 ? 30 : 20;
    ASSERT_GT(pl.poly.count, 8);
    for (int k = 0; k + 1 < pl.poly.count; ++k) {
      const float* p = pl.poly.points + 2 * k;
      // Vertices lie on the spline; the spline lies within 1% of the
      // circle, and the chord midpoints within the tolerance of it.
      EXPECT_LT(OffCircle(p[0], p[1], r, s), 0.01 * r * s) << k;
      const float mx = (p[0] + p[2]) / 2, my = (p[1] + p[3]) / 2;
      EXPECT_LT(OffCircle(mx, my, r, s), 0.01 * r * s + tol) << k;
    }
  }
}

TEST(TTGlyph, SplinesAreFlattenedWithinAFiveHundredthOfTheHeight) {
  CheckFlattening(100, 0.2);
  CheckFlattening(1000, 2.0);
}

TEST(TTGlyph, MetricsAndTheCapHeightComeFromTheSystemFont) {
  int box[4];
  int adv = 0;
  ASSERT_EQ(fnTTGlyphMetrics(kSans, 'M', kFnTTRegular, 100, box, &adv), 0);
  EXPECT_EQ(box[0], 10);
  EXPECT_EQ(box[1], 0);
  EXPECT_EQ(box[2], 70);
  EXPECT_EQ(box[3], 70);
  EXPECT_EQ(adv, 80);
  int cap = 0, size = 0;
  uint8_t* buf = nullptr;
  fnTTGlyphGetA(kSans, 'A', kFnTTBold, 100, &cap, &adv, &size, &buf);
  EXPECT_EQ(cap, 70);
  EXPECT_EQ(adv, 50);
  EXPECT_GT(size, 0);
  JkMemFree(&buf);
  // A blank has no outline; its width is still its advance.
  fnTTGlyphGetW(kSans, ' ', kFnTTRegular, 100, &cap, &adv, &size, &buf);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(buf, nullptr);
  ItemsScope sp;
  float width = 0;
  ASSERT_EQ(fnTTCharGet(' ', kSans, 0, 0, 0, 1, &sp.count, &sp.items, &width), 0);
  EXPECT_EQ(width, 50.0f);
  EXPECT_EQ(sp.count, 0);
  // The black-box width of "M" against its advance.
  ASSERT_EQ(fnTTCharGet('M', kSans, 0, 0, 1, 0, nullptr, nullptr, &width), 0);
  EXPECT_EQ(width, 60.0f);
  // No device context: no metrics.
  WinTestFailAt("GetDC", 1);
  EXPECT_EQ(fnTTGlyphMetrics(kSans, 'M', kFnTTRegular, 100, box, &adv), 1);
  EXPECT_EQ(box[2], 0);
}

TEST(TTGlyph, AFailureInTheMiddleOfAGlyphLeavesNoItems) {
  const long live = JkMemTestLiveBlocks();
  bool succeeded = false;
  for (int n = 1; n < 400 && !succeeded; ++n) {
    ItemsScope o;
    JkMemTestFailAt(n);
    fnTTGlyphToItems(kSans, 'B', kFnTTRegular, 100, &o.count, &o.items);
    JkMemTestFailAt(0);
    if (o.count == 0) {
      EXPECT_EQ(o.items, nullptr) << n;
    } else {
      succeeded = true;
      EXPECT_EQ(o.count, 4) << n;  // the straight record, two splines and the closing line
    }
  }
  EXPECT_TRUE(succeeded);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

// A native outline of one contour written by hand.
std::vector<uint8_t> Outline(DWORD cb, WORD type, WORD count, int points) {
  std::vector<uint8_t> b(16 + 4 + 8 * static_cast<size_t>(points));
  TTPOLYGONHEADER h{cb, TT_POLYGON_TYPE, {fnDblToFixed(0), fnDblToFixed(0)}};
  std::memcpy(b.data(), &h, sizeof h);
  const WORD head[2] = {type, count};
  std::memcpy(b.data() + 16, head, 4);
  for (int k = 0; k < points; ++k) {
    const POINTFX p{fnDblToFixed(k + 1), fnDblToFixed(k)};
    std::memcpy(b.data() + 20 + 8 * k, &p, sizeof p);
  }
  return b;
}

TEST(TTGlyph, TheOutlineWalkStaysInsideItsBytes) {
  struct Case {
    const char* what;
    DWORD cb;
    WORD type;
    WORD count;
    int points;
    int items;
  } cases[] = {
      {"a well-formed line record", 36, TT_PRIM_LINE, 2, 2, 2},
      {"a contour of size 0 ends the walk", 0, TT_PRIM_LINE, 2, 2, 0},
      {"a contour past the bytes ends the walk", 400, TT_PRIM_LINE, 2, 2, 0},
      {"a record whose count passes its contour", 36, TT_PRIM_LINE, 900, 2, 0},
      {"a record of no points is passed over", 20, TT_PRIM_LINE, 0, 0, 0},
      {"a cubic record is passed over", 36, TT_PRIM_CSPLINE, 2, 2, 0},
  };
  for (const Case& c : cases) {
    const auto b = Outline(c.cb, c.type, c.count, c.points);
    ItemsScope o;
    EXPECT_EQ(fnTTOutlineToItems(b.data(), static_cast<int>(b.size()), 0.2, &o.count, &o.items), 0) << c.what;
    EXPECT_EQ(o.count, c.items) << c.what;
  }
  // A record of more than 1,023 points is read whole.
  std::vector<uint8_t> b(16 + 4 + 8 * 3000);
  TTPOLYGONHEADER h{static_cast<DWORD>(b.size()), TT_POLYGON_TYPE, {fnDblToFixed(0), fnDblToFixed(0)}};
  std::memcpy(b.data(), &h, sizeof h);
  const WORD head[2] = {TT_PRIM_LINE, 3000};
  std::memcpy(b.data() + 16, head, 4);
  ItemsScope o;
  ASSERT_EQ(fnTTOutlineToItems(b.data(), static_cast<int>(b.size()), 0.2, &o.count, &o.items), 0);
  ASSERT_EQ(o.count, 2);
  EXPECT_EQ(o.items[0].poly.count, 3001);
}

}  // namespace
