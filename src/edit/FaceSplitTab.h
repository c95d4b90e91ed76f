#pragma once
// The working table of the older face split: the cuts across one face,
// their end nodes and the face's loops, with its printer.
#include <cstdio>

#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Statuses of every entry kind of the table.
enum : int32_t {
  JK_FS_FREE = 0,
  JK_FS_VISITED = 1,
  JK_FS_USED = 2,
  JK_FS_INITIAL = 3,
  JK_FS_TRIED = 4,
  JK_FS_ELIMINATED = 5,
};

// One loop of the face's loop tree.
struct JsFsLoop {
  int32_t tt_indx;  // the table loop
  int32_t level;    // depth in the tree, 0 for a top-level loop
  int32_t fs_nxt;   // entry of the next loop on the level, -1 none
  int32_t fs_prev;  // entry of the previous loop on the level, -1 none
  int32_t fs_in;    // entry of the first inner loop, -1 none
  int32_t fs_out;   // entry of the enclosing loop, -1 none
  int32_t ncut;     // cuts attached to the loop
  int32_t* cuts;    // their entries (owned, JkMemAlloc), null for none
  int32_t status;   // JK_FS_*
};

// One cut: an edge of the table across the face.
struct JsFsCut {
  int32_t tt_indx;   // the cut's edge
  int32_t dir;       // +1 when the chain runs from its start node to its end node, -1 the other way
  int32_t spare;     // -1
  int32_t status;    // JK_FS_*
  int32_t vrtx[2];   // start node, end node (node entries)
  JsNurbCurv* uv;    // its parameter curve on the face (the caller's)
  JsNurbCurv* uv2;   // its curve on a second face (the caller's), null none
  JsXRef2 face2;     // that second face {shell, face}, {-1, -1} none
  int32_t flag;      // the caller's flag, -1 none
  int32_t attached;  // 1 when the cut is attached to a loop
};

// One end node of cuts.
struct JsFsNode {
  int32_t tt_indx;     // the table vertex
  JsPoint2 pt;         // its (u, v) point on the face
  double parm_tol[2];  // the u and v tolerances matching JgTolPoint at pt
  int32_t lp_indx;     // the loop entry the node lies on, -1 none
  int32_t ncut;        // cuts attached to the node
  int32_t* cuts;       // their entries (owned, JkMemAlloc), null for none
  int32_t status;      // JK_FS_*
};

// The table of one face split.
struct JsFaceSplitTab {
  int32_t nloop;    // loop entries
  JsFsLoop* loops;  // owned, null for none
  int32_t ncut;     // cut entries
  JsFsCut* cuts;    // owned
  int32_t nnode;    // node entries
  JsFsNode* nodes;  // owned
  JsNurbSurf* srf;  // a copy of the face's surface (owned)
  JsXRef2 face;     // the face {shell, face}
};

// Fills *out (cleared first) for the face {face.a shell, face.b} and n cuts:
// edges[i] the cut's edge, uvs[i] its parameter curve on the face, uv2s,
// flags and faces2 (each may be null) its second curve, flag and second
// face. Each end k of a cut is the first node with the edge's vertex k whose
// point equals the curve's end k within that node's tolerances, else a new
// node; then each node lists every cut ending at it (by entry, or by vertex
// and point within its tolerances) once. 1 (logged) for a null argument or
// n below 1; a failed read answers its status. On failure everything made is
// released and the counts cleared.
TARVO_DB_API int FaceSplitTabMk(JsApplTopTable* tt, const JsXRef2* face, int n, const int* edges,
                                JsNurbCurv* const* uvs, JsNurbCurv* const* uv2s, const int* flags,
                                const JsXRef2* faces2, JsFaceSplitTab* out);
// Releases the attached lists, the entry arrays and the surface copy and
// clears the counts (null allowed).
TARVO_DB_API void FaceSplitTabDel(JsFaceSplitTab* fst);
// The table as text on out: the loop, cut (EDGE) and node (VERTEX) tables,
// with each vertex's coordinates when tt is given (may be null).
TARVO_DB_API void FaceSplitTabPrint(FILE* out, const JsFaceSplitTab* fst, JsApplTopTable* tt);
// FaceSplitTabPrint to standard output without a table.
TARVO_DB_API void FaceSplitTabDump(const JsFaceSplitTab* fst);
