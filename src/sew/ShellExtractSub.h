#pragma once
// Splitting a shell into one shell per connected set of faces: the faces
// reached from its first live face stay, every other set moves to a new
// shell chained after the shell's last sibling.
#include "DbApi.h"
#include "table/TopTable.h"

// Nothing is done for a DELETED shell, one without faces or one whose faces
// are all connected (across shared edges, JkFaceVstAdjFcs). Otherwise each
// further set goes to a new ADDED shell (from feature version 2000 with the
// shell's layer, from 2300 its is_blanked byte), chained as the shl_nxt of
// the last shell of the given shell's sibling chain (which becomes MODIFIED
// when UN_MODIFIED), its faces moved with JkFaceMoveShell, its box set and,
// when the given shell was open, its open_flag from JkShlIsClsd. Then the
// given shell's box is set again, its open_flag recomputed (when it was 1),
// its live faces marked modified, and it gives up its database index: a
// DELETED shell record holding the index is appended, the index loses one
// use, the shell's db_idx becomes -1 and its state ADDED (a shell without
// index only becomes ADDED); its owner (the shape, or the shell whose chain
// holds it) becomes MODIFIED when UN_MODIFIED. 1 (logged) for a null table
// or a shell that cannot be read; a later failure returns its status and
// leaves the shells made and faces moved before it, each new shell chained
// before a face moves into it.
TARVO_DB_API int ShellExtractSub(JsApplTopTable* tt, int shell);
