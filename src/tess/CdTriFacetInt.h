#pragma once
// Internal to the folder: a facet object's packed array read into its
// parts, every count and index checked against the floats it holds.
#include <cstdint>

namespace Halvern::Tarvo::Db::FctObj {

struct FacetView {
  const float* a = nullptr;    // the array
  int n = 0;                   // its floats
  int kind = 0;                // the header's kind byte
  bool current = false;        // the current form (with a unique id)
  int body = 0;                // index of the body
  int count = 0;               // triangles (plain list) or strips
  int nIdx = 0;                // index values
  int nVtx = 0;                // vertices
  const float* idx = nullptr;  // the index values
  const float* pts = nullptr;  // points
  const float* nrm = nullptr;  // normals, or the other vertex data (null when the array ends at the points)
  const float* tex = nullptr;  // texture pairs (kinds from 20), else null
  bool hasNormals = false;     // kinds 0, 10 and 20
};

// Reads a float array of kind; 0, or 1 when it is not well formed: neither
// form, counts that are not whole numbers or run past the array, a strip
// length below 2 in magnitude, an index outside 0 .. V - 1.
int FacetParse(const float* a, int n, int kind, FacetView* v);

// The index values as ints into a new JkMemAlloc array (*out null for
// none); 1 when memory runs out.
int FacetIdxInts(const FacetView& v, int32_t** out);

// Whether the kind keeps normals, and texture pairs.
inline bool KindHasNormals(int kind) { return kind == 0 || kind == 10 || kind == 20; }
inline bool KindHasTexture(int kind) { return kind >= 20; }

}  // namespace Halvern::Tarvo::Db::FctObj
