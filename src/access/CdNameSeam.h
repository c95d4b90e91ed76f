#pragma once
// The operations of the neighbouring access families (target traversals,
// groups, UIDs, object reuse) that names and target look-ups call, reached
// through this one place. Each fails with 1 and logs the missing service
// until it is bound to its operation; the UID read sends the UID message
// itself. Internal to the library.
#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db {

// The history group of the target's part (idx -1 first; 0 for a non-part).
int SeamTargHistIdx(int* idx);
// The member of group named name, {index or -1, null, 0}.
int SeamGrpFindName(int group, const char* name, JsObjHandle* out);
// The object's UID (unset first): message 15, the status of the message.
int SeamObjUid(JsObjHandle* h, JsUid* uid);
// The feature of part with that UID, and its name (32 bytes) when asked.
int SeamPartFtrByUid(JsObjHandle* part, const JsUid* uid, JsObjHandle* out, char* name);
// The object being reused (mode -1): its index.
int SeamObjReuse(int mode, int* idx);
// The first view of the target named name (found -1 when none); a positive
// traversal status fails.
int SeamTargViewFind(const char* name, int* found);

}  // namespace Halvern::Tarvo::Db
