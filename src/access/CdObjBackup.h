#pragma once
// Automatic backup: which objects take part, and the callback the object
// manager calls before it changes one (copy into the backup bin, or the
// assembly subsystem's backup entry).
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// The backup flags byte of an automatic-backup object: bit 0x01, 0x10 or
// 0x20 set, or 0x80 and above. 0 when the handle cannot be refreshed.
TARVO_DB_API int CdObjIsAutoBackup(JsObjHandle* h);
TARVO_DB_API int CdObjIsAutoBackupIdx(int index);
// Bit 0x10 of the backup flags byte (automatically attached); 0 when the
// object cannot be refreshed.
TARVO_DB_API int CdObjIsAutoAttachIdx(int index);
// 1 when an object of h's network passes the automatic-backup test, else 0.
TARVO_DB_API int CdObjAnyAutoBackup(JsObjHandle* h);

// The object manager's backup hook (OmObjAutoBackup). Mode 0 copies an
// object that takes part and has no backup yet into the bin ctx (a
// JsObjBin*) and links the copy as its backup; another mode takes the object
// out of its group for backup and creates or updates its backup entry. 99
// when a backup was made or updated, 0 when there was nothing to do, else
// the failing status (a copy whose link fails is deleted again).
TARVO_DB_API int CdObjAutoBackup(int mode, void* ctx, intptr_t arg, JsObjHandle* h);
