#pragma once
// The vertex object (class 47): the document form of a topology vertex, its
// point, its tolerance and the index list of the edge objects that meet at
// it. Created, read and reset here; the conversion to and from topology
// tables is in CdVertexEdge.h.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

struct JsVertex;

constexpr int kCdVertexClass = kCdClsVertex;
constexpr int kCdVertexRevision = 1;

// The record (revision 1, 48 bytes). The table index is set by the table
// conversion and not stored; the stored form is written field by field
// (CdVertexIo).
struct JsCdVertex {
  double p[3];
  double tol;         // -1.0 when not yet computed
  int32_t tableIdx;   // position in the topology table being built or read
  int32_t reserved;   // 0 when created; stored and read back
  int32_t edgeList;   // index-list object of the edge objects at the vertex
  int16_t edgeCount;  // edges at the vertex
  uint8_t pad[2];
};
static_assert(sizeof(JsCdVertex) == 48, "a vertex record is 48 bytes");
static_assert(offsetof(JsCdVertex, tableIdx) == 32 && offsetof(JsCdVertex, edgeList) == 40, "vertex fields");
static_assert(offsetof(JsCdVertex, edgeCount) == 44, "vertex edge count");

// Creates an edge-list object (kind 253, three entries) and a vertex object
// holding it with the tolerance -1.0, in the active bin; *index: the vertex
// object. 1 when either step fails (*index -1; a vertex that cannot be added
// takes its list with it).
TARVO_DB_API int CdVertexEdgeObjAdd(int* index);
// Fills a caller-zeroed table vertex from a vertex object: point, tolerance,
// shape index -1 and a new edge list (int32 entries) read from the object's
// edge-list object. 1 for another class; the read's status (the new list
// freed) when an entry cannot be read.
TARVO_DB_API int CdVertexGet(JsObjHandle* h, JsVertex* vtx);
// The point of the object at index, its class unchecked; (0, 0, 0) for an
// index below 1 or no object.
TARVO_DB_API void CdVertexPnt(int index, double p[3]);
// *count and *edges := a new JkMemAlloc array of the vertex's edge objects
// (the caller frees it). Both 0 first; the class check's status, 1 for no
// header, or 1 with both 0 (nothing allocated) when the edge-list object or
// one of its entries cannot be read.
TARVO_DB_API int CdVertexGetEdges(int index, int* count, int** edges);
// *list := the edge-list object's index; -1 and 1 for another class.
TARVO_DB_API int CdVertexEdgeList(JsObjHandle* h, int* list);
// A vertex object with a known tolerance (0 or more) is marked changed and
// its tolerance set to -1.0 (1 when the mark fails); anything else: 0,
// unchanged.
TARVO_DB_API int CdVertexEdgeResetParam(JsObjHandle* h);

// The registrar: revision 1 of 48 bytes, the reader/writer and the handlers
// of methods 0, 1 (the dump), 2, 5, 9, 20, 22, 44, 54 and 77.
TARVO_DB_API void CdVertexClassSetup();
// The stored form: the point, the tolerance (as a distance, in thousandths),
// the reserved word, the edge list and the edge count.
TARVO_DB_API int CdVertexIo(void* ctx, intptr_t unused, JsOmObj* head, void** outRec, int* outSize, void** outEnc);
