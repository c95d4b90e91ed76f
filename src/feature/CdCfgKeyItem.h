#pragma once
// Per-configuration values of an object: the suppression state (method
// 124), the request to take the active configuration's values (method 125),
// and the key items that hold one value per configuration id, with the
// older integer lists of keys they replace.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// The suppression-state block of method 124 (argument word 1 points to it).
struct JsCfgSuppState {
  int32_t dir;  // 0 read, 1 write
  int32_t cfg;  // the configuration id
  int32_t s1, s2, s3;
};
static_assert(sizeof(JsCfgSuppState) == 20, "a suppression-state block is five words");

// The configuration request block of method 125 and its three sub-records.
struct JsCfgRequest {
  int32_t mode;     // 2
  int32_t stateId;  // the active configuration's part state id
  int32_t* words;   // four words, -1 when sent
  void* list;       // a core list, empty when sent; released after the message
  int32_t* pair;    // {1, 0} when sent
};

// Method 124 with a read block (values preset 0) to {index, null, 0}; the
// outputs given (each may be null) := the block's values. Returns s3.
TARVO_DB_API int CdObjCfgSuppStateGet(int index, int cfg, int* s1, int* s2, int* s3);
// Method 124 with a write block; the status.
TARVO_DB_API int CdObjCfgSuppStateSet(int index, int cfg, int s1, int s2, int s3);
// The key item of the ring from start whose variable 372 is the key: its
// index, or -1 (also for a start below 1, a member that cannot be reached,
// or after one pass over the ring).
TARVO_DB_API int CdObjCfgItemFind(int start, int key);
// Sets the key's value (and text) in the owner's key items, whose head is
// *group: a value 0 with no text deletes the key's item (nothing when there
// is none); else the item is changed or made and added to the group. 0, or 1.
TARVO_DB_API int CdObjKeyItemSet(JsObjHandle* owner, int* group, int key, int value, const char* text);
// flag := 1 when the key's item holds a value whose magnitude is above 0.5,
// text := its text (both 0 first). 0 (also without an item), or 1 for a key
// below 0 or an item that cannot be read.
TARVO_DB_API int CdObjCfgSuppFlagGet(int head, int key, int* flag, const char** text);
// Deletes the object the field names with its network, the owner marked
// changed first; the field is then -1. 0 (also for a field below 1), or 1.
TARVO_DB_API int CdObjTouchNetDel(JsObjHandle* owner, int* object);
// Removes the key from what the holder names: from a key-item group its
// item; from an integer list the key (a list of just that key is deleted).
// 0 (also when the key is not held), or 1.
TARVO_DB_API int CdObjKeyItemIntSet(JsObjHandle* owner, int* holder, int key);
// Turns the integer list the holder names into key items: one item of value
// 1.0 per distinct key, in ascending order, and the holder then names their
// group. The items are made before the list goes, so a failure leaves the
// list as it was (and no item). 0 (also for a holder below 1 or one that is
// not an integer list), or 1.
TARVO_DB_API int CdPartKeyItemsUpd(JsObjHandle* owner, int* holder);
