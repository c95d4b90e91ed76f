#pragma once
// The dimension style index of each dimension kind: which family of
// dimension and annotation styles a dimension of that kind takes its
// attributes from.
#include "DbApi.h"

// Dimension style indexes.
enum DmStyTyp : int {
  kDmStyLabel = 0,         // leader notes
  kDmStyBalloon = 1,       // balloons
  kDmStyDatumF = 2,        // datum features
  kDmStyDatumT = 3,        // datum targets
  kDmStyFcs = 4,           // feature control frames
  kDmStyCenterMark = 5,    // centre marks
  kDmStyLinear = 6,        // linear dimensions
  kDmStyAngular = 7,       // angular dimensions
  kDmStyDiaRad = 8,        // diameter and radius dimensions
  kDmStyArcLen = 9,        // arc length dimensions
  kDmStyChamfer = 10,      // chamfer dimensions
  kDmStyHoleCall = 11,     // hole callouts
  kDmStyOrdinate = 12,     // ordinate dimensions
  kDmStyCenterMark2 = 13,  // the centre-mark variant of the centre-mark family (no kind maps to it)
  kDmStyIntSec = 14,       // intersection symbols
  kDmStyNone = 15,         // no style family
};

// The style index of dimension kind (1 to 91); kind 76 is a hole callout
// when holeCall is non-zero, else a diameter. kDmStyNone for any other kind.
TARVO_DB_API int dmTypGetStyTyp(int kind, int holeCall);
