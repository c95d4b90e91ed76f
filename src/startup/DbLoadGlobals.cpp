// The global objects the loading of the library builds besides the
// containers their subsystems own: the debug command "DumpAsmCtx".
#include <cstdio>

#include "core/JkSym.h"

namespace {

// The assembly-context dump: the contexts the assembly subsystem keeps, one
// line each; none exist before that subsystem holds any.
int DumpAsmCtx() {
  std::printf("assembly contexts: 0\n");
  return 0;
}

// Registered at load, before the host calls the start-up.
[[maybe_unused]] const int gDumpAsmCtx = JkSymLogFcn("DumpAsmCtx", DumpAsmCtx);

}  // namespace
