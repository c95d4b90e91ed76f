// The call table of the assembly, picking and feature operations the
// part's assembly-owned attribute operations wait for; start-up fills the
// assemblies' share.
#include "assembly/CdPartAsmAtSlots.h"

JsCdPartAsmAtCalls JgCdPartAsmAtCalls{};
