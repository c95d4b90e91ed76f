#pragma once
// The export attribute of the application base's interface: only what its
// headers declare with TARVO_BASE_API leaves libtarvo_base.
#include "TarvoExport.h"
#define TARVO_BASE_API TARVO_EXPORT
