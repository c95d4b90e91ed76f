#pragma once
// The per-shell pass of sewing: the open edges of a table grouped by the
// shell they bound, each shell first sewn to itself, then every edge still
// open looking for a partner shell whose open edges run along it, and the
// two shells merged along all their common edges.
#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// One open edge of a shell.
struct JsCoinShlEdg {
  int32_t f_stat;  // -1 open, -2 marked (transient), -3 matched with another shell's edge, >= 0 merged with that record
  int32_t edg;     // the table edge
  int32_t lp;      // the loop of its first pre-image
  int32_t pedg;    // the pre-edge of its first pre-image
  int32_t shl;     // the shell of that loop's face
  int32_t vtx[2];  // start and end vertex
};

// One shell with open edges.
struct JsCoinShl {
  int32_t f_stat;     // -1 has open edges, -2 all merged or joined into another shell
  int32_t shl;        // the shell
  double box[6];      // its box (x, y and z ranges), widened when a shell is joined
  int32_t num_open;   // the number of edge records
  JsCoinShlEdg* edg;  // the edge records, owned
};

// Sews the open edges (live, not EDG_DEGEN, fewer than two pre-images) of
// edges (int32; null: all) shell by shell within tol; exactMode goes to
// SewSetEdgExact for every merge. *openCount: the edges left open; written
// at the normal end (not when fewer than two open edges or, without the
// translator mode from feature version 1900, fewer than two shells are
// found). An edge whose chosen partner shell shares no common edge with its
// shell stays open and the pass goes on. The first failing status (records
// freed; merges made stay).
TARVO_DB_API int JkCoinEdgByShl(JsApplTopTable* tt, JsListObj* edges, double tol, int exactMode, int* openCount);
// *same 1 when the 3D curves of edges a and b coincide within tol over
// their whole ranges (JkCrvSame, 3 samples), else 0. The status of reading
// the curves or comparing them.
TARVO_DB_API int JkEdgsSame(JsApplTopTable* tt, double tol, int a, int b, int* same);
