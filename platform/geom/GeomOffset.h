#pragma once
// Offsets of curves across surfaces.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// The curve crv lying on srf (a 3D curve, or a 2D curve of srf's parameter
// space), offset across srf by dist (>= 0; 0 carries it unchanged) to one
// side: side 1 towards N x T (the left of the curve seen against the normal
// Su x Sv), side 0 the other way. The offset keeps its geodesic distance from
// the curve. The result is a new uv curve on base (null: on srf) within tol
// in model space. opt is kept (0); mode 1 and 2 are accepted alike.
// Status: 0; JK_OFFSET_OFF_DOMAIN when the offset runs off the surface's
// parameter domain; 1 bad input or failure (logged).
enum : int { JK_OFFSET_OFF_DOMAIN = 100 };
TARVO_GEOM_API int OffsetCrvOnSrf(const JsNurbSurf* srf, const JsNurbCurv* crv, const JsNurbSurf* base, double dist,
                                  double tol, int side, int opt, int mode, JsNurbCurv** out);
// The curve crv on srf offset across srf by the signed distances d0 at its
// start and d1 at its end as a new uv curve of srf within tol: a positive
// distance to the left of the curve seen against the surface's natural
// normal (OffsetCrvOnSrf side 1), a negative one to the right. The two
// distances must be equal (a varying offset is refused); opt is kept (3).
// Status as OffsetCrvOnSrf's; 1 (logged) for distances that differ or are
// not finite.
TARVO_GEOM_API int JkOffCrvOnSrf(const JsNurbSurf* srf, const JsNurbCurv* crv, double d0, double d1, double tol,
                                 int opt, JsNurbCurv** uv);
// The same, with the neighbouring curves of the loop (uv curves of srf, may
// be null): the offset ends where it meets the neighbour before the curve
// (prev) and after it (next) when it does, near its ends.
TARVO_GEOM_API int OffsetCvOnSf(const JsNurbSurf* srf, const JsNurbCurv* crv, const JsNurbCurv* prev,
                                const JsNurbCurv* next, double dist, double tol, int side, int mode, JsNurbCurv** out);

// Methods of OffCvJoinAdjCv.
enum : int {
  JK_OFFJOIN_MEET = 1,  // both ends moved to the middle of the gap
  JK_OFFJOIN_TRIM = 2,  // both trimmed, or extended along their end tangents, to where they meet
};
// Joins two curves of srf's parameter space that follow each other in a
// loop after an offset, in place, so that cj's end and ci's start are one
// point. Method 2 trims or extends both against each other at those ends
// (JkCrvExtndTrim: the meeting nearest the two ends); method 1 moves both
// end points to the middle of the gap. Ends already within tol (model space,
// turned into srf's parameter tolerance; tol itself without srf) are only
// made equal. mode is the caller's and not used. 1 for bad input (logged),
// or JkCrvExtndTrim's status when the curves do not meet (both unchanged).
TARVO_GEOM_API int OffCvJoinAdjCv(const JsNurbSurf* srf, JsNurbCurv* cj, JsNurbCurv* ci, double tol, int method,
                                  int mode);
// Fits the offset uv curve ci between its loop neighbours prev (ending where
// ci starts) and next (starting where ci ends), in place: where ci crosses
// prev near its start or next near its end (within a third of ci's range of
// that end) the overhang beyond the crossing is cut off. A curve crossing
// neither is left. prev and next are only read; either may be null. 0, or 1
// for bad input (logged) or a failed cut (ci unchanged).
TARVO_GEOM_API int FixOffsetUvCrvOnSrf(const JsNurbCurv* prev, const JsNurbCurv* next, JsNurbCurv* ci,
                                       const JsNurbSurf* srf);
