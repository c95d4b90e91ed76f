#pragma once
// Links between objects: parent, feature, part and body, data object,
// profile entity, topology-table reference and the small records a class
// hands out; and the operations that set them.
#include <cstdint>

#include "DbApi.h"
#include "access/JsObjGenAt.h"
#include "om/OmTypes.h"

// Parent (method 33). *parent := {-1, null, 0}, then the handler fills it;
// the message status. A null output: 1 (logged), nothing sent.
TARVO_DB_API int CdObjGetPar(JsObjHandle* h, JsObjHandle* parent);
// By index: 1 with *parent untouched when the message fails, else the
// parent's index (-1 none) and 0.
TARVO_DB_API int CdObjGetParIdx(int index, int* parent);
// As CdObjGetPar, delivered in bin, which also travels in word 4.
TARVO_DB_API int CdBinObjGetPar(JsObjBin* bin, JsObjHandle* h, JsObjHandle* parent);
// As CdObjGetPar; 1 on failure. A parent that is a custom feature is
// replaced by its own parent (that read's status).
TARVO_DB_API int CdObjGetPar_Map(JsObjHandle* h, JsObjHandle* parent);
// The parent's index, -1 when none or not readable.
TARVO_DB_API int CdObjParent(int index);
// *parent := -1; method 33 with word 1 a bin-name object: the parent's bin
// (the active one when the name comes back empty) is bound into slot 1 and
// stays there. 1 when the message fails, the parent is below 1 or the bin
// cannot be bound; else 0.
TARVO_DB_API int CdObjParIdx(JsObjHandle* h, int* parent);
TARVO_DB_API int CdObjSetPar(JsObjHandle* h, JsObjHandle* parent);  // method 36
TARVO_DB_API int CdObjSetParIdx(JsObjHandle* h, int parent);
// Method 36 with the parent, delivered to the object in a given document
// and bin; the object's answer. CdBinObjSetPar is the same call under the
// name the dimension datums' upgrade uses.
TARVO_DB_API int CdDocObjSetPar(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, JsObjHandle* parent);
TARVO_DB_API int CdBinObjSetPar(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, JsObjHandle* parent);

// Feature (method 63 reads, 68 sets). Outputs preset -1. A read answers
// the class's method 63 as it is: 0 found, non-zero none or a failure (the
// generic handler's kCdObjLblHasFtrIdxFailed).
TARVO_DB_API int CdObjGetFtr(JsObjHandle* h, int* feature);
TARVO_DB_API int CdObjGetFtrIdx(int index, int* feature);
// The feature the user sees for a feature index (in place): a feature
// whose parent is a custom feature, an explicit-data backup entity (backup
// kind 2) or a shape feature becomes that parent; others, and indices below
// 1, stay. 0; 1 (logged) for a null argument.
constexpr int kCdBackupExplicit = 2;
TARVO_DB_API int CdObjMapFtr(int* feature);
// The feature that made the object, mapped by CdObjMapFtr: preset -1
// (CdObjGetFtr2_Map: -200, the handler's second form); 1 when method 63
// fails (the output as the class left it), else 0. The index form answers
// 0 and -1 for an index below 1.
TARVO_DB_API int CdObjGetFtr_Map(JsObjHandle* h, int* feature);
TARVO_DB_API int CdObjGetFtr_MapIdx(int index, int* feature);
TARVO_DB_API int CdObjGetFtr2_Map(JsObjHandle* h, int* feature);
// Output preset -200 (the handler's second form); the status.
TARVO_DB_API int CdFiltObjPpathTestA(JsObjHandle* h, int* feature);
TARVO_DB_API int CdObjSetFtr(JsObjHandle* h, int feature);
TARVO_DB_API int CdObjSetFtrIdx(int index, int feature);
TARVO_DB_API int CdObjZeroFtr(JsObjHandle* h);  // feature -1

// Body (method 37). *body := {-1, null, 0}; no body of index 1 or more: 1,
// with error 38 (the object's class-and-name text, composed in JgOmBuf)
// logged unless a translator runs (JgCdXlatorActive).
TARVO_DB_API int CdObjGetBrep(JsObjHandle* h, JsObjHandle* body);
// The body's index (-1 none) and the status, silently.
TARVO_DB_API int CdObjGetBrepIdx(JsObjHandle* h, int* body);
// The part (class 89) and body that hold the object; either output may be
// null and is preset -1. An inactive object: 0 with the outputs at -1. Not
// found: error 587 and 1.
TARVO_DB_API int CdObjGetPart(int index, int* part, int* body);
// The part above the object (the last object reached going up by parents;
// an object with no parent is its own root). root := {-1, null, 0}; an index
// below 0: 0. 1 when a parent cannot be read, or when the walk passes 65536
// levels (a parent cycle), logged.
TARVO_DB_API int CdObjGetRoot(JsObjHandle* h, JsObjHandle* root);

// Data object (method 38).
TARVO_DB_API int CdObjGetData(JsObjHandle* h, JsObjHandle* data);
TARVO_DB_API int CdObjGetDataIdx(int index, int* data);

// Single links: profile entity (57), cop (110), topology-table reference
// (44), geometry index (50), dependency (53).
TARVO_DB_API int CdObjGetPent(JsObjHandle* h, int* pent);
TARVO_DB_API int CdObjSetPent_Inh(JsObjHandle* h, int value);
TARVO_DB_API int CdObjGetCop(JsObjHandle* h, JsObjHandle* cop);
// The two words of a topology-table reference; none is {-1, -1}.
struct JsTtRef {
  int32_t a;
  int32_t b;
};
TARVO_DB_API int CdObjGetTtRef(JsObjHandle* h, JsTtRef* ref);
// The reference's second word (-1 none); 1 without sending when the class
// has no method 44, or when the message fails.
TARVO_DB_API int CdObjTtIdxGet(JsObjHandle* h, int* value);
// Method 44 with both words at {-1, value}; 1 without method 44.
TARVO_DB_API int CdObjTtIdxSet(JsObjHandle* h, int value);
TARVO_DB_API int CdObjGeomIdx(JsObjHandle* h, int* index);
// The i32 answer of method 53 by index (preset 0).
TARVO_DB_API int CdObjGetDep(int index);
TARVO_DB_API int CdObjSetDep(JsObjHandle* h, int value);

// The wire record of method 64 as the curve classes fill it: the kind (the
// curve's class) first, flags (0x01: the data belongs to the object, not to
// be freed; 0x02: a second block is present) and the two data blocks.
struct JsWireCrv {
  uint16_t kind;
  uint16_t pad;
  uint32_t flags;
  void* data;
  void* data2;
};
// Zeroes the record, kind (cls) := 14; method 64 (word 2).
TARVO_DB_API int CdObjGetWire(JsObjHandle* h, JsObjWire* wire);
// Kinds 54 and 119 only: frees blocks the record owns (flag 0x01 clear;
// the second with 0x02) and nulls both pointers; other kinds untouched.
TARVO_DB_API int JkWireDataPurge(JsWireCrv* wire);
// Number (41, 32 bytes) and link (13, 513 bytes) records, zeroed first.
TARVO_DB_API int CdObjGetNum(JsObjHandle* h, void* num);
TARVO_DB_API int CdObjGetLink(JsObjHandle* h, void* link);

// Membership and structure.
// Method 31 to the container (word 1 the member), then 36 to the member
// (word 1 the container) unless its class keeps no parent (has no method
// 36); 1 when either fails.
TARVO_DB_API int CdObjAddTo(JsObjHandle* member, JsObjHandle* container);
TARVO_DB_API int CdObjAddToIdx(int member, int container);
TARVO_DB_API int CdObjUnLink(JsObjHandle* h);  // method 95
TARVO_DB_API int CdObjUpdPath(int index);      // method 24
// Stamps every object of the network with the process index.
TARVO_DB_API int CdObjSetProcIdx(int index, int procIdx);
