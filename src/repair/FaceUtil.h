#pragma once
// Face record utilities of healing: whether a face's boundary changed, a
// face copied into a shell, the face across an edge, face references turned
// into running indices and the duplicate-face check from no start face.
#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// JkFaceGetMate: the edge has not exactly two pre-images.
constexpr int JK_FCMATE_NOT_TWO = 2;

// *modded (cleared first) := 1 when a pre-edge of the face's loop tree is
// not UN_MODIFIED or, from feature version 1900, the edge of one is not;
// every loop of the tree is walked, DELETED or not (a DELETED loop's own
// pre-edges are passed over). A DELETED face answers 0 with *modded 0; the
// face record's own state is not looked at. 1 (logged) for a null table,
// reference or output, or a cyclic loop tree; a failed read answers its
// status. Reads only.
TARVO_DB_API int FacReallyModded(JsApplTopTable* tt, const JsXRef2* face, int* modded);

// Appends a copy of face {shell, face} to shell toShell's face list and
// hands out its index in *newFace (-1 until the copy is made). The copy is
// ADDED, belongs to toShell, and has no database index, application data,
// attributes, label, loops or surface. 1 (logged) for null arguments; a
// failed read or append answers its status and leaves both shells as they
// were.
TARVO_DB_API int JkFaceDup(JsApplTopTable* tt, const JsXRef2* face, int toShell, int* newFace);

// *mate ({-1, -1} until found) := the face on the other side of the edge
// from face: the faces of the loops of the edge's two pre-images in list
// order; the second when the first is face, the first otherwise (an edge
// whose pre-images both lie on face gives face). 1 (logged) for null
// arguments, an unreadable or degenerate edge or an unreadable pre-image;
// JK_FCMATE_NOT_TWO when the edge has not exactly two pre-images. Reads
// only.
TARVO_DB_API int JkFaceGetMate(JsApplTopTable* tt, const JsXRef2* face, int edge, JsXRef2* mate);

// Appends to *idx the running face index over all shells (JkFacXrefToIdx)
// of each {shell, face} of faces (a list of JsXRef2). *idx is made (int32,
// room for the input, growth 10) when null. A reference that names no face
// is skipped with onFail 0, stored as -1 with onFail negative, and ends the
// call with 1 with onFail positive. 0 for an empty or null input (nothing
// made); 1 (logged) for a null table or idx. On failure a list made here is
// deleted (*idx null again); a caller's list keeps the indices already
// appended.
TARVO_DB_API int JkFacXrefToIdx2(JsApplTopTable* tt, JsListObj* faces, int onFail, JsListObj** idx);

// The duplicate-face check JkFcDupChk of srf against the faces of shape
// start (-1: every shape), no face passed over; its status.
TARVO_DB_API int JkFcDupChkWkr(const JsNurbSurf* srf, JsApplTopTable* tt, int* found, JsXRef2* dup, int start);
