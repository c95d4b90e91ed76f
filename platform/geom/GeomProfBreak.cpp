// Breaking a uv curve into the stretches inside, along and outside a face's
// profile.
#include "geom/GeomSplit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomProfile.h"
#include "geom/GeomValid.h"
#include "geom/GeomVec.h"
#include "geom/NurbsCore.h"

using namespace geomk;

using nrb::CrvAt;

namespace {
// Doubles per stretch in the answer: its start and end.
constexpr int kRangeDoubles = 2;
// 1 inside the face, 0 on its boundary, -1 outside; false on a failed test.
bool InFace(const JsPrfLoop* prf, const JsPoint2& p, const JsTol2* tol, int& cls) {
  cls = -1;
  for (const JsPrfLoop* outer = prf; outer; outer = outer->next) {
    int r = -1;
    if (JkProfInPtCk(outer, &p, tol, &r, 0, 0) != 0) return false;
    if (r < 0) continue;
    int c = r;
    for (const JsPrfLoop* hole = outer->inner; hole && c >= 0; hole = hole->next) {
      int h = -1;
      if (JkProfInPtCk(hole, &p, tol, &h, 0, 0) != 0) return false;
      if (h > 0)
        c = -1;
      else if (h == 0)
        c = 0;
    }
    if (c > cls) cls = c;
  }
  return true;
}
}  // namespace

int SfProfCvBrk(const JsNurbCurv* crv, const JsPrfLoop* prf, const JsTol2* tol, int* n, double** ranges) {
  return Op("SfProfCvBrk", Out::made(ranges, n, &kRangeDoubles)).run([&](const Op& op) -> int {
    if (!op.given(prf, n, ranges)) return 1;
    *n = 0;
    *ranges = nullptr;
    if (int f = GeomCheckCrv(crv, op)) return f;
    const int N = std::max(64, 16 * crv->ncp);
    const double t0 = crv->kv.t0, t1 = crv->kv.t1, ptol = GeomCrvParTol(crv);
    auto cls = [&](double t, int& c) {
      JsPoint q = CrvAt(crv, t);
      return InFace(prf, JsPoint2{q.x, q.y}, tol, c);
    };
    std::vector<double> ts{t0};
    std::vector<int> cs(1);
    // A failed containment test has logged why.
    if (!cls(t0, cs[0])) return 1;
    for (int i = 1; i <= N; ++i) {
      double t = t0 + (t1 - t0) * i / N;
      int c = 0;
      if (!cls(t, c)) return 1;
      if (c != cs.back()) {
        // Bisect the change between the last sample and this one.
        double a = ts.back(), b = t;
        int ca = cs.back();
        while (b - a > ptol) {
          double m = 0.5 * (a + b);
          int cm = 0;
          if (!cls(m, cm)) return 1;
          if (cm == ca)
            a = m;
          else
            b = m;
        }
        ts.push_back(0.5 * (a + b));
        cs.push_back(c);
      }
      if (i == N) ts.push_back(t1);
    }
    // ts holds the breaks, cs the class of each range that starts there.
    int count = static_cast<int>(ts.size()) - 1;
    double* r = nullptr;
    if (JkMemAlloc(sizeof(double) * 3 * count, &r) != 0 || !r) return fail(kGeomNoMem, op);
    for (int k = 0; k < count; ++k) {
      r[3 * k] = ts[k];
      r[3 * k + 1] = ts[k + 1];
      int c = 0;
      if (!cls(0.5 * (ts[k] + ts[k + 1]), c)) c = cs[k];
      r[3 * k + 2] = c;
    }
    *n = count;
    *ranges = r;
    return 0;
  });
}
