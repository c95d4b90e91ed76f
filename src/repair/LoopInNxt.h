#pragma once
// The two chain edits of a face's loop tree: the first loop of a loop's
// lp_nxt or lp_in chain taken out, and a loop put at the head of one.
#include "DbApi.h"
#include "table/TopTable.h"

// Chain selectors of both edits.
constexpr int JK_LP_CHAIN_NXT = 0;  // the lp_nxt chain of the loop
constexpr int JK_LP_CHAIN_IN = 1;   // the lp_in chain (the loops inside it)

// Takes the head of the chosen chain of loop out into *removed (-1 when the
// chain is empty). splice 0 cuts the chain off (loop's field becomes -1);
// non-zero puts the removed loop's lp_nxt in its place and clears that
// lp_nxt. Each record changed is touched. 1 (logged) for a bad selector, a
// null table or output; a failed read answers its status before anything
// changes.
TARVO_DB_API int JkLoopInNxtRem(JsApplTopTable* tt, int which, int splice, int loop, int* removed);
// Puts newLp at the head of the chosen chain of loop: newLp's lp_nxt takes
// the old head and loop's field becomes newLp (both touched); nothing
// changes when newLp already heads it. 1 (logged) for a bad selector, a null
// table, newLp negative or equal to loop; a failed read answers its status
// before anything changes.
TARVO_DB_API int JkLoopInNxtSet(JsApplTopTable* tt, int which, int loop, int newLp);
