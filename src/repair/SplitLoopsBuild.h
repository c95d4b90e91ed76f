#pragma once
// The loop builder of the older face split: the loops crossed by a chain of
// cuts rebuilt into one or two new loops from the cuts' new pre-edges and
// the pieces of the old loops between them.
#include "DbApi.h"
#include "edit/FaceSplitTab.h"
#include "table/TopTable.h"

// Builds the new loops of the chain cuts[0..nCuts) (cut entries of fst, in
// chain order, each run as its dir says) across the crossed loops
// loops[0..nLoops) (table loop indices; every node on a loop names one of
// them). newLoops[0..1] := -1 first, then the two new loops of the face
// fst->face, or one loop in both with single (a chain that yields one loop:
// the pieces of every crossed loop and both pre-edges of every cut). Each
// cut gets a pre-edge on its uv curve and edge on new loop 0 (loop_dir dir)
// and one sharing that curve on new loop 1 (loop_dir -dir). The pre-edges
// of the old loops move into the new loops, their edges' pre-images follow,
// and the crossed loops are deleted (pre-edge lists freed, DELETED, database
// index released); the new loops get their uv boxes.
// 1 (logged) for a null argument, a count below 1 (nLoops below 0), an entry
// out of range, a node on a loop not listed, a cut arrival no pre-edge of its
// loop starts at, a missing exit, unequal or undecidable crossings of a loop,
// and a chain whose pieces overflow the sequences (room for every pre-edge of
// each crossed loop once plus two per cut); a failed read or allocation
// answers its status. A failure leaves the crossed loops and their edges as
// they were; new loops and cut pre-edges made before it stay in the table,
// in no face's loop tree.
TARVO_DB_API int SplitLoopsBuild(JsApplTopTable* tt, JsFaceSplitTab* fst, int nCuts, const int* cuts, int nLoops,
                                 const int* loops, int single, int newLoops[2]);
