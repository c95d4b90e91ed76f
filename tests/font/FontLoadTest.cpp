// Fonts loaded into the cache, the reference callers hold, damaged files,
// and the layout scales of a loaded font.
#include <cmath>
#include <cstring>
#include <fstream>

#include "core/JkMem.h"
#include "font/FontErr.h"
#include "win/WinGdi.h"
#include "font/FontTableTest.h"

namespace {

class FontLoading : public FontTableTest {
 protected:
  // Fonts P, Q, R, S (stroke), then the four faces; a cache of size.
  void Four(int size) {
    for (const char* n : {"P", "Q", "R", "S"}) Stroke(std::string("jk") + n + ".fnt", n);
    Table(std::to_string(size) + "\n1 jkP.fnt\n2 jkQ.fnt\n3 jkR.fnt\n4 jkS.fnt\n");
  }
  int LoadFont(const char* name) {
    std::strcpy(buf_, name);
    return fnFontLoad(buf_, sizeof buf_, &ref_);
  }
  std::string Order() {
    std::string o;
    for (int i = 0; i < fnFontCacheCount(); ++i) o += fnFontCacheSlot(i)->fontName;
    return o;
  }
  char buf_[37] = {};
  FnFontSlot* ref_ = nullptr;
};

TEST_F(FontLoading, TheCacheKeepsTheLatestFontsInFront) {
  Four(3);
  for (const char* n : {"P", "Q", "R", "S", "Q"}) ASSERT_EQ(LoadFont(n), 0) << n;
  EXPECT_EQ(Order(), "QSR");
  EXPECT_EQ(ref_, fnFontCacheSlot(0));
  EXPECT_STREQ(ref_->fontName, "Q");
  EXPECT_EQ(ref_->heightUp, 21);
  EXPECT_EQ(ref_->heightDown, 7);
  EXPECT_EQ(ref_->widthScale, 21);
  EXPECT_EQ(ref_->rangeCount, 2);
  EXPECT_EQ(ref_->codeTotal, 4);
  EXPECT_EQ(ref_->rangeFirst[1], 65);
  EXPECT_NE(ref_->symIndex[1], 0u);
  // The font the reference holds: nothing to do.
  const uint8_t* image = ref_->image;
  ASSERT_EQ(LoadFont("Q"), 0);
  EXPECT_EQ(ref_->image, image);
}

TEST_F(FontLoading, ACacheOfOneHoldsTheLastFont) {
  Four(0);
  ASSERT_EQ(LoadFont("P"), 0);
  ASSERT_EQ(LoadFont("Q"), 0);
  EXPECT_EQ(Order(), "Q");
}

TEST_F(FontLoading, NamesNotInTheTableAndOtherCase) {
  Four(3);
  ASSERT_EQ(LoadFont("No Such Font"), 0);
  EXPECT_STREQ(buf_, "P");  // the first font, its name written back
  EXPECT_STREQ(ref_->fontName, "P");
  ASSERT_EQ(LoadFont("q"), 0);  // found in the table, not in the cache
  EXPECT_STREQ(buf_, "Q");
  ASSERT_EQ(LoadFont("Q"), 0);
  ASSERT_EQ(LoadFont("q"), 0);  // loaded again: a slot compares with case
  EXPECT_EQ(Order(), "QQP");
}

TEST_F(FontLoading, NamesNotInTheTableShareTheFirstFontsSlot) {
  Four(3);
  ASSERT_EQ(LoadFont("No Such Font"), 0);
  const uint8_t* image = ref_->image;
  for (const char* n : {"Another Unknown", "No Such Font"}) {
    ASSERT_EQ(LoadFont(n), 0) << n;
    EXPECT_STREQ(buf_, "P") << n;
    EXPECT_EQ(ref_->image, image) << n;  // the file not read again
  }
  ASSERT_EQ(LoadFont("Q"), 0);
  EXPECT_EQ(Order(), "QP");
}

TEST_F(FontLoading, ATrueTypeFontTakesTheHeightOfMAtAHundred) {
  Four(3);
  ASSERT_EQ(LoadFont("Tarvo Test Sans"), 0);
  EXPECT_EQ(ref_->byteKind, 4);
  EXPECT_EQ(ref_->heightUp, 70);
  EXPECT_EQ(ref_->widthScale, 70);
  EXPECT_EQ(ref_->image, nullptr);
  // A face whose "M" has no metrics: the height asked, 100.
  WinTestFailAt("GetDC", 1);
  ASSERT_EQ(LoadFont("Tarvo Test Mincho"), 0);
  EXPECT_EQ(ref_->heightUp, 100);
  EXPECT_EQ(ref_->widthScale, 100);
}

TEST_F(FontLoading, DamagedFilesFailAndReleaseTheCache) {
  Four(3);
  ASSERT_EQ(LoadFont("P"), 0);
  // A file whose tables pass its end, one whose width scale is 0, one shorter
  // than its header.
  std::ifstream in(dir_ / "supp" / "jkQ.fnt", std::ios::binary);
  std::string q((std::istreambuf_iterator<char>(in)), {});
  std::ofstream(dir_ / "supp" / "jkR.fnt", std::ios::binary) << q.substr(0, 60);
  std::string flat = q;
  flat[44] = flat[45] = 0;
  std::ofstream(dir_ / "supp" / "jkS.fnt", std::ios::binary) << flat;
  for (const char* n : {"R", "S"}) {
    JkErrTestClear();
    EXPECT_EQ(LoadFont(n), 1) << n;
    EXPECT_EQ(ref_, nullptr) << n;
    EXPECT_EQ(fnFontCacheCount(), 0) << n;
    EXPECT_TRUE(Logged(kFnErrBadFont)) << n;
  }
  // A font whose file is gone.
  std::filesystem::remove(dir_ / "supp" / "jkQ.fnt");
  EXPECT_EQ(LoadFont("Q"), 1);
  EXPECT_TRUE(Logged(kFnErrFontFile));
  // Out of memory anywhere: 1, nothing kept; one of the failures is the
  // file's image, with its alert.
  const long live = JkMemTestLiveBlocks();
  bool loaded = false, image = false;
  for (int n = 1; n < 50 && !loaded; ++n) {
    JkErrTestClear();
    JkMemTestFailAt(n);
    const int st = LoadFont("P");
    JkMemTestFailAt(0);
    if (st == 0) {
      loaded = true;
    } else {
      EXPECT_EQ(ref_, nullptr) << n;
      EXPECT_EQ(fnFontCacheCount(), 0) << n;
      image = image || Logged(kFnErrFontImage);
    }
  }
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(image);
  fnFontCacheFree();
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

TEST_F(FontLoading, AFontOfNoRangesLoadsWithEmptyTables) {
  const std::filesystem::path asc = dir_ / "supp" / "jkempty.asc";
  std::ofstream(asc) << "Empty\n2\n0\n21,7,21\n0\n\n0\n\n";
  ASSERT_EQ(fnFontCompile(asc.c_str()), 0);
  Table("1\n1 jkempty.fnt\n");
  ASSERT_EQ(LoadFont("Empty"), 0);
  EXPECT_STREQ(ref_->fontName, "Empty");
  EXPECT_EQ(ref_->rangeCount, 0);
  EXPECT_EQ(ref_->codeTotal, 0);
}

TEST_F(FontLoading, AnEmptyTableHasNoFontToLoad) {
  Table("1\n");
  YgTTFontRanges.clear();
  YgTTFontRanges.enumerated = true;  // no face installed
  EXPECT_EQ(LoadFont("P"), 1);
  EXPECT_TRUE(Logged(kFnErrNoFonts));
}

TEST_F(FontLoading, TheScalesAnglesAndArcOfALoadedFont) {
  Four(3);
  ASSERT_EQ(LoadFont("P"), 0);
  JsFnTextAttr at{};
  at.height = 42;
  at.aspect = 0.5f;
  at.scale = 2;
  at.angle = 30;
  at.charAngle = 90;
  at.slant = 15;
  at.arcRadius = 10;
  JsFnTextLayout lay{};
  lay.inRun = 1;
  lay.lineStart[0] = 1;
  lay.lineStart[1] = 2;
  lay.pen[1] = 5;
  lay.textWidth = 4;
  ASSERT_EQ(fnTextMetricsSet(&at, ref_, &lay), 0);
  EXPECT_FLOAT_EQ(lay.xScale, 42 * 0.5f / 21);
  EXPECT_FLOAT_EQ(lay.yScale, 2.0f);
  EXPECT_FLOAT_EQ(lay.commonScale, 2.0f);
  EXPECT_FLOAT_EQ(lay.baseShift, 7 * 2.0f * 2.0f);  // height down x yScale x scale
  EXPECT_FLOAT_EQ(lay.pen[1], 5 - 28.0f);
  EXPECT_FLOAT_EQ(lay.lineStart[1], 2 - 28.0f);
  EXPECT_NEAR(lay.angleSin, 0.5, 1e-6);
  EXPECT_NEAR(lay.charCos, 0.0, 1e-6);
  EXPECT_NEAR(lay.slantSin, std::sin(15 * 3.14159265359 / 180), 1e-6);
  EXPECT_FLOAT_EQ(lay.arcRadiusNow, 20.0f);
  const double start = 3.14159265359 / 20 - 4 / (2.0 * 20) + 1.570796326795;
  EXPECT_NEAR(lay.arcStart, start, 1e-6);
  // The centre, (line start + r (cos, -sin)), turned about the transform
  // origin (0, 0) by the text angle.
  const double cx = 1 + std::cos(start) * 20, cy = -26 - std::sin(start) * 20;
  EXPECT_NEAR(lay.arcCentre[0], cx * std::cos(0.5235987756) - cy * 0.5, 1e-4);
  EXPECT_NEAR(lay.arcCentre[1], cy * std::cos(0.5235987756) + cx * 0.5, 1e-4);
  // An arc of mode 2 starts at its value in degrees plus a quarter turn.
  lay.arcMode = 2;
  lay.arcValue = 90;
  fnTextMetricsSet(&at, ref_, &lay);
  EXPECT_NEAR(lay.arcStart, 3.14159265359, 1e-6);
  // A run's second metrics move the positions by the difference alone.
  EXPECT_FLOAT_EQ(lay.pen[1], 5 - 28.0f);
}

}  // namespace
