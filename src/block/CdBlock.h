#pragma once
// The mesh block (class 86): imported or generated mesh data kept as one
// named unit of a document (a point cloud, triangles or strips, a large mesh
// of vertex objects with a point-index mesh, or polylines); its record, the
// member operations, the vertex queries and the STL conversion.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "om/OmTypes.h"
#include "tess/StlFile.h"

constexpr int kCdBlockClass = kCdClsBlock;
constexpr int kCdBlockRev = 4;          // record revision
constexpr int kCdBlockBytes = 116;      // the stored record of revision 4
constexpr int kCdBlockBytesRev0 = 36;   // revision 0: name and member group
constexpr int kCdBlockBytesRev1 = 108;  // revisions 1 and 2
constexpr int kCdBlockBytesRev3 = 112;  // revision 3

// What a block holds (the subclass byte).
constexpr int kCdBlockSubNone = 0;   // not yet set
constexpr int kCdBlockSubPtCld = 1;  // a point cloud: one point stream (class 75)
constexpr int kCdBlockSubTri = 2;    // one triangle or strip object (also 3, 4 and 6)
constexpr int kCdBlockSubTri3 = 3;
constexpr int kCdBlockSubTri4 = 4;
constexpr int kCdBlockSubPin = 5;  // vertex objects, a pin and levels of detail
constexpr int kCdBlockSubTri6 = 6;
constexpr int kCdBlockSubPline = 8;  // polylines: one point stream

// Entities of a pin block: ordinal of the vertex object x this + the index
// within it.
constexpr int kCdBlockEntStride = 10000000;

// Keys of message 27 (negative reads, positive writes).
constexpr int kCdBlockVarSten = 29;      // idx_sten (int)
constexpr int kCdBlockVarFlag = 78;      // the flag byte (read and write)
constexpr int kCdBlockVarFlagRead = 89;  // the flag byte (read only)

// Record of class 86, revision 4.
struct JsCdBlock {
  JsOmName name;        // object-manager name field
  int32_t members;      // group (or single object) of the members; -1 none
  int32_t idxFtr;       // owning feature; -1 none
  int32_t idxFacet;     // facet object; -1 none
  int32_t idxPin;       // pin object (class 184); below 1: no pin
  int32_t idxVtx;       // group of the vertex objects of a pin block; -1 none
  int32_t idxSten;      // texture map object; -1 none
  JsSurfAt surf;        // surface attributes, copied from JgCdSurfAt at creation
  JsWireAt wire;        // colour, line type, width, blank state (signed: negative blanked)
  uint8_t layer;        // the active layer at creation
  uint8_t attrByte;     // exchanged only through message 35
  uint8_t subclass;     // kCdBlockSub*
  uint8_t flags;        // message 27, keys 78 and 89
  uint8_t reserved[3];  // zero
};
static_assert(sizeof(JsOmName) == 32, "the name field of the stored form");
static_assert(offsetof(JsCdBlock, members) == 32 && offsetof(JsCdBlock, idxFtr) == 36 &&
                  offsetof(JsCdBlock, idxFacet) == 40 && offsetof(JsCdBlock, idxPin) == 44 &&
                  offsetof(JsCdBlock, idxVtx) == 48 && offsetof(JsCdBlock, idxSten) == 52 &&
                  offsetof(JsCdBlock, surf) == 56 && offsetof(JsCdBlock, wire) == 105 &&
                  offsetof(JsCdBlock, layer) == 109 && offsetof(JsCdBlock, attrByte) == 110 &&
                  offsetof(JsCdBlock, subclass) == 111 && offsetof(JsCdBlock, flags) == 112,
              "block fields at their stored places");
static_assert(sizeof(JsCdBlock) == kCdBlockBytes, "a block record is 116 bytes");

// Creation. A new block: name made, the six indices -1, surface and wire
// attributes from JgCdSurfAt and JgCdWireAt, the active layer, the subclass;
// *idx its index. 1 for a null argument (logged), a name the manager
// refuses or an add that fails (nothing added, *idx -1).
TARVO_DB_API int CdBlockCreate(const char* name, int* idx);
TARVO_DB_API int CdBlockCreate2(int subclass, const char* name, int* idx);

// Members. Each checks the block first (a wrong handle: 1, logged by the
// object manager).
// The member count.
TARVO_DB_API int CdBlockCntIdx(JsObjHandle* block, int* n);
// The members in a JkMemAlloc array the caller frees (null when none).
TARVO_DB_API int CdBlockGetList(JsObjHandle* block, int* n, int** list);
// The member-group field; idx_facet.
TARVO_DB_API int CdBlockGetIdxObj(JsObjHandle* block, int* idx);
TARVO_DB_API int CdBlockGetFctIdx(JsObjHandle* block, int* idx);
// Sends msg to every member; the first non-zero answer.
TARVO_DB_API int CdBlockTravObj(JsObjHandle* block, JsObjMsg* msg);
// Deletes member idx, or takes it out of the group alive; the block marked
// changed first and its group field kept on the first member. A failure
// leaves the block marked changed and the group as the manager left it.
TARVO_DB_API int CdBlockDelFrom(JsObjHandle* block, int idx);
TARVO_DB_API int CdBlockRmFrom(JsObjHandle* block, int idx);
// Replaces the members: the display buffers dropped, the member group
// deleted (its net), idx stored as the member group. A failed deletion
// leaves the old group stored (1).
TARVO_DB_API int CdBlockRepObj(JsObjHandle* block, int idx);
// Empties the block: its display buffers dropped, then the member group,
// idx_facet, idx_vtx and idx_sten deleted (their nets), each field -1 once
// deleted; the pin and the feature stay. A failed deletion stops there: the
// fields deleted so far are -1, the rest kept.
TARVO_DB_API int CdBlockClean(JsObjHandle* block);
// The subclass; the block marked changed only when the code differs. 1 also
// for a code outside 0..255 (logged, nothing changed).
TARVO_DB_API int CdBlockSetSubClass(JsObjHandle* block, int code);
// 1 for a point cloud (subclass 1); 0 otherwise and for a wrong handle.
TARVO_DB_API int CdBlockIsPtCld(JsObjHandle* block);
// Sets idx_sten (marked changed when it differs).
TARVO_DB_API int CdBlockSetTMapIdx(JsObjHandle* block, int idx);
// Hands the texture mapping (two floats a vertex) to the vertex object of
// the block's single strip member. 1 unless the block has exactly one
// member, that member a strip object with a vertex object.
TARVO_DB_API int CdBlockSetTMap(JsObjHandle* block, const float* tmap);
// Point attributes of a point cloud: the member (or a group member's first
// object) must be a point stream, else nothing happens (0). Kind 24: its two
// display values a and b, every point's colour the RGB of colour; kind 25:
// colour, a and b stored as its three values. 1 for a wrong handle or a
// stream the manager will not mark changed (nothing written).
TARVO_DB_API int CdBlockSetPtAt(JsObjHandle* block, int colour, double a, double b);
// The point attributes back (the inverse of CdBlockSetPtAt): kind 24 the
// colour index of the first point's colour and the two display values, kind
// 25 the three stored values. 1 when the member is no point stream of those
// kinds.
TARVO_DB_API int CdBlockGetPtAt(JsObjHandle* block, int* colour, double* a, double* b);
// Subclasses 1 and 8: the first member's handle (1 when there is none);
// other subclasses 0 with out untouched.
TARVO_DB_API int CdBlockGetCop3(JsObjHandle* block, JsObjHandle* out);

// Vertex queries (tol the chord tolerance of the member's own query).
// All vertices, three doubles each, in a new JkMemAlloc array (*pts, the
// caller's; null when none). Subclass 1 the stream's points, 5 the vertex
// objects' points in group order, 8 the points of every display polyline,
// 2, 3, 4, 6 the strip's points or a triangle object's points merged in
// cells of tol (unmerged when tol is 0 or less); others n 0. 1 when a
// needed member is missing or a query fails (*n 0, *pts null); subclass 8
// whose line and count lists differ: 0 with n 0 (logged).
TARVO_DB_API int CdBlockInqVtx(JsObjHandle* block, double tol, int* n, double** pts);
// The count CdBlockInqVtx gives (triangle objects counted unmerged).
TARVO_DB_API int CdBlockInqVtxCnt(JsObjHandle* block, double tol, int* n);
// The vertices as arrays of three floats that stay the members': subclass
// 1 and 2, 3, 4, 6 one array, 5 one per vertex object; *counts and *arrays
// new JkMemAlloc arrays of *nArrays entries the caller frees. 1 for
// subclass 8, a missing member or a failing query (outputs 0 and null).
TARVO_DB_API int CdBlockInqVtxFloat(JsObjHandle* block, double tol, int* nArrays, int** counts, float*** arrays);
// The vertex objects: without a vertex group the single strip member's
// (n 1; a triangle object fails with 1), otherwise the group's members; a
// JkMemAlloc array the caller frees.
TARVO_DB_API int CdBlockInqVtxIdx(JsObjHandle* block, int* n, int** idx);

// STL conversion into facets (its count and a new JkMemAlloc array; the
// caller frees it). Subclass 8 the first stream's meshes; 5 the finest
// level of detail, or the pin's triangles, or nothing (0); others the
// first member through CmGetTri2Stl. 1 when a member is needed and missing
// or the conversion fails (facets empty).
TARVO_DB_API int CdBlockToStl(JsObjHandle* block, JsStlFacetSet* facets);
// The facets of object obj: the set cleared, then a triangle object (66), a
// strip object (155) or a level of detail (158) writes its triangles. 1 for
// any other class or a writer that fails.
TARVO_DB_API int CmGetTri2Stl(int obj, JsStlFacetSet* facets);

// The registrar of class 86: revision 4 with its reviser and the handlers.
TARVO_DB_API void CdBlockClassSetup();
// The reviser: revisions 0 to 3 grown to revision 4 (exported for tests).
TARVO_DB_API int CdBlockRevise(intptr_t ignored, JsOmObj* head);
// While set, a block is sending a transform to its members: their own
// display caches are left alone.
extern TARVO_DB_API int JgCdBlockXform;
