// The global objects the loading of the library builds besides the
// containers their subsystems own: the debug command "DumpAsmCtx".
#include "assembly/CdAsmCtxDump.h"
#include "core/JkSym.h"

namespace {

// Registered at load, before the host calls the start-up: the trees of
// assembly-owned attributes of a bin (JK::AssyCtx::DumpAsmCtx).
[[maybe_unused]] const int gDumpAsmCtx = JkSymLogFcn("DumpAsmCtx", JK::AssyCtx::DumpAsmCtx);

}  // namespace
