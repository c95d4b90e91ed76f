// The display's system-text entry with its font and sizes, the triad's
// length, and the grid record as the grid entry records it.
#include <gtest/gtest.h>

#include "core/JkMsg.h"
#include "disp/DispGlyph.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "gl/GlRec.h"

namespace {

// Draws a text record and a grid record and reads back the recorder's entries, and works out the
// triad's length from the view size and scale. The tests change shared display variables such as
// pickMode, triadScale and the first viewport, so the state is reset both before and after each
// one.
class DispGlyph : public ::testing::Test {
 protected:
  void SetUp() override {
    DiTestReset();
    JkErrTestClear();
  }
  void TearDown() override { DiTestReset(); }
};

TEST_F(DispGlyph, ASystemTextIsRecordedWithItsFontAndSizes) {
  DiSysTextRec rec{0, 5, 2, 3, {16, 17}, {1, 2, 3}, "Mono", "abc"};
  ASSERT_EQ(diDrawSysTextRec(&rec), 0);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFind("entry.sysText", 0), &e), 0);
  const int want[6] = {0, 5, 2, 3, 16, 17};
  ASSERT_EQ(e.nInts, 6);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(e.ints[k], want[k]) << k;
  EXPECT_STREQ(e.text, "abc");
  EXPECT_EQ(e.points[2], 3.0);
  EXPECT_STREQ(DiTestLastTextFont(), "Mono");
  // A pick pass answers the hit.
  YeDispPubVars::get(nullptr)->pickMode = 1;
  // The hit is chosen by call number: the first draw in the pick pass is the one that answers 1.
  DiTestAnswers()->pickHitCall = 1;
  // A null font is accepted and kept as an empty string, unlike a null text, which is refused.
  rec.font = nullptr;
  EXPECT_EQ(diDrawSysTextRec(&rec), 1);
  EXPECT_STREQ(DiTestLastTextFont(), "");
  // No record or no text: refused, logged, the font kept.
  rec.font = "Kept";
  rec.text = nullptr;
  EXPECT_EQ(diDrawSysTextRec(&rec), 1);
  EXPECT_EQ(diDrawSysTextRec(nullptr), 1);
  EXPECT_EQ(JkErrTestCount(), 2);
  EXPECT_STREQ(DiTestLastTextFont(), "");
  DiTestReset();
  EXPECT_STREQ(DiTestLastTextFont(), "");
}

TEST_F(DispGlyph, TheTriadIsFortyPixelsTimesItsScale) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  EXPECT_DOUBLE_EQ(diTriadSize(), 40.0 / 6.0);  // 100 units over 600 pixels
  pv->triadScale = 0.5f;
  // Half the scale gives 20 pixels, and 20 * 100 / 600 is about 3.33 units.
  EXPECT_DOUBLE_EQ(diTriadSize(), 20.0 / 6.0);
  pv->vports[0].view.size = 0;
  EXPECT_EQ(diTriadSize(), 0.0);
}

TEST_F(DispGlyph, TheGridEntryRecordsItsOffsetsAndColour) {
  DiGridRec g{1, 2, 30, 40, 5, 6, 0.5, 0.25, 2, {7, 8, 9}, 0};
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  ASSERT_EQ(pv->fn.grid(&g), 0);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFind("entry.grid", 0), &e), 0);
  const int ints[4] = {2, 7, 8, 9};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(e.ints[k], ints[k]) << k;
  // The first eight numbers of the record go to the reals in order, while the 2 and the colour go
  // to the ints. All eight are exact in binary, so plain equality is enough.
  const double reals[8] = {1, 2, 30, 40, 5, 6, 0.5, 0.25};
  ASSERT_EQ(e.nReals, 8);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(e.reals[k], reals[k]) << k;
}

}  // namespace
