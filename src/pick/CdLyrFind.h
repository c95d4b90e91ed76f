#pragma once
// Finding layer objects: by number or name in the active target or below a
// root, an object's layer, and the description variable of one layer object.
#include "DbApi.h"
#include "om/OmTypes.h"
#include "pick/CdLayer.h"

// Lookups answer "not found" through a handle of {-1, 0, 0} and status 0;
// only a missing target bin or a failed read gives 1. Those that reach the
// target's layers make its bin the active bin for the call and restore the
// bin before (JgOmActiveVBOFile -1) on every way out.

// The layer object of a layer number in the target: *out := {-1, 0, 0},
// then, walking the target's layers (CdTargTravLyr), the index of the first
// whose layer byte (method 35) is the number. 0 whether found or not; 1 only
// when the target's bin cannot be reached. out may be null (the walk still
// runs).
TARVO_DB_API int CdLyrGetById(int layer, JsObjHandle* out);
// The same below a part, sheet or animation root (any other root finds
// nothing); 0 always with a non-null handle (1, logged, with a null one).
TARVO_DB_API int CdLyrGetByIdInObj(JsObjHandle* root, int id, JsObjHandle* handle);
// The first layer object of the target named name (exactly). 1 when the name
// is not a valid name (CdNameIsOkUtil, 32 bytes, mode -2 on a copy), the
// handle null or the target's bin cannot be reached.
TARVO_DB_API int CdLyrGetByName(const char* name, JsObjHandle* handle);
// The number of the layer named name: 1 for an empty name, a null pointer or
// no such layer (*id untouched then).
TARVO_DB_API int CdLayerSearch(const char* name, int* id);
// 1 when a layer object of number id exists in the target, else 0.
TARVO_DB_API int CdLayerExists(int id);
// The layer object of obj: obj itself for a layer, else the layer object of
// the number its general attributes carry. Attributes without a layer or no
// layer object of the number: error 85 with the object's name, 1, handle
// {-1, 0, 0}.
TARVO_DB_API int CdLyrGet(JsObjHandle* obj, JsObjHandle* handle);
// The description variable of a layer object in the active bin: its name
// (32 bytes), its description (info's mask; the reader releases info->objs)
// or stored (only the masked fields change). 1 when the variable cannot be
// read or written.
TARVO_DB_API int CdLyrNameGet(JsObjHandle* layerObj, char* name);
TARVO_DB_API int CdLyrInforGet(JsObjHandle* layerObj, JsLyrInfo* info);
TARVO_DB_API int CdLyrInforSet(JsObjHandle* layerObj, JsLyrInfo* info);
// Deletes the layer object of index (the object manager's delete); its
// status.
TARVO_DB_API int CdLyrDelete(int index);
// The object's layer number (CdObjGetLyrId) as a 32-bit value (0 when it
// has none); the status.
TARVO_DB_API int CdObjLyrIdGet(JsObjHandle* obj, int* id);
// table[0..255] := -1, then for every layer of the target the index of its
// layer object at its number (the first layer of a number wins). 1 when
// the target's bin cannot be reached or the table is null.
TARVO_DB_API int CdLyrObjAll(int* table);
// The lowest layer number no layer of the target uses; *id stays when all
// 256 are used. 1 when the layers cannot be listed.
TARVO_DB_API int CdTargLyrNum(int* id);
