// Dimension text formatting: the value alone, templates with value,
// numbered-value and framed markers, the tolerance a template without a
// value still shows, the block's style and what a failure leaves.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "DmFailAt.h"
#include "DmTxtFragments.h"
#include "TestOut.h"
#include "core/JkMem.h"
#include "dimcalc/DmTextFmt.h"
#include "dimcalc/DmTextInfo.h"
#include "dimcalc/DmTxtItem.h"
#include "dimeval/DimUnit.h"
#include "dimeval/DimenInit.h"
#include "font/FontTestFonts.h"

namespace {

class TextFmt : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkDimenInit(0, 0), 0);
    ASSERT_EQ(dmAttrSet(6, &a), 0);
    a.charHgt = 2.0;
    a.precision = 2;
    a.tolPrecision = 2;
    a.diaPre = 0;
    std::snprintf(a.fontName, sizeof a.fontName, "%s", FnTestFonts::kName);
    std::snprintf(a.fontName2, sizeof a.fontName2, "%s", FnTestFonts::kName);
    tp.type = 1;
    tp.value = 20.0;
  }
  void TearDown() override {
    dmTextBndlFree(&block);
    dmVLFree(&tp.text);
    dmVLFree(&tp.numVals);
    JkDimenExit();
  }
  void Text(const std::string& s) {
    dmVLFree(&tp.text);
    if (s.empty()) return;
    ASSERT_EQ(dmVLAlloc(kDmVLByte, static_cast<int>(s.size()) + 1, &tp.text), 0);
    std::memcpy(tp.text.data, s.data(), s.size());
    tp.text.count = static_cast<int>(s.size());
  }
  JsDmNumVal& NumVal(int number, double value) {
    EXPECT_EQ(dmVLAlloc(kDmVLInfoObj, 1, &tp.numVals), 0);
    JsDmNumVal& e = static_cast<JsDmNumVal*>(tp.numVals.data)[tp.numVals.count++];
    e = JsDmNumVal{};
    e.number = number;
    e.value = value;
    e.tolType = 1;
    e.precision = e.altPrecision = e.tolPrecision = e.altTolPrecision = -1;
    return e;
  }
  // Formats a template; it also seeds the formatter's fuzz target.
  Pieces Fmt(const std::string& text) {
    if (!text.empty()) {
      const std::string seeds = TarvoTestOutDir() + "/dimtext-seeds";
      std::filesystem::create_directories(seeds);
      const std::string seed = std::string(3, '\0') + text;
      std::ofstream(seeds + "/" + std::to_string(std::hash<std::string>{}(seed)), std::ios::binary) << seed;
    }
    Text(text);
    dmTextBndlFree(&block);
    EXPECT_EQ(dmDimTextFmt(&tp, &a, &block), 0);
    EXPECT_EQ(block.visible, 1);
    return PiecesOf(block);
  }
  FnTestFonts fonts;
  JsDimAttr a{};
  JsDimTextPlace tp{};
  JsDimTextBndl block{};
};

TEST_F(TextFmt, WithoutUserTextTheValueAlone) {
  EXPECT_EQ(Fmt(""), (Pieces{{15, ""}, {11, "20.00"}, {14, ""}}));
  // The empty pieces around the value one advance (2) each, half a gap
  // (1), and "20.00" in the test font at 2/21 a unit: the steps of "2",
  // "0", "." and "0" (10, 8, 10 and 8 units, each with the spacing 1) and
  // the last "0" (8 units).
  EXPECT_FLOAT_EQ(block.width, 2 + 2 + 1 + (36 * 2.0 / 21 + 4) + 8 * 2.0 / 21);
  tp.fixed2 = 1;  // a fixed value: the text is not read
  EXPECT_EQ(Fmt("abc"), (Pieces{{15, ""}, {11, "20.00"}, {14, ""}}));
  tp.fixed2 = 0;
  ASSERT_EQ(dmUnitSet(4, 25.4, "in", 1.0), 0);  // millimetres to the display unit
  tp.value = 254.0;
  EXPECT_EQ(Fmt(""), (Pieces{{15, ""}, {11, "10.00"}, {14, ""}}));
  // A label or a balloon without text shows nothing.
  tp.type = 64;
  EXPECT_EQ(Fmt(""), Pieces{});
}

TEST_F(TextFmt, TemplatesBecomeRunsAndValues) {
  EXPECT_EQ(Fmt("a[Val]b"), (Pieces{{2, "a"}, {15, ""}, {11, "20.00"}, {14, ""}, {2, "b"}}));
  // A line feed after a value ends the run after it: the next starts a new line.
  EXPECT_EQ(Fmt("[Val]\nabc"), (Pieces{{15, ""}, {11, "20.00"}, {14, ""}, {2, "abc"}}));
  EXPECT_EQ(ItemOf(block, 3).lineMode, kDmLineNew);
  EXPECT_EQ(Fmt("x\n[Val]"), (Pieces{{2, "x"}, {15, ""}, {11, "20.00"}, {14, ""}}));
  EXPECT_EQ(ItemOf(block, 1).lineMode, kDmLineNew);  // the value after a line feed
  // Framed runs and their value codes; an empty frame adds nothing.
  EXPECT_EQ(Fmt("A[Box]B[Val]C[Box]D"), (Pieces{{2, "A"}, {3, "B20.00C"}, {2, "D"}}));
  EXPECT_EQ(Fmt("[Box][Box]"), Pieces{});
  EXPECT_EQ(Fmt("A\n[Box]B[Box]"), (Pieces{{2, "A"}, {3, "B"}}));
  EXPECT_EQ(ItemOf(block, 1).lineMode, kDmLineNew);
  EXPECT_EQ(Fmt("<FCS_>[Box]A<FCS_>[Box]B[Box]"), (Pieces{{3, "A"}, {3, "B"}}));
  EXPECT_EQ(Fmt("[CPos]X[Box]"), (Pieces{{3, "[JkX]q"}, {3, "X"}}));
  EXPECT_EQ(Fmt("[Box]open"), (Pieces{{3, "open"}}));   // a frame the text does not close
  EXPECT_EQ(Fmt("[Val=2]"), (Pieces{{2, "[Val=2]"}}));  // no numbered values: plain text
}

TEST_F(TextFmt, LabelsTakeTheirNumberedValues) {
  tp.type = 64;
  EXPECT_EQ(Fmt("x[Val]y"), (Pieces{{2, "x"}, {2, "y"}}));  // no value of its own
  JsDmNumVal& e = NumVal(2, 7.5);
  e.tolType = 3;
  std::snprintf(e.tolUpper, sizeof e.tolUpper, "%s", "0.1");
  std::snprintf(e.tolLower, sizeof e.tolLower, "%s", "0.2");
  e.precision = 1;
  // A label shows no tolerance, whatever its value's form.
  EXPECT_EQ(Fmt("L=[Val=2]"), (Pieces{{2, "L="}, {15, ""}, {11, "7.5"}, {14, ""}}));
  EXPECT_EQ(Fmt("[Val=3]"), Pieces{});  // no such number: dropped
  // An angle value: the angle's precision and mark.
  JsDmNumVal& ang = NumVal(4, 30.0);
  ang.angular = 1;
  ang.precision = 0;
  EXPECT_EQ(Fmt("[Val=4]"), (Pieces{{15, ""}, {11, "30[JkX]b"}, {14, ""}}));
  // A basic dimension keeps its own tolerance form.
  a.tolFrame = 1;
  EXPECT_EQ(Fmt("[Val=2]"), (Pieces{{15, ""}, {11, "7.5"}, {14, ""}}));
}

TEST_F(TextFmt, AHoleCalloutsNumberedValuesShowTheirTolerance) {
  tp.type = 76;
  a.radPre = 0;
  JsDmNumVal& e = NumVal(1, 7.5);
  e.tolType = 3;
  std::snprintf(e.tolUpper, sizeof e.tolUpper, "%s", "0.1");
  std::snprintf(e.tolLower, sizeof e.tolLower, "%s", "0.2");
  e.precision = 1;
  e.tolPrecision = 1;
  ASSERT_EQ(dmUnitSet(4, 25.4, "in", 1.0), 0);  // the host's values stand in the display unit
  EXPECT_EQ(Fmt("[Val=1] THRU"),
            (Pieces{{15, ""}, {11, "7.5"}, {13, "+"}, {13, "0.1"}, {13, "-"}, {13, "0.2"}, {14, ""}, {2, " THRU"}}));
}

TEST_F(TextFmt, CoordinateLabelsTakeTheirThreeValues) {
  tp.type = 91;
  tp.value = 1.0;
  tp.value2 = 2.0;
  tp.value3 = 3.0;
  EXPECT_EQ(Fmt("[Val=1],[Val=3]"),
            (Pieces{{15, ""}, {11, "1.00"}, {14, ""}, {2, ","}, {15, ""}, {11, "3.00"}, {14, ""}}));
}

TEST_F(TextFmt, ATextWithoutValueStillShowsItsTolerance) {
  a.tolType = 3;
  std::snprintf(a.tolPlus, sizeof a.tolPlus, "%s", "0.1");
  std::snprintf(a.tolMinus, sizeof a.tolMinus, "%s", "0.1");
  EXPECT_EQ(Fmt("abc"),
            (Pieces{{2, "abc"}, {15, ""}, {11, ""}, {13, "+"}, {13, "0.10"}, {13, "-"}, {13, "0.10"}, {14, ""}}));
  // With a value written, nothing more.
  EXPECT_EQ(Fmt("[Val]"),
            (Pieces{{15, ""}, {11, "20.00"}, {13, "+"}, {13, "0.10"}, {13, "-"}, {13, "0.10"}, {14, ""}}));
  a.tolType = 2;  // limits are not appended
  EXPECT_EQ(Fmt("abc"), (Pieces{{2, "abc"}}));
}

TEST_F(TextFmt, TheBlockTakesTheTextStyle) {
  a.bold = 1;
  a.underline = 1;
  a.fontType = 2;
  std::snprintf(a.fontName, sizeof a.fontName, "%s", "Mono");
  a.charAspect = 0.8;
  a.charSpace = 0.2;
  a.lineSpace = 1.1;
  a.slantAng = 15.0;
  block.word3 = 77;
  Fmt("");
  EXPECT_EQ(block.word3, 77);  // the caller's word stays
  EXPECT_EQ(block.lineWidth, 2);
  EXPECT_EQ(block.underline, 1);
  EXPECT_EQ(block.fontType, 2);
  EXPECT_STREQ(block.fontName, "Mono");
  EXPECT_STREQ(block.fontName2, "Mono");
  EXPECT_EQ(block.charAspect, 0.8);
  EXPECT_EQ(block.charSpace, 0.2);
  EXPECT_EQ(block.lineSpace, 1.1);
  EXPECT_EQ(block.slantAngle, 15.0);
  EXPECT_EQ(block.frameFlags, 0);
  a.objFlags = 1;  // the text-alignment flag
  Fmt("");
  EXPECT_EQ(block.frameFlags, 1);
  EXPECT_EQ(block.groupOffset, 0.0);
  a.txtOffset = 1;
  a.aboveDimln = 1.5;
  a.scale = 2.0;
  Fmt("");
  EXPECT_EQ(block.frameFlags, 3);
  EXPECT_EQ(block.groupOffset, 3.0);
}

TEST_F(TextFmt, AnInspectionFrameWidensTheBlockByItsHeight) {
  Fmt("");
  const double w = block.width, h = block.height;
  a.tolFrame = 2;
  Fmt("");
  EXPECT_EQ(block.frameType, 2);
  EXPECT_DOUBLE_EQ(block.height, h);
  EXPECT_DOUBLE_EQ(block.width, w + h);
}

TEST_F(TextFmt, AFailureReleasesEveryPiece) {
  a.tolType = 3;
  a.altFlag = 1;
  std::snprintf(a.tolPlus, sizeof a.tolPlus, "%s", "0.1");
  Text("a[Val]b[Box]c[Val][Box]\nd");
  // The font table and the font are read once, before the walk.
  ASSERT_EQ(dmDimTextFmt(&tp, &a, &block), 0);
  dmTextBndlFree(&block);
  const long live = JkMemTestLiveBlocks();
  for (int fail = 1;; ++fail) {
    bool reached = false;
    const int st = DmFailAt(fail, &reached, [&] { return dmDimTextFmt(&tp, &a, &block); });
    if (st == 0 || !reached) {
      ASSERT_EQ(st, 0) << "allocation " << fail << " was not reached";
      EXPECT_GT(block.lines.count, 0);
      dmTextBndlFree(&block);
      EXPECT_EQ(JkMemTestLiveBlocks(), live);
      break;
    }
    EXPECT_EQ(st, 1);
    EXPECT_EQ(block.lines.data, nullptr);
    EXPECT_EQ(block.lines.count, 0);
    EXPECT_EQ(block.lines.capacity, 0);
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << "allocation " << fail;
  }
  EXPECT_EQ(dmDimTextFmt(nullptr, &a, &block), 1);
}

}  // namespace
