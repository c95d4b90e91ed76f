#pragma once
// Taking a list of faces out of their shells into new shells of their own,
// one new shell per group of faces, by moving or by copying them.
#include "DbApi.h"
#include "table/TopTable.h"

// Groups the n faces {shell, face} (modes 1 and 3: adjacent faces together;
// any other mode: each face alone) and puts each group into a new shell
// inserted after the shell of its first face, moved or (copy non-zero, with
// copyArg) copied. *count and *shells (a JkMemAlloc array of new shell
// indices the caller frees) are handed out on success only. 0 with *count 0
// and *shells null when n is 0 or faces is null. 1 for a null table or
// output, or a face that cannot be read, before anything changes; the
// grouping, shell cutting, face moving and shell copying this needs are not
// in this build yet, so every other call fails with TOPO_ERR_NOT_BUILT
// logged and the table untouched.
TARVO_DB_API int JkFcLstExplode(int mode, int copy, int copyArg, int n, const JsXRef2* faces, JsApplTopTable* tt,
                                int* count, int** shells);
