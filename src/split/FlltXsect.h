#pragma once
// The cross-sections and rails of a fillet face: which parameter direction of
// its surface runs across the fillet, which along it, and which of its edges
// are rails.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Classification codes of the cross-section direction.
enum : int {
  JK_FLLT_XSECT_U = 0,     // the curves of constant v (running in u) are cross-sections
  JK_FLLT_XSECT_V = 1,     // the curves of constant u (running in v) are
  JK_FLLT_XSECT_BOTH = 2,  // both families qualify
};

// The classification of documents before feature version 2200: the two iso
// curves through the middle of the face's surface, each an arc turning by
// less than half a turn. 0 with *dir (and *side, when asked: whether the
// surface normal points to the arcs' centres); 1 when neither qualifies; the
// status of a failed fetch otherwise.
TARVO_DB_API int FlltXSectDirGet(JsApplTopTable* tt, double tol, const JsXRef2* face, int* side, int* dir);
// The classification from 2200: up to five iso curves per direction, all
// arcs (or conics of one shoulder ratio), all bending to one side of the
// surface, none closed or straight, none turning by more than half a turn;
// the surface is fetched in flavour 5. Results as FlltXSectDirGet.
TARVO_DB_API int FlltXSectDirGet2(JsApplTopTable* tt, double tol, const JsXRef2* face, int* side, int* dir);
// The rail direction (1: the rails run in v, 0: in u) and the face's uv
// range along the rails into *start, *end; with an edge (not -1), oriented
// like the first rail met after it in its loop on the face (FlltEdgIsRail
// before feature version 2300, FlltEdgIsRailISO from it; 1 when the walk
// comes back to the edge first). A failed classification is the status.
TARVO_DB_API int FlltXsectDir(JsApplTopTable* tt, const JsXRef2* face, int edge, int* railDir, double* start,
                              double* end);
// 1 when the edge is a rail of the face (classified first): its pre-edge on
// the face runs at a constant parameter across the rails (from feature
// version 2310 along a side of the tight box of the face's first loop) and
// the edge is smooth between its faces, or its convexity cannot be had. 0
// otherwise and on any other failure.
TARVO_DB_API int FlltEdgIsRail(JsApplTopTable* tt, const JsXRef2* face, int edge);
// 1 when the edge is a rail of the face along railDir (-1: classify first):
// its pre-edge on the face runs at a constant parameter nearer one end of the
// face's range across the rails; flags[0] := 1 for a rail at the range's
// start, flags[1] := 1 at its end (never cleared). 0 otherwise and on any
// failure.
TARVO_DB_API int FlltEdgIsRailISO(JsApplTopTable* tt, const JsXRef2* face, int edge, int railDir, int* flags);

// The cross-section side of a fillet face for face seeding: the
// classification (FlltXSectDirGet below feature version 2200, else
// FlltXSectDirGet2) with the point tolerance; *side is written when a
// direction was found. 1 when both directions qualify, else the
// classification's status.
TARVO_DB_API int FlltXsectDirCnvx(JsApplTopTable* tt, const JsXRef2* face, int* side);
// The shoulder ratio of a conic cross-section crv: with X where its end
// tangent lines meet and M the middle of its end points, |MQ| / |MX| for
// the one crossing Q of the segment M-X with the curve. *rho is left as it
// was when the tangent lines do not meet (0). 1 (logged) for a null
// argument, no crossing or more than one, or |MX| below 1e-12.
TARVO_DB_API int FlltConicRho(double tol, const JsNurbCurv* crv, double* rho);
