#pragma once
// The small accessors of a dimension object (class 77) that other objects
// call: its feature links, configured and add-to-variable flags, reference
// state and placement matrix, each reading or writing one field.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "annot/JsCdDim.h"
#include "common/DbClasses.h"
#include "core/JsGeom.h"
#include "om/OmTypes.h"

constexpr int kCdDimClass = kCdClsDim;

// The fields of the dimension record (JsCdDim) these accessors use.
constexpr int kCdDimOffMat = offsetof(JsCdDim, mat);      // the placement matrix object
constexpr int kCdDimOffFtr = offsetof(JsCdDim, ftr);      // the feature link
constexpr int kCdDimOffFtr2 = offsetof(JsCdDim, ftr2);    // the second reference
constexpr int kCdDimOffDisp = offsetof(JsCdDim, cache);   // the display cache, 0 none
constexpr int kCdDimOffState = offsetof(JsCdDim, state);  // reference status
constexpr int kCdDimOffFlags = offsetof(JsCdDim, flags);  // flags (CdDimFlag)
constexpr int kCdDimMinRec = offsetof(JsCdDim, leader);   // the shortest record these accessors read

// The feature link and the second reference where asked (each may be
// null). 1 for an object that is not a dimension (reported).
TARVO_DB_API int CdDimInqFtr(JsObjHandle* dim, int* ftr, int* ftr2);
// 1 when dim is a dimension that shows parameter number of feature ftr
// (its feature link and dimension number); 0 otherwise, silently.
TARVO_DB_API int CdDimFtrMatch(JsObjHandle* dim, int ftr, int number);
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
