// The text buffer: items written in its form with its growth rule, their
// box and their words, and the refusal of buffers that do not hold their
// items; the copy and mirroring of text items and the splitting of long
// polylines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "font/FontTextBuf.h"
#include "font/FontTextItem.h"

namespace {

// The vector ends at used, not capacity, so the spare room of a buffer never enters a comparison.
// The item count in word 0 is part of it.
std::vector<float> Words(const JsFnTextBuf& b) { return std::vector<float>(b.data, b.data + b.used); }

JsFnTextItem Line(uint16_t type, float x1, float y1, float x2, float y2) {
  JsFnTextItem it{};
  it.itemType = type;
  it.line = {x1, y1, x2, y2};
  return it;
}

TEST(FnTextBuf, ItemsAreWrittenInTheBuffersForm) {
  float pts[4] = {1, 2, 3, 4};
  char path[] = "a\xE9";
  JsFnTextItem items[7] = {};
  items[0] = Line(kFnItemLine2, 1, 2, 3, 4);
  items[1] = Line(kFnItemDecoLine, 5, 6, 7, 8);
  items[2].itemType = kFnItemPolyline3;
  items[2].poly = {2, pts};
  items[3].itemType = kFnItemArc;
  items[3].arc = {1, 2, 3, 90, 180};
  items[4].itemType = kFnItemImage;
  items[4].image = {path, 1, 2, 3, 4};
  items[5].itemType = 77;  // no item of the buffer: left out
  items[6].itemType = kFnItemPolyline2;
  items[6].poly = {1, pts};
  JsFnTextBuf b{};
  ASSERT_EQ(fnTextBufAdd(&b, 7, items), 0);
  // The words are compared exactly, so the factor is rounded to float first and the products below
  // are taken in float as well.
  const float deg = static_cast<float>(3.14159265358979323846 / 180.0);
  // Seven items go in and six are counted. Both line types are written as type 2 and both polyline
  // types as 3, the arc's degrees become radians, and the image carries its path as length 3 with
  // the closing zero counted. Characters are stored signed: 0xE9 is 233 - 256 = -23.
  const std::vector<float> want = {6, 2, 1, 2,        3,         4,  2, 5,   6,   7, 8, 3, 2, 1, 2, 3, 4, 6,
                                   1, 2, 3, 90 * deg, 180 * deg, 28, 3, 'a', -23, 0, 1, 2, 3, 4, 3, 1, 1, 2};
  EXPECT_EQ(Words(b), want);
  int words = 0;
  // This call is given no length: it finds the end by walking the items from the count in word 0,
  // and has to arrive at the same 36 words that adding them recorded.
  ASSERT_EQ(fnTextBufWords(b.data, &words), 0);
  EXPECT_EQ(words, b.used);
  JkMemFree(&b.data);
}

TEST(FnTextBuf, TheRoomGrowsByItsRule) {
  JsFnTextBuf b{};
  std::vector<float> pts(2 * 600, 1.0f);
  JsFnTextItem big{};
  big.itemType = kFnItemPolyline;
  big.poly = {600, pts.data()};                             // 1202 words
  const JsFnTextItem line = Line(kFnItemLine, 0, 0, 1, 1);  // 5 words
  ASSERT_EQ(fnTextBufAdd(&b, 1, &line), 0);
  // The first room is the count word, the 5 words of the line and 1000 spare, 1006 in all.
  EXPECT_EQ(b.capacity, 1 + 5 + 1000);
  EXPECT_EQ(b.used, 6);
  ASSERT_EQ(fnTextBufAdd(&b, 1, &big), 0);  // 6 + 1202 would pass 1006
  // A room that is too small becomes twice the old one plus the words being added: 2012 + 1202 =
  // 3214.
  EXPECT_EQ(b.capacity, 2 * 1006 + 1202);
  EXPECT_EQ(b.used, 1208);
  ASSERT_EQ(fnTextBufAdd(&b, 1, &line), 0);
  EXPECT_EQ(b.capacity, 3214);
  EXPECT_EQ(b.data[0], 3.0f);
  // A room that cannot be made leaves the buffer.
  const JsFnTextBuf before = b;
  // The first call of the loop needs no memory, since 1213 + 1202 = 2415 words still fit in 3214.
  // The second would need 3617, so its growth is the first allocation, and that one fails.
  JkMemTestFailAt(1);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(fnTextBufAdd(&b, 1, &big), i == 0 ? 0 : 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(b.data, before.data);
  EXPECT_EQ(b.used, before.used + 1202);
  EXPECT_EQ(b.data[0], 4.0f);
  JkMemFree(&b.data);
  EXPECT_EQ(fnTextBufAdd(nullptr, 1, &line), 1);
}

TEST(FnTextBuf, TheBoxTakesEveryPointOfEveryItem) {
  // The nines show that a buffer without items still has its box written, as zeros.
  float box[4] = {9, 9, 9, 9};
  const float none[] = {0};
  ASSERT_EQ(fnTextBufBox(none, 1, box), 0);
  EXPECT_EQ(std::vector<float>(box, box + 4), (std::vector<float>{0, 0, 0, 0}));
  const float image[] = {1, 28, 3, 'a', 'b', 0, 10, 20, 5, 2};
  ASSERT_EQ(fnTextBufBox(image, 10, box), 0);
  EXPECT_EQ(std::vector<float>(box, box + 4), (std::vector<float>{10, 20, 15, 22}));
  // A line, a polyline, a polygon of two loops, a triangle group, a
  // three-point arc, a curve, an arc.
  const float all[] = {7, 2, -1, 0,  1, 1, 3, 1, 4, -2, 4, 2, 1, 2, 0,  8, 1,  9,  3, 9, 21,
                       5, 1, 0,  -5, 8, 1, 2, 3, 4, 5,  6, 9, 1, 0, 30, 6, 50, 50, 1, 0, 3};
  // The line gives the smallest x, -1, the triangle group the smallest y, -5, and the arc of
  // radius 1 about (50, 50) both maxima, 51.
  ASSERT_EQ(fnTextBufBox(all, sizeof all / sizeof all[0], box), 0);
  EXPECT_EQ(std::vector<float>(box, box + 4), (std::vector<float>{-1, -5, 51, 51}));
}

TEST(FnTextBuf, ABufferThatDoesNotHoldItsItemsIsRefused) {
  // Each comparison with a NaN except != is false, so a test such as "count < 0" alone would let
  // it through.
  const float nan = std::nanf("");
  const struct {
    const char* what;
    std::vector<float> words;
  } cases[] = {
      {"a count that is not a number", {nan}},
      {"a negative count", {-1}},
      {"more items than words", {5, 2, 0, 0, 0, 0}},
      {"a polyline count past the words", {1, 3, 40, 0, 0}},
      {"a polyline count that is not a number", {1, 3, nan, 0, 0}},
      {"a fractional count", {1, 3, 1.5f, 0, 0, 0}},
      {"a polygon of more than 65,536 loops", {1, 4, 65537}},
      {"an image past the words", {1, 28, 9, 'a'}},
      {"a type of no item", {1, 5, 0, 0}},
      {"a type that is not a number", {1, nan, 0}},
  };
  for (const auto& c : cases) {
    JkErrTestClear();
    float box[4];
    EXPECT_EQ(fnTextBufBox(c.words.data(), static_cast<int>(c.words.size()), box), 1) << c.what;
    EXPECT_EQ(JkErrTestCount(), 1) << c.what;
    float* block = nullptr;
    // The word count takes no length argument, so each case is put in a heap block of exactly its
    // own size.
    ASSERT_EQ(JkMemDup(c.words.size() * sizeof(float), c.words.data(), &block), 0);
    int words = -7;
    EXPECT_EQ(fnTextBufWords(block, &words), 1) << c.what;
    EXPECT_EQ(words, -7);
    JkMemFree(&block);
  }
  // The box covers the items before the one that does not fit.
  const float partial[] = {2, 2, 1, 1, 2, 2, 3, 99, 0};
  float box[4];
  EXPECT_EQ(fnTextBufBox(partial, 9, box), 1);
  EXPECT_EQ(std::vector<float>(box, box + 4), (std::vector<float>{1, 1, 2, 2}));
  int type = 0, next = 0;
  EXPECT_EQ(fnTextBufNext(partial, 9, 1, &type, &next), 0);
  EXPECT_EQ(type, 2);
  EXPECT_EQ(next, 6);
  EXPECT_EQ(fnTextBufNext(partial, 9, 6, &type, &next), 1);
  // Position 0 is the count word, where no item can start.
  EXPECT_EQ(fnTextBufNext(partial, 9, 0, &type, &next), 1);
}

TEST(FnTextItems, CopiesAreDeepAndAFailedCopyLeavesTheCount) {
  const long live = JkMemTestLiveBlocks();
  float pts[6] = {1, 2, 3, 4, 5, 6};
  uint16_t counts[2] = {1, 2};
  JsFnTextItem src[4] = {};
  src[0] = Line(kFnItemLine, 1, 2, 3, 4);
  src[1].itemType = kFnItemPolyline;
  src[1].poly = {3, pts};
  src[2].itemType = kFnItemPolygon;
  src[2].polygon = {2, counts, pts};
  src[3].itemType = kFnItemImage;  // not copied
  JsFnTextItem dst[6] = {};
  // The slot already in use shows that copies are appended from count on: 1 + 3 copied items make
  // 4.
  dst[0] = Line(kFnItemLine, 9, 9, 9, 9);
  int count = 1;
  ASSERT_EQ(fnTextItemsCopy(dst, &count, src, 4), 0);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(dst[1].line.x2, 3.0f);
  ASSERT_NE(dst[2].poly.points, pts);
  EXPECT_EQ(dst[2].poly.points[5], 6.0f);
  ASSERT_NE(dst[3].polygon.counts, counts);
  EXPECT_EQ(dst[3].polygon.counts[1], 2);
  EXPECT_EQ(dst[3].polygon.points[4], 5.0f);
  // One block for the polyline's points and two for the polygon, its counts and its points. The
  // line needs none.
  EXPECT_EQ(JkMemTestLiveBlocks(), live + 3);
  fnTextItemsFree(count, dst);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
  // The polygon's point array cannot be made: everything this call copied
  // goes again.
  count = 1;
  JkMemTestFailAt(3);
  EXPECT_EQ(fnTextItemsCopy(dst, &count, src, 3), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

TEST(FnTextItems, PointsAreMirroredAcrossTheAttributesLine) {
  JsFnTextAttr at{};
  at.mirrorTo[0] = 1;  // the x axis
  float p[2] = {1, 2};
  const float from[2] = {0, 0}, to[2] = {1, 0};
  EXPECT_EQ(fnPointMirror(p, from, to), 0);
  EXPECT_EQ(p[0], 1.0f);
  EXPECT_EQ(p[1], -2.0f);
  // Two equal points give no direction to mirror across, which is a success that leaves the point
  // alone.
  const float same[2] = {3, 3};
  p[1] = 2;
  EXPECT_EQ(fnPointMirror(p, same, same), 0);
  EXPECT_EQ(p[1], 2.0f);
  float pts[4] = {0, 1, 2, 3};
  JsFnTextItem items[3] = {};
  items[0] = Line(kFnItemDecoLine, 1, 2, 3, -4);
  items[1].itemType = kFnItemPolyline2;
  items[1].poly = {2, pts};
  items[2].itemType = kFnItemArc;  // stays
  items[2].arc = {1, 1, 1, 0, 90};
  EXPECT_EQ(fnTextPointsMap(&at, 3, items), 0);
  EXPECT_EQ(items[0].line.y1, -2.0f);
  EXPECT_EQ(items[0].line.y2, 4.0f);
  EXPECT_EQ(std::vector<float>(pts, pts + 4), (std::vector<float>{0, -1, 2, -3}));
  EXPECT_EQ(items[2].arc.cy, 1.0f);
  // Equal points: the items stay.
  at.mirrorTo[0] = 0;
  EXPECT_EQ(fnTextPointsMap(&at, 3, items), 0);
  // A second mirroring would have made this 2 again.
  EXPECT_EQ(items[0].line.y1, -2.0f);
  EXPECT_EQ(fnTextPointsMap(nullptr, 3, items), 1);
}

TEST(FnTextItems, ALongPolylineIsSplitAtItsSixteenBitCount) {
  EXPECT_EQ(fnTextPolylineItems(2), 1);
  EXPECT_EQ(fnTextPolylineItems(65535), 1);
  EXPECT_EQ(fnTextPolylineItems(65536), 2);
  // Neighbouring items share a joint point, so a full item of 65535 points adds only 65534
  // segments. 131069 points are 131068 segments, exactly two items; one point more needs a third.
  EXPECT_EQ(fnTextPolylineItems(2 * 65534 + 1), 2);
  EXPECT_EQ(fnTextPolylineItems(2 * 65534 + 2), 3);
  const long n = 65536 + 10;
  std::vector<float> pts(2 * n);
  for (long k = 0; k < n; ++k) {
    pts[2 * k] = static_cast<float>(k);
    pts[2 * k + 1] = 1.0f;
  }
  JsFnTextItem out[2] = {};
  int made = 0;
  ASSERT_EQ(fnTextPolylineSplit(kFnItemPolyline, pts.data(), n, out, &made), 0);
  ASSERT_EQ(made, 2);
  EXPECT_EQ(out[0].poly.count, 65535);
  EXPECT_EQ(out[1].poly.count, 12);  // the joint point again, then the rest
  EXPECT_EQ(out[1].poly.points[0], 65534.0f);
  // Word 22 is the x of the twelfth point, 65545, the last of the input.
  EXPECT_EQ(out[1].poly.points[22], static_cast<float>(n - 1));
  fnTextItemsFree(made, out);
  // The second item's points fail after the first item's were made, so the first must be released
  // and its pointer cleared.
  JkMemTestFailAt(2);
  EXPECT_EQ(fnTextPolylineSplit(kFnItemPolyline, pts.data(), n, out, &made), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(made, 0);
  EXPECT_EQ(out[0].poly.points, nullptr);
  EXPECT_EQ(fnTextPolylineSplit(kFnItemPolyline, pts.data(), 1, out, &made), 1);
}

}  // namespace
