#pragma once
// The record of the active target (the part, sketch, sheet or drawing being
// edited) that the object manager's JgTargObj points at, and the first
// questions asked of it.
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

// The target record; JgTargObj null means there is no target at all. The
// path (count and entries) is a pick path beginning with its file marker;
// the last used entry is the target object. cls is 0xFFFF and handle.idx
// below 1 when there is no target object.
struct JsTargObj {
  char fileName[256];
  char rootName[256];
  int32_t pathCount;
  int32_t path[200];
  uint16_t cls;
  JsObjHandle handle;
  JsMat3 mat;  // the target's placement
  JsMat3 inv;  // its inverse, kept in step with mat
};

// The classes a target can be: kCdClsSketch, kCdClsPart, kCdClsSheet,
// kCdClsAnim, kCdClsSketch3 and kCdClsPlan (common/DbClasses.h).

// Class of a target record without a target object.
constexpr uint16_t kCdTargNoClass = 0xFFFF;
// The bin slot of the current document that holds the target's bin.
constexpr int kCdTargSlot = 4;

// The target object's index when there is a record and the index is above 0,
// else 0.
TARVO_DB_API int CdTargIdx();

// Class tests of the target: 1 when there is a target record and its class
// is the one named, else 0.
TARVO_DB_API int CdTargIsPart();   // 89
TARVO_DB_API int CdTargHasHist();  // 89
TARVO_DB_API int CdTargIsProf();   // 70, a 2D sketch
TARVO_DB_API int CdTargIsSheet();  // 90
TARVO_DB_API int CdTargIsProf3();  // 192, a 3D sketch
// 1 when the display marks the active target as shaded, else 0.
TARVO_DB_API int CdTargIsShaded();
TARVO_DB_API int CdTargIsPlan();     // 200
TARVO_DB_API int CdTargIsAnim();     // 163
TARVO_DB_API int CdTargIsGeom();     // 70, 86, 89, 90, 163, 192, 200, 203
TARVO_DB_API int CdTargHasLayers();  // 89, 90, 163

// Restricts the object manager's root-name lists to the objects of the root
// classes (part 89, sheet 90, plan 200, drawing 91, 2D sketch 70, equation
// set 121); the manager's status. The caller removes it (OmNameListFilt(0)).
TARVO_DB_API int CdTargSetRootFilt();
