#pragma once
// Deletion of an edge that no longer separates anything: its two pre-edges
// lie in loops of one face, or of two faces of one shell on one surface
// record. The loops are merged, split or removed as the kill-edge case asks.
#include "DbApi.h"
#include "table/TopTable.h"

// Removes edge when it is internal and passes back the surviving face (the
// face of the kept loop) in *face and the kept loop in *loop, both -1 first.
// Left alone with 0 and both -1: a DELETED or seam edge, an edge without
// exactly two pre-edge references, loops of two shells, loops of two faces
// whose surf indices differ (even when the surfaces are alike), a loop
// holding one live pre-edge of an edge that is not degenerate.
// The cases, each after the edge and its pre-edges are deleted:
// - two pre-edges one after the other in a loop (a dangling pair): the pair
//   is cut out of the ring, the loop kept;
// - a degenerate edge whose one pre-edge closes in uv: cut out of its ring;
// - a loop of the two pre-edges alone: the loop goes (*loop -1 again, *face
//   kept);
// - two pre-edges apart in one loop: the loop splits in two, the new loop
//   placed inside, around or beside the kept one as they nest;
// - two outer loops (the longer list kept from feature version 1401, the
//   first reference's loop on a tie), or a hole and an outer loop: one ring;
// - a single-pre-edge hole filled by a single-pre-edge outer loop (a disc
//   in a circular hole): both loops go.
// Loops of two faces then merge the second face into the first (loop tree,
// cross references, attributes); loops of one face never merge the face
// with itself. With join (always at feature version 700 or less) each of the
// edge's vertices left with exactly two edges has them joined into one.
// Failures answer 1: a null table or output (logged), both loops holes, a
// degenerate pre-edge whose ends are 1e-9 or more apart in uv, no live loop,
// a walked pre-edge missing from its edge's list, a ring that does not close
// within its list's length, a loop to unlink that nothing links (from
// feature version 2100 only a face's first loop may), a vanishing loop that
// still holds loops, a failed read or allocation. Every one of these is
// found before the first change and leaves the table as it was. The work
// after the edge is deleted (the new loop's boxes and nesting, the face
// merge, the face box, the edge joins) can fail too: it answers 1 with the
// table partly changed but linked, each live loop a closed ring whose
// pre-edges their edges name.
TARVO_DB_API int JkEdgeDeleteIfInternal(JsApplTopTable* tt, int edge, int join, int* face, int* loop);
