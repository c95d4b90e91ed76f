// The echo switch that other layers read.
#include "pick/CdEchoState.h"

int JgEchoIsActive = 0;
