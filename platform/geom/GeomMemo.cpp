// The per-thread memo of the records the exported evaluators have checked in
// full (GeomMemo.h says why that stays sound).
#include "geom/GeomMemo.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "geom/GeomValid.h"

namespace {
// A few records per thread: the callers that evaluate in bulk work on one
// curve or surface (or a handful) at a time; a round-robin slot is replaced.
constexpr int kSlots = 4;

struct Memo {
  GeomCrvMemo crv[kSlots] = {};
  GeomSrfMemo srf[kSlots] = {};
  unsigned nextCrv = 0, nextSrf = 0;
  unsigned lastCrv = 0, lastSrf = 0;  // the slot of the last hit, tried first
};
// Initial-exec: the library is linked, not opened late, and the general model
// would call the loader for every evaluation.
thread_local Memo tMemo __attribute__((tls_model("initial-exec")));

// Knot vectors of more spans than this get no table: it takes several
// times the memory of the control points (12 doubles a span at degree 3),
// and a cache as large as the record is no longer a cache.
constexpr int kSpanTabMaxSpans = 4096;

// An empty span table of knot vector d (every entry NaN: unfilled), or
// none for a degree above the fixed ones, a vector of more spans than
// kSpanTabMaxSpans or when the memory is not there.
void MakeSpanTab(const geomk::Crv& d, GeomSpanTab& tab) {
  tab.reset();
  if (d.deg < 1 || d.deg > geomk::kFixedDeg || d.ncp - d.deg > kSpanTabMaxSpans) return;
  const int e = geomk::spanTabSize(d.deg);
  const size_t spans = (size_t)(d.ncp - d.deg);
  tab.reset(static_cast<double*>(std::malloc(spans * (size_t)e * sizeof(double))));
  if (!tab) return;
  // Every double of every entry: the lookup compares an entry's knots and
  // bounds before it knows whether the entry was ever filled, and a NaN
  // makes each of those comparisons fail.
  std::fill(tab.get(), tab.get() + spans * (size_t)e, std::numeric_limits<double>::quiet_NaN());
}

// The entry of record r among the slots: the last hit first.
template <class M, class R>
M* Find(M (&slots)[kSlots], unsigned& last, const R* r) {
  if (!r) return nullptr;
  if (GeomMemoSame(slots[last], r)) return &slots[last];
  for (unsigned k = 0; k < kSlots; ++k)
    if (GeomMemoSame(slots[k], r)) return &slots[last = k];
  return nullptr;
}

// The slot a newly checked record takes (round robin), now the last hit.
template <class M>
M& Claim(M (&slots)[kSlots], unsigned& next, unsigned& last) {
  last = next++ % kSlots;
  return slots[last];
}
}  // namespace

thread_local constinit GeomCrvMemo* tGeomCrvLast __attribute__((tls_model("initial-exec"))) = nullptr;
thread_local constinit GeomSrfMemo* tGeomSrfLast __attribute__((tls_model("initial-exec"))) = nullptr;

GeomCrvMemo* GeomMemoCrvKept(const JsNurbCurv* c) {
  Memo& m = tMemo;
  GeomCrvMemo* hit = Find(m.crv, m.lastCrv, c);
  if (hit) tGeomCrvLast = hit;
  return hit;
}

GeomCrvMemo* GeomMemoCrv(const JsNurbCurv* c, const char* op) {
  Memo& m = tMemo;
  if (GeomCrvMemo* hit = GeomMemoCrvFound(c)) return hit;
  geomk::Crv v;
  if (GeomCheckCrv(c, op)) return nullptr;
  if (!geomk::view(c, v)) return geomk::fail(kGeomBadCurve, op, "curve outside the kernel's limits"), nullptr;
  GeomCrvMemo& e = Claim(m.crv, m.nextCrv, m.lastCrv);
  e.rec = c;
  e.cps = c->cps;
  std::memcpy(e.key, GeomMemoKeyOf(c), sizeof e.key);
  e.parTol = GeomCrvParTol(c);
  e.view = v;
  e.spanScale = geomk::spanScale(v);
  e.span = -1;
  for (int nd = 0; nd <= 2; ++nd) e.kern[nd] = geomk::crvKernel(v, nd);
  MakeSpanTab(v, e.tab);
  tGeomCrvLast = &e;
  return &e;
}

GeomSrfMemo* GeomMemoSrf(const JsNurbSurf* s, const char* op) {
  Memo& m = tMemo;
  if (GeomSrfMemo* hit = GeomMemoSrfFound(s)) return hit;
  geomk::Srf v;
  if (GeomCheckSrf(s, op)) return nullptr;
  if (!geomk::view(s, v)) return geomk::fail(kGeomBadSurf, op, "surface outside the kernel's limits"), nullptr;
  GeomSrfMemo& e = Claim(m.srf, m.nextSrf, m.lastSrf);
  e.rec = s;
  e.cps = s->cps;
  e.trim = static_cast<const void*>(s->trim);
  e.ntrim = s->ntrim;
  std::memcpy(e.key, GeomMemoKeyOf(s), sizeof e.key);
  e.parTolU = GeomSrfParTolU(s);
  e.parTolV = GeomSrfParTolV(s);
  e.view = v;
  e.scaleU = geomk::spanScale(v.u);
  e.scaleV = geomk::spanScale(v.v);
  e.spanU = e.spanV = -1;
  MakeSpanTab(v.u, e.tabU);
  MakeSpanTab(v.v, e.tabV);
  tGeomSrfLast = &e;
  return &e;
}

GeomSrfMemo* GeomMemoSrfKept(const JsNurbSurf* s) {
  Memo& m = tMemo;
  GeomSrfMemo* hit = Find(m.srf, m.lastSrf, s);
  if (hit) tGeomSrfLast = hit;
  return hit;
}

void GeomMemoForget(const JsNurbCurv* c) {
  for (GeomCrvMemo& e : tMemo.crv)
    if (e.rec == c) e = GeomCrvMemo{};
}

void GeomMemoForget(const JsNurbSurf* s) {
  for (GeomSrfMemo& e : tMemo.srf)
    if (e.rec == s) e = GeomSrfMemo{};
}
