#pragma once
#include "TarvoExport.h"
#define TARVO_DS_API TARVO_EXPORT
