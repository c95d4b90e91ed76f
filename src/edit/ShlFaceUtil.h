#pragma once
// Small shell and face edits: a one-face shell from a surface, deleting a
// face in place, deleting a shell with the shells nested in it.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// A new open (ADDED) shell in the table's first shape holding a trimmed face
// of srf (TrmFaceMkUnique at JgTolPoint), the face labelled anew through
// JkDbLblFaceNew (no label block, label number 1; 0 while no label hook is
// installed). The outputs (each may be null) get the shape, shell and face
// as each is made. The first failing step's status.
TARVO_DB_API int JkSrfToShl(JsApplTopTable* tt, JsNurbSurf* srf, int* shape, int* shell, int* face);
// Deletes the face {shell, face} in place: DELETED, one use of its database
// index and of its surface record released (the record DELETED when no use
// is left, surf -1), its loop tree deleted. 1 when the face is already
// DELETED (nothing changes), 1 (logged) for a null table or reference, else
// the status of a failing lookup or release.
TARVO_DB_API int JkFaceDelLoc(JsApplTopTable* tt, const JsXRef2* face);
// Deletes the shell with every shell nested in it and, with withSiblings,
// its following siblings with theirs (deleted from the last back). 0 for a
// negative or already DELETED shell; 1 when a shell cannot be read or
// deleted, or a nesting or sibling chain runs longer than the shell list.
TARVO_DB_API int JkShlDelShl(JsApplTopTable* tt, int shell, int withSiblings);
