#pragma once
// The export attribute of the document system's interface: only what its
// headers declare with TARVO_DS_API leaves libtarvo_ds.
#include "TarvoExport.h"
#define TARVO_DS_API TARVO_EXPORT
