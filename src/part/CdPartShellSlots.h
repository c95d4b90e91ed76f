#pragma once
// The service of the assemblies that the part's brep replacement calls:
// one call table, filled by its owner at start-up (tests fill it with
// doubles). The caller logs the missing service (Db 9012) and answers 1
// while the slot is unset.
#include "DbApi.h"

struct JsCdPartShellCalls {
  // Assemblies and backups: flags the object for backup (flag 1) or clears
  // it.
  int (*backupFlag)(int index, int flag);
};
TARVO_DB_API extern JsCdPartShellCalls JgCdPartShellCalls;
