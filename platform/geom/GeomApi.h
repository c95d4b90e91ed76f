#pragma once
#include "TarvoExport.h"
#define TARVO_GEOM_API TARVO_EXPORT
