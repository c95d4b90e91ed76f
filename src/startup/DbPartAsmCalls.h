#pragma once
// Internal to start-up: the part's calls into the assemblies (the
// assembly-owned attributes and the assembly context, which lie above the
// part folder) and the part operations the assembly context asks for.

// Fills JgCdPartAsmAtCalls with the assemblies' operations and the part
// slots of JgDbAsmPartCalls with the part's.
void DbPartAsmCallsInit();
