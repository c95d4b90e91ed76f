#pragma once
// Handles: refreshing them, class tests, object state.
#include "om/OmTypes.h"

// Fill h->obj from h->idx in the active bin; 0 when the object is live. The
// forms without Err are probes: a dead handle is an answer and is not logged
// (a null handle or bin is, in every form).
TARVO_OM_API int OmUpdHandle(JsObjHandle* h);
TARVO_OM_API int OmUpdHandleErr(JsObjHandle* h);      // reports a failure
TARVO_OM_API int OmUpdHandle_NoSwap(JsObjHandle* h);  // does not swap a record in
TARVO_OM_API int OmUpdHandleErr_NoSwap(JsObjHandle* h);
TARVO_OM_API int OmUpdHandle_Fast(JsObjHandle* h);
TARVO_OM_API int OmUpdHandle_Bin(JsObjBin* bin, JsObjHandle* h);
TARVO_OM_API int OmUpdHandleErr_Bin(JsObjBin* bin, JsObjHandle* h);

// Class id of the object (filling h->obj); kOmNoClass when there is none.
constexpr int kOmNoClass = -1;
TARVO_OM_API int OmBinObjClass(JsObjBin* bin, JsObjHandle* h);
TARVO_OM_API int OmBinObjClassIdx(JsObjBin* bin, int index);
// 0 when live and of class cls, else non-zero (the Err form reports).
TARVO_OM_API int OmBinObjClassErr(JsObjBin* bin, JsObjHandle* h, int cls);
TARVO_OM_API int OmBinObjCheck(JsObjBin* bin, JsObjHandle* h, int cls);

// Non-zero when the object is inactive (header flag 0x10); a missing object is not.
TARVO_OM_API int OmBinObjInactive(JsObjBin* bin, JsObjHandle* h);
TARVO_OM_API int OmObjInactiveIdx(int index);
TARVO_OM_API int OmObjInactiveIdx_Bin(JsObjBin* bin, int index);
// Inactive, or a backup copy (backup flag kOmBackupCopy).
TARVO_OM_API int OmObjInactiveOrBackup(JsObjHandle* h);
// Non-zero for display-data objects (classes 14, 66, 74, 75, 151, 154, 155, 157 to 161).
TARVO_OM_API int OmObjIsDisplay(JsObjHandle* h);
TARVO_OM_API int OmObjIsDisplayIdx(int index);

// Bring the object into memory (records never leave memory here).
TARVO_OM_API int OmBinObjGet(JsObjBin* bin, JsObjHandle* h);
TARVO_OM_API int OmBinObjGet(JsObjBin* bin, int index, JsObjHandle* out);
// Lock for direct reading; saved receives the lock depth before the call.
TARVO_OM_API int OmBinObjLock(JsObjBin* bin, JsObjHandle* h, int* saved);
TARVO_OM_API int OmBinObjUnLock(JsObjBin* bin, JsObjHandle* h, int* saved);
TARVO_OM_API int OmObjLockErr(JsObjHandle* h);
TARVO_OM_API int OmMemSwapIn(JsObjHandle* h);
TARVO_OM_API int OmNetSwapOut(JsObjHandle* h, int flag);

// Process index of an object (0 none).
TARVO_OM_API int OmObjProcIdx(JsObjHandle* h);
// Stamps every object of the net under index with value.
TARVO_OM_API int OmNetSetProcIdx(int index, int value);
