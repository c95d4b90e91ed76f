#pragma once
// The export attribute of the strip layer: only what its headers declare
// with TARVO_PIN_API leaves libtarvo_pin.
#include "TarvoExport.h"
#define TARVO_PIN_API TARVO_EXPORT
