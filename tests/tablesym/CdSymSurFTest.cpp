// The surface finish symbol: the drawing angle and flip, the check mark
// and its older forms, the nine text slots, the all-around circle, the
// leader with its terminator and extension line; the terminator elements
// and their shortening.
#include <numbers>

#include "SymFixture.h"
#include "common/DbMsg.h"
#include "tablesym/CdSymSurF.h"

namespace {

constexpr double kPi = std::numbers::pi;
// h = 5: the long leg A to B is L1 = 1.5 h / sin 60 long.
constexpr double kL1 = 7.5 / 0.86602540378443864676;

class SymSurFTest : public SymTest {
 protected:
  void SetUp() override {
    SymTest::SetUp();
    SurF();
  }
  JsCdSymSurF& F() { return sym.u.surF; }
  void Eval() { ASSERT_EQ(CdSymEval(&sym), 0); }
  JsCdSymEnt At(int i) {
    const std::vector<JsCdSymEnt> v = Elements();
    EXPECT_LT(i, static_cast<int>(v.size()));
    return i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)] : JsCdSymEnt{};
  }
  // The first element after the ten text slots: the mark's first line.
  static constexpr int kMark = 10;
};

void ExpectLine(const JsCdSymEnt& e, double x1, double y1, double x2, double y2, int type = kCdSymEntLine) {
  EXPECT_EQ(e.type, type);
  EXPECT_NEAR(e.u.line.x1, x1, 1e-9);
  EXPECT_NEAR(e.u.line.y1, y1, 1e-9);
  EXPECT_NEAR(e.u.line.x2, x2, 1e-9);
  EXPECT_NEAR(e.u.line.y2, y2, 1e-9);
}

TEST_F(SymSurFTest, TheCheckMarkStandsOnItsVertexWithSixtyDegreeLegs) {
  F().leader[0][0] = 10;
  F().leader[0][1] = 20;
  Eval();
  // A = B + (-0.8660254 h, 1.5 h), E = B + (1.7320508 h, 3 h).
  ExpectLine(At(kMark), 10 - 0.8660254037844386 * 5, 27.5, 10, 20);
  ExpectLine(At(kMark + 1), 10, 20, 10 + 1.7320508075688772 * 5, 35);
  EXPECT_EQ(At(kMark + 2).type, -kCdSymEntLine);
  EXPECT_EQ(At(kMark + 4).type, -kCdSymEntCircle);  // no circle of type 2
  EXPECT_EQ(At(kMark + 5).type, -kCdSymEntCircle);  // no all-around circle
  const JsCdSymEnt m = At(kMark + 6);
  EXPECT_EQ(m.type, kCdSymEntRotMark);
  EXPECT_EQ(m.u.term.angle, 0.0);
  EXPECT_EQ(m.u.term.pts[0][0], 10);
  EXPECT_EQ(Elements().size(), 17u);
}

TEST_F(SymSurFTest, TypeOneClosesTheTriangleAndTypeTwoAddsTheCircle) {
  F().symType = 1;
  Eval();
  ExpectLine(At(kMark + 2), -kL1 / 2, kL1 * 0.8660254037844386, kL1 / 2, kL1 * 0.8660254037844386);
  CdSymFree(&sym);
  F().symType = 2;
  F().allAround = 1;
  Eval();
  const JsCdSymEnt c = At(kMark + 4);
  EXPECT_EQ(c.type, kCdSymEntCircle);
  EXPECT_NEAR(c.u.circle.cx, 0, 1e-12);
  EXPECT_NEAR(c.u.circle.cy, 5, 1e-12);
  EXPECT_NEAR(c.u.circle.radius, 2.5, 1e-12);
  // The all-around circle at the end of the long leg, radius h / 2.
  const JsCdSymEnt a = At(kMark + 5);
  EXPECT_EQ(a.type, kCdSymEntCircle);
  EXPECT_NEAR(a.u.circle.cx, 2 * kL1 * 0.5, 1e-12);
  EXPECT_NEAR(a.u.circle.cy, 15, 1e-12);
  EXPECT_EQ(a.u.circle.radius, 2.5);
}

TEST_F(SymSurFTest, WithoutALeaderAHalfTurnFlipsTheTextsAndTurnsTheMarkAboutTheAttachPoint) {
  F().leader[0][0] = 10;
  F().leader[0][1] = 20;
  F().angle = 180;
  std::strcpy(F().texts[0], "Ra");
  Eval();
  // The leg B to E turned by pi about B = P0.
  ExpectLine(At(kMark + 1), 10, 20, 10 - 1.7320508075688772 * 5, 5);
  // The bar: the empty slots reach 12 u, 4 u beyond 8 u.
  ExpectLine(At(kMark + 3), 10 - 1.7320508075688772 * 5, 5, 10 - 1.7320508075688772 * 5 - 4, 5);
  // Slot 1 laid out flipped at (2.5 u, 14.5 u), then turned; its angle 0.
  const JsCdSymEnt t = At(1);
  EXPECT_EQ(t.type, kCdSymEntText);
  EXPECT_NEAR(t.u.text.x, 7.5, 1e-9);
  EXPECT_NEAR(t.u.text.y, 5.5, 1e-9);
  EXPECT_EQ(t.u.text.angle, 0.0);
  EXPECT_NEAR(At(kMark + 6).u.term.angle, kPi, 1e-12);
  // -180 degrees is the same symbol.
  CdSymFree(&sym);
  F().angle = -180;
  Eval();
  ExpectLine(At(kMark + 1), 10, 20, 10 - 1.7320508075688772 * 5, 5);
  // The rotation bracket: nothing is turned and nothing flipped.
  CdSymFree(&sym);
  F().angle = 180;
  F().bracket = 1;
  Eval();
  ExpectLine(At(kMark + 1), 10, 20, 10 + 1.7320508075688772 * 5, 35);
  EXPECT_NEAR(At(1).u.text.x, 10 + 2.5 - 10, 1e-9);
  EXPECT_NEAR(At(1).u.text.y, 29.5, 1e-9);
  EXPECT_EQ(At(kMark + 6).u.term.angle, 0.0);
}

TEST_F(SymSurFTest, OnALeaderWithOrientationZeroTheMarkStaysLevel) {
  F().leaderCount = 2;
  F().leader[1][0] = -10;
  F().leader[1][1] = 10;
  F().extLine = 1;
  F().extSize = 6;
  F().trmType = 1;
  F().trmSize = 2;
  Eval();
  // B is moved half the extension away from P0: (-13, 10).
  ExpectLine(At(kMark + 1), -13, 10, -13 + 1.7320508075688772 * 5, 25);
  const std::vector<JsCdSymEnt> v = Elements();
  ASSERT_EQ(v.size(), 20u);
  // After the marker: the terminator along the leader, the leader and the
  // extension line, none of them turned.
  EXPECT_EQ(v[17].type, kCdSymEntTerm);
  EXPECT_NEAR(v[17].u.term.angle, 3 * kPi / 4, 1e-12);
  EXPECT_NEAR(v[17].u.term.pts[1][0], 0, 1e-12);
  ExpectLine(v[18], 0, 0, -10, 10);
  ExpectLine(v[19], -10, 10, -16, 10);
  // With orientation 1 the mark is turned by the leader's angle about P1.
  CdSymFree(&sym);
  F().orientation = 1;
  Eval();
  const double c = std::cos(3 * kPi / 4), s = std::sin(3 * kPi / 4);
  const double ex = 1.7320508075688772 * 5, ey = 15;
  ExpectLine(At(kMark + 1), -10, 10, -10 + c * ex - s * ey, 10 + s * ex + c * ey);
  EXPECT_EQ(Elements().size(), 19u);  // no extension line
}

TEST_F(SymSurFTest, TheLeaderIsShortenedAtItsTerminatorAndTypeZeroLeavesAMarker) {
  F().leaderCount = 2;
  F().leader[1][0] = 30;
  F().leader[1][1] = 40;
  F().trmType = 4;
  F().trmSize = 2;
  F().scale = 0.5;  // h = 2.5, size 1
  Eval();
  std::vector<JsCdSymEnt> v = Elements();
  ASSERT_EQ(v.size(), 19u);
  ExpectLine(v[18], 0.6, 0.8, 30, 40);  // shortened by the size along (0.6, 0.8)
  CdSymFree(&sym);
  F().trmType = 0;
  Eval();
  v = Elements();
  EXPECT_EQ(v[17].type, kCdSymEntRotMark);
  EXPECT_NEAR(v[17].u.term.angle, std::atan2(0.8, 0.6), 1e-12);
  ExpectLine(v[18], 0, 0, 30, 40);
}

TEST_F(SymSurFTest, TheNineSlotsOfTheCheckMarkSitAroundTheVertex) {
  const char* texts[8] = {"a", "bb", "ccc", "d", "e", "ff", "g", "hh"};
  for (int i = 0; i < 8; ++i) std::strcpy(F().texts[i], texts[i]);
  F().layDir = 1;
  Eval();
  const struct {
    int slot;
    const char* text;
    double x, y;
  } cases[] = {
      {1, "a", -7.5, 16.5}, {2, "bb", -7.5, 9.5}, {3, "ccc", 12, 16.5}, {4, "d", 12, 9.5}, {5, "R", 5.5, 2},
      {6, "e", -10, 2},     {7, "ff", 25, 9.5},   {8, "g", 12, 2},      {9, "hh", 25, 2},
  };
  for (const auto& c : cases) {
    const JsCdSymEnt e = At(c.slot);
    EXPECT_EQ(e.type, kCdSymEntText) << c.slot;
    EXPECT_STREQ(e.u.text.text, c.text) << c.slot;
    EXPECT_NEAR(e.u.text.x, c.x, 1e-9) << c.slot;
    EXPECT_NEAR(e.u.text.y, c.y, 1e-9) << c.slot;
    EXPECT_EQ(e.u.text.width, 5.0 * std::strlen(c.text)) << c.slot;
    EXPECT_FLOAT_EQ(e.u.text.textHeight, 5.0) << c.slot;  // measured in single precision
  }
  // Slots 7 and 9 reach 35: the bar is 27 long.
  const double ex = 1.7320508075688772 * 5;
  ExpectLine(At(kMark + 3), ex, 15, ex + 27, 15);
  // Flipped, the slots take the other corners and the same bar.
  CdSymFree(&sym);
  F().angle = 180;
  Eval();
  EXPECT_NEAR(At(1).u.text.x, -2.5, 1e-9);
  EXPECT_NEAR(At(1).u.text.y, -21.5, 1e-9);
  EXPECT_NEAR(At(9).u.text.x, -35, 1e-9);
  EXPECT_NEAR(At(9).u.text.y, -7, 1e-9);
  ExpectLine(At(kMark + 3), -ex, -15, -ex - 27, -15);
}

TEST_F(SymSurFTest, LayCodesByDirectionAndEmptyTextsHidden) {
  const struct {
    int dir;
    const char* code;
  } cases[] = {{0, ""}, {1, "R"}, {2, "[JkX]l"}, {3, "X"}, {4, "M"}, {5, "C"}, {6, "="}, {7, "P"}, {8, ""}, {-1, ""}};
  for (const auto& c : cases) {
    F().layDir = c.dir;
    Eval();
    const JsCdSymEnt e = At(5);
    EXPECT_STREQ(e.u.text.text, c.code) << c.dir;
    EXPECT_EQ(e.type, c.code[0] ? kCdSymEntText : -kCdSymEntText) << c.dir;
    if (!c.code[0]) {
      EXPECT_EQ(e.u.text.width, 0.0);
      EXPECT_EQ(e.u.text.textHeight, 0.0);
    }
    CdSymFree(&sym);
  }
  // The triangles have no lay code: slot 5 reads back as a placeholder.
  F().symType = 3;
  F().layDir = 1;
  std::strcpy(F().texts[3], "d");
  Eval();
  EXPECT_EQ(At(5).type, kCdSymEntNone);
  for (int slot : {3, 4, 6, 7, 8, 9}) EXPECT_LT(At(slot).type, 0) << slot;
}

TEST_F(SymSurFTest, TrianglesWavesAndTheLetterG) {
  F().symType = 4;  // two triangles of side L = h / sin 60
  Eval();
  const double L = 5 / 0.86602540378443864676, top = L * 0.86602540378443864676;
  ExpectLine(At(kMark), -L / 2 - L / 2, top, -L / 2, 0);
  ExpectLine(At(kMark + 3), L / 2 - L / 2, top, L / 2, 0);
  ExpectLine(At(kMark + 5), 0, top, L, top);
  EXPECT_EQ(At(kMark + 6).type, -kCdSymEntCircle);  // the all-around circle ignored
  CdSymFree(&sym);
  // With the letter G and texts 1 and 2: the long leg, the bar, the stroke.
  F().symType = 3;
  F().letterG = 1;
  F().allAround = 1;
  std::strcpy(F().texts[0], "a");
  std::strcpy(F().texts[1], "b");
  Eval();
  const double xp = L - 5;
  const double ex = xp + kL1, ey = 2 * kL1 * 0.86602540378443864676;
  ExpectLine(At(kMark + 3), L / 2, top, ex, ey);
  EXPECT_STREQ(At(3).u.text.text, "G");
  const JsCdSymEnt stroke = At(kMark + 5);
  ExpectLine(stroke, xp + 1.33 * kL1 * 0.5 - 2.5, 1.33 * kL1 * 0.86602540378443864676, xp + 1.33 * kL1 * 0.5 + 2.5,
             1.33 * kL1 * 0.86602540378443864676);
  EXPECT_EQ(At(kMark + 6).type, kCdSymEntCircle);
  CdSymFree(&sym);
  F().symType = 7;
  F().letterG = 0;
  Eval();
  const JsCdSymEnt a1 = At(kMark), a2 = At(kMark + 1);
  EXPECT_EQ(a1.type, kCdSymEntArc);
  EXPECT_NEAR(a1.u.arc.radius, 2.5 / 0.86602540378443864676, 1e-12);
  EXPECT_NEAR(a1.u.arc.cx, -2.5, 1e-12);
  EXPECT_NEAR(a1.u.arc.start, kPi / 6, 1e-12);
  EXPECT_NEAR(a1.u.arc.end, kPi, 1e-12);
  EXPECT_NEAR(a2.u.arc.cx, 2.5, 1e-12);
  EXPECT_NEAR(a2.u.arc.start, 7 * kPi / 6, 1e-12);
  EXPECT_NEAR(a2.u.arc.end, 2 * kPi, 1e-12);
  // A type outside 0 to 7 draws no mark.
  CdSymFree(&sym);
  F().symType = 9;
  Eval();
  EXPECT_EQ(At(kMark).type, -kCdSymEntCircle);
  EXPECT_EQ(Elements().size(), 12u);
}

TEST_F(SymSurFTest, TerminatorElementsByType) {
  const double at[2] = {0, 0};
  const struct {
    int type;
    double t;
  } arrows[] = {{1, 0.1316524976}, {2, 0.2679491924}, {3, 0.5773502692}, {4, 0.1316524976},
                {5, 0.2679491924}, {6, 0.5773502692}, {7, 0.1316524976}, {9, 0.5773502692}};
  for (const auto& c : arrows) {
    JsCdSymEnt e;
    ASSERT_EQ(CdSymTermEntMk(c.type, 0.0, 4.0, at, &e), 0);
    EXPECT_EQ(e.type, kCdSymEntTerm);
    EXPECT_EQ(e.u.term.trmType, c.type);
    const double want[3][2] = {{4, 4 * c.t}, {0, 0}, {4, -4 * c.t}};
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(e.u.term.pts[k][0], want[k][0]) << c.type;
      EXPECT_EQ(e.u.term.pts[k][1], want[k][1]) << c.type;
    }
  }
  const double p[2] = {1, 2};
  JsCdSymEnt e;
  CdSymTermEntMk(10, 0.0, 4.0, p, &e);
  EXPECT_EQ(e.u.term.pts[0][0], 3);
  EXPECT_EQ(e.u.term.pts[1][1], 0);
  CdSymTermEntMk(12, 0.0, 4.0, p, &e);
  EXPECT_EQ(e.u.term.pts[0][0], 1);
  EXPECT_EQ(e.u.term.pts[1][0], 3);
  EXPECT_EQ(e.u.term.pts[1][1], 2);
  // Turned about the anchor.
  CdSymTermEntMk(1, kPi / 2, 4.0, p, &e);
  EXPECT_NEAR(e.u.term.pts[0][0], 1 - 4 * 0.1316524976, 1e-12);
  EXPECT_NEAR(e.u.term.pts[0][1], 6, 1e-12);
  EXPECT_EQ(e.u.term.angle, kPi / 2);
  // Type 0: the rotation marker keeps the angle; its centre is the anchor.
  CdSymTermEntMk(0, 0.5, 4.0, p, &e);
  EXPECT_EQ(e.type, kCdSymEntRotMark);
  EXPECT_EQ(e.u.term.angle, 0.5);
  EXPECT_EQ(e.u.term.pts[0][0], 1);
  EXPECT_EQ(e.u.term.pts[0][1], 2);
  EXPECT_EQ(CdSymTermEntMk(1, 0.0, 1.0, p, nullptr), 1);
}

TEST_F(SymSurFTest, TheShorteningAtATerminatorDependsOnItsType) {
  F().trmSize = 3;
  F().scale = 2;  // size 6
  for (int type = -1; type <= 13; ++type) {
    F().trmType = type;
    double d = -1, s = -1;
    ASSERT_EQ(CdSymTermLen(&sym, &d, &s), 0);
    EXPECT_EQ(s, 6.0);
    const double want = type >= 4 && type <= 9 ? 6.0 : type == 11 || type == 12 ? 3.0 : 0.0;
    EXPECT_EQ(d, want) << type;
  }
  JsCdSym w{};
  w.kind = kCdSymWeld;
  w.u.weld.trmType = 11;
  w.u.weld.trmSize = 5;
  double d = -1, s = -1;
  CdSymTermLen(&w, &d, &s);
  EXPECT_EQ(d, 2.5);
  EXPECT_EQ(s, 5.0);
  w.kind = kCdSymBead;
  CdSymTermLen(&w, &d, &s);
  EXPECT_EQ(d, 0.0);
  EXPECT_EQ(s, 0.0);
  EXPECT_EQ(CdSymTermLen(&w, nullptr, nullptr), 0);
}

TEST_F(SymSurFTest, AFailingStoreEndsTheEvaluationAndLeavesItsElementsForTheRelease) {
  for (int i = 0; i < 8; ++i) std::strcpy(F().texts[i], "Ra");
  F().leaderCount = 2;
  F().leader[1][0] = 30;
  F().trmType = 1;
  F().extLine = 1;
  EvalFailingEachAllocation();
  JsCdSym weld{};
  weld.kind = kCdSymWeld;
  EXPECT_EQ(CdSymSurFEval(&weld), 1);
  EXPECT_EQ(Logged().back(), kDbErrBadArg);
}

}  // namespace
