#pragma once
// The face primitive fix: a face whose free-form surface is really a plane,
// sphere, cone, cylinder or torus gets the exact surface of that shape, with
// its pre-edges' parameter curves made again on it (and exact 3D curves for
// the edges that run straight in the new parameters), its loop boxes, face
// box and shell box brought up to date.
#include "DbApi.h"
#include "table/TopTable.h"

// Primitive kinds of JkFacePrimFix2.
enum : int {
  JK_PRIM_KIND_PLANE = 0,
  JK_PRIM_KIND_SPHERE = 1,
  JK_PRIM_KIND_CONE = 2,
  JK_PRIM_KIND_CYLINDER = 3,
  JK_PRIM_KIND_TORUS = 6,
};
// Kind filters of JkFacePrimFix: which recognisers run.
enum : int {
  JK_PRIM_FILTER_ALL = 0,  // plane, then cylinder or cone, then sphere, then torus
  JK_PRIM_FILTER_PLANE = 1,
  JK_PRIM_FILTER_SPHERE = 2,
  JK_PRIM_FILTER_CYLINDER = 3,  // cylinder or cone
  JK_PRIM_FILTER_CONE = 4,      // the same
  JK_PRIM_FILTER_TORUS = 5,
};
// The answer of JkFacePrimFix when the surface of a face that exists cannot
// be had (logged as raised at "src\repair\JkFacePrimFix" line 49).
constexpr int JK_FACEPRIMFIX_NO_SURFACE = 2;

// Recognises the shape of the face {shell, face}'s surface within tol (the
// recognisers kindFilter allows; with the filter 0 a plane found first is
// overridden by a later form) and rebuilds the face with JkFacePrimFix2. 1
// when the face was rebuilt; 0 when it was not: the face cannot be read or
// is DELETED, its surface is already of the analytic kind it records, no
// shape is recognised or the rebuild fails (what a failed rebuild leaves:
// JkFacePrimFix2). JK_FACEPRIMFIX_NO_SURFACE, the table unchanged, when the
// face exists but its surface cannot be read.
TARVO_DB_API int JkFacePrimFix(JsApplTopTable* tt, int shell, int face, double tol, int kindFilter);

// Rebuilds the face {shell, face} on an exact surface of kind (JK_PRIM_KIND_*)
// made from its surface. 0 on success, and with nothing done for a negative
// kind or a surface already of the analytic kind it records. 1 for a face
// that cannot be read or is DELETED, another kind, a surface that cannot be
// read, folds over itself (a bow-tie) or cannot be built as the kind (a
// closed surface as a plane from feature version 2300), a face without live
// pre-edges or all of whose pre-edges lie on degenerate edges, or a
// pre-edge whose curve cannot be made again: the table is then unchanged. A
// failure while the new curves, the loop boxes, the surface or the shell box
// are written (1) leaves what was written before it.
TARVO_DB_API int JkFacePrimFix2(JsApplTopTable* tt, int shell, int face, int kind);
