#pragma once
// Entity attributes (class 178): what an object (a shell, a face, a
// history member) carries of its own, attached to it: its material (kind 4,
// with the own-material flag) and the part attribute it names.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kCdEntAtClass = kCdClsEntAt;
constexpr int kCdEntAtRevision = 0;
constexpr int kCdEntAtNameMax = 32;
constexpr int kCdEntAtVarPartAttr = 52;  // variable 52: the part attribute the object names

// What CdObjEntAtDel deletes.
constexpr int kCdEntAtKindWhole = 0;     // the entity attribute with all it holds
constexpr int kCdEntAtKindMaterial = 4;  // its material attribute (class 116)

// The stored record of class 178, revision 0 (144 bytes).
struct JsCdEntAt {
  char name[kCdEntAtNameMax];  // the attribute's name, 0-terminated (empty as made)
  int32_t partAttr;            // the part attribute the object names (variable 52), -1 none
  int32_t mtat;                // the object's own material attribute (class 116), -1 none
  uint8_t reserved[95];        // 0, kept for the stored form
  uint8_t ownMaterial;         // 1 while the object keeps a material of its own
  uint8_t reserved2[8];        // 0, kept for the stored form
};
static_assert(offsetof(JsCdEntAt, partAttr) == 32 && offsetof(JsCdEntAt, mtat) == 36 &&
                  offsetof(JsCdEntAt, ownMaterial) == 135 && sizeof(JsCdEntAt) == 144,
              "the own-material flag is byte 135 of the entity attribute");

// The entity attribute attached to the object: its index, -1 when it has
// none or the handle names no live object.
TARVO_DB_API int CdObjEntAtInq(JsObjHandle* h);
// Non-zero when the object carries an entity attribute attached to it.
TARVO_DB_API int CdObjEntHasInhAt(JsObjHandle* h);
// A copy of the entity attribute's record; 1 for another class (out
// untouched).
TARVO_DB_API int CdEntAtGet(JsObjHandle* entAt, JsCdEntAt* out);
// *own := 1 when the object's entity attribute has its own-material flag
// set, else 0 (also without one). 1 for a dead object.
TARVO_DB_API int CdEntAtOwnMaterial(int object, int* own);
// Gives the object a material of its own: its entity attribute (made and
// attached when it has none) takes a material attribute (made when it has
// none) with the name and density (null keeps either; a new one starts from
// the active material) and the own-material flag. 1 on failure: what was
// made is deleted again, an existing attribute keeps what it had unless the
// last write failed.
TARVO_DB_API int CdObjEntAtMtatSet(int object, const char* name, const double* density);
// Deletes the object's entity attribute of a kind: kind 4 its material
// attribute (the own-material flag cleared), kind 0 the whole attribute.
// An object without one: 0, nothing changes. 1 for another kind (logged)
// or a dead object, nothing changed; 1 when a deletion fails.
TARVO_DB_API int CdObjEntAtDel(int object, int kind);
// The entity attributes (class 178) of an attribute list (a group, named by
// its first member): CdEntAtListMsgIdx sends the request to each, in list
// order (a list below 1: 0; else the group message's status);
// CdEntAtListNext gives the next one after *iterator (0 to start) in
// *attribute and moves *iterator on: 1 while it gives one, 0 at the end
// (*attribute -1) or for a list that cannot be read.
TARVO_DB_API int CdEntAtListMsgIdx(int list, JsObjMsg* request);
TARVO_DB_API int CdEntAtListNext(int list, int* iterator, int* attribute);
// The map update of the data-level update (a method-11 callback over a
// part's attribute list): an entity attribute whose part attribute or
// material names no live object has that field cleared (-1, the attribute
// marked changed). 0 for other objects; 1 when the mark fails (the
// attribute as it was).
TARVO_DB_API int CdEntAtMapObjUpdateCb(JsObjHandle* h, JsObjMsg* msg);

// The registrar of class 178.
TARVO_DB_API void CdEntAtClassSetup();
