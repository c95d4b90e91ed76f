#pragma once
// Internal to the formula engine: the decimal number grammar its texts are
// read with (no "inf", "nan" or hexadecimal forms) and the bounds of the
// evaluation under way.
#include <cstddef>

namespace Halvern::Tarvo::Db::TableSym {

// Reads a decimal number from the start of s (len bytes): blanks, an
// optional sign, digits with at most one point (at least one digit), an
// optional exponent. The value in *v and the bytes read in *end; false
// when no number starts there. A value past the double range is +-HUGE_VAL.
bool ReadDecimal(const char* s, size_t len, double* v, size_t* end);

// The state of one evaluation, from its outermost formula object on: the
// nesting levels in use, the cells read and whether a bound was passed.
struct TblEvalGuard {
  int nested = 0;
  long reads = 0;
  bool over = false;
};
TblEvalGuard& EvalGuard();
// Whether the cell (row, column) has a formula object.
bool OnEvalStack(int row, int col);

}  // namespace Halvern::Tarvo::Db::TableSym
