// Tolerant comparisons and rounding.
#include "core/JkNumeric.h"

#include <cmath>

namespace {

// a and b within tol relative to the larger of them (absolute below 1).
template <class T>
bool Near(T a, T b, T tol) {
  if (!std::isfinite(a) || !std::isfinite(b)) return a == b;
  const T scale = std::fmax(T(1), std::fmax(std::fabs(a), std::fabs(b)));
  return std::fabs(a - b) <= tol * scale;
}

bool NearF(float a, float b) { return Near(a, b, kJkFloatTol); }

}  // namespace

int JkDoubleEq(double a, double b) {
  if (a == b) return 1;  // also equal infinities
  return Near(a, b, kJkDoubleTol) ? 1 : 0;
}

int JkDoubleEqTol(double a, double b, double tol) {
  if (a == b) return 1;
  return std::fabs(a - b) <= tol ? 1 : 0;
}

int JkDoubleLessThan(double a, double b) { return (a < b && !JkDoubleEq(a, b)) ? 1 : 0; }

int JkDoubleGreaterThan(double a, double b) { return (a > b && !JkDoubleEq(a, b)) ? 1 : 0; }

int JkDoubleLessThanEqTol(double a, double b, double tol) { return (a <= b || std::fabs(a - b) <= tol) ? 1 : 0; }

int JkFloatGreaterThan(float a, float b) { return (a > b && !(a == b || NearF(a, b))) ? 1 : 0; }

int JkFloatLessThanEq(float a, float b) { return (a <= b || NearF(a, b)) ? 1 : 0; }

int JkFloatGreaterThanEq(float a, float b) { return (a >= b || NearF(a, b)) ? 1 : 0; }

double JkRoundInch(double length) {
  if (!std::isfinite(length)) return length;
  const double mmPerInch = 25.4;
  return std::round(length / mmPerInch * 100.0) / 100.0 * mmPerInch;
}
