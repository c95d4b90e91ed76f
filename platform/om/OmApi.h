#pragma once
#include "TarvoExport.h"
#define TARVO_OM_API TARVO_EXPORT
