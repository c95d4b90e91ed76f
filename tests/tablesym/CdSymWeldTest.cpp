// The weld symbol: the reference line and its length, the texts of both
// sides, the junction marks, the glyphs with their sizes and alignment,
// the groove texts, the supplementary symbols, the leader with jogs and
// further arrows, the identification line, the field weld flag, the tail.
#include <cstdint>
#include <numbers>

#include "SymFixture.h"
#include "common/DbMsg.h"
#include "tablesym/CdSymWeld.h"

namespace {

constexpr double kPi = std::numbers::pi;

class SymWeldTest : public SymTest {
 protected:
  void SetUp() override {
    SymTest::SetUp();
    Weld();
  }
  JsCdSymWeld& W() { return sym.u.weld; }
  void Eval() { ASSERT_EQ(CdSymEval(&sym), 0); }
  // A point array of the record's own (released with it).
  static double* Points(std::vector<double> xy) {
    double* p = nullptr;
    JkMemAlloc(xy.size() * sizeof(double), &p);
    std::memcpy(p, xy.data(), xy.size() * sizeof(double));
    return p;
  }
  // The lines of the list (type 2 or 8) as x1, y1, x2, y2.
  std::vector<std::vector<double>> Lines(int type = kCdSymEntLine) {
    std::vector<std::vector<double>> v;
    for (const JsCdSymEnt& e : OfType(type)) v.push_back({e.u.line.x1, e.u.line.y1, e.u.line.x2, e.u.line.y2});
    return v;
  }
  // The text element whose text is given.
  JsCdSymEnt TextOf(const char* text) {
    for (const JsCdSymEnt& e : Elements())
      if ((e.type == kCdSymEntText || e.type == -kCdSymEntText) && std::strcmp(e.u.text.text, text) == 0) return e;
    ADD_FAILURE() << "no text " << text;
    return JsCdSymEnt{};
  }
};

using LineSet = std::vector<std::vector<double>>;

// Lines drawn round a text take its box, which the font measures in single
// precision: those are compared within kBoxTol.
constexpr double kBoxTol = 1e-6;

void ExpectLines(const LineSet& got, const LineSet& want, double tol = 1e-9) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i)
    for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(got[i][k], want[i][k], tol) << "line " << i << " word " << k;
}

TEST_F(SymWeldTest, WithoutGlyphsOnlyTheTextsTheLeaderAndTheReferenceLineAreDrawn) {
  Eval();
  const std::vector<JsCdSymEnt> v = Elements();
  ASSERT_EQ(v.size(), 14u);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(v[static_cast<size_t>(i)].type, -kCdSymEntText) << i;
  EXPECT_EQ(v[11].type, kCdSymEntRotMark);  // terminator type 0
  // The leader to the junction; the reference line 3 h + 1.6 h long.
  ExpectLines(Lines(), {{80, 30, 100, 50}, {100, 50, 123, 50}});
}

TEST_F(SymWeldTest, TheReferenceLineSpansTheColumnsTheGlyphFieldAndTheMarks) {
  std::strcpy(W().texts[0], "ab");   // text 1, arrow side left: 10 wide
  std::strcpy(W().texts[2], "abc");  // text 3, arrow side right: 15 wide
  W().weldType[0] = 3;               // a V of 3.2 h: 16
  Eval();
  ExpectLines({Lines().back()}, {{100, 50, 100 + 23 + 10 + 16 + 15, 50}});
  // Text 1 right-aligned in the left column 1.5 h below, text 3 after the
  // glyph field.
  const JsCdSymEnt t1 = TextOf("ab"), t3 = TextOf("abc");
  EXPECT_NEAR(t1.u.text.x, 108, 1e-9);
  EXPECT_NEAR(t1.u.text.y, 42.5, 1e-9);
  EXPECT_NEAR(t3.u.text.x, 108 + 10 + 5 + 16 + 5, 1e-9);
  EXPECT_NEAR(t3.u.text.y, 42.5, 1e-9);
  CdSymFree(&sym);
  W().junction = 2;
  W().staggered = 1;
  Eval();
  ExpectLines({Lines().back()}, {{100, 50, 100 + 64 + 13 + 13, 50}});
}

TEST_F(SymWeldTest, JunctionMarks) {
  W().junction = 1;
  Eval();
  const std::vector<JsCdSymEnt> c = OfType(kCdSymEntCircle);
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].u.circle.cx, 100);
  EXPECT_EQ(c[0].u.circle.cy, 50);
  EXPECT_NEAR(c[0].u.circle.radius, 3.6, 1e-12);
  // Junction 2: a bracket for each side with a glyph, at the column start.
  CdSymFree(&sym);
  W().junction = 2;
  W().weldType[1] = 4;
  Eval();
  const LineSet l = Lines();
  ASSERT_GE(l.size(), 3u);
  ExpectLines({l[0], l[1], l[2]}, {{108, 52.5, 108, 57.5}, {108, 52.5, 113, 52.5}, {108, 57.5, 113, 57.5}});
}

TEST_F(SymWeldTest, TheIdentificationLineLiesBesideTheReferenceLineAndMovesTheTextsOnItsSide) {
  std::strcpy(W().texts[1], "x");  // text 2, other side left
  std::strcpy(W().texts[0], "y");  // text 1, arrow side left
  W().idLine = 2;
  Eval();
  ExpectLines(Lines(kCdSymEntLine2), {{100, 52, 128, 52}});
  EXPECT_NEAR(TextOf("x").u.text.y, 54.5, 1e-9);
  EXPECT_NEAR(TextOf("y").u.text.y, 42.5, 1e-9);
  CdSymFree(&sym);
  W().idLine = 1;
  Eval();
  ExpectLines(Lines(kCdSymEntLine2), {{100, 48, 128, 48}});
  EXPECT_NEAR(TextOf("x").u.text.y, 52.5, 1e-9);
  EXPECT_NEAR(TextOf("y").u.text.y, 40.5, 1e-9);
}

TEST_F(SymWeldTest, GrooveAnglesCarryTheDegreeCode) {
  W().weldType[0] = 3;
  std::strcpy(W().texts[4], "45");  // text 5, the arrow side's groove angle
  std::strcpy(W().texts[5], "30");  // text 6: the other side has no groove
  Eval();
  const JsCdSymEnt a = TextOf("45[JkX]b");
  EXPECT_EQ(a.type, kCdSymEntText);
  // Centred under the V (its centre at 113 + 8), below its 1.6 h.
  EXPECT_NEAR(a.u.text.x + a.u.text.width / 2, 121, 1e-9);
  EXPECT_NEAR(a.u.text.y, 50 - 8 - 6, 1e-9);
  EXPECT_EQ(TextOf("30[JkX]b").type, -kCdSymEntText);
  // Text 11 is set into a groove; an empty one stays hidden.
  EXPECT_EQ(TextOf("").type, -kCdSymEntText);
}

TEST_F(SymWeldTest, TheLeaderRunsThroughItsJogsAndFurtherArrowsToTheFirstJog) {
  W().trmType = 1;
  W().trmSize = 2;
  W().jogCount = 2;
  W().jogs = Points({85, 40, 90, 45});
  Eval();
  const std::vector<JsCdSymEnt> t = OfType(kCdSymEntTerm);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_NEAR(t[0].u.term.angle, std::atan2(10, 5), 1e-12);
  ExpectLines(Lines(), {{80, 30, 85, 40}, {85, 40, 90, 45}, {90, 45, 100, 50}, {100, 50, 123, 50}});
  // A further arrow runs to jog 1; without jogs to the junction.
  CdSymFree(&sym);
  W().jogCount = 1;
  W().jogs = Points({85, 40});
  W().arrowCount = 1;
  W().arrows = Points({70, 60});
  Eval();
  EXPECT_EQ(OfType(kCdSymEntTerm).size(), 2u);
  ExpectLines(Lines(), {{80, 30, 85, 40}, {70, 60, 85, 40}, {85, 40, 100, 50}, {100, 50, 123, 50}});
  CdSymFree(&sym);
  W().jogCount = 0;
  W().arrowCount = 1;
  W().arrows = Points({70, 60});
  W().trmType = 4;  // shortened by its size
  Eval();
  const double a = std::atan2(-10, 30);
  ExpectLines(Lines(), {{80 + 2 * std::cos(kPi / 4), 30 + 2 * std::sin(kPi / 4), 100, 50},
                        {70 + 2 * std::cos(a), 60 + 2 * std::sin(a), 100, 50},
                        {100, 50, 123, 50}});
}

TEST_F(SymWeldTest, ALeftRunningSymbolMirrorsItsOffsetsFromTheJunction) {
  W().anchor[0][0] = 120;
  W().fieldWeld = 1;
  W().tail = 1;
  Eval();
  ExpectLines(Lines(), {{120, 30, 100, 50}, {100, 50, 77, 50}, {100, 50, 100, 60}, {77, 50, 69, 58}, {77, 50, 69, 42}});
  const std::vector<JsCdSymEnt> p = OfType(kCdSymEntPoly);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].u.poly.fill, 1);
  EXPECT_EQ(p[0].u.poly.count, 3);
  EXPECT_NEAR(p[0].u.poly.pts[0][1], 55.2, 1e-9);
  EXPECT_NEAR(p[0].u.poly.pts[2][0], 92, 1e-9);
  EXPECT_NEAR(p[0].u.poly.pts[2][1], 57.6, 1e-9);
}

TEST_F(SymWeldTest, ATallTailTextIsFramedAtHalfItsHeightPlusH) {
  W().tail = 2;
  // Four lines of the test font: 35 high (the first 5, each further one
  // 10 lower, the line spacing 1 h and its height), over 3.2 h.
  std::strcpy(W().tailText, "A\nB\nC\nD");
  Eval();
  const JsCdSymEnt t = TextOf("A\nB\nC\nD");
  EXPECT_FLOAT_EQ(t.u.text.textHeight, 35);
  EXPECT_NEAR(t.u.text.x, 136, 1e-9);
  EXPECT_NEAR(t.u.text.y, 62.5, kBoxTol);
  const LineSet l = Lines();
  ASSERT_EQ(l.size(), 8u);
  ExpectLines({l.begin() + 2, l.end()},
              {{123, 50, 131, 58},
               {123, 50, 131, 42},
               {131, 72.5, 154, 72.5},
               {131, 27.5, 154, 27.5},
               {131, 27.5, 131, 72.5},
               {154, 27.5, 154, 72.5}},
              kBoxTol);
  CdSymFree(&sym);
  std::strcpy(W().tailText, "A");
  Eval();
  ExpectLines({Lines()[4]}, {{131, 58, 154, 58}});
}

TEST_F(SymWeldTest, GlyphSizesByType) {
  const struct {
    int type;
    double w, t;
  } cases[] = {{0, 1.6, 2},    {2, 0.96, 2},    {3, 3.2, 1.6},  {5, 1.92, 2},     {7, 2.88, 0.96},
               {11, 4, 2},     {13, 2, 1},      {16, 2.4, 0.4}, {21, 5.12, 1.76}, {24, 4.16, 1.76},
               {34, 0.9, 0.4}, {37, 3.84, 1.6}, {1, 0, 0},      {38, 0, 0},       {-1, 0, 0}};
  for (const auto& c : cases) {
    double w = -1, t = -1;
    ASSERT_EQ(CdSymWeldGlyphSize(c.type, 5, &w, &t), 0);
    EXPECT_NEAR(w, 5 * c.w, 1e-12) << c.type;
    EXPECT_NEAR(t, 5 * c.t, 1e-12) << c.type;
  }
}

TEST_F(SymWeldTest, GlyphsOfBothSidesAreAlignedByTheirTypes) {
  W().leaderCount = 0;
  W().weldType[0] = 3;  // a V below, its apex at 113 + 8
  W().weldType[1] = 4;  // a bevel above, its upright on the apex
  Eval();
  ExpectLines(Lines(), {{121, 50, 113, 42}, {121, 50, 129, 42}, {121, 50, 121, 58}, {121, 50, 129, 58}});
  const struct {
    int a, b;
    double w1, w2, arrow, other;
  } cases[] = {
      {12, 0, 10, 8, 0, 1},                             // centred by default
      {0, 12, 8, 10, 1, 0}, {3, 4, 16, 8, 0, 8},        // the bevel on the V's apex
      {4, 3, 8, 16, 8, 0},  {7, 8, 14.4, 9.6, 0, 4.8},  // right edges aligned
      {2, 4, 4.8, 8, 0, 0},                             // left edges aligned
      {1, 4, 0, 8, 0, 0},                               // no alignment with type 1
  };
  for (const auto& c : cases) {
    W().weldType[0] = c.a;
    W().weldType[1] = c.b;
    double o0 = -1, o1 = -1;
    ASSERT_EQ(CdSymWeldGlyphOffset(0, c.w1, c.w2, &W(), &o0), 0);
    ASSERT_EQ(CdSymWeldGlyphOffset(1, c.w1, c.w2, &W(), &o1), 0);
    EXPECT_NEAR(o0, c.arrow, 1e-12) << c.a << " " << c.b;
    EXPECT_NEAR(o1, c.other, 1e-12) << c.a << " " << c.b;
  }
}

TEST_F(SymWeldTest, SpotAndSeamGlyphsSitOnTheLine) {
  W().leaderCount = 0;
  W().weldType[0] = 13;
  W().weldType[1] = 13;  // the spot of the other side draws nothing
  Eval();
  const std::vector<JsCdSymEnt> c = OfType(kCdSymEntCircle);
  ASSERT_EQ(c.size(), 1u);
  EXPECT_NEAR(c[0].u.circle.cx, 118, 1e-12);
  EXPECT_EQ(c[0].u.circle.cy, 50);
  EXPECT_EQ(c[0].u.circle.radius, 5);
}

TEST_F(SymWeldTest, ACombinedBevelCarriesTheFilletItsTextsAndATiltedContour) {
  W().leaderCount = 0;
  W().weldType[1] = 4;
  W().combined[1] = 1;
  W().suppl[1] = 2;
  std::strcpy(W().texts[7], "f");  // text 8: the other side's extra left text
  Eval();
  // The field starts after the left column of text 8 (5 wide); the
  // fillet stands 0.4 h after the bevel: its leg at 118 + 8 + 2 + 8.
  const LineSet l = Lines();
  ASSERT_EQ(l.size(), 5u);
  ExpectLines({l[0], l[2], l[3]}, {{118, 50, 118, 58}, {136, 50, 136, 60}, {128, 50, 136, 58}});
  // The flush contour, tilted by 20 degrees about the bevel's top centre.
  const double c = std::cos(0.3490658503988659), s = std::sin(0.3490658503988659);
  ExpectLines({l[4]}, {{122 - 6 * c, 58 - 6 * s, 122 + 6 * c, 58 + 6 * s}});
  const JsCdSymEnt f = TextOf("f");
  EXPECT_EQ(f.type, kCdSymEntText);
  EXPECT_NEAR(f.u.text.y, 60, 1e-9);
}

TEST_F(SymWeldTest, SupplementarySymbolsStandBeyondTheGlyph) {
  W().leaderCount = 0;
  W().weldType[0] = 3;
  W().suppl[0] = 2;
  W().finish[0] = 3;
  W().weldType[1] = 4;
  W().suppl[1] = 6;
  Eval();
  const LineSet l = Lines();
  // The flush contour h below the V; the backing strip's frame above the
  // bevel, open to the line.
  ASSERT_EQ(l.size(), 8u);
  ExpectLines({l[4], l[5], l[6], l[7]},
              {{115, 37, 127, 37}, {121.5, 63, 121.5, 69}, {121.5, 69, 128.5, 69}, {128.5, 69, 128.5, 63}}, kBoxTol);
  const JsCdSymEnt g = TextOf("G"), m = TextOf("M");
  EXPECT_STREQ(g.u.text.font, "JK Simplex Roman");
  EXPECT_EQ(g.u.text.height, 3);
  EXPECT_NEAR(g.u.text.x, 119.5, kBoxTol);
  EXPECT_NEAR(g.u.text.y, 31, kBoxTol);
  EXPECT_NEAR(m.u.text.x, 123.5, kBoxTol);
  EXPECT_NEAR(m.u.text.y, 64, kBoxTol);
  // Values outside the table draw nothing; a finish letter outside 2 to 7
  // is an empty, hidden text.
  CdSymFree(&sym);
  W().suppl[0] = 8;
  W().suppl[1] = INT32_MIN;
  W().finish[0] = 8;
  Eval();
  EXPECT_EQ(Lines().size(), 4u);
  EXPECT_EQ(OfType(kCdSymEntText).size(), 0u);
}

TEST_F(SymWeldTest, AFailingStoreEndsTheEvaluationAndLeavesItsElementsForTheRelease) {
  for (int i = 0; i < 11; ++i) std::strcpy(W().texts[i], "t");
  std::strcpy(W().tailText, "tail");
  W().weldType[0] = 3;
  W().weldType[1] = 6;
  W().suppl[0] = 3;
  W().finish[1] = 2;
  W().tail = 2;
  W().fieldWeld = 1;
  W().junction = 2;
  W().staggered = 1;
  W().idLine = 1;
  W().trmType = 7;
  EvalFailingEachAllocation();
  JsCdSym surf{};
  surf.kind = kCdSymSurF;
  EXPECT_EQ(CdSymWeldEval(&surf), 1);
  EXPECT_EQ(Logged().back(), kDbErrBadArg);
}

}  // namespace
