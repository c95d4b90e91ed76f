#pragma once
// The object access layer's calls into the components (which lie above it)
// and the part operations the assembly context asks for, installed by
// AssemblyHooksFill at start-up.
#include "DbApi.h"

// Fills the component slots of JgDbObjCalls and JgDbPathBinCalls with the
// assemblies' operations and the part slots of
// JgDbAsmPartCalls with the part's.
TARVO_DB_API void DbPartAsmCallsInit();
