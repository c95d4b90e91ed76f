#pragma once
// The hooks the input records call upward: the feature tree's unlink and
// the NURBS curve object a record stores (src/README.md, Hooks).
#include "common/DbHookTypes.h"

// The feature-tree steps that persisting and evaluating feature inputs call,
// kept by the features subsystem: enabling the unlink of one object for the
// coming persist ((negated object index, word) -> status; (0, 0) ends it).
// Null until that subsystem installs it: a persist then unlinks nothing.
struct JsDbInpCalls {
  int (*ftUnlinkEnable)(int index, intptr_t word);
};
TARVO_DB_API extern JsDbInpCalls JgDbInpCalls;

// A NURBS curve object made from a curve (a JsNurbCurv) in the active bin:
// 0 and its index. Input records call it to store a curve they are given.
TARVO_DB_API extern int (*JkDbNcurvCreate)(const void* curve, int* index);

// The point filler of the generic input record: a 3D point object's
// position, direction, parameter words, kind and flags (CdPnt3InqGen);
// 0 also for another object (nothing filled). The point
// objects sit above the input records and install it; while null a point
// fills nothing.
struct JsInpGen;
TARVO_DB_API extern int (*JkDbPnt3InqGen)(JsObjHandle* h, JsInpGen* gen);

// The face and edge operations of the part subsystem that the input
// records, the curve objects and the pick lists call: the shell that holds
// a face (face index, out shell index -> status) and the two faces of an
// edge (CdEdgeGetFace: edge handle, out first and second face, -1 when
// none -> status: 0 with -1 for a group, 1 for any other object that is no
// edge). Installed by that subsystem; while null a face has no shell and an
// edge has no face.
struct JsDbInpPartCalls {
  int (*faceInqShell)(int face, int* shell);
  int (*edgeGetFace)(JsObjHandle* edge, int face[2]);
};
TARVO_DB_API extern JsDbInpPartCalls JgDbInpPartCalls;
