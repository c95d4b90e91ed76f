#pragma once
// Names the user sees for an object: its own name or else the name of the
// feature that made it, and the list of every name an object network holds.
#include "DbApi.h"
#include "core/JkList.h"
#include "om/OmTypes.h"

// name := empty; the object's own answer to method 32 when that is not
// empty; otherwise the handle is moved to the feature that made it
// (CdMapToFtr: only while a part is the target and the object is no history
// object) and named as CdObjGetName does, whose status is returned. 1
// (logged) for a null handle or name.
TARVO_DB_API int CdObjOrFtrName(JsObjHandle* h, JsOmName* name);

// *list := a new list (kind 2) of 32-byte name records (JsOmName), one per
// object of root's network (of the active bin without a root) that carries a
// non-empty name attribute, in traversal order; entity attributes (class
// 178) are left out and assembly-owned data is ignored. The caller owns the
// list and the names in it (OmNameDel each, then JkListDel). A list that
// cannot be made leaves *list null and answers 0. A name that cannot be
// read or appended ends the walk: *list holds the names found before it and
// 1 is returned (logged). 0; 1 (logged) for a null list.
TARVO_DB_API int CdObjInqTagList(JsObjHandle* root, JsListObj** list);
