#pragma once
// The validity pass over shells after sewing (shells left without faces
// deleted, shells fallen apart split), and the direction repair of faces
// appended to a shell.
#include "DbApi.h"
#include "core/JkList.h"
#include "table/TopTable.h"

// Over every shell of the table in order, DELETED ones passed over: first
// each shell that is not UN_MODIFIED, or is UN_MODIFIED with a face list of
// no faces, goes through JkShlDelChk (a shell whose faces are all DELETED
// is deleted); then each shell that is not UN_MODIFIED goes through
// ShellExtractSub (the parts no longer connected become shells of their
// own; the shells so made are not visited again). The first failing status
// ends the pass (what was done before stays); 1 (logged) for a null table.
TARVO_DB_API int JkShlChkVld(JsApplTopTable* tt);
// The same two passes over the shells of the int32 list, in list order: an
// UN_MODIFIED shell is passed over below feature version 1900, or when
// ShlHasModEdg answers 0; every other live shell is checked. 1 (logged) for
// a null table or list; the status of an entry that cannot be read.
TARVO_DB_API int JkShlChkVldLst(JsApplTopTable* tt, JsListObj* shells);
// 1 when an edge of the shell is neither DELETED nor UN_MODIFIED, else 0
// (also when the edges cannot be read). A null table is a bad argument that
// reads as no, as callers test it as a condition: 0 (logged).
TARVO_DB_API int ShlHasModEdg(JsApplTopTable* tt, int shell);
// Faces 0 .. first - 1 of the shell are its earlier faces, the rest were
// added. From the shell's first live face (an added one answers 1, nothing
// changed) the search crosses edges to the first edge between an earlier
// and an added face; none: 0, nothing changed. When the two faces disagree
// across it (their face_dir, and the edge_dir and loop_dir of their two
// pre-edges, an unset edge_dir set first), every added face has its
// face_dir negated and is marked MODIFIED. 0; 1 (logged) for a null table
// or a negative first; the status of a failing read or search.
TARVO_DB_API int ShlFixAddedFcDirs(JsApplTopTable* tt, int shell, int first);
