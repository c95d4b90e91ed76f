#pragma once
// Finding a named object in the display traversal of the active target,
// through the pick-by-name test every displayed class answers.
#include <cstdint>

#include "DbApi.h"
#include "om/OmMethods.h"
#include "om/OmTypes.h"
#include "pick/JsPickPath.h"

// The display message that finds an object by name.
constexpr uint32_t kCdDispMsgFindName = kOmMethodFindName;

// Finds the object of the target's display named name (byte for byte):
// out := its pick path (count and 200 entries). Display message 40 goes to
// the target with a pick record (pick/CdPickRec.h) that seeks the name;
// only the classes the document's pick filter admits are tested. out->count := -1 first; 0
// with the count still -1 when there is no target object or nothing has the
// name. A name of 256 bytes or more raises error 101 and gives 1; a path
// that cannot be entered or a traversal that fails gives 1.
TARVO_DB_API int CdTargFindName(const char* name, JsPickPath* out);
