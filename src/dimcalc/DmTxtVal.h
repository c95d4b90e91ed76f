#pragma once
// Numeric value text: every number a dimension text shows (the value, a
// deviation, a limit, the angle of a chamfer note, the value in alternate
// units) appended to a character list as decimals, a whole number, a
// fraction or degrees-minutes-seconds, with the factors of alternate units.
#include "DbApi.h"
#include "dimeval/JsDimAttr.h"
#include "dimeval/JsDimInfo.h"

// Angle modes of dmTxtValCat.
enum DmTxtAngleMode : int {
  kDmTxtAngleNoMark = -1,  // an angle without the unit's mark
  kDmTxtLength = 0,        // a length
  kDmTxtAngle = 1,         // an angle whose text ends with the document angle unit's mark
};
// Precisions 0 to 5 are decimal places; these name the others (for angles
// the fractions move up by one: 7 whole degrees, 8 to 12 fractions).
constexpr int kDmPrecWhole = 6;  // a whole number; degrees-minutes-seconds for angles
constexpr int kDmPrecHalf = 7;   // fractions of 1/2 to 1/32: 7 to 11
constexpr int kDmPrecThirtySnd = 11;
// Zero suppression: leading, trailing, both.
constexpr int kDmZeroLead = 2;
constexpr int kDmZeroTrail = 3;
constexpr int kDmZeroBoth = 4;
// Values of a larger magnitude append nothing.
constexpr double kDmTxtValMax = 4294967295.0;
// The special-character codes of the texts.
inline constexpr const char* kDmCodeDegree = "[JkX]b";
inline constexpr const char* kDmCodeMinute = "[JkX][";
inline constexpr const char* kDmCodeSecond = "[JkX]\\";

// Appends n characters to a character list (kind 1), keeping its text
// zero-terminated; n = 0 appends nothing. 0; 1 for missing characters, a
// negative n, a list of another kind or a failed growth: the list as it was
// (what was appended before stays).
TARVO_DB_API int dmVLStrCat(int n, const char* chars, JsDimVList* list);
// Appends the text of one value: decimals (precision 0 to 5, a negative
// precision as 0) with zero suppression 2 leading, 3 trailing, 4 both, and
// for angle mode 1 the mark of the document's angle unit ("[JkX]b" degree,
// "r" radian); precision 6 a whole number, or for an angle
// degrees-minutes-seconds; 7 to 11 a fraction of 1/2 to 1/32 (the whole
// part alone when the rest is below half a step; a negative value with a
// rest shows its whole part only). A magnitude above 4294967295 appends
// nothing. 0; 1 for a value that is not a number, or a failed append (the
// list as it was).
TARVO_DB_API int dmTxtValCat(int angleMode, double value, int precision, int zeroSupp, JsDimVList* list);
// The greatest common divisor by Euclid's remainder loop (the magnitude;
// gcd(0, b) is |b|, and 1 when both are 0).
TARVO_DB_API int dmTxtGcd(int a, int b);
// The factor that takes a value in the document's unit into the alternate
// unit: lengths (angular 0) by the unit lengths, unit 10 the custom factor
// (a document unit outside the table: 1.0); angles 8 degree, 9 radian, 10
// the custom factor. 0; 1 for a unit without a factor (a length unit 8, 9,
// above 11 or negative; an angle unit other than 8 to 10), the factor 1.0.
TARVO_DB_API int dmAltFacGet(int angular, int altUnit, double custom, double* factor);
// Appends the value in the alternate unit of the attributes: angular types
// with the alternate angle unit, precision and (tolerance flag set) the
// alternate angle tolerance precision, then the unit's mark ("[JkX]b",
// "rad"); other types with the alternate unit and precisions. A unit
// without a factor appends nothing and succeeds. 0; 1 as dmTxtValCat.
TARVO_DB_API int dmTxtAltValCat(int type, int tolFlag, double value, int zeroSupp, const JsDimAttr* attr,
                                JsDimVList* list);
