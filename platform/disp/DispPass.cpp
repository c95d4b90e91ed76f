// The display settings of the pass being drawn and their start values.
#include "disp/DispPass.h"

namespace {
constexpr DiPassVars kStart{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1, {0.0f, 0.0f, 0.0f}, 100, 0};
}  // namespace

DiPassVars JgDispPassVars = kStart;

void DiPassVarsReset() { JgDispPassVars = kStart; }
