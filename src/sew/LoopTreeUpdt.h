#pragma once
// Bringing a face's loop tree up to date after loops were deleted and made:
// the listed loops leave the tree (their inner loops move up a level), the
// new loops go in where they nest in uv, and the links and loop directions
// are written back.
#include "DbApi.h"
#include "table/TopTable.h"

// Updates the loop tree under root (its lp_nxt/lp_in links): each of the
// nRm loops in rm found in the tree is deleted (JkLpDel, unused edges too)
// and its inner loops are appended after its siblings; each of the nAdd
// loops in add is then inserted at the level where it nests (the loops of
// that level inside it become its inner loops, and it becomes the level's
// first loop; each group comes out in reverse of its old order). The links
// are written (a changed UN_MODIFIED loop becomes MODIFIED), the directions
// set over the tree (JkLoopSetLpDirs) and *outRoot is the tree's first loop.
// *outRoot is -1 first and stays -1 when every loop was removed (0) or on a
// failure. A loop listed for removal that the tree does not hold is passed
// over. 1 for a null table or output, a count below 0 with a null array, a
// loop that cannot be read, a loop met twice while the tree is read (cyclic
// links) or no memory; a failing nesting test, deletion or direction setting
// answers its status. What a failure leaves: loops deleted stay deleted, and
// links already written stay written.
TARVO_DB_API int JkLpTreeUpdt(JsApplTopTable* tt, int root, int nAdd, const int* add, int nRm, const int* rm,
                              int* outRoot);
