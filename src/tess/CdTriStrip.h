#pragma once
// The triangle strip object (class 155: levels of detail of one face's
// strips over a per-vertex object of class 154 or 159) and the hierarchical
// strip object (class 161: one strip list in an integer list object over a
// per-vertex record); the choice of a level for a tolerance, their facet
// headers, STL facets and message handlers.
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"
#include "tess/CdFctHdr.h"

constexpr int kCdTriStripClass = kCdClsTriStrip;
constexpr int kCdHierStripClass = kCdClsTriStrip161;
// Words of a class-155 array before its levels: the vertex object, the
// unique id, the strip form, the level count.
constexpr int kCdTriStripHead = 6;
// Words of a level before its index list: the tolerance code, the level's
// length in words (these three included), the strip or triangle count.
constexpr int kCdTriStripLevelHead = 3;
// A level's tolerance for display is code x 3 / 100000; the stored
// tolerance of the object is the first code / 100000.
constexpr double kCdTriStripCodeScale = 100000.0;
constexpr double kCdTriStripDispFactor = 3.0;
// CdFacetTolGet of an object that is not a strip object.
constexpr float kCdFacetTolNone = 1e20f;
// The hierarchical strip record's revision.
constexpr int kCdHierStripRevision = 1;

struct JsCdHierStripRec {
  int32_t form;   // 1 strips, 0 a plain triangle list
  int32_t count;  // strips or triangles
  int32_t list;   // the integer list object (class 10) holding the index list
  int32_t vtx2;   // the per-vertex record (class 159)
};
static_assert(sizeof(JsCdHierStripRec) == 16, "hierarchical strip record");

// A new strip object over vtx from the n level words (levels levels, finest
// first). 0 and *idx; 1 (logged) for a null argument, a count below 0 or
// levels that are not well formed (a length below 3 or past the words, an
// index list that does not match its count), or the manager's failure:
// nothing added, *idx -1.
TARVO_DB_API int CdTriStripCreate(int vtx, int form, int levels, int n, const int32_t* words, int* idx);
// The same array made as display data into *owner (kind 1).
TARVO_DB_API int CdTriStripCreateDuringDisplay(int* owner, int vtx, int form, int levels, int n, const int32_t* words);
// The facet header of the level chosen for tol (the level before the first
// whose tolerance exceeds tol; the first when it already does, the last
// when none does): mark 9, the vertex data of the vertex object (154 or
// 159), the box of the vertex object, the level's count and index list.
// *form the strip form, *texture (may be null) the vertex object's texture
// pairs. 1 for another class, levels not well formed, a vertex object of
// another class, indices past its vertices, or no memory (the header
// cleared).
TARVO_DB_API int CdTriStripInq(JsObjHandle* h, double tol, int* form, JsCdFacetHdr* hdr, const float** texture);
// The vertex object, or -1 for another class.
TARVO_DB_API int CdTriStripInqVtx(JsObjHandle* h);
// The unique id, or {-1, -1, -1} for another class (then 1).
TARVO_DB_API int CdClass155Triple(JsObjHandle* h, int32_t out[3]);
// The first level's code / 100000, kCdFacetTolNone for another class or an
// object without levels.
TARVO_DB_API float CdFacetTolGet(JsObjHandle* h);
// The finest level's triangles appended to set as STL facets. 0, also with
// no triangle; 1 for another class, no points or indices, or a step that
// fails (set unchanged).
TARVO_DB_API int CdTriStrip2STL(JsObjHandle* h, JsStlFacetSet* set);

// A hierarchical strip object: the integer list of nWords index words and
// the record {form, count, list, vtx2}. 1 (logged) for a null argument, a
// count below 0, an index list not well formed, or the manager's failure
// (the list deleted again, *idx -1).
TARVO_DB_API int CdHierStripObjAdd(int form, const int32_t* words, int count, int nWords, int vtx2, int* idx);
// Its facet header: the count, the index list, an unbounded box and the
// vertex data of the per-vertex record. 1 for another class, a list that is
// no integer list or not well formed, or a per-vertex record that is not one.
TARVO_DB_API int CdTriStrip2Inq(JsObjHandle* h, int* form, JsCdFacetHdr* hdr);
// The per-vertex record. 1 for another class.
TARVO_DB_API int CdHierStripGetTriVtx2(JsObjHandle* h, int* vtx2);
// The triangles of the object by vertex indices, or by vertex points, to cb
// (CdFctHdrWalkIdx, CdFctHdrWalkPnt): its answer, or 1 when the header
// cannot be filled.
TARVO_DB_API int CdHierStripWalk1(JsObjHandle* h, void* ctx, JfCdTriIdxCb cb);
TARVO_DB_API int CdHierStripWalk2(JsObjHandle* h, void* ctx, JfCdTriPntCb cb);

// The registrars: class 155 (OmIntegerIo; methods 1, 2, 5, 6, 9, 25, 28,
// 30, 54, 62, 63, 73, 77, 114, 117; the draw and picks on the level for the
// display facet tolerance) and class 161 (its own 16-byte record; methods
// 1, 2, 5, 6, 9, 25, 54, 62, 114, 117).
TARVO_DB_API void CdClass155Setup();
TARVO_DB_API void CdHierStrip161ClassSetup();
