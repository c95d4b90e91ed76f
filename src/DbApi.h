#pragma once
#include "TarvoExport.h"
#define TARVO_DB_API TARVO_EXPORT
