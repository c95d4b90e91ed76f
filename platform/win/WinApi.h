#pragma once
// The export attribute of the Windows-call layer: only what its headers
// declare with TARVO_WIN_API leaves libtarvo_win.
#include "TarvoExport.h"
#define TARVO_WIN_API TARVO_EXPORT
