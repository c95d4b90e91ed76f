// The call table of the services the alignments reach before their
// subsystems are built: empty until an installer fills it.
#include "assembly/CdAlignSlots.h"

JsCdAlignCalls JgCdAlignCalls{};
