#pragma once
// The triangle facet object (class 66): a face's facets kept in the
// document as one packed float array (a header, the triangles as a plain
// list or as strips, then the vertex points, normals and texture pairs);
// its makers, inquiries, STL conversion and message handlers.
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"
#include "tess/CdFctHdr.h"

constexpr int kCdTriFacetClass = kCdClsFacetSet;

// The two header forms: the current one starts with -1.0 and a unique id,
// the older one (first value at least -0.1) has neither. Their bodies start
// at these float indices. A first value below -0.1 that is not -1.0 names
// neither form.
constexpr float kCdFctFormCurrent = -1.0f;
constexpr float kCdFctFormOlderMin = -0.1f;
constexpr int kCdFctBodyCurrent = 12;
constexpr int kCdFctBodyOlder = 8;
// Kinds (the header's kind byte): below kCdFctKindStrips a plain triangle
// list; kinds 0, 10 and 20 keep normals after the points, kinds from 20
// texture pairs after them.
constexpr int kCdFctKindStrips = 2;
constexpr int kCdFctKindTexture = 20;

// The shading record of the face display.
struct JsCdShadeRec {
  int16_t mark0;      // 1
  int16_t mark1;      // 1
  float box[6];       // x min, y min, z min, x max, y max, z max
  int32_t count;      // triangles of a plain list, or strips
  int32_t nVtx;       // vertices
  const float* idx;   // the index list in the object's array (values stored as floats)
  const float* pts;   // the points in the object's array
  const float* data;  // the normals (kinds 0, 10, 20), else the other vertex data
};

// A new facet object of kind: n + 4 floats, -1.0 and a new unique id
// (OmUid, bit for bit in three float slots), then the n body values (the
// tolerance, the box, the total float count and the body). 0 and *idx; 1
// (logged) for a null argument, n below 1 or an array the object could not
// be read as (its counts or indices out of range), or when the manager
// fails: nothing added, *idx -1.
TARVO_DB_API int CdFacetBlkCreate(int kind, int n, const float* values, int* idx);
// The same array made as display data into *owner (OmObjCreateDuringDisplay:
// a new object, or the record of the one *owner names replaced); the
// temporary array is freed on every path.
TARVO_DB_API int CdFacetBlkCreateUid(int* owner, int kind, int n, const float* values);
// The display-time facet object of a face from the decimation's strip block
// (its first level: word 1 its length in words, at least 3, word 2 the strip
// count, the strip lists after the first three words), the tolerance, the
// box as JkFacetFace gives it (x min, x max, y min, y max, z min, z max) and
// nVtx points, normals and texture pairs: a current-form array of kind 20
// (13 + length + 8 nVtx floats) into *owner. 1 (logged) for a null argument,
// a negative count or a block not well formed; nothing made.
TARVO_DB_API int CdFctDataCollect(int* owner, const int32_t* block, float tol, const double box[6], int nVtx,
                                  const float* pts, const float* nrm, const float* tex);

// The vertex count and points of the object, and (nrm may be null) its
// normals for kinds 0, 10 and 20 (else null). 1 for another class or an
// array not well formed (outputs cleared).
TARVO_DB_API int CdTriInqPacked(JsObjHandle* h, int* nVtx, const float** pts, const float** nrm);
// The facet header of the object and *kind20 (1 for kinds from 20). 1 for
// another class, an array not well formed, an index count below 1 or no
// memory for the index array (the header cleared, nothing to free).
TARVO_DB_API int CdTriInqHdr(JsObjHandle* h, int* kind20, JsCdFacetHdr* hdr);
// Every triangle of the object appended to set as an STL facet (96 bytes a
// triangle). 0; 1 for another class, an object without indices or when
// memory runs out (set unchanged).
TARVO_DB_API int CdTri2STL(JsObjHandle* h, JsStlFacetSet* set);
// out := {-1, -1, -1}, then the unique id of a current-form object. 1 for a
// bad handle or another class; 0 for an older-form object (out stays -1).
TARVO_DB_API int CdClass66IdxPair(JsObjHandle* h, int32_t out[3]);
// The shading record of the object. 1 for another class or an array not
// well formed (the record cleared).
TARVO_DB_API int CdClass66ShadeInfo(JsObjHandle* h, JsCdShadeRec* rec);

// The registrar: OmFloatIo and the handlers of methods 1, 2, 6, 9, 25, 28,
// 30, 54, 63, 77, 114 and 117.
TARVO_DB_API void CdClass66Setup();
