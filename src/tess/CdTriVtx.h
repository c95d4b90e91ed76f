#pragma once
// The per-vertex facet data object (class 154): the vertices of a face's
// facets in one packed float array (a form word, the box, the vertex count,
// then points, normals and texture data) that strip objects index.
#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kCdTriVtxClass = kCdClsTriVtx;
// Form words: points only, points and normals, the full form (points,
// normals, texture pairs and a further block of three values a vertex) as
// read, and the full form as CdTriVtxPackFloats writes it.
constexpr int kCdTriVtxPoints = -1;
constexpr int kCdTriVtxNormals = 0;
constexpr int kCdTriVtxFull = 1;
constexpr int kCdTriVtxFullPacked = 2;
// Floats before the vertices: the form, the box, the count.
constexpr int kCdTriVtxHead = 8;

// Values a vertex holds in a form (3, 6 or 11); 0 for another form.
TARVO_DB_API int CdTriVtxPerVertex(int form);

// A new object of form (-1, 0 or 1) from box (x min, x max, y min, y max,
// z min, z max; stored as x min, y min, z min, x max, y max, z max), nVtx
// and nVtx x CdTriVtxPerVertex(form) values. 0 and *idx; 1 (logged) for a
// null argument, another form or a negative count, or the manager's
// failure: nothing added, *idx -1.
TARVO_DB_API int CdTriVtxCreate(int form, const double box[6], int nVtx, const float* values, int* idx);
// The display-time object into *owner: form -1 without normals, 0 with
// normals and no texture pairs, else 2 with the pairs and the second pairs
// (two values a vertex in the further block; zeros when null). 1 (logged)
// for a null argument or a negative count, or the manager's failure.
TARVO_DB_API int CdTriVtxPackFloats(int* owner, const double box[6], int nVtx, const float* pts, const float* nrm,
                                    const float* tex, const float* tex2);
// The object's data (pointers into its record): *full 1 for forms 1 and 2,
// normals null for form -1, the texture pairs and the further block for
// the full forms only. 1 for a bad handle, another class or an array
// shorter than its count asks (outputs cleared); every output but h may be
// null.
TARVO_DB_API int CdTriVtxInq(JsObjHandle* h, int* full, int* nVtx, const float** pts, const float** nrm,
                             const float** tex, const float** further);

// The registrar: OmFloatIo and the handlers of methods 1, 9, 30, 54, 62,
// 63, 73 and 77.
TARVO_DB_API void CdTriVtxClassSetup();
