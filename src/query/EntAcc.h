#pragma once
// The small accessors of single face, loop, pre-edge and edge records: a
// face's surface, label and pre-edges, a pre-edge's directions and
// successor (an unknown edge direction is worked out on first use), the
// pre-edge of an edge on a face, and the vertices two edges share. Faces are
// given face before shell and pre-edges pre-edge before loop, except where
// a declaration says otherwise.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// The accessors' second failure status: a null output, a deleted entity
// where one is refused, a loop without a pre-edge list, or a loop tree that
// reaches a loop twice. (JK_TT_NO_PEDGE_LIST has the same value.)
constexpr int JK_ACC_REFUSED = 3;

// The pre-edge's edge_dir; a direction that is neither +1 nor -1 is first
// worked out from geometry (JkPEdgSetEdgDir; 1 when that fails).
// JK_ACC_REFUSED for a null output.
TARVO_DB_API int JkPEdgGetEdgDir(JsApplTopTable* tt, int preEdge, int loop, int* dir);
// The pre-edge's loop_dir as stored, whatever the states.
TARVO_DB_API int JkPEdgGetLpDir(JsApplTopTable* tt, int preEdge, int loop, int* dir);
// The pre-edge's next: 1 when the loop or the pre-edge is DELETED,
// JK_ACC_REFUSED when the loop has no pre-edge list or next is null.
TARVO_DB_API int JkPEdgGetNxt(JsApplTopTable* tt, int preEdge, int loop, int* next);

// The face's surface, a copy the caller releases (JkSrfFree); with bit 1
// (value 2) of flags set, with the face's trimming boundary and its
// parameter range narrowed to the boundary's box. *srf is null first.
TARVO_DB_API int JkFaceGetSrfF(JsApplTopTable* tt, int face, int shell, JsNurbSurf** srf, int flags);
// The face's label: a copy of its own (JkLblDup), else, when it has a
// database index record, what JkDbLblGet answers for that record's object.
// *label is null first; the caller frees a label with JkMemFree. 0 with no
// label for a face without either; 1 when the copy or the record cannot be
// had, or no label hook is installed.
TARVO_DB_API int JkFaceGetLabel(JsApplTopTable* tt, int face, int shell, int32_t** label);
// The face takes the label block (it owns it from now on); the block it held
// is freed unless it is the same. A null label changes nothing. The face's
// state is not touched.
TARVO_DB_API int JkFaceSetLabel(JsApplTopTable* tt, int face, int shell, int32_t* label);
// Every live pre-edge of every loop of the face {shell, face} (shell first)
// as {loop, pre-edge} in a new list the caller deletes: the loop's own
// pre-edges in list order, then the loops of its lp_nxt chain (each with its
// own successors and inner loops), then its inner loops. JK_ACC_REFUSED when
// the shell or the face is DELETED, or the loop tree reaches a loop twice or
// holds more entries than five times the table's edges; on any failure *list
// is null and no list is left behind.
TARVO_DB_API int JkFaceGetPEdgs(JsApplTopTable* tt, int shell, int face, JsListObj** list);
// The first pre-image of the edge whose loop belongs to the face {shell,
// face}: its pre-edge and loop (either output may be null), both -1 when
// there is none. 1 on a failed list access.
TARVO_DB_API int JkEdgFcGetPEdg(JsApplTopTable* tt, int edge, int face, int shell, int* preEdge, int* loop);

// The vertices the two edges share, in the order of edge 1's start and end:
// both -1 first; a closed edge 1 reports its one vertex once. An edge that
// cannot be read leaves the answer at what was found (logged).
TARVO_DB_API void JkEdgsGetSharedVtx(JsApplTopTable* tt, int edge1, int edge2, int vtx[2]);
// The same for the edges of two pre-edges {loop, pre-edge}.
TARVO_DB_API void JkPEdgsGetSharedVtx(JsApplTopTable* tt, const JsXRef2* pe1, const JsXRef2* pe2, int vtx[2]);
