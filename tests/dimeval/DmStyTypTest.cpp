// The dimension style index of every dimension kind.
#include <gtest/gtest.h>

#include <map>

#include "dimeval/DmStyTyp.h"

namespace {

// Turns a table of style families and their kinds round into kind to family, then compares it with
// dmTypGetStyTyp for each kind from -2 to 95 except 76. A kind in no row must give kDmStyNone, and
// the second argument must make no difference. Kind 76 is tested apart, because there the second
// argument picks the family.
TEST(DmStyTyp, EachKindTakesItsFamily) {
  const std::map<int, std::vector<int>> families = {
      {kDmStyLinear, {1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 15, 17, 18, 19, 21, 22, 23, 25, 90}},
      {kDmStyOrdinate, {4, 8, 12, 16, 20, 24, 34, 38, 42, 47, 51, 55, 59, 63, 88}},
      {kDmStyChamfer, {26, 27, 28, 29, 30, 75, 80, 83}},
      {kDmStyDiaRad, {31, 32, 33, 35, 36, 37, 39, 40, 41, 43, 44, 45, 46}},
      {kDmStyAngular, {48, 49, 50, 52, 53, 54, 56, 57, 58, 60, 61, 62, 74}},
      {kDmStyLabel, {64, 91}},
      {kDmStyBalloon, {65}},
      {kDmStyCenterMark, {66, 79, 86}},
      {kDmStyFcs, {67, 68, 69}},
      {kDmStyDatumF, {70, 71, 77, 78, 81, 82}},
      {kDmStyDatumT, {72, 73, 84, 85}},
      {kDmStyArcLen, {87}},
      {kDmStyIntSec, {89}},
  };
  std::map<int, int> expect;
  for (const auto& [family, kinds] : families)
    for (int k : kinds) expect[k] = family;
  // The range passes both ends of the table, 1 and 91, to cover numbers that are no kind.
  for (int kind = -2; kind <= 95; ++kind) {
    if (kind == 76) continue;
    const auto it = expect.find(kind);
    EXPECT_EQ(dmTypGetStyTyp(kind, 0), it == expect.end() ? kDmStyNone : it->second) << kind;
    EXPECT_EQ(dmTypGetStyTyp(kind, 1), dmTypGetStyTyp(kind, 0)) << kind;
  }
  EXPECT_EQ(dmTypGetStyTyp(76, 1), kDmStyHoleCall);
  EXPECT_EQ(dmTypGetStyTyp(76, 0), kDmStyDiaRad);
  // A negative value counts as set, so the test is for non-zero and not for 1.
  EXPECT_EQ(dmTypGetStyTyp(76, -3), kDmStyHoleCall);
}

}  // namespace
