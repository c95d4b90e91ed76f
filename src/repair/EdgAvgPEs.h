#pragma once
// An edge rebuilt as the average of its pre-edges: the edge's curve sampled
// adaptively, each sample moved to the mean of the nearby points of the
// pre-edges' images, a new 3D curve through the moved samples and a new uv
// curve for every pre-edge through their projections onto its surface.
#include "DbApi.h"
#include "geom/GeomRecords.h"

// At least minCount samples of the curve where it allows: the geometry
// layer's sampling, refined by halving the span of the largest sag (sags
// within tol alike, then the longer chord) among spans of a chord of at
// least 4 tol. *params and *pts are new JkMemAlloc arrays of *count values
// (null and 0 on a failure: the sampling's status, 1 for bad input).
TARVO_DB_API int JkEdgAdaptSamp(double tol, const JsNurbCurv* crv, int minCount, int* count, double** params,
                                JsPoint** pts);

// The average of the n pre-edges (uv curve, direction against the edge -1
// or with it 1, surface) of the edge's curve, at max(1.25 x the largest
// control-point count, nSamples) adaptive samples: *newCrv a new 3D curve
// and *newUvCrvs a new JkMemAlloc array of n new uv curves, in the edge's
// direction (each released with JkCrvFree). From feature version 1810 an
// edge of two pre-edges whose one image is shorter than tol while the edge
// is longer follows the other image, shifted half way towards the short
// one. Both outputs are null until success; a failure (1 for bad input or
// fewer than two samples, else the failing step's status) changes nothing
// the caller owns.
TARVO_DB_API int JkEdgAvgPEs(double tol, const JsNurbCurv* edgCrv, int nSamples, int n, JsNurbCurv* const* uvCrvs,
                             const int* dirs, JsNurbSurf* const* srfs, JsNurbCurv** newCrv, JsNurbCurv*** newUvCrvs);
