#pragma once
// The pick echo: a group of objects in the document's global bin that are
// shown as picked. The host keeps the group's index (its function 91
// answers where).
#include "DbApi.h"

// The place of the echo group's index that the host's function 91 gives
// (0 or below while there is no group), null without the function.
TARVO_DB_API int* CdPickEchoGet();
// Adds the object (an index in the global bin) at the end of the echo
// group, creating the group first when there is none, in the global bin
// with undo recording off (the active slot and recording put back). 0; 1
// without the host's place, or when the group cannot be made (nothing
// stored then) or the object not added.
TARVO_DB_API int CdPickEchoAdd(int obj);
// Removes every echo object from the pick list (as the path [-5, member])
// and deletes the group (its index 0 then), as CdPickEchoAdd works. 0, 0
// without a group; 1 without the host's place or when the group cannot be
// listed or deleted.
TARVO_DB_API int CdPickEchoClear();
// Sends the message (no arguments) to every echo object that is not in the
// highlight list as a root entry, with the target's matrix current (the
// path environment put back after), as CdPickEchoAdd works, stopping at the
// first failure, whose status comes back. 0, 0 without a group; 1 without
// the host's place or when the group cannot be listed.
TARVO_DB_API int CdPickEchoDispMsg(int msg);
// CdPickEchoDispMsg with the display message (6).
TARVO_DB_API int CdPickEchoDisp();
// Picks among the echo objects during a pick pass: msg is the pass's pick
// message (arg1 its JsPickRec). The record's picked path becomes [-5]; when
// the group exists, the record's echo flag is set and it has a pick test,
// the message goes to the group (features picked by the features' pick
// method for the call), as CdPickEchoAdd works. A failure of the group's
// answer comes back with the path environment put back and the picked path
// as the group left it; otherwise 0 with the picked path and environment
// put back. 1 (logged) for a message without a record.
struct JsObjMsg;
TARVO_DB_API int CdPickEchoPick(JsObjMsg* msg);
