// Start and stop of the constraint system.
#include "sketch/CnsSys.h"

YeDbC3Sys* JgPrf3Instance = nullptr;

void cnsSysInit() {}

// cnsSysInit makes no adapter, so there is nothing to delete; the pointer is
// cleared all the same.
int cnsSysExit() {
  JgPrf3Instance = nullptr;
  return 0;
}
