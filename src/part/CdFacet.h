#pragma once
// The facet object (class 157): the float array of a point-index mesh kept
// behind three float words, one of the kinds a face's idx_facets may name;
// the point-index mesh of the blocks it is made from and filled into.
#include <cstdint>

#include "DbApi.h"
#include "block/YePin.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kCdFacetClass = kCdClsFacetObj;
constexpr int kCdFacetHeadWords = 3;  // word 0 an object index, words 1 and 2: -1.0 when made
constexpr float kCdFacetUnset = -1.0f;
// The largest float count a facet object's array or a joined mesh array may
// have (the record's size must fit a 32-bit size).
constexpr int kCdFacetMaxFloats = (0x7fffffff / 4) - kCdFacetHeadWords;

// Adds a facet object for the pin object pin (class 184): 12 bytes plus 4
// per float of the mesh's array (PINGetFloatArray), words 0 to 2 -1.0, the
// array behind them (freed again). 0 and *index; 1 for a null argument
// (logged), an array the pin does not give (logged), an empty, negative or
// oversize count (logged), or an allocation or add that fails (nothing
// added).
TARVO_DB_API int CdFacetCreate(JsObjHandle* pin, int* index);
// Fills the caller's mesh from the facet and the vertex data vtx (class 154
// or 159, read by CdTriVtxInq or CdTriVtx2Inq of tess): with p, q and r the counts the facet's array starts with, one
// float array of q + (r + 1 + p) x 3 values, the first q + (p + 1) x 3 from
// the facet's array, then r vertices of three coordinates; nothing is made
// when that is 3 or less (0). 1 for a null argument or a handle that is not
// a facet (logged), counts that are negative, not whole, not finite or ask
// for more than the facet's array holds (logged), vertex data of another
// class (logged), vertex data that cannot be read or has fewer than r
// vertices, a joined array the mesh cannot be filled from
// (PINFillFromFloatArray, logged), or memory that runs out. The mesh is
// replaced only when its fill succeeds.
TARVO_DB_API int CdFacetGetPIN(JsObjHandle* facet, JsObjHandle* vtx, JK::PIN* mesh);

// The registrar of class 157 (no revision, no reader of its own; the
// handlers of methods 1, 2, 9, 33 and 36); run by CdFcurvClassSetup.
TARVO_DB_API void CdFacetClassSetup();
