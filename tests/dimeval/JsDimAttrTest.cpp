// Defaults of the dimension attribute record and the settings of each
// drafting standard.
#include <gtest/gtest.h>

#include <cstring>

#include "core/JkFnDef.h"
#include "dimeval/JsDimAttr.h"
#include "settings/CdUnit.h"

namespace {

// Fills attribute records with dmAttrSet and compares their fields with the expected settings. The
// result depends on the drafting standard passed in and on two program-wide settings, the
// dimension colour and the initial units; a test that changes one puts the usual value back.
// Standards 1 to 5 overwrite part of the defaults, while 0 only marks the record as set.
TEST(DimAttr, DefaultsOfTheRecord) {
  JgCdAnnoDimClr = 6;
  JsDimAttr a;
  // The record starts as garbage, so a checked field that dmAttrSet failed to write would not pass
  // as a default.
  std::memset(&a, 0x5A, sizeof(a));
  ASSERT_EQ(dmAttrSet(6, &a), 0);
  EXPECT_STREQ(a.prefix, "");
  EXPECT_STREQ(a.angTolMinus, "");
  EXPECT_STREQ(a.fontName, JgFnDefName);
  EXPECT_STREQ(a.fontName2, JgFnDefName);
  EXPECT_EQ(a.extLnColor, 6);
  EXPECT_EQ(a.dimLnColor, 6);
  EXPECT_EQ(a.txtColor, 6);
  EXPECT_EQ(a.dtmPntColor, 6);
  EXPECT_EQ(a.tolType, 1);
  EXPECT_EQ(a.precision, 2);
  EXPECT_EQ(a.tolPrecision, 2);
  EXPECT_EQ(a.angAltUnit, 8);
  EXPECT_EQ(a.flagBits, 1);
  EXPECT_EQ(a.styleId, -1);
  EXPECT_EQ(a.txtAlign, 2);
  // The reals compare exactly because these constants are stored without rounding or conversion
  // here.
  EXPECT_EQ(a.tolTxtHScale, 0.7);
  EXPECT_EQ(a.charHgt, 3.06324);
  EXPECT_EQ(a.gapLen, 1.5875);
  EXPECT_EQ(a.baselnSpacing, 6.38072892);
  EXPECT_EQ(a.dtmtHatAng, 45.0);
  EXPECT_EQ(a.dwgStd, 0);  // standard 6 leaves the defaults
  EXPECT_EQ(a.stdSet, 0);
  JgCdAnnoDimClr = 0;
}

TEST(DimAttr, EachStandardSetsItsOwnFields) {
  // One row a standard; trm is expected at both ends of the dimension line. Standards 2 and 3
  // differ in nothing but the number stored in dwgStd.
  const struct {
    int std;
    int zero, angPrec, trm, txt, angTxt, cen, angType, off, force, ord, show, tolZero, tol2;
  } cases[] = {{1, 2, 0, 8, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1},
               {2, 1, 2, 7, 2, 4, 1, 1, 1, 0, 1, 0, 1, 0},
               {3, 1, 2, 7, 2, 4, 1, 1, 1, 0, 1, 0, 1, 0},
               {4, 3, 0, 2, 2, 4, 3, 3, 1, 1, 0, 1, 4, 0},
               {5, 3, 0, 7, 2, 1, 2, 1, 1, 1, 0, 1, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.std);
    JsDimAttr a{};
    ASSERT_EQ(dmAttrSet(c.std, &a), 0);
    EXPECT_EQ(a.dwgStd, c.std);
    EXPECT_EQ(a.stdSet, 1);
    EXPECT_EQ(a.zeroSupp, c.zero);
    EXPECT_EQ(a.angPrecision, c.angPrec);
    EXPECT_EQ(a.trmType1, c.trm);
    EXPECT_EQ(a.trmType2, c.trm);
    EXPECT_EQ(a.txtPosMode, c.txt);
    EXPECT_EQ(a.angTxtPosMode, c.angTxt);
    EXPECT_EQ(a.cenMarkType, c.cen);
    EXPECT_EQ(a.angType, c.angType);
    EXPECT_EQ(a.txtOffset, c.off);
    EXPECT_EQ(a.dimlnForce, c.force);
    EXPECT_EQ(a.ordFlags, c.ord);
    EXPECT_EQ(a.showCenMark, c.show);
    EXPECT_EQ(a.tolZero, c.tolZero);
    EXPECT_EQ(a.enableTol2, c.tol2);
    // The defaults that name another field took it before the standard.
    EXPECT_EQ(a.tolZeroSupp, 0);
    // Under standard 4 zeroSupp becomes 3 while this field stays 0: it was copied from the
    // default, so moving the copy after the standard's settings would change it.
    EXPECT_EQ(a.altZeroSupp, 0);
    EXPECT_EQ(a.angTolPrecision, 0);
  }
}

TEST(DimAttr, StandardZeroMarksTheRecordOnly) {
  JsDimAttr a{};
  ASSERT_EQ(dmAttrSet(0, &a), 0);
  EXPECT_EQ(a.dwgStd, 0);
  EXPECT_EQ(a.stdSet, 1);
  // The terminator type keeps its default 0, where standards 1 to 5 would put 8, 7 or 2.
  EXPECT_EQ(a.trmType1, 0);
  EXPECT_EQ(dmAttrSet(1, nullptr), 1);
}

TEST(DimAttr, InchUnitsRoundTheLengthsToHundredthsOfAnInch) {
  JgCdInitUnits = 4;
  JsDimAttr a{};
  ASSERT_EQ(dmAttrSet(1, &a), 0);
  JgCdInitUnits = 1;
  // 3.06324 / 25.4 is about 0.1206, rounded to 0.12, and 0.12 * 25.4 = 3.048.
  EXPECT_DOUBLE_EQ(a.charHgt, 3.048);       // 0.12 in
  EXPECT_DOUBLE_EQ(a.baselnSpacing, 6.35);  // 0.25 in
  // 1.5875 is exactly 0.0625 in, which rounds down to 0.06.
  EXPECT_DOUBLE_EQ(a.gapLen, 1.524);        // 0.06 in
  EXPECT_EQ(a.tolTxtHScale, 0.7);           // a ratio, not a length
  EXPECT_EQ(a.dtmtHatAng, 45.0);
}

}  // namespace
