#pragma once
// Entity attributes: small records hung on a shape, shell, face, loop,
// pre-edge, edge or vertex of a topology table through the attrs ring of its
// record head. A ring is circular and doubly linked; a free attribute is a
// ring of one. Each record kind has a class table whose handlers duplicate,
// split and delete it.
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

TARVO_DB_API extern const JsTtAttrClass JgTtAttrClassBase;

// A base attribute (JkMemAlloc; null when out of memory).
TARVO_DB_API JsTtAttr* JkTtAttr(int owner, int type, int id);
TARVO_DB_API void JkTtAttrInit(JsTtAttr* attr, int owner, int type, int id);
TARVO_DB_API int JkTtAttrUnInit(JsTtAttr* attr);
// Delete handler of the base kind: frees the record and clears the pointer.
TARVO_DB_API int JkTtAttrDel(JsTtAttr** attr);
// A copy of the whole record as a ring of one; 1 for a null attribute (out
// cleared) or a failed allocation.
TARVO_DB_API int JkTtAttrDup(JsTtAttr* attr, JsTtAttr** out);
// Duplicates the attribute onto the entity (null arguments: 0).
TARVO_DB_API int JkTtAttrCopy(JsTtAttr* attr, JsTtEntBase* ent);
// Duplicates the attribute onto every non-null entity of a list of entity
// pointers; 1 at the first failure.
TARVO_DB_API int JkTtAttrSplit(JsTtAttr* attr, JsListObj* entities);

// Ring operations on an entity record.
// 1 for a null entity; a null attribute is ignored. The first attribute
// becomes the head; later ones go directly after the head.
TARVO_DB_API int TtBaseAddAttr(JsTtEntBase* ent, JsTtAttr* attr);
// First attribute from the head with that owner and type (type 0: any).
TARVO_DB_API JsTtAttr* TtBaseGetAttr(JsTtEntBase* ent, int owner, int type);
// Unlinks the attribute (moving the entity's head when it was the head) and
// runs its class's delete handler; a null attribute gives 0.
TARVO_DB_API int TtBaseKillAttr(JsTtEntBase* ent, JsTtAttr* attr);
// Kills the head until the ring is empty; stops at the first failing delete.
TARVO_DB_API int TtBaseKillAttrAll(JsTtEntBase* ent);
