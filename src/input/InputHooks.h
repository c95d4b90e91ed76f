#pragma once
// The hooks the input records call upward: the feature tree's unlink and
// the NURBS curve object a record stores (src/README.md, Hooks).
#include <cstdint>

#include "DbApi.h"
#include "common/DbTtShared.h"
#include "core/JkList.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

struct JsGeomEnt;
struct JsApplTopTable;
struct JsNurbCurv;
struct JsTrmBndNode;
struct JsXRef2;
struct JsAlnGeom;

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
