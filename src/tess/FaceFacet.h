#pragma once
// The facets of one face for the display: the face triangulated, its
// triangles decimated into levels of detail by the strip library, and its
// nodes handed back as float arrays of points, normals and parameters with
// their box; and the facet set that keeps all of it for the face object.
#include <cstdint>

#include "DbApi.h"
#include "table/TopTable.h"

// Triangulates the face {shell, face} at tols[0] and decimates it at tols
// (*levels + 1 tolerances, finest first; *levels becomes the levels made).
// Outputs (core blocks, the caller's): *nVtx nodes; *pts and *nrm 3 floats
// each (the normal negated when the face's face_dir is -1), *tex 2 floats
// (u, v) each; box x min, x max, y min, y max, z min, z max; the strip
// block's *nWords words at *words. Every output but box is cleared first;
// a face without nodes leaves them cleared, box untouched, and answers 0.
// 0; 1 for a missing or DELETED face; JkTriFace's or the decimation's
// status, or 1 when memory runs out; no allocation is left behind on a
// failure, nor a FaceRep on the face.
TARVO_DB_API int JkFacetFace(const JsXRef2* face, JsApplTopTable* tt, int* levels, const double* tols, int* nVtx,
                             float** pts, float** nrm, float** tex, double box[6], int* nWords, int32_t** words);

// The strip form of a set's levels: loose triangles (three indices each).
enum : int32_t { kFaceFacetKindTris = 1 };

// What JkFacetFace makes, kept together, with one unit normal per triangle
// of the finest level (for the face's normal cone).
struct JsFaceFacetSet {
  int32_t levels;     // levels of detail in words
  int32_t nVtx;       // vertices
  float* pts;         // nVtx x 3 (owned)
  float* nrm;         // nVtx x 3 (owned)
  float* tex;         // nVtx x 2 (owned)
  double box[6];      // x min, x max, y min, y max, z min, z max (zeros without vertices)
  int32_t nWords;     // words of the strip block
  int32_t* words;     // the strip block (owned)
  int32_t nTris;      // triangles of the finest level
  float* triNormals;  // nTris x 3 unit normals (owned; a degenerate triangle's is 0, 0, 0)
};
// JkFacetFace into a new set (*out, a core block): levels further levels
// at tols (levels + 1 tolerances). 0, or JkFacetFace's status (*out null).
TARVO_DB_API int JkFaceFacetSetMk(JsApplTopTable* tt, const JsXRef2* face, int levels, const double* tols,
                                  JsFaceFacetSet** out);
// Frees the set and its arrays; *set cleared (null allowed).
TARVO_DB_API void JkFaceFacetSetFree(JsFaceFacetSet** set);
