// Start and stop of the constraint system.
#include "cns/CnsSys.h"

#include "cns/YeDbC3Sys.h"
#include "common/DbMsg.h"
#include "cons/ConsInit.h"

Prf3SysImpl* JgPrf3Instance = nullptr;

void cnsSysInit() {
  cnsC2Init();
  cnsC3Init();
  // A second start replaces the adapter.
  delete JgPrf3Instance;
  JgPrf3Instance = nullptr;
  try {
    // A constructor that throws has taken apart what it made.
    JgPrf3Instance = new Prf3SysImpl();
  } catch (...) {
    JgPrf3Instance = nullptr;
    DbErrCaught("cnsSysInit");
  }
}

int cnsSysExit() {
  delete JgPrf3Instance;
  JgPrf3Instance = nullptr;
  return 0;
}
