#pragma once
// Face inversion: the faces on the other side of one loop of a face, on the
// face's own surface (the patch that fills a hole, or the parts of the
// surface's parameter box outside an outer loop).
#include "DbApi.h"
#include "table/TopTable.h"

// Boundary codes of a loop's pre-edges against the parameter box.
enum : int {
  JK_FINV_INSIDE = 0,  // neither end on the box boundary
  JK_FINV_START = 1,   // starts (in loop order) on the boundary
  JK_FINV_END = 2,     // ends on it
  JK_FINV_BOTH = 3,    // starts and ends on it
  JK_FINV_ALONG = 4,   // runs along a side of the box
};

// Makes the faces covering the other side of loop of face {shell, face},
// each in a new open shell (of the table's first shape from feature version
// 1900, else of a new shape) on the face's surface, labelled from the
// source face through the host's JkDbLblFaceNew (*labels, when given, counts
// one up per face). The source face is not changed.
// - A hole: one face, a copy of the face record whose only loop is the hole
//   copied and reversed; the hole's edges and vertices lose their copy
//   marks.
// - An outer loop, against the box B (the surface's whole knot range with
//   boxFlag 1, else the loop's tight box from feature version 1300, else its
//   stored box): none of its pre-edges on B's boundary gives one face whose
//   outer loop is the surface's boundary (JkDefPrfToLoop) and whose hole is
//   the loop reversed; all along B's sides gives no face; otherwise each run
//   of pre-edges from a start on the boundary to the next pre-edge that
//   starts on it gives a trimmed face (the trimmed-face maker, without its
//   duplicate search, which the source face on the same surface would answer)
//   bounded by the box
//   sides from the run's start counter-clockwise to its end and the run
//   itself turned round. With peFilter not -1 only runs holding the pre-edge
//   of that index make faces; the others' slots are {-1, -1}.
// *count and *faces (JkMemAlloc pairs {shell, face}, the caller frees) are
// {0, null} first, then one slot per run (1 for the one-face cases). 0, or 1
// on any failure (1 and Topo alert 913 with nothing changed when the label
// hook is not installed; 1 logged for a null table, face or output): what
// was already added to the table stays, the result is {0, null}. unused is
// not read.
TARVO_DB_API int JkFaceInvert(int* labels, double tol, JsApplTopTable* tt, const JsXRef2* face, int loop, int peFilter,
                              int unused, int boxFlag, int* count, JsXRef2** faces);
