// Entity intersections as an array, the parameter-plane point test and the
// parameter at a length fraction.
#include "geom/GeomLoopX.h"

#include <cstring>

#include "core/JkList.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomIsect.h"
#include "geom/GeomLength.h"
#include "geom/GeomParTol.h"
#include "geom/GeomPoint.h"

namespace {

// The records of list moved into a new array (each purged instead when st is
// a failure); the list is deleted.
int TakeRecords(int st, JsListObj** list, int* n, JsGenIsect** recs) {
  const int count = (*list)->count;
  JsGenIsect* out = nullptr;
  // An allocation failure becomes a failed st before the loop starts, so the loop purges the
  // records instead of copying them to a null array.
  if (st == 0 && count > 0 && JkMemAlloc(sizeof(JsGenIsect) * static_cast<size_t>(count), &out) != 0) st = 1;
  for (int i = 0; i < count; ++i) {
    JsGenIsect* r = nullptr;
    if (JkListGetPtr(*list, i, reinterpret_cast<void**>(&r)) != 0) continue;
    if (st == 0) {
      // A bitwise move: whatever the record refers to now belongs to the array, so the list's copy
      // must not be purged as well.
      std::memcpy(static_cast<void*>(&out[i]), r, sizeof(JsGenIsect));
    } else {
      JkGenIsectPurge(r);
    }
  }
  JkListDel(list);
  if (st != 0) {
    JkMemFree(&out);
    return st;
  }
  *n = count;
  *recs = out;
  return 0;
}

}  // namespace

int JkNrbIsect(int nA, const JsGeomEnt* a, int nB, const JsGeomEnt* b, int opt, double tol, int* n, JsGenIsect** recs) {
  if (!n || !recs) return 1;
  *n = 0;
  *recs = nullptr;
  JsListObj* list = nullptr;
  if (JkListMk(2, static_cast<int>(sizeof(JsGenIsect)), 8, 8, 0, &list) != 0) return 1;
  JsTol2 rec{};
  rec.tol = tol;
  return TakeRecords(JkIsectGeomEnts(nA, a, nB, b, opt, &rec, list), &list, n, recs);
}

int JkNrbIsectList(int count, const JsGeomEnt* ents, int opt, double tol, int* n, JsGenIsect** recs) {
  if (!n || !recs) return 1;
  *n = 0;
  *recs = nullptr;
  if (count < 0 || (count > 0 && !ents)) return 1;
  JsListObj* list = nullptr;
  if (JkListMk(2, static_cast<int>(sizeof(JsGenIsect)), 8, 8, 0, &list) != 0) return 1;
  JsTol2 rec{};
  rec.tol = tol;
  int st = 0;
  // Four entities take three calls, against 3, 2 and 1 partners, six pairs in all. With fewer than
  // two entities no call is made and the result is 0 with no records.
  for (int i = 0; i + 1 < count && st == 0; ++i)
    st = JkIsectGeomEnts(1, &ents[i], count - i - 1, &ents[i + 1], opt, &rec, list);
  return TakeRecords(st, &list, n, recs);
}

// The tolerances are taken at p alone, so swapping p and q can change the answer where they vary
// over the surface.
int JkProfPtSameXY(const JsTol2* tol, const JsPoint2* p, const JsPoint2* q) {
  if (!tol || !p || !q) return 0;
  double du = 0.0, dv = 0.0;
  if (JkTol2Get(tol, p, &du, &dv) != 0) return 0;
  return JkPt2Same(du, dv, p, q);
}

int JkCrvFracToT(const JsNurbCurv* crv, double frac, double tol, double* t) {
  // Written as negated comparisons so that a NaN fraction or tolerance is turned away too.
  if (!crv || !t || !(frac >= 0.0 && frac <= 1.0) || !(tol > 0.0)) return 1;
  const double t0 = crv->kv.t0, t1 = crv->kv.t1;
  double total = 0.0;
  if (JkCrvArcLen(crv, t0, t1, &total) != 0) return 1;
  const double want = frac * total;
  // The middle of the last interval is returned. On [0, 1] with tol 0.01 seven halvings leave
  // 1/128, so frac 0 gives 1/256 and not exactly 0. The cap of 200 ends the loop when tol is finer
  // than the spacing of doubles.
  double lo = t0, hi = t1;
  // Bisection on the length from the start, which grows with the parameter.
  for (int i = 0; i < 200 && hi - lo > tol; ++i) {
    const double mid = 0.5 * (lo + hi);
    double len = 0.0;
    if (JkCrvArcLen(crv, t0, mid, &len) != 0) return 1;
    (len < want ? lo : hi) = mid;
  }
  *t = 0.5 * (lo + hi);
  return 0;
}
