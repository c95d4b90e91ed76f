#pragma once
// Internal to the folder: what the backup operations, the restore and the
// handlers of class 191 share - the checked part target and the records.
#include <cstdint>

#include "DbApi.h"
#include "assembly/CdBackup.h"
#include "part/CdPart.h"

namespace Halvern::Tarvo::Db::Backup {

// Backup flag bits.
constexpr uint8_t kTakesPart = 0x01;
constexpr uint8_t kHasBackup = 0x02;
constexpr uint8_t kIsCopy = 0x04;
constexpr uint8_t kBit8 = 0x08;
constexpr uint8_t kBit16 = 0x10;
constexpr uint8_t kNoBackup = 0x20;
constexpr uint8_t kBit64 = 0x40;
constexpr uint8_t kBit128 = 0x80;

// The checked record at h of the active bin (refreshed), null otherwise.
JsCdBackupRec* Rec(JsObjHandle* h);
// Empties the record at index ({-1, -1}), marking it changed.
int Empty(int record);
// Whether a class is one whose display options a backup resets.
bool DisplayClass(int cls);
// The part target's state and its backup group; 1 (logged) when the
// editing target is no part.
int PartState(JsObjHandle* state, int* group);
// Writes the part state's backup group field (marking the state changed).
int SetGroup(JsObjHandle* state, int group);
// The object takes the backup copy's content (the copy is deleted).
// restore: the display-buffer lists of both are merged.
int ReplaceByCopy(int object, int copy, bool restore);

}  // namespace Halvern::Tarvo::Db::Backup
