#pragma once
// The shell object's services that the part's shell queries and brep
// replacement call before the shell class exists: one call table, filled by
// its owner when it arrives (tests fill it with doubles). The callers log the
// missing service (Db 9012) and answer 1 while a slot is unset. The shell's
// display byte is JgCdFaceTtCalls.shellGetDisp (part/CdFaceSlots.h).
#include "DbApi.h"

struct JsCdPartShellCalls {
  // Shells: 1 when the shell is suppressed (flag byte 156 set and display
  // byte 171 at 253), else 0.
  int (*shellIsSuppressedIdx)(int shell);
  // Shells: the shells nested in the shell (its tree), a JkMemAlloc array
  // the caller frees (null when none).
  int (*shellInqTree)(int shell, int* count, int** shells);
  // Assemblies and backups: flags the object for backup (flag 1) or clears
  // it.
  int (*backupFlag)(int index, int flag);
};
TARVO_DB_API extern JsCdPartShellCalls JgCdPartShellCalls;
