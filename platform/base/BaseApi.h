#pragma once
#include "TarvoExport.h"
#define TARVO_BASE_API TARVO_EXPORT
