// On-screen measure annotations: the value texts, and the arrows, lines,
// arcs, texts and backgrounds each form records, pass by pass.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "core/JkMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispMsg.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "disp/DispView.h"
#include "display/CdDispAttr.h"
#include "display/CdDispMeasure.h"
#include "display/CdGroupVbo.h"
#include "gl/GlRec.h"

namespace {

constexpr double kPi = std::numbers::pi;

std::string Sym(int n) { return JkMsg(JkDispMsgID(), n); }

// One recorded call: its name and its points.
struct Call {
  std::string call;
  std::vector<double> pts;
  bool operator==(const Call&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Call& c) {
  os << c.call << "(";
  for (double v : c.pts) os << v << " ";
  return os << ")";
}

std::vector<Call> Calls() {
  std::vector<Call> out;
  for (int i = 0; i < GlRecCount(); ++i) {
    GlRecEntry e{};
    GlRecGet(i, &e);
    out.push_back({e.call, std::vector<double>(e.points, e.points + e.nPoints * e.dim)});
  }
  return out;
}

class DispMeasure : public ::testing::Test {
 protected:
  void SetUp() override {
    DiTestReset();
    pv = YeDispPubVars::get(nullptr);
    pv->drawKind = 1;
    savedWire = JgActiveWireAt;
    GlRecClear();
  }
  void TearDown() override {
    JgActiveWireAt = savedWire;
    DiTestReset();
  }
  // The start view: 600 pixels over 100 units, so the gap is 1 and the
  // small tolerance 4 units.
  int Draw(int type, std::vector<double> pts, double value, int textPlaced = 0, const char* custom = nullptr,
           int background = 0, int* out = nullptr) {
    int o = -1;
    return CdDispValLabelDraw(type, 2, 0, nullptr, 12, nullptr, background, value, 1.0, custom, &JgIdentMat3,
                              pts.data(), nullptr, out ? out : &o, 0, textPlaced);
  }
  YeDispPubVars* pv = nullptr;
  DiWireAttr savedWire{};
};

TEST(DispMeasureText, ValueTextsByType) {
  const struct {
    int type, precision, ref;
    double value, unitDiv;
    const char* custom;
    std::string want;
  } cases[] = {
      {31, 2, 1, 5.0, 1.0, nullptr, "(R5.00)"},
      {31, 2, 0, 5.0, 1.0, nullptr, "R5.00"},
      {1, 3, 0, 25.4, 25.4, nullptr, "1.000"},
      {1, 1, 0, 2.54, 1.0, "Len [Val]", "Len 2.5"},
      {1, 1, 0, 2.54, 1.0, "[Val] mm", "[Val] mm"},
      {48, 3, 0, 5e-13, 1.0, nullptr, "0.00" + Sym(kDispMsgDegree)},
      {48, 1, 0, 30.0, 25.4, nullptr, "30.0" + Sym(kDispMsgDegree)},
      {48, 1, 0, 30.0, 25.4, "A=[Val]", "A=30.0" + Sym(kDispMsgDegree)},
      {44, 1, 0, 12.0, 1.0, nullptr, Sym(kDispMsgDiameter) + "12.0"},
      {44, 1, 1, 12.0, 1.0, nullptr, "(" + Sym(kDispMsgDiameter) + "12.0)"},
      {87, 0, 0, 7.4, 1.0, nullptr, Sym(kDispMsgArc) + "7"},
      {5, 1, 0, 3.0, 1.0, "[JkX]c[Val]", Sym(kDispMsgDiameter) + "3.0"},
  };
  for (const auto& c : cases) {
    char out[kCdMeasureTextMax];
    ASSERT_EQ(CdDispValText(c.type, c.precision, c.ref, c.value, c.unitDiv, c.custom, out, sizeof out), 0);
    EXPECT_EQ(std::string(out), c.want) << c.type << " " << (c.custom ? c.custom : "");
  }
}

TEST(DispMeasureText, PlaceholdersStayWithinTheBuffer) {
  char t[32] = "a[JkX]cb[JkX]c";
  ASSERT_EQ(CdDispValFmtSym(t, sizeof t), 0);
  EXPECT_EQ(std::string(t), "a" + Sym(kDispMsgDiameter) + "b" + Sym(kDispMsgDiameter));
  char cut[6] = "ab[Va";
  std::strcpy(cut, "abcd");
  EXPECT_EQ(CdDispValFmtUnit(cut, sizeof cut, 2, 0, 1.0, 1.0), 0);
  EXPECT_EQ(std::string(cut), "abcd");  // no placeholder: left
  char small[8] = "x[Val]";
  EXPECT_EQ(CdDispValFmtUnit(small, sizeof small, 4, 0, 123.0, 1.0), 0);
  EXPECT_EQ(std::string(small), "x123.00");  // cut to the buffer
  char keep[8] = "x[Val]";
  EXPECT_EQ(CdDispValFmtUnit(keep, sizeof keep, 1, 0, 1.0, 0.0), 1);
  EXPECT_EQ(std::string(keep), "x[Val]");
  EXPECT_EQ(CdDispValFmtUnit(nullptr, 8, 1, 0, 1.0, 1.0), 1);
  EXPECT_EQ(CdDispValFmtSym(nullptr, 8), 1);
  std::string longText(2000, 'z');
  char out[kCdMeasureTextMax];
  ASSERT_EQ(CdDispValText(1, 1, 0, 1.0, 1.0, longText.c_str(), out, sizeof out), 0);
  EXPECT_EQ(std::strlen(out), static_cast<size_t>(kCdMeasureTextMax - 1));
}

TEST_F(DispMeasure, TheOutValueTellsWhichTypesHaveAForm) {
  const struct {
    int type, out;
  } cases[] = {{1, 1},  {5, 1},  {9, 1},  {13, 1}, {21, 1}, {25, 1}, {31, 1}, {35, 1}, {39, 1}, {44, 1},
               {64, 1}, {48, 1}, {52, 1}, {56, 1}, {60, 1}, {87, 1}, {2, 0},  {0, 0},  {100, 0}};
  const std::vector<double> pts(14, 0.0);
  for (const auto& c : cases) {
    int out = -1;
    EXPECT_EQ(CdDispValLabelDraw(c.type, 2, 0, nullptr, 12, nullptr, 0, 1.0, 1.0, nullptr, &JgIdentMat3, pts.data(),
                                 nullptr, &out, 0, 0),
              0)
        << c.type;
    EXPECT_EQ(out, c.out) << c.type;
  }
  EXPECT_EQ(CdDispValLabelDraw(1, 2, 0, nullptr, 12, nullptr, 0, 1.0, 1.0, nullptr, &JgIdentMat3, pts.data(), nullptr,
                               nullptr, 0, 0),
            1);
  int out = -1;
  EXPECT_EQ(
      CdDispValLabelDraw(1, 2, 0, nullptr, 12, nullptr, 0, 1.0, 1.0, nullptr, nullptr, pts.data(), nullptr, &out, 0, 0),
      1);
  EXPECT_EQ(out, 0);
}

TEST_F(DispMeasure, ALinearMeasureAlongX) {
  // Measured (0, 0) and (0, 10), extension lines along x; the text point's
  // y goes to the middle; "10.00" is 36 by 14.4 pixels and the line runs
  // up the screen, so the gap is 14.4 / 6 = 2.4 units wide.
  ASSERT_EQ(Draw(kCdMeasLinX, {0, 0, 0, 10, 8, 3}, 10.0, 0, nullptr, 1), 0);
  const std::vector<Call> want = {
      {"diDrawArrowHead", {8, 0, 0, 0, 1, 0}}, {"diDrawArrowHead", {8, 10, 0, 0, -1, 0}},
      {"diDrawLine", {1, 0, 0, 9, 0, 0}},      {"diDrawLine", {1, 10, 0, 9, 10, 0}},
      {"diDrawLine", {8, 0, 0, 8, 3.8, 0}},    {"diDrawLine", {8, 10, 0, 8, 6.2, 0}},
      {"diDrawScreenSymbText", {8, 5, 0}},     {"diDrawScreenTextBackground", {8, 5, 0}},
  };
  const std::vector<Call> got = Calls();
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].call, want[i].call) << i;
    ASSERT_EQ(got[i].pts.size(), want[i].pts.size()) << i;
    for (size_t k = 0; k < want[i].pts.size(); ++k) EXPECT_NEAR(got[i].pts[k], want[i].pts[k], 1e-5) << i << " " << k;
  }
  GlRecEntry text{};
  ASSERT_EQ(GlRecGet(GlRecFind("diDrawScreenSymbText", 0), &text), 0);
  EXPECT_STREQ(text.text, "10.00");
}

TEST_F(DispMeasure, EachPassDrawsItsOwnParts) {
  pv->drawKind = 0;
  const struct {
    int phase;
    std::vector<std::string> calls;
  } cases[] = {
      {3, {"diDrawArrowHead", "diDrawArrowHead", "diDrawScreenTextBackground"}},
      {2, {"diDrawLine", "diDrawLine", "diDrawLine", "diDrawLine", "diDrawScreenSymbText"}},
      {1, {}},
  };
  for (const auto& c : cases) {
    GlRecClear();
    pv->drawPhase = c.phase;
    ASSERT_EQ(Draw(kCdMeasLinX, {0, 0, 0, 10, 8, 3}, 10.0, 0, nullptr, 1), 0);
    std::vector<std::string> got;
    for (const Call& k : Calls()) got.push_back(k.call);
    EXPECT_EQ(got, c.calls) << c.phase;
  }
}

TEST_F(DispMeasure, ASmallAnnotationIsLeftOutOnlyWhenTheSwitchAsks) {
  int on = 1, off = 0;
  void* const saved = JgDspPtrs[kCdDspPtrSmallAnno];
  const struct {
    int* sw;
    int outputMode;
    bool drawn;
  } cases[] = {{&on, 0, false}, {&off, 0, true}, {nullptr, 0, true}, {&on, 5, true}};
  for (const auto& c : cases) {
    GlRecClear();
    JgDspPtrs[kCdDspPtrSmallAnno] = c.sw;
    pv->outputMode = c.outputMode;
    // Everything within 4 units of the first point.
    ASSERT_EQ(Draw(kCdMeasLinX, {0, 0, 0, 1, 1, 1}, 1.0), 0);
    EXPECT_EQ(GlRecCount() > 0, c.drawn) << c.outputMode;
  }
  JgDspPtrs[kCdDspPtrSmallAnno] = saved;
  pv->outputMode = 0;
}

TEST_F(DispMeasure, AViewWithoutScaleDrawsNothing) {
  pv->vports[pv->curVport].view.size = 0;
  ASSERT_EQ(diCurVuScale(), 0.0f);
  int out = -1;
  EXPECT_EQ(Draw(kCdMeasLinX, {0, 0, 0, 10, 8, 3}, 10.0, 0, nullptr, 0, &out), 0);
  EXPECT_EQ(out, 1);
  EXPECT_EQ(GlRecCount(), 0);
  JsPoint o{0, 0, 0}, x{1, 0, 0}, y{0, 1, 0};
  EXPECT_EQ(CdDispNumLabelDraw(o, x, y, 10), 0);
  EXPECT_EQ(CdDispArrowLineDraw(o, y), 0);
  EXPECT_EQ(GlRecCount(), 0);
}

TEST_F(DispMeasure, APickHitEndsTheAnnotation) {
  pv->pickMode = 1;
  DiTestAnswers()->pickHitCall = 2;
  EXPECT_EQ(Draw(kCdMeasLinX, {0, 0, 0, 10, 8, 3}, 10.0), 1);
  EXPECT_EQ(GlRecCount(), 2);
  pv->pickMode = 0;
}

TEST_F(DispMeasure, ARadiusWithItsCentreInTheWireColour) {
  JgActiveWireAt.rgb[0] = 200;
  JgActiveWireAt.rgb[1] = 10;
  JgActiveWireAt.rgb[2] = 20;
  ASSERT_EQ(Draw(kCdMeasRad31, {0, 0, 10, 0}, 5.0), 0);
  const std::vector<Call> got = Calls();
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0], (Call{"diDrawMarkerCubeColor", {0, 0, 0}}));
  EXPECT_EQ(got[1], (Call{"diDrawArrowHeadColor", {5, 0, 0, -1, 0, 0}}));
  // "R5.00" is 36 pixels wide along a horizontal line: 6 units, half 3;
  // the circle point lies inside the text, so only the piece to the text.
  EXPECT_EQ(got[2].call, "diDrawLine");
  ASSERT_EQ(got[2].pts.size(), 6u);
  EXPECT_NEAR(got[2].pts[3], 7.0, 1e-5);
  EXPECT_EQ(got[3], (Call{"diDrawScreenSymbText", {10, 0, 0}}));
  GlRecEntry cube{};
  ASSERT_EQ(GlRecGet(0, &cube), 0);
  EXPECT_EQ(cube.reals[0], kCdMeasureCube);
  EXPECT_EQ(std::vector<int>(cube.ints, cube.ints + cube.nInts), (std::vector<int>{200, 10, 20}));
}

TEST_F(DispMeasure, ADiameterThroughItsCentre) {
  ASSERT_EQ(Draw(kCdMeasDiameter, {0, 0, 20, 0}, 10.0), 0);
  const std::vector<Call> got = Calls();
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0], (Call{"diDrawArrowHead", {5, 0, 0, -1, 0, 0}}));
  EXPECT_EQ(got[1], (Call{"diDrawArrowHead", {-5, 0, 0, 1, 0, 0}}));
  // The gap stands around the centre: the display measures the text's 8
  // bytes (the symbol takes 3) as 57.6 pixels, 9.6 units.
  EXPECT_EQ(got[2].call, "diDrawLine");
  EXPECT_NEAR(got[2].pts[3], -4.8, 1e-5);
  EXPECT_NEAR(got[3].pts[0], 4.8, 1e-5);
  EXPECT_EQ(got[4], (Call{"diDrawScreenSymbText", {20, 0, 0}}));
  // Too small to show with the switch on.
  int on = 1;
  void* const saved = JgDspPtrs[kCdDspPtrSmallAnno];
  JgDspPtrs[kCdDspPtrSmallAnno] = &on;
  GlRecClear();
  ASSERT_EQ(Draw(kCdMeasDiameter, {0, 0, 20, 0}, 3.0), 0);
  EXPECT_EQ(GlRecCount(), 0);
  JgDspPtrs[kCdDspPtrSmallAnno] = saved;
}

TEST_F(DispMeasure, ALeaderCarriesItsText) {
  ASSERT_EQ(Draw(kCdMeasLeader, {0, 0, 3, 4}, 0.0, 0, "Note"), 0);
  const std::vector<Call> got = Calls();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].call, "diDrawArrowHead");
  EXPECT_NEAR(got[0].pts[3], -0.6, 1e-6);
  EXPECT_NEAR(got[0].pts[4], -0.8, 1e-6);
  EXPECT_EQ(got[1], (Call{"diDrawLine", {0, 0, 0, 3, 4, 0}}));
  EXPECT_EQ(got[2], (Call{"diDrawScreenPMILeaderText", {0, 0, 0, 3, 4, 0}}));
  GlRecEntry t{};
  ASSERT_EQ(GlRecGet(2, &t), 0);
  EXPECT_STREQ(t.text, "Note");
}

TEST_F(DispMeasure, TheAngleArcBetweenTwoDirections) {
  ASSERT_EQ(CdDispNumLabelDraw({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 10), 0);
  const std::vector<Call> got = Calls();
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0], (Call{"diDrawArrowHead", {10, 0, 0, 0, 1, 0}}));
  EXPECT_EQ(got[1], (Call{"diDrawArrowHead", {0, 10, 0, 1, 0, 0}}));
  EXPECT_EQ(got[2], (Call{"diDrawLine", {0, 0, 0, 11, 0, 0}}));
  EXPECT_EQ(got[3], (Call{"diDrawLine", {0, 0, 0, 0, 11, 0}}));
  EXPECT_EQ(got[4], (Call{"entry.arc", {0, 0, 0}}));
  GlRecEntry arc{};
  ASSERT_EQ(GlRecGet(4, &arc), 0);
  EXPECT_EQ(arc.ints[1], 1);  // flag byte, bit 0
  EXPECT_EQ(arc.reals[0], 10.0);
  EXPECT_EQ(arc.reals[1], 0.0);
  EXPECT_DOUBLE_EQ(arc.reals[2], kPi / 2);
}

TEST_F(DispMeasure, AnAngleBetweenTwoLinesLeavesTheArcFreeAroundItsText) {
  // The x and y axes from the origin, the text at (7, 7): the arc of radius
  // sqrt(98) from 0 to pi/2; its ends lie inside both segments, so no
  // extension lines. "90.00" and the degree sign are 7 bytes, 50.4 pixels
  // across a 45-degree tangent: 14.4 / (6 sin 45) units, half of it 1.697,
  // leaving sin(1.697 / 9.899) = 0.1706 free on each side of pi/4.
  int out = -1;
  const std::vector<double> pts = {0, 0, 10, 0, 5, 0, 0, 0, 0, 10, 0, 5, 7, 7};
  ASSERT_EQ(CdDispValLabelDraw(kCdMeasAng48, 2, 0, nullptr, 12, nullptr, 0, 90.0, 1.0, nullptr, &JgIdentMat3,
                               pts.data(), nullptr, &out, 0, 0),
            0);
  EXPECT_EQ(out, 1);
  std::vector<std::string> calls;
  for (const Call& k : Calls()) calls.push_back(k.call);
  EXPECT_EQ(calls, (std::vector<std::string>{"diDrawArrowHead", "diDrawArrowHead", "entry.arc", "entry.arc",
                                             "diDrawScreenSymbText"}));
  const double r = std::sqrt(98.0);
  GlRecEntry a{};
  ASSERT_EQ(GlRecGet(0, &a), 0);
  EXPECT_NEAR(a.points[0], r, 1e-5);
  EXPECT_NEAR(a.points[4], 1.0, 1e-6);  // along the arc, towards the second leg
  ASSERT_EQ(GlRecGet(2, &a), 0);
  EXPECT_NEAR(a.reals[0], r, 1e-9);
  EXPECT_EQ(a.reals[1], 0.0);
  EXPECT_NEAR(a.reals[2], kPi / 4 - 0.170589, 1e-5);
  ASSERT_EQ(GlRecGet(3, &a), 0);
  EXPECT_NEAR(a.reals[1], kPi / 4 + 0.170589, 1e-5);
  EXPECT_NEAR(a.reals[2], kPi / 2, 1e-12);
  ASSERT_EQ(GlRecGet(4, &a), 0);
  EXPECT_EQ(std::string(a.text), "90.00" + Sym(kDispMsgDegree));
  EXPECT_EQ(a.points[0], 7.0);
}

TEST_F(DispMeasure, ParallelLinesTakeTheLegsOfTheirMidwayLine) {
  // (0,0)-(4,0) with its side (2,0) and (6,4)-(10,4) with its side (8,4):
  // projected onto y = 2 they meet at (6, 2), the first leg running to -x,
  // the second to +x: a straight angle of radius sqrt(26) to the text at
  // (7, -3), turned below the legs. The first arc end (0.901, 2) lies inside
  // its projected segment, so only the second extension line is drawn, its
  // gap reversed since the first leg's end lies beyond the radius. The
  // 8-byte text is 57.6 pixels along the tangent (-5, -1) / sqrt(26):
  // 9.7902 units, half of it 4.8951, leaving sin(4.8951 / 5.0990) = 0.81919
  // free each side of the text's angle pi - atan(5).
  const double r = std::sqrt(26.0), aq = kPi - std::atan(5.0), free = 0.8191915683009983;
  const std::vector<double> pts = {0, 0, 4, 0, 2, 0, 6, 4, 10, 4, 8, 4, 7, -3};
  int out = -1;
  ASSERT_EQ(CdDispValLabelDraw(kCdMeasAng48, 2, 0, nullptr, 12, nullptr, 0, 180.0, 1.0, nullptr, &JgIdentMat3,
                               pts.data(), nullptr, &out, 0, 0),
            0);
  EXPECT_EQ(out, 1);
  const std::vector<Call> got = Calls();
  std::vector<std::string> calls;
  for (const Call& k : got) calls.push_back(k.call);
  ASSERT_EQ(calls, (std::vector<std::string>{"diDrawArrowHead", "diDrawArrowHead", "diDrawLine", "entry.arc",
                                             "entry.arc", "diDrawScreenSymbText"}));
  const std::vector<std::vector<double>> want = {
      {6 - r, 2, 0, 0, -1, 0}, {6 + r, 2, 0, 0, -1, 0}, {9, 2, 0, 5 + r, 2, 0}};
  for (size_t i = 0; i < want.size(); ++i) {
    ASSERT_EQ(got[i].pts.size(), want[i].size()) << i;
    for (size_t k = 0; k < want[i].size(); ++k) EXPECT_NEAR(got[i].pts[k], want[i][k], 1e-5) << i << " " << k;
  }
  GlRecEntry a{};
  ASSERT_EQ(GlRecGet(3, &a), 0);
  EXPECT_NEAR(a.reals[0], r, 1e-12);
  EXPECT_EQ(a.reals[1], 0.0);
  EXPECT_NEAR(a.reals[2], aq - free, 1e-9);
  ASSERT_EQ(GlRecGet(4, &a), 0);
  EXPECT_NEAR(a.reals[1], aq + free, 1e-9);
  EXPECT_NEAR(a.reals[2], kPi, 1e-12);
  ASSERT_EQ(GlRecGet(5, &a), 0);
  EXPECT_EQ(std::string(a.text), "180.00" + Sym(kDispMsgDegree));
  EXPECT_EQ(a.points[0], 7.0);
  EXPECT_EQ(a.points[1], -3.0);
  // A first line without direction gives no midway line: nothing.
  GlRecClear();
  const std::vector<double> dot = {1, 1, 1, 1, 1, 1, 6, 4, 10, 4, 8, 4, 7, -3};
  ASSERT_EQ(CdDispValLabelDraw(kCdMeasAng48, 2, 0, nullptr, 12, nullptr, 0, 0.0, 1.0, nullptr, &JgIdentMat3, dot.data(),
                               nullptr, &out, 0, 0),
            0);
  EXPECT_EQ(out, 1);
  EXPECT_EQ(GlRecCount(), 0);
}

TEST_F(DispMeasure, AnglesByValuesAndArcLengths) {
  // Legs along x and y from the origin, the text on the bisector at radius
  // qr; 7-byte texts at radius 10 leave sin(1.697 / 10) = 0.16889 free each
  // side of the text, at radius 3 sin(1.697 / 3) = 0.53599.
  const double k = std::sqrt(0.5);
  // The arc of radius 5 seen from radius 10: the lines from (5, 0) and
  // (0, 5) along the bisector meet the circle at (9.11438, 4.11438) and
  // (4.11438, 9.11438), 0.42403 off the legs, so the dimension arc spans
  // pi/2 - 2 * 0.42403 with the text in its middle.
  const double e = 9.114378277661476, f = 4.114378277661477, span = kPi / 2 - 2 * 0.42403103949074056;
  const struct {
    int type;
    double qr;
    std::vector<double> extra;
    double value;
    std::string text;
    std::vector<std::vector<double>> lines;
    double sweep;  // the drawn arc's sweep
    double free;   // the angle left free each side of the text
  } cases[] = {
      {kCdMeasAng60,
       10,
       {3, 0, kPi / 2},
       90.0,
       "90.00" + Sym(kDispMsgDegree),
       {{4, 0, 0, 11, 0, 0}, {0, 4, 0, 0, 11, 0}},
       kPi / 2,
       0.1688921855841771},
      {kCdMeasArc,
       10,
       {5, 0, kPi / 2},
       7.85,
       Sym(kDispMsgArc) + "7.85",
       {{5 + k, k, 0, e + k, f + k, 0}, {k, 5 + k, 0, f + k, e + k, 0}},
       span,
       0.1688921855841771},
      // The dimension arc inside at radius 3: lines along the bisector pass
      // 3.54 from the centre and miss it, so the extension lines run
      // radially, the gap turned towards the centre.
      {kCdMeasArc,
       3,
       {5, 0, kPi / 2},
       7.85,
       Sym(kDispMsgArc) + "7.85",
       {{4, 0, 0, 2, 0, 0}, {0, 4, 0, 0, 2, 0}},
       kPi / 2,
       0.5359945149491749},
      // A whole turn: one extension line.
      {kCdMeasArc,
       10,
       {5, 1, 1},
       31.4,
       Sym(kDispMsgArc) + "31.40",
       {{cos(1) * 6, sin(1) * 6, 0, cos(1) * 11, sin(1) * 11, 0}},
       2 * kPi,
       0},
  };
  for (const auto& c : cases) {
    GlRecClear();
    int out = -1;
    const std::vector<double> pts = {0, 0, c.qr * k, c.qr * k};
    ASSERT_EQ(CdDispValLabelDraw(c.type, 2, 0, nullptr, 12, nullptr, 0, c.value, 1.0, nullptr, &JgIdentMat3, pts.data(),
                                 c.extra.data(), &out, 0, 0),
              0)
        << c.type;
    EXPECT_EQ(out, 1);
    std::vector<std::vector<double>> lines;
    std::vector<std::pair<double, double>> arcs;
    std::string text;
    int arrows = 0;
    for (int i = 0; i < GlRecCount(); ++i) {
      GlRecEntry e{};
      GlRecGet(i, &e);
      const std::string call = e.call;
      if (call == "diDrawLine") lines.emplace_back(e.points, e.points + 6);
      if (call == "entry.arc") arcs.emplace_back(e.reals[1], e.reals[2]);
      if (call == "diDrawArrowHead") ++arrows;
      if (call == "diDrawScreenSymbText") text = e.text;
    }
    EXPECT_EQ(arrows, 2) << c.type;
    ASSERT_EQ(lines.size(), c.lines.size()) << c.type;
    for (size_t i = 0; i < lines.size(); ++i)
      for (size_t k = 0; k < 6; ++k) EXPECT_NEAR(lines[i][k], c.lines[i][k], 1e-5) << c.type << " " << i;
    if (c.type != kCdMeasArc || c.sweep < 2 * kPi) {
      ASSERT_EQ(arcs.size(), 2u) << c.type;
      EXPECT_EQ(arcs[0].first, 0.0);
      EXPECT_NEAR(arcs[0].second, c.sweep / 2 - c.free, 1e-5) << c.type << " " << c.qr;
      EXPECT_NEAR(arcs[1].first, c.sweep / 2 + c.free, 1e-5) << c.type << " " << c.qr;
      EXPECT_NEAR(arcs[1].second, c.sweep, 1e-12) << c.type;
    } else {
      ASSERT_EQ(arcs.size(), 2u);
      EXPECT_NEAR(arcs[1].second, 2 * kPi, 1e-12);
    }
    EXPECT_EQ(text, c.text) << c.type;
  }
}

TEST_F(DispMeasure, ADoubleArrowedLine) {
  const struct {
    JsPoint a, b;
    std::vector<Call> want;
  } cases[] = {
      {{0, 0, 0},
       {0, 10, 0},
       {{"diDrawArrowHead", {0, 0, 0, 0, 1, 0}},
        {"diDrawArrowHead", {0, 10, 0, 0, -1, 0}},
        {"diDrawLine", {0, 0, 0, 0, 10, 0}}}},
      {{0, 0, 0},
       {10, 0, 0},
       {{"diDrawArrowHead", {0, 0, 0, 1, 0, 0}},
        {"diDrawArrowHead", {10, 0, 0, -1, 0, 0}},
        {"diDrawLine", {0, 0, 0, 10, 0, 0}}}},
  };
  for (const auto& c : cases) {
    GlRecClear();
    ASSERT_EQ(CdDispArrowLineDraw(c.a, c.b), 0);
    EXPECT_EQ(Calls(), c.want);
  }
}

TEST_F(DispMeasure, ADistanceWithItsValueInTheMiddle) {
  GlRecClear();
  ASSERT_EQ(CdDispTextLabelDraw({0, 0, 0}, {0, 10, 0}), 0);
  const std::vector<Call> got = Calls();
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got[0], (Call{"diDrawArrowHead", {0, 0, 0, 0, 1, 0}}));
  EXPECT_EQ(got[1], (Call{"diDrawArrowHead", {0, 10, 0, 0, -1, 0}}));
  EXPECT_EQ(got.back(), (Call{"diDrawScreenSymbText", {0, 5, 0}}));
  GlRecEntry text{};
  ASSERT_EQ(GlRecGet(static_cast<int>(got.size()) - 1, &text), 0);
  EXPECT_STREQ(text.text, "10.00");
}

TEST_F(DispMeasure, NoGroupBufferHoldsNoValue) { EXPECT_EQ(CdDispBufGetValue(12), 0.0); }

}  // namespace
