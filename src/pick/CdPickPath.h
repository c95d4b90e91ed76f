#pragma once
// Pick-path relations and edits: comparing two paths, whether one lies under
// another, and the entity word carried behind a path.
#include "DbApi.h"
#include "core/JsGeom.h"
#include "pick/JsPickPath.h"

// 0 when both counts and all path words are equal, else 1.
TARVO_DB_API int CdPickPathCmp(const JsPickPath* a, const JsPickPath* b);
// 0 when the counts are equal and all words but the last are equal, else 1.
TARVO_DB_API int CdPickPathCmp1(const JsPickPath* a, const JsPickPath* b);
// 0 when b is a without its last word (b's count a's minus 1, its words a's
// first ones), else 1.
TARVO_DB_API int CdPickPathCmp2(const JsPickPath* a, const JsPickPath* b);
// 0 when prefix's count is at most path's count and path begins with all of
// prefix's words (an empty prefix is included), else 1. A null path or
// prefix is refused: 1, logged. The comparisons answer 1 for a null path or
// a count outside 0..200 (not logged: comparisons never fail).
TARVO_DB_API int CdPickPathInclude(const JsPickPath* path, const JsPickPath* prefix);
// Appends entity as the path's last word, the entity word behind it moved
// one place back: w[count] := entity, w[count + 1] := the old w[count],
// count + 1. 1 (nothing changed) for a null path, a count below 2, a
// negative entity, or a count of 199 or more (the moved entity word would
// lie beyond the record's 200 words).
TARVO_DB_API int CdPickPathAppendEnt(JsPickPath* path, int entity);
// The transform from the space of path's object to the space of refPath's:
// path is activated by its update (CdPickPathUpdate) and the display's
// current matrix A taken, then refPath activated (CdPickPathAct) and its
// matrix B taken; *mat := B^-1 A, its identity flag 1 when its diagonal
// lies within 1e-12 of 1 and its translation within 1e-12 of 0, else 0.
// Both run inside one assembly-context fork, reset between them. 0; 1 when
// an activation fails (mat untouched) or for a null argument (logged). The
// second path's activation is left in force.
TARVO_DB_API int CdPickRefToTrg(const JsPickPath* path, const JsPickPath* refPath, JsMat3* mat);
