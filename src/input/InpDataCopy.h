#pragma once
// Copies of input records and their inputs between bin slots, and making a
// record or an input persistent: its pick paths turned into topological
// labels by the label-conversion message.
#include "DbApi.h"

// The manager's copies with label mapping (JgCdLblMapOff) and UID
// assignment (JgUidDisable) switched off for the call, both put back after.
// An input record (an index list) is copied with the objects of its entries,
// entry 0 included, and the copy's entries name those copies. 0 with *newObj
// the copy; 1 when the copy cannot be made (*newObj -1).
TARVO_DB_API int CdCopyData(int srcSlot, int obj, int dstSlot, int* newObj);
// As CdCopyData, leaving out the members of a group the object heads.
TARVO_DB_API int CdCopyDataNoGrp(int srcSlot, int obj, int dstSlot, int* newObj);
// As CdCopyData with undo recording also off for the call.
TARVO_DB_API int CdCopyData2(int srcSlot, int obj, int dstSlot, int* newObj);
// The manager's list copy (an object reached from several is copied once)
// with the copy switches.
TARVO_DB_API int CdCopyListData(int count, int srcSlot, const int* src, int dstSlot, int* copies);
// Undo off: copies obj from the active slot into slot 0 (the input bin)
// with the copy switches; undo and the slot are restored.
TARVO_DB_API int CdDataCopy(int obj, int* newObj);

// Makes an object of the active bin persistent. An input record first loses
// what entry 0 keeps (its net deleted, entry 0 := -1; undo recording off
// while slot 0 is active), then every entry's net gets the label-conversion
// message with mode 0, each object reached also offered to the feature
// tree's unlink hook (JgDbInpCalls) when one is installed. Any other object
// gets the message on its own net. The message status; 1 when entry 0
// cannot be cleared.
TARVO_DB_API int CdDataPersist(int obj);
