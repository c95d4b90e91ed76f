#pragma once
// The corner extension of the shell-extension topology fix: two offset uv
// curves carried past their corner to where each meets its neighbour edge's
// uv curve or that curve continued along the two surfaces' intersection.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "repair/XsfModEdg.h"
#include "table/TopTable.h"

// At vertex vtx the offset records recs[off[0]] (on surface srf[0]) and
// recs[off[1]] (on srf[1]) end, and so do the records of their shared
// neighbour edge, recs[nbr[0]] on srf[0] and recs[nbr[1]] on srf[1]. Each
// offset curve is extended straight to where it leaves its surface's knot
// domain and cut where it crosses its neighbour curve (the neighbour cut
// there too); a face where they do not cross meets along the intersection
// of the two surfaces continued beyond the corner (the geometry layer's
// JkSSiExtnd), or is joined by the offset join with method 2 (the blend
// match when that fails, unless mode is 3). The four uv curves are replaced
// only at the end, each in its record's own orientation; a failure leaves
// them as on entry. 0, or 1 (logged) for a bad argument or when no
// extension curve could be made, else the failing geometry status.
TARVO_DB_API int XsfSSiXtndPE(JsApplTopTable* tt, JsNurbSurf* const srf[2], const int off[2], const int nbr[2], int vtx,
                              int count, JsXsfEdgRec* recs, int mode);
