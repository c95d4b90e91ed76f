#pragma once
// The small accessors of a dimension object (class 77) that other objects
// call: its feature links, configured and add-to-variable flags, reference
// state and placement matrix, each reading or writing one field.
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

constexpr int kCdDimClass = kCdClsDim;

// The fields of the dimension record these accessors use (byte offsets).
constexpr int kCdDimOffMat = 8;     // int32: the placement matrix object
constexpr int kCdDimOffFtr = 24;    // int32: the feature link
constexpr int kCdDimOffFtr2 = 28;   // int32: the second reference
constexpr int kCdDimOffDisp = 48;   // int32: the display cache, 0 none
constexpr int kCdDimOffState = 60;  // int32: reference status (-1 dangling, -2 modified, 0 good)
constexpr int kCdDimOffFlags = 72;  // int32: flags (CdDimFlag)
constexpr int kCdDimMinRec = 76;    // the shortest record these accessors read
enum CdDimFlag : int32_t {
  kCdDimConfigured = 0x1,  // the dimension is held per configuration
  kCdDimAddToVar = 0x2,    // the dimension adds its value to a variable
};

// The feature link and the second reference where asked (each may be
// null). 1 for an object that is not a dimension (reported).
TARVO_DB_API int CdDimInqFtr(JsObjHandle* dim, int* ftr, int* ftr2);
// Sets (flag non-zero) or clears the configured bit, touching only when it
// changes. 1 on a wrong class or a failed touch (the record unchanged).
TARVO_DB_API int CdDimMarkConfigured(JsObjHandle* dim, int flag);
// The configured bit; 0 on a wrong class.
TARVO_DB_API int CdDimIsConfigured(JsObjHandle* dim);
// Sets or clears the add-to-variable bit, touching only when it changes (1
// as above).
TARVO_DB_API int CdDimAddToVar(JsObjHandle* dim, int flag);
// The add-to-variable bit; 0 on a wrong class.
TARVO_DB_API int CdDimIsAddToVar(JsObjHandle* dim);
// Touches, stores the reference status and clears the display cache; 1 on
// a wrong class or a failed touch.
TARVO_DB_API int CdDimSetState(JsObjHandle* dim, int state);
// The reference status; 0 on a wrong class.
TARVO_DB_API int CdDimGetState(JsObjHandle* dim);
// The identity first, then the matrix of the placement object; 1 on a wrong
// class (reported) or an unreadable matrix.
TARVO_DB_API int CdDimGetMat(JsObjHandle* dim, JsMat3* mat);
