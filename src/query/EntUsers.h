#pragma once
// The records that use a database index or a geometry record, for the use
// count checks that name them, and the live face of a shell tree at a vertex.
#include <cstdint>

#include "DbApi.h"
#include "table/TopTable.h"

// One user: kind (0 shape, 1 shell, 3 face, 4 loop, 5 pre-edge, 6 edge, 7
// vertex, 20 geometry record), its index (a face's position in its shell, a
// pre-edge's in its loop), the shell or loop for a face or pre-edge (else 0)
// and the record in place.
struct JsTtUser {
  int32_t kind;
  int32_t first;
  int32_t second;
  void* rec;
};

// A search: the key searched for (input); the live users found and the
// DELETED records using the key (outputs, zeroed first); users, when not
// null, gets one entry per live user in order and must be sized from an
// earlier count.
struct JsTtUserQuery {
  int32_t key;
  int32_t count;
  int32_t deleted;
  JsTtUser* users;
};

// Users of database index key through db_idx, in the order shapes, shells
// (each followed by its faces), loops (each followed by its pre-edges),
// edges, vertices, geometry records. A list that cannot be walked is left
// out; the geometry list's failure is answered.
TARVO_DB_API int JkTopTabGetDbIdxUsers(JsApplTopTable* tt, JsTtUserQuery* query);
// Users of geometry record key: faces (surf), pre-edges (uvcv), edges
// (geom_idx). A shell or loop that cannot be walked is left out; the edge
// list's failure is answered.
TARVO_DB_API int JkTopTabGetGeomUsers(JsApplTopTable* tt, JsTtUserQuery* query);
// The first live face at the vertex that lies in a live shell of the tree
// from firstShell (the shell, its siblings and every shell nested in them):
// *shell and *position (the face's position among the vertex's faces of
// JkVtxGetAdjEF) with *found 1; else -1, -1 and 0. 0 (also for a negative
// firstShell) or a failing lookup's status.
TARVO_DB_API int JkShlsFindVtxFace(JsApplTopTable* tt, int firstShell, int vtx, int* shell, int* position, int* found);
