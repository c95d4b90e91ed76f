#pragma once
// The object access layer's calls into the components and the assembly
// context (which lie above it), installed by AssemblyHooksFill at start-up.
#include "DbApi.h"

// Fills the component slots of JgDbObjCalls and JgDbPathBinCalls and the
// context loading JkDbAsmCtxLoad with the assemblies' operations.
TARVO_DB_API void DbPartAsmCallsInit();
