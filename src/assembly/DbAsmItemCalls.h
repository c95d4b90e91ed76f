#pragma once
// The calls of the object access layer into the backups and animations of
// the assemblies, installed by AssemblyHooksFill at start-up.
#include "DbApi.h"

// Fills the automatic backup's JkDbBackupCreate and JkDbBackupUpdate and
// the animation entries of JgDbTargCalls and JgDbObjCalls.
TARVO_DB_API void DbAsmItemCallsInit();
