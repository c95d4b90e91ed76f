#pragma once
// The numbered variables of a drawing view (message 27): the map from a
// variable number onto a field of the view's record, and the handler the
// class registers for it.
#include "DbApi.h"
#include "om/OmTypes.h"

// The variable numbers other view code reads and writes by name.
enum JeCdView3Var : int {
  kCdV3VarScale = 2,        // f64: view scale (set: the view rescaled with its dependents)
  kCdV3VarCompMat = 7,      // JsMat3: placement matrix of the component
  kCdV3VarOrigin = 8,       // 3 f64: view origin on the sheet
  kCdV3VarType = 13,        // u8: view type
  kCdV3VarComp = 14,        // i32: the component object
  kCdV3VarDispMode = 15,    // u8: display mode
  kCdV3VarLimits = 16,      // 4 f64: view limits
  kCdV3VarRegenTime = 35,   // i32: time of the last regeneration
  kCdV3VarBase = 42,        // i32: base view
  kCdV3VarState577 = 74,    // u8: the state byte compared with the base view's
  kCdV3VarList7 = 77,       // i32: group of geometry-list kind 7
  kCdV3VarName3 = 80,       // char[32]: the text at 96
  kCdV3VarDimGrp = 94,      // i32: the view's dimensions
  kCdV3VarGeomGrp = 100,    // i32: geometry list kind 1
  kCdV3VarVersion = 103,    // i32: version at creation
  kCdV3VarCompDir = 105,    // i32: component directory (read only)
  kCdV3VarLabelGrp = 117,   // i32: label group
  kCdV3VarLines = 125,      // 18 JsWireAt: line attributes
  kCdV3VarLayers = 126,     // 18 i32: line layers
  kCdV3VarRefView = 128,    // i32: the referenced (auxiliary link) view
  kCdV3Var3DAnno = 173,     // i32: 3D annotation list, the second label group (read only)
  kCdV3VarAssocEnt = 174,   // i32: associated entities
  kCdV3VarAssocDim = 175,   // i32: associated dimensions
  kCdV3VarBndKind = 202,    // u8: boundary kind
  kCdV3VarCircle = 204,     // 3 f64: circular boundary centre and radius
  kCdV3VarRect = 205,       // 4 f64: rectangular boundary
  kCdV3VarDefGrp = 206,     // i32: detail boundary profile (definition points)
  kCdV3VarLayer = 230,      // u8: layer
  kCdV3VarMat38 = 239,      // i32: matrix object of a type-38 view
  kCdV3VarProfGrp = 244,    // i32: the view's sketches
  kCdV3VarSeq = 249,        // i32: view sequence number
  kCdV3VarBrkBase = 255,    // i32: the object at 900
  kCdV3VarScaleType = 258,  // u8: scale type
  kCdV3VarSubKind37 = 259,  // u8: option of a type-37 view
  kCdV3VarHidden = 260,     // u8: show hidden lines
  kCdV3VarSectInput = 261,  // i32: the object at 896
  kCdV3VarName4 = 269,      // char[32]: the text at 1036
  kCdV3VarBrkGrp = 325,     // i32: break list
  kCdV3VarPnt3Grp = 333,    // i32: 3D point list (read only)
  kCdV3VarPmiDim = 354,     // i32: manufacturing dimensions (set: the time at 964)
  kCdV3VarPmiSym = 355,     // i32: manufacturing symbols (set: the time at 964)
};
constexpr int kCdV3VarMax = 385;            // the highest number a view answers
constexpr int kCdView3VersionState = 1340;  // views from this version clear byte 577 when it is read
constexpr int kCdV3AppDispMode = 162;       // host function told of a new display mode (view, 0)

// Message 27 of class 87: arg1 the int32_t number (negative: read |n| into
// the buffer arg2; positive: write it from arg2). A number the view does not
// answer (below 2, above 385, a gap, a write of a read-only number or a
// read of the write-only 214) has its number set to 0 and answers 0. A
// write marks the view changed first (failure: 1, nothing written; not for
// 2, whose value rescales the view, nor 7, which writes the component's
// matrix); 260 written with the value it holds does nothing. 77 and 239
// delete the network object they held (above 0 and not the new one) before
// the new index is stored: a failed deletion is 1 with the index kept.
TARVO_DB_API int CdView3VarMsg(JsObjHandle* view, JsObjMsg* msg);
