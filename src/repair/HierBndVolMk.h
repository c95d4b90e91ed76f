#pragma once
// Hierarchical bounding volumes over faces of a table: over an array of
// face references, and over the faces of one shell.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "query/TtFilter.h"
#include "table/TopTable.h"

// Adds the n faces {shell, face} of the array to *bv (made when null) by
// split's JkFaceHierBndVolMk: with opt set each item names its face, else
// its position in the array; with tmp and *tmp set only faces whose box
// touches an item of *tmp are added. 1 (logged) for a null table or bv, a
// null array with n above 0 or a negative n; else JkFaceHierBndVolMk's
// status (a volume made here is deleted again on failure, *bv null).
TARVO_DB_API int FcHierBndVolMk(JsApplTopTable* tt, const JsXRef2* faces, int n, JsHierBndVol** bv, int opt,
                                JsHierBndVol** tmp);

// The faces of the shell that pass the filter opt (null: the live ones), in
// the walk order of JkTopTabGetAsoc2 (for feature versions 1500 to 1520
// sorted by shell and face with repeats dropped), as a volume added to *bv
// (made when null; bv null: no volume is kept) whose items name the faces'
// positions in that order, and, when faces is given and there are faces, as
// a new array *faces (JkMemAlloc, the caller frees it) of *nFaces entries.
// tmp (may be null) filters as for FcHierBndVolMk. nFaces and faces are
// cleared first. 1 (logged) for a null table, with neither bv nor faces
// given, or for faces without nFaces; else the first failing step's status,
// nothing handed out and a volume made here deleted.
TARVO_DB_API int ShlHierBndVolMk(JsApplTopTable* tt, int shell, JsTtfFilter* opt, JsHierBndVol** bv, int* nFaces,
                                 JsXRef2** faces, JsHierBndVol** tmp);
