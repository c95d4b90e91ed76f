#pragma once
// The export attribute of the display layer's interface: only what its
// headers declare with TARVO_DISP_API leaves libtarvo_disp.
#include "TarvoExport.h"
#define TARVO_DISP_API TARVO_EXPORT
