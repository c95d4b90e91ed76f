#pragma once
// The export macro of the object manager's library: what carries it is what
// the library's callers may call; everything else stays hidden.
#include "TarvoExport.h"
#define TARVO_OM_API TARVO_EXPORT
