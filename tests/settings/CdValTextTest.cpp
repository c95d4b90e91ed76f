// Values, coordinates, unit texts and lists as text in the current unit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomRecords.h"
#include "settings/CdUnit.h"
#include "settings/CdValText.h"

namespace {
// Exercises the text forms of values, points, lists and curve lengths. Inputs are in mm and are
// converted with the current length unit, a global that CdCfSetLin changes, so the fixture puts mm
// back around each test. The block builders append a line or list to one growing text held by the
// caller and return the start of the new piece, which is why a fresh text is needed wherever a
// result is compared as a whole.
class CdValText : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CdCfInit(), 0);
    ASSERT_EQ(CdCfSetLin(1), 0);  // mm
  }
  void TearDown() override { CdCfSetLin(1); }
  // Uses EXPECT because a fatal assertion cannot be used in a function that returns a value.
  static std::string Value(int kind, double v) {
    char out[64];
    EXPECT_EQ(ConvValue2Str(kind, v, out, sizeof(out)), 0);
    return out;
  }
};

// Owns a built text and frees it at the end of its scope, also when a failed ASSERT leaves the
// test early.
struct Freed {
  char* text = nullptr;
  ~Freed() { JkMemFree(&text); }
};
}  // namespace

TEST_F(CdValText, ValueKindsConvertAndLabelInTheCurrentUnit) {
  ASSERT_EQ(CdCfSetLin(4), 0);  // in
  // A length is divided by 25.4 and an area, volume or inertia by its 2nd, 3rd or 4th power:
  // 645.16 mm^2 is 1 in^2. Curvature goes the other way, so 1 per mm becomes 25.4 per inch. Kinds
  // 6, 7, 16 and 9 convert like 2, 5, 15 and 8 but leave out the label. Kind 3 cuts towards zero,
  // and the unknown kind 42 prints the plain number.
  struct Case {
    int kind;
    double v;
    const char* text;
  } cases[] = {
      {2, 25.4, "1  [in]"},
      {6, 50.8, "2"},
      {5, 645.16, "1  [in^2]"},
      {7, 645.16 * 4, "4"},
      {15, 16387.064, "1  [in^3]"},
      {16, 16387.064, "1"},
      {8, 416231.4256, "1  [in^4]"},
      {9, 416231.4256, "1"},
      {10, 1.0, "25.4  [in^-1]"},
      {1, 90.0, "90  [deg]"},
      {3, 2.9, "2"},
      {3, -2.9, "-2"},
      {42, 1.5, "1.5"},
      {2, 1e-9, "0  [in]"},
  };
  for (const Case& c : cases) EXPECT_EQ(Value(c.kind, c.v), c.text) << c.kind;
}

TEST_F(CdValText, RoundingKeepsNonFiniteValues) {
  double v = std::numeric_limits<double>::infinity();
  CdValRound(&v);
  EXPECT_TRUE(std::isinf(v));
  v = -v;
  CdValRound(&v);
  EXPECT_TRUE(std::isinf(v) && v < 0);
  v = 0.12345678;
  CdValRound(&v);
  // Rounding is to six decimals, so the five decimals of 1234.56789 further down survive
  // unchanged.
  EXPECT_DOUBLE_EQ(v, 0.123457);
  v = 1234.56789;
  CdValRound(&v);
  EXPECT_DOUBLE_EQ(v, 1234.56789);
  EXPECT_EQ(Value(4, std::numeric_limits<double>::infinity()), "inf");
}

TEST_F(CdValText, CoordinatesInTheCurrentUnit) {
  char out[128];
  // With the first argument 1 the array holds one number more than the dimension, the weight. The
  // coordinates are divided by it, 2/2 and 4/2, and it follows in brackets.
  const double p2h[] = {2.0, 4.0, 2.0};
  ASSERT_EQ(ConvCoord2Str(1, 2, p2h, out, sizeof(out)), 0);
  EXPECT_STREQ(out, "(1, 2) [2]");
  const double p3[] = {1e-9, 25.4, -50.8};
  ASSERT_EQ(ConvCoord2Str(0, 3, p3, out, sizeof(out)), 0);
  EXPECT_STREQ(out, "(0, 25.4, -50.8)");
  ASSERT_EQ(CdCfSetLin(4), 0);
  ASSERT_EQ(ConvCoord2Str(0, 3, p3, out, sizeof(out)), 0);
  EXPECT_STREQ(out, "(0, 1, -2)");
  // A dimension of 4 is refused, as is a null buffer.
  EXPECT_EQ(ConvCoord2Str(0, 4, p3, out, sizeof(out)), 1);
  EXPECT_EQ(ConvCoord2Str(0, 3, p3, nullptr, 10), 1);
}

TEST_F(CdValText, UnitTexts) {
  ASSERT_EQ(CdCfSetLin(4), 0);
  char out[16];
  struct Case {
    int (*fn)(char*, int);
    const char* text;
  } cases[] = {{GetStrLenUnit, "[in]"},
               {GetStrAreaUnit, "[in^2]"},
               {GetStrVolumeUnit, "[in^3]"},
               {GetStr2DInertiaUnit, "[in^4]"},
               {GetStrCurvatureUnit, "[in^-1]"}};
  for (const Case& c : cases) {
    ASSERT_EQ(c.fn(out, sizeof(out)), 0);
    EXPECT_STREQ(out, c.text);
  }
  EXPECT_EQ(GetStrLenUnit(nullptr, 4), 1);
}

TEST_F(CdValText, CombineAlignsTheValueAtTheColumn) {
  Freed t;
  // The column counts from the start of the line and includes the indent: two blanks and "a" take
  // 3 places, so 7 blanks bring "b" to offset 10.
  char* line = GetStrCombine(2, "a", "b", 10, &t.text);
  ASSERT_NE(line, nullptr);
  EXPECT_STREQ(line, "  a       b");
  // The label of 12 characters is longer than the column. It is not cut, and the value follows it
  // without a blank.
  line = GetStrCombine(0, "longer label", "v", 4, &t.text);
  ASSERT_NE(line, nullptr);
  EXPECT_STREQ(line, "longer labelv");
  GetStrLabel(1, "", &t.text);
  GetStrValue(0, "len", 2, 2.5, 5, &t.text);
  const double v[] = {1.0, 2.0, 3.0};
  GetStrVector(0, "dir", 3, v, 5, &t.text);
  GetStrCoord(0, "at", 0, 2, v, 5, &t.text);
  EXPECT_STREQ(t.text, "  a       b\nlonger labelv\n \nlen  2.5  [mm]\ndir  (1, 2, 3)\nat   (1, 2)");
  EXPECT_EQ(GetStrCombine(0, "a", "b", 0, nullptr), nullptr);
  EXPECT_EQ(GetStrCombine(0, nullptr, "b", 0, &t.text), nullptr);
}

TEST_F(CdValText, ListsOfValues) {
  const double v[] = {1, 2, 3, 4, 5, 6};
  // At width 10 the list breaks after the third value, and the next line is indented by two to
  // stand under the first. Groups are kept whole: at width 80 a comma joins them, at width 14 each
  // takes its own line and the comma goes. In the last case the indent of 50 exceeds the width of
  // 40 and is dropped.
  struct Case {
    int count, kind, indent, width, group;
    const char* text;
  } cases[] = {
      {3, 4, 0, 80, 0, "{ 1, 2, 3 }"},
      {3, 3, 2, 80, 0, "  { 1, 2, 3 }"},
      {6, 4, 0, 10, 0, "{ 1, 2, 3, \n  4, 5, 6 }"},
      {6, 4, 0, 80, 2, "{ ( 1, 2), ( 3, 4), ( 5, 6) }"},
      {6, 4, 0, 14, 2, "{ ( 1, 2)\n  ( 3, 4)\n  ( 5, 6) }"},
      {1, 4, 50, 40, 0, "{ 1 }"},
  };
  for (const Case& c : cases) {
    Freed t;
    char* first = GetStrListValue(c.count, v, c.kind, c.indent, c.width, c.group, &t.text);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(t.text, c.text) << c.width << " " << c.group;
    EXPECT_EQ(first, t.text);
  }
  Freed none;
  // A count of zero or less adds nothing and does not even allocate the text.
  EXPECT_EQ(GetStrListValue(0, v, 4, 0, 80, 0, &none.text), nullptr);
  EXPECT_EQ(GetStrListValue(-3, v, 4, 0, 80, 0, &none.text), nullptr);
  EXPECT_EQ(none.text, nullptr);
}

TEST_F(CdValText, ListsOfPoints) {
  Freed t;
  GetStrLabel(0, "pts", &t.text);
  const double p[] = {1, 2, 3, 4, 5, 6};
  char* first = GetStrListCoord(0, 3, 2, p, 1, &t.text);
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first, " { (1, 2, 3),\n   (4, 5, 6) }");
  EXPECT_STREQ(t.text, "pts\n { (1, 2, 3),\n   (4, 5, 6) }");
  Freed h;
  const double ph[] = {2, 4, 2, 3, 3, 3};
  // A negative indent counts as none.
  GetStrListCoord(1, 2, 2, ph, -4, &h.text);
  EXPECT_STREQ(h.text, "{ (1, 2) [2],\n  (1, 1) [3] }");
  EXPECT_EQ(GetStrListCoord(0, 3, 0, p, 0, &h.text), nullptr);
}

TEST_F(CdValText, PrintIndentsEachLineAtMost32Blanks) {
  char text[] = "a\nbc";
  FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(CdInqPrintStr(f, text, 40), 0);
  ASSERT_EQ(CdInqPrintStr(f, text, 1), 0);
  // A stream that was written must be repositioned before it is read.
  std::rewind(f);
  char buf[256] = {};
  const size_t n = std::fread(buf, 1, sizeof(buf) - 1, f);
  std::fclose(f);
  const std::string pad(32, ' ');
  // The indent of 40 is limited to 32, and a closing newline is added that the text itself lacks.
  EXPECT_EQ(std::string(buf, n), pad + "a\n" + pad + "bc\n a\n bc\n");
  EXPECT_STREQ(text, "a\nbc");
  EXPECT_EQ(CdInqPrintStr(nullptr, text, 0), 1);
}

TEST_F(CdValText, CurveLengthRightAlignedWithItsUnit) {
  ASSERT_EQ(CdCfSetLin(4), 0);
  const double a[3] = {0, 0, 0};
  const double b[3] = {30.48, 40.64, 0};  // 50.8 mm: 2 in
  JsNurbCurv* line = nullptr;
  ASSERT_EQ(MakeLine(a, b, 3, &line), 0);
  JsGeomEnt rec{};
  rec.crv = line;
  char* t = GetStrCrvLen(&rec, 12);
  ASSERT_NE(t, nullptr);
  // The width of 12 covers number, blanks and unit: 1 + 7 + 4. With width 0 a single blank remains
  // between them.
  EXPECT_STREQ(t, "2       [in]");
  JkMemFree(&t);
  t = GetStrCrvLen(&rec, 0);
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(t, "2 [in]");
  JkMemFree(&t);
  JkCrvFree(&line);
  // The record merely pointed at the curve, which has just been freed, so the pointer is cleared
  // before the record is used again.
  rec.crv = nullptr;
  EXPECT_EQ(GetStrCrvLen(&rec, 12), nullptr);
  EXPECT_EQ(GetStrCrvLen(nullptr, 12), nullptr);
}
