#pragma once
// Object backups (class 191): the records that pair each backup copy in the
// document's backup bin with the live part object it keeps the earlier state
// of, so that a failed or cancelled part operation can put the part back.
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "om/OmTypes.h"

constexpr int kCdClsBackup = kCdClsExplRef;  // the backup record's class (191)
constexpr int kCdBackupRevision = 0;
constexpr int kCdBackupSize = 8;
constexpr int kCdBackupBinSlot = 4;  // the object manager's bin slot of the backup bin

// CdBackupUpdate's object arguments that steer the backup map.
constexpr int kCdBackupCountOn = -99;    // counting on, search count and map reset
constexpr int kCdBackupCountOff = -100;  // counting off, the map cleared
// Searches after which the map is built while counting is on.
constexpr int kCdBackupMapSearches = 5;
// The part's object variable that holds its backup group.
constexpr int kCdBackupPartVarGroup = 233;
// The object manager's mark in a record's sixth header word under which the
// writer writes its backup copy as -1.
constexpr uint32_t kCdBackupWriteMark = 0xFF6FB36Au;

// Library errors.
constexpr int kCdBackupErrNoPart = 720;    // no part target: raised at most once a second
constexpr int kCdBackupErrInactive = 741;  // an inactive live object in a restore

// Flag operations of CdBackupFlag (0 to 8).
constexpr int kCdBackupFlagOps = 9;

// The stored record (revision 0, 8 bytes); {-1, -1} once emptied.
struct JsCdBackupRec {
  int32_t idxObj;  // the backup copy: the object holding the earlier state
  int32_t idxMod;  // the live object it belongs to, -1 when the copy itself left the model
};
static_assert(sizeof(JsCdBackupRec) == kCdBackupSize, "a backup record is 8 bytes");

// Adds the record {copy, live} to the backup bin and to the part's backup
// group; *out (when given) the record. 1 without a part target (error 720,
// at most once a second) or when the record cannot be added (nothing
// stays).
TARVO_DB_API int CdBackupCreate(int copy, int live, JsObjHandle* out);

// The record of object: discard deletes its copy and empties it; otherwise
// the object takes the copy's content back and the record becomes {object,
// -1}. -99 and -100 steer the backup map (0); other values below 1 do
// nothing (0). 1 without a part target, a backup group or a record for the
// object (nothing changed).
TARVO_DB_API int CdBackupUpdate(int object, int discard);

// Puts the part back from its backup group (twice over the group: first
// the objects not flagged 16 or 64, then those), deletes the group and
// repairs the body. 1 without a part target or a backup group (nothing
// changed); a failing step stops the restore: the records before it are
// restored and emptied, the record it stopped at keeps its copy and the
// group stays.
TARVO_DB_API int CdBackupRestore();

// Deletes every member of the group whose backup flag bit 32 is set, with
// what hangs from it. The first failing deletion's status.
TARVO_DB_API int CdBackupDelObj(int group);

// Deletes every backup record of the group whose copy is below 1.
TARVO_DB_API int CdBackupListClean(int group);

// Applies flag operation (0 to 8) to the object and to what hangs from it.
// 1 for another operation (nothing changed); an object below 1: 0.
TARVO_DB_API int CdBackupFlag(int object, int operation);
// CdBackupFlag with the object manager's undo recording off for the call.
TARVO_DB_API int CdBackupFlag_NoXn(int object, int operation);

// The reader and writer of class 191 (the object manager's io form).
TARVO_DB_API int CdBackupIo(void* ctx, intptr_t ignored, JsOmObj* head, void** outRec, int* outSize, void** outEnc);

// Registers class 191 once, from the master registration.
TARVO_DB_API void CdClass191Setup();
