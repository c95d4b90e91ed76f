#pragma once
// The facets and shading data of face objects (class 43): built on demand
// from the face's topology table, emptied when stale, and the exported
// operations around them; the call table of the triangulation, facet and
// display services they wait for.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

struct JsNurbSurf;
struct JsSurfAt;

// Settings the host may set: the refinement switch (0 at start) and the
// facet tolerance it chooses (1.0 at start).
extern TARVO_DB_API int JgRefineTol;
extern TARVO_DB_API double JgRefineFacetTol;

// The level-of-detail tolerances: at most kCdFaceLodMax, each the previous
// times kCdFaceLodStep, ending with the first not below kCdFaceLodEnd.
constexpr int kCdFaceLodMax = 20;
constexpr double kCdFaceLodStep = 3.0;
constexpr double kCdFaceLodEnd = 500.0;
// The message shown when a facet tolerance is not taken (the face's name).
constexpr int kDbMsgFacetTolKept = 200;
// cone_limit of a face that is never culled.
constexpr double kCdFaceConeNever = 2.0;
// The face-level read's kinds of facet data.
constexpr int kCdFacetKindPlain = 10;  // CdSetFacets with its flag 0
constexpr int kCdFacetKindFlag = 20;   // CdSetFacets with its flag set
// The triangulation's result: a facet set of the triangulation
// (JsFaceFacetSet, tess/FaceFacet.h; released with JkFaceFacetSetFree) and
// the unit normals of its facets for the normal cone.
struct JsCdFacets {
  void* set;        // the facet set; null when none was made
  int32_t levels;   // levels of detail it holds
  int32_t kind;     // its kind (3 for the empty set of a failure)
  int32_t nNormals; // facet normals in normals
  float* normals;   // nNormals x 3 floats, owned by the set
};

// The tolerances for tol into out (kCdFaceLodMax doubles): the count of the
// array; the levels handed on are the count minus one. 0 for a tolerance
// that is not a positive finite number.
TARVO_DB_API int CdFaceLodTols(double tol, double out[kCdFaceLodMax]);

// The facet data object of the face (idx_facets when set, else idx_tri),
// built first when it is a null placeholder or was emptied by the zeroing:
// the brep's table made current
// and passed to the triangulation under the first lock, the tolerance from
// JgRefineFacetTol (with JgRefineTol), else the display's, else the face's
// own when smaller; a face that cannot be triangulated gets an empty set,
// cone_limit 2.0 and an internal-error alert naming its class, and its
// status is answered. New facets remove the face's vertex buffers from the
// display. 1 for a
// non-face or a facet data index that is not valid.
TARVO_DB_API int CdFaceFctData(JsObjHandle* h, JsObjHandle* out);
// Empties the face's facets, strips and per-vertex data (each index mended
// first) so that the next request builds them, and removes the face's
// vertex buffers from the display; 0 for a non-face.
TARVO_DB_API int CdFaceZeroFct(JsObjHandle* h, int unused);
// Stores a facet set given by the caller: count = the array's eighth value
// (a whole number from 0 up, else 1 and nothing changed), kind 20 with flag
// set else 10; a new block when idx_facets is -1 (the face marked changed),
// else the block filled in place. No array: 0, nothing changed.
TARVO_DB_API int CdSetFacets(JsObjHandle* h, int flag, const float* facets);
// Sets facet_tol; the same value (within 1e-6) or one below JgTolPoint
// leaves the face and shows kDbMsgFacetTolKept (0). The display data is
// zeroed when the current triangulation is coarser than the new value.
TARVO_DB_API int CdFaceTolFacet(JsObjHandle* h, float tol);
// Zeroes the face's display data and builds the facet data again (its
// status not passed on); 1 for a non-face.
TARVO_DB_API int CdFaceReFacet(int face);
// The facet data index after CdFaceFctData; -1 and 1 on failure.
TARVO_DB_API int CdFaceFacetIdx(JsObjHandle* h, int* idx);
// {idx_tri, 0, 0}; 1 for a non-face.
TARVO_DB_API int CdFaceGetTri(JsObjHandle* h, int triple[3]);
// Bring the face to the triangle-strip model: the facet set deleted, a
// per-vertex record for idx_vtx, a null object for idx_tri. CdFaceTriVtx2
// answers 0 for a non-face, CdFaceFctUpdate 1.
TARVO_DB_API int CdFaceTriVtx2(JsObjHandle* h, int unused);
TARVO_DB_API int CdFaceFctUpdate(JsObjHandle* h);
// The shading information of the strips (or of the facet set), the
// surface attribute (49 bytes) and colour. 1 for a non-face or no data.
TARVO_DB_API int CdFaceInqShadeInfo(JsObjHandle* h, int counts[3], int words[3], int words2[3], int* count2,
                                    uint8_t surfAt[49], uint8_t* colour);
// The surface evaluated at the vertices and the texture coordinates of the
// display's method. 1 when count2 is 0 or the surface is no NURBS surface.
TARVO_DB_API int CdFaceInqVtxData(JsObjHandle* h, int count, int count2, float** coords, float** normals,
                                  float** tex);
// Replaces the per-vertex record's coordinates and normals and stores the
// analysis values (mode 8); nothing for another kind of record. 0.
TARVO_DB_API int CdFaceUpdVtxData(JsObjHandle* h, float* coords, float* normals, float* analysis);
// The eight values of the strips' inquiry at tol (out zeroed first), with
// change recording off for the call; 0 in every case.
TARVO_DB_API int CdFaceInqFacets(JsObjHandle* h, double tol, double out[8]);

// The services the face facets call before they exist: one call table,
// filled by their owners when they arrive (tests fill it with doubles).
// While a slot is unset its caller fails with 1 and Db 9012.
struct JsCdFacetCalls {
  // The texture coordinates of the facet set's own vertices on the surface
  // by method (8), kept with the set. Triangulation.
  int (*shadeTexFacets)(int method, const JsNurbSurf* srf, JsCdFacets* f);
  // The facet set gathered into the facet data block idx. Triangulation.
  int (*facetBlkGather)(int idx, JsCdFacets* f);
  // A facet data block (class 66) of kind 10 or 20 with count items, or
  // the block idx filled again. Triangulation.
  int (*facetBlkCreate)(int kind, int count, const float* floats, int* idx);
  int (*facetBlkSet)(int idx, int kind, int count, const float* floats);
  // Strips stored into *tri with idx_vtx, 1, levels, kind and the facets;
  // the per-vertex data made during display, or the vertex data packed into
  // one float block. Triangulation.
  int (*triStripCreate)(int* tri, int vtx, int levels, int kind, JsCdFacets* f);
  int (*triVtx2Create)(int vtx, JsCdFacets* f);
  int (*triVtxPack)(int vtx, JsCdFacets* f);
  // The strips' inquiry at tol: the eight values, and *needVtx set when the
  // strips have vertices without per-vertex data yet. Triangulation.
  int (*triStripInq)(int tri, double tol, double out[8], int* needVtx, int* nVtx);
  // The shading information of strips or of a facet set. Triangulation.
  int (*shadeInfo)(int idx, double tol, int counts[3], int words[3], int words2[3], int* count2);
  // The surface at the vertices (ShadeVtxData). Triangulation.
  int (*shadeVtxData)(const JsNurbSurf* srf, int count, int count2, float** coords, float** normals);
  // Texture or analysis values by method (8 texture coordinates) of the
  // surface at n vertices (three floats each): *out two floats a vertex for
  // texture coordinates, one for analysis values (JkMemAlloc, the caller
  // frees). ShadeTexByMeth. Triangulation.
  int (*shadeTexByMeth)(int method, const JsNurbSurf* srf, int n, const float* coords, float** out);
  // The per-vertex record's coordinates and normals replaced
  // (CdTriVtx2UpdCoordNorm). Triangulation.
  int (*triVtx2UpdCoordNorm)(int vtx, float* coords, float* normals);
  // The analysis mode of the per-vertex record set and, when values is not
  // null, its analysis values (one per vertex) stored (CdTriVtx2SetAnalz).
  // Triangulation.
  int (*triVtx2SetAnalz)(int vtx, int kind, const float* values);
};
extern TARVO_DB_API JsCdFacetCalls JgCdFacetCalls;
