#pragma once
// What the feature-input operations share: copies of an object or of a whole
// input record (with the objects of its entries) between bin slots, and the
// label-conversion message to a net. Internal to the library.
#include <cstdint>

#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db {
constexpr int kInpSlotInput = 0;
constexpr int kInpSlotTarget = 4;

JsObjBin* InpActiveBin();
// The object's class in the active bin, -1 when there is none.
int InpClassOf(int index);
// Entry `entry` (0 .. count) of the record in the active bin; -1 when it is
// empty or cannot be read (nothing logged for an empty record).
int InpEntry(int record, int entry);
// The record's numbered entries; 0, or 1 when it is not an index list.
int InpCount(int record, int* count);

// Copies the net of index from srcSlot into dstSlot with label mapping and
// UID assignment switched off for the call; noGrp leaves the members of a
// group the object heads behind. An input record is copied with the objects
// of its entries (entry 0 too), and the copy's entries name their copies.
int InpCopy(bool noGrp, int srcSlot, int index, int dstSlot, int* newIdx);

// The label-conversion message with mode and list to the net of index in
// the active bin; the manager's status.
int InpCvtLbl(int index, int mode, JsOmList* list);
// The same message delivered to one object when its class handles it (0
// otherwise).
int InpCvtLblOne(JsObjHandle* h, int mode, JsOmList* list);

}  // namespace Halvern::Tarvo::Db
