#pragma once
// The steps of a sewing pass that gather what is to be sewn and run the
// vertex and edge merges: the vertices of the shells on open edges, the
// edges of the shells, the vertex merge with its volume, the coincident-edge
// merge with the shell merge after it, the edge split at the vertices of
// the other side, and the process-wide set of vertices sewing leaves alone.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// What the coincident-edge merge of a sewing step reports (also the sewing
// driver's result record).
struct JsCoinMrgInfo {
  int32_t num_unmatched;  // the unmatched count of the coincident-edge merge
  double max_dev;         // the largest deviation of an edge that found no partner
};
static_assert(offsetof(JsCoinMrgInfo, num_unmatched) == 0, "JsCoinMrgInfo layout");
static_assert(offsetof(JsCoinMrgInfo, max_dev) == 8, "JsCoinMrgInfo layout");
static_assert(sizeof(JsCoinMrgInfo) == 16, "JsCoinMrgInfo layout");

// Sets the exclude set: a keyed list of vertices (an entry under each
// vertex's index) that sewing never gathers, or null for none. The list
// stays the caller's, who keeps it alive while it is set and clears the
// setting afterwards; the setting is one for the whole process. 0.
TARVO_DB_API int JkSewSetExcludeVtx(JsListObj* vertices);
// The exclude set now in force (null: none).
TARVO_DB_API JsListObj* JkSewGetExcludeVtx();
// *out a new array list (int32) of the vertices of the live shells' faces
// that lie on an open edge (not EDG_DEGEN, exactly one pre-image) and are
// not excluded, each once in index order; empty (not null) for no shells.
// On failure *out stays null and the status is returned.
TARVO_DB_API int JkShlSewGetAsocLst(JsApplTopTable* tt, JsListObj* shells, JsListObj** out);
// *flag 1 when an edge of the vertex is open (as above), else 0. 1 when the
// vertex or one of its edges cannot be read, or out of memory (logged;
// *flag 0).
TARVO_DB_API int VtxHasOpenEdg(JsApplTopTable* tt, int vertex, int* flag);
// *out a new array list (int32) of the edges of the shells' faces, each
// once in index order; empty for no shells. On failure *out stays null.
TARVO_DB_API int JkShlSewGetEdgLst(JsApplTopTable* tt, JsListObj* shells, JsListObj** out);
// The sewing vertices of the shells (*vtxList) and their volume (*vol);
// with merge non-zero they are merged within tol (JkVtxMergeList with
// skipEdgeTest). The caller deletes both; on failure both are null.
TARVO_DB_API int JkShlSewMrgVtxs(JsApplTopTable* tt, double tol, int merge, JsListObj* shells, JsListObj** vtxList,
                                 JsHierBndVol** vol, int skipEdgeTest);
// The coincident open edges of edges (null: all) merged within tol
// (JkCoinEdgMerge2; exactness copied from the merged edge in shell mode 2,
// else left), the shells they join merged (SewMrgShlPairs in shellMode),
// and, when info is given, the unmatched count and largest deviation
// written to it. The first failing status; merges before it stay.
TARVO_DB_API int JkShlSewMrgCoinEdgs(JsApplTopTable* tt, double tol, JsListObj* edges, JsListObj* shells, int shellMode,
                                     int crvFlag, int twoSample, JsCoinMrgInfo* info);
// Splits the open edges of edges at the vertices of vol (below feature
// version 710 JkCoinEdgSplit with low, else JkCoinEdgSplit2 with low, high,
// perShell and leftover) and appends to edges every live edge the splits
// made, in index order. The split's failing status.
TARVO_DB_API int SewBreakEdgs(JsApplTopTable* tt, JsListObj* edges, double low, double high, int perShell,
                              JsHierBndVol* vol, JsListObj* leftover);
