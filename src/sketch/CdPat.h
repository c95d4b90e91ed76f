#pragma once
// Named point attributes (class 149): how points are shown, one wire
// attribute under a name. Parts, sketches and sheets each own one.
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "om/OmTypes.h"

constexpr int kCdPatClass = kCdClsPat;
constexpr int kCdPatNameMax = 32;  // the stored name's bytes

// The stored record: 36 bytes, revision 0.
struct JsCdPat {
  char name[kCdPatNameMax];  // the attribute's name, 0-terminated
  JsWireAt value;            // colour, line type, width and the spare byte
};
static_assert(sizeof(JsCdPat) == 36, "a point attribute record is 36 bytes");

// Adds a point attribute of that name (cut to 31 characters) and value to
// the active bin; the new object in *out. 1 when the object manager refuses
// (nothing is added).
TARVO_DB_API int CdPatCreate(const char* name, const JsWireAt* value, JsObjHandle* out);
// Adds the point attribute named name + "@PAT" (a name of 28 to 31
// characters first loses its last four, a longer one is cut so the suffix
// fits) with the default point attribute of class source; its index in
// *index (-1 on failure). 1 when the add fails.
TARVO_DB_API int CdPatCreateGlobal(int source, const char* name, int* index);
// The value; 1 for another class (the value untouched).
TARVO_DB_API int CdPatGet(JsObjHandle* h, JsWireAt* value);
// Marks the object changed and stores the value; 1 for another class or a
// failed mark (the record untouched).
TARVO_DB_API int CdPatSet(JsObjHandle* h, const JsWireAt* value);
// The name (32 bytes) and value of the point attribute an input item names,
// read with bin slot 0 current (the previous slot put back). Both outputs
// are cleared first; the first failing step's status, 1 for another class.
TARVO_DB_API int CdPatInp(int data, int item, char* name, JsWireAt* value);
// Replaces the point attribute stored for an input item: with bin slot 0
// current and undo recording off (both put back), adds a point attribute of
// that name and value, stores its index for the item and deletes the item's
// old object, if any. The first failing step's status: a failure before the
// store leaves the document as it was (the new object deleted again); a
// failed deletion of the old object leaves it in the bin, the item naming
// the new one.
TARVO_DB_API int CdPatInpReplace(int data, int item, const char* name, const JsWireAt* value);
// The registrar of class 149.
TARVO_DB_API void CdPatClassSetup();
