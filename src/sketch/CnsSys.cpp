// Start and stop of the constraint system.
#include "sketch/CnsSys.h"

YeDbC3Sys* JgPrf3Instance = nullptr;

void cnsSysInit() {
  // The solver library's own start-up and the adapter come with the
  // constraint solver layer and the 3D-sketch adapter; until then there is
  // no adapter and JgPrf3Instance stays null.
}

int cnsSysExit() {
  // No adapter can exist yet (cnsSysInit makes none), so there is nothing
  // to delete; the pointer is cleared all the same.
  JgPrf3Instance = nullptr;
  return 0;
}
