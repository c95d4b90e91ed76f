// Glyph drawing and placement: stroke and TrueType glyphs as items, arcs
// and curves flattened, decorations, advances by sector, the point
// transform and Thai clusters.
#include <cmath>
#include <cstring>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "font/FontGlyph.h"
#include "font/FontStroke.h"
#include "font/FontTableTest.h"

namespace {

struct Items {
  int count = 0;
  JsFnTextItem* items = nullptr;
  ~Items() { clear(); }
  void clear() {
    fnTextItemsFree(count, items);
    JkMemFree(&items);
    count = 0;
  }
};

class Glyphs : public FontTableTest {
 protected:
  void SetUp() override {
    FontTableTest::SetUp();
    Stroke("jkstroke.fnt", "Tarvo Test Stroke");
    Table("2\n1 jkstroke.fnt\n");
    char name[37] = "Tarvo Test Stroke";
    ASSERT_EQ(fnFontLoad(name, sizeof name, &stroke_), 0);
  }
  FnFontSlot* stroke_ = nullptr;
};

TEST_F(Glyphs, AStrokeGlyphReadsItsRecordFromTheImage) {
  Items a;
  float adv = 0;
  ASSERT_EQ(fnGlyphItemsGet('A', stroke_, 0, 0, 0, 1, &a.count, &a.items, &adv), 0);
  EXPECT_EQ(adv, 18.0f);
  ASSERT_EQ(a.count, 3);
  EXPECT_EQ(a.items[0].itemType, kFnItemLine);
  EXPECT_EQ(a.items[2].line.x1, 4.0f);
  EXPECT_EQ(a.items[2].line.y2, 7.0f);
  size_t room = 0;
  ASSERT_EQ(JkMemSize(a.items, &room), 0);
  EXPECT_EQ(room, sizeof(JsFnTextItem) * 7);  // four to spare
  Items b;
  ASSERT_EQ(fnGlyphItemsGet('B', stroke_, 0, 0, 0, 1, &b.count, &b.items, &adv), 0);
  ASSERT_EQ(b.count, 3);
  EXPECT_EQ(b.items[0].itemType, kFnItemPolyline);
  EXPECT_EQ(b.items[0].poly.count, 4);
  EXPECT_EQ(b.items[1].itemType, kFnItemArc3);
  EXPECT_EQ(b.items[2].itemType, kFnItemPolygon);
  EXPECT_EQ(b.items[2].polygon.counts[0], 4);
  EXPECT_EQ(b.items[2].polygon.points[2], 8.0f);
  Items c;
  ASSERT_EQ(fnGlyphItemsGet('C', stroke_, 0, 0, 0, 1, &c.count, &c.items, &adv), 0);
  EXPECT_EQ(c.items[0].itemType, kFnItemArc);
  EXPECT_EQ(c.items[0].arc.end, 330.0f);
  EXPECT_EQ(c.items[1].itemType, kFnItemCurve);
  // Without build: the advance alone; missing glyphs.
  Items none;
  ASSERT_EQ(fnGlyphItemsGet(' ', stroke_, 0, 0, 0, 0, &none.count, &none.items, &adv), 0);
  EXPECT_EQ(adv, 16.0f);
  EXPECT_EQ(none.items, nullptr);
  EXPECT_EQ(fnGlyphItemsGet('Z', stroke_, 0, 0, 0, 1, &none.count, &none.items, &adv), 1);
  EXPECT_EQ(fnGlyphItemsGet(65601, stroke_, 0, 0, 0, 1, &none.count, &none.items, &adv), 1);
}

TEST_F(Glyphs, ARecordPastTheImageIsRefusedAndMemoryFailuresKeepTheCount) {
  FnFontSlot cut = *stroke_;
  cut.imageSize = cut.symIndex[3] + 6;  // 'C' cut in its counts
  Items c;
  float adv = 0;
  EXPECT_EQ(fnGlyphItemsGet('C', &cut, 0, 0, 0, 1, &c.count, &c.items, &adv), 1);
  EXPECT_EQ(c.count, 0);
  ASSERT_EQ(fnGlyphItemsGet('A', stroke_, 0, 0, 0, 1, &c.count, &c.items, &adv), 0);
  for (int n = 1; n <= 3; ++n) {
    JkMemTestFailAt(n);
    EXPECT_EQ(fnGlyphItemsGet('B', stroke_, 0, 0, 0, 1, &c.count, &c.items, &adv), kFnGlyphNoMem) << n;
    JkMemTestFailAt(0);
    EXPECT_EQ(c.count, 3) << n;
  }
}

JsFnTextItem ArcItem(float start, float end) {
  JsFnTextItem it{};
  it.itemType = kFnItemArc;
  it.arc = {10, 10, 5, start, end};
  return it;
}

TEST_F(Glyphs, ArcsAndCurvesAreFlattened) {
  JsFnTextItem items[2] = {ArcItem(0, 90), ArcItem(90, 0)};
  float box[4];
  ASSERT_EQ(fnItemsFlatten(0, 2, 2, items, 0, box), 0);
  ASSERT_EQ(items[0].itemType, kFnItemPolyline);
  ASSERT_EQ(items[0].poly.count, 17);
  EXPECT_NEAR(items[0].poly.points[0], 15, 1e-5);
  EXPECT_NEAR(items[0].poly.points[33], 15, 1e-5);  // (10, 15) at 90 degrees
  // From 90 down to 0 runs the long way round, 270 degrees.
  ASSERT_EQ(items[1].poly.count, 17);
  EXPECT_NEAR(items[1].poly.points[2 * 8], 10 + 5 * std::cos(3.14159265359 / 2 + 3 * 3.14159265359 / 4), 1e-5);
  EXPECT_NEAR(box[0], 5, 0.05);  // 180 degrees lies between two samples
  EXPECT_FLOAT_EQ(box[3], 15);
  fnTextItemsFree(2, items);
  // Quality 2: 33 points; a three-point arc on its circle, counter-clockwise.
  JsFnTextItem q[2] = {ArcItem(0, 90), {}};
  q[1].itemType = kFnItemArc3;
  q[1].arc3 = {20, 10, 10, 20, 0, 10};  // about (10, 10), radius 10, through the top
  ASSERT_EQ(fnItemsFlatten(0, 2, 2, q, 2, box), 0);
  EXPECT_EQ(q[0].poly.count, 33);
  ASSERT_EQ(q[1].poly.count, 33);
  EXPECT_NEAR(q[1].poly.points[2 * 16 + 1], 20, 1e-4);
  fnTextItemsFree(2, q);
  // Coinciding points: the glyph fails.
  JsFnTextItem bad{};
  bad.itemType = kFnItemArc3;
  bad.arc3 = {1, 1, 1.05f, 1, 1, 1.05f};
  EXPECT_EQ(fnItemsFlatten(0, 1, 1, &bad, 0, box), 1);
}

TEST_F(Glyphs, ABezierIsFlattenedWithinOneUnitAndEndsOnCoincidingPoints) {
  JsFnTextItem it{};
  it.itemType = kFnItemCurve;
  it.poly.count = 3;
  ASSERT_EQ(JkMemAlloc(sizeof(float) * 6, &it.poly.points), 0);
  const float ctrl[6] = {0, 0, 50, 100, 100, 0};
  std::memcpy(it.poly.points, ctrl, sizeof ctrl);
  float box[4];
  ASSERT_EQ(fnItemsFlatten(0, 1, 1, &it, 0, box), 0);
  ASSERT_EQ(it.itemType, kFnItemPolyline);
  ASSERT_GT(it.poly.count, 4);
  EXPECT_FLOAT_EQ(it.poly.points[2 * (it.poly.count - 1)], 100);
  for (int k = 0; k < it.poly.count; ++k) {
    const double x = it.poly.points[2 * k], y = it.poly.points[2 * k + 1];
    EXPECT_NEAR(y, 2 * x * (1 - x / 100), 1e-3);  // on the parabola
  }
  fnTextItemsFree(1, &it);
  // Every control point at one place, under a feature version that calls
  // such a polygon not flat: the subdivision still ends.
  const int version = JgFtrVersion;
  JgFtrVersion = 1800;
  JsFnTextItem same{};
  same.itemType = kFnItemCurve;
  same.poly.count = 4;
  ASSERT_EQ(JkMemAlloc(sizeof(float) * 8, &same.poly.points), 0);
  for (int k = 0; k < 8; ++k) same.poly.points[k] = 7;
  EXPECT_EQ(fnItemsFlatten(0, 1, 1, &same, 0, box), 0);
  EXPECT_EQ(same.itemType, kFnItemPolyline);
  EXPECT_LE(same.poly.count, 65535);
  fnTextItemsFree(1, &same);
  JgFtrVersion = version;
}

TEST_F(Glyphs, DecorationLinesLieAtTheFontsHeights) {
  JsFnTextAttr at{};
  at.lineFlags = 7;
  at.spacing = 0.2f;
  const float box[4] = {0, 0, 10, 10};
  Items s;
  float adv = 0;
  ASSERT_EQ(fnGlyphItemsGet('A', stroke_, 0, 0, 0, 1, &s.count, &s.items, &adv), 0);
  ASSERT_EQ(fnTextDecorAdd(&s.count, &s.items, 0, box, &at, stroke_, adv), 0);
  ASSERT_EQ(s.count, 6);
  const float up = stroke_->heightUp, pad = 0.2f * 0.5f * stroke_->widthScale;
  const float ys[3] = {0.25f * up, 1.75f * up, 1.0f * up};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(s.items[3 + k].itemType, kFnItemDecoLine);
    EXPECT_FLOAT_EQ(s.items[3 + k].line.y1, ys[k]);
    EXPECT_FLOAT_EQ(s.items[3 + k].line.x1, -pad);
    EXPECT_FLOAT_EQ(s.items[3 + k].line.x2, 18 + pad);
  }
  // A TrueType font: below the baseline, above the capitals, through them.
  FnFontSlot tt{};
  tt.byteKind = kFnTrueType;
  tt.heightUp = tt.widthScale = 70;
  const struct {
    uint8_t flags;
    std::vector<float> ys;
  } cases[] = {{7, {-0.25f * 70, 1.25f * 70, 0.5f * 70}}, {5, {-0.25f * 70, 0.5f * 70}}};
  for (const auto& c : cases) {
    at.lineFlags = c.flags;
    Items t;
    ASSERT_EQ(fnGlyphItemsGet('A', stroke_, 0, 0, 0, 1, &t.count, &t.items, &adv), 0);
    ASSERT_EQ(fnTextDecorAdd(&t.count, &t.items, 0, box, &at, &tt, adv), 0);
    ASSERT_EQ(t.count, 3 + static_cast<int>(c.ys.size())) << int(c.flags);
    for (size_t k = 0; k < c.ys.size(); ++k) EXPECT_FLOAT_EQ(t.items[3 + k].line.y1, c.ys[k]) << int(c.flags);
    // No advance: nothing added.
    ASSERT_EQ(fnTextDecorAdd(&t.count, &t.items, 0, box, &at, &tt, 0), 0);
    EXPECT_EQ(t.count, 3 + static_cast<int>(c.ys.size()));
  }
}

JsFnTextAttr Attr(float angle) {
  JsFnTextAttr at{};
  at.height = 10;
  at.aspect = 1;
  at.scale = 1;
  at.taper = 1;
  at.angle = angle;
  return at;
}

TEST_F(Glyphs, AdvancesFollowThePitchAndTheSector) {
  JsFnTextAttr at = Attr(0);
  at.pitchMode = 2;
  at.spacing = 0.1f;
  at.scale = 2;
  JsFnTextLayout lay{};
  fnTextMetricsSet(&at, stroke_, &lay);
  const float box[4] = {0, 0, 5, 5};
  float adv = 0;
  ASSERT_EQ(fnCharAdvance(0, &at, &lay, box, &adv, 3, stroke_), 0);
  EXPECT_FLOAT_EQ(adv, (stroke_->widthScale * lay.xScale + 0.1f * 10) * 2);
  EXPECT_FLOAT_EQ(lay.nextPen[0], adv);
  // Text at 180 degrees: each character moves back by the difference
  // between its advance and the one before.
  JsFnTextAttr back = Attr(180);
  JsFnTextLayout l{};
  fnTextMetricsSet(&back, stroke_, &l);
  ASSERT_EQ(fnCharAdvance(0, &back, &l, box, &adv, 21, stroke_), 0);
  const float first = adv;
  const float pen1 = l.pen[0];
  ASSERT_EQ(fnCharAdvance(1, &back, &l, box, &adv, 18, stroke_), 0);
  EXPECT_FLOAT_EQ(adv, 18 * l.xScale);
  EXPECT_NEAR(l.pen[0], -(pen1 + first + (adv - first)), 1e-4);  // turned by 180
  // An angle outside every sector of the table is taken modulo 360.
  JsFnTextAttr wrap = Attr(-250);
  JsFnTextLayout w{};
  fnTextMetricsSet(&wrap, stroke_, &w);
  ASSERT_EQ(fnCharAdvance(0, &wrap, &w, box, &adv, 21, stroke_), 0);
  EXPECT_FLOAT_EQ(adv, 10.0f);  // sector C (110 degrees): spacing 0, the height
}

TEST_F(Glyphs, PointsMoveThroughSlantTaperAndRotation) {
  // "AB" at angle 30, slant 15, taper 0.5: each point of the placed lines of
  // A, computed here by the formulas.
  JsFnTextAttr at = Attr(30);
  at.slant = 15;
  at.taper = 0.5f;
  JsFnTextLayout lay{};
  lay.textWidth = 40;
  fnTextMetricsSet(&at, stroke_, &lay);
  const double sx = lay.xScale, sy = lay.yScale;
  for (int c = 0; c < 2; ++c) {
    Items g;
    float adv = 0;
    ASSERT_EQ(fnGlyphItemsGet(c == 0 ? 'A' : 'B', stroke_, 0, 0, 0, 1, &g.count, &g.items, &adv), 0);
    std::vector<float> raw;
    for (int i = 0; i < g.count; ++i)
      if (g.items[i].itemType == kFnItemLine)
        raw.insert(raw.end(), {g.items[i].line.x1, g.items[i].line.y1, g.items[i].line.x2, g.items[i].line.y2});
    const float before[2] = {lay.nextPen[0], lay.nextPen[1]};
    ASSERT_EQ(fnCharItemsPlace(c, &at, &g.count, &g.items, adv, &lay, stroke_), 0);
    // The pen: the next pen (unturned) turned about the origin by 30.
    const double a = 30 * 3.14159265359 / 180;
    EXPECT_NEAR(lay.pen[0], before[0] * std::cos(a) - before[1] * std::sin(a), 1e-4);
    size_t k = 0;
    for (int i = 0; i < g.count && c == 0; ++i) {
      if (g.items[i].itemType != kFnItemLine) continue;
      for (int e = 0; e < 2; ++e, k += 2) {
        double x = raw[k] * sx + lay.pen[0], y = raw[k + 1] * sy + lay.pen[1];  // scaled, moved by pen - origin
        x -= std::tan(15 * 3.14159265359 / 180) * y;                            // slant
        y = ((0.5 - 1) / 40 * x + 1) * y;                                       // taper
        x -= lay.pen[0], y -= lay.pen[1];                                       // back
        const float* p = e == 0 ? &g.items[i].line.x1 : &g.items[i].line.x2;
        EXPECT_NEAR(p[0], x + lay.pen[0], 1e-3) << i << " " << e;
        EXPECT_NEAR(p[1], y + lay.pen[1], 1e-3) << i << " " << e;
      }
    }
  }
  EXPECT_NEAR(lay.runAdvance, (18 + 21) * sx, 1e-4);
  // A text of no width keeps its points' heights (no taper).
  JsFnTextLayout flat{};
  fnTextMetricsSet(&at, stroke_, &flat);
  float x = 3, y = 4;
  at.slant = 0;
  fnTextMetricsSet(&at, stroke_, &flat);
  ASSERT_EQ(fnTextPtXform(&x, &y, &at, &flat), 0);
  EXPECT_FLOAT_EQ(y, 4);
  EXPECT_FLOAT_EQ(x, 3);
}

TEST_F(Glyphs, ThaiClustersInAStrokeFont) {
  JkLangSet("Thai");
  int32_t pair = 0, cluster = 0;
  uint32_t code = 0;
  const char16_t three[] = {161, 216, 232, 0};
  fnCharCodeGet(three, stroke_, &pair, &code, &cluster);
  EXPECT_EQ(code, 161u);
  EXPECT_EQ(cluster, 3);
  const char16_t two[] = {161, 232, 216, 0};
  fnCharCodeGet(two, stroke_, &pair, &code, &cluster);
  EXPECT_EQ(cluster, 2);
  const char16_t thaiBlock[] = {0x0E01, 0x0E38, 0x0E48, 0};  // the same consonant, 216 and tone in Unicode
  fnCharCodeGet(thaiBlock, stroke_, &pair, &code, &cluster);
  EXPECT_EQ(code, 161u);
  EXPECT_EQ(cluster, 3);
  // A cluster's advance is 0 (the fixture font has none of these glyphs:
  // the last glyph drawn is missing).
  JsFnTextAttr at = Attr(0);
  JsFnTextLayout lay{};
  int32_t pos = 0;
  Items it;
  float adv = 5;
  EXPECT_EQ(fnClusterItemsGet(three, &pos, stroke_, &at, &lay, 161, 3, 1, &it.count, &it.items, &adv), 1);
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(adv, 0.0f);
  // In English there are no clusters; a pair of surrogates is one code.
  JkLangSet("English");
  fnCharCodeGet(three, stroke_, &pair, &code, &cluster);
  EXPECT_EQ(cluster, 0);
  FnFontSlot uni{};
  uni.byteKind = kFnUnicode;
  const char16_t smile[] = {0xD83D, 0xDE00, 0};
  fnCharCodeGet(smile, &uni, &pair, &code, &cluster);
  EXPECT_EQ(pair, 1);
  EXPECT_EQ(code, 0x1F600u);
}

TEST_F(Glyphs, AThaiMarkSitsOnItsBaseGlyph) {
  // 'A' as the base (box 1 to 17), 'C' as the mark (box 2 to 18).
  Items g;
  float adv = 0;
  ASSERT_EQ(fnGlyphItemsGet('A', stroke_, 0, 0, 0, 1, &g.count, &g.items, &adv), 0);
  const int first = g.count;
  ASSERT_EQ(fnGlyphItemsGet('C', stroke_, 0, 0, 0, 1, &g.count, &g.items, &adv), 0);
  const float curveStart = g.items[first + 1].poly.points[0];
  JsFnTextAttr a{};
  a.taper = 1;
  JsFnTextLayout l{};
  l.xScale = l.yScale = l.commonScale = 1;
  ASSERT_EQ(fnMarkItemsPlace(&a, first, g.count, g.items, &l), 0);
  // Moved right by the base's width (16) and half the mark's (8).
  EXPECT_FLOAT_EQ(g.items[first + 1].poly.points[0], curveStart + 16 + 8);
}

TEST_F(Glyphs, ATrueTypeGlyphComesFromTheFace) {
  FnFontSlot tt{};
  std::strcpy(tt.fontName, "Tarvo Test Sans");
  tt.byteKind = kFnTrueType;
  Items g;
  float adv = 0;
  ASSERT_EQ(fnGlyphItemsGet('M', &tt, 0, 0, 0, 1, &g.count, &g.items, &adv), 0);
  EXPECT_EQ(adv, 80.0f);
  ASSERT_EQ(g.count, 2);  // one polyline and its closing line
  EXPECT_EQ(g.items[0].itemType, kFnItemPolyline2);
  EXPECT_EQ(g.items[1].itemType, kFnItemLine2);
  ASSERT_EQ(fnGlyphItemsGet('M', &tt, 0, 0, 1, 0, &g.count, &g.items, &adv), 0);
  EXPECT_EQ(adv, 60.0f);  // the black-box width
}

}  // namespace
