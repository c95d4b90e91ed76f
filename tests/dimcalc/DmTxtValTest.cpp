// Numeric value text: decimals with zero suppression, degrees-minutes-
// seconds, fractions, alternate units and the appends' failures.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/JkMem.h"
#include "dimcalc/DmTxtVal.h"
#include "dimeval/DimUnit.h"
#include "dimeval/DimenInit.h"
#include "dimeval/JsDimAttr.h"

namespace {

// The tests append value texts to one character list and read it back as a string. Val empties the
// list first and so shows one value alone, while the direct calls add to whatever the list holds
// and can show that earlier text survives.
class TxtVal : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(JkDimenInit(0, 0), 0); }
  void TearDown() override {
    dmVLFree(&list);
    JkDimenExit();
  }
  // The length comes from count, not from a terminator, and a list without storage reads as an
  // empty string.
  std::string Text() const {
    return list.data ? std::string(static_cast<const char*>(list.data), static_cast<size_t>(list.count)) : "";
  }
  // The text of one value alone.
  std::string Val(int mode, double v, int prec, int supp) {
    dmVLFree(&list);
    EXPECT_EQ(dmTxtValCat(mode, v, prec, supp, &list), 0);
    return Text();
  }
  JsDimVList list{};
};

TEST_F(TxtVal, ValuesBecomeTexts) {
  // Mode 1 is an angle with its mark, and -1 the same number without it. Suppression 2 drops a
  // leading zero and 3 drops trailing ones together with a bare decimal point. From precision 6
  // on, the number selects another form: whole numbers or fractions in mode 0, degrees, minutes
  // and seconds or fractions in mode 1.
  struct Case {
    int mode;
    double value;
    int prec;
    int supp;
    const char* text;
  };
  // Fractions round to the step and are then reduced: 2.05 at precision 11 has a rest of 0.05 * 32
  // = 1.6, rounded to 2/32 and written as 1/16. A rest that rounds up to a full unit carries, so
  // 2.8 in halves gives 3. For the angle 30.2525, 0.2525 * 60 = 15.15 gives 15 minutes, and 0.15 *
  // 60 gives 9 seconds.
  const Case cases[] = {
      {0, 12.5, 2, 0, "12.50"},
      {0, 12.5, 2, 3, "12.5"},
      {0, 0.5, 2, 2, ".50"},
      {0, 0.0, 2, 4, "0"},
      {0, 12.0, 2, 3, "12"},
      {0, 12.345, 0, 4, "12"},   // no decimal places: no suppression
      {0, -0.5, 2, 2, "-0.50"},  // only a first character "0" goes
      {0, 1.25, -1, 0, "1"},     // a negative precision: no decimals
      {1, 30.5, 1, 0, "30.5[JkX]b"},
      {-1, 30.5, 1, 0, "30.5"},
      {1, 30.5, 6, 0, "30[JkX]b30[JkX][0[JkX]\\"},
      {1, 30.5, 6, 3, "30[JkX]b30[JkX]["},
      {1, 30.0, 6, 4, "30[JkX]b"},
      {1, 30.2525, 6, 0, "30[JkX]b15[JkX][9[JkX]\\"},
      {0, 2.6, 7, 0, "2 1/2"},
      {0, 2.8, 7, 0, "3"},
      {0, 0.3, 8, 0, "1/4"},
      {0, 2.5, 6, 0, "2"},
      {0, 2.51, 6, 0, "3"},
      {0, 2.01, 11, 0, "2"},
      {0, 2.05, 11, 0, "2 1/16"},
      {0, -2.5, 7, 0, "-2"},  // a negative value with a rest: its whole part
      {0, -0.5, 7, 0, "0"},
      {0, 3.7, 12, 0, "3"},                   // a precision outside the table: the whole part
      {1, 30.6, 7, 0, "31"},                  // angles: 7 is a whole degree
      {1, 30.3, 9, 0, "30 1/4"},              // and 9 quarters
      {0, 4294967290.0, 6, 0, "4294967290"},  // whole parts past 32 bits
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Val(c.mode, c.value, c.prec, c.supp), c.text) << c.value << " prec " << c.prec << " supp " << c.supp;
  }
}

TEST_F(TxtVal, TheAngleMarkFollowsTheDocumentUnit) {
  ASSERT_EQ(dmUnitSet(9, 57.29577951308232, "rad", 1.0), 0);
  // The unit changes the mark only: 1.5 is not multiplied by the factor.
  EXPECT_EQ(Val(1, 1.5, 2, 0), "1.50r");
  EXPECT_EQ(Val(1, 1.5, 6, 0), "1[JkX]b30[JkX][0[JkX]\\");  // no mark after the other forms
}

TEST_F(TxtVal, HugeValuesAppendNothingAndNotANumberFails) {
  // Text already in the list tells "appended nothing" apart from "cleared the list".
  ASSERT_EQ(dmVLStrCat(2, "ab", &list), 0);
  // Values of this size, and infinity, return 0 without writing, so a caller cannot tell them from
  // success by the status. Only the NaN returns 1.
  EXPECT_EQ(dmTxtValCat(0, 5e9, 2, 0, &list), 0);
  EXPECT_EQ(dmTxtValCat(0, -5e9, 2, 0, &list), 0);
  EXPECT_EQ(dmTxtValCat(0, std::numeric_limits<double>::infinity(), 2, 0, &list), 0);
  EXPECT_EQ(dmTxtValCat(0, std::nan(""), 2, 0, &list), 1);
  EXPECT_EQ(Text(), "ab");
}

TEST_F(TxtVal, AFailedAppendKeepsWhatWasAppended) {
  ASSERT_EQ(dmVLStrCat(3, "abc", &list), 0);
  // Five places hold "abc" but not the five more characters of "12.50", so the append has to grow
  // the list and meets the failure armed below.
  ASSERT_EQ(list.capacity, 5);
  JkMemTestFailAt(1);
  EXPECT_EQ(dmTxtValCat(0, 12.5, 2, 0, &list), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(Text(), "abc");
  EXPECT_EQ(static_cast<const char*>(list.data)[3], '\0');
  // A null text is accepted only with the length 0, where it adds nothing.
  EXPECT_EQ(dmVLStrCat(1, nullptr, &list), 1);
  EXPECT_EQ(dmVLStrCat(-1, "x", &list), 1);
  EXPECT_EQ(dmVLStrCat(0, nullptr, &list), 0);
  EXPECT_EQ(Text(), "abc");
  JsDimVList points{};
  ASSERT_EQ(dmVLAlloc(kDmVLPoint2, 1, &points), 0);
  EXPECT_EQ(dmVLStrCat(1, "x", &points), 1);  // not a character list
  dmVLFree(&points);
}

TEST_F(TxtVal, TheGreatestCommonDivisor) {
  EXPECT_EQ(dmTxtGcd(2, 32), 2);
  EXPECT_EQ(dmTxtGcd(12, 8), 4);
  EXPECT_EQ(dmTxtGcd(3, 32), 1);
  EXPECT_EQ(dmTxtGcd(0, 6), 6);
  // Two zeros give 1 rather than 0, so the result can still be used as a divisor.
  EXPECT_EQ(dmTxtGcd(0, 0), 1);
}

TEST_F(TxtVal, AlternateFactors) {
  double f = 0.0;
  ASSERT_EQ(dmAltFacGet(0, 5, 0.0, &f), 0);  // millimetres into inches
  EXPECT_DOUBLE_EQ(f, 1.0 / 25.4);
  // Unit 10 takes the factor passed in, which the other units here do not use.
  ASSERT_EQ(dmAltFacGet(0, 10, 3.5, &f), 0);
  EXPECT_EQ(f, 3.5);
  ASSERT_EQ(dmAltFacGet(0, 11, 0.0, &f), 0);
  EXPECT_DOUBLE_EQ(f, 0.01);
  // A length unit without a factor fails and still sets f to 1.0, overwriting the result of the
  // call before.
  for (int unit : {8, 9, 12, -1}) {
    EXPECT_EQ(dmAltFacGet(0, unit, 2.0, &f), 1) << unit;
    EXPECT_EQ(f, 1.0);
  }
  // For angles, 9 converts degrees to radians and 8 keeps degrees. Once the document itself is in
  // radians, 8 gives 57.29... instead of 1.
  ASSERT_EQ(dmAltFacGet(1, 9, 0.0, &f), 0);
  EXPECT_EQ(f, 0.017453292519943295);
  ASSERT_EQ(dmAltFacGet(1, 8, 0.0, &f), 0);
  EXPECT_EQ(f, 1.0);
  EXPECT_EQ(dmAltFacGet(1, 5, 0.0, &f), 1);
  ASSERT_EQ(dmUnitSet(9, 57.29577951308232, "rad", 1.0), 0);
  ASSERT_EQ(dmAltFacGet(1, 8, 0.0, &f), 0);
  EXPECT_EQ(f, 57.29577951308232);
  ASSERT_EQ(dmUnitSet(4, 25.4, "in", 1.0), 0);  // inches into millimetres
  ASSERT_EQ(dmAltFacGet(0, 1, 0.0, &f), 0);
  EXPECT_DOUBLE_EQ(f, 25.4);
  ASSERT_EQ(dmUnitSet(42, 7.0, "xx", 1.0), 0);  // the document code stays: inch
  ASSERT_EQ(dmAltFacGet(0, 1, 0.0, &f), 0);
  EXPECT_DOUBLE_EQ(f, 25.4);
}

TEST_F(TxtVal, AlternateValuesTakeTheirUnitAndPrecision) {
  JsDimAttr a{};
  ASSERT_EQ(dmAttrSet(6, &a), 0);
  a.altUnit = 5;
  a.altPrecision = 3;
  a.altTolPrecision = 4;
  ASSERT_EQ(dmTxtAltValCat(1, 0, 25.4, 0, &a, &list), 0);
  EXPECT_EQ(Text(), "1.000");
  dmVLFree(&list);
  // The second argument selects the tolerance precision: 0.254 / 25.4 = 0.01 is written with four
  // decimals, not three.
  ASSERT_EQ(dmTxtAltValCat(1, 1, 0.254, 0, &a, &list), 0);
  EXPECT_EQ(Text(), "0.0100");
  dmVLFree(&list);
  a.altUnit = 9;  // no length factor: nothing, and no failure
  ASSERT_EQ(dmTxtAltValCat(1, 0, 25.4, 0, &a, &list), 0);
  EXPECT_EQ(Text(), "");
  a.angAltUnit = 9;
  a.angAltPrecision = 4;
  // Type 48 reads the angular unit and precision: 90 degrees times pi / 180 gives 1.5708, followed
  // by the unit's mark.
  ASSERT_EQ(dmTxtAltValCat(48, 0, 90.0, 0, &a, &list), 0);
  EXPECT_EQ(Text(), "1.5708rad");
  dmVLFree(&list);
  a.angAltUnit = 8;
  a.angAltTolPrecision = 1;
  ASSERT_EQ(dmTxtAltValCat(52, 1, 0.5, 0, &a, &list), 0);
  EXPECT_EQ(Text(), "0.5[JkX]b");
  dmVLFree(&list);
  a.angAltUnit = 10;
  a.angAltFac = 2.0;
  // The custom factor applies, 0.5 * 2.0 = 1, and no mark follows.
  ASSERT_EQ(dmTxtAltValCat(74, 0, 0.5, 0, &a, &list), 0);
  EXPECT_EQ(Text(), "1.0000");
  dmVLFree(&list);
  a.angAltUnit = 3;  // no angle factor
  ASSERT_EQ(dmTxtAltValCat(60, 0, 0.5, 0, &a, &list), 0);
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(dmTxtAltValCat(60, 0, std::nan(""), 0, &a, &list), 0);  // no factor: nothing read
  a.angAltUnit = 8;
  EXPECT_EQ(dmTxtAltValCat(60, 0, std::nan(""), 0, &a, &list), 1);
}

}  // namespace
