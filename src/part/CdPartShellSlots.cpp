// The call table of the shell services the part's shell queries and brep
// replacement wait for; empty until their owners fill it.
#include "part/CdPartShellSlots.h"

JsCdPartShellCalls JgCdPartShellCalls{};
