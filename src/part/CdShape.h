#pragma once
// The shape object (class 41): the head of one shell chain of a brep
// container; its record, creation, the operations on its chain and its
// registrar.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kCdShapeRevision = 0;

// The record (revision 0, 16 bytes), stored as it stands. {0, -1, 0, 0} is
// an empty shape (the one the attribute layer's CdClass41AddNew makes).
struct JsCdShape {
  int32_t flags;       // 0: reserved flags, 0
  int32_t firstShell;  // 4: first shell of the chain (class 42); -1 none
  int32_t brep;        // 8: the brep container (class 40) that holds it; 0 or -1 unknown
  int32_t ttIdx;       // 12: the shape's index in the current topology table; 0 unset
};
static_assert(sizeof(JsCdShape) == 16 && offsetof(JsCdShape, firstShell) == 4, "a shape record is four words");

// Creates a shape in the active bin with shell as its first shell (-1
// none), adds it to the brep's shape group and gives the shell (when one is
// named) the brep; *shape the new shape. A failure deletes the shape again:
// *shape -1, the brep's groups as they were.
TARVO_DB_API int CdShapeNewForBrep(int brep, int shell, int* shape);
// A copy of the shape's record; 1 (class error logged) for a non-shape,
// *out untouched.
TARVO_DB_API int CdShapeGet(JsObjHandle* h, JsCdShape* out);
// *has := 1 when the shape's first shell is a live shell, else 0; 1 with
// *has 0 for a non-shape (class error).
TARVO_DB_API int CdShapeHasShell(int shape, int* has);
// *shell := the first shell (-1 none); 1 (class error, *shell -1) for a
// non-shape.
TARVO_DB_API int CdShapeFirstShell(int shape, int* shell);
// Sets the shape's first shell (-1 empties the chain); marked changed. 1
// for a non-shape, nothing changed.
TARVO_DB_API int CdShapeSetShell(int shape, int shell);
// Appends the shell at the end of the shape's chain (as its first shell
// when the chain is empty); the shell's next shell becomes -1. A shell
// already in the chain: 0, nothing changed. 1 for a non-shape or non-shell
// and for a chain that does not end (nothing changed).
TARVO_DB_API int CdShapeAddShell(int shape, int shell);
// Traversal of the shape's outer shells (its chain, in order): the request
// (method 11: word 1 the caller's context, word 2 a callback taking the
// shell's handle and the request) is handed to each; a callback's -1 stops
// the walk with 0; another non-zero answer is returned. 1 for a non-shape
// or a damaged chain.
TARVO_DB_API int CdShapeMsgOuterShells(int shape, JsObjMsg* request);
// The enclosing walk: the request as above to every shell the shape holds,
// each outer shell followed depth first by the shells it encloses.
TARVO_DB_API int CdShapeEnclosing(int shape, JsObjMsg* request);
// The chain update after a table became objects: shells that are gone, of
// another class or enclosed by another shell (an outer link) leave the
// chain; every shell left names the shape's brep. 1 for a non-shape or a
// damaged chain (the links before the damage stay updated).
TARVO_DB_API int CdShapeShellUpd(int shape);

// The registrar: revision 0 of 16 bytes, stored as it stands, and the
// message handlers.
TARVO_DB_API void CdClass41Setup();
