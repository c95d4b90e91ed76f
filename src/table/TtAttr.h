#pragma once
// Entity attributes: small records hung on a shape, shell, face, loop,
// pre-edge, edge or vertex of a topology table through the attrs ring of its
// record head. A ring is circular and doubly linked; a free attribute is a
// ring of one. Each record kind has a class table whose handlers duplicate,
// split and delete it; the attributes follow their entity when it is split,
// merged, copied or deleted.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "table/TopTable.h"

struct JsTtAttrClass;

struct JsTtAttr {
  const JsTtAttrClass* cls;
  JsTtAttr* next;
  JsTtAttr* prev;
  int32_t id;
  int32_t owner;  // JeTtAttrOwner: the module that owns the attribute
  int32_t type;   // JeTtAttrType: its type within the owner
};

typedef int JeTtAttrOwner;
typedef int JeTtAttrType;

// Class table: record size (used to duplicate), an empty slot, then the split,
// copy and delete handlers.
struct JsTtAttrClass {
  size_t size;
  void* unused;
  int (*split)(JsTtAttr* attr, JsListObj* entities);
  int (*copy)(JsTtAttr* attr, JsTtEntBase* ent);
  int (*del)(JsTtAttr** attr);
};

// The record kinds after the base fields.
struct JsTtAttrNum : JsTtAttr {
  double value;
};
struct JsTtAttrSat : JsTtAttr {
  double val[4];
  int64_t extra;
};
constexpr int JK_TT_ATTR_BLOB_NAME = 256;
struct JsTtAttrBlob : JsTtAttr {
  char name[JK_TT_ATTR_BLOB_NAME];
  void* data[2];  // copied word for word: what they point at stays the maker's
};
struct JsTtAttrLbl : JsTtAttr {
  int32_t value2;
  int32_t value;
};

TARVO_DB_API extern const JsTtAttrClass JgTtAttrClassBase;
TARVO_DB_API extern const JsTtAttrClass JgTtAttrClassNum;
TARVO_DB_API extern const JsTtAttrClass JgTtAttrClassSat;
TARVO_DB_API extern const JsTtAttrClass JgTtAttrClassBlob;
TARVO_DB_API extern const JsTtAttrClass JgTtAttrClassLbl;

// A base attribute (JkMemAlloc; null when out of memory).
TARVO_DB_API JsTtAttr* JkTtAttr(int owner, int type, int id);
TARVO_DB_API void JkTtAttrInit(JsTtAttr* attr, int owner, int type, int id);
TARVO_DB_API int JkTtAttrUnInit(JsTtAttr* attr);
// Delete handler of the base, "sat" and blob kinds: frees the record and
// clears the pointer.
TARVO_DB_API int JkTtAttrDel(JsTtAttr** attr);

// The other kinds (JkMemAlloc; null when out of memory) and their
// initialisers of an allocated record (class, ring of one, fields).
TARVO_DB_API JsTtAttr* JkTtAttrNum(int id, double value, int owner, int type);
TARVO_DB_API void JkTtAttrNumInit(JsTtAttrNum* attr, int id, double value, int owner, int type);
TARVO_DB_API int JkTtAttrNumUnInit(JsTtAttrNum* attr);
// Delete handler of the numeric kind.
TARVO_DB_API int JkTtAttrNumDel(JsTtAttr** attr);
// items: five 64-bit items (four doubles, then one more), or null for zeros.
TARVO_DB_API JsTtAttr* JkTtAttrSat(int id, const void* items, int owner, int type);
TARVO_DB_API void JkTtAttrSatInit(JsTtAttrSat* attr, int id, const void* items, int owner, int type);
// With data, the name (cut to 255 characters) and the two data words; without
// data an empty name and zero words.
TARVO_DB_API JsTtAttr* JkTtAttrBlob(int id, const char* name, void* const* data, int owner, int type);
TARVO_DB_API void JkTtAttrBlobInit(JsTtAttrBlob* attr, int id, const char* name, void* const* data, int owner,
                                   int type);
// The record holds value2, then value.
TARVO_DB_API JsTtAttr* JkTtAttrLbl(int id, int value, int value2, int owner, int type);
TARVO_DB_API void JkTtAttrLblInit(JsTtAttrLbl* attr, int id, int value, int value2, int owner, int type);
TARVO_DB_API int JkTtAttrLblUnInit(JsTtAttrLbl* attr);
// Delete handler of the label kind.
TARVO_DB_API int JkTtAttrLblDel(JsTtAttr** attr);
// A copy of the whole record as a ring of one; 1 for a null attribute (out
// cleared) or a failed allocation.
TARVO_DB_API int JkTtAttrDup(JsTtAttr* attr, JsTtAttr** out);
// Duplicates the attribute onto the entity (null arguments: 0).
TARVO_DB_API int JkTtAttrCopy(JsTtAttr* attr, JsTtEntBase* ent);
// Duplicates the attribute onto every non-null entity of a list of entity
// pointers; 1 at the first failure.
TARVO_DB_API int JkTtAttrSplit(JsTtAttr* attr, JsListObj* entities);
// Duplicates every non-null attribute of a list of attribute pointers onto
// the entity (nothing for a null entity); 1 at the first failure.
TARVO_DB_API int JkTtAttrMerge(JsListObj* attrs, JsTtEntBase* ent);

// Ring operations on an entity record.
// 1 for a null entity; a null attribute is ignored. The first attribute
// becomes the head; later ones go directly after the head.
TARVO_DB_API int TtBaseAddAttr(JsTtEntBase* ent, JsTtAttr* attr);
// First attribute from the head with that owner and type (type 0: any).
TARVO_DB_API JsTtAttr* TtBaseGetAttr(JsTtEntBase* ent, int owner, int type);
// After cur, the first attribute with cur's owner or cur's type; null when the
// walk comes back to the head (or for null arguments).
TARVO_DB_API JsTtAttr* JkTtAttrNext(JsTtEntBase* ent, JsTtAttr* cur);
// 1 when the attribute is in the entity's ring, else 0.
TARVO_DB_API int TtBaseHasAttr(JsTtEntBase* ent, JsTtAttr* attr);
// Unlinks the attribute (moving the entity's head when it was the head) and
// runs its class's delete handler; a null attribute gives 0.
TARVO_DB_API int TtBaseKillAttr(JsTtEntBase* ent, JsTtAttr* attr);
// Kills the head until the ring is empty; stops at the first failing delete.
TARVO_DB_API int TtBaseKillAttrAll(JsTtEntBase* ent);
// Appends src's whole ring after dest's last attribute and empties src's.
TARVO_DB_API int TtBaseMoveAttr(JsTtEntBase* src, JsTtEntBase* dest);
// Runs each src attribute's copy handler onto dest, from the head; stops at
// the first failing handler. Null or identical arguments give 0.
TARVO_DB_API int TtBaseCopyAttr(JsTtEntBase* src, JsTtEntBase* dest);
// Runs each attribute's split handler with the list of entity pointers (ent
// itself taken out of it); ent keeps its attributes.
TARVO_DB_API int TtBaseSplitAttr(JsTtEntBase* ent, JsListObj* entities);
// From feature version 2100: when the list of entity pointers (dest taken
// out of it) holds exactly one entity and dest has no attributes, copies that
// entity's attributes to dest through their copy handlers; otherwise nothing.
TARVO_DB_API int TtBaseMergeAttr(JsListObj* entities, JsTtEntBase* dest);

// Per-table removal: every attribute of that owner (and type; 0 any) from
// every face, edge, pre-edge or shell, whatever its state. Records that
// cannot be fetched are passed over.
TARVO_DB_API void JkTtAttrFcDelAll(JsApplTopTable* tt, int owner);
TARVO_DB_API void JkTtAttrFcDelAll(JsApplTopTable* tt, int owner, int type);
TARVO_DB_API void JkTtAttrEdgDelAll(JsApplTopTable* tt, int owner);
TARVO_DB_API void JkTtAttrEdgDelAll(JsApplTopTable* tt, int owner, int type);
TARVO_DB_API void JkTtAttrPEdgDelAll(JsApplTopTable* tt, int owner);
TARVO_DB_API void JkTtAttrPEdgDelAll(JsApplTopTable* tt, int owner, int type);
TARVO_DB_API void JkTtAttrShlDelAll(JsApplTopTable* tt, int owner);
TARVO_DB_API void JkTtAttrShlDelAll(JsApplTopTable* tt, int owner, int type);

// Face shortcuts on the face {shell, index}. A face that cannot be fetched is
// logged and answered with 1 (add, delete) or null (get).
TARVO_DB_API int JkFcAttrAdd(JsApplTopTable* tt, const JsXRef2* face, JsTtAttr* attr);
// The first attribute of the owner, any type.
TARVO_DB_API JsTtAttr* JkFcAttrGet(JsApplTopTable* tt, const JsXRef2* face, int owner);
// A null attribute gives 0 without fetching the face.
TARVO_DB_API int JkFcAttrDel(JsApplTopTable* tt, const JsXRef2* face, JsTtAttr* attr);
