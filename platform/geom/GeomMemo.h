#pragma once
// Memo of record checks for the hot evaluation paths (not exported).

// The full check of a curve or surface reads every knot and control point;
// an evaluation reads degree + 1 of them. The exported evaluators check a
// record in full the first time this thread sees it and keep the verdict
// here, keyed by the record's identity: its address, the addresses of its
// arrays and every header field the full check depends on. A record that
// fails is never kept. A record whose header or arrays changed is new to the
// memo and is checked in full again.
//
// Why this stays sound when values are edited in place after the check: each
// evaluation still checks, on every call, the header, the parameter, the
// knots around the span it uses (non-decreasing, bracketing t; a NaN fails
// the comparison), the weights it uses, and an answer that is not finite
// (what a NaN or infinite knot or control point of the span makes of it) is
// refused: by the curve kernel itself before it writes, by the exported
// operation's result check otherwise. A value edited in place can change
// the answer only through the knots and control points the evaluation reads,
// which those checks cover; a bad value elsewhere does not take part in this
// answer. When a knot or weight check fails the caller forgets the record
// here and goes through the full check, which names and logs the fault.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "geom/GeomKern.h"
#include "geom/GeomRecords.h"

// The bytes of a curve record from its knot vector to its control-point
// count (knot vector, rational flag, stride, shape, count): every header field
// the full check reads but the control-point pointer, compared at once.
constexpr size_t kCrvKeyFrom = offsetof(JsNurbCurv, kv);
constexpr size_t kCrvKeyTo = offsetof(JsNurbCurv, ncp) + sizeof(int32_t);
static_assert(offsetof(JsNurbCurv, rational) > kCrvKeyFrom && offsetof(JsNurbCurv, stride) < kCrvKeyTo,
              "the key holds the knot vector, the rational flag, the stride and the count");

// A span table's block (geomk::spanRecips). It is taken with malloc, not
// new: it is a cache that lives with this thread's memo rather than with an
// operation, and a failure to get it only costs the speed-up (the
// evaluation then divides), so it stays out of the accounting that holds
// operations to reporting every failed allocation and keeping no block.
struct GeomSpanTabFree {
  void operator()(double* p) const { std::free(p); }
};
using GeomSpanTab = std::unique_ptr<double[], GeomSpanTabFree>;

struct GeomCrvMemo {
  const JsNurbCurv* rec;
  const double* cps;
  unsigned char key[kCrvKeyTo - kCrvKeyFrom];  // the record's bytes when it was checked
  double parTol;                               // GeomCrvParTol of the record when it was checked
  geomk::Crv view;                             // the kernel's view of the record
  double spanScale;                            // geomk::spanScale(view)
  int span;                                    // the span last evaluated: the first guess of the next call
  geomk::CrvKernel kern[3];                    // geomk::crvKernel(view, nd) for nd 0, 1 and 2
  // The span table of the knot vector (geomk::spanRecips), entries filled as
  // spans are evaluated; null above the fixed degrees or when the memory was
  // not there (the kernels then divide each time).
  GeomSpanTab tab;
};

// The same for a surface: both knot vectors to the control-point count; the
// control points and the trim boundary compared apart.
constexpr size_t kSrfKeyFrom = offsetof(JsNurbSurf, uk);
constexpr size_t kSrfKeyTo = offsetof(JsNurbSurf, ncp) + sizeof(int32_t);
static_assert(offsetof(JsNurbSurf, vk) > kSrfKeyFrom && offsetof(JsNurbSurf, stride) < kSrfKeyTo,
              "the key holds both knot vectors, the rational flag, the stride and the count");

struct GeomSrfMemo {
  const JsNurbSurf* rec;
  const double* cps;
  const void* trim;
  int ntrim;
  unsigned char key[kSrfKeyTo - kSrfKeyFrom];  // the record's bytes when it was checked
  double parTolU, parTolV;                     // GeomSrfParTolU / V when it was checked
  geomk::Srf view;                             // the kernel's view of the record
  double scaleU, scaleV;                       // geomk::spanScale of each direction
  int spanU, spanV;                            // the spans last evaluated
  // Span tables of the two knot vectors (geomk::spanRecips), entries filled
  // as spans are evaluated; each null above the fixed degrees, past the
  // span cap or when the memory was not there (that direction then divides
  // each time).
  GeomSpanTab tabU, tabV;
};

// The memo entry of a sound curve: found, or checked in full now (with the
// degenerate test) and kept. Null when the check failed (the fault is logged
// under op).
GeomCrvMemo* GeomMemoCrv(const JsNurbCurv* c, const char* op);

// A curve's or surface's header bytes as they are now, the part a memo
// entry's key copies (padding included: a record whose padding changes is
// only checked again).
inline const unsigned char* GeomMemoKeyOf(const JsNurbCurv* c) {
  return reinterpret_cast<const unsigned char*>(c) + kCrvKeyFrom;
}
inline const unsigned char* GeomMemoKeyOf(const JsNurbSurf* s) {
  return reinterpret_cast<const unsigned char*>(s) + kSrfKeyFrom;
}
// Whether the header bytes at k equal a memo entry's key (compared a word at
// a time, without a call: the keys are a few dozen bytes).
template <size_t N>
inline bool GeomMemoKeySame(const unsigned char (&key)[N], const unsigned char* k) {
  static_assert(N % 8 == 0, "the key is whole words");
  unsigned long long diff = 0;
  for (size_t w = 0; w < N; w += 8) {
    unsigned long long a, b;
    std::memcpy(&a, key + w, 8);
    std::memcpy(&b, k + w, 8);
    diff |= a ^ b;
  }
  return diff == 0;
}
// Whether entry m holds curve c as it stands: the same record, control-point
// array and header bytes.
inline bool GeomMemoSame(const GeomCrvMemo& m, const JsNurbCurv* c) {
  return m.rec == c && m.cps == c->cps && GeomMemoKeySame(m.key, GeomMemoKeyOf(c));
}
// The same for a surface, its trim boundary too.
inline bool GeomMemoSame(const GeomSrfMemo& m, const JsNurbSurf* s) {
  return m.rec == s && m.cps == s->cps && m.trim == static_cast<const void*>(s->trim) && m.ntrim == s->ntrim &&
         GeomMemoKeySame(m.key, GeomMemoKeyOf(s));
}
// The entry this thread's curve evaluation found or made last (null before
// the first): what a caller that evaluates one curve many times hits.
extern thread_local constinit GeomCrvMemo* tGeomCrvLast __attribute__((tls_model("initial-exec")));
// The memo entry of curve c when this thread has checked it, without a check
// on a miss (null: the caller goes through GeomMemoCrv).
GeomCrvMemo* GeomMemoCrvKept(const JsNurbCurv* c);
inline GeomCrvMemo* GeomMemoCrvFound(const JsNurbCurv* c) {
  GeomCrvMemo* m = tGeomCrvLast;
  if (c && m && GeomMemoSame(*m, c)) return m;
  return c ? GeomMemoCrvKept(c) : nullptr;
}
GeomSrfMemo* GeomMemoSrf(const JsNurbSurf* s, const char* op);
// The entry of a surface this thread has already checked, or null: nothing is
// checked or logged (for a path that falls back on GeomMemoSrf).
GeomSrfMemo* GeomMemoSrfKept(const JsNurbSurf* s);
// The entry this thread's surface evaluation found or made last (null before
// the first), and GeomMemoSrfKept trying it first, inline.
extern thread_local constinit GeomSrfMemo* tGeomSrfLast __attribute__((tls_model("initial-exec")));
inline GeomSrfMemo* GeomMemoSrfFound(const JsNurbSurf* s) {
  GeomSrfMemo* m = tGeomSrfLast;
  if (s && m && GeomMemoSame(*m, s)) return m;
  return s ? GeomMemoSrfKept(s) : nullptr;
}
// Drop a record from this thread's memo (after a local check failed).
void GeomMemoForget(const JsNurbCurv* c);
void GeomMemoForget(const JsNurbSurf* s);
