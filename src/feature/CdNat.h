#pragma once
// Name attributes (class 127): the name an object carries in an attached
// attribute, kept apart from its own name (a shell named by a table).
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kCdNatClass = kCdClsNameAt;
constexpr int kCdNatRevision = 0;
constexpr int kCdNatNameMax = 32;  // the bytes of the name

// The stored record of class 127, revision 0 (36 bytes).
struct JsCdNat {
  char name[kCdNatNameMax];  // the name, 0-terminated
  int32_t value;             // the caller's value (-1 as the callers make it)
};
static_assert(offsetof(JsCdNat, value) == 32 && sizeof(JsCdNat) == 36, "the stored name attribute");

// Makes a name attribute holding the name (cut to 31 characters) and the
// value and attaches it to the owner (an object index), replacing the
// owner's name attribute; *out := its handle ({-1} on failure). 1 for a
// null argument (logged), an owner that is no live object, or when either
// step fails: the owner keeps its name attribute and nothing is added.
TARVO_DB_API int CdNatCreate(int value, int owner, const char* name, JsObjHandle* out);
// The owner's (an object index) name attribute: its name into the name
// record (OmNameCpy of an object-manager name), 0; -1 when the owner has
// none (the name untouched); 1 when the look-up fails (no live owner) or
// the name cannot be set.
TARVO_DB_API int CdNatGet(int owner, JsOmName* name);
// CdNatGet in the given bin.
TARVO_DB_API int CdBinNatGet(JsObjBin* bin, int owner, JsOmName* name);

// The registrar of class 127.
TARVO_DB_API void CdNatClassSetup();
