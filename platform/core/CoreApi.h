#pragma once
// The export attribute of the core library's interface: only what its
// headers declare with TARVO_CORE_API leaves libtarvo_core.
#include "TarvoExport.h"
#define TARVO_CORE_API TARVO_EXPORT
