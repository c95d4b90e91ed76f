#pragma once
// Arc-length tables of curves: the length at a parameter and the parameter
// at a length, for callers that space points evenly along a curve many times.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// A curve's cumulative length at parameters along its interval (its distinct
// knots, each span cut in kArcLenTabSplit pieces). The curve is borrowed: it
// must outlive the table.
struct JsArcLenTab {
  const JsNurbCurv* crv;  // the measured curve (not owned)
  int32_t n;              // entries of t and len
  double* t;              // ascending parameters, t[0] the interval start, t[n-1] its end (owned)
  double* len;            // the length from the start to t[k]; len[n-1] the whole length (owned)
};
enum : int { kArcLenTabSplit = 4 };

// A new table of crv's whole interval into *tab (cleared first). 1, logged,
// for a null argument or a curve that cannot be measured; nothing is made.
TARVO_GEOM_API int JkCrvArcLenTab(const JsNurbCurv* crv, JsArcLenTab** tab);
// The length from the curve's start to t (within the interval, 1e-12 of
// slack). 1, logged, for a null argument or a parameter outside.
TARVO_GEOM_API int CvLenFromParam(const JsArcLenTab* tab, double t, double* len);
// The parameter at length len from the start (0 to the whole length, tol of
// slack), found by Newton steps on the speed, kept inside the bracketing
// table entries, to within tol of length. 1, logged, for a null argument, a
// tolerance not above 0, a length outside or no convergence (*t untouched).
TARVO_GEOM_API int ParmFrCvLnNewtn(const JsArcLenTab* tab, double len, double tol, double* t);
// Releases the table (null allowed) and clears the pointer.
TARVO_GEOM_API int PurgeTsTable(JsArcLenTab** tab);
