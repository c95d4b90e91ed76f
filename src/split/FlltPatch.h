#pragma once
// Fillet patches: faces where several rolling-ball fillets meet, bounded by
// the tangent ends of the neighbouring fillet faces; with the roles an edge
// of such a face plays and its edges chained end to end.
#include "DbApi.h"
#include "table/TopTable.h"

// Face types of ft_indx the fillet recognisers read and write.
constexpr int JK_FT_FILLET = 2;
constexpr int JK_FT_FLLT_PATCH = 5;

// These recognisers are built on the fillet face test JkFaceIsFllt (2: a
// fillet) and the rail test FlltEdgIsRail (non-zero: the edge is a rail of
// the fillet face).

// JK_FT_FLLT_PATCH when face {shell, face} is a fillet patch (stored as one,
// or bounded by the tangent ends of neighbouring fillets with no rail of a
// neighbour between them), else 0; also 0 when a query fails. Nothing is
// stored.
TARVO_DB_API int JkFcIsFlltPatch(JsApplTopTable* tt, const JsXRef2* face);
// The face's edges chained end to end (within the point tolerance) from the
// first tangent fillet end that starts a group, degenerate edges left out:
// *edges a new array (JkMemFree) of *count edges, null with 0 for none.
TARVO_DB_API int JkFcGetChainEdges(JsApplTopTable* tt, const JsXRef2* face, int* count, int** edges);
// 0 when edge is the tangent end of a neighbouring fillet face (one that is
// not face, whose rail it is not, and across which it is tangent): that face
// into *nbr. 1 when not; the status of a failed face list otherwise.
TARVO_DB_API int FlltEdgIsTanEnd(JsApplTopTable* tt, const JsXRef2* face, int edge, JsXRef2* nbr);
// 1 when a fillet face of the edge other than face has the edge as a rail,
// else 0 (also on failure).
TARVO_DB_API int FlltEdgIsNbrRail(JsApplTopTable* tt, const JsXRef2* face, int edge);
// 1 when edge bounds face {shell, face} and that face's fillet test is not 0,
// else 0 (also on failure).
TARVO_DB_API int FlltEdgBordersFllt(JsApplTopTable* tt, int edge, int shell, int face);
