// The dimension style index of each dimension kind.
#include "dimeval/DmStyTyp.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Sorts a dimension kind into its style family by a chain of membership tests, returning at the
// first match. The lists do not overlap, so the order of the tests has no effect on the result.
bool In(int kind, std::initializer_list<int> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

}  // namespace

int dmTypGetStyTyp(int kind, int holeCall) {
  if (In(kind, {1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 15, 17, 18, 19, 21, 22, 23, 25, 90})) return kDmStyLinear;
  // Ordinate kinds lie between those of other families (33 and 35 are diameter-radius, 34 is
  // ordinate), so a plain range test would not do.
  if (In(kind, {4, 8, 12, 16, 20, 24, 34, 38, 42, 47, 51, 55, 59, 63, 88})) return kDmStyOrdinate;
  if ((kind >= 26 && kind <= 30) || In(kind, {75, 80, 83})) return kDmStyChamfer;
  if (In(kind, {31, 32, 33, 35, 36, 37, 39, 40, 41, 43, 44, 45, 46})) return kDmStyDiaRad;
  if (In(kind, {48, 49, 50, 52, 53, 54, 56, 57, 58, 60, 61, 62, 74})) return kDmStyAngular;
  if (In(kind, {64, 91})) return kDmStyLabel;
  if (kind == 65) return kDmStyBalloon;
  if (In(kind, {66, 79, 86})) return kDmStyCenterMark;
  if (In(kind, {67, 68, 69})) return kDmStyFcs;
  if (In(kind, {70, 71, 77, 78, 81, 82})) return kDmStyDatumF;
  if (In(kind, {72, 73, 84, 85})) return kDmStyDatumT;
  if (kind == 76) return holeCall ? kDmStyHoleCall : kDmStyDiaRad;
  if (kind == 87) return kDmStyArcLen;
  if (kind == 89) return kDmStyIntSec;
  // Kinds 1 to 91 all match above; only values outside, such as 0 or 92, arrive here.
  return kDmStyNone;
}
