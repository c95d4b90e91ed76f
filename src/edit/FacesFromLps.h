#pragma once
// One face replaced by one new face per top-level loop, each carrying its
// loop's subtree: the last step of every face split.
#include "DbApi.h"
#include "table/TopTable.h"

// The face {face.a shell, face.b} becomes DELETED and one ADDED face per
// listed loop takes its place in the shell (in list order, appended): a copy
// of the face's record without application data, attributes or label, whose
// lp_indx is the loop. Each listed loop's lp_nxt is cut first, so that every
// new face holds its own loop's subtree alone (LpTreeSetFaceRef). With
// copyLabel and a labelled face (label method above 2) each new face gets a
// copy of the label. The face's database index and surface use counts rise
// by count - 1; its attributes are split onto the new faces, then removed
// from it, and an owned application block (kind 17) freed. *count := the
// number of loops; with faces (may be null) *faces := a new array of the new
// face indices (JkMemFree). 1 (logged) for a null table, face, list or count,
// a count below 1 (an empty list would delete the face) or a DELETED face;
// a failed read answers its status before anything changes. A later failure
// keeps the faces appended so far.
TARVO_DB_API int JkFacesFromLps(JsApplTopTable* tt, const JsXRef2* face, int nLoops, const int* loops, int copyLabel,
                                int* count, int** faces);
