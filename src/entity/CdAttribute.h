#pragma once
// Objects that carry attributes for other objects: the attribute object
// (class 103, a short name, a value and an integer hung on an owner, one per
// kind), the named surface attribute (class 108) and the maker of empty
// shape objects (class 41) for the conversion of tables into objects.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "om/OmTypes.h"

constexpr int kCdSatClass = kCdClsSat;
constexpr int kCdSfatClass = kCdClsSfat;
constexpr int kCdShapeClass = kCdClsShape;

// The attribute record (40 bytes, stored as it stands). Its kind (0 to 255)
// is the header's revision byte; the class is registered with revision 255
// and never upgraded.
struct JsCdSat {
  char name[20];  // up to 19 characters and a terminating zero
  uint8_t pad0[4];
  double value;
  int32_t integer;  // kind 16: the index of another object, mapped on copy
  uint8_t pad1[4];
};
static_assert(sizeof(JsCdSat) == 40, "an attribute record is 40 bytes");
static_assert(offsetof(JsCdSat, value) == 24 && offsetof(JsCdSat, integer) == 32, "attribute fields");

// The named surface attribute (revision 0, 81 bytes, stored as it stands).
struct JsCdSfat {
  char name[32];
  JsSurfAt at;
};
static_assert(sizeof(JsCdSfat) == 81, "a named surface attribute is 81 bytes");

// Attribute objects, in the active bin, owner and objects by index.
// Adds an attribute of that kind and attaches it to the owner. A source
// name longer than 19 characters is cut in the caller's record too. 1 when
// either step fails (an object that cannot be attached is deleted again).
TARVO_DB_API int CdSatCreate(int owner, uint8_t kind, JsCdSat* src, int* index);
// Removes the owner's attribute of that kind (only that kind, 0 included);
// the status, 0 when it has none.
TARVO_DB_API int CdSatDel(int owner, uint8_t kind);
// The owner's attribute of that kind: 0 and the record, -1 when it has none
// (out untouched), 1 when the search or the object fails.
TARVO_DB_API int CdSatGet(int owner, uint8_t kind, JsCdSat* out);
// Replaces the owner's attribute of that kind. When the new one cannot be
// made the old one is made again from its copy; 1.
TARVO_DB_API int CdSatSet(int owner, uint8_t kind, JsCdSat* src);
// Copies every attribute object attached to source onto target, each
// replacing target's of its kind; 0 for source == target. 1 when an object
// of the chain cannot be reached or a copy cannot be made (target keeps the
// attribute it had of that kind).
TARVO_DB_API int CdObjOwnerChainHas(int source, int target);
// The registrar of class 103.
TARVO_DB_API void CdSatClassSetup();

// Named surface attributes.
// Adds one under the name (cut to 31 characters) to the active bin; 1 when
// the add fails.
TARVO_DB_API int CdSfatCreate(const char* name, const JsSurfAt* at, int* index);
// The surface attribute; 1 for another class.
TARVO_DB_API int CdSfatGet(JsObjHandle* h, JsSurfAt* at);
// Marks the object changed and stores the surface attribute; 1 for another
// class or a failed mark.
TARVO_DB_API int CdSfatSet(JsObjHandle* h, const JsSurfAt* at);
// The name (32 bytes) and surface attribute of the object an input field
// names, read in the bin of slot 0 (the active slot put back): the failing
// step's status, 1 for another class, with the name empty and the attribute
// zeroed.
TARVO_DB_API int JkInpSfat(int data, int field, char* name, JsSurfAt* at);
// The registrar of class 108.
TARVO_DB_API void CdSfatClassSetup();

// Adds an empty shape object {0, -1, 0, 0} to the active bin; 1 when the add
// fails.
TARVO_DB_API int CdClass41AddNew(int* index);
