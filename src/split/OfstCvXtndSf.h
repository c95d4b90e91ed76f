#pragma once
// Growing a base surface so that it carries curves offset from another
// surface.
#include <cstdint>

#include "DbApi.h"
#include "geom/GeomRecords.h"

// One curve handed to OfstCvXtndSf: only crv is read.
struct JsOfstCvRec {
  int32_t word0;    // not read here
  JsNurbCurv* crv;  // the curve on surface
  int32_t word2;    // not read here
  int32_t word3;    // not read here
  int32_t word4;    // not read here
  int32_t word5;    // not read here
};

// Carries each curve onto base (OffsetCrvOnSrf from srf), reversed unless
// keepDir, asks whether it runs off base (XsfCk4CvOff with tol) and extends
// base once by the largest amounts (XsfExtndBaseSrf with extendArg), a
// direction left on different sides by different curves on both (side 2).
// count < 1: 0 at once. 0; 1 for null arguments; else the first failing
// status (base unchanged until the one extension).
TARVO_DB_API int OfstCvXtndSf(const JsNurbSurf* srf, int count, const JsOfstCvRec* curves, JsNurbSurf* base, double tol,
                              int extendArg, int keepDir);
