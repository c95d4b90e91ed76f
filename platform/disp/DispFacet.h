#pragma once
// The display's face drawing entry for pre-triangulated facets: a vertex
// array with an index list of whole triangles, or of strips and fans. It
// records what it draws and answers a pick pass as the drawing entries do.
#include <cstdint>

#include "disp/DispApi.h"

// Facets of one face or facet object. Nothing it points at is owned.
struct DiFacetRec {
  int32_t strips;      // 0: idx holds triples; 1: strips (a length, negative for a fan, then the indices)
  int32_t count;       // triangles (triples) or strips
  int32_t nVtx;        // vertices the indices refer to
  int32_t nIdx;        // index words in idx
  const int32_t* idx;  // the index list
  float box[6];        // x, y, z minimum, then x, y, z maximum
  const float* pts;    // nVtx points (x, y, z)
  const float* nrm;    // nVtx normals, or null (flat facets)
  const float* tex;    // nVtx texture pairs (u, v), or null
};

// Draws the facets of object index id of file. Recorded as "diDrawFacets"
// {file, id, strips, count, nVtx, nIdx, triangles, normals given} (texture
// given: 1.0 or 0.0) with the points. 0; in a pick pass a hit answers the number (from
// 1) of the second vertex of the first triangle, the first kept as the
// display's previous vertex (pickPrevVtx). 1 (logged) for a null record,
// null points or indices with a count, or an index list that is not well
// formed: a strip length below 2 in magnitude, a strip or triple running
// past nIdx, words left over, a count that does not match, or an index
// outside 0 .. nVtx - 1.
TARVO_DISP_API int diDrawFacets(int file, int id, const DiFacetRec* rec);
