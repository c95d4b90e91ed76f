// Numeric value text and the factors of alternate units.
#include "dimcalc/DmTxtVal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dimeval/DimUnit.h"
#include "dimeval/DimenErr.h"

namespace {

// Writes numbers as text for dimensions and converts them to alternate units. dmTxtValCat picks
// decimal, degree-minute-second or fraction form from the angle mode and the precision code, and
// appends the result through dmVLStrCat. dmTxtAltValCat gets a factor from dmAltFacGet, scales the
// value, sends it down the same path and adds the mark of the alternate unit itself. The
// document's units are asked for at each call, so the text depends on the units in force at that
// moment.
constexpr double kRadToDeg = 57.29577951308232;
constexpr double kDegToRad = 0.017453292519943295;
constexpr double kDmsTol = 1e-6;  // a rest of minutes below this has no seconds

// Millimetres in one unit of a module length code; 0 for a code without a
// length.
double UnitLength(int code) {
  switch (code) {
    case kDmUnitMicron: return 0.001;
    case kDmUnitMm: return 1.0;
    case kDmUnitCm: return 10.0;
    case kDmUnitM: return 1000.0;
    case kDmUnitMil: return 0.0254;
    case kDmUnitInch: return 25.4;
    case kDmUnitFoot: return 304.8;
    case kDmUnitYard: return 914.4;
    case kDmUnitDm: return 100.0;
    default: return 0.0;
  }
}

int Cat(const std::string& s, JsDimVList* list) { return dmVLStrCat(static_cast<int>(s.size()), s.data(), list); }

// A value printed with six decimals and read back.
double Round6(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6f", v);
  return std::strtod(buf, nullptr);
}

std::string Decimal(int angleMode, double value, int precision, int zeroSupp) {
  const int prec = precision < 0 ? 0 : precision;
  char buf[128];
  std::snprintf(buf, sizeof buf, "%.*f", prec, value);
  std::string s = buf;
  // Without decimals no zero may be stripped, or "100" would shrink to "1".
  if (prec > 0) {
    if ((zeroSupp == kDmZeroLead || zeroSupp == kDmZeroBoth) && !s.empty() && s[0] == '0') {
      s.erase(0, s.find_first_not_of('0'));
    }
    if (zeroSupp == kDmZeroTrail || zeroSupp == kDmZeroBoth) {
      while (!s.empty() && s.back() == '0') s.pop_back();
      // The point goes only once all zeros behind it are gone: "3.000" becomes "3", "2.500"
      // becomes "2.5".
      if (!s.empty() && s.back() == '.') s.pop_back();
    }
  }
  // With both ends suppressed "0.000" loses every character, so a single zero is put back.
  if (s.empty()) s = "0";
  // This mark follows the document's angle unit. kDmTxtAngleNoMark skips it, because
  // dmTxtAltValCat appends the mark of the alternate unit.
  if (angleMode == kDmTxtAngle) {
    const int unit = dmUnitAngCode();
    if (unit == kDmUnitDegree) s += kDmCodeDegree;
    if (unit == kDmUnitRadian) s += "r";
  }
  return s;
}

std::string Dms(double value, int zeroSupp) {
  const double v = Round6(value);
  const long long deg = static_cast<long long>(std::trunc(v));
  // Rounding removes binary noise before the cut to whole minutes: for 12.1 the product is
  // slightly under 6 and would be cut to 5, but rounds to 6.
  const double minutes = Round6((v - static_cast<double>(deg)) * 60.0);
  const long long min = static_cast<long long>(std::trunc(minutes));
  const double rest = minutes - static_cast<double>(min);
  const long long sec = rest > kDmsTol ? static_cast<long long>(std::trunc(rest * 60.0)) : 0;
  std::string s = std::to_string(deg) + kDmCodeDegree;
  const bool trail = zeroSupp == kDmZeroTrail || zeroSupp == kDmZeroBoth;
  // Zero parts are left out from the right only, so zero minutes stay when seconds follow.
  if (trail && min == 0 && sec == 0) return s;
  s += std::to_string(min) + kDmCodeMinute;
  if (trail && sec == 0) return s;
  return s + std::to_string(sec) + kDmCodeSecond;
}

std::string Fraction(int angleMode, double value, int precision) {
  long long whole = static_cast<long long>(std::trunc(value));
  const double rest = value - std::trunc(value);
  // For angles the code kDmPrecWhole selects degrees, minutes and seconds in dmTxtValCat, so their
  // whole and fraction codes lie one higher.
  const int prec = angleMode == kDmTxtLength ? precision : precision - 1;
  if (prec == kDmPrecWhole) {
    // An exact half stays down: 2.5 gives 2, 2.6 gives 3.
    if (rest * 2.0 > 1.0) ++whole;
    return std::to_string(whole);
  }
  if (prec < kDmPrecHalf || prec > kDmPrecThirtySnd) return std::to_string(whole);
  // The denominator doubles with each code above kDmPrecWhole, so those codes must stay
  // consecutive.
  int den = 1 << (prec - kDmPrecWhole);
  const double step = 1.0 / den;
  // Up to half a step counts as no fraction. This also ensures n is at least 1 below.
  if (rest * 2.0 <= step) return std::to_string(whole);
  const double steps = rest / step;
  int n = static_cast<int>(std::trunc(steps));
  // Takes the nearest step: 1.74 in quarters is 2.96 steps, so n = 3 and the text is "1 3/4".
  if (steps - n >= 0.5) ++n;
  const int g = dmTxtGcd(n, den);
  if (g > 1) {
    n /= g;
    den /= g;
  }
  // Rounding may fill the whole unit: 0.99 in quarters gives 4/4, reduced to 1/1, and is written
  // as "1".
  if (n == den) return std::to_string(whole + 1);
  const std::string frac = std::to_string(n) + "/" + std::to_string(den);
  return whole == 0 ? frac : std::to_string(whole) + " " + frac;
}

}  // namespace

int dmVLStrCat(int n, const char* chars, JsDimVList* list) {
  if (!list || n < 0 || (n > 0 && !chars)) return 1;
  if (n == 0) return 0;
  // A list that already has storage must hold bytes; an unallocated one may still have another
  // kind.
  if (list->capacity > 0 && list->kind != kDmVLByte) return 1;
  if (dmVLAlloc(kDmVLByte, n + 1, list) != 0) return 1;
  // Read after the allocation, which supplies the storage for an empty list. The terminator
  // written below is not counted, so the next append overwrites it.
  char* text = static_cast<char*>(list->data);
  std::memcpy(text + list->count, chars, static_cast<size_t>(n));
  list->count += n;
  text[list->count] = '\0';
  return 0;
}

int dmTxtValCat(int angleMode, double value, int precision, int zeroSupp, JsDimVList* list) {
  try {
    if (std::isnan(value)) return 1;
    // Too large a value appends nothing and still counts as success, while a NaN is an error.
    if (std::fabs(value) > kDmTxtValMax) return 0;
    const bool angle = angleMode == kDmTxtAngle || angleMode == kDmTxtAngleNoMark;
    std::string s;
    if (precision < kDmPrecWhole && (angle || angleMode == kDmTxtLength))
      s = Decimal(angleMode, value, precision, zeroSupp);
    else if (precision == kDmPrecWhole && angle)
      s = Dms(value, zeroSupp);
    else
      s = Fraction(angle ? kDmTxtAngle : kDmTxtLength, value, precision);
    return Cat(s, list);
  } catch (...) {
    return DimenErrCaught("dmTxtValCat");
  }
}

int dmTxtGcd(int a, int b) {
  // Handled apart because the loop divides by a; two zeros give 1, so the result can always be
  // used as a divisor.
  if (a == 0) return b == 0 ? 1 : std::abs(b);
  while (b % a != 0) {
    const int r = b % a;
    b = a;
    a = r;
  }
  return std::abs(a);
}

int dmAltFacGet(int angular, int altUnit, double custom, double* factor) {
  if (!factor) return DimenErrLog(kDimenErrNullArg, "dmAltFacGet");
  *factor = 1.0;
  if (!angular) {
    if (altUnit == kDmUnitCustom) {
      *factor = custom;
      return 0;
    }
    const double alt = UnitLength(altUnit);
    if (alt == 0.0) return 1;
    const double doc = UnitLength(dmUnitLinCode());
    // Document inches and alternate millimetres give 25.4 / 1. An unknown document unit keeps the
    // factor 1, whereas an unknown alternate unit fails above.
    if (doc != 0.0) *factor = doc / alt;
    return 0;
  }
  const int doc = dmUnitAngCode();
  switch (altUnit) {
    case kDmUnitDegree: *factor = doc == kDmUnitRadian ? kRadToDeg : 1.0; return 0;
    case kDmUnitRadian: *factor = doc == kDmUnitDegree ? kDegToRad : 1.0; return 0;
    case kDmUnitCustom: *factor = custom; return 0;
    default: return 1;
  }
}

int dmTxtAltValCat(int type, int tolFlag, double value, int zeroSupp, const JsDimAttr* attr, JsDimVList* list) {
  if (!attr || !list) return DimenErrLog(kDimenErrNullArg, "dmTxtAltValCat");
  const bool angular = dmTypeIsAngular(type);
  double factor = 1.0;
  int precision = 0;
  if (angular) {
    precision = tolFlag ? attr->angAltTolPrecision : attr->angAltPrecision;
    // Without a usable alternate unit no text is appended, and the caller sees success.
    if (dmAltFacGet(1, attr->angAltUnit, attr->angAltFac, &factor) != 0) return 0;
  } else {
    precision = tolFlag ? attr->altTolPrecision : attr->altPrecision;
    if (dmAltFacGet(0, attr->altUnit, attr->altFac, &factor) != 0) return 0;
  }
  if (dmTxtValCat(angular ? kDmTxtAngleNoMark : kDmTxtLength, factor * value, precision, zeroSupp, list) != 0) return 1;
  if (!angular) return 0;
  if (attr->angAltUnit == kDmUnitDegree) return Cat(kDmCodeDegree, list);
  if (attr->angAltUnit == kDmUnitRadian) return Cat("rad", list);
  return 0;
}
