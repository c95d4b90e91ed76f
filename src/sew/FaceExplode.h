#pragma once
// Taking one face out of its shell into a shell of its own, with edges and
// vertices of its own, so that it can be moved or edited without touching
// the faces it bordered.
#include "DbApi.h"
#include "table/TopTable.h"

// Explodes the face {shell, face}: a new open (ADDED) shell, last of the
// table's shells and linked after the old shell's last sibling, receives the
// face (on a surface record of its own when the record was shared); the old
// shell becomes open (with updOldBox its box recomputed). Every edge the
// face shares with other faces is split in two: the face's pre-images move
// to a copy edge on a copy of the curve (with rebuildCrvs both curves are
// made again from their pre-edges), the old edge keeps the others and is
// deleted when it keeps none. The face's vertices are copied (no database
// index, attributes or application data) and its edges re-pointed to the
// copies (from feature version 1900 by the vertex map, before that by
// position within JgTolPoint); an old vertex left without edges is DELETED
// and releases its database index; an old shell left without live faces is
// deleted and unlinked from its tree (JkShlDelChk). *newShell := -1 first,
// the new shell on success. 1 (logged) for a null table or output, for a
// face index that names no face and for a DELETED face,
// the lookup's status for a face that cannot be read (nothing made in
// either case); else the first failing status with the table given back as
// it was (JkTopTabTxn; curves rebuilt in place with rebuildCrvs keep their
// new form), or 1 (out of memory, logged) when the guard's copy of the
// table's lists cannot be made.
TARVO_DB_API int JkFaceExplode(JsApplTopTable* tt, int shell, int face, int updOldBox, int rebuildCrvs, int* newShell);
