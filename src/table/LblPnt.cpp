// Label point ordering: a total order on the projection key (and the size
// ratio), with fixed ranks for ties and for values that are not numbers.
#include "table/LblPnt.h"

#include <algorithm>
#include <cmath>

#include "table/TopoErr.h"

namespace {

// Ascending, every NaN after every number and equal to every other NaN: a
// strict weak order, which std::sort needs.
bool Before(double a, double b) { return !std::isnan(a) && (std::isnan(b) || a < b); }

// -1, 0 or 1 in the order of Before.
int Cmp(double a, double b) {
  if (Before(a, b)) return -1;
  return Before(b, a) ? 1 : 0;
}

int CmpPoint(const JsLblPnt& a, const JsLblPnt& b) {
  for (int i = 0; i < 3; ++i)
    if (int c = Cmp(a.pnt[i], b.pnt[i])) return c;
  return 0;
}

double Ratio(const JsLblPnt& p) {
  const double d = JkLblPntKey(&p) + 1e-12;
  return p.size / (d * d);
}

int CheckArgs(int n, const JsLblPnt* array, const char* op) {
  if (n > 1 && !array) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  return 0;
}

}  // namespace

double JkLblPntKey(const JsLblPnt* p) {
  return 3.1398342338923 * p->pnt[1] - 1.84732773736363 * p->pnt[0] + 2.0683763636 * p->pnt[2];
}

int JkSortLblPnt(int n, JsLblPnt* array) {
  if (int st = CheckArgs(n, array, "JkSortLblPnt")) return st;
  if (n < 2) return 0;
  std::sort(array, array + n, [](const JsLblPnt& a, const JsLblPnt& b) {
    if (int c = Cmp(JkLblPntKey(&a), JkLblPntKey(&b))) return c < 0;
    return CmpPoint(a, b) < 0;
  });
  return 0;
}

int JkSortLblPntSize(int n, JsLblPnt* array) {
  if (int st = CheckArgs(n, array, "JkSortLblPntSize")) return st;
  if (n < 2) return 0;
  std::sort(array, array + n, [](const JsLblPnt& a, const JsLblPnt& b) {
    // Descending: the negated ratios ascend (a NaN stays a NaN, last).
    if (int c = Cmp(-Ratio(a), -Ratio(b))) return c < 0;
    if (int c = Cmp(JkLblPntKey(&a), JkLblPntKey(&b))) return c < 0;
    return CmpPoint(a, b) < 0;
  });
  return 0;
}
