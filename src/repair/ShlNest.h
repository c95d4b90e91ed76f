#pragma once
// The shell trees of shapes: the top-level shells of a shape nested by
// containment, and the shapes and shells a traversal filter lets through
// counted.
#include "DbApi.h"
#include "query/TtFilter.h"
#include "table/TopTable.h"

// Nests the top-level shells of the shape by containment: each shell of
// the chain is classified against the shells after it (JkShlClsfy), which
// moves a shell lying inside another below it, until no two top-level
// shells lie one in the other. 0 for a negative shape; 1 (logged) for a
// null table or a chain that does not end (cyclic, or more steps than its
// shells allow); else a failing read's or classification's status, with
// the shells moved so far staying where they went.
TARVO_DB_API int ShapeClsfyShls(JsApplTopTable* tt, int shape);

// *nShapes := the shapes visited: shape alone when it is 0 or more, else
// those the filtered shape iterator yields, at most maxShapes when it is
// positive (negative: no limit; 0 visits none). With maxShells non-zero,
// *nShells := the shells of the visited shapes' trees, walked depth first
// (each shell, then its inner shells with the filter's shell depth put back
// after them, then the next), that pass the filter's shell test, stopping
// as soon as a positive maxShells is reached. Null counters are replaced by
// local ones; with no counter and no filter the call answers 0 at once.
// 1 (logged) for a null table or a shell tree that does not end; else the
// status of a failed read or filter test. Reads only.
TARVO_DB_API int JkShpCntShls(JsApplTopTable* tt, int shape, int maxShapes, int maxShells, JsTtfFilter* f, int* nShapes,
                              int* nShells);
