#pragma once
#include "TarvoExport.h"
#define TARVO_DISP_API TARVO_EXPORT
