#pragma once
// Setting, generating and updating object names through the objects' own
// name (32) and name-update (16) messages.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// Method 32 with word 1 the text; the handler's status (1, logged, for a
// null handle or text).
TARVO_DB_API int CdObjSetName(JsObjHandle* h, const char* text);
// Reads the source's name by method 32 and sets a non-empty one on the
// target by method 32; when the source has a name attribute the target gets
// a new one of that name in place of its own. 1 when either message fails
// or the attribute cannot be made (logged kDbErrNoService when no name
// attributes are installed; the target keeps its old attribute), else 0.
TARVO_DB_API int CdObjCpName(JsObjHandle* source, JsObjHandle* target);
// Method 16 with word 1 the name and the flag byte 1.
TARVO_DB_API int CdObjUpdName(JsObjHandle* h, JsOmName* name);

// The block method 16 carries by index: four texts of 256 characters, each
// empty unless given.
struct JsObjNameUpd {
  char text[4][256];
};
static_assert(sizeof(JsObjNameUpd) == 1024);

// CdObjUpdName3(index, 0, a, s1, s2, s3, s4, 0).
TARVO_DB_API int CdObjUpdName2(int index, int a, const char* s1, const char* s2, const char* s3, const char* s4);
// Method 16 by index in the active bin with word 1 the block of the given
// texts (each cut to 255 characters), word 5 p, word 6 b and the flag byte a.
TARVO_DB_API int CdObjUpdName3(int index, intptr_t p, int a, const char* s1, const char* s2, const char* s3,
                               const char* s4, intptr_t b);

// base + "_<kind><n>" into dst of size bytes: the suffix (at most 16
// characters) is kept whole and the base cut to fit. 1 (nothing written)
// when not even one character of the base fits, or for a null argument.
TARVO_DB_API int CdObjGenNameUtil(const char* base, const char* kind, int n, char* dst, int size);
// CdObjGenNameUtil into 32 characters, then CdObjSetName.
TARVO_DB_API int CdObjSetGenName(JsObjHandle* h, const char* base, const char* kind, int n);
// The same with method 32 delivered in the given document and bin.
TARVO_DB_API int CdObjCreateGenName(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, const char* base, const char* kind,
                                    int n);
