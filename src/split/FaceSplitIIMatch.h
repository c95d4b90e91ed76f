#pragma once
// Internal: the face split's insertion of its split edges with tolerance,
// through the face connectivity graph (slit, corner choice, merge and splice
// at each end).
#include <cstdint>

#include "split/FaceConGraph.h"

// Inserts the n split edges into the loops of the face: in argument order,
// fresh seam edges first when splitMode is non-zero; a DELETED edge and (see
// the driver's rules by feature version) a closed edge collapsed onto its
// vertex are passed over; each other edge gets an empty loop, its slit, and
// its ends connected; with splitMode non-zero the seam slits are opened at
// the end. 0, or 1 when any step failed (its exception caught here and
// logged with the file and line it was raised at); the changes made before
// the failure stay. The arguments are the driver's.
JK_FCG_API int FaceSplitMatchVtxs(JsApplTopTable* tt, int splitMode, const JsXRef2* face, int n, const int* edges,
                                  const int64_t* companions, JsNurbCurv* const* uvCrv1, JsNurbCurv* const* uvCrv2,
                                  const int* exact, double tol, int widen);
