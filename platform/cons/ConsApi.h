#pragma once
// The export attribute of the constraint solver layer: only what its headers
// declare with TARVO_CONS_API leaves libtarvo_cons.
#include "TarvoExport.h"
#define TARVO_CONS_API TARVO_EXPORT
