#pragma once
// The limit deviations of ISO tolerance classes (H7, g6, JS9) and fits
// (H7/g6) at a nominal size, looked up in the tolerance-class table file
// "DIMTOLQUR.LIB" of the support folder "supp": the standard tolerance
// grades and the fundamental deviations of ISO 286-1 in three tables
// (data/README.md gives the file's layout). The file is read afresh on
// every call; nothing is cached.
#include "DbApi.h"

// Answers of the lookups.
enum DmTolStatus : int {
  kDmTolOk = 0,
  kDmTolBadClass = -1,  // a class text that cannot be parsed or names no zone of the tables
  kDmTolBadSize = -2,   // a nominal size outside the range the zone is defined for
  kDmTolNoFile = -3,    // the file cannot be found or opened, or ends early or holds a word
                        // that is no number where a table has a number
};

// The file and the folder it is looked up in.
inline constexpr const char* kDmTolFileName = "DIMTOLQUR.LIB";
inline constexpr const char* kDmTolFolder = "supp";

// The two deviations in millimetres (signed: positive lies above the
// nominal size) of one class (the other text empty), or of a fit of the
// hole class1 and the shaft class2 (upper the largest clearance, lower the
// smallest; negative is interference), at the nominal size in millimetres
// (0 to 3150). A class is one letter (a capital a hole zone, a small one a
// shaft zone), or two naming a zone of the tables (JS, Js, js, CD, EF, FG,
// ZA, ZB, ZC and their small forms; jS is the plain j), followed by the
// grade 1 to 13. Both outputs are 0.0 at entry and stay 0.0 on failure; a
// zero result is +0.0. A text of 128 characters or more is no class.
TARVO_DB_API int dmToleranceGet(const char* class1, const char* class2, double nominal, double* upper, double* lower);
// One zone for sizes from 0 up to 500 mm (tables 1 and 2), g the grade
// plus 2 (the column of table 1), letters the zone's one or two letters:
// the deviations in millimetres. A size outside 0 to 500 gives -2.
TARVO_DB_API int dmTolZoneGet(int g, const char* letters, double nominal, double* upper, double* lower);
// One zone for sizes above 500 mm up to 3150 (tables 1 and 3); any other
// size gives -2.
TARVO_DB_API int dmTolZoneGetLarge(int g, const char* letters, double nominal, double* upper, double* lower);
// A fit: upper = the hole's upper less the shaft's lower deviation, lower =
// the hole's lower less the shaft's upper; both zones by the table of the
// size (0 to 500, above 500 up to 3150, else -2); the first failing
// lookup's answer.
TARVO_DB_API int dmTolFitGet(int g1, int g2, const char* letters1, const char* letters2, double nominal, double* upper,
                             double* lower);
