#pragma once
// The calls of lower folders into the attribute items, backups and
// animations of the assemblies, installed by AssemblyHooksFill at start-up.
#include "DbApi.h"

// Fills the part's attribute-item slots (JgCdPartCalls), its backup slots
// (JgCdPartSvcCalls.backupRestore, JgCdPartShellCalls.backupFlag), the
// automatic backup's JkDbBackupCreate and JkDbBackupUpdate, and the
// animation entries of JgDbTargCalls, JgDbObjCalls and JgCdPartAccCalls.
TARVO_DB_API void DbAsmItemCallsInit();
