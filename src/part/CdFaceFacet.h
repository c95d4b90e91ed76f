#pragma once
// The facets and shading data of face objects (class 43): built on demand
// from the face's topology table, emptied when stale, and the exported
// operations around them.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

struct JsNurbSurf;
struct JsSurfAt;

// Settings the host may set: the refinement switch (0 at start) and the
// facet tolerance it chooses (1.0 at start).
extern TARVO_DB_API int JgRefineTol;
extern TARVO_DB_API double JgRefineFacetTol;
// The host's switch of facet decimation in the application (0 at start);
// the visible-geometry queries turn it off while they facet a face.
extern TARVO_DB_API int JgApplFacetDecimate;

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
  void* set;         // the facet set; null when none was made
  int32_t levels;    // levels of detail it holds
  int32_t kind;      // its kind (3 for the empty set of a failure)
  int32_t nNormals;  // facet normals in normals
  float* normals;    // nNormals x 3 floats, owned by the set
  double tol;        // the finest level's facet tolerance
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
// The shading information of the strips at the point tolerance (or of the
// facet set): counts {triangles or strips, vertices, index words}, words
// {strip form, 1 with normals, 1 with texture pairs}, words2 {the header's
// mark, 1, triangles}, *count2 the vertices; the surface attribute (49
// bytes) and colour. 1 for a non-face, no data or data that cannot be read.
TARVO_DB_API int CdFaceInqShadeInfo(JsObjHandle* h, int counts[3], int words[3], int words2[3], int* count2,
                                    uint8_t surfAt[49], uint8_t* colour);
// The surface evaluated at count vertices, their (u, v) the texture pairs
// of the face's per-vertex record (class 159): new arrays of points and
// normals (3 count floats each) and the values of texture method 8 (2 count
// floats), each a JkMemAlloc block the caller frees. 1 when count2 is 0, the
// surface is no NURBS surface or the record holds no (u, v) for count
// vertices; the evaluation's status: every output null on a failure.
TARVO_DB_API int CdFaceInqVtxData(JsObjHandle* h, int count, int count2, float** coords, float** normals, float** tex);
// The texture pairs of the face's shading vertices: *count the vertices of
// its shading information (CdFaceInqShadeInfo) and *pairs a new JkMemAlloc
// array of their 2 count floats, the (s, t) of its per-vertex record, which
// the caller frees. 1 (both outputs 0) for a non-face, no shading data or a
// record without a pair for each vertex.
TARVO_DB_API int CdFaceInqTexPairs(JsObjHandle* h, int* count, float** pairs);
// Replaces the per-vertex record's coordinates and normals (3 V floats each)
// and stores the analysis values (2 V floats, mode 8); nothing for another
// kind of record. 0.
TARVO_DB_API int CdFaceUpdVtxData(JsObjHandle* h, float* coords, float* normals, float* analysis);
// The eight values of the strips' inquiry at tol (out zeroed first), four
// pairs: {strip form, strip or triangle count}, {index words, vertices}, {1
// with points, 1 with normals}, {1 with texture pairs, triangles}. Strips
// whose per-vertex record lost its points get them (and their analysis
// values) from the surface first. Change recording is off for the call; 0
// in every case.
TARVO_DB_API int CdFaceInqFacets(JsObjHandle* h, double tol, double out[8]);
