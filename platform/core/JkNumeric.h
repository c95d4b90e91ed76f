#pragma once
// Tolerant comparisons (each answers 1 or 0; any NaN argument answers 0),
// rounding and the ratio of integers nearest a value.

// The core tolerance of JkDoubleEq is relative for large magnitudes and
// absolute near zero: |a - b| <= 1e-12 * max(1, |a|, |b|). The float forms
// use 1e-6 in the same way. The Tol forms take an absolute tolerance.
#include "core/CoreApi.h"

inline constexpr double kJkDoubleTol = 1e-12;
inline constexpr float kJkFloatTol = 1e-6f;

TARVO_CORE_API int JkDoubleEq(double a, double b);
TARVO_CORE_API int JkDoubleEqTol(double a, double b, double tol);
// a < b by more than the core tolerance.
TARVO_CORE_API int JkDoubleLessThan(double a, double b);
// a > b by more than the core tolerance.
TARVO_CORE_API int JkDoubleGreaterThan(double a, double b);
// a <= b + tol.
TARVO_CORE_API int JkDoubleLessThanEqTol(double a, double b, double tol);

// a and b equal within the float tolerance.
TARVO_CORE_API int JkFloatEq(float a, float b);
TARVO_CORE_API int JkFloatGreaterThan(float a, float b);
TARVO_CORE_API int JkFloatLessThanEq(float a, float b);
TARVO_CORE_API int JkFloatGreaterThanEq(float a, float b);

// A length in millimetres rounded to the nearest hundredth of an inch (the
// round value an inch user expects of a metric default), in millimetres.
// A non-finite length is returned unchanged.
TARVO_CORE_API double JkRoundInch(double length);

// A value as a ratio of integers: the first convergent num / den of its
// continued fraction (den >= 1, the sign on num) within tol of the value,
// with both terms within the range of an int. 0 and the ratio; 1 when no
// such ratio exists (the outputs untouched), logged for a value or tol that
// is not finite, a negative tol or a null output.
TARVO_CORE_API int JkDbl2Rat(double value, double tol, int* num, int* den);
