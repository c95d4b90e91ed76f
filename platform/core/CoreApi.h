#pragma once
#include "TarvoExport.h"
#define TARVO_CORE_API TARVO_EXPORT
