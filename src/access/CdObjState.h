#pragma once
// An object's state in the history: suppression, edit lock, freezing,
// regeneration, modification stamps, label conversion, the explicit flag,
// the replay group and the check of objects made by a newer application.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// The context block of the regenerate message (39), zeroed by the sender.
struct JsObjRegenCtx {
  uint8_t flag;       // the caller's flag
  uint8_t skipXform;  // 1: regenerate without applying the transform
  uint8_t pad[2];
  int32_t rest[6];  // the handlers' own words
};
static_assert(sizeof(JsObjRegenCtx) == 28);

TARVO_DB_API int CdObjSuppress(JsObjHandle* h, int flag);          // method 56, word 1 -> flag
TARVO_DB_API int CdObjLockEditGet(JsObjHandle* h, uint8_t* lock);  // lock := 0; method 88, word 2
TARVO_DB_API int CdObjLockEditSet(JsObjHandle* h, int value);      // method 88, word 1
// The frozen value (method 121, word 2, preset 0); 0 for an index below 1.
TARVO_DB_API int CdObjIsFrozen(int index);
// Method 121, word 1 -> value; 0 without sending for an index below 1.
TARVO_DB_API int CdObjFrozenSet(int index, int value);

// Method 39 with a zeroed context whose flag is flag; JgCdRegenIsActive is 1
// for the delivery and restored after.
TARVO_DB_API int CdObjRegen2(JsObjHandle* h, int flag);
TARVO_DB_API int CdObjRegen(JsObjHandle* h);
TARVO_DB_API int CdObjRegenIdx(int index);  // 0 without sending below 1
// Method 39 with the skip-transform byte set; JgCdRegenIsActive untouched.
TARVO_DB_API int CdObjRegen_SkipXform(JsObjHandle* h);

// Modification and regeneration stamps, by index in the active bin.
TARVO_DB_API int CdObjLastMod(int index);                        // method 52
TARVO_DB_API int CdObjInqLastMod(int index, uint32_t* stamp);    // stamp := 0; words 1 and 2
TARVO_DB_API int CdObjMsgIdxSend(int index, uint32_t* stamp);    // the same, flag byte 1
TARVO_DB_API int CdObjLastRegen(int index);                      // method 55
TARVO_DB_API int CdObjInqLastRegen(int index, uint32_t* stamp);  // words 1 and 2, not preset
TARVO_DB_API int CdObjStartMod(int index);                       // method 58
TARVO_DB_API int CdObjStartModGet(int index, uint32_t* stamp);   // stamp := 0; words 1 and 2
TARVO_DB_API int CdObjIsMod(int index, intptr_t a, intptr_t b);  // method 51, words a and b

// Method 49 to the object's network with word 1 -> (flag == 0), in slot slot
// (below 0: the active one) and, with noUndo set, without undo recording;
// slot and undo switch restored. The status.
TARVO_DB_API int CdObjCvtLbl(int index, int slot, int flag, int noUndo);
// Method 60 to the network in slot 0 without undo recording; restored after.
TARVO_DB_API int CdObjToFrac(int index);

// Byte variable 78 (0 when the handle names no object), read while the
// inactive bit is cleared.
TARVO_DB_API int CdObjIsExplicit(JsObjHandle* h);
TARVO_DB_API int CdObjIsExplicitIdx(int index);
// Whether the object is in the replay group (variable 366 of the active
// target, read in the target's slot 4); 0 without a target object.
TARVO_DB_API int CdObjInReplayList(int index);

// 1 when the object was made by a newer application than JgCadVersion
// (variable 103, else 84): the first time for a file, error 723 (target name,
// version / 100) is logged, application function 73 called and the file
// noted in the name list that object 4 of slot 0 heads. Else 0.
TARVO_DB_API int CdObjVersionCheck(JsObjHandle* h);
