// The per-thread memo of the records the exported evaluators have checked in
// full (GeomMemo.h says why that stays sound).
#include "geom/GeomMemo.h"

#include "geom/GeomValid.h"

namespace {
// A few records per thread: the callers that evaluate in bulk work on one
// curve or surface (or a handful) at a time; a round-robin slot is replaced.
constexpr int kSlots = 4;

struct Memo {
  GeomCrvMemo crv[kSlots] = {};
  GeomSrfMemo srf[kSlots] = {};
  unsigned nextCrv = 0, nextSrf = 0;
};
thread_local Memo tMemo;

// Bitwise-equal doubles in the key are not needed: == is enough (a NaN never
// gets into the memo, the full check refuses it).
inline bool Same(const GeomCrvMemo& m, const JsNurbCurv* c) {
  return m.rec == c && m.knots == c->kv.knots && m.cps == c->cps && m.ncp == c->ncp && m.nknots == c->kv.nknots &&
         m.degree == c->kv.degree && m.stride == c->stride && m.rational == c->rational &&
         m.closed == c->kv.closed && m.t0 == c->kv.t0 && m.t1 == c->kv.t1;
}

inline bool Same(const GeomSrfMemo& m, const JsNurbSurf* s) {
  return m.rec == s && m.cps == s->cps && m.uknots == s->uk.knots && m.vknots == s->vk.knots &&
         m.trim == static_cast<const void*>(s->trim) && m.ncp == s->ncp && m.stride == s->stride &&
         m.rational == s->rational && m.ntrim == s->ntrim && m.udeg == s->uk.degree && m.unk == s->uk.nknots &&
         m.vdeg == s->vk.degree && m.vnk == s->vk.nknots && m.u0 == s->uk.t0 && m.u1 == s->uk.t1 &&
         m.v0 == s->vk.t0 && m.v1 == s->vk.t1;
}
}  // namespace

GeomCrvMemo* GeomMemoCrv(const JsNurbCurv* c, const char* op) {
  Memo& m = tMemo;
  if (c)
    for (GeomCrvMemo& e : m.crv)
      if (Same(e, c)) return &e;
  if (GeomCheckCrv(c, op)) return nullptr;
  GeomCrvMemo& e = m.crv[m.nextCrv++ % kSlots];
  e = GeomCrvMemo{c,           c->kv.knots,   c->cps,    c->ncp,    c->kv.nknots, c->kv.degree,
                  c->stride,   c->rational,   c->kv.closed, c->kv.t0, c->kv.t1,     GeomCrvParTol(c), -1};
  return &e;
}

const GeomSrfMemo* GeomMemoSrf(const JsNurbSurf* s, const char* op) {
  Memo& m = tMemo;
  if (s)
    for (const GeomSrfMemo& e : m.srf)
      if (Same(e, s)) return &e;
  if (GeomCheckSrf(s, op)) return nullptr;
  GeomSrfMemo& e = m.srf[m.nextSrf++ % kSlots];
  e = GeomSrfMemo{s,          s->uk.knots,  s->vk.knots, s->cps,      static_cast<const void*>(s->trim),
                  s->ncp,     s->stride,    s->rational, s->ntrim,    s->uk.degree,
                  s->uk.nknots, s->vk.degree, s->vk.nknots, s->uk.t0, s->uk.t1,
                  s->vk.t0,   s->vk.t1,     GeomSrfParTolU(s), GeomSrfParTolV(s)};
  return &e;
}

void GeomMemoForget(const JsNurbCurv* c) {
  for (GeomCrvMemo& e : tMemo.crv)
    if (e.rec == c) e = GeomCrvMemo{};
}

void GeomMemoForget(const JsNurbSurf* s) {
  for (GeomSrfMemo& e : tMemo.srf)
    if (e.rec == s) e = GeomSrfMemo{};
}
