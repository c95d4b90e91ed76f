#pragma once
// The message every accessor sends: a zeroed record with the method, argument
// words 1 and 2, depth 250 and closing word -1, delivered by the object
// manager to the handler the object's class registered for that method in
// the current document's active bin. Internal to the library.
#include <cstdint>

#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db {

// Zeroes *m and fills it as the accessors send it.
void ObjMsgMake(JsObjMsg* m, uint32_t method, const void* arg1, const void* arg2);

// The active bin of the current document (JgOm), null when there is none.
JsObjBin* ObjActiveBin();

// Delivers m to the object h names in the current document's active bin and
// returns the handler's status. Without a current document the manager
// refuses (non-zero) like any other missing object.
int ObjMsgSend(JsObjHandle* h, JsObjMsg* m);

// Builds and sends one accessor message to h with the two argument words; a
// null handle is logged under op and refused (1), and an exception in flight
// is caught and reported under op.
int ObjMsgSendOp(JsObjHandle* h, uint32_t method, const void* a1, const void* a2, const char* op);

// Sends m on to the object attached to h: its linked index, when that is 1
// or more and not h's own; 0 when there is none. h is refreshed first (1
// when it names no live object).
int ObjMsgFwdLinked(JsObjHandle* h, JsObjMsg* m);

}  // namespace Halvern::Tarvo::Db
