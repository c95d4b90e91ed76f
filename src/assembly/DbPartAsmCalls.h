#pragma once
// The part's calls into the assemblies (the assembly-owned attributes and
// the assembly context, which lie above the part folder) and the part
// operations the assembly context asks for, installed by AssemblyHooksFill
// at start-up.
#include "DbApi.h"

// Fills JgCdPartAsmAtCalls with the assemblies' operations and the part
// slots of JgDbAsmPartCalls with the part's.
TARVO_DB_API void DbPartAsmCallsInit();
