#pragma once
// The facet header: the one view of a facet, strip or per-vertex object
// through which drawing, picking and STL conversion read triangles; the
// triangle walkers over it and the STL facet appender.
#include <cstdint>

#include "DbApi.h"
#include "tess/StlFile.h"

// First byte of a header: filled from a facet object (class 66) or from
// strips (classes 155 and 161).
constexpr uint8_t kCdFctHdrFacets = 1;
constexpr uint8_t kCdFctHdrStrips = 9;

struct JsCdFacetHdr {
  uint8_t mark;      // kCdFctHdrFacets or kCdFctHdrStrips
  uint8_t texMark;   // 2 when strips read vertex data with texture pairs, else 0
  int16_t one;       // 1
  int32_t count;     // triangles of a plain list, or strips
  int32_t nVtx;      // vertices the indices refer to
  int32_t strips;    // 1: idx holds strips (a length, negative for a fan, then the indices); 0: triples
  int32_t nIdx;      // index words in idx
  int32_t* idx;      // the index list as ints: a JkMemAlloc block the caller frees (CdFctHdrFree)
  double box[6];     // x min, y min, z min, x max, y max, z max
  const float* pts;  // nVtx points (x, y, z), owned by the object read
  const float* nrm;  // nVtx normals, or the object's other vertex data; null when none
  const float* tex;  // nVtx texture pairs (u, v); null when none
  int32_t last;      // 0
};

// Frees the header's index array (idx null afterwards); a null header is left.
TARVO_DB_API void CdFctHdrFree(JsCdFacetHdr* hdr);

// The triangles an index list makes: a strip of length m makes m - 2. -1
// when the list is not well formed: a strip length below 2 in magnitude, a
// strip or triple running past nIdx, words left over, or an index outside
// 0 .. nVtx - 1.
TARVO_DB_API int CdFctIdxTriCount(int strips, int count, int nIdx, const int32_t* idx, int nVtx);

// Calls cb for every triangle of the header with its three vertex indices:
// a plain list by triples; a strip's first two indices a, b start it and
// every further index k makes (a, b, k), then a fan replaces b by k and a
// strip replaces a and b alternately, a first. A non-zero callback answer
// stops the walk and is returned; 1 (logged) for a null header or callback
// or an index list that is not well formed (nothing called).
using JfCdTriIdxCb = int (*)(void* ctx, int a, int b, int c);
TARVO_DB_API int CdFctHdrWalkIdx(const JsCdFacetHdr* hdr, JfCdTriIdxCb cb, void* ctx);
// The same with the three vertex points; 1 also without points.
using JfCdTriPntCb = int (*)(void* ctx, const float* a, const float* b, const float* c);
TARVO_DB_API int CdFctHdrWalkPnt(const JsCdFacetHdr* hdr, JfCdTriPntCb cb, void* ctx);

// Appends the triangle (a, b, c) as an STL facet to set, whose facets
// array must already have room for one more (the callers allocate for all
// triangles first): the vertices as doubles and the unit normal of
// (b - a) x (c - a) (0, 0, 0 for a degenerate triangle). 0; 1 for a null
// argument.
TARVO_DB_API int CdFctStlAppend(JsStlFacetSet* set, const float* a, const float* b, const float* c);

// Every triangle of the header appended to set: the facets array grown by
// the triangle count (a new JkMemAlloc block, the old one freed). 0, also
// when there is no triangle; 1 (logged) for a null argument, a header
// without points, an index list that is not well formed or memory that runs
// out: the set unchanged.
TARVO_DB_API int CdFctHdrToStl(const JsCdFacetHdr* hdr, JsStlFacetSet* set);
