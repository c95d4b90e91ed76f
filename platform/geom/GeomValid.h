#pragma once
// Record validation shared by every operation of the geometry layer (not
// exported). An operation that takes a curve or a surface checks it here
// first; a fault is logged once, with the operation's name and the fault's
// alert, and the operation answers status 1.

// The Fault*() functions only diagnose (no logging): the validity checks the
// callers ask for (CrvChkValid, ...) answer from them.
#include <cmath>

#include "geom/GeomFail.h"
#include "geom/GeomRecords.h"

// Spatial dimension (stride - rational) of a curve or surface.
inline int GeomCrvDim(const JsNurbCurv* c) { return c->stride - (c->rational ? 1 : 0); }
inline int GeomSrfDim(const JsNurbSurf* s) { return s->stride - (s->rational ? 1 : 0); }
// Largest distance of a control point (dehomogenised) from the first one.
double GeomCpsSpread(const double* cps, int n, int stride, int rational);
// The point tolerance for a dimension: JgTolPoint2 in 2D, JgTolPoint in 3D.
double GeomTolForDim(int dim);
// Control points of a surface in u and in v.
inline int GeomSrfNu(const JsNurbSurf* s) { return s->uk.nknots - s->uk.degree - 1; }
inline int GeomSrfNv(const JsNurbSurf* s) { return s->vk.nknots - s->vk.degree - 1; }

// Whether a direction of a surface closes: its first and last rows of
// control points coincide (within JgTolPoint, with one weight ratio), so
// that the surface's boundary curves at the two ends of the direction are
// one. The makers set the direction's closed flag from it.
bool GeomSrfCloses(const JsNurbSurf* s, bool u);

// Diagnosis. *detail (may be null) receives the index or count the fault is
// about. degenerate: also refuse a collapsed curve (all control points within
// the dimension's point tolerance of the first one).
int GeomCrvFault(const JsNurbCurv* c, bool degenerate, int* detail = nullptr);
// A surface is degenerate only when all its control points coincide; rows
// collapsed to a pole are valid.
int GeomSrfFault(const JsNurbSurf* s, bool degenerate, int* detail = nullptr);
// A knot vector alone: count, order and finiteness; 0 when sound.
int GeomKnotFault(const JsKnotVec* kv, int ncp, int* detail = nullptr);

// Check and log: 0 when sound, else 1 with the fault logged.
int GeomCheckCrv(const JsNurbCurv* c, const char* op, bool degenerate = true);
int GeomCheckSrf(const JsNurbSurf* s, const char* op, bool degenerate = true);
// An entity: kind known, its curve and surface sound.
int GeomCheckEnt(const JsGeomEnt* e, const char* op);
// Finite numbers (n doubles).
int GeomCheckFinite(const double* v, int n, const char* op);

// Parametric tolerance of a curve: the parameter step that moves a point by
// about the dimension's point tolerance at the curve's mean speed.
double GeomCrvParTol(const JsNurbCurv* c);
double GeomSrfParTolU(const JsNurbSurf* s);
double GeomSrfParTolV(const JsNurbSurf* s);
// A parameter of a closed direction over [a, b] reduced into it by whole
// periods (the direction is evaluated periodically); a parameter inside, and
// any parameter of a direction that is not closed, stays as it is.
inline double GeomPeriodic(double x, bool closed, double a, double b) {
  if (!closed || (x >= a && x <= b) || !(b > a)) return x;
  double r = a + std::fmod(x - a, b - a);
  if (r < a) r += b - a;
  return r;
}
// A parameter within the interval grown by the parametric tolerance is
// clamped into the interval (0); beyond it: kGeomParam logged, 1. A surface
// parameter of a closed direction is first reduced into its interval.
int GeomCheckCrvParam(const JsNurbCurv* c, double* t, const char* op);
int GeomCheckSrfParam(const JsNurbSurf* s, double* u, double* v, const char* op);
