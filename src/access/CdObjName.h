#pragma once
// Object names as errors and messages show them: the object's answer to
// method 32, or its index when it has none.
#include "DbApi.h"
#include "om/OmTypes.h"

// name := empty; then the object's own name (method 32, word 2 the name).
// Delivered: an empty name or "*" becomes "#<index>". Not delivered and an
// index above 0: "<message 52> #<index>". Otherwise the name stays empty.
// Returns 0 (1, logged, for a null name).
TARVO_DB_API int CdObjGetName2(JsObjHandle* h, JsOmName* name);
// The object's name: name := empty; the name of its name attribute, when it
// has one, and the status of the handle's refresh; else CdObjGetName2. 1
// (logged) for a null name.
TARVO_DB_API int CdObjGetName(JsObjHandle* h, JsOmName* name);
// name := empty; an index below 1 is returned as it is; else CdObjGetName on
// {index, null, 0}.
TARVO_DB_API int CdObjGetNameIdx(int index, JsOmName* name);
// CdObjGetName2 with the message delivered in the given document and bin;
// the composed texts are cut to 32 characters.
TARVO_DB_API int CdDocObjGetName2(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, JsOmName* name);
// The object's name in the given document and bin: its name attribute's
// there (the handle refreshed in that bin), else CdDocObjGetName2.
TARVO_DB_API int CdDocObjGetName(JsObjDoc* doc, JsObjBin* bin, JsObjHandle* h, JsOmName* name);
// name := empty; the name attribute's name as CdObjGetName gives it, else
// method 32 alone (no "#<index>" for a nameless object) and the handler's
// status.
TARVO_DB_API int CdObjInqName(JsObjHandle* h, JsOmName* name);
// The name as CdObjGetName gives it, in one buffer of 256 characters that
// every call overwrites; the buffer.
TARVO_DB_API const char* CdObjName(JsObjHandle* h);
TARVO_DB_API const char* CdObjNameIdx(int index);
// "<class name> [<object name>]" into buffer (size bytes, cut at a
// character boundary); 0, or 1 (logged) for a null buffer or a size below 1.
TARVO_DB_API int CdObjClassAndName(JsObjHandle* h, char* buffer, int size);
// Shows "<class name> <index>" in the message area, and for an object of a
// root class also its class-and-name text; nothing for a handle that names
// no object. 0.
TARVO_DB_API int CdObjMessage(JsObjHandle* h);
