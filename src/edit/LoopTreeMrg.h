#pragma once
// Loop trees of faces: whether one loop holds another by a point test, the
// nesting of two top-level loops, and the merge of one face's loop tree into
// another's when the two faces become one.
#include "DbApi.h"
#include "table/TopTable.h"

// *result 1 when a point on the candidate loop lies inside the container, -1
// otherwise (-1 first): a container whose signed uv area is below 1e-12 in
// size, boxes more than 1e-9 apart and a point on the container all answer
// -1 with status 0. 1 (logged) for a null table or output; 1 when a loop, the
// area or the point cannot be obtained.
TARVO_DB_API int JkLpInLpPtChk(JsApplTopTable* tt, int container, int candidate, int* result);

// Relations answered by LpNestRel.
enum : int {
  JK_LPNEST_MUTUAL = -1,  // each loop holds the other's point: a failure
  JK_LPNEST_NONE = 0,     // unrelated loops
  JK_LPNEST_B_IN_A = 1,   // b goes into the hole *hole of *holder (a or deeper)
  JK_LPNEST_A_IN_B = 2,   // a goes into the hole *hole of *holder (b or deeper)
};
// How top-level loops a and b nest, by T(x, y) = JkLpInLpPtChk(x, y) (y's
// point inside x): T(a, b) -1 and T(b, a) -1 unrelated; T(b, a) -1 alone (b
// inside a): b goes into the first hole h of a with T(h, b) 1, or, when an
// island g of h has T(g, b) 1, the answer for (g, b); T(a, b) -1 alone the
// same the other way. The descent is bounded
// by a mark per loop. *relation 0, *holder and *hole -1 first. 1 when either
// loop is a hole, when no hole takes the loop (relation set), for a mutual
// answer (relation -1), a descent that meets a loop twice (Topo alert 904) or
// a failing test. Reads only.
TARVO_DB_API int LpNestRel(JsApplTopTable* tt, int a, int b, int* relation, int* holder, int* hole);

// Merges the loop tree of face gone into that of face keep, both of shell:
// the top-level loops of each pair that nest are moved into the hole that
// takes them (nested loops found by LpNestRel, holes emptied into the moved
// loop first where their islands belong there); every loop still on gone's
// top level is pushed onto the front of keep's (gone's order thereby
// reversed); keep is marked modified and every loop of its tree takes it as
// its face; gone becomes DELETED, lets go of its database index and surface
// (the surface marked deleted when no face uses it), its surf and lp_indx
// -1. 1 (logged) for a null table, keep equal to gone, or a face that cannot
// be read or is DELETED, with nothing changed; the status of the first
// failing nesting test or move, returned at once: the moves made before it
// stay, each loop linked once in either face's tree and gone still live.
TARVO_DB_API int FaceMrgLoopTree(JsApplTopTable* tt, int shell, int keep, int gone);
