#pragma once
// The loops one level inside a loop of a face's loop tree: what the
// loop-tree merges and the face split walk down through.
#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// Appends to *inners (a list of int32 loop indices, made when null) the
// loops of the level inside loop: from its lp_in along lp_nxt, DELETED loops
// passed over (and followed); a loop without inner loops (lp_in negative)
// answers 0 and makes no list. The level is read whole before anything is
// appended. 1 (logged) for a null table or list argument, a list of another
// element size or a level that meets a loop twice (a cyclic chain, Topo
// alert 904); 1 when a loop cannot be read; an append's status, the entries
// appended before it staying (a list made here is deleted and *inners null).
TARVO_DB_API int JkLoopGetInners(JsApplTopTable* tt, int loop, JsListObj** inners);
