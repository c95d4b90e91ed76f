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
// knots around the span it uses (finite, non-decreasing, bracketing t), the
// weights it uses and the finiteness of what it computes. A value edited in
// place can change the answer only through the knots and control points the
// evaluation reads, which those checks cover; a bad value elsewhere does not
// take part in this answer. On any local failure the caller forgets the
// record here and goes through the full check, which names and logs the
// fault.
#include "geom/GeomKern.h"
#include "geom/GeomRecords.h"

struct GeomCrvMemo {
  const JsNurbCurv* rec;
  const double* knots;
  const double* cps;
  int ncp, nknots, degree, stride, rational, closed;
  double t0, t1;
  double parTol;  // GeomCrvParTol of the record when it was checked
  int span;              // the span last evaluated: the first guess of the next call
};

struct GeomSrfMemo {
  const JsNurbSurf* rec;
  const double* uknots;
  const double* vknots;
  const double* cps;
  const void* trim;
  int ncp, stride, rational, ntrim;
  int udeg, unk, vdeg, vnk;
  double u0, u1, v0, v1;
  double parTolU, parTolV;  // GeomSrfParTolU / V when it was checked
};

// The memo entry of a sound curve: found, or checked in full now (with the
// degenerate test) and kept. Null when the check failed (the fault is logged
// under op).
GeomCrvMemo* GeomMemoCrv(const JsNurbCurv* c, const char* op);
const GeomSrfMemo* GeomMemoSrf(const JsNurbSurf* s, const char* op);
// Drop a record from this thread's memo (after a local check failed).
void GeomMemoForget(const JsNurbCurv* c);
void GeomMemoForget(const JsNurbSurf* s);
