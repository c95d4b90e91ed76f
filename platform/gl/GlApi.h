#pragma once
#include "TarvoExport.h"
#define TARVO_GL_API TARVO_EXPORT
