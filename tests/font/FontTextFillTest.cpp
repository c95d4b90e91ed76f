// Filled TrueType characters: the contours of an outline, the triangles of
// the tessellator covering exactly the outline's area with its holes open,
// nothing for stroke glyphs, blanks and broken outlines, and groups split
// at their 16-bit count.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/JkMem.h"
#include "font/FontGlyph.h"
#include "font/FontStroke.h"
#include "font/FontTextFill.h"

namespace {

using Items = FnTextItemsOwned;

FnFontSlot Sans() {
  FnFontSlot tt{};
  std::strcpy(tt.fontName, "Tarvo Test Sans");
  tt.byteKind = kFnTrueType;
  return tt;
}

double Cross(const float* a, const float* b, const float* c) {
  return ((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])) / 2;
}

// The area the triangle groups cover (each triangle counted once).
double TriangleArea(const Items& it, int from) {
  double sum = 0;
  for (int i = from; i < it.count; ++i) {
    const auto& t = it.items[i].tris;
    EXPECT_EQ(it.items[i].itemType, kFnItemTriangles);
    const float* p = t.points;
    for (int k = 0; k + 2 < t.count; k += (t.mode == 4 ? 3 : 1)) {
      const float* a = t.mode == 6 ? p : p + 2 * k;
      const float* b = p + 2 * (k + 1);
      const float* c = p + 2 * (k + 2);
      sum += std::fabs(Cross(a, b, c));
    }
  }
  return sum;
}

// The signed area of the outline's contours: holes run the other way.
double OutlineArea(const std::vector<FnContour>& cs) {
  double sum = 0;
  for (const FnContour& c : cs)
    for (size_t k = 0; k < c.size(); ++k) {
      const auto& a = c[k];
      const auto& b = c[(k + 1) % c.size()];
      sum += (a[0] * b[1] - b[0] * a[1]) / 2;
    }
  return sum;
}

TEST(TextFill, AnOHasTwoContoursAndItsHoleStaysOpen) {
  const FnFontSlot tt = Sans();
  Items o;
  float adv = 0;
  ASSERT_EQ(fnGlyphItemsGet('O', &tt, 0, 0, 0, 1, &o.count, &o.items, &adv), 0);
  std::vector<FnContour> cs;
  int n = 0;
  ASSERT_EQ(fnTextContoursGet(o.count, o.items, &n, &cs), 0);
  ASSERT_EQ(n, 2);
  const double area = std::fabs(OutlineArea(cs));
  const double outer = std::fabs(OutlineArea({cs[0]})), inner = std::fabs(OutlineArea({cs[1]}));
  EXPECT_NEAR(area, outer - inner, 1e-6 * outer);  // the inner ring runs the other way
  const int outline = o.count;
  ASSERT_EQ(fnTextItemsFill(&o.count, &o.items), 0);
  ASSERT_GT(o.count, outline);
  for (int i = 0; i < outline; ++i) EXPECT_NE(o.items[i].itemType, kFnItemTriangles);
  EXPECT_NEAR(TriangleArea(o, outline), area, 1e-3 * area);
}

// The tessellator's queue breaks on coordinates that are not finite or
// beyond its limit: such an outline is refused before it is handed over.
TEST(TextFill, CoordinatesTheTessellatorCannotTakeAreRefused) {
  for (double bad : {std::nan(""), HUGE_VAL, -1.0e151}) {
    const std::vector<FnContour> cs = {{{0, 0, 0}, {10, 0, 0}, {bad, 10, 0}, {0, 10, 0}}};
    FnTessResult result;
    EXPECT_EQ(fnTessRun(cs, 1, &result), 1) << bad;
    EXPECT_TRUE(result.primitives.empty()) << bad;
  }
  const std::vector<FnContour> square = {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}};
  FnTessResult result;
  ASSERT_EQ(fnTessRun(square, 1, &result), 0);
  EXPECT_FALSE(result.primitives.empty());
}

TEST(TextFill, NothingToFill) {
  // A stroke glyph's lines and polylines, a blank, no items.
  JsFnTextItem stroke[2] = {};
  stroke[0].itemType = kFnItemLine;
  stroke[0].line = {0, 0, 1, 1};
  stroke[1].itemType = kFnItemPolyline;
  int count = 2;
  JsFnTextItem* items = stroke;
  EXPECT_EQ(fnTextItemsFill(&count, &items), 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(items, stroke);
  const FnFontSlot tt = Sans();
  Items blank;
  float adv = 0;
  ASSERT_EQ(fnGlyphItemsGet(' ', &tt, 0, 0, 0, 1, &blank.count, &blank.items, &adv), 0);
  const int before = blank.count;
  EXPECT_EQ(fnTextItemsFill(&blank.count, &blank.items), 0);
  EXPECT_EQ(blank.count, before);
  int none = 0;
  JsFnTextItem* null = nullptr;
  EXPECT_EQ(fnTextItemsFill(&none, &null), 0);
  // A contour closed before it has a point: no fill, no failure.
  JsFnTextItem broken[1] = {};
  broken[0].itemType = kFnItemLine2;
  count = 1;
  items = broken;
  EXPECT_EQ(fnTextItemsFill(&count, &items), 0);
  EXPECT_EQ(count, 1);
  std::vector<FnContour> cs;
  int n = 5;
  EXPECT_EQ(fnTextContoursGet(1, broken, &n, &cs), 1);
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(cs.empty());
}

TEST(TextFill, MemoryFailuresLeaveTheOutline) {
  const FnFontSlot tt = Sans();
  Items o;
  float adv = 0;
  ASSERT_EQ(fnGlyphItemsGet('O', &tt, 0, 0, 0, 1, &o.count, &o.items, &adv), 0);
  const int outline = o.count;
  const long live = JkMemTestLiveBlocks();
  for (int k = 1; k < 8; ++k) {
    JkMemTestFailAt(k);
    const int st = fnTextItemsFill(&o.count, &o.items);
    JkMemTestFailAt(0);
    if (st == 0) break;
    EXPECT_EQ(st, 1) << k;
    EXPECT_EQ(o.count, outline) << k;
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << k;
  }
}

TEST(TextFill, LongGroupsAreSplitAtTheirCount) {
  // Triangles, a strip and a fan of 70,000 points: the same triangles in
  // groups of at most 65,535 points.
  for (const uint16_t mode : {uint16_t(4), uint16_t(5), uint16_t(6)}) {
    FnTessResult r;
    const size_t n = mode == 4 ? 69999 : 70000;
    FnTessResult::Primitive p{mode, {}};
    for (size_t i = 0; i < n; ++i) {
      p.points.push_back(static_cast<float>(i));
      p.points.push_back(static_cast<float>(i % 2));
    }
    r.primitives.push_back(p);
    Items it;
    ASSERT_EQ(fnTessToItems(r, &it.items, &it.count), 0);
    ASSERT_EQ(it.count, 2) << mode;
    size_t triangles = 0;
    for (int i = 0; i < it.count; ++i) {
      const auto& t = it.items[i].tris;
      EXPECT_EQ(t.mode, mode);
      EXPECT_LE(t.count, 65535);
      triangles += mode == 4 ? t.count / 3 : t.count - 2;
    }
    EXPECT_EQ(triangles, mode == 4 ? n / 3 : n - 2) << mode;
    const auto& second = it.items[1].tris;
    if (mode == 6) {
      EXPECT_EQ(second.points[0], 0.0f);      // the fan's centre
      EXPECT_EQ(second.points[2], 65534.0f);  // the rim point the first group ended at
    }
    if (mode == 5) {
      EXPECT_EQ(second.points[0], 65532.0f);  // an even start, two points shared
    }
  }
}

}  // namespace
