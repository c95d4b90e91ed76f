#pragma once
// The face's facet set (JsCdFacets) handed to the triangulation's facet,
// strip and per-vertex classes, and their contents read back for the face's
// inquiries and vertex buffers. Internal to part.
#include <cstdint>
#include <vector>

#include "part/CdFaceFacet.h"

struct JsNurbSurf;

namespace Halvern::Tarvo::Db::FaceFct {

// The facet set's finest level gathered into the facet data block *idx
// (class 66, kind 20, made during display) at tol: each loose triangle
// becomes a strip of three. 1 without a set or when the block cannot be made.
int Gather(int* idx, const JsCdFacets* f, double tol);
// The set's levels stored as the strips *tri over vtx (made during display),
// in the plain-triangle form of the set. 1 without a set or on failure.
int Strips(int* tri, int vtx, const JsCdFacets* f);
// The per-vertex record vtx (class 159) refilled from the set's points,
// normals and (u, v) pairs, mode 0 and no analysis values.
int Vtx2Fill(int vtx, const JsCdFacets* f);
// The set's vertex data packed into the vertex object *vtx (class 154).
int VtxPack(int* vtx, const JsCdFacets* f);
// The texture values by method of the set's own vertices on srf, evaluated
// and let go (the set keeps none). The evaluation's status.
int TexFacets(int method, const JsNurbSurf* srf, const JsCdFacets* f);

// The eight values of the strips tri at tol, as four pairs: {strip form,
// strip or triangle count}, {index words, vertices}, {1 with points, 1 with
// normals}, {1 with texture pairs, the level's triangles}. *nVtx the vertex
// count; *needVtx 1 when the strips' per-vertex record (class 159) counts
// vertices but holds no points (out then zeroed). 1 for another class or
// strips that cannot be read.
int StripInq(int tri, double tol, double out[8], int* needVtx, int* nVtx);

// The shading counts of strips (class 155, at tol) or of a facet data block
// (class 66): counts {triangles or strips, vertices, index words}, words
// {strip form, 1 with normals, 1 with texture pairs}, words2 the two marks
// and the face's triangle count, *count2 the vertices. 1 for another class
// or data that cannot be read (outputs zeroed).
int ShadeInfo(int idx, double tol, int counts[3], int words[3], int words2[3], int* count2);

// The (u, v) pairs, points and normals the per-vertex record vtx holds for n
// vertices (pointers into its lists). 1 when it is no per-vertex record,
// holds fewer vertices or no (u, v) pairs; pts and nrm may be null.
int Vtx2Uv(int vtx, int n, const float** uv, const float** pts, const float** nrm);

// The triangles of the strips (class 155, level at tol) or of the facet
// data block (class 66) idx: out's arrays point into the object (xyz,
// normals) and into *tris (nTris x 3 vertex numbers). 1 for another class
// or data that cannot be read.
struct Tris {
  int32_t nVerts = 0;              // vertices at xyz and normals
  const float* xyz = nullptr;      // nVerts x 3, owned by the object
  const float* normals = nullptr;  // nVerts x 3, owned by the object; null when it holds none
  std::vector<int32_t> tris;       // the triangles' vertex numbers, three each
};
int FacetTris(int idx, double tol, Tris* out);

}  // namespace Halvern::Tarvo::Db::FaceFct
