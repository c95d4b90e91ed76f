#pragma once
// The surfaces of a shell tree's faces handed to the geometry database.
#include "DbApi.h"
#include "table/TopTable.h"

// JkShlGroupConnFcs when a shell's first live face is the only face
// connected to it although the shell holds further live faces.
constexpr int JK_SHL_GROUP_ISOLATED = 3;
// For the shell and then, depth first, its inner shells (shl_in) and next
// shells (shl_nxt): the faces edge-connected to the shell's first live face
// (JkFaceVstAdjFcs), in visiting order, each live one's surface with its
// trimming boundary added to the geometry database (JkDbSrfAdd) and, for a
// face whose ft_indx is 2, that entry marked a fillet (JkDbSetFlltFlg(entry,
// 1)). Faces of the shell not connected to the first live one are not
// handed over. A shell whose faces are all DELETED ends its branch: its inner
// and next shells are not walked (0).
// 0 at once for shell -1. 1 for a null table, a shell without a face list
// or with an empty one, a shell tree that reaches more shells than the table
// holds (logged), or while either database hook is unset (Topo alert 913);
// JK_SHL_GROUP_ISOLATED when the first live face touches no other face and
// further live faces exist; otherwise the status of the first failing step,
// which ends the whole walk (the surfaces added before it stay in the
// database). The table's records are not changed.
TARVO_DB_API int JkShlGroupConnFcs(JsApplTopTable* tt, int shell);
