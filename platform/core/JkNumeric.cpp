// Tolerant comparisons, rounding and ratios.
#include "core/JkNumeric.h"

#include <cmath>
#include <limits>

#include "core/JkCoreAlert.h"

namespace {

// a and b within tol relative to the larger of them (absolute below 1).
template <class T>
bool Near(T a, T b, T tol) {
  // With an infinity the scale would be infinite too, and infinity would pass as near 5 because
  // inf <= inf holds; so only identical infinities match here, and NaN matches nothing.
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
  // Needed for equal infinities, whose difference is NaN and would fail the test below.
  if (a == b) return 1;
  return std::fabs(a - b) <= tol ? 1 : 0;
}

int JkDoubleLessThan(double a, double b) { return (a < b && !JkDoubleEq(a, b)) ? 1 : 0; }

int JkDoubleGreaterThan(double a, double b) { return (a > b && !JkDoubleEq(a, b)) ? 1 : 0; }

int JkDoubleLessThanEqTol(double a, double b, double tol) { return (a <= b || std::fabs(a - b) <= tol) ? 1 : 0; }

int JkFloatEq(float a, float b) { return (a == b || NearF(a, b)) ? 1 : 0; }

int JkFloatGreaterThan(float a, float b) { return (a > b && !(a == b || NearF(a, b))) ? 1 : 0; }

int JkFloatLessThanEq(float a, float b) { return (a <= b || NearF(a, b)) ? 1 : 0; }

int JkFloatGreaterThanEq(float a, float b) { return (a >= b || NearF(a, b)) ? 1 : 0; }

double JkRoundInch(double length) {
  if (!std::isfinite(length)) return length;
  const double mmPerInch = 25.4;
  // Rounds in hundredths of an inch, then converts back: 10 mm is 39.37 hundredths, becomes 39,
  // and returns as 9.906 mm.
  return std::round(length / mmPerInch * 100.0) / 100.0 * mmPerInch;
}

// Each pass tests one convergent, then extends it. For 0.75 with tol 0.01 the candidates are 0/1,
// 1/1 and 3/4, and the last is accepted.
int JkDbl2Rat(double value, double tol, int* num, int* den) {
  if (!num || !den || !std::isfinite(value) || !std::isfinite(tol) || tol < 0.0)
    return JkCoreAlert(kJkCoreNumArg, "JkDbl2Rat", "value, tolerance or output");
  // Convergents h/k of the continued fraction of |value|, in doubles (exact
  // for integers far beyond the int range).
  const double x0 = std::fabs(value);
  const double lim = static_cast<double>(std::numeric_limits<int>::max());
  double hPrev = 1.0, h = std::floor(x0), kPrev = 0.0, k = 1.0;
  double x = x0;
  for (int step = 0; step < 64; ++step) {
    // Checked before the casts below, since converting a double beyond the int range is undefined.
    // Terms never shrink, so later convergents could not fit either.
    if (h > lim || k > lim) return 1;
    if (std::fabs(x0 - h / k) <= tol) {
      *num = static_cast<int>(value < 0 ? -h : h);
      *den = static_cast<int>(k);
      return 0;
    }
    const double frac = x - std::floor(x);
    // The expansion has ended, and going on would divide by zero.
    if (frac <= 0.0) return 1;
    x = 1.0 / frac;
    const double a = std::floor(x);
    const double hn = a * h + hPrev, kn = a * k + kPrev;
    hPrev = h, kPrev = k;
    h = hn, k = kn;
  }
  return 1;
}
